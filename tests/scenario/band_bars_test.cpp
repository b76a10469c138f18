// Band bars on the example raft as an engineer lays them: on the bottom-bar page "QM_REIN_BAND"
// picks the axis x = 6000 below y = 6000, the node (6000, 0) and the axis x = 12000 6000 away; the
// sheet is turned round twice and refreshed, then confirmed with a middle strip; a second band in
// the bay above without a middle strip and with a tail; a third cancelled. "BAKUP" saves and a
// second run reads the slab data file back. The drawings are compared with their reviewed dumps;
// the pictures beside the dumps are what a person looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "core/entry.h"
#include "fixtures/loaded_project.h"
#include "fixtures/module_reset.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/sheet_pictures.h"
#include "fixtures/test_paths.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"

namespace {

using qmtest::read_file;

using qmtest::entities_of;

// A row as the slab data file gives it back: its offset from the reference node, its count, spacing,
// diameter, middle-strip byte and group.
struct Row {
  int32_t offset, count, spacing, diameter, band_byte, group;
  bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Row& r) {
  return o << "{offset " << r.offset << " count " << r.count << " spacing " << r.spacing << " d" << r.diameter
           << " band byte " << r.band_byte << " group " << r.group << "}";
}

size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(BandBars, TwoBandsOnTheExampleRaftAreLaidSavedAndReadBack) {
  qmtest::ScratchDir dir;
  qmtest::copy_demo_raft(dir.path());
  const std::string laying =
      "load\n"
      "dialog ok\n"  // a new slab data file
      "page ID_QUILLMAR_DOREIN enter\n"
      "cmd QM_REIN_BAND\n"
      "point 6000 3000\n"
      "end\n"
      "point 6000 0\n"
      "point 12000 3000\n"
      "end\n"
      "dialog direction\n"
      "dialog refresh distance=150\n"
      "dialog direction\n"
      "dialog ok distance=100 middle_spec=B14-250 tail=100\n"
      // The bay above: one run across it, 300 short of its far side.
      "point 6000 9000\n"
      "end\n"
      "point 6000 6000\n"
      "point 12000 9000\n"
      "end\n"
      "dialog ok no_middle=1 tail=300\n"
      "point 6000 15000\n"
      "end\n"
      "point 6000 12000\n"
      "point 12000 15000\n"
      "end\n"
      "dialog cancel\n"
      "export-preview band-site.png site\n"
      "export-preview band-site.txt site\n"
      "export bottom.png\n"
      "export bottom.txt\n"
      "cmd BAKUP\n"
      "page ID_QUILLMAR_DOREIN leave\n"
      "close\n"
      "dialog ok choice=1\n"
      "unload\n";
  auto r = qmtest::run_qmhost_reviewed(dir.path(), laying, qmtest::reviewed_dir("band-bars"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string& t = r.run.transcript;
  for (const char* shown : {
           "dialog \"板带钢筋信息\"\n page \"布置平行轴线间的板带信息\"",
           "  spec: text \"柱上板带\" = \"B16-200\"",
           "  middle_spec: text \"\" = \"B14-200\"",
           "  count_note: static \"注: 根数=0,为满布;>500为布筋范围。\"",
           // The refresh keeps the distance typed, the sheet opening again with it.
           "  answered refresh distance=150\ndialog \"板带钢筋信息\"",
           "  distance: integer \"距离\" = \"150\"",
           // The second band is offered the first one's tail and middle strip.
           "  tail: integer \"尾根边界距离\" = \"100\"",
           "  middle_spec: text \"\" = \"B14-250\"",
           // The third: no middle strip, its fields hidden, the tail of the second.
           "  middle_spec: text \"\" = \"B14-250\" (hidden)",
           "  tail: integer \"尾根边界距离\" = \"300\"",
           "  answered cancel",
           "file renamed: DEMO-WQRAFT1.REI.TMP -> DEMO-WQRAFT1.REI",
       }) {
    EXPECT_NE(t.find(shown), std::string::npos) << shown << "\n" << t;
  }
  EXPECT_EQ(count_of(t, "dialog \"板带钢筋信息\""), 6u) << "the first sheet opened four times, then one each";

  EXPECT_TRUE(qmtest::page_drawn_again(dir.path(), "ID_QUILLMAR_DOREIN", "bottom", qmtest::reviewed_dir("band-bars")));

  // The rows as the file holds them. The 6000 band (worked by hand): c = 1500; column strips of
  // ceil-width(1400, 200) = 1400, 8 bars from 100 and from 6000 - 1400 - 100 = 4500; the middle
  // strip's space 6000 - 1500 - 1400 - 100 - 2 x 250 = 2500 fills whole spacings: 11 bars from 1750.
  // The run above: 6000 - 100 - 300 = 5600, 29 bars from 100.
  const qmtest::LoadedProject loaded(dir.path());
  EXPECT_EQ(qm::CMOTHERREIN.count, 2);
  std::vector<Row> rows;
  for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
    const qm::REIN_RECORD& row = qm::CREINSITE.bar(i);
    if (row.in_use != 1) continue;
    rows.push_back({row.offset, row.bar_count, row.spacing, row.diameter, row.band_byte, row.group});
  }
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return a.group != b.group ? a.group < b.group : a.offset < b.offset;
  });
  EXPECT_EQ(rows, (std::vector<Row>{{100, 8, 200, 16, 0, 1},
                                    {1750, 11, 250, 14, 1, 1},
                                    {4500, 8, 200, 16, 0, 1},
                                    {100, 29, 200, 16, 0, 2}}));
  EXPECT_EQ(qm::CMOTHERREIN.group(1).band_word, 0);
  EXPECT_EQ(qm::CMOTHERREIN.group(2).band_word, 1);
  EXPECT_EQ(qm::CMOTHERREIN.group(2).band_offset, 300);
}

}  // namespace
