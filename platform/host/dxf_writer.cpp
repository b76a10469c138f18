// The release-12 DXF writer of the stand-in host.
#include "platform/host/dxf_writer.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "platform/host/encoding.h"

namespace qmp {
namespace {

// Gathers the whole file in memory as group pairs. Text, whole numbers and reals alike end in the
// string form of pair, which gives code and value a line each. Readers take lines by twos, so a
// value must hold no line break of its own.
class Dxf {
 public:
  void pair(int code, const std::string& value) {
    out_ += std::to_string(code);
    out_ += '\n';
    out_ += value;
    out_ += '\n';
  }
  void pair(int code, int value) { pair(code, std::to_string(value)); }
  void real(int code, double value) {
    char buf[40];
    // A value that six decimals would round to zero goes out as 0, so -0.0000001 gives "0.000000"
    // and not "-0.000000".
    std::snprintf(buf, sizeof buf, "%.6f", std::fabs(value) < 5e-7 ? 0.0 : value);
    pair(code, std::string(buf));
  }
  // The base picks the point meant: 10 writes groups 10, 20 and 30, and 11 writes 11, 21 and 31.
  void point(int base, double x, double y, double z = 0.0) {
    real(base, x);
    real(base + 10, y);
    real(base + 20, z);
  }
  std::string& text() { return out_; }

 private:
  std::string out_;
};

// The host's colour index is not an AutoCAD colour number (its 4, red, is AutoCAD's cyan): each
// host colour is written as the AutoCAD colour nearest to what the pictures show.
int dxf_colour(int32_t colour) { return colour_aci(colour); }

void head(Dxf& d, const char* type, const Entity& e, const std::map<int32_t, LayerState>& layers) {
  d.pair(0, type);
  d.pair(8, layer_label(e.pen.layer, layers));
  d.pair(62, dxf_colour(e.pen.colour));
}

void polyline(Dxf& d, const Entity& e, const std::map<int32_t, LayerState>& layers, bool closed, bool three_d) {
  head(d, "POLYLINE", e, layers);
  // Group 66 announces the vertices, which follow as entities of their own up to SEQEND. The point
  // after it is a placeholder.
  d.pair(66, 1);
  d.point(10, 0, 0, 0);
  // Bit 1 closes the ring and bit 8 makes the polyline 3-D; its vertices then carry flag 32.
  d.pair(70, (closed ? 1 : 0) | (three_d ? 8 : 0));
  for (size_t i = 0; i < e.x.size(); ++i) {
    d.pair(0, "VERTEX");
    d.pair(8, layer_label(e.pen.layer, layers));
    d.point(10, e.x[i], e.y[i], three_d && i < e.z.size() ? e.z[i] : 0.0);
    if (three_d) d.pair(70, 32);
  }
  d.pair(0, "SEQEND");
  d.pair(8, layer_label(e.pen.layer, layers));
}

// A steel-grade symbol becomes the control code by which CAD programs draw character 130 to 133 of
// the steel fonts that Chinese drawings use ("%%130" to "%%133"); the GBK text stays as it is.
std::string with_grade_codes(const std::string& t) {
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    // Both bytes of a GBK character are copied in one step, since its trail byte may itself lie
    // between 130 and 133 and could pass for a symbol.
    if (gbk_lead_at(t, i)) {
      out += t.substr(i, 2);
      ++i;
    } else if (int grade = grade_symbol_at(t, i); grade != 0) {
      out += "%%" + std::to_string(129 + grade);
    } else {
      out += t[i];
    }
  }
  return out;
}

void text(Dxf& d, const Entity& e, const std::map<int32_t, LayerState>& layers, double x, double y,
          const std::string& t, double height, double width, double angle, int halign, int valign) {
  head(d, "TEXT", e, layers);
  d.point(10, x, y);
  d.real(40, height > 0 ? height : 1.0);
  d.pair(1, with_grade_codes(t));
  if (angle != 0.0) d.real(50, angle);
  // Group 41 is the width as a share of the height: height 4 and width 3 give 0.75.
  if (height > 0 && width > 0) d.real(41, width / height);
  // The host's horizontal alignments 1, 2, 3 become 0, 1, 2. The vertical value is never 0 here,
  // so readers place the text by group 11, which therefore repeats the insertion point.
  int h = halign == 2 ? 1 : (halign == 3 ? 2 : 0);
  int v = valign == 2 ? 2 : (valign == 3 ? 3 : 1);
  d.pair(72, h);
  d.point(11, x, y);
  d.pair(73, v);
}

}  // namespace

std::string layer_label(int32_t layer, const std::map<int32_t, LayerState>& layers) {
  auto it = layers.find(layer);
  if (it != layers.end() && !it->second.name.empty()) return it->second.name;
  return "L" + std::to_string(layer);
}

