// The crack check: the width formula against a table worked by hand, its constants, and the check
// on the example raft in the cases its scenario does not reach: a support whose left side has no
// slab, a support with no slab at all, an element number of four digits, an element off the slab,
// the thickness of several slab blocks, and the refusals before anything is drawn.
#include "drawings/crack_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "base/gbk.h"
#include "blocks/calcrein_block.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "core/entry.h"
#include "fixtures/layout_raft.h"
#include "fixtures/module_reset.h"
#include "fixtures/test_paths.h"
#include "net/calc_rein_file.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"
#include "platform/recio/recio.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

TEST(CrackWide, AgreesWithTheFormulaWorkedByHandAndItsClamps) {
  // Each width worked by hand from sigma_s = M 1e6 / (0.87 (h - a) As), c = a - deq / 2 within 20 .. 65,
  // rho_te = As / (0.5 b h) from 0.01, psi = 1.1 - 0.65 ftk / (rho_te sigma_s) within 0.2 .. 1.0 and
  // w = 2.1 psi sigma_s / Es (1.9 c + 0.08 deq / rho_te), b = 1000.
  struct Case {
    const char* what;
    float h, deq, as, es, ftk, m, a, w;
  } const cases[] = {
      // sigma 366.9007, c 40, rho 0.001885 raised to 0.01, psi 0.743909
      {"rho_te raised to 0.01", 600, 12, 565.4867f, 2.0e5f, 2.01f, 100, 46, 0.492931f},
      // c = 20 - 6 = 14 raised to 20; sigma 320.9417, psi 0.692917
      {"c raised to 20", 400, 12, 1130.973f, 2.0e5f, 2.01f, 120, 20, 0.312897f},
      // c = 80 - 10 = 70 lowered to 65; sigma 254.0787, psi 0.488575
      {"c lowered to 65", 800, 20, 3141.593f, 2.0e5f, 2.39f, 500, 80, 0.369524f},
      // rho 2010.619 / 125000 = 0.016085 kept; sigma 398.8446, psi 0.896349
      {"rho_te above 0.01 kept", 250, 16, 2010.619f, 2.0e5f, 2.01f, 150, 35, 0.491287f},
      // psi 1.082195 lowered to 1.0; sigma 7338.015
      {"psi lowered to 1.0", 600, 12, 565.4867f, 2.0e5f, 2.01f, 2000, 46, 13.252455f},
      // psi -0.680454 raised to 0.2; sigma 73.38015
      {"psi raised to 0.2", 600, 12, 565.4867f, 2.0e5f, 2.01f, 20, 46, 0.026505f},
      // the first case with Es of grade 1 steel
      {"Es 2.1e5", 600, 12, 565.4867f, 2.1e5f, 2.01f, 100, 46, 0.469458f},
      // the first case with C15's ftk, which C10 takes: psi 0.875007
      {"C10 as C15", 600, 12, 565.4867f, 2.0e5f, crack_ftk(10), 100, 46, 0.579800f},
      // the first case with C80's ftk, which C85 takes: psi 0.549034
      {"C85 as C80", 600, 12, 565.4867f, 2.0e5f, crack_ftk(85), 100, 46, 0.363802f},
      // no depth above the bars, or no bars: 9.99, never a division by 0
      {"h at a", 46, 12, 565.4867f, 2.0e5f, 2.01f, 100, 46, 9.99f},
      {"h below a", 40, 12, 565.4867f, 2.0e5f, 2.01f, 100, 46, 9.99f},
      {"no steel", 600, 0, 0, 2.0e5f, 2.01f, 100, 46, 9.99f},
  };
  for (const Case& c : cases) {
    float w = -1.0f;
    CRACKWIDE(c.h, 1000.0f, c.deq, c.as, c.es, c.ftk, c.m, c.a, w);
    EXPECT_NEAR(w, c.w, 1e-4) << c.what;
  }
}

