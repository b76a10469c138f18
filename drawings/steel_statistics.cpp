// Steel statistics by grade and diameter, and the text report "Quillmar.Txt".
#include "drawings/steel_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "bars/bar_store.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/replacing_write.h"
#include "blocks/bar_stores.h"
#include "blocks/reintable_block.h"
#include "blocks/steel_stat_block.h"
#include "drawings/bar_lengths.h"
#include "platform/host/program_launcher.h"
#include "platform/recio/recio.h"
#include "slabfile/schedule_files.h"
#include "slabfile/slab_file_io.h"

namespace qm {

namespace rio = qmp::recio;

namespace {

constexpr char kReportName[] = "Quillmar.Txt";
constexpr char kViewerCommand[] = "NOTEPAD.EXE .\\Quillmar.Txt";
constexpr size_t kTextLineWidth = 80;  // a text line: one blank, then its text in 80 bytes
constexpr size_t kSumTitleWidth = 46;
constexpr size_t kMethodNameWidth = 13;
constexpr int32_t kMethodNameRoom = 80;
constexpr int32_t kScheduleRowMode = 2;  // CHECK_DELREINNO on a schedule row

int32_t rows_in_use() { return std::clamp(CREINTABLE.row_count, 0, kMaxReinTableRows); }

// The mark of a row as the schedule writes it: whole, or with the decimals it has.
std::string mark_text(float mark) {
  std::string t = rio::format_field("F12.2", mark);
  t.erase(0, t.find_first_not_of(' '));
  while (!t.empty() && t.back() == '0') t.pop_back();
  if (!t.empty() && t.back() == '.') t.pop_back();
  return t;
}

// Bar I of schedule row ROW (from 1), standing for M bars, added to its slot.
void add_bar(const REINTABLE_ROW& row, int32_t k, int32_t i, int64_t m, STEELSTAT_ROW& slot) {
  int32_t s[kShapeSizeCount];
  std::copy(row.sizes, row.sizes + 7, s);
  s[7] = row.length_step;
  s[8] = row.straight_length;
  if (k > 0) s[k - 1] = s[8] = clamp_i32(int64_t{row.sizes[k - 1]} + int64_t{i - 1} * row.length_step);
  const int32_t shape = row.shape, d = row.diameter, g = row.grade;
  const int32_t length = LEN_STEEL(shape, s, d);
  int32_t joints = 0, lap = 0, method = 0;
  STEEL_LAPNUB(length, d, g, CLAYREIN.concrete_grade, joints, lap, method);
  const int32_t total = clamp_i32(int64_t{length} + int64_t{joints} * lap);
  const float kg = STEELWEIGHT(d, total) * 0.001f;
  const int64_t times = int64_t{row.merged_layouts} * m;
  slot.grade = g;
  slot.diameter = d;
  slot.joints = clamp_i32(slot.joints + int64_t{joints} * times);
  slot.length += static_cast<float>(total) * static_cast<float>(times) * 0.001f;
  slot.weight += kg * static_cast<float>(times);
}

// The first failing status of the report's writes sticks.
class Report {
 public:
  explicit Report(int unit) : unit_(unit) {}
  int status() const { return status_; }

  // A line given as a text: one blank, the text padded to 80 bytes.
  void text(std::string_view t = {}) {
    std::string line(1, ' ');
    line += t;
    line.resize(1 + std::max(kTextLineWidth, t.size()), ' ');
    put(line);
  }
  // A line given by its fields: exactly their bytes.
  void fields(std::string_view format, std::initializer_list<rio::Value> values) {
    if (status_ == rio::kOk) status_ = rio::write_formatted(unit_, format, values);
  }
  void put(std::string_view line) {
    if (status_ == rio::kOk) status_ = rio::write_line(unit_, line);
  }