// Walks the entity list for the layers and again for the drawing without looking at the erased
// mark, so the figure must be settled beforehand. A figure without entities still gives a complete
// file.
std::string dxf_text(const Figure& figure, const std::map<int32_t, LayerState>& layers) {
  Dxf d;
  d.pair(0, "SECTION");
  d.pair(2, "HEADER");
  d.pair(9, "$ACADVER");
  d.pair(1, "AC1009");
  d.pair(9, "$DWGCODEPAGE");
  d.pair(3, "ANSI_936");
  d.pair(0, "ENDSEC");

  std::map<std::string, int> used;  // layer name -> colour of its first entity
  // emplace keeps the first colour met under a name, and layers that share a name share one entry.
  for (const Entity& e : figure.entities) used.emplace(layer_label(e.pen.layer, layers), dxf_colour(e.pen.colour));
  d.pair(0, "SECTION");
  d.pair(2, "TABLES");
  d.pair(0, "TABLE");
  d.pair(2, "LTYPE");
  d.pair(70, 1);
  d.pair(0, "LTYPE");
  d.pair(2, "CONTINUOUS");
  d.pair(70, 0);
  d.pair(3, "Solid line");
  d.pair(72, 65);
  d.pair(73, 0);
  d.real(40, 0.0);
  d.pair(0, "ENDTAB");
  d.pair(0, "TABLE");
  d.pair(2, "LAYER");
  d.pair(70, static_cast<int>(used.size()) + 1);
  auto layer_entry = [&](const std::string& name, int colour) {
    d.pair(0, "LAYER");
    d.pair(2, name);
    d.pair(70, 0);
    d.pair(62, colour);
    d.pair(6, "CONTINUOUS");
  };
  // Layer "0" is written whether used or not; the loop skips it so that a used layer of that name
  // gets no second entry.
  layer_entry("0", 7);
  for (const auto& [name, colour] : used)
    if (name != "0") layer_entry(name, colour);
  d.pair(0, "ENDTAB");
  d.pair(0, "ENDSEC");

  d.pair(0, "SECTION");
  d.pair(2, "ENTITIES");
  for (const Entity& e : figure.entities) {
    switch (e.kind) {
      case EntityKind::Line:
      case EntityKind::Line3D: {
        // Leaving before head is called keeps a line short of an end from starting an entity in
        // the file.
        if (e.x.size() < 2) break;
        head(d, "LINE", e, layers);
        bool z = e.z.size() >= 2;
        d.point(10, e.x[0], e.y[0], z ? e.z[0] : 0.0);
        d.point(11, e.x[1], e.y[1], z ? e.z[1] : 0.0);
        break;
      }
      case EntityKind::Arc:
        // Arcs, circles, marks and texts read their first point without checking the count, so
        // they must come with one.
        head(d, "ARC", e, layers);
        d.point(10, e.x[0], e.y[0]);
        d.real(40, e.size[0]);
        d.real(50, e.size[1]);
        d.real(51, e.size[2]);
        break;
      case EntityKind::Circle:
      case EntityKind::FilledCircle:
        head(d, "CIRCLE", e, layers);
        d.point(10, e.x[0], e.y[0]);
        d.real(40, e.size[0]);
        break;
      case EntityKind::PointMark:
        head(d, "POINT", e, layers);
        d.point(10, e.x[0], e.y[0]);
        break;
      case EntityKind::Text:
        text(d, e, layers, e.x[0], e.y[0], e.text, e.size[0], e.size[1], e.size[2], e.halign, e.valign);
        break;
      case EntityKind::CodeMark:
        text(d, e, layers, e.x[0], e.y[0], e.text, e.size[0], e.size[1], 0.0, 2, 2);
        break;
      case EntityKind::Polyline:
        polyline(d, e, layers, false, false);
        break;
      case EntityKind::Hatch:
        polyline(d, e, layers, true, false);
        break;
      case EntityKind::Face3D:
        // Only the path through the points is saved, not the section swept along it, and each
        // point needs its level.
        if (e.x.size() >= 2 && e.z.size() == e.x.size()) polyline(d, e, layers, false, true);
        break;
      case EntityKind::Dimension:
        if (e.x.size() >= 2) {
          head(d, "LINE", e, layers);
          d.point(10, e.x[0], e.y[0]);
          d.point(11, e.x[1], e.y[1]);
          // The text stands at the middle of the line and turns with it: ends (0,0) and (0,100)
          // put it at (0,50) with angle 90.
          if (!e.text.empty())
            text(d, e, layers, (e.x[0] + e.x[1]) / 2, (e.y[0] + e.y[1]) / 2, e.text, e.size[0], e.size[1],
                 std::atan2(e.y[1] - e.y[0], e.x[1] - e.x[0]) * 180.0 / 3.14159265358979323846, 2, 1);
        }
        break;
    }
  }
  d.pair(0, "ENDSEC");
  d.pair(0, "EOF");
  return d.text();
}

bool write_text_file(const std::string& path, const std::string& text, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot open the file for writing";
    return false;
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  // Buffered bytes may reach the disk only at the close, so the stream is tested after it.
  if (!out) {
    error = "cannot write the file";
    return false;
  }
  return true;
}

bool write_dxf(const Figure& figure, const std::map<int32_t, LayerState>& layers, const std::string& path,
               std::string& error) {
  return write_text_file(path, dxf_text(figure, layers), error);
}

}  // namespace qmp
