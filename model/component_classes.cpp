// The component classes by type. Each object lives for one query or drawing: it runs the shared plan
// geometry with its class's parameters, or sweeps its section's profile along its axis in 3-D.
#include "model/component_classes.h"

#include <algorithm>
#include <cmath>

#include "base/cfg.h"
#include "blocks/component_blocks.h"
#include "blocks/data_blocks.h"
#include "components/base_elevations.h"
#include "model/tj_outline.h"
#include "model/walls_on_segments.h"

namespace qm {

// Answers plan queries and draws components, one class per component type. Each MeasuredOutline
// calls the shared plan geometry with its class's own arguments, and the templates below turn that
// outline into points, a length or a plan drawing. For 3-D, a class looks up its section, builds a
// profile and passes it to Sweep, which follows the straight axis or the grid line's arc. Draw
// chooses between the two by the state in CCMPNTDRAWPARA, except for slab bands. The static
// section-record maps and NodePairMap are shared by all objects, so they have to be filled before
// the queries that read them.
CSectionRecordMap CHzTj::section_records;
CSectionRecordMap CHzWa::section_records;
CSectionRecordMap CHzFBeam::section_records;
CSectionRecordMap CHzDl::section_records;
CSectionRecordMap CHzSlabBand::section_records;
CSectionRecordMap CHzQl::section_records;
CSectionRecordMap CHzFwa::section_records;
CNodePairMap NodePairMap;
// Empties every static map of this code together. A class that gains its own map must be added to
// the list, or its old records outlive the clearing.
const ModuleStatePiece kClassMapsPiece("section-record maps and wall gaps", [] {
  for (CSectionRecordMap* m : {&CHzTj::section_records, &CHzWa::section_records, &CHzFBeam::section_records,
                               &CHzDl::section_records, &CHzSlabBand::section_records, &CHzQl::section_records,
                               &CHzFwa::section_records})
    m->Clear();
  NodePairMap.Clear();
});

namespace {

constexpr float kDegPerRad = 57.2957764f;
// The host's colour word of brick in 3-D, passed on unchanged.
constexpr int32_t kBrickColour = 268747361;

void Register(CHzComponent& c, const int32_t* table, int32_t table_count) {
  // The table is kept by pointer, so it must outlive the component.
  c.related_table_ = table;
  c.related_count_ = table_count;
}

// The outline slots 0..12 as 13 interleaved (x, y) pairs.
void ToPairs(const PlanOutline& o, float* points) {
  // Writes points[2] to points[25], so the caller needs room for 26 floats and finds the first two
  // as they were. Slot 3, for example, lands in points[6] and points[7].
  for (int i = 0; i <= 12; ++i) {
    if (i == 0) continue;  // the plan geometry gives slot 0 no value
    points[2 * i] = o.X[i];
    points[2 * i + 1] = o.Y[i];
  }
}

void Pen(int32_t layer, int32_t colour) {
  CFG_PEN(layer, 1, 1, colour, 1);
}

// Lengths by kind: 1 the nodes' distance, 2 the mean of the long edges, 3 the eccentric centre line.
float BeamLength(CHzComponent& c, const PlanOutline& o, int32_t kind) {
  switch (kind) {
    case 1:
      return c.GetNodeDistance(c.ref_.node1, c.ref_.node2);
    case 2:
      return c.GetOutlineLength(o.centre, o.X, o.Y);
    case 3:
      return c.GetEccentricLength(o.centre, o.X, o.Y);
    default:
      return 0.0f;
  }
}

// The two plan queries every class answers from the outline it measures (none without a section).
template <class Component>
void QxjdOf(Component& c, float* points) {
  PlanOutline o;
  // Without a section the caller's points stay untouched, so they need values beforehand if they
  // are read regardless.
  if (c.MeasuredOutline(o)) ToPairs(o, points);
}

template <class Component>
float BeamLengthOf(Component& c, int32_t kind) {
  PlanOutline o;
  return c.MeasuredOutline(o) ? BeamLength(c, o, kind) : 0.0f;
}

// Draws the outline its queries measure on the plan, its solid in 3-D; nothing without a section.
template <class Component>
void DrawMeasuredOr3D(Component& c) {
  PlanOutline o;
  if (CCMPNTDRAWPARA.state == kDrawStatePlan) {
    if (c.MeasuredOutline(o)) c.DrawPlanComponent(o, 0, 0.0f);
  } else if (CCMPNTDRAWPARA.state == kDrawState3D && c.OwnSection() > 0) {
    c.Draw3D();
  }
}

// Sweeps a profile along the component's axis: straight from node to node, shifted sideways by the
// offset, or round the arc of its grid line.
void Sweep(const CHzComponent& c, SweepProfile& p, float base_z, float offset, float arc_side) {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  HzStore.jan.NodeXY(c.ref_.node1, x1, y1);
  HzStore.jan.NodeXY(c.ref_.node2, x2, y2);
  int32_t n = p.Count();
  if (n < 2) return;
  const int32_t centre = CHzComponent::ArcCentreOfGrid(c.ref_.grid);
  if (centre == 0) {
    float sx = x1, sy = y1, ex = x2, ey = y2;
    CFG_CMPNTGEOMB(x1, y1, x2, y2, offset, 1, sx, sy, ex, ey);
    CFG_FACE3D(n, p.u.data(), p.v.data(), sx, sy, base_z, ex, ey, base_z, 1.0f, 32);
    return;
  }
  float cx = 0, cy = 0;
  HzStore.jan.NodeXY(centre, cx, cy);
  float r = CHzComponent::GetPointDistance(cx, cy, x1, y1);
  float a1 = std::atan2(y1 - cy, x1 - cx);
  float a2 = std::atan2(y2 - cy, x2 - cx);
  // Makes the sweep run with rising angle from node 1 to node 2. Ends at 300 and 30 degrees become
  // 300 and 390; equal angles give a full turn.
  if (a2 <= a1) a2 += 2.0f * 3.14159265f;
  a1 *= kDegPerRad;
  a2 *= kDegPerRad;
  CFG_CMPNTFACE(n, p.u.data(), p.v.data(), cx, cy, base_z, r, a1, a2, arc_side, 1);
}

// A closed outline as a profile: the leading entry, the points, the first point again.
SweepProfile ClosedProfile(const OutlinePoints& out, float lead_u, float lead_v) {
  // Entry 0 is the leading entry and not a corner, so n points give n + 2 entries: 4 corners make
  // 6. The outline must hold at least one point, because point 1 is read to close it; callers test
  // the count first.
  SweepProfile p;
  p.Add(lead_u, lead_v);
  for (int i = 1; i <= out.n; ++i) p.Add(out.X(i), out.Y(i));
  p.Add(out.X(1), out.Y(1));
  return p;
}

}  // namespace

// The base lies at v = 0 and is centred on the axis. For b = 300 and h = 500 the corners after the
// leading entry are (150, 0), (150, 500), (-150, 500), (-150, 0) and (150, 0) again.
SweepProfile RectangleProfile(float b, float h) {
  SweepProfile p;
  p.u = {0.0f, b / 2.0f, b / 2.0f, -b / 2.0f, -b / 2.0f, b / 2.0f};
  p.v = {0.0f, 0.0f, h, h, 0.0f, 0.0f};
  return p;
}

// The result is a count followed by that many values. When the key is missing or its count is not
// positive, the component stands for itself as {1, own_index}. The cap of 19 values means that the
// caller's record needs room for 20 words.
void SectionRecordFromMap(const CSectionRecordMap& map, int32_t own_index, int32_t* record, int32_t key) {
  const CSectionRecordMap::Record* found = map.Find(key);
  if (!found || (*found)[0] <= 0) {
    record[0] = 1;
    record[1] = own_index;
    return;
  }
  const int32_t n = std::min((*found)[0], 19);
  record[0] = n;
  for (int32_t i = 1; i <= n; ++i) record[i] = (*found)[static_cast<size_t>(i)];
}

// ---- node-pair map ----

int CNodePairMap::Slot(int32_t i, int32_t j, int32_t k) {
  // The hash is symmetric in i and j, so both orders of a pair reach the same slot, as Find needs.
  // For nodes 3 and 5 with k = 2 it is 2 * 8 + 15 = 31, which is slot 14. The unsigned type keeps
  // the remainder from being negative.
  const uint32_t h = static_cast<uint32_t>(k) * static_cast<uint32_t>(i + j) +
                     static_cast<uint32_t>(i) * static_cast<uint32_t>(j);
  return static_cast<int>(h % 17u);
}

// The pair matches in either order, but the gap comes back as it was stored, with start and end
// not exchanged for a reversed pair. On a miss, gap is left as the caller set it.
bool CNodePairMap::Find(int32_t i, int32_t j, int32_t k, Gap& gap) const {
  for (const Entry& e : slots_[Slot(i, j, k)]) {
    if (e.k == k && ((e.i == i && e.j == j) || (e.i == j && e.j == i))) {
      gap = e.gap;
      return true;
    }
  }
  return false;
}

// Nothing checks for an entry with the same key. Find stops at the first match, so the earliest
// insertion stays in force until Clear.
void CNodePairMap::Insert(int32_t i, int32_t j, int32_t k, Gap gap) { slots_[Slot(i, j, k)].push_back({i, j, k, gap}); }

void CNodePairMap::Clear() {
  for (auto& s : slots_) s.clear();
}

// ---- strip footing ----

CHzTj::CHzTj(const HzComponentRef& ref, int32_t type_count, int32_t index, int32_t type, const int32_t* table,
             int32_t table_count)
    : CHzComponent(ref, type_count, index, type) {
  Register(*this, table, table_count);
}

void CHzTj::GetSectionRecord(int32_t* record, int32_t key) { SectionRecordFromMap(section_records, index_, record, key); }

ShapeTable CHzTj::FootingTable() const {
  ShapeTable table;
  const int32_t* t4 = HzStore.icom.t4;
  // The model reader's cap-kind table holds 500 records of 23 words.
  const int32_t n = HzStore.icom.c4 ? std::clamp(*HzStore.icom.c4, 0, 500) : 0;
  if (!t4) return table;
  for (int32_t j = 0; j < n; ++j) {
    // One row is made per record, in the same order. Only words 1 and 6 of the record are carried
    // over, to entries 3 and 4; entries 1 and 2 are fixed and the others stay 0.
    std::array<float, 20> rec{};
    rec[1] = 2.0f;
    rec[2] = 4.0f;
    rec[3] = static_cast<float>(t4[23 * j + 1]);
    rec[4] = static_cast<float>(t4[23 * j + 6]);
    table.push_back(rec);
  }
  return table;
}

// A false return leaves the outline unset, so callers must test it before they read any slot.
bool CHzTj::MeasuredOutline(PlanOutline& o) {
  if (OwnSection() <= 0) return false;
  ShapeTable table = FootingTable();
  GetPlanOutline(0, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, &table, o);
  return true;
}

void CHzTj::GetQxjd(float* points) { QxjdOf(*this, points); }

// The kinds are numbered differently from those in BeamLength: the eccentric length is 1 here and
// 3 there, and 3 here is the arc axis length. A kind number cannot be carried over between a strip
// footing and the other classes.
float CHzTj::GetHcLength(int32_t kind) {
  PlanOutline o;
  if (!MeasuredOutline(o)) return 0.0f;
  switch (kind) {
    case 1:
      return GetEccentricLength(o.centre, o.X, o.Y);
    case 2:
      return GetOutlineLength(o.centre, o.X, o.Y);
    case 3:
      return GetArcAxisLength(o.centre);
    default:
      return 0.0f;
  }
}

void CHzTj::Draw() { DrawMeasuredOr3D(*this); }

void CHzTj::Draw3D() {
  const int32_t id = OwnSection();
  CTjSectionBase* sec = TjSectionTable.FindTjSection(id);
  if (!sec) return;
  int32_t words[5] = {id, ref_.node1, ref_.node2, ref_.grid, ref_.ecc};
  float ecc = static_cast<float>(ref_.ecc);
  int32_t sign = 1;
  GETTJECPARALLELWALL(words, ecc, sign);
  const float ec = static_cast<float>(sec->GetEc());
  const float b = static_cast<float>(sec->GetB());
  // The bottom value is scaled by 1000 to match the section's sizes, so -1.5 becomes -1500.
  const float z0 = 1000.0f * sec->GetBottomValue();
  const int32_t kind = sec->GetKind();
  const float h = static_cast<float>(sec->GetH());

  // A straight footing's profile is mirrored across the axis before it is swept.
  auto sweep = [&](SweepProfile p, float base_z) {
    // The loop starts at 1 because entry 0 is the leading entry and keeps its sign. The profile is
    // taken by value, so mirroring it does not alter the caller's copy.
    if (ArcCentreOfGrid(ref_.grid) == 0)
      for (size_t i = 1; i < p.u.size(); ++i) p.u[i] = -p.u[i];
    Sweep(*this, p, base_z, ecc, -1.0f);
  };

  if (id >= kFirstPolySectionId) {
    const CTjPolySection* poly = TjPolySectionMap.Find(id);
    if (!poly) return;
    // The points of all parts lie one after another in the same x and y arrays, and start is where
    // the current part begins. With counts 4 and 3, the second part uses entries 4 to 6.
    int32_t start = 0;
    for (int i = 0; i < std::clamp(poly->part_count, 0, kMaxPolyParts); ++i) {
      const int32_t count = std::clamp(poly->point_counts[i], 0, kMaxPolyPoints - start);
      Pen(61, poly->part_ids[i] == 5 ? 14 : 11);
      OutlinePoints out;
      out.Reserve(count);
      for (int p = 1; p <= count; ++p) {
        out.X(p) = poly->x[start + p - 1];
        out.Y(p) = poly->y[start + p - 1];
      }
      out.n = count;
      if (count > 0) sweep(ClosedProfile(out, 0.0f, z0), z0);
      start += poly->point_counts[i];
    }
    return;
  }

  int32_t f = ModelWallFootSwitch();
  // The tests below are not exclusive, since one kind can have several bodies. Kinds 1 and 2 draw
  // the rectangle and brick, 3 concrete and brick, 7 concrete and rubble; 4 and 8 draw concrete
  // alone, 5 rubble alone and 6 brick alone.
  if (kind == 1 || kind == 2) {
    Pen(61, 11);
    SweepProfile p;
    // The corners start on the negative side because sweep mirrors a straight footing. After the
    // mirroring they are the same entries in the same order as RectangleProfile gives.
    p.u = {0.0f, -b / 2.0f, -b / 2.0f, b / 2.0f, b / 2.0f, -b / 2.0f};
    p.v = {0.0f, 0.0f, h, h, 0.0f, 0.0f};
    sweep(p, z0);
  }
  if (kind == 3 || kind == 4 || kind == 7 || kind == 8) {
    Pen(61, 11);
    OutlinePoints out;
    sec->GetConcreteOutline(f, out);
    if (out.n > 0) sweep(ClosedProfile(out, -ec, 0.0f), z0);
  }
  if (kind == 5 || kind == 7) {
    Pen(61, 14);
    OutlinePoints out;
    sec->GetRubbleOutline(out);
    if (out.n > 0) sweep(ClosedProfile(out, -ec, 0.0f), z0);
  }
  if (kind == 1 || kind == 2 || kind == 3 || kind == 6) {
    Pen(61, kBrickColour);
    OutlinePoints out;
    sec->GetBrickOutline(f, out);
    // The brick stands on top of the footing body, hence the base at z0 + h.
    if (out.n > 0) sweep(ClosedProfile(out, -ec, out.Y(1)), z0 + h);
  }
}

// ---- wall ----

CHzWa::CHzWa(const HzComponentRef& ref, int32_t type_count, int32_t index, int32_t type, const int32_t* table,
             int32_t table_count)
    : CHzComponent(ref, type_count, index, type) {
  Register(*this, table, table_count);
}

void CHzWa::GetSectionRecord(int32_t* record, int32_t key) { SectionRecordFromMap(section_records, index_, record, key); }

bool CHzWa::MeasuredOutline(PlanOutline& o) {
  if (OwnSection() <= 0) return false;
  CNodePairMap::Gap gap;
  // The return value is not needed: for a pair without an entry, gap keeps its initial values.
  NodePairMap.Find(ref_.node1, ref_.node2, ref_.grid, gap);
  GetPlanOutline(1, static_cast<float>(gap.start), static_cast<float>(gap.end), 0.0f, 1.0f, 1.0f, nullptr, o);
  return true;
}

void CHzWa::GetQxjd(float* points) { QxjdOf(*this, points); }

float CHzWa::GetHcLength(int32_t kind) { return BeamLengthOf(*this, kind); }

void CHzWa::Draw() {
  if (OwnSection() <= 0) return;
  if (CCMPNTDRAWPARA.state == kDrawStatePlan) {
    PlanOutline o;
    // Both gaps are passed as 0 here, while MeasuredOutline takes them from NodePairMap. A wall
    // with gaps is thus drawn with another outline than the one its points and lengths come from.
    GetPlanOutline(1, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, nullptr, o);
    DrawPlanComponent(o, 1, 0.0f);
  } else if (CCMPNTDRAWPARA.state == kDrawState3D) {
    Draw3D();
  }
}

void CHzWa::DrawWallSolid(float thickness, bool have_bottom, float bottom) {
  if (!have_bottom) return;
  const float top = GETUPELV();
  if (top < bottom) return;
  // The thickness loses its fraction first, so 240.7 is swept as 240. The height is whatever lies
  // between the wall's bottom and GETUPELV; a top below the bottom has already returned.
  SweepProfile p = RectangleProfile(static_cast<float>(TruncToInt(thickness)), top - bottom);
  Sweep(*this, p, bottom, static_cast<float>(ref_.ecc), 1.0f);
}

void CHzWa::Draw3D() {
  const float* t = TjSectionTable.walls.Get(OwnSection());
  float bottom = 0.0f;
  const bool have = GetWallBottomLevel(index_, bottom);
  DrawWallSolid(t ? *t : 0.0f, have, bottom);
}

// ---- FWA wall ----

CHzFwa::CHzFwa(const HzComponentRef& ref, int32_t type_count, int32_t index, int32_t type, const int32_t* table,
               int32_t table_count)
    : CHzWa(ref, type_count, index, type, table, table_count) {}

// The map named here is CHzFwa's own. The inherited method would look the key up in CHzWa's map,
// so each derived class with its own records needs this override.
void CHzFwa::GetSectionRecord(int32_t* record, int32_t key) { SectionRecordFromMap(section_records, index_, record, key); }

bool CHzFwa::MeasuredOutline(PlanOutline& o) {
  if (OwnSection() <= 0) return false;
  GetPlanOutline(1, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, nullptr, o);
  return true;
}

void CHzFwa::GetQxjd(float* points) { QxjdOf(*this, points); }

float CHzFwa::GetHcLength(int32_t kind) { return BeamLengthOf(*this, kind); }

void CHzFwa::Draw3D() {
  // The wall's own thickness, as its plan outline takes it.
  const float* t = TjSectionTable.fwa_walls.Get(OwnSection());
  float bottom = 0.0f;
  const bool have = GetFwaBottomLevel(index_, bottom);
  DrawWallSolid(t ? *t : 0.0f, have, bottom);
}

// ---- foundation beam ----

CHzFBeam::CHzFBeam(const HzComponentRef& ref, int32_t type_count, int32_t index, int32_t type, int32_t second_object)
    : CHzComponent(ref, type_count, index, type) {
  second_object_ = second_object;
}

void CHzFBeam::GetSectionRecord(int32_t* record, int32_t key) {
  SectionRecordFromMap(section_records, index_, record, key);
}

bool CHzFBeam::MeasuredOutline(PlanOutline& o) {
  if (OwnSection() <= 0) return false;
  GetPlanOutline(0, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, nullptr, o);
  return true;
}

void CHzFBeam::GetQxjd(float* points) { QxjdOf(*this, points); }

float CHzFBeam::GetHcLength(int32_t kind) { return BeamLengthOf(*this, kind); }

void CHzFBeam::GetXyAndAw(int32_t side, int32_t position, float& x, float& y, float& angle) {
  if (OwnSection() <= 0) return;
  PlanOutline o;
  // Sides 0 and 1 both read the edge in slots 3 and 4 and differ only in this argument, which is 0
  // for side 0 and 1 for the others.
  GetPlanOutline(0, 0.0f, 0.0f, 0.0f, side != 0 ? 1.0f : 0.0f, 1.0f, nullptr, o);
  angle = 0.0f;
  const float* X = o.X;
  const float* Y = o.Y;
  if (o.centre == 0) {
    float dir = 0.0f;
    // The direction comes from edge 1-2, or from edge 3-4 when the first has shrunk to a point. If
    // both have, it stays 0.
    if (GetPointDistance(X[1], Y[1], X[2], Y[2]) > 0.001f) {
      CFG_ANGLE(dir, o.X[1], o.Y[1], o.X[2], o.Y[2]);
    } else if (GetPointDistance(X[3], Y[3], X[4], Y[4]) > 0.001f) {
      CFG_ANGLE(dir, o.X[3], o.Y[3], o.X[4], o.Y[4]);
    }
    angle = static_cast<float>(LabelDirection(dir));
    // For a side outside 0 to 2 the angle of a straight beam is already set, but x and y keep the
    // caller's values.
    if (side < 0 || side > 2) return;
    const bool edge_a = side != 2;
    float sx = edge_a ? X[3] : X[1], sy = edge_a ? Y[3] : Y[1];
    float ex = edge_a ? X[4] : X[2], ey = edge_a ? Y[4] : Y[2];
    switch (position) {
      case 1:
        x = sx;
        y = sy;
        break;
      case 2:
        x = CFG_CMPNTREAL(sx, ex, 0.5f);
        y = CFG_CMPNTREAL(sy, ey, 0.5f);
        break;
      case 3:
        x = ex;
        y = ey;
        break;
      case 4:
        // A third of the way along the edge itself on either side; the label angle may point back
        // along the edge, so it cannot give the way.
        x = CFG_CMPNTREAL(sx, ex, 1.0f / 3.0f);
        y = CFG_CMPNTREAL(sy, ey, 1.0f / 3.0f);
        break;
      default:
        break;
    }
    return;
  }
  if (side < 0 || side > 2) return;
  float cx = 0, cy = 0;
  HzStore.jan.NodeXY(o.centre, cx, cy);
  float start, end, r;
  // On an arc the outline slots hold polar values: X[1] to X[4] are angles in degrees, Y[1] is the
  // radius for edge 1-2 and Y[2] the one for edge 3-4.
  if (side == 2) {
    start = X[1];
    end = X[2];
    if (end < start) {
      end += 360.0f;
    } else if (end > start + 360.0f) {
      end -= 360.0f;
    }
    r = Y[1];
  } else {
    start = X[3];
    end = X[4];
    // Keeps the angles rising across the zero direction. From 350 to 20 the end becomes 380, so
    // the middle is 365 and the one-third point 360; without this the middle would be 185, on the
    // far side of the circle.
    if (end < start) end += 360.0f;
    r = Y[2];
  }
  float a;
  switch (position) {
    case 1:
      a = start;
      break;
    case 2:
      a = (start + end) / 2.0f;
      break;
    case 3:
      a = end;
      break;
    case 4:
      // One third along the arc, as on a straight edge and for a run of beams.
      a = start + (end - start) / 3.0f;
      break;
    default:
      return;
  }
  x = cx + r * std::cos(a / kDegPerRad);
  y = cy + r * std::sin(a / kDegPerRad);
  // This is the tangent direction at the point: at 90 degrees, the top of the circle, the angle is
  // 0. An unknown position has returned before this and leaves angle at 0 with x and y unset.
  angle = a - 90.0f;
}

void CHzFBeam::Draw() { DrawMeasuredOr3D(*this); }

void CHzFBeam::Draw3D() {
  const CFBeamSection* s = TjSectionTable.fbeams.Get(OwnSection());
  if (!s) return;
  Pen(111, 11);
  const float b = static_cast<float>(s->b), h = static_cast<float>(s->h), b2 = static_cast<float>(s->b2);
  const float h2 = static_cast<float>(s->h2), h3 = static_cast<float>(s->h3);
  SweepProfile p;
  // Equal widths are tested first, so h2 and h3 play no part in a plain rectangle. With b = 400, h
  // = 900, b2 = 800, h2 = 350 and h3 = 250, the right side runs (400, 0), (400, 250), (200, 350),
  // (200, 900). With h3 = 0 the slope starts at the base, and the shorter list avoids a repeated
  // corner.
  if (s->b2 == s->b) {
    p = RectangleProfile(b, h);
  } else if (s->h3 == 0) {
    p.u = {0.0f, b2 / 2.0f, b / 2.0f, b / 2.0f, -b / 2.0f, -b / 2.0f, -b2 / 2.0f, b2 / 2.0f};
    p.v = {0.0f, 0.0f, h2, h, h, h2, 0.0f, 0.0f};
  } else {
    p.u = {0.0f, b2 / 2.0f, b2 / 2.0f, b / 2.0f, b / 2.0f, -b / 2.0f, -b / 2.0f, -b2 / 2.0f, -b2 / 2.0f, b2 / 2.0f};
    p.v = {0.0f, 0.0f, h3, h2, h, h, h2, h3, 0.0f, 0.0f};
  }
  // The level is the underside of a foundation beam, unlike in DrawBeamSolid, so the height is not
  // subtracted.
  Sweep(*this, p, 1000.0f * s->level, static_cast<float>(ref_.ecc), -1.0f);
}

// ---- tie beam and wall beam ----

CHzDl::CHzDl(const HzComponentRef& ref, int32_t type_count, int32_t index, int32_t type, const int32_t* table,
             int32_t table_count)
    : CHzComponent(ref, type_count, index, type) {
  Register(*this, table, table_count);
}

void CHzDl::GetSectionRecord(int32_t* record, int32_t key) { SectionRecordFromMap(section_records, index_, record, key); }

bool CHzDl::MeasuredOutline(PlanOutline& o) {
  if (OwnSection() <= 0) return false;
  GetPlanOutline(0, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, nullptr, o);
  return true;
}

void CHzDl::GetQxjd(float* points) { QxjdOf(*this, points); }

float CHzDl::GetHcLength(int32_t kind) { return BeamLengthOf(*this, kind); }

void CHzDl::Draw() { DrawMeasuredOr3D(*this); }

// Serves both beam classes, each passing a section from its own table; a null section draws
// nothing. With level -1.2 and height 500 the base is -1200 - 500 = -1700.
void CHzDl::DrawBeamSolid(const CBeamSection* s) {
  if (!s) return;
  SweepProfile p = RectangleProfile(static_cast<float>(s->width), static_cast<float>(s->height));
  // The section's level is the beam's top.
  Sweep(*this, p, 1000.0f * s->level - static_cast<float>(s->height), static_cast<float>(ref_.ecc), -1.0f);
}

void CHzDl::Draw3D() { DrawBeamSolid(TjSectionTable.lbeams.Get(OwnSection())); }

CHzQl::CHzQl(const HzComponentRef& ref, int32_t type_count, int32_t index, int32_t type, const int32_t* table,
             int32_t table_count)
    : CHzDl(ref, type_count, index, type, table, table_count) {}

// Reads CHzQl's own map, which is separate from the CHzDl map although the plan outline is
// inherited.
void CHzQl::GetSectionRecord(int32_t* record, int32_t key) { SectionRecordFromMap(section_records, index_, record, key); }

void CHzQl::Draw3D() { DrawBeamSolid(TjSectionTable.qbeams.Get(OwnSection())); }

// ---- slab band ----

CHzSlabBand::CHzSlabBand(const HzComponentRef& ref, int32_t type_count, int32_t index, int32_t type)
    : CHzComponent(ref, type_count, index, type) {}

void CHzSlabBand::GetSectionRecord(int32_t* record, int32_t key) {
  SectionRecordFromMap(section_records, index_, record, key);
}

bool CHzSlabBand::MeasuredOutline(PlanOutline& o) {
  if (OwnSection() <= 0) return false;
  GetPlanOutline(0, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, nullptr, o);
  return true;
}

void CHzSlabBand::GetQxjd(float* points) { QxjdOf(*this, points); }

float CHzSlabBand::GetHcLength(int32_t kind) { return BeamLengthOf(*this, kind); }

void CHzSlabBand::Draw() {
  // Slab bands are drawn on the plan whatever the 3-D state.
  if (OwnSection() <= 0) return;
  PlanOutline o;
  // These arguments match those in MeasuredOutline. Change both together, or the band drawn will
  // no longer be the band measured.
  GetPlanOutline(0, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, nullptr, o);
  DrawPlanComponent(o, 0, 0.0f);
}

}  // namespace qm
