// Modifying bars on the example raft as an engineer does it, on the bottom-bar page: a retracted
// through group over the south-west bay, an expanded through group of two rows over the middle
// column's upper bays, a support group laid the other way along x = 12000, and a free bar. First
// every sheet is cancelled (and the free bar moved before its Cancel): the figure stays as it was.
// Then the first group goes from 200 to 150, one row of the second takes d20 and then sends its
// group back to one symbol, and the free bar's bars grow by 200 each; "BAKUP" saves and a second
// run reads the same rows back.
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

// The four items, laid in this order: groups 1 (retracted), 2 (two rows) and 3 (support bars laid
// the other way), and the free bar.
const char* const kLaying =
    "load\n"
    "dialog ok\n"  // a new slab data file
    "page ID_QUILLMAR_DOREIN enter\n"
    "cmd QM_REIN_SPAN\n"
    "point 0 3000\n"
    "end\n"
    "point 0 0\n"
    "point 6000 3000\n"
    "end\n"
    "dialog ok distance=100 choice=0\n"
    "point 6000 9000\n"
    "point 6000 15000\n"
    "end\n"
    "point 6000 6000\n"
    "point 12000 9000\n"
    "point 12000 15000\n"
    "end\n"
    "dialog ok distance=100\n"
    "esc\n"
    "cmd QM_REIN_SIDE\n"
    "point 12000 3000\n"
    "end\n"
    "point 12000 0\n"
    "dialog direction\n"
    "dialog ok count=4 distance=300\n"
    "esc\n"
    "cmd QM_REIN_FREE\n"
    "point 13000 15000\n"
    "point 17000 15000\n"
    "dialog ok spec=B16-200 count=3 increment=100\n"
    "esc\n";

// Where each item is picked: the group symbol, the lower row's representative bar, the support
// row's, the free bar's first bar.
const char* const kPickGroup = "point 3000 3290\n";
const char* const kPickRow = "point 9000 8900\n";
const char* const kPickSupport = "point 15000 700\n";
const char* const kPickFree = "point 15000 15200\n";

TEST(ModifyBars, CancelInEverySheetLeavesTheFigureAsItWas) {
  qmtest::ScratchDir dir;
  qmtest::copy_demo_raft(dir.path());
  const std::string script = std::string(kLaying) +
                             "export before.txt\n"
                             "cmd QM_REIN_MODI\n" +
                             kPickGroup + "dialog cancel spec=B16-150\n" + kPickRow + "dialog cancel spec=B20-200\n" +
                             kPickSupport + "dialog cancel count=9\n" + kPickFree +
                             "dialog move count=5\n"
                             "move 14000 12000\n"
                             "point 14000 12000\n"
                             "dialog cancel\n"
                             "esc\n"
                             "export cancelled.txt\n"
                             "export cancelled.png\n"
                             "close\n"
                             "dialog ok choice=1\n"
                             "unload\n";
  const qmtest::HostRun r = qmtest::run_qmhost(dir.path(), script, "--trace");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(entities_of(read_file(dir / "cancelled.txt")), entities_of(read_file(dir / "before.txt")));
  const std::string& t = r.transcript;
  for (const char* shown : {
           "choice: check \"展开(细分-成组)\" = 0",  // the group, its box unticked
           "choice: check \"回归(删除-还原)\" = 0",  // the row
           "dialog \"支座钢筋信息\"",
           "dialog \"请编辑：附加钢筋信息(mm.度）\"",
           "  straight: text \"首根直段长度\" = \"4000\"",
           "  increment: integer \"变长增量\" = \"100\"",
       })
    EXPECT_NE(t.find(shown), std::string::npos) << shown << "\n" << t;
  // The support row was stored from (10500, 300) to (17960, 300); its arrow is drawn the other way
  // round while its sheet is open.
  const size_t picked = t.find("  point 15000 700");
  const size_t sheet = t.find("dialog \"支座钢筋信息\"", picked);
  ASSERT_NE(sheet, std::string::npos);
  const std::string context = t.substr(picked, sheet - picked);
  EXPECT_NE(context.find("host CFG_PEN(10015, 0, 2, 2, 1)\nhost CFG_LINE(17960, 300, 10500, 300)"), std::string::npos)
      << context;
}

