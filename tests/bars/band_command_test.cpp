// Band bars on a raft built by the model builder: the band between two axes 8000 apart laid by the
// band routines case by case and checked row by row (the first bar, the count, the spacing, the
// bar of each strip), a narrow band, a band too narrow for its strips, a middle strip of diameter
// 0, a band next to a row of another group, and the command's sheet refusing what would lay
// nothing sound. Expected rows are worked by hand from the fixture's coordinates.
#include "bars/band_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "bars/bar_groups.h"
#include "bars/bar_store.h"
#include "bars/modify_bars.h"
#include "bars/through_division.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/bar_layers.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/layout_raft.h"
#include "fixtures/model_builder.h"
#include "fixtures/net_models.h"
#include "net/net_forming.h"
#include "net/net_levels.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/transcript.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

// A row as the band leaves it: its first bar's y, its count, spacing, diameter, grade and group.
struct Row {
  int32_t y, count, spacing, diameter, grade, group;
  bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Row& r) {
  return o << "{y " << r.y << " count " << r.count << " spacing " << r.spacing << " d" << r.diameter << " grade "
           << r.grade << " group " << r.group << "}";
}

std::vector<Row> rows() {
  std::vector<Row> out;
  for (int32_t i = 1; i <= CREINSITE.count; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1) continue;
    out.push_back({static_cast<int32_t>(std::lround(r.site_points[3])), r.bar_count, r.spacing, r.diameter, r.grade,
                   r.group});
  }
  std::sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.y < b.y; });
  return out;
}

// The raft from x = -1000 to 13000 and y = 0 to 9600, one slab 500 thick: the axes x = 0 and
// x = 12000 inside it, crossed by the axis y = 8000, are the bands' sides (the outline's edges are
// one line each).
qmtest::ModelBuilder band_raft() {
  qmtest::ModelBuilder b;
  const int sw = b.node(-1000, 0), s0 = b.node(0, 0), s1 = b.node(12000, 0), se = b.node(13000, 0);
  const int nw = b.node(-1000, 9600), n0 = b.node(0, 9600), n1 = b.node(12000, 9600), ne = b.node(13000, 9600);
  const int b0 = b.node(0, 8000), b1 = b.node(12000, 8000);
  b.straight_grid_line({sw, s0, s1, se}, "A");
  b.straight_grid_line({b0, b1}, "B");
  b.straight_grid_line({nw, n0, n1, ne}, "C");
  b.straight_grid_line({s0, b0, n0}, "1");
  b.straight_grid_line({s1, b1, n1}, "2");
  b.straight_grid_line({sw, nw}, "W");
  b.straight_grid_line({se, ne}, "E");
  const int z = b.raft_zone(500.0f, -0.5f);
  b.raft_region(z, {b.segment(sw, s0), b.segment(s0, s1), b.segment(s1, se), b.segment(se, ne), b.segment(n1, ne),
                    b.segment(n0, n1), b.segment(nw, n0), b.segment(sw, nw)});
  b.m.params.scale = 100.0f;
  b.m.concrete_grade = 30.0f;
  return b;
}

