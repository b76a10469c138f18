// The crack-width check: each support at a foundation beam that carries a moment, with the bottom
// bars counted there, and each computed slab element in its two directions, with the top bars over
// it, turned into areas, equivalent diameters and widths; the report "CRACK.PRT" and the widths on
// the plan in the colour of their verdict.
#include "drawings/crack_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/messages.h"
#include "base/replacing_write.h"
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
constexpr float kPi = 3.14159265f;
constexpr float kDegree = kPi / 180.0f;
constexpr float kSectionWidth = 1000.0f;   // one metre strip
constexpr float kWidthLimit = 0.3f;        // mm
constexpr float kNoBarWidth = 9.99f;
constexpr float kLeastElementMoment = 0.01f;
constexpr float kLeastBondSum = 0.01f;
// A bar counts for the element's cover when n d c exceeds this.
constexpr float kLeastCoverShare = 0.1f;
constexpr int32_t kColourFails = 12;
constexpr int32_t kColourPasses = 14;
constexpr int32_t kMethodBeamSlab = 1;
constexpr int32_t kSubMethodBands = 3;
constexpr int32_t kMessageBandsNoCrack = 6;
constexpr int32_t kMessageNotBeamSlab = 7;
constexpr int32_t kMessageNoReport = 18;
// Two block outlines this near a point are as near as each other.
constexpr float kSameBlockDistance = 2.0f;

// C15 .. C80 by index grade / 5 - 2, from 1.
constexpr int kConcreteGrades = 14;
constexpr float kFtk[kConcreteGrades] = {1.27f, 1.54f, 1.78f, 2.01f, 2.20f, 2.39f, 2.51f,
                                         2.64f, 2.74f, 2.85f, 2.93f, 2.99f, 3.05f, 3.11f};
constexpr float kFt[kConcreteGrades] = {0.91f, 1.10f, 1.27f, 1.43f, 1.57f, 1.71f, 1.80f,
                                        1.89f, 1.96f, 2.04f, 2.09f, 2.14f, 2.18f, 2.22f};
constexpr float kFc[kConcreteGrades] = {7.2f, 9.6f, 11.9f, 14.3f, 16.7f, 19.1f, 21.1f,
                                        23.1f, 25.3f, 27.5f, 29.7f, 31.8f, 33.8f, 35.9f};
constexpr float kFck[kConcreteGrades] = {10.0f, 13.4f, 16.7f, 20.1f, 23.4f, 26.8f, 29.6f,
                                         32.4f, 35.5f, 38.5f, 41.5f, 44.5f, 47.4f, 50.2f};
constexpr float kEc[kConcreteGrades] = {2.20f, 2.55f, 2.80f, 3.00f, 3.15f, 3.25f, 3.35f,
                                        3.45f, 3.55f, 3.60f, 3.65f, 3.70f, 3.75f, 3.80f};  // x 10^4

// The table place of a concrete grade: below C20 C15's, above C80 C80's (no table goes further).
int concrete_index(int32_t grade) { return std::clamp(grade / 5 - 2, 1, kConcreteGrades) - 1; }

float steel_modulus(int32_t grade) { return grade == 1 ? 2.1e5f : 2.0e5f; }

// The counted-bar lists of one place, reused from place to place.
struct Counted {
  std::vector<int32_t> d = std::vector<int32_t>(static_cast<std::size_t>(kMaxCountedBars));
  std::vector<float> n = std::vector<float>(static_cast<std::size_t>(kMaxCountedBars));
  std::vector<float> nu = std::vector<float>(static_cast<std::size_t>(kMaxCountedBars));
  std::vector<float> angle = std::vector<float>(static_cast<std::size_t>(kMaxCountedBars));
  std::vector<float> cover = std::vector<float>(static_cast<std::size_t>(kMaxCountedBars));
  int32_t count = 0;
};

// What one checked place gives the report.
struct Checked {
  float as = 0.0f, deq = 0.0f, a = 0.0f, w = 0.0f;
};

