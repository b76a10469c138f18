// The rows a section lists: along the cut within two degrees either way, laid between net lines and
// of more than one bar; through rows by their layout area, the others by their first bounding line.
#include "drawings/section_bars.h"

#include <gtest/gtest.h>

#include <vector>

#include "drawings/section_net.h"

namespace {

constexpr int32_t kSlot = 3;

class SectionBars : public qmtest::SectionNet {
 protected:
  void SetUp() override {
    SectionNet::SetUp();
    crossed_ = upright(3000);
    apart_ = upright(9000);
    qm::CSECTION.crossing_count = 1;
    qm::CSECTION.crossing(1).netline = crossed_;
    cut(-1000, 0, 7000, 0);
  }
  static void cut(float x1, float y1, float x2, float y2) {
    qm::SECTION_RECORD& s = qm::CSECTION.section(kSlot);
    s.cut_start_x = x1;
    s.cut_start_y = y1;
    s.cut_end_x = x2;
    s.cut_end_y = y2;
  }
  // A row of five through bars along x, its first bar on y = y1 and its last on y = y2, x 0..6000.
  static qm::REIN_RECORD& row(int32_t angle = 0, float y1 = -100, float y2 = 100) {
    const int32_t i = ++qm::CREINSITE.count;
    qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
    r = {};
    r.in_use = 1;
    r.placement = 1;
    r.bar_count = 5;
    r.code = static_cast<int8_t>(qm::bar_code(qm::kKindThrough, qm::kLayerTop));
    r.angle = angle;
    float* p = r.site_points;
    qm::site_start_x(p, qm::kSiteFirst) = 0;
    qm::site_end_x(p, qm::kSiteFirst) = 6000;
    qm::site_start_y(p, qm::kSiteFirst) = qm::site_end_y(p, qm::kSiteFirst) = y1;
    qm::site_start_x(p, qm::kSiteLast) = 0;
    qm::site_end_x(p, qm::kSiteLast) = 6000;
    qm::site_start_y(p, qm::kSiteLast) = qm::site_end_y(p, qm::kSiteLast) = y2;
    return r;
  }
  static std::vector<int32_t> listed() {
    qm::GET_SECTION_REINNO(kSlot);
    return {qm::CSECTION.cut_bars, qm::CSECTION.cut_bars + qm::CSECTION.cut_bar_count};
  }
  int32_t crossed_ = 0, apart_ = 0;
};

TEST_F(SectionBars, OnlyRowsAlongTheCutLaidBetweenLinesOfMoreThanOneBarAreListed) {
  struct Case {
    const char* what;
    int32_t angle;
    int place, count, in_use;
    bool listed;
  } cases[] = {
      {"along the cut", 0, 1, 5, 1, true},
      {"1.5 degrees off", 150, 1, 5, 1, true},
      {"1.5 degrees off the reverse", 18150, 1, 5, 1, true},
      {"1.5 degrees short of the reverse", 17850, 1, 5, 1, true},
      {"1.5 degrees below", 35850, 1, 5, 1, true},
      {"3 degrees off", 300, 1, 5, 1, false},
      {"at 45 degrees", 4500, 1, 5, 1, false},
      {"across the cut", 9000, 1, 5, 1, false},
      {"a single bar", 0, 1, 1, 1, false},
      {"a fill (count 0)", 0, 1, 0, 1, true},
      {"an old row of placement 0", 0, 0, 5, 1, true},
      {"a free bar", 0, 2, 5, 1, false},
      {"a column-bottom bar", 0, 3, 5, 1, false},
      {"a free slot", 0, 1, 5, 0, false},
  };
  for (const Case& c : cases) {
    qm::CREINSITE.count = 0;
    qm::REIN_RECORD& r = row(c.angle);
    r.placement = static_cast<int8_t>(c.place);
    r.bar_count = static_cast<int16_t>(c.count);
    r.in_use = static_cast<int8_t>(c.in_use);
    EXPECT_EQ(listed().size(), c.listed ? 1u : 0u) << c.what;
  }
}

TEST_F(SectionBars, AThroughRowIsListedWhenTheCutPassesThroughItsArea) {
  // Area 0..6000 by 0..1000. The cut at 1.5 degrees (tan = 0.02619) from (-1000, 900) enters by the
  // left side at y = 926 and leaves by the top at x = 2818; its ends and midpoint (3000, 1004.7)
  // lie outside: only the two adjacent sides it crosses find it.
  struct Case {
    const char* what;
    float x1, y1, x2, y2;
    bool listed;
  } cases[] = {
      {"clipped at a corner", -1000, 900, 7000, 1109.5f, true},
      {"passing above", -1000, 1100, 7000, 1309.5f, false},
      {"the start inside", 500, 500, 9000, 500, true},
      {"the end inside", -3000, 500, 5000, 500, true},
      {"the midpoint inside, ends outside", -1000, 500, 7000, 500, true},
      {"ending short of it", -5000, 500, -10, 500, false},
  };
  row(0, 0, 1000);
  for (const Case& c : cases) {
    cut(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(listed().size(), c.listed ? 1u : 0u) << c.what;
  }
}

TEST_F(SectionBars, OtherRowsAreListedByTheirFirstBoundingLineOnTheCut) {
  const int8_t support = static_cast<int8_t>(qm::bar_code(qm::kKindSupport, qm::kLayerBottom));
  qm::REIN_RECORD& on = row();
  on.code = support;
  on.first_line = static_cast<int16_t>(crossed_);
  on.second_line = static_cast<int16_t>(apart_);
  qm::REIN_RECORD& off = row();
  off.code = support;
  off.first_line = static_cast<int16_t>(apart_);
  off.second_line = static_cast<int16_t>(crossed_);
  // A through row far from the cut is not listed for its lines.
  qm::REIN_RECORD& far = row(0, 20000, 21000);
  far.first_line = static_cast<int16_t>(crossed_);
  EXPECT_EQ(listed(), (std::vector<int32_t>{1}));
}

TEST_F(SectionBars, TheFirstHundredRowsAreKept) {
  for (int32_t i = 0; i < 105; ++i) row();
  qm::CREINSITE.bar(50).in_use = 0;
  const std::vector<int32_t> got = listed();
  ASSERT_EQ(got.size(), 100u);
  EXPECT_EQ(got.front(), 1);
  EXPECT_EQ(got[49], 51) << "row 50 is not listed and the list runs on";
  EXPECT_EQ(got.back(), 101);
}

}  // namespace
