// The stand-in host utility's settings: defaults, the project's settings file found whatever the case
// of its name, and lines it cannot read skipped with a note.
#include <gtest/gtest.h>

#include <fstream>

#include "fixtures/test_paths.h"
#include "platform/host/encoding.h"
#include "platform/host/host_utility.h"
#include "platform/host/transcript.h"

namespace {

// Runs the host's queries with a fresh scratch directory as the current directory, so a settings
// file found there is one the test wrote. Names go in as GBK and answers come back through the
// caller's variables. One test asks with no file present; the other writes one first, then checks
// the values and the notes in the transcript.
class HostUtility : public ::testing::Test {
 protected:
  qmtest::ScratchDir dir_;
  // Must stay below dir_: members are built in declaration order, and this one needs the path of
  // the directory.
  qmtest::CurrentDir here_{dir_.path()};
};

TEST_F(HostUtility, UnknownNamesGetTheHostsPlainAnswers) {
  // Starting from 9 shows that the zeros below were written by the call.
  float a = 9, b = 9;
  qmp::GETDIMTEXTINFO(qmp::utf8_to_gbk("字符宽高"), qmp::utf8_to_gbk("没有这项"), a, b);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 0.0f);
  qmp::HostLayerInfo info;
  info.number = 5;
  qmp::GETLAYERINFO(qmp::utf8_to_gbk("别的图层"), info);
  EXPECT_EQ(qmp::gbk_to_utf8(info.name), "别的图层");
  EXPECT_EQ(info.number, 0);
  EXPECT_EQ(info.colour, 7);
  EXPECT_EQ(info.line_type, 1);
}

TEST_F(HostUtility, ReadsTheSettingsFileWhateverTheCaseOfItsNameAndSkipsWhatItCannotRead) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // first query.
  std::ofstream(dir_ / "TARVIK.INI") << "text 字符宽高 图名 5 8   # bigger titles\n"
                                        "text 字符宽高 轴线号 five 8\n"
                                        "layer 筏板中筋钢筋X 300 2\n"
                                        "layer 筏板中筋钢筋Y 301 5 1 0.35\n"
                                        "kind 99999999999\n"
                                        "colour everything red\n";
  qmp::TranscriptCapture transcript;
  float w = 0, h = 0;
  qmp::GETDIMTEXTINFO(qmp::utf8_to_gbk("字符宽高"), qmp::utf8_to_gbk("图名"), w, h);
  EXPECT_EQ(w, 5.0f);
  EXPECT_EQ(h, 8.0f);
  qmp::GETDIMTEXTINFO(qmp::utf8_to_gbk("字符宽高"), qmp::utf8_to_gbk("轴线号"), w, h);
  // The 8 on that line is readable, yet h is not 8: one bad value drops the whole line.
  EXPECT_EQ(h, 5.0f) << "a value that is no number leaves the default";
  qmp::HostLayerInfo info;
  qmp::GETLAYERINFO(qmp::utf8_to_gbk("筏板中筋钢筋Y"), info);
  EXPECT_EQ(info.number, 301);
  EXPECT_FLOAT_EQ(info.width, 0.35f);
  qmp::GETLAYERINFO(qmp::utf8_to_gbk("筏板中筋钢筋X"), info);
  EXPECT_EQ(info.number, 10030) << "a short layer line leaves the default";
  EXPECT_EQ(qmp::GetDrawingKind05(), qmp::kHostDrawingKind) << "a kind past 32 bits is skipped";
  for (const char* line : {"line 2 skipped", "line 3 skipped", "line 5 skipped", "line 6 skipped"})
    EXPECT_TRUE(transcript.contains(line)) << line;
  EXPECT_FALSE(transcript.contains("line 1 skipped"));
  EXPECT_FALSE(transcript.contains("line 4 skipped"));
}

}  // namespace
