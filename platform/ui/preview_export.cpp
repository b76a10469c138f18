// Export of the last preview through the figure renderer or the figure dump.
#include "platform/ui/preview_export.h"

#include "platform/host/figure_dump.h"
#include "platform/host/headless_graphics.h"
#include "platform/render/figure_render.h"
#include "platform/ui/dialog.h"

namespace qmp {

// Looks up the picture painted last, by any control or by the one named, and wraps the entities
// the graphics object holds for its device in a temporary figure. The path's ending then decides
// between text dump and rendering.
bool export_last_preview(const std::string& path, std::string& error, const std::string& control_id) {
  PictureSurface picture = control_id.empty() ? last_painted_picture() : last_painted_picture(control_id);
  if (picture.device == 0) {
    error = control_id.empty() ? "no dialog has painted a preview yet"
                               : "no picture control \"" + control_id + "\" has painted a preview yet";
    return false;
  }
  const HeadlessGraphics& g = headless_graphics();
  Figure figure;
  figure.name = "preview";
  figure.entities = g.preview(picture.device);
  // The length check keeps the subtraction from wrapping on short paths. Only these two spellings
  // match, so a name ending in .Txt is rendered.
  if (path.size() >= 4 && (path.compare(path.size() - 4, 4, ".txt") == 0 || path.compare(path.size() - 4, 4, ".TXT") == 0))
    return write_dump(figure, nullptr, g.layers(), path, error);
  return render_figure(figure, nullptr, g.layers(), path, error, picture.width > 0 ? picture.width : 1,
                       g.preview_window(picture.device));
}

}  // namespace qmp
