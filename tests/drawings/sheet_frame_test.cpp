// The sheet frame on the headless host: where the frame, its marks and its sheet blocks land for a
// sheet, a drawing scale and a turn; the drag and its Esc; where the blocks are looked for; the
// drawing title; the dialog's sketch; and "QM_FRAME" keeping the sheet it was given.
#include "drawings/sheet_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/module_reset.h"
#include "fixtures/sheet_blocks.h"
#include "fixtures/test_paths.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/host_blocks.h"
#include "platform/ui_script.h"

namespace {

using qmp::Entity;
using qmp::EntityKind;

struct Box {
  double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
  void add(const Entity& e) {
    for (size_t i = 0; i < e.x.size(); ++i) {
      x1 = std::min(x1, e.x[i]), y1 = std::min(y1, e.y[i]);
      x2 = std::max(x2, e.x[i]), y2 = std::max(y2, e.y[i]);
    }
  }
};

void expect_box(const Box& got, const Box& want, const char* what, const std::string& name) {
  // The frame is computed in 4-byte reals; 0.01 mm is far below a drawn line.
  EXPECT_NEAR(got.x1, want.x1, 1e-2) << what << " of " << name;
  EXPECT_NEAR(got.y1, want.y1, 1e-2) << what << " of " << name;
  EXPECT_NEAR(got.x2, want.x2, 1e-2) << what << " of " << name;
  EXPECT_NEAR(got.y2, want.y2, 1e-2) << what << " of " << name;
}

class SheetFrame : public ::testing::Test {
 protected:
  SheetFrame() : in_project_(project_.path()) {}
  void SetUp() override {
    qmtest::reset_module_and_host();
    qmp::headless_graphics().reset();  // after entering the project: its working folder
    qmp::install_headless_graphics();
    qm::CLAYREIN.drawing_scale = 100;
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over());
    qmp::uninstall_graphics();
    qmtest::reset_module_and_host();
  }
  static void set_sheet(float l, float b, float c, float a, int32_t turn) {
    qm::CFILENAMES.sheet_l = l, qm::CFILENAMES.sheet_b = b, qm::CFILENAMES.sheet_c = c, qm::CFILENAMES.sheet_a = a;
    qm::CFILENAMES.sheet_turned = turn;
  }
  // Drags the frame over two moves and clicks.
  void place(double x, double y) {
    script_.answer("move 5000 5000");
    script_.answer("move 9000 -4000");
    script_.answer("point " + std::to_string(x) + " " + std::to_string(y));
    qm::INSERT_FIGUREFRAME();
  }
  static const std::vector<Entity>& drawn() { return qmp::headless_graphics().current_figure().entities; }
  static Box box_of(size_t first, size_t count) {
    Box b;
    for (size_t i = first; i < first + count && i < drawn().size(); ++i) b.add(drawn()[i]);
    return b;
  }
  static size_t title_entities() { return qmtest::title_block_figure().entities.size(); }
  static size_t countersign_entities() { return qmtest::countersign_block_figure().entities.size(); }

  qmtest::ScratchDir project_;
  qmtest::CurrentDir in_project_;
  qmtest::ScriptedAnswers script_;
};

// The frame's own entities, in the order drawn: the inner frame, the sheet edge, four marks.
constexpr size_t kFrameEntities = 6;