TEST(CrackConstants, FtkByGradeColoursAndTheMaterialTables) {
  const std::pair<int32_t, float> ftk[] = {{10, 1.27f}, {15, 1.27f}, {20, 1.54f}, {30, 2.01f}, {34, 2.01f},
                                           {35, 2.20f}, {50, 2.64f}, {80, 3.11f}, {85, 3.11f}, {0, 1.27f}};
  for (const auto& [grade, value] : ftk) EXPECT_FLOAT_EQ(crack_ftk(grade), value) << grade;
  EXPECT_EQ(crack_colour(0.3f), 14) << "exactly the limit passes";
  EXPECT_EQ(crack_colour(0.31f), 12);
  EXPECT_EQ(crack_colour(9.99f), 12);

  float fy = 0, fyk = 0, es = 0;
  STEEL_MATE(1, fy, fyk, es);
  EXPECT_EQ(fy, 210.0f);
  EXPECT_EQ(fyk, 235.0f);
  EXPECT_EQ(es, 2.1e5f);
  STEEL_MATE(3, fy, fyk, es);
  EXPECT_EQ(fy, 360.0f);
  EXPECT_EQ(fyk, 400.0f);
  EXPECT_EQ(es, 2.0e5f);
  float ec = 0, fck = 0, fc = 0, ft = 0, tk = 0;
  CONCRETE_MATE(30, ec, fck, fc, tk, ft);
  EXPECT_FLOAT_EQ(ec, 3.00e4f);
  EXPECT_FLOAT_EQ(fck, 20.1f);
  EXPECT_FLOAT_EQ(fc, 14.3f);
  EXPECT_FLOAT_EQ(tk, 2.01f);
  EXPECT_FLOAT_EQ(ft, 1.43f);
  CONCRETE_MATE(10, ec, fck, fc, tk, ft);
  EXPECT_FLOAT_EQ(ec, 2.20e4f) << "C10 as C15";
  EXPECT_FLOAT_EQ(ft, 0.91f);
}

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The example project loaded in-process, the check run on its net with a computed block set here.
class CrackCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(qmtest::source_dir() / "examples" / "demo-raft", project_.path(),
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(project_ / "TOSGT1.ZF");
    here_.emplace(project_.path());
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    qmp::ScriptQueue::instance().clear();
    PluginEventRecord load{"", 0, 0};
    DispatchPluginEvent(kEventLoad, &load);
    ASSERT_GT(CNETDATA.netline_count, 0);
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    qmp::ScriptQueue::instance().clear();
    qmp::recio::close_all();
    qmp::uninstall_graphics();
    qmtest::reset_module_and_host();
    here_.reset();
  }
  std::string report() const { return read_file(project_ / "CRACK.PRT"); }
  // The texts drawn on the crack layer.
  static std::vector<std::string> widths_drawn() {
    std::vector<std::string> out;
    for (const auto& e : qmp::headless_graphics().current_figure().entities)
      if (e.pen.layer == kCrackLayer && e.kind == qmp::EntityKind::Text) out.push_back(e.text);
    return out;
  }

  qmtest::ScratchDir project_;
  std::optional<qmtest::CurrentDir> here_;
  qmtest::ScriptedAnswers script_;
};

// A support row as the report lays it out (2X, I4, 3X, F9.1, 5X, F9.1, 7X, F6.1, 7X, F6.3, 3X, F6.1,
// 7X, F6.3), written out here with C's fields of the same widths.
std::string support_row(int line, float as, float m, float h, float deq, float a, float w) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "  %4d   %9.1f     %9.1f       %6.1f       %6.3f   %6.1f       %6.3f\r\n", line, as, m, h,
                deq, a, w);
  return buf;
}

