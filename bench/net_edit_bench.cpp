// Dividing and merging main sides on the largest slab: a hundred nodes picked by the cursor, the
// candidates of dividing found again after every split, beside the floor of one pass over the net.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bars/net_edit_commands.h"
#include "bench/harness.h"
#include "blocks/net_data.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "net/net_display.h"
#include "net/net_index.h"
#include "net/net_main_sides.h"
#include "net/net_nodes.h"
#include "platform/host/script_queue.h"

namespace {

using namespace qm;

constexpr int kPicks = 100;

using qmbench::answer;

// Queues one point answer per node, in the order given, then the answer that ends the picking; the
// command under test takes them as it asks.
void click_nodes(const std::vector<int32_t>& nodes) {
  for (int32_t n : nodes) answer("point", {std::to_string(net_node_x(n)), std::to_string(net_node_y(n))});
  answer("end");
}

// Lines with a radius below 100 count as straight here, not only those with a radius of zero.
bool straight_live(int32_t l) {
  const NETLINE_RECORD& r = CNETDATA.line(l);
  return r.kind != kNetLineFree && r.radius < 100;
}

// Every live line a main side, then up to kPicks pairs of lines in line through a node where other
// lines end joined into one main side over that node: the nodes to divide at.
std::vector<int32_t> nodes_inside_long_sides() {
  for (int32_t l = 1; l <= CNETDATA.netline_count; ++l)
    if (CNETDATA.line(l).kind != kNetLineFree) CNETDATA.line(l).kind = kNetLineMainSide;
  // Built after the kinds are set; from here on each changed line has to be reported to it, or
  // later calls of lines_at would work from the old ends.
  NetLookups lookups(true);
  std::vector<int32_t> nodes, at;
  std::vector<bool> taken(static_cast<size_t>(kMaxNetNodes) + 1, false);
  for (int32_t l = 1; l <= CNETDATA.netline_count && static_cast<int>(nodes.size()) < kPicks; ++l) {
    if (!straight_live(l)) continue;
    NETLINE_RECORD& a = CNETDATA.line(l);
    const int32_t n = a.node_j;
    if (taken[static_cast<size_t>(n)] || taken[static_cast<size_t>(a.node_i)]) continue;
    lookups.lines_at(n, at);
    // Three lines are the line itself, its continuation and at least one more, so after the join
    // another line still ends at the node and it remains a place to divide at.
    if (at.size() < 3) continue;
    const float dx = net_node_x(n) - net_node_x(a.node_i), dy = net_node_y(n) - net_node_y(a.node_i);
    for (int32_t m : at) {
      if (m == l || !straight_live(m) || CNETDATA.line(m).node_i != n) continue;
      const NETLINE_RECORD& b = CNETDATA.line(m);
      const float ex = net_node_x(b.node_j) - net_node_x(n), ey = net_node_y(b.node_j) - net_node_y(n);
      // The cross product is measured against both lengths, which makes the limit a sine of 0.001
      // whatever the scale; the dot product must be positive, so a line folding back is refused.
      // For (6000, 0) followed by (6000, 3) the cross product is 18000 against a limit of about
      // 36000, in line; with (6000, 9) it is 54000, not in line.
      if (std::fabs(dx * ey - dy * ex) > 1e-3f * std::hypot(dx, dy) * std::hypot(ex, ey) || dx * ex + dy * ey <= 0) continue;
      taken[static_cast<size_t>(n)] = taken[static_cast<size_t>(b.node_j)] = true;
      // The first line takes over the far end and the second is only marked free, so netline_count
      // and the numbers of the other lines stay as they were.
      a.node_j = b.node_j;
      CNETDATA.line(m).kind = kNetLineFree;
      lookups.line_changed(l);
      lookups.line_changed(m);
      nodes.push_back(n);
      break;
    }
  }
  return nodes;
}

// The nodes where exactly two main sides in line meet, up to kPicks: what the merge offers.
std::vector<int32_t> nodes_of_two_sides_in_line() {
  // Node numbers start at 1, hence the extra place. The counts take in main sides only; lines of
  // other kinds ending at a node do not matter.
  std::vector<int32_t> ends(static_cast<size_t>(kMaxNetNodes) + 1, 0), nodes;
  for (int32_t l = 1; l <= CNETDATA.netline_count; ++l) {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    if (r.kind != kNetLineMainSide) continue;
    ++ends[static_cast<size_t>(r.node_i)];
    ++ends[static_cast<size_t>(r.node_j)];
  }
  for (int32_t l = 1; l <= CNETDATA.netline_count && static_cast<int>(nodes.size()) < kPicks; ++l) {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    if (r.kind != kNetLineMainSide || ends[static_cast<size_t>(r.node_j)] != 2) continue;
    int32_t other = 0;
    // Looks only for a side that starts where this one ends; two sides that both end at the node,
    // or both start there, are not offered.
    for (int32_t m = 1; m <= CNETDATA.netline_count && other == 0; ++m)
      if (m != l && CNETDATA.line(m).kind == kNetLineMainSide && CNETDATA.line(m).node_i == r.node_j) other = m;
    if (other == 0) continue;
    const NETLINE_RECORD& s = CNETDATA.line(other);
    const float dx = net_node_x(r.node_j) - net_node_x(r.node_i), dy = net_node_y(r.node_j) - net_node_y(r.node_i);
    const float ex = net_node_x(s.node_j) - net_node_x(s.node_i), ey = net_node_y(s.node_j) - net_node_y(s.node_i);
    // Directions are compared, not slopes, so a side folding back differs by pi and fails. The
    // limit of 1e-4 radians is a drift of 0.6 over a length of 6000.
    if (std::fabs(std::atan2(dy, dx) - std::atan2(ey, ex)) < 1e-4f) nodes.push_back(r.node_j);
  }
  return nodes;
}

// Holds the whole arrays, not just the lines in use, because put_back copies back the full size of
// each store array from these vectors. Restoring the count drops the lines a run has appended.
struct NetCopy {
  NetCopy() : lines(CNETDATA.lines, CNETDATA.lines + kMaxNetLines),
              used(CNETDATA.node_used, CNETDATA.node_used + kMaxNetNodes), count(CNETDATA.netline_count) {}
  void put_back() const {
    std::memcpy(CNETDATA.lines, lines.data(), sizeof CNETDATA.lines);
    std::memcpy(CNETDATA.node_used, used.data(), sizeof CNETDATA.node_used);
    CNETDATA.netline_count = count;
  }
  std::vector<NETLINE_RECORD> lines;
  std::vector<int32_t> used;
  int32_t count;
};

void BM_DivideMainSidesAtPickedNodes(benchmark::State& state) {
  qmbench::QuietHost host;
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  // The order matters: the joins change line ends, the node flags are then set for the joined net,
  // and only then is the copy taken that every run starts from.
  const std::vector<int32_t> nodes = nodes_inside_long_sides();
  SET_NODEUSEFLAG();
  const NetCopy net;
  int32_t added = 0;
  qmbench::StepClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    net.put_back();
    // The clicks are queued afresh for every run, after the host's reset and outside the clock.
    host.reset();
    click_nodes(nodes);
    state.ResumeTiming();
    clock.start();
    ADD_SPANREIN_NETLINENODE();
    clock.stop();
    added = CNETDATA.netline_count - net.count;
  }
  // Each division should add at least one line, but that is demanded only where the store has room
  // for all of them. At the full limit the count already stands at kMaxNetLines, since the joins
  // free lines without lowering it, so the check does not apply there.
  if (added < static_cast<int32_t>(nodes.size()) && net.count + static_cast<int32_t>(nodes.size()) <= kMaxNetLines)
    state.SkipWithError("a picked node was not divided at");
  state.counters["picked"] = static_cast<double>(nodes.size());
  qmbench::beside_floor(state, clock, qmbench::one_pass_floor());
  qmbench::size_of_run(state, net.count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_DivideMainSidesAtPickedNodes)->Apply(qmbench::at_quarter_half_full);

void BM_MergeMainSidesAtPickedNodes(benchmark::State& state) {
  qmbench::QuietHost host;
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  // Only main sides are candidates for merging, so every live line is made one before the nodes
  // are looked for and the copy is taken.
  for (int32_t l = 1; l <= CNETDATA.netline_count; ++l)
    if (CNETDATA.line(l).kind != kNetLineFree) CNETDATA.line(l).kind = kNetLineMainSide;
  SET_NODEUSEFLAG();
  const std::vector<int32_t> nodes = nodes_of_two_sides_in_line();
  const NetCopy net;
  int32_t freed = 0;
  qmbench::StepClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    net.put_back();
    host.reset();
    click_nodes(nodes);
    state.ResumeTiming();
    clock.start();
    DEL_SPANREIN_NETLINENODE();
    clock.stop();
    // Counts all free lines after the last run, including those already free before the merge.
    freed = 0;
    for (int32_t l = 1; l <= CNETDATA.netline_count; ++l) freed += CNETDATA.line(l).kind == kNetLineFree;
  }
  if (nodes.empty()) state.SkipWithError("no node of two main sides in line");
  state.counters["picked"] = static_cast<double>(nodes.size());
  state.counters["freed"] = freed;
  qmbench::beside_floor(state, clock, qmbench::one_pass_floor());
  qmbench::size_of_run(state, net.count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_MergeMainSidesAtPickedNodes)->Apply(qmbench::at_quarter_half_full);

}  // namespace
