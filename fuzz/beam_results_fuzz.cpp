// Fuzzes the companion file "dqwj.ef" of the elastic-foundation-beam import: each input is the file,
// imported by "QM_CALCDATA" (method 1) beside the example raft's "EF_DATA.EF" over its grid net and an
// earlier import's results. The import must end either refused (a box of the module's own says why)
// with the computed blocks, the units, the concrete grade, the net and the old "RAFTREIN.CAL" byte for
// byte as they were, or taken: every count inside its store, every unit's outline inside the list and
// made of net nodes, and a "RAFTREIN.CAL" that its own reader takes. No unit stays open.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/replacing_write.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "fixtures/beam_results.h"
#include "fixtures/module_reset.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/scratch_folder.h"
#include "model/result_file.h"
#include "net/calc_import.h"
#include "net/calc_rein_file.h"
#include "net/net_levels.h"
#include "net/net_nodes.h"
#include "platform/host/graphics.h"
#include "platform/host/host_blocks.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"

namespace {

using qmfuzz::check;

size_t refusals = 0;    // boxes of the import's own (caption "Quillmar"): a refused import
size_t unreadable = 0;  // message 9 of the computed file's reader

// The state every input starts from, and what a refused import must leave.
struct Start {
  qm::CalcReinBlock rein;
  qm::CalcUnitBlock units;
  int32_t concrete_grade = 0;
  int32_t node_count = 0, netline_count = 0;
  std::vector<qm::NETLINE_RECORD> lines;
  std::vector<int32_t> used;
  qmp::XyHvFdtBlock nodes;
  std::string file;
};
std::unique_ptr<Start> start;

// The example raft's grid of 6000 mm bays as a net: node (i, j) is 1 + i + 4 j.
void grid_net() {
  auto line = [](int16_t i, int16_t j) {
    qm::NETLINE_RECORD& r = qm::CNETDATA.line(++qm::CNETDATA.netline_count);
    qm::clear_netline_record(r);
    r.kind = qm::kNetLineOrdinary;
    r.node_i = i;
    r.node_j = j;
  };
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      const int32_t n = ++qm::CNETDATA.node_count;
      qm::set_net_node_xy(n, 6000.0f * static_cast<float>(i), 6000.0f * static_cast<float>(j));
      qm::CNETDATA.used(n) = 1;
    }
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 3; ++i) line(static_cast<int16_t>(1 + i + 4 * j), static_cast<int16_t>(2 + i + 4 * j));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) line(static_cast<int16_t>(1 + i + 4 * j), static_cast<int16_t>(5 + i + 4 * j));
}

bool net_as_at_start() {
  const qm::NetDataBlock& n = qm::CNETDATA;
  return n.node_count == start->node_count && n.netline_count == start->netline_count &&
         std::memcmp(start->lines.data(), n.lines, sizeof n.lines) == 0 &&
         std::memcmp(start->used.data(), n.node_used, sizeof n.node_used) == 0 &&
         std::memcmp(&start->nodes, &qmp::CXY_HV_FDT, sizeof qmp::CXY_HV_FDT) == 0;
}

