// The 3-D model's geometry for the OBJ mesh and the picture.
#include "platform/host/model3d_export.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/host/encoding.h"

namespace qmp {
namespace {

Point3 plus(const Point3& p, const Point3& a, double s, const Point3& b, double t) {
  return {p[0] + s * a[0] + t * b[0], p[1] + s * a[1] + t * b[1], p[2] + s * a[2] + t * b[2]};
}

Point3 cross(const Point3& a, const Point3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

std::vector<Point3> points_of(const Entity& e) {
  std::vector<Point3> out;
  for (size_t i = 0; i < e.x.size() && i < e.y.size(); ++i) out.push_back({e.x[i], e.y[i], i < e.z.size() ? e.z[i] : 0.0});
  return out;
}

std::string group_name(int32_t layer, const std::map<int32_t, std::string>& names) {
  auto it = names.find(layer);
  std::string name = it == names.end() ? std::string() : gbk_to_utf8(it->second);
  if (name.empty()) return "layer_" + std::to_string(layer);
  // A name is one word of the mesh file.
  for (char& c : name)
    if (c == ' ' || c == '\t') c = '_';
  return name;
}

std::string mtl_path_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".mtl";
  return path.substr(0, dot) + ".mtl";
}

std::string file_name_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mesh's text, gathered in pieces of a megabyte for its file, numbers written without the
// stream's locale: a slab's bars are millions of vertices.
class MeshText {
 public:
  explicit MeshText(std::ofstream& out) : out_(out) { buffer_.reserve(kPiece + 256); }
  MeshText& put(char c) {
    buffer_ += c;
    return *this;
  }
  MeshText& put(std::string_view s) {
    buffer_ += s;
    if (buffer_.size() > kPiece) flush();
    return *this;
  }
  template <class Whole>
  MeshText& whole(Whole n) {
    char digits[24];
    return put(std::string_view(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits)));
  }
  // Millimetres to three places, as "%.3f" writes them.
  MeshText& real(double v) {
    char digits[64];
    auto r = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 3);
    return put(std::string_view(digits, static_cast<size_t>(r.ptr - digits)));
  }
  void flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }

 private:
  static constexpr size_t kPiece = 1 << 20;
  std::ofstream& out_;
  std::string buffer_;
};

}  // namespace

