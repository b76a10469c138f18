// Computed bands from the analysis to the drawing, as an engineer works with them on the example
// raft. The elastic-foundation-beam results of foundation type 3 give bands (tests/fixtures/
// beam_results.h: one band along each grid line y = 0, 6000, 12000, 18000): the import shows them on
// page 2 with their widths, the automatic layout lays their column strips and the middle strips
// between them on both layers, a save keeps the rows, and leaving page 2 after the layout writes the
// bands as the import wrote them. Two bands added by hand on page 2 are laid the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "fixtures/beam_results.h"
#include "fixtures/module_reset.h"
#include "fixtures/test_paths.h"
#include "net/net_nodes.h"
#include "slabfile/slab_file.h"

namespace {

using namespace qm;
namespace fs = std::filesystem;

std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void read_example_slab_file(const fs::path& project) {
  qmtest::reset_module_and_host();
  qmtest::CurrentDir in(project);
  const char* name = "DEMO-WQRAFT1.REI";
  std::memset(CFILENAMES.slab_data.text, ' ', sizeof CFILENAMES.slab_data.text);
  std::memcpy(CFILENAMES.slab_data.text, name, std::strlen(name));
  CFILENAMES.slab_data.length = static_cast<int32_t>(std::strlen(name));
  ASSERT_GT(read_slab_data_file(), 0);
}

// A group in use as the slab data file keeps it, with the bars of its rows and the y of its first bar.
struct Strip {
  int32_t code, diameter, spacing, bars, first_y, band_byte;
  bool operator==(const Strip&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Strip& s) {
  return o << "{code " << s.code << " d " << s.diameter << " s " << s.spacing << " bars " << s.bars << " first y "
           << s.first_y << " band byte " << s.band_byte << "}";
}

std::vector<Strip> strips_laid() {
  std::vector<Strip> out;
  for (int32_t g = 1; g <= CMOTHERREIN.count; ++g) {
    const MOTHER_RECORD& m = CMOTHERREIN.group(g);
    if (m.in_use == 0) continue;
    Strip s{m.code, m.diameter, m.spacing, 0, 0, -1};
    for (int32_t i = 1; i <= CREINSITE.count; ++i) {
      REIN_RECORD& r = CREINSITE.bar(i);
      if (r.in_use != 1 || r.group != g) continue;
      if (s.band_byte < 0) {
        s.first_y = static_cast<int32_t>(std::lround(site_start_y(r.site_points, kSiteFirst)));
        s.band_byte = r.band_byte;
      }
      s.bars += r.bar_count;
    }
    out.push_back(s);
  }
  return out;
}

fs::path example_project(const qmtest::ScratchDir& dir) {
  fs::copy(qmtest::source_dir() / "examples" / "demo-raft", dir.path(), fs::copy_options::recursive);
  return dir.path();
}

TEST(ComputedBands, BandResultsAreImportedShownLaidAndSavedAndPage2WritesThemAsImported) {
  qmtest::ScratchDir dir;
  const fs::path project = example_project(dir);
  fs::remove(project / "TOSGT1.ZF");  // the beam method's folder
  ASSERT_TRUE(qmtest::write_beam_results(project, qmtest::example_band_results()));
  auto import = qmtest::run_qmhost(project,
                                   "load\n"
                                   "dialog ok\n"  // a new slab data file
                                   "cmd QM_CALCDATA\n"
                                   "dialog ok\n"  // the beam method, preselected
                                   "page ID_QUILLMAR_MODIREIN enter\n"
                                   "export bands.png\n"
                                   "export bands.txt\n"
                                   "page ID_QUILLMAR_MODIREIN leave\n"
                                   "cmd BAKUP\n"
                                   "close\n"
                                   "dialog ok choice=1\n"
                                   "unload\n");
  ASSERT_EQ(import.exit_code, 0) << import.transcript;
  EXPECT_NE(import.transcript.find("prompt: 计算配筋结果已成功读取!"), std::string::npos) << import.transcript;
  const std::string imported = file_text(project / "RAFTREIN.CAL");
  // Page 2: each band with its column strip, width and middle strip per face. The north band finds
  // nothing beyond it; the south band's lower width comes from the net: the two lines of the arc
  // bulging south of the middle bay, from (6000, 0) and (12000, 0) to its apex at y = -1242, have
  // their midpoints 621 below the band.
  const std::string page2 = file_text(project / "bands.txt");
  for (const char* text : {"T:C16@150[1600]-S12@200", "B:C20@200[1600]-S14@200", "B:C20@200[621]-S14@200",
                           "T:C16@150[0]-S12@200"})
    EXPECT_NE(page2.find(text), std::string::npos) << text << page2;

  auto layout = qmtest::run_qmhost(project,
                                   "load\n"
                                   "dialog ok\n"  // the old slab data file
                                   "cmd QM_AUTOREIN\n"
                                   "dialog ok expand=1\n"
                                   "page ID_QUILLMAR_UPREIN enter\n"
                                   "export top.png\n"
                                   "export top.txt\n"
                                   "page ID_QUILLMAR_UPREIN leave\n"
                                   "page ID_QUILLMAR_DOREIN enter\n"
                                   "export bottom.png\n"
                                   "page ID_QUILLMAR_DOREIN leave\n"
                                   // Laid again while page 2 is current, which is left afterwards.
                                   "page ID_QUILLMAR_MODIREIN enter\n"
                                   "cmd QM_AUTOREIN\n"
                                   "dialog ok expand=1\n"
                                   "page ID_QUILLMAR_MODIREIN leave\n"
                                   "cmd BAKUP\n"
                                   "close\n"
                                   "dialog ok choice=1\n"
                                   "unload\n");
  ASSERT_EQ(layout.exit_code, 0) << layout.transcript;
  EXPECT_EQ(file_text(project / "RAFTREIN.CAL"), imported) << "the merged and working words stay out of the store";

  // Worked by hand from the bands: column strips of 1600 (bottom, spacing 200) or 1650 (top, 1600
  // raised to 150) on each side facing a neighbour. The south band's strips reach 621 raised to 800
  // (750) below it too, into the bulge, where their lines are the two arcs; the through division lays
  // no row of them there, and the rows counted start at y = 0.
  // Middle strips between neighbours 6000 apart: bottom 14 at 200 over 6000 - 3200 = 2800, 14 whole
  // spacings, 13 bars one spacing in; top 12 at 200 over 6000 - 3300 = 2700, 13 spacings and 100
  // over, 14 bars 50 in. Top bars of each band, then bottom bars, then the middle strips.
  read_example_slab_file(project);
  const std::vector<Strip> expected = {
      {1, 16, 150, 12, 0, 0},      {2, 20, 200, 9, 0, 0},       // y = 0
      {1, 16, 150, 23, 4350, 0},   {2, 20, 200, 17, 4400, 0},   // y = 6000
      {1, 16, 150, 23, 10350, 0},  {2, 20, 200, 17, 10400, 0},  // y = 12000
      {1, 16, 150, 12, 16350, 0},  {2, 20, 200, 9, 16400, 0},   // y = 18000
      {1, 12, 200, 14, 1700, 1},   {2, 14, 200, 13, 1800, 1},   // between 0 and 6000
      {1, 12, 200, 14, 7700, 1},   {2, 14, 200, 13, 7800, 1},
      {1, 12, 200, 14, 13700, 1},  {2, 14, 200, 13, 13800, 1},
  };
  EXPECT_EQ(strips_laid(), expected);
  qmtest::reset_module_and_host();

  // The next day the saved rows draw the same top page.
  const std::string top = file_text(project / "top.txt");
  auto again = qmtest::run_qmhost(project,
                                  "load\n"
                                  "dialog ok\n"
                                  "page ID_QUILLMAR_UPREIN enter\n"
                                  "export top-again.txt\n"
                                  "page ID_QUILLMAR_UPREIN leave\n"
                                  "close\n"
                                  "dialog ok choice=0\n"
                                  "unload\n");
  ASSERT_EQ(again.exit_code, 0) << again.transcript;
  EXPECT_EQ(file_text(project / "top-again.txt"), top);
}

TEST(ComputedBands, TwoBandsAddedByHandGetTheirColumnStripsAndTheMiddleStripBetweenThem) {
  qmtest::ScratchDir dir;
  const fs::path project = example_project(dir);
  auto run = qmtest::run_qmhost(project,
                                "load\n"
                                "dialog ok\n"
                                "page ID_QUILLMAR_MODIREIN enter\n"
                                "msgbox ok\n"  // no results yet
                                "cmd QM_ADDBANDREIN\n"
                                "point 0 6000\n"
                                "point 18000 6000\n"
                                "dialog ok\n"
                                "point 0 12000\n"
                                "point 18000 12000\n"
                                "dialog ok\n"
                                "esc\n"
                                "export added.png\n"
                                "page ID_QUILLMAR_MODIREIN leave\n"
                                "cmd QM_AUTOREIN\n"
                                "dialog ok expand=1\n"
                                "page ID_QUILLMAR_DOREIN enter\n"
                                "export added-bottom.png\n"
                                "page ID_QUILLMAR_DOREIN leave\n"
                                "cmd BAKUP\n"
                                "close\n"
                                "dialog ok choice=1\n"
                                "unload\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  read_example_slab_file(project);
  // A new band: 500 to each side, column strips 20 at 100, middle strips 18 at 200 on both faces,
  // overhangs 500. Each column strip (500 + 500) div 100 + 1 = 11 bars from 500 below its axis; the
  // middle strip over 6000 - 1000 = 5000, 25 whole spacings: 24 bars from 6500 + 200.
  const std::vector<Strip> expected = {
      {1, 20, 100, 11, 5500, 0},  {2, 20, 100, 11, 5500, 0},  {1, 20, 100, 11, 11500, 0},
      {2, 20, 100, 11, 11500, 0}, {1, 18, 200, 24, 6700, 1},  {2, 18, 200, 24, 6700, 1},
  };
  EXPECT_EQ(strips_laid(), expected);
  qmtest::reset_module_and_host();
}

}  // namespace
