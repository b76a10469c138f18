// The crack-width check: the command and its report "CRACK.PRT", the width formula, the elements'
// thicknesses, the material tables, and the command that opens the report in Notepad.
#include "drawings/crack_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/messages.h"
#include "base/replacing_write.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "drawings/crack_inputs.h"
#include "drawings/plan_figure.h"
#include "drawings/working_drawing.h"
#include "drawings/working_groups.h"
#include "net/calc_rein_file.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"
#include "platform/host/program_launcher.h"
#include "platform/recio/recio.h"
#include "platform/ui/message_box.h"

namespace qm {

namespace rio = qmp::recio;

namespace {

constexpr const char* kReportName = "CRACK.PRT";

constexpr int32_t kBeamSlabMethod = 1;
constexpr int32_t kFlatSlabBands = 3;  // the foundation type of the band results of a flat slab
constexpr int32_t kNotBeamSlabMessage = 7;
constexpr int32_t kFlatSlabBandsMessage = 6;
constexpr int32_t kNoReportMessage = 18;

constexpr float kStripWidth = 1000.0f;     // b: the check is per metre of slab
constexpr float kWidthLimit = 0.3f;        // mm: wider is drawn as failing
constexpr float kNoBarWidth = 9.99f;       // what a place without counted bars reports
constexpr float kLeastElementMoment = 0.01f;  // kN m: an element moment below it is not checked
constexpr float kLeastBond = 0.01f;        // an element whose bond sum is below it has no bar
constexpr float kCountsForCover = 0.1f;    // n d c above it: the bar's cover counts at the element
constexpr float kStoredMomentUnit = 0.01f;  // the support moment is kept in hundredths of kN m

constexpr int32_t kWidthLayer = 10015;  // the temporary layer
constexpr int32_t kColourFailing = 12;
constexpr int32_t kColourPassing = 14;

constexpr double kPi = 3.14159265358979323846;
constexpr float kQuarterPi = static_cast<float>(kPi / 4.0);

// The concrete grades C15 to C80 in steps of 5: Ec (10^4 N/mm^2), fck, fc, ftk and ft (N/mm^2).
struct ConcreteRow {
  float ec, fck, fc, ftk, ft;
};
constexpr std::array<ConcreteRow, 14> kConcrete{{
    {2.20f, 10.0f, 7.2f, 1.27f, 0.91f},  {2.55f, 13.4f, 9.6f, 1.54f, 1.10f},  {2.80f, 16.7f, 11.9f, 1.78f, 1.27f},
    {3.00f, 20.1f, 14.3f, 2.01f, 1.43f}, {3.15f, 23.4f, 16.7f, 2.20f, 1.57f}, {3.25f, 26.8f, 19.1f, 2.39f, 1.71f},
    {3.35f, 29.6f, 21.1f, 2.51f, 1.80f}, {3.45f, 32.4f, 23.1f, 2.64f, 1.89f}, {3.55f, 35.5f, 25.3f, 2.74f, 1.96f},
    {3.60f, 38.5f, 27.5f, 2.85f, 2.04f}, {3.65f, 41.5f, 29.7f, 2.93f, 2.09f}, {3.70f, 44.5f, 31.8f, 2.99f, 2.14f},
    {3.75f, 47.4f, 33.8f, 3.05f, 2.18f}, {3.80f, 50.2f, 35.9f, 3.11f, 2.22f},
}};

// The row of a grade by its index grade / 5 - 2 (C15 is 1); below C15 C15's, above C80 C80's, since
// the tables stop there and a grade outside them is still checked.
const ConcreteRow& concrete_row(int32_t grade) {
  const int32_t index = std::clamp(grade / 5 - 2, 1, static_cast<int32_t>(kConcrete.size()));
  return kConcrete[static_cast<size_t>(index) - 1];
}

float cos_squared(float degrees) {
  const float c = static_cast<float>(std::cos(static_cast<double>(degrees) * kPi / 180.0));
  return c * c;
}

int32_t width_colour(float w) { return w > kWidthLimit ? kColourFailing : kColourPassing; }

// The report as it is written: every line through the unit's formatted writes; the first failure
// sticks. A report not written whole is removed when it is closed, so that no partial report stands
// for the check, and `close` says so; a check that ends early (a script that stopped) removes it too.
class CrackReport {
 public:
  CrackReport() : unit_(take_file_unit()) {
    rio::OpenSpec spec;
    spec.status = rio::FileStatus::Unknown;
    spec.form = rio::Form::Formatted;
    spec.access = rio::Access::Sequential;
    spec.action = rio::Action::Write;
    spec.line_end = rio::LineEnd::CrLf;
    status_ = rio::open(unit_, kReportName, spec);
    open_ = status_ == rio::kOk;
  }
  ~CrackReport() {
    if (open_) rio::close(unit_, rio::Disposition::Delete);
    give_back_file_unit(unit_);
  }
  CrackReport(const CrackReport&) = delete;
  CrackReport& operator=(const CrackReport&) = delete;

