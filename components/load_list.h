// One list of load records, the node loads' and the line loads' alike: insertion order until it is
// sorted by place (node or line), then key. The host fills some 160 000 records, every update first
// seeks its (place, key), and a line load is always deleted before it is set again; so the first
// record of a pair comes from an index, a deleted record leaves a hole that is closed before
// anything asks for positions, and the run of a place comes from a search once the list is known to
// be sorted. All of it answers exactly what a walk over the list answers; the walks are kept beside
// them for the tests that say so.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace qm {

// The index of the load lists: for each (place, key) pair the slot of its first record and the
// number of its records. Open addressing with linear probing over one flat table: at 160 000 pairs
// a table of nodes spent most of an update in cache misses and allocations.
class LoadPairIndex {
 public:
  struct Entry {
    uint64_t pair = 0;
    uint32_t slot = 0;  // of the pair's first record in list order
    int32_t count = 0;  // 0: an empty cell
  };
  Entry* Find(uint64_t pair) {
    const size_t c = CellOf(pair);
    return c == kNoCell ? nullptr : &table_[c];
  }
  const Entry* Find(uint64_t pair) const {
    const size_t c = CellOf(pair);
    return c == kNoCell ? nullptr : &table_[c];
  }
  // The pair's entry, a new one (count 0) when it had none.
  Entry& Add(uint64_t pair) {
    if (10 * (used_ + 1) > 7 * table_.size()) Grow();  // at most seven tenths full
    size_t c = Home(pair);
    while (table_[c].count != 0 && table_[c].pair != pair) c = (c + 1) & mask_;
    if (table_[c].count == 0) {
      table_[c].pair = pair;
      ++used_;
    }
    return table_[c];
  }
  // Empties the entry's cell, shifting back the entries that probed past it.
  void Erase(Entry* e) {
    size_t hole = static_cast<size_t>(e - table_.data());
    table_[hole] = Entry{};
    --used_;
    for (size_t c = (hole + 1) & mask_; table_[c].count != 0; c = (c + 1) & mask_) {
      const size_t home = Home(table_[c].pair);
      // The entry may fill the hole when its home does not lie cyclically in (hole, c].
      if (((c - home) & mask_) >= ((c - hole) & mask_)) {
        table_[hole] = table_[c];
        table_[c] = Entry{};
        hole = c;
      }
    }
  }
  void Clear() {
    table_.clear();
    mask_ = 0;
    used_ = 0;
  }
  // Room for n pairs without growing.
  void Reserve(size_t n) {
    while (10 * n > 7 * table_.size()) Grow();
  }

 private:
  static constexpr size_t kNoCell = static_cast<size_t>(-1);
  // The cell of the pair, or kNoCell when the table holds no such pair.
  size_t CellOf(uint64_t pair) const {
    if (table_.empty()) return kNoCell;
    for (size_t c = Home(pair);; c = (c + 1) & mask_) {
      if (table_[c].count == 0) return kNoCell;
      if (table_[c].pair == pair) return c;
    }
  }
  size_t Home(uint64_t pair) const {
    uint64_t h = pair + 0x9E3779B97F4A7C15ull;  // splitmix64's finaliser spreads nearby pairs apart
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return static_cast<size_t>(h ^ (h >> 31)) & mask_;
  }
  void Grow() {
    std::vector<Entry> old = std::move(table_);
    table_.assign(old.empty() ? 1024 : 2 * old.size(), Entry{});
    mask_ = table_.size() - 1;
    used_ = 0;
    for (const Entry& e : old)
      if (e.count != 0) Add(e.pair) = e;
  }
  std::vector<Entry> table_;
  size_t mask_ = 0;
  size_t used_ = 0;
};

// Record: a class with a load vector `load`, `key`, and Place() / SetPlace() for its node or line.
template <class Record>
class LoadRecordList {
 public:
  using Load = decltype(Record::load);

