// Support-bar layout: the first bar of each support line, the count along the line or round the arc,
// joining, end sizes, the rows without sizes, storing and drawing.
#include "bars/support_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bars/bar_drawing.h"
#include "bars/bar_store.h"
#include "bars/end_sizes.h"
#include "bars/slab_steps.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "base/text_format.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"

namespace qm {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr float kTolerance = 2.0f;
constexpr float kArcAbove = 2.0f;           // a line of a larger radius is an arc
constexpr float kEndAngleTolerance = 0.2f;  // degrees: the reference node at this end of the arc
constexpr int32_t kDefaultArm = 500;
constexpr int32_t kMostBarsByNumber = 500;
// The most bars a row's count holds; it also ends the count round an arc that closes on itself.
constexpr int32_t kMostBarsInRow = 32767;
constexpr float kSizeLabelOffset = 6.0f;

int32_t nearest(double x) { return static_cast<int32_t>(std::lround(x)); }

struct Bar {
  float sx = 0, sy = 0, ex = 0, ey = 0;
};

// The difference of two directions in degrees, 0 to 180.
double turn_between(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

// The working bar record as every row of the group starts.
void start_working_record(int32_t code, int32_t place) {
  const LayReinBlock& s = CLAYREIN;
  REIN_RECORD& w = CREINSITE.working;
  std::memset(&w, 0, sizeof w);
  w.in_use = 1;
  w.code = static_cast<int8_t>(code);
  w.placement = static_cast<int8_t>(place);
  w.display_mode = static_cast<int8_t>(s.new_group_display_mode);
  w.mark = s.group_mark;
  w.group = static_cast<int16_t>(s.current_group);
  w.shown = static_cast<int8_t>(s.new_rows_shown);
  w.bottom_through = code == 2 ? 1 : 0;
  w.grade = static_cast<int8_t>(s.grade);
  w.diameter = static_cast<int16_t>(s.diameter);
  w.spacing = static_cast<int16_t>(s.spacing);
  // The support variant is the sheet's first support value, which the site drawing hands on.
  w.support_variant = static_cast<int8_t>(s.support_values[0]);
  w.cover = static_cast<int16_t>(CREINPARA.cover);
  w.created = 1;
  w.drawn = 1;
  w.size_label_offset = kSizeLabelOffset;
}

// Whether the bar crosses the support line: an arc anywhere along the bar, a straight line on the
// support line itself.
bool crosses_line(const Bar& b, bool arc, float x1, float y1, float x2, float y2, float r, float xc, float yc, float a1,
                  float a2) {
  float x = 0.0f, y = 0.0f;
  if (arc) {
    int32_t select = 1;
    GET_LINEARC_INTERSECT(xc, yc, r, a1, a2, b.sx, b.sy, b.ex, b.ey, kTolerance, x, y, select);
    return select > 0;
  }
  int32_t f1 = 0, f2 = 0;
  CFG_SEGINTERSECT(b.sx, b.sy, b.ex, b.ey, x1, y1, x2, y2, kTolerance, x, y, f1, f2);
  return f2 > 0;
}

void no_sizes_message(int32_t line) {
  char number[16];
  int32_t n = 0;
  LINKNUB(line, number, static_cast<int32_t>(sizeof number), n);
  const std::string text = GBK("网线号:") + std::string(number, static_cast<std::size_t>(n));
  prompt(text + GBK(" 该支座筋没有设定尺寸!\\"));
}

}  // namespace

void SOLVE_SIDEREIN_INFORMATION0(const int32_t& code, const int32_t& place, const int32_t& userend) {
  LayReinBlock& s = CLAYREIN;
  const int32_t lines = std::clamp(s.start_count, 0, kPickedNetLineRoom);
  const int32_t first = lines > 0 ? s.start_lines[0] : 0;
  const bool from_i = first >= 1 && first <= kMaxNetLines && s.ref_node == CNETDATA.line(first).node_i;

  start_working_record(code, place);
  REIN_RECORD& w = CREINSITE.working;

  const int32_t spacing = s.spacing, offset = s.offset, given_count = s.bar_count;
  const int32_t step = std::abs(spacing);
  // The count divides by the spacing, and round an arc a spacing of 0 would put every candidate on
  // the last one: such a group lays no row (the commands refuse it before).
  if (step == 0) return;
  int32_t count = given_count;
  if (count > kMostBarsByNumber) {
    int32_t q = count / step;
    if (count > step * q) ++q;
    count = q + 1;
  }
  const int32_t arm_a = s.support_reference_values[0] > 0 ? s.support_reference_values[0] : kDefaultArm;
  const int32_t arm_b = s.support_reference_values[1] > 0 ? s.support_reference_values[1] : kDefaultArm;

  std::vector<int32_t> new_rows;
  bool joined = false;
  for (int32_t i = 0; i < lines; ++i) {
    const int32_t l = s.start_lines[i];
    if (l < 1 || l > kMaxNetLines || CNETDATA.line(l).kind == kNetLineFree) continue;
    const NETLINE_RECORD& line = CNETDATA.line(l);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
    GET_NETLINE_REALCOOR(l, x1, y1, x2, y2, r, xc, yc, a1, a2);
    const bool arc = r > kArcAbove;
    s.ref_node = from_i ? line.node_i : line.node_j;
    s.end_node = from_i ? line.node_j : line.node_i;
    const float bx = from_i ? x1 : x2, by = from_i ? y1 : y2;
    const float ox = from_i ? x2 : x1, oy = from_i ? y2 : y1;

    double u = 0.0, foot = 0.0;  // the direction along the line; on an arc the foot angle
    if (arc) {
      float to_node = 0.0f;
      CFG_ANGLE(to_node, xc, yc, net_node_x(s.ref_node), net_node_y(s.ref_node));
      const double s0 = turn_between(to_node, a1) <= kEndAngleTolerance ? a1 : a2;
      foot = s0 + offset / r / kDegree;
      u = spacing > 0 ? foot + 90.0 : foot - 90.0;
    } else {
      float a = 0.0f;
      CFG_ANGLE(a, bx, by, ox, oy);
      u = a;
    }
    int32_t angle = nearest((u - 90.0) * 100.0);
    if (angle < 0) angle += 36000;
    w.first_line = w.second_line = static_cast<int16_t>(l);
    w.offset = offset;
    w.ref_node = static_cast<int16_t>(s.ref_node);

    // The first bar, and the candidates one spacing on from it.
    Bar first;
    double t = 0.0;
    double along = 0.0;  // straight line: what is left of it from the first bar on
    const double uu = u * kDegree;
    const double ux = std::cos(uu), uy = std::sin(uu);
    if (arc) {
      t = angle * 0.01;
      if (t < a1 || t > a2) t += 180.0;
      const double ct = std::cos(t * kDegree), st = std::sin(t * kDegree);
      first = {static_cast<float>(xc + (r - arm_a) * ct), static_cast<float>(yc + (r - arm_a) * st),
               static_cast<float>(xc + (r + arm_b) * ct), static_cast<float>(yc + (r + arm_b) * st)};
    } else {
      float length = 0.0f;
      TWOPOINTDISTANCE(bx, by, ox, oy, length);
      along = length - std::abs(offset);
      const double fx = bx + std::abs(offset) * ux, fy = by + std::abs(offset) * uy;
      // Across the line: arm A at u + 90 degrees, arm B at u - 90.
      first = {static_cast<float>(fx - arm_a * uy), static_cast<float>(fy + arm_a * ux),
               static_cast<float>(fx + arm_b * uy), static_cast<float>(fy - arm_b * ux)};
    }
    s.ref_points[2] = first.sx;
    s.ref_points[3] = first.sy;
    s.ref_points[4] = first.ex;
    s.ref_points[5] = first.ey;
    w.angle = angle % 36000;

    int32_t k = 0;
    Bar candidate = first;
    while (k < kMostBarsInRow && crosses_line(candidate, arc, x1, y1, x2, y2, r, xc, yc, a1, a2)) {
      if (arc) {
        ++k;
        const double theta = (t + static_cast<double>(spacing) * k / r / kDegree) * kDegree;
        const double ct = std::cos(theta), st = std::sin(theta);
        candidate = {static_cast<float>(xc + (r - arm_a) * ct), static_cast<float>(yc + (r - arm_a) * st),
                     static_cast<float>(xc + (r + arm_b) * ct), static_cast<float>(yc + (r + arm_b) * st)};
      } else {
        k = count == 0 && k == 0 ? std::max(static_cast<int32_t>(along / step), 1) : k + 1;
        const double moved = static_cast<double>(step) * k;
        candidate = {static_cast<float>(first.sx + moved * ux), static_cast<float>(first.sy + moved * uy),
                     static_cast<float>(first.ex + moved * ux), static_cast<float>(first.ey + moved * uy)};
      }
      if (count > 0 && k == count) break;
    }
    if (k == 0) continue;

    w.bar_count = static_cast<int16_t>(std::min(k, kMostBarsInRow));
    // The join compares the row's first bar with the stored rows, so the row carries it from here.
    float* sp = w.site_points;
    site_start_x(sp, kSiteFirst) = first.sx;
    site_start_y(sp, kSiteFirst) = first.sy;
    site_end_x(sp, kSiteFirst) = first.ex;
    site_end_y(sp, kSiteFirst) = first.ey;
    MERGE_REINSITE();
    if (w.in_use != 1) {
      joined = true;
      continue;
    }
    if (userend == 0) AUTOFORM_REINENDSIZE();
    SET_REINTWOENDSIZE();
    if (userend == 0) CHECK_REINEND_OUT();
    if (w.start_end[0] == 1 && w.far_end[0] == 1 && s.end_sizes[0] == 0 && s.end_sizes[6] == 0) {
      no_sizes_message(l);
      continue;
    }
    const int32_t recompute = 0;
    DRAW_SINGLESLABREIN(recompute);
    int32_t slot = 0;
    GET_REIN_SITENO(slot);
    if (slot == 0) break;
    CREINSITE.bar(slot) = w;
    new_rows.push_back(slot);
  }

  draw_laid_rows(code, joined, new_rows);
  s.bar_count = given_count;
}

}  // namespace qm
