// Bar marks: which bars share a schedule row on each path, the order of kept marks, FIRST, the full
// schedule, the largest mark, and the check for user numbers given to bars of different kinds.
#include "drawings/bar_marks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/param_blocks.h"
#include "blocks/reintable_block.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/schedule_dump.h"
#include "fixtures/test_paths.h"
#include "platform/host/headless_graphics.h"
#include "slabfile/schedule_files.h"

namespace {

using namespace qm;

// A through bar of the bottom layer: grade 2, 16 mm at 200, shape 17, 12 bars of 3000 mm.
REINTABLE_ROW bar_row() {
  // Everything not set here is zero, including the mark, the length step and the deducted bars.
  // The first size and the straight length are equal, which makes this a bar with two like ends;
  // changing only one of them makes the ends differ.
  REINTABLE_ROW r{};
  r.bar_count = 12;
  r.grade = 2;
  r.diameter = 16;
  r.spacing = 200;
  r.shape = 17;
  r.sizes[0] = 3000;
  r.straight_length = 3000;
  r.code = 2;
  return r;
}

using Change = std::function<void(REINTABLE_ROW&)>;

class BarMarks : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    // The merge reports a full schedule on the prompt line, which the tests read back from this
    // host.
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
  }
  // Merges bar_row() changed by `change`; answers its mark and FIRST.
  static float merge(const Change& change, int32_t* first = nullptr) {
    // MERGE_REINNO takes its bar from the working row, not from an argument, so the row is rebuilt
    // before each call and no change carries over to the next bar. An empty `change` merges the
    // plain bar.
    CREINTABLE.working = bar_row();
    if (change) change(CREINTABLE.working);
    float mark = -1.0f;
    int32_t f = -1;
    MERGE_REINNO(mark, f);
    if (first) *first = f;
    return mark;
  }
  static std::string prompt() { return qmp::headless_graphics().prompt_line(); }
};

// Each case lists bars in merging order and the mark expected for each. Sizes and steps match when
// they differ by less than 5 mm, and steps compare by magnitude, so 100 and -103 are 3 apart. The
// ends may be swapped as a pair, but (a, a) does not match (a, b): one equal end is not enough.
TEST_F(BarMarks, AutomaticMarksShareARowOnlyForBarsOfOneKind) {
  const Change same;
  // `k` is the word number in the row as the schedule file shows it: w8 is the first size and w14
  // the seventh.
  auto w = [](int k, int32_t v) { return Change([=](REINTABLE_ROW& r) { r.sizes[k - 8] = v; }); };
  auto count = [](int32_t n) { return Change([=](REINTABLE_ROW& r) { r.bar_count = n; }); };
  auto runs = [](int32_t first, int32_t far) {
    return Change([=](REINTABLE_ROW& r) {
      r.sizes[0] = first;
      r.straight_length = far;
    });
  };
  // A step other than 0 makes the lengths change along the layout, and only then do the deducted
  // positions tell kinds apart. A `deducted` of 0 stands for no deducted bar.
  auto changing = [](int32_t step, int32_t deducted) {
    return Change([=](REINTABLE_ROW& r) {
      r.length_step = step;
      r.deducted_count = deducted != 0 ? 1 : 0;
      r.deducted[0] = deducted;
    });
  };
  struct Case {
    const char* what;
    std::vector<Change> bars;
    std::vector<float> marks;
  } cases[] = {
      {"sizes 4 mm apart share a mark", {same, w(8, 3004)}, {1, 1}},
      {"sizes 5 mm apart do not", {same, w(8, 3005)}, {1, 2}},
      {"a leg 4 mm apart shares", {w(10, 200), w(10, 204)}, {1, 1}},
      {"the last size 5 mm apart does not", {w(14, 100), w(14, 105)}, {1, 2}},
      {"another diameter", {same, [](REINTABLE_ROW& r) { r.diameter = 18; }}, {1, 2}},
      {"another bar code", {same, [](REINTABLE_ROW& r) { r.code = 1; }}, {1, 2}},
      {"a layout of 1 bar and one of 12", {count(1), count(12)}, {1, 2}},
      {"layouts of 12 and 7 share", {count(12), count(7)}, {1, 1}},
      {"12, then two single bars: the singles share their own row", {count(12), count(1), count(1)}, {1, 2, 2}},
      {"reversed ends share a mark", {runs(3000, 3400), runs(3400, 3000)}, {1, 1}},
      {"a row (a, a) and a bar (a, b) with b far from a do not", {runs(3000, 3000), runs(3000, 3400)}, {1, 2}},
      {"a bar (a, b) and then (a, a) do not either", {runs(3000, 3400), runs(3000, 3000)}, {1, 2}},
      {"changing lengths: steps 100 and -103 share", {changing(100, 0), changing(-103, 0)}, {1, 1}},
      {"changing lengths: steps 100 and 105 do not", {changing(100, 0), changing(105, 0)}, {1, 2}},
      {"changing lengths: other deducted bars do not", {changing(100, 3), changing(100, 4)}, {1, 2}},
      {"equal lengths: other deducted bars share", {changing(0, 3), changing(0, 4)}, {1, 1}},
      {"a new kind takes the next mark after the largest", {same, w(8, 5000), same}, {1, 2, 1}},
  };
  for (const auto& c : cases) {
    // Every case needs an empty schedule, since expected marks start from 1 and rows of the case
    // before would be matched.
    qmtest::reset_module_and_host();
    std::vector<float> marks;
    for (const auto& b : c.bars) marks.push_back(merge(b));
    EXPECT_EQ(marks, c.marks) << c.what;
  }
}

