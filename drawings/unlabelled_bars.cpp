// The unlabelled-bar report "Prompt.TXT".
#include "drawings/unlabelled_bars.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "bars/bar_store.h"
#include "base/gbk.h"
#include "base/replacing_write.h"
#include "blocks/bar_stores.h"
#include "drawings/working_drawing.h"
#include "platform/host/program_launcher.h"
#include "platform/recio/recio.h"
#include "slabfile/slab_file_io.h"

namespace qm {

namespace rio = qmp::recio;

namespace {

constexpr char kReportName[] = "Prompt.TXT";
constexpr char kViewerCommand[] = "NOTEPAD.EXE .\\Prompt.TXT";
constexpr size_t kNumbersPerLine = 10;

// ANINT: the nearest whole number, halves away from zero; a mark from a damaged file stays in range.
int32_t rounded_mark(float mark) {
  const double m = std::isfinite(mark) ? std::clamp(static_cast<double>(mark), -2.0e9, 2.0e9) : 0.0;
  return static_cast<int32_t>(std::round(m));
}

bool support_code(int32_t code) { return code >= 10 && code <= 20; }

void append(std::vector<int32_t>& list, int32_t mark) {
  if (static_cast<int32_t>(list.size()) < kUnlabelledListRoom) list.push_back(mark);
}

// One list: the bars judged by rounded mark over all bars carrying it, in the slot order of each mark's
// first bar, then the groups on their own. BAR_SWITCH and GROUP_SWITCH give a bar's or a group's
// label switch (0 = no label). Each mark is looked up once rather than compared with every later bar,
// which gives the same list.
template <typename BarSwitch, typename GroupSwitch>
void judge(bool support_only, BarSwitch bar_switch, GroupSwitch group_switch, std::vector<int32_t>& list) {
  struct Judged {
    int32_t mark;
    int32_t labelled;
  };
  std::vector<Judged> marks;
  std::unordered_map<int32_t, size_t> index_of;
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1 || r.shown == 0 || r.drawn == 0) continue;
    if (support_only && !support_code(r.code)) continue;
    if (!in_drawing_scope(r.code, r.angle)) continue;
    const int32_t m = rounded_mark(r.drawing_number), v = bar_switch(r);
    const auto [at, first] = index_of.try_emplace(m, marks.size());
    if (first) marks.push_back({m, v});
    else marks[at->second].labelled = std::max(marks[at->second].labelled, v);
  }
  for (const Judged& j : marks)
    if (j.labelled == 0) append(list, j.mark);
  for (int32_t g = 1, n = bar_group_limit(); g <= n; ++g) {
    const MOTHER_RECORD& m = CMOTHERREIN.group(g);
    if (m.in_use != 1 || m.expanded == 1 || m.drawn == 0) continue;
    if (support_only && !support_code(m.code)) continue;
    if (!in_drawing_scope(m.code, m.angle)) continue;
    if (group_switch(m) == 0) append(list, rounded_mark(m.mark));
  }
}

// A header line, then the numbers ten a line, each I3 and two blanks; only the first number line
// begins with two blanks.
int write_part(int unit, const std::string& header, const std::vector<int32_t>& numbers) {
  int status = rio::write_line(unit, "  " + header);
  std::string line = "  ";
  for (size_t k = 0; k < numbers.size() && status == rio::kOk; ++k) {
    line += rio::format_field("I3", numbers[k]) + "  ";
    if ((k + 1) % kNumbersPerLine == 0 || k + 1 == numbers.size()) {
      status = rio::write_line(unit, line);
      line.clear();
    }
  }
  return status;
}

}  // namespace

UnlabelledMarks unlabelled_marks() {
  UnlabelledMarks out;
  const bool support_only = true;
  judge(
      support_only, [](const REIN_RECORD& r) { return int32_t{r.size_label_switch}; },
      [](const MOTHER_RECORD& m) { return int32_t{m.size_label_switch}; }, out.sizes);
  judge(
      !support_only, [](const REIN_RECORD& r) { return int32_t{r.content_label_style}; },
      [](const MOTHER_RECORD& m) { return int32_t{m.content_label_style}; }, out.contents);
  return out;
}

void CHECK_SIDEREIN_LABLESIZE() {
  const UnlabelledMarks marks = unlabelled_marks();
  if (marks.sizes.empty() && marks.contents.empty()) return;
  const bool written = write_file_replacing(
      kReportName, rio::Form::Formatted,
      [&marks](int unit) {
        int status = rio::kOk;
        if (!marks.sizes.empty())
          status = write_part(unit, GBK("图面上有下列钢筋号(支座钢筋)没有标注尺寸:"), marks.sizes);
        if (status == rio::kOk && !marks.contents.empty())
          status = write_part(unit, GBK("图面上有下列钢筋号没有标注其直径和间距:"), marks.contents);
        return status;
      },
      rio::LineEnd::CrLf);
  // Notepad on a report that was not written would show the last run's list as this one.
  if (!written) {
    slab_file::show_file_message(GBK("未标注钢筋的提示文件无法写入: ") + kReportName);
    return;
  }
  qmp::LaunchProgram(kViewerCommand, qmp::kShowActive);
}

}  // namespace qm
