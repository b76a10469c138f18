// The formula file: which file is read, the defaults written when neither holds a formula, lines
// read byte for byte, the written bytes, and files the reader refuses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "components/formula_file.h"
#include "components/load_formulas.h"
#include "components/node_loads.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/test_paths.h"
#include "platform/host/encoding.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/transcript.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
void write_bytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A formula as the file shows it: "*" for a marked one, then its text (UTF-8 for the messages).
std::vector<std::string> formulas_shown() {
  std::vector<std::string> out;
  for (const auto& f : NodeLoadManager.formulas) out.push_back((f->marked ? "*" : "") + qmp::gbk_to_utf8(f->text));
  return out;
}

// The project folder is the current folder; the host program's folder is "host/" inside it, which
// the host setting "WQ" names (relative, so that it fits the host's 80 characters wherever the
// build lies).
class FormulaFileTest : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    fs::create_directories(dir / "host");
    here = std::make_unique<qmtest::CurrentDir>(dir.path());
    previous = m_pCfg;
    m_pCfg = &graphics;
    graphics.set_setting("WQ", "host/");
  }
  void TearDown() override {
    m_pCfg = previous;
    here.reset();
    FreshBlocks::TearDown();
  }
  fs::path wq() const { return dir / "ComFml.wq"; }
  fs::path txt() const { return dir / "host" / "ComFml.txt"; }

  qmtest::ScratchDir dir;
  std::unique_ptr<qmtest::CurrentDir> here;
  qmp::HeadlessGraphics graphics;
  qmp::HostGraphics* previous = nullptr;
  qmp::TranscriptCapture transcript;
};

TEST_F(FormulaFileTest, WithNeitherFileTheDefaultsAreWrittenAsComFmlTxtAndReadBack) {
  READCOMFORMULAFILE();
  ASSERT_EQ(NodeLoadManager.formulas.size(), 824u);
  const auto generated = formulas_shown();
  const std::string bytes = read_bytes(txt());
  ASSERT_FALSE(bytes.empty()) << transcript.text();
  EXPECT_FALSE(fs::exists(wq())) << "mode 1 writes the host program's file only";

  // 824 lines, each ended by CR LF, nothing after the last; each the generated formula.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "a line without CR LF at byte " << start;
    lines.push_back(qmp::gbk_to_utf8(bytes.substr(start, end - start)));
    start = end + 2;
  }
  ASSERT_EQ(lines.size(), 824u);
  EXPECT_EQ(lines, generated);
  EXPECT_EQ(bytes.find('\0'), std::string::npos);
  EXPECT_EQ(lines[5], "*HV准永久组合:1.00*恒+0.50*活");
  EXPECT_EQ(lines[85], "*ZUT标准组合:1.00*(恒+0.50*活)+1.00*地x+0.38*竖地");
  EXPECT_EQ(lines[239], "ZUT基本组合:1.20*(恒+0.50*活+0.50*吊4)-0.20*1.40*风y-1.30*地y+0.50*竖地");

  // Read back, the same texts and flags.
  reset_module_state();
  READCOMFORMULAFILE();
  EXPECT_EQ(formulas_shown(), generated);
  EXPECT_EQ(read_bytes(txt()), bytes) << "a file that holds formulas is not written again";
}

