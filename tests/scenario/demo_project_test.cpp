// The example project as an engineer runs it: a new slab formed from the host model, the analysis
// results imported and laid as bars, every page, a save; then the next day the old slab data file is
// read back and the net and the bars are the same. The net
// page's drawing is compared with its reviewed dumps, the dumps with the DXF files of the same run,
// and the DXF file's colours, as a CAD program reads them, with the picture's.
#include <gtest/gtest.h>

#if __has_include(<cairo.h>)
#include <cairo.h>
#define QM_TEST_READS_PNG 1
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"
#include "fixtures/view_mesh.h"
#include "platform/host/encoding.h"
#include "platform/host/figure.h"

namespace {

// Tests must call Debian's interpreter, where python3-ezdxf installs.
constexpr const char* kPython = "/usr/bin/python3";

using qmtest::read_file;

std::string script_text(const std::filesystem::path& p) { return read_file(p); }

std::string run_command(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

// ezdxf's view of a DXF file, one entity a line: type, layer, then the geometry in the dump's own
// form (points x,y to 0.01, radius and angles, a text's height and characters).
std::string entities_read_by_ezdxf(const std::filesystem::path& dxf, const std::filesystem::path& scratch) {
  std::filesystem::path script = scratch / "entities.py";
  std::ofstream(script) << "import sys, ezdxf\n"
                           "doc = ezdxf.readfile(sys.argv[1])\n"
                           "f = lambda v: '%.2f' % (0.0 if abs(v) < 0.005 else v)\n"
                           "p = lambda v: f(v.x) + ',' + f(v.y)\n"
                           "for e in doc.modelspace():\n"
                           "    t, l = e.dxftype(), e.dxf.layer\n"
                           "    if t == 'LINE': print(t, l, p(e.dxf.start), p(e.dxf.end))\n"
                           "    elif t == 'ARC': print(t, l, p(e.dxf.center), 'r=' + f(e.dxf.radius),\n"
                           "                           'from=' + f(e.dxf.start_angle), 'to=' + f(e.dxf.end_angle))\n"
                           "    elif t == 'CIRCLE': print(t, l, p(e.dxf.center), 'r=' + f(e.dxf.radius))\n"
                           "    elif t == 'TEXT': print(t, l, p(e.dxf.insert), 'h=' + f(e.dxf.height), e.dxf.text)\n"
                           "    elif t == 'POINT': print(t, l, p(e.dxf.location))\n"
                           "    elif t == 'POLYLINE': print(t, l, *[p(v.dxf.location) for v in e.vertices])\n"
                           "    else: print(t, l)\n";
  return run_command(std::string(kPython) + " '" + script.string() + "' '" + dxf.string() + "' 2>&1");
}

// The same view of a dump: each entity as the DXF writer stores it (code marks and texts as TEXT).
std::string entities_of_dump(const std::string& dump) {
  std::string out;
  std::stringstream in(dump);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream words(line);
    std::string kind, layer, word;
    words >> kind;
    std::getline(words >> std::ws, layer, ' ');
    std::vector<std::string> geometry;
    std::string text;
    while (words >> word) {
      if (word.rfind("tag=", 0) == 0 || word.rfind("colour=", 0) == 0 || word.rfind("type=", 0) == 0 ||
          word.rfind("width=", 0) == 0 || word.rfind("w=", 0) == 0 || word.rfind("angle=", 0) == 0 ||
          word.rfind("align=", 0) == 0)
        continue;
      if (word[0] == '"') text = word.substr(1, word.size() - 2);
      else geometry.push_back(word);
    }
    static const std::map<std::string, std::string> kDxfType = {
        {"line", "LINE"}, {"arc", "ARC"},       {"circle", "CIRCLE"},     {"text", "TEXT"},
        {"codemark", "TEXT"}, {"point", "POINT"}, {"polyline", "POLYLINE"}};
    auto type = kDxfType.find(kind);
    out += (type == kDxfType.end() ? "unexpected " + kind : type->second) + " " + layer.substr(1, layer.size() - 2);
    for (const auto& g : geometry) out += " " + g;
    if (kind == "text" || kind == "codemark") out += " " + text;
    out += "\n";
  }
  return out;
}

TEST(DemoProject, ANewSlabIsSavedAndReadBackWithTheSameNet) {
  qmtest::ScratchDir dir;
  qmtest::copy_example_project(dir.path());
  auto reviewed = qmtest::run_qmhost_reviewed(dir.path(), script_text(dir / "demo.qms"), qmtest::reviewed_dir("demo-raft"));
  const auto& first = reviewed.run;
  ASSERT_EQ(first.exit_code, 0) << first.transcript;
  EXPECT_TRUE(reviewed.dumps);
  EXPECT_NE(first.transcript.find("建立新数据文件"), std::string::npos);
  ASSERT_TRUE(std::filesystem::exists(dir / "DEMO-WQRAFT1.REI")) << first.transcript;
  ASSERT_TRUE(std::filesystem::exists(dir / "slab.dxf"));
  std::string formed = read_file(dir / "slab.dxf");
  EXPECT_NE(formed.find("LINE"), std::string::npos);
  EXPECT_NE(formed.find("ARC"), std::string::npos) << "the arc grid line is in the net";
  // On the working drawing the schedule of the top X bars is placed and the statistics report shown.
  EXPECT_NE(read_file(dir / "working.txt").find("\"筏板钢筋表\""), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir / "Quillmar.Txt"));
  EXPECT_NE(first.transcript.find("launch program \"NOTEPAD.EXE .\\Quillmar.Txt\""), std::string::npos);
  // The working drawing saved under the engineer's name: every bar of it is labelled, so no report of
  // unlabelled bars; the saved file holds the schedule and the title, the screen the plan again.
  EXPECT_NE(first.transcript.find("figure copied: DEMO-RAFT1.T -> PLAN1.T"), std::string::npos) << first.transcript;
  EXPECT_FALSE(std::filesystem::exists(dir / "Prompt.TXT"));
  const std::string saved = read_file(dir / "PLAN1.T");
  EXPECT_NE(saved.find(qmp::utf8_to_gbk("筏板钢筋表")), std::string::npos);
  EXPECT_NE(saved.find(qmp::utf8_to_gbk("筏板配筋图")), std::string::npos);

