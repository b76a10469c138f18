// Piles drawn for the host. A pile's section comes from its pile type (CTYPEPILE); its top from the
// foundation beams and raft regions above it; its length from the real after the pile records.
#include "components/pile_drawings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/text_layers.h"
#include "blocks/component_blocks.h"
#include "blocks/model_blocks.h"
#include "components/drawing_items.h"
#include "model/component_interface.h"
#include "model/pile_caps.h"
#include "model/raft_outline.h"
#include "model/walls_on_segments.h"
#include "platform/host/host_blocks.h"
#include "platform/recio/recio.h"

namespace qm {

namespace {

// Draws piles as plan sections or 3-D solids and finds the level at which each solid starts.
// GETPILEPOLYARC turns a pile type into an outline whose n tells its form: 0 for none, 1 for a
// circle, more for a polygon. A pile's top comes from the first beam outline that holds it, else
// the first raft region, else 0. GETPILETOPQ searches these for one pile; PileTops keeps the same
// outlines in a grid for drawing all piles, so the two must keep the same order and extensions.
// DRW_PILE works through draw_items and the draw state, while DRAW_PILE draws plan sections with
// centre crosses on a layer of its own.
constexpr double kPi = 3.14159265358979323846;

int32_t pile_count() { return std::clamp(qmp::CPILE.count, 0, qmp::kHostMaxPiles); }
int32_t pile_type_count() { return std::clamp(qmp::CTYPEPILE.count, 0, qmp::kHostMaxPileTypes); }

// Null for a number outside the table, which GETPILEPOLYARC turns into n = 0.
const qmp::PILETYPE_RECORD* pile_type(int32_t t) {
  return t >= 1 && t <= pile_type_count() ? &qmp::CTYPEPILE.types[t - 1] : nullptr;
}

float label_height() { return 2.0f * CCMPNTDRAWPARA.label_size1 * CCMPNTDRAWPARA.label_scale; }
float label_width() { return 2.0f * CCMPNTDRAWPARA.label_size2 * CCMPNTDRAWPARA.label_scale; }

// The foundation beams placed as components, as far as the store holds them.
int32_t beam_count() { return std::clamp(CIFBEAM.count, 0, GetHzComponentTypeCount(kTypeFoundationBeam)); }

// Beam i's reference and the section it uses (its owner's for a linked beam); false for none.
bool beam_record(int32_t i, int32_t* record, int32_t& section) {
  if (i < 1 || i > GetHzComponentTypeCount(kTypeFoundationBeam)) return false;
  int32_t type = kTypeFoundationBeam, index = i;
  GETENTITYDATA(type, index, record);
  section = record[0];
  // A negative section is the number of the beam that owns it. If beam 7 holds -3 and beam 3 holds
  // 12, the section is 12, while record keeps beam 7's own nodes, arc and offset. One link is
  // followed, not a chain.
  if (section < 0) {
    int32_t owner[5] = {};
    index = -section;
    if (index > GetHzComponentTypeCount(kTypeFoundationBeam)) return false;
    GETENTITYDATA(type, index, owner);
    section = owner[0];
  }
  return true;
}

struct BeamSection {
  int32_t b = 0, h = 0, b2 = 0, h2 = 0, h3 = 0, seventh = 0;
  float level = 0.0f;
};
BeamSection beam_section(int32_t s) {
  BeamSection d;
  GETFBEAMDATA(s, d.b, d.h, d.b2, d.h2, d.h3, d.level, d.seventh);
  return d;
}

// How much a beam's outline is lengthened at its ends for the pile-top test: half its wider width.
float beam_extension(const BeamSection& d) { return 0.5f * static_cast<float>(std::max(d.b, d.b2)); }

bool node_point(int32_t n, float& x, float& y) {
  if (n < 1 || n > std::clamp(qmp::CXY_HV_FDT.node_count, 0, qmp::kHostMaxNodes)) return false;
  x = qmp::CXY_HV_FDT.xy[n - 1][0];
  y = qmp::CXY_HV_FDT.xy[n - 1][1];
  return true;
}

int32_t region_count() { return std::clamp(CIRAFT.region_count, 0, kMaxRaftRegions); }

// The pile's top is the underside of the raft, scaled by 1000 to plan units. A zone number outside
// the table gives level 0.
float region_top(int32_t r) {
  const int32_t z = CIRAFT.region(r).zone;
  return z >= 1 && z <= kMaxRaftZones ? 1000.0f * CRAFT.zone(z).bottom_level : 0.0f;
}

bool raft_test(int32_t n, const float* x, const float* y, float px, float py) {
  int32_t result = 0;
  CFG_RAFTTEST(n, x, y, px, py, result);
  return result == 1;
}

std::string length_text(float metres) { return qmp::recio::format_field("F5.1", metres); }

void draw_pile(int32_t p, const PileTops* tops) {
  const qmp::PILE_RECORD& pile = qmp::CPILE.piles[p - 1];
  float x[kPileOutlineRoom], y[kPileOutlineRoom], bulge[kPileOutlineRoom];
  int32_t n = 0;
  // The plan needs no level, so it leaves before the search for the top.
  if (CCMPNTDRAWPARA.state == kDrawStatePlan) {
    GETPILEPOLYARC(pile.x, pile.y, pile.angle, pile.pile_type, n, x, y, bulge, 0);
    CFG_PILEGEOM(n, x, y, bulge, 1);
    return;
  }
  GETPILEPOLYARC(pile.x, pile.y, pile.angle, pile.pile_type, n, x, y, bulge, 72);
  // Without a prepared PileTops the pile is looked up alone, which walks the beams and regions
  // again for each call.
  const float top = tops ? tops->TopAt(pile.x, pile.y) : GETPILETOPQ(p);
  draw_pile_solid(pile.x, pile.y, top, qmp::CPILE.values[p - 1], n, x, y);
}

}  // namespace

void draw_pile_solid(float x, float y, float top, float length, int32_t n, const float* px, const float* py) {
  // The length is in metres and the levels are a thousand times finer: a top of -1500 and a length
  // of 12 give a bottom of -13500.
  const float bottom = top - 1000.0f * length;
  // This test has to come first: for a circle px[1] is the diameter, not a second point. The
  // height passed below is negative because the shaft runs downward from its top.
  if (n == 1) {
    const float r = 0.5f * px[1];
    CFG_ELLIPARC(x, y, top, r, 0.0f, 360.0f, bottom - top, r, 2);
    CFG_ELLIPARC(x, y, bottom, r, 0.0f, 360.0f, 0.0f, 0.0f, 2);
    return;
  }
  // The ring built below needs two places more than the outline, one for the centre and one for
  // the closing point.
  if (n < 2 || n + 2 > kPileOutlineRoom) return;
  float sx[kPileOutlineRoom], sy[kPileOutlineRoom];
  // The points form a fan: the centre, the outline, then its first point again. A rectangle
  // arrives with n = 5 and so fills seven places.
  sx[0] = x;
  sy[0] = y;
  std::copy(px, px + n, sx + 1);
  std::copy(py, py + n, sy + 1);
  sx[n + 1] = px[0];
  sy[n + 1] = py[0];
  CFG_FACE3D(n + 2, sx, sy, x, y, top, x, y, bottom, 1.0f, 32);
}

// On n = 0 the arrays hold nothing to use. For a circle only x[0], y[0] and x[1] are set, and
// bulge is left alone.
void GETPILEPOLYARC(const float& xc, const float& yc, const float& ang, const int32_t& itype, int32_t& n, float* x,
                    float* y, float* bulge, const int32_t& seg) {
  n = 0;
  const qmp::PILETYPE_RECORD* t = pile_type(itype);
  if (!t) return;
  const float a = static_cast<float>(t->size_a), b = static_cast<float>(t->size_b);
  // A rectangle is returned as five points, and its bulges are zeroed because the sides are
  // straight.
  if (t->shape_or_code == 1) {
    GETRCTGL_P(xc, yc, a, b, ang, x, y);
    n = 5;
    std::fill(bulge, bulge + 5, 0.0f);
    return;
  }
  if (t->shape_or_code == 7) {
    float c = static_cast<float>(t->size_c), work[4] = {};
    int32_t host_seg = seg;
    CFG_ARCPOLY(xc, yc, ang, c, a, b, work[0], work[1], work[2], work[3], n, x, y, bulge, host_seg);
    // The host's shaped sections have at most 16 points; more than the outline's room gives none.
    if (n < 0 || n > kPileOutlineRoom - 2) n = 0;
    return;
  }
  // A shape code other than 1 and 7 is treated as a circle with size_a as its diameter.
  n = 1;
  x[0] = xc;
  y[0] = yc;
  x[1] = a;
}

// Gives the beam's outline without repeating the first point, lengthened by ext at both ends. n
// stays 0 when the beam, either end node or an arc's radius is missing.
void FBEAMPOLY(const int32_t& i, int32_t& n, float* x, float* y, const float& ext) {
  n = 0;
  int32_t rec[5] = {}, section = 0;
  if (!beam_record(i, rec, section)) return;
  float xi, yi, xj, yj;
  if (!node_point(rec[1], xi, yi) || !node_point(rec[2], xj, yj)) return;
  // The outline has the width b2, whereas the extension passed in may come from the wider of b and
  // b2.
  const float w = static_cast<float>(beam_section(section).b2);
  const float off = static_cast<float>(rec[4]);
  int32_t first = 0, centre = 0, arc = 0;
  ARCDATA_NOARC_I0(rec[3], first, centre, arc);
  float xc, yc;
  // A beam with no centre node, or with one outside the node table, is drawn straight between its
  // ends.
  if (centre == 0 || !node_point(centre, xc, yc)) {
    const double a = std::atan2(yj - yi, xj - xi);
    const double ca = std::cos(a), sa = std::sin(a);
    const double sx = xi - ext * ca, sy = yi - ext * sa, ex = xj + ext * ca, ey = yj + ext * sa;
    // The sides are measured to the left of the direction from i to j. For a beam from (0, 0) to
    // (6000, 0) with w = 400, off = 100 and ext = 200, the corners are (-200, 300), (-200, -100),
    // (6200, -100) and (6200, 300), in order round the outline.
    const double side[4] = {0.5 * w + off, -0.5 * w + off, -0.5 * w + off, 0.5 * w + off};
    for (int k = 0; k < 4; ++k) {
      const bool start = k < 2;
      x[k] = static_cast<float>((start ? sx : ex) - side[k] * sa);
      y[k] = static_cast<float>((start ? sy : ey) + side[k] * ca);
    }
    n = 4;
    return;
  }
  // An arc beam: the band of its width about its axis moved by its offset (outward, as the component
  // store draws an arc beam's offset), out along one edge and back along the other.
  const double r = std::hypot(xi - xc, yi - yc);
  // The radius divides the extension below, so a start node on the centre ends here.
  if (r <= 0.0) return;
  double a1 = std::atan2(yi - yc, xi - xc), a2 = std::atan2(yj - yc, xj - xc);
  // The arc runs anticlockwise from i to j. A start at 350 degrees and an end at 20 become 350 and
  // 380, a sweep of 30; equal angles become a full turn.
  if (a2 <= a1) a2 += 2.0 * kPi;
  // ext is a length along the axis, and dividing by the radius makes it an angle.
  a1 -= ext / r;
  a2 += ext / r;
  // One division for each 15 degrees, with a part of one counted as whole: a sweep of 90 degrees
  // gives 6 divisions and 7 points, 91 degrees gives 7 and 8.
  int32_t m = static_cast<int32_t>(std::lround((a2 - a1) * 12.0 / kPi + 0.499)) + 1;
  // Both edges share the arrays, so each may use half the room. At least two points keep the
  // division below from being by zero.
  m = std::clamp(m, 2, kBeamOutlineRoom / 2);
  const double step = (a2 - a1) / (m - 1);
  const double outer = r + off + 0.5 * w, inner = r + off - 0.5 * w;
  for (int32_t k = 0; k < m; ++k) {
    // The inner edge is walked backward from the end, so the two edges join into one ring that
    // does not cross itself.
    const double t = a1 + k * step, u = a2 - k * step;
    x[k] = static_cast<float>(xc + outer * std::cos(t));
    y[k] = static_cast<float>(yc + outer * std::sin(t));
    x[m + k] = static_cast<float>(xc + inner * std::cos(u));
    y[m + k] = static_cast<float>(yc + inner * std::sin(u));
  }
  n = 2 * m;
}

// The order decides the answer: beams come before regions, and within each the lowest number that
// holds the pile wins. A pile under none of them, or a number outside the table, gets 0.
float GETPILETOPQ(const int32_t& ip) {
  if (ip < 1 || ip > pile_count()) return 0.0f;
  const float px = qmp::CPILE.piles[ip - 1].x, py = qmp::CPILE.piles[ip - 1].y;
  float x[kBeamOutlineRoom], y[kBeamOutlineRoom];
  for (int32_t i = 1; i <= beam_count(); ++i) {
    int32_t rec[5] = {}, section = 0;
    if (!beam_record(i, rec, section)) continue;
    const BeamSection d = beam_section(section);
    int32_t n = 0;
    FBEAMPOLY(i, n, x, y, beam_extension(d));
    if (raft_test(n, x, y, px, py)) return 1000.0f * d.level;
  }
  std::vector<float> rx(kRaftPolyRoom), ry(kRaftPolyRoom), ra(kRaftPolyRoom);
  for (int32_t r = 1; r <= region_count(); ++r) {
    int32_t n = 0;
    RAFTPOLY(r, n, rx.data(), ry.data(), ra.data(), 1, 1, kRaftPolyRoom);
    if (raft_test(std::clamp(n, 0, kRaftPolyRoom), rx.data(), ry.data(), px, py)) return region_top(r);
  }
  return 0.0f;
}

// Takes the outlines as they stand at this moment; later changes to beams or regions are not seen.
// The loops must match those of GETPILETOPQ, or one pile would get a different top when drawn
// alone.
PileTops::PileTops() {
  float x[kBeamOutlineRoom], y[kBeamOutlineRoom];
  for (int32_t i = 1; i <= beam_count(); ++i) {
    int32_t rec[5] = {}, section = 0, n = 0;
    if (!beam_record(i, rec, section)) continue;
    const BeamSection d = beam_section(section);
    FBEAMPOLY(i, n, x, y, beam_extension(d));
    beams_.Add(n, x, y, 1000.0f * d.level);
  }
  std::vector<float> rx(kRaftPolyRoom), ry(kRaftPolyRoom), ra(kRaftPolyRoom);
  for (int32_t r = 1; r <= region_count(); ++r) {
    int32_t n = 0;
    RAFTPOLY(r, n, rx.data(), ry.data(), ra.data(), 1, 1, kRaftPolyRoom);
    regions_.Add(std::clamp(n, 0, kRaftPolyRoom), rx.data(), ry.data(), region_top(r));
  }
  // Filing comes after the last Add, because the grid is sized from the extent of all the
  // outlines.
  beams_.File();
  regions_.File();
}

namespace {
// A point on the boundary counts as inside for the host's test, so a box keeps a margin.
constexpr float kBoxMargin = 1.0f;
}  // namespace

// An outline without points is still stored but gets no box, and both File and Holds pass over it.
void PileTops::Filed::Add(int32_t n, const float* x, const float* y, float top) {
  Outline o;
  o.x.assign(x, x + std::max(n, 0));
  o.y.assign(y, y + std::max(n, 0));
  o.top = top;
  if (n > 0) {
    o.x_min = *std::min_element(o.x.begin(), o.x.end()) - kBoxMargin;
    o.x_max = *std::max_element(o.x.begin(), o.x.end()) + kBoxMargin;
    o.y_min = *std::min_element(o.y.begin(), o.y.end()) - kBoxMargin;
    o.y_max = *std::max_element(o.y.begin(), o.y.end()) + kBoxMargin;
  }
  outlines.push_back(std::move(o));
}

void PileTops::Filed::File() {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool any = false;
  // Finds the box round all the outlines. With none to enclose, cells stays empty and Find answers
  // false.
  for (const Outline& o : outlines) {
    if (o.x.empty()) continue;
    x1 = any ? std::min(x1, o.x_min) : o.x_min;
    y1 = any ? std::min(y1, o.y_min) : o.y_min;
    x2 = any ? std::max(x2, o.x_max) : o.x_max;
    y2 = any ? std::max(y2, o.y_max) : o.y_max;
    any = true;
  }
  if (!any) return;
  // About as many cells as outlines, square ones.
  const double side = std::max(static_cast<double>(x2 - x1), static_cast<double>(y2 - y1));
  const int32_t across = std::clamp(static_cast<int32_t>(std::sqrt(static_cast<double>(outlines.size()))), 1, 512);
  x0 = x1;
  y0 = y1;
  // The floor of 1 keeps the divisions below from being by zero. With 100 outlines over 50000 by
  // 20000, across is 10, the cell is 5000 and the grid is 11 by 5; the extra cell each way takes
  // points on the far edge.
  cell = static_cast<float>(std::max(side / across, 1.0));
  nx = std::clamp(static_cast<int32_t>((x2 - x1) / cell) + 1, 1, 513);
  ny = std::clamp(static_cast<int32_t>((y2 - y1) / cell) + 1, 1, 513);
  cells.assign(static_cast<size_t>(nx) * static_cast<size_t>(ny), {});
  // Clamping keeps a box edge that rounds past the last cell inside the grid.
  auto at = [&](float v, float origin, int32_t count) {
    return std::clamp(static_cast<int32_t>(std::floor((v - origin) / cell)), 0, count - 1);
  };
  for (int32_t k = 0; k < static_cast<int32_t>(outlines.size()); ++k) {
    const Outline& o = outlines[static_cast<size_t>(k)];
    if (o.x.empty()) continue;
    // An outline is entered in each cell its box touches, so Find needs to look in only the cell
    // that holds the pile. Going through k in ascending order keeps the numbering's priority
    // inside a cell.
    for (int32_t j = at(o.y_min, y0, ny); j <= at(o.y_max, y0, ny); ++j)
      for (int32_t i = at(o.x_min, x0, nx); i <= at(o.x_max, x0, nx); ++i)
        cells[static_cast<size_t>(j) * static_cast<size_t>(nx) + static_cast<size_t>(i)].push_back(k);
  }
}

// Leaves top alone when it answers false. The negated comparison also turns away a coordinate that
// is not a number.
bool PileTops::Filed::Find(float px, float py, float& top) const {
  if (cells.empty() || !(px >= x0 && py >= y0)) return false;
  // The cell numbers stay in double until they are compared with nx and ny, so a far-off pile
  // cannot overflow the conversion to an integer.
  const double fi = std::floor((px - x0) / cell), fj = std::floor((py - y0) / cell);
  if (fi >= nx || fj >= ny) return false;
  // Each cell lists its outlines in their order: the first that holds the pile is the first of all.
  for (int32_t k : cells[static_cast<size_t>(fj) * static_cast<size_t>(nx) + static_cast<size_t>(fi)]) {
    if (Holds(outlines[static_cast<size_t>(k)], px, py)) {
      top = outlines[static_cast<size_t>(k)].top;
      return true;
    }
  }
  return false;
}

bool PileTops::Holds(const Outline& o, float px, float py) {
  // The box settles most misses cheaply before the host's polygon test is called.
  if (o.x.empty() || px < o.x_min || px > o.x_max || py < o.y_min || py > o.y_max) return false;
  return raft_test(static_cast<int32_t>(o.x.size()), o.x.data(), o.y.data(), px, py);
}

float PileTops::TopAt(float px, float py) const {
  float top = 0.0f;
  // The regions are searched only when no beam holds the point, as in GETPILETOPQ.
  if (beams_.Find(px, py, top) || regions_.Find(px, py, top)) return top;
  return 0.0f;
}

void DRW_PILE(const int32_t& i) {
  const int32_t count = pile_count();
  if (i == 0 && count == 0) return;
  // A whole-plan drawing in 3-D finds every pile's top from one look at the beams and regions.
  std::unique_ptr<PileTops> tops;
  // A single pile leaves tops empty, and draw_pile then uses GETPILETOPQ instead of building a
  // grid for one lookup.
  if (i == 0 && CCMPNTDRAWPARA.state != kDrawStatePlan) tops = std::make_unique<PileTops>();
  draw_items(i, count, [&](int32_t p, bool erase) {
    if (p < 1 || p > count || qmp::CPILE.piles[p - 1].pile_type <= 0) return false;
    CFG_PEN(141, 1, 1, erase ? 0 : 13, p);
    draw_pile(p, tops.get());
    if (CCMPNTDRAWPARA.state != kDrawStatePlan) return true;
    // On the plan a pile reports true only if its length is written as well; with lengths switched
    // off it returns false although its section has been drawn.
    if (CCMPNTDRAWPARA.pile_lengths != 1) return false;
    const qmp::PILE_RECORD& pile = qmp::CPILE.piles[p - 1];
    // The pen changes after the section is drawn, so the text has its own colour, or colour 0 when
    // erasing.
    CFG_PEN(141, 1, 1, erase ? 0 : 15, p);
    const std::string text = length_text(qmp::CPILE.values[p - 1]);
    CFG_TEXT(5, text.c_str(), static_cast<int32_t>(text.size()), pile.x, pile.y, label_height(), label_width(), 3, 1,
             0.0f);
    return true;
  });
}

void ERASE_PILE(const int32_t& i) { erase_items(i, [](int32_t p) { DRW_PILE(p); }); }

void DRAW_PILE(const int32_t& i) {
  const int32_t count = pile_count();
  const int32_t first = i == 0 ? 1 : i, last = i == 0 ? count : i;
  // With i = 0 and no piles, first is 1 and last is 0, so the last test ends the call before any
  // pen is set.
  if (first < 1 || last > count || first > last) return;
  const int32_t line_type = qmp::LTR_WQHVSGT_PARA.words[2] == 1 ? 1 : 3;
  SetLayerPen(GBK("桩").c_str());
  int32_t layer = 9999, lt = 0, width = 0, colour = 0, tag = 0;
  CFG_PEN(layer, lt, width, colour, tag);
  CFG_PEN(layer, line_type, width, colour, tag);
  for (int32_t p = first; p <= last; ++p) {
    const qmp::PILE_RECORD& pile = qmp::CPILE.piles[p - 1];
    float x[kPileOutlineRoom], y[kPileOutlineRoom], bulge[kPileOutlineRoom];
    int32_t n = 0;
    GETPILEPOLYARC(pile.x, pile.y, pile.angle, pile.pile_type, n, x, y, bulge, 0);
    // Two strokes cross at the centre, one along the pile's angle and one at a right angle to it.
    // Each reaches 150 to both sides, 300 in all, whatever the size of the section.
    for (double a : {static_cast<double>(pile.angle), pile.angle + kPi / 2.0}) {
      const float dx = static_cast<float>(150.0 * std::cos(a)), dy = static_cast<float>(150.0 * std::sin(a));
      CFG_LINE(pile.x - dx, pile.y - dy, pile.x + dx, pile.y + dy);
    }
    CFG_PILEGEOM(n, x, y, bulge, 1);
    // The tag is closed only when a single pile was asked for; drawing all of them makes no such
    // call.
    if (i != 0) CFG_ENDTAG();
  }
}

}  // namespace qm
