// The bar layout sheets through the headless driver, with stand-ins for the callbacks of the bar
// layout: what comes back on OK and on Cancel, the reopen loop with its re-pick codes and the
// callbacks each code calls, the end-size page's fields and conversions, the variants of the pages.
#include "dialogs/bar_sheets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

// What the stand-ins were called with, in order: a name and the signed values.
struct Call {
  std::string name;
  float angle;
  int32_t a, b;
};
std::vector<Call> calls;
float angle_given = 0.0f;  // what the re-picks of the angle answer

void redraw(const float& angle, const int32_t& spacing, const int32_t& distance) {
  calls.push_back({"redraw", angle, spacing, distance});
}
void reference(float& angle, const int32_t& spacing, const int32_t& distance) {
  // Recorded before the angle is overwritten, so the log holds the angle the sheet passed in, not
  // the one it gets back.
  calls.push_back({"reference", angle, spacing, distance});
  angle = angle_given;
}
void angle_pick(const int32_t& code, float& angle, const int32_t& spacing, const int32_t& distance) {
  calls.push_back({"angle" + std::to_string(code), angle, spacing, distance});
  angle = angle_given;
}
void side(const int32_t& s) { calls.push_back({"side" + std::to_string(s), 0.0f, 0, 0}); }
void distance_change(const float& angle, const int32_t& distance, const int32_t& spacing) {
  // This callback takes the distance before the spacing; the two are swapped here so that a and b
  // mean the same as in a redraw record.
  calls.push_back({"distance", angle, spacing, distance});
}
// Paint calls are counted apart from the log, so repainting does not disturb the expected lists of
// names.
int32_t site_paints = 0, end_paints = 0;
void site(const int32_t&, const int32_t&, const int32_t&, const int32_t&, const float&) { ++site_paints; }
void ends(const int32_t&, const int32_t&, const int32_t*, const float*, const int32_t*, const float*,
          const int32_t&, const int32_t&, const int32_t&) {
  ++end_paints;
}
// The initialisers go by position and must follow the member order of SpanSheetCalls.
const SpanSheetCalls kSpanCalls{redraw, reference, angle_pick, side, distance_change, site, ends};

void side_reference(const int32_t& support, const int32_t& offset, const int32_t& spacing, const int32_t& arm1,
                    const int32_t& arm2) {
  // A record has room for three numbers and the callback brings five, so one call leaves two
  // records. The support number travels in the angle field.
  calls.push_back({"side-reference", static_cast<float>(support), offset, spacing});
  calls.push_back({"arms", 0.0f, arm1, arm2});
}
void side_redraw(const int32_t& support, const int32_t& offset, const int32_t& spacing, const int32_t& arm1,
                 const int32_t& arm2) {
  calls.push_back({"side-redraw", static_cast<float>(support), offset, spacing});
  calls.push_back({"arms", 0.0f, arm1, arm2});
}
void side_site(const int32_t&, const int32_t&, const int32_t&, const int32_t&) { ++site_paints; }
const SideSheetCalls kSideCalls{side_reference, side_redraw, side_site, ends};

// The values of a through-bar sheet as a command passes them.
struct Span {
  int32_t grade = 2, diameter = 16, spacing = 200, count = 0;
  float angle = 0.0f;
  int32_t distance = 200;
  float mark = 3.0f;
  int32_t user_sizes = 0;
  // Angles are in hundredths of a degree, so -4500 appears on the sheet as -45.00. Index 0 is row
  // 1 of an end; a length of 0 at index 1 means the end has no second segment.
  int32_t l1[3] = {500, 0, 0}, a1[3] = {0, 0, 0}, l2[3] = {400, 150, 0}, a2[3] = {0, -4500, 0};
  // number_ok starts at 1, so a test of Cancel proves that the sheet wrote the 0.
  int32_t direction = 1, expanded = 1, cover = 40, mode = 1, number_ok = 1;

  // The fields are handed over themselves and hold the results afterwards. The local constants are
  // inputs that no test varies.
  void open() {
    const int32_t support = 0, lap = 1, text_switch = 0, check_enabled = 1;
    SHEET_SPANREIN(grade, diameter, spacing, count, angle, distance, support, support, mark, user_sizes, lap, l1, a1,
                   l2, a2, direction, expanded, text_switch, check_enabled, cover, mode, number_ok, kSpanCalls);
  }
};

