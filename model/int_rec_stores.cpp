// The grid-segment store and the column-cap store, and the routines that reach them.
#include "model/int_rec_stores.h"

#include <algorithm>
#include <cstring>

#include "base/cfg.h"
#include "blocks/data_blocks.h"
#include "model/pile_caps.h"

namespace qm {

// Keeps two process-wide lists of small integer records and serves them through upper-case free
// functions that take and return plain values. Segments go through a hash index that rejects
// repeats and answers lookups, so each change to the segment list must update that index too. Caps
// refer to their kind by position, so removing a kind rewrites the caps that follow it. A cap's
// real value travels as raw bits in its fourth word. Lookups that miss give 0, -1, null or
// zero-filled results.
CInt3RecStore Int3RecStore;
CInt4RecStore Int4RecStore;
const ModuleStatePiece kIntRecStoresPiece("integer-record stores", [] {
  Int3RecStore.clear();
  Int4RecStore.clear();
});

namespace {

constexpr std::size_t kGrowStep = 512;

// Adds room in steps of 512 entries instead of leaving the growth to push_back. The vectors hold
// pointers, so growth moves the pointers while the records keep their addresses.
template <class V>
void grow_for_one(V& v) {
  if (v.size() == v.capacity()) v.reserve(v.size() + kGrowStep);
}

// Copies the bits without converting, so a float stored by as_word comes back unchanged.
float as_real(int32_t w) {
  float f;
  std::memcpy(&f, &w, 4);
  return f;
}
int32_t as_word(float f) {
  int32_t w;
  std::memcpy(&w, &f, 4);
  return w;
}

// The common box of the column of a cap around the cap's node (none when the column is 0).
void column_group_box(int32_t node, int32_t n, int32_t column, float& x, float& y, float& width, float& length,
                      float& angle) {
  angle = 0.0f;
  int32_t list[1] = {column};
  MANYCOLDATA(node, n, list, 0, x, y, width, length, angle);
}

}  // namespace

// ---- CInt3RecStore ----

std::size_t CInt3RecStore::Hash::operator()(const Int3Rec& r) const {
  // Each word is mixed in after a multiplication, so the order of the words counts. Going through
  // uint32_t keeps a negative word from being sign-extended to 64 bits.
  std::size_t h = 0;
  for (int32_t w : r) h = h * 1000003u ^ static_cast<std::size_t>(static_cast<uint32_t>(w));
  return h;
}

int32_t CInt3RecStore::add(const Int3Rec& r) {
  if (r[0] == r[1]) return 0;
  if (int32_t s = find(r)) return s;
  grow_for_one(recs_);
  recs_.push_back(std::make_unique<Int3Rec>(r));
  // count() already includes the new record here, so it is the record's own number and the highest
  // in use, which keeps the list ascending.
  index_[r].push_back(count());
  return count();
}

const Int3Rec* CInt3RecStore::at(int32_t s) const {
  return s >= 1 && s <= count() ? recs_[static_cast<std::size_t>(s) - 1].get() : nullptr;
}

// Moves number s from the index list of the old triple to that of the new one. Unlike add, it
// accepts a degenerate triple or one already stored, which is why an index entry is a list.
void CInt3RecStore::set(int32_t s, const Int3Rec& r) {
  if (s < 1 || s > count()) return;
  Int3Rec& old = *recs_[static_cast<std::size_t>(s) - 1];
  auto& from = index_[old];
  from.erase(std::find(from.begin(), from.end(), s));
  // This must come before the record is overwritten, because the old triple is the key being
  // erased.
  if (from.empty()) index_.erase(old);
  old = r;
  auto& to = index_[r];
  // Inserting in sorted place keeps the lowest number in front, which is the one find returns.
  to.insert(std::lower_bound(to.begin(), to.end(), s), s);
}

int32_t CInt3RecStore::find(const Int3Rec& r) const {
  auto it = index_.find(r);
  return it == index_.end() || it->second.empty() ? 0 : it->second.front();
}

void CInt3RecStore::rebuild_index() {
  index_.clear();
  for (std::size_t i = 0; i < recs_.size(); ++i) index_[*recs_[i]].push_back(static_cast<int32_t>(i) + 1);
}

void CInt3RecStore::remove(const std::vector<int32_t>& numbers) {
  std::vector<int32_t> sorted;
  for (int32_t s : numbers) {
    // A zero ends the list, so numbers after it are ignored.
    if (s == 0) break;
    if (s >= 1 && s <= count()) sorted.push_back(s);
  }
  std::sort(sorted.begin(), sorted.end());
  // A number given twice would otherwise also erase the record that had moved into the freed
  // place.
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  // From the highest number down, so that every number still names the record it named before.
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) recs_.erase(recs_.begin() + (*it - 1));
  // Records behind a removed one have new numbers, so the whole index is renumbered.
  rebuild_index();
}

