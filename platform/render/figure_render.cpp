// The cairo renderer of figures.
#include "platform/render/figure_render.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/host/encoding.h"

#ifdef QM_HAVE_CAIRO
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#endif
#ifdef QM_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace qmp {

#ifndef QM_HAVE_CAIRO
bool render_figure(const Figure&, const std::vector<Entity>*, const std::map<int32_t, LayerState>&,
                   const std::string&, std::string& error, int) {
  error = "this host was built without cairo";
  return false;
}
#else
namespace {
constexpr double kPi = 3.14159265358979323846;
// The CJK font that fonts-wqy-microhei installs; fontconfig falls back when it is missing.
constexpr const char* kFont = "WenQuanYi Micro Hei";

// Tests the drawing colour first: colour 0 hides an entity whatever its layer says. A layer
// missing from the map counts as switched on.
bool visible(const Entity& e, const std::map<int32_t, LayerState>& layers) {
  if (e.pen.colour == 0) return false;
  auto it = layers.find(e.pen.layer);
  return it == layers.end() || it->second.on;
}

struct Box {
  // The bounds start inverted, so the first point added becomes both corners. A box nothing was
  // added to keeps x0 > x1, which is what empty() tests; a single point already makes it
  // non-empty, with zero width.
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  void add(double x, double y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  bool empty() const { return x0 > x1; }
};

void extend(Box& b, const Entity& e) {
  switch (e.kind) {
    case EntityKind::Arc:
    case EntityKind::Circle:
    case EntityKind::FilledCircle:
      b.add(e.x[0] - e.size[0], e.y[0] - e.size[0]);
      b.add(e.x[0] + e.size[0], e.y[0] + e.size[0]);
      return;
    case EntityKind::Text: {
      // The width is an estimate, since no font is at hand yet: half the UTF-8 byte count, at
      // least 1, times the text height. Ten ASCII letters count as 5 heights, four Chinese
      // characters (12 bytes) as 6.
      double len = e.size[0] * std::max<size_t>(1, gbk_to_utf8(e.text).size() / 2);
      b.add(e.x[0], e.y[0]);
      b.add(e.x[0] + len * std::cos(e.size[2] * kPi / 180), e.y[0] + e.size[0] + len * std::sin(e.size[2] * kPi / 180));
      return;
    }
    default:
      for (size_t i = 0; i < e.x.size(); ++i) b.add(e.x[i], e.y[i]);
  }
}

// Maps plan coordinates to picture pixels and flips y. With scale 2, origin (10, 0) and height
// 100, the plan point (15, 20) lands on pixel (10, 60).
struct View {
  double scale, ox, oy, height;
  double px(double x) const { return (x - ox) * scale; }
  double py(double y) const { return height - (y - oy) * scale; }
};

void set_pen(cairo_t* cr, const Entity& e) {
  auto rgb = colour_rgb(e.pen.colour);
  cairo_set_source_rgb(cr, rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0);
  // The width is in pixels, not plan units, so lines keep their thickness at every scale; a width
  // of 0 still gives a line of 1 pixel.
  cairo_set_line_width(cr, std::clamp(e.pen.width, 1, 8) * 1.0);
  if (e.pen.line_type > 1) {
    const double dash[2] = {8.0, 4.0};
    cairo_set_dash(cr, dash, 2, 0);
  } else {
    // The dash pattern stays in the cairo context from one entity to the next, so a solid line has
    // to clear it.
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

void draw_text(cairo_t* cr, const View& v, double x, double y, const std::string& gbk, double height, double angle,
               int halign, int valign) {
  std::string t = gbk_to_utf8(gbk);
  if (t.empty()) return;
  double size = std::max(height * v.scale, 1.0);
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, t.c_str(), &ext);
  // The offsets are in the text's own turned axes: halign 2 centres, 3 ends the text at the
  // anchor, other values start it there. A positive dy moves the baseline down, so valign 2 and 3
  // put the text around or below the anchor.
  double dx = halign == 2 ? -ext.x_advance / 2 : (halign == 3 ? -ext.x_advance : 0);
  double dy = valign == 2 ? size / 2 : (valign == 3 ? size : 0);
  cairo_save(cr);
  cairo_translate(cr, v.px(x), v.py(y));
  // Cairo's positive angles turn clockwise on a sheet whose y runs down, hence the minus for
  // counter-clockwise plan angles.
  cairo_rotate(cr, -angle * kPi / 180);
  cairo_move_to(cr, dx, dy);
  cairo_show_text(cr, t.c_str());
  cairo_restore(cr);
}

void draw_entity(cairo_t* cr, const View& v, const Entity& e) {
  set_pen(cr, e);
  switch (e.kind) {
    case EntityKind::Line:
    case EntityKind::Line3D:
    case EntityKind::Polyline:
    case EntityKind::Face3D:
      if (e.x.empty()) return;
      cairo_move_to(cr, v.px(e.x[0]), v.py(e.y[0]));
      for (size_t i = 1; i < e.x.size(); ++i) cairo_line_to(cr, v.px(e.x[i]), v.py(e.y[i]));
      cairo_stroke(cr);
      return;
    case EntityKind::Hatch:
      if (e.x.empty()) return;
      cairo_move_to(cr, v.px(e.x[0]), v.py(e.y[0]));
      for (size_t i = 1; i < e.x.size(); ++i) cairo_line_to(cr, v.px(e.x[i]), v.py(e.y[i]));
      cairo_close_path(cr);
      cairo_fill(cr);
      return;
    case EntityKind::Arc:
    case EntityKind::Circle:
    case EntityKind::FilledCircle: {
      // Plan angles run counter-clockwise with y up; the picture's y runs down.
      double a1 = e.size[1] * kPi / 180, a2 = e.size[2] * kPi / 180;
      // Showing a text leaves a current point behind, and cairo_restore does not remove it;
      // without a new sub-path the arc would be joined to that point by a line.
      cairo_new_sub_path(cr);
      // Negated angles with the negative direction keep the sweep counter-clockwise. From 350 to
      // 10 degrees cairo lowers the end from -10 to -370, which gives the short arc of 20 degrees.
      cairo_arc_negative(cr, v.px(e.x[0]), v.py(e.y[0]), e.size[0] * v.scale, -a1, -a2);
      if (e.kind == EntityKind::FilledCircle) cairo_fill(cr);
      else cairo_stroke(cr);
      return;
    }
    case EntityKind::PointMark: {
      double x = v.px(e.x[0]), y = v.py(e.y[0]);
      // The cross reaches 3 pixels each way from the point, whatever the scale.
      cairo_move_to(cr, x - 3, y - 3);
      cairo_line_to(cr, x + 3, y + 3);
      cairo_move_to(cr, x - 3, y + 3);
      cairo_line_to(cr, x + 3, y - 3);
      cairo_stroke(cr);
      return;
    }
    case EntityKind::Text:
      draw_text(cr, v, e.x[0], e.y[0], e.text, e.size[0], e.size[2], e.halign, e.valign);
      return;
    case EntityKind::CodeMark:
      draw_text(cr, v, e.x[0], e.y[0], e.text, e.size[0], 0, 2, 2);
      return;
    case EntityKind::Dimension:
      if (e.x.size() == 1 && e.radius > 0) {
        // An arc dimension: its arc about the centre and its text at the middle, along the arc.
        const double a1 = e.size[2] * kPi / 180, a2 = e.size[3] * kPi / 180, mid = (a1 + a2) / 2;
        cairo_new_sub_path(cr);
        // Ordering the two angles makes the sweep run from the smaller to the larger, whichever
        // way round they were stored.
        cairo_arc_negative(cr, v.px(e.x[0]), v.py(e.y[0]), e.radius * v.scale, -std::min(a1, a2), -std::max(a1, a2));
        cairo_stroke(cr);
        // The text turns with the tangent at the middle of the arc: angles 0 and 90 give a middle
        // of 45 and a text angle of -45 degrees.
        draw_text(cr, v, e.x[0] + e.radius * std::cos(mid), e.y[0] + e.radius * std::sin(mid), e.text, e.size[0],
                  mid * 180 / kPi - 90, 2, 1);
      } else if (e.x.size() >= 2) {
        cairo_move_to(cr, v.px(e.x[0]), v.py(e.y[0]));
        cairo_line_to(cr, v.px(e.x[1]), v.py(e.y[1]));
        cairo_stroke(cr);
        draw_text(cr, v, (e.x[0] + e.x[1]) / 2, (e.y[0] + e.y[1]) / 2, e.text, e.size[0],
                  std::atan2(e.y[1] - e.y[0], e.x[1] - e.x[0]) * 180 / kPi, 2, 1);
      }
      return;
  }
}
}  // namespace

bool render_figure(const Figure& figure, const std::vector<Entity>* overlay,
                   const std::map<int32_t, LayerState>& layers, const std::string& path, std::string& error,
                   int width_px, const WorldWindow* window) {
  std::string ext;
  size_t dot = path.rfind('.');
  if (dot != std::string::npos) ext = path.substr(dot + 1);
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  // "plan.PNG" becomes "png"; a path without a dot leaves ext empty and is refused below.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext != "png" && ext != "svg" && ext != "pdf") {
    error = "the picture must be .png, .svg or .pdf";
    return false;
  }
  // Holds pointers into the figure and the overlay, so neither may change until drawing is done.
  // Overlay entities come last and are therefore painted on top.
  std::vector<const Entity*> shown;
  for (const Entity& e : figure.entities)
    if (visible(e, layers)) shown.push_back(&e);
  if (overlay)
    for (const Entity& e : *overlay)
      if (visible(e, layers)) shown.push_back(&e);
  Box box;
  for (const Entity* e : shown) extend(box, *e);
  if (box.empty()) box = {0, 0, 1000, 1000};
  if (window) box = {window->x0, window->y0, window->x1, window->y1};
  // The tiny minimum keeps the divisions below from dividing by zero when the box is a single
  // point or a straight line.
  double w = std::max(box.x1 - box.x0, 1e-6), h = std::max(box.y1 - box.y0, 1e-6);
  double margin = window ? 0.0 : 0.05 * std::max(w, h);
  w += 2 * margin;
  h += 2 * margin;
  double scale = width_px / w;
  // The height follows the drawing's shape within limits. std::clamp needs its lower limit not
  // above the upper one, so width_px must be at least 13.
  int height_px = std::clamp(static_cast<int>(h * scale), 100, 8 * width_px);
  // A height that was cut down or rounded down must shrink the scale too, or the top would be
  // lost. A 1000 by 500 box at 1600 pixels gets margins of 50, so 1100 by 600, a height of 872 and
  // a scale of 872/600.
  scale = std::min(scale, height_px / h);
  View view{scale, box.x0 - margin, box.y0 - margin, static_cast<double>(height_px)};

  cairo_surface_t* surface = nullptr;
  if (ext == "png") surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_px, height_px);
  else if (ext == "svg") surface = cairo_svg_surface_create(path.c_str(), width_px, height_px);
  else surface = cairo_pdf_surface_create(path.c_str(), width_px, height_px);
  // Cairo returns an error surface rather than null, so the status tells of failure and the
  // surface still has to be destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    error = "cannot make the picture";
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const Entity* e : shown) draw_entity(cr, view, *e);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  bool ok = true;
  if (ext == "png") ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  // Finishing completes the SVG or PDF output, so the status is read after it to catch write
  // errors; PNG has been written by the call above.
  cairo_surface_finish(surface);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) ok = false;
  cairo_surface_destroy(surface);
  // Pictures are rare: give cairo's and fontconfig's caches back rather than keep them to the end.
  cairo_debug_reset_static_data();
#ifdef QM_HAVE_FONTCONFIG
  // Comes after cairo's own reset, because cairo's cached fonts use fontconfig data. The context
  // and surface are already destroyed at this point, as that reset requires.
  FcFini();
#endif
  if (!ok) error = "cannot write the picture";
  return ok;
}
#endif

}  // namespace qmp
