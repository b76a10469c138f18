// The crack check's inputs: overlap areas of a bar's region with an element, held to areas worked by
// hand and to an independent clipper on random convex pairs; the top bars counted over an element and
// the bottom bars at a support, each n worked by hand from the counting rules; and places that would
// overrun a list, an element of too many corners, a spacing of 0; and the count through the index of
// the elements' bars held to the walk over the whole store on a mixed slab.
#include "drawings/crack_inputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "fixtures/fresh_blocks.h"
#include "net/net_nodes.h"
#include "platform/host/graphics.h"
#include "platform/ui_script.h"
#include "tests/drawings/site_rows.h"

namespace {

using namespace qm;

constexpr double kPi = 3.14159265358979323846;

struct Polygon {
  std::vector<float> x, y;  // corners, not closed
};

Polygon box(float x1, float y1, float x2, float y2) { return {{x1, x2, x2, x1}, {y1, y1, y2, y2}}; }

float overlap(Polygon a, const Polygon& b) {
  const int32_t na = static_cast<int32_t>(a.x.size()), nb = static_cast<int32_t>(b.x.size());
  a.x.push_back(a.x[0]);
  a.y.push_back(a.y[0]);
  float area = -1.0f;
  GET_OVERLAP_REGION(a.x.data(), a.y.data(), na, b.x.data(), b.y.data(), nb, area);
  return area;
}

// The independent clipper: B cut by each edge of the convex polygon A (Sutherland and Hodgman), in
// doubles, and the area of what is left.
double clipped_area(const Polygon& a, const Polygon& b) {
  using P = std::array<double, 2>;
  std::vector<P> out;
  for (size_t k = 0; k < b.x.size(); ++k) out.push_back({b.x[k], b.y[k]});
  double turn = 0.0;
  for (size_t k = 0; k < a.x.size(); ++k) {
    const size_t j = (k + 1) % a.x.size();
    turn += static_cast<double>(a.x[k]) * a.y[j] - static_cast<double>(a.x[j]) * a.y[k];
  }
  const double side = turn >= 0.0 ? 1.0 : -1.0;
  for (size_t k = 0; k < a.x.size() && !out.empty(); ++k) {
    const size_t j = (k + 1) % a.x.size();
    const P e1{a.x[k], a.y[k]}, e2{a.x[j], a.y[j]};
    auto keep = [&](const P& p) {
      return side * ((e2[0] - e1[0]) * (p[1] - e1[1]) - (e2[1] - e1[1]) * (p[0] - e1[0])) >= 0.0;
    };
    auto meet = [&](const P& p, const P& q) {
      const double d1 = (e2[0] - e1[0]) * (p[1] - e1[1]) - (e2[1] - e1[1]) * (p[0] - e1[0]);
      const double d2 = (e2[0] - e1[0]) * (q[1] - e1[1]) - (e2[1] - e1[1]) * (q[0] - e1[0]);
      const double t = d1 / (d1 - d2);
      return P{p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])};
    };
    std::vector<P> in = out;
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
      const P& p = in[i];
      const P& q = in[(i + 1) % in.size()];
      if (keep(q)) {
        if (!keep(p)) out.push_back(meet(p, q));
        out.push_back(q);
      } else if (keep(p)) {
        out.push_back(meet(p, q));
      }
    }
  }
  double s = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const P& p = out[i];
    const P& q = out[(i + 1) % out.size()];
    s += p[0] * q[1] - q[0] * p[1];
  }
  return 0.5 * std::abs(s);
}

class CrackInputs : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
  }
  static int32_t node(float x, float y) {
    const int32_t n = ++CNETDATA.node_count;
    set_net_node_xy(n, x, y);
    return n;
  }
  static int32_t line(int32_t i, int32_t j, int8_t origin = kOriginFoundationBeam) {
    const int32_t l = ++CNETDATA.netline_count;
    NETLINE_RECORD& r = CNETDATA.line(l);
    clear_netline_record(r);
    r.kind = kNetLineOrdinary;
    r.node_i = static_cast<int16_t>(i);
    r.node_j = static_cast<int16_t>(j);
    r.origin = origin;
    return l;
  }
  // A row of COUNT bars of the given code whose first bar runs from (x1, y1) to (x2, y2); the others
  // lie one spacing apart towards the angle plus 90 degrees (minus 90 for a negative spacing).
  static int32_t bar(int32_t code, float x1, float y1, float x2, float y2, int16_t spacing, int16_t count,
                     int16_t cover = 40, int8_t grade = 3) {
    return qmtest::add_site_row(code, 16, grade, x1, y1, x2, y2, spacing, count, cover);
  }
  // Computed element 1 with the given corners (net nodes) and area.
  static void element(const Polygon& corners, float area) {
    CalcUnitBlock& u = CCALCUNIT;
    u.unit_count = 1;
    u.first_entry[0] = 1;
    u.entry_count[0] = static_cast<int16_t>(corners.x.size());
    u.list_length = static_cast<int32_t>(corners.x.size());
    for (size_t k = 0; k < corners.x.size(); ++k) u.unit_list[k] = static_cast<int16_t>(node(corners.x[k], corners.y[k]));
    u.area[0] = area;
  }

  struct Counted {
    int32_t count = -1;
    std::vector<int32_t> d = std::vector<int32_t>(kMaxCountedBars);
    std::vector<float> n = std::vector<float>(kMaxCountedBars), nu = std::vector<float>(kMaxCountedBars);
    std::vector<float> angle = std::vector<float>(kMaxCountedBars), cover = std::vector<float>(kMaxCountedBars);
    float least_cover = -1.0f;
  };
  static Counted over_element() {
    Counted c;
    GET_SLABINREIN(1, c.count, c.d, c.n, c.nu, c.angle, c.cover);
    return c;
  }
  static Counted at_support(int32_t l) {
    Counted c;
    GET_BEAMSIDEREIN(l, c.count, c.d, c.n, c.nu, c.least_cover);
    return c;
  }
};

