// List-directed text: the reader takes what Fortran programs of the host family write (blanks,
// commas and line ends between values, r*value repeats, null values, a slash to end the list,
// quoted or bare texts); the writer gives the same form back with values that read back exactly.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "platform/recio/recio.h"
#include "platform/recio/recio_internal.h"

namespace qmp::recio {
namespace {

// Hands out the records of one statement; false at the end of the file.
using NextRecord = std::function<int(std::string&)>;

// Reads and writes list-directed text, on a unit or in memory. For a read, run_list_read pulls
// tokens from a Scanner, and assign converts each value token into the current array element. The
// Scanner asks a callback for another record when the current one runs out, so units and memory
// text share the same parsing. For a write, lines_within joins the texts from value_text into
// records of a limited width. The first status that is not kOk ends a read and goes back to the
// caller.
struct Token {
  enum Kind { Value, Null, Slash } kind = Null;
  explicit Token(Kind k = Null) : kind(k) {}
  std::string text;
  bool quoted = false;
};

// Splits records into tokens. Between token() calls it keeps the position in the record, the
// repeats still owed and whether the last value still awaits its separating comma.
class Scanner {
 public:
  explicit Scanner(NextRecord next) : next_(std::move(next)) {}

  // The first record of the statement; a statement always takes at least one.
  int start() { return fetch(); }

  int token(Token& out) {
    // Owed repeats go out before the record is looked at again, so 3*7 fills three items from one
    // piece of text.
    if (repeat_left_ > 0) {
      --repeat_left_;
      out = repeated_;
      return kOk;
    }
    while (true) {
      skip_blanks();
      if (at_ >= record_.size()) {
        // value_just_read_ survives the fetch, so a comma that opens the next record still closes
        // the value before it instead of counting as a null.
        if (int s = fetch(); s != kOk) return s;
        continue;
      }
      char c = record_[at_];
      if (c == ',') {
        ++at_;
        // The first comma after a value only separates; a further one is a null. In "1,,2" the
        // first comma clears the flag, the second gives Null, then 2 is read.
        if (value_just_read_) {
          value_just_read_ = false;
          continue;
        }
        out = Token(Token::Null);
        return kOk;
      }
      if (c == '/') {
        // The slash is not stepped over, so a further call would return it again.
        out = Token(Token::Slash);
        return kOk;
      }
      return value(out);
    }
  }

 private:
  NextRecord next_;
  std::string record_;
  size_t at_ = 0;
  bool value_just_read_ = false;
  int repeat_left_ = 0;
  Token repeated_;

  int fetch() {
    at_ = 0;
    return next_(record_);
  }
  static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
  static bool ends_value(char c) { return blank(c) || c == ',' || c == '/'; }
  void skip_blanks() {
    while (at_ < record_.size() && blank(record_[at_])) ++at_;
  }

  // Expects at_ on the opening quote; the same character must close the text, so the other kind of
  // quote may stand inside it.
  int quoted(Token& out) {
    char quote = record_[at_++];
    out.quoted = true;
    while (true) {
      if (at_ >= record_.size()) {
        // A quoted text may go on in the next record; the record end is not part of it.
        if (int s = fetch(); s != kOk) return s == kEndOfFile ? kEndOfFile : s;
        continue;
      }
      char c = record_[at_++];
      if (c == quote) {
        // Two quotes in a row within one record stand for one: 'it''s' gives it's. A quote that is
        // the record's last character closes the text.
        if (at_ < record_.size() && record_[at_] == quote) {
          out.text += quote;
          ++at_;
          continue;
        }
        return kOk;
      }
      out.text += c;
    }
  }

  // Reads a value with an optional repeat count. Leading digits are a count only when a star
  // follows them directly, so they are scanned first and given back otherwise.
  int value(Token& out) {
    out = Token(Token::Value);
    size_t begin = at_;
    while (at_ < record_.size() && record_[at_] >= '0' && record_[at_] <= '9') ++at_;
    int repeat = 0;
    if (at_ > begin && at_ < record_.size() && record_[at_] == '*') {
      auto [p, ec] = std::from_chars(record_.data() + begin, record_.data() + at_, repeat);
      (void)p;
      // A count of zero or one too large for an int is refused here.
      if (ec != std::errc() || repeat <= 0) return kBadValue;
      ++at_;
      if (at_ >= record_.size() || ends_value(record_[at_])) {
        // A count with nothing after the star repeats a null: "3*" leaves three items as they
        // were.
        out = Token(Token::Null);
      } else if (int s = single(out); s != kOk) {
        return s;
      }
      value_just_read_ = true;
      repeated_ = out;
      // The token returned now is the first of the repeats, so 3*7 leaves 2 owed.
      repeat_left_ = repeat - 1;
      return kOk;
    }
    // No star followed, so the digits belong to the value itself, as in 12.5 or 12abc.
    at_ = begin;
    if (int s = single(out); s != kOk) return s;
    value_just_read_ = true;
    return kOk;
  }

