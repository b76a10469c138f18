// Method 2 of the import: "TOSGT1.ZF", the plate finite-element analysis's uniform bars per region.
// The file comes from another program, so it is read whole and checked before any of it reaches the
// computed blocks; only then are its corners snapped onto the net and its regions stored.
#include "net/calc_import_plate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "base/interaction.h"
#include "base/messages.h"
#include "base/replacing_write.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "net/calc_import.h"
#include "net/calc_rein_file.h"
#include "platform/recio/recio.h"

namespace qm {

namespace rio = qmp::recio;

namespace {

// Turns the plate analysis's region bars into computed region records in two phases.
// read_plate_results fills a PlateResults from the text file, refusing bad counts, ranges and
// coordinates on the way, without touching the shared blocks. store_results then resets
// CCALCREIN's counts, snaps the corners, looks up their node numbers and appends the records.
// CONVERTCALCRESULTDATA_ZCM1 runs the phases in that order and writes the result file only after
// both succeed. DIVIDE_REINDATA unpacks the bar values in both, so limit check and storage see the
// same diameters.
constexpr const char* kFileName = "TOSGT1.ZF";
constexpr int32_t kNoBarInformation = 21;
constexpr int32_t kAngleX = 0;
constexpr int32_t kAngleY = 9000;

bool fits_two_bytes(int64_t v) { return v >= -32768 && v <= 32767; }

// A packed value whose layers fit their 2-byte field; its diameter and spacing then always do.
bool packed_value_fits(float v) {
  // The rest modulo 100 stays below 100 in size and the fraction times 1000 rounds to at most
  // 1000, so only the layers can overflow the int16_t fields.
  const double layers = std::trunc(static_cast<double>(v) / 100.0);
  return std::isfinite(v) && layers >= -32768.0 && layers <= 32767.0;
}

int32_t diameter_of(float v) {
  int32_t layers = 0, diameter = 0, spacing = 0;
  DIVIDE_REINDATA(v, layers, diameter, spacing);
  return diameter;
}

// Reads one statement; on failure FAULT names the statement and the reason.
class PlateReader {
 public:
  PlateReader(int unit, std::string& fault) : unit_(unit), fault_(fault) {}
  bool statement(std::initializer_list<rio::ListItem> items, const std::string& where) {
    const int status = rio::read_list(unit_, items);
    if (status == rio::kOk) return true;
    const char* reason = status == rio::kEndOfFile ? "文件提前结束"
                         : status == rio::kBadValue ? "数值有误(应为数字, 整数处不能有小数)"
                                                    : "无法读取";
    fail(where, GBK(reason));
    return false;
  }
  bool fail(const std::string& where, const std::string& reason) {
    fault_ = GBK("TOSGT1.ZF 文件有误: ") + where + GBK(", ") + reason;
    return false;
  }