TEST_F(FormulaFileTest, WhichFileIsRead) {
  struct Case {
    const char* what;
    const char* wq;   // null: no such file
    const char* txt;
    std::vector<std::string> expect;  // null for the 824 defaults
    bool defaults;
  } cases[] = {
      {"both: only ComFml.wq", "ZUT标准组合:1.00*恒+1.00*活\r\n", "HV标准组合:1.00*恒+1.00*活\r\n",
       {"ZUT标准组合:1.00*恒+1.00*活"}, false},
      {"an empty ComFml.wq: no formulas and no defaults", "", "HV标准组合:1.00*恒+1.00*活\r\n", {}, false},
      {"no ComFml.wq: ComFml.txt", nullptr, "HV标准组合:1.00*恒+1.00*活\r\n", {"HV标准组合:1.00*恒+1.00*活"}, false},
      {"an empty ComFml.txt: the defaults", nullptr, "", {}, true},
  };
  for (const auto& c : cases) {
    fs::remove(wq());
    fs::remove(txt());
    if (c.wq) write_bytes(wq(), qmp::utf8_to_gbk(c.wq));
    if (c.txt) write_bytes(txt(), qmp::utf8_to_gbk(c.txt));
    READCOMFORMULAFILE();
    if (c.defaults) {
      EXPECT_EQ(NodeLoadManager.formulas.size(), 824u) << c.what;
      EXPECT_GT(fs::file_size(txt()), 40000u) << c.what << ": written over the empty file";
    } else {
      EXPECT_EQ(formulas_shown(), c.expect) << c.what;
    }
  }
  // The names are found whatever their case, with either separator.
  fs::remove(txt());
  write_bytes(dir / "comfml.WQ", qmp::utf8_to_gbk("*KQ标准组合:1.00*恒\n"));
  READCOMFORMULAFILE();
  EXPECT_EQ(formulas_shown(), std::vector<std::string>{"*KQ标准组合:1.00*恒"});
}

TEST_F(FormulaFileTest, LinesAreReadByteForByte) {
  const std::string long_text = "ZUT基本组合:" + std::string(300, '1') + "*恒";
  struct Case {
    const char* what;
    std::string file;  // UTF-8, converted to GBK
    std::vector<std::string> expect;
  } cases[] = {
      {"blanks and two stars", "  **1.00*恒\r\n", {"*1.00*恒"}},
      {"a tab and a star", "\t*ZUT标准组合:1.00*恒\r\n", {"*ZUT标准组合:1.00*恒"}},
      {"tabs, then blanks; not blanks, then tabs", "\t\t  A\r\n  \tB\r\n", {"A", "\tB"}},
      {"a star after the text's start stays", "1.00*恒*\r\n", {"1.00*恒*"}},
      {"LF alone", "A\nB\n", {"A", "B"}},
      {"no final line end", "A\r\nB", {"A", "B"}},
      {"an empty line inside", "A\r\n\r\nB\r\n", {"A", "", "B"}},
      {"a lone CR stays inside the text", "A\rB\r\n", {"A\rB"}},
      {"trailing blanks stay", "A  \r\n", {"A  "}},
      {"a line end alone", "\r\n", {""}},
      {"a long line", long_text + "\r\n", {long_text}},
  };
  for (const auto& c : cases) {
    write_bytes(wq(), qmp::utf8_to_gbk(c.file));
    READCOMFORMULAFILE();
    EXPECT_EQ(formulas_shown(), c.expect) << c.what;
  }
  // A formula read and written back keeps its bytes: the long line is written whole.
  write_bytes(wq(), qmp::utf8_to_gbk("*" + long_text + "\nB"));
  READCOMFORMULAFILE();
  WriteComFormulaFile(2);
  EXPECT_EQ(read_bytes(wq()), qmp::utf8_to_gbk("*" + long_text + "\r\nB\r\n"));
  NodeLoadManager.formulas.clear();
  WriteComFormulaFile(2);
  EXPECT_EQ(fs::file_size(wq()), 0u) << "no formulas, an empty file";
}

