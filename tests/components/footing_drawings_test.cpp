// Isolated footings drawn for the host on a row of four nodes (10 m apart, columns on the first
// three): footing types 7 (stepped, three steps), 12 (sloped, two steps) and 123 (one step) written
// into the footing tables as the host writes them, node 4 referring to node 1's footing. Levels and
// corners worked by hand from the tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "blocks/component_blocks.h"
#include "blocks/model_blocks.h"
#include "components/footing_drawings.h"
#include "tests/components/drawing_host.h"

namespace qm {
namespace {

void footing_type(int32_t t, int32_t code, std::vector<int32_t> sizes, std::vector<int32_t> heights, float level) {
  CAP_KIND_RECORD& k = CRAFTLOAD.cap_kinds[t - 1];
  k = CAP_KIND_RECORD{};
  k.flags = code;
  for (size_t s = 0; s < sizes.size(); ++s) k.widths[s] = k.lengths[s] = sizes[s];
  for (size_t s = 0; s < heights.size(); ++s) k.step_values[s] = heights[s];
  k.step_count = static_cast<int32_t>(heights.size());
  k.level = level;
}

class FootingDrawings : public qmtest::DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    qmtest::ModelBuilder b;
    const int s = b.column_section(500, 500);
    for (int i = 0; i < 4; ++i) b.node(10000.0f * i, 0);
    b.straight_grid_line({1, 2, 3, 4});
    for (int n = 1; n <= 3; ++n) b.column(n, s);
    Load(b);
    CRAFTLOAD.cap_words[0].kind = 7;
    CRAFTLOAD.cap_words[1].kind = 12;
    CRAFTLOAD.cap_words[2].kind = 123;
    CRAFTLOAD.cap_words[3].kind = -1;
    footing_type(7, 2, {3000, 2000, 1000}, {500, 400, 300}, -2.0f);
    footing_type(12, 1, {2000, 1000}, {300, 600}, -1.5f);
    footing_type(123, 0, {1000}, {250}, 0.0f);
    CRAFTLOAD.cap_label_prefix_length = 2;
    std::memcpy(CRAFTLOAD.cap_label_prefix, "DJ", 2);
    CCMPNTDRAWPARA.label_scale = 100.0f;
    CCMPNTDRAWPARA.label_size1 = 3.0f;
    CCMPNTDRAWPARA.label_size2 = 2.0f;
  }
  std::vector<std::string> Calls(void (*draw)(const int32_t&), int32_t n) {
    host.calls.clear();
    draw(n);
    return host.calls;
  }
};

TEST_F(FootingDrawings, OnThePlanEachFootingOnceWithItsLabel) {
  CCMPNTDRAWPARA.state = kDrawStatePlan;
  Calls(DRW_DJ, 0);
  // Node 4 only refers to node 1's footing: three footings, labelled with the prefix and their
  // numbers in all their digits.
  EXPECT_EQ(host.only("PEN 51"), (std::vector<std::string>{"PEN 51 1 1 14 1", "PEN 51 1 1 14 2", "PEN 51 1 1 14 3"}));
  EXPECT_EQ(host.only("TEXT"), (std::vector<std::string>{"TEXT \"DJ7\" 0,0 300x200 1,1 0", "TEXT \"DJ12\" 10000,0 300x200 1,1 0",
                                                         "TEXT \"DJ123\" 20000,0 300x200 1,1 0"}));
  EXPECT_EQ(host.only("LINE").size(), 12u);
  EXPECT_TRUE(host.only("ENDTAG").empty());
  // The first step's corners, counter-clockwise from (-width/2, -length/2).
  EXPECT_EQ(host.only("JOINTDRAW")[0], "JOINTDRAW 4 : -1500,-1500 1500,-1500 1500,1500 -1500,1500 @0,0 -> 0");

  // A named type is labelled with its name; one node erased, in colour 0 with its end tag.
  std::memcpy(CRAFTLOAD.cap_kind_names[11], "JC-2                ", 20);
  EXPECT_EQ(Calls(DRW_DJ, -2), (std::vector<std::string>{
                                   "PEN 51 1 1 0 2", "JOINTDRAW 4 : 9000,-1000 11000,-1000 11000,1000 9000,1000 @10000,0 -> 0",
                                   "LINE", "LINE", "LINE", "LINE", "PEN 52 1 1 0 2", "TEXT \"JC-2\" 10000,0 300x200 1,1 0",
                                   "ENDTAG"}));
  // Node 4 alone draws nothing: not even its pen.
  EXPECT_TRUE(Calls(DRW_DJ, 4).empty());
  EXPECT_EQ(Calls(ERASE_DJ, 0), std::vector<std::string>{"REDRAW"});
}

TEST_F(FootingDrawings, AnotherStateSetsThePenAndDrawsNothing) {
  CCMPNTDRAWPARA.state = 1;
  EXPECT_EQ(Calls(DRW_DJ, 1), (std::vector<std::string>{"PEN 51 1 1 14 1", "ENDTAG"}));
  EXPECT_EQ(Calls(DRW_DJ, 0), (std::vector<std::string>{"PEN 51 1 1 14 1", "PEN 51 1 1 14 2", "PEN 51 1 1 14 3"}));
}