class BarSheets : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    angle_given = 0.0f;
    site_paints = end_paints = 0;
    qmp::headless_graphics().reset();
    qmp::install_headless_graphics();
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    // An answer left over means the sheet closed sooner than the test expected, for instance
    // because a button did not reopen it.
    EXPECT_FALSE(script_.left_over());
    qmp::uninstall_graphics();
  }
  // Drops the values, so the order of callbacks can be compared in one line and the numbers
  // checked only where they matter.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.name);
    return out;
  }
  qmtest::ScriptedAnswers script_;
};

using Names = std::vector<std::string>;

TEST_F(BarSheets, ThroughBarOkWritesEveryValueBackWithItsConversions) {
  // Typed: C20 at 150, 12 bars at 30.5 degrees, distance 300, mark 12.46, cover 50; the end sizes
  // given by the user with a bend of -45 degrees at the far end's second segment.
  script_.answer(
      "dialog ok spec=c20@150 count=12 angle=30.5 distance=300 number=12.46 cover=50 user_sizes=1 right_size1=600 "
      "right_angle2=-45");
  Span s;
  s.open();
  EXPECT_EQ(s.number_ok, 1);
  // "c20@150" is read the same way as "C20-150": the small letter and the @ are accepted, and C is
  // grade 3, where the B shown on opening is grade 2.
  EXPECT_EQ(s.grade, 3);
  EXPECT_EQ(s.diameter, 20);
  EXPECT_EQ(s.spacing, 150);
  EXPECT_EQ(s.count, 12);
  EXPECT_FLOAT_EQ(s.angle, 30.5f);
  EXPECT_EQ(s.distance, 300);
  // Rounding would have given 12.5, so 12.46 tells cutting and rounding apart.
  EXPECT_FLOAT_EQ(s.mark, 12.4f) << "cut to tenths";
  EXPECT_EQ(s.cover, 50);
  EXPECT_EQ(s.user_sizes, 1);
  EXPECT_EQ(s.l2[0], 600);
  // The -45 typed in degrees comes back multiplied by 100.
  EXPECT_EQ(s.a2[1], -4500);
  EXPECT_EQ(s.l1[0], 500) << "the start end as it came";
  const std::string t = script_.transcript();
  EXPECT_NE(t.find("spec: text \"级别直径-间距\" = \"B16-200\""), std::string::npos) << t;
  EXPECT_NE(t.find("angle: text \"输入角度\" = \"0.00\""), std::string::npos);
  EXPECT_NE(t.find("choice: check \"展开(细分-成组)\" = 1"), std::string::npos) << "the bar editor's form";
  // The arrow was drawn as the sheet opened, again for the angle and for the distance typed.
  EXPECT_EQ(names(), (Names{"redraw", "redraw", "distance", "redraw"}));
  EXPECT_EQ(calls.back().a, 150) << "the signed spacing";
  EXPECT_EQ(calls.back().b, 300);
}

TEST_F(BarSheets, WithTheUserSizesOffTheEndArraysAreLeftAndTheirFieldsGreyed) {
  script_.answer("dialog ok");
  Span s;
  s.open();
  EXPECT_EQ(s.number_ok, 1);
  // The sizes were shown in greyed fields, but with user_sizes at 0 the arrays come back as they
  // were passed.
  EXPECT_EQ(s.l2[1], 150);
  EXPECT_EQ(s.a2[1], -4500);
  const std::string t = script_.transcript();
  EXPECT_NE(t.find("right_size1: text \"1:\" = \"400\" (greyed)"), std::string::npos) << t;
  EXPECT_NE(t.find("right_angle2: text \"\" = \"-45.00\" (greyed)"), std::string::npos) << "size 2 shows its angle";
  EXPECT_NE(t.find("left_angle2: text \"\" = \"\" (greyed)"), std::string::npos) << "no size 2, no angle";
  EXPECT_NE(t.find("left_angle1: text \"\" = \"0.00\" (greyed)"), std::string::npos);
}