void CInt3RecStore::clear() {
  recs_.clear();
  index_.clear();
  file_map_.clear();
  count_after_file_ = 0;
}

// Records already stored stay; only the map starts again.
void CInt3RecStore::begin_file() {
  file_map_.clear();
  count_after_file_ = count();
}

int32_t CInt3RecStore::add_from_file(const Int3Rec& r) {
  int32_t s = add(r);
  // Degenerate (0) and repeated segments get an entry too, so that entry s - 1 always belongs to
  // listed segment s.
  file_map_.push_back(s);
  count_after_file_ = count();
  return s;
}

int32_t CInt3RecStore::store_number_of_file(int32_t s) const {
  if (s < 1) return 0;
  if (s <= file_count()) return file_map_[static_cast<std::size_t>(s) - 1];
  // With 5 segments listed and 4 records standing after the file, number 6 gives 6 - 5 + 4 = 5,
  // the first record added later. The sum is done in 64 bits so it cannot overflow.
  int64_t n = static_cast<int64_t>(s) - file_count() + count_after_file_;
  return n <= count() ? static_cast<int32_t>(n) : 0;
}

// ---- CInt4RecStore ----

int32_t CInt4RecStore::add_kind(const Int4Rec& k) {
  grow_for_one(kinds_);
  kinds_.push_back(std::make_unique<Int4Rec>(k));
  return kind_count() - 1;
}

int32_t CInt4RecStore::add_cap(const Int4Rec& c) {
  grow_for_one(caps_);
  caps_.push_back(std::make_unique<Int4Rec>(c));
  return cap_count() - 1;
}

const Int4Rec* CInt4RecStore::kind_at(int32_t p) const {
  return p >= 0 && p < kind_count() ? kinds_[static_cast<std::size_t>(p)].get() : nullptr;
}
const Int4Rec* CInt4RecStore::cap_at(int32_t p) const {
  return p >= 0 && p < cap_count() ? caps_[static_cast<std::size_t>(p)].get() : nullptr;
}
Int4Rec* CInt4RecStore::cap_at(int32_t p) {
  return p >= 0 && p < cap_count() ? caps_[static_cast<std::size_t>(p)].get() : nullptr;
}

int32_t CInt4RecStore::first_cap_of_key(int32_t key) const {
  for (int32_t p = 0; p < cap_count(); ++p)
    if ((*caps_[static_cast<std::size_t>(p)])[0] == key) return p;
  return -1;
}

// Later caps move down one position, so positions obtained earlier no longer hold for them. A
// position outside the list, such as -1, does nothing.
void CInt4RecStore::remove_cap(int32_t p) {
  if (cap_at(p)) caps_.erase(caps_.begin() + p);
}

int32_t CInt4RecStore::add_kind_unless_equal(const Int4Rec& k, int32_t& position) {
  for (int32_t p = 0; p < kind_count(); ++p)
    if (*kinds_[static_cast<std::size_t>(p)] == k) {
      position = p;
      return 0;
    }
  position = add_kind(k);
  return 1;
}

// With one kind stored and a = 3, zero kinds are appended at 1, 2 and 3, and the last is then
// overwritten.
void CInt4RecStore::set_kind(int32_t a, const Int4Rec& k) {
  if (a < 0) return;
  while (kind_count() <= a) add_kind({0, 0, 0, 0});
  *kinds_[static_cast<std::size_t>(a)] = k;
}

void CInt4RecStore::remove_kind(int32_t a) {
  if (!kind_at(a)) return;
  std::vector<std::unique_ptr<Int4Rec>> kept;
  for (auto& c : caps_) {
    if ((*c)[2] == a) continue;
    // Erasing kind a shifts the kinds behind it; with a = 1, a cap of kind 2 must now name kind 1.
    if ((*c)[2] > a) --(*c)[2];
    kept.push_back(std::move(c));
  }
  caps_ = std::move(kept);
  kinds_.erase(kinds_.begin() + a);
}