  auto second = qmtest::run_qmhost(dir.path(),
                                   "load\n"
                                   "dialog ok\n"  // preset to the old file, which exists now
                                   "page ID_QUILLMAR_NET enter\n"
                                   "export again.dxf\n"
                                   "page ID_QUILLMAR_NET leave\n"
                                   "page ID_QUILLMAR_UPREIN enter\n"
                                   "export top-again.txt\n"
                                   "page ID_QUILLMAR_UPREIN leave\n"
                                   "page ID_QUILLMAR_DOREIN enter\n"
                                   "export bottom-again.txt\n"
                                   "page ID_QUILLMAR_DOREIN leave\n"
                                   "close\n"
                                   "dialog ok choice=1\n"  // leave without saving
                                   "unload\n");
  ASSERT_EQ(second.exit_code, 0) << second.transcript;
  EXPECT_NE(second.transcript.find("= 0 [0 \"读取旧数据文件\""), std::string::npos) << second.transcript;
  EXPECT_EQ(read_file(dir / "again.dxf"), formed) << "the net read back from the slab data file is the one formed";
  // The bars laid from the analysis results come back from the slab data file row for row.
  for (const char* page : {"top", "bottom"}) {
    const std::string laid = read_file(dir / (std::string(page) + ".txt"));
    EXPECT_NE(laid.find("@200"), std::string::npos) << page << ": the page shows bars";
    EXPECT_EQ(read_file(dir / (std::string(page) + "-again.txt")), laid) << page;
  }
}