struct Row {
  int32_t group, count, spacing, diameter, shown;
  bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Row& r) {
  return o << "{group " << r.group << " count " << r.count << " spacing " << r.spacing << " d" << r.diameter
           << " shown " << r.shown << "}";
}

TEST(ModifyBars, AGroupARowAndAFreeBarChangedSavedAndReadBack) {
  qmtest::ScratchDir dir;
  qmtest::copy_demo_raft(dir.path());
  const std::string script = std::string(kLaying) +
                             "cmd QM_REIN_MODI\n" + kPickGroup + "dialog ok spec=B16-150\n" + kPickRow +
                             "dialog ok spec=B20-200\n" + kPickRow + "dialog ok choice=1\n" + kPickFree +
                             "dialog ok increment=200\n"
                             "esc\n"
                             "export modified.png\n"
                             "export modified.txt\n"
                             "cmd BAKUP\n"
                             "page ID_QUILLMAR_DOREIN leave\n"
                             "close\n"
                             "dialog ok choice=1\n"
                             "unload\n";
  auto r = qmtest::run_qmhost_reviewed(dir.path(), script, qmtest::reviewed_dir("modify-bars"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string& t = r.run.transcript;
  EXPECT_NE(t.find("  answered ok choice=1\nprompt: 请用光标选取: 修改的钢筋"), std::string::npos) << t;

  const std::string reading =
      "load\n"
      "dialog ok\n"
      "page ID_QUILLMAR_DOREIN enter\n"
      "export modified-reloaded.txt\n"
      "page ID_QUILLMAR_DOREIN leave\n"
      "close\n"
      "dialog ok choice=1\n"
      "unload\n";
  auto again = qmtest::run_qmhost_reviewed(dir.path(), reading, qmtest::reviewed_dir("modify-bars"));
  ASSERT_EQ(again.run.exit_code, 0) << again.run.transcript;
  EXPECT_TRUE(again.dumps);
  EXPECT_EQ(entities_of(read_file(dir / "modified-reloaded.txt")), entities_of(read_file(dir / "modified.txt")));

  const qmtest::LoadedProject loaded(dir.path());
  // The first group was freed and stored again under the lowest free number, its own: 1.
  ASSERT_EQ(qm::CMOTHERREIN.count, 3);
  EXPECT_EQ(qm::CMOTHERREIN.group(1).spacing, 150);
  EXPECT_EQ(qm::CMOTHERREIN.group(1).expanded, 0);
  EXPECT_EQ(qm::CMOTHERREIN.group(2).expanded, 0) << "sent back by its row";
  std::vector<Row> rows;
  const qm::REIN_RECORD* free_bar = nullptr;
  for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
    const qm::REIN_RECORD& row = qm::CREINSITE.bar(i);
    if (row.in_use != 1) continue;
    if (row.placement == 2) free_bar = &row;
    else rows.push_back({row.group, row.bar_count, row.spacing, row.diameter, row.shown});
  }
  // The file keeps the rows in use. Group 1 fills 100 to 5900 at 150: 5800 / 150 rounded up, 40
  // bars; the lower row of group 2 came back as d20 between its two lines, the upper one stays d16;
  // all of group 2 hidden behind its symbol.
  std::vector<Row> by_group = rows;
  std::sort(by_group.begin(), by_group.end(), [](const Row& a, const Row& b) {
    return a.group != b.group ? a.group < b.group : a.diameter > b.diameter;
  });
  EXPECT_EQ(by_group, (std::vector<Row>{{1, 40, 150, 16, 0}, {2, 30, 200, 20, 0}, {2, 30, 200, 16, 0}, {3, 4, -200, 16, 1}}));
  ASSERT_NE(free_bar, nullptr);
  EXPECT_EQ(free_bar->length_step, 200);
  EXPECT_EQ(free_bar->bar_count, 3);
}

}  // namespace
