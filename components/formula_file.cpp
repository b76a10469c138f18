// The formula file, byte for byte: a formula a line, "*" before a marked one, lines ended by CR LF
// (LF alone is read too). The reader reads the whole file into a scratch list and takes it only
// when every line was read, so a damaged or over-long file leaves the formulas as they were.
#include "components/formula_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/replacing_write.h"
#include "components/load_formulas.h"
#include "components/node_loads.h"
#include "platform/host/encoding.h"
#include "platform/recio/recio.h"
#include "platform/ui/message_box.h"

namespace qm {

namespace rio = qmp::recio;

namespace {

using FormulaList = std::vector<std::unique_ptr<CComFormula>>;

// The host answers its program folder in 80 characters.
constexpr int32_t kHostFolderRoom = 80;
// Bounds of a file the reader takes: some 24 times the defaults' 824 lines, each 13 times as long as
// the longest generated one (73 bytes).
constexpr int64_t kMostFileBytes = 2 << 20;
constexpr size_t kMostFormulas = 20000;
constexpr size_t kMostLineBytes = 1024;

void Show(const std::string& gbk_text) { qmp::MessageBoxGbk(gbk_text, GBK("Quillmar"), qmp::MsgBoxStyle::Ok); }

std::string Number(size_t n) { return std::to_string(n); }

// The current folder as the module names folders (GBK); false when it cannot be read.
bool CurrentFolder(std::string& folder) {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  if (error) return false;
  folder = qmp::utf8_to_gbk(here.string());
  return true;
}

// The host program's folder from the host setting "WQ", used as a prefix. An answer of two
// characters or fewer names no folder: the message, and the prefix stays what the host gave. An
// answer that fills the whole 80 characters may have been cut short and would put the file into
// another folder: the message, and false (no file is read or written there).
bool HostProgramFolder(std::string& folder) {
  char answer[kHostFolderRoom];
  std::memset(answer, ' ', sizeof answer);
  int32_t kind = 2, n = 0;
  CFG_GETKEYSTR("WQ", 2, kind, answer, kHostFolderRoom, n);
  n = std::clamp(n, 0, kHostFolderRoom);
  folder.assign(answer, static_cast<size_t>(n));
  if (n <= 2 || n >= kHostFolderRoom) Show(GBK("找不到WQ程序文件所在目录！"));
  return n < kHostFolderRoom;
}

enum class FileRead { Missing, Read, Failed };

// The whole file's bytes; Missing when it does not open for reading, Failed (with its message
// shown) when it is too large or cannot be read through.
FileRead ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int32_t unit = take_file_unit();
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Old;
  spec.form = rio::Form::Binary;
  spec.action = rio::Action::Read;
  if (rio::open(unit, path, spec) != rio::kOk) {
    give_back_file_unit(unit);
    return FileRead::Missing;
  }
  const int64_t size = rio::inquire_unit(unit).size;
  FileRead result = FileRead::Read;
  if (size > kMostFileBytes) {
    Show(GBK("组合公式文件") + path + GBK("太大(超过2MB),未读入!"));
    result = FileRead::Failed;
  } else if (size > 0) {
    bytes.resize(static_cast<size_t>(size));
    if (rio::read_record(unit, {rio::into(bytes.data(), bytes.size())}) != rio::kOk) {
      Show(GBK("组合公式文件") + path + GBK("读取出错,未读入!"));
      result = FileRead::Failed;
    }
  }
  rio::close(unit);
  give_back_file_unit(unit);
  return result;
}

// The file's lines as formulas: a line ends at LF, a CR before it is dropped, a last line without
// a line end counts; leading tabs, then blanks are removed, then the leading "*"s, which mark the
// formula; the rest is its text, byte for byte. False, with the message shown, for a line that
// holds a zero byte (no text file), a line too long, or too many lines.
bool ParseFormulas(const std::string& bytes, const std::string& path, FormulaList& out) {
  size_t start = 0, line = 0;
  while (start < bytes.size()) {
    const size_t lf = bytes.find('\n', start);
    const size_t end = lf == std::string::npos ? bytes.size() : lf;
    std::string text = bytes.substr(start, end - start);
    start = lf == std::string::npos ? bytes.size() : lf + 1;
    ++line;
    if (lf != std::string::npos && !text.empty() && text.back() == '\r') text.pop_back();
    if (text.find('\0') != std::string::npos) {
      Show(GBK("组合公式文件") + path + GBK("第") + Number(line) + GBK("行不是文本(含有零字节),未读入!"));
      return false;
    }
    if (text.size() > kMostLineBytes) {
      Show(GBK("组合公式文件") + path + GBK("第") + Number(line) + GBK("行超过") + Number(kMostLineBytes) +
           GBK("字节,未读入!"));
      return false;
    }
    if (line > kMostFormulas) {
      Show(GBK("组合公式文件") + path + GBK("的公式超过") + Number(kMostFormulas) + GBK("条,未读入!"));
      return false;
    }
    size_t i = 0;
    while (i < text.size() && text[i] == '\t') ++i;
    while (i < text.size() && text[i] == ' ') ++i;
    auto f = std::make_unique<CComFormula>();
    if (i < text.size() && text[i] == '*') {
      while (i < text.size() && text[i] == '*') ++i;
      f->marked = 1;
    }
    f->text = text.substr(i);
    out.push_back(std::move(f));
  }
  return true;
}

// Reads one formula file into the formula list; false when it does not open (nothing changes).
// A file that opens is done with, whatever it held: its formulas, an empty list, or (damaged) the
// list as it was.
bool ReadFormulaFile(const std::string& path, bool empty_means_missing) {
  std::string bytes;
  const FileRead read = ReadWholeFile(path, bytes);
  if (read == FileRead::Missing || (read == FileRead::Read && bytes.empty() && empty_means_missing)) return false;
  FormulaList formulas;
  if (read == FileRead::Failed || !ParseFormulas(bytes, path, formulas)) return true;
  ClearComFormulas();
  NodeLoadManager.formulas = std::move(formulas);
  return true;
}

}  // namespace

