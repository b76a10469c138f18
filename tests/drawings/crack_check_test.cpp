// The crack check: the width formula against a table worked by hand, its constants, and the check
// on the example raft in the cases its scenario does not reach: a support whose left side has no
// slab, a support with no slab at all, an element number of four digits, an element off the slab,
// the thickness of several slab blocks, and the refusals before anything is drawn; on a slab laid by
// hand, supports and elements under mixed bars (grade 1, 45 degrees, support bars, an arc support)
// byte for byte, and a report that cannot be written.
#include "drawings/crack_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "core/entry.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/layout_raft.h"
#include "fixtures/module_reset.h"
#include "fixtures/test_paths.h"
#include "net/calc_rein_file.h"
#include "net/net_nodes.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"
#include "platform/recio/recio.h"
#include "platform/ui_script.h"
#include "tests/drawings/site_rows.h"

namespace {

using namespace qm;

constexpr double kPi = 3.14159265358979323846;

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
    qmtest::copy_example_project(project_.path());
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

// A slab on the headless host in a scratch folder of its own: nodes, net lines, bars and computed
// elements laid by hand, C30 and computed steel grade 2: the counts of mixed bars at supports and
// elements, and the report rows and texts they give, against values worked by hand.
class CrackCheckByHand : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    CLAYREIN.text_factor = 2.0f;
    CLAYREIN.drawing_scale = 100.0f;
    CLAYREIN.concrete_grade = 30;
    CCALCREIN.method = 1;
    CCALCREIN.steel_grade = 2;
    // One slab block of a zone 600 thick.
    CRAFT.zone_count = 1;
    CRAFT.zone(1).thickness = 600.0f;
    CNETDATA.block_count = 1;
    CNETDATA.block(1).zone = 1;
  }
  void TearDown() override {
    qmp::recio::close_all();
    FreshBlocks::TearDown();
  }

  static int32_t node(float x, float y) {
    const int32_t n = ++CNETDATA.node_count;
    set_net_node_xy(n, x, y);
    return n;
  }
  // A straight net line from (x1, y1) to (x2, y2) with the levels of both sides (kNoSlabLevel for none).
  static int32_t line(float x1, float y1, float x2, float y2, int8_t origin, int32_t moment, int16_t left_bottom,
                      int16_t left_top, int16_t right_bottom, int16_t right_top) {
    const int32_t l = ++CNETDATA.netline_count;
    NETLINE_RECORD& r = CNETDATA.line(l);
    clear_netline_record(r);
    r.kind = kNetLineOrdinary;
    r.node_i = static_cast<int16_t>(node(x1, y1));
    r.node_j = static_cast<int16_t>(node(x2, y2));
    r.origin = origin;
    r.support_value = moment;
    r.left_bottom = left_bottom;
    r.left_top = left_top;
    r.right_bottom = right_bottom;
    r.right_top = right_top;
    return l;
  }
  // A row of COUNT bars whose first bar runs from (x1, y1) to (x2, y2), the others one spacing apart
  // towards the angle plus 90 degrees (minus 90 for a negative spacing).
  static int32_t bar(int32_t code, int16_t diameter, int8_t grade, float x1, float y1, float x2, float y2,
                     int16_t spacing, int16_t count, int16_t cover) {
    return qmtest::add_site_row(code, diameter, grade, x1, y1, x2, y2, spacing, count, cover);
  }
  // The next computed element: the square from (x, y) of side 1000, its direction and moments.
  static int32_t element(float x, float y, float direction, float mx, float my) {
    CalcUnitBlock& u = CCALCUNIT;
    const int32_t e = ++u.unit_count;
    const size_t i = static_cast<size_t>(e) - 1;
    u.first_entry[i] = static_cast<int16_t>(u.list_length + 1);
    u.entry_count[i] = 4;
    for (auto [cx, cy] : {std::pair{x, y}, {x + 1000, y}, {x + 1000, y + 1000}, {x, y + 1000}})
      u.unit_list[u.list_length++] = static_cast<int16_t>(node(cx, cy));
    u.area[i] = 1.0e6f;
    u.x[i] = x + 500;
    u.y[i] = y + 500;
    u.direction[i] = direction;
    u.first_moment[i] = mx;
    u.second_moment[i] = my;
    return e;
  }

  // The report as its lines, each without its CR LF; FAIL when a line ends otherwise.
  std::vector<std::string> report_lines() const {
    std::ifstream in(dir_ / "CRACK.PRT", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < text.size()) {
      const size_t end = text.find("\r\n", from);
      if (end == std::string::npos) {
        ADD_FAILURE() << "a line without CR LF: " << text.substr(from);
        break;
      }
      lines.push_back(text.substr(from, end - from));
      from = end + 2;
    }
    return lines;
  }
  static std::vector<std::string> title_lines() {
    return {GBK("    ====== 裂缝计算 ======"), GBK("  钢筋级别:2"), GBK("  混凝土等级:C30")};
  }
  static std::vector<std::string> support_header() {
    return {"", GBK("  梁支座的裂缝:"),
            GBK("    No.   配筋量(mm2)   弯矩(kN.m)     截面高      等效直径   保护层    裂缝宽(mm)"), ""};
  }
  static std::vector<std::string> element_header() {
    return {"", GBK("  板单元的裂缝:"), GBK("    No.   板厚   位置   配筋量    弯矩   等效直径   保护层   裂缝宽"),
            "           mm            mm2      kN.m     mm        mm       mm"};
  }

  struct Drawn {
    std::string text;
    double x, y, angle;
    int32_t colour, halign, valign;
  };
  // The texts on the temporary layer, in drawing order, each drawn with the check's pen and sizes.
  static std::vector<Drawn> widths_drawn() {
    std::vector<Drawn> out;
    for (const qmp::Entity& e : qmp::headless_graphics().current_figure().entities) {
      if (e.kind != qmp::EntityKind::Text || e.pen.layer != 10015) continue;
      EXPECT_EQ(e.pen.line_type, 1);
      EXPECT_EQ(e.pen.width, 1);
      EXPECT_EQ(e.pen.tag, 1);
      EXPECT_NEAR(e.size[0], 160.0, 1e-3) << "0.8 T S";
      EXPECT_NEAR(e.size[1], 200.0, 1e-3) << "T S";
      out.push_back({e.text, e.x[0], e.y[0], e.size[2], e.pen.colour, e.halign, e.valign});
    }
    return out;
  }

  qmtest::ScratchDir dir_;
  qmtest::CurrentDir here_{dir_.path()};
};

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST_F(CrackCheckByHand, SupportsAreCheckedWithTheirBottomBarsAndWritten) {
  // 1: a foundation-beam line along y = 2000 without slab on its left (north) side, 85.00 kN m,
  //    crossed at right angles by bottom bars of 16 at 200 over x = 100..900: 0.5 x 800 / 1000 x 5 =
  //    2.0 and, widened over the whole line, 2.5 a metre. A = 4.5 x 256 = 1152, B = 72, deq = 16,
  //    As = 904.8, a = 40 + 8, h = 600 from the right side: sigma 224.66, psi 0.518428, w 0.181.
  const int32_t edge = line(0, 2000, 1000, 2000, kOriginFoundationBeam, 8500, kNoSlabLevel, kNoSlabLevel, -2000, -1400);
  bar(22, 16, 3, 900, 1500, 900, 2500, 200, 5, 40);
  // 2: a line along y = 4000 under a slab 800 thick with -123.40 kN m, checked as 123.40: ten bottom
  //    support bars of 20 at 200 laid on it, (10 - 0.5) x 200 / 1000 = 1.9 of it, 9.5 a metre.
  //    A = 3800, B = 190, deq = 20, As = 2984.5, a = 50: sigma 64.28, psi 0.2 (from -0.93), w 0.031.
  const int32_t negative = line(0, 4000, 1000, 4000, kOriginFoundationBeam, -12340, -2200, -1400, -2200, -1400);
  const int32_t support_bars = bar(12, 20, 2, 50, 3250, 50, 4750, -200, 10, 40);
  CREINSITE.bar(support_bars).first_line = static_cast<int16_t>(negative);
  // Skipped: a beam line of moment 0, an axis line with a value, a beam line with slab on neither side.
  line(0, 6000, 1000, 6000, kOriginFoundationBeam, 0, -2000, -1400, -2000, -1400);
  line(0, 7000, 1000, 7000, kOriginAxis, 5000, -2000, -1400, -2000, -1400);
  line(0, 8000, 1000, 8000, kOriginFoundationBeam, 3000, kNoSlabLevel, kNoSlabLevel, kNoSlabLevel, kNoSlabLevel);
  // 6: an arc about (10000, 0) of radius 2000 from 180 to 300 degrees, 40.00 kN m, no bottom bars:
  //    9.99 at the arc's middle (240 degrees), turned from 150 to -30 degrees.
  const int32_t arc = line(8000, 0, 11000, static_cast<float>(2000 * std::sin(300 * kPi / 180)), kOriginFoundationBeam,
                           4000, -2000, -1400, -2000, -1400);
  CNETDATA.line(arc).arc_centre = static_cast<int16_t>(node(10000, 0));
  CNETDATA.line(arc).radius = 20000;
  CNETDATA.line(arc).arc_start = 180000;
  CNETDATA.line(arc).arc_end = 300000;
  ASSERT_EQ(edge, 1);
  ASSERT_EQ(negative, 2);
  ASSERT_EQ(arc, 6);

  CALC_SLAB_CRACKVALUE();
  EXPECT_EQ(report_lines(),
            joined({title_lines(), support_header(),
                    {"     1       904.8          85.0        600.0       16.000     48.0        0.181",
                     "     2      2984.5        -123.4        800.0       20.000     50.0        0.031",
                     "     6         0.0          40.0        600.0        0.000      0.0        9.990"},
                    element_header()}));
  const std::vector<Drawn> drawn = widths_drawn();
  ASSERT_EQ(drawn.size(), 3u);
  struct Want {
    const char* text;
    double x, y, angle;
    int32_t colour;
  } want[] = {{"0.18", 500, 2000, 0, 14}, {"0.03", 500, 4000, 0, 14}, {"9.99", 9000, -1732.05, -30, 12}};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(drawn[k].text, want[k].text) << k;
    EXPECT_NEAR(drawn[k].x, want[k].x, 0.01) << k;
    EXPECT_NEAR(drawn[k].y, want[k].y, 0.01) << k;
    EXPECT_NEAR(drawn[k].angle, want[k].angle, 1e-3) << k;
    EXPECT_EQ(drawn[k].colour, want[k].colour) << k;
    EXPECT_EQ(drawn[k].halign, 2) << k;
    EXPECT_EQ(drawn[k].valign, 1) << k;
  }
}

