// The component interface routines: read the values behind the arguments, call one operation of the
// store or the section table, write the result back. An index or section number outside what the
// store holds reads as nothing and writes nowhere.
#include "model/component_interface.h"

#include <algorithm>

#include "blocks/component_blocks.h"
#include "model/component_classes.h"
#include "model/tj_section.h"

namespace qm {

namespace {

// Writes five words in a fixed order, so the caller's record needs room for five integers. The
// section number comes first, which is why WALL, FWA and the other routines taking a record read
// only record[0].
void FromRef(const HzComponentRef& r, int32_t* record) {
  record[0] = r.section;
  record[1] = r.node1;
  record[2] = r.node2;
  record[3] = r.grid;
  record[4] = r.ecc;
}

// The section a component uses, following a link once.
int32_t SectionOf(int32_t type, int32_t index) {
  // A negative section is a link to another component of the same type. If component 5 holds -3
  // and component 3 holds section 12, the answer is 12. A link met at component 3 would not be
  // followed further; its negative number would come back as it stands. A missing component, or a
  // link to a missing one, gives 0.
  const HzComponentRef* owner = HzComponentStore.SectionOwner(type, index);
  return owner ? owner->section : 0;
}

// The outline's points 1 to 4, handed out as two arrays.
void CornerPoints(CHzComponent* obj, float* x, float* y) {
  // With no component the caller's coordinates stay as they were.
  if (!obj) return;
  // Point i sits at entries 2i and 2i + 1, so points 1 to 4 fill entries 2 to 9, and point 1
  // starts at entry 2 rather than 0. The caller's own coordinates go in first, so a point that
  // GetQxjd leaves alone returns unchanged.
  float pairs[26] = {};
  float before[26] = {};
  for (int i = 1; i <= 4; ++i) {
    pairs[2 * i] = before[2 * i] = x[i - 1];
    pairs[2 * i + 1] = before[2 * i + 1] = y[i - 1];
  }
  obj->GetQxjd(pairs);
  for (int i = 1; i <= 4; ++i) {
    x[i - 1] = pairs[2 * i];
    y[i - 1] = pairs[2 * i + 1];
  }
}

// Shared body of the IGET routines. A missing section gives 0, which a caller cannot tell from a
// stored 0.
template <typename F>
int32_t SectionInt(int32_t id, F get) {
  const CTjSectionBase* s = TjSectionTable.FindTjSection(id);
  return s ? get(*s) : 0;
}

// Changes a section in place and never creates one: for an unknown id the setter is not called at
// all.
template <typename F>
void SetSection(int32_t id, F set) {
  if (CTjSectionBase* s = TjSectionTable.FindTjSection(id)) set(*s);
}

// Get returns an address, tested before it is read, so a number without an entry gives 0.0.
float WallSlot(int32_t n) {
  const float* v = TjSectionTable.walls.Get(n);
  return v ? *v : 0.0f;
}

float FwaSlot(int32_t n) {
  const float* v = TjSectionTable.fwa_walls.Get(n);
  return v ? *v : 0.0f;
}

// A template because the foundation-beam table holds a different record type from the other two
// beam tables; the comparison itself belongs to the table.
template <typename Array>
void EqualOrNot(const Array& a, int32_t ia, int32_t ib, int32_t& equal) {
  equal = a.Equal(ia, ib);
}

}  // namespace

// ---- store set-up and state ----

void TRANSJANDATA(int16_t* axis_nodes, int32_t* grid_index, float* node_xy) {
  // The store keeps these addresses and copies nothing, so the arrays must outlive its use of
  // them. Clearing the store's state drops them, and they must then be handed over again.
  HzJanData& j = HzStore.jan;
  j.axis_nodes = axis_nodes;
  // The room is a fixed capacity, not a count of filled entries, and a null list gets room 0. For
  // the node table, NodeXY refuses numbers above its room of 8000, so that array must hold 16000
  // reals; node 3 is read from entries 4 and 5.
  j.axis_room = axis_nodes ? kAxisNodeRoom : 0;
  j.grid_index = grid_index;
  j.grid_room = grid_index ? kGridLineRoom : 0;
  j.node_xy = node_xy;
  j.node_room = node_xy ? kNodeRoom : 0;
}

void TRANSICOMDATA(const int32_t* t1, const int32_t* t2, const int32_t* c1, const int32_t* c2, const int32_t* t3,
                   const int32_t* t4, const int32_t* c3, const int32_t* c4) {
  // The values are matched by position, so this order must follow the members of HzIComData. All
  // eight addresses are replaced together. MakeComponent reads the counts behind c1 and c3 when it
  // builds an object, so a changed count is seen without another call here.
  HzStore.icom = HzIComData{t1, t2, c1, c2, t3, t4, c3, c4};
}

void SET3DSTATE(int32_t& state) { CCMPNTDRAWPARA.state = state; }

void SETHZCMPNTSECZERO() {
  // Only the counts of the three beam tables go to zero. Their entries are not overwritten here,
  // and the strip-footing, wall and FWA-wall sections are left alone.
  TjSectionTable.fbeams.count = 0;
  TjSectionTable.lbeams.count = 0;
  TjSectionTable.qbeams.count = 0;
}

void VIEWITJDATA() {}

// ---- components ----

void ADDHZCOMPONENTDATA(int32_t& type, int32_t& node1, int32_t& node2, int32_t& grid, int32_t& ecc,
                        int32_t& section, int32_t& place, int32_t& count) {
  // Section 0 means removal; any other section overwrites the first match or appends a new record.
  // With four records and no match, section 7 gives place = count = 5. With a match at 2, section
  // 0 gives place 2 and count 3, and the later components move down by one. Place is 0 when
  // nothing was done.
  HzComponentStore.AddHzComponentData(type, node1, node2, grid, ecc, section, place, count);
}

void GETENTITYDATA(int32_t& type, int32_t& index, int32_t* record) {
  if (type < 1 || type > kComponentTypes) return;
  HzComponentRef r;
  // The record is written only when the component exists, so the caller has to preset it to notice
  // a miss.
  if (HzComponentStore.GetEntityData(type, index, r)) FromRef(r, record);
}

void DELHZCOMPONENTDATABYLX(int32_t& type, int32_t& section, int32_t& removed) {
  // The number removed can exceed the number holding this section, because for section numbers
  // below kFirstPolySectionId the components linked to a removed one go too. Two direct users and
  // one link to either give 3. The remaining components are renumbered, so indexes the caller kept
  // may no longer fit.
  removed = HzComponentStore.DelHzComponentDataByLx(type, section);
}

void GETHZCOMPONENTNUM(int32_t& type, int32_t& node1, int32_t& node2, int32_t& grid, int32_t& index) {
  // Gives the first match counted from 1 within the type, or 0 for none.
  index = HzComponentStore.GetHzComponentNum(type, node1, node2, grid);
}

void DRWCMPNT(int32_t& type, int32_t& index) { HzComponentStore.DrwCmpnt(type, index); }

void GETHCMAXLENGTH(int32_t& type, int32_t& index, int32_t& kind, float& length) {
  // The last argument asks for an object meant for measuring: tie beams and wall beams are then
  // built without the wall list, and a foundation beam as its first object. Length keeps its old
  // value when the component does not exist.
  auto obj = HzComponentStore.MakeComponent(type, index, 0, true);
  if (obj) length = obj->GetHcLength(kind);
}

void GETCMPNTQXJD(int32_t& type, int32_t& index, float* x, float* y) {
  // The temporary object lives until the whole call ends, so the bare pointer stays valid inside
  // CornerPoints. Both arrays need four entries.
  CornerPoints(HzComponentStore.MakeComponent(type, index).get(), x, y);
}

void GETFBEAMXY(int32_t& index, float* x, float* y) {
  const int32_t type = kTypeFoundationBeam;
  // The section is looked up through the link, so a beam that borrows its section is judged by the
  // owner's widths.
  const CFBeamSection* s = TjSectionTable.fbeams.Get(SectionOf(type, index));
  // Two different widths select the second of the beam's two objects, by the same test DrwCmpnt
  // uses. Widths 600 and 400 give 1; 600 and 600, or a missing section, give 0.
  const int32_t second = (s && s->b != s->b2) ? 1 : 0;
  CornerPoints(HzComponentStore.MakeComponent(type, index, second).get(), x, y);
}

void GETFBEAMXYANDAW(int32_t& index, int32_t& side, int32_t& position, float& x, float& y, float& angle) {
  // The three results are left untouched when there is no such beam.
  if (auto obj = HzComponentStore.MakeComponent(kTypeFoundationBeam, index)) obj->GetXyAndAw(side, position, x, y, angle);
}

void GETFBEAMXYANDAWINGROUP(int32_t& first, int32_t& last, int32_t& side, int32_t& position, float& x, float& y,
                            float& angle) {
  // Neither end of the group is checked here; both numbers go on as given.
  CHzComponent::GetBeamGroupPoint(first, last, side, position, x, y, angle);
}

void GETENTITYWORH(int32_t& type, int32_t& index, int32_t& size) {
  const int32_t section = SectionOf(type, index);
  // One result carries two measures: width for footings, walls and slab bands, height for the
  // three beam types. Another type gives 0.
  switch (type) {
    case kTypeStripFooting:
    case kTypeWall:
    case kTypeSlabBand:
    case kTypeFwaWall:
      size = TjSectionTable.GetSectionWidth(type, section);
      break;
    case kTypeFoundationBeam:
    case kTypeTieBeam:
    case kTypeWallBeam:
      size = TjSectionTable.GetSectionHeight(type, section);
      break;
    default:
      size = 0;
  }
}

float TJWIDTH(int32_t& index) {
  // Takes a component index, not a section number, and finds the same width as GETENTITYWORH does
  // for a strip footing, only as a real.
  return static_cast<float>(TjSectionTable.GetSectionWidth(kTypeStripFooting, SectionOf(kTypeStripFooting, index)));
}

// ---- strip-footing sections ----

void SETTJSECDATA(int32_t& id, int32_t& b_wall, int32_t& kind, int32_t& b, int32_t& h, int32_t& h1_or_wl_h,
                  int32_t& b1_or_wl_b, float& bottom_value, int32_t& ec, int32_t& zj_or_b_top4, int32_t& gj,
                  int32_t& wl_zj_or_h_all, int32_t& wl_gj_or_b_top6, int32_t& unused, int32_t& h_end_l,
                  int32_t& h_end_r) {
  // Fields are filled by name, so their order in the struct does not matter. The argument called
  // unused is not passed on; GETTJSECDATA has no counterpart for it, so the two argument lists
  // differ from h_end_l onward.
  TjSectionFields f;
  f.b_wall = b_wall;
  f.kind = kind;
  f.b = b;
  f.h = h;
  f.h1_or_wl_h = h1_or_wl_h;
  f.b1_or_wl_b = b1_or_wl_b;
  f.bottom_value = bottom_value;
  f.ec = ec;
  f.zj_or_b_top4 = zj_or_b_top4;
  f.gj = gj;
  f.wl_zj_or_h_all = wl_zj_or_h_all;
  f.wl_gj_or_b_top6 = wl_gj_or_b_top6;
  f.h_end_l = h_end_l;
  f.h_end_r = h_end_r;
  TjSectionTable.StoreTjSection(id, f);
}

void GETTJSECDATA(int32_t& id, int32_t& b_wall, int32_t& kind, int32_t& b, int32_t& h, int32_t& h1_or_wl_h,
                  int32_t& b1_or_wl_b, float& bottom_value, int32_t& ec, int32_t& zj_or_b_top4, int32_t& gj,
                  int32_t& wl_zj_or_h_all, int32_t& wl_gj_or_b_top6, int32_t& h_end_l, int32_t& h_end_r) {
  const CTjSectionBase* s = TjSectionTable.FindTjSection(id);
  // A missing section clears every output, whereas the beam getters below leave theirs as they
  // were.
  if (!s) {
    b_wall = kind = b = h = h1_or_wl_h = b1_or_wl_b = ec = zj_or_b_top4 = gj = 0;
    wl_zj_or_h_all = wl_gj_or_b_top6 = h_end_l = h_end_r = 0;
    bottom_value = 0.0f;
    return;
  }
  b_wall = s->GetBWall();
  kind = s->GetKind();
  b = s->GetB();
  h = s->GetH();
  h1_or_wl_h = s->GetH1OrWlH();
  b1_or_wl_b = s->GetB1OrWlB();
  bottom_value = s->GetBottomValue();
  ec = s->GetEc();
  zj_or_b_top4 = s->GetZjOrBTop4();
  gj = s->GetGj();
  wl_zj_or_h_all = s->GetWlZjOrHAll();
  wl_gj_or_b_top6 = s->GetWlGjOrBTop6();
  h_end_l = s->GetHEndL();
  h_end_r = s->GetHEndR();
}

// The IGET routines each read one integer of a section by its id. The real-valued bottom level has
// its own reader, GetTjSecBottomValue.
int32_t IGETTJSECKIND(int32_t& id) { return SectionInt(id, [](const CTjSectionBase& s) { return s.GetKind(); }); }
int32_t IGETTJSECB(int32_t& id) { return SectionInt(id, [](const CTjSectionBase& s) { return s.GetB(); }); }
int32_t IGETTJSECH(int32_t& id) { return SectionInt(id, [](const CTjSectionBase& s) { return s.GetH(); }); }
int32_t IGETTJSECEC(int32_t& id) { return SectionInt(id, [](const CTjSectionBase& s) { return s.GetEc(); }); }
int32_t IGETTJSECH1ORWLH(int32_t& id) {
  return SectionInt(id, [](const CTjSectionBase& s) { return s.GetH1OrWlH(); });
}
int32_t IGETTJSECB1ORWLB(int32_t& id) {
  return SectionInt(id, [](const CTjSectionBase& s) { return s.GetB1OrWlB(); });
}
int32_t IGETTJSECZJORBTOP4(int32_t& id) {
  return SectionInt(id, [](const CTjSectionBase& s) { return s.GetZjOrBTop4(); });
}
int32_t IGETTJSECGJ(int32_t& id) { return SectionInt(id, [](const CTjSectionBase& s) { return s.GetGj(); }); }
int32_t IGETTJSECWLZJORHALL(int32_t& id) {
  return SectionInt(id, [](const CTjSectionBase& s) { return s.GetWlZjOrHAll(); });
}
int32_t IGETTJSECWLGJORBTOP6(int32_t& id) {
  return SectionInt(id, [](const CTjSectionBase& s) { return s.GetWlGjOrBTop6(); });
}
int32_t IGETTJSECHENDL(int32_t& id) { return SectionInt(id, [](const CTjSectionBase& s) { return s.GetHEndL(); }); }
int32_t IGETTJSECHENDR(int32_t& id) { return SectionInt(id, [](const CTjSectionBase& s) { return s.GetHEndR(); }); }
int32_t IGETTJSECBWALL(int32_t& id) { return SectionInt(id, [](const CTjSectionBase& s) { return s.GetBWall(); }); }

// The lambdas of these setters hold value by reference, which is sound because SetSection runs
// them before it returns.
void SETTJSECH(int32_t& id, int32_t& value) {
  SetSection(id, [&](CTjSectionBase& s) { s.SetH(value); });
}
void SETTJSECHENDL(int32_t& id, int32_t& value) {
  SetSection(id, [&](CTjSectionBase& s) { s.SetHEndL(value); });
}
void SETTJSECHENDR(int32_t& id, int32_t& value) {
  SetSection(id, [&](CTjSectionBase& s) { s.SetHEndR(value); });
}
void SETTJSECEC(int32_t& id, int32_t& value) {
  SetSection(id, [&](CTjSectionBase& s) { s.SetEc(value); });
}

void GETTJSECWA(int32_t& id, float* block) {
  const CTjSectionBase* s = TjSectionTable.FindTjSection(id);
  // The block can be absent in two ways, no section or a section without one, and either leaves
  // the caller's array untouched.
  const TjParamBlock* wa = s ? s->GetWa() : nullptr;
  if (!wa) return;
  // The block counts from 1 and the caller's array from 0, so values 1 to 15 land in entries 0 to
  // 14 and the array needs room for 15.
  for (int i = 1; i <= 15; ++i) block[i - 1] = (*wa)(i);
}

void SETTJSECDATAEQUAL(int32_t& a, int32_t& b) {
  // Copying a section onto itself is skipped before the table is reached.
  if (a == b) return;
  TjSectionTable.CopyTjSection(a, b);
}

void TJSECDATAEQUALORNOT(int32_t& a, int32_t& b, int32_t& equal) { equal = TjSectionTable.TjSectionEquals(a, b); }

// ---- wall and FWA-wall sections ----

void SETWALSECDATA(int32_t& n, float& thickness) { TjSectionTable.walls.Set(n, thickness); }
// The section word goes to the table as it stands; a link is not followed here.
float WALL(int32_t* record) { return WallSlot(record[0]); }
void SETFWALSECDATA(int32_t& n, float& value) { TjSectionTable.fwa_walls.Set(n, value); }
void GETFWALSECDATA(int32_t* record, float& value) { value = FwaSlot(record[0]); }
float FWA(int32_t* record) { return FwaSlot(record[0]); }
void SETFWALLSECDATAEQUAL(int32_t& a, int32_t& b) { TjSectionTable.fwa_walls.CopySlot(a, b); }

// ---- beam sections ----

void SETFBEAMDATA(int32_t& n, int32_t& b, int32_t& h, int32_t& b2, int32_t& h2, int32_t& h3, float& level,
                  int32_t& seventh) {
  // Matched by position, so the order must stay that of CFBeamSection's members.
  TjSectionTable.fbeams.Set(n, CFBeamSection{b, h, b2, h2, h3, level, seventh});
}

void GETFBEAMDATA(int32_t& n, int32_t& b, int32_t& h, int32_t& b2, int32_t& h2, int32_t& h3, float& level,
                  int32_t& seventh) {
  const CFBeamSection* s = TjSectionTable.fbeams.Get(n);
  // The outputs keep the caller's values when the number has no entry, so a miss shows only if
  // they were preset.
  if (!s) return;
  b = s->b;
  h = s->h;
  b2 = s->b2;
  h2 = s->h2;
  h3 = s->h3;
  level = s->level;
  seventh = s->seventh;
}

void SETFBEAMSECDATAZERO(int32_t& n) { TjSectionTable.fbeams.Zero(n); }
void SETFBEAMSECDATAEQUAL(int32_t& a, int32_t& b) { TjSectionTable.fbeams.CopySlot(a, b); }
void FBEAMSECDATAEQUALORNOT(int32_t& a, int32_t& b, int32_t& equal) { EqualOrNot(TjSectionTable.fbeams, a, b, equal); }

namespace {

// The lbeams and qbeams tables share one record type, so this pair of templates serves both.
template <typename Array>
void SetBeam(Array& a, int32_t n, int32_t width, int32_t height, int32_t third, int32_t fourth, float level) {
  a.Set(n, CBeamSection{width, height, third, fourth, level});
}

template <typename Array>
void GetBeam(const Array& a, int32_t n, int32_t& width, int32_t& height, int32_t& third, int32_t& fourth,
             float& level) {
  const CBeamSection* s = a.Get(n);
  // As with foundation beams, a missing entry leaves all five outputs alone.
  if (!s) return;
  width = s->width;
  height = s->height;
  third = s->third;
  fourth = s->fourth;
  level = s->level;
}

}  // namespace

void SETLBEAMDATA(int32_t& n, int32_t& width, int32_t& height, int32_t& third, int32_t& fourth, float& level) {
  SetBeam(TjSectionTable.lbeams, n, width, height, third, fourth, level);
}
void GETLBEAMDATA(int32_t& n, int32_t& width, int32_t& height, int32_t& third, int32_t& fourth, float& level) {
  GetBeam(TjSectionTable.lbeams, n, width, height, third, fourth, level);
}
void SETLBEAMSECDATAZERO(int32_t& n) { TjSectionTable.lbeams.Zero(n); }
void SETLBEAMSECDATAEQUAL(int32_t& a, int32_t& b) { TjSectionTable.lbeams.CopySlot(a, b); }
void LBEAMSECDATAEQUALORNOT(int32_t& a, int32_t& b, int32_t& equal) { EqualOrNot(TjSectionTable.lbeams, a, b, equal); }

// FindOrAddHzComponent places wall beams by these values, so a section should be stored before
// beams using it are added. It takes 1000 times level as the top and height as the depth: level
// 3.0 with height 500 spans 2500 to 3000, and a new beam on the same span with its top in that
// range, ends included, replaces the stored one.
void SETQBEAMDATA(int32_t& n, int32_t& width, int32_t& height, int32_t& third, int32_t& fourth, float& level) {
  SetBeam(TjSectionTable.qbeams, n, width, height, third, fourth, level);
}
void GETQBEAMDATA(int32_t& n, int32_t& width, int32_t& height, int32_t& third, int32_t& fourth, float& level) {
  GetBeam(TjSectionTable.qbeams, n, width, height, third, fourth, level);
}
void SETQBEAMSECDATAZERO(int32_t& n) { TjSectionTable.qbeams.Zero(n); }
void SETQBEAMSECDATAEQUAL(int32_t& a, int32_t& b) { TjSectionTable.qbeams.CopySlot(a, b); }
void QBEAMSECDATAEQUALORNOT(int32_t& a, int32_t& b, int32_t& equal) { EqualOrNot(TjSectionTable.qbeams, a, b, equal); }

// ---- entry points called directly with values ----

int32_t FindOrAddHzComponent(HzComponentRef record) { return HzComponentStore.FindOrAddHzComponent(record); }

// An unknown id is ignored, as in the SETTJSEC setters for single values.
void SetTjSecExtraData(int32_t id, int32_t word) {
  if (CTjSectionBase* s = TjSectionTable.FindTjSection(id)) s->SetExtraData(word);
}

// A type outside the valid range counts as 0.
int32_t GetHzComponentTypeCount(int32_t type) { return HzComponentStore.GetHzComponentTypeCount(type); }

float GetHzCmpntSecHeight(int32_t type, const int32_t* record) {
  // What comes back is the section's top level, looked up by the record's first word.
  return TjSectionTable.GetSectionTopLevel(type, record[0]);
}

float GetTjSecBottomValue(const int32_t* record) {
  const CTjSectionBase* s = TjSectionTable.FindTjSection(record[0]);
  // A missing section reads as level 0.0, the same as a section whose bottom really is at 0.
  return s ? s->GetBottomValue() : 0.0f;
}

void SETWALLELVPTR(const float* levels, const int32_t& n) {
  // The address is kept but the count is copied now, so a list that moves or grows must be handed
  // over again.
  HzStore.wall_elv = levels;
  // A null list or a negative n gives count 0: n = -2 becomes 0, and so does n = 10 with no list.
  HzStore.wall_elv_count = levels ? std::max(n, 0) : 0;
}
// Same rules as for walls, kept in separate members so that setting one list leaves the other
// alone.
void SETFWALLELVPTR(const float* levels, const int32_t& n) {
  HzStore.fwa_elv = levels;
  HzStore.fwa_elv_count = levels ? std::max(n, 0) : 0;
}

}  // namespace qm
