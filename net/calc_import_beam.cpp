// Method 1 of the import: "EF_DATA.EF" and "dqwj.ef", the elastic-foundation-beam analysis's
// results. Both are another program's files, so everything is read into a scratch copy and checked
// (counts against the stores and tables, every index against the table it names) before the first
// block changes; the net, which the slab units extend, is remembered and put back when the import
// cannot finish, as the import command puts back the computed blocks.
#include "net/calc_import_beam.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/messages.h"
#include "base/replacing_write.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "model/result_file.h"
#include "net/calc_converters.h"
#include "net/calc_import.h"
#include "net/calc_rein_file.h"
#include "net/net_display.h"
#include "net/net_index.h"
#include "net/net_nodes.h"
#include "net/net_paths.h"
#include "platform/host/host_blocks.h"
#include "platform/recio/recio.h"

namespace qm {

namespace rio = qmp::recio;

namespace {

constexpr const char* kCompanionFile = "dqwj.ef";
constexpr int32_t kBeamFoundation = 0;
constexpr int32_t kBandOrColumnFoundation = 3;
constexpr int32_t kFirstRegionMode = 2;  // "BZPJMS_" from here on: regions with column-bottom bars
constexpr int32_t kUnreducedKind = 3;    // "LTYPE" of an element whose flag cancels the reduction
constexpr int32_t kBottomLayer = 2;
constexpr int32_t kCover = 40;
constexpr int32_t kMessageBeamFoundation = 3;
constexpr int32_t kMessageNoBars = 20;

// The receivers of the analysis's tables, with the first dimension each name is read with.
constexpr int32_t kNodeCoordRows = 6001;
constexpr int32_t kElementRows = kBeamElementRows;
constexpr int32_t kElementColumns = 6;
constexpr int32_t kElementKindRows = 3500;
constexpr int32_t kBarTableColumns = 8;
constexpr int32_t kSectionColumns = 8;  // the file's rows are eight words; five are used
constexpr int32_t kUnitRows = 1500;
constexpr int32_t kUnitColumns = 4;
constexpr int32_t kUnusedNodeWords = 1600;

// "EF_DATA.EF" and "dqwj.ef" as read, before any of it reaches the blocks. Every receiver starts at
// zero, so a name the file lacks reads as zeros and never as an earlier import's values.
struct BeamResults {
  int32_t foundation_type = 0;  // "M2_"
  int32_t nodes = 0;            // "Njj_"
  std::vector<int32_t> jxy = std::vector<int32_t>(2 * kNodeCoordRows);
  int32_t steel_grade = 0;  // "IG2_", for type 3 "IG0_"
  int32_t concrete_grade = 0;
  int32_t regions = 0;  // "NBO_"
  std::vector<int32_t> iblk = std::vector<int32_t>(kBeamRegionRows * kBeamRegionColumns);
  std::vector<int32_t> iblx = std::vector<int32_t>(kBeamRegionRows * kBeamRegionCorners);
  std::vector<int32_t> ibly = std::vector<int32_t>(kBeamRegionRows * kBeamRegionCorners);
  std::vector<float> tex = std::vector<float>(2 * kBeamStripRows);
  std::vector<int32_t> jgj = std::vector<int32_t>(kMaxBeamBarRows * kBarTableColumns);
  int32_t elements = 0;  // "NB_"
  std::vector<int32_t> ibem1 = std::vector<int32_t>(kElementRows * kElementColumns);
  std::vector<int32_t> lz = std::vector<int32_t>(kBeamNodeRows * kBeamNodeColumns);
  std::vector<int32_t> nz = std::vector<int32_t>(kUnusedNodeWords);
  int32_t result_mode = 0;  // "BZPJMS_"
  std::vector<float> tey = std::vector<float>(2 * kBeamStripRows);
  std::vector<float> zpj = std::vector<float>(kBeamNodeRows * kColumnBarColumns);
  std::vector<int32_t> ngc = std::vector<int32_t>(kElementKindRows);
  int32_t section_rows = 0;  // "KBM_"
  std::vector<float> bee = std::vector<float>(kMaxBeamSectionRows * kSectionColumns);
  std::vector<int32_t> ltype = std::vector<int32_t>(kElementKindRows * 2);
  int32_t units = 0;  // "NROM_"
  std::vector<float> rxy = std::vector<float>(kUnitRows * kUnitColumns);
  std::vector<int32_t> iro = std::vector<int32_t>(kBeamUnitElementRoom);
  std::vector<int32_t> kro = std::vector<int32_t>(kUnitRows);
  std::vector<int32_t> mro = std::vector<int32_t>(kUnitRows);
  std::vector<int32_t> izj = std::vector<int32_t>(kUnitRows);
  // "dqwj.ef"
  std::vector<float> unit_moments = std::vector<float>(3 * static_cast<std::size_t>(kMaxCalcUnits));
  std::vector<float> element_moments = std::vector<float>(kMaxBeamElements);
  std::vector<int32_t> element_flags = std::vector<int32_t>(kMaxBeamElements);