// Cap j takes entry j of the registered array, so the array must follow the order of the caps.
// Only values above 100000 are replaced.
void CInt4RecStore::fix_values() {
  for (int32_t j = 0; j < cap_count() && j < value_count_; ++j) {
    Int4Rec& c = *caps_[static_cast<std::size_t>(j)];
    if (as_real(c[3]) > 100000.0f) c[3] = as_word(values_[j]);
  }
}

void CInt4RecStore::clear() {
  kinds_.clear();
  caps_.clear();
  values_ = nullptr;
  value_count_ = 0;
}

// ---- grid-segment routines ----

void ADDINT3REC(const Int3Rec& triple) { Int3RecStore.add(triple); }

void GETINT3REC(const int32_t& s, Int3Rec& triple) {
  const Int3Rec* r = Int3RecStore.at(s);
  triple = r ? *r : Int3Rec{0, 0, 0};
}

void SETINT3REC(const int32_t& s, const Int3Rec& triple) { Int3RecStore.set(s, triple); }

int32_t INT3RECNUM() { return Int3RecStore.count(); }

int32_t FINDINT3REC(const int32_t& first, const int32_t& second, const int32_t& grid_line, Int3Rec& triple) {
  int32_t s = Int3RecStore.find({first, second, grid_line});
  triple = s ? *Int3RecStore.at(s) : Int3Rec{0, 0, 0};
  return s;
}

// Stops once room numbers are written, so n equal to room may mean that more segments lie on the
// line.
void LISTINT3RECS(const int32_t& grid_line, int32_t& n, int32_t* list, const int32_t& room) {
  n = 0;
  for (int32_t s = 1; s <= Int3RecStore.count() && n < room; ++s)
    if ((*Int3RecStore.at(s))[2] == grid_line) list[n++] = s;
}

void DELINT3RECS(const int32_t& n, const int32_t* list) {
  std::vector<int32_t> numbers(list, list + std::max<int32_t>(n, 0));
  Int3RecStore.remove(numbers);
}

void ADDINT3RECOFFILE(const Int3Rec& triple) { Int3RecStore.add_from_file(triple); }

int32_t INT3RECOFFILENO(const int32_t& s) { return Int3RecStore.store_number_of_file(s); }

// A file number without a record maps to 0, for which GETINT3REC returns a zero triple.
void GETINT3RECBYFILENO(const int32_t& s, Int3Rec& triple) { GETINT3REC(INT3RECOFFILENO(s), triple); }

// ---- column-cap routines ----

void ADDINT4RECA(const int32_t& w1, const int32_t& w2, const int32_t& w3, const int32_t& w4) {
  Int4RecStore.add_kind({w1, w2, w3, w4});
}

// key is read as the new cap's first word, then overwritten with the cap's position.
void ADDINT4RECB(int32_t& key, const int32_t& column, const int32_t& kind, const float& value) {
  key = Int4RecStore.add_cap({key, column, kind, as_word(value)});
}

// Changes the first cap with this key, leaving its column as it was, or appends a cap when there
// is none.
void SETINT4REC(const int32_t& key, const int32_t& column, const float& value, const int32_t& kind) {
  int32_t p = Int4RecStore.first_cap_of_key(key);
  if (p < 0) {
    Int4RecStore.add_cap({key, column, kind, as_word(value)});
    return;
  }
  Int4Rec& c = *Int4RecStore.cap_at(p);
  c[2] = kind;
  c[3] = as_word(value);
}

int32_t INT4RECNUM() { return Int4RecStore.cap_count(); }
int32_t INT4RECNUMA() { return Int4RecStore.kind_count(); }

// base is the caller's number for the first entry: with base 1, i = 1 reads position 0.
void GETINT4RECA(const int32_t& i, int32_t& w1, int32_t& w2, int32_t& w3, int32_t& w4, const int32_t& base) {
  const Int4Rec* k = Int4RecStore.kind_at(i - base);
  Int4Rec z{0, 0, 0, 0};
  const Int4Rec& r = k ? *k : z;
  w1 = r[0]; w2 = r[1]; w3 = r[2]; w4 = r[3];
}

void GETINT4RECB(const int32_t& i, int32_t& key, int32_t& column, int32_t& kind, float& value,
                 const int32_t& base) {
  const Int4Rec* c = Int4RecStore.cap_at(i - base);
  Int4Rec z{0, 0, 0, 0};
  const Int4Rec& r = c ? *c : z;
  key = r[0]; column = r[1]; kind = r[2]; value = as_real(r[3]);
}

