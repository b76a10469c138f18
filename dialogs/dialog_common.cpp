// Conversions, the bar-specification text, colour names and the reopen loop shared by the launchers.
#include "dialogs/dialog_common.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/gbk.h"

#include "platform/host/transcript.h"

namespace qm {

float BEND_ANGLE_IN(int32_t hundredths) { return static_cast<float>(hundredths * 0.01); }

int32_t BEND_ANGLE_OUT(float degrees) {
  // The 0.01 away from zero keeps 89.999 at 8999 yet saves 45.0 stored as 44.99999 from becoming 4499.
  double scaled = static_cast<double>(degrees) * 100.0;
  scaled += degrees >= 0 ? 0.01 : -0.01;
  if (scaled > 2147483647.0) return INT32_MAX;
  if (scaled < -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(scaled);  // toward zero
}

float BAR_NUMBER_OUT(float value) {
  double tenths = std::trunc(static_cast<double>(value) * 10.0 + 0.001);
  return static_cast<float>(tenths * 0.1);
}

bool IS_ALLOWED_DIAMETER(int32_t diameter) {
  for (int d : kAllowedDiameters)
    if (d == diameter) return true;
  return false;
}

namespace {

// The number at text[i..], blanks before it skipped; false when no digit is there. A number too
// long for the field counts as none, so the previous value stays.
bool read_number(const std::string& text, size_t i, int32_t& out) {
  while (i < text.size() && text[i] == ' ') ++i;
  int64_t v = 0;
  int digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (++digits > 9) return false;
    v = v * 10 + (text[i] - '0');
    ++i;
  }
  if (digits == 0) return false;
  out = static_cast<int32_t>(v);
  return true;
}

}  // namespace

std::string clean_reinspec_text(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  size_t start = text.find_first_not_of(' ');
  text = start == std::string::npos ? std::string() : text.substr(start);
  std::string kept;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= '>' || (u >= '@' && u <= 'D') || u > 127) kept += c;
  }
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  std::string collapsed;
  for (char c : kept) {
    bool digit = c >= '0' && c <= '9';
    if (!digit && !collapsed.empty() && collapsed.back() == c) continue;
    collapsed += c;
  }
  return collapsed;
}

bool first_number_in(const std::string& text, int32_t& out) {
  size_t at = text.find_first_of("0123456789");
  return at != std::string::npos && read_number(text, at, out);
}

void SOLVE_REINSPEC_TEXT(std::string& field_text, int32_t& grade, int32_t& diameter, int32_t& spacing) {
  // The field holds 43 characters; a longer text is cut there, as the working buffer would.
  std::string text = clean_reinspec_text(field_text.substr(0, kReinSpecBuffer));
  size_t at = 0;
  bool lettered = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= 'A' && text[i] <= 'D') {
      at = i;
      lettered = true;
      break;
    }
  }
  // A text without a grade letter keeps the grade the field had: grade 0 would be shown as B yet
  // later index the steel statistics outside their table.
  if (lettered) grade = text[at] - 'A' + 1;
  int32_t number = 0;
  if (at + 1 <= text.size() && read_number(text, at + 1, number) && IS_ALLOWED_DIAMETER(number)) diameter = number;
  size_t sep = std::string::npos;
  for (size_t i = at + 1; i < text.size(); ++i)
    if (text[i] == '@' || text[i] == '-') {
      sep = i;
      break;
    }
  if (sep != std::string::npos && read_number(text, sep + 1, number)) spacing = number;
  field_text = FORM_REINSPEC_TEXT(grade, diameter, spacing);
}

std::string FORM_REINSPEC_TEXT(int32_t grade, int32_t diameter, int32_t spacing) {
  char letter = grade >= 1 && grade <= 4 ? static_cast<char>('A' + grade - 1) : 'B';
  char buf[32];
  std::snprintf(buf, sizeof buf, "%c%d-%d", letter, diameter, spacing);
  return buf;
}

const std::string& COLOUR_NAME(int colour) {
  static const char* const names[kColourCount] = {" 0不填充", " 1蓝",   " 2绿",   " 3青",   " 4红",   " 5紫",
                                                  " 6黄",     " 7白",   " 8灰",   " 9亮蓝", "10亮绿", "11亮青",
                                                  "12亮红",   "13亮紫", "14亮黄", "15亮白"};
  static const std::string none;
  return colour >= 0 && colour < kColourCount ? GBK(names[colour]) : none;
}

bool read_real_number(const std::string& text, float& out) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(begin, &end);
  if (end == begin) return false;
  while (*end == ' ') ++end;
  if (*end != '\0' || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > 3.4e38) return false;
  out = static_cast<float>(v);
  return true;
}

bool read_whole_number(const std::string& text, int32_t& out) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  int64_t v = 0;
  size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    v = v * 10 + (text[i] - '0');
    if (v > int64_t{INT32_MAX} + 1) return false;
  }
  if (digits == 0 || text.find_first_not_of(' ', i) != std::string::npos) return false;
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool ENTER_MOVES_FOCUS(qmp::Dialog& dialog) {
  dialog.focus_next();
  return true;
}

void END_FOR_PICK(qmp::ModalWindow& window, int32_t& end_code, int32_t pick_code) {
  end_code = pick_code;
  window.force_end(qmp::kEndOwn);
}

void SHOW_HELP_STUB(const char* text, int32_t& length) {
  // No help viewer here: the host's transcript shows which topic would open.
  if (!text || length <= 0) return;
  qmp::transcript_gbk("help topic: ", std::string_view(text, static_cast<size_t>(length)));
}

}  // namespace qm