class BandBars : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    ASSERT_TRUE(qmtest::load_model_blocks(band_raft()));
    FORM_QUILLMAR_USEDATA();
    GET_NETLINE_LEFTRIGHT_ELEVATION();
    SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
    qmtest::set_test_bar_layers(100.0f, 3, 3);
    CREINPARA.cover = 40;
    CDRAWPARA.bar_command_switch = 1;
    std::fill(std::begin(CREINPARA.anchorage), std::end(CREINPARA.anchorage), 35);
    CLAYREIN.concrete_grade = 30;
    // The end sizes given: the rows stand as laid, whatever the ends would work out to.
    CLAYREIN.end_sizes[0] = CLAYREIN.end_sizes[6] = 300;
  }
  void TearDown() override {
    qmp::uninstall_graphics();
    FreshBlocks::TearDown();
  }

  // The band of the lower bay (or of the narrow upper one) as the command hands it on: the west
  // and east pieces as its sides, the reference node at the corner the direction starts from.
  struct Band {
    int32_t count = 0, distance = 100, spacing = 200, tail = 100, spacing2 = 250;
    int32_t diameter = 16, middle_diameter = 14, middle_grade = 2;
    bool middle = true;
    bool narrow = false;   // the bay between y = 8000 and 9600
    bool reversed = false; // from the far corner, laid the other way
  };
  int32_t lay(const Band& b) {
    LayReinBlock& s = CLAYREIN;
    const float low = b.narrow ? 8000.0f : 0.0f, high = b.narrow ? 9600.0f : 8000.0f;
    s.start_count = s.end_count = 1;
    s.start_lines[0] = static_cast<int16_t>(qmtest::net_line_between(0, low, 0, high));
    s.end_lines[0] = static_cast<int16_t>(qmtest::net_line_between(12000, low, 12000, high));
    s.ref_node = qmtest::net_node_at(0, b.reversed ? high : low);
    s.angle = 0.0f;
    const int32_t sign = b.reversed ? -1 : 1;
    s.offset = b.distance * sign;
    s.spacing = b.spacing * sign;
    s.band_spacing = b.spacing2 * sign;
    s.bar_count = b.count;
    s.diameter = b.diameter;
    s.band_diameter = b.middle_diameter;
    s.band_grade = b.middle_grade;
    s.band_offset = b.tail;
    s.band_word = b.middle ? 0 : 1;
    s.band_flag = 1;
    s.current_code = 2;
    s.direction_sign = sign;
    SAVE_MOTHERDATA(1, 1);
    s.new_rows_shown = 0;
    const int32_t code = 2, place = 1, userend = 1;
    int32_t dist = s.offset, spacing = s.spacing, spacing2 = s.band_spacing;
    if (b.middle) {
      SOLVE_YESSPANSLABBAND_REIN(code, place, userend, dist, spacing, b.tail, spacing2);
    } else {
      SOLVE_NOSPANSLABBAND_REIN(code, place, userend, dist, b.tail);
    }
    EXPECT_EQ(s.offset, b.distance * sign) << "the distance as it came";
    EXPECT_EQ(s.spacing, b.spacing * sign);
    EXPECT_EQ(s.band_spacing, b.spacing2 * sign);
    EXPECT_EQ(s.bar_count, b.count);
    EXPECT_EQ(s.diameter, b.diameter);
    EXPECT_EQ(s.band_offset, b.tail) << "the tail is left";
    return s.current_group;
  }
};