// Worked by hand. #2 is L 594, B 420, C 10, A 25; at scale S the inner frame is S(L - C - A) by
// S(B - 2C), the edge A.S to the left, C.S elsewhere; the blocks and marks take N = INT(S + 0.001):
// the title block (180 x 48) puts its lower-right corner on the inner lower-right corner, the
// countersign block (20 x 75) its upper-right corner on the inner upper-left corner. Turned, a frame
// point (x, y) lies at (y, x) and both blocks turn by 90 degrees: the title block's corner on the
// upright frame's upper-right inner corner, the countersign block below the lower-left one.
TEST_F(SheetFrame, TheFrameAndItsBlocksLandWhereTheSheetScaleAndTurnPutThem) {
  ASSERT_TRUE(qmtest::write_sheet_blocks(project_.path()));
  struct Case {
    const char* name;
    float scale;
    int32_t turn;
    double cx, cy;  // the click
    Box inner, edge, title, countersign;
    double reach;   // of the bottom mark (of the left one when turned) into the frame
    double text_angle;
  } cases[] = {
      {"#2 at 1:100", 100, 0, 1000, 2000, {1000, 2000, 56900, 42000}, {-1500, 1000, 57900, 43000},
       {38900, 2000, 56900, 6800}, {-1000, 34500, 1000, 42000}, 500, 0},
      {"#2 at 1:50.5", 50.5f, 0, 0, 0, {0, 0, 28229.5, 20200}, {-1262.5, -505, 28734.5, 20705},
       {19229.5, 0, 28229.5, 2400}, {-1000, 16450, 0, 20200}, 250, 0},
      {"#2 turned", 100, 1, 0, 0, {0, 0, 40000, 55900}, {-1000, -2500, 41000, 56900},
       {35200, 37900, 40000, 55900}, {0, -2000, 7500, 0}, 500, 90},
  };
  for (const auto& c : cases) {
    qmp::headless_graphics().reset();
    qm::CLAYREIN.drawing_scale = c.scale;
    set_sheet(594, 420, 10, 25, c.turn);
    place(c.cx, c.cy);
    ASSERT_EQ(drawn().size(), kFrameEntities + title_entities() + countersign_entities()) << c.name;
    expect_box(box_of(0, 1), c.inner, "inner frame", c.name);
    expect_box(box_of(1, 1), c.edge, "sheet edge", c.name);
    expect_box(box_of(kFrameEntities, title_entities()), c.title, "title block", c.name);
    expect_box(box_of(kFrameEntities + title_entities(), countersign_entities()), c.countersign, "countersign block",
               c.name);
    const Entity& mark = drawn()[2];
    if (c.turn == 0) EXPECT_NEAR(mark.y[1] - c.inner.y1, c.reach, 1e-2) << c.name;
    else EXPECT_NEAR(mark.x[1] - c.inner.x1, c.reach, 1e-2) << c.name;
    for (size_t i = 0; i < kFrameEntities; ++i) {
      EXPECT_EQ(drawn()[i].pen.layer, qm::kFrameLayer) << c.name;
      EXPECT_EQ(drawn()[i].pen.width, i == 0 ? 2 : 1) << c.name << " entity " << i;
    }
    auto text = std::find_if(drawn().begin() + kFrameEntities, drawn().end(),
                             [](const Entity& e) { return e.kind == EntityKind::Text; });
    ASSERT_NE(text, drawn().end());
    EXPECT_NEAR(text->size[2], c.text_angle, 1e-3) << c.name;
    EXPECT_NEAR(text->size[0], 3.5 * static_cast<int>(c.scale), 1e-3) << "block texts scale by N: " << c.name;
    EXPECT_EQ(text->pen.layer, qm::kFrameLayer) << "the blocks come in on the frame's pen";
  }
}

TEST_F(SheetFrame, TheFrameIsDrawnUntransformedAndTheModesAndTransformComeBack) {
  set_sheet(594, 420, 10, 25, 0);
  float plan[9] = {0, 0, 0, 0.01f, 0.01f, 0.01f, 0, 0, 0};  // as the drawing kind 2005 leaves it
  qm::CFG_SETXFORM(plan);
  int32_t layer = 7, type = 0, width = 1, colour = 4, tag = 0;
  qm::CFG_PEN(layer, type, width, colour, tag);
  place(0, 0);
  expect_box(box_of(0, 1), {0, 0, 55900, 40000}, "inner frame", "a transformed plan");
  float now[9] = {9999.0f};
  qm::CFG_SETXFORM(now);
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(now[i], plan[i]) << i;
  EXPECT_EQ(qmp::headless_graphics().xor_mode(), 0);
  EXPECT_EQ(qmp::headless_graphics().store_mode(), 1);
  EXPECT_TRUE(qmp::headless_graphics().transient().empty());
  // The frame's pen was given back: the layer is the frame layer "图框" made current.
  EXPECT_EQ(qmp::headless_graphics().layer_name(qmp::headless_graphics().pen().layer), qm::GBK("图框"));
  EXPECT_EQ(qmp::headless_graphics().pen().colour, 4);
  EXPECT_EQ(qmp::headless_graphics().pen().width, 1);
}

