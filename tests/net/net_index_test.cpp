// The net's indexed lookups against their plain scans: the same sequence of node additions, line
// lookups and line changes is run through both on the same mixed net, and every answer and the net
// left behind must agree, also at the node limit where a new point takes over a free node number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "blocks/net_data.h"
#include "fixtures/fresh_blocks.h"
#include "net/net_index.h"
#include "base/cfg.h"
#include "base/plane_geometry.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"
#include "platform/host/graphics.h"
#include "platform/host/host_blocks.h"
#include "platform/host/transcript.h"

namespace {

using namespace qm;

class NetIndex : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
  }
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

int32_t add_line(int32_t i, int32_t j, int32_t centre = 0) {
  const int32_t l = ++CNETDATA.netline_count;
  NETLINE_RECORD& r = CNETDATA.line(l);
  clear_netline_record(r);
  r.kind = kNetLineOrdinary;
  r.node_i = static_cast<int16_t>(i);
  r.node_j = static_cast<int16_t>(j);
  r.arc_centre = static_cast<int16_t>(centre);
  if (centre) r.radius = 30000;
  return l;
}

// A 30 by 30 grid of nodes 1000 apart; beside it nodes 10 and 25 from grid nodes (the snap takes
// the first in number order, and 25 is outside it), nodes whose place is not a number, one very far
// away; lines along the grid rows, the same pair twice (in both orders), freed lines and an arc
// about a node. AT_LIMIT fills the store: nodes far away, every used flag set but those of a few
// nodes some of which lines still end at or turn about.
void mixed_net(bool at_limit) {
  int32_t n = 0;
  auto node = [&](float x, float y) {
    set_net_node_xy(++n, x, y);
    CNETDATA.node_count = n;
    CNETDATA.used(n) = 1;
    return n;
  };
  for (int32_t j = 0; j < 30; ++j)
    for (int32_t i = 0; i < 30; ++i) node(1000.0f * i, 1000.0f * j);  // node 1 + i + 30 j
  node(5010.0f, 5000.0f);    // 901: 10 from node 156
  node(7000.0f, 7025.0f);    // 902: 25 from node 218
  node(kNaN, 0.0f);          // 903
  node(3000.0f, kInf);       // 904
  node(4.0e9f, -4.0e9f);     // 905
  node(-12000.0f, -8000.0f); // 906
  for (int32_t j = 0; j < 30; j += 3)
    for (int32_t i = 0; i + 1 < 30; ++i) add_line(1 + i + 30 * j, 2 + i + 30 * j);
  add_line(2, 1);  // the pair of line 1 again, the other way round
  CNETDATA.line(add_line(40, 41)).kind = kNetLineFree;
  add_line(500, 530, 515);  // an arc about node 515
  if (!at_limit) return;
  while (n < kMaxNetNodes) node(1.0e7f + 100.0f * n, 1.0e7f);
  // Free by their flags: 950 and 5999 (no line), 1 (lines end at it), 515 (an arc turns about it),
  // 41 (only a freed line ends at it).
  for (int32_t m : {950, 5999, 1, 515, 41}) CNETDATA.used(m) = 0;
}

struct Step {
  enum Kind { Add, Between, Free, Append } kind;
  float x = 0, y = 0;
  int32_t a = 0, b = 0;
};

