// Band dimension labels on page 6 of the example raft with bars (tests/fixtures/demo_bars.h), as an
// engineer sets and removes them: a window over the west and middle bays takes three parallel axes
// (x = 0, 6000 and 12000), the lines across them and the arc in the south; the chain across the axes
// and the top Y row between them is dragged and placed with a click, a second one placed elsewhere,
// a third escaped while it is dragged. A click on the first chain deletes it and draws the other
// again, a click on a bar deletes nothing. Saved, read again and labelled again, the stored label
// is drawn before the pick. The drawings are compared with their reviewed dumps.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/demo_bars.h"
#include "fixtures/module_reset.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"
#include "slabfile/slab_file.h"

namespace {

using namespace qm;

using qmtest::read_example_slab_file;

std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The axes' chain: 6000 from x = 0 to 6000, 2200 on to the top Y row's last bar at x = 8200, 3800 on
// to x = 12000 (the row's first bar, at 17800, lies past the band).
TEST(BandLabelsScenario, ChainsAreSetAcrossABandRemovedByAPickAndKeptWithTheSlab) {
  qmtest::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(qmtest::write_demo_raft_with_bars(dir.path(), error)) << error;
  const std::string script =
      "load\n"
      "dialog ok\n"  // the old slab data file
      "page ID_QUILLMAR_TOTALREIN enter\n"
      "cmd QM_TOTALREIN_SETLABBAND\n"
      "tab\n"
      "dialog mode3\n"
      "window -1000 -2000 13000 13000\n"
      "end\n"
      "move 10000 -3000\n"
      "move 4000 -5000\n"
      "point 10000 -4000\n"
      "window -1000 -2000 13000 13000\n"
      "end\n"
      "point 10000 20000\n"
      "window -1000 -2000 13000 13000\n"
      "end\n"
      "move 10000 -8000\n"
      "esc\n"
      "esc\n"
      "export labelled.txt\n"
      "export labelled.png\n"
      "export labelled.dxf\n"
      "cmd QM_TOTALREIN_DELLABBAND\n"
      "point 3000 -4000\n"   // on the first chain
      "point 9000 12620\n"   // on the top X bar
      "end\n"
      "export deleted.txt\n"
      "export deleted.png\n"
      "cmd BAKUP\n"
      "page ID_QUILLMAR_TOTALREIN leave\n"
      "close\n"
      "dialog ok choice=1\n"
      "unload\n"
      "load\n"
      "dialog ok\n"
      "page ID_QUILLMAR_TOTALREIN enter\n"
      "cmd QM_TOTALREIN_SETLABBAND\n"
      "esc\n"
      "export reloaded.txt\n"
      "export reloaded.png\n";
  auto r = qmtest::run_qmhost_reviewed(dir.path(), script, qmtest::reviewed_dir("band-labels"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string& t = r.run.transcript;
  EXPECT_NE(t.find("prompt: 请用窗口选取: 标注板带的网线,"), std::string::npos);
  EXPECT_NE(t.find("prompt: 请选取: 要删除的板带标注尺寸(图素),[Tab]切换捕捉方式, [Esc]结束选取"), std::string::npos);

  const std::string labelled = file_text(dir.path() / "labelled.txt");
  for (const char* tag : {"tag=200010 ", "tag=200020 "}) {
    EXPECT_EQ(count_of(labelled, std::string("dimension \"L2000\" ") + tag), 3u) << tag;
  }
  EXPECT_EQ(count_of(labelled, "tag=200030 "), 0u) << "the escaped chain is neither drawn nor stored";
  for (const char* text : {"\"6000\"", "\"2200\"", "\"3800\""}) EXPECT_EQ(count_of(labelled, text), 2u) << text;
  const std::string deleted = file_text(dir.path() / "deleted.txt");
  EXPECT_EQ(count_of(deleted, "tag=200010 "), 0u);
  EXPECT_EQ(count_of(deleted, "tag=200020 "), 3u);
  EXPECT_EQ(count_of(file_text(dir.path() / "reloaded.txt"), "tag=200020 "), 3u);
  // The DXF carries the chains on their layer: each dimension as its lines and its number.
  const std::string dxf = file_text(dir.path() / "labelled.dxf");
  EXPECT_EQ(count_of(dxf, "TEXT\n8\nL2000\n"), 6u);
  EXPECT_EQ(count_of(dxf, "\n2200\n"), 2u);

  read_example_slab_file(dir.path());
  // The escaped third label took a record after the count and left it free.
  ASSERT_EQ(CBANDLABEL.count, 3);
  EXPECT_EQ(CBANDLABEL.labels[0].in_use, 0);
  EXPECT_EQ(CBANDLABEL.labels[2].in_use, 0);
  const BANDLABEL_RECORD& kept = CBANDLABEL.labels[1];
  EXPECT_EQ(kept.in_use, 1);
  EXPECT_EQ(kept.layer, 0);
  EXPECT_EQ(kept.direction, 0);
  EXPECT_EQ(kept.line_count, 3);
  EXPECT_NEAR(kept.y, 20000.0f, 1.0f);
  qmtest::reset_module_and_host();
}

}  // namespace
