// The crack-width check: the width formula against a table worked by hand, the material tables, the
// report "CRACK.PRT" byte for byte and the widths drawn on the plan for supports and elements laid
// out by hand, the colours at the limit, the texts that overflow, the elements' thicknesses, the
// command's refusals, and the command that opens the report.
#include "drawings/crack_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "drawings/crack_inputs.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/test_paths.h"
#include "net/calc_rein_file.h"
#include "net/net_nodes.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/program_launcher.h"
#include "platform/recio/recio.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

constexpr double kPi = 3.14159265358979323846;

TEST(CrackWidth, AgreesWithATableWorkedByHand) {
  // Worked by hand from the formula: sigma = M 1e6 / (0.87 (h - a) As), c = a - deq / 2 held in
  // 20..65, rho = As / (0.5 b h) at least 0.01, psi = 1.1 - 0.65 ftk / (rho sigma) held in 0.2..1.0,
  // w = 2.1 psi sigma / Es (1.9 c + 0.08 deq / rho). b = 1000 throughout.
  struct Case {
    const char* what;
    float h, deq, as;
    int32_t steel, concrete;
    float m, a, w;
  } cases[] = {
      // sigma 310.697, c 40, rho 0.003351 -> 0.01, psi 0.679494.
      {"C30, HRB335", 600, 16, 1005.3f, 2, 30, 150, 48, 0.452212f},
      // c = 25 - 8 = 17 -> 20; sigma 298.269, psi 0.661973.
      {"a cover below 20", 600, 16, 1005.3f, 2, 30, 150, 25, 0.344149f},
      // c = 80 - 10 = 70 -> 65; sigma 351.801, rho 0.005236 -> 0.01, psi 0.728625.
      {"a cover above 65", 600, 20, 1570.8f, 2, 30, 250, 80, 0.763032f},
      // rho = 4000 / 200000 = 0.02 kept; sigma 248.077, c 40, psi 0.836675.
      {"a steel ratio above 0.01", 400, 25, 4000.0f, 2, 30, 300, 52.5f, 0.383571f},
      // sigma 2485.58, psi 1.047437 -> 1.0.
      {"psi above 1.0", 600, 16, 1005.3f, 2, 30, 1200, 48, 5.324106f},
      // sigma 41.4263, psi -2.053795 -> 0.2.
      {"psi below 0.2", 600, 16, 1005.3f, 2, 30, 20, 48, 0.017747f},
      // As the first, Es 2.1e5: 0.452212 x 2.0 / 2.1.
      {"HPB235", 600, 16, 1005.3f, 1, 30, 150, 48, 0.430678f},
      // ftk 1.27: psi 0.834307.
      {"C10 takes C15", 600, 16, 1005.3f, 2, 10, 150, 48, 0.555242f},
      // ftk 3.11: psi 0.449366.
      {"C85 takes C80", 600, 16, 1005.3f, 3, 85, 150, 48, 0.299059f},
      // No effective depth.
      {"h at a", 48, 16, 1005.3f, 2, 30, 150, 48, 9.99f},
      {"h below a", 40, 16, 1005.3f, 2, 30, 150, 48, 9.99f},
      {"no steel", 600, 16, 0.0f, 2, 30, 150, 48, 9.99f},
  };
  for (const Case& c : cases) {
    float w = -1.0f;
    CRACKWIDE(c.h, 1000.0f, c.deq, c.as, crack_check_es(c.steel), crack_check_ftk(c.concrete), c.m, c.a, w);
    EXPECT_NEAR(w, c.w, 1e-4f) << c.what;
  }
}

TEST(CrackWidth, TakesEsByTheSteelGradeAndFtkByTheConcreteGrade) {
  EXPECT_EQ(crack_check_es(1), 2.1e5f);
  for (int32_t g : {0, 2, 3, 4}) EXPECT_EQ(crack_check_es(g), 2.0e5f) << g;
  struct {
    int32_t grade;
    float ftk;
  } grades[] = {{0, 1.27f}, {10, 1.27f}, {15, 1.27f}, {20, 1.54f}, {22, 1.54f}, {25, 1.78f}, {30, 2.01f},
                {35, 2.20f}, {40, 2.39f}, {45, 2.51f}, {50, 2.64f}, {55, 2.74f}, {60, 2.85f}, {65, 2.93f},
                {70, 2.99f}, {75, 3.05f}, {80, 3.11f}, {85, 3.11f}, {100, 3.11f}};
  for (const auto& g : grades) EXPECT_EQ(crack_check_ftk(g.grade), g.ftk) << "C" << g.grade;
}

