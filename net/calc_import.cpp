// "QM_CALCDATA": the import frame and the routines all import methods share. The frame remembers the
// computed blocks as it found them and puts them back when the chosen method cannot finish, so an
// engineer's earlier results survive a damaged or oversized analysis.
#include "net/calc_import.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/gbk.h"
#include "base/messages.h"
#include "base/replacing_write.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "dialogs/prompt_dialogs.h"
#include "net/calc_import_beam.h"
#include "net/calc_import_plate.h"
#include "net/calc_rein_file.h"
#include "net/net_levels.h"
#include "net/net_nodes.h"
#include "platform/host/host_blocks.h"
#include "platform/recio/recio.h"
#include "platform/ui/message_box.h"

namespace qm {

namespace rio = qmp::recio;

namespace {

constexpr int32_t kMethodNone = 0;
constexpr int32_t kMethodBeams = 1;
constexpr int32_t kMethodPlateUniform = 2;
constexpr int32_t kMethodPlateBands = 3;
constexpr int32_t kNoResultFiles = 17;
// Method 3 reads nothing of its file: its column bottoms carry this grade.
constexpr int32_t kBandMethodGrade = 2;

// What the import may change, as the command found it.
struct ComputedState {
  CalcReinBlock rein;
  CalcUnitBlock units;
  int32_t concrete_grade;
};

std::unique_ptr<ComputedState> remember_computed_state() {
  auto s = std::make_unique<ComputedState>();
  s->rein = CCALCREIN;
  s->units = CCALCUNIT;
  s->concrete_grade = CLAYREIN.concrete_grade;
  return s;
}

void put_back(const ComputedState& s) {
  CCALCREIN = s.rein;
  CCALCUNIT = s.units;
  CLAYREIN.concrete_grade = s.concrete_grade;
}

// The report of an earlier crack check no longer matches once the results are read again.
void delete_crack_report() {
  if (!rio::exists("CRACK.PRT")) return;
  const int32_t unit = take_file_unit();
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Old;
  if (rio::open(unit, "CRACK.PRT", spec) == rio::kOk) rio::close(unit, rio::Disposition::Delete);
  give_back_file_unit(unit);
}

// Steps 3 and 4: a method whose file is gone is forgotten; with none chosen the first one offered.
void choose_available_method(int32_t& method, const int32_t has[3]) {
  for (int32_t m = kMethodBeams; m <= kMethodPlateBands; ++m)
    if (!has[m - 1] && method == m) method = kMethodNone;
  if (!has[0] && !has[1] && !has[2]) {
    method = kMethodNone;
    return;
  }
  if (method == kMethodNone) method = has[0] ? kMethodBeams : has[1] ? kMethodPlateUniform : kMethodPlateBands;
}

// Method 3: only the host's columns, as computed nodes with column-bottom records without bars.
bool import_band_method() {
  CalcReinBlock& r = CCALCREIN;
  r.node_count = 0;
  r.region_count = 0;
  r.support_count = 0;
  r.column_bottom_count = 0;
  r.band_count = 0;
  return NODE_COLUMN_FLAG(kBandMethodGrade) && WRITE_CALCREIN();
}

}  // namespace

void refuse_import(const std::string& why) {
  qmp::MessageBoxGbk(why + GBK("\n计算配筋结果没有读入, 原有的计算配筋结果保持不变."), GBK("Quillmar"),
                     qmp::MsgBoxStyle::Ok);
}

void CONVERTCALCRESULTDATA() {
  delete_crack_report();
  if (rio::exists("RAFTREIN.CAL")) {
    int32_t code = kMessageRereadComputed;
    ShowMessageByCode(code);
    if (code == 0) return;
  }
  const auto before = remember_computed_state();
  CalcReinBlock& r = CCALCREIN;
  int32_t has[3] = {rio::exists("EF_DATA.EF") ? 1 : 0, rio::exists("TOSGT1.ZF") ? 1 : 0,
                    rio::exists("TOSGT2.ZF") ? 1 : 0};
  choose_available_method(r.method, has);
  if (r.method > kMethodNone) DLG_CALCREIN_METHOD(r.method, has[0], has[1], has[2]);
  r.foundation_type = 0;

  bool finished = true;
  switch (r.method) {
    case kMethodNone: {
      int32_t code = kNoResultFiles;
      ShowMessageByCode(code);
      break;
    }
    case kMethodBeams: finished = CONVERTCALCRESULTDATA_GWP(); break;
    case kMethodPlateUniform: finished = CONVERTCALCRESULTDATA_ZCM1(); break;
    case kMethodPlateBands: finished = import_band_method(); break;
    default: break;
  }
  if (!finished) put_back(*before);
  GET_NETLINE_LEFTRIGHT_ELEVATION();
  SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
}

void GET_TMPNODENO(int32_t& n, float* x, float* y, const float& xp, const float& yp, int32_t& k) {
  const int32_t count = std::clamp(n, 0, kMaxCalcNodes);
  for (int32_t i = 0; i < count; ++i) {
    if (std::abs(xp - x[i]) < kCalcNodeMerge && std::abs(yp - y[i]) < kCalcNodeMerge) {
      k = i + 1;
      return;
    }
  }
  if (count >= kMaxCalcNodes) {
    k = 0;
    return;
  }
  x[count] = xp;
  y[count] = yp;
  n = count + 1;
  k = n;
}

void GET_STRUCTURESYSTEM_COOR(const int32_t* flag, float& xp, float& yp) {
  const int32_t count = std::clamp(CNETDATA.node_count, 0, kMaxNetNodes);
  int32_t best = 0;
  float best_d2 = 0.0f;
  for (int32_t n = 1; n <= count; ++n) {
    if (flag[n - 1] == 0) continue;
    const float dx = xp - net_node_x(n), dy = yp - net_node_y(n);
    const float d2 = dx * dx + dy * dy;
    // A node this close is the point's own node: no nearer one is worth the rest of the scan.
    if (d2 < 1.1f) {
      best = n;
      best_d2 = d2;
      break;
    }
    if (best == 0 || d2 < best_d2) {
      best = n;
      best_d2 = d2;
    }
  }
  if (best != 0 && std::sqrt(best_d2) < kCalcNodeSnap) {
    xp = net_node_x(best);
    yp = net_node_y(best);
  }
}

bool NODE_COLUMN_FLAG(const int32_t& grade) {
  CalcReinBlock& r = CCALCREIN;
  const int32_t columns = std::max(qmp::CHVGJBZ.column_count, 0);
  if (columns > kMaxCalcColumnBottoms) {
    refuse_import(GBK("柱子数 ") + std::to_string(columns) + GBK(" 超过柱下短筋记录数 ") +
                  std::to_string(kMaxCalcColumnBottoms) + GBK(" !"));
    return false;
  }
  r.column_bottom_count = columns;
  for (int32_t i = 0; i < columns; ++i) {
    const int32_t node = qmp::CHVGJBZ.columns[i].node;
    const float x = net_node_x(node), y = net_node_y(node);
    int32_t k = 0;
    GET_TMPNODENO(r.node_count, r.node_x, r.node_y, x, y, k);
    if (k == 0) {
      refuse_import(GBK("计算节点超过 ") + std::to_string(kMaxCalcNodes) + GBK(" 个, 柱子位置无法存入!"));
      return false;
    }
    COLUBOTREIN_RECORD& c = r.column_bottoms[i];
    c.column_flag = 1;
    c.centre_node = static_cast<int16_t>(k);
    for (int d = 0; d < 2; ++d) {
      c.left_lengths[d] = c.right_lengths[d] = 0;
      c.upper_widths[d] = c.lower_widths[d] = 0;
      c.diameters[d] = c.spacings[d] = 0;
      c.grades[d] = static_cast<int16_t>(grade);
    }
  }
  return true;
}

void flag_live_net_nodes(int32_t* flag) {
  std::fill_n(flag, kMaxNetNodes, 0);
  const int32_t lines = std::clamp(CNETDATA.netline_count, 0, kMaxNetLines);
  for (int32_t l = 1; l <= lines; ++l) {
    const NETLINE_RECORD& line = CNETDATA.line(l);
    if (line.kind == kNetLineFree) continue;
    for (int32_t n : {int32_t{line.node_i}, int32_t{line.node_j}})
      if (n >= 1 && n <= kMaxNetNodes) flag[n - 1] = 1;
  }
}

}  // namespace qm
