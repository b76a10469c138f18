// The slab data file's records: the newest layout written, every older layout read and converted,
// both by walking the file's items (slabfile/slab_layout.*) in order.
#include "slabfile/slab_file_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <span>
#include <vector>

#include "base/gbk.h"
#include "platform/recio/recio.h"
#include "slabfile/slab_layout.h"

namespace qm::slab_file {
namespace rio = qmp::recio;

static_assert(std::endian::native == std::endian::little, "records are copied as they lie in memory");

namespace {

std::string number(int64_t v) { return std::to_string(v); }

uint8_t* bytes_of(SlabImage& im) { return reinterpret_cast<uint8_t*>(&im); }
const uint8_t* bytes_of(const SlabImage& im) { return reinterpret_cast<const uint8_t*>(&im); }
int32_t word_at(const uint8_t* image, std::size_t at) {
  int32_t v;
  std::memcpy(&v, image + at, sizeof v);
  return v;
}

// Reads records one by one and remembers the first failure; every later read is refused.
class RecordReader {
 public:
  explicit RecordReader(int unit) : unit_(unit) {}

  bool read(std::span<const rio::Bytes> items) {
    if (failed()) return false;
    ++record_;
    return done(rio::read_record(unit_, items));
  }
  bool read(std::initializer_list<rio::Bytes> items) { return read(std::span(items.begin(), items.size())); }
  // A record read whole, which must hold at least AT_LEAST bytes.
  bool read_whole(std::vector<uint8_t>& rec, std::size_t at_least) {
    if (failed()) return false;
    ++record_;
    return done(rio::read_record(unit_, rec)) && holds(rec, at_least);
  }
  bool holds(const std::vector<uint8_t>& rec, std::size_t at_least) {
    return rec.size() >= at_least || done(rio::kEndOfRecord);
  }
  bool read_i4(int32_t& v) { return read({rio::into(v)}); }
  bool skip() { return read({}); }

  // A count read from the file must fit its store before anything is read into the store.
  bool count(int32_t& v, int32_t limit, const char* what_utf8) {
    if (!read_i4(v)) return false;
    return within(v, 0, limit, what_utf8);
  }
  bool within(int32_t v, int32_t low, int32_t limit, const char* what_utf8) {
    if (failed()) return false;
    if (v >= low && v <= limit) return true;
    outcome_.kind = ReadOutcome::Kind::OverLimit;
    outcome_.record = record_;
    outcome_.what_gbk = GBK(what_utf8) + " " + number(v) + GBK(" 超出 ") + number(low) + ".." + number(limit);
    return false;
  }
  bool failed() const { return outcome_.kind != ReadOutcome::Kind::Read; }
  ReadOutcome& outcome() { return outcome_; }

 private:
  bool done(int status) {
    if (status == rio::kOk) return true;
    outcome_.kind = ReadOutcome::Kind::Damaged;
    outcome_.record = record_;
    if (status == rio::kEndOfFile)
      outcome_.what_gbk = GBK("文件在第") + number(record_) + GBK("个记录前结束");
    else if (status == rio::kEndOfRecord)
      outcome_.what_gbk = GBK("第") + number(record_) + GBK("个记录太短");
    else
      outcome_.what_gbk = GBK("第") + number(record_) + GBK("个记录无法读出");
    return false;
  }

