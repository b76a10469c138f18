// End sizes and anchorage: the through-bar and support-bar end rules, the slab under a bar's middle,
// and the store of end sizes into the working bar record.
#include "bars/end_sizes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "bars/slab_steps.h"
#include "base/lap_tables.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "net/net_nodes.h"

namespace qm {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kRad = static_cast<float>(kPi / 180.0);
constexpr int32_t kSquareBend = 9000;

int32_t rnd(double v) { return static_cast<int32_t>(std::lround(v)); }

double angle_for_division(int32_t hundredths, float rad) { return division_angle(hundredths) * 0.01 * rad; }

int32_t clamp16(int32_t v) {
  return std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
}

// Segment 1 stopped short of a top step: the run along the face (code 1, K = -1). The support bars'
// rule also turns the bend when the bar runs on.
void stopped_top_end(int32_t& h, const int32_t w, int32_t& g, const int32_t t, const int32_t t2, const int32_t b2,
                     const float rad, const int32_t la, const int32_t c, int32_t& l1, int32_t& l3, bool turn_always) {
  const double phi = angle_for_division(g, rad);
  const int32_t n = rnd((t2 - b2 - c) / std::tan(phi) - c);
  const int32_t s = w + n;
  if (s >= la) {
    l1 = la;
    h = 0;
    if (turn_always) g = -g;
    return;
  }
  l1 = s;
  const int32_t r = la - s;
  const int32_t m = rnd((t - t2) / std::sin(phi));
  if (r < m) {
    h = r + c;
  } else {
    h = m + c;
    l3 = std::max(r - m, 100);
  }
  g = -g;
}

// A bottom bar meeting a step up beyond its end (code 2, K = 1); the far end of a support bar does
// not take the cover off its run past the step.
void bottom_step_up_end(int32_t& h, const int32_t g, const int32_t t, const int32_t b, const int32_t b2,
                        const float rad, const int32_t la, const int32_t c, int32_t& l3, bool keep_cover) {
  const double phi = angle_for_division(g, rad);
  const int32_t e = t - b - c;
  const int32_t n = rnd(e / std::sin(phi));
  if (n >= la) {
    h = (b - b2) - (keep_cover ? 0 : c) + rnd(la * std::sin(phi));
  } else {
    h = t - b2 - 2 * c;
    l3 = std::max(la - n, 100);
  }
  h = rnd(h / std::sin(phi) + c);
}

// The edge rules of a support-bar end: the side beyond it (T, B, W, G, K, H) and the bar's (T2, B2).
void support_edge_end(const int32_t k, int32_t& h, const int32_t w, int32_t& g, const int32_t t, const int32_t b,
                      const int32_t t2, const int32_t b2, const float rad, const int32_t code, const int32_t d,
                      const int32_t la, const int32_t c, int32_t& l1, int32_t& l3, bool far_end) {
  l1 = w - c;
  if (code == 11 && k == -1) {
    stopped_top_end(h, w, g, t, t2, b2, rad, la, c, l1, l3, true);
  } else if (code == 12 && k == 1) {
    bottom_step_up_end(h, g, t, b, b2, rad, la, c, l3, far_end);
  } else if (code == 13 && k != 0) {
    l1 = w + rnd((t2 - b2) * 0.5 / std::tan(angle_for_division(g, rad)) - c);
    h = 0;
  } else {
    h = h > 500 ? c + 20 * d : c + 12 * d;
  }
}

// A quarter of the span rounded to 5 mm, at least the anchorage length.
int32_t arm(int32_t span, int32_t la) { return std::max(5 * rnd(span / 20.0), la); }

// The end sizes of one end into CLAYREIN by layer: lengths, then angles, at `at` (0 start, 6 far).
void fill_end(int32_t layer, int32_t at, int32_t l1, int32_t h, int32_t l3, int32_t bend, int32_t c) {
  int32_t* e = CLAYREIN.end_sizes + at;
  if (layer == kLayerTop || layer == kLayerBottom) {
    e[0] = l1;
    e[1] = h > 0 ? h - c : 0;
    e[2] = l3;
    e[4] = bend;
  } else if (layer == kLayerMiddle) {
    e[0] = l1;
  }
}

// Start end bend as stored: top bars keep the side's bend at the start and turn it at the far end,
// bottom bars the other way round.
int32_t stored_bend(int32_t layer, bool start, int32_t g) {
  const bool keep = (layer == kLayerTop) == start;
  return keep ? g : -g;
}

// Exchanges the two ends of CLAYREIN's end sizes, the angles changing sign.
void exchange_ends() {
  int32_t* e = CLAYREIN.end_sizes;
  for (int k = 0; k < 3; ++k) std::swap(e[k], e[6 + k]);
  for (int k = 3; k < 6; ++k) {
    const int32_t a = e[k];
    e[k] = -e[6 + k];
    e[6 + k] = -a;
  }
}

struct EndResult {
  int32_t l1 = 0, h = 0, l3 = 0, g = 0;
};

// The sizes of both ends of a bar of CODE between L1 and L2 at ANGLE (degrees) from NODE, DIST;
// false for a support bar whose line has no span on either side.
bool form_end_sizes(int32_t code, int32_t l1, int32_t l2, float angle, int32_t node, int32_t dist, EndResult& start,
                    EndResult& far) {
  int32_t top = 0, bottom = 0;
  GET_REINMIDPOINT_LEVEL(l1, l2, angle, node, dist, top, bottom);
  const int32_t la = GET_STEELFIXLEN(CLAYREIN.grade, CLAYREIN.concrete_grade, CLAYREIN.diameter);
  const int32_t c = CREINPARA.cover, d = CLAYREIN.diameter;
  NetLineSide s1{}, s2{};
  GET_NETLINE_INFORMAT(code, l1, angle, top, bottom, s1, s2);
  if (code < 11) {
    start.h = s1.height;
    start.g = s1.bend;
    GET_SPANREIN_ENDSIZE(s1.step_kind, s1.span, start.h, s1.width, start.g, s2.width, s2.bend, s1.top, s1.bottom,
                         s2.top, s2.bottom, kRad, code, d, la, la, c, start.l1, start.l3);
    float back = angle + 180.0f;
    if (back >= 360.0f) back -= 360.0f;
    NetLineSide f1{}, f2{};
    GET_NETLINE_INFORMAT(code, l2, back, top, bottom, f1, f2);
    far.h = f1.height;
    far.g = f1.bend;
    GET_SPANREIN_ENDSIZE(f1.step_kind, f1.span, far.h, f1.width, far.g, f2.width, f2.bend, f1.top, f1.bottom,
                         f2.top, f2.bottom, kRad, code, d, la, la, c, far.l1, far.l3);
    return true;
  }
  start.h = s1.height;
  start.g = s1.bend;
  far.h = s2.height;
  far.g = s2.bend;
  GET_SIDEREIN_ENDSIZE(s1.step_kind, s1.span, start.h, s1.width, start.g, s1.top, s1.bottom, s1.neighbour,
                       s2.step_kind, s2.span, far.h, s2.width, far.g, s2.top, s2.bottom, s2.neighbour, kRad, code, d,
                       la, c, start.l1, start.l3, far.l1, far.l3);
  return s1.span != 0 || s2.span != 0;
}

void fill_ends(int32_t code, const EndResult& start, const EndResult& far) {
  const int32_t layer = code % 10, c = CREINPARA.cover;
  fill_end(layer, 0, start.l1, start.h, start.l3, stored_bend(layer, true, start.g), c);
  fill_end(layer, 6, far.l1, far.h, far.l3, stored_bend(layer, false, far.g), c);
}

}  // namespace