 private:
  int unit_;
  std::string& fault_;
};

std::string region_place(int32_t k) { return GBK("第 ") + std::to_string(k) + GBK(" 个区域"); }
std::string corner_place(int32_t k, int32_t j) {
  return region_place(k) + GBK("的第 ") + std::to_string(j) + GBK(" 个角点");
}

bool read_statements(int unit, PlateResults& f) {
  PlateReader in(unit, f.fault);
  const std::string header = GBK("文件头(区域数、钢筋级别、保护层、混凝土等级)");
  if (!in.statement({rio::item(f.region_count), rio::item(f.grade), rio::item(f.top_cover), rio::item(f.bottom_cover),
                     rio::item(f.concrete_grade)},
                    header))
    return false;
  if (f.region_count < 0) return in.fail(header, GBK("区域数小于 0"));
  if (!fits_two_bytes(f.grade)) return in.fail(header, GBK("钢筋级别超出范围"));

  for (int32_t k = 1; k <= f.region_count; ++k) {
    PlateRegion g;
    if (!in.statement({rio::item(g.corner_count), rio::item(g.packed[0]), rio::item(g.packed[1]),
                       rio::item(g.packed[2]), rio::item(g.packed[3])},
                      region_place(k)))
      return false;
    if (g.corner_count < 0) return in.fail(region_place(k), GBK("角点数小于 0"));
    int32_t diameters[4];
    for (int v = 0; v < 4; ++v) {
      if (!packed_value_fits(g.packed[v])) return in.fail(region_place(k), GBK("钢筋数值超出范围"));
      diameters[v] = diameter_of(g.packed[v]);
    }
    const bool keeps_corners = diameters[0] + diameters[1] + diameters[2] + diameters[3] != 0;
    if (!keeps_corners) {
      // Its corner lines are read all the same, so that the next region head is found.
      for (int32_t j = 1; j <= g.corner_count; ++j) {
        float x = 0.0f, y = 0.0f;
        if (!in.statement({rio::item(x), rio::item(y)}, corner_place(k, j))) return false;
      }
      continue;
    }
    // Tested after the regions without bars are passed over, so the corner limit binds only the
    // regions kept. It also bounds the resizes below and the int16_t corner count.
    if (g.corner_count > kMaxCalcRegionCorners)
      return in.fail(region_place(k), GBK("角点数超过 ") + std::to_string(kMaxCalcRegionCorners));
    // One record per direction with a positive diameter on either face: 0 and 2 are the X pair, 1
    // and 3 the Y pair. Diameters 20, 0, 14, 0 make one record, 20, 16, 0, 0 make two.
    // store_results must keep the same test, or this limit no longer matches what it appends.
    f.records += (diameters[0] > 0 || diameters[2] > 0 ? 1 : 0) + (diameters[1] > 0 || diameters[3] > 0 ? 1 : 0);
    if (f.records > kMaxCalcRegions)
      return in.fail(region_place(k), GBK("区域钢筋超过 ") + std::to_string(kMaxCalcRegions) + GBK(" 个"));
    g.x.resize(static_cast<std::size_t>(g.corner_count));
    g.y.resize(static_cast<std::size_t>(g.corner_count));
    for (int32_t j = 1; j <= g.corner_count; ++j) {
      float& x = g.x[static_cast<std::size_t>(j - 1)];
      float& y = g.y[static_cast<std::size_t>(j - 1)];
      if (!in.statement({rio::item(x), rio::item(y)}, corner_place(k, j))) return false;
      // The product is tested because store_results works in millimetres: 1e36 is a finite float,
      // yet times 1000 it overflows to infinity.
      if (!std::isfinite(x * 1000.0f) || !std::isfinite(y * 1000.0f))
        return in.fail(corner_place(k, j), GBK("坐标不是有效数值"));
    }
    f.regions.push_back(std::move(g));
  }
  return true;
}

// Appends a region record of the corner list; the caller has made room.
void append_region(const std::vector<int16_t>& corners, const int32_t top[3], const int32_t bottom[3], int32_t grade,
                   int32_t angle) {
  // The casts to int16_t carry no test of their own: read_statements has already refused values
  // that do not fit. Index 0 of each pair is the top face, 1 the bottom; a face without bars keeps
  // its zeros.
  CalcReinBlock& r = CCALCREIN;
  REGIONREIN_RECORD& g = r.regions[r.region_count];
  ++r.region_count;
  g.corner_count = static_cast<int16_t>(corners.size());
  std::copy(corners.begin(), corners.end(), g.corners);
  const int32_t* faces[2] = {top, bottom};
  for (int f = 0; f < 2; ++f) {
    g.layer_counts[f] = static_cast<int16_t>(faces[f][0]);
    g.diameters[f] = static_cast<int16_t>(faces[f][1]);
    g.spacings[f] = static_cast<int16_t>(faces[f][2]);
    g.grades[f] = static_cast<int16_t>(grade);
  }
  g.angle = angle;
}

bool store_results(const PlateResults& f) {
  CalcReinBlock& r = CCALCREIN;
  std::vector<int32_t> flag(kMaxNetNodes);
  flag_live_net_nodes(flag.data());
  // Only the counts are reset; older records stay in the arrays until overwritten. The node count
  // must be 0 before the first corner is looked up, since the lookup works on it.
  r.node_count = 0;
  r.region_count = 0;
  r.support_count = 0;
  r.column_bottom_count = 0;
  r.band_count = 0;
  r.top_cover = f.top_cover;
  r.bottom_cover = f.bottom_cover;
  CLAYREIN.concrete_grade = f.concrete_grade;

  std::vector<int16_t> corners;
  for (const PlateRegion& g : f.regions) {
    int32_t split[4][3];
    for (int v = 0; v < 4; ++v) DIVIDE_REINDATA(g.packed[v], split[v][0], split[v][1], split[v][2]);
    corners.clear();
    for (int32_t j = 0; j < g.corner_count; ++j) {
      float x = g.x[static_cast<std::size_t>(j)] * 1000.0f, y = g.y[static_cast<std::size_t>(j)] * 1000.0f;
      GET_STRUCTURESYSTEM_COOR(flag.data(), x, y);
      int32_t k = 0;
      GET_TMPNODENO(r.node_count, r.node_x, r.node_y, x, y, k);
      // Number 0 means the node store had no room. The blocks are partly filled by then; putting
      // them back is left to the import command.
      if (k == 0) {
        refuse_import(GBK("计算节点超过 ") + std::to_string(kMaxCalcNodes) + GBK(" 个, 区域角点无法存入!"));
        return false;
      }
      corners.push_back(static_cast<int16_t>(k));
    }
    const bool x_bars = split[0][1] > 0 || split[2][1] > 0, y_bars = split[1][1] > 0 || split[3][1] > 0;
    // Both directions are counted before either is appended, so a region is not left with its X
    // record alone, and append_region can index without a check.
    if (r.region_count + (x_bars ? 1 : 0) + (y_bars ? 1 : 0) > kMaxCalcRegions) {
      refuse_import(GBK("区域钢筋超过 ") + std::to_string(kMaxCalcRegions) + GBK(" 个!"));
      return false;
    }
    if (x_bars) append_region(corners, split[0], split[2], f.grade, kAngleX);
    if (y_bars) append_region(corners, split[1], split[3], f.grade, kAngleY);
  }
  return NODE_COLUMN_FLAG(f.grade);
}

}  // namespace

void DIVIDE_REINDATA(const float& v, int32_t& layers, int32_t& diameter, int32_t& spacing) {
  layers = diameter = spacing = 0;
  const double whole = std::trunc(static_cast<double>(v) / 100.0);
  // The outputs are already zeroed here, so a NaN, an infinity or a huge value gives 0, 0, 0
  // instead of reaching an undefined cast.
  if (!std::isfinite(v) || std::abs(whole) > std::numeric_limits<int32_t>::max()) return;
  layers = static_cast<int32_t>(whole);
  const double rest = std::fmod(static_cast<double>(v), 100.0);
  diameter = static_cast<int32_t>(std::trunc(rest));
  // Rounding absorbs the float error: 120.2 is held as about 120.199997, which leaves 0.199997
  // after 1 layer and diameter 20, so 199.997 becomes 200 where a cut would give 199.
  spacing = static_cast<int32_t>(std::lround((static_cast<double>(v) - 100.0 * layers - diameter) * 1000.0));
}

// FILE must come in freshly made, because regions and records are added to what it holds. The unit
// is given back on both paths but closed only after a successful open.
bool read_plate_results(PlateResults& file) {
  const int32_t unit = take_file_unit();
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Old;
  spec.action = rio::Action::Read;
  bool complete = false;
  if (rio::open(unit, kFileName, spec) == rio::kOk) {
    complete = read_statements(unit, file);
    rio::close(unit);
  } else {
    file.fault = GBK("TOSGT1.ZF 文件无法打开");
  }
  give_back_file_unit(unit);
  return complete;
}

bool CONVERTCALCRESULTDATA_ZCM1() {
  auto file = std::make_unique<PlateResults>();
  if (!read_plate_results(*file)) {
    refuse_import(file->fault);
    return false;
  }
  // WRITE_CALCREIN runs only once storing has succeeded, so a refused import leaves the old result
  // file alone. With no region or support the file is still written and the answer is true; only
  // the message differs.
  if (!store_results(*file) || !WRITE_CALCREIN()) return false;
  if (CCALCREIN.region_count + CCALCREIN.support_count == 0) {
    int32_t code = kNoBarInformation;
    ShowMessageByCode(code);
  } else {
    prompt(GBK("计算配筋结果已成功读取!\\"));
  }
  return true;
}

}  // namespace qm
