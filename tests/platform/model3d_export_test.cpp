// The 3-D view's model made visible: a swept section stands square to its piece, the OBJ mesh holds
// closed prisms and lines grouped by layer with a material per colour, and the picture from the
// south-east puts north above east and up above down.
#include "platform/host/model3d_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "base/gbk.h"
#include "fixtures/test_paths.h"

namespace {

using qmp::Entity;
using qmp::EntityKind;
using qmp::Point3;

Entity swept(Point3 a, Point3 b, std::vector<double> sx, std::vector<double> sy, int32_t layer = 1,
             int32_t colour = 7) {
  Entity e;
  e.kind = EntityKind::Face3D;
  e.x = {a[0], b[0]};
  e.y = {a[1], b[1]};
  e.z = {a[2], b[2]};
  e.section_x = std::move(sx);
  e.section_y = std::move(sy);
  e.pen.layer = layer;
  e.pen.colour = colour;
  return e;
}

// A beam section of 400 by 900 as the 3-D view sweeps it: the centre, four corners, the first again.
const std::vector<double> kBeamX = {0, 200, 200, -200, -200, 200};
const std::vector<double> kBeamY = {0, -450, 450, 450, -450, -450};

TEST(ModelExport, ASectionStandsSquareToItsPieceWithItsYUpwards) {
  struct Case {
    const char* what;
    Point3 a, b;
    Point3 first_corner;  // of section (200, -450) at the start: x to the left of the piece, y up
  } cases[] = {
      {"east", {0, 0, -1550}, {6000, 0, -1550}, {0, 200, -2000}},
      {"north", {6000, 0, -1550}, {6000, 6000, -1550}, {5800, 0, -2000}},
      {"west", {6000, 0, 0}, {0, 0, 0}, {6000, -200, -450}},
      {"upwards: the plan's x as its x", {100, 100, 0}, {100, 100, 3000}, {300, -350, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qmp::Prism p;
    ASSERT_TRUE(qmp::prism_of(swept(c.a, c.b, kBeamX, kBeamY), p));
    ASSERT_EQ(p.start.size(), 4u) << "the repeated first corner is dropped";
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p.start[0][i], c.first_corner[i], 1e-9) << i;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p.end[0][i] - p.start[0][i], c.b[i] - c.a[i], 1e-9) << i;
  }
  // A round section along a sloping piece stays round and square to it.
  std::vector<double> rx{0}, ry{0};
  for (int k = 0; k <= 8; ++k) {
    rx.push_back(8 * std::cos(k * 3.14159265358979323846 / 4));
    ry.push_back(8 * std::sin(k * 3.14159265358979323846 / 4));
  }
  const Point3 a{0, 0, 0}, b{3000, 4000, 1200};
  qmp::Prism p;
  ASSERT_TRUE(qmp::prism_of(swept(a, b, rx, ry), p));
  ASSERT_EQ(p.start.size(), 8u);
  for (const Point3& q : p.start) {
    EXPECT_NEAR(std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]), 8.0, 1e-9);
    EXPECT_NEAR(q[0] * b[0] + q[1] * b[1] + q[2] * b[2], 0.0, 1e-6);
  }
}

TEST(ModelExport, OnlyASweptSectionOfThreeCornersOrMoreAlongAPieceIsASolid) {
  qmp::Prism p;
  EXPECT_FALSE(qmp::prism_of(swept({0, 0, 0}, {0, 0, 0}, kBeamX, kBeamY), p)) << "no length";
  EXPECT_FALSE(qmp::prism_of(swept({0, 0, 0}, {100, 0, 0}, {0, 1, 2, 1}, {0, 0, 0, 0}), p)) << "two corners";
  EXPECT_FALSE(qmp::prism_of(swept({0, 0, 0}, {100, 0, 0}, {}, {}), p)) << "no section";
  Entity line = swept({0, 0, 0}, {100, 0, 0}, kBeamX, kBeamY);
  line.kind = EntityKind::Line3D;
  EXPECT_FALSE(qmp::prism_of(line, p));
}