TEST_F(BarSheets, ARowTwoSizeOfZeroHidesItsAngleYetTheAngleGoesBackUnchanged) {
  script_.answer("dialog ok user_sizes=1 right_size2=0");
  Span s;
  // One hundredth of a degree, a value that would be lost if row 1 were reset to zero on OK.
  s.a1[0] = 1;  // row 1 angles are shown only and come back as they came
  s.open();
  EXPECT_EQ(s.l2[1], 0);
  EXPECT_EQ(s.a2[1], -4500);
  EXPECT_EQ(s.a1[0], 1);
  EXPECT_NE(script_.transcript().find("right_angle2"), std::string::npos);
}

TEST_F(BarSheets, EachPickCodeCallsItsRoutinesAndTheSheetOpensAgainAsItWas) {
  struct Case {
    const char* button;
    Names called;  // after the sheet's own redraw on opening
  } cases[] = {
      {"ref_point", {"redraw", "reference"}},
      {"angle_line", {"redraw", "angle3", "redraw"}},
      {"angle_nodes", {"redraw", "angle4", "redraw"}},
      {"start_side", {"side1"}},
      {"end_side", {"side2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    calls.clear();
    angle_given = 33.333f;
    // The cover is typed in the same answer as the button, which shows whether the button reads
    // the page before it closes the sheet.
    script_.answer(std::string("dialog ") + c.button + " cover=45");
    script_.answer("dialog ok");
    Span s;
    s.open();
    Names want{"redraw"};
    want.insert(want.end(), c.called.begin(), c.called.end());
    want.push_back("redraw");  // opened again
    EXPECT_EQ(names(), want);
    const bool read_first = std::string(c.button).find("side") == std::string::npos;
    EXPECT_EQ(s.cover, read_first ? 45 : 40) << "the boundary buttons do not read the page first";
    // The pick gives 33.333, the reopened sheet shows 33.33, and OK reads that text back. The
    // tolerance of 0.0001 is small enough to tell the two apart.
    EXPECT_NEAR(s.angle, read_first ? 33.33f : 0.0f, 1e-4) << "the re-picked angle as the field shows it";
  }
  // The new angle is shown with two decimals when the sheet opens again.
  EXPECT_NE(script_.transcript().find("angle: text \"输入角度\" = \"33.33\""), std::string::npos);
}

TEST_F(BarSheets, ATypedCountIsLostByTheStartBoundaryButton) {
  // The button closes the sheet without reading the page, so it reopens with the caller's 7 and
  // the OK returns that instead of 25.
  script_.answer("dialog start_side count=25");
  script_.answer("dialog ok");
  Span s;
  s.count = 7;
  s.open();
  EXPECT_EQ(s.count, 7);
}

TEST_F(BarSheets, CancelReturnsTheReversedDirectionSpacingAndDistanceOnly) {
  script_.answer("dialog direction");
  script_.answer("dialog cancel spec=B20-250 distance=-350 count=9");
  Span s;
  s.open();
  EXPECT_EQ(s.number_ok, 0);
  EXPECT_EQ(s.direction, -1);
  // Of the text "B20-250" Cancel takes over the spacing alone; the diameter of 20 is dropped, as
  // checked below.
  EXPECT_EQ(s.spacing, 250);
  EXPECT_EQ(s.distance, 350) << "a negative distance is made positive";
  EXPECT_EQ(s.diameter, 16) << "only on OK";
  EXPECT_EQ(s.count, 0);
  // The reversal redrew the arrow with the negative spacing at once; the sheet stayed open.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[1].name, "redraw");
  // Both signed values are the amount times the direction: 200 times -1 for the spacing, and the
  // same for the distance. calls[0] is the redraw made on opening.
  EXPECT_EQ(calls[1].a, -200);
  EXPECT_EQ(calls[1].b, -200);
}

TEST_F(BarSheets, TheNewLayoutVariantShowsTheFactorInPlaceOfTheBarText) {
  script_.answer("dialog look choice=0");
  script_.answer("dialog ok");
  Span s;
  // Mode 0 gives the check box another label and puts the factor where the bar text stands in mode
  // 1; clearing the box hides the factor too.
  s.mode = 0;
  s.expanded = 1;
  s.open();
  const std::string t = script_.transcript();
  EXPECT_NE(t.find("choice: check \"程序计算选筋\" = 1"), std::string::npos) << t;
  EXPECT_NE(t.find("number: real \"系数\" = \"3\""), std::string::npos);
  EXPECT_NE(t.find("spec: text \"级别直径-间距\" = \"B16-200\" (hidden)"), std::string::npos);
  EXPECT_NE(t.find("number: real \"系数\" = \"3\" (hidden)"), std::string::npos) << "the box cleared";
  EXPECT_EQ(s.expanded, 0);
}

TEST_F(BarSheets, TheEndSizePagePaintsBothPicturesAndTheScrollOffsetStaysInRange) {
  script_.answer("dialog ok scroll=80");
  Span s;
  s.open();
  const std::string t = script_.transcript();
  EXPECT_NE(t.find("answered ok scroll=80"), std::string::npos);
  // The site picture is not affected by the scroll, so it is painted once, on opening.
  EXPECT_EQ(site_paints, 1);
  EXPECT_EQ(end_paints, 4) << "both pictures on opening and on the scroll";
}

// ---- the support-bar sheet ----

struct Side {
  // The support is a number the sheet has no reason to produce itself, so finding 7 in a callback
  // shows that it was passed through.
  int32_t grade = 2, diameter = 14, spacing = 150, count = 0, distance = 100, support = 7;
  float mark = 0.0f;
  int32_t user_sizes = 1, spare = 2;
  int32_t l1[3] = {800, 0, 0}, a1[3] = {}, l2[3] = {600, 0, 0}, a2[3] = {};
  // Starts at 0, unlike in the through-bar set, so here it is the OK test that proves the sheet
  // writes the result. The direction starts reversed, which makes the signs in the callbacks
  // visible from the first call.
  int32_t direction = -1, expanded = 1, cover = 40, mode = 1, number_ok = 0;

  void open() {
    const int32_t unused = 0, text_switch = 0, check_enabled = 1;
    SHEET_SIDEREIN(grade, diameter, spacing, count, distance, support, unused, mark, user_sizes, spare, l1, a1, l2, a2,
                   direction, expanded, text_switch, check_enabled, cover, mode, number_ok, kSideCalls);
  }
};

TEST_F(BarSheets, SupportBarRefreshAndReversalCloseTheSheetAndRedrawTheSite) {
  script_.answer("dialog refresh distance=300");
  script_.answer("dialog direction");
  script_.answer("dialog ref_point");
  script_.answer("dialog cancel");
  Side s;
  s.open();
  // Three buttons make three calls of two records each. Opening this sheet draws nothing, and the
  // final Cancel calls nothing.
  EXPECT_EQ(names(), (Names{"side-redraw", "arms", "side-redraw", "arms", "side-reference", "arms"}));
  // The typed 300 times the direction of -1; the spacing of 150 becomes -150 in the same way.
  EXPECT_EQ(calls[0].a, -300) << "the offset times the direction";
  EXPECT_EQ(calls[0].b, -150);
  EXPECT_EQ(calls[0].angle, 7.0f) << "the support context unchanged";
  EXPECT_EQ(calls[1].a, 800) << "the first lengths of the two ends";
  EXPECT_EQ(calls[1].b, 600);
  EXPECT_EQ(calls[2].a, 300) << "reversed before the redraw";
  EXPECT_EQ(s.number_ok, 0);
  EXPECT_EQ(s.direction, 1);
  EXPECT_EQ(s.distance, 300) << "typed before the refresh, returned on Cancel";
  EXPECT_EQ(s.spacing, 150);
  EXPECT_NE(script_.transcript().find("dialog \"支座钢筋信息\""), std::string::npos);
}

TEST_F(BarSheets, SupportBarDistanceTypedNegativeShowsPositiveAndOkReturnsTheSpareWord) {
  // This answer leaves the sheet open, so the corrected distance can be read from the transcript
  // before OK.
  script_.answer("dialog look distance=-300 count=2");  // the focus leaves the distance
  script_.answer("dialog ok user_sizes=0");
  Side s;
  s.open();
  EXPECT_NE(script_.transcript().find("distance: integer \"距离(mm)\" = \"300\""), std::string::npos)
      << script_.transcript();
  EXPECT_EQ(s.distance, 300);
  EXPECT_EQ(s.count, 2);
  EXPECT_EQ(s.number_ok, 1);
  EXPECT_EQ(s.spare, 2);
  EXPECT_EQ(s.user_sizes, 0);
  // Switching the user sizes off does not clear the lengths the caller passed.
  EXPECT_EQ(s.l1[0], 800);
}

// ---- the band sheet ----

struct Band {
  int32_t grade = 2, diameter = 16, spacing = 200, count = 0;
  float angle = 90.0f;
  int32_t distance = 100;
  float mark = 1.0f;
  int32_t user_sizes = 0, spare = 1;
  int32_t l1[3] = {}, a1[3] = {}, l2[3] = {}, a2[3] = {};
  int32_t direction = 1, expanded = 1, cover = 40, mode = 1;
  // The middle strip has its own grade, diameter, spacing and mark, separate from the column-strip
  // values above, so a mix-up of the two sets would show.
  int32_t no_middle = 0, tail = 0, middle_grade = 2, middle_diameter = 14, middle_spacing = 250;
  float middle_mark = 2.0f;
  int32_t number_ok = 1;

  // Shares the callbacks of the through-bar sheet, so the records read the same way: a is the
  // signed spacing and b the signed distance.
  void open() {
    const int32_t support = 0, text_switch = 0, check_enabled = 1;
    SHEET_SLABBANDREIN(grade, diameter, spacing, count, angle, distance, support, support, mark, user_sizes, spare, l1,
                       a1, l2, a2, direction, expanded, text_switch, check_enabled, cover, mode, no_middle, tail,
                       middle_grade, middle_diameter, middle_spacing, middle_mark, number_ok, kSpanCalls);
  }
};

TEST_F(BarSheets, BandWithoutMiddleStripHidesItsFieldsYetReturnsThemOnOk) {
  // The middle strip is filled in before it is hidden; the OK must return what the hidden fields
  // still hold.
  script_.answer("dialog look middle_spec=C18-300 middle_number=4.55");
  script_.answer("dialog look no_middle=1");
  script_.answer("dialog ok tail=150");
  Band b;
  b.open();
  const std::string t = script_.transcript();
  EXPECT_NE(t.find("middle_spec: text \"\" = \"C18-300\" (hidden)"), std::string::npos) << t;
  EXPECT_NE(t.find("middle_label: static \"跨中板带\" (hidden)"), std::string::npos);
  EXPECT_EQ(b.no_middle, 1);
  EXPECT_EQ(b.tail, 150);
  EXPECT_EQ(b.middle_grade, 3);
  EXPECT_EQ(b.middle_diameter, 18);
  EXPECT_EQ(b.middle_spacing, 300);
  // Cut to tenths like the other marks: 4.55 gives 4.5, not 4.6.
  EXPECT_FLOAT_EQ(b.middle_mark, 4.5f);
}

TEST_F(BarSheets, BandCodesRedrawTheArrowAndOnlyOkReturnsTheMiddleStripSpacing) {
  angle_given = 45.0f;
  script_.answer("dialog direction");
  script_.answer("dialog refresh distance=500");
  script_.answer("dialog ref_point");
  script_.answer("dialog cancel spec=B16-180 middle_spec=B14-100 count=3");
  Band b;
  b.open();
  // The direction button gives one redraw, the refresh a distance call and a redraw, the reference
  // point a redraw and the pick. Unlike the through-bar sheet, this one adds no redraw on opening.
  EXPECT_EQ(names(), (Names{"redraw", "distance", "redraw", "redraw", "reference"}));
  EXPECT_EQ(calls[0].a, -200) << "reversed before the arrow";
  // The typed 500 times the direction, which the first answer had already turned to -1.
  EXPECT_EQ(calls[1].b, -500);
  EXPECT_EQ(b.number_ok, 0);
  EXPECT_EQ(b.direction, -1);
  EXPECT_EQ(b.spacing, 180) << "the column-strip spacing comes back on Cancel";
  EXPECT_EQ(b.distance, 500);
  EXPECT_EQ(b.middle_spacing, 250) << "the middle strip's only on OK";
  // The reference pick had answered 45 degrees, yet Cancel leaves the caller's 90.
  EXPECT_FLOAT_EQ(b.angle, 90.0f) << "the angle only on OK";
  EXPECT_NE(script_.transcript().find("dialog \"板带钢筋信息\""), std::string::npos);
}

}  // namespace