  bool beam_slab() const { return foundation_type != kBandOrColumnFoundation; }
  int32_t element(int32_t column, int32_t e) const {
    return ibem1[static_cast<std::size_t>(kElementRows) * static_cast<std::size_t>(column - 1) +
                 static_cast<std::size_t>(e - 1)];
  }
  float section(int32_t column, int32_t m) const {
    return bee[static_cast<std::size_t>(kMaxBeamSectionRows) * static_cast<std::size_t>(column - 1) +
               static_cast<std::size_t>(m - 1)];
  }
  int32_t bar_row(int32_t column, int32_t m) const {
    return jgj[static_cast<std::size_t>(kMaxBeamBarRows) * static_cast<std::size_t>(column - 1) +
               static_cast<std::size_t>(m - 1)];
  }
  int32_t element_kind(int32_t e) const { return ltype[static_cast<std::size_t>(kElementKindRows + e - 1)]; }
};

// ---- reading ---------------------------------------------------------------------------------

void read_count(const char* name, int32_t& value) { READ_EFDAT(1, name, &value, sizeof value, 1); }
template <class T>
void read_array(const char* name, std::vector<T>& into, int32_t first_dimension) {
  READ_EFDAT(0, name, into.data(), into.size() * sizeof(T), first_dimension);
}

// Steps 2 and 3. False when the store did not open or the foundation is of beams only (the store is
// closed then, and message 3 shown).
bool read_result_file(BeamResults& f) {
  char set_name[20];
  std::memset(set_name, ' ', sizeof set_name);
  std::memcpy(set_name, "EFDA1.EF", 8);
  READ_EFDAT(0, "OPEN", set_name, sizeof set_name, 1);
  if (CEFINDEX.open_flag != 1) return false;
  read_count("M2_", f.foundation_type);
  if (f.foundation_type == kBeamFoundation) {
    const int32_t no_data = 0;
    WRITE_EFDAT(-1, "CLOSE", &no_data, 0, 1);
    int32_t code = kMessageBeamFoundation;
    ShowMessageByCode(code);
    return false;
  }
  read_count("Njj_", f.nodes);
  read_array("JXY", f.jxy, kNodeCoordRows);
  read_count("IG2_", f.steel_grade);
  read_count("IR_", f.concrete_grade);
  read_count("NBO_", f.regions);
  read_array("IBLK", f.iblk, kBeamRegionRows);
  read_array("IBLX", f.iblx, kBeamRegionRows);
  read_array("IBLY", f.ibly, kBeamRegionRows);
  read_array("TEX_23", f.tex, kBeamStripRows);
  read_array("JGJ", f.jgj, kMaxBeamBarRows);
  read_count("NB_", f.elements);
  read_array("IBEM1", f.ibem1, kElementRows);
  read_array("LZ", f.lz, kBeamNodeRows);
  read_array("NZ", f.nz, -1);
  if (!f.beam_slab()) {
    int32_t grade = 0;
    read_count("IG0_", grade);
    f.steel_grade = grade;
    read_count("BZPJMS_", f.result_mode);
    read_array("TEY_23", f.tey, kBeamStripRows);
    read_array("ZPJ", f.zpj, kBeamNodeRows);
  } else {
    read_array("NGC", f.ngc, 1);
    read_count("KBM_", f.section_rows);
    read_array("BEE", f.bee, kMaxBeamSectionRows);
    read_array("LTYPE", f.ltype, kElementKindRows);
    read_count("NROM_", f.units);
    int32_t list_length = 0;  // the unit step builds its own list
    read_count("NROW_", list_length);
    read_array("RXY", f.rxy, kUnitRows);
    read_array("IRO", f.iro, 1);
    read_array("KRO", f.kro, 1);
    read_array("MRO", f.mro, 1);
    read_array("IZJ", f.izj, 1);
  }
  READ_EFDAT(-1, "CLOSE", nullptr, 0, 1);
  return true;
}

std::string damaged(const std::string& what) {
  return GBK("EF_DATA.ef 文件已损坏,不能读数据!\n") + what;
}
std::string numbered(const char* before, int32_t n, const char* after) {
  return GBK(before) + std::to_string(n) + GBK(after);
}
std::string over(const std::string& what, int32_t n, int32_t limit) {
  return what + std::to_string(n) + GBK(" 超过 ") + std::to_string(limit) + GBK(" 个, 计算结果无法存入!");
}
bool in_range(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// The counts against the stores and tables, every index against the table it names. Empty when the
// results can be taken.
std::string fault_of(const BeamResults& f) {
  if (f.nodes < 0 || f.regions < 0 || f.elements < 0 || f.units < 0 || f.section_rows < 0)
    return damaged(GBK("节点、区域、单元或板单元数小于 0"));
  if (f.nodes > kMaxBeamNodes) return over(GBK("计算节点数 "), f.nodes, kMaxBeamNodes);
  if (f.elements > kMaxBeamElements) return over(GBK("梁单元数 "), f.elements, kMaxBeamElements);
  if (f.regions > kMaxBeamRegions) return over(GBK("板区域数 "), f.regions, kMaxBeamRegions);
  if (f.beam_slab() && f.units > kMaxCalcUnits) return over(GBK("板单元数 "), f.units, kMaxCalcUnits);
  if (f.beam_slab() && f.section_rows > kMaxBeamSectionRows)
    return damaged(numbered("截面数 ", f.section_rows, " 超出截面表"));
  for (int32_t k = 1; k <= f.regions; ++k) {
    const int32_t corners = f.iblk[static_cast<std::size_t>(4 * kBeamRegionRows + k - 1)];
    if (corners < 0) return damaged(numbered("第 ", k, " 个板区域的角点数小于 0"));
    if (corners > kMaxCalcRegionCorners)
      return over(numbered("第 ", k, " 个板区域的角点数 "), corners, kMaxCalcRegionCorners);
  }
  for (int32_t e = 1; e <= f.elements; ++e) {
    if (!in_range(f.element(2, e), 1, f.nodes) || !in_range(f.element(3, e), 1, f.nodes))
      return damaged(numbered("第 ", e, " 个梁单元的节点号超出节点表"));
    if (!f.beam_slab()) continue;
    if (!in_range(f.element(4, e), 1, kMaxBeamSectionRows)) return damaged(numbered("第 ", e, " 个梁单元的截面号超出截面表"));
    if (!in_range(f.ngc[static_cast<std::size_t>(e - 1)], 0, kMaxBeamBarRows))
      return damaged(numbered("第 ", e, " 个梁单元的支座钢筋号超出钢筋表"));
  }
  if (!f.beam_slab()) return {};
  for (int32_t u = 1; u <= f.units; ++u) {
    const std::size_t i = static_cast<std::size_t>(u - 1);
    const int32_t first = f.kro[i], count = f.mro[i];
    if (count < 0 || (count > 0 && (first < 1 || first > kBeamUnitElementRoom - count + 1)))
      return damaged(numbered("第 ", u, " 个板单元的单元范围超出单元表"));
    for (int32_t t = 0; t < count; ++t)
      if (!in_range(f.iro[static_cast<std::size_t>(first - 1 + t)], 1, f.elements))
        return damaged(numbered("第 ", u, " 个板单元的梁单元号超出单元表"));
    const int32_t code = f.izj[i];
    if (code / 10000 == 0 && !in_range(code, 1, f.elements))
      return damaged(numbered("第 ", u, " 个板单元的方向所指的梁单元超出单元表"));
    if (!std::isfinite(f.rxy[static_cast<std::size_t>(2 * kUnitRows) + i]) ||
        !std::isfinite(f.rxy[static_cast<std::size_t>(3 * kUnitRows) + i]))
      return damaged(numbered("第 ", u, " 个板单元的坐标不是有效数值"));
  }
  return {};
}

// Step 5: "dqwj.ef" when it is there. Empty when it was read whole (or is absent), else the fault.
std::string read_companion_file(BeamResults& f) {
  if (!rio::exists(kCompanionFile)) return {};
  const int32_t unit = take_file_unit();
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Old;
  spec.form = rio::Form::Unformatted;
  spec.action = rio::Action::Read;
  std::string fault;
  if (rio::open(unit, kCompanionFile, spec) != rio::kOk) {
    fault = GBK("dqwj.ef 文件无法打开");
  } else {
    const std::size_t units = static_cast<std::size_t>(f.beam_slab() ? f.units : 0);
    const std::size_t elements = static_cast<std::size_t>(f.elements);
    const rio::Bytes records[3] = {rio::into(f.unit_moments.data(), 3 * units),
                                   rio::into(f.element_moments.data(), elements),
                                   rio::into(f.element_flags.data(), elements)};
    for (int r = 0; r < 3 && fault.empty(); ++r) {
      const int status = rio::read_record(unit, {records[r]});
      if (status != rio::kOk)
        fault = GBK("dqwj.ef 文件有误: 第 ") + std::to_string(r + 1) +
                GBK(status == rio::kEndOfFile ? " 个记录缺少" : " 个记录不完整或已损坏");
    }
    const bool finite = std::all_of(f.unit_moments.begin(), f.unit_moments.begin() + static_cast<long>(3 * units),
                                    [](float v) { return std::isfinite(v); }) &&
                        std::all_of(f.element_moments.begin(), f.element_moments.begin() + static_cast<long>(elements),
                                    [](float v) { return std::isfinite(v); });
    if (fault.empty() && !finite) fault = GBK("dqwj.ef 文件有误: 弯矩不是有效数值");
    rio::close(unit);
  }
  give_back_file_unit(unit);
  return fault;
}

// ---- the net, as the unit step found it ------------------------------------------------------

struct NetState {
  int32_t node_count = 0;
  int32_t netline_count = 0;
  std::vector<NETLINE_RECORD> lines;
  std::vector<int32_t> used;
  std::unique_ptr<qmp::XyHvFdtBlock> nodes;

  NetState()
      : node_count(CNETDATA.node_count),
        netline_count(CNETDATA.netline_count),
        lines(std::begin(CNETDATA.lines), std::end(CNETDATA.lines)),
        used(std::begin(CNETDATA.node_used), std::end(CNETDATA.node_used)),
        nodes(std::make_unique<qmp::XyHvFdtBlock>(qmp::CXY_HV_FDT)) {}
  void put_back() const {
    CNETDATA.node_count = node_count;
    CNETDATA.netline_count = netline_count;
    std::copy(lines.begin(), lines.end(), std::begin(CNETDATA.lines));
    std::copy(used.begin(), used.end(), std::begin(CNETDATA.node_used));
    qmp::CXY_HV_FDT = *nodes;
  }
};

// ---- the steps on the blocks -----------------------------------------------------------------

// Steps 6 to 10.
void store_nodes_supports_and_columns(BeamResults& f, ResultPointSnap& snap, std::vector<float>& corner_x,
                                      std::vector<float>& corner_y) {
  CalcReinBlock& r = CCALCREIN;
  r.region_count = 0;
  r.node_count = f.nodes;
  r.method = 1;
  r.support_count = 0;
  r.column_bottom_count = 0;
  r.band_count = 0;
  r.steel_grade = f.steel_grade;
  CLAYREIN.concrete_grade = f.concrete_grade;

  for (int32_t k = 1; k <= f.nodes; ++k) {
    float x = static_cast<float>(f.jxy[static_cast<std::size_t>(k - 1)]);
    float y = static_cast<float>(f.jxy[static_cast<std::size_t>(kNodeCoordRows + k - 1)]);
    snap.snap(x, y);
    r.node_x[k - 1] = x;
    r.node_y[k - 1] = y;
  }
  for (int32_t k = 1; k <= f.regions; ++k) {
    const int32_t corners = f.iblk[static_cast<std::size_t>(4 * kBeamRegionRows + k - 1)];
    for (int32_t j = 1; j <= corners; ++j) {
      const std::size_t at = static_cast<std::size_t>(kBeamRegionRows * (j - 1) + k - 1);
      float x = static_cast<float>(f.iblx[at]), y = static_cast<float>(f.ibly[at]);
      snap.snap(x, y);
      corner_x[at] = x;
      corner_y[at] = y;
    }
  }

  const int16_t grade = nearest_int16(f.steel_grade);
  for (int32_t e = 1; e <= f.elements; ++e) {
    SIDEREIN_RECORD s{};
    s.layer = kBottomLayer;
    s.node1 = static_cast<int16_t>(f.element(2, e));
    s.node2 = static_cast<int16_t>(f.element(3, e));
    s.grade = grade;
    double factor = 1.0;
    if (f.beam_slab()) {
      const int32_t m = f.element(4, e);
      factor = support_moment_factor(f.section(2, m), f.section(4, m), f.section(5, m));
      if (f.element_flags[static_cast<std::size_t>(e - 1)] != 0 && f.element_kind(e) == kUnreducedKind) factor = 1.0;
    }
    s.support_moment = stored_support_moment(f.element_moments[static_cast<std::size_t>(e - 1)], factor);
    r.supports[e - 1] = s;
  }
  r.support_count = f.elements;

  for (int32_t k = 1; k <= f.nodes; ++k) {
    COLUBOTREIN_RECORD c{};
    c.column_flag = nearest_int16(f.lz[static_cast<std::size_t>(k - 1)]);
    c.centre_node = static_cast<int16_t>(k);
    c.grades[0] = c.grades[1] = grade;
    r.column_bottoms[k - 1] = c;
  }
  r.column_bottom_count = f.nodes;
}

// The support bars of the beam-slab types (step 11).
void store_support_bars(const BeamResults& f) {
  for (int32_t e = 1; e <= f.elements; ++e) {
    const int32_t m = f.ngc[static_cast<std::size_t>(e - 1)];
    if (m == 0) continue;
    SIDEREIN_RECORD& s = CCALCREIN.supports[e - 1];
    s.diameter = nearest_int16(f.bar_row(1, m));
    s.spacing = nearest_int16(f.bar_row(6, m));
    const int32_t first = f.bar_row(4, m), second = f.bar_row(5, m);
    const bool along_x = f.element(1, e) == 0;
    s.left_length = along_x ? second : first;
    s.right_length = along_x ? first : second;
  }
}

// Step 13: each unit's net lines, nodes and lines added to the net where its elements need them,
// every node and line looked up through NET. Empty when done, else why the unit cannot be stored.
std::string store_unit_lines(const BeamResults& f, NetLookups& net) {
  CalcUnitBlock& cu = CCALCUNIT;
  const CalcReinBlock& r = CCALCREIN;
  cu.list_length = 0;
  std::vector<int32_t> path(kMaxCalcUnitEntries);
  for (int32_t u = 1; u <= cu.unit_count; ++u) {
    const std::size_t i = static_cast<std::size_t>(u - 1);
    cu.x[i] = f.rxy[static_cast<std::size_t>(2 * kUnitRows) + i];
    cu.y[i] = f.rxy[static_cast<std::size_t>(3 * kUnitRows) + i];
    const int32_t code = f.izj[i];
    cu.direction[i] = unit_direction(code, code / 10000 == 0 ? f.element(1, code) : 0);
    cu.first_moment[i] = f.unit_moments[3 * i];
    cu.second_moment[i] = f.unit_moments[3 * i + 1];
    const int32_t first = cu.list_length + 1;
    for (int32_t t = 0; t < f.mro[i]; ++t) {
      const int32_t e = f.iro[static_cast<std::size_t>(f.kro[i] - 1 + t)];
      int32_t ends[2] = {};
      for (int end = 0; end < 2; ++end) {
        const int32_t k = f.element(2 + end, e);
        float x = r.node_x[k - 1], y = r.node_y[k - 1];
        int32_t is_new = 0;
        net.add_node(x, y, ends[end], is_new);
        if (ends[end] == 0) return numbered("第 ", u, " 个板单元的节点无法存入: 网格节点已满!");
        CNETDATA.used(ends[end]) = 1;
      }
      // Two ends on one net node make no path.
      if (ends[0] == ends[1]) continue;
      const int32_t room = kMaxCalcUnitEntries - cu.list_length;
      int32_t count = 0, ok = 1;
      GET_MEMBNOARR(net, ends[0], ends[1], path.data(), count, room, ok);
      if (ok == 0) {
        if (count >= room)
          return GBK("板单元的网线超过 ") + std::to_string(kMaxCalcUnitEntries) + GBK(" 条, 计算结果无法存入!");
        return numbered("第 ", u, " 个板单元的网线无法存入: 网线已满!");
      }
      for (int32_t l = 0; l < count; ++l) cu.unit_list[cu.list_length + l] = static_cast<int16_t>(path[static_cast<std::size_t>(l)]);
      cu.list_length += count;
    }
    cu.first_entry[i] = static_cast<int16_t>(first);
    cu.entry_count[i] = static_cast<int16_t>(cu.list_length - first + 1);
  }
  return {};
}

// Step 14: each unit's lines become its outline's nodes, and its area.
void store_unit_outlines() {
  CalcUnitBlock& cu = CCALCUNIT;
  std::vector<int32_t> walk;
  for (int32_t u = 0; u < cu.unit_count; ++u) {
    cu.area[u] = 0.0f;
    int32_t n = cu.entry_count[u];
    if (n == 0) continue;
    const int32_t first = cu.first_entry[u] - 1;
    walk.assign(cu.unit_list + first, cu.unit_list + first + n);
    GET_ROOMSIDENODENO(walk.data(), n);
    for (int32_t k = 0; k < n; ++k) cu.unit_list[first + k] = static_cast<int16_t>(walk[static_cast<std::size_t>(k)]);
    cu.entry_count[u] = static_cast<int16_t>(n);
    if (n == 0) continue;
    // The closing repeat lives here only: in the shared list it would be the next unit's first entry.
    walk.resize(static_cast<std::size_t>(n) + 1);
    walk[static_cast<std::size_t>(n)] = walk[0];
    CALC_SINGLEREGIONAREA(walk.data(), n, cu.area[u]);
  }
}

// INDEXED false: every lookup of the net and of the computed nodes a plain scan.
bool convert(BeamResults& f, bool indexed) {
  CalcReinBlock& r = CCALCREIN;
  std::vector<int32_t> flag(kMaxNetNodes);
  flag_live_net_nodes(flag.data());
  std::vector<float> corner_x(kBeamRegionRows * kBeamRegionCorners), corner_y(kBeamRegionRows * kBeamRegionCorners);
  NetLookups net(indexed);
  ResultPointSnap snap(net, flag.data());
  store_nodes_supports_and_columns(f, snap, corner_x, corner_y);

  if (!f.beam_slab() && f.result_mode < kFirstRegionMode) {
    if (!COVERT_BANDREIN(f.regions, f.iblk.data(), corner_x.data(), corner_y.data(), f.tex.data(), f.tey.data(),
                         f.elements, f.ibem1.data()))
      return false;
  } else {
    const bool stored = indexed ? CONVERT_REGIONREIN(f.regions, f.iblk.data(), corner_x.data(), corner_y.data(), f.tex.data())
                                : convert_regions_by_plain_scan(f.regions, f.iblk.data(), corner_x.data(),
                                                                corner_y.data(), f.tex.data());
    if (!stored) return false;
    if (!f.beam_slab()) CONVERT_COLUBOTREIN(f.nodes, f.lz.data(), f.zpj.data());
    else store_support_bars(f);
  }

  const NetState before;
  SET_NODEUSEFLAG();
  net.rebuild();  // the used flags changed under the lookups
  CCALCUNIT.unit_count = f.beam_slab() ? f.units : 0;
  CCALCUNIT.list_length = 0;
  const std::string fault = store_unit_lines(f, net);
  if (!fault.empty()) {
    before.put_back();
    refuse_import(fault);
    return false;
  }
  store_unit_outlines();
  if (!WRITE_CALCREIN()) {
    before.put_back();
    return false;
  }
  if (r.region_count + r.support_count + r.band_count + r.column_bottom_count == 0) {
    int32_t code = kMessageNoBars;
    ShowMessageByCode(code);
  } else {
    prompt(GBK("计算配筋结果已成功读取!\\"));
  }
  return true;
}

}  // namespace

double support_moment_factor(double b2, double b4, double b5) {
  const double denominator = (b4 + b5) / 2.0 + b2;
  if (!(denominator > 0.0)) return 1.0;
  const double r = b4 / denominator;
  if (r >= 1.0) return 0.5;
  if (r > 0.2) return 1.0 - 0.78125 * (r - 0.2) * (r - 0.2);
  return 1.0;
}

int32_t stored_support_moment(float moment, double factor) {
  return truncated_int32(static_cast<double>(nearest_int32(static_cast<double>(moment) * 100.0)) * factor);
}

float unit_direction(int32_t code, int32_t element_angle) {
  const int32_t h = code / 10000;
  int32_t l = code - 10000 * h;
  double tenths = element_angle;
  if (h != 0) {
    if (l > 900) l -= 1800;
    tenths = l;
  }
  return static_cast<float>(std::fmod(tenths / 10.0, 180.0));
}

namespace {

bool import_beam_results(bool indexed) {
  CCALCREIN.top_cover = kCover;
  CCALCREIN.bottom_cover = kCover;
  auto f = std::make_unique<BeamResults>();
  const bool read = read_result_file(*f);
  CCALCREIN.foundation_type = f->foundation_type;
  if (!read) return true;
  for (int32_t k = 0; k < kMaxBeamSectionRows * kSectionColumns; ++k)
    f->bee[static_cast<std::size_t>(k)] = static_cast<float>(nearest_int32(static_cast<double>(f->bee[static_cast<std::size_t>(k)]) * 1000.0));
  std::string fault = fault_of(*f);
  if (fault.empty()) fault = read_companion_file(*f);
  if (!fault.empty()) {
    refuse_import(fault);
    return false;
  }
  return convert(*f, indexed);
}

}  // namespace

bool CONVERTCALCRESULTDATA_GWP() { return import_beam_results(true); }
bool import_beam_results_by_plain_scan() { return import_beam_results(false); }

void CHECK_EXIST(int32_t* list, int32_t& n, int32_t& current, const int32_t& v) {
  if (std::find(list, list + n, v) != list + n) return;
  list[n] = v;
  ++n;
  current = v;
}

namespace {

int32_t line_node_i(int32_t l) { return CNETDATA.line(l).node_i; }
int32_t line_node_j(int32_t l) { return CNETDATA.line(l).node_j; }

// The distinct lines of LIST in their first order, those that are no net line left out (they drop
// like loose lines). Indexed: a long list by a mark per line number instead of a search of the
// lines so far.
std::vector<int32_t> distinct_lines(const int32_t* list, int32_t n, bool indexed) {
  indexed = indexed && n > 64;
  std::vector<int32_t> lines;
  std::vector<char> seen(indexed ? static_cast<size_t>(kMaxNetLines) + 1 : 0, 0);
  for (int32_t k = 0; k < n; ++k) {
    const int32_t l = list[k];
    if (l < 1 || l > kMaxNetLines) continue;
    if (indexed) {
      if (seen[static_cast<size_t>(l)]) continue;
      seen[static_cast<size_t>(l)] = 1;
    } else if (std::find(lines.begin(), lines.end(), l) != lines.end()) {
      continue;
    }
    lines.push_back(l);
  }
  return lines;
}

// Lines with a loose end (an end at which fewer than two of the lines end) are dropped, pass after
// pass, the first such in list order each time.
void drop_loose_lines_by_plain_scan(std::vector<int32_t>& lines) {
  for (bool removed = true; removed;) {
    removed = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      auto ending_at = [&](int32_t node) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](int32_t l) { return line_node_i(l) == node || line_node_j(l) == node; });
      };
      if (ending_at(line_node_i(lines[k])) < 2 || ending_at(line_node_j(lines[k])) < 2) {
        lines.erase(lines.begin() + static_cast<long>(k));
        removed = true;
        break;
      }
    }
  }
}

