// The example project as an engineer runs it: a new slab formed from the host model, every page,
// a save; then the next day the old slab data file is read back and the net is the same. The net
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
#include "platform/host/figure.h"

namespace {

// Tests must call Debian's interpreter, where python3-ezdxf installs.
constexpr const char* kPython = "/usr/bin/python3";

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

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
  std::filesystem::copy(qmtest::source_dir() / "examples" / "demo-raft", dir.path(),
                        std::filesystem::copy_options::recursive);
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

  auto second = qmtest::run_qmhost(dir.path(),
                                   "load\n"
                                   "dialog ok\n"  // preset to the old file, which exists now
                                   "page ID_QUILLMAR_NET enter\n"
                                   "export again.dxf\n"
                                   "page ID_QUILLMAR_NET leave\n"
                                   "close\n"
                                   "dialog ok choice=1\n"  // leave without saving
                                   "unload\n");
  ASSERT_EQ(second.exit_code, 0) << second.transcript;
  EXPECT_NE(second.transcript.find("= 0 [0 \"读取旧数据文件\""), std::string::npos) << second.transcript;
  EXPECT_EQ(read_file(dir / "again.dxf"), formed) << "the net read back from the slab data file is the one formed";
}

TEST(DemoProject, TheDumpOfTheNetAgreesWithTheDxfFileEntityForEntity) {
  if (run_command(std::string(kPython) + " -c 'import ezdxf; print(1)' 2>/dev/null") != "1\n")
    GTEST_SKIP() << "python3-ezdxf is not installed for " << kPython;
  qmtest::ScratchDir dir;
  std::filesystem::copy(qmtest::source_dir() / "examples" / "demo-raft", dir.path(),
                        std::filesystem::copy_options::recursive);
  auto run = qmtest::run_qmhost(dir.path(), script_text(dir / "demo.qms"));
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  // The net alone, and with its node and line numbers (texts in the DXF file).
  for (const auto& [name, entities] : {std::pair<std::string, int>{"slab", 23}, {"slab-numbers", 92}}) {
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
  std::filesystem::copy(qmtest::source_dir() / "examples" / "demo-raft", dir.path(),
                        std::filesystem::copy_options::recursive);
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
  std::filesystem::copy(qmtest::source_dir() / "examples" / "demo-raft", dir.path(),
                        std::filesystem::copy_options::recursive);
  auto first = qmtest::run_qmhost(dir.path(), script_text(dir / "demo.qms"));
  ASSERT_EQ(first.exit_code, 0) << first.transcript;
  EXPECT_NE(first.transcript.find("对不起, 没有计算程序生成的配筋结果."), std::string::npos) << first.transcript;
  EXPECT_EQ(first.transcript.find("reached READ_CALCREIN"), std::string::npos);
  EXPECT_EQ(first.transcript.find("reached WRITE_CALCREIN"), std::string::npos);
  ASSERT_TRUE(std::filesystem::exists(dir / "RAFTREIN.CAL")) << "leaving the page writes the file";
  const std::string written = read_file(dir / "RAFTREIN.CAL");
  EXPECT_EQ(written.substr(0, 17), " 0 0\n 0 40 40 30\n") << "start-up's covers and the model's concrete grade";

  auto second = qmtest::run_qmhost(dir.path(),
                                   "load\n"
                                   "dialog ok\n"
                                   "page ID_QUILLMAR_MODIREIN enter\n"
                                   "page ID_QUILLMAR_MODIREIN leave\n"
                                   "close\n"
                                   "dialog ok choice=1\n"
                                   "unload\n");
  ASSERT_EQ(second.exit_code, 0) << second.transcript;
  EXPECT_EQ(second.transcript.find("没有计算程序生成的配筋结果"), std::string::npos) << "the file is there now";
  EXPECT_EQ(read_file(dir / "RAFTREIN.CAL"), written);
}

}  // namespace
