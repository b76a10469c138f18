// The slab data file's layout, written once, as data: every item of the file in order with the
// format dates that carry it, the block fields it stands for, the records each store's slots take in
// each layout (pieces of the typed records, placed by offsetof), and what older dates need converted.
// Reading, writing, the capture from the blocks and the commit to them are loops over this list.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "slabfile/slab_image.h"

namespace qm::slab_file {

// The bytes [from, to) of a typed record, carried by record `record` (from 1) of its slot's records.
struct Piece {
  int record;
  std::size_t from, to;
};

// No record of a slot holds more pieces than this (the reader and the writer gather them on the stack).
inline constexpr std::size_t kMostPiecesInARecord = 16;

// The pieces of one slot in the files of format dates first..last, in the order the file has them.
struct SlotForm {
  int32_t first, last;
  std::span<const Piece> pieces;
};

// A number inside a record: its place and width. A byte is taken unsigned.
enum class Width : uint8_t { Byte, Short, Word };
struct FieldAt {
  std::size_t at;
  Width width;
};

// A count inside a record: the reader refuses a record whose count lies outside 0..room, and the
// writer holds it within that room (memory keeps it as it stands), so a saved slab always reads back.
struct RoomCount {
  FieldAt field;
  int32_t room;
  const char* what;  // UTF-8, for the message
};

// One kind of slot record: the typed record, its forms by format date, the counts it holds.
struct SlotKind {
  std::size_t size;
  std::span<const SlotForm> forms;
  std::span<const RoomCount> rooms;
  // The record goes on past its pieces with this many bytes for each of the first room count's
  // elements, which are read and dropped; the record must hold them all.
  std::size_t dropped_per_count = 0;

  // The form of format date V; every known date has one.
  const SlotForm& form(int32_t v) const;
};

// Which slots of a store the file holds.
enum class Written : uint8_t {
  EverySlot,        // slots 1..count, free ones too, so their numbers stay
  InUse,            // the slots in use, in slot order; they come back as 1..n
  InUseRenumbered,  // the same, and what names a slot by its number (live references) follows it
};

// A store of the file: its count and slots in the scratch copy, and what it takes.
struct Store {
  std::size_t count_at;   // the count's place in SlabImage (for slots that follow an earlier count, that one)
  std::size_t slots_at;   // slot 1's place in SlabImage
  int32_t room;           // the store's limit
  const char* what;       // the count, for the message (UTF-8)
  const SlotKind* kind;   // null for a list of I4 words
  Written written = Written::EverySlot;
  FieldAt in_use{};       // for Written::InUse*: non-zero when the slot is in use
  const FieldAt* bar_number = nullptr;  // a bar number in each record, renumbered with the bars
};

enum class ItemKind : uint8_t {
  Integer,  // one record of one I4
  Real,     // one record of one R4
  Table,    // one record of fixed fields: words, reals, bytes
  List,     // an I4 count, then one record of that many I4 words (an empty record for 0 or less)
  Records,  // an I4 count, then each slot 1..count with the records of its form
  Slots,    // each slot of a count an earlier item read, with the records of its form
};

// How a field of the scratch copy goes between the blocks and the file.
enum class Role : uint8_t {
  Stored,       // captured, stored, read back and committed
  WrittenOnly,  // captured and stored; on reading the stored value is dropped and the block keeps its own
  Zero,         // stored as zeros; no block field
  Kept,         // not in the file: a value a read works out or maps, captured and committed with the rest
};

// A field of the scratch copy and the block field it stands for: COUNT elements of SIZE bytes, the
// strides apart in the scratch copy and in the block (a field of every record of a store).
struct Binding {
  std::size_t at;  // in SlabImage
  std::size_t size;
  void* block;     // null for Role::Zero
  Role role;
  int32_t count = 1;
  std::size_t image_stride = 0, block_stride = 0;
};

// A change the reader makes after the whole file of format dates first..last was read.
struct Conversion {
  int32_t first, last;
  void (*apply)(SlabImage&);
};

struct Item {
  int32_t first, last;  // the format dates whose files carry it
  ItemKind kind;
  // Integer, Real, Table: the record is the fields of the bindings other than Kept, in order. Every
  // kind: what the capture and the commit copy.
  std::span<const Binding> bindings;
  const Store* store = nullptr;  // List, Records, Slots
  std::span<const Conversion> conversions = {};

  bool carried_by(int32_t v) const { return v >= first && v <= last; }
};

// The items of the file in file order, after the first record's format word.
std::span<const Item> slab_file_items();

// The value of a number inside a record.
int32_t number_at(const uint8_t* record, FieldAt field);
void set_number_at(uint8_t* record, FieldAt field, int32_t value);

}  // namespace qm::slab_file
