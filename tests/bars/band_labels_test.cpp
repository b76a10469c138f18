// Band dimension labels on a small net of parallel lines, read back from the dimensions the stand-in
// records on layer 2000: the line filter (an arc, a line at another angle, more than 100 lines), the
// measurement rules (lines within 0.01 and within 500, two rows meeting within two spacings, the 400
// rule, a row of another layer and of the band byte, axes at 30 degrees), a stored label whose line
// went, the record slots and the picks that delete nothing. Chains worked by hand from the coordinates.
#include "bars/band_labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "platform/host/headless_graphics.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;
using qmp::Entity;
using qmp::EntityKind;

constexpr double kDeg = 3.14159265358979323846 / 180.0;
const qmtest::SideLevels kSlab{400, 0, 400, 0};

// Lines 1 to 4 run north at x = 0, 3000, 6000 and 9000 from y = 0 to 6000 (nodes 2k-1 and 2k).
class BandLabels : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    set_CLAYREIN_defaults();
    CLAYREIN.drawing_scale = 1.0f;
    for (int32_t k = 0; k < 4; ++k) vertical(k + 1, 3000.0f * k);
    CFG_STOREMODE(1);
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    qmp::uninstall_graphics();
    FreshBlocks::TearDown();
  }

  // Line L running north at X, from node 2L-1 at y = 0 to node 2L at y = 6000.
  void vertical(int32_t l, float x) {
    net_.node(2 * l - 1, x, 0).node(2 * l, x, 6000);
    net_.line(l, 2 * l - 1, 2 * l, kSlab);
  }
  // Line L from (X1, Y1) to (X2, Y2).
  void straight(int32_t l, float x1, float y1, float x2, float y2) {
    net_.node(2 * l - 1, x1, y1).node(2 * l, x2, y2);
    net_.line(l, 2 * l - 1, 2 * l, kSlab);
  }
  // A through row of CODE in SLOT running north, its first bar at x = FIRST and its last at LAST.
  static REIN_RECORD& row(int32_t slot, int8_t code, float first, float last, int16_t diameter = 16) {
    REIN_RECORD& r = CREINSITE.bar(slot);
    r = REIN_RECORD{};
    r.in_use = r.shown = 1;
    r.code = code;
    r.placement = 1;
    r.angle = 9000;
    r.spacing = 200;
    r.diameter = diameter;
    r.bar_count = static_cast<int16_t>(std::lround((last - first) / 200.0f) + 1);
    for (const auto& [which, x] : {std::pair{kSiteFirst, first}, std::pair{kSiteDrawing, first}, std::pair{kSiteLast, last}}) {
      site_start_x(r.site_points, which) = x;
      site_start_y(r.site_points, which) = 50;
      site_end_x(r.site_points, which) = x;
      site_end_y(r.site_points, which) = 5950;
    }
    CREINSITE.count = std::max(CREINSITE.count, slot);
    return r;
  }
  static void pick(std::initializer_list<int16_t> lines) {
    CLAYREIN.start_count = 0;
    for (int16_t l : lines) CLAYREIN.start_lines[CLAYREIN.start_count++] = l;
  }
  static std::vector<int16_t> picked() { return {CLAYREIN.start_lines, CLAYREIN.start_lines + CLAYREIN.start_count}; }
  // The chain of label S as drawn: the numbers of its dimensions, in drawing order.
  static std::vector<std::string> chain(int32_t s = 1) {
    std::vector<std::string> out;
    for (const Entity& e : qmp::headless_graphics().current_figure().entities)
      if (e.kind == EntityKind::Dimension && e.pen.layer == kBandLabelLayer && e.pen.tag == band_label_tag(s))
        out.push_back(e.text);
    return out;
  }
  // The lines picked, measured and drawn as label 1 at (0, 7000).
  static std::vector<std::string> measure(std::initializer_list<int16_t> lines) {
    pick(lines);
    return measure_picked();
  }
  static std::vector<std::string> measure_picked() {
    qmp::headless_graphics().reset();
    CFG_STOREMODE(1);
    float x = 0, y = 7000;
    int32_t flag = -1;
    const int32_t stored = 1, s = 1;
    LABEL_SLABBAND_SIZE(x, y, stored, s, flag);
    EXPECT_EQ(flag, chain().empty() ? 1 : 0);
    return chain();
  }
  using Chain = std::vector<std::string>;

  qmtest::StepNet net_;
  qmtest::ScriptedAnswers script_;
};