std::vector<Step> steps() {
  std::vector<Step> s;
  auto add = [&](float x, float y) { s.push_back({Step::Add, x, y}); };
  // On nodes, just inside and at the snap of them, near the pair 10 apart, across cell borders.
  add(5000.0f, 5000.0f);
  add(5020.0f, 5010.0f);   // within 25 of node 156 and of node 901: the first in number order
  add(7000.0f, 7000.0f);
  add(7000.0f, 7025.0f);
  add(6975.0f, 7000.0f);   // 25 from node 218: a new node
  add(6975.1f, 7000.0f);   // within 25 of the node just added
  add(-24.9f, 24.9f);
  add(kNaN, kNaN);
  add(3000.0f, kInf);
  add(4.0e9f, -4.0e9f);
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) % 31000) - 500.0f;
  };
  for (int k = 0; k < 400; ++k) {
    const float x = next(), y = next();
    add(x, y);
    // The same point a little off, so that some snap onto the node just made.
    add(x + static_cast<float>(k % 50) - 25.0f, y + static_cast<float>(k % 7) * 7.0f - 21.0f);
  }
  // Lines: found in both orders, freed ones skipped, the store's count respected; a line freed at a
  // node gives the number free when its flag is 0; a new line at a free node takes it back.
  for (auto [a, b] : {std::pair{1, 2}, {2, 1}, {40, 41}, {500, 530}, {530, 500}, {1, 3}, {40000, 1}, {0, 0}})
    s.push_back({Step::Between, 0, 0, a, b});
  s.push_back({Step::Free, 0, 0, 1});    // the first line at node 1; the second still ends there
  s.push_back({Step::Between, 0, 0, 1, 2});
  s.push_back({Step::Free, 0, 0, 291});  // the line 2-1: no live line ends at node 1 now
  s.push_back({Step::Between, 0, 0, 2, 1});
  s.push_back({Step::Append, 0, 0, 1, 3});  // line 294 takes node 1 back
  add(-3000.0f, -3000.0f);
  s.push_back({Step::Between, 0, 0, 3, 1});
  s.push_back({Step::Free, 0, 0, 294});
  add(-3000.0f, -5000.0f);
  add(-3000.0f, -7000.0f);
  for (int k = 0; k < 40; ++k) add(-20000.0f - 1000.0f * k, 20000.0f);
  return s;
}

struct Answer {
  int32_t n, is_new, l;
  float x, y;
  bool operator==(const Answer& o) const {
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    return n == o.n && is_new == o.is_new && l == o.l && same(x, o.x) && same(y, o.y);
  }
};

std::vector<Answer> run(NetLookups& net, const std::vector<Step>& script) {
  std::vector<Answer> answers;
  for (const Step& s : script) {
    Answer a{0, 0, 0, s.x, s.y};
    switch (s.kind) {
      case Step::Add: net.add_node(a.x, a.y, a.n, a.is_new); break;
      case Step::Between: a.l = net.line_between(s.a, s.b); break;
      case Step::Free:
        CNETDATA.line(s.a).kind = kNetLineFree;
        net.line_changed(s.a);
        break;
      case Step::Append:
        add_line(s.a, s.b);
        break;
    }
    answers.push_back(a);
  }
  return answers;
}

struct NetBytes {
  std::unique_ptr<NetDataBlock> net = std::make_unique<NetDataBlock>(CNETDATA);
  std::unique_ptr<qmp::XyHvFdtBlock> nodes = std::make_unique<qmp::XyHvFdtBlock>(qmp::CXY_HV_FDT);
  void put() const {
    CNETDATA = *net;
    qmp::CXY_HV_FDT = *nodes;
  }
  bool operator==(const NetBytes& o) const {
    return std::memcmp(net.get(), o.net.get(), sizeof *net) == 0 && std::memcmp(nodes.get(), o.nodes.get(), sizeof *nodes) == 0;
  }
};

