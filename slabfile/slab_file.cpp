// Saving and reading the slab: a scratch copy is taken from the blocks, the file is written from it
// or read into it, and the blocks take a read only when the whole file was read and checked.
#include "slabfile/slab_file.h"

#include <memory>
#include <string>

#include "base/gbk.h"
#include "base/replacing_write.h"
#include "blocks/data_blocks.h"
#include "platform/recio/recio.h"
#include "slabfile/slab_file_blocks.h"
#include "slabfile/slab_file_codec.h"
#include "slabfile/slab_file_io.h"

namespace qm {
namespace rio = qmp::recio;
using slab_file::ReadOutcome;

namespace {

std::string read_failure_text(const ReadOutcome& outcome, const std::string& name) {
  std::string head;
  switch (outcome.kind) {
    case ReadOutcome::Kind::UnknownFormat: head = GBK("钢筋数据文件的版本无法识别"); break;
    case ReadOutcome::Kind::OverLimit: head = GBK("钢筋数据文件中的数目超界"); break;
    default: head = GBK("钢筋数据文件已损坏或不完整"); break;
  }
  return head + GBK(", 未读入, 当前数据保持不变:\n") + name + "\n(" + outcome.what_gbk + ")";
}

}  // namespace

namespace {
bool last_write_ok = false;
const ModuleStatePiece kLastWritePiece("last-write flag", [] { last_write_ok = false; });
bool file_refused = false;
const ModuleStatePiece kRefusedPiece("refused-file flag", [] { file_refused = false; });
}  // namespace

bool LAST_SLAB_WRITE_OK() { return last_write_ok; }
bool slab_file_refused() { return file_refused; }

void WRITE_QUILLMARREIN_DATA() {
  last_write_ok = false;
  // Every field is captured before it is read: the copy is not cleared first.
  std::unique_ptr<slab_file::SlabImage> image(new slab_file::SlabImage);
  slab_file::capture(*image);
  slab_file::prepare_for_writing(*image);
  slab_file::commit_written(*image);
  const std::string name = slab_file::slab_data_file_name();
  // No name: the start-up stopped before the slab had one (its own message said why).
  if (name.empty()) {
    slab_file::show_file_message(GBK("本筏板未开始配筋 (基础模型未读入), 没有钢筋数据文件可写"));
    return;
  }
  bool written =
      write_file_replacing(name, rio::Form::Unformatted, [&](int unit) { return slab_file::write_image(unit, *image); });
  last_write_ok = written;
  if (written) file_refused = false;
  if (!written) slab_file::show_file_message(GBK("钢筋数据文件无法写入, 原文件保持不变:\n") + name);
}

int32_t read_slab_data_file() {
  const std::string name = slab_file::slab_data_file_name();
  if (name.empty() || !rio::exists(name)) return 0;

  const int32_t unit = take_file_unit();
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Old;
  spec.form = rio::Form::Unformatted;
  spec.access = rio::Access::Sequential;
  spec.action = rio::Action::Read;
  if (rio::open(unit, name, spec) != rio::kOk) {
    give_back_file_unit(unit);
    file_refused = true;
    slab_file::show_file_message(GBK("钢筋数据文件无法打开, 未读入:\n") + name);
    return 0;
  }
  // Every field is captured before it is read: the copy is not cleared first.
  std::unique_ptr<slab_file::SlabImage> image(new slab_file::SlabImage);
  slab_file::capture(*image);
  const ReadOutcome outcome = slab_file::read_image(unit, *image);
  rio::close(unit);
  give_back_file_unit(unit);
  if (outcome.kind != ReadOutcome::Kind::Read) {
    // The next save would write over a file this reader could not take (one from a newer version
    // among them): a copy of it is kept first.
    std::string copy;
    std::string text = read_failure_text(outcome, name);
    if (slab_file::keep_copy(name, ".BAD", copy)) text += GBK("\n原文件已另存为: ") + copy;
    file_refused = true;
    slab_file::show_file_message(text);
    return 0;
  }

  slab_file::commit(*image);
  file_refused = false;
  return outcome.format;
}

}  // namespace qm
