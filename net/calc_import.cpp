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
#include "net/net_index.h"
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

namespace {

bool same_computed_node(float xp, float yp, float x, float y) {
  return std::abs(xp - x) < kCalcNodeMerge && std::abs(yp - y) < kCalcNodeMerge;
}

// The last step of GET_TMPNODENO, after its search found no node: the point is appended to the COUNT
// nodes of the list, or with the list full K := 0 and nothing is written.
void append_computed_node(int32_t count, int32_t& n, float* x, float* y, float xp, float yp, int32_t& k) {
  if (count >= kMaxCalcNodes) {
    k = 0;
    return;
  }
  x[count] = xp;
  y[count] = yp;
  n = count + 1;
  k = n;
}

// Cells of twice the merge distance, a power of two so that the cell of a coordinate is exact: two
// points closer than the merge distance lie in one cell or in neighbouring ones. Far coordinates share
// the border cells.
constexpr double kComputedNodeCell = 4.0;
static_assert(kComputedNodeCell >= 2.0 * kCalcNodeMerge);

int64_t computed_cell_index(float v) {
  constexpr double kFar = 1 << 30;
  return static_cast<int64_t>(std::clamp(std::floor(static_cast<double>(v) / kComputedNodeCell), -kFar, kFar));
}
int64_t computed_cell_key(int64_t cx, int64_t cy) {
  return static_cast<int64_t>(static_cast<uint64_t>(cx) << 32 ^ static_cast<uint32_t>(cy));
}

}  // namespace

void GET_TMPNODENO(int32_t& n, float* x, float* y, const float& xp, const float& yp, int32_t& k) {
  const int32_t count = std::clamp(n, 0, kMaxCalcNodes);
  for (int32_t i = 0; i < count; ++i) {
    if (same_computed_node(xp, yp, x[i], y[i])) {
      k = i + 1;
      return;
    }
  }
  append_computed_node(count, n, x, y, xp, yp, k);
}

void ComputedNodeLookup::place(int32_t i) {
  // A coordinate that is not a finite number is never within the merge distance of anything.
  if (!std::isfinite(x_[i]) || !std::isfinite(y_[i])) return;
  cells_[computed_cell_key(computed_cell_index(x_[i]), computed_cell_index(y_[i]))].push_back(i);
}

void ComputedNodeLookup::find(int32_t& n, float* x, float* y, const float& xp, const float& yp, int32_t& k) {
  if (!indexed_) {
    GET_TMPNODENO(n, x, y, xp, yp, k);
    return;
  }
  const int32_t count = std::clamp(n, 0, kMaxCalcNodes);
  if (x != x_ || y != y_ || count < taken_) {
    cells_.clear();
    x_ = x;
    y_ = y;
    taken_ = 0;
  }
  for (; taken_ < count; ++taken_) place(taken_);
  int32_t first = count;
  if (std::isfinite(xp) && std::isfinite(yp)) {
    const int64_t cx = computed_cell_index(xp), cy = computed_cell_index(yp);
    for (int64_t i = cx - 1; i <= cx + 1; ++i)
      for (int64_t j = cy - 1; j <= cy + 1; ++j) {
        auto it = cells_.find(computed_cell_key(i, j));
        if (it == cells_.end()) continue;
        for (int32_t m : it->second) {
          if (m >= first) break;
          if (same_computed_node(xp, yp, x[m], y[m])) first = m;
        }
      }
  }
  if (first < count) {
    k = first + 1;
    return;
  }
  append_computed_node(count, n, x, y, xp, yp, k);
  if (k != 0) place(taken_++);
}

namespace {

// The snap's choice as its scan takes the flagged nodes in number order: a node measured closer than
// 1.1 mm² is the point's own node and ends the scan (no nearer one is worth the rest of it); else the
// nearest so far, the first of equal distances. The first node taken is the choice whatever its
// distance, and stays it when that distance is no number, since no distance is smaller than that.
struct SnapChoice {
  int32_t best = 0;
  float best_d2 = 0.0f;

  bool ends_scan(int32_t n, float xp, float yp) {
    const float dx = xp - net_node_x(n), dy = yp - net_node_y(n);
    const float d2 = dx * dx + dy * dy;
    if (d2 < 1.1f) {
      best = n;
      best_d2 = d2;
      return true;
    }
    if (best == 0 || d2 < best_d2) {
      best = n;
      best_d2 = d2;
    }
    return false;
  }
  void move(float& xp, float& yp) const {
    if (best != 0 && std::sqrt(best_d2) < kCalcNodeSnap) {
      xp = net_node_x(best);
      yp = net_node_y(best);
    }
  }
};

}  // namespace

void GET_STRUCTURESYSTEM_COOR(const int32_t* flag, float& xp, float& yp) {
  const int32_t count = std::clamp(CNETDATA.node_count, 0, kMaxNetNodes);
  SnapChoice choice;
  for (int32_t n = 1; n <= count; ++n)
    if (flag[n - 1] != 0 && choice.ends_scan(n, xp, yp)) break;
  choice.move(xp, yp);
}

ResultPointSnap::ResultPointSnap(NetLookups& net, const int32_t* flag) : net_(net), flag_(flag) {
  const int32_t count = std::clamp(CNETDATA.node_count, 0, kMaxNetNodes);
  for (int32_t n = 1; n <= count && first_ == 0; ++n)
    if (flag_[n - 1] != 0) first_ = n;
}

void ResultPointSnap::snap(float& xp, float& yp) {
  if (!net_.indexed()) {
    GET_STRUCTURESYSTEM_COOR(flag_, xp, yp);
    return;
  }
  // The node snapped onto lies closer than the snap distance in x and in y, and so does a node that
  // ends the scan. Any other node is measured at 400 mm² or more, or at no number when its place is
  // none (the lookup gives those too), so it can neither be snapped onto nor keep a nearer node from
  // it; only the first flagged node can, when its distance is no number, since the scan keeps the
  // first node it takes whatever its distance. It is taken first here too.
  const float reach = kCalcNodeSnap + 1.0f + 1e-5f * std::max(std::fabs(xp), std::fabs(yp));
  net_.nodes_in_box(xp - reach, yp - reach, xp + reach, yp + reach, near_);
  const int32_t count = std::clamp(CNETDATA.node_count, 0, kMaxNetNodes);
  SnapChoice choice;
  bool ended = first_ != 0 && first_ <= count && choice.ends_scan(first_, xp, yp);
  for (size_t k = 0; k < near_.size() && !ended; ++k) {
    const int32_t n = near_[k];
    if (n > first_ && n <= count && flag_[n - 1] != 0) ended = choice.ends_scan(n, xp, yp);
  }
  choice.move(xp, yp);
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
