// Numbering and drawing the whole working drawing on the square net of working_net.h: the marks by
// pass order, group pieces, user numbers and their conflicts, numbering without drawing, groups left
// without members, and the schedule file written at the end. Expected marks worked by hand from the
// layouts below.
#include "drawings/working_drawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "blocks/reintable_block.h"
#include "drawings/working_bar.h"
#include "drawings/working_groups.h"
#include "fixtures/test_paths.h"
#include "platform/host/figure_dump.h"
#include "platform/host/graphics.h"
#include "platform/ui_script.h"
#include "tests/drawings/working_net.h"

namespace {

using namespace qm;
using qmp::Entity;
using qmp::EntityKind;

class WorkingDrawing : public qmtest::WorkingNet {
 protected:
  void SetUp() override {
    WorkingNet::SetUp();
    in_project_ = std::make_unique<qmtest::CurrentDir>(project_.path());
    CLAPPARA.lap_count_switch = 1;
    CFG_STOREMODE(1);
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    qmp::set_trace_host_operations(false);
    in_project_.reset();
    WorkingNet::TearDown();
  }

  // The working record stored in SLOT as a separate bar with user number NUMBER.
  static REIN_RECORD& store(int32_t slot, float number) {
    CREINSITE.working.mark = number;
    CREINSITE.bar(slot) = CREINSITE.working;
    CREINSITE.count = std::max(CREINSITE.count, slot);
    return CREINSITE.bar(slot);
  }
  // Y bars between lines 3 and 4 westwards from node 3, the first at OFFSET from x = 6000; of
  // diameter 14, so that they are not of the kind of the X bars.
  static REIN_RECORD& y_bars(int8_t code, int16_t n, int32_t offset) {
    REIN_RECORD& w = between(code, n, offset);
    w.diameter = 14;
    w.first_line = 3;
    w.second_line = 4;
    w.ref_node = 3;
    w.angle = 9000;
    return w;
  }
  // Group G of CODE and ANGLE, collapsed, with the rows FIRST..LAST as its members.
  static MOTHER_RECORD& collapsed_group(int32_t g, int8_t code, int32_t angle, int32_t first, int32_t last) {
    MOTHER_RECORD& m = CMOTHERREIN.group(g);
    m = MOTHER_RECORD{};
    m.in_use = 1;
    m.code = code;
    m.angle = angle;
    m.drawn = 1;
    m.content_label_style = 1;
    CMOTHERREIN.count = std::max(CMOTHERREIN.count, g);
    for (int32_t s = first; s <= last; ++s) {
      CREINSITE.bar(s).group = static_cast<int16_t>(g);
      CREINSITE.bar(s).shown = 0;
    }
    return m;
  }

