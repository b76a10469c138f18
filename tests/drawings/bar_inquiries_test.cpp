// The checks of laid bars on the example raft with bars (tests/fixtures/demo_bars.h): the mark check
// through its layer, kind and direction filters and its tolerance, the pick check of a retracted
// group, the three table modes, a check naming more rows than its lists hold; and the copy of a bar
// or a group into the layout state.
#include "drawings/bar_inquiries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "bars/bar_copy.h"
#include "bars/bar_picking.h"
#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "blocks/reintable_block.h"
#include "dialogs/reintable_viewer.h"
#include "drawings/inquiry_schedule.h"
#include "fixtures/demo_raft_session.h"
#include "slabfile/schedule_files.h"

namespace {

using namespace qm;

class BarInquiries : public qmtest::DemoRaftSession {
 protected:
  BarInquiries() : DemoRaftSession(host_here_) {}

  void SetUp() override {
    DemoRaftSession::SetUp();
    // The checks write "Inquire.TAB" where they run: in the project, never where another test runs.
    in_project_ = std::make_unique<qmtest::CurrentDir>(project_.path());
    // The fixture's rows: 1 top X, 2 top Y, 3 top support bars, 4 bottom X, 5 bottom Y of the
    // retracted group 5, 6 the free bar on top, 7 the column-bottom row.
    ASSERT_EQ(CREINSITE.bar(3).code, 11);
    ASSERT_EQ(CREINSITE.bar(6).code, 21);
    ASSERT_EQ(CREINSITE.bar(5).shown, 0);
    for (int32_t i = 1; i <= 7; ++i) CREINSITE.bar(i).mark = 4.0f;
    // Two more top X rows, marked 4.1 and 4.02.
    CREINSITE.bar(8) = CREINSITE.bar(1);
    CREINSITE.bar(8).mark = 4.1f;
    CREINSITE.bar(9) = CREINSITE.bar(1);
    CREINSITE.bar(9).mark = 4.02f;
    CREINSITE.count = 9;
  }

  std::vector<int16_t> listed() const {
    std::vector<int16_t> out;
    for (int32_t k = 0; k < CLAYREIN.picked_bar_count; ++k) {
      EXPECT_EQ(CEDITSTACK.picked_second[k], kPickedBar);
      out.push_back(CEDITSTACK.picked_first[k]);
    }
    return out;
  }

  size_t highlighted() const {
    size_t n = 0;
    for (const qmp::Entity& e : host_here_.current_figure().entities) n += e.pen.layer == CLAYREIN.highlight_layer;
    return n;
  }

  // The rows "Inquire.TAB" holds, as (count of bars, straight length) pairs.
  static std::vector<std::pair<int32_t, int32_t>> inquiry_rows() {
    const int32_t kept = CREINTABLE.row_count;
    int32_t inquiry = 0;
    READ_REINTABLEDATA(inquiry);
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t i = 1; i <= CREINTABLE.row_count; ++i)
      out.emplace_back(CREINTABLE.row(i).bar_count, CREINTABLE.row(i).straight_length);
    CREINTABLE.row_count = kept;
    return out;
  }
  // The rows the inquiry schedule of SLOTS holds, formed here on its own; the file as it was after.
  static std::vector<std::pair<int32_t, int32_t>> rows_of(const std::vector<int16_t>& slots) {
    namespace fs = std::filesystem;
    const bool had = fs::exists("Inquire.TAB");
    if (had) fs::copy_file("Inquire.TAB", "Inquire.TAB.kept", fs::copy_options::overwrite_existing);
    const auto bars = std::make_unique<ReinSiteBlock>(CREINSITE);
    FORM_INQUIRE_REINTABLE(slots.data(), static_cast<int32_t>(slots.size()));
    const auto rows = inquiry_rows();
    CREINSITE = *bars;
    if (had) fs::rename("Inquire.TAB.kept", "Inquire.TAB");
    return rows;
  }

