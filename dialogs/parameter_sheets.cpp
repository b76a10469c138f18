// The parameter sheets and their pages. Every page starts when its sheet opens and takes its values
// from the blocks then; a page the person never worked stores back what it read, so confirming a
// sheet changes only what was changed on it.
#include "dialogs/parameter_sheets.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/gbk.h"
#include "base/lap_tables.h"
#include "blocks/param_blocks.h"
#include "dialogs/dialog_common.h"
#include "dialogs/dialog_text.h"
#include "dialogs/grid_cell.h"
#include "platform/ui/message_box.h"

namespace qm {
namespace {

using qmp::DataExchange;
using qmp::PropertyPage;

// --- the grid of a bar table (anchorage lengths, lap lengths) ---

// Rows 1..10 are the steel types, columns 3..7 the concrete classes; rows and columns around them
// are labels.
constexpr int16_t kBarTableRows = 1 + kSteelTypes;
constexpr int16_t kBarTableColumns = 8;
constexpr int16_t kFirstValueColumn = 3;
constexpr int32_t kBarTableWidths[kBarTableColumns] = {90, 110, 90, 80, 60, 60, 60, 80};

void set_up_bar_table(CVxCell& grid) {
  grid.SetColumnCount(kBarTableColumns);
  for (int16_t c = 0; c < kBarTableColumns; ++c) grid.SetColumnWidth(c, kBarTableWidths[c]);
  grid.SetCellText(0, 0, GBK("钢筋种类"));
  grid.MergeCells(0, 0, 0, 2);
  const char* const concrete[kConcreteClasses] = {"≤C20", "C25", "C30", "C35", "≥C40"};
  for (int16_t c = 0; c < kConcreteClasses; ++c) grid.SetCellText(0, kFirstValueColumn + c, GBK(concrete[c]));
  // Grades over their rows, then plain or coated over pairs of rows, then the diameter range.
  struct Label {
    int16_t first, last;
    const char* text;
  };
  const Label grades[] = {{1, 2, "HPB235"}, {3, 6, "HRB335"}, {7, 10, "HRB400"}};
  for (const auto& g : grades) {
    grid.SetCellText(g.first, 0, GBK(g.text));
    grid.MergeCells(g.first, 0, g.last, 0);
  }
  const Label coatings[] = {{1, 2, "普通钢筋"}, {3, 4, "普通钢筋"}, {5, 6, "涂层钢筋"}, {7, 8, "普通钢筋"}, {9, 10, "涂层钢筋"}};
  for (const auto& k : coatings) {
    grid.SetCellText(k.first, 1, GBK(k.text));
    grid.MergeCells(k.first, 1, k.last, 1);
  }
  for (int16_t r = 1; r < kBarTableRows; ++r) grid.SetCellText(r, 2, GBK(r % 2 == 1 ? "d≤25" : "d＞25"));
}

// The steel type and concrete class of a value cell; false for every label cell and any cell
// outside the table, which then never reaches an index.
bool bar_table_cell(int16_t row, int16_t column, int32_t& steel_type, int32_t& concrete_class) {
  if (row < 1 || row > kSteelTypes || column < kFirstValueColumn || column >= kFirstValueColumn + kConcreteClasses)
    return false;
  steel_type = row;
  concrete_class = column - kFirstValueColumn + 1;
  return true;
}

// Writes each value cell from value(steel type, concrete class).
template <class ValueOf>
void fill_bar_table_values(CVxCell& grid, ValueOf value_of) {
  for (int32_t t = 1; t <= kSteelTypes; ++t)
    for (int32_t c = 1; c <= kConcreteClasses; ++c)
      grid.SetCellText(static_cast<int16_t>(t), static_cast<int16_t>(kFirstValueColumn + c - 1), FORMAT_GBK("%d", value_of(t, c)));
}

// A typed value cell: a whole number becomes the value, anything else leaves it; the cell then
// shows the value either way.
void take_typed_value(CVxCell& grid, int16_t row, int16_t column, const std::string& text, int32_t& value) {
  read_whole_number(text, value);
  grid.SetCellText(row, column, FORMAT_GBK("%d", value));
}

bool asked_yes(const char* question) {
  return qmp::MessageBoxGbk(GBK(question), {}, qmp::MsgBoxStyle::YesNo, qmp::MsgBoxIcon::Question) ==
         qmp::MsgBoxResult::Yes;
}

// --- the bar-layout sheet ---

class CQMSetSteelParaDlg : public PropertyPage {
 public:
  explicit CQMSetSteelParaDlg(int32_t show_number_switch)
      : PropertyPage(GBK("钢筋布置参数")), show_number_switch_(show_number_switch) {
    add_check("end_sizes", GBK("布置钢筋时由用户输端部尺寸"));
    add_check("user_marks", GBK("钢筋编号由用户指定"));
    add_check("deduct", GBK("需扣除梁位处的板筋"));
    add_check("split", GBK("通长钢筋跨越不同板标高时，程序自动分断钢筋。"));
    add_edit_int("cover", GBK("钢筋保护层厚度(mm)"));
    add_radio("edges", GBK("通长筋定位边"), gbk_list({"所有的--网线", "只能是--黄线"}));
    add_radio("grade2", GBK("二级钢为"), gbk_list({"普通钢筋", "环氧树脂涂层钢筋"}));
    add_radio("grade3", GBK("三级钢为"), gbk_list({"普通钢筋", "环氧树脂涂层钢筋"}));
  }

