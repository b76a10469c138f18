// The message table and the box that shows one of its texts.
#include "base/messages.h"

#include <string>

#include "base/gbk.h"
#include "platform/ui/message_box.h"

namespace qm {

namespace {

// A linear search of a fixed table turns a code into GBK text, which a box then shows, with a
// Yes/No answer handed back through the code itself.
struct Message {
  int32_t code;
  const char* text;  // UTF-8 here; shown as GBK
};

const Message kMessages[] = {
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
    {15, "要重新读取[计算选筋结果] ?"},
    {16, "区域钢筋或板带钢筋有重叠现象存在 !"},
    {17, "对不起, 没有找到本工程的计算配筋结果!\n(工程目录下EF_DATA.EF、TOSGT1.ZF、TOSGT2.ZF文件不存在)"},
    {18, "对不起, 请先执行[裂缝验算] !"},
    {19, "图形已保存在工程目录中 !"},
    {20, "对不起, 无钢筋信息!\n(在计算程序的菜单中，没有完成[钢筋实配]项菜单的操作所致)"},
    {21, "对不起, 无钢筋信息!\n(在计算程序的菜单中，没有完成[交互配筋]项菜单的操作所致)"},
};

}  // namespace

// The pointer stays valid after the return because GBK keeps each converted text in a cache that
// never drops entries.
const char* message_text_of_code(int32_t code) {
  for (const auto& m : kMessages)
    if (m.code == code) return GBK(m.text).c_str();
  return nullptr;
}

void ShowMessageByCode(int32_t& code) {
  const char* text = message_text_of_code(code);
  if (!text) return;
  if (code == kMessageRereadComputed) {
    // After Yes the caller still holds 15, otherwise 0; as 0 is itself a table entry, passing the
    // result back in would show that entry's message.
    if (qmp::MessageBoxGbk(text, {}, qmp::MsgBoxStyle::YesNo) != qmp::MsgBoxResult::Yes) code = 0;
    return;
  }
  qmp::MessageBoxGbk(text, {}, qmp::MsgBoxStyle::Ok);
}

}  // namespace qm
