// What a new user runs into, each on a copy of the example project: a folder named in Chinese (and
// one whose name has no GBK form), the names of the slab's files, a figure copy that fails, a new
// slab over an old one, a slab data file or model file that cannot be read, the 3-D view left on the
// net page, numbers that name nothing, a second load, and the interactive host.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "fixtures/model_builder.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"
#include "platform/host/encoding.h"

namespace {

namespace fs = std::filesystem;

using qmtest::read_file;

void write_file(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

std::set<std::string> files_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  names.erase("test-script.qms");
  return names;
}

size_t count(const std::string& text, const std::string& fragment) {
  size_t n = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

// A new slab, saved at BAKUP and again at the close.
constexpr const char* kNewSlabSaved = "load\ndialog ok\ncmd BAKUP\nclose\ndialog ok\nunload\n";

class NewUser : public ::testing::Test {
 protected:
  // A copy of the example project in a folder of that name inside the test's scratch folder.
  fs::path project(const std::string& name = "demo-raft") {
    fs::path p = scratch_ / name;
    fs::copy(qmtest::source_dir() / "examples" / "demo-raft", p, fs::copy_options::recursive);
    // The example's own scripts are not files of the project.
    std::vector<fs::path> scripts;
    for (const auto& e : fs::directory_iterator(p))
      if (e.path().extension() == ".qms") scripts.push_back(e.path());
    for (const auto& script : scripts) fs::remove(script);
    return p;
  }
  // The files of the example project (its host's model file, project name and sheet blocks), as the
  // copy starts with them.
  const std::set<std::string> kExample = [] {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(qmtest::source_dir() / "examples" / "demo-raft"))
      if (e.path().extension() != ".qms") names.insert(e.path().filename().string());
    return names;
  }();
  qmtest::ScratchDir scratch_;
};

TEST_F(NewUser, AProjectFolderNamedInChineseIsLoadedSavedAndReadBack) {
  fs::path dir = project("筏板工程 一");
  auto first = qmtest::run_qmhost(dir, kNewSlabSaved);
  ASSERT_EQ(first.exit_code, 0) << first.transcript;
  // "WORK.FNM" was found in the folder, so the files carry the project's name.
  std::set<std::string> expected = kExample;
  expected.insert({"DEMO-WQRAFT1.REI", "DEMO-RAFT1.T", "HOSTPLAN.T"});
  EXPECT_EQ(files_in(dir), expected) << first.transcript;

  auto again = qmtest::run_qmhost_reviewed(dir,
                                           "load\n"
                                           "dialog ok\n"
                                           "page ID_QUILLMAR_NET enter\n"
                                           "export slab.txt\n"
                                           "page ID_QUILLMAR_NET leave\n"
                                           "close\n"
                                           "dialog ok choice=1\n"
                                           "unload\n",
                                           qmtest::reviewed_dir("formed-net"));
  ASSERT_EQ(again.run.exit_code, 0) << again.run.transcript;
  EXPECT_NE(again.run.transcript.find("= 0 [0 \"读取旧数据文件\""), std::string::npos) << again.run.transcript;
  EXPECT_TRUE(again.dumps) << "the net read back is the example's net as formed from the host model";
}

TEST_F(NewUser, AProjectFolderWhoseNameHasNoGbkFormIsRefusedWithAMessage) {
  fs::path dir = project("slab😀");
  auto run = qmtest::run_qmhost(dir, kNewSlabSaved);
  EXPECT_EQ(run.exit_code, 2) << run.transcript;
  EXPECT_NE(run.transcript.find("has a character with no GBK form"), std::string::npos) << run.transcript;
  EXPECT_EQ(run.transcript.find("plug-in loaded"), std::string::npos) << run.transcript;
  EXPECT_EQ(files_in(dir), kExample);
}

TEST_F(NewUser, TheSlabDataFileAndTheSlabDrawingAreNamedAlike) {
  struct Case {
    const char* what;
    std::string project_name;  // the first line of "WORK.FNM", GBK
    std::string data_file, drawing;
  } cases[] = {
      {"a project named in Chinese", qmp::utf8_to_gbk("筏板一"), "筏板一-WQRAFT1.REI", "筏板一-RAFT1.T"},
      {"a name with leading blanks", "  DEMO", "  DEMO-WQRAFT1.REI", "  DEMO-RAFT1.T"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path dir = project(std::string("p") + std::to_string(&c - cases));
    write_file(dir / "WORK.FNM", c.project_name + "\r\n");
    auto run = qmtest::run_qmhost(dir, kNewSlabSaved);
    ASSERT_EQ(run.exit_code, 0) << run.transcript;
    std::set<std::string> expected = kExample;
    expected.insert({c.data_file, c.drawing, "HOSTPLAN.T"});
    EXPECT_EQ(files_in(dir), expected) << run.transcript;
    EXPECT_NE(run.transcript.find("figure saved: " + c.drawing), std::string::npos) << run.transcript;
  }
}

TEST_F(NewUser, AFigureCopyThatFailsIsReportedAndTheSlabDrawingOpensAsItIs) {
  fs::path dir = project();
  // A folder where the slab drawing should be: it can be neither copied over nor saved.
  fs::create_directory(dir / "DEMO-RAFT1.T");
  auto run = qmtest::run_qmhost(dir, "load\ndialog ok\nclose\ndialog ok choice=1\nunload\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  EXPECT_NE(run.transcript.find("figure not copied: HOSTPLAN.T -> DEMO-RAFT1.T ("), std::string::npos) << run.transcript;
  EXPECT_EQ(run.transcript.find("figure copied: HOSTPLAN.T -> DEMO-RAFT1.T"), std::string::npos) << run.transcript;
  EXPECT_NE(run.transcript.find("figure not saved: DEMO-RAFT1.T ("), std::string::npos) << run.transcript;
  EXPECT_TRUE(fs::is_directory(dir / "DEMO-RAFT1.T"));
}

TEST_F(NewUser, ANewSlabKeepsTheOldSlabDataFileRenamedAndRemovesNothingUnsaved) {
  fs::path dir = project();
  ASSERT_EQ(qmtest::run_qmhost(dir, kNewSlabSaved).exit_code, 0);
  const std::string first = read_file(dir / "DEMO-WQRAFT1.REI");

  // A new slab over the old one, saved: the old file is kept beside it.
  auto saved = qmtest::run_qmhost(dir, "load\ndialog ok choice=1\nclose\ndialog ok\nunload\n");
  ASSERT_EQ(saved.exit_code, 0) << saved.transcript;
  EXPECT_NE(saved.transcript.find("prompt: 原钢筋数据文件已改名保留为: DEMO-WQRAFT1.REI.OLD\n"), std::string::npos)
      << saved.transcript;
  EXPECT_EQ(read_file(dir / "DEMO-WQRAFT1.REI.OLD"), first);
  ASSERT_TRUE(fs::exists(dir / "DEMO-WQRAFT1.REI"));

  // Another new slab, ended without saving: the slab it replaced is kept under the next number, and
  // the first kept file is untouched.
  const std::string second = read_file(dir / "DEMO-WQRAFT1.REI");
  auto unsaved = qmtest::run_qmhost(dir, "load\ndialog ok choice=1\nclose\ndialog ok choice=1\nunload\n");
  ASSERT_EQ(unsaved.exit_code, 0) << unsaved.transcript;
  EXPECT_NE(unsaved.transcript.find("prompt: 原钢筋数据文件已改名保留为: DEMO-WQRAFT1.REI.OLD2"), std::string::npos)
      << unsaved.transcript;
  EXPECT_EQ(unsaved.transcript.find("file deleted"), std::string::npos) << unsaved.transcript;
  EXPECT_EQ(read_file(dir / "DEMO-WQRAFT1.REI.OLD"), first);
  EXPECT_EQ(read_file(dir / "DEMO-WQRAFT1.REI.OLD2"), second);
  EXPECT_FALSE(fs::exists(dir / "DEMO-WQRAFT1.REI"));
}

TEST_F(NewUser, AfterARefusedSlabDataFileTheExitDefaultsToNotSavingAndEveryRefusalKeepsItsOwnCopy) {
  fs::path dir = project();
  const std::string damaged = "not a slab data file";
  write_file(dir / "DEMO-WQRAFT1.REI", damaged);
  // The choice comes preset to the old file; its message is answered; the exit gets Esc.
  const std::string script = "load\ndialog ok\nmsgbox ok\nclose\ndialog esc\nunload\n";
  for (const char* copy : {"DEMO-WQRAFT1.REI.BAD", "DEMO-WQRAFT1.REI.BAD2"}) {
    SCOPED_TRACE(copy);
    auto run = qmtest::run_qmhost(dir, script);
    ASSERT_EQ(run.exit_code, 0) << run.transcript;
    EXPECT_NE(run.transcript.find(std::string("原文件已另存为: ") + copy), std::string::npos) << run.transcript;
    EXPECT_NE(run.transcript.find("choice: radio \"请选择: 退出时\" = 1 [0 \"保存数据\", 1 \"不存数据\"]"),
              std::string::npos)
        << run.transcript;
    EXPECT_EQ(run.transcript.find("file written"), std::string::npos) << run.transcript;
    EXPECT_EQ(read_file(dir / "DEMO-WQRAFT1.REI"), damaged);
    EXPECT_EQ(read_file(dir / copy), damaged);
  }
  // The engineer can still choose to save.
  auto saved = qmtest::run_qmhost(dir, "load\ndialog ok\nmsgbox ok\nclose\ndialog ok choice=0\nunload\n");
  ASSERT_EQ(saved.exit_code, 0) << saved.transcript;
  EXPECT_NE(read_file(dir / "DEMO-WQRAFT1.REI"), damaged);
  EXPECT_EQ(read_file(dir / "DEMO-WQRAFT1.REI.BAD"), damaged);
  EXPECT_TRUE(fs::exists(dir / "DEMO-WQRAFT1.REI.BAD3"));
}

TEST_F(NewUser, AModelFileThatCannotBeReadSaysWhyAndAMissingOneSaysSoOnThePromptLine) {
  auto model_bytes = [](const qmtest::ModelWriteOptions& o) {
    auto b = qmtest::small_raft_model().bytes(o);
    return std::string(b.begin(), b.end());
  };
  qmtest::ModelWriteOptions over, negative;
  over.count_word[7] = 8001;
  negative.count_word[25] = -1;
  struct Case {
    const char* what;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"cut short", read_file(qmtest::source_dir() / "examples" / "demo-raft" / "wqdat.wq").substr(0, 300),
       "(第 4 组: 文件在此组中结束, 不完整)"},
      {"a count over its limit", model_bytes(over), "(第 7 组: 数目 8001 超过限值 8000)"},
      {"a negative count", model_bytes(negative), "(第 25 组: 数目为负 (-1))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path dir = project(std::string("m") + std::to_string(&c - cases));
    write_file(dir / "wqdat.wq", c.bytes);
    auto run = qmtest::run_qmhost(dir, "load\nmsgbox ok\ncmd BAKUP\nmsgbox ok\nclose\nunload\n");
    ASSERT_EQ(run.exit_code, 0) << run.transcript;
    EXPECT_NE(run.transcript.find(std::string("message box [Quillmar] 基础模型文件无法读入, 本筏板不能开始配筋:\n"
                                              "wqdat.wq\n") +
                                  c.why),
              std::string::npos)
        << run.transcript;
    // Saving then says that there is no slab to save, not that a file of no name cannot be written.
    EXPECT_NE(run.transcript.find("本筏板未开始配筋 (基础模型未读入), 没有钢筋数据文件可写"), std::string::npos)
        << run.transcript;
    EXPECT_EQ(files_in(dir), kExample);
  }
  fs::path dir = project("no-model");
  fs::remove(dir / "wqdat.wq");
  auto run = qmtest::run_qmhost(dir, "load\ndialog ok\nclose\ndialog ok choice=1\nunload\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  EXPECT_NE(run.transcript.find("prompt: 没有基础模型文件 wqdat.wq, 按空模型开始\n"), std::string::npos) << run.transcript;
}

TEST_F(NewUser, LeavingTheThreeDViewOnTheNetPageShowsTheNetAgain) {
  fs::path dir = project();
  auto run = qmtest::run_qmhost(dir,
                                "load\ndialog ok\n"
                                "page ID_QUILLMAR_NET enter\n"
                                "export before.txt\n"
                                "cmd EXIT_OPENGL\n"
                                "export after.txt\n"
                                "close\ndialog ok choice=1\nunload\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  EXPECT_NE(run.transcript.find("exported: after.txt (23 entities)"), std::string::npos) << run.transcript;
  EXPECT_EQ(read_file(dir / "after.txt"), read_file(dir / "before.txt"));
}

TEST_F(NewUser, NumbersThatNameNothingAreAnsweredAndChangeNothing) {
  fs::path dir = project();
  // Of the example's net lines 7, 8 and 9 were merged away when the net was formed: freed slots.
  auto run = qmtest::run_qmhost(dir,
                                "load\ndialog ok\n"
                                "page ID_QUILLMAR_NET enter\n"
                                "cmd QM_NET_NODECODE\ndialog ok number=6\n"
                                "export marked.txt\n"
                                "cmd QM_NET_NODECODE\ndialog ok number=0\nmsgbox ok\n"
                                "cmd QM_NET_NODECODE\ndialog ok number=9999\nmsgbox ok\n"
                                "cmd QM_NET_MEMBCODE\ndialog ok number=7\nmsgbox ok\n"
                                "cmd QM_NET_MEMBCODE\ndialog ok number=-1\nmsgbox ok\n"
                                "export still.txt\n"
                                "cmd QM_NET_ZH\ndialog ok height=0\nmsgbox ok\ndialog ok height=1e9\nmsgbox ok\n"
                                "dialog cancel\n"
                                "export numbers.txt\n"
                                "close\ndialog ok choice=1\nunload\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  for (const char* answer : {"message box [] 节点号 0 不存在 (本网格的节点号为 1 至 ", "message box [] 节点号 9999 不存在",
                             "message box [] 杆件 7 已删除", "message box [] 杆件号 -1 不存在 (本网格的杆件号为 1 至 ",
                             "message box [] 编号字高应大于 0, 且不超过 100 !"})
    EXPECT_NE(run.transcript.find(answer), std::string::npos) << answer << "\n" << run.transcript;
  EXPECT_EQ(count(run.transcript, "message box [] 编号字高应大于 0"), 2u);
  // The node marked first is still marked; the numbers keep their size.
  EXPECT_EQ(read_file(dir / "still.txt"), read_file(dir / "marked.txt"));
  std::string numbers = read_file(dir / "numbers.txt");
  EXPECT_NE(numbers.find("codemark \"新网线\" tag=0 colour=4 type=0 width=0 6000.00,0.00 h=200.00 "), std::string::npos)
      << numbers;
}

TEST_F(NewUser, ASecondLoadWithoutUnloadIsRefusedWithTheScriptLine) {
  fs::path dir = project();
  auto run = qmtest::run_qmhost(dir, "load\ndialog ok\nload\nunload\n");
  EXPECT_EQ(run.exit_code, 1) << run.transcript;
  EXPECT_NE(run.transcript.find("script line 3: the plug-in is loaded already: unload it before the next load"),
            std::string::npos)
      << run.transcript;
  EXPECT_EQ(count(run.transcript, "register PLG-QM EXIT\n"), 1u);
  // After an unload the next load is the host's own.
  auto twice = qmtest::run_qmhost(dir, "load\ndialog ok\nclose\ndialog ok choice=1\nunload\nload\ndialog ok\nunload\n");
  EXPECT_EQ(twice.exit_code, 0) << twice.transcript;
}

TEST_F(NewUser, TheInteractiveHostReadsEachLineAsAScriptActionFirst) {
  fs::path dir = project();
  write_file(scratch_ / "typed.txt",
             "load ; dialog ok\n"
             "cmd QM_NET_NODECODE ; dialog ok number=3\n"
             "dialog ok number=4\n"
             "close ; dialog ok choice=1\n"
             "unload\n");
  std::string command = "'" + qmtest::qmhost_path().string() + "' --interactive '" + dir.string() + "' < '" +
                        (scratch_ / "typed.txt").string() + "' 2>&1";
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = pclose(p);
  // The answer typed on the line after its action belongs to no action: it is refused, and the
  // session goes on.
  EXPECT_EQ(WEXITSTATUS(status), 1) << out;
  EXPECT_NE(out.find("answered ok number=3"), std::string::npos) << out;
  EXPECT_NE(out.find("an answer with no action before it"), std::string::npos) << out;
  EXPECT_NE(out.find("unregister group PLG-QM"), std::string::npos) << out;
  EXPECT_EQ(out.find("answered ok number=4"), std::string::npos) << out;
}

}  // namespace
