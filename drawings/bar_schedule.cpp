// The bar schedule and its lap-joint table, drawn in paper millimetres through the host transform
// with its scale factors set to the drawing scale; the rows from the schedule files, the joints from
// the steel statistics.
#include "drawings/bar_schedule.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "bars/bar_store.h"
#include "base/cfg.h"
#include "base/dimensions.h"
#include "base/drawing_pen.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "blocks/param_blocks.h"
#include "blocks/reintable_block.h"
#include "blocks/steel_stat_block.h"
#include "drawings/shape_sketches.h"
#include "drawings/steel_statistics.h"
#include "platform/host/graphics.h"
#include "slabfile/schedule_files.h"

namespace qm {

namespace {

constexpr float kBlockWidth = 178.0f;   // the outline's blocks stand edge to edge
constexpr float kBlockDepth = 500.0f;   // rows of a block, counted down from the origin
constexpr float kHeaderHeight = 10.0f;
constexpr float kOutlineTop = 30.0f;    // the outline takes in the title above the header
constexpr float kJointTableGap = 20.0f;
constexpr int32_t kMethodNameRoom = 80;
constexpr int32_t kScheduleRowMode = 2;  // CHECK_DELREINNO on a schedule row
constexpr int32_t kWholeDrawing = 1;
constexpr int32_t kCentred = 2;

const char* const kHeaders[8] = {"编号", "钢筋形状", "规格", "长度(mm)", "搭接长度", "搭接个数", "根数", "重量(Kg)"};

int32_t rows_in_use() { return std::clamp(CREINTABLE.row_count, 0, kMaxReinTableRows); }

// ANINT: to the nearest whole number, halves away from zero.
int32_t nearest(double v) { return clamp_i32(static_cast<int64_t>(std::round(v))); }

void use_layer(const char* name) {
  const std::string& n = GBK(name);
  CFG_SETLAYER(n.c_str(), static_cast<int32_t>(n.size()));
}

// A text centred at (x, y), with a style's two values in their stored order.
void centred_text(const std::string& t, float x, float y, const TEXT_SIZE& style) {
  const int32_t n = static_cast<int32_t>(t.size());
  CFG_TEXT(n, t.c_str(), n, x, y, style.width, style.height, kCentred, kCentred, 0.0f);
}

const TEXT_SIZE& header_style() { return CREINPARA.text_sizes[kTextSectionNumber]; }
const TEXT_SIZE& title_style() { return CREINPARA.text_sizes[kTextDetailTitle]; }
const TEXT_SIZE& row_style() { return CREINPARA.text_sizes[kTextBarLabel]; }

// The row's sizes s1..s9 (w8..w16) as the length rules take them.
void row_sizes(const REINTABLE_ROW& row, int32_t (&s)[kShapeSizeCount]) {
  std::copy(row.sizes, row.sizes + 7, s);
  s[7] = row.length_step;
  s[8] = row.straight_length;
}

bool deducted(int32_t r, int32_t i) {
  int32_t answer = r;
  CHECK_DELREINNO(kScheduleRowMode, i, answer);
  return answer == 1;
}

// The specification: the grade's symbol (one byte of the host's steel font), the diameter, and the
// spacing of a layout of several bars.
std::string specification(const REINTABLE_ROW& row) {
  const char symbol = static_cast<char>(row.grade == 1 ? 130 : row.grade == 2 ? 131 : 132);
  std::string t(1, symbol);
  t += std::to_string(row.diameter);
  if (row.first_layout_count > 1 && row.spacing > 10) t += "@" + std::to_string(row.spacing);
  return t;
}

// The title by the drawing's layer and direction scopes: "筏板" [板面|板底|板中] [纵向|横向] "钢筋表".
std::string schedule_title() {
  static const char* const kLayers[4] = {"", "板面", "板底", "板中"};
  static const char* const kDirections[3] = {"", "纵向", "横向"};
  const int32_t layer = CLAYREIN.drawing_scope, direction = CLAYREIN.direction_filter;
  std::string t = "筏板";
  if (layer >= 0 && layer <= 3) t += kLayers[layer];
  if (direction >= 0 && direction <= 2) t += kDirections[direction];
  t += "钢筋表";
  return GBK(t.c_str());
}

// The column boundaries of one block whose origin is at ORIGIN across.
struct Columns {
  float x[9];
  explicit Columns(float origin) {
    for (int i = 0; i < 9; ++i) x[i] = origin + kScheduleColumns[i];
  }
  float centre(int a, int b) const { return (x[a] + x[b]) / 2; }
  void rule(float y, int a = 0, int b = 8) const { CFG_LINE(x[a], y, x[b], y); }
  void post(int i, float y1, float y2) const { CFG_LINE(x[i], y1, x[i], y2); }
};

void draw_header(const Columns& c, float y) {
  use_layer("钢筋表");
  c.rule(y + kHeaderHeight);
  for (int i = 0; i < 8; ++i) centred_text(GBK(kHeaders[i]), c.centre(i, i + 1), y + kHeaderHeight / 2, header_style());
}

// One row's cells; answers its unrounded weight.
float draw_row(const Columns& c, int32_t r, float yc, float h) {
  const REINTABLE_ROW& row = CREINTABLE.row(r);
  use_layer("标注钢筋");
  LABELR(c.centre(0, 1), yc, CREINPARA.bar_circle_radius, row.mark, 1.0f, 0.0f);
  int32_t s[kShapeSizeCount];
  row_sizes(row, s);
  if (row.length_step != 0) ADJUST_STEELSIZE(row.shape, s, row.length_step, r);
  const TEXT_SIZE& sizes = CREINPARA.text_sizes[kTextComponentDimension];
  STEELTABLESTEELSHAPE(sizes.height, sizes.width, row.shape, s, c.centre(1, 2), yc, c.x[2] - c.x[1], h);

  int32_t l = 0, lap_length = 0, joints = 0;
  GET_STEELDATA(r, l, lap_length, joints);
  const int64_t bars = int64_t{row.bar_count} - row.deducted_count;
  const float weight = STEELWEIGHT(row.diameter, clamp_i32(bars * l + lap_length)) *
                       static_cast<float>(row.merged_layouts) / 1000.0f;
  // Bars, laps and joints of every layout merged into the row, as its weight counts them: of one
  // layout, a row of merged layouts would show a share of the bars beside the weight of all.
  const int64_t layouts = row.merged_layouts;
  const std::string cells[6] = {specification(row),
                                std::to_string(l),
                                std::to_string(clamp_i32(lap_length * layouts)),
                                std::to_string(clamp_i32(joints * layouts)),
                                std::to_string(clamp_i32(bars * layouts)),
                                std::to_string(clamp_i32(static_cast<int64_t>(weight + 0.5f)))};
  // The sketch leaves the sketch's layers current.
  use_layer("标注钢筋");
  for (int i = 0; i < 6; ++i) centred_text(cells[i], c.centre(i + 2, i + 3), yc, row_style());
  return weight;
}

// The method name of joint method METHOD, as the joint table writes it.
std::string method_name(int32_t method) {
  char name[kMethodNameRoom];
  std::memset(name, ' ', sizeof name);
  int32_t length = 0;
  GET_STEELLAPNAME(method, name, length);
  return std::string(name, static_cast<size_t>(std::clamp(length, 0, kMethodNameRoom)));
}

// The lap-joint table from T down: the slots of CSTEELSTAT with joints, those of one method in one
// merged name cell.
void draw_joint_table(const Columns& c, float t, int32_t nj, float h) {
  use_layer("钢筋表");
  centred_text(GBK("钢筋接头表"), c.centre(0, 8), t + title_style().height + 1, title_style());
  c.rule(t);
  const struct {
    const char* text;
    int a, b;
  } heads[5] = {{"接头名称", 0, 2}, {"序号", 2, 3}, {"级别", 3, 4}, {"钢筋直径", 4, 6}, {"接头个数", 6, 8}};
  for (const auto& head : heads) centred_text(GBK(head.text), c.centre(head.a, head.b), t - 5, header_style());
  c.rule(t - kHeaderHeight);
  for (int i : {0, 2, 3, 4, 6, 8}) c.post(i, t, t - kHeaderHeight - static_cast<float>(nj) * h);

  use_layer("标注钢筋");
  int32_t k = 0, group_method = 0, group_rows = 0;
  float top = t - kHeaderHeight;
  auto name_group = [&](float below) {
    if (group_rows > 0)
      centred_text(method_name(group_method), c.centre(0, 2), below + static_cast<float>(group_rows) * h / 2,
                   row_style());
  };
  for (int32_t i = 1; i <= kSteelStatSlots; ++i) {
    const STEELSTAT_ROW& slot = CSTEELSTAT.slot(i);
    if (slot.joints == 0) continue;
    const int32_t g = 1 + (i - 1) / kSteelStatDiameters, d = i - kSteelStatDiameters * (g - 1);
    int32_t method = 0;
    GET_STEELLAPMETHOD(d, g, method);
    ++k;
    top = t - kHeaderHeight - static_cast<float>(k - 1) * h;
    if (k > 1 && method == group_method) {
      c.rule(top, 2, 8);
      ++group_rows;
    } else {
      if (k > 1) c.rule(top);
      name_group(top);
      group_method = method;
      group_rows = 1;
    }
    const float yc = top - h / 2;
    LABELR(c.centre(2, 3), yc, CREINPARA.bar_circle_radius, static_cast<float>(k), 1.0f, 0.0f);
    centred_text(std::to_string(g), c.centre(3, 4), yc, row_style());
    centred_text(std::to_string(d), c.centre(4, 6), yc, row_style());
    centred_text(std::to_string(slot.joints), c.centre(6, 8), yc, row_style());
  }
  const float bottom = top - h;
  name_group(bottom);
  c.rule(bottom);
}

// The host transform read back, and set again however the forming ends.
class SavedTransform {
 public:
  SavedTransform() {
    t_[0] = static_cast<float>(qmp::kReadBack);
    CFG_SETXFORM(t_);
  }
  ~SavedTransform() {
    CFG_RESETXFORM();
    CFG_SETXFORM(t_);
  }
  SavedTransform(const SavedTransform&) = delete;
  SavedTransform& operator=(const SavedTransform&) = delete;
  // The same transform with its three scale factors at S: 1 unit is then 1 mm of the sheet.
  void scaled_to(float s) const {
    float t[9];
    std::copy(t_, t_ + 9, t);
    t[3] = t[4] = t[5] = s;
    CFG_RESETXFORM();
    CFG_SETXFORM(t);
  }