TEST_F(CrackCheck, SupportsTakeTheRightSideWithoutSlabOnTheLeftAndAreSkippedWithoutAny) {
  CCALCREIN.method = 1;
  CCALCREIN.steel_grade = 2;
  // The west edge from (0, 6000) to (0, 12000): seen from its south end the slab is on the right.
  const int32_t west = qmtest::net_line_between(0, 6000, 0, 12000);
  ASSERT_NE(west, 0);
  ASSERT_EQ(CNETDATA.line(west).left_top, kNoSlabLevel);
  CNETDATA.line(west).origin = kOriginFoundationBeam;
  CNETDATA.line(west).support_value = 1000;
  // The arc south of the middle bay has no slab on either side; the axis x = 6000 carries no moment.
  const int32_t arc = qmtest::net_line_between(6000, 0, 9000, -1242.64f);
  ASSERT_NE(arc, 0);
  ASSERT_EQ(CNETDATA.line(arc).right_top, kNoSlabLevel);
  CNETDATA.line(arc).origin = kOriginFoundationBeam;
  CNETDATA.line(arc).support_value = 2000;
  const int32_t axis = qmtest::net_line_between(6000, 0, 6000, 6000);
  ASSERT_EQ(CNETDATA.line(axis).origin, kOriginFoundationBeam);
  ASSERT_EQ(CNETDATA.line(axis).support_value, 0);

  CALC_SLAB_CRACKVALUE();
  const std::string text = report();
  // No bars at all: 9.99, the depth of the slab on the right, 600.
  EXPECT_NE(text.find(support_row(west, 0.0f, 10.0f, 600.0f, 0.0f, 0.0f, 9.99f)), std::string::npos) << text;
  // Its only support row: the header's empty line, the row, the element section's empty line.
  EXPECT_NE(text.find(GBK("裂缝宽(mm)") + "\r\n\r\n" + support_row(west, 0, 10, 600, 0, 0, 9.99f) + "\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(widths_drawn(), std::vector<std::string>{"9.99"});
}

TEST_F(CrackCheck, AFourDigitElementNumberAndAnElementOffTheSlab) {
  CCALCREIN.method = 1;
  CalcUnitBlock& u = CCALCUNIT;
  u.unit_count = kMaxCalcUnits;
  for (int32_t k = 0; k < kMaxCalcUnits; ++k) {
    u.x[k] = 3000.0f;
    u.y[k] = 3000.0f;
    u.first_entry[k] = 1;
    u.entry_count[k] = 0;
  }
  // Element 1000 lies off the slab: the one slab block gives it its thickness all the same.
  u.x[kMaxCalcUnits - 1] = -5000.0f;
  CALC_SLAB_CRACKVALUE();
  const std::vector<std::string> drawn = widths_drawn();
  ASSERT_EQ(drawn.size(), 2u * kMaxCalcUnits);
  EXPECT_EQ(drawn[0], "  1:0.00");
  EXPECT_EQ(drawn[2 * 999 - 2], "999:0.00");
  EXPECT_EQ(drawn[2 * 1000 - 2], "***:0.00") << "1000 does not fit three characters";
  EXPECT_EQ(u.thickness[kMaxCalcUnits - 1], 600);
  // The report's five characters hold it.
  EXPECT_NE(report().find("   1000    600.   X"), std::string::npos);
}

TEST_F(CrackCheck, TheCommandRefusesOtherMethodsBeforeItDrawsAndGoesOnWithoutTheFile) {
  // Another method in memory: message 7.
  CCALCREIN.method = 2;
  script_.answer("msgbox ok");
  CALC_SLAB_CRACK();
  EXPECT_TRUE(script_.shows("对不起, 非梁板法不能做裂缝计算."));
  EXPECT_FALSE(std::filesystem::exists(project_ / "CRACK.PRT"));

  // The band method of a flat slab in the file: message 6.
  CCALCREIN.method = 1;
  CCALCREIN.foundation_type = 3;
  ASSERT_TRUE(WRITE_CALCREIN());
  script_.answer("msgbox ok");
  CALC_SLAB_CRACK();
  EXPECT_TRUE(script_.shows("对不起, 平板的板带计算方法不能做裂缝计算."));
  EXPECT_FALSE(std::filesystem::exists(project_ / "CRACK.PRT"));

  // Without "RAFTREIN.CAL" the reader says so and the elements in memory are checked.
  std::filesystem::remove(project_ / "RAFTREIN.CAL");
  CCALCREIN.method = 1;
  CCALCREIN.foundation_type = 1;
  CCALCUNIT.unit_count = 1;
  CCALCUNIT.x[0] = CCALCUNIT.y[0] = 3000.0f;
  CCALCUNIT.first_entry[0] = 1;
  script_.answer("msgbox ok");
  CALC_SLAB_CRACK();
  EXPECT_TRUE(script_.shows("对不起, 没有计算程序生成的配筋结果."));
  EXPECT_NE(report().find("      1    600.   X"), std::string::npos) << report();
}

// The thickness of an element on a net of several slab blocks: the block under its centre, else the
// nearest one (the layout raft: the main slab 600 thick, the zone let into its south side 800).
TEST(CrackThickness, TheBlockUnderTheCentreOrTheNearestOne) {
  qmtest::ScratchDir dir;
  qmtest::CurrentDir here(dir.path());
  qmtest::reset_module_and_host();
  ASSERT_TRUE(qmtest::form_layout_raft());
  ASSERT_GT(CNETDATA.block_count, 1);
  const struct {
    float x, y;
    int32_t thickness;
  } cases[] = {{3000, 3000, 600}, {7500, 1500, 800}, {7500, -500, 800}, {-500, 3000, 600}, {13000, 1000, 600}};
  CCALCUNIT.unit_count = 5;
  for (int k = 0; k < 5; ++k) {
    CCALCUNIT.x[k] = cases[k].x;
    CCALCUNIT.y[k] = cases[k].y;
  }
  GET_UNITSLABHIGHT_GWP();
  for (int k = 0; k < 5; ++k) EXPECT_EQ(CCALCUNIT.thickness[k], cases[k].thickness) << cases[k].x << ", " << cases[k].y;
  qmp::recio::close_all();
  qmtest::reset_module_and_host();
}

}  // namespace