  // Needs at_ inside the record, since it looks at the first character unchecked; both calls in
  // value() ensure that.
  int single(Token& out) {
    out = Token(Token::Value);
    if (record_[at_] == '\'' || record_[at_] == '"') return quoted(out);
    size_t begin = at_;
    while (at_ < record_.size() && !ends_value(record_[at_])) ++at_;
    out.text = record_.substr(begin, at_ - begin);
    return kOk;
  }
};

// Accepts the text only if all of it is one integer, so 1.5 and 12abc fail. from_chars takes a
// minus but no plus, hence the plus is skipped by hand.
bool parse_integer(const std::string& t, long long& v) {
  if (t.empty()) return false;
  const char* p = t.c_str();
  if (*p == '+') ++p;
  if (*p == '-' && p != t.c_str()) return false;  // "+-5" is no number
  auto [end, ec] = std::from_chars(p, t.c_str() + t.size(), v);
  return ec == std::errc() && end == t.c_str() + t.size() && p != end;
}

bool ascii_iequal(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// A real as Fortran writes it: 12, 12., .5, -1.5E+03, 1.5D3, 0.15+003 (exponent letter left out
// when the exponent has three digits), Infinity, NaN. Rewritten into what strtod takes.
bool normalise_real(const std::string& t, std::string& out) {
  std::string s = t;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::string body = s.substr(i);
  // strtod and strtof know these words in either case, so they pass through with their sign.
  if (ascii_iequal(body, "INF") || ascii_iequal(body, "INFINITY") || ascii_iequal(body, "NAN")) {
    out = s;
    return true;
  }
  size_t digits = 0;
  size_t j = i;
  while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++digits;
  if (j < s.size() && s[j] == '.') {
    ++j;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++digits;
  }
  // Digits on both sides of the point are counted together, so "12." and ".5" pass while a lone
  // point does not.
  if (digits == 0) return false;
  out = s.substr(0, j);
  if (j == s.size()) return true;
  char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[j])));
  // A letter is stepped over, but a bare sign stays as part of the exponent: 1.5D3 becomes 1.5E3
  // and 0.15+003 becomes 0.15E+003.
  if (c == 'E' || c == 'D' || c == 'Q') ++j;
  else if (c != '+' && c != '-') return false;
  size_t k = j;
  if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
  size_t exp_digits = 0;
  while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k, ++exp_digits;
  if (exp_digits == 0 || k != s.size()) return false;
  out += 'E';
  out += s.substr(j);
  return true;
}

// Stores one token in element index of the item. A refused token leaves the element untouched, and
// quoted texts never count as numbers.
int assign(const ListItem& item, size_t index, const Token& t) {
  switch (item.kind) {
    case ListItem::Kind::I2:
    case ListItem::Kind::I4: {
      long long v = 0;
      if (t.quoted || !parse_integer(t.text, v)) return kBadValue;
      if (item.kind == ListItem::Kind::I2) {
        if (v < INT16_MIN || v > INT16_MAX) return kBadValue;
        static_cast<std::int16_t*>(item.data)[index] = static_cast<std::int16_t>(v);
      } else {
        if (v < INT32_MIN || v > INT32_MAX) return kBadValue;
        static_cast<std::int32_t*>(item.data)[index] = static_cast<std::int32_t>(v);
      }
      return kOk;
    }
    case ListItem::Kind::R4:
    case ListItem::Kind::R8: {
      std::string s;
      if (t.quoted || !normalise_real(t.text, s)) return kBadValue;
      // strtof and strtod set errno only on an error, so an old ERANGE must be cleared first.
      errno = 0;
      char* end = nullptr;
      if (item.kind == ListItem::Kind::R4) {
        float v = std::strtof(s.c_str(), &end);
        // Only overflow is refused. A value too small for the type may also give ERANGE but is
        // stored as the tiny or zero result, and a written Infinity is stored as such.
        if (*end != '\0' || (errno == ERANGE && std::isinf(v))) return kBadValue;
        static_cast<float*>(item.data)[index] = v;
      } else {
        double v = std::strtod(s.c_str(), &end);
        if (*end != '\0' || (errno == ERANGE && std::isinf(v))) return kBadValue;
        static_cast<double*>(item.data)[index] = v;
      }
      return kOk;
    }
    case ListItem::Kind::Text: {
      // Text elements lie back to back, length bytes apart, with no terminating NUL.
      char* dst = static_cast<char*>(item.data) + index * item.length;
      size_t n = std::min(item.length, t.text.size());
      if (n) std::memcpy(dst, t.text.data(), n);
      if (item.length > n) std::memset(dst + n, ' ', item.length - n);
      return kOk;
    }
  }
  return kBadValue;
}

