// What the stand-in host keeps of a drawing: figures (named by their file) as ordered lists of
// entities, each drawn with a pen (layer, line type, width, colour, tag). The headless graphics
// object fills them; the DXF writer and the renderer read them.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qmp {

// The entity kinds as the graphics object's entity reader reports them.
enum class EntityKind : int32_t {
  PointMark = 1,
  Line = 2,
  Dimension = 3,
  Polyline = 4,
  Circle = 5,
  FilledCircle = 6,
  Arc = 7,
  Text = 8,
  CodeMark = 9,
  Hatch = 10,
  Line3D = 11,
  Face3D = 12,
};

struct Pen {
  int32_t layer = 0;
  int32_t line_type = 0;
  int32_t width = 1;
  int32_t colour = 7;
  int32_t tag = 0;
};

struct Entity {
  int32_t id = 0;
  // Deleted but not yet closed up (see Figure::erase); beside the kind, which every search reads.
  bool erased = false;
  EntityKind kind = EntityKind::Line;
  Pen pen;
  // Points: a line's two ends, a polyline's or hatch's corners, an arc's or circle's centre, a text's
  // insertion point, a dimension's two ends (an arc dimension: its centre).
  std::vector<double> x, y, z;
  std::string text;  // GBK bytes, as the module drew them
  // Text: height, width, angle. Arc and circle: radius, start angle, end angle. Dimension: text
  // height, text width. Code mark: size.
  std::array<double, 4> size{};
  int32_t halign = 1, valign = 1;
  int32_t number = 0;  // code-mark number, hatch pattern, dimension placement code, 3-D mode
  double radius = 0;   // an arc dimension's radius (its dimension line's)
  // A solid swept along its two points (FACE3D): the plane section as the module gave it, the centre
  // first and the first corner repeated last; its factor is size[0].
  std::vector<double> section_x, section_y;
};

struct Figure {
  std::string name;  // the file name as the module gave it
  // In the order of their numbers. Between `erase` and `settle` the list may hold entities marked
  // erased, which only the entity walk, reader and deletion know to pass over.
  std::vector<Entity> entities;
  int32_t next_id = 1;
  int32_t erased = 0;

  Entity& add(Entity e) {
    e.id = next_id++;
    entities.push_back(std::move(e));
    return entities.back();
  }
  // A command that erases thousands of entities one by one would close up the list at each of them;
  // marking them and closing up once they are half of it keeps each deletion constant on average.
  void erase(Entity& e) {
    if (e.erased) return;
    e.erased = true;
    if (++erased * 2 > static_cast<int32_t>(entities.size())) settle();
  }
  // Closes up the erased entities; whatever reads the list as a whole calls it first.
  void settle() {
    if (erased == 0) return;
    std::erase_if(entities, [](const Entity& e) { return e.erased; });
    erased = 0;
  }
};

// The part of the world a picture shows: x0..x1 across, y0..y1 up.
struct WorldWindow {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct LayerState {
  std::string name;  // GBK
  bool on = true;
};

// The host's 16 colours (an index is taken without its sign, modulo 16; 0 is the background), from
// one table: as red, green, blue (0..255) on a white sheet, for the pictures, and as the nearest
// AutoCAD colour index, for the DXF files, so that a CAD program shows the pictures' colours.
std::array<int, 3> colour_rgb(int32_t colour);
int colour_aci(int32_t colour);
// The host colour a DXF file's colour index 1..255 stands for: the one whose picture colour is nearest
// to AutoCAD's colour of it (so each colour the writer writes comes back as itself), 0 for any other.
int32_t colour_of_aci(int aci);

}  // namespace qmp