  int32_t Size() const { return static_cast<int32_t>(slots_.size() - holes_); }
  bool Empty() const { return Size() == 0; }
  // The record at a 0-based position; null outside the list.
  Record* At(int64_t position) const {
    Close();
    return position >= 0 && position < static_cast<int64_t>(slots_.size()) ? slots_[position].get() : nullptr;
  }

  // The first record of (place, key) in list order; null when there is none.
  Record* First(int32_t place, int32_t key) const {
    const LoadPairIndex::Entry* e = index_.Find(PairOf(place, key));
    return e ? slots_[e->slot].get() : nullptr;
  }
  Record* FirstByWalk(int32_t place, int32_t key) const {
    for (const auto& r : slots_)
      if (r && r->Place() == place && r->key == key) return r.get();
    return nullptr;
  }

  Record& Append(int32_t place, int32_t key, const Load& load) {
    auto r = std::make_unique<Record>();
    r->SetPlace(place);
    r->key = key;
    r->load = load;
    Record& added = *r;
    slots_.push_back(std::move(r));
    LoadPairIndex::Entry& e = index_.Add(PairOf(place, key));
    if (e.count++ == 0) e.slot = static_cast<uint32_t>(slots_.size() - 1);
    sorted_ = false;
    return added;
  }

  // Removes one record (its object is destroyed). Deleting keeps the order, so a sorted list stays
  // known to be sorted.
  void Remove(Record* r) {
    LoadPairIndex::Entry* e = index_.Find(PairOf(r->Place(), r->key));
    if (!e) return;
    size_t slot = e->slot;
    const bool first = slots_[slot].get() == r;
    if (!first) {
      // Only renumbering makes a pair's second record; the routines remove the first of a pair.
      while (slot < slots_.size() && slots_[slot].get() != r) ++slot;
      if (slot == slots_.size()) return;
    }
    slots_[slot].reset();
    ++holes_;
    if (--e->count == 0) {
      index_.Erase(e);
    } else if (first) {
      size_t next = slot + 1;
      while (!slots_[next] || PairOf(slots_[next]->Place(), slots_[next]->key) != e->pair) ++next;
      e->slot = static_cast<uint32_t>(next);
    }
    // Holes are closed when positions are asked for; a host that only sets loads is never made to
    // wait for that, but the holes never outgrow the list.
    if (holes_ > slots_.size() / 2 + 1024) Close();
  }