TEST_F(CrackCheckByHand, ElementsAreCheckedInTheirTwoDirectionsWithTheTopBarsOverThem) {
  // Over the square 0..1000: top bars of 16 at 200 along x (grade 3, cover 40), covering it with
  // their region and their widened region, 2.5 + 2.5 a metre; and top bars of 12 at 250 at 45 degrees
  // (grade 1, nu 0.7, cover 50), 2.0 + 2.0 a metre.
  bar(21, 16, 3, -500, -200, 1500, -200, 200, 8, 40);
  const float r = static_cast<float>(std::sqrt(0.5));
  bar(21, 12, 1, 500 + 1000 * r - 1000 * r, 500 - 1000 * r - 1000 * r, 500 + 1000 * r + 1000 * r,
      500 - 1000 * r + 1000 * r, 250, 9, 50);
  // 1 at 0 degrees, Mx 0.005 and My 2.0: X below 0.01 gives 0, its cover still 40. Y: the bars
  //   along x weigh cos^2 90 = 0, the 45-degree bars 0.5: A = 4 x 144 x 0.5 = 288, B = 4 x 12 x 0.7 x
  //   0.5 = 16.8, deq = 17.143, As = 226.2, a = 50 + 8.571, w 0.009.
  element(0, 0, 0.0f, 0.005f, 2.0f);
  // 2 at 30 degrees, 150 and 60: X weighs the bars along x cos^2 30 = 0.75 and those at 45 cos^2 15 =
  //   0.93301: A = 768 + 537.42 = 1305.42, B = 60 + 31.35 = 91.35 ... deq 16.392, As 1176.1, w 0.351.
  //   Y (120 degrees) weighs them 0.25 and cos^2 75 = 0.066987: deq 16.116, As 281.6, w 0.769.
  element(0, 0, 30.0f, 150.0f, 60.0f);
  // 3 beside the bars, Mx 10: no bar, 9.99; My 0: 0.
  element(5000, 0, 0.0f, 10.0f, 0.0f);
  // 4 as 1 with Mx 3000: A = 1280 + 288, B = 80 + 16.8, deq 16.198, As 1231.5, w 10.952, drawn
  //   "****"; My 0.004 gives 0, its cover 50 (only the 45-degree bars count across).
  element(0, 0, 0.0f, 3000.0f, 0.004f);

  CALC_SLAB_CRACKVALUE();
  EXPECT_EQ(report_lines(), joined({title_lines(), support_header(), element_header(),
                                    {"      1    600.   X       0.0     0.0    0.000     40.0    0.000",
                                     "                  Y     226.2     2.0   17.143     58.6    0.009",
                                     "      2    600.   X    1176.1   150.0   16.392     48.2    0.351",
                                     "                  Y     281.6    60.0   16.116     48.1    0.769",
                                     "      3    600.   X       0.0    10.0    0.000      0.0    9.990",
                                     "                  Y       0.0     0.0    0.000      0.0    0.000",
                                     "      4    600.   X    1231.5  3000.0   16.198     48.1   10.952",
                                     "                  Y       0.0     0.0    0.000     50.0    0.000"}}));
  const std::vector<Drawn> drawn = widths_drawn();
  struct Want {
    const char* text;
    double x, y, angle;
    int32_t colour, halign, valign;
  } want[] = {
      {"  1:0.00", 500, 500, 0, 14, 2, 3},  {"0.01", 500, 500, 90, 14, 3, 2},
      {"  2:0.35", 500, 500, 30, 12, 2, 3}, {"0.77", 500, 500, -60, 12, 3, 2},
      {"  3:9.99", 5500, 500, 0, 12, 2, 3}, {"0.00", 5500, 500, 90, 14, 3, 2},
      {"  4:****", 500, 500, 0, 12, 2, 3},  {"0.00", 500, 500, 90, 14, 3, 2},
  };
  ASSERT_EQ(drawn.size(), std::size(want));
  for (size_t k = 0; k < drawn.size(); ++k) {
    EXPECT_EQ(drawn[k].text, want[k].text) << k;
    EXPECT_NEAR(drawn[k].x, want[k].x, 0.01) << k;
    EXPECT_NEAR(drawn[k].y, want[k].y, 0.01) << k;
    EXPECT_NEAR(drawn[k].angle, want[k].angle, 1e-3) << k;
    EXPECT_EQ(drawn[k].colour, want[k].colour) << k;
    EXPECT_EQ(drawn[k].halign, want[k].halign) << k;
    EXPECT_EQ(drawn[k].valign, want[k].valign) << k;
  }
}

TEST_F(CrackCheckByHand, AReportThatCannotBeWrittenIsSaidAndTheWidthsAreDrawnAllTheSame) {
  // A folder in the report's place cannot be replaced: the engineer is told, the folder stays, and
  // the widths are drawn all the same.
  std::filesystem::create_directory(dir_ / "CRACK.PRT");
  qmtest::ScriptedAnswers script;
  element(0, 0, 0, 0, 5.0f);
  CALC_SLAB_CRACKVALUE();
  EXPECT_TRUE(script.shows("裂缝计算书 CRACK.PRT 未能写入")) << script.transcript();
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "CRACK.PRT"));
  EXPECT_EQ(widths_drawn().size(), 2u);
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
