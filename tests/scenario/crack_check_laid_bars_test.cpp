// The engineer checks the crack widths of the example raft with bars laid by hand beside those of the
// automatic layout (tests/fixtures/demo_bars.h, the crack check's slab): bars of grade 1, bars at 45
// degrees over an element whose X and Y covers differ, a support without slab on its left side, and
// widths just within and just over the limit. "QM_CRACK" writes "CRACK.PRT", compared byte for byte
// with a report worked out by hand, and writes the widths on the plan in their colours (a reviewed
// dump); "QM_SHOWCRACKFILE" asks for the check first, then opens the report; a second check writes
// the report from its first line; reading the results again deletes it, and the viewer asks for the
// check again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fixtures/demo_bars.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"

namespace {

std::string read_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// tests/scenario/reviewed/crack-check-laid-bars/CRACK.PRT, worked out by hand from the fixture and the check's
// rules (b = 1000, Es = 2.0e5 for steel grade 2, ftk = 2.01 for C30; a = cover + deq / 2):
//
// Supports, in net-line order; the bottom X bars 18 @ 200 lie at y = 200 ... 17800 between the west
// and east edges, their region widened by one spacing at y = 0 ... 18000.
//   1 (x = 6000, y 0 to 6000; 185.00; no slab on its west side, h = 600 from the east): the bars cross
//     it square, weight 1: n = 5 x 0.5 x 5800 / 6000 = 2.41667 and 5 x 0.5 = 2.5. A = 4.91667 x 324
//     = 1593.0, B = 4.91667 x 18 = 88.5, deq = 18, As = 1251.1, a = 40 + 9 = 49. sigma = 185e6 /
//     (0.87 x 551 x 1251.1) = 308.46, c = 40, rho = 0.00417 -> 0.01, psi = 1.1 - 1.3065 / 3.0846 =
//     0.67644, w = 2.1 x 0.67644 x 308.46 / 2e5 x (76 + 144) = 0.482.
//   5 (x = 12000, y 6000 to 12000; -323.40, checked as 323.40; h = 600): the bottom X bars 2.5 + 2.5
//     of 18, and the 29 support bars of 20 laid on it, (29 - 0.5) x 200 / 6000 x 5 = 4.75. A = 1620 +
//     1900 = 3520, B = 90 + 95 = 185, deq = 19.027, As = 2764.6, a = 49.514. sigma = 323.4e6 / (0.87
//     x 550.49 x 2764.6) = 244.25, c = 40, rho 0.0092 -> 0.01, psi = 0.56511, w = 0.331.
//   Skipped: the other beam lines (moment 0) and the axis line from (6000, 6000) (origin 0).
// Elements, each 600 thick (the one slab block), 3.6e7 mm^2; over them the top X bars 16 @ 200 (y =
// 200 ... 17800, grade 2) count 2.41667 + 2.5 over the bays along the south and north edges and 2.5 +
// 2.5 between them; the top Y bars 14 @ 200 of grade 1 (nu 0.7, x = 5800 ... 200) 2.33333 + 2.5 over
// the west bays; the free bars 12 @ 250 at 45 degrees (cover 50) 2.0 + 2.0 over the south-east bay.
//   1 (direction 90): X takes the Y bars (weight 1; the X bars cos^2 90 = 0): A = 4.83333 x 196 =
//     947.33, B = 4.83333 x 14 x 0.7 = 47.367, deq = 20, As = 744.0, a = 50; Mx 90: sigma = 90e6 /
//     (0.87 x 550 x 744.03) = 252.80, psi = 0.58318, w = 0.365. Y takes the X bars: A = 4.91667 x 256
//     = 1258.67, B = 78.667, deq = 16, As = 988.6, a = 48; My 70: sigma 147.45, psi 0.21393,
//     w = 0.068.
//   2 (direction 0): Mx 0.005 is below 0.01: 0, its cover 40 from the X bars. Y takes the Y bars as
//     1's X; My 2.0: sigma 5.62, psi 0.2 (from -22.157), w = 0.003.
//   3: X takes the X bars (1) and the 45-degree bars (0.5): A = 1258.67 + 288 = 1546.67, B = 78.667 +
//     24 = 102.667, deq = 15.065, As = 1214.7, a = 40 + 7.532; Mx 146: sigma 250.06,
//     psi 0.57752, w = 0.298, drawn 0.30 in colour 14.
//     Y takes only the 45-degree bars: A = 288, B = 24, deq = 12, As = 226.2, a = 50 + 6; My 27.9:
//     sigma 260.62, c = 50, psi 0.59869, w = 0.313, drawn 0.31 in colour 12.
//   4: X the X bars, as 1's Y; Mx 2500: sigma 5266.0, psi 1.0 (from 1.0752), w = 11.280, drawn "****".
//     Y: no bar along it (B < 0.01): 9.99, a = 0.
const char* const kScript =
    "load\n"
    "dialog ok\n"  // the slab data file of the fixture
    "cmd QM_SHOWCRACKFILE\n"
    "cmd QM_CRACK\n"
    "export crack.png\n"
    "export crack.txt\n"
    "cmd QM_SHOWCRACKFILE\n"
    "close\n"
    "dialog ok choice=1\n"
    "unload\n";

TEST(CrackCheckOfLaidBars, TheReportAndTheWidthsOnThePlanAsWorkedOutByHand) {
  qmtest::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(qmtest::write_demo_raft_for_the_crack_check(dir.path(), error)) << error;
  auto r = qmtest::run_qmhost_reviewed(dir.path(), kScript, qmtest::reviewed_dir("crack-check-laid-bars"));
  const std::string& t = r.run.transcript;
  ASSERT_EQ(r.run.exit_code, 0) << t;
  EXPECT_TRUE(r.dumps) << "the widths on the plan";

  const std::string golden = read_bytes(qmtest::reviewed_dir("crack-check-laid-bars") / "CRACK.PRT");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(read_bytes(dir / "CRACK.PRT"), golden);

  // Before the check the viewer asks for it; afterwards it opens the report.
  const size_t asked = t.find("对不起, 请先执行[裂缝验算] !");
  const size_t checked = t.find("command \"QM_CRACK\"");
  const size_t opened = t.find("NOTEPAD.EXE .\\CRACK.PRT");
  ASSERT_NE(asked, std::string::npos) << t;
  ASSERT_NE(opened, std::string::npos) << t;
  EXPECT_LT(asked, checked);
  EXPECT_LT(checked, opened);
  EXPECT_EQ(t.find("reached CALC_SLAB_CRACK"), std::string::npos) << t;

  // The next day the engineer checks again over a report grown longer since: it is written from its
  // first line. Reading the results again (answered No) deletes it; the viewer asks for the check.
  {
    std::ofstream longer(dir / "CRACK.PRT", std::ios::binary | std::ios::app);
    for (int k = 0; k < 50; ++k) longer << "an older report's line " << k << "\r\n";
  }
  auto again = qmtest::run_qmhost(dir.path(),
                                  "load\n"
                                  "dialog ok\n"
                                  "cmd QM_CRACK\n"
                                  "close\n"
                                  "dialog ok choice=1\n"
                                  "unload\n");
  ASSERT_EQ(again.exit_code, 0) << again.transcript;
  EXPECT_EQ(read_bytes(dir / "CRACK.PRT"), golden);
  auto reread = qmtest::run_qmhost(dir.path(),
                                   "load\n"
                                   "dialog ok\n"
                                   "cmd QM_CALCDATA\n"
                                   "msgbox no\n"  // not read again: only the report goes
                                   "cmd QM_SHOWCRACKFILE\n"
                                   "close\n"
                                   "dialog ok choice=1\n"
                                   "unload\n");
  ASSERT_EQ(reread.exit_code, 0) << reread.transcript;
  EXPECT_FALSE(std::filesystem::exists(dir / "CRACK.PRT"));
  EXPECT_NE(reread.transcript.find("对不起, 请先执行[裂缝验算] !"), std::string::npos) << reread.transcript;
  EXPECT_EQ(reread.transcript.find("NOTEPAD.EXE"), std::string::npos) << reread.transcript;
}

}  // namespace
