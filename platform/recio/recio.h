// The record-file runtime: the host's unit-numbered files (formatted, list-directed, unformatted
// sequential, direct access), the blank-padded text comparison and the beep. Every file the module
// reads or writes goes through here; nothing in it aborts: each operation answers a status.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace qmp::recio {

// ---------------------------------------------------------------------------------------------
// Status of every operation: 0 done, negative for the ends a caller expects, positive for faults.
enum : int {
  kOk = 0,
  kEndOfFile = -1,    // no further record, or a direct-access record beyond the end of the file
  kEndOfRecord = -2,  // the record holds fewer bytes or values than the read asked for
  kNotConnected = 1,  // no file is connected to the unit
  kNotFound = 2,      // status "old" (or a delete) and the file does not exist
  kAlreadyExists = 3, // status "new" and the file exists
  kUnitInUse = 4,     // open on a unit that is already connected
  kFileInUse = 5,     // open or delete of a file that another unit holds
  kBadRequest = 6,    // the operation does not suit the unit (form, access, action), a bad record
                      // number or record length, or a format that cannot be parsed
  kDamaged = 7,       // an unformatted record whose markers are cut off, disagree or claim more
                      // bytes than the file holds; a direct-access statement cut off by the end
  kBadValue = 8,      // a list-directed value of the wrong kind or out of range for its item
  kIoError = 9,       // the operating system refused
};
const char* status_text(int status);

// ---------------------------------------------------------------------------------------------
// Names. The module hands over GBK names, possibly followed by a NUL and blanks (its 256- and
// 80-character name fields). `\` and `/` both separate folders; an existing file or folder is
// found whatever the case of its name; a new one is created with the name as given.

// The name as the module means it: cut at the first NUL, trailing blanks dropped.
std::string_view trimmed_name(std::string_view name);
// The path on this machine for a module name (GBK, converted to UTF-8 for the file system).
std::filesystem::path resolve_name(std::string_view name);

// ---------------------------------------------------------------------------------------------
// Units.
enum class FileStatus { Old, New, Unknown, Replace, Scratch };
enum class Form { Formatted, Unformatted, Binary };
enum class Access { Sequential, Direct };
// Default tries read-write, then read only, then write only, so an old read-only file still opens.
enum class Action { Default, Read, Write, ReadWrite };
enum class LineEnd { Lf, CrLf };
enum class Disposition { Keep, Delete };

struct OpenSpec {
  FileStatus status = FileStatus::Unknown;
  Form form = Form::Formatted;
  Access access = Access::Sequential;
  int record_length = 0;  // direct access only: bytes per record on disk (the module passes 4)
  Action action = Action::Default;
  LineEnd line_end = LineEnd::Lf;  // formatted writes; reading accepts both
};

int open(int unit, std::string_view name, const OpenSpec& spec);
// A scratch file is always deleted. Closing a unit that is not connected does nothing and is kOk.
int close(int unit, Disposition disposition = Disposition::Keep);
// Closes every connected unit, keeping the files (the host's end of run, and tests).
void close_all();

struct Inquiry {
  bool exists = false;
  bool opened = false;
  int unit = 0;               // the connected unit, when opened
  std::int64_t size = -1;     // bytes, -1 when the file does not exist
  std::int64_t next_record = 0;  // direct access: the record after the last one touched
  std::filesystem::path path;    // the resolved path
};
Inquiry inquire(std::string_view name);
Inquiry inquire_unit(int unit);
bool exists(std::string_view name);
// Size in bytes, -1 when the file cannot be examined (a missing file among them).
std::int64_t file_size(std::string_view name);
// Deletes a file that no unit holds; kNotFound when there is none.
int remove_file(std::string_view name);

// ---------------------------------------------------------------------------------------------
// Unformatted records. One write is one record of items laid back to back as they lie in memory
// (I2, I4, R4, raw bytes: little-endian, no alignment). Sequential unformatted files frame each
// record with a 4-byte little-endian byte count before and after it; binary sequential files are
// a plain byte stream without framing.