TEST(DemoProject, TheAnalysisResultsAreImportedAndLaidAsBarsOfBothFacesBothWays) {
  qmtest::ScratchDir dir;
  qmtest::copy_example_project(dir.path());
  auto run = qmtest::run_qmhost(dir.path(), script_text(dir / "demo.qms"));
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  EXPECT_NE(run.transcript.find("prompt: 计算配筋结果已成功读取!"), std::string::npos) << run.transcript;
  EXPECT_EQ(run.transcript.find("reached AUTODRAWCALCREIN"), std::string::npos);
  // Each of the three columns of bays: its bars along x in three rows, one a bay between the
  // column's side lines, and its bars along y in one row, on either face. Of the dumps' labels:
  // 30 bars at 200 in the west and east columns, 40 at 150 in the middle one.
  auto count = [](const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  const std::string top = read_file(dir / "top.txt"), bottom = read_file(dir / "bottom.txt");
  EXPECT_EQ(count(top, "\"30Ｂ12@200\""), 2u * 3u + 2u) << top;
  EXPECT_EQ(count(top, "\"40Ｂ12@150\""), 3u + 1u) << top;
  EXPECT_EQ(count(bottom, "\"30Ｂ14@200\""), 2u * 3u + 2u) << bottom;
  EXPECT_EQ(count(bottom, "\"40Ｂ16@150\""), 3u + 1u) << bottom;
}

// The laid bars in the 3-D view: the top page shows its two directions, page 6 both faces (the middle
// layer holds no bars after the automatic layout), each on its own 3-D layer; the page showing support
// bars only leaves every through bar out. Heights worked by hand: the slab from -2.0 m to -1.4 m, top
// cover 40 and bottom cover 50 from the plate results: top bars at -1440, bottom bars at -1950. Of
// each face one representative bar a row: the X rows of the west and east columns bend at the outline
// (3 + 3 ends), the Y row of each column at both outline edges (3 x 2); a top end that falls gets no
// hook; every inner end of an X row (at a column line, 12) and every bottom end gets a 45-degree stub
// of 0.707 x 100 along and up (drawing scale 100).
TEST(DemoProject, TheLaidBarsStandInThe3DViewAtTheirHeightsAndThePagesKindScopeHolds) {
  qmtest::ScratchDir dir;
  qmtest::copy_example_project(dir.path());
  auto run = qmtest::run_qmhost(dir.path(), script_text(dir / "demo.qms"));
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  const auto top = qmtest::read_view_mesh(dir / "top-3d.obj"), all = qmtest::read_view_mesh(dir / "all-3d.obj");
  EXPECT_EQ(qmtest::bar_layers(top), (std::set<std::string>{"布面筋X", "布面筋Y"}));
  EXPECT_EQ(qmtest::bar_layers(all), (std::set<std::string>{"布面筋X", "布面筋Y", "布底筋X", "布底筋Y"}));
  const auto supports = qmtest::read_view_mesh(dir / "top-supports-3d.obj");
  EXPECT_TRUE(supports.pieces.empty()) << "the plate results give no support bars";
  EXPECT_FALSE(supports.lines.empty()) << "the slab's edges are there";

  const std::map<std::string, double> level = {
      {"布面筋X", -1440}, {"布面筋Y", -1440}, {"布底筋X", -1950}, {"布底筋Y", -1950}};
  std::map<std::string, int> legs, stubs, runs;
  for (const auto& p : all.pieces) {
    SCOPED_TRACE(p.group);
    for (const auto* q : {&p.a, &p.b}) {
      EXPECT_GE((*q)[2], -2000.0);
      EXPECT_LE((*q)[2], -1400.0);
    }
    const bool from_top = p.group.rfind("布面筋", 0) == 0;
    if (std::fabs(p.length() - 99.98) < 0.1) {
      ++stubs[p.group];
    } else if (std::hypot(p.b[0] - p.a[0], p.b[1] - p.a[1]) < 0.01) {
      ++legs[p.group];
      EXPECT_NEAR(from_top ? std::max(p.a[2], p.b[2]) : std::min(p.a[2], p.b[2]), level.at(p.group), 0.01);
    } else {
      ++runs[p.group];
      EXPECT_NEAR(p.a[2], level.at(p.group), 0.01);
      EXPECT_NEAR(p.b[2], level.at(p.group), 0.01);
    }
  }
  EXPECT_EQ(legs, (std::map<std::string, int>{{"布面筋X", 6}, {"布面筋Y", 6}, {"布底筋X", 6}, {"布底筋Y", 6}}));
  EXPECT_EQ(stubs, (std::map<std::string, int>{{"布面筋X", 12}, {"布底筋X", 18}, {"布底筋Y", 6}}));
  // Nine X rows of a bay's width, each over 5000 long and so in two pieces; three Y rows of 18000 in
  // four pieces each.
  EXPECT_EQ(runs, (std::map<std::string, int>{{"布面筋X", 18}, {"布面筋Y", 12}, {"布底筋X", 18}, {"布底筋Y", 12}}));
  // The top page's model holds the same top bars as page 6's.
  EXPECT_EQ(top.pieces.size(), static_cast<size_t>(6 + 6 + 12 + 18 + 12));
}

TEST(DemoProject, TheDumpOfTheNetAgreesWithTheDxfFileEntityForEntity) {
  if (run_command(std::string(kPython) + " -c 'import ezdxf; print(1)' 2>/dev/null") != "1\n")
    GTEST_SKIP() << "python3-ezdxf is not installed for " << kPython;
  qmtest::ScratchDir dir;
  qmtest::copy_example_project(dir.path());
  auto run = qmtest::run_qmhost(dir.path(), script_text(dir / "demo.qms"));
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  // The net alone, and with its node and line numbers (texts in the DXF file). The regions' outlines
  // cut the south side line at x = 6000 and 12000: two lines more, each with its number and its ends'.
  for (const auto& [name, entities] : {std::pair<std::string, int>{"slab", 25}, {"slab-numbers", 100}}) {
    std::string dumped = entities_of_dump(read_file(dir / (name + ".txt")));
    EXPECT_EQ(std::count(dumped.begin(), dumped.end(), '\n'), entities) << dumped;
    EXPECT_EQ(entities_read_by_ezdxf(dir / (name + ".dxf"), dir.path()), dumped) << name;
  }
}

#ifdef QM_TEST_READS_PNG
// The host colour (1..15) an RGB colour is nearest to.
int nearest_host_colour(const std::array<int, 3>& rgb) {
  int best = 1;
  long best_d = -1;
  for (int c = 1; c < 16; ++c) {
    auto p = qmp::colour_rgb(c);
    long d = 0;
    for (int i = 0; i < 3; ++i) d += long(p[i] - rgb[i]) * (p[i] - rgb[i]);
    if (best_d < 0 || d < best_d) best = c, best_d = d;
  }
  return best;
}

// The host colours a picture shows: each inked pixel is taken as a host colour blended with the
// white sheet (as a thin line's edge pixels are); a colour counts when enough pixels show it.
std::set<int> colours_of_picture(const std::filesystem::path& png) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  std::map<int, int> pixels;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const unsigned char* p = data + y * stride + x * 4;  // B, G, R, unused
        double ink[3] = {255.0 - p[2], 255.0 - p[1], 255.0 - p[0]};
        if (ink[0] + ink[1] + ink[2] < 120) continue;
        for (int c = 1; c < 16; ++c) {
          auto rgb = qmp::colour_rgb(c);
          double d[3] = {255.0 - rgb[0], 255.0 - rgb[1], 255.0 - rgb[2]};
          double t = (ink[0] * d[0] + ink[1] * d[1] + ink[2] * d[2]) / (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
          double off = 0;
          for (int i = 0; i < 3; ++i) off = std::max(off, std::fabs(ink[i] - t * d[i]));
          if (t > 0.4 && t < 1.05 && off < 12) ++pixels[c];
        }
      }
  }
  cairo_surface_destroy(s);
  std::set<int> shown;
  for (const auto& [colour, n] : pixels)
    if (n >= 50) shown.insert(colour);
  return shown;
}