// The lines' nodes, each under a number of its own (0 ..), and the positions of the lines at each.
struct NodesOfLines {
  std::vector<int32_t> nodes;                // ascending
  std::vector<int32_t> first, at;            // the positions at node c: at[first[c] .. first[c + 1])
  explicit NodesOfLines(const std::vector<int32_t>& lines) {
    for (int32_t l : lines) {
      nodes.push_back(line_node_i(l));
      nodes.push_back(line_node_j(l));
    }
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    first.assign(nodes.size() + 1, 0);
    auto each_end = [&](auto&& fn) {
      for (std::size_t k = 0; k < lines.size(); ++k) {
        const int32_t a = of(line_node_i(lines[k])), b = of(line_node_j(lines[k]));
        fn(a, k);
        if (b != a) fn(b, k);
      }
    };
    each_end([&](int32_t c, std::size_t) { ++first[static_cast<size_t>(c) + 1]; });
    for (std::size_t c = 0; c < nodes.size(); ++c) first[c + 1] += first[c];
    at.resize(static_cast<size_t>(first.back()));
    std::vector<int32_t> fill(first.begin(), first.end() - 1);
    each_end([&](int32_t c, std::size_t k) { at[static_cast<size_t>(fill[static_cast<size_t>(c)]++)] = static_cast<int32_t>(k); });
  }
  // The number of node v, -1 when no line ends there.
  int32_t of(int32_t v) const {
    auto it = std::lower_bound(nodes.begin(), nodes.end(), v);
    return it != nodes.end() && *it == v ? static_cast<int32_t>(it - nodes.begin()) : -1;
  }
  int32_t lines_at(int32_t c) const { return first[static_cast<size_t>(c) + 1] - first[static_cast<size_t>(c)]; }
};

