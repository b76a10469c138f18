// The 3-D view on the example project as an engineer uses it: the slab and its beams looked at from
// the working drawing and from the top-bar page, the view closed by the next command, by a page change
// and by "EXIT_OPENGL", and the plan back as the page had it.
#include <gtest/gtest.h>

#if __has_include(<cairo.h>)
#include <cairo.h>
#define QM_TEST_READS_PNG 1
#endif

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/demo_bars.h"
#include "fixtures/test_paths.h"
#include "fixtures/view_mesh.h"

namespace {

using qmtest::read_file;

using Mesh = qmtest::ViewMesh;
using qmtest::bar_layers;

Mesh read_mesh(const std::filesystem::path& p) { return qmtest::read_view_mesh(p); }

// The position of the first transcript line holding `what` at or after `from`, npos when none.
size_t find_from(const std::string& transcript, const std::string& what, size_t from) {
  return from == std::string::npos ? std::string::npos : transcript.find(what, from);
}

class ThreeDViewScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    qmtest::copy_example_project(dir_.path());
  }
  qmtest::ScratchDir dir_;
};

TEST_F(ThreeDViewScenario, TheWorkingDrawingShowsTheSlabAndItsBeamsAndTheNextCommandClosesTheView) {
  auto run = qmtest::run_qmhost(dir_.path(),
                                "load\n"
                                "dialog ok\n"  // a new slab
                                "page ID_QUILLMAR_TOTALREIN enter\n"
                                "cmd QM_DRAWSECTION\n"
                                "dialog ok placement=1\n"
                                "point -1000 9000\n"
                                "point 19000 9000\n"
                                "point 0 -25000\n"
                                "esc\n"
                                "export plan.dxf\n"
                                "export plan.txt\n"
                                "cmd OPEN_OPENGL\n"
                                "dialog ok choice=1\n"  // 显示地基梁
                                "export-3d view.png\n"
                                "export-3d view.obj\n"
                                "cmd QM_SECTFIGPARA\n"
                                "dialog cancel\n"
                                "export again.dxf\n"
                                "export again.txt\n"
                                "cmd QM_DRAWSECTION\n"
                                "dialog cancel\n"
                                "esc\n"
                                "export redrawn.txt\n"
                                "page ID_QUILLMAR_TOTALREIN leave\n"
                                "close\n"
                                "dialog ok choice=1\n"
                                "unload\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  const std::string& t = run.transcript;
  EXPECT_NE(t.find("3-D view opened"), std::string::npos) << t;

  // The model: the slab's edges at its top and bottom, -1.4 m and -2.0 m (zone 1: 600 mm from -2.0 m);
  // the beams of grid lines 2 and 3 (x 6000 and 12000, 400 by 900 from the slab's bottom) as solids
  // standing above the top; the raft's outline as the main sides, in colour 14.
  Mesh mesh = read_mesh(dir_ / "view.obj");
  ASSERT_FALSE(mesh.lines.empty());
  std::set<double> line_levels, beam_xs, beam_levels;
  std::set<std::vector<double>> main_sides;  // top edges in colour 14: x1, y1, x2, y2
  for (const auto& l : mesh.lines) {
    for (const auto& q : l.points) line_levels.insert(q[2]);
    const auto& a = l.points.front();
    const auto& b = l.points.back();
    if (l.material == "colour_14" && a[2] == -1400 && b[2] == -1400) main_sides.insert({a[0], a[1], b[0], b[1]});
  }
  EXPECT_EQ(main_sides, (std::set<std::vector<double>>{
                            {0, 0, 18000, 0}, {18000, 0, 18000, 18000}, {0, 18000, 18000, 18000}, {0, 0, 0, 18000}}));
  EXPECT_EQ(line_levels, (std::set<double>{-2000, -1400}));
  ASSERT_EQ(mesh.faces.size(), 6u * 6u) << "six beam bays, four sides and two ends each";
  for (const auto& f : mesh.faces) {
    EXPECT_EQ(f.material, "colour_7");
    for (const auto& q : f.points) {
      beam_xs.insert(q[0]);
      beam_levels.insert(q[2]);
    }
  }
  EXPECT_EQ(beam_xs, (std::set<double>{5800, 6200, 11800, 12200}));
  EXPECT_EQ(beam_levels, (std::set<double>{-2000, -1100}));

#ifdef QM_TEST_READS_PNG
  // The picture from the south-east: the yellow outline, the red net, the grey bottom edges and beams.
  cairo_surface_t* png = cairo_image_surface_create_from_png((dir_ / "view.png").c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  const unsigned char* data = cairo_image_surface_get_data(png);
  int stride = cairo_image_surface_get_stride(png), yellow = 0, red = 0, grey = 0;
  for (int y = 0; y < cairo_image_surface_get_height(png); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(png); ++x) {
      const unsigned char* p = data + y * stride + x * 4;  // B, G, R
      yellow += p[2] > 150 && p[1] > 120 && p[0] < 80;
      red += p[2] > 150 && p[1] < 80 && p[0] < 80;
      grey += p[0] == p[1] && p[1] == p[2] && p[0] > 60 && p[0] < 140;
    }
  cairo_surface_destroy(png);
  EXPECT_GT(yellow, 1000);
  EXPECT_GT(red, 1000);
  EXPECT_GT(grey, 1000);
#endif

  // The parameter command closes the view before its dialog, and the working drawing comes back as
  // it was but for the stored section: building the view changed nothing of the plan, and the plan
  // restored holds no section until the next "QM_DRAWSECTION" draws it again before its prompt.
  size_t command = t.find("command \"QM_SECTFIGPARA\"");
  size_t closed = find_from(t, "3-D view closed", command);
  // (The example has no bars: the working drawing says so.)
  size_t redrawn = find_from(t, "prompt: 警告: 无钢筋信息!", closed);
  size_t dialog = find_from(t, "dialog \"剖面图参数\"", redrawn);
  EXPECT_NE(dialog, std::string::npos) << t;
  auto split = [](const std::string& dump, bool sections) {
    std::vector<std::string> out;
    std::istringstream in(dump);
    for (std::string l; std::getline(in, l);)
      if (l.rfind("#", 0) != 0 && (l.find("\"L1000\"") != std::string::npos) == sections) out.push_back(l);
    return out;
  };
  const std::string plan = read_file(dir_ / "plan.txt"), again = read_file(dir_ / "again.txt");
  ASSERT_FALSE(split(plan, true).empty()) << "the dragged section on the plan";
  EXPECT_EQ(split(again, false), split(plan, false));
  EXPECT_TRUE(split(again, true).empty());
  // That command was escaped at its first point: what it drew it drew before it asked.
  EXPECT_EQ(split(read_file(dir_ / "redrawn.txt"), true), split(plan, true));
  size_t second = find_from(t, "command \"QM_DRAWSECTION\"", dialog);
  EXPECT_NE(find_from(t, "prompt: 请用光标: 点取两点确定剖面的位置。", second), std::string::npos);
}

TEST_F(ThreeDViewScenario, OnTheTopBarPageTheBeamsCanBeLeftOutAndTheViewClosesEveryWay) {
  auto run = qmtest::run_qmhost(dir_.path(),
                                "load\n"
                                "dialog ok\n"
                                "page ID_QUILLMAR_UPREIN enter\n"
                                "export top.dxf\n"
                                "cmd OPEN_OPENGL\n"
                                "dialog ok choice=0\n"  // 不显地基梁
                                "export open.dxf\n"
                                "export-3d plain.obj\n"
                                "cmd EXIT_OPENGL\n"
                                "cmd EXIT_OPENGL\n"  // with the view closed: the plan restored all the same
                                "cmd QM_HELP\n"      // with the view closed: the plan left alone
                                "cmd OPEN_OPENGL\n"
                                "dialog ok\n"
                                "cmd OPEN_OPENGL\n"  // again: open on the second model
                                "dialog ok choice=1\n"
                                "cmd OPEN_OPENGL\n"
                                "dialog cancel\n"  // nothing built, the view stays as it is
                                "page ID_QUILLMAR_UPREIN leave\n"
                                "page ID_QUILLMAR_MIDREIN enter\n"
                                "page ID_QUILLMAR_MIDREIN leave\n"
                                "close\n"
                                "dialog ok choice=1\n"
                                "unload\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  const std::string& t = run.transcript;

  // Without the beams the beam lines are plain top and bottom edges like every other line.
  Mesh mesh = read_mesh(dir_ / "plain.obj");
  EXPECT_TRUE(mesh.faces.empty());
  bool beam_line_edges = false;
  for (const auto& l : mesh.lines) {
    const auto& a = l.points.front();
    const auto& b = l.points.back();
    if (a[0] == 6000 && b[0] == 6000 && a[1] != b[1] && a[2] == -1400 && b[2] == -1400) beam_line_edges = true;
  }
  EXPECT_TRUE(beam_line_edges);
  EXPECT_EQ(read_file(dir_ / "open.dxf"), read_file(dir_ / "top.dxf")) << "the view was built beside the plan";

  // "EXIT_OPENGL" closes the view and puts the page's plan back; once more with the view closed it
  // puts the plan back again; a "QM_" command then leaves it alone.
  size_t first = t.find("command \"EXIT_OPENGL\"");
  size_t closed = find_from(t, "3-D view closed", first);
  size_t copied = find_from(t, "figure copied: HOSTPLAN.T -> DEMO-RAFT1.T", closed);
  // (the page's bars are drawn again then: tests/core/pages_test.cpp; this slab has none)
  size_t second = find_from(t, "command \"EXIT_OPENGL\"", copied);
  size_t again = find_from(t, "figure copied: HOSTPLAN.T -> DEMO-RAFT1.T", second);
  size_t help = find_from(t, "command \"QM_HELP\"", again);
  size_t next = find_from(t, "command \"OPEN_OPENGL\"", help);
  ASSERT_NE(next, std::string::npos) << t;
  EXPECT_EQ(t.substr(second, help - second).find("3-D view closed"), std::string::npos);
  EXPECT_EQ(t.substr(help, next - help).find("figure"), std::string::npos) << t.substr(help, next - help);

  // The second run opens on its model; Cancel leaves it open; the page change closes it.
  size_t opened_plain = find_from(t, "3-D view opened: 84 items", next);
  size_t reopened = find_from(t, "3-D view closed", opened_plain);
  size_t with_beams = find_from(t, "3-D view opened: 78 items", reopened);
  size_t cancelled = find_from(t, "answered cancel", with_beams);
  size_t page = find_from(t, "event 12 page ID_QUILLMAR_MIDREIN enter", cancelled);
  ASSERT_NE(page, std::string::npos) << t;
  EXPECT_EQ(t.substr(cancelled, page - cancelled).find("3-D view"), std::string::npos);
  EXPECT_NE(find_from(t, "3-D view closed", page), std::string::npos);
}

// The example raft with bars of every kind (tests/fixtures/demo_bars.h) looked at in 3-D from the
// top-bar page and from the working drawing. Heights worked by hand: the slab of zone 1 from -2.0 m
// to -1.4 m, the cover 40 mm: top bars at -1440, bottom bars at -1960, middle bars at mid-depth -1700.
TEST(ThreeDViewWithBars, EachPageShowsItsBarsAtTheirHeightsWithTheirBentEndsAndHooks) {
  qmtest::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(qmtest::write_demo_raft_with_bars_on_every_layer(dir.path(), error)) << error;
  auto run = qmtest::run_qmhost(dir.path(),
                                "load\n"
                                "dialog ok\n"  // the slab data file with the bars, as the choice is preset
                                "page ID_QUILLMAR_UPREIN enter\n"
                                "cmd OPEN_OPENGL\n"
                                "dialog ok choice=0\n"
                                "export-3d top.png\n"
                                "export-3d top.obj\n"
                                "page ID_QUILLMAR_UPREIN leave\n"
                                "page ID_QUILLMAR_TOTALREIN enter\n"
                                "cmd OPEN_OPENGL\n"
                                "dialog ok choice=1\n"
                                "export-3d all.png\n"
                                "export-3d all.obj\n"
                                "page ID_QUILLMAR_TOTALREIN leave\n"
                                "close\n"
                                "dialog ok choice=1\n"
                                "unload\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;

  const Mesh top = read_mesh(dir / "top.obj"), all = read_mesh(dir / "all.obj");
  EXPECT_EQ(bar_layers(top), (std::set<std::string>{"布面筋X", "布面筋Y"}));
  EXPECT_EQ(bar_layers(all), (std::set<std::string>{"布面筋X", "布面筋Y", "布中筋X", "布底筋X", "布底筋Y"}));

  // Runs along the bars at their heights, every point of a bar inside the slab's depth; the ends of
  // the through bars bent down from the top and up from the bottom; a 45-degree stub of 0.707 x 100
  // along and up (drawing scale 100: 100 mm long) at the tips that get one.
  const std::map<std::string, double> run_level = {{"布面筋X", -1440}, {"布面筋Y", -1440}, {"布中筋X", -1700},
                                                   {"布底筋X", -1960}, {"布底筋Y", -1960}};
  std::map<std::string, int> stubs, legs;
  std::set<double> bottom_x_rows;
  for (const auto& p : all.pieces) {
    SCOPED_TRACE(p.group);
    for (const auto* q : {&p.a, &p.b}) {
      EXPECT_GE((*q)[2], -2000.0);
      EXPECT_LE((*q)[2], -1400.0);
    }
    if (std::fabs(p.length() - 99.98) < 0.1) {
      ++stubs[p.group];
    } else if (std::hypot(p.b[0] - p.a[0], p.b[1] - p.a[1]) < 0.01) {
      ++legs[p.group];
      const bool from_top = p.group.rfind("布面筋", 0) == 0;
      EXPECT_NEAR(from_top ? std::max(p.a[2], p.b[2]) : std::min(p.a[2], p.b[2]), run_level.at(p.group), 0.01);
    } else {
      EXPECT_NEAR(p.a[2], run_level.at(p.group), 0.01);
      EXPECT_NEAR(p.b[2], run_level.at(p.group), 0.01);
      if (p.group == "布底筋X") bottom_x_rows.insert(std::round(p.a[1]));
    }
  }
  // The top through bars end in falling legs, which get no hook; the support bar across x = 6000 has
  // a stub at both tips; each middle and bottom bar has two.
  EXPECT_EQ(legs["布面筋X"], 2);
  EXPECT_EQ(legs["布面筋Y"], 2);
  EXPECT_EQ(stubs["布面筋X"], 2);
  EXPECT_EQ(stubs["布面筋Y"], 0);
  EXPECT_EQ(stubs["布中筋X"], 2);
  EXPECT_EQ(legs["布底筋X"], 27);
  EXPECT_EQ(stubs["布底筋X"], 2 * 27);
  // The bottom X bars of the west bay are drawn all, from y = 6200 at 200, but bars 10 and 11.
  std::set<double> rows;
  for (int k = 0; k < 29; ++k)
    if (k != 9 && k != 10) rows.insert(6200.0 + 200.0 * k);
  EXPECT_EQ(bottom_x_rows, rows);

#ifdef QM_TEST_READS_PNG
  // The pictures: the top bars in blue (colour 1) alone on the top page; on the working drawing also
  // the bottom bars in green (2) and the middle bars in purple (5).
  auto colours = [](const std::filesystem::path& file) {
    std::array<int, 3> n{};
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    for (int y = 0; y < cairo_image_surface_get_height(png); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(png); ++x) {
        const unsigned char* p = data + y * stride + x * 4;  // B, G, R
        n[0] += p[0] > 200 && p[1] < 60 && p[2] < 60;
        n[1] += p[1] > 120 && p[0] < 60 && p[2] < 60;
        n[2] += p[0] > 120 && p[2] > 120 && p[1] < 60;
      }
    cairo_surface_destroy(png);
    return n;
  };
  const auto on_top = colours(dir / "top.png"), on_all = colours(dir / "all.png");
  EXPECT_GT(on_top[0], 500);
  // (A pixel or two where a blue and a red line cross blends into purple.)
  EXPECT_LT(on_top[1], 10);
  EXPECT_LT(on_top[2], 10);
  EXPECT_GT(on_all[0], 500);
  EXPECT_GT(on_all[1], 5000);
  EXPECT_GT(on_all[2], 200);
#endif
}

// The kind scope of the bar display, which "QM_REIN_CONT" sets on a bar page, holds in the 3-D view
// as on the plan: the top bars of the example raft with support bars only, then through bars only.
TEST(ThreeDViewWithBars, TheKindScopeOfTheBarDisplayLeavesTheOtherKindsOut) {
  qmtest::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(qmtest::write_demo_raft_with_bars(dir.path(), error)) << error;
  auto run = qmtest::run_qmhost(dir.path(),
                                "load\n"
                                "dialog ok\n"
                                "page ID_QUILLMAR_UPREIN enter\n"
                                "cmd QM_REIN_CONT\n"
                                "dialog ok position=2\n"  // support bars only
                                "cmd OPEN_OPENGL\n"
                                "dialog ok choice=0\n"
                                "export-3d support.obj\n"
                                "cmd QM_REIN_CONT\n"
                                "dialog ok position=1\n"  // through bars only
                                "cmd OPEN_OPENGL\n"
                                "dialog ok choice=0\n"
                                "export-3d through.obj\n"
                                "page ID_QUILLMAR_UPREIN leave\n"
                                "close\n"
                                "dialog ok choice=1\n"
                                "unload\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  // The x of every bar piece's ends, by layer.
  auto xs = [](const Mesh& m) {
    std::map<std::string, std::set<long>> out;
    for (const auto& p : m.pieces) {
      out[p.group].insert(std::lround(p.a[0]));
      out[p.group].insert(std::lround(p.b[0]));
    }
    return out;
  };
  // Support bars only: the support bar across x = 6000 alone, from 1500 before the line to 1500 after
  // it, with its two stubs (0.707 x 100 inwards and down).
  EXPECT_EQ(xs(read_mesh(dir / "support.obj")),
            (std::map<std::string, std::set<long>>{{"布面筋X", {4500, 4571, 7429, 7500}}}));
  // Through bars only: the support bar is gone, the through bars of both directions are there.
  const auto through = xs(read_mesh(dir / "through.obj"));
  EXPECT_EQ(through.size(), 2u);
  ASSERT_EQ(through.count("布面筋X"), 1u);
  EXPECT_EQ(through.at("布面筋X").count(4500), 0u);
  EXPECT_EQ(through.at("布面筋X").count(40), 1u) << "the top X bars from the west edge";
}

}  // namespace