 private:
  int unit_;
  int status_ = rio::kOk;
};

std::string padded(std::string_view t, size_t width) {
  std::string out(t.substr(0, std::min(t.size(), width)));
  out.resize(width, ' ');
  return out;
}

// One layer's section; answers its subtotal, the sum of the slots' weights rounded to 2 decimals.
float write_section(Report& report, int32_t layer, std::string_view title) {
  STAT_REIN_VALUE(layer);
  report.text(title);
  report.text();
  report.text(GBK("      钢筋级别     钢筋直径(mm)     总长度(m)      总重量(kg)"));
  report.text();
  float subtotal = 0.0f;
  for (STEELSTAT_ROW& slot : CSTEELSTAT.slots) {
    if (slot.grade == 0) continue;
    slot.weight = std::trunc(slot.weight * 100.0f + 0.5f) * 0.01f;
    report.fields("(I10,I14,3X,F18.3,F16.2)", {slot.grade, slot.diameter, slot.length, slot.weight});
    subtotal += slot.weight;
  }
  report.text("- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -");
  report.fields("(A46,1X,F14.2)", {padded(GBK("                               小计(kg):"), kSumTitleWidth), subtotal});
  report.text();
  report.text();
  return subtotal;
}

int write_report(int unit, int32_t scope) {
  Report report(unit);
  const char* rule = "#=============================================================#";
  report.text(rule);
  report.text(GBK("#               筏 板 钢 筋 统 计 文 件                       #"));
  report.text("#                   (Quillmar.GJL)                            #");
  report.text(rule);
  report.text();

  struct Section {
    int32_t layer;
    const char* title;
  };
  const Section sections[] = {{kLayerTop, "板面钢筋:"}, {kLayerMiddle, "板中钢筋:"}, {kLayerBottom, "板底钢筋:"}};
  float total = 0.0f;
  for (const Section& s : sections)
    if (scope == 0 || scope == s.layer) total += write_section(report, s.layer, GBK(s.title));

  report.text("- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -");
  report.fields("(1X,A15)", {GBK("全筏板统计结果:")});
  report.fields("(A46,1X,F14.2)", {padded(GBK("     总用钢量(kg):"), kSumTitleWidth), total});
  report.text();

  // The joints of every layer, whatever the scope.
  const int32_t all_layers = 0;
  STAT_REIN_VALUE(all_layers);
  report.put("     " + GBK("连接方式") + "     " + GBK("钢筋级别") + "     " + GBK("钢筋直径") + "        " +
             GBK("接头数"));
  for (int32_t i = 1; i <= kSteelStatSlots; ++i) {
    const STEELSTAT_ROW& slot = CSTEELSTAT.slot(i);
    if (slot.joints == 0) continue;
    const int32_t g = 1 + (i - 1) / kSteelStatDiameters, d = i - kSteelStatDiameters * (g - 1);
    int32_t method = 0, length = 0;
    GET_STEELLAPMETHOD(d, g, method);
    char name[kMethodNameRoom];
    std::memset(name, ' ', sizeof name);
    GET_STEELLAPNAME(method, name, length);
    const std::string_view shown(name, static_cast<size_t>(std::clamp(length, 0, kMethodNameRoom)));
    report.fields("(5X,A13,3X,I1,12X,I2,11X,I5)", {padded(shown, kMethodNameWidth), g, d, slot.joints});
  }
  report.text();
  report.text(GBK("========================== 结  束 ============================="));
  return report.status();
}

}  // namespace

void STAT_REIN_VALUE(const int32_t& layer) {
  std::memset(&CSTEELSTAT, 0, sizeof CSTEELSTAT);
  for (int32_t r = 1, n = rows_in_use(); r <= n; ++r) {
    const REINTABLE_ROW& row = CREINTABLE.row(r);
    if (layer != 0 && row.code % 10 != layer) continue;
    const int32_t g = row.grade, d = row.diameter;
    // Only a damaged or old schedule file gives such a row; its slot would lie outside the store.
    if (g < 1 || g > kSteelStatGrades || d < 1 || d > kSteelStatDiameters) {
      prompt(GBK("警告: 钢筋编号 ") + mark_text(row.mark) + GBK(" 的级别或直径超出统计范围, 未计入统计!\\"));
      continue;
    }
    int32_t k = 0;
    GET_CHENGESEGMENT(row.shape, k);
    STEELSTAT_ROW& slot = CSTEELSTAT.slot(steel_stat_slot(g, d));
    if (row.length_step == 0) {
      const int64_t m = int64_t{row.bar_count} - row.deducted_count;
      if (m > 0) add_bar(row, k, 1, m, slot);
      continue;
    }
    for (int32_t i = 1; i <= row.bar_count; ++i) {
      int32_t deducted = r;
      CHECK_DELREINNO(kScheduleRowMode, i, deducted);
      if (deducted != 1) add_bar(row, k, i, 1, slot);
    }
  }
}

void WRITEQUILLMARSTEELTXTFILE(const int32_t& scope) {
  int32_t whole_drawing = 1;
  READ_REINTABLEDATA(whole_drawing);
  if (rows_in_use() == 0) {
    step_prompt(GBK("警告: 无相应的钢筋信息,不能形成钢筋表!\\"));
    return;
  }
  const bool written = write_file_replacing(
      kReportName, rio::Form::Formatted, [scope](int unit) { return write_report(unit, scope); },
      rio::LineEnd::CrLf);
  // The viewer is started only on a whole report: on a file that could not be written it would show
  // a half report, or the last run's, as if it were this one.
  if (!written) {
    slab_file::show_file_message(GBK("钢筋统计文件无法写入, 原文件保持不变: ") + kReportName);
    return;
  }
  qmp::LaunchProgram(kViewerCommand, qmp::kShowActive);
}

}  // namespace qm