bool prism_of(const Entity& e, Prism& out) {
  if (e.kind != EntityKind::Face3D || e.x.size() != 2 || e.z.size() != 2) return false;
  size_t n = std::min(e.section_x.size(), e.section_y.size());
  if (n < 2) return false;
  std::vector<std::array<double, 2>> corners;
  // The centre entry is the point of the section that lies on the piece: the corners are taken
  // from it (a beam's section has its centre at 0, a pile's outline its centre in plan).
  // A corner repeated (the closing one, or one an outline already closed gets again) is one corner.
  auto same = [](const std::array<double, 2>& p, const std::array<double, 2>& q) {
    return std::fabs(p[0] - q[0]) < 1e-9 && std::fabs(p[1] - q[1]) < 1e-9;
  };
  for (size_t i = 1; i < n; ++i) {
    const std::array<double, 2> c{e.section_x[i] - e.section_x[0], e.section_y[i] - e.section_y[0]};
    if (corners.empty() || !same(corners.back(), c)) corners.push_back(c);
  }
  while (corners.size() > 1 && same(corners.back(), corners.front())) corners.pop_back();
  if (corners.size() < 3) return false;
  const Point3 a{e.x[0], e.y[0], e.z[0]}, b{e.x[1], e.y[1], e.z[1]};
  const Point3 d{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (length <= 0.0) return false;
  const double across = std::hypot(d[0], d[1]);
  const Point3 ex = across <= 1e-9 * length ? Point3{1.0, 0.0, 0.0} : Point3{-d[1] / across, d[0] / across, 0.0};
  const Point3 ey = cross({d[0] / length, d[1] / length, d[2] / length}, ex);
  out.start.clear();
  out.end.clear();
  for (const auto& c : corners) {
    out.start.push_back(plus(a, ex, c[0], ey, c[1]));
    out.end.push_back(plus(b, ex, c[0], ey, c[1]));
  }
  return true;
}

bool write_obj(const std::vector<Entity>& model, const std::map<int32_t, std::string>& layer_names,
               const std::string& path, std::string& error) {
  std::map<std::string, std::vector<const Entity*>> groups;
  std::map<int32_t, std::vector<const Entity*>*> group_of_layer;
  std::map<int32_t, bool> colours;
  for (const Entity& e : model) {
    auto& group = group_of_layer[e.pen.layer];
    if (group == nullptr) group = &groups[group_name(e.pen.layer, layer_names)];
    group->push_back(&e);
    colours[e.pen.colour] = true;
  }
  const std::string mtl_path = mtl_path_of(path);
  // The mesh goes straight to its file: a slab's bars make it some hundred megabytes.
  std::ofstream obj(path, std::ios::binary | std::ios::trunc);
  if (!obj) {
    error = "cannot write " + path;
    return false;
  }
  std::ostringstream mtl;
  obj << "# The 3-D view of the slab: " << model.size() << " items, millimetres\n";
  obj << "mtllib " << file_name_of(mtl_path) << "\n";
  for (const auto& [colour, used] : colours) {
    auto rgb = colour_rgb(colour);
    char line[96];
    std::snprintf(line, sizeof line, "newmtl colour_%d\nKd %.3f %.3f %.3f\n", colour, rgb[0] / 255.0, rgb[1] / 255.0,
                  rgb[2] / 255.0);
    mtl << line;
  }
  MeshText text(obj);
  size_t next_vertex = 1;
  auto vertex = [&](const Point3& p) {
    text.put("v");
    for (double c : p) text.put(' ').real(c);
    text.put('\n');
    return next_vertex++;
  };
  for (const auto& [name, items] : groups) {
    text.put("g ").put(name).put('\n');
    int32_t material = -1;
    for (const Entity* e : items) {
      if (e->pen.colour != material) {
        material = e->pen.colour;
        text.put("usemtl colour_").whole(material).put('\n');
      }
      Prism p;
      if (prism_of(*e, p)) {
        const size_t m = p.start.size(), first = next_vertex;
        for (const Point3& q : p.start) vertex(q);
        for (const Point3& q : p.end) vertex(q);
        for (size_t i = 0; i < m; ++i) {
          size_t j = (i + 1) % m;
          text.put('f');
          for (size_t k : {first + i, first + j, first + m + j, first + m + i}) text.put(' ').whole(k);
          text.put('\n');
        }
        text.put('f');
        for (size_t i = m; i-- > 0;) text.put(' ').whole(first + i);
        text.put("\nf");
        for (size_t i = 0; i < m; ++i) text.put(' ').whole(first + m + i);
        text.put('\n');
        continue;
      }
      std::vector<Point3> points = points_of(*e);
      if (points.size() < 2) continue;
      const size_t first = next_vertex;
      for (const Point3& q : points) vertex(q);
      text.put('l');
      for (size_t i = 0; i < points.size(); ++i) text.put(' ').whole(first + i);
      text.put('\n');
    }
  }
  text.flush();
  obj.close();
  if (!obj) {
    error = "cannot write " + path;
    return false;
  }
  std::ofstream out(mtl_path, std::ios::binary | std::ios::trunc);
  out << mtl.str();
  out.close();
  if (!out) {
    error = "cannot write " + mtl_path;
    return false;
  }
  return true;
}

Figure model_seen_from_south_east(const std::vector<Entity>& model) {
  // The picture's x runs towards the north-east, its y up the picture plane, square to the line of
  // sight from (1, -1, 1).
  const Point3 right{1.0 / std::sqrt(2.0), 1.0 / std::sqrt(2.0), 0.0};
  const Point3 up{-1.0 / std::sqrt(6.0), 1.0 / std::sqrt(6.0), 2.0 / std::sqrt(6.0)};
  Figure f;
  auto across = [&](const Point3& p) { return p[0] * right[0] + p[1] * right[1] + p[2] * right[2]; };
  auto upwards = [&](const Point3& p) { return p[0] * up[0] + p[1] * up[1] + p[2] * up[2]; };
  auto edge = [&](const Entity& e, const Point3& a, const Point3& b) {
    Entity line;
    line.kind = EntityKind::Line;
    line.pen = e.pen;
    for (const Point3* p : {&a, &b}) {
      line.x.push_back(across(*p));
      line.y.push_back(upwards(*p));
    }
    f.add(std::move(line));
  };
  for (const Entity& e : model) {
    Prism p;
    if (prism_of(e, p)) {
      // Every edge of the solid in one path, some twice: round its start, out and back along each
      // long edge, round its end. A slab's bars are hundreds of thousands of solids, and a line per
      // edge held gigabytes.
      const size_t m = p.start.size();
      std::vector<const Point3*> path;
      path.reserve(5 * m + 2);
      for (size_t i = 0; i <= m; ++i) path.push_back(&p.start[i % m]);
      for (size_t i = 0; i < m; ++i) {
        path.push_back(&p.end[i]);
        path.push_back(&p.start[i]);
        path.push_back(&p.start[(i + 1) % m]);
      }
      for (size_t i = 0; i <= m; ++i) path.push_back(&p.end[i % m]);
      Entity line;
      line.kind = EntityKind::Polyline;
      line.pen = e.pen;
      line.x.reserve(path.size());
      line.y.reserve(path.size());
      for (const Point3* q : path) {
        line.x.push_back(across(*q));
        line.y.push_back(upwards(*q));
      }
      f.add(std::move(line));
      continue;
    }
    std::vector<Point3> points = points_of(e);
    for (size_t i = 1; i < points.size(); ++i) edge(e, points[i - 1], points[i]);
  }
  return f;
}

}  // namespace qmp