// The width of bars of area sum A = sum n d^2 and bond sum B = sum n nu d at cover COVER: the
// distance to the bars' centre is the cover and half the equivalent diameter, so that c = a - deq / 2
// is the cover and h - a the effective depth, as the formula reads them.
Checked width_of(float a_sum, float b_sum, float cover, float h, float es, float ftk, float m) {
  Checked c;
  c.deq = a_sum / b_sum;
  c.as = kPi / 4.0f * a_sum;
  c.a = cover + c.deq / 2.0f;
  CRACKWIDE(h, kSectionWidth, c.deq, c.as, es, ftk, m, c.a, c.w);
  return c;
}

// One direction of an element: the bars weighted by cos^2 of their angle to DIRECTION.
Checked check_element_direction(const Counted& k, float direction, float h, float es, float ftk, float m) {
  float a_sum = 0.0f, b_sum = 0.0f, cover = 0.0f;
  for (int32_t i = 0; i < k.count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const float delta = std::fmod(std::fabs(direction - k.angle[at]), 180.0f);
    const float c = std::cos(delta * kDegree) * std::cos(delta * kDegree);
    const float d = static_cast<float>(k.d[at]);
    a_sum += k.n[at] * d * d * c;
    b_sum += k.n[at] * d * k.nu[at] * c;
    if (k.n[at] * d * c > kLeastCoverShare) cover = cover == 0.0f ? k.cover[at] : std::min(cover, k.cover[at]);
  }
  Checked c;
  c.a = cover;
  // Negative moments are not checked here: the top bars answer the hogging moment only.
  if (m < kLeastElementMoment) return c;
  if (b_sum < kLeastBondSum) {
    c.w = kNoBarWidth;
    return c;
  }
  return width_of(a_sum, b_sum, cover, h, es, ftk, m);
}

// The place and direction of a support's text: the middle of a straight line along it; on an arc the
// point halfway round, along the chord's direction brought upright.
void support_text_place(int32_t line, float& x, float& y, float& angle) {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
  GET_NETLINE_REALCOOR(line, x1, y1, x2, y2, r, xc, yc, a1, a2);
  if (r < kStraightBelowRadius) {
    x = (x1 + x2) / 2.0f;
    y = (y1 + y2) / 2.0f;
    CFG_ANGLE(angle, x1, y1, x2, y2);
    return;
  }
  // An arc over 0 degrees ends at an angle below its start: halfway round it, not across the circle.
  if (a2 < a1) a2 += 360.0f;
  const float mean = (a1 + a2) / 2.0f;
  x = xc + r * std::cos(mean * kDegree);
  y = yc + r * std::sin(mean * kDegree);
  angle = mean - 90.0f;
  if (angle < 0.0f) angle += 360.0f;
  if (angle > 90.0f && angle <= 270.0f) angle -= 180.0f;
}

void draw_width_text(const std::string& text, float x, float y, int32_t halign, int32_t valign, float angle, float w) {
  int32_t layer = kCrackLayer, type = 1, width = 1, colour = crack_colour(w), tag = 1;
  CFG_PEN(layer, type, width, colour, tag);
  const float t = CLAYREIN.text_factor * CLAYREIN.drawing_scale;
  const int32_t n = static_cast<int32_t>(text.size());
  CFG_TEXT(n, text.c_str(), n, x, y, 0.8f * t, t, halign, valign, angle);
}

// Appends the lines a format gives; the report's lines are formed whole before the file is written.
void put(std::vector<std::string>& report, std::string_view format, std::initializer_list<rio::Value> values) {
  std::vector<std::string> lines;
  rio::format_lines(format, std::span<const rio::Value>(values.begin(), values.size()), lines);
  report.insert(report.end(), lines.begin(), lines.end());
}

