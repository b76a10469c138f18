// Figures leave the host as DXF files and as pictures: a DXF we write is read back by an independent
// reader (ezdxf) with the same entities, layers and texts, and a PNG shows what was drawn.
#include <gtest/gtest.h>

#if __has_include(<cairo.h>)
#include <cairo.h>
#define QM_TEST_READS_PNG 1
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "base/cfg.h"
#include "base/gbk.h"
#include "fixtures/test_paths.h"
#include "platform/host/dxf_writer.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/render/figure_render.h"

namespace {

using namespace qm;
using qmtest::ScratchDir;

// Tests must call Debian's interpreter, where python3-ezdxf installs.
constexpr const char* kPython = "/usr/bin/python3";

// Draws the figure of the acceptance picture: a line and an arc on one named layer, a circle and the
// text "钢筋表" on another.
void draw_two_layer_figure() {
  const std::string& bars = GBK("钢筋线");
  const std::string& table = GBK("钢筋表");
  int32_t l1 = 21, l2 = 22, n1 = static_cast<int32_t>(bars.size()), n2 = static_cast<int32_t>(table.size());
  CFG_LAYERNAME(l1, n1, bars.c_str(), n1);
  CFG_LAYERNAME(l2, n2, table.c_str(), n2);
  int32_t lt = 0, w = 2, red = 4, tag = 1;
  CFG_PEN(l1, lt, w, red, tag);
  float x1 = 0, y1 = 0, x2 = 4000, y2 = 0;
  CFG_LINE(x1, y1, x2, y2);
  float xc = 2000, yc = 0, r = 1500, a1 = 0, a2 = 180;
  CFG_ARC(xc, yc, r, a1, a2);
  int32_t blue = 1;
  CFG_PEN(l2, lt, w, blue, tag);
  float cx = 2000, cy = 500, cr = 400;
  CFG_CIRCLE(cx, cy, cr);
  int32_t nc = static_cast<int32_t>(table.size()), h = 2, v = 1;
  float tx = 2000, ty = -800, th = 400, tw = 400, ta = 0;
  CFG_TEXT(nc, table.c_str(), nc, tx, ty, th, tw, h, v, ta);
}

std::string run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

bool ezdxf_available() { return run(std::string(kPython) + " -c 'import ezdxf; print(1)' 2>/dev/null") == "1\n"; }

// One reader run for the whole file: ezdxf takes half a second to start.
TEST(FigureExport, DxfReadBackByEzdxfHasTheSameEntitiesLayersTextsAndGeometry) {
  qmp::ScopedHeadlessGraphics graphics;
  if (!ezdxf_available()) GTEST_SKIP() << "python3-ezdxf is not installed for " << kPython;
  draw_two_layer_figure();
  ScratchDir dir;
  std::string file = (dir / "figure.dxf").string();
  const auto& g = qmp::headless_graphics();
  std::string error;
  ASSERT_TRUE(qmp::write_dxf(g.current_figure(), g.layers(), file, error)) << error;
  std::string script = dir / "read.py";
  std::ofstream(script) << "import sys, ezdxf\n"
                           "doc = ezdxf.readfile(sys.argv[1])\n"
                           "print(doc.header.get('$DWGCODEPAGE'))\n"
                           "msp = doc.modelspace()\n"
                           "for e in msp:\n"
                           "    t = e.dxf.text if e.dxftype() == 'TEXT' else ''\n"
                           "    print(e.dxftype(), e.dxf.layer, e.dxf.color, t)\n"
                           "print('layers', sorted(l.dxf.name for l in doc.layers if l.dxf.name != 'Defpoints'))\n"
                           "a = msp.query('ARC')[0]\n"
                           "print(a.dxf.center.x, a.dxf.radius, a.dxf.start_angle, a.dxf.end_angle)\n"
                           "c = msp.query('CIRCLE')[0]\n"
                           "print(c.dxf.center.x, c.dxf.center.y, c.dxf.radius)\n";
  std::string out = run(std::string(kPython) + " " + script + " " + file + " 2>&1");
  EXPECT_EQ(out,
            "ANSI_936\n"
            "LINE 钢筋线 12 \n"
            "ARC 钢筋线 12 \n"
            "CIRCLE 钢筋表 5 \n"
            "TEXT 钢筋表 5 钢筋表\n"
            "layers ['0', '钢筋线', '钢筋表']\n"
            "2000.0 1500.0 0.0 180.0\n"
            "2000.0 500.0 400.0\n");
}

#ifdef QM_TEST_READS_PNG
TEST(FigureExport, PngShowsTheDrawingInItsLayerColours) {
  qmp::ScopedHeadlessGraphics graphics;
  draw_two_layer_figure();
  ScratchDir dir;
  std::string file = (dir / "figure.png").string();
  const auto& g = qmp::headless_graphics();
  std::string error;
  ASSERT_TRUE(qmp::render_figure(g.current_figure(), &g.transient(), g.layers(), file, error, 800)) << error;
  cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
  int stride = cairo_image_surface_get_stride(png);
  const unsigned char* data = cairo_image_surface_get_data(png);
  int reddish = 0, bluish = 0;
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) {
      const unsigned char* p = data + yy * stride + xx * 4;  // B, G, R, unused
      if (p[2] > 150 && p[1] < 80 && p[0] < 80) ++reddish;
      if (p[0] > 150 && p[1] < 80 && p[2] < 80) ++bluish;
    }
  cairo_surface_destroy(png);
  EXPECT_EQ(w, 800);
  EXPECT_GT(reddish, 500);  // the line and the arc
  EXPECT_GT(bluish, 300);   // the circle and the text
  // A layer switched off is left out of the picture.
  int32_t layer = 22, off = 0;
  CFG_LAYERONOFF(layer, off);
  std::string hidden = (dir / "hidden.png").string();
  ASSERT_TRUE(qmp::render_figure(g.current_figure(), nullptr, g.layers(), hidden, error, 800)) << error;
  png = cairo_image_surface_create_from_png(hidden.c_str());
  data = cairo_image_surface_get_data(png);
  stride = cairo_image_surface_get_stride(png);
  bluish = 0;
  for (int yy = 0; yy < cairo_image_surface_get_height(png); ++yy)
    for (int xx = 0; xx < cairo_image_surface_get_width(png); ++xx) {
      const unsigned char* p = data + yy * stride + xx * 4;
      if (p[0] > 150 && p[1] < 80 && p[2] < 80) ++bluish;
    }
  cairo_surface_destroy(png);
  EXPECT_EQ(bluish, 0);
}
#endif

