// Pile caps drawn for the host. The placements are the 20-byte entries of CIDAIS read as placement
// records (the real after them the length of the placement's piles), the cap types the records of
// CDAIS. Every read stays within its record: at most three steps of sixteen vertices, fifty piles.
#include "components/pile_cap_drawings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "blocks/component_blocks.h"
#include "components/drawing_items.h"
#include "components/pile_drawings.h"
#include "platform/host/host_blocks.h"
#include "platform/recio/recio.h"

namespace qm {

namespace {

// Draws each cap placement from a copy of its record, the cap type that record names and the node
// it stands at. The node, offsets and turn become a Placed, which carries the type's own step
// vertices and piles into plan coordinates. DAISPOLY and DAISPOLYNUM build the outlines and report
// through n whether there is one, with n = 1 kept for round caps. DRW_DAIS reads the draw state:
// the plan gets outline, pile sections and label, 3-D gets a solid for each step and pile. A
// placement with a negative cap type repeats another; DAISPOLY follows it, while DAISPOLYNUM and
// DAISPILECOORD do not.
constexpr int32_t kLabelLength = 80;
constexpr int32_t kCapPileRoom = 50;

// The count comes from a shared host block, so it is held to the table's size before it bounds an
// index.
int32_t placement_count() { return std::clamp(qmp::CIDAIS.count, 0, qmp::kHostMaxCapTypes); }
int32_t cap_type_count() { return std::clamp(qmp::CDAIS.count, 0, qmp::kHostMaxPileCaps); }

// Copies the raw entry into a record instead of casting its address, so alignment does not matter.
// On false, out keeps what it held.
bool placement(int32_t c, qmp::DAIS_PLACE_RECORD& out) {
  if (c < 1 || c > placement_count()) return false;
  std::memcpy(&out, qmp::CIDAIS.names[c - 1], sizeof out);
  return true;
}

// Zero and negative numbers give null, so a placement that repeats another has no type here until
// followed() has resolved it.
const qmp::DAIS_RECORD* cap_type(int32_t t) { return t >= 1 && t <= cap_type_count() ? &qmp::CDAIS.caps[t - 1] : nullptr; }

int32_t step_count(const qmp::DAIS_RECORD& t) { return std::clamp(t.step_count, 0, qmp::kCapMaxSteps); }

// Vertices of one step: 4 for a rectangle, else the shape word's size; 0 for a round cap and for more
// vertices than a step holds.
int32_t vertex_count(const qmp::DAIS_RECORD& t) {
  // The widening to 64 bits keeps the absolute value defined for the lowest 32-bit number. An
  // outline_kind of 2 gives 4, -6 gives 6, and 17 is over the room and gives 0.
  const int64_t v = t.outline_kind == 2 ? 4 : std::llabs(static_cast<int64_t>(t.outline_kind));
  return v <= kCapStepVertices ? static_cast<int32_t>(v) : 0;
}

// The last decimal digit of word2, sign ignored: 21 gives 1 and -30 gives 0. Zero means upright
// steps.
int32_t slope_digit(const qmp::DAIS_RECORD& t) { return static_cast<int32_t>(std::llabs(static_cast<int64_t>(t.word2)) % 10); }

// The placement's reference point (its node moved by its offsets) and turn.
struct Placed {
  // The defaults are no move and no turn. The turn is about the cap's own origin and comes before
  // the move: with the origin at (1000, 2000) and a quarter turn, the local point (500, 0) lands
  // at (1000, 2500).
  double x0 = 0, y0 = 0, ca = 1, sa = 0;
  float rotation = 0;
  void at(double px, double py, float& x, float& y) const {
    x = static_cast<float>(x0 + px * ca - py * sa);
    y = static_cast<float>(y0 + px * sa + py * ca);
  }
};

// Fails for a node outside the host's table and then leaves p as it was. The rotation is in
// radians, and the sums stay in double until at() rounds them.
bool placed(const qmp::DAIS_PLACE_RECORD& r, Placed& p) {
  const int32_t node = r.node;
  if (node < 1 || node > std::clamp(qmp::CXY_HV_FDT.node_count, 0, qmp::kHostMaxNodes)) return false;
  p.x0 = static_cast<double>(qmp::CXY_HV_FDT.xy[node - 1][0]) + r.dx;
  p.y0 = static_cast<double>(qmp::CXY_HV_FDT.xy[node - 1][1]) + r.dy;
  p.ca = std::cos(r.rotation);
  p.sa = std::sin(r.rotation);
  p.rotation = r.rotation;
  return true;
}

// Vertex k (from 1) of step s (from 1) in plan.
void step_vertex(const qmp::DAIS_RECORD& t, const Placed& p, int32_t s, int32_t k, float& x, float& y) {
  // The shift grows by one step_shift per step and is added before the turn, so it turns with the
  // cap. With a shift of 50, step 1 moves by 0 and step 3 by 100.
  const double px = static_cast<double>(t.step_shift_x) * (s - 1) + t.step_x[s - 1][k - 1];
  const double py = static_cast<double>(t.step_shift_y) * (s - 1) + t.step_y[s - 1][k - 1];
  p.at(px, py, x, y);
}

// The placement a chain of repeats ends at, at most as many steps as there are placements; false
// for a chain that loops or leaves the table.
bool followed(int32_t ic, qmp::DAIS_PLACE_RECORD& r) {
  if (!placement(ic, r)) return false;
  for (int32_t steps = 0; r.cap_type < 0; ++steps) {
    // A chain without a loop cannot take more steps than there are placements. The lower bound is
    // tested before the sign is changed, so the negation below cannot overflow.
    if (steps >= placement_count() || r.cap_type < -placement_count()) return false;
    if (!placement(-r.cap_type, r)) return false;
  }
  return true;
}

float label_height() { return 2.0f * CCMPNTDRAWPARA.label_size1 * CCMPNTDRAWPARA.label_scale; }
float label_width() { return 2.0f * CCMPNTDRAWPARA.label_size2 * CCMPNTDRAWPARA.label_scale; }

void draw_round_body(const qmp::DAIS_RECORD& t, const float* x, const float* y) {
  // Levels are scaled by 1000 to the unit of the step heights. Each step stands on the one before:
  // with word4 = -2 and heights 400 and 300, step 1 runs from -2000 to -1600 and step 2 from there
  // to -1300.
  float zb = 1000.0f * t.word4;
  for (int32_t s = 1; s <= step_count(t); ++s) {
    if (s > 1) zb += static_cast<float>(t.step_integers[s - 2]);
    const float zt = zb + static_cast<float>(t.step_integers[s - 1]);
    float r1 = 0.5f * t.step_x[0][s - 1];
    const float r2 = r1;
    // A sloped step starts with the radius of the step beneath and ends with its own. Step 1 has
    // none beneath and stays upright.
    if (slope_digit(t) != 0 && s > 1) r1 = 0.5f * t.step_x[0][s - 2];
    // A round cap is a solid as a polygon cap is (mode 32).
    CFG_ELLIPARC(x[0], y[0], zb, r1, 0.0f, 360.0f, zt - zb, r2, 32);
    CFG_ELLIPARC(x[0], y[0], zb, r1, 0.0f, 360.0f, 0.0f, 0.0f, 32);
  }
}

void draw_polygon_body(int32_t c, const qmp::DAIS_RECORD& t) {
  float zb = 1000.0f * t.word4;
  const int32_t digit = slope_digit(t);
  for (int32_t s = 1; s <= step_count(t); ++s) {
    if (s > 1) zb += static_cast<float>(t.step_integers[s - 2]);
    const float zt = zb + static_cast<float>(t.step_integers[s - 1]);
    // Only the value 1 makes DAISPOLYNUM take the lower ring from the step beneath. Step 1 must
    // pass 0, since its lower ring would otherwise be step 0 and nothing would be drawn.
    const int32_t sloped = digit == 0 || s == 1 ? 0 : digit == 1 ? 1 : digit;
    float x[2 * kCapStepVertices], y[2 * kCapStepVertices], z[2 * kCapStepVertices];
    int32_t n = 0;
    DAISPOLYNUM(c, s, sloped, n, x, y);
    // The heights follow the ring order of DAISPOLYNUM: the first n points are the lower ring, the
    // next n the upper.
    for (int32_t k = 0; k < 2 * n; ++k) z[k] = k < n ? zb : zt;
    if (n > 0) DRAWNTAI(n, x, y, z, 32);
  }
}

void draw_cap_piles(int32_t c, const qmp::DAIS_RECORD& t) {
  // The piles hang from the underside of the cap, and all of them share the one length kept for
  // the placement.
  const float zc = 1000.0f * t.word4;
  const float length = qmp::CIDAIS.values[c - 1];
  for (int32_t k = 1; k <= std::clamp(t.pile_count, 0, kCapPileRoom); ++k) {
    int32_t type = 0;
    float x = 0, y = 0, angle = 0;
    DAISPILECOORD(c, k, type, x, y, angle);
    float px[kPileOutlineRoom], py[kPileOutlineRoom], bulge[kPileOutlineRoom];
    int32_t n = 0;
    if (CCMPNTDRAWPARA.state == kDrawStatePlan) {
      GETPILEPOLYARC(x, y, angle, type, n, px, py, bulge, 0);
      CFG_PILEGEOM(n, px, py, bulge, 1);
    } else {
      // draw_pile_solid takes points without bulges, so the outline is asked for with 72 segments
      // here and 0 on the plan.
      GETPILEPOLYARC(x, y, angle, type, n, px, py, bulge, 72);
      draw_pile_solid(x, y, zc, length, n, px, py);
    }
  }
}

void draw_label(int32_t c, int32_t t, bool erase) {
  char text[kLabelLength];
  // The buffer has no terminating zero; it is padded with blanks and its used length is passed
  // beside it.
  std::memset(text, ' ', sizeof text);
  int32_t length = 0;
  if (CCMPNTDRAWPARA.pile_lengths == 1) {
    const std::string value = qmp::recio::format_field("F5.1", qmp::CIDAIS.values[c - 1]);
    std::memcpy(text, value.data(), std::min<size_t>(value.size(), 5));
    length = 5;
  } else {
    const char* name = qmp::CDAIS.names[t - 1];
    length = std::clamp(CFG_LENTRIM(name, 20), 0, 20);
    std::memcpy(text, name, static_cast<size_t>(length));
  }
  CFG_PEN(131, 1, 1, erase ? 0 : 15, c);
  float x[kCapOutlineRoom], y[kCapOutlineRoom];
  int32_t n = 0;
  DAISPOLY(c, 1, n, x, y);
  // n leaves out the repeated first vertex, and for a round cap the diameter held in x[1], which
  // is not a coordinate.
  const float xt = 0.7f * CFG_REALPAIRA(n, x) + 0.3f * CFG_REALPAIRB(n, x);
  const float yt = 0.7f * CFG_REALPAIRA(n, y) + 0.3f * CFG_REALPAIRB(n, y);
  CFG_TEXT(length, text, kLabelLength, xt, yt, label_height(), label_width(), 2, 2, 0.0f);
}

}  // namespace

void DAISPOLY(const int32_t& ic, const int32_t& step, int32_t& n, float* x, float* y) {
  n = 0;
  qmp::DAIS_PLACE_RECORD r;
  if (!followed(ic, r)) return;
  const qmp::DAIS_RECORD* t = cap_type(r.cap_type);
  Placed p;
  if (!t || step < 1 || step > step_count(*t) || !placed(r, p)) return;
  if (t->outline_kind == 0) {
    n = 1;
    x[0] = static_cast<float>(p.x0);
    y[0] = static_cast<float>(p.y0);
    // x[1] carries the diameter and y[1] stays unset, so a caller must test for n = 1 before it
    // reads the arrays as points.
    x[1] = t->step_x[0][step - 1];
    return;
  }
  const int32_t v = vertex_count(*t);
  if (v == 0) return;
  // One extra pass writes vertex 1 again to close the outline. Four vertices fill five places
  // while n stays 4; sixteen fill the room exactly.
  for (int32_t k = 1; k <= v + 1; ++k) step_vertex(*t, p, step, k > v ? 1 : k, x[k - 1], y[k - 1]);
  n = v;
}

void DAISPOLYNUM(const int32_t& ic, const int32_t& step, const int32_t& sloped, int32_t& n, float* x, float* y) {
  n = 0;
  qmp::DAIS_PLACE_RECORD r;
  if (!placement(ic, r)) return;
  const qmp::DAIS_RECORD* t = cap_type(r.cap_type);
  Placed p;
  if (!t || !placed(r, p)) return;
  const int32_t lower = sloped == 1 ? step - 1 : step;
  const int32_t v = vertex_count(*t);
  // lower is never above step, so these two tests bound both rings. A sloped step 1 gives lower =
  // 0 and is refused, as is a round cap through v = 0.
  if (v == 0 || lower < 1 || step > step_count(*t)) return;
  for (int32_t k = 1; k <= v; ++k) {
    step_vertex(*t, p, lower, k, x[k - 1], y[k - 1]);
    step_vertex(*t, p, step, k, x[v + k - 1], y[v + k - 1]);
  }
  n = v;
}

void DAISPILECOORD(const int32_t& ic, const int32_t& k, int32_t& type, float& x, float& y, float& ang) {
  // When type stays 0, x, y and ang are not written, so the caller has to set them beforehand.
  type = 0;
  if (ic == 0) {
    if (k < 1 || k > std::clamp(qmp::CPILE.count, 0, qmp::kHostMaxPiles)) return;
    const qmp::PILE_RECORD& pile = qmp::CPILE.piles[k - 1];
    type = pile.pile_type;
    x = pile.x;
    y = pile.y;
    ang = pile.angle;
    return;
  }
  qmp::DAIS_PLACE_RECORD r;
  if (!placement(ic, r)) return;
  const qmp::DAIS_RECORD* t = cap_type(r.cap_type);
  Placed p;
  if (!t || k < 1 || k > std::clamp(t->pile_count, 0, kCapPileRoom) || !placed(r, p)) return;
  const qmp::DAIS_PILE& pile = t->piles[k - 1];
  type = pile.pile_type;
  ang = p.rotation + pile.angle;
  p.at(pile.x, pile.y, x, y);
}

void TAIPTTOPLANLINKPT(const int32_t& n, const float* x, const float* y, const float* z, float* ox, float* oy,
                       float* oz) {
  // For n = 4 the order is 1, 5, 6, 2, 3, 7, 8, 4. The strip stops at the last vertex and does not
  // return to the first. The output arrays must not overlap the inputs, which are read out of
  // order.
  for (int32_t k = 1; k <= 2 * n; ++k) {
    const int32_t j = k / 2;
    int32_t from = 0;  // 1-based point of the two rings
    switch (k % 4) {
      case 1: from = j + 1; break;
      case 2: from = n + j; break;
      case 3: from = n + j + 1; break;
      default: from = j; break;
    }
    ox[k - 1] = x[from - 1];
    oy[k - 1] = y[from - 1];
    oz[k - 1] = z[from - 1];
  }
}

void DRAWNTAI(const int32_t& n, const float* x, const float* y, const float* z, const int32_t& mode) {
  if (n <= 0) return;
  std::vector<float> ox(static_cast<size_t>(2 * n)), oy(ox.size()), oz(ox.size());
  TAIPTTOPLANLINKPT(n, x, y, z, ox.data(), oy.data(), oz.data());
  CFG_CAPSOLIDB(2 * n, ox.data(), oy.data(), oz.data(), mode);
}

void DRW_DAIS(const int32_t& i) {
  draw_items(i, placement_count(), [](int32_t c, bool erase) {
    qmp::DAIS_PLACE_RECORD r;
    if (!placement(c, r)) return false;
    CFG_PEN(131, 1, 1, erase ? 0 : 14, c);
    // A placement that repeats another is drawn only through the one it names.
    const qmp::DAIS_RECORD* t = r.cap_type > 0 ? cap_type(r.cap_type) : nullptr;
    if (!t) return true;
    float x[kCapOutlineRoom], y[kCapOutlineRoom];
    int32_t n = 0;
    DAISPOLY(c, 1, n, x, y);
    if (n == 0) return true;
    const int32_t state = CCMPNTDRAWPARA.state;
    if (state != kDrawStatePlan && state != kDrawState3D) return true;
    if (n == 1) {
      if (state == kDrawStatePlan) CFG_CIRCLE(x[0], y[0], 0.5f * x[1]);
      else draw_round_body(*t, x, y);
    } else {
      if (state == kDrawStatePlan) CFG_POLYLINE(n + 1, x, y);
      else draw_polygon_body(c, *t);
    }
    draw_cap_piles(c, *t);
    // The label comes last because it changes the pen, which the outline and the piles still need.
    if (state == kDrawStatePlan) draw_label(c, r.cap_type, erase);
    return true;
  });
}

void ERASE_DAIS(const int32_t& i) { erase_items(i, [](int32_t c) { DRW_DAIS(c); }); }

}  // namespace qm