TEST_F(FormulaFileTest, ADamagedOrOverLongFileIsNamedAndChangesNothing) {
  write_bytes(wq(), qmp::utf8_to_gbk("ZUT标准组合:1.00*恒+1.00*活\r\n"));
  READCOMFORMULAFILE();
  NodeLoadManager.formulas[0]->chosen = 1;
  NodeLoadManager.chosen[0] = 0;
  NodeLoadManager.chosen_count = 1;
  const auto before = formulas_shown();
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"a zero byte", std::string("A\r\nB\0C\r\n", 8), "第2行不是文本"},
      {"a line of 1025 bytes", "A\r\n" + std::string(1025, 'x') + "\r\n", "第2行超过1024字节"},
      {"20001 lines", std::string(20001, '\n'), "的公式超过20000条"},
      {"more than 2 MB", std::string((2 << 20) + 1, 'x'), "太大(超过2MB)"},
  };
  for (const auto& c : cases) {
    write_bytes(wq(), c.bytes);
    transcript.clear();
    READCOMFORMULAFILE();
    EXPECT_TRUE(transcript.contains(c.says)) << c.what << "\n" << transcript.text();
    EXPECT_TRUE(transcript.contains("ComFml.wq")) << c.what << ": the message names the file";
    EXPECT_EQ(formulas_shown(), before) << c.what;
    EXPECT_EQ(NLOAD(), 1) << c.what << ": the chosen list stays too";
    EXPECT_FALSE(fs::exists(txt())) << c.what << ": no defaults either";
  }
  // 1024 bytes and 20000 lines are still read.
  write_bytes(wq(), std::string(1024, 'x') + "\n" + std::string(19999, '\n'));
  READCOMFORMULAFILE();
  EXPECT_EQ(NodeLoadManager.formulas.size(), 20000u);
  EXPECT_EQ(NLOAD(), 0) << "a new formula list empties the chosen list";
}

TEST_F(FormulaFileTest, WhereTheFilesCannotBeWrittenOrNamed) {
  // A folder where "ComFml.txt" goes: the defaults stay in memory and the message names the file.
  fs::create_directories(txt());
  READCOMFORMULAFILE();
  EXPECT_EQ(NodeLoadManager.formulas.size(), 824u);
  EXPECT_TRUE(transcript.contains("您对文件host/ComFml.txt没有写权限!请与系统管理员联系!!")) << transcript.text();
  fs::remove(txt());

  // No host program's folder: the message (by the reader and again by the writer), and the name
  // is built from what the host gave: "ComFml.txt" in the current folder.
  graphics.set_setting("WQ", "");
  transcript.clear();
  READCOMFORMULAFILE();
  EXPECT_EQ(transcript.count("找不到WQ程序文件所在目录！"), 2u) << transcript.text();
  EXPECT_TRUE(fs::exists(dir / "ComFml.txt"));
  fs::remove(dir / "ComFml.txt");

  // An answer that fills all 80 characters may have been cut short: nothing is read or written
  // under it, the defaults stay in memory.
  graphics.set_setting("WQ", std::string(79, 'a') + "/" + "more/");
  transcript.clear();
  READCOMFORMULAFILE();
  EXPECT_EQ(NodeLoadManager.formulas.size(), 824u);
  EXPECT_EQ(transcript.count("找不到WQ程序文件所在目录！"), 2u) << transcript.text();
  EXPECT_FALSE(transcript.contains("file written")) << transcript.text();
}

TEST_F(FormulaFileTest, WithoutACurrentFolderTheWqIsNeitherReadNorWritten) {
  // The host program's folder by its full name, outside the folder about to vanish; a short one, so
  // that it fits the host's answer.
  const fs::path host = fs::temp_directory_path() / ("qm-formulas-" + std::to_string(getpid()));
  fs::create_directories(host);
  ASSERT_LT(host.string().size() + 1, 80u);
  graphics.set_setting("WQ", host.string() + "/");
  write_bytes(host / "ComFml.txt", qmp::utf8_to_gbk("HV标准组合:1.00*恒\r\n"));
  fs::create_directories(dir / "gone");
  {
    qmtest::CurrentDir inside(dir / "gone");
    fs::remove(dir / "gone");
    READCOMFORMULAFILE();
    EXPECT_TRUE(transcript.contains("_getcwd error"));
    EXPECT_EQ(formulas_shown(), std::vector<std::string>{"HV标准组合:1.00*恒"}) << "ComFml.txt is read";
    transcript.clear();
    WRITEDEFAULTCOMFORMULAWQ();
    EXPECT_TRUE(transcript.contains("_getcwd error"));
    EXPECT_FALSE(transcript.contains("file written")) << "nothing is written at the root";
    EXPECT_EQ(NodeLoadManager.formulas.size(), 824u);
  }
  fs::remove_all(host);
}

}  // namespace
}  // namespace qm