void ClearComFormulas() {
  NodeLoadManager.formulas.clear();
  NodeLoadManager.chosen_count = 0;
}

void READCOMFORMULAFILE() {
  std::string folder;
  if (!CurrentFolder(folder)) {
    Show(GBK("_getcwd error"));
  } else if (ReadFormulaFile(folder + "\\ComFml.wq", false)) {
    return;
  }
  std::string host;
  if (HostProgramFolder(host) && ReadFormulaFile(host + "ComFml.txt", true)) return;
  MakeDefaultComFormulas(1);
}

void WriteComFormulaFile(int32_t mode) {
  std::string path;
  if (mode == 1) {
    if (!HostProgramFolder(path)) return;
    path += "ComFml.txt";
  } else {
    // Without the current folder the name would start at the root of the drive: nothing is written.
    if (!CurrentFolder(path)) {
      Show(GBK("_getcwd error"));
      return;
    }
    path += "\\ComFml.wq";
  }
  std::string bytes;
  for (const auto& f : NodeLoadManager.formulas) {
    if (f->marked) bytes += '*';
    bytes += f->text;
    bytes += "\r\n";
  }
  const int32_t unit = take_file_unit();
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Replace;
  spec.form = rio::Form::Binary;
  spec.action = rio::Action::Write;
  int status = rio::open(unit, path, spec);
  if (status == rio::kOk) {
    if (!bytes.empty()) status = rio::write_record(unit, {rio::from(bytes.data(), bytes.size())});
    const int closed = rio::close(unit);
    if (status == rio::kOk) status = closed;
  }
  give_back_file_unit(unit);
  if (status != rio::kOk) Show(GBK("您对文件") + path + GBK("没有写权限!") + GBK("请与系统管理员联系!!"));
}

}  // namespace qm