TEST(DemoProject, ACadProgramSeesTheNetInTheColoursOfThePicture) {
  if (run_command(std::string(kPython) + " -c 'import ezdxf; print(1)' 2>/dev/null") != "1\n")
    GTEST_SKIP() << "python3-ezdxf is not installed for " << kPython;
  qmtest::ScratchDir dir;
  qmtest::copy_example_project(dir.path());
  auto run = qmtest::run_qmhost(dir.path(), script_text(dir / "demo.qms"));
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  // ezdxf turns each entity's colour number into RGB by AutoCAD's table, not by ours.
  std::filesystem::path script = dir / "colours.py";
  std::ofstream(script) << "import sys, ezdxf\n"
                           "from ezdxf.colors import aci2rgb\n"
                           "for e in ezdxf.readfile(sys.argv[1]).modelspace():\n"
                           "    print(*aci2rgb(e.dxf.color))\n";
  std::stringstream colours(run_command(std::string(kPython) + " '" + script.string() + "' '" + (dir / "slab.dxf").string() + "'"));
  std::set<int> in_dxf;
  std::array<int, 3> rgb{};
  while (colours >> rgb[0] >> rgb[1] >> rgb[2]) in_dxf.insert(nearest_host_colour(rgb));
  // The net's ordinary lines are red (4) and its main sides yellow (14), in the picture and in CAD.
  EXPECT_EQ(colours_of_picture(dir / "slab.png"), (std::set<int>{4, 14}));
  EXPECT_EQ(in_dxf, (std::set<int>{4, 14}));
}
#endif

