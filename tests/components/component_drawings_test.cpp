// The horizontal components, the footing-parameter labels and the strip-footing kind labels drawn for
// the host on the small raft of the fixtures: the items of a call, the pens, the end tags, the label
// texts in their fields and the label places, worked by hand from the model's coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "blocks/component_blocks.h"
#include "components/component_drawings.h"
#include "components/djcs_map.h"
#include "components/raft_drawing.h"
#include "model/component_interface.h"
#include "model/int_rec_stores.h"
#include "platform/host/host_blocks.h"
#include "tests/components/drawing_host.h"

namespace qm {
namespace {

using qmtest::DrawingCallLog;

class ComponentDrawings : public qmtest::DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    Load(qmtest::small_raft_model());
    CCMPNTDRAWPARA.state = kDrawStatePlan;
  }
};

// The small raft holds 3 strip footings, 4 walls, 6 foundation beams, 1 L beam, 1 slab band, 1 Q beam
// and no FWA wall.
TEST_F(ComponentDrawings, ItemsPensAndEndTagsOfACall) {
  using Routine = void (*)(const int32_t&);
  struct Case {
    const char* what;
    Routine draw;
    int32_t n;
    std::vector<std::string> pens_and_tags;
  } cases[] = {
      {"all footings", DRW_TJ, 0, {"PEN 61 1 1 10 1", "PEN 61 1 1 10 2", "PEN 61 1 1 10 3"}},
      {"one wall", DRW_WA, 2, {"PEN 41 1 1 2 2", "ENDTAG"}},
      {"a beam erased", DRW_FBEAM, -5, {"PEN 111 1 1 0 5", "ENDTAG"}},
      {"the L beam", DRW_DL, 1, {"PEN 71 1 1 3 1", "ENDTAG"}},
      {"the band", DRW_SLABBAND, 0, {"PEN 121 3 1 15 1"}},
      {"the Q beam", DRW_QL, 1, {"PEN 73 1 1 5 1", "ENDTAG"}},
      {"FWA walls: none", DRW_FWA, 0, {}},
      {"an FWA wall the store lacks", DRW_FWA, 1, {"PEN 43 1 1 7 1", "ENDTAG"}},
      {"erase all: the screen regenerated", ERASE_FBEAM, 0, {"REDRAW"}},
      {"erase one", ERASE_FBEAM, 3, {"PEN 111 1 1 0 3", "ENDTAG"}},
      {"erase of -n draws it again", ERASE_TJ, -2, {"PEN 61 1 1 10 2", "ENDTAG"}},
  };
  for (const auto& c : cases) {
    host.calls.clear();
    c.draw(c.n);
    std::vector<std::string> got;
    for (const std::string& call : host.calls)
      if (call.rfind("PEN", 0) == 0 || call == "ENDTAG" || call == "REDRAW") got.push_back(call);
    EXPECT_EQ(got, c.pens_and_tags) << c.what;
  }
  // The regeneration draws nothing at all.
  host.calls.clear();
  ERASE_WA(0);
  EXPECT_EQ(host.calls, std::vector<std::string>{"REDRAW"});
}

// One write of the settings' state word switches the component store and the raft regions alike; the
// name labels follow the settings' switches, at the first and second label sizes times 100.
TEST_F(ComponentDrawings, TheSettingsBlockIsTheOneHomeOfStateAndLabels) {
  struct Case {
    int32_t state;
    size_t lines, solids, outlines, raft_solids;
  } cases[] = {{kDrawStatePlan, 8, 0, 1, 0}, {kDrawState3D, 0, 2, 0, 1}, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    CCMPNTDRAWPARA.state = c.state;
    host.calls.clear();
    DRW_FBEAM(1);  // a beam of two objects (its second width 0): two outlines of four edges
    DRW_RAFT(1);
    EXPECT_EQ(host.only("LINE").size(), c.lines) << c.state;
    EXPECT_EQ(host.only("FACE3D").size(), c.solids) << c.state;
    EXPECT_EQ(host.only("RAFTDRAWA").size(), c.outlines) << c.state;
    EXPECT_EQ(host.only("SOLIDDRAWA").size(), c.raft_solids) << c.state;
  }
  int32_t three = 3;
  SET3DSTATE(three);
  EXPECT_EQ(CCMPNTDRAWPARA.state, 3);

  CCMPNTDRAWPARA.state = kDrawStatePlan;
  CCMPNTDRAWPARA.label_size1 = 3.0f;
  CCMPNTDRAWPARA.label_size2 = 2.0f;
  host.calls.clear();
  DRW_FBEAM(1);
  DRW_TJ(1);
  EXPECT_TRUE(host.only("TEXT").empty()) << "no switch on";
  CCMPNTDRAWPARA.fbeam_names = 1;
  host.calls.clear();
  DRW_FBEAM(1);
  DRW_TJ(1);
  // Beam 1 runs up line 2 from (6000, 0) to (6000, 6000), labelled with its section's name.
  EXPECT_EQ(host.only("TEXT"), std::vector<std::string>{"TEXT \"JL1\" 6000,3000 300x200 2,1 90"});
  CCMPNTDRAWPARA.tj_names = 1;
  host.calls.clear();
  DRW_TJ(1);
  EXPECT_EQ(host.only("TEXT"), std::vector<std::string>{"TEXT \"TJ1\" 3000,18600 300x200 2,1 0"});
}

