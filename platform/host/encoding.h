// Text conversion between the module's GBK bytes and the UTF-8 of transcripts, renders and sources.
#pragma once
#include <string>
#include <string_view>

namespace qmp {

// Invalid or cut-off sequences come out as '?', never as a failure: a transcript must always print.
// The steel-grade symbols of bar labels (below) come out as the fullwidth grade letters.
std::string gbk_to_utf8(std::string_view gbk);
std::string utf8_to_gbk(std::string_view utf8);
// The same conversion for a name that must stay exact: false (and '?' in `gbk`) when a character has
// no GBK form, an emoji say, so the caller can refuse it rather than use another name.
bool utf8_to_gbk_exact(std::string_view utf8, std::string& gbk);

// True when byte i of s starts a GBK double-byte character (a lead byte followed by a trail byte).
// A trail byte can be 0x5C, the backslash, so scans for a prompt's ending backslash must step by it.
bool gbk_lead_at(std::string_view s, size_t i);

// The host draws the steel-grade symbol of a bar label from its steel font: one byte 129 + grade,
// 130 to 133 for grades 1 to 4, which GBK does not read as a character where it stands (a digit
// follows it in every label). Byte i of s is such a symbol when it is one of the four and does not
// start a GBK character; 0 when it is not, else the grade.
int grade_symbol_at(std::string_view s, size_t i);

// The symbol as transcripts, dumps and pictures show it: the fullwidth grade letter ("Ａ" to "Ｄ",
// the letters of the bar-specification field), which the CJK font draws and no label holds.
std::string grade_symbol_utf8(int grade);

}  // namespace qmp