TEST_F(BandBars, TheStripsOfEachCaseRowByRow) {
  struct Case {
    const char* what;
    Band band;
    std::vector<Row> want;  // the group filled in below
  } cases[] = {
      // c = 2000; the first strip covers ceil-width(1900, 200) = 2000 from 100; the second 2000 from
      // 5900; the middle has w = 3300, q = 3250, r = 50: 3500 wide from 2250.
      {"count 0", {}, {{100, 11, 200, 16, 2, 0}, {2250, 15, 250, 14, 2, 0}, {5900, 11, 200, 16, 2, 0}}},
      // c = 2500: the strips cover 2400 (13 bars) from 100 and from 5500; w = 2500 fills whole
      // spacings: 2500 from 2750.
      {"count 2500", {.count = 2500}, {{100, 13, 200, 16, 2, 0}, {2750, 11, 250, 14, 2, 0}, {5500, 13, 200, 16, 2, 0}}},
      // Five bars from 100 and from 7100; e = 900, w = 5700, q = 5500, r = 200: 5750 wide from
      // 1150 - 25 = 1125.
      {"count 5", {.count = 5}, {{100, 5, 200, 16, 2, 0}, {1125, 24, 250, 14, 2, 0}, {7100, 5, 200, 16, 2, 0}}},
      // One run: 8000 - 100 - 300 = 7600, 38 spacings and one bar.
      {"no middle strip, count 0, tail 300", {.tail = 300, .middle = false}, {{100, 39, 200, 16, 2, 0}}},
      // From the far corner the other way: the mirror image, the same counts; a row laid the other
      // way is drawn from its lowest bar.
      {"reversed", {.reversed = true}, {{100, 11, 200, 16, 2, 0}, {2250, 15, 250, 14, 2, 0}, {5900, 11, 200, 16, 2, 0}}},
      // 1600 wide: c = 400, a column strip of ceil-width(300, 200) = 400 is three bars (laid as a
      // width, not as 400 bars); the middle has w = 100: one spacing, 250 wide from 8675.
      {"a column strip narrower than 500", {.narrow = true},
       {{8100, 3, 200, 16, 2, 0}, {8675, 2, 250, 14, 2, 0}, {9100, 3, 200, 16, 2, 0}}},
      {"a middle strip of diameter 0", {.middle_diameter = 0}, {{100, 11, 200, 16, 2, 0}, {5900, 11, 200, 16, 2, 0}}},
      {"the middle strip's own grade", {.middle_grade = 3},
       {{100, 11, 200, 16, 2, 0}, {2250, 15, 250, 14, 3, 0}, {5900, 11, 200, 16, 2, 0}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const int32_t g = lay(c.band);
    ASSERT_GE(g, 1);
    for (Row& r : c.want) r.group = g;
    EXPECT_EQ(rows(), c.want);
    EXPECT_EQ(CMOTHERREIN.count, 1) << "one record for the whole band";
  }
}

TEST_F(BandBars, AStripTooNarrowForItsDistanceAndTailIsNotLaidAndThePromptLineSaysSo) {
  // 1600 wide with distance and tail 600: c = 400, both column strips ceil-width(-200, 200) = -200.
  // The middle strip's space from e = 400: 1600 - 400 + 200 - 600 - 500 = 300, 500 wide from 550.
  qmp::TranscriptCapture said;
  const int32_t g = lay({.distance = 600, .tail = 600, .narrow = true});
  EXPECT_EQ(rows(), (std::vector<Row>{{8550, 3, 250, 14, 2, g}}));
  EXPECT_NE(said.text().find("板带宽度不够"), std::string::npos) << said.text();

  TearDown();
  SetUp();
  // Without a middle strip: 1600 - 1000 - 800 is below nothing; nothing is laid.
  qmp::TranscriptCapture again;
  lay({.distance = 1000, .tail = 800, .middle = false, .narrow = true});
  EXPECT_TRUE(rows().empty());
  EXPECT_NE(again.text().find("板带宽度不够"), std::string::npos);
}

TEST_F(BandBars, ARowOfAnotherGroupThatTheFirstStripContinuesIsJoinedOnce) {
  // A through group first: three bars at 100, 300 and 500; the band's first strip starts at 700, one
  // spacing on, with ceil-width(1300, 200) = 1400 (8 bars).
  LayReinBlock& s = CLAYREIN;
  s.start_count = s.end_count = 1;
  s.start_lines[0] = static_cast<int16_t>(qmtest::net_line_between(0, 0, 0, 8000));
  s.end_lines[0] = static_cast<int16_t>(qmtest::net_line_between(12000, 0, 12000, 8000));
  s.ref_node = qmtest::net_node_at(0, 0);
  s.angle = 0.0f;
  s.offset = 100;
  s.spacing = 200;
  s.bar_count = 3;
  s.diameter = 16;
  s.current_code = 2;
  SAVE_MOTHERDATA(1, 1);
  SOLVE_SPANREIN_INFORMATION(2, 1, 1);
  ASSERT_EQ(rows().size(), 1u);
  const int32_t g = lay({.distance = 700});
  const std::vector<Row> laid = rows();
  ASSERT_EQ(laid.size(), 3u);
  EXPECT_EQ(laid[0], (Row{100, 11, 200, 16, 2, 1})) << "the earlier row took the strip's 8 bars, once";
  EXPECT_EQ(laid[1], (Row{2250, 15, 250, 14, 2, g}));
  EXPECT_EQ(laid[2], (Row{5900, 11, 200, 16, 2, g}));
}

TEST_F(BandBars, TheLastGroupOfTheStoreTakesTemporaryNumbersPastTheStore) {
  // 999 groups: the band is group 1000, its far and middle strips laid as groups 1001 and 1002,
  // marked on the way (marks given by the user), all of it in group 1000 at the end.
  CMOTHERREIN.count = 999;
  for (int32_t k = 1; k <= 999; ++k) CMOTHERREIN.group(k).in_use = 1;
  CREINPARA.marks_by_user = 1;
  const int32_t g = lay({});
  ASSERT_EQ(g, 1000);
  EXPECT_EQ(rows(), (std::vector<Row>{{100, 11, 200, 16, 2, g}, {2250, 15, 250, 14, 2, g}, {5900, 11, 200, 16, 2, g}}));
}

TEST_F(BandBars, TheFarNodeOfTheStartSide) {
  CLAYREIN.start_count = 2;
  CLAYREIN.start_lines[0] = static_cast<int16_t>(qmtest::net_line_between(0, 0, 0, 8000));
  CLAYREIN.start_lines[1] = static_cast<int16_t>(qmtest::net_line_between(0, 8000, 0, 9600));
  int32_t far = -1;
  GET_START_NODEE(qmtest::net_node_at(0, 0), far);
  EXPECT_EQ(far, qmtest::net_node_at(0, 9600));
  GET_START_NODEE(qmtest::net_node_at(0, 9600), far);
  EXPECT_EQ(far, qmtest::net_node_at(0, 0));
  CLAYREIN.start_count = 0;
  GET_START_NODEE(qmtest::net_node_at(0, 0), far);
  EXPECT_EQ(far, 0);
}

}  // namespace

class BandCommand : public BandBars {
 protected:
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over());
    BandBars::TearDown();
  }
  // The picks of a band between x = 0 and x = 12000 below y = 8000, from the node (0, 8000).
  void picks() {
    for (const char* a : {"point 0 4000", "end", "point 0 8000", "point 12000 4000", "end"}) script_.answer(a);
  }
  void run() {
    const int32_t code = 2, place = 1;
    SET_QUILLMAR_SLABBANDREIN(code, place);
  }
  size_t count_of(const std::string& what) const {
    size_t n = 0;
    const std::string t = script_.transcript();
    for (size_t at = t.find(what); at != std::string::npos; at = t.find(what, at + 1)) ++n;
    return n;
  }
  qmtest::ScriptedAnswers script_;
};

