// The text dump of a figure.
#include "platform/host/figure_dump.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "platform/host/dxf_writer.h"
#include "platform/host/encoding.h"

namespace qmp {
namespace {

// Rounded to 0.01; a value that rounds to zero is written 0.00, never -0.00.
std::string num(double v) {
  // Spelled out by hand because printf's text for these values varies between C libraries, and a
  // NaN may even print with a sign; the dump must read the same everywhere.
  if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
  char buf[48];
  // Without the test, -0.004 would print as "-0.00". The largest float takes 39 digits, and with
  // sign, point, two decimals and terminator that makes 44 characters, within the 48 of buf.
  std::snprintf(buf, sizeof buf, "%.2f", std::fabs(v) < 0.005 ? 0.0 : v);
  return buf;
}

// UTF-8 in double quotes; a quote, a backslash and control characters are escaped, so one entity
// always stays on one line.
std::string quoted(const std::string& gbk) {
  std::string out = "\"";
  // The bytes are taken as unsigned so that those of a multi-byte UTF-8 character (0x80 and up)
  // pass through; as signed chars they would be negative and fall into the c < 0x20 branch.
  for (unsigned char c : gbk_to_utf8(gbk)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char buf[8];
      // A line feed becomes the four characters \x0A.
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// These words are part of the dump format, so changing one makes stored dumps differ. The switch
// has no default; a value outside the enumeration falls through to "unknown".
const char* kind_name(EntityKind kind) {
  switch (kind) {
    case EntityKind::PointMark: return "point";
    case EntityKind::Line: return "line";
    case EntityKind::Dimension: return "dimension";
    case EntityKind::Polyline: return "polyline";
    case EntityKind::Circle: return "circle";
    case EntityKind::FilledCircle: return "filled-circle";
    case EntityKind::Arc: return "arc";
    case EntityKind::Text: return "text";
    case EntityKind::CodeMark: return "codemark";
    case EntityKind::Hatch: return "hatch";
    case EntityKind::Line3D: return "line3d";
    case EntityKind::Face3D: return "face3d";
  }
  return "unknown";
}

// The points of an entity: x,y, or x,y,z where every point has a level.
std::string points(const Entity& e, size_t first = 0, size_t count = static_cast<size_t>(-1)) {
  std::string out;
  // Levels are written for all points or for none: a z list whose length differs from x is left
  // out entirely.
  bool levels = !e.z.empty() && e.z.size() == e.x.size();
  // Comparing i - first with count, rather than i with first + count, avoids overflow when count
  // is the default, the largest size_t. The loop also ends at the shorter of x and y.
  for (size_t i = first; i < e.x.size() && i < e.y.size() && i - first < count; ++i) {
    out += ' ' + num(e.x[i]) + ',' + num(e.y[i]);
    if (levels) out += ',' + num(e.z[i]);
  }
  return out;
}

// Builds one line without its newline: first the fields shared by all kinds, then the geometry.
// The slots of e.size change meaning with the kind: s[0] is a radius for a circle but a height for
// a text.
std::string entity_line(const Entity& e, const std::map<int32_t, LayerState>& layers) {
  std::string line = kind_name(e.kind);
  line += ' ' + quoted(layer_label(e.pen.layer, layers));
  line += " tag=" + std::to_string(e.pen.tag) + " colour=" + std::to_string(e.pen.colour) +
          " type=" + std::to_string(e.pen.line_type) + " width=" + std::to_string(e.pen.width);
  const auto& s = e.size;
  switch (e.kind) {
    case EntityKind::Circle:
    case EntityKind::FilledCircle:
      // Only the first point, the centre, is written, even if the entity holds more.
      line += points(e, 0, 1) + " r=" + num(s[0]);
      break;
    case EntityKind::Arc:
      line += points(e, 0, 1) + " r=" + num(s[0]) + " from=" + num(s[1]) + " to=" + num(s[2]);
      break;
    case EntityKind::Text:
      line += points(e, 0, 1) + " h=" + num(s[0]) + " w=" + num(s[1]) + " angle=" + num(s[2]) +
              " align=" + std::to_string(e.halign) + ',' + std::to_string(e.valign) + ' ' + quoted(e.text);
      break;
    case EntityKind::CodeMark:
      line += points(e, 0, 1) + " h=" + num(s[0]) + " w=" + num(s[1]) + ' ' + quoted(e.text);
      break;
    case EntityKind::Dimension:
      line += " code=" + std::to_string(e.number) + points(e) + " h=" + num(s[0]) + " w=" + num(s[1]);
      // An arc dimension keeps its two angles after the text sizes.
      if (e.x.size() == 1) line += " r=" + num(e.radius) + " from=" + num(s[2]) + " to=" + num(s[3]);
      line += ' ' + quoted(e.text);
      break;
    case EntityKind::Hatch:
      line += " pattern=" + std::to_string(e.number) + points(e);
      break;
    case EntityKind::Face3D:
      line += " mode=" + std::to_string(e.number) + points(e) + " sizes=" + num(s[0]) + ',' + num(s[1]) + ',' +
              num(s[2]) + ',' + num(s[3]);
      break;
    case EntityKind::PointMark:
    case EntityKind::Line:
    case EntityKind::Polyline:
    case EntityKind::Line3D:
      line += points(e);
      break;
  }
  return line;
}

std::string base_name(const std::string& name) {
  // Both separators count, so "jobs/a\plan.T" gives "plan.T". A name without a folder is kept
  // whole, and one that ends in a separator gives an empty string.
  size_t cut = name.find_last_of("/\\");
  std::string base = cut == std::string::npos ? name : name.substr(cut + 1);
  while (!base.empty() && base.back() == ' ') base.pop_back();
  return base;
}

}  // namespace

std::string dump_text(const Figure& figure, const std::vector<Entity>* overlay,
                      const std::map<int32_t, LayerState>& layers) {
  std::string out = "# figure " + quoted(base_name(figure.name)) + ": " + std::to_string(figure.entities.size()) +
                    " entities\n";
  // Only the switched-off layers that something is drawn on: they change what a person sees.
  std::set<int32_t> off;
  // A layer missing from the map counts as on. The set keeps each number once and in ascending
  // order, so the header does not depend on drawing order.
  auto note_off = [&](const Entity& e) {
    auto it = layers.find(e.pen.layer);
    if (it != layers.end() && !it->second.on) off.insert(e.pen.layer);
  };
  // The layers are gathered in a pass of their own because their header line comes before the
  // first entity.
  for (const Entity& e : figure.entities) note_off(e);
  if (overlay)
    for (const Entity& e : *overlay) note_off(e);
  if (!off.empty()) {
    out += "# layers off:";
    for (int32_t layer : off) out += ' ' + quoted(layer_label(layer, layers));
    out += '\n';
  }
  for (const Entity& e : figure.entities) out += entity_line(e, layers) + '\n';
  // A null overlay writes nothing, while an empty one still writes "# overlay: 0 entities", so the
  // two cases stay distinct in the dump.
  if (overlay) {
    out += "# overlay: " + std::to_string(overlay->size()) + " entities\n";
    for (const Entity& e : *overlay) out += entity_line(e, layers) + '\n';
  }
  return out;
}

bool write_dump(const Figure& figure, const std::vector<Entity>* overlay, const std::map<int32_t, LayerState>& layers,
                const std::string& path, std::string& error) {
  return write_text_file(path, dump_text(figure, overlay, layers), error);
}

}  // namespace qmp