TEST_F(BandLabels, TheFilterKeepsStraightLinesParallelToTheFirst) {
  net_.node(20, 4500, 3000);
  net_.arc(5, 3, 5, 20, 1500.0f, 180.0f, 360.0f, kSlab);  // an arc from (3000, 0) to (6000, 0)
  straight(6, 0, 0, 3000, 6000);                         // at 63 degrees
  straight(7, 12000, 6000, 12000, 0);                    // running south: 270 degrees, still parallel
  pick({1, 5, 6, 2, 7, 3});
  DELETE_INVALID_SNAPAXIS();
  EXPECT_EQ(picked(), (std::vector<int16_t>{1, 2, 7, 3}));
  pick({1, 5, 6, 2, 3});
  DELETE_INVALID_SNAPAXIS();
  EXPECT_EQ(measure_picked(), (Chain{"3000", "3000"})) << "what the filter leaves is measured";

  // More than 100 lines: the first 100 are kept and the prompt line says so.
  CLAYREIN.start_count = 0;
  for (int32_t k = 0; k < 150; ++k) CLAYREIN.start_lines[CLAYREIN.start_count++] = static_cast<int16_t>(1 + k % 4);
  DELETE_INVALID_SNAPAXIS();
  EXPECT_EQ(CLAYREIN.start_count, kMaxBandLabelLines);
  EXPECT_TRUE(script_.shows("一个板带标注最多取100根网线"));
}