// Fills the items in order, element by element. Repeats and values left over at the end vanish
// with the scanner, so the next statement starts afresh.
int run_list_read(NextRecord next, std::span<const ListItem> items) {
  Scanner scanner(std::move(next));
  if (int s = scanner.start(); s != kOk) return s;
  for (const auto& item : items) {
    for (size_t i = 0; i < item.count; ++i) {
      Token t;
      if (int s = scanner.token(t); s != kOk) return s;
      if (t.kind == Token::Slash) return kOk;
      if (t.kind == Token::Null) continue;
      if (int s = assign(item, i, t); s != kOk) return s;
    }
  }
  return kOk;
}

// A real with the fewest digits that read back to the same value, in a form every Fortran reader
// takes: always with a decimal point, and an exponent as E+nn.
std::string real_text(double v, bool single) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  char buf[64];
  // A 4-byte real is narrowed back first, so 0.1f gives 0.1 and not the longer digits of its
  // double.
  auto r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v))
                  : std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, r.ptr);
  auto e = s.find('e');
  std::string mantissa = e == std::string::npos ? s : s.substr(0, e);
  // to_chars may leave out the point: 100000.0 comes as 1e+05 and ends as 1.0E+05.
  if (mantissa.find('.') == std::string::npos) mantissa += ".0";
  if (e == std::string::npos) return mantissa;
  int exponent = std::atoi(s.c_str() + e + 1);
  char exp_text[16];
  std::snprintf(exp_text, sizeof exp_text, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return mantissa + exp_text;
}

std::string value_text(const Value& v) {
  if (v.is_integer()) return std::to_string(v.integer());
  if (v.is_real()) return real_text(v.real(), v.single());
  return std::string(v.text());
}

// Records stop short of 80 columns, as the host family's list-directed files do.
constexpr size_t kListRecordWidth = 79;

}  // namespace

int read_list(int unit, std::span<const ListItem> items) {
  return run_list_read([unit](std::string& record) { return read_line(unit, record); }, items);
}

int read_list(int unit, std::initializer_list<ListItem> items) {
  return read_list(unit, std::span<const ListItem>(items.begin(), items.size()));
}

int read_list_text(std::string_view text, std::span<const ListItem> items) {
  size_t at = 0;
  return run_list_read(
      [&](std::string& record) {
        // A line end at the very end of the text therefore opens no extra empty record, and an
        // empty text is at its end at once.
        if (at >= text.size()) return static_cast<int>(kEndOfFile);
        size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos) nl = text.size();
        record.assign(text.substr(at, nl - at));
        if (!record.empty() && record.back() == '\r') record.pop_back();
        at = nl + 1;
        return static_cast<int>(kOk);
      },
      items);
}

namespace {
// Puts a blank before each value and starts a new line when the next one would pass width. With
// width 79, 26 two-digit integers take 78 columns and the 27th moves on.
std::vector<std::string> lines_within(std::span<const Value> values, size_t width) {
  std::vector<std::string> lines;
  std::string line;
  bool any = false;
  for (const auto& v : values) {
    std::string t = value_text(v);
    // Without the any test, a first value wider than the record would leave an empty line before
    // it. Such a value is not split but overruns the width on its own line.
    if (any && line.size() + 1 + t.size() > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    line += ' ';
    line += t;
    any = true;
  }
  lines.push_back(std::move(line));
  return lines;
}
}  // namespace

std::vector<std::string> list_lines(std::span<const Value> values) { return lines_within(values, kListRecordWidth); }

int write_list(int unit, std::span<const Value> values) { return write_lines(unit, list_lines(values)); }

int write_list(int unit, std::initializer_list<Value> values) {
  return write_list(unit, std::span<const Value>(values.begin(), values.size()));
}

int write_list_into(char* text, std::size_t length, std::span<const Value> values) {
  // An internal file is one record as long as the text.
  std::vector<std::string> lines = lines_within(values, length);
  // lines_within returns at least one line, so front() is valid even without values.
  const std::string& first = lines.front();
  size_t n = std::min(length, first.size());
  if (n) std::memcpy(text, first.data(), n);
  if (length > n) std::memset(text + n, ' ', length - n);
  // With length 8, the values 12 and 345 give " 12 345" and one blank. A third value 6 would need
  // 9 columns, so it is dropped and reported here.
  return (lines.size() > 1 || first.size() > length) ? kEndOfRecord : kOk;
}

int write_list_into(char* text, std::size_t length, std::initializer_list<Value> values) {
  return write_list_into(text, length, std::span<const Value>(values.begin(), values.size()));
}

}  // namespace qmp::recio