TEST_F(SheetFrame, EscDuringTheDragDrawsNothingAndRestoresTheModesAndTheTransform) {
  set_sheet(594, 420, 10, 25, 0);
  float plan[9] = {10, 20, 0, 0.01f, 0.01f, 0.01f, 0, 0, 0};
  qm::CFG_SETXFORM(plan);
  int32_t temporary = 0;
  qm::CFG_STOREMODE(temporary);
  script_.answer("move 300 400");
  script_.answer("move 900 400");
  script_.answer("esc");
  qm::INSERT_FIGUREFRAME();
  EXPECT_TRUE(drawn().empty());
  EXPECT_TRUE(qmp::headless_graphics().transient().empty()) << "every ghost was drawn twice";
  EXPECT_EQ(qmp::headless_graphics().xor_mode(), 0);
  EXPECT_EQ(qmp::headless_graphics().store_mode(), 0);
  float now[9] = {9999.0f};
  qm::CFG_SETXFORM(now);
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(now[i], plan[i]) << i;
}

TEST_F(SheetFrame, BlocksAreLookedForHereThenInTheHostsFolderAndLeftOutWhenNowhere) {
  set_sheet(594, 420, 10, 25, 0);
  // The host's folder text holds 80 characters; with the name joined the file name is longer.
  const std::string long_folder = std::string(77, 'h');
  for (const std::string& folder : {std::string("host program"), long_folder}) {
    std::filesystem::create_directories(project_ / folder);
    ASSERT_TRUE(qmtest::write_sheet_blocks(project_ / folder));
  }
  const size_t both = kFrameEntities + title_entities() + countersign_entities();
  struct Case {
    const char* name;
    std::string host_folder;  // the host's setting, empty: the project folder itself
    const char* damaged;      // a block file in the project folder that no reader takes
    size_t entities;
  } cases[] = {
      {"in the host's folder", "host program", nullptr, both},
      {"in a host folder that fills the host's text", long_folder, nullptr, both},
      {"nowhere", "", nullptr, kFrameEntities},
      {"a damaged one here hides the host's", "host program", "BTL.T", kFrameEntities + countersign_entities()},
  };
  for (const auto& c : cases) {
    qmp::headless_graphics().reset();
    std::filesystem::remove(project_ / "BTL.T");
    // A folder relative to the project: the host's text holds 80 characters, more than a test's path.
    if (!c.host_folder.empty()) qmp::headless_graphics().set_setting("STAT", c.host_folder);
    if (c.damaged) std::ofstream(project_ / c.damaged) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nten\n0\nENDSEC\n0\nEOF\n";
    qmtest::ScriptedAnswers script;
    script.answer("point 0 0");
    qm::INSERT_FIGUREFRAME();
    EXPECT_EQ(drawn().size(), c.entities) << c.name;
    if (c.damaged) {
      EXPECT_TRUE(script.shows("block not loaded: BTL.T (line 8: a number is expected)")) << script.transcript();
    }
  }
  // In the project folder itself the blocks are taken from there, whatever the host names.
  qmp::headless_graphics().reset();
  qmp::headless_graphics().set_setting("STAT", (project_ / "nowhere").string());
  ASSERT_TRUE(qmtest::write_sheet_blocks(project_.path()));
  script_.answer("point 0 0");
  qm::INSERT_FIGUREFRAME();
  EXPECT_EQ(drawn().size(), both);
}

