// The export verb: a picture (PNG, SVG, PDF) or a DXF file of the figure the module has open, so a
// script can show or check what was drawn. PNG and SVG show the transient drawing on top, as the
// screen does; PDF and DXF hold the stored figure only.
#include <algorithm>
#include <cctype>
#include <string>

#include "app/qmhost/host.h"
#include "platform/host/dxf_writer.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/transcript.h"
#include "platform/render/figure_render.h"
#include "platform/ui/dialog.h"

namespace qmhost {
namespace {

std::string extension_of(const std::string& file) {
  size_t dot = file.rfind('.');
  std::string ext = dot == std::string::npos ? std::string() : file.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

std::string export_figure(Host&, const ScriptLine& line) {
  if (line.args.size() != 1) return "usage: export FILE.png|svg|pdf|dxf";
  const std::string& file = line.args[0];
  std::string ext = extension_of(file);
  const qmp::HeadlessGraphics& g = qmp::headless_graphics();
  std::string error;
  bool ok = false;
  if (ext == "dxf") {
    ok = qmp::write_dxf(g.current_figure(), g.layers(), file, error);
  } else if (ext == "png" || ext == "svg" || ext == "pdf") {
    ok = qmp::render_figure(g.current_figure(), ext == "pdf" ? nullptr : &g.transient(), g.layers(), file, error);
  } else {
    return "usage: export FILE.png|svg|pdf|dxf";
  }
  if (!ok) return "cannot export " + file + ": " + error;
  qmp::transcript("exported: " + file + " (" + std::to_string(g.current_figure().entities.size()) + " entities)");
  return {};
}

// The preview a dialog painted last: what the module drew into its picture control.
std::string export_preview(Host&, const ScriptLine& line) {
  if (line.args.size() != 1) return "usage: export-preview FILE.png|svg|pdf";
  const std::string& file = line.args[0];
  std::string ext = extension_of(file);
  if (ext != "png" && ext != "svg" && ext != "pdf") return "usage: export-preview FILE.png|svg|pdf";
  qmp::PictureSurface picture = qmp::last_painted_picture();
  if (picture.device == 0) return "no dialog has painted a preview yet";
  qmp::Figure drawn;
  drawn.entities = qmp::headless_graphics().preview(picture.device);
  std::string error;
  if (!qmp::render_figure(drawn, nullptr, qmp::headless_graphics().layers(), file, error,
                          picture.width > 0 ? picture.width : 800))
    return "cannot export " + file + ": " + error;
  qmp::transcript("exported: " + file + " (preview " + picture.control_id + ", " +
                  std::to_string(drawn.entities.size()) + " entities)");
  return {};
}

VerbRegistrar export_preview_verb("export-preview", VerbKind::Action,
                                  "export-preview FILE.png|svg|pdf  the preview a dialog painted last",
                                  export_preview);

VerbRegistrar export_verb("export", VerbKind::Action,
                          "export FILE.png|svg|pdf|dxf  the open figure as a picture or a DXF file", export_figure);

}  // namespace
}  // namespace qmhost