void back_to_start() {
  qm::CCALCREIN = start->rein;
  qm::CCALCUNIT = start->units;
  qm::CLAYREIN.concrete_grade = start->concrete_grade;
  qm::CNETDATA.node_count = start->node_count;
  qm::CNETDATA.netline_count = start->netline_count;
  std::copy(start->lines.begin(), start->lines.end(), std::begin(qm::CNETDATA.lines));
  std::copy(start->used.begin(), start->used.end(), std::begin(qm::CNETDATA.node_used));
  qmp::CXY_HV_FDT = start->nodes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qmfuzz::ScratchFolder::make("ef");
  qmfuzz::ScratchFolder here;
  qmp::set_transcript_sink([](std::string_view line) {
    if (line.rfind("message box [Quillmar]", 0) == 0) ++refusals;
    if (line.find("对不起, 没有计算程序生成的配筋结果.") != std::string_view::npos) ++unreadable;
  });
  qmtest::reset_module_and_host();
  qmp::install_headless_graphics();
  qm::SETEF_DATAFILENAME("", 0);
  qmtest::BeamResultsSpec spec = qmtest::example_beam_slab_results();
  spec.companion = false;
  if (!qmtest::write_beam_results(".", spec)) std::abort();
  grid_net();
  qm::CalcReinBlock& r = qm::CCALCREIN;
  r.method = 1;
  r.steel_grade = 2;
  r.top_cover = r.bottom_cover = 35;
  qm::CLAYREIN.concrete_grade = 30;
  r.node_count = 2;
  r.node_x[1] = 6000.0f;
  r.support_count = 1;
  r.supports[0] = {2, 1, 2, 20, 200, 2, 900, 900, 5};
  qm::CCALCUNIT.unit_count = 1;
  qm::CCALCUNIT.area[0] = 5.0f;
  if (!qm::WRITE_CALCREIN()) std::abort();
  qm::GET_NETLINE_LEFTRIGHT_ELEVATION();
  qm::SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
  start = std::make_unique<Start>();
  start->rein = r;
  start->units = qm::CCALCUNIT;
  start->concrete_grade = qm::CLAYREIN.concrete_grade;
  start->node_count = qm::CNETDATA.node_count;
  start->netline_count = qm::CNETDATA.netline_count;
  start->lines.assign(std::begin(qm::CNETDATA.lines), std::end(qm::CNETDATA.lines));
  start->used.assign(std::begin(qm::CNETDATA.node_used), std::end(qm::CNETDATA.node_used));
  start->nodes = qmp::CXY_HV_FDT;
  start->file = qmfuzz::file_bytes("RAFTREIN.CAL");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::ScratchFolder here;
  back_to_start();
  qmfuzz::put_file("RAFTREIN.CAL", start->file.data(), start->file.size());
  qmfuzz::put_file("dqwj.ef", data, size);
  qmp::ScriptQueue& queue = qmp::ScriptQueue::instance();
  queue.clear();
  queue.clear_failure();
  queue.reset_unanswered();
  qmfuzz::answer("msgbox", "yes");  // read the results again; the method dialog then goes on with method 1
  refusals = unreadable = 0;

  qm::CONVERTCALCRESULTDATA();

  const qm::CalcReinBlock& r = qm::CCALCREIN;
  const qm::CalcUnitBlock& u = qm::CCALCUNIT;
  if (refusals != 0) {
    check(std::memcmp(&r, &start->rein, sizeof r) == 0, "a refused import changed the computed blocks");
    check(std::memcmp(&u, &start->units, sizeof u) == 0, "a refused import changed the units");
    check(qm::CLAYREIN.concrete_grade == start->concrete_grade, "a refused import changed the concrete grade");
    check(net_as_at_start(), "a refused import changed the net");
    check(qmfuzz::file_bytes("RAFTREIN.CAL") == start->file, "a refused import changed RAFTREIN.CAL");
  } else {
    check(r.method == 1, "the beam method was not run");
    check(r.node_count >= 0 && r.node_count <= qm::kMaxCalcNodes, "node count outside its store");
    check(r.support_count == 27 && r.column_bottom_count == 18 && r.region_count == 1,
          "not a support per element, a column bottom per node and the region");
    check(u.unit_count == 4, "not the four units");
    check(u.list_length >= 0 && u.list_length <= qm::kMaxCalcUnitEntries, "unit list outside its store");
    for (int32_t k = 0; k < u.unit_count; ++k) {
      check(u.entry_count[k] >= 0 && (u.entry_count[k] == 0 || u.first_entry[k] + u.entry_count[k] - 1 <= u.list_length),
            "a unit's outline outside the list");
      for (int32_t e = 0; e < u.entry_count[k]; ++e) {
        const int32_t n = u.unit_list[u.first_entry[k] - 1 + e];
        check(n >= 1 && n <= qm::CNETDATA.node_count, "an outline entry that is no net node");
      }
    }
    qm::READ_CALCREIN();
    check(unreadable == 0, "the import wrote a RAFTREIN.CAL that its reader refuses");
  }
  check(qm::CEFINDEX.open_flag == 0, "the result file was left open");
  check(!qmfuzz::file_unit_left_open(), "a unit was left open");
  queue.clear();
  return 0;
}