// Layouts of equal lengths pool their bars: 12 + 7 = 19, with 2 + 1 = 3 deducted, and still count
// as one layout. A layout with a length step keeps its own bar count and raises `merged_layouts`
// instead, so code reading a row has to combine the two fields.
TEST_F(BarMarks, AMergedLayoutAddsItsBarsOrIsCountedOnce) {
  merge([](REINTABLE_ROW& r) { r.deducted_count = 2; });
  merge([](REINTABLE_ROW& r) {
    r.bar_count = 7;
    r.deducted_count = 1;
  });
  ASSERT_EQ(CREINTABLE.row_count, 1);
  EXPECT_EQ(CREINTABLE.row(1).bar_count, 19);
  EXPECT_EQ(CREINTABLE.row(1).deducted_count, 3);
  EXPECT_EQ(CREINTABLE.row(1).merged_layouts, 1);
  EXPECT_EQ(CREINTABLE.row(1).first_layout_count, 12) << "the layout that created the row";

  // The step alone separates this bar from row 1, so the first call opens row 2 and the second
  // joins it.
  auto changing = [](REINTABLE_ROW& r) { r.length_step = 100; };
  merge(changing);
  merge(changing);
  ASSERT_EQ(CREINTABLE.row_count, 2);
  EXPECT_EQ(CREINTABLE.row(2).bar_count, 12) << "the bars of a changing layout are not added";
  EXPECT_EQ(CREINTABLE.row(2).merged_layouts, 2);
}