  static void draw(int32_t all) { DRAW_QUILLMAR_WORKINGREINSITE(all); }
  // No bars and no groups, for the next case of a table.
  static void no_bars() {
    reset_CREINSITE();
    reset_CMOTHERREIN();
  }
  static float mark_of(int32_t slot) { return CREINSITE.bar(slot).drawing_number; }
  static size_t polylines_tagged(int32_t slot) {
    size_t n = 0;
    for (const Entity& e : of(EntityKind::Polyline)) n += e.pen.tag == bar_entity_tag(slot);
    return n;
  }
  // The numbers written in the mark circles (LABELR's texts) with the tag of SLOT.
  static std::vector<std::string> circled(int32_t slot) {
    std::vector<std::string> out;
    for (const Entity& e : drawn())
      if (e.kind == EntityKind::Text && e.pen.tag == bar_entity_tag(slot) && e.text.find('@') == std::string::npos &&
          e.text.size() < 6 && !e.text.empty() && (e.text[0] >= '0' && e.text[0] <= '9'))
        out.push_back(e.text);
    return out;
  }
  std::vector<unsigned char> schedule_file() const {
    std::ifstream in(project_ / "Quillmar.TAB", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string figure_dump() const {
    const qmp::HeadlessGraphics& g = qmp::headless_graphics();
    std::string error;
    const std::filesystem::path p = project_ / "figure.txt";
    EXPECT_TRUE(qmp::write_dump(g.current_figure(), nullptr, g.layers(), p.string(), error)) << error;
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  qmtest::ScratchDir project_;
  std::unique_ptr<qmtest::CurrentDir> in_project_;
  qmtest::ScriptedAnswers script_;
};

// Layouts of every pass, in slot order against the pass order: the marks follow the passes (top X,
// top Y, middle X, middle Y, bottom X, bottom Y), not the slots; a group takes the number after the
// highest mark of its pass and its three kinds of members the pieces under it.
TEST_F(WorkingDrawing, MarksFollowThePassOrderAndGroupsNumberTheirPieces) {
  y_bars(2, 5, 500);  // slot 1 bottom Y
  store(1, 0);
  between(3, 5, 1000);  // slot 2 middle X
  store(2, 0);
  between(1, 5, 2000);  // slot 3 top X
  store(3, 0);
  y_bars(1, 5, 1000);  // slot 4 top Y
  store(4, 0);
  // Slots 5 to 7: a collapsed top X group of three members, the third of the kind of the first
  // (each member's far end sets its kind): pieces 1, 2, 1.
  const int16_t far[3] = {300, 500, 300};
  for (int32_t k = 0; k < 3; ++k) {
    REIN_RECORD& w = between(1, 3, 3000 + 800 * k);
    w.far_end[1] = far[k];
    store(5 + k, 0);
  }
  collapsed_group(1, 1, 0, 5, 7);
  draw(1);

  // Top X: slot 3 is 1; the group 2 with members 2.1, 2.2, 2.1. Top Y: slot 4 is 3. Middle X: 4.
  // Bottom Y: 5.
  EXPECT_FLOAT_EQ(mark_of(3), 1.0f);
  EXPECT_FLOAT_EQ(CMOTHERREIN.group(1).mark, 2.0f);
  EXPECT_FLOAT_EQ(mark_of(5), 2.1f);
  EXPECT_FLOAT_EQ(mark_of(6), 2.2f);
  EXPECT_FLOAT_EQ(mark_of(7), 2.1f);
  EXPECT_FLOAT_EQ(CREINSITE.bar(7).mark, 1.0f) << "the piece number in the user-number field";
  EXPECT_FLOAT_EQ(mark_of(4), 3.0f);
  EXPECT_FLOAT_EQ(mark_of(2), 4.0f);
  EXPECT_FLOAT_EQ(mark_of(1), 5.0f);

  // One drawing of every separate bar; the members are drawn only as the group's one bar.
  for (int32_t slot : {1, 2, 3, 4}) EXPECT_EQ(polylines_tagged(slot), 1u) << "slot " << slot;
  EXPECT_EQ(polylines_tagged(5) + polylines_tagged(6) + polylines_tagged(7), 1u);

  // The schedule of the whole drawing: one row per mark, in ascending order, pieces 2.1 merged twice.
  ASSERT_EQ(CREINTABLE.row_count, 6);
  const float marks[6] = {1.0f, 2.1f, 2.2f, 3.0f, 4.0f, 5.0f};
  for (int32_t i = 1; i <= 6; ++i) EXPECT_FLOAT_EQ(CREINTABLE.row(i).mark, marks[i - 1]) << "row " << i;
  EXPECT_EQ(CREINTABLE.row(2).bar_count, 6) << "two members of three bars";
  EXPECT_EQ(schedule_file().size(), 12u + 6u * 488u) << "a count record and six framed rows";
  EXPECT_FALSE(qmp::headless_graphics().layer_on(CLAYREIN.hidden_layer));
}

// Ten pieces or more count in hundredths; a hundred pieces reach the next group's number, which the
// prompt line says.
TEST_F(WorkingDrawing, GroupsOfTenPiecesCountInHundredthsAndOfAHundredWarn) {
  struct Case {
    int32_t pieces;
    float last;
    bool warned;
  } cases[] = {{9, 1.9f, false}, {12, 1.12f, false}, {100, 2.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pieces);
    no_bars();
    for (int32_t k = 0; k < c.pieces; ++k) {
      REIN_RECORD& w = between(1, 1, 100 + 50 * k);
      w.far_end[1] = static_cast<int16_t>(300 + 10 * k);
      store(k + 1, 0);
    }
    collapsed_group(1, 1, 0, 1, c.pieces);
    draw(0);
    EXPECT_FLOAT_EQ(mark_of(1), c.pieces < 10 ? 1.1f : 1.01f);
    EXPECT_FLOAT_EQ(mark_of(c.pieces), c.last);
    EXPECT_EQ(script_.shows("警告: 钢筋组的分段数超过99, 分段编号与下一组编号重叠 !"), c.warned);
  }
}

// With user numbers, bars numbered 3 that differ in diameter are one conflict: the prompt shows it
// in tenths (30) while the first pair is highlighted, and both are drawn as 3 in one row that takes
// the sizes of the first bar met.
TEST_F(WorkingDrawing, UserNumbersOfDifferentBarsAreShownAndStillDrawn) {
  between(1, 5, 1000);
  store(1, 3.0f);
  between(1, 5, 2500).diameter = 20;
  store(2, 3.0f);
  y_bars(1, 5, 1000);
  store(3, 7.0f);
  CREINPARA.marks_by_user = 1;
  qmp::set_trace_host_operations(true);
  script_.answer("dialog ok");
  draw(1);

  const std::string t = script_.transcript();
  const size_t prompt = t.find("dialog \"提示\"");
  ASSERT_NE(prompt, std::string::npos) << t;
  EXPECT_NE(t.find("用户给定的同钢筋号、不同值的有：\\n 3", prompt), std::string::npos) << t.substr(prompt, 400);
  // Highlighted on the highlight layer before the prompt, taken away after it.
  const std::string highlight = "host CFG_PEN(" + std::to_string(CLAYREIN.highlight_layer) + ", 0, ";
  const size_t lit = t.rfind(highlight, prompt);
  ASSERT_NE(lit, std::string::npos);
  EXPECT_NE(t.find("host CFG_LINE(", lit), std::string::npos);
  EXPECT_NE(t.find("host CFG_CLEARLAYER(" + std::to_string(CLAYREIN.highlight_layer) + ")", prompt),
            std::string::npos);

  EXPECT_FLOAT_EQ(mark_of(1), 3.0f);
  EXPECT_FLOAT_EQ(mark_of(2), 3.0f);
  EXPECT_FLOAT_EQ(mark_of(3), 7.0f);
  EXPECT_EQ(circled(1), std::vector<std::string>{"3"});
  EXPECT_EQ(circled(2), std::vector<std::string>{"3"});
  ASSERT_EQ(CREINTABLE.row_count, 2);
  EXPECT_EQ(CREINTABLE.row(1).diameter, 16) << "the row of 3 has the first bar's sizes";
  EXPECT_EQ(CREINTABLE.row(1).bar_count, 10);
  EXPECT_EQ(CREINPARA.marks_by_user, 1);
}

// Under user numbers the drawing pass runs a second time; the piece numbers of the groups stay as the
// start of the drawing worked them out.
TEST_F(WorkingDrawing, UserNumbersKeepThePieceNumbersOfTheGroups) {
  const int16_t far[3] = {300, 500, 700};
  for (int32_t k = 0; k < 3; ++k) {
    between(1, 3, 1000 + 800 * k).far_end[1] = far[k];
    store(1 + k, 0);
  }
  collapsed_group(1, 1, 0, 1, 3);
  CREINPARA.marks_by_user = 1;
  draw(1);
  for (int32_t k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(CREINSITE.bar(1 + k).mark, static_cast<float>(k + 1)) << "piece of member " << k + 1;
    EXPECT_FLOAT_EQ(mark_of(1 + k), 1.0f + 0.1f * static_cast<float>(k + 1));
  }
}

// Under either switch every separate bar and every collapsed group stands once in the figure: one
// bar line and one mark circle each (under user numbers the drawing pass runs twice, and the first
// run only merges).
TEST_F(WorkingDrawing, EveryBarAndEveryCollapsedGroupIsDrawnOnce) {
  for (const int32_t user_numbers : {0, 1}) {
    SCOPED_TRACE(user_numbers);
    no_bars();
    y_bars(2, 5, 1000);
    store(1, 7.0f);
    for (int32_t k = 0; k < 3; ++k) {
      between(1, 3, 1000 + 800 * k);
      store(2 + k, 0);
    }
    collapsed_group(1, 1, 0, 2, 4);
    CREINPARA.marks_by_user = user_numbers;
    draw(1);
    EXPECT_EQ(polylines_tagged(1), 1u);
    EXPECT_EQ(circled(1).size(), 1u);
    size_t lines = 0, circles = 0;
    for (int32_t slot : {2, 3, 4}) {
      lines += polylines_tagged(slot);
      circles += circled(slot).size();
    }
    EXPECT_EQ(lines, 1u) << "the group's one bar";
    EXPECT_EQ(circles, 1u);
  }
}

// Numbering alone changes the marks and nothing else: the figure and "Quillmar.TAB" stay byte for
// byte as the last drawing left them, and the engineer's switch comes back.
TEST_F(WorkingDrawing, NumberingAloneChangesOnlyTheMarks) {
  for (const int32_t user_numbers : {0, 1}) {
    SCOPED_TRACE(user_numbers);
    no_bars();
    between(1, 5, 1000);
    store(1, 4.0f);
    y_bars(2, 5, 1000);
    store(2, 9.0f);
    CREINPARA.marks_by_user = user_numbers;
    draw(1);
    const std::string figure = figure_dump();
    const std::vector<unsigned char> file = schedule_file();
    ASSERT_FALSE(file.empty());
    const float first = mark_of(1), second = mark_of(2);
    CREINSITE.bar(1).drawing_number = CREINSITE.bar(2).drawing_number = 0.0f;

    draw(0);
    EXPECT_FLOAT_EQ(mark_of(1), 1.0f) << "numbered in pass order";
    EXPECT_FLOAT_EQ(mark_of(2), 2.0f);
    EXPECT_EQ(first, user_numbers == 1 ? 4.0f : 1.0f);
    EXPECT_EQ(second, user_numbers == 1 ? 9.0f : 2.0f);
    EXPECT_EQ(figure_dump(), figure);
    EXPECT_EQ(schedule_file(), file);
    EXPECT_EQ(CREINPARA.marks_by_user, user_numbers);
    EXPECT_EQ(CLAYREIN.drawing_scope, 0);
    EXPECT_EQ(CLAYREIN.direction_filter, 0);
  }
}

// A group whose members were all deleted is dropped; one whose members carry no piece number yet
// (the piece numbers were not worked out, as while a bar command runs) keeps its plain number.
TEST_F(WorkingDrawing, AGroupWithoutMembersIsDroppedAndOneWithoutPiecesKeepsItsNumber) {
  between(1, 3, 1000);
  store(1, 0);
  between(1, 3, 2000);
  store(2, 0);
  collapsed_group(1, 1, 0, 1, 1);
  collapsed_group(2, 1, 0, 2, 2);
  CREINSITE.bar(1).in_use = 0;
  CDRAWPARA.bar_command_switch = 1;
  draw(1);
  EXPECT_EQ(CMOTHERREIN.group(1).in_use, 0);
  EXPECT_EQ(CMOTHERREIN.group(2).in_use, 1);
  EXPECT_FLOAT_EQ(CMOTHERREIN.group(2).mark, 1.0f);
  EXPECT_FLOAT_EQ(mark_of(2), 1.0f);
  EXPECT_EQ(polylines_tagged(2), 1u) << "drawn as the group";
}

// Opened for a routine, a group shows every member as a bar of its own, each with its own mark.
TEST_F(WorkingDrawing, AnOpenedGroupShowsEachMemberWithItsOwnMark) {
  const int16_t far[2] = {300, 500};
  for (int32_t k = 0; k < 2; ++k) {
    between(1, 3, 1000 + 800 * k).far_end[1] = far[k];
    store(1 + k, 0);
  }
  collapsed_group(1, 1, 0, 1, 2);
  const ExpandedGroups opened;
  draw(1);
  EXPECT_EQ(polylines_tagged(1), 1u);
  EXPECT_EQ(polylines_tagged(2), 1u);
  EXPECT_EQ(circled(1), std::vector<std::string>{"1"});
  EXPECT_EQ(circled(2), std::vector<std::string>{"2"});
}

// Without bars there is only the warning: nothing is cleared and the schedule file stays.
TEST_F(WorkingDrawing, WithoutBarsOnlyAWarning) {
  std::ofstream(project_ / "Quillmar.TAB") << "kept";
  CREINPARA.marks_by_user = 1;
  draw(1);
  EXPECT_TRUE(script_.shows("警告: 无钢筋信息!"));
  EXPECT_EQ(schedule_file(), (std::vector<unsigned char>{'k', 'e', 'p', 't'}));
  EXPECT_EQ(CREINPARA.marks_by_user, 1);
}

}  // namespace