TEST(DemoProject, TheComputedBarPageReadsAndWritesTheComputedFile) {
  qmtest::ScratchDir dir;
  qmtest::copy_example_project(dir.path());
  auto first = qmtest::run_qmhost(dir.path(), script_text(dir / "demo.qms"));
  ASSERT_EQ(first.exit_code, 0) << first.transcript;
  EXPECT_NE(first.transcript.find("对不起, 没有计算程序生成的配筋结果."), std::string::npos) << first.transcript;
  EXPECT_EQ(first.transcript.find("reached READ_CALCREIN"), std::string::npos);
  EXPECT_EQ(first.transcript.find("reached WRITE_CALCREIN"), std::string::npos);
  ASSERT_TRUE(std::filesystem::exists(dir / "RAFTREIN.CAL")) << "leaving the page writes the file";
  const std::string written = read_file(dir / "RAFTREIN.CAL");
  EXPECT_EQ(written.substr(0, 17), " 2 0\n 0 40 50 30\n") << "the plate results' method, covers and concrete grade";

  // Its six regions: three columns of bays, each with a record of bars along x and one along y.
  EXPECT_NE(written.find("\n 6\n 4 "), std::string::npos) << written;

  // The next days: the page reads the file, draws it (which places each region's label line, kept in
  // the file) and writes it again as it read it.
  const std::string visit =
      "load\n"
      "dialog ok\n"
      "page ID_QUILLMAR_MODIREIN enter\n"
      "page ID_QUILLMAR_MODIREIN leave\n"
      "close\n"
      "dialog ok choice=1\n"
      "unload\n";
  auto second = qmtest::run_qmhost(dir.path(), visit);
  ASSERT_EQ(second.exit_code, 0) << second.transcript;
  EXPECT_EQ(second.transcript.find("没有计算程序生成的配筋结果"), std::string::npos) << "the file is there now";
  const std::string drawn = read_file(dir / "RAFTREIN.CAL");
  EXPECT_EQ(drawn.substr(0, 17), written.substr(0, 17));
  auto third = qmtest::run_qmhost(dir.path(), visit);
  ASSERT_EQ(third.exit_code, 0) << third.transcript;
  EXPECT_EQ(read_file(dir / "RAFTREIN.CAL"), drawn);
}

}  // namespace
