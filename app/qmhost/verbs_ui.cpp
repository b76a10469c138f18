// Verbs of the dialog toolkit: the last preview a dialog painted, as a picture or a text dump.
#include <string>

#include "app/qmhost/host.h"
#include "platform/host/transcript.h"
#include "platform/ui/preview_export.h"

namespace qmhost {
namespace {

std::string export_preview(Host&, const ScriptLine& line) {
  const char* usage = "usage: export-preview FILE.png|txt [PICTURE]";
  if (line.args.empty() || line.args.size() > 2) return usage;
  const std::string control = line.args.size() == 2 ? line.args[1] : std::string();
  const std::string& file = line.args[0];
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

}  // namespace
}  // namespace qmhost
