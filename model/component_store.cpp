// The component store. Records are kept in one sequence grouped by type 1..7; every lookup is a scan
// of one type's run. Links (negative section numbers) are indices within the type everywhere: the
// component frame and the elevation computation follow them that way, so the store renumbers them
// that way when records come and go.
#include "model/component_store.h"

#include <algorithm>

#include "base/cfg.h"
#include "blocks/data_blocks.h"
#include "model/component_classes.h"
#include "model/tj_section.h"

namespace qm {

HzStoreState HzStore;
CHzComponent HzComponentStore;
const ModuleStatePiece kComponentStorePiece("component store", [] {
  HzComponentStore.Clear();
  HzStore = HzStoreState{};
});

namespace {

// Place of each type's count among the store's counts, declared in the order 1, 2, 7, 3, 4, 6, 5.
constexpr int kCountSlot[kComponentTypes + 1] = {0, 0, 1, 3, 4, 6, 5, 2};

bool ValidType(int32_t type) { return type >= 1 && type <= kComponentTypes; }

}  // namespace

bool HzJanData::NodeXY(int32_t n, float& x, float& y) const {
  if (!node_xy || n < 1 || n > node_room) return false;
  x = node_xy[2 * (n - 1)];
  y = node_xy[2 * (n - 1) + 1];
  return true;
}

CHzComponent::CHzComponent(const HzComponentRef& ref, int32_t type_count, int32_t index, int32_t type)
    : ref_(ref), index_(index), type_count_(type_count), type_(type) {}

CHzComponent::~CHzComponent() = default;

int32_t& CHzComponent::CountOf(int32_t type) { return counts_[kCountSlot[type]]; }
int32_t CHzComponent::CountOf(int32_t type) const { return counts_[kCountSlot[type]]; }

int32_t CHzComponent::RunStart(int32_t type) const {
  int32_t start = 0;
  for (int32_t t = 1; t < type; ++t) start += CountOf(t);
  return start;
}

void CHzComponent::TypeRun(int32_t type, int32_t& start, int32_t& end, int32_t& count) const {
  if (!ValidType(type)) {
    start = end = count = 0;
    return;
  }
  start = RunStart(type);
  count = CountOf(type);
  end = start + count;
}

int32_t CHzComponent::GetHzComponentTypeCount(int32_t type) const { return ValidType(type) ? CountOf(type) : 0; }

const HzComponentRef* CHzComponent::Member(int32_t type, int32_t index) const {
  if (!ValidType(type) || index < 1 || index > CountOf(type)) return nullptr;
  return sequence_[static_cast<size_t>(RunStart(type) + index - 1)].get();
}

const HzComponentRef* CHzComponent::SectionOwner(int32_t type, int32_t index) const {
  const HzComponentRef* rec = Member(type, index);
  if (rec && rec->section < 0) return Member(type, -rec->section);
  return rec;
}

bool CHzComponent::GetEntityData(int32_t type, int32_t index, HzComponentRef& record) const {
  const HzComponentRef* rec = Member(type, index);
  if (!rec) return false;
  record = *rec;
  return true;
}

int32_t CHzComponent::CountRefs(int32_t node1, int32_t node2, int32_t grid) const {
  HzComponentRef key{0, node1, node2, grid, 0};
  int32_t n = 0;
  for (int32_t i = 1; i <= CountOf(kTypeWallBeam); ++i)
    if (Member(kTypeWallBeam, i)->Matches(key)) ++n;
  return n;
}

size_t CHzComponent::MatchKeyHash::operator()(const MatchKey& k) const {
  uint64_t h = static_cast<uint32_t>(k.type);
  for (int32_t w : {k.node1, k.node2, k.grid}) h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(w);
  return static_cast<size_t>(h ^ (h >> 29));
}

bool CHzComponent::MayMatch(int32_t type, const HzComponentRef& key) const {
  auto it = matching_.find(KeyOf(type, key));
  return it != matching_.end() && it->second > 0;
}

void CHzComponent::InsertAt(int32_t type, int32_t index, std::unique_ptr<HzComponentRef> rec) {
  ++matching_[KeyOf(type, *rec)];
  if (sequence_.size() == sequence_.capacity()) sequence_.reserve(sequence_.size() + 512);
  sequence_.insert(sequence_.begin() + RunStart(type) + index - 1, std::move(rec));
  ++CountOf(type);
}

void CHzComponent::RemoveAt(int32_t type, int32_t index) {
  const auto at = sequence_.begin() + RunStart(type) + index - 1;
  auto it = matching_.find(KeyOf(type, **at));
  if (it != matching_.end() && --it->second <= 0) matching_.erase(it);
  sequence_.erase(at);
  --CountOf(type);
}

void CHzComponent::LinksAfterInsert(int32_t type, int32_t index) {
  // Components at and after the new one moved up by one; so do the links that name them. The new
  // record's own words stay as they were sent.
  for (int32_t i = 1; i <= CountOf(type); ++i) {
    if (i == index) continue;
    HzComponentRef& r = *sequence_[static_cast<size_t>(RunStart(type) + i - 1)];
    if (r.section <= -index) --r.section;
  }
}

void CHzComponent::LinksAfterRemoval(int32_t type, int32_t index) {
  // A link to the removed component has nothing left to name and becomes "no section"; links past it
  // move down by one.
  for (int32_t i = 1; i <= CountOf(type); ++i) {
    HzComponentRef& r = *sequence_[static_cast<size_t>(RunStart(type) + i - 1)];
    if (r.section == -index) {
      r.section = 0;
    } else if (r.section < -index) {
      ++r.section;
    }
  }
}

void CHzComponent::AddHzComponentData(int32_t type, int32_t node1, int32_t node2, int32_t grid, int32_t ecc,
                                      int32_t section, int32_t& place, int32_t& count) {
  place = 0;
  count = GetHzComponentTypeCount(type);
  if (!ValidType(type)) return;
  HzComponentRef key{section, node1, node2, grid, ecc};
  // Reading a model adds thousands of components, nearly all new: only a key some record holds is
  // looked for along the run, so the first match in number order is still the one found.
  const int32_t scan_to = MayMatch(type, key) ? CountOf(type) : 0;
  for (int32_t i = 1; i <= scan_to; ++i) {
    HzComponentRef& r = *sequence_[static_cast<size_t>(RunStart(type) + i - 1)];
    if (!r.Matches(key)) continue;
    if (section != 0) {
      r = key;
    } else {
      RemoveAt(type, i);
      LinksAfterRemoval(type, i);
    }
    place = i;
    count = CountOf(type);
    return;
  }
  if (section == 0) return;
  InsertAt(type, CountOf(type) + 1, std::make_unique<HzComponentRef>(key));
  place = count = CountOf(type);
}

int32_t CHzComponent::PositionOnGrid(int32_t node, int32_t grid) const {
  // Before the model's grid lines are known every component stands at the same place.
  if (!HzStore.jan.axis_nodes || !HzStore.jan.grid_index) return 0;
  return CFG_WALLCOUNTGEOM(node, grid, HzStore.jan.axis_nodes, HzStore.jan.grid_index);
}

int32_t CHzComponent::FindOrAddHzComponent(const HzComponentRef& request) {
  const int32_t t = kTypeWallBeam;
  for (int32_t i = 1; i <= CountOf(t); ++i)
    if (*Member(t, i) == request) return 0;

  auto top_of = [](int32_t section) {
    const CBeamSection* s = TjSectionTable.qbeams.Get(section);
    return s ? 1000.0f * s->level : 0.0f;
  };
  auto insert = [&](int32_t index) -> int32_t {
    if (request.section == 0) return 0;
    InsertAt(t, index, std::make_unique<HzComponentRef>(request));
    LinksAfterInsert(t, index);
    return index;
  };

  const int32_t own_pos = PositionOnGrid(request.node1, request.grid);
  for (int32_t p = 1; p <= CountOf(t); ++p) {
    const HzComponentRef& r = *Member(t, p);
    if (request.grid > r.grid) continue;
    if (request.grid < r.grid) return insert(p);
    const int32_t pos = PositionOnGrid(r.node1, r.grid);
    if (own_pos > pos) continue;
    if (own_pos < pos) return insert(p);

    // Same place along the grid line.
    if (request.section == 0) {
      RemoveAt(t, p);
      LinksAfterRemoval(t, p);
      return p;
    }
    // Beams on one span at different levels stay side by side; a beam whose top lies within the
    // depth of a stored one replaces it.
    const float top = top_of(request.section);
    int32_t collected = 0;
    for (int32_t i = p; i <= CountOf(t); ++i) {
      HzComponentRef& other = *sequence_[static_cast<size_t>(RunStart(t) + i - 1)];
      if (!other.Matches(request)) continue;
      ++collected;
      const CBeamSection* s = TjSectionTable.qbeams.Get(other.section);
      const float other_top = top_of(other.section);
      const float depth = s ? static_cast<float>(s->height) : 0.0f;
      if (other_top - depth <= top && top <= other_top) {
        other = request;
        return i;
      }
    }
    return insert(p + collected);
  }
  return insert(CountOf(t) + 1);
}

int32_t CHzComponent::DelHzComponentDataByLx(int32_t type, int32_t section) {
  if (!ValidType(type)) return 0;
  std::vector<int32_t> doomed;
  for (int32_t i = 1; i <= CountOf(type); ++i)
    if (Member(type, i)->section == section) doomed.push_back(i);
  if (section < kFirstPolySectionId) {
    // Components that borrow a removed component's section go with it (one level of links).
    const size_t direct = doomed.size();
    for (size_t d = 0; d < direct; ++d)
      for (int32_t i = 1; i <= CountOf(type); ++i)
        if (Member(type, i)->section == -doomed[d]) doomed.push_back(i);
  }
  std::sort(doomed.begin(), doomed.end(), std::greater<int32_t>());
  doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
  for (int32_t index : doomed) {
    RemoveAt(type, index);
    LinksAfterRemoval(type, index);
  }
  return static_cast<int32_t>(doomed.size());
}

int32_t CHzComponent::GetHzComponentNum(int32_t type, int32_t node1, int32_t node2, int32_t grid) const {
  HzComponentRef key{0, node1, node2, grid, 0};
  for (int32_t i = 1; i <= GetHzComponentTypeCount(type); ++i)
    if (Member(type, i)->Matches(key)) return i;
  return 0;
}

std::unique_ptr<CHzComponent> CHzComponent::MakeComponent(int32_t type, int32_t index, int32_t second_object,
                                                          bool for_length) const {
  const HzComponentRef* rec = Member(type, index);
  if (!rec) return nullptr;
  const int32_t count = CountOf(type);
  const HzIComData& ic = HzStore.icom;
  auto value_of = [](const int32_t* c) { return c ? *c : 0; };
  const bool plain_beam = for_length && (type == kTypeFoundationBeam || type == kTypeTieBeam || type == kTypeWallBeam);
  std::unique_ptr<CHzComponent> obj;
  switch (type) {
    case kTypeStripFooting:
      obj = std::make_unique<CHzTj>(*rec, count, index, type, ic.t3, value_of(ic.c3));
      break;
    case kTypeWall:
      obj = std::make_unique<CHzWa>(*rec, count, index, type, ic.t1, value_of(ic.c1));
      break;
    case kTypeFoundationBeam:
      obj = std::make_unique<CHzFBeam>(*rec, count, index, type, plain_beam ? 0 : second_object);
      break;
    case kTypeTieBeam:
      obj = std::make_unique<CHzDl>(*rec, count, index, type, plain_beam ? nullptr : ic.t1,
                                    plain_beam ? 0 : value_of(ic.c1));
      break;
    case kTypeSlabBand:
      obj = std::make_unique<CHzSlabBand>(*rec, count, index, type);
      break;
    case kTypeWallBeam:
      obj = std::make_unique<CHzQl>(*rec, count, index, type, plain_beam ? nullptr : ic.t1,
                                    plain_beam ? 0 : value_of(ic.c1));
      break;
    case kTypeFwaWall:
      obj = std::make_unique<CHzFwa>(*rec, count, index, type, ic.t1, value_of(ic.c1));
      break;
    default:
      break;
  }
  return obj;
}

void CHzComponent::DrwCmpnt(int32_t type, int32_t index) const {
  if (type == kTypeFoundationBeam) {
    // A beam whose section has two widths is drawn as two objects, the second one first.
    const HzComponentRef* owner = SectionOwner(type, index);
    const CFBeamSection* s = owner ? TjSectionTable.fbeams.Get(owner->section) : nullptr;
    if (s && s->b != s->b2) {
      if (auto second = MakeComponent(type, index, 1)) second->Draw();
    }
  }
  if (auto obj = MakeComponent(type, index)) obj->Draw();
}

void CHzComponent::Clear() {
  sequence_.clear();
  matching_.clear();
  for (int32_t& c : counts_) c = 0;
}

}  // namespace qm
