// Message boxes by code, answered by the headless driver as a host script would answer them.
#include <gtest/gtest.h>

#include <string>

#include "base/messages.h"
#include "platform/host/encoding.h"
#include "platform/ui_script.h"

namespace {

// Each test queues an answer in a ScriptedAnswers object, passes a code by variable to
// ShowMessageByCode, and then asks the script what was shown and whether it failed. The script
// must exist before the call, because the box takes its answer from it. The variable is checked
// afterwards because the call can write to it. Code 15, the one that does so here, is left out of
// this table and has its own test.
TEST(MessageByCode, EachCodeShowsItsTextWithAnOkButton) {
  struct Case {
    int32_t code;
    const char* text;
  } cases[] = {
      {-88, "请先执行Tarvik中的:基础人机交互输入!!!"},
      {0, "没有找到采用地基梁法的计算结果!"},
      {1, "没有找到采用四边元有限元法的计算结果!"},
      {2, "没有找到采用基础梁板弹性地基梁法的计算结果!"},
      {3, "本工程为梁式基础,无筏板信息!"},
      {4, "布置的马镫区域数已满界(20),不能再布置!"},
      {5, "对不起, 有限元的计算方法不能做裂缝计算."},
      {6, "对不起, 平板的板带计算方法不能做裂缝计算."},
      {7, "对不起, 非梁板法不能做裂缝计算."},
      {8, "对不起, 没有计算数据不能做自动配筋."},
      {9, "对不起, 没有计算程序生成的配筋结果."},
      {10, "对不起, 基础类型非1、2、3，不能做自动配筋."},
      {11, "对不起, 本工程没有板带信息存在, 不能修改."},
      {12, "对不起, 本工程没有支座短筋信息存在, 不能修改."},
      {13, "对不起, 本工程没有区域钢筋信息存在, 不能修改."},
      {14, "对不起, 本工程没有柱下短筋信息存在, 不能修改."},
      {16, "区域钢筋或板带钢筋有重叠现象存在 !"},
      {17, "对不起, 没有找到本工程的计算配筋结果!\n(工程目录下EF_DATA.EF、TOSGT1.ZF、TOSGT2.ZF文件不存在)"},
      {18, "对不起, 请先执行[裂缝验算] !"},
      {19, "图形已保存在工程目录中 !"},
      {20, "对不起, 无钢筋信息!\n(在计算程序的菜单中，没有完成[钢筋实配]项菜单的操作所致)"},
      {21, "对不起, 无钢筋信息!\n(在计算程序的菜单中，没有完成[交互配筋]项菜单的操作所致)"},
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    script.answer("msgbox ok");
    int32_t code = c.code;
    qm::ShowMessageByCode(code);
    EXPECT_TRUE(script.shows(std::string("] ") + c.text + " (ok)")) << c.code << "\n" << script.transcript();
    EXPECT_FALSE(script.left_over()) << c.code << ": the box took its answer";
    EXPECT_FALSE(script.failed()) << c.code << ": " << script.failure();
    // A plain message leaves the caller's code as it was, so -88 stays -88; of the codes tried
    // here only 15 is rewritten.
    EXPECT_EQ(code, c.code);
  }
}

TEST(MessageByCode, TheRereadQuestionAnsweredNoSetsTheCodeToZero) {
  struct Case {
    const char* answer;
    int32_t after;
  } cases[] = {{"msgbox yes", 15}, {"msgbox no", 0}, {"", 0}};  // no answer: the box gets Esc
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    // An empty string queues nothing, so the box finds no answer waiting; that must end like a no,
    // without the script reporting a failure.
    if (*c.answer) script.answer(c.answer);
    int32_t code = 15;
    qm::ShowMessageByCode(code);
    EXPECT_EQ(code, c.after) << c.answer;
    EXPECT_TRUE(script.shows("要重新读取[计算选筋结果] ? (yes/no)")) << script.transcript();
    EXPECT_FALSE(script.failed()) << script.failure();
  }
}

TEST(MessageByCode, ACodeWithoutTextShowsNothing) {
  // 22 and -89 lie just past the highest and lowest codes with text, 21 and -88; -1 falls in the
  // gap between -88 and 0.
  for (int32_t unknown : {22, -1, 99, -89}) {
    qmtest::ScriptedAnswers script;
    int32_t code = unknown;
    qm::ShowMessageByCode(code);
    EXPECT_FALSE(script.shows("message box")) << unknown;
    EXPECT_EQ(code, unknown);
    EXPECT_EQ(qm::message_text_of_code(unknown), nullptr);
  }
}

TEST(MessageByCode, TextsAreHeldAsGbk) {
  // Compared both ways: decoding shows the bytes read as GBK, encoding shows they match exactly.
  EXPECT_EQ(qmp::gbk_to_utf8(qm::message_text_of_code(19)), "图形已保存在工程目录中 !");
  EXPECT_EQ(std::string(qm::message_text_of_code(19)), qmp::utf8_to_gbk("图形已保存在工程目录中 !"));
}

}  // namespace
