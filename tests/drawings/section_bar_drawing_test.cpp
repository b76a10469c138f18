// The bars of a dragged section drawn on a net built here: their levels and extents, bends, end
// marks and the formwork shift; and their labels: spacing, uncrossed leaders, pushed descriptions,
// the note table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "drawings/section_bars.h"
#include "drawings/section_crossings.h"
#include "drawings/section_figure.h"
#include "drawings/section_labels.h"
#include "drawings/section_net.h"
#include "drawings/section_pieces.h"

namespace {

using qmp::EntityKind;
using qmtest::kNone;
using qmtest::LineData;
constexpr int32_t kSlot = 2;

class SectionBarDrawing : public qmtest::SectionNet {
 protected:
  void SetUp() override {
    SectionNet::SetUp();
    qm::CREINPARA.bar_circle_radius = 3.0f;                // rc = 300
    qm::CREINPARA.text_sizes[qm::kTextBarLabel] = {2.1f, 3.0f};  // tw 210, th 300
    qm::CSECTION.start_number = 12;
    for (int32_t k = 0; k < qm::kBarLayerCount; ++k) qm::CREINPARA.layers[k].colour = 1 + k;
    // Edges at 0 and 9000; the bottom 200 deeper between 3000 and 6000, the top 200 lower right of
    // 6000 (seen along the cut, whose right is the lines' right).
    upright(0, {.left_top = kNone, .left_bottom = kNone, .label = "1"});
    upright(3000, {.right_bottom = -200, .label = "2"});
    upright(6000, {.left_bottom = -200, .right_top = 400, .label = "3"});
    upright(9000, {.left_top = 400, .right_top = kNone, .right_bottom = kNone, .label = "4"});
    qm::SECTION_RECORD& s = qm::CSECTION.section(kSlot);
    s.cut_start_x = -1000;
    s.cut_end_x = 10000;
    s.in_use = 1;
  }
  static qm::REIN_RECORD& bar(int32_t code, int16_t first, int16_t second) {
    qm::REIN_RECORD& r = qm::CREINSITE.bar(++qm::CREINSITE.count);
    r = {};
    r.in_use = 1;
    r.placement = 1;
    r.bar_count = 5;
    r.code = static_cast<int8_t>(code);
    r.first_line = first;
    r.second_line = second;
    r.grade = 2;
    r.diameter = 16;
    r.spacing = -200;
    r.cover = 40;
    r.start_end[0] = r.far_end[0] = 1;
    return r;
  }
  // Section kSlot at (0, 0) with the rows 1..count listed; the bar lines (type 1, width 2) drawn.
  std::vector<qmp::Entity> draw(int32_t mode) {
    qm::CDRAWPARA.section_bar_option = mode;
    float x[2] = {-1000, 10000}, y[2] = {0, 0};
    qm::GET_INTERFACENETLINEINFORMATION(x[0], y[0], x[1], y[1]);
    qm::CSECTION.cut_bar_count = qm::CREINSITE.count;
    for (int32_t i = 0; i < qm::CREINSITE.count; ++i) qm::CSECTION.cut_bars[i] = i + 1;
    qm::DRAW_QUILLMAR_SECTIONFIGURE_MOVE(kSlot, 0.0f, 0.0f, tx_, ty_, nt_, bx_, by_, nb_);
    clear();
    qm::DRAW_SECTIONREIN(kSlot, 0.0f, 0.0f, tx_, ty_, nt_, bx_, by_, nb_);
    std::vector<qmp::Entity> out;
    for (const qmp::Entity& e : fresh())
      if (e.pen.layer == 1000 && e.pen.tag == 10 * kSlot && e.pen.line_type == 1 && e.pen.width == 2) out.push_back(e);
    return out;
  }
  // The entities drawn since clear().
  void clear() { from_ = drawn().size(); }
  std::vector<qmp::Entity> fresh(int kind = -1) const {
    std::vector<qmp::Entity> out;
    for (size_t i = from_; i < drawn().size(); ++i)
      if (kind < 0 || drawn()[i].kind == static_cast<EntityKind>(kind)) out.push_back(drawn()[i]);
    return out;
  }
  size_t from_ = 0;
  static bool has_line(const std::vector<qmp::Entity>& v, double x1, double y1, double x2, double y2) {
    return std::any_of(v.begin(), v.end(), [&](const qmp::Entity& e) {
      return e.kind == EntityKind::Line && std::fabs(e.x[0] - x1) < 0.5 && std::fabs(e.y[0] - y1) < 0.5 &&
             std::fabs(e.x[1] - x2) < 0.5 && std::fabs(e.y[1] - y2) < 0.5;
    });
  }
  size_t labels() const {
    size_t n = 0;
    for (const qmp::Entity& e : fresh()) n += e.pen.width == 1 && (e.kind == EntityKind::Circle || e.kind == EntityKind::Text);
    return n;
  }
  float tx_[qm::kOutlineTopRoom], ty_[qm::kOutlineTopRoom], bx_[qm::kOutlineBottomRoom], by_[qm::kOutlineBottomRoom];
  int32_t nt_ = 0, nb_ = 0;
};

TEST_F(SectionBarDrawing, BarModeZeroDrawsNothingAndModeFourNoLabels) {
  bar(qm::bar_code(0, qm::kLayerBottom), 2, 3);
  EXPECT_TRUE(draw(0).empty());
  EXPECT_TRUE(fresh().empty());
  EXPECT_FALSE(draw(4).empty());
  EXPECT_EQ(labels(), 0u);
  draw(1);
  EXPECT_GT(labels(), 0u);
}

TEST_F(SectionBarDrawing, ABottomBarBetweenTwoLinesOnTheCutRunsPastThemByItsFirstSegments) {
  // Worked by hand: start line 2 at x 3000, less its start's 300; end line 3 at 6000 plus 500; the
  // bottom right of line 2 is -200, plus the cover 40; the finish bends up 400 at 90 degrees.
  qm::REIN_RECORD& r = bar(qm::bar_code(0, qm::kLayerBottom), 2, 3);
  r.start_end[1] = 300;
  r.far_end[0] = 2;
  r.far_end[1] = 500;
  r.far_end[2] = 400;
  r.far_angles[1] = 9000;
  const auto v = draw(4);
  EXPECT_TRUE(has_line(v, 2700, -160, 6500, -160));
  EXPECT_TRUE(has_line(v, 6500, -160, 6500, 240)) << "the leg upright";
  // The end mark of grade 2 is a stroke from the leg's end.
  EXPECT_TRUE(std::any_of(v.begin(), v.end(), [](const qmp::Entity& e) {
    return e.kind == EntityKind::Line && std::fabs(e.x[0] - 6500) < 0.5 && std::fabs(e.y[0] - 240) < 0.5 &&
           std::fabs(e.y[1] - 240) > 1;
  }));
  // Against the cut (the bar's angle 180), the same bar from the other end.
  r.angle = 18000;
  std::swap(r.first_line, r.second_line);
  std::swap(r.start_end, r.far_end);
  std::swap(r.start_angles, r.far_angles);
  r.start_angles[1] = -9000;
  const auto w = draw(4);
  EXPECT_TRUE(has_line(w, 2700, -160, 6500, -160));
  EXPECT_TRUE(has_line(w, 6500, -160, 6500, 240));
}

TEST_F(SectionBarDrawing, LevelsOfTopBarsAndTheFormworkShift) {
  // A support top bar at line 3, where the top steps from 600 down to 400: under the lower top.
  bar(qm::bar_code(qm::kKindSupport, qm::kLayerTop), 3, 3).cover = 50;
  // A through top bar with neither line on the cut: the whole section, H1 - cover = 600 - 40.
  bar(qm::bar_code(0, qm::kLayerTop), 0, 0);
  auto v = draw(4);
  EXPECT_TRUE(has_line(v, 6000, 350, 6000, 350) || std::any_of(v.begin(), v.end(), [](const qmp::Entity& e) {
                return std::fabs(e.y[0] - 350) < 0.5 && std::fabs(e.y[1] - 350) < 0.5;
              }));
  EXPECT_TRUE(has_line(v, 0, 560, 9000, 560));
  // The formwork apart: D1 + H1 + 2000 = 200 + 600 + 2000 higher.
  qm::CSECTION.formwork_only = 1;
  v = draw(4);
  EXPECT_TRUE(has_line(v, 0, 3360, 9000, 3360));
}

class SectionLabels : public SectionBarDrawing {};

TEST_F(SectionLabels, LabelsFollowTheOutlineSpacedAndUncrossed) {
  const float ox[2] = {0, 9000}, oy[2] = {600, 600};
  {
    // Two points 1 mm apart: 4.2 S apart after spacing, on the row 2d = 500 above the outline.
    const float bx[2] = {1000, 1001}, by[2] = {550, 550};
    float lx[2] = {1000, 1001}, ly[2] = {900, 900};
    qm::ADJUST_LABELCODESITE(ox, oy, 2, 2, bx, by, lx, ly, 1);
    EXPECT_GE(lx[1] - lx[0], 420.0f - 0.01f);
    EXPECT_FLOAT_EQ(ly[0], 1100);
  }
  {
    // Leaders that cross are exchanged.
    const float bx[2] = {1000, 1500}, by[2] = {550, 550};
    float lx[2] = {1600, 900}, ly[2] = {900, 900};
    qm::ADJUST_LABELCODESITE(ox, oy, 2, 2, bx, by, lx, ly, 1);
    EXPECT_LT(lx[0], lx[1]);
  }
  {
    // Outside the outline the starting row stays.
    const float bx[1] = {12000}, by[1] = {550};
    float lx[1] = {12000}, ly[1] = {900};
    qm::ADJUST_LABELCODESITE(ox, oy, 2, 1, bx, by, lx, ly, 1);
    EXPECT_FLOAT_EQ(ly[0], 900);
  }
}

TEST_F(SectionLabels, TheUncrossingOfManyLeadersEnds) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> at(0, 9000);
  const float ox[2] = {0, 9000}, oy[2] = {600, 600};
  float bx[200], by[200], lx[200], ly[200];
  for (int i = 0; i < 200; ++i) {
    bx[i] = at(random);
    by[i] = 500 - at(random) / 100;
    lx[i] = at(random);
    ly[i] = 900;
  }
  qm::ADJUST_LABELCODESITE(ox, oy, 2, 200, bx, by, lx, ly, 1);
  SUCCEED();
}