// The same drop at once: a line with a loose end keeps it as others drop, so the lines left are
// those of the largest set in which no line has one, whatever the order of the drops; a node whose
// count of lines falls to one makes its last line loose.
void drop_loose_lines(std::vector<int32_t>& lines) {
  const NodesOfLines at(lines);
  std::vector<int32_t> count(at.nodes.size());
  for (std::size_t c = 0; c < at.nodes.size(); ++c) count[c] = at.lines_at(static_cast<int32_t>(c));
  std::vector<char> gone(lines.size(), 0);
  std::vector<int32_t> loose;
  auto ends = [&](std::size_t k) {
    return std::pair{at.of(line_node_i(lines[k])), at.of(line_node_j(lines[k]))};
  };
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const auto [a, b] = ends(k);
    if (count[static_cast<size_t>(a)] < 2 || count[static_cast<size_t>(b)] < 2) loose.push_back(static_cast<int32_t>(k));
  }
  while (!loose.empty()) {
    const std::size_t k = static_cast<size_t>(loose.back());
    loose.pop_back();
    if (gone[k]) continue;
    gone[k] = 1;
    auto one_line_less = [&](int32_t c) {
      if (--count[static_cast<size_t>(c)] != 1) return;
      for (int32_t i = at.first[static_cast<size_t>(c)]; i < at.first[static_cast<size_t>(c) + 1]; ++i)
        if (!gone[static_cast<size_t>(at.at[static_cast<size_t>(i)])]) loose.push_back(at.at[static_cast<size_t>(i)]);
    };
    const auto [a, b] = ends(k);
    one_line_less(a);
    if (b != a) one_line_less(b);
  }
  std::size_t kept = 0;
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (!gone[k]) lines[kept++] = lines[k];
  lines.resize(kept);
}

