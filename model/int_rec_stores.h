// The two small integer-record stores of the foundation model: the grid segments of the host model
// (first node, second node, grid line), and the column caps with their kinds. The routine-based code
// reaches them through the upper-case routines below, every argument by reference.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qm {

using Int3Rec = std::array<int32_t, 3>;
using Int4Rec = std::array<int32_t, 4>;

// Grid segments, numbered from 1 in the order they were added. Degenerate and repeated triples are
// not stored, so the store's numbers can fall behind the model file's; the file map keeps, for every
// segment the model file listed, the store number it ended up with (see docs/model-file.md).
class CInt3RecStore {
 public:
  // Appends a copy unless first = second or an equal triple is stored; the store number of the triple
  // (new or found), 0 for a degenerate one.
  int32_t add(const Int3Rec& r);
  int32_t count() const { return static_cast<int32_t>(recs_.size()); }
  const Int3Rec* at(int32_t s) const;  // 1-based; null outside 1..count
  void set(int32_t s, const Int3Rec& r);  // nothing outside 1..count
  int32_t find(const Int3Rec& r) const;  // first equal, 0 when none
  void remove(const std::vector<int32_t>& numbers);  // numbers of the store before the call
  void clear();

  // The file map. begin_file() starts a model file's list; add_from_file() adds one listed segment.
  void begin_file();
  int32_t add_from_file(const Int3Rec& r);
  int32_t file_count() const { return static_cast<int32_t>(file_map_.size()); }
  // Store number of file segment s; 0 for a degenerate one. Numbers past the file's count go on after
  // the records that stood when the file had been read (segments added later, such as pit edges).
  int32_t store_number_of_file(int32_t s) const;

 private:
  struct Hash {
    std::size_t operator()(const Int3Rec& r) const;
  };
  void rebuild_index();
  std::vector<std::unique_ptr<Int3Rec>> recs_;
  // The numbers of the records equal to a triple, ascending: finding the first equal record is then
  // no longer a walk over the whole store, which the model's 8000 segments made slow.
  std::unordered_map<Int3Rec, std::vector<int32_t>, Hash> index_;
  std::vector<int32_t> file_map_;
  int32_t count_after_file_ = 0;
};

// Column-cap kinds (list A) and column caps (list B), positions counted from 0.
class CInt4RecStore {
 public:
  int32_t add_kind(const Int4Rec& k);        // position of the new kind
  int32_t add_cap(const Int4Rec& c);         // (key, column, kind, value bits); position of the new cap
  int32_t kind_count() const { return static_cast<int32_t>(kinds_.size()); }
  int32_t cap_count() const { return static_cast<int32_t>(caps_.size()); }
  const Int4Rec* kind_at(int32_t p) const;   // null outside the list
  const Int4Rec* cap_at(int32_t p) const;
  Int4Rec* cap_at(int32_t p);
  int32_t first_cap_of_key(int32_t key) const;  // position, -1 when none
  void remove_cap(int32_t p);

  // 1 and the new position when the kind was appended; 0 and the position of an equal kind otherwise.
  int32_t add_kind_unless_equal(const Int4Rec& k, int32_t& position);
  // Sets kind a to the words, appending zero kinds until position a exists.
  void set_kind(int32_t a, const Int4Rec& k);
  // Removes kind a: its caps go, caps of later kinds move down by one.
  void remove_kind(int32_t a);

  void set_value_array(const float* values, int32_t n) {
    values_ = values;
    value_count_ = values ? n : 0;
  }
  void fix_values();
  void clear();

 private:
  std::vector<std::unique_ptr<Int4Rec>> kinds_, caps_;
  const float* values_ = nullptr;
  int32_t value_count_ = 0;
};

extern CInt3RecStore Int3RecStore;
extern CInt4RecStore Int4RecStore;

// Grid-segment store.
void ADDINT3REC(const Int3Rec& triple);
void GETINT3REC(const int32_t& s, Int3Rec& triple);
void SETINT3REC(const int32_t& s, const Int3Rec& triple);
int32_t INT3RECNUM();
int32_t FINDINT3REC(const int32_t& first, const int32_t& second, const int32_t& grid_line, Int3Rec& triple);
// Fills at most `room` numbers into list (list[0] is the first).
void LISTINT3RECS(const int32_t& grid_line, int32_t& n, int32_t* list, const int32_t& room);
void DELINT3RECS(const int32_t& n, const int32_t* list);
// By the model file's numbering (the file map).
void ADDINT3RECOFFILE(const Int3Rec& triple);
int32_t INT3RECOFFILENO(const int32_t& s);
void GETINT3RECBYFILENO(const int32_t& s, Int3Rec& triple);

// Column-cap store. Arrays are passed as their first element.
void ADDINT4RECA(const int32_t& w1, const int32_t& w2, const int32_t& w3, const int32_t& w4);
void ADDINT4RECB(int32_t& key, const int32_t& column, const int32_t& kind, const float& value);
void SETINT4REC(const int32_t& key, const int32_t& column, const float& value, const int32_t& kind);
int32_t INT4RECNUM();
int32_t INT4RECNUMA();
void GETINT4RECA(const int32_t& i, int32_t& w1, int32_t& w2, int32_t& w3, int32_t& w4, const int32_t& base);
void GETINT4RECB(const int32_t& i, int32_t& key, int32_t& column, int32_t& kind, float& value,
                 const int32_t& base);
void MAPINT4REC(const int32_t& mode, const int32_t& n, int32_t* positions);
// X and Y hold at least five points.
void FINDCOLCAPA(const int32_t& position, const int32_t& mode, int32_t& n, float* X, float* Y);
void FINDCOLCAPB(const int32_t& position, const int32_t& mode, float& v);
void FINDCOLCAPBYKEYA(const int32_t& key, const int32_t& mode, int32_t& n, float* X, float* Y);
void FINDCOLCAPBYKEYB(const int32_t& key, const int32_t& mode, float& v);
void GETCOLCAPKIND(const int32_t& key, int32_t& kind);
void GETCOLCAPKINDW3(const int32_t& position, int32_t& value);
void GETCOLCAPKINDW4(const int32_t& position, int32_t& value);
void DELINT4RECB(const int32_t& key);
// The array's length travels with it, so that the fix below never reads past it.
void SETCOLCAPPTR(const float* reals, const int32_t& n);
void FIXCOLCAPVALUES();

}  // namespace qm