// The host's colour index is no AutoCAD colour number: each host colour is written as the AutoCAD
// colour of what the pictures show (the table's numbers, checked against AutoCAD's colours by hand),
// and every one comes back as itself from a DXF file.
TEST(FigureExport, EachHostColourIsWrittenAsItsAutoCadColourAndReadBackAsItself) {
  const int aci[16] = {7, 5, 92, 132, 12, 212, 44, 251, 8, 171, 3, 4, 20, 200, 52, 7};
  for (int32_t c = 1; c < 16; ++c) {
    EXPECT_EQ(qmp::colour_aci(c), aci[c]) << c;
    EXPECT_EQ(qmp::colour_of_aci(qmp::colour_aci(c)), c) << c;
  }
  EXPECT_EQ(qmp::colour_aci(-4), 12) << "an index is taken without its sign";
  EXPECT_EQ(qmp::colour_aci(20), 12) << "and modulo 16";
  // Colours of other programs' files: AutoCAD's red and yellow are the host's red and yellow.
  EXPECT_EQ(qmp::colour_of_aci(1), 4);
  EXPECT_EQ(qmp::colour_of_aci(2), 14);
  EXPECT_EQ(qmp::colour_of_aci(0), 0);
  EXPECT_EQ(qmp::colour_of_aci(256), 0);
}

TEST(FigureExport, SvgAndPdfAreWrittenAndOtherFormatsRefused) {
  qmp::ScopedHeadlessGraphics graphics;
  draw_two_layer_figure();
  ScratchDir dir;
  const auto& g = qmp::headless_graphics();
  std::string error;
  for (const char* name : {"figure.svg", "figure.pdf"}) {
    std::string file = (dir / name).string();
    ASSERT_TRUE(qmp::render_figure(g.current_figure(), nullptr, g.layers(), file, error)) << error;
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_GT(s.str().size(), 100u) << name;
  }
  EXPECT_FALSE(qmp::render_figure(g.current_figure(), nullptr, g.layers(), (dir / "figure.bmp").string(), error));
}

}  // namespace