TEST_F(CrackInputs, OverlapAreasAgreeWithAreasWorkedByHand) {
  const Polygon element = box(0, 0, 1000, 1000);  // its first corner is (0, 0)
  Polygon cw_element = element;                    // the same square walked the other way round
  std::reverse(cw_element.x.begin() + 1, cw_element.x.end());
  std::reverse(cw_element.y.begin() + 1, cw_element.y.end());
  const Polygon from_far_corner = {{1000, 0, 0, 1000}, {1000, 1000, 0, 0}};
  const Polygon notched = {{0, 1000, 1000, 500, 500, 0}, {0, 0, 1000, 1000, 500, 500}};  // an L of 750000
  struct Case {
    const char* what;
    Polygon region, element;
    float area;
  } cases[] = {
      {"inside", box(200, 200, 800, 800), element, 360000},
      {"covering", box(-100, -100, 1100, 1100), element, 1.0e6f},
      {"over the first corner", box(-500, -500, 500, 500), element, 250000},
      {"over the first corner, walked clockwise", box(-500, -500, 500, 500), cw_element, 250000},
      {"over another corner", box(-500, -500, 500, 500), from_far_corner, 250000},
      {"over the far corner", box(600, 700, 1400, 1300), element, 400 * 300},
      {"a strip across", box(-100, 400, 1100, 600), element, 200000},
      {"a strip along an edge, inside", box(0, 0, 1000, 200), element, 200000},
      {"touching an edge", box(1000, 0, 1500, 1000), element, 0},
      {"apart", box(2000, 2000, 2500, 2500), element, 0},
      {"a turned square over the first corner", {{0, 300, 0, -300}, {-300, 0, 300, 0}}, element, 45000},
      {"the notch of an L", box(250, 250, 750, 750), notched, 250000 - 250 * 250},
      // The entry at (0, 500) lies 1.5 from the inside corner after it: the strip's half goes.
      {"a crossing near the corner after it", box(0, 0, 1000, 1000), {{-500, 1.5f, 1.5f, -500}, {500, 500, 700, 700}}, 150},
      // The region's corner (1000, 0) lies 1.5 from the exit at (998.5, 0): a sliver of nothing.
      {"a corner near the exit", box(0, 0, 1000, 1000), box(998.5f, -500, 1500, 500), 0},
  };
  for (const Case& c : cases) {
    // By hand for the plain cases, and the same from the independent clipper (but for the slivers).
    EXPECT_NEAR(overlap(c.region, c.element), c.area, 0.05f) << c.what;
  }
}

TEST_F(CrackInputs, OverlapAreasAgreeWithAnIndependentClipperOnRandomConvexPairs) {
  std::mt19937 random(20261219);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto convex = [&](int n, double cx, double cy, double rx, double ry) {
    std::vector<double> a(static_cast<size_t>(n));
    for (double& v : a) v = 2.0 * kPi * unit(random);
    std::sort(a.begin(), a.end());
    const double turn = 2.0 * kPi * unit(random);
    Polygon p;
    for (double t : a) {
      const double x = rx * std::cos(t), y = ry * std::sin(t);
      p.x.push_back(static_cast<float>(cx + x * std::cos(turn) - y * std::sin(turn)));
      p.y.push_back(static_cast<float>(cy + x * std::sin(turn) + y * std::cos(turn)));
    }
    return p;
  };
  int exact = 0, first_corner_inside = 0;
  const int pairs = 400;
  for (int k = 0; k < pairs; ++k) {
    Polygon a = convex(4, 5000 + 2000 * unit(random), 5000 + 2000 * unit(random), 500 + 3000 * unit(random),
                       500 + 3000 * unit(random));
    Polygon b = convex(3 + static_cast<int>(6 * unit(random)), 5000 + 2000 * unit(random),
                       5000 + 2000 * unit(random), 500 + 3000 * unit(random), 500 + 3000 * unit(random));
    if (unit(random) < 0.5) {  // walked clockwise
      std::reverse(b.x.begin(), b.x.end());
      std::reverse(b.y.begin(), b.y.end());
    }
    const size_t start = static_cast<size_t>(unit(random) * static_cast<double>(b.x.size())) % b.x.size();
    std::rotate(b.x.begin(), b.x.begin() + static_cast<long>(start), b.x.end());
    std::rotate(b.y.begin(), b.y.begin() + static_cast<long>(start), b.y.end());
    const double want = clipped_area(a, b);
    const double got = overlap(a, b);
    // What the near-point rules may drop: a strip of 2 mm along the outlines.
    double perimeter = 0.0;
    for (const Polygon* p : {&a, &b})
      for (size_t i = 0; i < p->x.size(); ++i) {
        const size_t j = (i + 1) % p->x.size();
        perimeter += std::hypot(p->x[j] - p->x[i], p->y[j] - p->y[i]);
      }
    ASSERT_NEAR(got, want, 2.0 * perimeter) << "pair " << k;
    if (std::abs(got - want) <= 1.0e-4 * std::max(want, 1.0e4)) ++exact;
    Polygon a_closed = a;
    int32_t f = 0, na = 4;
    CFG_PTINPOLY(na, a_closed.x.data(), a_closed.y.data(), b.x[0], b.y[0], f);
    if (f != 0 && want > 0.0) ++first_corner_inside;
  }
  EXPECT_GE(exact, pairs * 95 / 100) << "all but the pairs with a point near another agree to the float";
  EXPECT_GE(first_corner_inside, 40) << "the element's first corner lies in the region often enough";
}