  qmp::HeadlessGraphics host_here_;
  std::unique_ptr<qmtest::CurrentDir> in_project_;
};

TEST_F(BarInquiries, TheMarkCheckTakesTheRowsOfTheMarkOnTheLayerThroughTheFilters) {
  struct Case {
    const char* what;
    int32_t layer, kind_filter, direction_filter;
    float mark;
    std::vector<int16_t> rows;
  } cases[] = {
      {"top, no filter: not 4.1, 4.02, the bottom rows or a retracted group's", 1, 0, 0, 4.0f, {1, 2, 3, 6}},
      {"support bars only", 1, 2, 0, 4.0f, {3}},
      {"through bars only", 1, 1, 0, 4.0f, {1, 2}},
      {"free bars only", 1, 3, 0, 4.0f, {6}},
      {"Y rows only", 1, 0, 2, 4.0f, {2}},
      {"X rows only", 1, 0, 1, 4.0f, {1, 3, 6}},
      {"4.1", 1, 0, 0, 4.1f, {8}},
      {"4.02", 1, 0, 0, 4.02f, {9}},
      {"within 0.01", 1, 0, 0, 4.105f, {8}},
      {"bottom: row 5 of the retracted group is not searched", 2, 0, 0, 4.0f, {4, 7}},
      {"no row of the mark", 1, 0, 0, 5.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLAYREIN.kind_filter = c.kind_filter;
    CLAYREIN.direction_filter = c.direction_filter;
    CLAYREIN.check_table_mode = 1;
    for (int32_t i = 1; i <= 9; ++i) CREINSITE.bar(i).drawing_number = 0.0f;
    CFG_CLEARLAYER(CLAYREIN.highlight_layer);
    const std::string before = script_.transcript();
    float mark = c.mark;
    SHOW_INQUIRE_SETTING_REINCODE(c.layer, mark, CEDITSTACK.picked_first, CEDITSTACK.picked_second);
    const std::string run = script_.transcript().substr(before.size());
    EXPECT_EQ(listed(), c.rows);
    for (int32_t i = 1; i <= 9; ++i) {
      const bool found = std::find(c.rows.begin(), c.rows.end(), i) != c.rows.end();
      EXPECT_FLOAT_EQ(CREINSITE.bar(i).drawing_number, found ? CREINSITE.bar(i).mark : 0.0f) << i;
    }
    // Per row its pick segment and at least one bar of its copy.
    EXPECT_GE(highlighted(), 2 * c.rows.size());
    if (c.rows.empty()) {
      EXPECT_EQ(highlighted(), 0u);
      EXPECT_EQ(run.find("Inquire.TAB"), std::string::npos) << run;
      continue;
    }
    EXPECT_NE(run.find("Inquire.TAB"), std::string::npos) << run;
    EXPECT_EQ(inquiry_rows(), rows_of(c.rows));
    EXPECT_TRUE(reintable_viewer_shown());
    CLOSE_REINTABLE_WND();
    EXPECT_EQ(host_here_.store_mode(), 1) << "the store mode as it was";
  }
}

TEST_F(BarInquiries, TableModeZeroOnlyHighlightsAndTwoPlacesTheScheduleOnTheDrawing) {
  CLAYREIN.check_table_mode = 0;
  float mark = 4.0f;
  std::string before = script_.transcript();
  SHOW_INQUIRE_SETTING_REINCODE(1, mark, CEDITSTACK.picked_first, CEDITSTACK.picked_second);
  std::string run = script_.transcript().substr(before.size());
  EXPECT_EQ(CLAYREIN.picked_bar_count, 4);
  EXPECT_GT(highlighted(), 0u);
  EXPECT_EQ(run.find("Inquire.TAB"), std::string::npos) << run;
  EXPECT_FALSE(reintable_viewer_exists());

  // Mode 2: the placement of the inquiry schedule starts (Esc places none); no viewer. Until the
  // inquiry schedule is formed, "Inquire.TAB" holds one row written here.
  const qmtest::CurrentDir in_project(project_.path());
  CREINTABLE.row_count = 1;
  CREINTABLE.row(1) = REINTABLE_ROW{};
  int32_t inquiry = 0;
  WRITE_REINTABLEDATA(inquiry);
  CLAYREIN.check_table_mode = 2;
  answers({"esc"});
  before = script_.transcript();
  SHOW_INQUIRE_SETTING_REINCODE(1, mark, CEDITSTACK.picked_first, CEDITSTACK.picked_second);
  run = script_.transcript().substr(before.size());
  EXPECT_EQ(inquiry_rows(), rows_of({1, 2, 3, 6})) << run;
  EXPECT_FALSE(reintable_viewer_exists());
}

TEST_F(BarInquiries, APickedRetractedGroupIsListedRowByRowAndDrawnRetractedAgain) {
  // Group 5 of five rows: row 5 and four more of the group, all retracted.
  for (int32_t i = 10; i <= 13; ++i) {
    CREINSITE.bar(i) = CREINSITE.bar(5);
    CREINSITE.bar(i).drawing_number = 0.0f;
  }
  CREINSITE.count = 13;
  CLAYREIN.check_table_mode = 1;
  answers({"point 9150 15000", "end"});
  const std::string before = script_.transcript();
  const int32_t bottom = 2, target = 7;
  SNAP_INQUIRE_REINNO(bottom, target, CEDITSTACK.picked_first, CEDITSTACK.picked_second);
  const std::string run = script_.transcript().substr(before.size());
  ASSERT_EQ(CLAYREIN.picked_bar_count, 1);
  EXPECT_EQ(CEDITSTACK.picked_first[0], 5);
  EXPECT_EQ(CEDITSTACK.picked_second[0], kPickedGroup);
  EXPECT_EQ(inquiry_rows(), rows_of({5, 10, 11, 12, 13})) << run;
  EXPECT_EQ(CLAYREIN.current_group, 5);
  for (int32_t i : {5, 10, 11, 12, 13}) {
    EXPECT_EQ(CREINSITE.bar(i).shown, 0) << "retracted again: " << i;
    EXPECT_FLOAT_EQ(CREINSITE.bar(i).drawing_number, CREINSITE.bar(i).mark) << "the bar pages' check";
  }
  EXPECT_GE(highlighted(), 10u);
}

TEST_F(BarInquiries, NothingPickedChecksNothing) {
  answers({"end"});
  const std::string before = script_.transcript();
  const int32_t top = 1, target = 7;
  SNAP_INQUIRE_REINNO(top, target, CEDITSTACK.picked_first, CEDITSTACK.picked_second);
  const std::string run = script_.transcript().substr(before.size());
  EXPECT_EQ(CLAYREIN.picked_bar_count, 0);
  EXPECT_EQ(run.find("Inquire.TAB"), std::string::npos) << run;
  EXPECT_EQ(highlighted(), 0u);
}

// More rows of the mark than the check list holds, and a group of more rows than the pick check's
// list: both stop at 2000 rows and write nothing past their lists.
TEST_F(BarInquiries, AChecksListStopsAt2000Rows) {
  for (int32_t i = 10; i <= kMaxBars; ++i) {
    CREINSITE.bar(i) = CREINSITE.bar(5);  // group 5's rows, retracted
  }
  for (int32_t i = 10; i <= 2100; ++i) {
    CREINSITE.bar(i).shown = 1;  // these stand as separate rows of mark 4.0 on the bottom
    CREINSITE.bar(i).group = 0;
  }
  CREINSITE.count = kMaxBars;
  CLAYREIN.check_table_mode = 0;
  float mark = 4.0f;
  const int32_t bottom = 2;
  SHOW_INQUIRE_SETTING_REINCODE(bottom, mark, CEDITSTACK.picked_first, CEDITSTACK.picked_second);
  EXPECT_EQ(CLAYREIN.picked_bar_count, kInquiryRoom);
  EXPECT_EQ(CEDITSTACK.picked_first[kInquiryRoom - 1], 2007) << "rows 4, 7 and 10 on";
  EXPECT_FLOAT_EQ(CREINSITE.bar(2100).drawing_number, 0.0f) << "a row past the list is not taken";

  // Group 5 of 2992 rows, picked.
  for (int32_t i = 10; i <= 2100; ++i) {
    CREINSITE.bar(i).shown = 0;
    CREINSITE.bar(i).group = 5;
  }
  CLAYREIN.check_table_mode = 1;
  answers({"point 9150 15000", "end"});
  const std::string before = script_.transcript();
  const int32_t target = 7;
  SNAP_INQUIRE_REINNO(bottom, target, CEDITSTACK.picked_first, CEDITSTACK.picked_second);
  const std::string run = script_.transcript().substr(before.size());
  // Row 5 and rows 10 to 2008: the 2000th row is the last.
  std::vector<int16_t> first_rows = {5};
  for (int16_t i = 10; i <= 2008; ++i) first_rows.push_back(i);
  EXPECT_EQ(inquiry_rows(), rows_of(first_rows)) << run.substr(0, 300);
  std::vector<int16_t> one_more = first_rows;
  one_more.push_back(2009);
  EXPECT_NE(rows_of(one_more), rows_of(first_rows)) << "the 2001st row would show";
  for (int32_t i : {5, 10, 2008, 2009, kMaxBars}) EXPECT_EQ(CREINSITE.bar(i).shown, 0) << "retracted again: " << i;
}

TEST_F(BarInquiries, TheCopyLoadsTheItemPickedOnAnyLayer) {
  struct Case {
    const char* what;
    const char* pick;
    int32_t kind, code;
    bool group;
    int32_t n;
  } cases[] = {
      {"the retracted bottom group 5", "point 9150 15000", kCopiedThrough, 2, true, 5},
      {"the top support row 3", "point 6000 9000", kCopiedSupport, 11, false, 3},
      {"the free bar", "point 14500 14200", kCopiedFree, 21, false, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLAYREIN.support_values[0] = CLAYREIN.support_values[1] = 7;
    CLAYREIN.current_group = 9;
    answers({c.pick});
    int32_t code = 0, kind = 0;
    COPY_QUILLMAR_REIN(code, kind);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(code, c.code);
    const LayReinBlock& s = CLAYREIN;
    auto same = [&](const auto& item) {
      EXPECT_EQ(s.grade, item.grade);
      EXPECT_EQ(s.diameter, item.diameter);
      EXPECT_EQ(s.spacing, item.spacing);
      EXPECT_EQ(s.bar_count, item.bar_count);
      EXPECT_EQ(s.offset, item.offset);
      EXPECT_FLOAT_EQ(s.group_mark, item.mark);
      EXPECT_FLOAT_EQ(s.angle, static_cast<float>(item.angle * 0.01));
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s.end_sizes[k], item.start_end[k + 1]);
        EXPECT_EQ(s.end_sizes[k + 3], item.start_angles[k]);
        EXPECT_EQ(s.end_sizes[k + 6], item.far_end[k + 1]);
        EXPECT_EQ(s.end_sizes[k + 9], item.far_angles[k]);
      }
    };
    if (c.group) same(CMOTHERREIN.group(c.n));
    else same(CREINSITE.bar(c.n));
    EXPECT_EQ(s.support_values[0], 0);
    EXPECT_EQ(s.support_values[1], 0);
    EXPECT_EQ(s.current_group, 0);
  }
  // Nothing picked: kind 0 and the code as it came.
  answers({"end"});
  int32_t code = 3, kind = 9;
  COPY_QUILLMAR_REIN(code, kind);
  EXPECT_EQ(kind, kCopiedNothing);
  EXPECT_EQ(code, 3);
}

}  // namespace