void GET_SPANREIN_ENDSIZE(const int32_t& k, const int32_t& s, int32_t& h, const int32_t& w, int32_t& g,
                          const int32_t& w2, const int32_t& g2, const int32_t& t, const int32_t& b, const int32_t& t2,
                          const int32_t& b2, const float& rad, const int32_t& code, const int32_t& d,
                          const int32_t& la, const int32_t& la2, const int32_t& c, int32_t& l1, int32_t& l3) {
  (void)la2;  // the same anchorage length; the run past a passed step uses la
  l3 = 0;
  if (s > 0) {
    l1 = la;
    h = 0;
    return;
  }
  if (s < 0) {
    const int32_t n = code == 1 ? 0 : rnd(std::abs(b - b2) / std::tan(angle_for_division(g2, rad)));
    l1 = la - (n + w2);
    h = 0;
    return;
  }
  l1 = w - c;
  if (code == 1 && k == 1) {
    const int32_t e = t - b - c;
    if (e >= la) {
      h = la + (t2 - t);
      l3 = 0;
    } else {
      h = t2 - b - c;
      l3 = std::max(la - e, 100);
    }
  } else if (code == 1 && k == -1) {
    stopped_top_end(h, w, g, t, t2, b2, rad, la, c, l1, l3, false);
  } else if (code == 2 && k == 1) {
    bottom_step_up_end(h, g, t, b, b2, rad, la, c, l3, false);
  } else if (code == 2 && k == -1) {
    const int32_t n = rnd((b2 - b) / std::tan(angle_for_division(g2, rad)));
    const int32_t v = w2 + n - c;
    if (v >= la) {
      l1 = la - (n + w2);
      h = 0;
    } else {
      h = std::max(la - v + c, 100);
    }
  } else if (code == 3 && k != 0) {
    l1 = w + rnd((t2 - b2) * 0.5 / std::tan(angle_for_division(g, rad)) - c);
  } else {
    h = h >= 1000 ? c : h > 500 ? c + 20 * d : c + 12 * d;
  }
}