// Where a read puts its bytes, and where a write takes them from.
struct Bytes {
  void* data;
  std::size_t size;
};
struct ConstBytes {
  const void* data;
  std::size_t size;
};
template <class T>
Bytes into(T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  return {&value, sizeof(T)};
}
template <class T>
Bytes into(T* first, std::size_t count) {
  static_assert(std::is_trivially_copyable_v<T>);
  return {first, sizeof(T) * count};
}
template <class T>
ConstBytes from(const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  return {&value, sizeof(T)};
}
template <class T>
ConstBytes from(const T* first, std::size_t count) {
  static_assert(std::is_trivially_copyable_v<T>);
  return {first, sizeof(T) * count};
}

// Writes one record (an empty list writes an empty record). On a sequential file the record
// becomes the file's last: whatever followed the position is cut off, as Fortran does.
int write_record(int unit, std::span<const ConstBytes> items);
int write_record(int unit, std::initializer_list<ConstBytes> items);
// Reads the next record into the items in order and skips the rest of it. A record shorter than
// the items is kEndOfRecord: nothing is copied and the record is passed. A damaged record is
// kDamaged: nothing is copied and the unit is left at the end of the file (later reads give
// kEndOfFile), still connected so that it can be closed.
int read_record(int unit, std::span<const Bytes> items);
int read_record(int unit, std::initializer_list<Bytes> items);
// Reads the next record whole.
int read_record(int unit, std::vector<std::uint8_t>& record);

// ---------------------------------------------------------------------------------------------
// Direct access. Record n (from 1) starts at byte (n - 1) * record length; no markers. A statement
// may run over as many records as its bytes need; the next record number after it is the first
// record it did not touch (a statement of no bytes still takes one record). A write that does not
// fill its last record keeps that record's other bytes (zeros when the record is new).
int write_direct(int unit, std::int64_t record, std::span<const ConstBytes> items);
int write_direct(int unit, std::int64_t record, std::initializer_list<ConstBytes> items);
// A statement that starts beyond the end of the file is kEndOfFile; one that starts inside but is
// cut off by the end is kDamaged; in both cases nothing is copied.
int read_direct(int unit, std::int64_t record, std::span<const Bytes> items);
int read_direct(int unit, std::int64_t record, std::initializer_list<Bytes> items);
// The record after the last statement read or written on the unit; 0 when not connected.
std::int64_t next_record(int unit);

// ---------------------------------------------------------------------------------------------
// Formatted text. A record is one line; reading accepts LF and CR LF alike.

// One value to write: integers, reals and texts (GBK bytes, widths count bytes). A text is held by
// view, so it must live until the write that takes the value has returned.
class Value {
 public:
  Value(int v) : v_(static_cast<std::int64_t>(v)) {}
  Value(unsigned v) : v_(static_cast<std::int64_t>(v)) {}
  Value(long v) : v_(static_cast<std::int64_t>(v)) {}
  Value(long long v) : v_(static_cast<std::int64_t>(v)) {}
  Value(short v) : v_(static_cast<std::int64_t>(v)) {}
  Value(float v) : v_(static_cast<double>(v)), single_(true) {}
  Value(double v) : v_(v) {}
  Value(std::string_view v) : v_(v) {}
  Value(const char* v) : v_(std::string_view(v)) {}
  Value(const std::string& v) : v_(std::string_view(v)) {}

  bool is_integer() const { return std::holds_alternative<std::int64_t>(v_); }
  bool is_real() const { return std::holds_alternative<double>(v_); }
  bool is_text() const { return std::holds_alternative<std::string_view>(v_); }
  std::int64_t integer() const { return std::get<std::int64_t>(v_); }
  double real() const { return std::get<double>(v_); }
  bool single() const { return single_; }  // a 4-byte real: list-directed output keeps its digits
  std::string_view text() const { return std::get<std::string_view>(v_); }

 private:
  std::variant<std::int64_t, double, std::string_view> v_;
  bool single_ = false;
};

// Reads the next line (without its line end).
int read_line(int unit, std::string& line);
// Reads the next line into a fixed text, blank-filled or cut to its length, as READ (u,'(A)').
int read_text(int unit, char* text, std::size_t length);
// Writes one line as it stands, followed by the unit's line end.
int write_line(int unit, std::string_view line);