class FootingParameterLabels : public ComponentDrawings {
 protected:
  // A record of nine words: word 2 an integer, the others reals.
  void Record(int32_t node, const float (&reals)[9], int32_t word2) {
    float rec[9];
    std::memcpy(rec, reals, sizeof rec);
    std::memcpy(&rec[1], &word2, 4);
    SETDJCS(node, rec);
  }
  std::vector<std::string> Labels(int32_t item, int32_t n) {
    host.calls.clear();
    DRW_CS(item, n);
    return host.only("TEXT");
  }
};

TEST_F(FootingParameterLabels, EachItemInItsField) {
  CCMPNTDRAWPARA.label_scale = 100.0f;
  CCMPNTDRAWPARA.label_size1 = 3.0f;
  CCMPNTDRAWPARA.label_size2 = 2.0f;
  // Node 2 stands at (6000, 0).
  struct Case {
    const char* what;
    int32_t item;
    float words[9];
    int32_t word2;
    const char* text;  // as the label writes it, trailing blanks off
  } cases[] = {
      {"item 1: word 2, I5", 1, {}, 42, "   42"},
      {"item 1 too wide", 1, {}, 123456, "*****"},
      {"item 1 negative", 1, {}, -1234, "-1234"},
      {"item 2: word 3, F5.2", 2, {0, 0, 1.5f}, 0, " 1.50"},
      {"item 2 rounded", 2, {0, 0, 0.125f}, 0, " 0.13"},
      {"item 2 too wide", 2, {0, 0, 123.456f}, 0, "*****"},
      {"item 6: word 7", 6, {0, 0, 0, 0, 0, 0, -2.5f}, 0, "-2.50"},
      {"item 7: 1 / word 8", 7, {0, 0, 0, 0, 0, 0, 0, 4.0f}, 0, " 0.25"},
      {"item 7 of a tiny word 8", 7, {0, 0, 0, 0, 0, 0, 0, 0.001f}, 0, "*****"},
      {"item 7 of word 8 = 0: nothing divided", 7, {}, 0, "*****"},
      {"item 8: word 1, F12.2", 8, {1234567.875f}, 0, "  1234567.88"},
      {"item 9: word 9, F12.3", 9, {0, 0, 0, 0, 0, 0, 0, 0, 0.125f}, 0, "       0.125"},
  };
  for (const auto& c : cases) {
    Record(2, c.words, c.word2);
    EXPECT_EQ(Labels(c.item, 2), std::vector<std::string>{std::string("TEXT \"") + c.text + "\" 6000,0 300x200 1,3 0"})
        << c.what;
  }
}

TEST_F(FootingParameterLabels, NodesWithoutALabel) {
  const float words[9] = {0, 0, 1.5f};
  Record(1, words, 0);
  Record(2, words, 0);
  Record(3, words, 0);
  qmp::CXY_HV_FDT.node_words[2] = 1;  // node 3 is left out
  for (int32_t item : {0, 10, -1}) {
    host.calls.clear();
    DRW_CS(item, 0);
    EXPECT_TRUE(host.calls.empty()) << item;
  }
  // Every node: 1 and 2 labelled (node 4 has no record), each with its own tag, no end tag.
  host.calls.clear();
  DRW_CS(2, 0);
  EXPECT_EQ(host.only("TEXT").size(), 2u);
  EXPECT_EQ(host.only("PEN"), (std::vector<std::string>{"PEN 100 1 1 15 1", "PEN 100 1 1 15 2"}));
  EXPECT_TRUE(host.only("ENDTAG").empty());
  // One node erased: colour 0 and its end tag; a node without a record or left out: nothing at all.
  host.calls.clear();
  DRW_CS(2, -2);
  EXPECT_EQ(host.only("PEN"), std::vector<std::string>{"PEN 100 1 1 0 2"});
  EXPECT_EQ(host.only("ENDTAG").size(), 1u);
  for (int32_t n : {3, 4, 9000}) {
    host.calls.clear();
    DRW_CS(2, n);
    EXPECT_TRUE(host.calls.empty()) << n;
  }
}