void GET_SIDEREIN_ENDSIZE(const int32_t& k1, int32_t& s1, int32_t& h1, const int32_t& w1, int32_t& g1,
                          const int32_t& t1, const int32_t& b1, const int32_t& n1, const int32_t& k2, int32_t& s2,
                          int32_t& h2, const int32_t& w2, int32_t& g2, const int32_t& t2, const int32_t& b2,
                          const int32_t& n2, const float& rad, const int32_t& code, const int32_t& d,
                          const int32_t& la, const int32_t& c, int32_t& l1a, int32_t& l3a, int32_t& l1b,
                          int32_t& l3b) {
  l3a = l3b = 0;
  if (s1 < 0) {
    s1 = 4 * la;
    h1 = 0;
  }
  if (s2 < 0) {
    s2 = 4 * la;
    h2 = 0;
  }
  if (s1 == 0) {
    support_edge_end(k1, h1, w1, g1, t1, b1, t2, b2, rad, code, d, la, c, l1a, l3a, false);
    l1b = arm(s2, la);
    h2 = 0;
    return;
  }
  if (s2 == 0) {
    l1a = arm(s1, la);
    h1 = 0;
    support_edge_end(k2, h2, w2, g2, t2, b2, t1, b1, rad, code, d, la, c, l1b, l3b, true);
    return;
  }
  auto arm_end = [&](int32_t s, int32_t n, int32_t& l1, int32_t& h, int32_t& g) {
    const int32_t reach = arm(s, la);
    l1 = reach > s ? s - c : reach;
    h = 0;
    if (n > 0) {
      l1 = s - c;
      if (l1 < la) {
        h = std::max(la - l1 + c, c + 100);
        g = kSquareBend;
      }
    }
  };
  arm_end(s1, n1, l1a, h1, g1);
  arm_end(s2, n2, l1b, h2, g2);
}

void GET_REINMIDPOINT_LEVEL(const int32_t& l1, const int32_t& l2, const float& angle, const int32_t& node,
                            const int32_t& dist, int32_t& top, int32_t& bottom) {
  top = 0;
  bottom = 0;
  const double d = dist == 0 ? 2.0 : dist;
  const double normal = (angle + 90.0) * kPi / 180.0;
  const float px = net_node_x(node) + static_cast<float>(d * std::cos(normal));
  const float py = net_node_y(node) + static_cast<float>(d * std::sin(normal));
  float a = angle;
  if (a < 0.0f) a += 360.0f;
  if (a > 90.0f && a <= 270.0f) a -= 180.0f;
  const float radians = a * kRad;
  int32_t kind = 0;
  float slope = 0.0f, intercept = 0.0f;
  POINT_ALF_LINE(px, py, radians, kind, slope, intercept);
  float qx[2] = {}, qy[2] = {};
  const int32_t lines[2] = {l1, l2};
  for (int k = 0; k < 2; ++k) {
    if (lines[k] < 1 || lines[k] > kMaxNetLines) return;
    const NETLINE_RECORD& line = CNETDATA.line(lines[k]);
    int32_t kind2 = 0, flag = 0;
    float slope2 = 0.0f, intercept2 = 0.0f;
    const float zero = 0.0f;
    PXLINE(net_node_x(line.node_i), net_node_y(line.node_i), net_node_x(line.node_j), net_node_y(line.node_j), zero,
           kind2, slope2, intercept2);
    SOLVECOO(qx[k], qy[k], kind, slope, intercept, kind2, slope2, intercept2, flag);
  }
  const float mx = 0.5f * (qx[0] + qx[1]), my = 0.5f * (qy[0] + qy[1]);
  int32_t b = -1;
  GET_XY_BLOCKNO(mx, my, b);
  if (b < 1 || b > kMaxSlabBlocks) return;
  const int32_t zone = CNETDATA.block(b).zone;
  if (zone < 1 || zone > kMaxRaftZones) return;
  bottom = rnd(CRAFT.zone(zone).bottom_level * 1000.0);
  top = bottom + rnd(CRAFT.zone(zone).thickness);
}

void AUTOFORM_REINENDSIZE() {
  const REIN_RECORD& w = CREINSITE.working;
  CLAYREIN.angle = w.angle * 0.01f;
  CLAYREIN.ref_node = w.ref_node;
  CLAYREIN.offset = w.offset;
  const int32_t code = w.code;
  EndResult start, far;
  const bool fill = form_end_sizes(code, w.first_line, w.second_line, CLAYREIN.angle, w.ref_node, w.offset, start, far);
  std::fill(std::begin(CLAYREIN.end_sizes), std::end(CLAYREIN.end_sizes), 0);
  if (!fill) return;
  start.l1 = clamp16(start.l1);
  far.l1 = clamp16(far.l1);
  fill_ends(code, start, far);
  // Kept as the rule stands: bar codes run from 1 to 23, so this exchange never acts.
  if (code > 100 && w.spacing < 0) exchange_ends();
}

