// Foundation-beam sites: the beam lines of the net, their strips and end caps, the bars of a row
// along them, and the split lines of a through bar at their ends.
#include "bars/beam_sites.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/plane_geometry.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"

namespace qm {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr float kTolerance = 2.0f;
constexpr float kAlongBeam = 2.0f;       // degrees: a bar this close to a beam's direction runs along it
constexpr float kLongOnBeam = 500.0f;    // mm on the beam past one cap that leave the bar out
constexpr float kShareOnBeam = 0.49f;    // or this share of the bar's length
constexpr int32_t kMostLeftOut = 19;
constexpr int32_t kSmallestBeam = 100;   // mm: narrower beams are no sites

// A foundation-beam site: its line at the beam's own offset, its half-width and its two end caps.
struct BeamSite {
  int32_t line = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the beam line, node i to node j
  float h = 0;
  float cap[2][4] = {};  // across the line at node i, at node j: x1, y1, x2, y2
};

bool is_beam_site(const NETLINE_RECORD& l) {
  return l.kind != kNetLineFree && l.arc_centre == 0 && l.origin == kOriginFoundationBeam && l.width > kSmallestBeam;
}

BeamSite site_of(int32_t l) {
  BeamSite b;
  b.line = l;
  // The beam is taken at its own offset from the net line.
  const int32_t switch_was = CLAYREIN.offset_switch;
  CLAYREIN.offset_switch = 1;
  float r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
  GET_NETLINE_REALCOOR(l, b.x1, b.y1, b.x2, b.y2, r, xc, yc, a1, a2);
  CLAYREIN.offset_switch = switch_was;
  b.h = CNETDATA.line(l).width * 0.5f - 1.0f;
  const float length = std::hypot(b.x2 - b.x1, b.y2 - b.y1);
  const float nx = length > 0.0f ? -(b.y2 - b.y1) / length : 0.0f, ny = length > 0.0f ? (b.x2 - b.x1) / length : 0.0f;
  const float ends[2][2] = {{b.x1, b.y1}, {b.x2, b.y2}};
  for (int k = 0; k < 2; ++k) {
    b.cap[k][0] = ends[k][0] + b.h * nx;
    b.cap[k][1] = ends[k][1] + b.h * ny;
    b.cap[k][2] = ends[k][0] - b.h * nx;
    b.cap[k][3] = ends[k][1] - b.h * ny;
  }
  return b;
}

// The difference of two directions taken modulo 180 degrees.
float direction_difference(float a, float b) { return std::fmod(std::fabs(a - b), 180.0f); }

bool runs_along(float difference) { return difference <= kAlongBeam || difference >= 180.0f - kAlongBeam; }

// The bar runs along the beam and starts within its half-width of the beam line.
bool lies_along(const BeamSite& b, float bar_direction, float x1, float y1) {
  if (!runs_along(direction_difference(bar_direction, host_direction(b.x1, b.y1, b.x2, b.y2)))) return false;
  float fx = 0.0f, fy = 0.0f, d = 0.0f;
  CFG_PTSEGDIST(b.x1, b.y1, b.x2, b.y2, x1, y1, kTolerance, fx, fy, d);
  return d < b.h;
}

// The crossing of the bar with one segment, both within their ends.
bool crosses(float x1, float y1, float x2, float y2, const float* s, float& x, float& y) {
  int32_t f1 = 0, f2 = 0;
  CFG_SEGINTERSECT(x1, y1, x2, y2, s[0], s[1], s[2], s[3], kTolerance, x, y, f1, f2);
  return f1 > 0 && f2 > 0;
}

template <class Each>
void each_beam_site(Each&& each) {
  const int32_t lines = std::clamp(CNETDATA.netline_count, 0, kMaxNetLines);
  for (int32_t l = 1; l <= lines; ++l) {
    if (!is_beam_site(CNETDATA.line(l))) continue;
    if (!each(site_of(l))) return;
  }
}

}  // namespace

void CHECK_BEAMBOTTOMREIN(const float& x1, const float& y1, const float& x2, const float& y2, int32_t& result) {
  const float a = host_direction(x1, y1, x2, y2);
  result = 0;
  each_beam_site([&](const BeamSite& b) {
    if (!lies_along(b, a, x1, y1)) return true;
    float cx[2] = {}, cy[2] = {};
    bool crossed[2] = {};
    for (int k = 0; k < 2; ++k) crossed[k] = crosses(x1, y1, x2, y2, b.cap[k], cx[k], cy[k]);
    result = static_cast<int32_t>(crossed[0]) + static_cast<int32_t>(crossed[1]);
    if (result == 1) {
      // Running onto or off the beam: the part between the bar end inside the strip and the cap.
      const int k = crossed[0] ? 0 : 1;
      const float strip_x[4] = {b.cap[0][0], b.cap[1][0], b.cap[1][2], b.cap[0][2]};
      const float strip_y[4] = {b.cap[0][1], b.cap[1][1], b.cap[1][3], b.cap[0][3]};
      int32_t corners = 4, inside = 0;
      CFG_PTINPOLY(corners, strip_x, strip_y, x1, y1, inside);
      const float ex = inside != 0 ? x1 : x2, ey = inside != 0 ? y1 : y2;
      const float on_beam = std::hypot(ex - cx[k], ey - cy[k]);
      const float length = std::hypot(x2 - x1, y2 - y1);
      if (on_beam > kLongOnBeam || on_beam > kShareOnBeam * length) result = 2;
    }
    return result != 2;
  });
}