  void do_exchange(DataExchange& dx) override {
    dx.check("end_sizes", end_sizes_);
    dx.check("user_marks", user_marks_);
    dx.check("deduct", deduct_);
    dx.check("split", split_);
    dx.integer("cover", cover_);
    dx.radio("edges", edges_);
    dx.radio("grade2", grade2_);
    dx.radio("grade3", grade3_);
  }

  void on_init() override {
    const ReinParaBlock& p = CREINPARA;
    end_sizes_ = p.end_sizes_by_user;
    user_marks_ = p.marks_by_user;
    deduct_ = p.deduct_at_beams;
    split_ = p.split_at_levels;
    cover_ = p.cover;
    edges_ = p.locating_edges;
    grade2_ = p.grade2_coated;
    grade3_ = p.grade3_coated;
    PropertyPage::on_init();
    if (show_number_switch_ == 0) show("user_marks", false);
  }

  void on_ok() override {
    ReinParaBlock& p = CREINPARA;
    p.end_sizes_by_user = end_sizes_;
    p.marks_by_user = user_marks_;
    p.deduct_at_beams = deduct_;
    p.split_at_levels = split_;
    p.cover = cover_;
    // A group that showed no choice (its stored word outside it) keeps the stored word.
    if (edges_ >= 0) p.locating_edges = edges_;
    if (grade2_ >= 0) p.grade2_coated = grade2_;
    if (grade3_ >= 0) p.grade3_coated = grade3_;
  }

 private:
  int32_t show_number_switch_;
  int32_t end_sizes_ = 0, user_marks_ = 0, deduct_ = 0, split_ = 0, cover_ = 0;
  int32_t edges_ = -1, grade2_ = -1, grade3_ = -1;
};

class CQMSetSteelSetLaParaDlg : public PropertyPage {
 public:
  CQMSetSteelSetLaParaDlg() : PropertyPage(GBK("锚固长度")) {
    add_list("seismic", GBK("抗震等级")).items = gbk_list({"特一级", "一\\二级", "三级", "四级", "非抗震"});
    add_grid("anchorage", {}, kBarTableRows, 1);
    add_button("init", GBK("初始化锚固长度..."));
  }

  void do_exchange(DataExchange& dx) override { dx.selection("seismic", seismic_); }

  void on_init() override {
    opened_class_ = seismic_ = CREINPARA.seismic_class;
    PropertyPage::on_init();
    grid_.Attach(*this, "anchorage");
    set_up_bar_table(grid_);
    std::copy(std::begin(CREINPARA.anchorage), std::end(CREINPARA.anchorage), table_);
    fill();
  }

  void on_selection(const std::string& id) override {
    if (id != "seismic") return;
    seismic_ = control("seismic").value;
    fill();
  }

  void on_grid_text_changed(const std::string&, int16_t row, int16_t column, const std::string& text) override {
    int32_t t = 0, c = 0;
    if (!bar_table_cell(row, column, t, c)) return;
    take_typed_value(grid_, row, column, text, table_[anchorage_index(shown_index(), t, c)]);
  }

  void on_click(const std::string& id) override {
    if (id != "init" || !asked_yes("要初始化锚固长度 ?")) return;
    INIT_LA_LENGTH();
    std::copy(std::begin(CREINPARA.anchorage), std::end(CREINPARA.anchorage), table_);
    fill();
  }

