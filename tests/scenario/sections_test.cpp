// Sections on the example project as an engineer draws them on the working drawing: cuts picked by
// two points, squared to the line they cross first, stored with the slab and drawn again after the
// slab is loaded again; in place over the plan, outlined or filled; and on the stepped raft.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/model_builder.h"
#include "fixtures/demo_bars.h"
#include "fixtures/module_reset.h"
#include "fixtures/test_paths.h"
#include "slabfile/slab_file.h"

namespace {

using namespace qm;

std::filesystem::path example_project(const qmtest::ScratchDir& dir) {
  qmtest::copy_example_project(dir.path());
  return dir.path();
}

using qmtest::read_example_slab_file;

using qmtest::read_file;

// The lines of a figure dump on the section layer, in drawing order.
std::vector<std::string> section_entities(const std::string& dump) {
  std::vector<std::string> out;
  std::istringstream in(dump);
  for (std::string l; std::getline(in, l);)
    if (l.find("\"L1000\"") != std::string::npos) out.push_back(l);
  return out;
}

// The slab loaded again: the first "QM_DRAWSECTION" on the bar page draws the stored sections before
// it asks for a cut, which Esc declines; answers the run and its section layer.
struct Redrawn {
  qmtest::HostRun run;
  std::vector<std::string> entities;
};
Redrawn sections_drawn_again(const std::filesystem::path& project, const std::string& flags = {}) {
  Redrawn r;
  r.run = qmtest::run_qmhost(project,
                             "load\n"
                             "dialog ok\n"  // the old slab data file
                             "page ID_QUILLMAR_TOTALREIN enter\n"
                             "cmd QM_DRAWSECTION\n"
                             "dialog cancel\n"
                             "esc\n"
                             "export again.txt\n"
                             "unload\n"
                             "dialog ok\n",
                             flags);
  r.entities = section_entities(read_file(project / "again.txt"));
  return r;
}

size_t count_of(const std::vector<std::string>& lines, const std::string& what) {
  size_t n = 0;
  for (const auto& l : lines) n += l.find(what) != std::string::npos;
  return n;
}

TEST(SectionsScenario, InPlaceSectionsStandOnTheirCutsAndComeBackWithTheSlab) {
  qmtest::ScratchDir dir;
  const auto project = example_project(dir);
  auto run = qmtest::run_qmhost(project,
                                "load\n"
                                "dialog ok\n"  // a new slab
                                "page ID_QUILLMAR_TOTALREIN enter\n"
                                "cmd QM_DRAWSECTION\n"
                                "dialog ok placement=0\n"
                                "tab\n"  // asks for the cut again
                                "point -1000 9000\n"
                                "point 19000 9300\n"
                                "point 19000 3000\n"  // drawn right to left
                                "point -1000 3000\n"
                                "esc\n"
                                "cmd QM_DRAWSECTION\n"
                                "dialog ok placement=0 colour=3\n"
                                "point 3000 10000\n"
                                "point 15000 10000\n"
                                "esc\n"
                                "export sections.png\n"
                                "export sections.txt\n"
                                "cmd BAKUP\n"
                                "close\n"
                                "dialog ok\n"
                                "unload\n",
                                "--trace");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  const std::string& t = run.transcript;
  // The first cut, 0.86 degrees off square to grid line 1 (the outline line x = 0, the first it
  // crosses), is turned about its midpoint (9000, 9150): the crossings are searched again on it.
  EXPECT_NE(t.find("CFG_SEGINTERSECT(0, 0, 0, 18000, -1000, 9150, 19000, 9150"), std::string::npos);

  const auto drawn = section_entities(read_file(project / "sections.txt"));
  // Sections 1 and 2: the slab of 600 with the two beams of 400 standing 300 above its top, closed
  // at both outline lines; section 3 open at both ends, filled in colour 3, its breaks in colour 15.
  EXPECT_EQ(count_of(drawn, "tag=10 colour=15"), 16u);
  EXPECT_EQ(count_of(drawn, "tag=20 colour=15"), 16u);
  EXPECT_EQ(count_of(drawn, "tag=30 colour=3"), 1u);
  EXPECT_EQ(count_of(drawn, "tag=30 colour=15"), 10u);
  // Section 2 was drawn right to left and stands above its cut all the same: its bottom on y = 3000,
  // its top 600 higher.
  EXPECT_EQ(count_of(drawn, "tag=20 colour=15 type=0 width=1 0.00,3000.00 5800.00,3000.00"), 1u);
  EXPECT_EQ(count_of(drawn, "tag=20 colour=15 type=0 width=1 0.00,3600.00 5800.00,3600.00"), 1u);

  read_example_slab_file(project);
  ASSERT_EQ(CSECTION.count, 3);
  struct Stored {
    float x1, y1, x2, y2;
    int32_t fill;
  } expected[] = {{-1000, 9150, 19000, 9150, 0}, {-1000, 3000, 19000, 3000, 0}, {3000, 10000, 15000, 10000, 3}};
  for (int32_t i = 1; i <= 3; ++i) {
    const SECTION_RECORD& s = CSECTION.section(i);
    const Stored& e = expected[i - 1];
    EXPECT_EQ(s.in_use, 1) << i;
    EXPECT_EQ(s.placement, 0) << i;
    EXPECT_NEAR(s.cut_start_x, e.x1, 0.01) << i;
    EXPECT_NEAR(s.cut_start_y, e.y1, 0.01) << i;
    EXPECT_NEAR(s.cut_end_x, e.x2, 0.01) << i;
    EXPECT_NEAR(s.cut_end_y, e.y2, 0.01) << i;
    EXPECT_EQ(s.fill_colour, e.fill) << i;
    EXPECT_EQ(s.number, 1) << i << ": in-place sections leave the next number alone";
  }
  EXPECT_EQ(CSECTION.start_number, 1);

  const Redrawn again = sections_drawn_again(project, "--trace");
  ASSERT_EQ(again.run.exit_code, 0) << again.run.transcript;
  const size_t redrawn = again.run.transcript.find("host CFG_PEN(1000, 0, 1, 3, 30)");
  const size_t asked = again.run.transcript.find("prompt: 请用光标: 点取两点确定剖面的位置。");
  ASSERT_NE(redrawn, std::string::npos);
  EXPECT_LT(redrawn, asked);
  EXPECT_EQ(again.entities, drawn);
}

TEST(SectionsScenario, TheSteppedRaftStepsUnderTheBeamOnGridLineThree) {
  qmtest::ScratchDir dir;
  const auto project = example_project(dir);
  qmtest::stepped_raft_model().write(project / "wqdat.wq");
  auto run = qmtest::run_qmhost(project,
                                "load\n"
                                "dialog ok\n"
                                "page ID_QUILLMAR_TOTALREIN enter\n"
                                "cmd QM_DRAWSECTION\n"
                                "dialog ok placement=0\n"
                                "point -1000 9000\n"
                                "point 19000 9000\n"
                                "esc\n"
                                "export stepped.png\n"
                                "export stepped.txt\n"
                                "unload\n"
                                "dialog ok\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  const auto drawn = section_entities(read_file(project / "stepped.txt"));
  // West of grid line 3 the slab is 600 from -2.0 m, east of it 700 from -2.2 m; the deepest bottom
  // lies on the cut (y = 9000), the first crossing's bottom 200 above it. Under the beam of line 3
  // (400 wide, 900 from the lower bottom) the bottom steps down at its west face, and the top of the
  // east bays lies 100 lower than the west's.
  const std::string pen = "tag=10 colour=15 type=0 width=1 ";
  EXPECT_EQ(count_of(drawn, pen + "6200.00,9200.00 11800.00,9200.00"), 1u);
  EXPECT_EQ(count_of(drawn, pen + "11800.00,9200.00 11800.00,9000.00"), 1u);
  EXPECT_EQ(count_of(drawn, pen + "12200.00,9000.00 18000.00,9000.00"), 1u);
  EXPECT_EQ(count_of(drawn, pen + "11800.00,9800.00 11800.00,9900.00"), 1u);
  EXPECT_EQ(count_of(drawn, pen + "12200.00,9900.00 12200.00,9700.00"), 1u);
  EXPECT_EQ(count_of(drawn, pen + "12200.00,9700.00 18000.00,9700.00"), 1u);
}

size_t occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SectionsScenario, DraggedSectionsAreNumberedPlacedBelowThePlanAndComeBackWithTheSlab) {
  qmtest::ScratchDir dir;
  const auto project = example_project(dir);
  auto run = qmtest::run_qmhost(project,
                                "load\n"
                                "dialog ok\n"
                                "page ID_QUILLMAR_TOTALREIN enter\n"
                                "cmd QM_DRAWSECTION\n"
                                "dialog ok placement=1 first=7\n"
                                "point -1000 9000\n"
                                "point 19000 9000\n"
                                "move 5000 -20000\n"
                                "move 2000 -24000\n"
                                "point 0 -25000\n"
                                "point -1000 15000\n"
                                "point 19000 15000\n"
                                "move 0 -40000\n"
                                "point 0 -45000\n"
                                "point -1000 3000\n"  // this one is escaped while it is dragged
                                "point 19000 3000\n"
                                "move 0 -60000\n"
                                "esc\n"
                                "point -1000 5000\n"
                                "point 19000 5000\n"
                                "point 0 -65000\n"
                                "esc\n"
                                "export dragged.png\n"
                                "export dragged.txt\n"
                                "cmd BAKUP\n"
                                "close\n"
                                "dialog ok\n"
                                "unload\n",
                                "--trace");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  const std::string& t = run.transcript;
  // The ghost of 7-7 (its title midway between grid lines 1 and 4, 9000 right of the point) in
  // exclusive-or drawing: drawn at the cut's end, at each move, and drawn again there to erase it;
  // then once for good where it was released.
  EXPECT_NE(t.find("host CFG_XORMODE(1)"), std::string::npos);
  EXPECT_EQ(occurrences(t, "CFG_TEXT(3, \"7-7\", 24, 28000, "), 2u);
  EXPECT_EQ(occurrences(t, "CFG_TEXT(3, \"7-7\", 24, 14000, "), 2u);
  EXPECT_EQ(occurrences(t, "CFG_TEXT(3, \"7-7\", 24, 11000, "), 2u);
  EXPECT_EQ(occurrences(t, "CFG_TEXT(3, \"7-7\", 24, 9000, "), 1u);

  const auto drawn = section_entities(read_file(project / "dragged.txt"));
  EXPECT_EQ(count_of(drawn, "\"7-7\""), 1u);
  EXPECT_EQ(count_of(drawn, "\"8-8\""), 1u);
  EXPECT_EQ(count_of(drawn, "\"9-9\""), 1u) << "the escaped section's number goes to the next";
  // The plan marks at both ends of the cuts, in colour 12 and width 2.
  EXPECT_EQ(count_of(drawn, "colour=12 type=0 width=2 -1000.00,9000.00 h="), 1u);
  EXPECT_EQ(count_of(drawn, "colour=12 type=0 width=2 19000.00,9000.00 h="), 1u);
  // The axes of grid lines 2 and 3 with their circles; the chain of the three bays.
  EXPECT_EQ(count_of(drawn, "tag=10 colour=7 type=0 width=1 6000.00,"), 1u + 1u) << "circle and label of axis 2";
  EXPECT_EQ(count_of(drawn, "dimension \"L1000\" tag=10"), 3u);

  read_example_slab_file(project);
  ASSERT_EQ(CSECTION.count, 3);
  EXPECT_EQ(CSECTION.section(1).number, 7);
  EXPECT_EQ(CSECTION.section(1).placement, 1);
  EXPECT_EQ(CSECTION.section(1).placed_x, 0.0f);
  EXPECT_EQ(CSECTION.section(1).placed_y, -25000.0f);
  EXPECT_EQ(CSECTION.section(2).number, 8);
  EXPECT_EQ(CSECTION.section(3).number, 9) << "the escaped section's slot taken again";
  EXPECT_EQ(CSECTION.section(3).cut_start_y, 5000.0f);
  EXPECT_EQ(CSECTION.start_number, 10);

  const Redrawn again = sections_drawn_again(project);
  ASSERT_EQ(again.run.exit_code, 0) << again.run.transcript;
  EXPECT_EQ(again.entities, drawn);
}

TEST(SectionsScenario, TheFormworkDrawnApartRepeatsTheOutlineAboveTheSection) {
  qmtest::ScratchDir dir;
  const auto project = example_project(dir);
  auto run = qmtest::run_qmhost(project,
                                "load\n"
                                "dialog ok\n"
                                "page ID_QUILLMAR_TOTALREIN enter\n"
                                "cmd QM_SECTFIGPARA\n"
                                "dialog ok bars=1 dim_width=1 formwork=1\n"
                                "cmd QM_DRAWSECTION\n"
                                "dialog ok placement=1\n"
                                "point -1000 9000\n"
                                "point 19000 9000\n"
                                "point 0 -25000\n"
                                "esc\n"
                                "export formwork.png\n"
                                "export formwork.txt\n"
                                "unload\n"
                                "dialog ok\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  const auto drawn = section_entities(read_file(project / "formwork.txt"));
  // The slab's top at -25000 + 600 and again a copy shift higher: D + 2000, D the 600 between the
  // lowest bottom and the highest top (a beam's top is no level).
  EXPECT_EQ(count_of(drawn, "colour=15 type=0 width=1 0.00,-24400.00 5800.00,-24400.00"), 1u);
  EXPECT_EQ(count_of(drawn, "colour=15 type=0 width=1 0.00,-21800.00 5800.00,-21800.00"), 1u);
  EXPECT_EQ(count_of(drawn, "colour=15"), 2 * 16u);
  EXPECT_EQ(count_of(drawn, "circle"), 2u) << "the circles once";
  // The chain of the axes and the two beams' widths, each 200 and 200 at its axis: once.
  EXPECT_EQ(count_of(drawn, "dimension"), 3u + 4u);
  EXPECT_EQ(count_of(drawn, "\"1-1\""), 1u) << "the title once";
  EXPECT_EQ(count_of(drawn, "type=2"), 4u) << "the axis lines below and above";
}

TEST(SectionsScenario, TheSteppedRaftsDraggedSectionIsDimensionedInEveryGhostAndAfterAReload) {
  qmtest::ScratchDir dir;
  const auto project = example_project(dir);
  qmtest::stepped_raft_model().write(project / "wqdat.wq");
  auto run = qmtest::run_qmhost(project,
                                "load\n"
                                "dialog ok\n"
                                "page ID_QUILLMAR_TOTALREIN enter\n"
                                "cmd QM_SECTFIGPARA\n"
                                "dialog ok bars=0 dim_width=1 dim_height=1 dim_bottom=1 dim_top=1 dim_level=1\n"
                                "cmd QM_DRAWSECTION\n"
                                "dialog ok placement=1\n"
                                "point -1000 9000\n"
                                "point 19000 9000\n"
                                "move 4000 -20000\n"
                                "point 0 -25000\n"
                                "esc\n"
                                "export dimensioned.png\n"
                                "export dimensioned.txt\n"
                                "cmd BAKUP\n"
                                "unload\n"
                                "dialog ok\n",
                                "--trace");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  // The total height of 800 in each ghost (drawn and erased at the cut's end and at the move) and
  // once for good: three places, five times.
  const std::string& t = run.transcript;
  EXPECT_EQ(occurrences(t, "\"800\""), 5u);

  const auto drawn = section_entities(read_file(project / "dimensioned.txt"));
  auto dimension = [&](const std::string& text) { return count_of(drawn, text); };
  // The bottom steps by 200 under the beam of grid line 3 (at its west face, 11800, less TH 300);
  // each beam's width of 400 splits 200 and 200 at its axis; the beam of line 2 stands 300 out of
  // the slab, that of line 3 100 above the west top and 200 above the east one; the total height
  // 800 from -2.2 m to -1.4 m right of the section, with its two marks.
  EXPECT_EQ(dimension("11500.00,-25200.00 11500.00,-25000.00 h=300.00 w=210.00 \"200\""), 1u);
  EXPECT_EQ(dimension("-26160.00 h=300.00 w=210.00 \"200\""), 4u);
  EXPECT_EQ(dimension("\"300\""), 1u);
  EXPECT_EQ(dimension("\"100\""), 1u);
  EXPECT_EQ(dimension("12650.00,-24500.00 12650.00,-24300.00 h=300.00 w=210.00 \"200\""), 1u);
  EXPECT_EQ(dimension("18900.00,-25200.00 18900.00,-24400.00 h=300.00 w=210.00 \"800\""), 1u);
  EXPECT_EQ(count_of(drawn, "\"-2.200\""), 1u);
  EXPECT_EQ(count_of(drawn, "\"-1.400\""), 1u);
  EXPECT_EQ(count_of(drawn, "\"-100\""), 0u) << "no step of the top at the beam";

  const Redrawn again = sections_drawn_again(project);
  ASSERT_EQ(again.run.exit_code, 0) << again.run.transcript;
  EXPECT_EQ(again.entities, drawn);
}

std::vector<std::string> tagged(const std::vector<std::string>& lines, int32_t tag) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.find("tag=" + std::to_string(tag) + " ") != std::string::npos) out.push_back(l);
  return out;
}

