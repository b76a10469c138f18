// The text dump of a figure: one entity a line in drawing order, every kind with its geometry rounded
// to 0.01, texts and layer names in UTF-8, and nothing that changes from run to run.
#include <gtest/gtest.h>

#include "base/gbk.h"
#include "platform/host/dxf_writer.h"
#include "platform/host/encoding.h"
#include "platform/host/figure_dump.h"

namespace {

using qmp::Entity;
using qmp::EntityKind;

Entity entity(EntityKind kind, std::vector<double> x, std::vector<double> y, std::array<double, 4> size = {},
              std::string text = {}) {
  Entity e;
  e.kind = kind;
  e.pen = qmp::Pen{21, 1, 2, 4, 3};
  e.x = std::move(x);
  e.y = std::move(y);
  e.size = size;
  e.text = std::move(text);
  return e;
}

// The expected lines are written out by hand from each entity's fields.
TEST(FigureDump, EachKindIsOneLineWithItsPenAndGeometry) {
  const std::string pen = "\"钢筋线\" tag=3 colour=4 type=1 width=2";
  Entity face = entity(EntityKind::Face3D, {0, 10}, {0, 0}, {5, 0, 360, 1});
  face.z = {0, 250.004};
  face.number = 2;
  Entity hatch = entity(EntityKind::Hatch, {0, 1, 1}, {0, 0, 1});
  hatch.number = 31;
  Entity dim = entity(EntityKind::Dimension, {0, 6000}, {-500, -500}, {3.5, 2.5, 0, 0}, "6000");
  dim.number = 11;
  Entity text = entity(EntityKind::Text, {100.126}, {200}, {3.5, 2.8, 90, 0}, qm::GBK("板顶 \"A\"\\1"));
  text.halign = 2;
  text.valign = 3;
  Entity line3d = entity(EntityKind::Line3D, {0, 0}, {0, 0});
  line3d.z = {-800, 0};
  struct Case {
    Entity e;
    std::string line;
  } cases[] = {
      {entity(EntityKind::Line, {0, 6000}, {-0.001, 12.345678}), "line " + pen + " 0.00,0.00 6000.00,12.35"},
      {entity(EntityKind::Arc, {90}, {30}, {42.426407, 225, 270}), "arc " + pen + " 90.00,30.00 r=42.43 from=225.00 to=270.00"},
      {entity(EntityKind::Circle, {1}, {2}, {0.5}), "circle " + pen + " 1.00,2.00 r=0.50"},
      {entity(EntityKind::FilledCircle, {1}, {2}, {0.5}), "filled-circle " + pen + " 1.00,2.00 r=0.50"},
      {entity(EntityKind::PointMark, {-3.004}, {7}), "point " + pen + " -3.00,7.00"},
      {entity(EntityKind::Polyline, {0, 1, 2}, {0, 1, 0}), "polyline " + pen + " 0.00,0.00 1.00,1.00 2.00,0.00"},
      {hatch, "hatch " + pen + " pattern=31 0.00,0.00 1.00,0.00 1.00,1.00"},
      {text, "text " + pen + " 100.13,200.00 h=3.50 w=2.80 angle=90.00 align=2,3 \"板顶 \\\"A\\\"\\\\1\""},
      {entity(EntityKind::CodeMark, {60}, {0}, {2, 1.4}, "12"), "codemark " + pen + " 60.00,0.00 h=2.00 w=1.40 \"12\""},
      {dim, "dimension " + pen + " code=11 0.00,-500.00 6000.00,-500.00 h=3.50 w=2.50 \"6000\""},
      {line3d, "line3d " + pen + " 0.00,0.00,-800.00 0.00,0.00,0.00"},
      {face, "face3d " + pen + " mode=2 0.00,0.00,0.00 10.00,0.00,250.00 sizes=5.00,0.00,360.00,1.00"},
  };
  std::map<int32_t, qmp::LayerState> layers;
  layers[21].name = qm::GBK("钢筋线");
  for (const auto& c : cases) {
    qmp::Figure f;
    f.name = "C:\\PROJECT\\SLAB-RAFT1.T";
    f.add(c.e);
    EXPECT_EQ(qmp::dump_text(f, nullptr, layers), "# figure \"SLAB-RAFT1.T\": 1 entities\n" + c.line + "\n");
  }
}

TEST(FigureDump, NamesUnnamedLayersAsTheDxfFileDoesListsLayersOffAndTheOverlayLast) {
  qmp::Figure f;
  f.name = "plan.T";
  f.add(entity(EntityKind::Line, {0, 1}, {0, 0}));
  Entity hidden = entity(EntityKind::Line, {0, 0}, {0, 1});
  hidden.pen.layer = 10070;
  f.add(hidden);
  std::map<int32_t, qmp::LayerState> layers;
  layers[10070].on = false;
  layers[99].on = false;  // off, but nothing is drawn on it
  std::vector<Entity> overlay = {entity(EntityKind::Circle, {5}, {5}, {1})};
  EXPECT_EQ(qmp::dump_text(f, &overlay, layers),
            "# figure \"plan.T\": 2 entities\n"
            "# layers off: \"L10070\"\n"
            "line \"L21\" tag=3 colour=4 type=1 width=2 0.00,0.00 1.00,0.00\n"
            "line \"L10070\" tag=3 colour=4 type=1 width=2 0.00,0.00 0.00,1.00\n"
            "# overlay: 1 entities\n"
            "circle \"L21\" tag=3 colour=4 type=1 width=2 5.00,5.00 r=1.00\n");
  // The same figure gives the same text: nothing of the run (entity numbers, addresses) is in it.
  qmp::Figure again;
  again.name = "plan.T";
  again.next_id = 500;
  again.add(f.entities[0]);
  again.add(f.entities[1]);
  EXPECT_EQ(qmp::dump_text(again, &overlay, layers), qmp::dump_text(f, &overlay, layers));
}

}  // namespace

namespace {

// A bar label's steel-grade symbol (one byte 129 + grade before the diameter's digits) shows as its
// fullwidth grade letter in dumps and as the steel fonts' control code in DXF texts; a GBK character
// whose second byte has the same value stays the character it is.
TEST(FigureDump, GradeSymbolsShowAsTheirGradeLetterAndAsControlCodesInDxf) {
  struct Case {
    std::string gbk, dumped, dxf;
  } cases[] = {
      {"10\x83" "16@200", "10Ｂ16@200", "10%%13116@200"},
      {"\x82" "8", "Ａ8", "%%1308"},
      {"\x84" "25@150\x85" "12", "Ｃ25@150Ｄ12", "%%13225@150%%13312"},
      {"\xB0\x82" "16", qmp::gbk_to_utf8("\xB0\x82") + "16", "\xB0\x82" "16"},
  };
  for (const auto& c : cases) {
    qmp::Figure f;
    f.name = "F.T";
    Entity t = entity(EntityKind::Text, {0}, {0}, {3.5, 2.5, 0, 0}, c.gbk);
    f.add(t);
    const std::string dump = qmp::dump_text(f, nullptr, {});
    EXPECT_NE(dump.find("\"" + c.dumped + "\""), std::string::npos) << dump;
    const std::string dxf = qmp::dxf_text(f, {});
    EXPECT_NE(dxf.find("\n" + c.dxf + "\n"), std::string::npos) << c.dxf;
  }
  EXPECT_NE(qmp::gbk_to_utf8("\xB0\x82"), "Ｂ");
}

}  // namespace