TEST(CrackWidth, MaterialTablesOfTheSteelAndConcreteGrades) {
  struct {
    int32_t grade;
    float fy, fyk, es;
  } steels[] = {{1, 210, 235, 2.1e5f}, {2, 300, 335, 2.0e5f}, {3, 360, 400, 2.0e5f}, {4, 360, 400, 2.0e5f}};
  for (const auto& s : steels) {
    float fy = 0, fyk = 0, es = 0;
    STEEL_MATE(s.grade, fy, fyk, es);
    EXPECT_EQ(fy, s.fy) << s.grade;
    EXPECT_EQ(fyk, s.fyk) << s.grade;
    EXPECT_EQ(es, s.es) << s.grade;
  }
  struct {
    int32_t grade;
    float ec, fck, fc, ftk, ft;
  } concretes[] = {{15, 2.20e4f, 10.0f, 7.2f, 1.27f, 0.91f},  {10, 2.20e4f, 10.0f, 7.2f, 1.27f, 0.91f},
                   {30, 3.00e4f, 20.1f, 14.3f, 2.01f, 1.43f}, {55, 3.55e4f, 35.5f, 25.3f, 2.74f, 1.96f},
                   {80, 3.80e4f, 50.2f, 35.9f, 3.11f, 2.22f}, {90, 3.80e4f, 50.2f, 35.9f, 3.11f, 2.22f}};
  for (const auto& c : concretes) {
    float ec = 0, fck = 0, fc = 0, ftk = 0, ft = 0;
    CONCRETE_MATE(c.grade, ec, fck, fc, ftk, ft);
    EXPECT_NEAR(ec, c.ec, 0.01f) << "C" << c.grade;
    EXPECT_EQ(fck, c.fck) << "C" << c.grade;
    EXPECT_EQ(fc, c.fc) << "C" << c.grade;
    EXPECT_EQ(ftk, c.ftk) << "C" << c.grade;
    EXPECT_EQ(ft, c.ft) << "C" << c.grade;
  }
}

