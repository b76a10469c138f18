// Text conversion between the module's GBK bytes and the UTF-8 of transcripts, renders and sources.
#pragma once
#include <string>
#include <string_view>

namespace qmp {

// Invalid or cut-off sequences come out as '?', never as a failure: a transcript must always print.
std::string gbk_to_utf8(std::string_view gbk);
std::string utf8_to_gbk(std::string_view utf8);
// The same conversion for a name that must stay exact: false (and '?' in `gbk`) when a character has
// no GBK form, an emoji say, so the caller can refuse it rather than use another name.
bool utf8_to_gbk_exact(std::string_view utf8, std::string& gbk);

// True when byte i of s starts a GBK double-byte character (a lead byte followed by a trail byte).
// A trail byte can be 0x5C, the backslash, so scans for a prompt's ending backslash must step by it.
bool gbk_lead_at(std::string_view s, size_t i);

}  // namespace qmp