  void on_ok() override {
    std::copy(std::begin(table_), std::end(table_), CREINPARA.anchorage);
    if (seismic_ >= 0) CREINPARA.seismic_class = seismic_;
  }

 private:
  // The class whose values the grid shows: the one selected, or, when the stored class is outside
  // the list and nothing is selected, the class the lookups take for it.
  int32_t shown_index() const { return seismic_index_of(seismic_ >= 0 ? seismic_ : opened_class_); }

  void fill() {
    const int32_t s = shown_index();
    fill_bar_table_values(grid_, [&](int32_t t, int32_t c) { return table_[anchorage_index(s, t, c)]; });
  }

  CVxCell grid_;
  int32_t seismic_ = -1;
  int32_t opened_class_ = 0;
  int32_t table_[kAnchorageTableSize] = {};
};

// --- the bar-statistics sheet ---

constexpr int32_t kJointGrades = 3;
constexpr int32_t kJointClasses = 4;
constexpr int32_t kLapMethods = 10;
constexpr int32_t kShortestStockLength = 1000;  // mm
constexpr int16_t kRowsPerGrade = 1 + kJointClasses;  // the grade's group row, then its classes
constexpr int16_t kMethodColumns = 4;
constexpr int32_t kMethodWidths[kMethodColumns] = {60, 150, 150, 150};
constexpr int16_t kLimitColumn = 1, kMethodColumn = 2, kStockColumn = 3;
// The group-row style: the first group row and the others differ.
constexpr int32_t kFirstGroupStyle = 0xFFFF, kOtherGroupStyle = 0x1FFFF;

const char* const kLapMethodNames[kLapMethods] = {"绑扎",       "单面焊",   "双面焊", "电渣压力焊",       "锥螺纹连接",
                                                  "直螺纹连接", "对焊",     "套管挤压", "锥螺纹(可调型)", "气压焊"};
const char* const kGradeGroupNames[kJointGrades] = {"一级钢筋", "二级钢筋", "三级钢筋"};
const char* const kLimitOrderMessages[kJointGrades] = {"一级钢筋中，第 %d 组钢筋直径 > 第 %d 组钢筋直径",
                                                       "二级钢筋中，第 %d 组钢筋直径 > 第 %d 组钢筋直径",
                                                       "三级钢筋中，第 %d 组钢筋直径 > 第 %d 组钢筋直径"};

constexpr int16_t group_row(int32_t grade) { return static_cast<int16_t>(1 + kRowsPerGrade * grade); }
constexpr int16_t class_row(int32_t grade, int32_t k) { return static_cast<int16_t>(group_row(grade) + 1 + k); }

// The grade (0..2) and diameter class (0..3) of a class row; false for the header, the group rows
// and anything past the last class.
bool class_of_row(int16_t row, int32_t& grade, int32_t& k) {
  if (row < 1 || row > kJointGrades * kRowsPerGrade) return false;
  grade = (row - 1) / kRowsPerGrade;
  k = (row - 1) % kRowsPerGrade - 1;
  return k >= 0;
}

class CQMSetSteelStatParaDlg : public PropertyPage {
 public:
  CQMSetSteelStatParaDlg() : PropertyPage(GBK("钢筋搭接方式及定长")) {
    add_grid("method_grid", {}, 1, 1).grid.set_tree_column(kLimitColumn);
  }

  void on_init() override {
    PropertyPage::on_init();
    grid_.Attach(*this, "method_grid");
    grid_.SetColumnCount(kMethodColumns);
    for (int16_t c = 0; c < kMethodColumns; ++c) grid_.SetColumnWidth(c, kMethodWidths[c]);
    const char* const header[kMethodColumns] = {"No.", "钢筋直径", "搭接方式", "定尺长度"};
    for (int16_t c = 0; c < kMethodColumns; ++c) grid_.SetCellText(0, c, GBK(header[c]));
    std::memcpy(joints_, CLAPPARA.joints, sizeof joints_);
    fill();
  }

  void on_grid_choice(const std::string&, int16_t row, int16_t, int16_t index, const std::string&, int32_t) override {
    int32_t g = 0, k = 0;
    if (class_of_row(row, g, k)) joints_[g].methods[k] = index;
  }