void take_end_sizes(const int16_t* start, const int32_t* start_angles, const int16_t* far, const int32_t* far_angles) {
  int32_t* e = CLAYREIN.end_sizes;
  for (int k = 0; k < 3; ++k) {
    e[k] = start[k + 1];
    e[k + 3] = start_angles[k];
    e[k + 6] = far[k + 1];
    e[k + 9] = far_angles[k];
  }
}

void GET_MOTHERREINENDSIZE(const int32_t& l1, const int32_t& l2) {
  const int32_t g = CLAYREIN.current_group;
  if (g < 1 || g > kMaxBarGroups) return;
  const MOTHER_RECORD& m = CMOTHERREIN.group(g);
  CLAYREIN.angle = m.angle * 0.01f;
  CLAYREIN.ref_node = m.ref_node;
  CLAYREIN.offset = m.offset;
  const int32_t code = m.code;
  EndResult start, far;
  form_end_sizes(code, l1, l2, CLAYREIN.angle, m.ref_node, m.offset, start, far);
  std::fill(std::begin(CLAYREIN.end_sizes), std::end(CLAYREIN.end_sizes), 0);
  fill_ends(code, start, far);
  // Kept as the rule stands: never acts, bar codes being at most 23.
  if (code > 100 && rnd(m.angle * 0.01) + 90 > 179) exchange_ends();
}

int32_t division_angle(int32_t hundredths) {
  // A side with bend 0 would give an infinite run: it is taken as a vertical face.
  return hundredths == 0 ? kSquareBend : hundredths;
}

void SET_REINTWOENDSIZE() {
  REIN_RECORD& w = CREINSITE.working;
  for (int end = 0; end < 2; ++end) {
    int32_t* len = CLAYREIN.end_sizes + 6 * end;
    int32_t* ang = len + 3;
    if (len[1] != 0 && ang[1] == 0) {
      len[0] += len[1];
      len[1] = len[2];
      ang[1] = ang[2];
      len[2] = 0;
      ang[2] = 0;
      ang[0] = 0;
    }
    int16_t* shape = end == 0 ? w.start_end : w.far_end;
    int32_t* angles = end == 0 ? w.start_angles : w.far_angles;
    for (int k = 0; k < 3; ++k) {
      shape[k + 1] = static_cast<int16_t>(clamp16(len[k]));
      angles[k] = ang[k];
    }
    shape[0] = static_cast<int16_t>(len[2] != 0 ? 3 : len[1] != 0 ? 2 : 1);
  }
}

namespace {

// The blocks looked up one by one, or in the index of a walk over many rows.
void check_in_slab(const SlabBlockIndex* blocks) {
  REIN_RECORD& w = CREINSITE.working;
  const double a = w.angle * 0.01 * kPi / 180.0;
  const int32_t m = w.offset + w.spacing * (w.bar_count - 1) / 2;
  const float px = net_node_x(w.ref_node) + static_cast<float>(m * std::cos(a + kPi / 2));
  const float py = net_node_y(w.ref_node) + static_cast<float>(m * std::sin(a + kPi / 2));
  const float qx = px + static_cast<float>(5000.0 * std::cos(a)), qy = py + static_cast<float>(5000.0 * std::sin(a));
  // A straight line parallel to the bar gives no crossing point; it is taken at P.
  float x1 = px, y1 = py, x2 = px, y2 = py;
  bool arc1 = false, arc2 = false;
  const bool met1 = crossing_with_net_line(w.first_line, px, py, qx, qy, true, x1, y1, arc1);
  const bool met2 = crossing_with_net_line(w.second_line, px, py, qx, qy, false, x2, y2, arc2);
  if ((arc1 && !met1) || (arc2 && !met2)) {
    w.in_use = 0;
    return;
  }
  const float mx = 0.5f * (x1 + x2), my = 0.5f * (y1 + y2);
  int32_t b = -1;
  if (blocks != nullptr) {
    b = blocks->find(mx, my);
  } else {
    GET_XY_BLOCKNO(mx, my, b);
  }
  if (b < 1) w.in_use = 0;
}

}  // namespace

void CHECK_SETREINVALUE() { check_in_slab(nullptr); }

void CHECK_SETREINVALUE(const SlabBlockIndex& blocks) { check_in_slab(&blocks); }

}  // namespace qm
