// Editing bar ends on the example project as an engineer does it: on the bottom page, support rows
// laid with "QM_REIN_SIDE" across the grid lines x = 6000 and x = 12000 and saved; in a second run a
// free bar laid with "QM_REIN_FREE", then "QM_REIN_SIZE" changes the far end of a support bar picked
// near it, both ends of a bar picked by a window, and the start of the free bar; Esc drops a pick;
// "QM_REIN_LINK" joins two collinear support bars and "QM_REIN_SAME" gives two bars the ends of a
// third; "BAKUP" and a reload keep every end. The drawings and the dialog's sketch are compared with
// their reviewed dumps; the ends are read back from the slab data file the runs wrote.
//
// Each line is picked in its three pieces from the south edge, one group per line of one row per
// piece: rows 1 to 3 across x = 6000 and rows 4 to 6 across x = 12000, south to north, 29 bars 200
// apart from 200 north of the piece's south node. Each row is drawn by its middle bar at y = 3000,
// 9000 and 15000, which runs 1500 each way from its line, or on to the outline where no net line
// bounds its bay (40 short of it, the cover).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "fixtures/module_reset.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/sheet_pictures.h"
#include "fixtures/test_paths.h"
#include "slabfile/slab_file.h"

namespace {

using namespace qm;

void read_example_slab_file(const std::filesystem::path& project) {
  qmtest::reset_module_and_host();
  qmtest::CurrentDir in(project);
  const char* name = "DEMO-WQRAFT1.REI";
  std::memset(CFILENAMES.slab_data.text, ' ', sizeof CFILENAMES.slab_data.text);
  std::memcpy(CFILENAMES.slab_data.text, name, std::strlen(name));
  CFILENAMES.slab_data.length = static_cast<int32_t>(std::strlen(name));
  ASSERT_GT(read_slab_data_file(), 0);
}

// The part of a transcript from one of its lines to the next line that holds `to`.
std::string between(const std::string& t, const std::string& from, const std::string& to, size_t at = 0) {
  const size_t a = t.find(from, at);
  if (a == std::string::npos) return {};
  const size_t b = t.find(to, a + from.size());
  return t.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

std::vector<int32_t> as_shape(const int16_t* s) { return {s[0], s[1], s[2], s[3]}; }
std::vector<int32_t> as_angles(const int32_t* a) { return {a[0], a[1], a[2]}; }

void expect_end(const int16_t* shape, const int32_t* angles, std::vector<int32_t> s, std::vector<int32_t> a) {
  for (int k = 0; k < 4; ++k) EXPECT_EQ(shape[k], s[static_cast<size_t>(k)]) << "shape " << k;
  for (int k = 0; k < 3; ++k) EXPECT_EQ(angles[k], a[static_cast<size_t>(k)]) << "angle " << k;
}

TEST(EndEditScenario, BarEndsAreChangedJoinedAndCopiedOnTheBottomPageAndKeptWithTheSlab) {
  qmtest::ScratchDir dir;
  qmtest::copy_demo_raft(dir.path());
  const std::string laying =
      "load\n"
      "dialog ok\n"  // a new slab data file
      "page ID_QUILLMAR_DOREIN enter\n"
      "cmd QM_REIN_SIDE\n"
      "point 6000 3000\n"
      "point 6000 9000\n"
      "point 6000 15000\n"
      "end\n"
      "point 6000 0\n"
      "dialog ok spec=C14-200 count=29\n"
      "point 12000 3000\n"
      "point 12000 9000\n"
      "point 12000 15000\n"
      "end\n"
      "point 12000 0\n"
      "dialog ok spec=C14-200 count=29\n"
      "esc\n"
      "export start.txt\n"
      "export start.png\n"
      "cmd BAKUP\n"
      "page ID_QUILLMAR_DOREIN leave\n"
      "close\n"
      "dialog ok choice=1\n"  // saved already
      "unload\n";
  auto l = qmtest::run_qmhost_reviewed(dir.path(), laying, qmtest::reviewed_dir("end-edit"));
  ASSERT_EQ(l.run.exit_code, 0) << l.run.transcript;
  EXPECT_TRUE(l.dumps);
  read_example_slab_file(dir.path());
  ASSERT_EQ(CREINSITE.count, 6);
  const REIN_RECORD laid[6] = {CREINSITE.bar(1), CREINSITE.bar(2), CREINSITE.bar(3),
                               CREINSITE.bar(4), CREINSITE.bar(5), CREINSITE.bar(6)};
  for (const REIN_RECORD& r : laid) {
    EXPECT_EQ(r.code, 12);
    EXPECT_EQ(r.bar_count, 29);
  }
  qmtest::reset_module_and_host();

  const std::string script =
      "load\n"
      "dialog ok\n"  // the old slab data file
      "page ID_QUILLMAR_DOREIN enter\n"
      // A free bar 3000 long in the north-east bay.
      "cmd QM_REIN_FREE\n"
      "point 13500 12600\n"
      "point 16500 12600\n"
      "dialog ok\n"
      "esc\n"
      // Near the far end of the middle bar across x = 6000: 300 on, then 150 bent at 90 degrees.
      "cmd QM_REIN_SIZE\n"
      "point 7300 9000\n"
      "end\n"
      "dialog ok size1=300 size2=150 angle2=90\n"
      "esc\n"
      "export-preview endsize.txt\n"
      "export-preview endsize.png\n"
      "export far-end.txt\n"
      "export far-end.png\n"
      // A window round the north bar across x = 6000 takes both its ends; then a pick of the south
      // bar across x = 12000, which Esc drops.
      "cmd QM_REIN_SIZE\n"
      "tab\n"
      "dialog mode3\n"
      "window 4400 14900 7600 15100\n"
      "end\n"
      "dialog ok size1=800 size2=200 angle2=90\n"
      "point 12500 3000\n"
      "esc\n"
      "export both-ends.txt\n"
      "export both-ends.png\n"
      // The free bar picked at its start: the half of its length shown, 1000 entered.
      "cmd QM_REIN_SIZE\n"
      "point 13600 12600\n"
      "end\n"
      "dialog ok size1=1000\n"
      "esc\n"
      "export free-bar.txt\n"
      "export free-bar.png\n"
      // The middle bars across x = 6000 and x = 12000 joined: one bar to the far end of the second.
      "cmd QM_REIN_LINK\n"
      "point 5000 9000\n"
      "point 14000 9000\n"
      "end\n"
      "end\n"
      "export linked.txt\n"
      "export linked.png\n"
      // The north bar across x = 6000 the master: the south bar across x = 6000 and the north one
      // across x = 12000 take its ends.
      "cmd QM_REIN_SAME\n"
      "point 6500 15000\n"
      "point 3000 3000\n"
      "point 15000 15000\n"
      "end\n"
      "end\n"
      "export same.txt\n"
      "export same.png\n"
      "cmd BAKUP\n"
      "page ID_QUILLMAR_DOREIN leave\n"
      "close\n"
      "dialog ok choice=1\n"  // saved already
      "unload\n"
      "load\n"
      "dialog ok\n"
      "page ID_QUILLMAR_DOREIN enter\n"
      "export reloaded.txt\n"
      "export reloaded.png\n";
  // Traced, so that the highlight drawn after each pick shows in the transcript.
  auto r = qmtest::run_qmhost_reviewed(dir.path(), script, qmtest::reviewed_dir("end-edit"), "--trace");
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string& t = r.run.transcript;
  // The click near the far end lights the half from the bar's middle to that end in the check
  // colour (15); the window lights both halves of the north bar.
  const std::string far_pick = between(t, "  point 7300 9000", "CFG_GETPOINT");
  EXPECT_NE(far_pick.find(", 0, 2, 15, 1)\nhost CFG_LINE(6000, 9000, 7500, 9000)"), std::string::npos) << far_pick;
  EXPECT_EQ(far_pick.find("CFG_LINE(4500, 9000, 6000, 9000)"), std::string::npos) << far_pick;
  // (The transcript shows no window answer: the lines from the window input to the next one.)
  const std::string window = between(t, "CFG_GETWINDOW", "CFG_GETWINDOW", t.find("answered mode3"));
  EXPECT_NE(window.find(", 0, 2, 15, 1)\nhost CFG_LINE(4500, 15000, 6000, 15000)"), std::string::npos) << window;
  EXPECT_NE(window.find("CFG_LINE(6000, 15000, 7500, 15000)"), std::string::npos) << window;
  // The far end of the middle bar as the dialog opens: its 1500 straight on past the line.
  const std::string first = between(t, "command \"QM_REIN_SIZE\"", "answered ok");
  EXPECT_NE(first.find("dialog \"请编辑：钢筋端部尺寸\""), std::string::npos) << first;
  EXPECT_NE(first.find("size1: text \"1:\" = \"1500\""), std::string::npos) << first;
  const std::string free_bar = between(t, "point 13600 12600", "answered ok");
  EXPECT_NE(free_bar.find("size1: text \"1:\" = \"1500\""), std::string::npos) << free_bar;

  // The slab data file keeps the rows in use in their order: the bar freed by the join leaves its
  // slot, and the rows after it move up one.
  read_example_slab_file(dir.path());
  ASSERT_EQ(CREINSITE.count, 6);
  // The middle bar across x = 6000, joined: its far end reaches the far end of the middle bar across
  // x = 12000 (17960, a cover short of the east edge) and has that end's shape.
  const REIN_RECORD& b = laid[4];
  REIN_RECORD& a = CREINSITE.bar(2);
  expect_end(a.far_end, a.far_angles, {b.far_end[0], 17960 - 6000, b.far_end[2], b.far_end[3]},
             {0, b.far_angles[1], b.far_angles[2]});
  expect_end(a.start_end, a.start_angles, as_shape(laid[1].start_end), as_angles(laid[1].start_angles));
  EXPECT_NEAR(site_start_x(a.site_points, kSiteFirst), 4500.0f, 0.5);
  EXPECT_NEAR(site_end_x(a.site_points, kSiteFirst), 17960.0f, 0.5);
  // The north bar across x = 6000, both its ends from the window, the far one bent the other way;
  // the south bar across x = 6000 and the north one across x = 12000 have its ends.
  for (const int32_t slot : {3, 1, 5}) {
    SCOPED_TRACE(slot);
    const REIN_RECORD& n = CREINSITE.bar(slot);
    expect_end(n.start_end, n.start_angles, {2, 800, 200, 0}, {0, 9000, 0});
    expect_end(n.far_end, n.far_angles, {2, 800, 200, 0}, {0, -9000, 0});
  }
  // The south bar across x = 12000, whose pick Esc dropped, as it was laid.
  const REIN_RECORD& south = CREINSITE.bar(4);
  expect_end(south.start_end, south.start_angles, as_shape(laid[3].start_end), as_angles(laid[3].start_angles));
  expect_end(south.far_end, south.far_angles, as_shape(laid[3].far_end), as_angles(laid[3].far_angles));
  // The free bar: its straight part starts 1000 before its middle (15000) and ends where it ended.
  REIN_RECORD& f = CREINSITE.bar(6);
  EXPECT_EQ(f.code, 22);
  EXPECT_EQ(f.placement, 2);
  EXPECT_NEAR(site_start_x(f.site_points, kSiteFirst), 14000.0f, 0.01);
  EXPECT_NEAR(site_end_x(f.site_points, kSiteFirst), 16500.0f, 0.01);
  EXPECT_EQ(f.start_end[1], 0);
  qmtest::reset_module_and_host();
}

}  // namespace
