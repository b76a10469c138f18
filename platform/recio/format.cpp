// Formatted output with Fortran edit descriptors, as the module's reports are laid out: a format is
// parsed once into a flat list of steps and run over the values, with the format's reversion.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/recio/recio.h"
#include "platform/recio/recio_internal.h"

namespace qmp::recio {
namespace {

struct Step {
  enum Kind { Integer, Fixed, Exponent, Alpha, Skip, Literal, NewRecord } kind;
  explicit Step(Kind k) : kind(k) {}
  int width = 0;    // I, F, E, A (-1 for A without width), X: blanks
  int digits = -1;  // F and E decimals; I minimum digits (-1 none)
  std::string text; // literal
  bool takes_value() const { return kind == Integer || kind == Fixed || kind == Exponent || kind == Alpha; }
};

// A format can multiply itself with nested repeats; beyond this it is surely a mistake.
constexpr size_t kMaxSteps = 200000;

class Parser {
 public:
  explicit Parser(std::string_view f) : f_(f) {}

  // Flat steps and the index where the format starts again when values remain.
  bool parse(std::vector<Step>& steps, size_t& reversion) {
    skip_blanks();
    if (!eat('(')) return false;
    reversion = 0;
    if (!list(steps, 0, reversion)) return false;
    if (!eat(')')) return false;
    skip_blanks();
    return i_ == f_.size();
  }

 private:
  std::string_view f_;
  size_t i_ = 0;