TEST_F(BandCommand, ASpacingOfZeroOrANegativeCountIsRefusedAndTheSheetOpensAgain) {
  picks();
  for (const char* a : {"dialog direction", "dialog ok spec=B16-0", "dialog ok spec=B16-200 count=-1",
                        "dialog ok count=0 middle_spec=B14-0", "dialog ok no_middle=1", "esc"})
    script_.answer(a);
  run();
  EXPECT_EQ(count_of("钢筋间距不能为0"), 2u) << "the column strips' and the middle strip's";
  EXPECT_EQ(count_of("钢筋根数不能小于0"), 1u);
  EXPECT_EQ(count_of("dialog \"板带钢筋信息\""), 5u);
  ASSERT_EQ(CMOTHERREIN.count, 1);
  const MOTHER_RECORD& m = CMOTHERREIN.group(1);
  EXPECT_EQ(m.band_word, 1) << "no middle strip: its spacing of 0 stands";
  EXPECT_EQ(m.band_flag, 1);
  EXPECT_EQ(m.spacing, -200);
  EXPECT_EQ(CLAYREIN.band_flag, 0) << "after the command";
  for (const Row& r : rows()) EXPECT_EQ(r.group, 1) << "every row carries the band's group";
  EXPECT_FALSE(rows().empty());
}