TEST_F(NetIndex, NodesAndLinesAnswerAsThePlainScan) {
  for (bool at_limit : {false, true}) {
    SCOPED_TRACE(at_limit ? "every node number taken" : "room for nodes");
    qmp::TranscriptCapture transcript;
    mixed_net(at_limit);
    const NetBytes start;
    const std::vector<Step> script = steps();
    NetLookups plain(false);
    const std::vector<Answer> want = run(plain, script);
    const NetBytes plain_net;
    start.put();
    NetLookups indexed(true);
    const std::vector<Answer> got = run(indexed, script);
    ASSERT_EQ(got.size(), want.size());
    int32_t snapped = 0, added = 0, found = 0;
    for (size_t k = 0; k < want.size(); ++k) {
      EXPECT_TRUE(got[k] == want[k]) << "step " << k << ": node " << got[k].n << " (plain " << want[k].n << "), line "
                                     << got[k].l << " (plain " << want[k].l << ")";
      snapped += script[k].kind == Step::Add && want[k].n != 0 && want[k].is_new == 0;
      added += want[k].is_new;
      found += want[k].l != 0;
    }
    EXPECT_TRUE(NetBytes() == plain_net);
    // The case means something only when points both snapped and were added, lines were found,
    // and at the limit free numbers were taken over and the store ran full.
    EXPECT_GE(found, 5);
    if (!at_limit) {
      EXPECT_GT(snapped, 100);
      EXPECT_GT(added, 100);
    } else {
      EXPECT_GT(snapped, 8);
      EXPECT_TRUE(transcript.contains("节点太多> 6000 !"));
      EXPECT_EQ(CNETDATA.node_count, kMaxNetNodes);
      EXPECT_EQ(net_node_x(41), 6975.0f);   // the first free number: only a freed line ends there
      EXPECT_EQ(net_node_y(1), -5000.0f);   // free once the last live line at it went
      EXPECT_LT(added, 10);
    }
    qmtest::reset_module_and_host();
  }
}

// Whether line l comes within REACH of (x, y) as the path lookup measures it: a straight line by the
// host's distance to the segment between its nodes, an arc by the difference of its radius and the
// host's distance to its centre.
bool within_reach(int32_t l, float x, float y, float reach) {
  const NETLINE_RECORD& r = CNETDATA.line(l);
  if (r.kind == kNetLineFree) return false;
  const float radius = static_cast<float>(r.radius) * 0.1f;
  if (radius < kStraightBelowRadius) {
    float d = 0.0f;
    CFG_PTSEGDIST2(d, net_node_x(r.node_i), net_node_y(r.node_i), net_node_x(r.node_j), net_node_y(r.node_j), x, y);
    return d <= reach;
  }
  float d = 0.0f;
  TWOPOINTDISTANCE(net_node_x(r.arc_centre), net_node_y(r.arc_centre), x, y, d);
  return !(std::fabs(d - radius) > reach);
}