TEST_F(SectionLabels, CloseDescriptionsPushTheSecondNotTheThird) {
  for (int i = 0; i < 3; ++i) bar(qm::bar_code(0, qm::kLayerTop), 0, 0);
  qm::CSECTION.cut_bar_count = 3;
  for (int32_t i = 0; i < 3; ++i) qm::CSECTION.cut_bars[i] = i + 1;
  qm::CDRAWPARA.section_bar_option = 3;
  // Descriptions of 7 characters ("B16@200") closer than 7 x tw = 1470 apart; the bars right below.
  const int32_t j[3] = {1, 2, 3};
  const float bx[3] = {1000, 1500, 2000}, by[3] = {500, 500, 500}, lx[3] = {1000, 1500, 2000}, ly[3] = {1100, 1100, 1100};
  qm::LABEL_REINCODE(3, j, bx, by, lx, ly, 1, 0.0f);
  const auto texts = drawn(EntityKind::Text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_FLOAT_EQ(texts[0].y[0], 1100);
  EXPECT_NEAR(texts[1].y[0], 1100 + 1.8 * 300, 0.01) << "pushed away from its bar";
  EXPECT_FLOAT_EQ(texts[2].y[0], 1100) << "not pushed after a pushed one";
  EXPECT_EQ(static_cast<unsigned char>(texts[0].text[0]), 131u) << "the grade byte of grade 2";
  EXPECT_EQ(texts[0].text.substr(1), "16@200");
}

TEST_F(SectionLabels, TheNoteTableMergesEqualDescriptions) {
  for (int i = 0; i < 5; ++i) bar(qm::bar_code(0, qm::kLayerTop), 0, 0);
  qm::CSECTION.cut_bar_count = 5;
  for (int32_t i = 0; i < 5; ++i) qm::CSECTION.cut_bars[i] = i + 1;
  const int32_t j[10] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
  qm::DRAW_REINCODE_NOTE(10, j, 10000, 0, 20000, 300, 210);
  const auto texts = drawn(EntityKind::Text);
  size_t descriptions = 0, titles = 0;
  for (const auto& t : texts) {
    descriptions += t.text.find('@') != std::string::npos;
    titles += t.text == qm::GBK("12-12钢筋:");
  }
  EXPECT_EQ(descriptions, 1u);
  EXPECT_EQ(titles, 1u);
  EXPECT_EQ(drawn(EntityKind::Circle).size(), 5u);
  // The column's frame (bottom, two sides and the divider) and the one row's top line.
  EXPECT_EQ(drawn(EntityKind::Line).size(), 4u + 1u);
  // Text so large that no row fits: one row a column.
  clear();
  qm::DRAW_REINCODE_NOTE(10, j, 1000, 900, 20000, 300, 210);
  EXPECT_EQ(fresh(static_cast<int>(EntityKind::Circle)).size(), 5u);
}

}  // namespace