TEST_F(BandCommand, CancelLeavesSpacingDistanceAndTheMiddleStripAsTheyWere) {
  picks();
  for (const char* a : {"dialog direction", "dialog refresh distance=450", "dialog cancel middle_spec=B12-100 spec=B16-150"})
    script_.answer(a);
  run();
  EXPECT_EQ(CMOTHERREIN.count, 0);
  EXPECT_EQ(CLAYREIN.spacing, 200);
  EXPECT_EQ(CLAYREIN.offset, 200);
  EXPECT_EQ(CLAYREIN.band_spacing, 200);
  EXPECT_EQ(CLAYREIN.band_diameter, 14);
  EXPECT_EQ(CLAYREIN.direction_sign, -1) << "the sheet's direction";
}

TEST_F(BandCommand, EveryGroupStartsWithTheCountOfTheCommandsStart) {
  picks();
  for (const char* a : {"dialog direction", "dialog ok count=3 distance=100 tail=150"}) script_.answer(a);
  picks();
  for (const char* a : {"dialog cancel"}) script_.answer(a);
  run();
  ASSERT_EQ(CMOTHERREIN.count, 1);
  EXPECT_EQ(CMOTHERREIN.group(1).bar_count, 3);
  const std::string t = script_.transcript();
  const size_t second = t.rfind("dialog \"板带钢筋信息\"");
  EXPECT_NE(t.find("count: integer \"根数\" = \"0\"", second), std::string::npos) << "the count as the command started";
  EXPECT_NE(t.find("tail: integer \"尾根边界距离\" = \"150\"", second), std::string::npos) << "the last band's tail";
  // Three bars from 8000 - 100 down each side; the middle strip between.
  std::vector<int32_t> counts;
  for (const Row& r : rows()) counts.push_back(r.count);
  EXPECT_EQ(counts.size(), 3u);
}

TEST_F(BandCommand, TheModifyCommandLaysABandGroupAgainThroughTheBandSheet) {
  picks();
  for (const char* a : {"dialog direction", "dialog ok"}) script_.answer(a);
  run();
  ASSERT_EQ(CMOTHERREIN.count, 1);
  // Retracted, so that the group itself is picked by its one bar.
  set_bar_group_expanded(1, 0);
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GET_MOTHERREINSITE(CMOTHERREIN.group(1).code, 1, 1, 1, x1, y1, x2, y2);
  const std::string pick = "point " + std::to_string(std::lround(0.5 * (x1 + x2))) + " " +
                           std::to_string(std::lround(0.5 * (y1 + y2)));
  // The layout state left as another band would leave it: the group keeps its own band values.
  CLAYREIN.band_word = 1;
  CLAYREIN.band_offset = 999;
  CLAYREIN.band_spacing = 999;
  for (const char* a : {pick.c_str(), "dialog ok spec=B16-250 middle_spec=B12-200 tail=150", "esc"}) script_.answer(a);
  const int32_t layer = 2;
  int32_t place = 0;
  MODIFY_QUILLMAR_REIN(layer, place);
  EXPECT_NE(count_of("answered ok spec=B16-250 middle_spec=B12-200 tail=150"), 0u);
  int32_t groups = 0;
  for (int32_t g = 1; g <= CMOTHERREIN.count; ++g) groups += CMOTHERREIN.group(g).in_use == 1;
  EXPECT_EQ(groups, 1);
  const MOTHER_RECORD& m = CMOTHERREIN.group(1);
  EXPECT_EQ(m.band_flag, 1) << "a band group still";
  EXPECT_EQ(CLAYREIN.band_flag, 0) << "not left for the next through group";
  EXPECT_EQ(m.band_diameter, 12);
  EXPECT_EQ(m.band_word, 0);
  EXPECT_EQ(m.band_offset, 150);
  EXPECT_EQ(std::abs(m.band_spacing), 200);
  std::vector<std::pair<int32_t, int32_t>> strips;  // diameter, spacing magnitude
  for (int32_t i = 1; i <= CREINSITE.count; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1) continue;
    EXPECT_EQ(r.group, 1);
    strips.emplace_back(r.diameter, std::abs(r.spacing));
  }
  std::sort(strips.begin(), strips.end());
  EXPECT_EQ(strips, (std::vector<std::pair<int32_t, int32_t>>{{12, 200}, {16, 250}, {16, 250}}));
}