// A slab on the headless host in a scratch folder of its own: nodes, net lines, bars and computed
// elements laid by hand, C30 and computed steel grade 2 unless a test says otherwise.
class CrackCheck : public qmtest::FreshBlocks {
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
    const int32_t b = ++CREINSITE.count;
    REIN_RECORD& r = CREINSITE.bar(b);
    r = REIN_RECORD{};
    r.in_use = 1;
    r.code = static_cast<int8_t>(code);
    r.grade = grade;
    r.diameter = diameter;
    r.spacing = spacing;
    r.bar_count = count;
    r.cover = cover;
    const double a = std::atan2(y2 - y1, x2 - x1);
    double deg = a * 180.0 / kPi;
    if (deg < 0) deg += 360.0;
    r.angle = static_cast<int32_t>(std::lround(deg * 100.0));
    const float across = static_cast<float>(count - 1) * spacing;
    const float ox = static_cast<float>(-std::sin(a)) * across, oy = static_cast<float>(std::cos(a)) * across;
    float* p = r.site_points;
    site_start_x(p, kSiteFirst) = x1;
    site_start_y(p, kSiteFirst) = y1;
    site_end_x(p, kSiteFirst) = x2;
    site_end_y(p, kSiteFirst) = y2;
    site_start_x(p, kSiteLast) = x1 + ox;
    site_start_y(p, kSiteLast) = y1 + oy;
    site_end_x(p, kSiteLast) = x2 + ox;
    site_end_y(p, kSiteLast) = y2 + oy;
    return b;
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

TEST_F(CrackCheck, SupportsAreCheckedWithTheirBottomBarsAndWritten) {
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

TEST_F(CrackCheck, ElementsAreCheckedInTheirTwoDirectionsWithTheTopBarsOverThem) {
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

TEST_F(CrackCheck, AWidthOfExactlyTheLimitPassesAndOneAboveItFails) {
  // One element under the bars along x; the moment that gives exactly 0.3 mm is searched for with the
  // formula on the sums the check makes of the counted bars.
  bar(21, 16, 3, -500, -200, 1500, -200, 200, 8, 40);
  const int32_t e = element(0, 0, 0.0f, 0.0f, 0.0f);
  int32_t count = 0;
  std::vector<int32_t> d(kMaxCountedBars);
  std::vector<float> n(kMaxCountedBars), nu(kMaxCountedBars), angle(kMaxCountedBars), cover(kMaxCountedBars);
  GET_SLABINREIN(e, count, d, n, nu, angle, cover);
  ASSERT_EQ(count, 2);
  float a = 0.0f, b = 0.0f;
  for (int32_t k = 0; k < count; ++k) {
    const float c = static_cast<float>(std::pow(std::cos(std::fabs(0.0f - angle[k]) * kPi / 180.0), 2));
    a += n[k] * static_cast<float>(d[k]) * static_cast<float>(d[k]) * c;
    b += n[k] * static_cast<float>(d[k]) * nu[k] * c;
  }
  const float deq = a / b, as = static_cast<float>(kPi / 4.0) * a, at = 40.0f + 0.5f * deq;
  auto width = [&](float m) {
    float w = 0.0f;
    CRACKWIDE(600.0f, 1000.0f, deq, as, 2.0e5f, 2.01f, m, at, w);
    return w;
  };
  float low = 1.0f, high = 500.0f;
  while (std::nextafter(low, high) < high) {
    const float mid = 0.5f * (low + high);
    if (mid <= low || mid >= high) break;
    (width(mid) < 0.3f ? low : high) = mid;
  }
  float exact = -1.0f;
  for (float m = std::nextafter(low, 0.0f), k = 0; k < 8; ++k, m = std::nextafter(m, 1000.0f))
    if (width(m) == 0.3f) exact = m;
  ASSERT_GT(exact, 0.0f) << "a moment whose width is 0.3f exactly";
  CCALCUNIT.first_moment[0] = exact;
  // And one whose width is 0.31 (worked by hand: 0.3100 at 120.87 kN m).
  CCALCUNIT.second_moment[0] = 0.0f;
  element(0, 0, 0.0f, 120.87f, 0.0f);

  CALC_SLAB_CRACKVALUE();
  const std::vector<Drawn> drawn = widths_drawn();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].text, "  1:0.30");
  EXPECT_EQ(drawn[0].colour, 14) << "0.3 is within the limit";
  EXPECT_EQ(drawn[2].text, "  2:0.31");
  EXPECT_EQ(drawn[2].colour, 12);
  const std::vector<std::string> lines = report_lines();
  ASSERT_EQ(lines.size(), 3 + 4 + 4 + 4u);
  EXPECT_EQ(lines[11].substr(lines[11].size() - 6), " 0.300");
  EXPECT_EQ(lines[13].substr(lines[13].size() - 6), " 0.310");
}

TEST_F(CrackCheck, ElementOneThousandHasNoRoomBeforeTheColonOnThePlan) {
  for (int32_t k = 0; k < kMaxCalcUnits; ++k) element(2000.0f * static_cast<float>(k % 40), 2000.0f * static_cast<float>(k / 40), 0, 0, 0);
  CALC_SLAB_CRACKVALUE();
  const std::vector<Drawn> drawn = widths_drawn();
  ASSERT_EQ(drawn.size(), 2000u);
  EXPECT_EQ(drawn[1996].text, "999:0.00");
  EXPECT_EQ(drawn[1998].text, "***:0.00");
  const std::vector<std::string> lines = report_lines();
  ASSERT_EQ(lines.size(), 3 + 4 + 4 + 2000u);
  EXPECT_EQ(lines[lines.size() - 2], "   1000    600.   X       0.0     0.0    0.000      0.0    0.000");
}

TEST_F(CrackCheck, TheReportIsWrittenFromItsFirstLineAndAReportNotWrittenIsRemovedAndSaid) {
  {
    std::ofstream old(dir_ / "CRACK.PRT", std::ios::binary);
    for (int k = 0; k < 200; ++k) old << "an earlier, longer report line " << k << "\r\n";
  }
  qmtest::ScriptedAnswers script;
  CALC_SLAB_CRACKVALUE();
  EXPECT_EQ(report_lines(), joined({title_lines(), support_header(), element_header()}));
  EXPECT_FALSE(script.shows("CRACK.PRT 未能写入"));

  // A folder in the report's place cannot be written: nothing is left for the viewer, the engineer is
  // told, and the widths are drawn all the same.
  std::filesystem::remove(dir_ / "CRACK.PRT");
  std::filesystem::create_directory(dir_ / "CRACK.PRT");
  element(0, 0, 0, 0, 5.0f);
  CALC_SLAB_CRACKVALUE();
  EXPECT_TRUE(script.shows("裂缝计算书 CRACK.PRT 未能写入")) << script.transcript();
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "CRACK.PRT"));
  EXPECT_EQ(widths_drawn().size(), 2u);
}