// Mode 1 fills the positions of columns 1..n, and the last cap of a column wins. Any other mode
// writes only the entry of column n and takes its first cap. Columns without a cap get -1.
void MAPINT4REC(const int32_t& mode, const int32_t& n, int32_t* positions) {
  if (n < 1) return;
  if (mode == 1) {
    for (int32_t k = 0; k < n; ++k) positions[k] = -1;
    for (int32_t j = 0; j < Int4RecStore.cap_count(); ++j) {
      int32_t col = (*Int4RecStore.cap_at(j))[1];
      if (col >= 1 && col <= n) positions[col - 1] = j;
    }
    return;
  }
  positions[n - 1] = -1;
  for (int32_t j = 0; j < Int4RecStore.cap_count(); ++j)
    if ((*Int4RecStore.cap_at(j))[1] == n) {
      positions[n - 1] = j;
      return;
    }
}

// Gives the cap's plan shape: n = 0 when the cap or its kind is missing, n = 1 for a point with
// one size in X[1], n = 4 for a box outline.
void FINDCOLCAPA(const int32_t& position, const int32_t& mode, int32_t& n, float* X, float* Y) {
  n = 0;
  const Int4Rec* r = Int4RecStore.cap_at(position);
  if (!r) return;
  const Int4Rec* k = Int4RecStore.kind_at((*r)[2]);
  if (!k) return;
  float x, y, width, length, angle;
  column_group_box((*r)[0], (*r)[1] == 0 ? 0 : 1, (*r)[1], x, y, width, length, angle);
  // In the remaining cases the size stays that of the column's own box.
  if (mode == 1 || mode == 2 || (mode == 3 && (*k)[3] == (*k)[2])) {
    width = static_cast<float>((*k)[0]);
    length = static_cast<float>((*k)[1]);
  }
  // A kind with a zero side has one size only. In mode 1, sides 800 and 0 give X[1] = 800, the
  // larger of the two.
  if ((*k)[0] == 0 || (*k)[1] == 0) {
    n = 1;
    X[0] = x;
    Y[0] = y;
    X[1] = length > width ? length : width;
    return;
  }
  // The box's angle is in radians; the host's polygon operation takes degrees.
  float degrees = angle * (180.0f / 3.14159265f);
  // The call gets room for five points, but the caller is told of four.
  n = 5;
  CFG_POLYGEOM(x, y, width, length, degrees, n, X, Y);
  n = 4;
}

// Mode 2 adds the kind's fourth word to the cap's value and mode 3 its third; other modes, or a
// missing kind, leave the value alone.
void FINDCOLCAPB(const int32_t& position, const int32_t& mode, float& v) {
  v = 0.0f;
  const Int4Rec* r = Int4RecStore.cap_at(position);
  if (!r) return;
  v = as_real((*r)[3]);
  const Int4Rec* k = Int4RecStore.kind_at((*r)[2]);
  if (!k) return;
  if (mode == 2) v += static_cast<float>((*k)[3]);
  if (mode == 3) v += static_cast<float>((*k)[2]);
}

void FINDCOLCAPBYKEYA(const int32_t& key, const int32_t& mode, int32_t& n, float* X, float* Y) {
  // An unknown key gives position -1, which FINDCOLCAPA answers with n = 0.
  FINDCOLCAPA(Int4RecStore.first_cap_of_key(key), mode, n, X, Y);
}

void FINDCOLCAPBYKEYB(const int32_t& key, const int32_t& mode, float& v) {
  FINDCOLCAPB(Int4RecStore.first_cap_of_key(key), mode, v);
}

void GETCOLCAPKIND(const int32_t& key, int32_t& kind) {
  int32_t p = Int4RecStore.first_cap_of_key(key);
  kind = p < 0 ? -1 : (*Int4RecStore.cap_at(p))[2];
}

void GETCOLCAPKINDW3(const int32_t& position, int32_t& value) {
  const Int4Rec* k = Int4RecStore.kind_at(position);
  value = k ? (*k)[2] : 0;
}

void GETCOLCAPKINDW4(const int32_t& position, int32_t& value) {
  const Int4Rec* k = Int4RecStore.kind_at(position);
  value = k ? (*k)[3] : 0;
}

void DELINT4RECB(const int32_t& key) { Int4RecStore.remove_cap(Int4RecStore.first_cap_of_key(key)); }

// Only the pointer is kept, so the array must outlive the later call of FIXCOLCAPVALUES.
void SETCOLCAPPTR(const float* reals, const int32_t& n) { Int4RecStore.set_value_array(reals, n); }

void FIXCOLCAPVALUES() { Int4RecStore.fix_values(); }

}  // namespace qm