TEST_F(BandLabels, TheMeasurementRules) {
  straight(11, 3000.005f, 0, 3000.005f, 6000);  // within 0.01 of line 2
  straight(12, 3400, 0, 3400, 6000);           // 400 beyond line 2
  struct Case {
    const char* name;
    std::vector<int16_t> lines;
    void (*rows)();
    Chain chain;
    std::vector<int16_t> order;  // the start-side list the measurement leaves
  } cases[] = {
      {"three lines, picked out of order", {3, 1, 2}, [] {}, {"3000", "3000"}, {1, 2, 3}},
      {"a line within 0.01 of another", {1, 2, 11, 3}, [] {}, {"3000", "3000"}, {1, 2, 3}},
      {"a line closer than 500 to the one before", {1, 2, 12, 3}, [] {}, {"3000", "3000"}, {1, 2, 12, 3}},
      {"two rows of one diameter and spacing meeting within two spacings", {1, 3},
       [] {
         row(1, 1, 1000, 2800);
         row(2, 1, 3100, 4900);
       },
       {"1000", "3900", "1100"}, {1, 3}},
      {"the same of two diameters: the 400 rule drops the first row's end", {1, 3},
       [] {
         row(1, 1, 1000, 2800);
         row(2, 1, 3100, 4900, 20);
       },
       {"1000", "2100", "1800", "1100"}, {1, 3}},
      {"a middle-layer row on a drawing of the top layer", {1, 3}, [] { row(1, 3, 1000, 2800); }, {"6000"}, {1, 3}},
      {"a row of the band byte", {1, 3}, [] { row(1, 1, 1000, 2800).band_byte = 1; }, {"6000"}, {1, 3}},
      {"a row across the band", {1, 3}, [] { row(1, 1, 1000, 2800).angle = 0; }, {"6000"}, {1, 3}},
      {"a row over three lines", {1, 2, 3, 4}, [] { row(1, 1, 1200, 7800); },
       {"1200", "1800", "3000", "1800", "1200"}, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CREINSITE.count = 0;
    CLAYREIN.drawing_scope = 1;
    c.rows();
    qmp::headless_graphics().reset();
    CFG_STOREMODE(1);
    CLAYREIN.start_count = 0;
    for (int16_t l : c.lines) CLAYREIN.start_lines[CLAYREIN.start_count++] = l;
    float x = 0, y = 7000;
    int32_t flag = -1;
    const int32_t stored = 1, s = 1;
    LABEL_SLABBAND_SIZE(x, y, stored, s, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(chain(), c.chain);
    EXPECT_EQ(picked(), c.order);
  }
}

// Axes at 30 degrees, 3000 apart across them: the line across falls to the right, and the chain is
// measured along it, the axes in order.
TEST_F(BandLabels, ABandOfAxesAt30DegreesIsMeasuredInOrder) {
  const double ux = std::cos(-60 * kDeg), uy = std::sin(-60 * kDeg), vx = std::cos(30 * kDeg), vy = std::sin(30 * kDeg);
  for (int32_t k = 0; k < 3; ++k) {
    const double bx = 20000 + 3000 * k * ux, by = 20000 + 3000 * k * uy;
    straight(21 + k, static_cast<float>(bx - 3000 * vx), static_cast<float>(by - 3000 * vy), static_cast<float>(bx + 3000 * vx),
             static_cast<float>(by + 3000 * vy));
  }
  EXPECT_EQ(measure({23, 21, 22}), (Chain{"3000", "3000"}));
  EXPECT_EQ(picked(), (std::vector<int16_t>{21, 22, 23}));
  EXPECT_EQ(measure({22, 23, 21}), (Chain{"3000", "3000"}));
}

TEST_F(BandLabels, AStoredLabelIsDrawnWithoutALineDeletedSinceAndOnlyOnItsLayer) {
  CBANDLABEL.count = 1;
  BANDLABEL_RECORD& r = CBANDLABEL.labels[0];
  r.in_use = 1;
  r.layer = 1;
  r.direction = 0;
  r.line_count = 3;
  r.lines[0] = 1;
  r.lines[1] = 2;
  r.lines[2] = 3;
  r.x = 0;
  r.y = 7000;
  CLAYREIN.drawing_scope = 1;
  DRAW_SINGLESLABBAND_SIZE(1);
  EXPECT_EQ(chain(), (Chain{"3000", "3000"}));
  qmp::headless_graphics().reset();
  CNETDATA.line(2).kind = 0;
  DRAW_SINGLESLABBAND_SIZE(1);
  EXPECT_EQ(chain(), (Chain{"6000"}));
  for (const auto& [layer, direction] : {std::pair{2, 0}, std::pair{0, 2}}) {
    qmp::headless_graphics().reset();
    CLAYREIN.drawing_scope = layer;
    CLAYREIN.direction_filter = direction;
    r.direction = 1;
    DRAW_SINGLESLABBAND_SIZE(1);
    EXPECT_TRUE(chain().empty()) << layer << " " << direction;
  }
}

TEST_F(BandLabels, FiftyLabelsFillTheRecordsAndPicksOfNoStoredLabelDeleteNothing) {
  for (int32_t k = 1; k <= kMaxBandLabels; ++k) {
    int32_t s = -1;
    GET_SLABBAND_SPACE(s);
    ASSERT_EQ(s, k);
    CBANDLABEL.labels[s - 1].in_use = 1;
  }
  int32_t s = -1;
  GET_SLABBAND_SPACE(s);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(CBANDLABEL.count, kMaxBandLabels);

  // The command with every record in use: the 51st label is refused and the command ends.
  CWORKDRAW.band_label_mode = 1;
  for (const char* a : {"point 0 3000", "point 3000 3000", "end"}) script_.answer(a);
  const BandLabelBlock full = CBANDLABEL;
  LABEL_SLABBAND_REIN();
  EXPECT_TRUE(script_.shows("prompt: 已超界，不能增加 !"));
  EXPECT_EQ(std::memcmp(&full, &CBANDLABEL, sizeof full), 0);
  EXPECT_TRUE(chain(51).empty());

  CBANDLABEL.labels[6].in_use = 0;
  GET_SLABBAND_SPACE(s);
  EXPECT_EQ(s, 7) << "a freed record is taken again";

  // Entities on layer 2000 with tags that name no stored label: 200005 (label 0), label 7 (free) and
  // label 63 (past the records); each picked, none deletes anything.
  const int32_t type = 0, width = 1, colour = 7;
  for (const auto& [tag, y] : {std::pair{200005, 0.0f}, std::pair{band_label_tag(7), 1000.0f}, std::pair{band_label_tag(63), 2000.0f}}) {
    int32_t layer = kBandLabelLayer, t = tag;
    CFG_PEN(layer, type, width, colour, t);
    CFG_LINE(0.0f, y, 1000.0f, y);
  }
  const BandLabelBlock before = CBANDLABEL;
  const size_t entities = qmp::headless_graphics().current_figure().entities.size();
  for (const char* a : {"point 500 0", "point 500 1000", "point 500 2000", "end"}) script_.answer(a);
  DEL_LABEL_SLABBAND_REIN();
  EXPECT_EQ(std::memcmp(&before, &CBANDLABEL, sizeof before), 0);
  EXPECT_EQ(qmp::headless_graphics().current_figure().entities.size(), entities);
  EXPECT_TRUE(script_.shows("prompt: 请选取: 要删除的板带标注尺寸(图素),[Tab]切换捕捉方式, [Esc]结束选取"));
}

}  // namespace
