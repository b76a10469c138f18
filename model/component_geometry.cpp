// The plan geometry every component class shares: a component's frame, its outline as two long edges
// between its nodes (straight or on an arc), its lengths, the plan drawing with its name label, and
// the label point of a run of foundation beams. The host does the plane geometry (directions, side
// offsets); nothing is kept between calls.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/plane_geometry.h"
#include "blocks/component_blocks.h"
#include "components/component_names.h"
#include "model/component_store.h"
#include "model/tj_outline.h"
#include "model/tj_section.h"
#include "model/walls_on_segments.h"
#include "platform/ui/message_box.h"

namespace qm {

namespace {

// Angles are passed around in degrees while the trigonometric functions take radians: dividing by
// kDegPerRad gives radians, multiplying gives degrees.
constexpr float kPi = 3.14159265f;
constexpr float kDegPerRad = 57.295776f;

// The segment shifted sideways by a signed offset (positive to the left of its direction).
void Shifted(float x1, float y1, float x2, float y2, float offset, float& ox1, float& oy1, float& ox2, float& oy2) {
  // The outputs start as the unshifted segment, so they hold defined values when they are handed
  // to the host routine.
  ox1 = x1;
  oy1 = y1;
  ox2 = x2;
  oy2 = y2;
  CFG_CMPNTGEOMB(x1, y1, x2, y2, offset, 0, ox1, oy1, ox2, oy2);
}

float Interpolate(float start, float end, float fraction) {
  return CFG_CMPNTREAL(start, end, fraction);
}


// The point at an angle (degrees) on a circle.
void OnCircle(float xc, float yc, float r, float degrees, float& x, float& y) {
  x = xc + r * std::cos(degrees / kDegPerRad);
  y = yc + r * std::sin(degrees / kDegPerRad);
}

// Compares exactly, with no tolerance, so points that differ by a rounding error count as
// different.
bool Coincide(float x1, float y1, float x2, float y2) { return x1 == x2 && y1 == y2; }

}  // namespace

// Turns a direction into a whole-degree text angle from -89 to 90, so that labels never stand
// upside down. For example, 135.6 rounds to 136 and folds to -44, and 270 becomes 90. Only a
// positive fraction is rounded up; negative angles are cut to whole degrees by the truncation.
int32_t CHzComponent::LabelDirection(float degrees) {
  int32_t n = TruncToInt(degrees);
  if (degrees - static_cast<float>(n) > 0.49999f) ++n;
  n %= 180;
  if (n <= -89) n += 180;
  if (static_cast<float>(n) > 90.1f) n -= 180;
  return n;
}

// An arc grid is marked by a negative first axis node, and the entry after it holds the centre
// node. A result of 0 means a straight component, which is how the other methods choose between
// line and arc geometry.
int32_t CHzComponent::ArcCentreOfGrid(int32_t grid) {
  if (grid <= 0) return 0;
  const HzJanData& j = HzStore.jan;
  const int32_t p = j.GridEntry(grid);
  if (j.AxisNode(p) < 0) return j.AxisNode(p + 1);
  return 0;
}

// A negative section is a link: -7 means the section of member 7 of the same type. One link is
// followed, and an owner that is not found gives 0.
int32_t CHzComponent::OwnSection() const {
  if (ref_.section >= 0) return ref_.section;
  const HzComponentRef* owner = HzComponentStore.Member(type_, -ref_.section);
  return owner ? owner->section : 0;
}

// Collects what the outline needs: nodes, resolved section, signed offset, width and arc centre.
// An index that names no member returns the frame with its defaults, before any node is looked up.
CmpntFrame CHzComponent::GetCmpntFrame(int32_t index, float width_factor, float offset_factor) const {
  CmpntFrame f;
  const HzComponentRef* rec = index == index_ ? &ref_ : HzComponentStore.Member(type_, index);
  if (!rec) return f;
  f.node1 = rec->node1;
  f.node2 = rec->node2;
  f.section = rec->section;
  if (f.section < 0) {
    const HzComponentRef* owner = HzComponentStore.Member(type_, -f.section);
    f.section = owner ? owner->section : 0;
  }
  f.o = static_cast<float>(rec->ecc) * offset_factor;
  const CFBeamSection* beam = type_ == kTypeFoundationBeam ? TjSectionTable.fbeams.Get(f.section) : nullptr;
  // This part of the offset comes from the section and is taken off after scaling, so
  // offset_factor does not affect it.
  if (type_ == kTypeFoundationBeam && second_object_ == 0 && beam) f.o -= static_cast<float>(beam->seventh);
  if (type_ == kTypeStripFooting) {
    // The footing's offset relative to the wall it carries; a linked footing is asked with the section
    // it borrows.
    int32_t words[5] = {f.section, rec->node1, rec->node2, rec->grid, rec->ecc};
    // The factor also supplies the whole-number sign passed with the offset: 1.0 gives 1 and -1.0
    // gives -1, while anything between them truncates to 0.
    int32_t sign = TruncToInt(offset_factor);
    GETTJECPARALLELWALL(words, f.o, sign);
  }
  // A foundation beam with a second object takes its width straight from the section and ignores
  // width_factor. For the others a factor of 0 shrinks the band to a single line, which
  // GetBeamGroupPoint uses for side 0.
  if (type_ == kTypeFoundationBeam && second_object_ != 0) {
    f.w = beam ? static_cast<float>(beam->b) : 0.0f;
  } else {
    f.w = static_cast<float>(TjSectionTable.GetSectionWidth(type_, f.section)) * width_factor;
  }
  HzStore.jan.NodeXY(f.node1, f.x1, f.y1);
  HzStore.jan.NodeXY(f.node2, f.x2, f.y2);
  f.centre = ArcCentreOfGrid(rec->grid);
  return f;
}

// Treats the list as a ring around the node, so the last member is followed by the first. With {3,
// 4, 9, 2}, member 9 has next 2 and previous 4, and member 2 has next 4 and previous 9. A lone
// member is its own neighbour. When own is absent, next and prev keep the caller's values.
bool CHzComponent::FindNodeNeighbours(const int32_t* list, int32_t own, int32_t reverse, int32_t& next,
                                      int32_t& prev) {
  // The count is limited to 19 because a record has 20 words, the first being the count itself.
  const int32_t n = std::clamp(list[0], 0, 19);
  for (int32_t i = 1; i <= n; ++i) {
    if (list[i] != own) continue;
    next = list[i == n ? 1 : i + 1];
    prev = list[i == 1 ? n : i - 1];
    if (reverse) std::swap(next, prev);
    return true;
  }
  return false;
}

// Fills the outline that the length and drawing methods read. On a straight component points 1-2
// are edge b, 3-4 edge a, and 5-8 the gap corners. On an arc X holds angles in degrees instead,
// while Y[1] and Y[2] hold the radii of edges b and a. Readers must therefore check centre before
// using X and Y as coordinates.
void CHzComponent::GetPlanOutline(int32_t wall_mode, float gap_start, float gap_end, float end_extension,
                                  float width_factor, float offset_factor, const ShapeTable* shapes,
                                  PlanOutline& out) {
  out = PlanOutline{};
  CmpntFrame f = GetCmpntFrame(index_, width_factor, offset_factor);
  out.centre = f.centre;
  // An extension of exactly 1.0 is a code for half the width; any other value is used as a length.
  const float e = end_extension == 1.0f ? f.w / 2.0f : end_extension;

  if (f.centre == 0) {
    float x1 = f.x1, y1 = f.y1, x2 = f.x2, y2 = f.y2;
    if (e > 0.0f) {
      // Coincident nodes have no axis to lengthen.
      float len = GetPointDistance(x1, y1, x2, y2);
      if (len > 0.0f) {
        x1 += (x1 - x2) / len * e;
        y1 += (y1 - y2) / len * e;
        // The start has already moved, so the length is measured again before the end is pushed
        // out. From 0 to 10 with e = 2, the start goes to -2, the length becomes 12, and the end
        // goes to 10 + 12 / 12 * 2 = 12.
        len = GetPointDistance(x1, y1, x2, y2);
        x2 += (x2 - x1) / len * e;
        y2 += (y2 - y1) / len * e;
      }
    }
    // The offset moves both edges together. With a width of 400 and an offset of 50, edge a lies
    // at 250 and edge b at -150 from the axis.
    Shifted(x1, y1, x2, y2, f.w / 2.0f + f.o, out.X[3], out.Y[3], out.X[4], out.Y[4]);
    Shifted(x1, y1, x2, y2, f.o - f.w / 2.0f, out.X[1], out.Y[1], out.X[2], out.Y[2]);
    if (wall_mode == 1 && gap_end > 0.0f) {
      // The gap is measured from the first node itself, not from the lengthened end, so it stays
      // in place whatever the end extension is.
      const float len = GetPointDistance(f.x1, f.y1, f.x2, f.y2);
      if (len > 0.0f) {
        const float ux = (f.x2 - f.x1) / len, uy = (f.y2 - f.y1) / len;
        const float gx1 = f.x1 + ux * gap_start, gy1 = f.y1 + uy * gap_start;
        const float gx2 = f.x1 + ux * gap_end, gy2 = f.y1 + uy * gap_end;
        Shifted(gx1, gy1, gx2, gy2, f.o - f.w / 2.0f, out.X[5], out.Y[5], out.X[6], out.Y[6]);
        Shifted(gx1, gy1, gx2, gy2, f.w / 2.0f + f.o, out.X[7], out.Y[7], out.X[8], out.Y[8]);
      }
    }
  } else {
    float cx = 0.0f, cy = 0.0f;
    HzStore.jan.NodeXY(f.centre, cx, cy);
    const float r = GetPointDistance(cx, cy, f.x1, f.y1);
    // On an arc the offset and half width change the radius, a positive offset moving the band
    // outward.
    const float ra = r + f.o + f.w / 2.0f;
    const float rb = r + f.o - f.w / 2.0f;
    float a1 = host_direction(cx, cy, f.x1, f.y1);
    float a2 = host_direction(cx, cy, f.x2, f.y2);
    if (e > 0.0f && r > 0.0f) {
      // An arc length divided by the radius is an angle in radians: 500 on a radius of 5000 is
      // 0.1, or about 5.73 degrees, at each end.
      a1 -= e / r * kDegPerRad;
      a2 += e / r * kDegPerRad;
    }
    float px, py;
    // Each angle is turned into a point and read back, so that an angle changed by the extension
    // returns to the form host_direction gives.
    OnCircle(cx, cy, rb, a1, px, py);
    out.X[1] = host_direction(cx, cy, px, py);
    OnCircle(cx, cy, rb, a2, px, py);
    out.X[2] = host_direction(cx, cy, px, py);
    OnCircle(cx, cy, ra, a1, px, py);
    out.X[3] = host_direction(cx, cy, px, py);
    OnCircle(cx, cy, ra, a2, px, py);
    out.X[4] = host_direction(cx, cy, px, py);
    // An arc that crosses zero gets a negative start so that its angles rise: 350 to 10 becomes
    // -10 to 10.
    if (out.X[1] - out.X[2] > 180.0f) out.X[1] -= 360.0f;
    if (out.X[3] - out.X[4] > 180.0f) out.X[3] -= 360.0f;
    out.Y[1] = rb;
    out.Y[2] = ra;
    if (wall_mode == 1 && gap_end > 0.0f && r > 0.0f) {
      // The gap angles also start at the node's own direction. One pair serves both edges, since
      // the gap's sides are radial.
      const float node_angle = host_direction(cx, cy, f.x1, f.y1);
      out.X[5] = node_angle + gap_start / r * kDegPerRad;
      out.X[6] = node_angle + gap_end / r * kDegPerRad;
    }
    // An edge whose start angle still lies beyond its end has its code cleared, which turns off
    // its drawing through the flags set at the end.
    if (out.X[1] > out.X[2]) out.code_b = 0;
    if (out.X[3] > out.X[4]) out.code_a = 0;
  }

  // Joints: the members meeting at each end. The model gives none besides the member itself, so
  // its ends stay square; this search is where trimming against neighbours would begin.
  int32_t record[20] = {};
  for (int32_t node : {f.node1, f.node2}) {
    GetSectionRecord(record, node);
    int32_t next = index_, prev = index_;
    FindNodeNeighbours(record, index_, f.centre != 0 ? 1 : 0, next, prev);
  }
  (void)shapes;
  out.edge_a = out.code_a != 0 ? 1 : 0;
  out.edge_b = out.code_b != 0 ? 1 : 0;
}

float CHzComponent::GetPointDistance(float x1, float y1, float x2, float y2) {
  return std::sqrt(std::fabs((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2)));
}

float CHzComponent::GetNodeDistance(int32_t a, int32_t b) const {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  HzStore.jan.NodeXY(a, x1, y1);
  HzStore.jan.NodeXY(b, x2, y2);
  return GetPointDistance(x1, y1, x2, y2);
}

// Averages the lengths of the two long edges. For an arc each edge contributes its radius times
// its sweep, and Y[1] and Y[2] are read as radii.
float CHzComponent::GetOutlineLength(int32_t arc, const float* X, const float* Y) const {
  if (arc == 0) return (GetPointDistance(X[1], Y[1], X[2], Y[2]) + GetPointDistance(X[3], Y[3], X[4], Y[4])) / 2.0f;
  auto span = [](float a, float b) {
    float s = b / kDegPerRad - a / kDegPerRad;
    // An end angle below the start means the arc crosses zero: 350 to 10 gives -340 degrees, plus
    // a full turn 20. Equal angles give a length of 0.
    if (b < a) s += 2.0f * kPi;
    return s;
  };
  return 0.5f * (Y[2] * span(X[3], X[4]) + Y[1] * span(X[1], X[2]));
}

// Averages the axis length with each edge's length, weighting the two sides by half the width less
// or plus the eccentricity. With equal edge and axis lengths the result is that same length.
float CHzComponent::GetEccentricLength(int32_t centre, const float* X, const float* Y) const {
  const float e = static_cast<float>(ref_.ecc);
  if (centre == 0) {
    const float w1 = GetPointDistance(X[1], Y[1], X[3], Y[3]);
    const float w2 = GetPointDistance(X[2], Y[2], X[4], Y[4]);
    const float w = (w1 + w2) / 2.0f;
    const float l0 = GetNodeDistance(ref_.node1, ref_.node2);
    // A component without width has one line, its axis.
    if (w <= 0.0f) return l0;
    const float l1 = GetPointDistance(X[3], Y[3], X[4], Y[4]);
    const float l2 = GetPointDistance(X[1], Y[1], X[2], Y[2]);
    // With w = 400, e = 100, axis 5000, edge a 4800 and edge b 5200, this gives (100 * 9800 + 300
    // * 10200) / 800 = 5050. The division is why zero width returns earlier.
    return ((w / 2.0f - e) * (l0 + l1) + (w / 2.0f + e) * (l0 + l2)) / (2.0f * w);
  }
  float cx = 0, cy = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  HzStore.jan.NodeXY(centre, cx, cy);
  HzStore.jan.NodeXY(ref_.node1, x1, y1);
  HzStore.jan.NodeXY(ref_.node2, x2, y2);
  const float d = Y[2] - Y[1];
  const float ta = host_direction(cx, cy, x1, y1);
  float tb = host_direction(cx, cy, x2, y2);
  // Keeps the sweep between the nodes from being negative when the arc crosses zero.
  if (tb < ta) tb += 360.0f;
  auto span = [](float a, float b) {
    float s = (b - a) / kDegPerRad;
    if (s < 0.0f) s += 2.0f * kPi;
    return s;
  };
  const float s1 = span(X[1], X[2]);
  const float s2 = span(X[3], X[4]);
  // A band without depth is one arc.
  if (d <= 0.0f) return Y[1] * s1;
  // This is the length along the axis arc, whose radius is found from the outer one. With radii
  // 4800 and 5200 and e = 100 it is 5200 - (200 - 100) = 5100, which lies 300 from the inner edge
  // and 100 from the outer; those distances are the weights below.
  const float b = (tb - ta) * (Y[2] - (d / 2.0f - e)) * kPi / 180.0f;
  return ((b + Y[1] * s1) * (d / 2.0f + e) + (d / 2.0f - e) * (b + Y[2] * s2)) / (2.0f * d);
}

// Multiplies the mean distance of the two nodes from the centre by the counter-clockwise sweep
// from the first to the second. Without a centre it is the straight distance between the nodes.
float CHzComponent::GetArcAxisLength(int32_t centre) const {
  if (centre == 0) return GetNodeDistance(ref_.node1, ref_.node2);
  float cx = 0, cy = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  HzStore.jan.NodeXY(centre, cx, cy);
  HzStore.jan.NodeXY(ref_.node1, x1, y1);
  HzStore.jan.NodeXY(ref_.node2, x2, y2);
  const float r = (GetPointDistance(cx, cy, x1, y1) + GetPointDistance(cx, cy, x2, y2)) / 2.0f;
  float sweep = std::atan2(y2 - cy, x2 - cx) - std::atan2(y1 - cy, x1 - cx);
  // atan2 jumps at 180 degrees, so 170 to -170 comes out as -340 and is corrected to 20. Nodes in
  // the same direction count as a full circle.
  if (sweep <= 0.0f) sweep += 2.0f * kPi;
  return r * sweep;
}

// Levels are numbered from 1. When there is no table or n is outside it, level is left as it was,
// so the caller must test the result.
bool CHzComponent::GetWallBottomLevel(int32_t n, float& level) {
  if (!HzStore.wall_elv || n < 1 || n > HzStore.wall_elv_count) return false;
  level = HzStore.wall_elv[n - 1];
  return true;
}

// Follows the same rule as GetWallBottomLevel, with the FWA table and its own count.
bool CHzComponent::GetFwaBottomLevel(int32_t n, float& level) {
  if (!HzStore.fwa_elv || n < 1 || n > HzStore.fwa_elv_count) return false;
  level = HzStore.fwa_elv[n - 1];
  return true;
}

// Draws the outline made by GetPlanOutline in order: long edges with any gap, end caps, joint
// lines, then the name. The edge flags decide which long edges appear, and a gap is considered
// only in wall mode 1.
void CHzComponent::DrawPlanComponent(const PlanOutline& o, int32_t wall_mode, float gap_size) {
  const float* X = o.X;
  const float* Y = o.Y;
  const bool gap = wall_mode == 1 && gap_size >= 1.0f;
  // Corner points; for an arc they lie on the radii at the edge angles.
  float px[13], py[13];
  // The end caps below use these copies, so one pair of line calls serves both straight and arc
  // components.
  std::copy(X, X + 13, px);
  std::copy(Y, Y + 13, py);
  float cx = 0.0f, cy = 0.0f;
  if (o.centre != 0) {
    HzStore.jan.NodeXY(o.centre, cx, cy);
    OnCircle(cx, cy, Y[1], X[1], px[1], py[1]);
    OnCircle(cx, cy, Y[1], X[2], px[2], py[2]);
    OnCircle(cx, cy, Y[2], X[3], px[3], py[3]);
    OnCircle(cx, cy, Y[2], X[4], px[4], py[4]);
  }

  if (o.centre == 0) {
    if (!gap) {
      if (o.edge_a == 1) CFG_LINE(X[3], Y[3], X[4], Y[4]);
      if (o.edge_b == 1) CFG_LINE(X[1], Y[1], X[2], Y[2]);
    } else {
      // A gap that begins right at the start corner leaves no stub there. The test on edge a
      // decides for both edges.
      if (!Coincide(X[3], Y[3], X[7], Y[7])) {
        if (o.edge_a == 1) CFG_LINE(X[3], Y[3], X[7], Y[7]);
        if (o.edge_b == 1) CFG_LINE(X[5], Y[5], X[1], Y[1]);
      }
      if (!Coincide(X[4], Y[4], X[8], Y[8])) {
        if (o.edge_a == 1) CFG_LINE(X[4], Y[4], X[8], Y[8]);
        if (o.edge_b == 1) CFG_LINE(X[6], Y[6], X[2], Y[2]);
      }
      // These two lines close the sides of the opening across the wall's thickness, and are drawn
      // only when both long edges are.
      if (o.edge_a == 1 && o.edge_b == 1) {
        CFG_LINE(X[7], Y[7], X[5], Y[5]);
        CFG_LINE(X[8], Y[8], X[6], Y[6]);
      }
    }
  } else {
    if (!(gap_size > 0.0f && wall_mode == 1)) {
      if (o.edge_a == 1) CFG_ARC(cx, cy, Y[2], X[3], X[4]);
      if (o.edge_b == 1) CFG_ARC(cx, cy, Y[1], X[1], X[2]);
    } else {
      auto part = [&](float r, float a1, float a2) {
        // A gap that reaches or passes an end gives a stub with no sweep or a reversed one, which
        // is skipped rather than drawn around the circle.
        if (a1 < a2 && a2 - a1 < 270.0f) CFG_ARC(cx, cy, r, a1, a2);
      };
      if (o.edge_a == 1) {
        part(Y[2], X[3], X[5]);
        part(Y[2], X[6], X[4]);
      }
      if (o.edge_b == 1) {
        part(Y[1], X[1], X[5]);
        part(Y[1], X[6], X[2]);
      }
      if (o.edge_a == 1 && o.edge_b == 1) {
        for (float a : {X[5], X[6]}) {
          float ax, ay, bx, by;
          OnCircle(cx, cy, Y[1], a, ax, ay);
          OnCircle(cx, cy, Y[2], a, bx, by);
          CFG_LINE(ax, ay, bx, by);
        }
      }
    }
  }

  // An open end gets neither its cap nor its joint lines. The joint lines run from the corners to
  // points 9 to 12 and apply to straight components only.
  if (!o.start_open && o.start_cap == 1) CFG_LINE(px[3], py[3], px[1], py[1]);
  if (!o.end_open && o.end_cap == 1) CFG_LINE(px[4], py[4], px[2], py[2]);
  if (o.centre == 0) {
    if (!o.start_open) {
      if (o.joints[0] == 1) CFG_LINE(X[3], Y[3], X[9], Y[9]);
      if (o.joints[1] == 1) CFG_LINE(X[1], Y[1], X[11], Y[11]);
    }
    if (!o.end_open) {
      if (o.joints[2] == 1) CFG_LINE(X[4], Y[4], X[10], Y[10]);
      if (o.joints[3] == 1) CFG_LINE(X[2], Y[2], X[12], Y[12]);
    }
  }

  // The name label.
  const ComponentDrawParaBlock& ls = CCMPNTDRAWPARA;
  using NameRoutine = void (*)(int32_t&, char*, int32_t);
  NameRoutine routine = nullptr;
  const char* fallback = nullptr;
  if (type_ == kTypeStripFooting && ls.tj_names == 1) {
    routine = GETTJNAME;
    fallback = "TJ-%d";
  } else if (type_ == kTypeFoundationBeam && second_object_ == 0 && ls.fbeam_names == 1) {
    routine = GETFBEAMNAME;
    fallback = "DL-%d";
  } else if (type_ == kTypeTieBeam && ls.lbeam_names == 1) {
    routine = GETLBEAMNAME;
    fallback = "LL-%d";
  } else if (type_ == kTypeWallBeam && ls.qbeam_names == 1) {
    routine = GETQBEAMNAME;
    fallback = "QL-%d";
  }
  // Types without a name routine, and types whose names are switched off, end here with their
  // lines already drawn.
  if (!routine) return;

  float lx, ly, dir;
  if (o.centre != 0) {
    float x1 = X[1], x2 = X[2];
    // Brings the end angle past the start so the midpoint lies on the arc: 350 and 10 become 350
    // and 370, with the middle at 360 rather than 180.
    if (x2 < x1) {
      x2 += 360.0f;
    } else if (x2 > x1 + 360.0f) {
      x2 -= 360.0f;
    }
    const float m = (x1 + x2) / 2.0f;
    // Below the centre the inner radius has the larger y, above it the outer one, so the label
    // sits on the side of the band with the greater y. The text then follows the tangent, 90
    // degrees from the radius.
    OnCircle(cx, cy, std::sin(m / kDegPerRad) < 0.0f ? Y[1] : Y[2], m, lx, ly);
    dir = m + 90.0f;
  } else {
    lx = (X[3] + X[4]) / 2.0f;
    ly = (Y[3] + Y[4]) / 2.0f;
    if (GetPointDistance(X[3], Y[3], X[4], Y[4]) > 0.001f) {
      dir = host_direction(X[1], Y[1], X[2], Y[2]);
    } else if (GetPointDistance(X[1], Y[1], X[2], Y[2]) > 0.001f) {
      dir = host_direction(X[3], Y[3], X[4], Y[4]);
    } else {
      dir = 0.0f;
    }
  }
  float angle = static_cast<float>(LabelDirection(dir));

  // Links are resolved first, so a linked component shows the name of the section it borrows.
  int32_t section = OwnSection();
  char buffer[20];
  std::memset(buffer, ' ', sizeof buffer);
  routine(section, buffer, 20);
  // The name comes back in a blank-filled buffer that may have no terminator, so its length is
  // bounded by the buffer and the blanks at both ends are cut.
  std::string name(buffer, strnlen(buffer, sizeof buffer));
  const size_t first = name.find_first_not_of(' ');
  name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
  // A blank name falls back to the type's prefix and section number, such as TJ-3 for a strip
  // footing of section 3.
  if (name.empty()) {
    char text[32];
    std::snprintf(text, sizeof text, fallback, section);
    name = text;
  }

  int32_t halign = 2, valign = 1;
  // When another wall beam matches this one, the section levels choose the alignment: 3 for a beam
  // at or below the other, 1 for one above. Beams at different levels thus get different values. A
  // missing section counts as level 0, and with several matches the last one decides.
  if (type_ == kTypeWallBeam) {
    halign = 1;
    const CBeamSection* own = TjSectionTable.qbeams.Get(section);
    for (int32_t i = 1; i <= HzComponentStore.GetHzComponentTypeCount(kTypeWallBeam); ++i) {
      if (i == index_) continue;
      const HzComponentRef* other = HzComponentStore.Member(kTypeWallBeam, i);
      if (!other->Matches(ref_)) continue;
      const CBeamSection* s = TjSectionTable.qbeams.Get(other->section);
      const float mine = own ? own->level : 0.0f;
      const float theirs = s ? s->level : 0.0f;
      halign = mine <= theirs ? 3 : 1;
    }
  }
  char field[80];
  std::memset(field, ' ', sizeof field);
  const int32_t len = static_cast<int32_t>(std::min(name.size(), sizeof field));
  std::memcpy(field, name.data(), static_cast<size_t>(len));
  CFG_TEXT(len, field, 80, lx, ly, ls.label_size1 * 100.0f, ls.label_size2 * 100.0f, halign, valign, angle);
}

// Finds a point and a text direction for a run of beams, taking the run's start from the first
// beam and its end from the last. A single beam answers for itself through GetXyAndAw. If either
// beam cannot be made, the outputs keep the caller's values.
void CHzComponent::GetBeamGroupPoint(int32_t first, int32_t last, int32_t side, int32_t position, float& x, float& y,
                                     float& direction) {
  const int32_t t = kTypeFoundationBeam;
  if (first == last) {
    if (auto beam = HzComponentStore.MakeComponent(t, first)) beam->GetXyAndAw(side, position, x, y, direction);
    return;
  }
  auto a = HzComponentStore.MakeComponent(t, first);
  auto b = HzComponentStore.MakeComponent(t, last);
  if (!a || !b) return;
  const float fw = side == 0 ? 0.0f : 1.0f;
  PlanOutline oa, ob;
  a->GetPlanOutline(0, 0.0f, 0.0f, 0.0f, fw, 1.0f, nullptr, oa);
  const bool arc = oa.centre != 0;
  if (arc) {
    float x2 = oa.X[2];
    if (x2 < oa.X[1]) x2 += 360.0f;
    if (x2 > oa.X[1] + 360.0f) x2 -= 360.0f;
    // The tangent at the middle of the first beam, found after bringing its end angle past the
    // start.
    direction = (oa.X[1] + x2) / 2.0f + 90.0f;
  } else if (GetPointDistance(oa.X[3], oa.Y[3], oa.X[4], oa.Y[4]) > 0.001f) {
    direction = host_direction(oa.X[1], oa.Y[1], oa.X[2], oa.Y[2]);
  } else if (GetPointDistance(oa.X[1], oa.Y[1], oa.X[2], oa.Y[2]) > 0.001f) {
    direction = host_direction(oa.X[3], oa.Y[3], oa.X[4], oa.Y[4]);
  } else {
    direction = 0.0f;
  }
  direction = static_cast<float>(LabelDirection(direction));

  b->GetPlanOutline(0, 0.0f, 0.0f, 0.0f, fw, 1.0f, nullptr, ob);
  // Beams on different centres only raise a message; the calculation goes on with the first beam's
  // centre and radius.
  if (ob.centre != oa.centre) {
    char text[128];
    std::snprintf(text, sizeof text, GBK("基础梁%d和基础梁%d不在同一轴线上!").c_str(), first, last);
    qmp::MessageBoxGbk(text, GBK("Quillmar"), qmp::MsgBoxStyle::Ok);
  }

  // Sides 0 and 1 read edge a and side 2 reads edge b. Any other side, or a position outside 1 to
  // 4, leaves x and y untouched although direction has been set.
  const bool edge_a = side == 0 || side == 1;
  if ((side >= 0 && side <= 2) && position >= 1 && position <= 4) {
    if (!arc) {
      const float sx = edge_a ? oa.X[3] : oa.X[1], sy = edge_a ? oa.Y[3] : oa.Y[1];
      const float ex = edge_a ? ob.X[4] : ob.X[2], ey = edge_a ? ob.Y[4] : ob.Y[2];
      // Indexed directly by position, so entry 0 is a filler: 1 is the start, 2 the middle, 3 the
      // end and 4 a third of the way along.
      const float fraction[] = {0.0f, 0.0f, 0.5f, 1.0f, 1.0f / 3.0f};
      if (position == 1) {
        x = sx;
        y = sy;
      } else if (position == 3) {
        x = ex;
        y = ey;
      } else {
        x = Interpolate(sx, ex, fraction[position]);
        y = Interpolate(sy, ey, fraction[position]);
      }
    } else {
      float cx = 0.0f, cy = 0.0f;
      HzStore.jan.NodeXY(oa.centre, cx, cy);
      const float r = edge_a ? oa.Y[2] : oa.Y[1];
      const float start = edge_a ? oa.X[3] : oa.X[1];
      float end = edge_a ? ob.X[4] : ob.X[2];
      if (end < start) end += 360.0f;
      // With a start of 350 and an end of 20 raised to 380, position 2 lies at 365 and position 4
      // at 360.
      const float at[] = {0.0f, start, (start + end) / 2.0f, end, start + (end - start) / 3.0f};
      OnCircle(cx, cy, r, at[position], x, y);
      // On an arc this replaces the upright label direction found above with one square to the
      // radius at the chosen point. At 30 degrees it gives -60, which the last step turns into
      // 300.
      direction = at[position] - 90.0f;
    }
  }
  // Negative results are raised by a full turn, so an upright label angle of -44 is returned as
  // 316.
  if (direction < 0.0f) direction += 360.0f;
}

}  // namespace qm