// With marks kept, the mark alone decides the row. The second 5 joins the first, while 2, 3.1 and
// 1 are inserted ahead of it, which moves later rows down; a row index held across a merge may
// then point at another mark.
TEST_F(BarMarks, KeptMarksJoinTheirRowOrGoInAscendingOrder) {
  CREINPARA.marks_by_user = 1;
  auto own = [](float m) { return Change([=](REINTABLE_ROW& r) { r.mark = m; }); };
  std::vector<float> marks;
  for (float m : {5.0f, 2.0f, 5.0f, 3.1f, 1.0f, 7.0f})
    marks.push_back(merge([&](REINTABLE_ROW& r) {
      own(m)(r);
      r.diameter = static_cast<int32_t>(m * 10);  // kept marks never compare kinds
    }));
  // These are the marks returned call by call, in the order of merging; the order of the rows is
  // checked below.
  EXPECT_EQ(marks, (std::vector<float>{5.0f, 2.0f, 5.0f, 3.1f, 1.0f, 7.0f}));
  ASSERT_EQ(CREINTABLE.row_count, 5);
  const float order[] = {1.0f, 2.0f, 3.1f, 5.0f, 7.0f};
  for (int32_t i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(CREINTABLE.row(i).mark, order[i - 1]) << "row " << i;
  EXPECT_EQ(CREINTABLE.row(4).bar_count, 24) << "both bars of mark 5";
  EXPECT_EQ(CREINTABLE.row(4).diameter, 50) << "the row keeps the first bar's kind";
}

// FIRST is 1 on the call that creates a row and 0 on each later call that joins it, even with
// other kinds merged between.
TEST_F(BarMarks, FirstIsOncePerRowUntilTheScheduleIsCleared) {
  const Change same;
  const Change other = [](REINTABLE_ROW& r) { r.diameter = 20; };
  std::vector<int32_t> firsts;
  for (const Change& c : {same, same, other, same, other}) {
    int32_t f = -1;
    merge(c, &f);
    firsts.push_back(f);
  }
  EXPECT_EQ(firsts, (std::vector<int32_t>{1, 0, 1, 0, 0}));
  // Zeroing the count is all the clearing there is: the old rows stay in storage, so the new row
  // must be filled afresh and not take over what lies there.
  CREINTABLE.row_count = 0;
  int32_t f = -1;
  EXPECT_EQ(merge(same, &f), 1.0f);
  EXPECT_EQ(f, 1) << "a cleared schedule hands out its first bar again";
}

TEST_F(BarMarks, ARowWithoutAMarkIsNeverJoined) {
  CREINTABLE.row(1) = bar_row();
  // A mark this close to 0 counts as none although the row is flagged as labelled and is of the
  // same kind. The largest whole mark is therefore 0, and the new row gets 1.
  CREINTABLE.row(1).mark = 0.004f;
  CREINTABLE.row(1).labelled = 1;
  CREINTABLE.row_count = 1;
  int32_t first = -1;
  EXPECT_EQ(merge({}, &first), 1.0f) << "not found: a new row with the next mark";
  EXPECT_EQ(first, 1);
  EXPECT_EQ(CREINTABLE.row_count, 2);
  EXPECT_EQ(merge({}, &first), 1.0f) << "the next bar of the kind joins the numbered row";
  EXPECT_EQ(first, 0);
  EXPECT_EQ(CREINTABLE.row_count, 2);
  EXPECT_EQ(CREINTABLE.row(1).bar_count, 12) << "the unnumbered row took nothing";
}

// Both paths start from a full schedule. The extra bar still gets a mark and FIRST = 1, but no row
// is stored for it, so the count and the last row must stay as they were. The automatic mark is
// the largest plus one, 1000 + 1 = 1001; the kept mark is the bar's own 1500.
TEST_F(BarMarks, TheThousandAndFirstKindWarnsOnEachPath) {
  struct Case {
    const char* what;
    int32_t switch_value;
    float own_mark;
    const char* warning;
    float mark;
  } cases[] = {
      {"automatic", 0, 0.0f, "警告: 钢筋类型数超界, 部分内容丢失!", 1001.0f},
      {"keep marks", 1, 1500.0f, "警告: 钢筋种类太多(>1000),超界 !", 1500.0f},
  };
  for (const auto& c : cases) {
    qmtest::reset_module_and_host();
    qmp::headless_graphics().reset();
    CREINPARA.marks_by_user = c.switch_value;
    // Diameters run from 1001 to 2000, so the plain 16 mm bar matches none of them.
    for (int32_t i = 1; i <= kMaxReinTableRows; ++i) {
      CREINTABLE.row(i) = bar_row();
      CREINTABLE.row(i).diameter = 1000 + i;  // a kind of its own
      CREINTABLE.row(i).mark = static_cast<float>(i);
      CREINTABLE.row(i).labelled = 1;
    }
    CREINTABLE.row_count = kMaxReinTableRows;
    const REINTABLE_ROW last = CREINTABLE.row(kMaxReinTableRows);
    int32_t first = -1;
    const float mark = merge([&](REINTABLE_ROW& r) { r.mark = c.own_mark; }, &first);
    EXPECT_EQ(mark, c.mark) << c.what;
    EXPECT_EQ(first, 1) << c.what;
    EXPECT_EQ(CREINTABLE.row_count, kMaxReinTableRows) << c.what;
    EXPECT_EQ(prompt(), GBK(c.warning)) << c.what;
    EXPECT_EQ(CREINTABLE.row(kMaxReinTableRows).diameter, last.diameter) << c.what << ": nothing overwritten";
    EXPECT_EQ(CREINTABLE.row(kMaxReinTableRows).bar_count, last.bar_count) << c.what;

    // A bar of a kind already there still joins its row.
    qmp::headless_graphics().reset();
    // Diameter 1007 and mark 7 both belong to row 7, so the same bar finds its row by kind on the
    // automatic path and by mark on the other. Its count becomes 12 + 12 = 24.
    const float again = merge([&](REINTABLE_ROW& r) {
      r.diameter = 1007;
      r.mark = 7.0f;
    });
    EXPECT_EQ(again, 7.0f) << c.what;
    EXPECT_EQ(CREINTABLE.row(7).bar_count, 24) << c.what;
    EXPECT_TRUE(prompt().empty()) << c.what;
  }
}

TEST_F(BarMarks, TheScheduleFileShowsTheRowsAsMerged) {
  qmtest::ScratchDir dir;
  // The schedule is written to the current directory. Declared after `dir`, this object is
  // destroyed first, so its hold on the directory ends before the scratch directory goes.
  qmtest::CurrentDir here(dir.path());
  merge({});
  merge([](REINTABLE_ROW& r) {
    r.bar_count = 7;
    r.deducted_count = 1;
    r.deducted[0] = 3;
  });
  merge([](REINTABLE_ROW& r) { r.diameter = 20; });
  int32_t whole_drawing = 1;
  WRITE_REINTABLEDATA(whole_drawing);
  std::ifstream in(dir / "Quillmar.TAB", std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Worked from the three merges: 12 + 7 bars with the one deducted bar of the second layout (its
  // position stays with that layout), then the 20 mm bar with the next mark.
  EXPECT_EQ(qmtest::dump_schedule_file(bytes),
            "rows 2\n"
            "row 1: mark 1  w2..w20: 1 19 2 16 200 17 3000 0 0 0 0 0 0 0 3000 2 1 0 0  w119: 1  w120: 12\n"
            "row 2: mark 2  w2..w20: 1 12 2 20 200 17 3000 0 0 0 0 0 0 0 3000 2 0 0 0  w119: 1  w120: 12\n");
  // A file cut short shows as far as it goes.
  const std::vector<unsigned char> cut(bytes.begin(), bytes.end() - 10);
  // Ten bytes off the end damage only the last record. Row 1 is still listed, and the dump stops
  // at row 2, whose 120 words of four bytes make the 480 it reports.
  EXPECT_EQ(qmtest::dump_schedule_file(cut),
            "rows 2\n"
            "row 1: mark 1  w2..w20: 1 19 2 16 200 17 3000 0 0 0 0 0 0 0 3000 2 1 0 0  w119: 1  w120: 12\n"
            "damaged at record 3: a length of 480 beyond the file\n");
}

TEST_F(BarMarks, LargestMarkIsTheLargestWholePart) {
  // GET_MAXREINCODE answers through its argument, so a lambda called on the spot turns it into a
  // value.
  EXPECT_EQ([] { int32_t m = -1; GET_MAXREINCODE(m); return m; }(), 0) << "no rows";
  // Fractions are cut off, not rounded: 7.99 counts as 7, where rounding would give 8.
  const float marks[] = {3.1f, 7.25f, 2.0f, 7.99f};
  for (int32_t i = 1; i <= 4; ++i) CREINTABLE.row(i).mark = marks[i - 1];
  CREINTABLE.row_count = 4;
  int32_t m = -1;
  GET_MAXREINCODE(m);
  EXPECT_EQ(m, 7);
  CREINTABLE.row_count = 3;
  GET_MAXREINCODE(m);
  EXPECT_EQ(m, 7) << "rows past the count do not count";
}

// Bars in use and shown as separate bars, with a user number and the mark the numbering gave them.
class SameNumberCheck : public BarMarks {
 protected:
  // Mind the field names: `mark` takes the number given by the user and `drawing_number` the mark
  // from the numbering. Bars are stored from 1, so the count is raised before it serves as index,
  // and that index is what the reported pairs hold.
  static int32_t add_bar(float user_number, float mark, int8_t code = 2, int32_t label_angle = 0) {
    const int32_t i = ++CREINSITE.count;
    REIN_RECORD& b = CREINSITE.bar(i);
    b.in_use = 1;
    b.shown = 1;
    b.code = code;
    b.label_angle = label_angle;
    b.mark = user_number;
    b.drawing_number = mark;
    return i;
  }
  struct Result {
    int32_t n = -1;
    int32_t numbers[kMaxSameNumberConflicts] = {};
    int16_t pairs[kMaxSameNumberConflicts][2] = {};
  };
  static Result check() {
    Result r;
    CHECK_SAMECODE_NOTSIZE(r.n, r.numbers, r.pairs);
    return r;
  }
};

// A conflict is one user number whose bars carry different whole marks. Six are set up and the
// sixth, 6.0, must go unreported. Numbers come back times ten, so 2.5 reads 25.
TEST_F(SameNumberCheck, StopsAtFiveConflictsWithTheNumbersInTenths) {
  // Six user numbers whose bars got two marks each, with numbers of one kind between them.
  add_bar(9.0f, 1.0f);
  const float conflicting[] = {1.0f, 2.5f, 3.0f, 4.0f, 5.0f, 6.0f};
  std::vector<std::pair<int32_t, int32_t>> want;
  for (float v : conflicting) {
    // The next bar repeats this mark and the 9.0 bar belongs elsewhere, so the pair must skip both
    // and name the first bar that disagrees. In the first round that is bars 2 and 5, in the
    // second 6 and 9.
    const int32_t a = add_bar(v, 10.0f + v);
    add_bar(v, 10.0f + v);
    add_bar(9.0f, 1.0f);
    const int32_t b = add_bar(v + 0.0005f, 20.0f + v);  // within 0.001 of v: the same user number
    want.push_back({a, b});
  }
  const Result r = check();
  // Stops the test on a wrong count, because the loop below reads five entries.
  ASSERT_EQ(r.n, 5);
  const int32_t tenths[] = {10, 25, 30, 40, 50};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(r.numbers[k], tenths[k]) << k;
    EXPECT_EQ(r.pairs[k][0], want[static_cast<size_t>(k)].first) << k;
    EXPECT_EQ(r.pairs[k][1], want[static_cast<size_t>(k)].second) << k;
  }
}

TEST_F(SameNumberCheck, OnlyBarsInTheScopeWithAnotherWholeMarkConflict) {
  struct Case {
    const char* what;
    std::function<void()> bars;
    int32_t layer_scope, direction_scope, n;
  } cases[] = {
      {"pieces of one group (3.1, 3.2) have one whole mark", [] { add_bar(3.0f, 3.1f); add_bar(3.0f, 3.2f); }, 0, 0, 0},
      {"another whole mark", [] { add_bar(3.0f, 3.1f); add_bar(3.0f, 4.0f); }, 0, 0, 1},
      {"a bar not in use", [] { add_bar(3.0f, 3.0f); CREINSITE.bar(add_bar(3.0f, 4.0f)).in_use = 0; }, 0, 0, 0},
      {"a member of a retracted group", [] { add_bar(3.0f, 3.0f); CREINSITE.bar(add_bar(3.0f, 4.0f)).shown = 0; },
       0, 0, 0},
      {"a top bar outside the bottom scope", [] { add_bar(3.0f, 3.0f, 2); add_bar(3.0f, 4.0f, 1); }, 2, 0, 0},
      {"both bottom bars in the bottom scope", [] { add_bar(3.0f, 3.0f, 2); add_bar(3.0f, 4.0f, 22); }, 2, 0, 1},
      {"a Y bar outside the X scope", [] { add_bar(3.0f, 3.0f, 2, 0); add_bar(3.0f, 4.0f, 2, 9000); }, 0, 1, 0},
      {"two X bars in the X scope", [] { add_bar(3.0f, 3.0f, 2, 0); add_bar(3.0f, 4.0f, 2, 18000); }, 0, 1, 1},
  };
  for (const auto& c : cases) {
    // Empties the bar store so that only the bars of this case are compared; the scopes are set
    // afterwards so that the reset cannot undo them.
    qmtest::reset_module_and_host();
    c.bars();
    CLAYREIN.drawing_scope = c.layer_scope;
    CLAYREIN.direction_filter = c.direction_scope;
    EXPECT_EQ(check().n, c.n) << c.what;
  }
}

}  // namespace