TEST_F(CrackInputs, APointWithinATenthInXAndYIsListedOnce) {
  float x[4] = {100.0f, 0, 0, 0}, y[4] = {200.0f, 0, 0, 0};
  struct Case {
    float x, y;
    int32_t found, m;
  } cases[] = {{100.09f, 199.91f, 1, 1}, {100.15f, 200.0f, 0, 2}, {100.0f, 200.2f, 0, 3}, {100.05f, 200.25f, 1, 3}};
  int32_t m = 1;
  for (const Case& c : cases) {
    int32_t found = -1;
    ADD_TMP_NODECOOR(m, x, y, c.x, c.y, found);
    EXPECT_EQ(found, c.found) << c.x << ", " << c.y;
    EXPECT_EQ(m, c.m) << c.x << ", " << c.y;
  }
  EXPECT_EQ(x[2], 100.0f);
  EXPECT_EQ(y[2], 200.2f);
}

TEST_F(CrackInputs, ThroughBarsReachTheirBoundingLinesAndOtherBarsKeepTheirPoints) {
  // Bounding lines x = 0 (straight) and an arc of radius 2000 about (3000, 0) whose west part the bars meet.
  const int32_t west = line(node(0, -1000), node(0, 2000));
  const int32_t c = node(3000, 0);
  const int32_t e = line(node(3000 + 2000 * std::cos(150 * kPi / 180), 2000 * std::sin(150 * kPi / 180)),
                         node(3000 + 2000 * std::cos(210 * kPi / 180), 2000 * std::sin(210 * kPi / 180)));
  NETLINE_RECORD& arc = CNETDATA.line(e);
  arc.arc_centre = static_cast<int16_t>(c);
  arc.radius = 20000;
  arc.arc_start = 150000;
  arc.arc_end = 210000;
  const int32_t through = bar(kLayerTop, 100, 0, 900, 0, 200, 3);  // bars at y = 0, 200, 400
  CREINSITE.bar(through).first_line = static_cast<int16_t>(west);
  CREINSITE.bar(through).second_line = static_cast<int16_t>(e);
  const int32_t free = bar(21, 100, 0, 900, 0, 200, 3);
  CREINSITE.bar(free).first_line = static_cast<int16_t>(west);
  CREINSITE.bar(free).second_line = static_cast<int16_t>(e);
  float x[4], y[4];
  GET_REALREGIONCOOR(through, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
  // Worked by hand: the arc's x at y is 3000 - sqrt(2000^2 - y^2).
  EXPECT_NEAR(x[0], 0.0f, 1e-3f);
  EXPECT_NEAR(x[3], 0.0f, 1e-3f);
  EXPECT_NEAR(x[1], 1000.0f, 0.01f);
  EXPECT_NEAR(x[2], 3000.0f - std::sqrt(2000.0f * 2000.0f - 400.0f * 400.0f), 0.01f);
  EXPECT_NEAR(y[2], 400.0f, 1e-3f);
  GET_REALREGIONCOOR(free, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
  EXPECT_EQ(x[0], 100.0f);
  EXPECT_EQ(x[1], 900.0f);
  EXPECT_EQ(x[2], 900.0f);
  EXPECT_EQ(y[2], 400.0f);
  EXPECT_EQ(x[3], 100.0f);
  // A bounding line the bars run along is never met: the corner stays.
  const int32_t along = line(node(-500, 0), node(5000, 0));
  CREINSITE.bar(through).first_line = static_cast<int16_t>(along);
  GET_REALREGIONCOOR(through, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
  EXPECT_EQ(x[0], 100.0f);
}

TEST_F(CrackInputs, ANetLineInsideAPolygon) {
  Polygon region = box(100, -500, 900, 500);
  region.x.push_back(region.x[0]);
  region.y.push_back(region.y[0]);
  struct Case {
    const char* what;
    float x1, y1, x2, y2;
    int8_t origin;
    int16_t kind;
    int32_t ok;
    float inside;
  } cases[] = {
      {"both ends inside", 200, 0, 800, 0, 2, 1, 1, 600},
      {"through", 0, 0, 1000, 0, 2, 1, 1, 800},
      {"the start inside", 500, 0, 1500, 0, 2, 1, 1, 400},
      {"the end inside", 1500, 0, 500, 0, 2, 1, 1, 400},
      {"the end on the outline, running in", 0, 0, 900, 0, 2, 1, 1, 800},
      {"outside", 1000, 0, 2000, 0, 2, 1, 0, 0},
      {"through a corner of the region", 0, -600, 1000, 400, 2, 1, 1, 1131.37f},  // (100,-500) to (900,300)
      {"an axis line", 0, 0, 1000, 0, 0, 1, 0, 0},
      {"a free line", 0, 0, 1000, 0, 2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const int32_t l = line(node(c.x1, c.y1), node(c.x2, c.y2), c.origin);
    CNETDATA.line(l).kind = c.kind;
    float angle = -1, length = -1, inside = -1;
    int32_t ok = -1;
    GET_BEAMSIDEREINAG(4, region.x.data(), region.y.data(), l, angle, length, inside, ok);
    EXPECT_EQ(ok, c.ok) << c.what;
    if (c.ok) {
      EXPECT_NEAR(inside, c.inside, 0.01f) << c.what;
      EXPECT_NEAR(length, std::hypot(c.x2 - c.x1, c.y2 - c.y1), 0.01f) << c.what;
    }
  }
}

TEST_F(CrackInputs, TopBarsOverAnElementCountByTheShareTheyCover) {
  // Element: the square 0..1000, area 1.0e6. Bars along x at spacing 200 (1000 / 200 = 5 a metre).
  struct Case {
    const char* what;
    float y_first;    // the first bar's line; bars run from x = -500 to 1500
    int16_t count;
    int16_t spacing;
    int32_t code;
    std::vector<float> n;  // worked by hand
  } cases[] = {
      // The region covers the element; so does the widened region: 0.5 x 5 twice.
      {"full cover", -200, 8, 200, 21, {2.5f, 2.5f}},
      {"full cover, laid towards -90", 1200, 8, -200, 21, {2.5f, 2.5f}},
      // Region y 1100..1500, widened 900..1700: 1.0e5 of the element, 0.5 x 0.1 x 5.
      {"the widened strip only", 1100, 3, 200, 21, {0.25f}},
      // Bars at 1500, 1300, 1100: widened away from each other all the same, not shifted onto 1300.
      {"the widened strip only, laid towards -90", 1500, 3, -200, 21, {0.25f}},
      // Region y 400..600 and widened 200..800: 0.2 and 0.6 of the element.
      {"a strip across", 400, 2, 200, 21, {0.5f, 1.5f}},
      {"a bottom bar", -200, 8, 200, 22, {}},
      {"a spacing of 0", -200, 8, 0, 21, {}},
  };
  for (const Case& c : cases) {
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    element(box(0, 0, 1000, 1000), 1.0e6f);
    bar(c.code, -500, c.y_first, 1500, c.y_first, c.spacing, c.count, 45, 1);
    const Counted got = over_element();
    ASSERT_EQ(got.count, static_cast<int32_t>(c.n.size())) << c.what;
    for (size_t k = 0; k < c.n.size(); ++k) {
      EXPECT_NEAR(got.n[k], c.n[k], 1e-4f) << c.what << " entry " << k;
      EXPECT_EQ(got.d[k], 16) << c.what;
      EXPECT_EQ(got.nu[k], 0.7f) << c.what << ": grade 1";
      EXPECT_EQ(got.angle[k], 0.0f) << c.what;
      EXPECT_EQ(got.cover[k], 45.0f) << c.what;
    }
  }
}

TEST_F(CrackInputs, AnOverlapOfHalfASquareMillimetreOrLessCountsNothing) {
  for (auto [side, entries] : {std::pair{0.70f, 0}, {0.71f, 2}}) {
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    element(box(0, 0, side, side), side * side);  // 0.49 and 0.5041 mm^2, all under the bars
    bar(21, -500, -200, 1500, -200, 200, 8);
    const Counted got = over_element();
    EXPECT_EQ(got.count, entries) << side;
    if (entries) {
      EXPECT_NEAR(got.n[0], 2.5f, 1e-3f);
    }
  }
}

TEST_F(CrackInputs, BottomBarsAtASupportCountByShareAndAngle) {
  // The support: a foundation-beam line from (0, 0) to (1000, 0). Bars at spacing 200: 5 a metre.
  const double r2 = std::sqrt(0.5);
  struct Case {
    const char* what;
    int32_t code;
    float x1, y1, x2, y2;  // the first bar
    int16_t spacing, count;
    std::vector<float> n;  // worked by hand
  } cases[] = {
      // Bars at x = 900 .. 100 (laid towards 180 degrees): 800 of the 1000 inside, widened all of it.
      {"crossing at 90 degrees", 22, 900, -500, 900, 500, 200, 5, {5 * 0.5f * 0.8f, 5 * 0.5f}},
      // At 45 degrees, the support within both regions: weight cos^2(45) = 0.5.
      {"crossing at 45 degrees", 22, static_cast<float>(1212.13 - 3000 * r2), static_cast<float>(-212.13 - 3000 * r2),
       static_cast<float>(1212.13 + 3000 * r2), static_cast<float>(-212.13 + 3000 * r2), 200, 8, {1.25f, 1.25f}},
      {"within a degree of the support", 22, -500, -300, 1500, -290, 200, 5, {}},
      {"a top bar", 21, 900, -500, 900, 500, 200, 5, {}},
      {"a spacing of 0", 22, 900, -500, 900, 500, 0, 5, {}},
  };
  for (const Case& c : cases) {
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    const int32_t l = line(node(0, 0), node(1000, 0));
    bar(c.code, c.x1, c.y1, c.x2, c.y2, c.spacing, c.count, 50);
    const Counted got = at_support(l);
    ASSERT_EQ(got.count, static_cast<int32_t>(c.n.size())) << c.what;
    for (size_t k = 0; k < c.n.size(); ++k) EXPECT_NEAR(got.n[k], c.n[k], 2e-3f) << c.what << " entry " << k;
    EXPECT_EQ(got.least_cover, c.n.empty() ? 100000.0f : 50.0f) << c.what;
  }
}

TEST_F(CrackInputs, SupportBarsCountTheirShareOfTheSupport) {
  // A support 1000 long; support bars of 10 at spacing 200 laid on it (their first bar crosses it).
  const int32_t l = line(node(0, 0), node(1000, 0));
  const int32_t parallel = line(node(-200, 0.5f), node(800, 0.5f));  // within a degree, overlapping L
  const int32_t away = line(node(0, 3000), node(1000, 3000));        // parallel, but no bar reaches it
  const int32_t across = line(node(500, -800), node(500, 800));
  const int32_t b = bar(12, 100, -600, 100, 600, -200, 10, 35);  // bars at x = 100 .. 1900
  CREINSITE.bar(b).first_line = CREINSITE.bar(b).second_line = static_cast<int16_t>(l);
  struct Case {
    const char* what;
    int32_t line;
    int32_t count;
    float n;
  } cases[] = {
      {"on its own line: 1.9 of it, not limited", l, 1, 9.5f},
      {"counted from a parallel line it crosses: at most all of it", parallel, 1, 5.0f},
      {"a parallel line its bars do not reach", away, 0, 0},
      {"a line across it", across, 0, 0},
  };
  for (const Case& c : cases) {
    const Counted got = at_support(c.line);
    ASSERT_EQ(got.count, c.count) << c.what;
    if (c.count) {
      EXPECT_NEAR(got.n[0], c.n, 1e-4f) << c.what;
      EXPECT_EQ(got.nu[0], 1.0f) << c.what;
      EXPECT_EQ(got.least_cover, 35.0f) << c.what;
    }
  }
  // A support without bottom bars: nothing, and the cover that stands for none.
  CREINSITE.bar(b).in_use = 0;
  const Counted none = at_support(l);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.least_cover, 100000.0f);
}

TEST_F(CrackInputs, OnAnArcSupportRadialBarsCountAndChordBarsAreSkipped) {
  // The arc of radius 1000 about (0, 0) from 45 to 135 degrees: tangent 180 at its middle, chord at
  // y = 707.1 from x = 707.1 to -707.1, 1414.2 long.
  const int32_t centre = node(0, 0);
  const int32_t l = line(node(707.1068f, 707.1068f), node(-707.1068f, 707.1068f));
  NETLINE_RECORD& arc = CNETDATA.line(l);
  arc.arc_centre = static_cast<int16_t>(centre);
  arc.radius = 10000;
  arc.arc_start = 45000;
  arc.arc_end = 135000;
  // Radial bars at x = 100 and -100 (angle 90, laid towards 180): 200 of the chord, widened 600.
  bar(22, 100, 0, 100, 1500, 200, 2);
  // Chord bars along x at y = 650, 850: they run along the support.
  bar(22, -1500, 650, 1500, 650, 200, 2);
  const Counted got = at_support(l);
  ASSERT_EQ(got.count, 2);
  EXPECT_NEAR(got.n[0], 5.0f * 0.5f * 200.0f / 1414.2136f, 1e-3f);
  EXPECT_NEAR(got.n[1], 5.0f * 0.5f * 600.0f / 1414.2136f, 1e-3f);
}

TEST_F(CrackInputs, FullListsTooManyCornersAndZerosEndWithoutOverrunning) {
  element(box(0, 0, 1000, 1000), 1.0e6f);
  for (int k = 0; k < 3; ++k) bar(21, -500, -200, 1500, -200, 200, 8);  // two entries each
  {
    std::vector<int32_t> d(3);
    std::vector<float> n(5), nu(5), angle(5), cover(5);
    int32_t count = -1;
    qmtest::ScriptedAnswers script;
    GET_SLABINREIN(1, count, d, n, nu, angle, cover);
    EXPECT_EQ(count, 3) << "the shortest list holds three";
    EXPECT_TRUE(script.shows("计入的钢筋超过 3 项")) << script.transcript();
  }
  {
    const int32_t l = line(node(0, 500), node(1000, 500));
    bar(22, 900, -500, 900, 1500, 200, 5);  // two entries at the support
    std::vector<int32_t> d(1);
    std::vector<float> n(1), nu(1);
    int32_t count = -1;
    float cover = 0;
    qmtest::ScriptedAnswers script;
    GET_BEAMSIDEREIN(l, count, d, n, nu, cover);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(script.shows("计入的钢筋超过 1 项"));
  }
  {
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    Polygon hundred;
    for (int k = 0; k < 100; ++k) {
      hundred.x.push_back(static_cast<float>(500 + 500 * std::cos(2 * kPi * k / 100)));
      hundred.y.push_back(static_cast<float>(500 + 500 * std::sin(2 * kPi * k / 100)));
    }
    element(hundred, 785000.0f);
    bar(21, -500, -200, 1500, -200, 200, 8);
    qmtest::ScriptedAnswers script;
    EXPECT_EQ(over_element().count, 0);
    EXPECT_TRUE(script.shows("角点超过 99 个")) << script.transcript();
  }
  {
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    element(box(0, 0, 1000, 1000), 0.0f);  // an element of area 0
    bar(21, -500, -200, 1500, -200, 200, 8);
    EXPECT_EQ(over_element().count, 0);
    const int32_t n0 = node(300, 300);
    const int32_t point = line(n0, n0);  // a support of length 0
    bar(22, 300, -500, 300, 1500, 200, 5);
    EXPECT_EQ(at_support(point).count, 0);
  }
}

// A slab of every kind of bar and element the count meets: through bars bounded by straight lines,
// an arc, a missing line or none; support and free bars; bottom and middle bars; rows at any angle,
// laid either way, of spacing 0, out of use, far off the slab, or with a corner that is not a number;
// elements of a jittered grid, a triangle, one of 100 corners, one of area 0, one with a corner that
// is not a number. Each bar's cover is its slot, so the entries name their bars.
TEST_F(CrackInputs, TheIndexedCountIsTheWalksOnAMixedSlab) {
  std::mt19937 random(11);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
  auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(random); };
  std::vector<int32_t> lines;
  for (float x : {0.0f, 4000.0f, 8000.0f, 12000.0f}) lines.push_back(line(node(x, -1000), node(x, 9000)));
  const int32_t c = node(6000, 4000);
  const int32_t arc = line(node(6000 + 3000 * std::cos(300 * kPi / 180), 4000 + 3000 * std::sin(300 * kPi / 180)),
                           node(6000 + 3000 * std::cos(60 * kPi / 180), 4000 + 3000 * std::sin(60 * kPi / 180)));
  CNETDATA.line(arc).arc_centre = static_cast<int16_t>(c);
  CNETDATA.line(arc).radius = 30000;
  CNETDATA.line(arc).arc_start = -60000;
  CNETDATA.line(arc).arc_end = 60000;
  lines.push_back(arc);
  lines.push_back(0);
  lines.push_back(kMaxNetLines + 5);

  CalcUnitBlock& u = CCALCUNIT;
  auto add_element = [&](const std::vector<std::pair<float, float>>& corners, float area) {
    const int32_t e = u.unit_count++;
    u.first_entry[e] = static_cast<int16_t>(u.list_length + 1);
    u.entry_count[e] = static_cast<int16_t>(corners.size());
    for (auto [x, y] : corners) u.unit_list[u.list_length++] = static_cast<int16_t>(node(x, y));
    u.area[e] = area;
  };
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 6; ++i) {
      std::vector<std::pair<float, float>> q;
      for (auto [di, dj] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        q.push_back({2000.0f * (i + di) + uniform(-300, 300), 2000.0f * (j + dj) + uniform(-300, 300)});
      add_element(q, 4.0e6f);
    }
  add_element({{1000, 9000}, {5000, 9500}, {2000, 11000}}, 3.0e6f);
  std::vector<std::pair<float, float>> hundred;
  for (int k = 0; k < 100; ++k)
    hundred.push_back({static_cast<float>(9000 + 800 * std::cos(2 * kPi * k / 100)),
                       static_cast<float>(10000 + 800 * std::sin(2 * kPi * k / 100))});
  add_element(hundred, 2.0e6f);
  add_element({{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}}, 0.0f);
  add_element({{6000, 6000}, {std::nanf(""), 6000}, {8000, 8000}}, 1.0e6f);

  const int codes[] = {1, 1, 1, 11, 21, 21, 2, 22, 3};
  for (int b = 1; b <= 400; ++b) {
    const float x1 = uniform(-2000, 14000), y1 = uniform(-2000, 12000), a = uniform(0, 2 * kPi);
    const float length = uniform(300, 9000);
    const int16_t spacing = static_cast<int16_t>(pick(0, 9) == 0 ? 0 : pick(100, 300) * (pick(0, 1) ? 1 : -1));
    const int32_t r = bar(codes[pick(0, 8)], x1, y1, x1 + length * std::cos(a), y1 + length * std::sin(a), spacing,
                          static_cast<int16_t>(pick(1, 15)), static_cast<int16_t>(b), static_cast<int8_t>(pick(1, 3)));
    REIN_RECORD& row = CREINSITE.bar(r);
    row.diameter = static_cast<int16_t>(pick(6, 32));
    row.first_line = static_cast<int16_t>(lines[static_cast<size_t>(pick(0, 6))]);
    row.second_line = static_cast<int16_t>(lines[static_cast<size_t>(pick(0, 6))]);
    if (pick(0, 19) == 0) row.in_use = 0;
  }
  site_start_x(CREINSITE.bar(17).site_points, kSiteLast) = std::nanf("");
  site_end_y(CREINSITE.bar(18).site_points, kSiteFirst) = std::numeric_limits<float>::infinity();
  for (int b : {19, 20}) {
    float* p = CREINSITE.bar(b).site_points;
    for (int k = 0; k < 12; ++k) p[k] += 1.0e6f;  // far off the slab
  }

  const ElementBarIndex index;
  size_t listed = 0;
  for (int32_t e = 1; e <= u.unit_count; ++e) {
    const std::span<const int32_t> bars = index.of(e);
    EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end(), std::less_equal<>())) << "element " << e;
    listed += bars.size();
  }
  EXPECT_LT(listed, static_cast<size_t>(u.unit_count) * 400 / 4) << "the index passes most bars over";
  EXPECT_TRUE(index.of(0).empty());
  EXPECT_TRUE(index.of(u.unit_count + 1).empty());

  // Lists with room for every entry, and lists of five that fill.
  for (size_t room : {static_cast<size_t>(kMaxCountedBars), size_t{5}}) {
    int32_t entries = 0;
    for (int32_t e = 0; e <= u.unit_count + 1; ++e) {
      Counted walked, looked_up;
      for (Counted* c : {&walked, &looked_up})
        for (auto* v : {&c->n, &c->nu, &c->angle, &c->cover}) v->resize(room);
      walked.d.resize(room);
      looked_up.d.resize(room);
      std::string walk_said, index_said;
      {
        qmtest::ScriptedAnswers script;
        GET_SLABINREIN(e, walked.count, walked.d, walked.n, walked.nu, walked.angle, walked.cover);
        walk_said = script.transcript();
      }
      {
        qmtest::ScriptedAnswers script;
        GET_SLABINREIN(e, looked_up.count, looked_up.d, looked_up.n, looked_up.nu, looked_up.angle, looked_up.cover,
                       index);
        index_said = script.transcript();
      }
      SCOPED_TRACE(::testing::Message() << "element " << e << ", room " << room);
      ASSERT_EQ(looked_up.count, walked.count);
      const size_t k = static_cast<size_t>(walked.count);
      EXPECT_EQ(std::vector<float>(looked_up.cover.begin(), looked_up.cover.begin() + k),
                std::vector<float>(walked.cover.begin(), walked.cover.begin() + k)) << "the same bars in the same order";
      EXPECT_EQ(std::vector<int32_t>(looked_up.d.begin(), looked_up.d.begin() + k),
                std::vector<int32_t>(walked.d.begin(), walked.d.begin() + k));
      for (auto pair : {std::pair{&looked_up.n, &walked.n}, {&looked_up.nu, &walked.nu}, {&looked_up.angle, &walked.angle}})
        EXPECT_EQ(std::vector<float>(pair.first->begin(), pair.first->begin() + k),
                  std::vector<float>(pair.second->begin(), pair.second->begin() + k));
      EXPECT_EQ(index_said, walk_said);
      entries += walked.count;
    }
    EXPECT_GT(entries, room == 5 ? 60 : 200) << "the slab counts bars over most elements";
  }
}