  void line(std::string_view format, std::initializer_list<rio::Value> values = {}) {
    if (status_ == rio::kOk) status_ = rio::write_formatted(unit_, format, values);
  }
  void empty_line() {
    if (status_ == rio::kOk) status_ = rio::write_line(unit_, "");
  }
  void close() {
    if (open_) {
      const int closed = rio::close(unit_, status_ == rio::kOk ? rio::Disposition::Keep : rio::Disposition::Delete);
      if (status_ == rio::kOk) status_ = closed;
      open_ = false;
    }
    if (status_ != rio::kOk) {
      qmp::MessageBoxGbk(GBK("裂缝计算书 CRACK.PRT 未能写入: ") + rio::status_text(status_), GBK("Quillmar"),
                         qmp::MsgBoxStyle::Ok);
    }
  }

 private:
  int32_t unit_;
  int status_ = rio::kOk;
  bool open_ = false;
};

// The width texts at their place: sizes 0.8 T S and T S of the code text height and the drawing scale.
void draw_width_text(const std::string& text, float x, float y, int32_t halign, int32_t valign, float angle,
                     float w) {
  CFG_PEN(kWidthLayer, 1, 1, width_colour(w), 1);
  const float s = CLAYREIN.text_factor * CLAYREIN.drawing_scale;
  const int32_t n = static_cast<int32_t>(text.size());
  CFG_TEXT(n, text.data(), n, x, y, 0.8f * s, s, halign, valign, angle);
}

// The place and direction of a support's width: the middle of a straight line along it, or the
// middle of an arc across its radius, turned to read from below or from the right.
void support_text_place(int32_t l, float& x, float& y, float& angle) {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
  GET_NETLINE_REALCOOR(l, x1, y1, x2, y2, r, xc, yc, a1, a2);
  if (r <= 2.0f) {
    x = 0.5f * (x1 + x2);
    y = 0.5f * (y1 + y2);
    CFG_ANGLE(angle, x1, y1, x2, y2);
    return;
  }
  const float mean = 0.5f * (a1 + a2);
  x = xc + r * static_cast<float>(std::cos(mean * kPi / 180.0));
  y = yc + r * static_cast<float>(std::sin(mean * kPi / 180.0));
  angle = mean - 90.0f;
  if (angle < 0.0f) angle += 360.0f;
  if (angle > 90.0f && angle <= 270.0f) angle -= 180.0f;
}

// The slab thickness of a support line: the left side's, or the right side's where the left has no
// slab; false when neither side has one.
bool support_thickness(const NETLINE_RECORD& line, float& h) {
  if (line.left_top != kNoSlabLevel && line.left_bottom != kNoSlabLevel) {
    h = static_cast<float>(line.left_top - line.left_bottom);
    return true;
  }
  if (line.right_top != kNoSlabLevel && line.right_bottom != kNoSlabLevel) {
    h = static_cast<float>(line.right_top - line.right_bottom);
    return true;
  }
  return false;
}

// The counted-bar lists of one place, reused from place to place.
struct CountedLists {
  std::vector<int32_t> d = std::vector<int32_t>(static_cast<size_t>(kMaxCountedBars));
  std::vector<float> n = std::vector<float>(static_cast<size_t>(kMaxCountedBars));
  std::vector<float> nu = std::vector<float>(static_cast<size_t>(kMaxCountedBars));
  std::vector<float> angle = std::vector<float>(static_cast<size_t>(kMaxCountedBars));
  std::vector<float> cover = std::vector<float>(static_cast<size_t>(kMaxCountedBars));
  int32_t count = 0;
};

// What one checked place reports.
struct PlaceResult {
  float as = 0.0f, deq = 0.0f, a = 0.0f, w = 0.0f;
};

struct Materials {
  float es, ftk;
};

void check_supports(CrackReport& report, CountedLists& lists, const Materials& m) {
  report.empty_line();
  report.line(GBK("(2X,'梁支座的裂缝:')"));
  report.line(GBK("(4X,'No.',3X,'配筋量(mm2)',3X,'弯矩(kN.m)',5X,'截面高',6X,'等效直径',3X,'保护层',4X,"
                  "'裂缝宽(mm)')"));
  report.empty_line();
  const int32_t lines = std::clamp(CNETDATA.netline_count, 0, kMaxNetLines);
  for (int32_t l = 1; l <= lines; ++l) {
    const NETLINE_RECORD& line = CNETDATA.line(l);
    if (line.kind == kNetLineFree || line.origin != kOriginFoundationBeam || line.support_value == 0) continue;
    const float moment = static_cast<float>(line.support_value) * kStoredMomentUnit;
    float h = 0.0f;
    if (!support_thickness(line, h)) continue;
    float cover = 0.0f;
    GET_BEAMSIDEREIN(l, lists.count, lists.d, lists.n, lists.nu, cover);
    float sum_a = 0.0f, sum_b = 0.0f;
    for (int32_t k = 0; k < lists.count; ++k) {
      const float d = static_cast<float>(lists.d[static_cast<size_t>(k)]);
      sum_a += lists.n[static_cast<size_t>(k)] * d * d;
      sum_b += lists.n[static_cast<size_t>(k)] * lists.nu[static_cast<size_t>(k)] * d;
    }
    PlaceResult r;
    // Counted bars of no bond (a diameter of 0) count as none: A / B would be 0 / 0.
    if (lists.count == 0 || !(sum_b > 0.0f)) {
      r.w = kNoBarWidth;
    } else {
      r.deq = sum_a / sum_b;
      r.as = kQuarterPi * sum_a;
      r.a = cover + 0.5f * r.deq;
      // A support moment of either sign opens cracks on its tension face: checked by its size.
      const float size = std::fabs(moment);
      CRACKWIDE(h, kStripWidth, r.deq, r.as, m.es, m.ftk, size, r.a, r.w);
    }
    report.line("(2X,I4,3X,F9.1,5X,F9.1,7X,F6.1,7X,F6.3,3X,F6.1,7X,F6.3)", {l, r.as, moment, h, r.deq, r.a, r.w});
    float x = 0, y = 0, angle = 0;
    support_text_place(l, x, y, angle);
    draw_width_text(rio::format_field("F4.2", r.w), x, y, 2, 1, angle, r.w);
  }
}

// One direction of an element: the bars weighted by cos^2 of their angle to DIRECTION, the cover of
// the bars that count there, and the width under MOMENT.
PlaceResult check_element_direction(const CountedLists& lists, float direction, float moment, float h,
                                    const Materials& m) {
  float sum_a = 0.0f, sum_b = 0.0f, cover = 0.0f;
  for (int32_t k = 0; k < lists.count; ++k) {
    const size_t i = static_cast<size_t>(k);
    const float d = static_cast<float>(lists.d[i]);
    const float c = cos_squared(std::fmod(std::fabs(direction - lists.angle[i]), 180.0f));
    sum_a += lists.n[i] * d * d * c;
    sum_b += lists.n[i] * d * lists.nu[i] * c;
    if (lists.n[i] * d * c > kCountsForCover) cover = cover == 0.0f ? lists.cover[i] : std::min(cover, lists.cover[i]);
  }
  PlaceResult r;
  r.a = cover;
  if (moment < kLeastElementMoment) {
    r.w = 0.0f;
  } else if (sum_b < kLeastBond) {
    r.w = kNoBarWidth;
  } else {
    r.deq = sum_a / sum_b;
    r.as = kQuarterPi * sum_a;
    // The formula measures a to the bars' centre: the cover and half a bar.
    r.a = cover + 0.5f * r.deq;
    CRACKWIDE(h, kStripWidth, r.deq, r.as, m.es, m.ftk, moment, r.a, r.w);
  }
  return r;
}

void check_elements(CrackReport& report, CountedLists& lists, const Materials& m) {
  report.empty_line();
  report.line(GBK("(2X,'板单元的裂缝:')"));
  report.line(GBK("(4X,'No.',3X,'板厚',3X,'位置',3X,'配筋量',4X,'弯矩',3X,'等效直径',3X,'保护层',3X,'裂缝宽')"));
  report.line("(11X,'mm',12X,'mm2',6X,'kN.m',5X,'mm',8X,'mm',7X,'mm')");
  GET_UNITSLABHIGHT_GWP();
  const CalcUnitBlock& u = CCALCUNIT;
  const int32_t elements = std::clamp(u.unit_count, 0, kMaxCalcUnits);
  const ElementBarIndex index;
  for (int32_t e = 1; e <= elements; ++e) {
    const size_t i = static_cast<size_t>(e) - 1;
    GET_SLABINREIN(e, lists.count, lists.d, lists.n, lists.nu, lists.angle, lists.cover, index);
    const float theta = u.direction[i];
    const float h = static_cast<float>(u.thickness[i]);
    const PlaceResult x = check_element_direction(lists, theta, u.first_moment[i], h, m);
    const PlaceResult y = check_element_direction(lists, theta + 90.0f, u.second_moment[i], h, m);
    report.line("(2X,I5,3X,F5.0,3X,'X',1X,F9.1,1X,F7.1,3X,F6.3,4X,F5.1,3X,F6.3)",
                {e, h, x.as, u.first_moment[i], x.deq, x.a, x.w});
    report.line("(18X,'Y',1X,F9.1,1X,F7.1,3X,F6.3,4X,F5.1,3X,F6.3)", {y.as, u.second_moment[i], y.deq, y.a, y.w});
    draw_width_text(rio::format_field("I3", e) + ":" + rio::format_field("F4.2", x.w), u.x[i], u.y[i], 2, 3, theta,
                    x.w);
    draw_width_text(rio::format_field("F4.2", y.w), u.x[i], u.y[i], 3, 2, theta > 0.0f ? theta - 90.0f : theta + 90.0f,
                    y.w);
  }
}

// The zone thickness of slab block B; 0 for a block naming no zone of the model.
float block_thickness(int32_t b) {
  if (b < 1 || b > kMaxSlabBlocks) return 0.0f;
  const int32_t zone = CNETDATA.block(b).zone;
  if (zone < 1 || zone > kMaxRaftZones) return 0.0f;
  return CRAFT.zone(zone).thickness;
}

// The block whose outline lies nearest to (x, y); 0 when no block has corners.
int32_t nearest_block(float x, float y) {
  int32_t best = 0;
  float best_distance = std::numeric_limits<float>::infinity();
  const int32_t blocks = std::clamp(CNETDATA.block_count, 0, kMaxSlabBlocks);
  for (int32_t b = 1; b <= blocks; ++b) {
    const RAFTBLOCK_RECORD& r = CNETDATA.block(b);
    const int32_t corners = std::clamp(r.corner_count, 0, kMaxBlockCorners);
    for (int32_t k = 0; k < corners; ++k) {
      const int32_t j = (k + 1) % corners;
      float d = std::numeric_limits<float>::infinity();
      CFG_PTSEGDIST2(d, r.x[k], r.y[k], r.x[j], r.y[j], x, y);
      if (d < best_distance) {
        best_distance = d;
        best = b;
      }
    }
  }
  return best;
}

}  // namespace

float crack_check_ftk(int32_t concrete_grade) { return concrete_row(concrete_grade).ftk; }

float crack_check_es(int32_t steel_grade) { return steel_grade == 1 ? 2.1e5f : 2.0e5f; }

void CRACKWIDE(const float& h, const float& b, const float& deq, const float& as, const float& es, const float& ftk,
               const float& m, const float& a, float& w) {
  if (!(h - a > 0.0f) || !(as > 0.0f)) {
    w = kNoBarWidth;
    return;
  }
  const float sigma = m * 1.0e6f / (0.87f * (h - a) * as);
  const float c = std::clamp(a - deq / 2.0f, 20.0f, 65.0f);
  const float rho = std::max(as / (0.5f * b * h), 0.01f);
  float psi = 1.1f - 0.65f * ftk / (rho * sigma);
  if (psi > 1.0f) psi = 1.0f;
  if (psi < 0.2f) psi = 0.2f;
  w = 2.1f * psi * sigma / es * (1.9f * c + 0.08f * deq / rho);
}

void GET_UNITSLABHIGHT_GWP() {
  CalcUnitBlock& u = CCALCUNIT;
  const int32_t elements = std::clamp(u.unit_count, 0, kMaxCalcUnits);
  if (CNETDATA.block_count == 1) {
    const int32_t t = static_cast<int32_t>(block_thickness(1));
    for (int32_t e = 0; e < elements; ++e) u.thickness[e] = t;
    return;
  }
  const SlabBlockIndex blocks;
  for (int32_t e = 0; e < elements; ++e) {
    int32_t b = blocks.find(u.x[e], u.y[e]);
    // The check needs a thickness everywhere; an element just off the blocks (an outline drawn a
    // little wide) belongs to the slab beside it.
    if (b < 1) b = nearest_block(u.x[e], u.y[e]);
    u.thickness[e] = static_cast<int32_t>(block_thickness(b));
  }
}

void CALC_SLAB_CRACKVALUE() {
  const Materials m{crack_check_es(CCALCREIN.steel_grade), crack_check_ftk(CLAYREIN.concrete_grade)};
  CountedLists lists;
  CrackReport report;
  report.line(GBK("(4X,'====== 裂缝计算 ======')"));
  report.line(GBK("(2X,'钢筋级别:',I1)"), {CCALCREIN.steel_grade});
  report.line(GBK("(2X,'混凝土等级:C',I2)"), {CLAYREIN.concrete_grade});
  check_supports(report, lists, m);
  check_elements(report, lists, m);
  report.close();
}

void CALC_SLAB_CRACK() {
  if (CCALCREIN.method != kBeamSlabMethod) {
    int32_t code = kNotBeamSlabMessage;
    ShowMessageByCode(code);
    return;
  }
  READ_CALCREIN();
  if (CCALCREIN.foundation_type == kFlatSlabBands) {
    int32_t code = kFlatSlabBandsMessage;
    ShowMessageByCode(code);
    return;
  }
  REOPEN_PLANFIGURE();
  {
    const ExpandedGroups expanded;
    const int32_t numbering_only = 0;
    DRAW_QUILLMAR_WORKINGREINSITE(numbering_only);
    CALC_SLAB_CRACKVALUE();
  }
  CSECTION.shown_flag = 0;
}

void SHOW_CRACKFILE() {
  if (!rio::exists(kReportName)) {
    int32_t code = kNoReportMessage;
    ShowMessageByCode(code);
    return;
  }
  const int32_t length = static_cast<int32_t>(std::char_traits<char>::length(kReportName));
  SHOW_CRACKFILETXT(kReportName, length);
}

void SHOW_CRACKFILETXT(const char* name, const int32_t& length) {
  const std::string_view given(name, static_cast<size_t>(std::max(length, 0)));
  const std::string command = std::string("NOTEPAD.EXE .\\") + std::string(rio::trimmed_name(given));
  qmp::LaunchProgram(command.c_str(), qmp::kShowNormal);
}

void STEEL_MATE(const int32_t& grade, float& fy, float& fyk, float& es) {
  switch (grade) {
    case 1: fy = 210.0f, fyk = 235.0f, es = 2.1e5f; break;
    case 2: fy = 300.0f, fyk = 335.0f, es = 2.0e5f; break;
    default: fy = 360.0f, fyk = 400.0f, es = 2.0e5f; break;
  }
}

void CONCRETE_MATE(const int32_t& grade, float& ec, float& fck, float& fc, float& ftk, float& ft) {
  const ConcreteRow& r = concrete_row(grade);
  ec = r.ec * 1.0e4f;
  fck = r.fck;
  fc = r.fc;
  ftk = r.ftk;
  ft = r.ft;
}

}  // namespace qm