  void skip_blanks() {
    while (i_ < f_.size() && (f_[i_] == ' ' || f_[i_] == '\t')) ++i_;
  }
  bool eat(char c) {
    skip_blanks();
    if (i_ < f_.size() && f_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool peek(char c) {
    skip_blanks();
    return i_ < f_.size() && f_[i_] == c;
  }
  int number() {  // -1 when no digits
    skip_blanks();
    if (i_ >= f_.size() || f_[i_] < '0' || f_[i_] > '9') return -1;
    long v = 0;
    while (i_ < f_.size() && f_[i_] >= '0' && f_[i_] <= '9') {
      v = v * 10 + (f_[i_] - '0');
      if (v > 1000000) return -2;
      ++i_;
    }
    return static_cast<int>(v);
  }

  // depth 0 is the outermost list: its last group is where the format starts again.
  bool list(std::vector<Step>& out, int depth, size_t& reversion) {
    while (true) {
      skip_blanks();
      if (i_ >= f_.size()) return false;
      char c = f_[i_];
      if (c == ')') return true;
      if (c == ',') {
        ++i_;
        continue;
      }
      if (c == '/') {
        ++i_;
        out.push_back(Step(Step::NewRecord));
        continue;
      }
      if (c == '\'' || c == '"') {
        Step s{Step::Literal};
        if (!literal(s.text)) return false;
        out.push_back(std::move(s));
        continue;
      }
      int repeat = number();
      if (repeat == -2 || repeat == 0) return false;
      bool has_repeat = repeat > 0;
      if (!has_repeat) repeat = 1;
      if (peek('(')) {
        ++i_;
        std::vector<Step> group;
        size_t unused = 0;
        if (!list(group, depth + 1, unused) || !eat(')')) return false;
        if (depth == 0) reversion = out.size();
        for (int r = 0; r < repeat; ++r) {
          if (out.size() + group.size() > kMaxSteps) return false;
          out.insert(out.end(), group.begin(), group.end());
        }
        continue;
      }
      Step s{Step::Skip};
      if (!descriptor(s, has_repeat ? repeat : -1)) return false;
      if (s.kind == Step::Skip) {
        out.push_back(s);
        continue;
      }
      for (int r = 0; r < repeat; ++r) {
        if (out.size() >= kMaxSteps) return false;
        out.push_back(s);
      }
    }
  }

  bool literal(std::string& text) {
    char quote = f_[i_++];
    while (i_ < f_.size()) {
      char c = f_[i_++];
      if (c == quote) {
        if (i_ < f_.size() && f_[i_] == quote) {
          text += quote;
          ++i_;
          continue;
        }
        return true;
      }
      text += c;
    }
    return false;
  }

  // `count` is the number written before the letter (nX), or -1.
  bool descriptor(Step& s, int count) {
    skip_blanks();
    if (i_ >= f_.size()) return false;
    char letter = static_cast<char>(f_[i_] >= 'a' && f_[i_] <= 'z' ? f_[i_] - 32 : f_[i_]);
    ++i_;
    switch (letter) {
      case 'X':
        s.kind = Step::Skip;
        s.width = count < 0 ? 1 : count;
        return true;
      case 'A': {
        s.kind = Step::Alpha;
        int w = number();
        if (w == -2 || w == 0) return false;
        s.width = w;
        return true;
      }
      case 'I': {
        s.kind = Step::Integer;
        s.width = number();
        if (s.width < 0) return false;
        if (eat('.')) {
          s.digits = number();
          if (s.digits < 0) return false;
        }
        return true;
      }
      case 'F':
      case 'E': {
        s.kind = letter == 'F' ? Step::Fixed : Step::Exponent;
        s.width = number();
        if (s.width < 0 || !eat('.')) return false;
        s.digits = number();
        if (s.digits < 0 || (letter == 'E' && (s.digits == 0 || s.width == 0))) return false;
        return true;
      }
    }
    return false;
  }
};

std::string stars(int width) { return std::string(static_cast<size_t>(width), '*'); }

std::string right_align(std::string s, int width) {
  if (width == 0) return s;
  if (static_cast<int>(s.size()) > width) return stars(width);
  return std::string(static_cast<size_t>(width) - s.size(), ' ') + s;
}

// The optional leading zero of a fraction is the first thing to go when a field is tight.
std::string fit_fraction(std::string s, int width) {
  if (width == 0 || static_cast<int>(s.size()) <= width) return right_align(s, width);
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return right_align(s, width);
}

std::string not_finite(double v, int width) {
  std::string s = std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity");
  if (width != 0 && static_cast<int>(s.size()) > width && std::isinf(v)) s = v < 0 ? "-Inf" : "Inf";
  return right_align(s, width);
}

std::string integer_field(std::int64_t v, int width, int min_digits) {
  std::string digits = std::to_string(v < 0 ? -(v + 1) + 1ULL : static_cast<unsigned long long>(v));
  if (min_digits >= 0 && static_cast<int>(digits.size()) < min_digits)
    digits.insert(0, static_cast<size_t>(min_digits) - digits.size(), '0');
  if (min_digits == 0 && v == 0) digits.clear();  // I w.0 of zero is all blanks
  return right_align((v < 0 ? "-" : "") + digits, width);
}

std::string printed(const char* conversion, int precision, double v) {
  int n = std::snprintf(nullptr, 0, conversion, precision, v);
  std::string s(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(s.data(), s.size(), conversion, precision, v);
  s.resize(static_cast<size_t>(n));
  return s;
}

// Reports round a value halfway between two last digits away from zero, as people round and as
// the host family's reports show; printf would round such an exact tie to even (56.25 -> 56.2).
// The exact binary value is printed 60 digits further: a 5 there followed by zeros is a tie, and
// one step away from zero settles it. (A longer expansion lies above the tie already.)
double away_from_ties(double v, const char* conversion, int precision) {
  if (v == 0.0) return v;
  std::string s = printed(conversion, precision + 60, v);
  size_t point = s.find('.');
  if (point == std::string::npos) return v;
  size_t at = point + 1 + static_cast<size_t>(precision);
  size_t end = s.find_first_of("eE", at);
  if (end == std::string::npos) end = s.size();
  if (at >= end || s[at] != '5') return v;
  for (size_t k = at + 1; k < end; ++k)
    if (s[k] != '0') return v;
  return std::nextafter(v, v < 0 ? -INFINITY : INFINITY);
}

std::string fixed_field(double v, int width, int decimals) {
  if (!std::isfinite(v)) return not_finite(v, width);
  std::string s = printed("%.*f", decimals, away_from_ties(v, "%.*f", decimals));
  if (decimals == 0) s += '.';
  return fit_fraction(s, width);
}

std::string exponent_field(double v, int width, int decimals) {
  if (!std::isfinite(v)) return not_finite(v, width);
  std::string mantissa;
  int exponent = 0;
  if (v == 0.0) {
    mantissa = std::string(static_cast<size_t>(decimals), '0');
  } else {
    double magnitude = std::fabs(v);
    std::string s = printed("%.*e", decimals - 1, away_from_ties(magnitude, "%.*e", decimals - 1));  // d.ddde+XX
    auto e = s.find('e');
    mantissa = s.substr(0, 1) + (decimals > 1 ? s.substr(2, e - 2) : "");
    exponent = std::atoi(s.c_str() + e + 1) + 1;
  }
  int magnitude = std::abs(exponent);
  if (magnitude > 999) return stars(width);
  char exp_text[8];
  if (magnitude <= 99) std::snprintf(exp_text, sizeof exp_text, "E%c%02d", exponent < 0 ? '-' : '+', magnitude);
  else std::snprintf(exp_text, sizeof exp_text, "%c%03d", exponent < 0 ? '-' : '+', magnitude);
  std::string s = std::string(std::signbit(v) && v != 0.0 ? "-" : "") + "0." + mantissa + exp_text;
  return fit_fraction(s, width);
}

std::string alpha_field(std::string_view text, int width) {
  if (width < 0) return std::string(text);
  if (static_cast<int>(text.size()) >= width) return std::string(text.substr(0, static_cast<size_t>(width)));
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + std::string(text);
}

int render(const Step& s, const Value& v, std::string& out) {
  switch (s.kind) {
    case Step::Integer:
      if (!v.is_integer()) return kBadValue;
      out += integer_field(v.integer(), s.width, s.digits);
      return kOk;
    case Step::Fixed:
    case Step::Exponent:
      if (!v.is_real()) return kBadValue;
      out += s.kind == Step::Fixed ? fixed_field(v.real(), s.width, s.digits) : exponent_field(v.real(), s.width, s.digits);
      return kOk;
    case Step::Alpha:
      if (!v.is_text()) return kBadValue;
      out += alpha_field(v.text(), s.width);
      return kOk;
    default: return kBadRequest;
  }
}

}  // namespace

int format_lines(std::string_view format, std::span<const Value> values, std::vector<std::string>& lines) {
  lines.clear();
  std::vector<Step> steps;
  size_t reversion = 0;
  if (!Parser(format).parse(steps, reversion)) return kBadRequest;
  bool any_value_step = false;
  for (size_t k = reversion; k < steps.size(); ++k) any_value_step |= steps[k].takes_value();
  std::string line;
  size_t k = 0, next = 0;
  while (true) {
    if (k == steps.size()) {
      if (next == values.size()) break;
      // Values left with nothing in the repeated part to take them would repeat it for ever.
      if (!any_value_step) {
        lines.clear();
        return kBadRequest;
      }
      lines.push_back(std::move(line));
      line.clear();
      k = reversion;
      continue;
    }
    const Step& s = steps[k];
    if (s.takes_value()) {
      if (next == values.size()) break;
      if (int status = render(s, values[next], line); status != kOk) {
        lines.clear();
        return status;
      }
      ++next;
    } else if (s.kind == Step::Literal) {
      line += s.text;
    } else if (s.kind == Step::Skip) {
      line.append(static_cast<size_t>(s.width), ' ');
    } else {
      lines.push_back(std::move(line));
      line.clear();
    }
    ++k;
  }
  lines.push_back(std::move(line));
  return kOk;
}

int write_formatted(int unit, std::string_view format, std::span<const Value> values) {
  std::vector<std::string> lines;
  if (int status = format_lines(format, values, lines); status != kOk) return status;
  return write_lines(unit, lines);
}

int write_formatted(int unit, std::string_view format, std::initializer_list<Value> values) {
  return write_formatted(unit, format, std::span<const Value>(values.begin(), values.size()));
}

std::string format_field(std::string_view descriptor, const Value& value) {
  std::vector<std::string> lines;
  std::string format = "(" + std::string(descriptor) + ")";
  if (format_lines(format, std::span<const Value>(&value, 1), lines) != kOk || lines.empty()) return std::string();
  return lines.front();
}

}  // namespace qmp::recio