TEST_F(CrackInputs, TheIndexedCountAtSupportsIsTheWalks) {
  std::mt19937 random(23);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
  auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(random); };
  // Support lines across the slab both ways, two of them overlapping along y = 4000, an arc, and
  // numbers that name no line.
  std::vector<int32_t> lines;
  for (float x : {0.0f, 4000.0f, 8000.0f, 12000.0f}) lines.push_back(line(node(x, -1000), node(x, 9000)));
  for (float y : {0.0f, 4000.0f, 8000.0f}) lines.push_back(line(node(-1000, y), node(13000, y)));
  lines.push_back(line(node(2000, 4000), node(6000, 4000)));
  const int32_t c = node(6000, 4000);
  const int32_t arc = line(node(6000 + 3000 * std::cos(300 * kPi / 180), 4000 + 3000 * std::sin(300 * kPi / 180)),
                           node(6000 + 3000 * std::cos(60 * kPi / 180), 4000 + 3000 * std::sin(60 * kPi / 180)));
  CNETDATA.line(arc).arc_centre = static_cast<int16_t>(c);
  CNETDATA.line(arc).radius = 30000;
  CNETDATA.line(arc).arc_start = -60000;
  CNETDATA.line(arc).arc_end = 60000;
  lines.push_back(arc);
  const int32_t live_lines = static_cast<int32_t>(lines.size());
  lines.push_back(0);
  lines.push_back(kMaxNetLines + 5);

  // Bottom through, free and support bars, and top bars, at random; support bars laid on a line
  // across it, some of them on a line parallel to another.
  const int codes[] = {2, 2, 22, 12, 12, 1, 21};
  for (int b = 1; b <= 400; ++b) {
    const int code = codes[pick(0, 6)];
    const int32_t on = lines[static_cast<size_t>(pick(0, live_lines - 1))];
    const int16_t spacing = static_cast<int16_t>(pick(0, 9) == 0 ? 0 : pick(100, 300) * (pick(0, 1) ? 1 : -1));
    float x1 = uniform(-2000, 14000), y1 = uniform(-2000, 12000), a = uniform(0, 2 * kPi), length = uniform(300, 9000);
    if (code == 12) {
      // Across its line at a point of it, 1500 each way.
      const NETLINE_RECORD& l = CNETDATA.line(on);
      const float t = uniform(0, 1);
      const float xi = net_node_x(l.node_i), yi = net_node_y(l.node_i);
      const float xj = net_node_x(l.node_j), yj = net_node_y(l.node_j);
      a = std::atan2(yj - yi, xj - xi) + static_cast<float>(kPi / 2);
      x1 = xi + t * (xj - xi) - 1500 * std::cos(a);
      y1 = yi + t * (yj - yi) - 1500 * std::sin(a);
      length = 3000;
    }
    const int32_t r = bar(code, x1, y1, x1 + length * std::cos(a), y1 + length * std::sin(a), spacing,
                          static_cast<int16_t>(pick(1, 15)), static_cast<int16_t>(b), static_cast<int8_t>(pick(1, 3)));
    REIN_RECORD& row = CREINSITE.bar(r);
    row.diameter = static_cast<int16_t>(pick(6, 32));
    row.first_line = static_cast<int16_t>(code == 12 ? on : lines[static_cast<size_t>(pick(0, live_lines + 1))]);
    row.second_line = static_cast<int16_t>(lines[static_cast<size_t>(pick(0, live_lines + 1))]);
    if (pick(0, 19) == 0) row.in_use = 0;
  }
  site_start_x(CREINSITE.bar(17).site_points, kSiteLast) = std::nanf("");
  for (int b : {19, 20}) {
    float* p = CREINSITE.bar(b).site_points;
    for (int k = 0; k < 12; ++k) p[k] += 1.0e6f;  // far off the slab
  }

  const SupportBarIndex index;
  size_t listed = 0;
  for (int32_t l : lines) {
    const std::vector<int32_t> bars = index.of(l);
    EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end(), std::less_equal<>())) << "line " << l;
    listed += bars.size();
  }
  EXPECT_LT(listed, lines.size() * 400 / 2) << "the index passes many bars over";
  EXPECT_TRUE(index.of(0).empty());

  for (size_t room : {static_cast<size_t>(kMaxCountedBars), size_t{5}}) {
    int32_t entries = 0;
    for (int32_t l : lines) {
      Counted walked, looked_up;
      for (Counted* k : {&walked, &looked_up}) {
        k->d.resize(room);
        k->n.resize(room);
        k->nu.resize(room);
      }
      std::string walk_said, index_said;
      {
        qmtest::ScriptedAnswers script;
        GET_BEAMSIDEREIN(l, walked.count, walked.d, walked.n, walked.nu, walked.least_cover);
        walk_said = script.transcript();
      }
      {
        qmtest::ScriptedAnswers script;
        GET_BEAMSIDEREIN(l, looked_up.count, looked_up.d, looked_up.n, looked_up.nu, looked_up.least_cover, index);
        index_said = script.transcript();
      }
      SCOPED_TRACE(::testing::Message() << "line " << l << ", room " << room);
      ASSERT_EQ(looked_up.count, walked.count);
      const size_t k = static_cast<size_t>(walked.count);
      EXPECT_EQ(std::vector<int32_t>(looked_up.d.begin(), looked_up.d.begin() + k),
                std::vector<int32_t>(walked.d.begin(), walked.d.begin() + k));
      EXPECT_EQ(std::vector<float>(looked_up.n.begin(), looked_up.n.begin() + k),
                std::vector<float>(walked.n.begin(), walked.n.begin() + k));
      EXPECT_EQ(std::vector<float>(looked_up.nu.begin(), looked_up.nu.begin() + k),
                std::vector<float>(walked.nu.begin(), walked.nu.begin() + k));
      EXPECT_EQ(looked_up.least_cover, walked.least_cover);
      EXPECT_EQ(index_said, walk_said);
      entries += walked.count;
    }
    EXPECT_GT(entries, room == 5 ? 40 : 100) << "the supports count bars";
  }
}

}  // namespace