  void on_grid_edit_ended(const std::string&, int16_t row, int16_t column) override {
    int32_t g = 0, k = 0;
    if (!class_of_row(row, g, k)) return;
    int32_t number = 0;
    const bool read = first_number_in(clean_reinspec_text(grid_.GetCellText(row, column)), number);
    if (column == kLimitColumn) {
      if (read && IS_ALLOWED_DIAMETER(number)) joints_[g].limits[k] = number;
      grid_.SetCellText(row, column, limit_text(joints_[g].limits[k]));
    } else if (column == kStockColumn) {
      if (read && number >= kShortestStockLength) joints_[g].stock_lengths[k] = number;
      grid_.SetCellText(row, column, FORMAT_GBK("%d", joints_[g].stock_lengths[k]));
    }
  }

  // The values are stored before the check, so a refused order is already in the block; the
  // sheet's own restore takes care of a Cancel that follows.
  bool on_apply() override {
    std::memcpy(CLAPPARA.joints, joints_, sizeof joints_);
    int32_t grade = -1, k = 0;
    for (int32_t g = 0; g < kJointGrades; ++g)
      for (int32_t c = 1; c < kJointClasses; ++c)
        if (joints_[g].limits[c] < joints_[g].limits[c - 1]) {
          grade = g;
          k = c;
        }
    if (grade < 0) return true;
    qmp::MessageBoxGbk(FORMAT_GBK(kLimitOrderMessages[grade], k, k + 1), {}, qmp::MsgBoxStyle::Ok);
    grid_.SelectCell(class_row(grade, k - 1), kLimitColumn);
    return false;
  }

 private:
  static std::string limit_text(int32_t limit) { return FORMAT_GBK("≤%d", limit); }

  // Each grade's group row, then its four classes, as tree rows; then the cells of every row.
  void fill() {
    for (int32_t g = 0; g < kJointGrades; ++g) {
      if (g == 0) grid_.StartTree(GBK(kGradeGroupNames[g]), 1);
      else grid_.AddTreeRow(GBK(kGradeGroupNames[g]), 1);
      for (int32_t k = 0; k < kJointClasses; ++k) grid_.AddTreeRow(limit_text(joints_[g].limits[k]), 2);
    }
    for (int32_t g = 0; g < kJointGrades; ++g) {
      const int16_t group = group_row(g);
      grid_.SetCellText(group, 0, FORMAT_GBK("%d", group));
      grid_.MergeCells(group, kLimitColumn, group, grid_.GetLastColumn());
      grid_.SetCellStyle(group, kLimitColumn, g == 0 ? kFirstGroupStyle : kOtherGroupStyle);
      for (int32_t k = 0; k < kJointClasses; ++k) {
        const int16_t row = class_row(g, k);
        grid_.SetCellText(row, 0, FORMAT_GBK("%d", row));
        grid_.SetCellFlag(row, kLimitColumn, false);
        grid_.SetCellKind(row, kMethodColumn, qmp::GridControl::kDropDownCell);
        for (const char* name : kLapMethodNames) grid_.AddCellChoice(row, kMethodColumn, GBK(name));
        // A stored method outside the ten selects none; the cell is then empty and OK keeps it.
        const int32_t method = joints_[g].methods[k];
        if (method >= 0 && method < kLapMethods) grid_.SelectCellChoice(row, kMethodColumn, static_cast<int16_t>(method));
        grid_.SetCellText(row, kStockColumn, FORMAT_GBK("%d", joints_[g].stock_lengths[k]));
      }
    }
  }

  CVxCell grid_;
  JOINT_GRADE joints_[kJointGrades] = {};
};

class CQMSetSteelLapParaDlg : public PropertyPage {
 public:
  CQMSetSteelLapParaDlg() : PropertyPage(GBK("钢筋搭接长度")) {
    add_list("factor", GBK("搭接长度修正系数")).items = gbk_list({"1.2(25%)", "1.4(50%)", "1.6(100%)"});
    add_grid("lap_grid", {}, kBarTableRows, 1);
    add_button("init", GBK("初始化搭接长度..."));
  }

  void do_exchange(DataExchange& dx) override { dx.selection("factor", factor_); }

  void on_init() override {
    opened_class_ = factor_ = CLAPPARA.lap_class;
    PropertyPage::on_init();
    grid_.Attach(*this, "lap_grid");
    set_up_bar_table(grid_);
    std::copy(std::begin(CLAPPARA.lap), std::end(CLAPPARA.lap), lap_);
    fill();
  }

