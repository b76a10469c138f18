// The export verbs: a picture (PNG, SVG, PDF), a DXF file or a text dump of the figure the module
// has open, so a script can show or check what was drawn (PNG and SVG show the transient drawing on
// top, as the screen does; PDF and DXF hold the stored figure only, the dump the transient drawing
// too when asked for it); a figure file by its name; and the model of the 3-D view as an OBJ mesh or a picture.
#include <algorithm>
#include <cctype>
#include <string>

#include "app/qmhost/host.h"
#include "platform/host/dxf_reader.h"
#include "platform/host/dxf_writer.h"
#include "platform/host/encoding.h"
#include "platform/host/figure_dump.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/model3d_export.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"
#include "platform/render/figure_render.h"

namespace qmhost {
namespace {

std::string extension_of(const std::string& file) {
  size_t dot = file.rfind('.');
  std::string ext = dot == std::string::npos ? std::string() : file.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

constexpr const char* kUsage = "usage: export FILE.png|svg|pdf|dxf, or export FILE.txt [--overlay]";

std::string export_figure(Host&, const ScriptLine& line) {
  if (line.args.empty() || line.args.size() > 2) return kUsage;
  const std::string& file = line.args[0];
  std::string ext = extension_of(file);
  bool overlay = line.args.size() == 2;
  if (overlay && (ext != "txt" || line.args[1] != "--overlay")) return kUsage;
  const qmp::HeadlessGraphics& g = qmp::headless_graphics();
  std::string error;
  bool ok = false;
  if (ext == "txt") {
    ok = qmp::write_dump(g.current_figure(), overlay ? &g.transient() : nullptr, g.layers(), file, error);
  } else if (ext == "dxf") {
    ok = qmp::write_dxf(g.current_figure(), g.layers(), file, error);
  } else if (ext == "png" || ext == "svg" || ext == "pdf") {
    ok = qmp::render_figure(g.current_figure(), ext == "pdf" ? nullptr : &g.transient(), g.layers(), file, error);
  } else {
    return kUsage;
  }
  if (!ok) return "cannot export " + file + ": " + error;
  std::string count = std::to_string(g.current_figure().entities.size()) + " entities";
  if (overlay) count += ", " + std::to_string(g.transient().size()) + " in the overlay";
  qmp::transcript("exported: " + file + " (" + count + ")");
  return {};
}

VerbRegistrar export_verb("export", VerbKind::Action,
                          "export FILE.png|svg|pdf|dxf|txt [--overlay]  the open figure as a picture, a DXF file or a text dump", export_figure);

// A figure file by its name, as the host would open it: the figure as this run saved or copied it,
// else the drawing file in the project folder. Only the stored figure: no screen lies over a file.
std::string export_figure_file(Host&, const ScriptLine& line) {
  const char* usage = "usage: export-figure NAME.T FILE.png|svg|pdf|dxf|txt";
  if (line.args.size() != 2) return usage;
  const std::string& file = line.args[1];
  const std::string ext = extension_of(file);
  if (ext != "png" && ext != "svg" && ext != "pdf" && ext != "dxf" && ext != "txt") return usage;
  std::string name;
  if (!qmp::utf8_to_gbk_exact(line.args[0], name)) return "the figure name " + line.args[0] + " has no GBK form";
  const qmp::HeadlessGraphics& g = qmp::headless_graphics();
  qmp::Figure figure;
  std::string error;
  if (const qmp::Figure* kept = g.saved_figure(name)) {
    figure = *kept;
  } else {
    const qmp::recio::Inquiry on_disk = qmp::recio::inquire(name);
    if (!on_disk.exists) return "no figure file " + line.args[0];
    if (!qmp::read_dxf_file(on_disk.path.string(), figure, error)) return "cannot read " + line.args[0] + ": " + error;
  }
  bool ok = false;
  if (ext == "txt") ok = qmp::write_dump(figure, nullptr, g.layers(), file, error);
  else if (ext == "dxf") ok = qmp::write_dxf(figure, g.layers(), file, error);
  else ok = qmp::render_figure(figure, nullptr, g.layers(), file, error);
  if (!ok) return "cannot export " + file + ": " + error;
  qmp::transcript("exported: " + file + " (figure file " + line.args[0] + ", " + std::to_string(figure.entities.size()) +
                  " entities)");
  return {};
}

VerbRegistrar export_figure_file_verb("export-figure", VerbKind::Action,
                                      "export-figure NAME.T FILE.png|svg|pdf|dxf|txt  a figure file by its name",
                                      export_figure_file);

std::string export_model(Host&, const ScriptLine& line) {
  const char* usage = "usage: export-3d FILE.obj|png";
  if (line.args.size() != 1) return usage;
  const std::string& file = line.args[0];
  std::string ext = extension_of(file);
  if (ext != "obj" && ext != "png") return usage;
  const qmp::HeadlessGraphics& g = qmp::headless_graphics();
  if (!g.model3d_built()) return "no 3-D model has been built to export to " + file;
  std::string error;
  bool ok = ext == "obj" ? qmp::write_obj(g.model3d(), g.model3d_layers(), file, error)
                         : qmp::render_figure(qmp::model_seen_from_south_east(g.model3d()), nullptr, {}, file, error);
  if (!ok) return "cannot export " + file + ": " + error;
  qmp::transcript("exported 3-D model: " + file + " (" + std::to_string(g.model3d().size()) + " items)");
  return {};
}

VerbRegistrar export_model_verb("export-3d", VerbKind::Action,
                                "export-3d FILE.obj|png  the last 3-D model as a mesh, or seen from the south-east",
                                export_model);

}  // namespace
}  // namespace qmhost
