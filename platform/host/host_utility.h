// The host utility library's answers about text styles, layers and the drawing kind. The real host
// keeps these in its own settings; the stand-in takes them from a settings file the project folder
// may hold ("Tarvik.ini", found whatever the case of its name) and answers the host's defaults for
// everything the file does not set. The file is read again at every question, as a person may edit
// it between two commands.
//
// The file is UTF-8 text, one setting a line, words separated by blanks, `#` starting a comment:
//   text GROUP ITEM FIRST SECOND                     a dimension setting or a text width and height
//   layer NAME NUMBER COLOUR LINETYPE WIDTH [ANSWER]  a layer; ANSWER is the name the host answers
//   kind N                                           the drawing kind
// A line that does not read as one of these is reported in the transcript and skipped.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qmp {

inline constexpr const char* kHostSettingsFile = "Tarvik.ini";
// The drawing kind of this host version: 2004, a host that keeps its plan in millimetres. Kind 2005,
// which stores the plan at 1/S, is set by a settings file where it is what is being looked at.
inline constexpr int32_t kHostDrawingKind = 2004;

// The two values of a dimension setting or text style, asked by group and item (GBK names). An
// unknown pair answers 0.0 and 0.0.
void GETDIMTEXTINFO(std::string_view gbk_group, std::string_view gbk_item, float& first, float& second);

// What the host answers for a layer, asked by its name (GBK).
struct HostLayerInfo {
  std::string name;  // GBK, as the host names the layer; may be longer than a module's field
  int32_t number = 0;
  int32_t colour = 0;
  int32_t line_type = 0;
  float width = 0.0f;
};
// A layer the host does not know is answered with the name asked, number 0, colour 7, line type 1.
void GETLAYERINFO(std::string_view gbk_layer, HostLayerInfo& info);

int32_t GetDrawingKind05();

}  // namespace qmp