  void on_selection(const std::string& id) override {
    if (id != "factor") return;
    factor_ = control("factor").value;
    fill();
  }

  void on_grid_text_changed(const std::string&, int16_t row, int16_t column, const std::string& text) override {
    int32_t t = 0, c = 0;
    if (!bar_table_cell(row, column, t, c)) return;
    take_typed_value(grid_, row, column, text, lap_[lap_index(t, c, shown_class())]);
  }

  void on_click(const std::string& id) override {
    if (id != "init" || !asked_yes("要初始化搭接长度 ?")) return;
    if (factor_ >= 0) CLAPPARA.lap_class = factor_;
    INIT_LAP_LENGTH();
    copy_layer(CLAPPARA.lap, lap_, shown_class());
    fill();
  }

  // Only the table of the factor chosen is stored; edits to the others are dropped.
  void on_ok() override {
    if (factor_ >= 0) CLAPPARA.lap_class = factor_;
    copy_layer(lap_, CLAPPARA.lap, shown_class());
  }

 private:
  // The factor whose table the grid shows: the one selected, or, when the stored class is outside
  // the list, the layer the lap routines take for it.
  int32_t shown_class() const { return std::clamp(factor_ >= 0 ? factor_ : opened_class_, 0, kLapClasses - 1); }

  static void copy_layer(const int32_t* from, int32_t* to, int32_t k) {
    for (int32_t t = 1; t <= kSteelTypes; ++t)
      for (int32_t c = 1; c <= kConcreteClasses; ++c) to[lap_index(t, c, k)] = from[lap_index(t, c, k)];
  }

  void fill() {
    const int32_t k = shown_class();
    fill_bar_table_values(grid_, [&](int32_t t, int32_t c) { return lap_[lap_index(t, c, k)]; });
  }

  CVxCell grid_;
  int32_t factor_ = -1;
  int32_t opened_class_ = 0;
  int32_t lap_[kLapTableSize] = {};
};

class CQMStatStellTableParaDlg : public PropertyPage {
 public:
  CQMStatStellTableParaDlg() : PropertyPage(GBK("钢筋统计")) {
    add_radio("not_drawn", GBK("施工图上不画的钢筋"), gbk_list({"不参加统计", "参加统计，列入钢筋统计表中"}));
  }
  void do_exchange(DataExchange& dx) override { dx.radio("not_drawn", counted_); }
  void on_init() override {
    // Any stored word but 0 counts the bars, as the statistics read it.
    counted_ = CLAPPARA.lap_count_switch != 0 ? 1 : 0;
    PropertyPage::on_init();
  }
  void on_ok() override { CLAPPARA.lap_count_switch = counted_; }

 private:
  int32_t counted_ = 1;
};

}  // namespace

void SHEET_SETREINPARA(int32_t& show_number_switch) {
  CQMSetSteelParaDlg layout(show_number_switch);
  CQMSetSteelSetLaParaDlg anchorage;
  qmp::PropertySheet sheet(GBK("布置钢筋信息"));
  sheet.add_page(layout);
  sheet.add_page(anchorage);
  const int32_t seismic_before = CREINPARA.seismic_class;
  // The reset button writes the block at once; a sheet that is not confirmed puts the engineer's
  // own table back, so a Cancel never loses hand-edited anchorage lengths.
  int32_t kept[kAnchorageTableSize];
  std::memcpy(kept, CREINPARA.anchorage, sizeof kept);
  if (sheet.run_modal() != qmp::kEndOk) {
    std::memcpy(CREINPARA.anchorage, kept, sizeof kept);
    return;
  }
  if (CREINPARA.seismic_class != seismic_before) INIT_LAP_LENGTH();
}

void SHEET_CELLPARA() {
  CQMSetSteelStatParaDlg methods;
  CQMSetSteelLapParaDlg laps;
  CQMStatStellTableParaDlg statistics;
  qmp::PropertySheet sheet(GBK("钢筋统计参数"));
  sheet.add_page(methods);
  sheet.add_page(laps);
  sheet.add_page(statistics);
  // The lap-length reset writes the block at once, and limits refused for their order are already
  // stored when the message shows: any end but OK puts the whole block back as it opened, so that
  // limits out of order never go on to pick the lap method of every bar.
  const LapParaBlock kept = CLAPPARA;
  if (sheet.run_modal() != qmp::kEndOk) CLAPPARA = kept;
}

}  // namespace qm