void DIVIDE_BEAMBOTTOMREIN(const float& x1, const float& y1, const float& x2, const float& y2, int32_t& n,
                           int32_t* lines, float* xs, float* ys, const int32_t& room) {
  const float a = host_direction(x1, y1, x2, y2);
  const int32_t count = std::clamp(CNETDATA.netline_count, 0, kMaxNetLines);
  each_beam_site([&](const BeamSite& b) {
    if (!lies_along(b, a, x1, y1)) return true;
    const NETLINE_RECORD& beam = CNETDATA.line(b.line);
    for (int k = 0; k < 2; ++k) {
      float cx = 0.0f, cy = 0.0f;
      if (!crosses(x1, y1, x2, y2, b.cap[k], cx, cy)) continue;
      const int32_t node = k == 0 ? beam.node_i : beam.node_j;
      for (int32_t l = 1; l <= count; ++l) {
        const NETLINE_RECORD& other = CNETDATA.line(l);
        if (l == b.line || other.kind == kNetLineFree || other.arc_centre != 0) continue;
        if (other.node_i != node && other.node_j != node) continue;
        float ox1 = 0, oy1 = 0, ox2 = 0, oy2 = 0, r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
        // The split line is taken where it lies, not at a beam's offset.
        const int32_t switch_was = CLAYREIN.offset_switch;
        CLAYREIN.offset_switch = 0;
        GET_NETLINE_REALCOOR(l, ox1, oy1, ox2, oy2, r, xc, yc, a1, a2);
        CLAYREIN.offset_switch = switch_was;
        if (runs_along(direction_difference(a, host_direction(ox1, oy1, ox2, oy2)))) continue;
        const float segment[4] = {ox1, oy1, ox2, oy2};
        float x = 0.0f, y = 0.0f;
        if (!crosses(x1, y1, x2, y2, segment, x, y)) continue;
        const bool listed = std::find(lines, lines + std::clamp(n, 0, room), l) != lines + std::clamp(n, 0, room);
        if (!listed && n >= 0 && n < room) {
          lines[n] = l;
          xs[n] = x;
          ys[n] = y;
          ++n;
        }
        break;
      }
    }
    return true;
  });
}

void SOLVE_BEAMBOTTOMREIN() {
  REIN_RECORD& w = CREINSITE.working;
  w.left_out_count = 0;
  if (CREINPARA.deduct_at_beams != 1) return;
  const int32_t n = w.bar_count;
  const int32_t s = std::abs(static_cast<int32_t>(w.spacing));
  // Automatic bar choice lays rows at 50 to fill the computed area; those rows keep every bar.
  if (s == 50 && CDRAWPARA.bar_command_switch == 0 && CDRAWPARA.band_switch == 1) return;
  const double across = (w.angle * 0.01 + 90.0) * kDegree;
  // The step between bars in the row's laying direction: a negative spacing lays them at the bar
  // angle minus 90 degrees.
  const float vx = static_cast<float>(w.spacing * std::cos(across));
  const float vy = static_cast<float>(w.spacing * std::sin(across));
  float* sp = w.site_points;
  float bx1 = site_start_x(sp, kSiteFirst), by1 = site_start_y(sp, kSiteFirst);
  float bx2 = site_end_x(sp, kSiteFirst), by2 = site_end_y(sp, kSiteFirst);
  if (w.code < 10) {
    // A through bar is taken between its bounding lines, each the straight line through its nodes.
    const int32_t bounding[2] = {w.first_line, w.second_line};
    float* ends[2][2] = {{&bx1, &by1}, {&bx2, &by2}};
    const float sx1 = bx1, sy1 = by1, sx2 = bx2, sy2 = by2;
    for (int k = 0; k < 2; ++k) {
      const int32_t l = bounding[k];
      if (l < 1 || l > kMaxNetLines) continue;
      const NETLINE_RECORD& line = CNETDATA.line(l);
      const float lx1 = net_node_x(line.node_i), ly1 = net_node_y(line.node_i);
      const float lx2 = net_node_x(line.node_j), ly2 = net_node_y(line.node_j);
      int32_t f1 = 0, f2 = 0;
      CFG_SEGINTERSECT(sx1, sy1, sx2, sy2, lx1, ly1, lx2, ly2, kTolerance, *ends[k][0], *ends[k][1], f1, f2);
    }
  }
  std::vector<int16_t> found;  // one entry a bar at most
  for (int32_t k = 0; k < n; ++k) {
    const float kx = static_cast<float>(k) * vx, ky = static_cast<float>(k) * vy;
    int32_t result = 0;
    CHECK_BEAMBOTTOMREIN(bx1 + kx, by1 + ky, bx2 + kx, by2 + ky, result);
    if (result == 2) found.push_back(static_cast<int16_t>(k + 1));
  }
  int32_t last = n, trailing = 0;
  while (!found.empty() && found.back() == last) {
    found.pop_back();
    --last;
    ++trailing;
  }
  if (static_cast<int32_t>(found.size()) > kMostLeftOut) {
    found.resize(kMostLeftOut);
    char numbers[2][16];
    std::snprintf(numbers[0], sizeof numbers[0], "%4d", static_cast<int>(w.first_line));
    std::snprintf(numbers[1], sizeof numbers[1], "%4d", static_cast<int>(w.second_line));
    const std::string text =
        "  " + GBK("在杆件号") + numbers[0] + "  " + numbers[1] + GBK("间的梁下扣除钢筋数超界!\\");
    prompt(text, kPromptRoom);
  }
  int32_t leading = 0;
  for (int16_t position : found) {
    if (position == leading + 1) {
      ++leading;
      continue;
    }
    w.left_out[w.left_out_count++] = static_cast<int16_t>(position - leading);
  }
  const int32_t moved = leading * s;
  w.offset += w.offset > 0 ? moved : -moved;
  w.bar_count = static_cast<int16_t>(n - leading - trailing);
  if (w.bar_count <= 0) w.in_use = 0;
}

}  // namespace qm