  int unit_;
  int record_ = 0;
  ReadOutcome outcome_;
};

// Is the absolute value of the first word a format date this reader can place in its table?
bool known_format(int32_t v) {
  if (v < kOldestFormat || v > kNewestFormat) return false;
  int month = v % 100;
  return month >= 1 && month <= 12;
}

bool bar_in_use(const REIN_RECORD& b) { return b.in_use != 0; }

// The bytes of a fields record: the bindings that are not kept apart from the file, in order.
std::size_t record_size(std::span<const Binding> bindings) {
  std::size_t n = 0;
  for (const Binding& b : bindings)
    if (b.role != Role::Kept) n += b.size;
  return n;
}

// The records of a slot's form as runs of byte ranges of the slot: each run of pieces with the same
// record number is one record; pieces that follow on in the slot are one range.
struct Range {
  std::size_t from, size;
};
struct RecordRuns {
  std::vector<Range> ranges;
  std::vector<std::size_t> ends;  // the end of each record's run in ranges
};
RecordRuns record_runs(std::span<const Piece> pieces) {
  RecordRuns runs;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    const bool same_record = i > 0 && pieces[i - 1].record == p.record;
    if (same_record && pieces[i - 1].to == p.from)
      runs.ranges.back().size += p.to - p.from;
    else
      runs.ranges.push_back({p.from, p.to - p.from});
    if (same_record)
      runs.ends.back() = runs.ranges.size();
    else
      runs.ends.push_back(runs.ranges.size());
  }
  return runs;
}

// Calls EACH with the items of every record of a slot at SLOT, in order, until one answers false.
template <class Bytes, class Slot, class Each>
bool for_each_record(const RecordRuns& runs, Slot* slot, Each each) {
  if (runs.ranges.size() == runs.ends.size()) {  // one range a record, as most forms have
    for (const Range& r : runs.ranges) {
      const Bytes item{slot + r.from, r.size};
      if (!each(std::span<const Bytes>(&item, 1))) return false;
    }
    return true;
  }
  std::array<Bytes, kMostPiecesInARecord> items;
  std::size_t r = 0;
  for (const std::size_t end : runs.ends) {
    std::size_t n = 0;
    for (; r < end; ++r) items[n++] = {slot + runs.ranges[r].from, runs.ranges[r].size};
    if (!each(std::span<const Bytes>(items.data(), n))) return false;
  }
  return true;
}

// ---- reading ----

bool read_fields(RecordReader& in, std::span<const Binding> bindings, uint8_t* image) {
  std::vector<uint8_t> record(record_size(bindings));
  if (!in.read({rio::Bytes{record.data(), record.size()}})) return false;
  std::size_t at = 0;
  for (const Binding& b : bindings) {
    if (b.role == Role::Kept) continue;
    if (b.role == Role::Stored) std::memcpy(image + b.at, record.data() + at, b.size);
    at += b.size;
  }
  return true;
}

// A count of 0 or less goes with an empty record and is kept as it stands.
bool read_list(RecordReader& in, const Store& store, uint8_t* image) {
  int32_t n = 0;
  if (!in.read_i4(n) || !in.within(n, INT32_MIN, store.room, store.what)) return false;
  if (!(n > 0 ? in.read({rio::Bytes{image + store.slots_at, sizeof(int32_t) * static_cast<std::size_t>(n)}})
              : in.skip()))
    return false;
  std::memcpy(image + store.count_at, &n, sizeof n);
  return true;
}

bool read_slot(RecordReader& in, const SlotKind& kind, std::span<const Piece> pieces, const RecordRuns& runs,
               uint8_t* slot) {
  if (kind.dropped_per_count == 0) {
    if (!for_each_record<rio::Bytes>(runs, slot, [&](std::span<const rio::Bytes> record) { return in.read(record); }))
      return false;
    for (const RoomCount& r : kind.rooms)
      if (!in.within(number_at(slot, r.field), 0, r.room, r.what)) return false;
    return true;
  }
  // What follows the pieces is dropped; the record only has to hold it all.
  std::size_t head = 0;
  for (const Piece& p : pieces) head += p.to - p.from;
  std::vector<uint8_t> record;
  if (!in.read_whole(record, head)) return false;
  std::size_t at = 0;
  for (const Piece& p : pieces) {
    std::memcpy(slot + p.from, record.data() + at, p.to - p.from);
    at += p.to - p.from;
  }
  const RoomCount& count = kind.rooms.front();
  const int32_t n = number_at(slot, count.field);
  return in.within(n, 0, count.room, count.what) &&
         in.holds(record, head + kind.dropped_per_count * static_cast<std::size_t>(n));
}

bool read_slots(RecordReader& in, const Store& store, uint8_t* image, int32_t v, int32_t n, int32_t* live_to_new) {
  const SlotKind& kind = *store.kind;
  const std::span<const Piece> pieces = kind.form(v).pieces;
  uint8_t* const slots = image + store.slots_at;
  auto slot = [&](int32_t s) { return slots + static_cast<std::size_t>(s - 1) * kind.size; };

  // The live slots in use in slot order: the k-th of them is what a write of the live state made
  // slot k. Slots are overwritten from 1 upwards, so they are kept aside first.
  std::vector<int32_t> live;
  std::vector<uint8_t> kept;
  if (store.written == Written::InUseRenumbered) {
    const int32_t count = std::min(word_at(image, store.count_at), store.room);
    for (int32_t s = 1; s <= count && static_cast<int32_t>(live.size()) < n; ++s)
      if (number_at(slot(s), store.in_use) != 0) live.push_back(s);
    kept.reserve(live.size() * kind.size);
    for (int32_t s : live) kept.insert(kept.end(), slot(s), slot(s) + kind.size);
  }

  const RecordRuns runs = record_runs(pieces);
  for (int32_t k = 1; k <= n; ++k) {
    if (!read_slot(in, kind, pieces, runs, slot(k))) return false;
    // The record is the k-th live slot when it holds that slot's bytes: then what named the live
    // slot names slot k now.
    if (static_cast<std::size_t>(k) <= live.size()) {
      const uint8_t* was = kept.data() + static_cast<std::size_t>(k - 1) * kind.size;
      const bool same = std::all_of(runs.ranges.begin(), runs.ranges.end(), [&](const Range& r) {
        return std::memcmp(slot(k) + r.from, was + r.from, r.size) == 0;
      });
      if (same) live_to_new[live[static_cast<std::size_t>(k - 1)]] = k;
    }
  }
  return true;
}

bool read_item(RecordReader& in, const Item& item, uint8_t* image, int32_t v, int32_t* live_to_new) {
  switch (item.kind) {
    case ItemKind::Integer:
    case ItemKind::Real:
    case ItemKind::Table: return read_fields(in, item.bindings, image);
    case ItemKind::List: return read_list(in, *item.store, image);
    case ItemKind::Records: {
      const Store& store = *item.store;
      int32_t n = 0;
      if (!in.count(n, store.room, store.what) || !read_slots(in, store, image, v, n, live_to_new)) return false;
      std::memcpy(image + store.count_at, &n, sizeof n);
      return true;
    }
    case ItemKind::Slots: {
      const Store& store = *item.store;
      return read_slots(in, store, image, v, word_at(image, store.count_at), live_to_new);
    }
  }
  return false;
}

// Live references to bar slots, mapped to the numbers the bars have now; a reference to a bar that
// did not come back (a deleted bar is never written) is dropped rather than left naming another.
void map_live_references(SlabImage& im, const int32_t* live_to_new) {
  auto mapped = [&](int32_t slot) { return slot >= 1 && slot <= kMaxBars ? live_to_new[slot] : 0; };

  int32_t kept = 0;
  for (int32_t i = 0; i < std::clamp(im.deleted_bar_count, 0, kStackRoom); ++i) {
    int16_t e = im.deleted_bars[i];
    if (e < 0) {
      im.deleted_bars[kept++] = e;  // group numbers do not change
    } else if (int32_t k = mapped(e); k > 0) {
      im.deleted_bars[kept++] = static_cast<int16_t>(k);
    }
  }
  im.deleted_bar_count = kept;

  kept = 0;
  int32_t previous = 0;
  const int32_t marked = std::clamp(im.previous_content_count, 0, kStackRoom);
  for (int32_t i = 0; i < std::clamp(im.picked_count, 0, kStackRoom); ++i) {
    int16_t e = im.picked[i], kind = im.picked_kinds[i];
    int16_t now = e;
    if (kind == 0) {
      int32_t k = mapped(e < 0 ? -e : e);
      if (k == 0) continue;
      now = static_cast<int16_t>(e < 0 ? -k : k);
    }
    if (i < marked) ++previous;
    im.picked[kept] = now;
    im.picked_kinds[kept] = kind;
    ++kept;
  }
  im.picked_count = kept;
  im.previous_content_count = std::min(im.previous_content_count, previous);
}

}  // namespace