TEST_F(CrackCheck, ElementsTakeTheThicknessOfTheBlockTheirCentreLiesIn) {
  // One block: every element takes it, wherever it lies.
  element(0, 0, 0, 0, 0);
  element(50000, 0, 0, 0, 0);
  CRAFT.zone(1).thickness = 599.9f;
  GET_UNITSLABHIGHT_GWP();
  EXPECT_EQ(CCALCUNIT.thickness[0], 599) << "truncated";
  EXPECT_EQ(CCALCUNIT.thickness[1], 599);

  // Two blocks side by side, 600 (x 0..10000) and 800.7 (x 12000..20000): each centre its own; a
  // centre between them takes the nearer block, one beyond the slab the block beside it.
  CRAFT.zone_count = 2;
  CRAFT.zone(1).thickness = 600.0f;
  CRAFT.zone(2).thickness = 800.7f;
  CNETDATA.block_count = 2;
  auto block = [](int32_t b, int32_t zone, float x0, float x1) {
    RAFTBLOCK_RECORD& r = CNETDATA.block(b);
    r.zone = zone;
    r.corner_count = 4;
    const float xs[] = {x0, x1, x1, x0}, ys[] = {0, 0, 10000, 10000};
    for (int k = 0; k < 4; ++k) {
      r.x[k] = xs[k];
      r.y[k] = ys[k];
    }
  };
  block(1, 1, 0, 10000);
  block(2, 2, 12000, 20000);
  CCALCUNIT.unit_count = 0;
  CCALCUNIT.list_length = 0;
  struct {
    float x;
    int32_t thickness;
  } cases[] = {{1000, 600}, {14000, 800}, {10300, 600}, {11100, 800}, {25000, 800}};
  for (const auto& c : cases) element(c.x - 500, 4500, 0, 0, 0);
  GET_UNITSLABHIGHT_GWP();
  for (size_t k = 0; k < std::size(cases); ++k) EXPECT_EQ(CCALCUNIT.thickness[k], cases[k].thickness) << cases[k].x;

  // A block naming no zone of the model has no thickness: its elements get 9.99 where moments act.
  CNETDATA.block(2).zone = 0;
  GET_UNITSLABHIGHT_GWP();
  EXPECT_EQ(CCALCUNIT.thickness[1], 0);
}

TEST_F(CrackCheck, TheCommandRefusesOtherMethodsAndChecksTheElementsInMemoryWithoutTheFile) {
  qmtest::ScriptedAnswers script;
  CCALCREIN.method = 2;
  CALC_SLAB_CRACK();
  EXPECT_TRUE(script.shows("对不起, 非梁板法不能做裂缝计算.")) << script.transcript();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "CRACK.PRT"));

  // The band method of a flat slab, as the file read again says.
  CCALCREIN.method = 1;
  CCALCREIN.foundation_type = 3;
  ASSERT_TRUE(WRITE_CALCREIN());
  CCALCREIN.foundation_type = 1;
  CALC_SLAB_CRACK();
  EXPECT_TRUE(script.shows("对不起, 平板的板带计算方法不能做裂缝计算.")) << script.transcript();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "CRACK.PRT"));
  EXPECT_TRUE(widths_drawn().empty());

  // Without the file: message 9, and the check goes on with the elements in memory; the groups are
  // folded back and the sections no longer count as drawn.
  std::filesystem::remove(dir_ / "RAFTREIN.CAL");
  CCALCREIN.foundation_type = 1;
  element(0, 0, 0, 20.0f, 0);
  CMOTHERREIN.count = 1;
  CMOTHERREIN.group(1).in_use = 1;
  CMOTHERREIN.group(1).expanded = 0;
  CSECTION.shown_flag = 1;
  CALC_SLAB_CRACK();
  EXPECT_TRUE(script.shows("对不起, 没有计算程序生成的配筋结果.")) << script.transcript();
  const std::vector<std::string> lines = report_lines();
  ASSERT_EQ(lines.size(), 3 + 4 + 4 + 2u);
  EXPECT_EQ(lines[11], "      1    600.   X       0.0    20.0    0.000      0.0    9.990");
  EXPECT_EQ(CMOTHERREIN.group(1).expanded, 0);
  EXPECT_EQ(CSECTION.shown_flag, 0);
}

TEST_F(CrackCheck, TheReportCommandStartsNotepadOnTheReportOrAsksForTheCheckFirst) {
  qmtest::ScriptedAnswers script;
  qmp::clear_launched_programs();
  SHOW_CRACKFILE();
  EXPECT_TRUE(script.shows("对不起, 请先执行[裂缝验算] !")) << script.transcript();
  EXPECT_TRUE(qmp::launched_programs().empty());
  CALC_SLAB_CRACKVALUE();
  SHOW_CRACKFILE();
  ASSERT_EQ(qmp::launched_programs().size(), 1u);
  EXPECT_EQ(qmp::launched_programs()[0], "NOTEPAD.EXE .\\CRACK.PRT");
  // A name in a blank-filled field goes without its blanks.
  const char field[] = "OTHER.PRT      ";
  SHOW_CRACKFILETXT(field, 15);
  EXPECT_EQ(qmp::launched_programs().back(), "NOTEPAD.EXE .\\OTHER.PRT");
  qmp::clear_launched_programs();
}

}  // namespace