TEST(SectionsScenario, SectionsAreDeletedAndMovedByAPickOfAnyOfTheirEntities) {
  qmtest::ScratchDir dir;
  const auto project = example_project(dir);
  auto run = qmtest::run_qmhost(project,
                                "load\n"
                                "dialog ok\n"
                                "page ID_QUILLMAR_TOTALREIN enter\n"
                                "cmd QM_SECTFIGPARA\n"
                                "dialog ok bars=0 dim_width=1 dim_level=1\n"
                                "cmd QM_DRAWSECTION\n"
                                "dialog ok placement=1 first=1\n"
                                "point -1000 9000\n"
                                "point 19000 9000\n"
                                "point 0 -25000\n"
                                "point -1000 3000\n"
                                "point 19000 3000\n"
                                "point 0 -45000\n"
                                "esc\n"
                                "cmd QM_DRAWSECTION\n"
                                "dialog ok placement=0\n"
                                "point -1000 15000\n"
                                "point 19000 15000\n"
                                "esc\n"
                                "export before.png\n"
                                "export before.txt\n"
                                "cmd QM_DELSECTION\n"
                                "point 18900 -44700\n"  // the total height of section 2, right of it
                                "point 0 6000\n"      // the plan's outline line: ignored
                                "esc\n"
                                "cmd QM_MOVESECTION\n"
                                "point -1000 9000\n"  // section 1 by its plan mark
                                "move 10000 -30000\n"
                                "point 20000 -25000\n"
                                "point -1000 9000\n"  // again, from its new place
                                "point 20000 -45000\n"
                                "point 9000 15000\n"  // the in-place section by its bottom line
                                "move 0 -60000\n"
                                "point 0 -65000\n"
                                "esc\n"
                                "cmd QM_DRAWSECTION\n"
                                "dialog ok placement=1\n"
                                "point -1000 6000\n"
                                "point 19000 6000\n"
                                "point 40000 -25000\n"
                                "esc\n"
                                "export after.png\n"
                                "export after.txt\n"
                                "cmd BAKUP\n"
                                "close\n"
                                "dialog ok\n"
                                "unload\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  const auto before = section_entities(read_file(project / "before.txt"));
  const auto after = section_entities(read_file(project / "after.txt"));
  ASSERT_FALSE(tagged(before, 20).empty());
  ASSERT_FALSE(tagged(before, 30).empty());
  // Section 2's figure, dimensions and plan marks are gone; the new section took its slot, number 3.
  EXPECT_EQ(count_of(tagged(after, 20), "\"2-2\""), 0u);
  EXPECT_EQ(count_of(tagged(after, 20), "\"3-3\""), 1u);
  EXPECT_EQ(count_of(tagged(after, 20), "colour=12 type=0 width=2 -1000.00,3000.00 h="), 0u);
  // Section 1 stands 20000 further right, its plan marks where they were.
  EXPECT_EQ(count_of(tagged(after, 10), "\"1-1\""), 1u);
  EXPECT_EQ(count_of(tagged(after, 10), "colour=12 type=0 width=2 -1000.00,9000.00 h="), 1u);
  // The in-place section is a dragged one now, with the number it was stored with (the next number
  // then, 3): its title and its plan marks.
  EXPECT_EQ(count_of(tagged(before, 30), "colour=12"), 0u);
  EXPECT_EQ(count_of(tagged(after, 30), "\"3-3\""), 1u);
  EXPECT_EQ(count_of(tagged(after, 30), "colour=12 type=0 width=2 -1000.00,15000.00 h="), 1u);

  read_example_slab_file(project);
  ASSERT_EQ(CSECTION.count, 3);
  EXPECT_EQ(CSECTION.section(1).placed_x, 20000.0f);
  EXPECT_EQ(CSECTION.section(1).placed_y, -45000.0f);
  EXPECT_EQ(CSECTION.section(2).cut_start_y, 6000.0f);
  EXPECT_EQ(CSECTION.section(2).number, 3);
  EXPECT_EQ(CSECTION.section(3).placement, 1);
  EXPECT_EQ(CSECTION.section(3).placed_y, -65000.0f);
  EXPECT_EQ(CSECTION.start_number, 4);

  const Redrawn again = sections_drawn_again(project);
  ASSERT_EQ(again.run.exit_code, 0) << again.run.transcript;
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(sorted(again.entities), sorted(after));
}

TEST(SectionsScenario, DraggedSectionsShowTheLaidBarsAlongTheirCutWithTheirLabels) {
  qmtest::ScratchDir dir;
  const auto project = example_project(dir);
  const std::string layout =
      "load\n"
      "dialog ok\n"
      "page ID_QUILLMAR_MODIREIN enter\n"
      "msgbox ok\n"
      "cmd QM_CALCDATA\n"
      "dialog ok\n"
      "cmd QM_AUTOREIN\n"
      "dialog ok edges=1 expand=1\n"
      "page ID_QUILLMAR_MODIREIN leave\n"
      "page ID_QUILLMAR_TOTALREIN enter\n";
  const std::string section =
      "cmd QM_DRAWSECTION\n"
      "dialog ok placement=1 first=1\n"
      "point -1000 9000\n"
      "point 19000 9000\n"
      "move 3000 -20000\n"
      "point 0 -25000\n"
      "esc\n";
  auto run = qmtest::run_qmhost(project, layout +
                                             "cmd QM_SECTFIGPARA\n"
                                             "dialog ok bars=1 dim_level=1\n" +
                                             section +
                                             "export numbered.png\n"
                                             "export numbered.txt\n"
                                             "cmd BAKUP\n"
                                             "close\n"
                                             "dialog ok\n"
                                             "unload\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  const auto drawn = section_entities(read_file(project / "numbered.txt"));
  // The top and bottom X bars of the three bays along grid line B (y = 9000), at their levels:
  // the slab from -2.0 m to -1.4 m, the top bars 40 under its top and the bottom bars 50 over its
  // bottom (their covers), from 40 and 50 inside the west edge, where their legs bend; in their
  // layers' colours.
  const auto bars = [&](const std::string& what) { return count_of(drawn, what); };
  EXPECT_GT(bars("type=1 width=2"), 0u);
  EXPECT_GT(bars("colour=1 type=1 width=2 40.00,-24440.00 6360.00,-24440.00"), 0u) << "a top bar from the slab's west edge";
  EXPECT_GT(bars("colour=2 type=1 width=2 50.00,-24950.00 6420.00,-24950.00"), 0u) << "a bottom bar from the slab's west edge";
  // Circled numbers above and below the outline, and the note table right of the section.
  EXPECT_GT(bars("circle \"L1000\" tag=10 colour=7 type=1 width=1"), 6u);
  EXPECT_EQ(bars("\"1-1钢筋:\""), 1u);
  EXPECT_GT(bars("@200\""), 0u);

  const Redrawn again = sections_drawn_again(project);
  ASSERT_EQ(again.run.exit_code, 0) << again.run.transcript;
  EXPECT_EQ(again.entities, drawn);

  // The same cut in the other bar modes and with the formwork apart.
  struct Mode {
    const char* settings;
    bool circles, descriptions, table;
  } modes[] = {
      {"bars=2", true, false, false},
      {"bars=3", false, true, false},
      {"bars=4", false, false, false},
      {"bars=1 dim_width=1 formwork=1", true, true, true},
  };
  for (const Mode& m : modes) {
    qmtest::ScratchDir other;
    const auto p = example_project(other);
    auto r = qmtest::run_qmhost(p, layout + "cmd QM_SECTFIGPARA\ndialog ok " + m.settings + "\n" + section +
                                       "export mode.png\nexport mode.txt\nunload\ndialog ok\n");
    ASSERT_EQ(r.exit_code, 0) << m.settings << r.transcript;
    const auto d = section_entities(read_file(p / "mode.txt"));
    EXPECT_GT(count_of(d, "type=1 width=2"), 0u) << m.settings;
    EXPECT_EQ(count_of(d, "circle \"L1000\" tag=10 colour=7 type=1 width=1") > 0, m.circles) << m.settings;
    EXPECT_EQ(count_of(d, "@") > 0, m.descriptions) << m.settings;
    EXPECT_EQ(count_of(d, "钢筋:") > 0, m.table) << m.settings;
  }
}

}  // namespace