 private:
  float t_[9] = {};
};

}  // namespace

void FORM_REINTABLE(const int32_t& k, const int32_t& interactive, float& x, float& y) {
  DEL_OLDREINTABLE();
  int32_t file = k;
  READ_REINTABLEDATA(file);
  const int32_t rows = rows_in_use();
  if (rows == 0) {
    if (interactive == 1) prompt(GBK("警告: 无相应的钢筋信息,不能形成钢筋表!\\"));
    return;
  }
  // Set before the placement: after Esc the next redraw draws the schedule at the last place tracked.
  if (k == kWholeDrawing) CWORKDRAW.schedule_flag = 1;
  const int32_t all_layers = 0;
  STAT_REIN_VALUE(all_layers);
  int32_t nj = 0;
  for (const STEELSTAT_ROW& slot : CSTEELSTAT.slots) nj += slot.joints != 0;

  const SavedTransform transform;
  transform.scaled_to(CLAYREIN.drawing_scale);
  const DragModes modes;
  CFG_STOREMODE(0);
  CFG_XORMODE(1);
  if (interactive == 1) {
    const int32_t outline_rows = nj > 0 ? rows + nj + 1 : rows;
    const GhostDrawing ghost = [outline_rows](const float& gx, const float& gy) {
      float xout = 0.0f;
      const int32_t one = 1;
      DRAWSTEELTABLE(one, gx, gy, xout, &outline_rows, kScheduleRowHeight);
    };
    InputAnswer answer;
    do answer = track_point(0, 0.0f, 0.0f, x, y, ghost);
    while (answer == InputAnswer::Move);
    if (answer == InputAnswer::Esc) return;
  }
  CFG_XORMODE(0);
  CFG_STOREMODE(1);
  if (k != 0) {
    use_layer("钢筋表");
    centred_text(schedule_title(), x + 80.0f, y + 15.0f, title_style());
  }
  DRAW_QM_STEELTABLEDATA0(nj, x, y, 0, kScheduleRowHeight);
}

void DRAW_QM_STEELTABLEDATA0(const int32_t& nj, const float& x, const float& y, const int32_t& header,
                             const float& h) {
  if (h <= 0.0f) return;
  const int32_t count = rows_in_use();
  const int32_t per_block = std::max(1, nearest(500.0 / h));
  float total = 0.0f;
  for (int32_t first = 1, b = 0;; first += per_block, ++b) {
    const Columns c(x + static_cast<float>(b) * kScheduleBlockStep);
    if (header == 0) draw_header(c, y);
    use_layer("钢筋表");
    const int32_t last = std::min(count, first + per_block - 1);
    const int32_t n = last - first + 1;
    const bool final_block = last == count;
    const float yb = y - static_cast<float>(final_block ? n + 1 : n) * h;
    if (final_block) {
      centred_text(GBK("合计:"), c.x[6], yb + h / 2, header_style());
      c.rule(y);
    }
    for (int32_t i = 1; i <= n; ++i) c.rule(yb + static_cast<float>(i) * h);
    c.rule(yb);
    for (int i : {0, 1, 8}) c.post(i, yb, y + kHeaderHeight);
    // The total row is one cell from X1 to X8.
    for (int i = 2; i <= 7; ++i) c.post(i, final_block ? yb + h : yb, y + kHeaderHeight);
    for (int32_t k = 1; k <= n; ++k)
      total += draw_row(c, first + k - 1, y - (static_cast<float>(k) - 0.5f) * h, h);
    if (!final_block) continue;
    use_layer("标注钢筋");
    centred_text(std::to_string(clamp_i32(static_cast<int64_t>(total + 0.5f))), c.centre(7, 8), yb + h / 2,
                 row_style());
    if (nj > 0) draw_joint_table(c, yb - kJointTableGap, nj, h);
    break;
  }
}

void DRAWSTEELTABLE(const int32_t& n, const float& x, const float& y, float& xout, const int32_t* nrows,
                    const float& h) {
  use_layer("钢筋表");
  int64_t rows = 0;
  for (int32_t i = 0; i < n && nrows != nullptr; ++i) rows += std::max(nrows[i], 0);
  auto rectangle = [&](int32_t k, float bottom) {
    const float left = x + static_cast<float>(k) * kBlockWidth, right = left + kBlockWidth, top = y + kOutlineTop;
    CFG_LINE(left, top, right, top);
    CFG_LINE(right, top, right, bottom);
    CFG_LINE(right, bottom, left, bottom);
    CFG_LINE(left, bottom, left, top);
  };
  int32_t k = 0;
  float bottom = y;
  for (int64_t r = 0; r < rows && h > 0.0f; ++r) {
    if (y - (bottom - h) > kBlockDepth) {
      rectangle(k++, bottom);
      bottom = y;
    }
    bottom -= h;
  }
  bottom -= h;  // the total row
  rectangle(k, bottom);
  xout = x + static_cast<float>(k + 1) * kBlockWidth + 10.0f;
}

void GET_STEELDATA(const int32_t& r, int32_t& l, int32_t& laplen, int32_t& lapcount) {
  l = laplen = lapcount = 0;
  if (r < 1 || r > kMaxReinTableRows) return;
  const REINTABLE_ROW& row = CREINTABLE.row(r);
  const int32_t n = row.bar_count, ded = row.deducted_count, d = row.diameter, g = row.grade;
  const int32_t concrete = CLAYREIN.concrete_grade;
  int32_t s[kShapeSizeCount];
  int32_t joints = 0, lap = 0, method = 0;
  if (row.length_step == 0) {
    row_sizes(row, s);
    l = LEN_STEEL(row.shape, s, d);
    STEEL_LAPNUB(l, d, g, concrete, joints, lap, method);
    lapcount = clamp_i32((int64_t{n} - ded) * joints);
    laplen = clamp_i32(int64_t{lapcount} * lap);
    return;
  }
  int32_t k = 0;
  GET_CHENGESEGMENT(row.shape, k);
  int64_t lengths = 0, all_joints = 0;
  for (int32_t i = 1; i <= n; ++i) {
    if (deducted(r, i)) continue;
    row_sizes(row, s);
    if (k > 0) s[k - 1] = s[8] = clamp_i32(int64_t{row.sizes[k - 1]} + int64_t{i - 1} * row.length_step);
    const int32_t li = LEN_STEEL(row.shape, s, d);
    STEEL_LAPNUB(li, d, g, concrete, joints, lap, method);
    lengths += li;
    all_joints += joints;
  }
  // Every bar deducted (only a damaged file has such a row): no bar to take the mean of.
  const int64_t laid = int64_t{n} - ded;
  l = laid > 0 ? nearest(static_cast<double>(lengths) / static_cast<double>(laid)) : 0;
  lapcount = clamp_i32(all_joints);
  laplen = clamp_i32(all_joints * lap);
}

void ADJUST_STEELSIZE(const int32_t& shape, int32_t (&s)[kShapeSizeCount], const int32_t& step, const int32_t& r) {
  if (r < 1 || r > kMaxReinTableRows) return;
  const REINTABLE_ROW& row = CREINTABLE.row(r);
  if (row.deducted_count <= 0) return;
  int32_t k = 0;
  GET_CHENGESEGMENT(shape, k);
  if (k == 0) return;
  const int32_t n = row.bar_count;
  int32_t b = 1;
  while (b <= n && deducted(r, b)) ++b;
  if (b > 1) s[k - 1] = clamp_i32(s[k - 1] + int64_t{b - 1} * step);
  int32_t c = 0;
  while (c < n && deducted(r, n - c)) ++c;
  if (c > 0) s[8] = clamp_i32(s[8] - int64_t{c} * step);
}

void DEL_OLDREINTABLE() {
  const SavedPen pen;
  for (const char* name : {"钢筋表", "标注钢筋", "钢筋线"}) {
    use_layer(name);
    int32_t layer = qmp::kReadBack, line_type = 0, width = 0, colour = 0, tag = 0;
    CFG_PEN(layer, line_type, width, colour, tag);
    CFG_CLEARLAYER(std::as_const(layer));
  }
  CFG_REDRAW();
}

void DEL_REINTABLE(const int32_t& k) {
  DEL_OLDREINTABLE();
  if (k == 1) CWORKDRAW.schedule_flag = -1;
}

void REDRAW_REINTABLE(const int32_t& k) {
  float x = CWORKDRAW.schedule_x, y = CWORKDRAW.schedule_y;
  FORM_REINTABLE(kWholeDrawing, k, x, y);
  CWORKDRAW.schedule_x = x;
  CWORKDRAW.schedule_y = y;
}

void DLG_DRAWREINTABLE(const int32_t& width, const int32_t& height, const float& x, const float& y) {
  int32_t store = qmp::kReadBack;
  CFG_STOREMODE(store);
  CFG_STOREMODE(0);
  CFG_SETVIEWPORT(0, width - 1, 0, height - 1, 8);
  CFG_SETWINDOW(width, height, 184.0f, 30.0f, 3.0f, 23.0f);
  const int32_t no_joint_table = 0;
  DRAW_QM_STEELTABLEDATA0(no_joint_table, x, y, 0, kScheduleViewerRowHeight);
  CFG_STOREMODE(std::as_const(store));
}

}  // namespace qm