// Formatted write with a Fortran format: "(2X,I4,3X,F9.1,'text',A,A8,E12.4,/,10(I3,2X))".
// Edit descriptors: Iw[.m], Fw.d, Ew.d, Aw and A, nX, quoted literals ('' or "" doubles the quote),
// /, groups with repeat counts, repeat counts on descriptors (3I5). A number that does not fit its
// field fills it with asterisks; F with no decimals prints the point ("  400."). When items remain
// after the last descriptor, the format starts again, on a new record, at the group whose opening
// parenthesis is the last one at the top level (or at the beginning when there is none).
int write_formatted(int unit, std::string_view format, std::span<const Value> values);
int write_formatted(int unit, std::string_view format, std::initializer_list<Value> values);
// The same into lines in memory: the format engine behind write_formatted.
int format_lines(std::string_view format, std::span<const Value> values, std::vector<std::string>& lines);
// One field: "F6.3" and a value; asterisks when it does not fit (for a text drawn on the plan).
std::string format_field(std::string_view descriptor, const Value& value);

// ---------------------------------------------------------------------------------------------
// List-directed text.

// One item a list-directed read fills: an integer, a real, a text (blank-filled or cut), or an
// array of them.
struct ListItem {
  enum class Kind { I2, I4, R4, R8, Text };
  Kind kind;
  void* data;
  std::size_t count;        // elements
  std::size_t length = 0;   // characters of each text element
};
inline ListItem item(std::int16_t& v) { return {ListItem::Kind::I2, &v, 1}; }
inline ListItem item(std::int32_t& v) { return {ListItem::Kind::I4, &v, 1}; }
inline ListItem item(float& v) { return {ListItem::Kind::R4, &v, 1}; }
inline ListItem item(double& v) { return {ListItem::Kind::R8, &v, 1}; }
inline ListItem item(std::span<std::int16_t> v) { return {ListItem::Kind::I2, v.data(), v.size()}; }
inline ListItem item(std::span<std::int32_t> v) { return {ListItem::Kind::I4, v.data(), v.size()}; }
inline ListItem item(std::span<float> v) { return {ListItem::Kind::R4, v.data(), v.size()}; }
inline ListItem text_item(char* text, std::size_t length) { return {ListItem::Kind::Text, text, 1, length}; }

// One list-directed read statement: starts on a new record, takes values separated by blanks,
// commas or line ends from as many records as it needs, and skips the rest of the last one.
// Values: integers, reals in fixed or exponent form (E, D or a bare signed exponent), texts quoted
// with ' or " or bare, r*value repeats, r* and empty values between commas (the item keeps what it
// held), and a slash, which ends the statement leaving the remaining items as they were. A read of
// no items passes one record. kEndOfFile when the file ends before the items are filled (those
// read stay filled); kBadValue for a value of the wrong kind (an integer item given 1.5 or text).
int read_list(int unit, std::span<const ListItem> items);
int read_list(int unit, std::initializer_list<ListItem> items);
// The same on text in memory (records separated by line ends).
int read_list_text(std::string_view text, std::span<const ListItem> items);

// One list-directed write statement: each record begins with a blank; integers plain, reals with
// a decimal point or an exponent and as many digits as bring back the same value, texts as they
// stand; records are cut before 80 columns. A statement of no values writes an empty line.
int write_list(int unit, std::span<const Value> values);
int write_list(int unit, std::initializer_list<Value> values);
std::vector<std::string> list_lines(std::span<const Value> values);
// A list-directed write into a fixed text (an internal file): the first record, blank-filled;
// kEndOfRecord when the values need more than the length (what fits is kept).
int write_list_into(char* text, std::size_t length, std::span<const Value> values);
int write_list_into(char* text, std::size_t length, std::initializer_list<Value> values);

// ---------------------------------------------------------------------------------------------
// Texts and sound.

// Fortran's character comparison: the shorter text counts as filled with blanks. <0, 0, >0.
int compare_blank_padded(std::string_view a, std::string_view b);
inline bool equal_blank_padded(std::string_view a, std::string_view b) { return compare_blank_padded(a, b) == 0; }
// Length without trailing blanks.
std::size_t length_trimmed(std::string_view text);

// The host's beep: nothing sounds headlessly; the transcript records it.
void beep(int frequency_hz, int duration_ms);

}  // namespace qmp::recio