std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ModelExport, TheMeshHoldsClosedPrismsAndLinesByLayerWithAMaterialPerColour) {
  std::vector<Entity> model;
  Entity edge;
  edge.kind = EntityKind::Line3D;
  edge.x = {0, 0};
  edge.y = {0, 0};
  edge.z = {-1400, -2000};
  edge.pen.layer = 10007;
  edge.pen.colour = 14;
  model.push_back(edge);
  model.push_back(swept({0, 0, -1550}, {6000, 0, -1550}, kBeamX, kBeamY, 10007, 7));
  model.push_back(swept({0, 0, -1550}, {0, 6000, -1550}, kBeamX, kBeamY, 5, 7));
  std::map<int32_t, std::string> names{{10007, qm::GBK("新网线")}};
  qmtest::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(qmp::write_obj(model, names, (dir / "view.obj").string(), error)) << error;
  const std::string obj = read(dir / "view.obj"), mtl = read(dir / "view.mtl");

  std::istringstream lines(obj);
  std::vector<std::string> groups, materials;
  std::vector<std::vector<size_t>> faces;
  size_t vertices = 0, polylines = 0;
  for (std::string l; std::getline(lines, l);) {
    std::istringstream w(l);
    std::string verb;
    w >> verb;
    if (verb == "g") groups.push_back(l.substr(2));
    if (verb == "usemtl") materials.push_back(l.substr(7));
    if (verb == "v") ++vertices;
    if (verb == "l") ++polylines;
    if (verb == "f") {
      faces.emplace_back();
      for (size_t i; w >> i;) faces.back().push_back(i);
    }
  }
  EXPECT_NE(obj.find("mtllib view.mtl\n"), std::string::npos);
  EXPECT_EQ(groups, (std::vector<std::string>{"layer_5", "新网线"}));
  EXPECT_EQ(materials, (std::vector<std::string>{"colour_7", "colour_14", "colour_7"}));
  EXPECT_EQ(vertices, 2u + 2 * 8u);
  EXPECT_EQ(polylines, 1u);
  ASSERT_EQ(faces.size(), 2 * 6u) << "four sides and two ends per prism";
  // Closed: every edge of a face is met by exactly one other face, running the other way.
  std::map<std::pair<size_t, size_t>, int> edges;
  for (const auto& f : faces)
    for (size_t i = 0; i < f.size(); ++i) ++edges[{f[i], f[(i + 1) % f.size()]}];
  for (const auto& [e, n] : edges) {
    EXPECT_EQ(n, 1);
    EXPECT_EQ(edges.count({e.second, e.first}), 1u) << e.first << "-" << e.second;
  }
  // The host's palette: 7 dark grey, 14 the main sides' yellow.
  EXPECT_NE(mtl.find("newmtl colour_7\nKd 0.353 0.353 0.353\n"), std::string::npos) << mtl;
  EXPECT_NE(mtl.find("newmtl colour_14\nKd 0.784 0.667 0.000\n"), std::string::npos) << mtl;
  EXPECT_FALSE(qmp::write_obj(model, names, (dir / "no such folder" / "view.obj").string(), error));
}

TEST(ModelExport, SeenFromTheSouthEastNorthLiesAboveEastAndUpAboveDown) {
  std::vector<Entity> model;
  for (Point3 end : {Point3{1000, 0, 0}, Point3{0, 1000, 0}, Point3{0, 0, 1000}}) {
    Entity e;
    e.kind = EntityKind::Line3D;
    e.x = {0, end[0]};
    e.y = {0, end[1]};
    e.z = {0, end[2]};
    e.pen.colour = 4;
    model.push_back(e);
  }
  model.push_back(swept({0, 0, 0}, {6000, 0, 0}, kBeamX, kBeamY));
  qmp::Figure f = qmp::model_seen_from_south_east(model);
  ASSERT_EQ(f.entities.size(), 3u + 1u) << "a prism as one path";
  const auto& east = f.entities[0], &north = f.entities[1], &up = f.entities[2];
  EXPECT_EQ(east.kind, EntityKind::Line);
  EXPECT_EQ(east.pen.colour, 4);
  // East to the right and down the picture, north to the right and up, a vertical straight up.
  EXPECT_GT(east.x[1], 0);
  EXPECT_LT(east.y[1], 0);
  EXPECT_NEAR(north.x[1], east.x[1], 1e-9);
  EXPECT_GT(north.y[1], 0);
  EXPECT_NEAR(up.x[1], 0, 1e-9);
  EXPECT_GT(up.y[1], north.y[1]);

  // The prism's path passes along each of its twelve edges: its two ends and its four long edges,
  // each edge as its two corners seen from the south-east.
  const qmp::Entity& path = f.entities[3];
  EXPECT_EQ(path.kind, EntityKind::Polyline);
  qmp::Prism p;
  ASSERT_TRUE(qmp::prism_of(model.back(), p));
  auto seen = [](const Point3& q) {
    return std::pair{(q[0] + q[1]) / std::sqrt(2.0), (-q[0] + q[1] + 2 * q[2]) / std::sqrt(6.0)};
  };
  auto passes = [&](const Point3& a, const Point3& b) {
    const auto [ax, ay] = seen(a);
    const auto [bx, by] = seen(b);
    for (size_t i = 1; i < path.x.size(); ++i) {
      auto at = [&](size_t k, double x, double y) { return std::hypot(path.x[k] - x, path.y[k] - y) < 1e-6; };
      if ((at(i - 1, ax, ay) && at(i, bx, by)) || (at(i - 1, bx, by) && at(i, ax, ay))) return true;
    }
    return false;
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(passes(p.start[i], p.start[(i + 1) % 4]));
    EXPECT_TRUE(passes(p.end[i], p.end[(i + 1) % 4]));
    EXPECT_TRUE(passes(p.start[i], p.end[i]));
  }
}

}  // namespace