TEST(TjKindChar, NamesOfTheKindsAndTheHostsMeasure) {
  qmp::install_headless_graphics();
  struct Case {
    int32_t kind;
    const char* name;  // empty: the text stays "AB"
  } cases[] = {{0, ""},     {1, "灰土"}, {2, "素砼"},     {3, "钢砼"}, {4, "弹性地基梁"},
               {5, "毛石"}, {6, "砖"},   {7, "钢砼毛石"}, {8, ""},     {-3, ""}};
  for (const auto& c : cases) {
    char text[80];
    std::memset(text, ' ', sizeof text);
    text[0] = 'A';
    text[1] = 'B';
    int32_t nch = -1;
    TJKINDCHAR(c.kind, text, 80, nch);
    const std::string name = *c.name ? GBK(c.name) : std::string("AB");
    EXPECT_EQ(std::string(text, 80), name + std::string(80 - name.size(), ' ')) << c.kind;
    EXPECT_EQ(nch, static_cast<int32_t>(name.size())) << c.kind;
  }
  // A text too short for the name takes whole characters only.
  char text[3] = {'#', '#', '#'};
  int32_t four = 4, nch = 0;
  TJKINDCHAR(four, text, 3, nch);
  EXPECT_EQ(std::string(text, 3), GBK("弹") + " ");
  EXPECT_EQ(nch, 2);
  qmp::uninstall_graphics();
}

// Strip-footing kinds on grid segments: a straight segment labelled at its middle along it, an arc at
// the middle of the arc. The arc of this model runs from 170 to 190 degrees about the origin, so its
// end direction (atan2: -170 degrees) is below its start: 2 pi is added to the end before the middle
// (180 degrees) is taken, and the label reads along the arc at 180 + 90 degrees.
class KindLabels : public qmtest::DrawingTest {};

TEST_F(KindLabels, OnStraightAndArcSegments) {
  qmtest::ModelBuilder b;
  const double r = 5000.0, pi = 3.14159265358979;
  const int centre = b.node(0, 0);
  const int a = b.node(static_cast<float>(r * std::cos(170 * pi / 180)), static_cast<float>(r * std::sin(170 * pi / 180)));
  const int c = b.node(static_cast<float>(r * std::cos(190 * pi / 180)), static_cast<float>(r * std::sin(190 * pi / 180)));
  const int p = b.node(1000, 1000), q = b.node(4000, 5000);
  b.arc_grid_line(centre, {a, c});
  b.straight_grid_line({p, q});
  Load(b);
  CCMPNTDRAWPARA.label_scale = 100.0f;
  CCMPNTDRAWPARA.label_size1 = 3.0f;
  CCMPNTDRAWPARA.label_size2 = 2.0f;
  CVTDRAW.tj_kinds[0] = 5;  // the arc: 毛石
  CVTDRAW.tj_kinds[1] = 0;  // the straight segment: no kind, so the text before it stays
  ASSERT_EQ(INT3RECNUM(), 2);
  // A segment on a node outside the node table is passed over.
  ADDINT3REC({p, 9000, 2});
  DRW_TJKIND(0);
  ASSERT_EQ(host.calls.front(), "KINDLABELMODE 0");
  const auto texts = host.only("TEXT");
  ASSERT_EQ(texts.size(), 2u);
  const std::string name = GBK("毛石");
  // Worked by hand: (r cos 180, r sin 180) = (-5000, 0); the straight one at (2500, 3000), along
  // atan2(4000, 3000) = 53.1301 degrees.
  float x = 0, y = 0, angle = 0;
  char label[32] = {};
  ASSERT_EQ(std::sscanf(texts[0].c_str(), "TEXT \"%31[^\"]\" %f,%f 300x200 2,3 %f", label, &x, &y, &angle), 4);
  EXPECT_EQ(label, name);
  EXPECT_NEAR(x, -5000.0f, 0.05f);
  EXPECT_NEAR(y, 0.0f, 0.05f);
  EXPECT_NEAR(angle, 270.0f, 1e-3f);
  ASSERT_EQ(std::sscanf(texts[1].c_str(), "TEXT \"%31[^\"]\" %f,%f 300x200 2,3 %f", label, &x, &y, &angle), 4);
  EXPECT_EQ(label, name) << "a segment without a kind keeps the text before it";
  EXPECT_NEAR(x, 2500.0f, 1e-3f);
  EXPECT_NEAR(y, 3000.0f, 1e-3f);
  EXPECT_NEAR(angle, 53.1301f, 1e-3f);
  EXPECT_EQ(host.only("PEN"), (std::vector<std::string>{"PEN 92 1 1 15 1", "PEN 92 1 1 15 2"}));

  // One segment, erased: a call of its own starts from a blank text.
  host.calls.clear();
  int32_t minus_two = -2;
  DRW_TJKIND(minus_two);
  EXPECT_EQ(host.only("PEN"), std::vector<std::string>{"PEN 92 1 1 0 2"});
  ASSERT_EQ(host.only("TEXT").size(), 1u);
  EXPECT_EQ(host.only("TEXT")[0].substr(0, 8), "TEXT \"\" ");
  EXPECT_EQ(host.only("ENDTAG").size(), 1u);
}

}  // namespace
}  // namespace qm