  // Removes every record the predicate picks. Walking from the end and deleting one at a time, as
  // the host's library does, leaves the same list in the same order; this does it in one pass.
  template <class Pick>
  void RemoveIf(Pick pick) {
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [&](const auto& r) { return !r || pick(*r); }),
                 slots_.end());
    holes_ = 0;
    RebuildIndex();
  }

  // Gives each record a new place, or drops it when `renumber` answers false; the order is kept.
  template <class Renumber>
  void RenumberOrRemove(Renumber renumber) {
    RemoveIf([&](Record& r) { return !renumber(r); });
    sorted_ = false;
  }

  // Sorts by place, then key, both ascending; records of the same pair fall in no fixed order.
  void Sort() {
    Close();
    // Sorting the keys beside the records, not the records through their pointers, keeps the
    // comparisons in the cache.
    struct Keyed {
      int32_t place, key;
      Record* record;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(slots_.size());
    for (auto& r : slots_) keyed.push_back({r->Place(), r->key, r.release()});
    std::sort(keyed.begin(), keyed.end(),
              [](const Keyed& a, const Keyed& b) { return a.place != b.place ? a.place < b.place : a.key < b.key; });
    for (size_t s = 0; s < keyed.size(); ++s) slots_[s].reset(keyed[s].record);
    sorted_ = true;
    RebuildIndex();
  }
  bool KnownSorted() const { return sorted_; }

  // The 0-based position of the place's first record and the length of the run from there; 0 and 0
  // when the place has no record. On a list not known to be sorted the run is the first one only.
  void Run(int32_t place, int32_t& first, int32_t& count) const {
    if (!sorted_) return RunByWalk(place, first, count);
    Close();
    auto lo =
        std::lower_bound(slots_.begin(), slots_.end(), place, [](const auto& r, int32_t p) { return r->Place() < p; });
    auto hi = std::upper_bound(lo, slots_.end(), place, [](int32_t p, const auto& r) { return p < r->Place(); });
    first = lo == hi ? 0 : static_cast<int32_t>(lo - slots_.begin());
    count = static_cast<int32_t>(hi - lo);
  }
  void RunByWalk(int32_t place, int32_t& first, int32_t& count) const {
    Close();
    first = 0;
    count = 0;
    size_t i = 0;
    while (i < slots_.size() && slots_[i]->Place() != place) ++i;
    if (i == slots_.size()) return;
    first = static_cast<int32_t>(i);
    while (i < slots_.size() && slots_[i]->Place() == place) ++i, ++count;
  }

  // Where a walk that stops at the first record of a larger place may start for this place: the
  // start of the list, or its run when the list is sorted (every earlier record is smaller then).
  int32_t WalkStart(int32_t place) const {
    if (!sorted_) return 0;
    Close();
    return static_cast<int32_t>(
        std::lower_bound(slots_.begin(), slots_.end(), place, [](const auto& r, int32_t p) { return r->Place() < p; }) -
        slots_.begin());
  }

  template <class Visit>
  void ForEach(Visit visit) const {
    for (const auto& r : slots_)
      if (r) visit(*r);
  }
  // True when the predicate picks some record; the walk stops at the first.
  template <class Pick>
  bool Any(Pick pick) const {
    for (const auto& r : slots_)
      if (r && pick(*r)) return true;
    return false;
  }

  // The keys of the place's run (as Run finds it), in list order.
  std::vector<int32_t> KeysOfRun(int32_t place) const {
    int32_t first = 0, count = 0;
    Run(place, first, count);
    std::vector<int32_t> keys;
    keys.reserve(static_cast<size_t>(count));
    for (int32_t p = first; p < first + count; ++p) keys.push_back(slots_[static_cast<size_t>(p)]->key);
    return keys;
  }

  void Clear() {
    slots_.clear();
    index_.Clear();
    holes_ = 0;
    sorted_ = false;
  }

 private:
  static uint64_t PairOf(int32_t place, int32_t key) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(place)) << 32) | static_cast<uint32_t>(key);
  }
  // Closes the holes of removed records; the list itself does not change.
  void Close() const {
    if (holes_ == 0) return;
    slots_.erase(std::remove(slots_.begin(), slots_.end(), nullptr), slots_.end());
    holes_ = 0;
    RebuildIndex();
  }
  void RebuildIndex() const {
    index_.Clear();
    index_.Reserve(slots_.size());
    for (size_t s = 0; s < slots_.size(); ++s) {
      LoadPairIndex::Entry& e = index_.Add(PairOf(slots_[s]->Place(), slots_[s]->key));
      if (e.count++ == 0) e.slot = static_cast<uint32_t>(s);
    }
  }

  // The records in list order, with holes where records were removed since the holes were closed.
  mutable std::vector<std::unique_ptr<Record>> slots_;
  mutable size_t holes_ = 0;
  mutable LoadPairIndex index_;
  bool sorted_ = false;
};

// Hands the host one record, as the routines that read a record do: its vector, and its place and
// key where asked for; zeros when there is no record.
template <class Record>
void DeliverRecord(const Record* r, float* vector, int32_t* place = nullptr, int32_t* key = nullptr) {
  if (r) {
    r->load.CopyTo(vector);
  } else {
    decltype(r->load){}.CopyTo(vector);
  }
  if (place) *place = r ? r->Place() : 0;
  if (key) *key = r ? r->key : 0;
}

}  // namespace qm