// The thickness of the zone slab block B stands in; 0 for a block naming no zone.
int32_t block_thickness(int32_t b) {
  if (b < 1 || b > std::clamp(CNETDATA.block_count, 0, kMaxSlabBlocks)) return 0;
  const int32_t z = CNETDATA.block(b).zone;
  if (z < 1 || z > std::clamp(CRAFT.zone_count, 0, kMaxRaftZones)) return 0;
  const float t = CRAFT.zone(z).thickness;
  if (!(t > 0.0f && t < 1.0e6f)) return 0;
  return static_cast<int32_t>(t);
}

// The block whose outline passes nearest to (x, y), for a point no block holds. Of outlines as near
// (within the 2 mm the block lookup allows), the one with the smallest region word, as the lookup
// chooses: a region let into another's edge is the slab there, not the region around it.
int32_t nearest_block(float x, float y) {
  int32_t best = 0;
  float best_d = std::numeric_limits<float>::max();
  for (int32_t b = 1, blocks = std::clamp(CNETDATA.block_count, 0, kMaxSlabBlocks); b <= blocks; ++b) {
    const RAFTBLOCK_RECORD& r = CNETDATA.block(b);
    const int32_t n = std::clamp(r.corner_count, 0, kMaxBlockCorners);
    for (int32_t j = 0; j < n; ++j) {
      const float ax = r.x[j], ay = r.y[j], bx = r.x[(j + 1) % n], by = r.y[(j + 1) % n];
      const float ex = bx - ax, ey = by - ay, len2 = ex * ex + ey * ey;
      const float t = len2 > 0.0f ? std::clamp(((x - ax) * ex + (y - ay) * ey) / len2, 0.0f, 1.0f) : 0.0f;
      const float d = std::hypot(x - (ax + t * ex), y - (ay + t * ey));
      const bool as_near = best != 0 && std::fabs(d - best_d) <= kSameBlockDistance;
      if (as_near ? r.region_word < CNETDATA.block(best).region_word : d < best_d) best_d = std::min(d, best_d), best = b;
    }
  }
  return best;
}

}  // namespace

float crack_ftk(int32_t grade) { return kFtk[concrete_index(grade)]; }

int32_t crack_colour(float w) { return w > kWidthLimit ? kColourFails : kColourPasses; }

void STEEL_MATE(const int32_t& grade, float& fy, float& fyk, float& es) {
  if (grade == 1) {
    fy = 210.0f, fyk = 235.0f;
  } else if (grade == 2) {
    fy = 300.0f, fyk = 335.0f;
  } else {
    fy = 360.0f, fyk = 400.0f;
  }
  es = steel_modulus(grade);
}

void CONCRETE_MATE(const int32_t& grade, float& ec, float& fck, float& fc, float& ftk, float& ft) {
  const int i = concrete_index(grade);
  ec = kEc[i] * 1.0e4f;
  fck = kFck[i];
  fc = kFc[i];
  ftk = kFtk[i];
  ft = kFt[i];
}

void CRACKWIDE(const float& h, const float& b, const float& deq, const float& as, const float& es, const float& ftk,
               const float& m, const float& a, float& w) {
  // No depth above the bars, or no bars: no section to speak of, which fails as no bar does.
  if (!(h - a > 0.0f) || !(as > 0.0f)) {
    w = kNoBarWidth;
    return;
  }
  const float sigma = m * 1.0e6f / (0.87f * (h - a) * as);
  float c = a - deq / 2.0f;
  if (c < 20.0f) c = 20.0f;
  if (c > 65.0f) c = 65.0f;
  float rho = as / (0.5f * b * h);
  if (rho < 0.01f) rho = 0.01f;
  float psi = 1.1f - 0.65f * ftk / (rho * sigma);
  if (psi > 1.0f) psi = 1.0f;
  if (psi < 0.2f) psi = 0.2f;
  w = 2.1f * psi * sigma / es * (1.9f * c + 0.08f * deq / rho);
}

