// Strip-footing sections and the section table. A parametric section derives its parameter block and
// its step heights whenever it changes, so the outline and height queries never see stale values.
#include "model/tj_section.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/cfg.h"
#include "blocks/data_blocks.h"

namespace qm {

// Stores strip-footing sections under integer ids and answers outline, height, width and level
// queries about them. A parametric section turns its fields into the word block wa_, draws an
// outline from that block and measures its step heights on the outline; its setters repeat this
// chain, except the one for the brick-step count, which refreshes a single word. A polygon section
// keeps finished points, part after part, and measures them on demand. FindTjSection joins the two
// maps: ids from 10000 up go to the polygon map, lower ones to the table's own. Lengths are in
// millimetres, levels in metres.
CTjSectionTable TjSectionTable;
CTjPolySectionMap TjPolySectionMap;
const ModuleStatePiece kSectionMapsPiece("section maps", [] {
  TjSectionTable.Clear();
  TjPolySectionMap.Clear();
});

// ---- parametric section ----

void CTjSection::GetBrickOutline(int32_t f, OutlinePoints& out) { TJBRICKSECTION(f, wa_, out); }

// Other kinds leave an empty outline: n is 0 though old points may remain in the arrays, so
// callers must go by n.
void CTjSection::GetRubbleOutline(OutlinePoints& out) {
  out.n = 0;
  int kind = NearestInt(wa_(4));
  if (kind == 5 || kind == 7) TJRUBBLESECTION(wa_, out);
}

void CTjSection::GetConcreteOutline(int32_t f, OutlinePoints& out) {
  out.n = 0;
  int kind = NearestInt(wa_(4));
  if (kind == 3 || kind == 4 || kind == 7 || kind == 8) TJRCSECTION(f, wa_, out);
}

// Kind 4 takes the larger of its two heights and kinds 5 and 6 the steps alone. The rest stand the
// steps on h: h 300 with steps 120 and 60 gives 480.
float CTjSection::GetTotalHeight() const {
  float steps = 0.0f;
  for (float s : steps_) steps += s;
  switch (f_.kind) {
    case 4:
      return static_cast<float>(std::max(f_.h, f_.h1_or_wl_h));
    case 5:
    case 6:
      return steps;
    default:
      return static_cast<float>(f_.h) + steps;
  }
}

void CTjSection::SetFields(const TjSectionFields& fields) {
  f_ = fields;
  Derive();
}

// The parameter block and step heights are derived afresh from the copied fields; extra_real_ lies
// outside the fields and needs its own copy.
void CTjSection::CopyFrom(const CTjSection& other) {
  f_ = other.f_;
  extra_real_ = other.extra_real_;
  Derive();
}

void CTjSection::SetH(int32_t v) {
  f_.h = v;
  Derive();
}
void CTjSection::SetHEndL(int32_t v) {
  f_.h_end_l = v;
  Derive();
}
void CTjSection::SetHEndR(int32_t v) {
  f_.h_end_r = v;
  Derive();
}
void CTjSection::SetEc(int32_t v) {
  f_.ec = v;
  Derive();
}
void CTjSection::SetBWall(int32_t v) {
  f_.b_wall = v;
  Derive();
}

void CTjSection::SetExtraData(int32_t v) {
  // The brick-step count of a concrete base changes the next outline, not the heights known now.
  f_.extra_data = v;
  wa_(15) = static_cast<float>(v);
}

// Translates the fields into the numbered words the outline rules read. The meaning of words 6 to
// 11 depends on the kind, so a change here must match the rule that draws that kind.
void CTjSection::Derive() {
  auto r = [](int32_t v) { return static_cast<float>(v); };
  const int kind = f_.kind;
  wa_(1) = r(f_.b_wall);
  wa_(2) = r(f_.b);
  wa_(3) = f_.bottom_value;
  wa_(4) = r(kind);
  // Kind 6 is drawn with 150 once h reaches 200 (199 stays 199, 200 becomes 150), while GetH still
  // reports the stored h.
  wa_(5) = (kind == 6 && f_.h >= 200) ? 150.0f : r(f_.h);
  if (kind <= 2) {
    wa_(6) = r(f_.b1_or_wl_b);
    // For these kinds the word carries a thousandth of the field: 2400 becomes 2.4.
    wa_(7) = 0.001f * r(f_.zj_or_b_top4);
  } else if (kind == 3 || kind == 4 || kind == 7) {
    wa_(6) = r(f_.zj_or_b_top4);
    wa_(7) = r(f_.gj);
  }
  if (kind == 3) {
    wa_(8) = r(f_.b1_or_wl_b);
  } else if (kind == 4 || kind == 7) {
    wa_(8) = r(f_.h1_or_wl_h);
    wa_(9) = r(f_.wl_zj_or_h_all);
    wa_(10) = r(f_.wl_gj_or_b_top6);
    wa_(11) = r(f_.b1_or_wl_b);
  } else if (kind == 5) {
    wa_(6) = r(f_.b1_or_wl_b);
    wa_(7) = r(f_.h1_or_wl_h);
    wa_(8) = r(f_.zj_or_b_top4);
  } else if (kind == 6) {
    wa_(6) = r(f_.b1_or_wl_b);
    wa_(7) = r(f_.zj_or_b_top4);
  }
  wa_(12) = r(f_.ec);
  wa_(13) = r(f_.h_end_l);
  wa_(14) = r(f_.h_end_r);
  wa_(15) = r(f_.extra_data);
  // Must come last, because the outline is drawn from the words set above.
  DeriveStepHeights();
}

void CTjSection::DeriveStepHeights() {
  // A section whose kind has no stepped outline has no steps: heights of an earlier kind under the
  // same id must not add to its total height.
  steps_.clear();
  OutlinePoints out;
  const int kind = f_.kind;
  if (kind == 1 || kind == 2 || kind == 3 || kind == 6) {
    GetBrickOutline(1, out);
  } else if (kind == 5 || kind == 7) {
    GetRubbleOutline(out);
  } else {
    return;
  }
  const int n = out.n;
  if (n < 2) return;
  // Finds the first point of the top. The first loop climbs until the next point drops by more
  // than 0.5, the second backs up along the flat: with Y of 0, 120, 120, 240, 240, 120 it climbs
  // to point 5 and settles on 4.
  int k = 2;
  while (k <= n - 1 && out.Y(k + 1) >= out.Y(k) - 0.5f) ++k;
  while (k >= 2 && out.Y(k - 1) >= out.Y(k) - 0.5f) --k;
  const int top = k;
  for (int j = 1; j <= top + 1 && j + 1 <= n; ++j) {
    float rise = out.Y(j + 1) - out.Y(j);
    // Level stretches between two risers are not steps.
    if (rise == 0.0f) continue;
    if (static_cast<int>(steps_.size()) >= kMaxStepHeights) break;
    steps_.push_back(rise);
  }
}

// ---- polygon section ----

int32_t CTjPolySection::TotalPoints() const {
  int32_t total = 0;
  // part_count is a public field, so it is held to the ten entries the arrays have.
  for (int i = 0; i < std::clamp(part_count, 0, kMaxPolyParts); ++i) total += point_counts[i];
  return std::min(total, kMaxPolyPoints);
}

// The parts share x and y end to end, so start adds up the counts of the parts passed over. With
// counts 4 and 6 the second part begins at x[4], which becomes point 1 of the 1-based outline. If
// an id occurs twice, the first part wins.
bool CTjPolySection::PartOutline(int32_t part_id, OutlinePoints& out) const {
  out.n = 0;
  int32_t start = 0;
  for (int i = 0; i < std::clamp(part_count, 0, kMaxPolyParts); ++i) {
    if (part_ids[i] == part_id) {
      int32_t count = std::clamp(point_counts[i], 0, kMaxPolyPoints - start);
      out.Reserve(count);
      for (int p = 1; p <= count; ++p) {
        out.X(p) = x[start + p - 1];
        out.Y(p) = y[start + p - 1];
      }
      out.n = count;
      return true;
    }
    start += point_counts[i];
  }
  return false;
}

// Part 2 is preferred and part 1 stands in for it; with neither, the outline stays empty.
void CTjPolySection::GetConcreteOutline(int32_t f, OutlinePoints& out) {
  if (!PartOutline(2, out)) PartOutline(1, out);
}

// Measured over the points of all parts together, with the fraction cut off; a section without
// points has width 0.
int32_t CTjPolySection::GetB() const {
  int32_t n = TotalPoints();
  if (n <= 0) return 0;
  return TruncToInt(CFG_REALPAIRA(n, x) - CFG_REALPAIRB(n, x));
}

float CTjPolySection::GetTotalHeight() const {
  int32_t n = TotalPoints();
  if (n <= 0) return 0.0f;
  return CFG_REALPAIRA(n, y) - CFG_REALPAIRB(n, y);
}

// Point coordinates are millimetres, while a bottom value is in metres as for parametric sections.
float CTjPolySection::GetBottomValue() const {
  int32_t n = TotalPoints();
  if (n <= 0) return 0.0f;
  return 0.001f * CFG_REALPAIRB(n, y);
}

// ---- polygon map ----

void CTjPolySectionMap::SetTjPolySec(int32_t& id, int32_t part_count, const int32_t* part_ids,
                                     const int32_t* point_counts, const float* x, const float* y,
                                     std::string_view name) {
  CTjPolySection* sec = map_.Find(id);
  std::unique_ptr<CTjPolySection> fresh;
  if (!sec) {
    // The counter starts at 10000, so the first automatic id is 10001. An explicit id above the
    // counter raises it: after 10005 the next automatic id is 10006.
    if (id <= 0) id = ++counter_;
    if (counter_ < id) counter_ = id;
    fresh = std::make_unique<CTjPolySection>();
    sec = fresh.get();
  }
  *sec = CTjPolySection{};
  // The section's room is fixed: parts beyond ten, or points beyond a thousand, are not taken.
  int32_t parts = std::clamp(part_count, 0, kMaxPolyParts);
  int32_t total = 0;
  int32_t kept = 0;
  for (int i = 0; i < parts; ++i) {
    int32_t count = std::max(point_counts[i], 0);
    // A part that does not fit is dropped whole, with all parts after it: counts 600, 300 and 200
    // keep the first two. Passing over one part and going on would pair later parts with the wrong
    // points, since the coordinates are copied as one run.
    if (total + count > kMaxPolyPoints) break;
    sec->part_ids[i] = part_ids[i];
    sec->point_counts[i] = count;
    total += count;
    ++kept;
  }
  sec->part_count = kept;
  std::copy(x, x + total, sec->x);
  std::copy(y, y + total, sec->y);
  // The name ends at 16 characters or at its first zero. The section was reset above, so a shorter
  // name is followed by zeros and a full one has no terminator.
  size_t len = std::min(name.size(), static_cast<size_t>(kPolyNameLength));
  size_t nul = name.find('\0');
  if (nul != std::string_view::npos) len = std::min(len, nul);
  std::memcpy(sec->name, name.data(), len);
  // Only a new section is inserted: Insert does not look for an existing entry with that id. An
  // existing section was refilled in place, so pointers to it stay valid.
  if (fresh) map_.Insert(id, std::move(fresh));
}

// An unknown id sets part_count to 0 and leaves the arrays alone. Otherwise the caller's arrays
// need room for the stored parts and points, at most 10 and 1000.
void CTjPolySectionMap::GetTjPolySec(int32_t id, int32_t& part_count, int32_t* part_ids, int32_t* point_counts,
                                     float* x, float* y) const {
  const CTjPolySection* sec = map_.Find(id);
  if (!sec) {
    part_count = 0;
    return;
  }
  part_count = sec->part_count;
  std::copy(sec->part_ids, sec->part_ids + sec->part_count, part_ids);
  std::copy(sec->point_counts, sec->point_counts + sec->part_count, point_counts);
  int32_t total = sec->TotalPoints();
  std::copy(sec->x, sec->x + total, x);
  std::copy(sec->y, sec->y + total, y);
}

void CTjPolySectionMap::GetTjPolySecName(int32_t id, char* text, int32_t length) const {
  const CTjPolySection* sec = map_.Find(id);
  if (!sec || length <= 0) return;
  int32_t i = 0;
  // No terminating zero is written: a full name in a text of 20 is followed by four blanks.
  for (; i < length && i < kPolyNameLength && sec->name[i] != '\0'; ++i) text[i] = sec->name[i];
  for (; i < length; ++i) text[i] = ' ';
}

// Destroys the sections, so pointers from Find become invalid, and automatic ids begin again at
// 10001.
void CTjPolySectionMap::Clear() {
  map_.Clear();
  counter_ = kFirstPolySectionId;
}

// ---- section table ----

CTjSectionBase* CTjSectionTable::FindTjSection(int32_t id) const {
  if (id >= kFirstPolySectionId) return TjPolySectionMap.Find(id);
  return map_.Find(id);
}

// The brick-step count starts at 1 whatever the caller passes; SetExtraData changes it afterwards.
// An existing section is updated in place, so pointers to it stay valid.
CTjSection& CTjSectionTable::StoreTjSection(int32_t id, const TjSectionFields& fields) {
  CTjSection* sec = map_.Find(id);
  if (!sec) sec = &map_.Insert(id, std::make_unique<CTjSection>());
  TjSectionFields f = fields;
  f.extra_data = 1;
  sec->SetFields(f);
  return *sec;
}

// Works on parametric sections alone; a missing source leaves the target as it was. Inserting the
// target does not move the source, since the map holds sections by pointer.
void CTjSectionTable::CopyTjSection(int32_t target, int32_t source) {
  const CTjSection* from = map_.Find(source);
  if (!from || target == source) return;
  CTjSection* to = map_.Find(target);
  if (!to) to = &map_.Insert(target, std::make_unique<CTjSection>());
  to->CopyFrom(*from);
}

// Compares the stored fields, brick-step count included, but not extra_real_. A missing section
// equals nothing, not even itself.
int32_t CTjSectionTable::TjSectionEquals(int32_t a, int32_t b) const {
  const CTjSection* sa = map_.Find(a);
  const CTjSection* sb = map_.Find(b);
  if (!sa || !sb) return 0;
  return sa->Fields() == sb->Fields() ? 1 : 0;
}

// Looks up type 1 among parametric sections only; a polygon section has no h of its own and would
// report 0 too. Wall types 2 and 7 have no height and fall to the default.
int32_t CTjSectionTable::GetSectionHeight(int32_t type, int32_t index) const {
  switch (type) {
    case 1: {
      const CTjSection* s = map_.Find(index);
      return s ? s->GetH() : 0;
    }
    case 3: {
      const CFBeamSection* s = fbeams.Get(index);
      return s ? s->h : 0;
    }
    case 4: {
      const CBeamSection* s = lbeams.Get(index);
      return s ? s->height : 0;
    }
    case 5:
      return 500;
    case 6: {
      const CBeamSection* s = qbeams.Get(index);
      return s ? s->height : 0;
    }
    default:
      return 0;
  }
}

// Unlike the height query, type 1 also reaches polygon sections. Wall thicknesses are cut to whole
// millimetres: 249.9 gives 249.
int32_t CTjSectionTable::GetSectionWidth(int32_t type, int32_t index) const {
  switch (type) {
    case 1: {
      const CTjSectionBase* s = FindTjSection(index);
      return s ? s->GetB() : 0;
    }
    case 2: {
      const float* t = walls.Get(index);
      return t ? TruncToInt(*t) : 0;
    }
    case 3: {
      const CFBeamSection* s = fbeams.Get(index);
      return s ? s->b2 : 0;
    }
    case 4: {
      const CBeamSection* s = lbeams.Get(index);
      return s ? s->width : 0;
    }
    case 5:
      return 500;
    case 6: {
      const CBeamSection* s = qbeams.Get(index);
      return s ? s->width : 0;
    }
    case 7: {
      const float* t = fwa_walls.Get(index);
      return t ? TruncToInt(*t) : 0;
    }
    default:
      return 0;
  }
}

// Adds heights in millimetres to levels in metres: a bottom at -2.0 under a total height of 600
// gives -1.4. Types 3 and 6 add their height to the level, while type 4 returns its level as it
// stands.
float CTjSectionTable::GetSectionTopLevel(int32_t type, int32_t index) const {
  switch (type) {
    case 1: {
      const CTjSectionBase* s = FindTjSection(index);
      return s ? s->GetBottomValue() + 0.001f * s->GetTotalHeight() : 0.0f;
    }
    case 3: {
      const CFBeamSection* s = fbeams.Get(index);
      return s ? 0.001f * static_cast<float>(s->h) + s->level : 0.0f;
    }
    case 4: {
      const CBeamSection* s = lbeams.Get(index);
      return s ? s->level : 0.0f;
    }
    case 6: {
      const CBeamSection* s = qbeams.Get(index);
      return s ? 0.001f * static_cast<float>(s->height) + s->level : 0.0f;
    }
    default:
      return 0.0f;
  }
}

// Fresh arrays also set the counts back to 0. The polygon map is separate and has its own Clear.
void CTjSectionTable::Clear() {
  map_.Clear();
  walls = {};
  fwa_walls = {};
  fbeams = {};
  lbeams = {};
  qbeams = {};
}

}  // namespace qm