// In 3-D the stepped type 7 is three prisms, each on its own step's outline, standing at -2.0 m,
// -1.5 m and -1.1 m; the sloped type 12 a prism on the first step from -1.5 m to -1.2 m and a piece
// narrowing from the first step's outline at -1.2 m to the second's at -0.6 m.
TEST_F(FootingDrawings, InThreeDStepsArePrismsAndSlopesFrusta) {
  CCMPNTDRAWPARA.state = kDrawState3D;
  Calls(DRW_DJ, 1);
  auto faces = host.only("CAPSOLIDA");
  ASSERT_EQ(faces.size(), 18u);
  EXPECT_EQ(faces[0], "CAPSOLIDA 4 : -1500,-1500,-2000 1500,-1500,-2000 1500,1500,-2000 -1500,1500,-2000 2");
  EXPECT_EQ(faces[1], "CAPSOLIDA 4 : -1500,-1500,-1500 1500,-1500,-1500 1500,1500,-1500 -1500,1500,-1500 2");
  EXPECT_EQ(faces[2], "CAPSOLIDA 4 : -1500,-1500,-2000 -1500,1500,-2000 -1500,1500,-1500 -1500,-1500,-1500 2");
  EXPECT_EQ(faces[6], "CAPSOLIDA 4 : -1000,-1000,-1500 1000,-1000,-1500 1000,1000,-1500 -1000,1000,-1500 2");
  EXPECT_EQ(faces[7], "CAPSOLIDA 4 : -1000,-1000,-1100 1000,-1000,-1100 1000,1000,-1100 -1000,1000,-1100 2");
  EXPECT_EQ(faces[12], "CAPSOLIDA 4 : -500,-500,-1100 500,-500,-1100 500,500,-1100 -500,500,-1100 2");
  EXPECT_EQ(faces[13], "CAPSOLIDA 4 : -500,-500,-800 500,-500,-800 500,500,-800 -500,500,-800 2");
  EXPECT_TRUE(host.only("TEXT").empty()) << "no label in 3-D";

  Calls(DRW_DJ, 2);
  faces = host.only("CAPSOLIDA");
  ASSERT_EQ(faces.size(), 12u);
  EXPECT_EQ(faces[0], "CAPSOLIDA 4 : 9000,-1000,-1500 11000,-1000,-1500 11000,1000,-1500 9000,1000,-1500 2");
  EXPECT_EQ(faces[1], "CAPSOLIDA 4 : 9000,-1000,-1200 11000,-1000,-1200 11000,1000,-1200 9000,1000,-1200 2");
  EXPECT_EQ(faces[6], "CAPSOLIDA 4 : 9000,-1000,-1200 11000,-1000,-1200 11000,1000,-1200 9000,1000,-1200 2");
  EXPECT_EQ(faces[7], "CAPSOLIDA 4 : 9500,-500,-600 10500,-500,-600 10500,500,-600 9500,500,-600 2");
  // The side (1, 4, 8, 5) of the narrowing piece runs from the wide bottom to the narrow top.
  EXPECT_EQ(faces[8], "CAPSOLIDA 4 : 9000,-1000,-1200 9000,1000,-1200 9500,500,-600 9500,-500,-600 2");
}

TEST_F(FootingDrawings, KindNamesAtTheColumnNodes) {
  CVTDRAW.dj_kinds[0] = 7;
  CVTDRAW.dj_kinds[1] = 8;    // no name: node 2 keeps node 1's
  CVTDRAW.dj_kinds[2] = 100;
  CVTDRAW.dj_kinds[3] = 3;    // no column at node 4
  Calls(DRW_DJKIND, 0);
  ASSERT_EQ(host.calls.front(), "KINDLABELMODE 0");
  const std::string tall = GBK("阶形高杯"), cap = GBK("桩基承台");
  EXPECT_EQ(host.only("TEXT2"), (std::vector<std::string>{"TEXT2 \"" + tall + "\" 0,0 300x200 1,3 0",
                                                          "TEXT2 \"" + tall + "\" 10000,0 300x200 1,3 0",
                                                          "TEXT2 \"" + cap + "\" 20000,0 300x200 1,3 0"}));
  EXPECT_EQ(host.only("PEN"), (std::vector<std::string>{"PEN 91 1 1 15 1", "PEN 91 1 1 15 2", "PEN 91 1 1 15 3"}));
  Calls(DRW_DJKIND, -3);
  EXPECT_EQ(host.only("PEN"), std::vector<std::string>{"PEN 91 1 1 0 3"});
  EXPECT_EQ(host.only("ENDTAG").size(), 1u);
  EXPECT_TRUE(Calls(DRW_DJKIND, 4).size() == 1u) << "node 4 has no column: only the label mode is set";
}

TEST(DjKindChar, NamesOfTheKinds) {
  qmp::install_headless_graphics();
  struct Case {
    int32_t kind;
    const char* name;  // empty: the text stays "AB"
  } cases[] = {{0, "锥形现浇"}, {1, "锥形预制"}, {2, "阶形现浇"}, {3, "阶形预制"}, {4, "锥形短柱"}, {5, "锥形高杯"},
               {6, "阶形短柱"}, {7, "阶形高杯"}, {100, "桩基承台"}, {8, ""},         {-1, ""},         {99, ""}};
  for (const auto& c : cases) {
    char text[20];
    std::memset(text, ' ', sizeof text);
    text[0] = 'A';
    text[1] = 'B';
    int32_t len = -1;
    DJKINDCHAR(c.kind, text, 20, len);
    const std::string name = *c.name ? GBK(c.name) : std::string("AB");
    EXPECT_EQ(std::string(text, 20), name + std::string(20 - name.size(), ' ')) << c.kind;
    EXPECT_EQ(len, static_cast<int32_t>(name.size())) << c.kind;
  }
  qmp::uninstall_graphics();
}

}  // namespace
}  // namespace qm
