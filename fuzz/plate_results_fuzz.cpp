// Fuzzes the import of "TOSGT1.ZF": each input is the file, imported by "QM_CALCDATA" over a small
// net with three host columns and an earlier import's results. The import must end either refused
// (a box of the module's own says why) with the computed blocks and the old "RAFTREIN.CAL" byte for
// byte as they were, or taken: every count inside its store, every corner a computed node, one
// column-bottom record per column, and a "RAFTREIN.CAL" that its own reader takes. No unit stays open.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "base/replacing_write.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "fixtures/module_reset.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/scratch_folder.h"
#include "net/calc_import.h"
#include "net/calc_rein_file.h"
#include "net/net_nodes.h"
#include "platform/host/host_blocks.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"

namespace {

using qmfuzz::check;

size_t refusals = 0;     // boxes of the import's own (caption "Quillmar"): a refused import
size_t unreadable = 0;   // message 9 of the computed file's reader
std::unique_ptr<qm::CalcReinBlock> earlier;
int32_t earlier_grade = 0;
std::string earlier_file;

// Two 6000 mm bays of live net lines, host columns at three of their nodes.
void small_net() {
  const float xy[6][2] = {{0, 0}, {6000, 0}, {12000, 0}, {0, 6000}, {6000, 6000}, {12000, 6000}};
  qm::CNETDATA.node_count = 6;
  for (int32_t n = 1; n <= 6; ++n) qm::set_net_node_xy(n, xy[n - 1][0], xy[n - 1][1]);
  const int16_t lines[7][2] = {{1, 2}, {2, 3}, {4, 5}, {5, 6}, {1, 4}, {2, 5}, {3, 6}};
  for (const auto& l : lines) {
    qm::NETLINE_RECORD& r = qm::CNETDATA.line(++qm::CNETDATA.netline_count);
    qm::clear_netline_record(r);
    r.kind = qm::kNetLineOrdinary;
    r.node_i = l[0];
    r.node_j = l[1];
  }
  qmp::CHVGJBZ.column_count = 3;
  for (int16_t i = 0; i < 3; ++i) qmp::CHVGJBZ.columns[i].node = static_cast<int16_t>(2 * i + 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qmfuzz::ScratchFolder::make("zf");
  qmfuzz::ScratchFolder here;
  qmp::set_transcript_sink([](std::string_view line) {
    if (line.rfind("message box [Quillmar]", 0) == 0) ++refusals;
    if (line.find("对不起, 没有计算程序生成的配筋结果.") != std::string_view::npos) ++unreadable;
  });
  qmtest::reset_module_and_host();
  small_net();
  qm::CalcReinBlock& r = qm::CCALCREIN;
  r.method = 2;
  r.steel_grade = 2;
  r.top_cover = r.bottom_cover = 40;
  qm::CLAYREIN.concrete_grade = 30;
  r.node_count = 2;
  r.node_x[1] = 6000.0f;
  r.region_count = 1;
  r.regions[0].corner_count = 2;
  r.regions[0].corners[0] = 1;
  r.regions[0].corners[1] = 2;
  r.regions[0].diameters[0] = 12;
  r.regions[0].spacings[0] = 150;
  if (!qm::WRITE_CALCREIN()) std::abort();
  earlier = std::make_unique<qm::CalcReinBlock>(r);
  earlier_grade = qm::CLAYREIN.concrete_grade;
  earlier_file = qmfuzz::file_bytes("RAFTREIN.CAL");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::ScratchFolder here;
  qm::CCALCREIN = *earlier;
  qm::CLAYREIN.concrete_grade = earlier_grade;
  qmfuzz::put_file("RAFTREIN.CAL", earlier_file.data(), earlier_file.size());
  qmfuzz::put_file("TOSGT1.ZF", data, size);
  qmp::ScriptQueue& queue = qmp::ScriptQueue::instance();
  queue.clear();
  queue.clear_failure();
  queue.reset_unanswered();
  qmfuzz::answer("msgbox", "yes");  // read the results again; the method dialog then goes on with method 2
  refusals = unreadable = 0;

  qm::CONVERTCALCRESULTDATA();

  const qm::CalcReinBlock& r = qm::CCALCREIN;
  if (refusals != 0) {
    check(std::memcmp(&r, earlier.get(), sizeof r) == 0, "a refused import changed the computed blocks");
    check(qm::CLAYREIN.concrete_grade == earlier_grade, "a refused import changed the concrete grade");
    check(qmfuzz::file_bytes("RAFTREIN.CAL") == earlier_file, "a refused import changed RAFTREIN.CAL");
  } else {
    check(r.method == 2, "the plate method was not run");
    check(r.node_count >= 0 && r.node_count <= qm::kMaxCalcNodes, "node count outside its store");
    check(r.region_count >= 0 && r.region_count <= qm::kMaxCalcRegions, "region count outside its store");
    check(r.support_count == 0 && r.band_count == 0, "the plate method made supports or bands");
    check(r.column_bottom_count == 3, "not one column-bottom record per host column");
    for (int32_t i = 0; i < r.region_count; ++i) {
      const qm::REGIONREIN_RECORD& g = r.regions[i];
      check(g.corner_count >= 0 && g.corner_count <= qm::kMaxCalcRegionCorners, "a region's corners outside its room");
      for (int32_t k = 0; k < g.corner_count; ++k)
        check(g.corners[k] >= 1 && g.corners[k] <= r.node_count, "a corner outside the computed nodes");
    }
    qm::READ_CALCREIN();
    check(unreadable == 0, "the import wrote a RAFTREIN.CAL that its reader refuses");
  }
  check(!qmfuzz::file_unit_left_open(), "a unit was left open");
  queue.clear();
  return 0;
}