ReadOutcome read_image(int unit, SlabImage& im) {
  RecordReader in(unit);
  int32_t first = 0;
  if (!in.read_i4(first)) return in.outcome();
  const int32_t v = first == INT32_MIN ? 0 : std::abs(first);
  if (!known_format(v)) {
    ReadOutcome out;
    out.kind = ReadOutcome::Kind::UnknownFormat;
    out.format = v;
    out.record = 1;
    out.what_gbk = GBK("版本 ") + number(first);
    return out;
  }
  in.outcome().format = v;

  std::vector<int32_t> live_to_new(kMaxBars + 1, 0);
  for (const Item& item : slab_file_items())
    if (item.carried_by(v) && !read_item(in, item, bytes_of(im), v, live_to_new.data())) return in.outcome();
  for (const Item& item : slab_file_items())
    for (const Conversion& c : item.conversions)
      if (v >= c.first && v <= c.last) c.apply(im);
  map_live_references(im, live_to_new.data());
  return in.outcome();
}

void prepare_for_writing(SlabImage& im) {
  for (int32_t i = 0; i < std::clamp(im.netline_count, 0, kMaxNetLines); ++i)
    if (im.lines[i].origin == kOriginUnsaved) im.lines[i].origin = kOriginAxis;
  std::vector<bool> named(kMaxGroups + 1, false);
  for (int32_t k = 0; k < std::clamp(im.bar_count, 0, kMaxBars); ++k) {
    const int16_t g = im.bars[k].group;
    if (bar_in_use(im.bars[k]) && g >= 1 && g <= kMaxGroups) named[g] = true;
  }
  for (int32_t g = 1; g <= std::clamp(im.group_count, 0, kMaxGroups); ++g)
    if (!named[g]) im.groups[g - 1].in_use = 0;
}

void new_bar_numbers(const SlabImage& im, int32_t* numbers) {
  std::fill(numbers, numbers + kMaxBars + 1, 0);
  int32_t next = 0;
  for (int32_t s = 1; s <= std::clamp(im.bar_count, 0, kMaxBars); ++s)
    if (bar_in_use(im.bars[s - 1])) numbers[s] = ++next;
}