// From walk[0..count), each pass takes the lines in list order and steps from the current node
// along every line at it to a node not yet walked, until the walk holds LEFT nodes or a pass adds
// none.
void walk_by_plain_scan(const std::vector<int32_t>& lines, int32_t left, std::vector<int32_t>& walk, int32_t& count,
                        int32_t current) {
  while (count < left) {
    const int32_t before = count;
    for (int32_t l : lines) {
      if (count >= left) break;
      if (line_node_i(l) == current) CHECK_EXIST(walk.data(), count, current, line_node_j(l));
      else if (line_node_j(l) == current) CHECK_EXIST(walk.data(), count, current, line_node_i(l));
    }
    if (count == before) break;
  }
}

// The same passes, each going from line to line only among the lines at the current node (the next
// one after the line just taken), and the walked nodes marked instead of searched.
void walk_by_lines_at_nodes(const std::vector<int32_t>& lines, int32_t left, std::vector<int32_t>& walk,
                            int32_t& count, int32_t current) {
  const NodesOfLines at(lines);
  std::vector<char> walked(at.nodes.size(), 0);
  for (int32_t k = 0; k < count; ++k)
    if (const int32_t c = at.of(walk[static_cast<size_t>(k)]); c >= 0) walked[static_cast<size_t>(c)] = 1;
  while (count < left) {
    const int32_t before = count;
    int32_t from = 0;  // the position the pass has reached
    while (count < left) {
      const int32_t c = at.of(current);
      if (c < 0) break;
      const auto begin = at.at.begin() + at.first[static_cast<size_t>(c)], end = at.at.begin() + at.first[static_cast<size_t>(c) + 1];
      const auto next = std::lower_bound(begin, end, from);
      if (next == end) break;
      const int32_t l = lines[static_cast<size_t>(*next)];
      const int32_t other = line_node_i(l) == current ? line_node_j(l) : line_node_i(l);
      if (const int32_t o = at.of(other); !walked[static_cast<size_t>(o)]) {
        walked[static_cast<size_t>(o)] = 1;
        walk[static_cast<size_t>(count++)] = other;
        current = other;
      }
      from = *next + 1;
    }
    if (count == before) break;
  }
}

