// "Quillmar.TAB" and "Inquire.TAB": a row count, then one 480-byte record per schedule row.
#include "slabfile/schedule_files.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/gbk.h"
#include "base/interaction.h"
#include "base/replacing_write.h"
#include "blocks/reintable_block.h"
#include "platform/recio/recio.h"
#include "slabfile/slab_file_blocks.h"
#include "slabfile/slab_file_io.h"

namespace qm {
namespace rio = qmp::recio;

namespace {

const char* schedule_name(int32_t k) { return k == 1 ? "Quillmar.TAB" : "Inquire.TAB"; }

// Deletes a file the way the host's runtime does: open it, close it with status delete.
void delete_through_unit(std::string_view name) {
  if (!rio::exists(name)) return;
  const int32_t unit = take_file_unit();
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Old;
  spec.form = rio::Form::Unformatted;
  if (rio::open(unit, name, spec) == rio::kOk) rio::close(unit, rio::Disposition::Delete);
  give_back_file_unit(unit);
}

}  // namespace

void WRITE_REINTABLEDATA(int32_t& K) {
  const char* name = schedule_name(K);
  const int32_t rows = CREINTABLE.row_count;
  if (rows < 0 || rows > kMaxReinTableRows) {
    slab_file::show_file_message(GBK("钢筋表的行数超界, 钢筋表文件未写: ") + name);
    return;
  }
  bool written = write_file_replacing(name, rio::Form::Unformatted, [rows](int unit) {
    int status = rio::write_record(unit, {rio::from(rows)});
    for (int32_t i = 1; i <= rows && status == rio::kOk; ++i)
      status = rio::write_record(unit, {rio::from(CREINTABLE.row(i))});
    return status;
  });
  if (!written) slab_file::show_file_message(GBK("钢筋表文件无法写入, 原文件保持不变: ") + name);
}

void READ_REINTABLEDATA(int32_t& K) {
  CREINTABLE.row_count = 0;
  const char* name = schedule_name(K);
  if (!rio::exists(name)) return;

  const int32_t unit = take_file_unit();
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Old;
  spec.form = rio::Form::Unformatted;
  spec.action = rio::Action::Read;
  // Rows go to a scratch copy first: a file that stops short leaves no half schedule behind.
  auto rows = std::make_unique<REINTABLE_ROW[]>(kMaxReinTableRows);
  int32_t count = 0;
  int status = rio::open(unit, name, spec);
  bool opened = status == rio::kOk;
  if (opened) status = rio::read_record(unit, {rio::into(count)});
  bool fits = status != rio::kOk || (count >= 0 && count <= kMaxReinTableRows);
  for (int32_t i = 0; fits && status == rio::kOk && i < count; ++i)
    status = rio::read_record(unit, {rio::into(rows[i])});
  if (opened) rio::close(unit);
  give_back_file_unit(unit);

  if (!fits) {
    slab_file::show_file_message(GBK("钢筋表文件的行数超过1000, 未读入: ") + name);
    return;
  }
  if (status != rio::kOk) {
    slab_file::show_file_message(GBK("钢筋表文件已损坏或不完整, 未读入: ") + name);
    return;
  }
  for (int32_t i = 0; i < count; ++i) CREINTABLE.rows[i] = rows[i];
  CREINTABLE.row_count = count;
}

void DEL_REINTABLE_FILE() {
  // The schedule is drawn afresh from the bars of the working drawing: a stale one would mislead.
  delete_through_unit("Quillmar.TAB");
  // The old slab data file is the engineer's work until a save writes over it: it is kept renamed
  // beside its name, where the next save cannot reach it, and the prompt line says where.
  const std::string slab_name = slab_file::slab_data_file_name();
  if (slab_name.empty() || !rio::exists(slab_name)) return;
  std::string kept;
  const std::string text = slab_file::keep_renamed(slab_name, ".OLD", kept)
                               ? GBK("原钢筋数据文件已改名保留为: ") + kept + "\\"
                               : GBK("原钢筋数据文件未能改名, 仍在原处: ") + slab_name + "\\";
  // A long project name must not be cut off the name shown.
  prompt(text, std::max(kPromptRoom, static_cast<int32_t>(text.size()) + 1));
}

void ALLPLASHTORAFT() {}

}  // namespace qm