namespace {

class RecordWriter {
 public:
  explicit RecordWriter(int unit) : unit_(unit) {}
  void write(std::span<const rio::ConstBytes> items) {
    if (status_ == rio::kOk) status_ = rio::write_record(unit_, items);
  }
  void write(std::initializer_list<rio::ConstBytes> items) { write(std::span(items.begin(), items.size())); }
  void i4(int32_t v) { write({rio::from(v)}); }
  int status() const { return status_; }

 private:
  int unit_;
  int status_ = rio::kOk;
};

void write_fields(RecordWriter& out, std::span<const Binding> bindings, const uint8_t* image) {
  std::vector<uint8_t> record(record_size(bindings), 0);
  std::size_t at = 0;
  for (const Binding& b : bindings) {
    if (b.role == Role::Kept) continue;
    if (b.role != Role::Zero) std::memcpy(record.data() + at, image + b.at, b.size);
    at += b.size;
  }
  out.write({rio::ConstBytes{record.data(), record.size()}});
}

// A count of 0 or less is written as it stands; one above its store as the store's room, so that
// the count always matches the record after it and the file stays readable.
void write_list(RecordWriter& out, const Store& store, const uint8_t* image) {
  const int32_t n = std::min(word_at(image, store.count_at), store.room);
  out.i4(n);
  out.write({rio::ConstBytes{image + store.slots_at, sizeof(int32_t) * static_cast<std::size_t>(std::max(n, 0))}});
}

struct WriteContext {
  const int32_t* bar_numbers;  // slot -> number after the write, 0 for a slot not written
  std::vector<uint8_t> scratch;
};

void write_slot(RecordWriter& out, const Store& store, const RecordRuns& runs, const uint8_t* slot,
                WriteContext& c) {
  const SlotKind& kind = *store.kind;
  // The counts inside the record are written held within their room, and the bar number a record
  // holds as the bar's new number (its sign as it stands); memory is not changed.
  bool changed = store.bar_number != nullptr;
  for (const RoomCount& r : kind.rooms) {
    const int32_t n = number_at(slot, r.field);
    changed = changed || n < 0 || n > r.room;
  }
  if (changed) {
    c.scratch.assign(slot, slot + kind.size);
    uint8_t* copy = c.scratch.data();
    for (const RoomCount& r : kind.rooms) set_number_at(copy, r.field, std::clamp(number_at(copy, r.field), 0, r.room));
    if (store.bar_number) {
      const int32_t named = number_at(copy, *store.bar_number);
      const int32_t bar = named < 0 ? -named : named;
      const int32_t now = bar >= 1 && bar <= kMaxBars ? c.bar_numbers[bar] : 0;
      set_number_at(copy, *store.bar_number, named < 0 ? -now : now);
    }
    slot = copy;
  }
  for_each_record<rio::ConstBytes>(runs, slot, [&](std::span<const rio::ConstBytes> record) {
    out.write(record);
    return true;
  });
}

void write_slots(RecordWriter& out, const Item& item, const uint8_t* image, WriteContext& c) {
  const Store& store = *item.store;
  const int32_t slots = std::clamp(word_at(image, store.count_at), 0, store.room);
  const uint8_t* const first = image + store.slots_at;
  auto slot = [&](int32_t s) { return first + static_cast<std::size_t>(s - 1) * store.kind->size; };
  auto written = [&](int32_t s) { return store.written == Written::EverySlot || number_at(slot(s), store.in_use) != 0; };
  if (item.kind == ItemKind::Records) {
    int32_t n = 0;
    for (int32_t s = 1; s <= slots; ++s) n += written(s);
    out.i4(n);
  }
  const RecordRuns runs = record_runs(store.kind->form(kNewestFormat).pieces);
  for (int32_t s = 1; s <= slots; ++s)
    if (written(s)) write_slot(out, store, runs, slot(s), c);
}

}  // namespace

int write_image(int unit, const SlabImage& im) {
  RecordWriter out(unit);
  out.i4(-kNewestFormat);
  std::vector<int32_t> numbers(kMaxBars + 1);
  new_bar_numbers(im, numbers.data());
  WriteContext context{numbers.data(), {}};
  const uint8_t* image = bytes_of(im);
  for (const Item& item : slab_file_items()) {
    if (!item.carried_by(kNewestFormat)) continue;
    switch (item.kind) {
      case ItemKind::Integer:
      case ItemKind::Real:
      case ItemKind::Table: write_fields(out, item.bindings, image); break;
      case ItemKind::List: write_list(out, *item.store, image); break;
      case ItemKind::Records:
      case ItemKind::Slots: write_slots(out, item, image, context); break;
    }
  }
  return out.status();
}

}  // namespace qm::slab_file