// The lines near a point against every line: straight lines in all directions, arcs of radius 10 to
// 25 mm (arcs to the lookup, though small) and of metres, lines at a node whose place is not a number,
// lines 10 km out (a float's step a millimetre there); points at the reach of a line, just inside and
// just outside it, measured as the path lookup measures; lines freed, moved and appended between the
// questions. Every line within reach must be among those the lookup gives, which are live, in number
// order, each once.
TEST_F(NetIndex, TheLinesNearAPointHoldEveryLineWithinReach) {
  for (float out : {0.0f, 1.0e7f}) {
    SCOPED_TRACE(out == 0.0f ? "the net about the origin" : "the net 10 km out");
    qmtest::reset_module_and_host();
    int32_t n = 0;
    auto node = [&](float x, float y) {
      set_net_node_xy(++n, x + out, y - out);
      CNETDATA.node_count = n;
      return n;
    };
    uint32_t seed = 4711;
    auto next = [&](float range) {
      seed = seed * 1103515245u + 12345u;
      return (static_cast<float>((seed >> 8) % 20001u) / 10000.0f - 1.0f) * range;
    };
    for (int k = 0; k < 600; ++k) {
      const float x = 20000.0f + next(20000.0f), y = 20000.0f + next(20000.0f);
      add_line(node(x, y), node(x + next(5000.0f), y + next(5000.0f)));
    }
    for (int k = 0; k < 80; ++k) {
      const int32_t c = node(20000.0f + next(20000.0f), 20000.0f + next(20000.0f));
      const int32_t l = add_line(node(0, 0), node(0, 0), c);
      CNETDATA.line(l).radius = k % 4 == 0 ? 100 + k % 150 : static_cast<int32_t>(10000 + 100000 * std::fabs(next(1.0f)));
    }
    set_net_node_xy(node(0, 0), std::numeric_limits<float>::quiet_NaN(), 0.0f);
    add_line(n, 5);
    set_net_node_xy(node(0, 0), 0.0f, std::numeric_limits<float>::infinity());
    CNETDATA.line(add_line(1, 2, n)).radius = 50000;

    NetLookups indexed(true);
    std::vector<int32_t> near;
    int32_t within = 0;
    auto ask = [&](float x, float y, float reach) {
      indexed.lines_near(x, y, reach, near);
      EXPECT_TRUE(std::is_sorted(near.begin(), near.end()) && std::adjacent_find(near.begin(), near.end()) == near.end());
      for (int32_t l = 1; l <= CNETDATA.netline_count; ++l) {
        if (!within_reach(l, x, y, reach)) continue;
        ++within;
        EXPECT_TRUE(std::binary_search(near.begin(), near.end(), l)) << "line " << l << " near (" << x << ", " << y << ")";
      }
      if (std::isfinite(x) && std::isfinite(y)) {
        EXPECT_LT(near.size(), static_cast<size_t>(CNETDATA.netline_count) / 4);
      }
    };
    // Points off each line by about the reach: beyond its ends and beside it for a straight line,
    // outside and inside its circle for an arc.
    auto probe_all = [&] {
      for (int32_t l = 1; l <= CNETDATA.netline_count; ++l) {
        const NETLINE_RECORD& r = CNETDATA.line(l);
        if (r.kind == kNetLineFree) continue;
        const float radius = static_cast<float>(r.radius) * 0.1f;
        for (float off : {-0.01f, 0.0f, 0.002f, 0.5f, 1.0f}) {
          const float reach = 30.0f, d = reach + off;
          if (radius < kStraightBelowRadius) {
            const float xi = net_node_x(r.node_i), yi = net_node_y(r.node_i), xj = net_node_x(r.node_j),
                        yj = net_node_y(r.node_j);
            const float len = std::hypot(xj - xi, yj - yi);
            if (!(len > 0.0f)) continue;
            const float ux = (xj - xi) / len, uy = (yj - yi) / len;
            ask(xi - ux * d, yi - uy * d, reach);
            ask(xj + ux * d, yj + uy * d, reach);
            ask(xi + ux * len / 2 - uy * d, yi + uy * len / 2 + ux * d, reach);
          } else {
            const float xc = net_node_x(r.arc_centre), yc = net_node_y(r.arc_centre);
            const float a = next(3.14159f);
            ask(xc + (radius + d) * std::cos(a), yc + (radius + d) * std::sin(a), reach);
            ask(xc + (radius - d) * std::cos(a), yc + (radius - d) * std::sin(a), reach);
          }
        }
      }
    };
    probe_all();
    // Freed, moved (a new node for an end) and appended lines, the index told of the first two.
    for (int32_t l = 3; l <= 600; l += 7) {
      NETLINE_RECORD& r = CNETDATA.line(l);
      if (l % 2) {
        r.kind = kNetLineFree;
      } else {
        r.node_j = static_cast<int16_t>(node(net_node_x(r.node_i) - out + 3000.0f, net_node_y(r.node_i) + out));
      }
      indexed.line_changed(l);
    }
    for (int k = 0; k < 100; ++k)
      add_line(node(20000.0f + next(20000.0f), 20000.0f + next(20000.0f)), node(next(40000.0f), next(40000.0f)));
    probe_all();
    EXPECT_GT(within, 5000);
    // Not numbers: every line, for the caller's test.
    indexed.lines_near(std::numeric_limits<float>::quiet_NaN(), 0.0f, 30.0f, near);
    EXPECT_EQ(near.size(), static_cast<size_t>(CNETDATA.netline_count));
  }
}

}  // namespace
