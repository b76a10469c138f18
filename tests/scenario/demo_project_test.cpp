// The example project as an engineer runs it: a new slab formed from the host model, every page,
// a save; then the next day the old slab data file is read back and the net is the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixtures/test_paths.h"

namespace {

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string script_text(const std::filesystem::path& p) { return read_file(p); }

TEST(DemoProject, ANewSlabIsSavedAndReadBackWithTheSameNet) {
  qmtest::ScratchDir dir;
  std::filesystem::copy(qmtest::source_dir() / "examples" / "demo-raft", dir.path(),
                        std::filesystem::copy_options::recursive);
  auto first = qmtest::run_qmhost(dir.path(), script_text(dir / "demo.qms"));
  ASSERT_EQ(first.exit_code, 0) << first.transcript;
  EXPECT_NE(first.transcript.find("建立新数据文件"), std::string::npos);
  ASSERT_TRUE(std::filesystem::exists(dir / "DEMO-WQRAFT1.REI")) << first.transcript;
  ASSERT_TRUE(std::filesystem::exists(dir / "slab.dxf"));
  std::string formed = read_file(dir / "slab.dxf");
  EXPECT_NE(formed.find("LINE"), std::string::npos);
  EXPECT_NE(formed.find("ARC"), std::string::npos) << "the arc grid line is in the net";

  auto second = qmtest::run_qmhost(dir.path(),
                                   "load\n"
                                   "dialog ok\n"  // preset to the old file, which exists now
                                   "page ID_QUILLMAR_NET enter\n"
                                   "export again.dxf\n"
                                   "page ID_QUILLMAR_NET leave\n"
                                   "close\n"
                                   "dialog ok choice=1\n"  // leave without saving
                                   "unload\n");
  ASSERT_EQ(second.exit_code, 0) << second.transcript;
  EXPECT_NE(second.transcript.find("= 0 [0 \"读取旧数据文件\""), std::string::npos) << second.transcript;
  EXPECT_EQ(read_file(dir / "again.dxf"), formed) << "the net read back from the slab data file is the one formed";
}

TEST(DemoProject, TheComputedBarPageReadsAndWritesTheComputedFile) {
  qmtest::ScratchDir dir;
  std::filesystem::copy(qmtest::source_dir() / "examples" / "demo-raft", dir.path(),
                        std::filesystem::copy_options::recursive);
  auto first = qmtest::run_qmhost(dir.path(), script_text(dir / "demo.qms"));
  ASSERT_EQ(first.exit_code, 0) << first.transcript;
  EXPECT_NE(first.transcript.find("对不起, 没有计算程序生成的配筋结果."), std::string::npos) << first.transcript;
  EXPECT_EQ(first.transcript.find("reached READ_CALCREIN"), std::string::npos);
  EXPECT_EQ(first.transcript.find("reached WRITE_CALCREIN"), std::string::npos);
  ASSERT_TRUE(std::filesystem::exists(dir / "RAFTREIN.CAL")) << "leaving the page writes the file";
  const std::string written = read_file(dir / "RAFTREIN.CAL");
  EXPECT_EQ(written.substr(0, 17), " 0 0\n 0 40 40 30\n") << "start-up's covers and the model's concrete grade";

  auto second = qmtest::run_qmhost(dir.path(),
                                   "load\n"
                                   "dialog ok\n"
                                   "page ID_QUILLMAR_MODIREIN enter\n"
                                   "page ID_QUILLMAR_MODIREIN leave\n"
                                   "close\n"
                                   "dialog ok choice=1\n"
                                   "unload\n");
  ASSERT_EQ(second.exit_code, 0) << second.transcript;
  EXPECT_EQ(second.transcript.find("没有计算程序生成的配筋结果"), std::string::npos) << "the file is there now";
  EXPECT_EQ(read_file(dir / "RAFTREIN.CAL"), written);
}

}  // namespace
