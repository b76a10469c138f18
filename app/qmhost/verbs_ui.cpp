// Verbs of the dialog toolkit: the last preview a dialog painted, as a picture or a text dump, and
// what a person does to the modeless window between commands.
#include <climits>
#include <cstdlib>
#include <string>

#include "app/qmhost/host.h"
#include "platform/host/transcript.h"
#include "platform/ui/dialog.h"
#include "platform/ui/preview_export.h"

namespace qmhost {
namespace {

// Checks the arguments and the file ending before exporting, and writes the transcript line only
// after the export succeeded. A failure returns the exporter's own reason behind the file name.
std::string export_preview(Host&, const ScriptLine& line) {
  const char* usage = "usage: export-preview FILE.png|txt [PICTURE]";
  if (line.args.empty() || line.args.size() > 2) return usage;
  const std::string control = line.args.size() == 2 ? line.args[1] : std::string();
  const std::string& file = line.args[0];
  // Accepts an ending all in lower or all in upper case; "a.Png" matches neither and gives the
  // usage text. The length test comes first because size() - 4 would wrap round for a shorter name
  // and compare would throw.
  auto ends_with = [&](const char* lower, const char* upper) {
    return file.size() >= 4 && (file.compare(file.size() - 4, 4, lower) == 0 || file.compare(file.size() - 4, 4, upper) == 0);
  };
  if (!ends_with(".png", ".PNG") && !ends_with(".txt", ".TXT")) return usage;
  std::string error;
  if (!qmp::export_last_preview(file, error, control)) return "cannot export the preview to " + file + ": " + error;
  qmp::transcript("exported preview: " + file);
  return {};
}

VerbRegistrar export_preview_verb("export-preview", VerbKind::Action,
                                  "export-preview FILE.png|txt [PICTURE]  the picture or the text dump of the last dialog preview (of that picture control)", export_preview);

// Plays the person at the modeless window. The window is looked up afresh on each call and tested
// before the word, so even a misspelt action reports the missing window first.
std::string work_viewer(Host&, const ScriptLine& line) {
  const char* usage = "usage: viewer line-up|line-down|page-up|page-down|top|bottom|thumb N|close|esc";
  if (line.args.empty() || line.args.size() > 2) return usage;
  const std::string& what = line.args[0];
  qmp::ModelessWindow* window = qmp::current_modeless_window();
  if (!window || !window->visible()) return "no modeless window is shown";
  if (what == "close" || what == "esc") {
    if (line.args.size() != 1) return usage;
    qmp::transcript("viewer " + what);
    window->person_close();
    return {};
  }
  // The words that name a scroll action take no number; a second argument gives the usage text.
  if (qmp::ScrollAction action; qmp::scroll_action_of_word(what, action)) {
    if (line.args.size() != 1) return usage;
    window->person_scroll(action);
    return {};
  }
  if (what != "thumb" || line.args.size() != 2) return usage;
  char* end = nullptr;
  const long v = std::strtol(line.args[1].c_str(), &end, 10);
  // Refuses text without digits, trailing characters as in "12x", and values the cast to 32 bits
  // below would change, such as 2147483648 where long has 64 bits.
  if (end == line.args[1].c_str() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return usage;
  window->person_scroll(qmp::ScrollAction::Thumb, static_cast<int32_t>(v));
  return {};
}

VerbRegistrar viewer_verb("viewer", VerbKind::Action,
                          "viewer line-up|line-down|page-up|page-down|top|bottom|thumb N|close|esc  scroll or close the modeless window",
                          work_viewer);

}  // namespace
}  // namespace qmhost