void GET_UNITSLABHIGHT_GWP() {
  CalcUnitBlock& u = CCALCUNIT;
  const int32_t units = std::clamp(u.unit_count, 0, kMaxCalcUnits);
  if (std::clamp(CNETDATA.block_count, 0, kMaxSlabBlocks) == 1) {
    const int32_t t = block_thickness(1);
    for (int32_t k = 0; k < units; ++k) u.thickness[k] = t;
    return;
  }
  const SlabBlockIndex blocks;
  for (int32_t k = 0; k < units; ++k) {
    int32_t b = blocks.find(u.x[k], u.y[k]);
    // A centre in no block (just off the slab's edge, say) takes the block nearest to it.
    if (b < 1) b = nearest_block(u.x[k], u.y[k]);
    u.thickness[k] = block_thickness(b);
  }
}

void CALC_SLAB_CRACKVALUE() {
  const CalcReinBlock& r = CCALCREIN;
  CalcUnitBlock& u = CCALCUNIT;
  const float es = steel_modulus(r.steel_grade);
  const float ftk = crack_ftk(CLAYREIN.concrete_grade);
  std::vector<std::string> report;
  put(report, "(4X,A)", {GBK("====== 裂缝计算 ======")});
  put(report, "(2X,A,I1)", {GBK("钢筋级别:"), r.steel_grade});
  put(report, "(2X,A,I2)", {GBK("混凝土等级:C"), CLAYREIN.concrete_grade});

  report.emplace_back();
  put(report, "(2X,A)", {GBK("梁支座的裂缝:")});
  put(report, "(4X,'No.',3X,A,3X,A,5X,A,6X,A,3X,A,4X,A)",
      {GBK("配筋量(mm2)"), GBK("弯矩(kN.m)"), GBK("截面高"), GBK("等效直径"), GBK("保护层"), GBK("裂缝宽(mm)")});
  report.emplace_back();

  Counted k;
  const SupportBarIndex support_bars;
  for (int32_t l = 1, lines = std::clamp(CNETDATA.netline_count, 0, kMaxNetLines); l <= lines; ++l) {
    const NETLINE_RECORD& line = CNETDATA.line(l);
    if (line.kind == kNetLineFree || line.origin != kOriginFoundationBeam || line.support_value == 0) continue;
    // A support with no slab on either side has no section to check.
    const bool left = line.left_top != kNoSlabLevel, right = line.right_top != kNoSlabLevel;
    if (!left && !right) continue;
    const float h = left ? static_cast<float>(line.left_top - line.left_bottom)
                         : static_cast<float>(line.right_top - line.right_bottom);
    const float m = static_cast<float>(line.support_value) * 0.01f;
    float cover = 0.0f;
    GET_BEAMSIDEREIN(l, k.count, k.d, k.n, k.nu, cover, support_bars);
    float a_sum = 0.0f, b_sum = 0.0f;
    for (int32_t i = 0; i < k.count; ++i) {
      const auto at = static_cast<std::size_t>(i);
      const float d = static_cast<float>(k.d[at]);
      a_sum += k.n[at] * d * d;
      b_sum += k.n[at] * k.nu[at] * d;
    }
    Checked c;
    c.w = kNoBarWidth;
    // A moment of either sign opens a crack on its tension face: the check takes its size.
    if (k.count > 0 && b_sum >= kLeastBondSum) c = width_of(a_sum, b_sum, cover, h, es, ftk, std::fabs(m));
    put(report, "(2X,I4,3X,F9.1,5X,F9.1,7X,F6.1,7X,F6.3,3X,F6.1,7X,F6.3)", {l, c.as, m, h, c.deq, c.a, c.w});
    float x = 0, y = 0, angle = 0;
    support_text_place(l, x, y, angle);
    draw_width_text(rio::format_field("F4.2", c.w), x, y, 2, 1, angle, c.w);
  }

  report.emplace_back();
  put(report, "(2X,A)", {GBK("板单元的裂缝:")});
  put(report, "(4X,'No.',3X,A,3X,A,3X,A,4X,A,3X,A,3X,A,3X,A)",
      {GBK("板厚"), GBK("位置"), GBK("配筋量"), GBK("弯矩"), GBK("等效直径"), GBK("保护层"), GBK("裂缝宽")});
  put(report, "(11X,'mm',12X,'mm2',6X,'kN.m',5X,'mm',8X,'mm',7X,'mm')", {});
  GET_UNITSLABHIGHT_GWP();
  const ElementBarIndex index;
  for (int32_t e = 1, units = std::clamp(u.unit_count, 0, kMaxCalcUnits); e <= units; ++e) {
    const auto at = static_cast<std::size_t>(e - 1);
    GET_SLABINREIN(e, k.count, k.d, k.n, k.nu, k.angle, k.cover, index);
    const float h = static_cast<float>(u.thickness[at]), theta = u.direction[at];
    const Checked cx = check_element_direction(k, theta, h, es, ftk, u.first_moment[at]);
    const Checked cy = check_element_direction(k, theta + 90.0f, h, es, ftk, u.second_moment[at]);
    put(report, "(2X,I5,3X,F5.0,3X,'X',1X,F9.1,1X,F7.1,3X,F6.3,4X,F5.1,3X,F6.3)",
        {e, h, cx.as, u.first_moment[at], cx.deq, cx.a, cx.w});
    put(report, "(18X,'Y',1X,F9.1,1X,F7.1,3X,F6.3,4X,F5.1,3X,F6.3)",
        {cy.as, u.second_moment[at], cy.deq, cy.a, cy.w});
    draw_width_text(rio::format_field("I3", e) + ":" + rio::format_field("F4.2", cx.w), u.x[at], u.y[at], 2, 3, theta,
                    cx.w);
    draw_width_text(rio::format_field("F4.2", cy.w), u.x[at], u.y[at], 3, 2, theta > 0.0f ? theta - 90.0f : theta + 90.0f,
                    cy.w);
  }

  // Formed whole and written over the old report, which leaves none of a longer one behind; a failed
  // write says so and keeps the old file.
  std::string bytes;
  for (const std::string& line : report) bytes += line + "\r\n";
  const bool written = write_file_replacing(kReportName, rio::Form::Binary, [&](int unit) {
    return rio::write_record(unit, {rio::from(bytes.data(), bytes.size())});
  });
  // The replacing write reports nothing itself: without this the engineer would open the old report
  // as the one just checked.
  if (!written) {
    qmp::MessageBoxGbk(GBK("裂缝计算书 CRACK.PRT 未能写入, 本次验算的结果只在图上显示."), GBK("Quillmar"),
                       qmp::MsgBoxStyle::Ok);
  }
}

void CALC_SLAB_CRACK() {
  if (CCALCREIN.method != kMethodBeamSlab) {
    int32_t code = kMessageNotBeamSlab;
    ShowMessageByCode(code);
    return;
  }
  READ_CALCREIN();
  if (CCALCREIN.foundation_type == kSubMethodBands) {
    int32_t code = kMessageBandsNoCrack;
    ShowMessageByCode(code);
    return;
  }
  REOPEN_PLANFIGURE();
  {
    const ExpandedGroups expanded;
    const int32_t number_only = 0;
    DRAW_QUILLMAR_WORKINGREINSITE(number_only);
    CALC_SLAB_CRACKVALUE();
  }
  CSECTION.shown_flag = 0;
}

void SHOW_CRACKFILE() {
  if (!rio::exists(kReportName)) {
    int32_t code = kMessageNoReport;
    ShowMessageByCode(code);
    return;
  }
  SHOW_CRACKFILETXT(kReportName);
}

void SHOW_CRACKFILETXT(std::string_view name) {
  const std::string command = std::string("NOTEPAD.EXE .\\") + std::string(name);
  qmp::LaunchProgram(command.c_str(), qmp::kShowNormal);
}

}  // namespace qm