// Worked by hand: the title of 10 bytes at scale 100 with the style's second value 5 is underlined
// over 10 x 500 x 0.5 = 2500 on either side plus S = 100 more: 5200; the underline lies 0.5 S = 50
// under the text, which stands 6.5 S = 650 under the lowest node.
TEST_F(SheetFrame, TheTitleIsCentredUnderTheNetAndUnderlined) {
  qm::CREINPARA.text_sizes[qm::kTextDrawingTitle] = {3.5f, 5.0f};
  const std::string& title = qm::GBK("筏板配筋图");
  ASSERT_EQ(title.size(), 10u);
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> nodes;
    int32_t count;
    double x, y;
  } cases[] = {
      {"three nodes", {{0, 0}, {12000, 3000}, {6000, -2000}}, 3, 6000, -2650},
      {"one node", {{7000, 4000}}, 1, 7000, 3350},
      {"no net: node 1 all the same", {{-300, 800}}, 0, -300, 150},
  };
  for (const auto& c : cases) {
    qmp::headless_graphics().reset();
    qmp::reset_host_blocks();
    for (size_t i = 0; i < c.nodes.size(); ++i)
      qmp::CXY_HV_FDT.xy[i][0] = c.nodes[i].first, qmp::CXY_HV_FDT.xy[i][1] = c.nodes[i].second;
    qm::CNETDATA.node_count = c.count;
    int32_t n = 10;
    qm::LABLE_FIGNAME(title.c_str(), n);
    ASSERT_EQ(drawn().size(), 2u) << c.name;
    const Entity& text = drawn()[0];
    EXPECT_EQ(text.text, title);
    EXPECT_NEAR(text.x[0], c.x, 1e-2) << c.name;
    EXPECT_NEAR(text.y[0], c.y, 1e-2) << c.name;
    EXPECT_NEAR(text.size[0], 350, 1e-3);
    EXPECT_NEAR(text.size[1], 500, 1e-3);
    EXPECT_EQ(text.halign, 2);
    EXPECT_EQ(text.valign, 1);
    const Entity& under = drawn()[1];
    EXPECT_NEAR(under.x[1] - under.x[0], 5200, 1e-2) << c.name;
    EXPECT_NEAR((under.x[0] + under.x[1]) / 2, c.x, 1e-2) << c.name;
    EXPECT_NEAR(under.y[0], c.y - 50, 1e-2) << c.name;
    EXPECT_EQ(under.pen.width, 2);
    EXPECT_EQ(qmp::headless_graphics().pen().width, 1) << "the pen comes back";
  }
}

TEST_F(SheetFrame, TheSketchIsThePaperFrameInThePictureAndLeavesThePlanAlone) {
  int32_t target = 41, on = 1, off = 0;
  int32_t previous = qm::CFG_DRAWTODC(target, 0, 0, 240, 170, on);
  int32_t w = 240, h = 170, turn = 0;
  float length = 594 - 10 - 25, inner = 420 - 20, margin = 10, binding = 25;
  qm::DRAWFIGUREFRAMEDLG(w, h, turn, length, inner, margin, binding);
  qm::CFG_DRAWTODC(previous, 0, 0, 240, 170, off);
  const auto& sketch = qmp::headless_graphics().preview(target);
  ASSERT_EQ(sketch.size(), kFrameEntities) << "no sheet blocks in the sketch";
  Box inner_box, edge_box;
  inner_box.add(sketch[0]);
  edge_box.add(sketch[1]);
  expect_box(inner_box, {0, 0, 559, 400}, "inner frame", "the sketch");
  expect_box(edge_box, {-25, -10, 569, 410}, "sheet edge", "the sketch");
  EXPECT_NEAR(sketch[2].y[1], 5, 1e-4) << "marks reach 5 mm into the frame";
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(qmp::headless_graphics().store_mode(), 1);
}

TEST_F(SheetFrame, QmFrameKeepsTheSheetOnOkAndPlacesNothingOnCancel) {
  ASSERT_TRUE(qmtest::write_sheet_blocks(project_.path()));
  script_.answer("dialog ok sheet=2 lengthening=1 turn=1");
  script_.answer("point 0 0");
  qm::INSERT_WORKINGFRAME();
  EXPECT_EQ(qm::CFILENAMES.sheet_index, 2);
  EXPECT_EQ(qm::CFILENAMES.lengthening_index, 1);
  EXPECT_FLOAT_EQ(qm::CFILENAMES.sheet_l, 472.5f);
  EXPECT_FLOAT_EQ(qm::CFILENAMES.sheet_b, 297);
  EXPECT_FLOAT_EQ(qm::CFILENAMES.sheet_c, 10);
  EXPECT_FLOAT_EQ(qm::CFILENAMES.sheet_a, 25);
  EXPECT_EQ(qm::CFILENAMES.sheet_turned, 1);
  ASSERT_EQ(drawn().size(), kFrameEntities + title_entities() + countersign_entities());
  expect_box(box_of(0, 1), {0, 0, 27700, 43750}, "inner frame", "#3 lengthened by 1/8, turned");
  // The next frame starts from that sheet; cancelled, it places nothing and keeps it.
  script_.answer("dialog cancel sheet=0");
  qm::INSERT_WORKINGFRAME();
  EXPECT_TRUE(script_.shows("sheet: combo \"图纸号\" = 2"));
  EXPECT_EQ(qm::CFILENAMES.sheet_index, 2);
  EXPECT_EQ(drawn().size(), kFrameEntities + title_entities() + countersign_entities());
}

}  // namespace