void room_side_nodes(int32_t* list, int32_t& n, bool indexed) {
  std::vector<int32_t> lines = distinct_lines(list, n, indexed);
  if (indexed) drop_loose_lines(lines);
  else drop_loose_lines_by_plain_scan(lines);
  const int32_t left = static_cast<int32_t>(lines.size());
  n = 0;
  if (left == 0) return;

  int32_t start = line_node_i(lines[0]);
  for (int32_t l : lines) {
    for (int32_t c : {line_node_i(l), line_node_j(l)}) {
      const float dy = net_node_y(c) - net_node_y(start);
      if (dy <= -0.01f || (std::abs(dy) < 0.01f && net_node_x(c) < net_node_x(start))) start = c;
    }
  }
  int32_t ends[2] = {}, found = 0;
  for (int32_t l : lines) {
    if (found == 2) break;
    if (line_node_i(l) == start) ends[found++] = line_node_j(l);
    else if (line_node_j(l) == start) ends[found++] = line_node_i(l);
  }
  float a = 0.0f, b = 0.0f;
  CFG_ANGLE(a, net_node_x(start), net_node_y(start), net_node_x(ends[0]), net_node_y(ends[0]));
  CFG_ANGLE(b, net_node_x(start), net_node_y(start), net_node_x(ends[1]), net_node_y(ends[1]));
  std::vector<int32_t> nodes(static_cast<std::size_t>(left) + 1);
  nodes[0] = start;
  nodes[1] = b <= a ? ends[1] : ends[0];
  int32_t count = 2;
  if (indexed) walk_by_lines_at_nodes(lines, left, nodes, count, nodes[1]);
  else walk_by_plain_scan(lines, left, nodes, count, nodes[1]);
  std::copy_n(nodes.begin(), count, list);
  n = count;
}

}  // namespace

void GET_ROOMSIDENODENO(int32_t* list, int32_t& n) { room_side_nodes(list, n, true); }
void room_side_nodes_by_plain_scan(int32_t* list, int32_t& n) { room_side_nodes(list, n, false); }

void CALC_SINGLEREGIONAREA(const int32_t* list, const int32_t& n, float& area) {
  double sum = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    const double x1 = net_node_x(list[i]), y1 = net_node_y(list[i]);
    const double x2 = net_node_x(list[i + 1]), y2 = net_node_y(list[i + 1]);
    sum += x1 * y2 - x2 * y1;
  }
  area = static_cast<float>(std::abs(sum) / 2.0);
}

}  // namespace qm
