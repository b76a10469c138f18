// The import of computed reinforcement: the method chosen from the result files and the stored
// method word, the question before reading again, the band method's column records, the snapping of
// result points onto the net and their merging into computed nodes, the plate finite-element file
// turned into region records, and damaged files and oversized results refused with nothing changed.
#include "net/calc_import.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "fixtures/module_reset.h"
#include "fixtures/plate_results.h"
#include "fixtures/test_paths.h"
#include "net/calc_import_plate.h"
#include "net/calc_rein_file.h"
#include "net/net_index.h"
#include "net/net_nodes.h"
#include "platform/host/graphics.h"
#include "platform/host/host_blocks.h"
#include "platform/recio/recio.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;
namespace fs = std::filesystem;

constexpr const char* kSuccess = "prompt: 计算配筋结果已成功读取!";
constexpr const char* kReadAgain = "要重新读取[计算选筋结果] ?";
constexpr const char* kNoFiles = "对不起, 没有找到本工程的计算配筋结果!";
constexpr const char* kNoBars = "对不起, 无钢筋信息!";
constexpr const char* kNotRead = "计算配筋结果没有读入, 原有的计算配筋结果保持不变.";
constexpr const char* kMethodDialog = "筏板计算配筋";

std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
void put_file(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

void add_line(int32_t i, int32_t j, int16_t kind = kNetLineOrdinary) {
  const int32_t l = ++CNETDATA.netline_count;
  clear_netline_record(CNETDATA.line(l));
  CNETDATA.line(l).kind = kind;
  CNETDATA.line(l).node_i = static_cast<int16_t>(i);
  CNETDATA.line(l).node_j = static_cast<int16_t>(j);
}

// The net of two 6000 mm bays: nodes 1 (0, 0), 2 (6000, 0), 3 (12000, 0), 4 (0, 6000), 5 (6000, 6000),
// 6 (12000, 6000), joined by live lines; node 7 (3000, 3000) ends only a deleted line.
void two_bay_net() {
  const float xy[7][2] = {{0, 0}, {6000, 0}, {12000, 0}, {0, 6000}, {6000, 6000}, {12000, 6000}, {3000, 3000}};
  CNETDATA.node_count = 7;
  for (int32_t n = 1; n <= 7; ++n) set_net_node_xy(n, xy[n - 1][0], xy[n - 1][1]);
  for (auto [i, j] : {std::pair{1, 2}, {2, 3}, {4, 5}, {5, 6}, {1, 4}, {2, 5}, {3, 6}}) add_line(i, j);
  add_line(1, 7, kNetLineFree);
}

// Host columns at the given host nodes.
void host_columns(std::initializer_list<int32_t> nodes) {
  qmp::CHVGJBZ.column_count = static_cast<int32_t>(nodes.size());
  int32_t i = 0;
  for (int32_t n : nodes) qmp::CHVGJBZ.columns[i++].node = static_cast<int16_t>(n);
}

// An earlier import's state: one region, one support, method 2, and its "RAFTREIN.CAL".
void earlier_results() {
  CalcReinBlock& r = CCALCREIN;
  r.method = 2;
  r.foundation_type = 4;
  r.steel_grade = 2;
  r.top_cover = 35;
  r.bottom_cover = 60;
  CLAYREIN.concrete_grade = 25;
  r.node_count = 3;
  for (int i = 0; i < 3; ++i) {
    r.node_x[i] = 100.0f * i;
    r.node_y[i] = 7.0f;
  }
  r.region_count = 1;
  r.regions[0].corner_count = 3;
  for (int k = 0; k < 3; ++k) r.regions[0].corners[k] = static_cast<int16_t>(k + 1);
  r.regions[0].diameters[0] = 18;
  r.regions[0].spacings[0] = 180;
  r.support_count = 1;
  r.supports[0] = {2, 1, 2, 20, 200, 2, 900, 900, 5};
  ASSERT_TRUE(WRITE_CALCREIN());
}

class CalcImport : public ::testing::Test {
 protected:
  void SetUp() override {
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    CCALCREIN.top_cover = CCALCREIN.bottom_cover = 40;
  }
  void TearDown() override { qmtest::reset_module_and_host(); }
  static void plate_file(const qmtest::PlateResultsSpec& spec) { ASSERT_TRUE(qmtest::write_plate_results("TOSGT1.ZF", spec)); }

  qmtest::ScratchDir dir_;
  qmtest::CurrentDir here_{dir_.path()};
};

// The method dialog's radio line: the preselected method (0-based) and the hidden ones.
std::string method_line(int32_t method, const int32_t has[3]) {
  const char* names[3] = {"弹性地基梁法--配筋", "筏板有限元法--均匀配筋", "筏板有限元法--板带配筋"};
  std::string s = "choice: radio \"请选择：采用\" = " + std::to_string(method - 1) + " [";
  for (int m = 0; m < 3; ++m)
    s += (m ? ", " : "") + std::to_string(m) + " \"" + names[m] + "\"" + (has[m] ? "" : " (hidden)");
  return s + "]";
}

TEST_F(CalcImport, TheMethodFollowsTheFilesPresentAndTheStoredWord) {
  struct Case {
    int32_t has[3];  // "EF_DATA.EF", "TOSGT1.ZF", "TOSGT2.ZF"
    int32_t stored;
    const char* answer;  // for the method dialog; none is Esc (Cancel goes on with the preselection)
    int32_t preselected;
    int32_t after;
  } cases[] = {
      {{0, 0, 0}, 2, nullptr, 0, 0},           // no result file: message 17, no dialog
      {{1, 1, 1}, 0, nullptr, 1, 1},           // none stored: the first method offered
      {{0, 1, 1}, 0, nullptr, 2, 2},
      {{0, 0, 1}, 0, nullptr, 3, 3},
      {{1, 0, 0}, 2, nullptr, 1, 1},           // the stored 2 lost its file: the first method offered
      {{0, 1, 0}, 3, nullptr, 2, 2},
      {{1, 1, 1}, 3, nullptr, 3, 3},           // a stored method whose file is there stays
      {{1, 1, 1}, 3, "dialog cancel choice=0", 3, 3},
      {{0, 1, 1}, 3, "dialog ok choice=1", 3, 2},
  };
  for (const Case& c : cases) {
    qmtest::reset_module_and_host();
    for (const char* name : {"EF_DATA.EF", "TOSGT1.ZF", "TOSGT2.ZF", "RAFTREIN.CAL"}) fs::remove(name);
    if (c.has[0]) put_file("EF_DATA.EF", "");
    if (c.has[1]) plate_file({});
    if (c.has[2]) put_file("TOSGT2.ZF", "");
    CCALCREIN.method = c.stored;
    qmtest::ScriptedAnswers script;
    if (c.answer) script.answer(c.answer);
    CONVERTCALCRESULTDATA();
    const std::string what = std::to_string(c.has[0]) + std::to_string(c.has[1]) + std::to_string(c.has[2]) +
                             " stored " + std::to_string(c.stored);
    EXPECT_FALSE(script.failed()) << what << ": " << script.failure();
    EXPECT_EQ(CCALCREIN.method, c.after) << what;
    if (c.preselected == 0) {
      EXPECT_FALSE(script.shows(kMethodDialog)) << what;
      EXPECT_TRUE(script.shows(kNoFiles)) << what;
    } else {
      EXPECT_TRUE(script.shows(method_line(c.preselected, c.has))) << what << "\n" << script.transcript();
    }
    EXPECT_EQ(script.shows("EF_DATA.ef 文件是空的!"), c.after == 1) << what << ": an empty result file does not open";
    EXPECT_EQ(script.shows(kNoBars), c.after == 2) << what << ": an empty plate file has no bars";
  }
}

TEST_F(CalcImport, AnsweringNoToReadingAgainChangesNothingButTheCrackReport) {
  two_bay_net();
  earlier_results();
  plate_file(qmtest::two_bay_plate_results());
  put_file("CRACK.PRT", "old report\n");
  const std::string file_before = file_text("RAFTREIN.CAL");
  auto before = std::make_unique<CalcReinBlock>(CCALCREIN);
  {
    qmtest::ScriptedAnswers script;
    script.answer("msgbox no");
    CONVERTCALCRESULTDATA();
    EXPECT_FALSE(script.failed()) << script.failure();
    EXPECT_TRUE(script.shows(kReadAgain));
    EXPECT_FALSE(script.shows(kMethodDialog));
  }
  EXPECT_FALSE(fs::exists("CRACK.PRT")) << "the report goes before anything is asked";
  EXPECT_EQ(file_text("RAFTREIN.CAL"), file_before);
  EXPECT_EQ(std::memcmp(before.get(), &CCALCREIN, sizeof CCALCREIN), 0);
  EXPECT_EQ(CLAYREIN.concrete_grade, 25);

  // Yes goes on to the method dialog and the import.
  put_file("CRACK.PRT", "old report\n");
  qmtest::ScriptedAnswers script;
  script.answer("msgbox yes");
  CONVERTCALCRESULTDATA();
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_FALSE(fs::exists("CRACK.PRT"));
  EXPECT_TRUE(script.shows(kSuccess)) << script.transcript();
  EXPECT_NE(file_text("RAFTREIN.CAL"), file_before);
}

TEST_F(CalcImport, TheBandMethodKeepsOnlyTheColumnsWithNodesSharedWithinTwoMillimetres) {
  two_bay_net();
  earlier_results();
  // Host nodes 8 and 9 beside node 1: 1.9 mm off in x and in y (shared), 2.0 mm off in x (its own).
  set_net_node_xy(8, 1.9f, 1.9f);
  set_net_node_xy(9, 2.0f, 0.0f);
  host_columns({1, 8, 9, 5, 1});
  put_file("TOSGT2.ZF", "");
  CCALCREIN.steel_grade = 4;
  qmtest::ScriptedAnswers script;
  script.answer("msgbox yes");
  CONVERTCALCRESULTDATA();
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_TRUE(script.shows(method_line(3, std::array<int32_t, 3>{0, 0, 1}.data())));
  EXPECT_FALSE(script.shows(kSuccess)) << "the band method shows no final prompt";
  EXPECT_FALSE(script.shows(kNoBars));

  READ_CALCREIN();
  const CalcReinBlock& r = CCALCREIN;
  EXPECT_EQ(r.method, 3);
  EXPECT_EQ(r.steel_grade, 4);
  EXPECT_EQ(r.region_count + r.support_count + r.band_count, 0);
  ASSERT_EQ(r.node_count, 3) << "(0, 0) with (1.9, 1.9); (2, 0); (6000, 6000)";
  EXPECT_EQ(r.node_x[1], 2.0f);
  EXPECT_EQ(r.node_x[2], 6000.0f);
  ASSERT_EQ(r.column_bottom_count, 5);
  const int16_t centres[5] = {1, 1, 2, 3, 1};
  for (int i = 0; i < 5; ++i) {
    const COLUBOTREIN_RECORD& c = r.column_bottoms[i];
    EXPECT_EQ(c.column_flag, 1) << i;
    EXPECT_EQ(c.centre_node, centres[i]) << i;
    for (int d = 0; d < 2; ++d) {
      EXPECT_EQ(c.grades[d], 2) << i;
      EXPECT_EQ(c.diameters[d] + c.spacings[d] + c.left_lengths[d] + c.right_lengths[d] + c.upper_widths[d] +
                    c.lower_widths[d],
                0)
          << i;
    }
  }
}

TEST_F(CalcImport, AResultPointSnapsOntoALiveNetNodeCloserThanTwentyMillimetres) {
  two_bay_net();
  std::vector<int32_t> flag(kMaxNetNodes);
  flag_live_net_nodes(flag.data());
  EXPECT_EQ(flag[0] + flag[1] + flag[2] + flag[3] + flag[4] + flag[5], 6);
  EXPECT_EQ(flag[6], 0) << "node 7 ends only a deleted line";
  struct Case {
    float x, y;
    float to_x, to_y;
  } cases[] = {
      {6019.9f, 0.0f, 6000.0f, 0.0f},        // 19.9 mm: moved
      {6020.0f, 0.0f, 6020.0f, 0.0f},        // 20.0 mm: stays
      {6000.0f, 6014.0f, 6000.0f, 6000.0f},  // on a diagonal 14 mm
      {3010.0f, 3000.0f, 3010.0f, 3000.0f},  // beside node 7, whose lines are deleted
      {12000.5f, 0.5f, 12000.0f, 0.0f},
  };
  for (const Case& c : cases) {
    float x = c.x, y = c.y;
    GET_STRUCTURESYSTEM_COOR(flag.data(), x, y);
    EXPECT_EQ(x, c.to_x) << c.x << ", " << c.y;
    EXPECT_EQ(y, c.to_y) << c.x << ", " << c.y;
  }
  // Of two flagged nodes at the same distance the lower number wins; a node within the squared
  // distance 1.1 is taken though a later one lies nearer.
  set_net_node_xy(2, 10.0f, 0.0f);
  set_net_node_xy(3, -10.0f, 0.0f);
  float x = 0.0f, y = 5.0f;
  set_net_node_xy(1, 500.0f, 500.0f);
  GET_STRUCTURESYSTEM_COOR(flag.data(), x, y);
  EXPECT_EQ(x, 10.0f);
  set_net_node_xy(2, 1.0f, 0.0f);
  set_net_node_xy(3, 0.2f, 0.0f);
  x = 0.0f, y = 0.0f;
  GET_STRUCTURESYSTEM_COOR(flag.data(), x, y);
  EXPECT_EQ(x, 1.0f) << "node 2 at squared distance 1.0 ends the scan before node 3";
}

TEST_F(CalcImport, PointsCloserThanTwoMillimetresInXAndInYShareAComputedNode) {
  CalcReinBlock& r = CCALCREIN;
  struct Case {
    float x, y;
    int32_t k, count;
  } cases[] = {
      {1000.0f, 1000.0f, 1, 1}, {1001.9f, 998.1f, 1, 1},  // 1.9 off in both: the same node
      {1002.0f, 1000.0f, 2, 2},                            // 2.0 off in x: a new one
      {1000.0f, 1002.0f, 3, 3},                            // 2.0 off in y: a new one
      {1001.0f, 1001.0f, 1, 3},                            // the first in list order wins
  };
  for (const Case& c : cases) {
    int32_t k = -1;
    GET_TMPNODENO(r.node_count, r.node_x, r.node_y, c.x, c.y, k);
    EXPECT_EQ(k, c.k) << c.x << ", " << c.y;
    EXPECT_EQ(r.node_count, c.count) << c.x << ", " << c.y;
  }
  r.node_count = kMaxCalcNodes;
  for (int32_t i = 0; i < kMaxCalcNodes; ++i) r.node_x[i] = r.node_y[i] = -1.0e6f;
  int32_t k = -1;
  GET_TMPNODENO(r.node_count, r.node_x, r.node_y, 5.0f, 5.0f, k);
  EXPECT_EQ(k, 0) << "a full list takes no further node";
  EXPECT_EQ(r.node_count, kMaxCalcNodes);
  r.node_x[kMaxCalcNodes - 1] = r.node_y[kMaxCalcNodes - 1] = 5.5f;
  GET_TMPNODENO(r.node_count, r.node_x, r.node_y, 5.0f, 5.0f, k);
  EXPECT_EQ(k, kMaxCalcNodes) << "a node already there is still found";
}

// A pseudo-random offset in -range .. range, the same in every run.
struct Offsets {
  uint32_t seed;
  float next(float range) {
    seed = seed * 1103515245u + 12345u;
    return (static_cast<float>((seed >> 8) % 20001u) / 10000.0f - 1.0f) * range;
  }
};

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The snap through the net's lookups against the scan, point by point, on a net that holds what the
// tie and end rules act on: grid nodes 100 apart (each point has several within reach), pairs 10
// apart on either side of a point, nodes a millimetre apart (the first ends the scan), unflagged
// nodes nearer than flagged ones, nodes whose place is no number or infinite, flagged nodes numbered
// after those. Once with the first flagged node in place, once with it at no number (the scan then
// keeps it and moves no point but onto a node that ends the scan), once with the net 10 km out,
// where a float's step is a millimetre.
TEST_F(CalcImport, TheSnapThroughTheLookupsMovesEveryPointAsTheScan) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Variant {
    const char* what;
    bool first_is_no_number;
    float out;
  };
  for (const Variant v : {Variant{"first flagged node in place", false, 0.0f},
                          Variant{"first flagged node at no number", true, 0.0f},
                          Variant{"the net 10 km out", false, 1.0e7f}}) {
    SCOPED_TRACE(v.what);
    qmtest::reset_module_and_host();
    std::vector<int32_t> flag(kMaxNetNodes, 0);
    int32_t n = 0;
    auto node = [&](float x, float y, bool flagged) {
      set_net_node_xy(++n, x + v.out, y - v.out);
      CNETDATA.node_count = n;
      flag[static_cast<size_t>(n - 1)] = flagged ? 1 : 0;
      return n;
    };
    std::vector<std::pair<float, float>> points;
    auto point = [&](float x, float y) { points.push_back({x + v.out, y - v.out}); };
    node(-1000.0f, 0.0f, false);  // unflagged: the scan passes it
    node(v.first_is_no_number ? kNaN : -1000.0f, -1000.0f, true);
    for (int j = 0; j < 40; ++j)
      for (int i = 0; i < 40; ++i) node(100.0f * i, 100.0f * j, (i + 2 * j) % 7 != 0);
    for (int k = 0; k < 30; ++k) {
      const float x = 150.0f + 100.0f * static_cast<float>(k), y = 5050.0f;
      node(x - 10.0f, y, true);  // the pair at equal distances from (x, y): the lower number wins
      node(x + 10.0f, y, true);
      node(x, y + 4.0f, false);  // nearer, but not flagged
      point(x, y);
      node(x + 0.9f, y + 1000.0f, true);  // 0.81 mm²: ends the scan
      node(x + 0.1f, y + 1000.0f, true);  // nearer, after it
      point(x, y + 1000.0f);
    }
    node(kNaN, 100.0f, true);
    node(kInf, 200.0f, true);
    node(300.0f, -kInf, true);
    // Flagged nodes numbered after those at no number, points 5 to 14 mm off them: a node at no
    // number met first among the nodes near a point is not the first flagged node.
    for (int k = 0; k < 20; ++k) {
      node(100.0f * static_cast<float>(k), 7000.0f, true);
      point(5.0f + 100.0f * static_cast<float>(k), 7000.0f + static_cast<float>(k % 10));
    }
    Offsets off{2024};
    for (int k = 0; k < 1500; ++k)
      point(100.0f * static_cast<float>(k % 40) + off.next(30.0f), 100.0f * static_cast<float>(k / 40 % 40) + off.next(30.0f));
    for (auto [x, y] : std::initializer_list<std::pair<float, float>>{{19.9f, 0.0f}, {20.0f, 0.0f}, {-1.0e5f, 3.0e5f}})
      point(x, y);
    for (auto p : std::initializer_list<std::pair<float, float>>{{kNaN, 0.0f}, {0.0f, kInf}, {kInf, 200.0f}})
      points.push_back(p);

    NetLookups lookups(true);
    ResultPointSnap snap(lookups, flag.data());
    int32_t moved = 0, differ = 0;
    for (auto [x0, y0] : points) {
      float px = x0, py = y0, sx = x0, sy = y0;
      GET_STRUCTURESYSTEM_COOR(flag.data(), px, py);
      snap.snap(sx, sy);
      if (!same_bits(px, sx) || !same_bits(py, sy)) {
        ++differ;
        ADD_FAILURE() << "(" << x0 << ", " << y0 << "): scan (" << px << ", " << py << "), lookups (" << sx << ", "
                      << sy << ")";
      }
      moved += !same_bits(px, x0) || !same_bits(py, y0);
    }
    EXPECT_EQ(differ, 0);
    // The case means something only when both moving and staying happen (and, with the first
    // node at no number, only the points on a node that ends the scan move).
    if (v.first_is_no_number) {
      EXPECT_GE(moved, 30);
      EXPECT_LT(moved, 100);
    } else {
      EXPECT_GT(moved, 400);
      EXPECT_LT(moved, static_cast<int32_t>(points.size()) - 100);
    }
  }
}

// The computed-node lookup in cells against GET_TMPNODENO's scan: the same sequence of points into
// two copies of one list, every answer and both lists compared. Points come in clusters (within
// 2 mm of two nodes, exactly 2 mm off, on cell borders about 0 and at negative coordinates), at no
// number and infinite, far out where a float's step is 64 mm; nodes are also appended to the list
// behind the lookup's back and the list is cut short, and it runs full at 5000.
TEST_F(CalcImport, TheComputedNodeLookupAnswersAsTheScan) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct List {
    int32_t n = 0;
    std::vector<float> x = std::vector<float>(kMaxCalcNodes), y = std::vector<float>(kMaxCalcNodes);
  };
  List plain, cells;
  ComputedNodeLookup lookup(true);
  Offsets off{77};
  int32_t step = 0, found = 0, added = 0, refused = 0;
  auto both = [&](float xp, float yp) {
    int32_t k1 = -1, k2 = -1;
    const int32_t before = plain.n;
    GET_TMPNODENO(plain.n, plain.x.data(), plain.y.data(), xp, yp, k1);
    lookup.find(cells.n, cells.x.data(), cells.y.data(), xp, yp, k2);
    EXPECT_EQ(k1, k2) << "step " << step << " (" << xp << ", " << yp << ")";
    EXPECT_EQ(plain.n, cells.n) << "step " << step;
    ++step;
    found += k1 != 0 && plain.n == before;
    added += plain.n > before;
    refused += k1 == 0;
  };
  for (float base : {0.0f, -3.0f, 1000.0f}) {
    for (auto [dx, dy] : std::initializer_list<std::pair<float, float>>{
             {0, 0}, {1.9f, -1.9f}, {2.0f, 0}, {0, -2.0f}, {1.0f, 1.0f}, {-1.5f, 0.5f}, {3.9f, 0}, {4.0f, 4.0f}})
      both(base + dx, base + dy);
  }
  both(kNaN, 0.0f);
  both(kNaN, 0.0f);
  both(0.0f, std::numeric_limits<float>::infinity());
  for (int k = 0; k < 8; ++k) both(1.0e9f + 64.0f * static_cast<float>(k % 3), -1.0e9f);
  // 600 places, each met five times a little off: some within the merge distance of the first.
  for (int k = 0; k < 3000; ++k)
    both(400.0f * static_cast<float>(k % 60) + off.next(1.5f), 400.0f * static_cast<float>(k / 60 % 10) + off.next(1.5f));
  // Behind the lookup's back: two nodes appended, then the list cut short and refilled.
  for (List* l : {&plain, &cells}) {
    l->x[static_cast<size_t>(l->n)] = l->y[static_cast<size_t>(l->n)] = -777.0f;
    ++l->n;
  }
  both(-776.5f, -777.5f);
  for (List* l : {&plain, &cells}) l->n -= 500;
  for (int k = 0; k < 5000; ++k) both(8.0f * static_cast<float>(k) + off.next(1.0f), -50000.0f + off.next(1.0f));
  EXPECT_EQ(std::memcmp(plain.x.data(), cells.x.data(), plain.x.size() * sizeof(float)), 0) << "the lists differ";
  EXPECT_EQ(std::memcmp(plain.y.data(), cells.y.data(), plain.y.size() * sizeof(float)), 0) << "the lists differ";
  EXPECT_EQ(plain.n, kMaxCalcNodes);
  EXPECT_GT(found, 1000);
  EXPECT_GT(added, 1000);
  EXPECT_GT(refused, 10);
}

TEST(DivideReindata, SplitsLayersDiameterAndSpacing) {
  struct Case {
    float v;
    int32_t layers, diameter, spacing;
  } cases[] = {
      {120.2f, 1, 20, 200},  {216.15f, 2, 16, 150}, {0.0f, 0, 0, 0},        {110.1f, 1, 10, 100},
      {20.2f, 0, 20, 200},   {-120.2f, -1, -20, -200}, {NAN, 0, 0, 0},      {INFINITY, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t layers = 9, diameter = 9, spacing = 9;
    DIVIDE_REINDATA(c.v, layers, diameter, spacing);
    EXPECT_EQ(layers, c.layers) << c.v;
    EXPECT_EQ(diameter, c.diameter) << c.v;
    EXPECT_EQ(spacing, c.spacing) << c.v;
  }
}

// Runs the import with only "TOSGT1.ZF" present, the method dialog answered by Esc.
void import_plate(qmtest::ScriptedAnswers& script) {
  if (fs::exists("RAFTREIN.CAL")) script.answer("msgbox yes");
  CONVERTCALCRESULTDATA();
}

TEST_F(CalcImport, PlateRegionsBecomeOneRecordPerBarDirectionOnSnappedCorners) {
  two_bay_net();
  host_columns({1, 3, 6});
  CCALCREIN.steel_grade = 4;
  qmtest::PlateResultsSpec spec = qmtest::two_bay_plate_results();
  // A region without bars between the two: its corner lines are read and dropped.
  qmtest::PlateRegionSpec none;
  none.corners = {{1.0, 1.0}, {2.0, 1.0}, {2.0, 2.0}};
  spec.regions.insert(spec.regions.begin() + 1, none);
  spec.regions[2].corners[0] = {6.015, 0.0};  // 15 mm off node 2
  plate_file(spec);
  qmtest::ScriptedAnswers script;
  import_plate(script);
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_TRUE(script.shows(kSuccess)) << script.transcript();

  const CalcReinBlock& r = CCALCREIN;
  EXPECT_EQ(r.method, 2);
  EXPECT_EQ(r.foundation_type, 0);
  EXPECT_EQ(r.steel_grade, 4) << "the plate method leaves the header's grade";
  EXPECT_EQ(r.top_cover, 45);
  EXPECT_EQ(r.bottom_cover, 50);
  EXPECT_EQ(CLAYREIN.concrete_grade, 35);
  // Worked by hand: the west bay's corners are nodes 1, 2, 5, 4 of the net (the first 18 mm off),
  // the east bay adds 3 and 6; the column at node 3 is already there, those at 1 and 6 too.
  const float nodes[6][2] = {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}, {12000, 0}, {12000, 6000}};
  ASSERT_EQ(r.node_count, 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(r.node_x[i], nodes[i][0]) << i;
    EXPECT_EQ(r.node_y[i], nodes[i][1]) << i;
  }
  struct Record {
    int16_t corners[4];
    int16_t layers[2], diameters[2], spacings[2];
    int32_t angle;
  } expected[3] = {
      {{1, 2, 3, 4}, {1, 0}, {20, 0}, {200, 0}, 0},     // 120.2 top X only: bottom no bars
      {{2, 5, 6, 3}, {2, 1}, {16, 12}, {150, 150}, 0},  // 216.15 over 112.15
      {{2, 5, 6, 3}, {1, 1}, {14, 10}, {200, 100}, 9000},
  };
  ASSERT_EQ(r.region_count, 3);
  for (int i = 0; i < 3; ++i) {
    const REGIONREIN_RECORD& g = r.regions[i];
    ASSERT_EQ(g.corner_count, 4) << i;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(g.corners[k], expected[i].corners[k]) << i << " corner " << k;
    for (int f = 0; f < 2; ++f) {
      EXPECT_EQ(g.layer_counts[f], expected[i].layers[f]) << i;
      EXPECT_EQ(g.diameters[f], expected[i].diameters[f]) << i;
      EXPECT_EQ(g.spacings[f], expected[i].spacings[f]) << i;
      EXPECT_EQ(g.grades[f], 3) << i;
    }
    EXPECT_EQ(g.angle, expected[i].angle) << i;
  }
  ASSERT_EQ(r.column_bottom_count, 3);
  EXPECT_EQ(r.column_bottoms[0].centre_node, 1);
  EXPECT_EQ(r.column_bottoms[1].centre_node, 5);
  EXPECT_EQ(r.column_bottoms[2].centre_node, 6);
  EXPECT_EQ(r.column_bottoms[2].grades[1], 3) << "the file's grade";

  // The file holds what the blocks hold.
  auto imported = std::make_unique<CalcReinBlock>(CCALCREIN);
  std::memset(&CCALCREIN, 0, sizeof CCALCREIN);
  READ_CALCREIN();
  EXPECT_EQ(CCALCREIN.node_count, imported->node_count);
  EXPECT_EQ(std::memcmp(CCALCREIN.regions, imported->regions, 3 * sizeof(REGIONREIN_RECORD)), 0);
  EXPECT_EQ(std::memcmp(CCALCREIN.column_bottoms, imported->column_bottoms, 3 * sizeof(COLUBOTREIN_RECORD)), 0);
}

TEST_F(CalcImport, NoRegionWithBarsGivesMessageTwentyOneAndTheColumnRecords) {
  two_bay_net();
  host_columns({2, 4});
  for (bool with_zero_region : {false, true}) {
    qmtest::PlateResultsSpec spec;
    if (with_zero_region) spec.regions.push_back({0, 0, 0, 0, {{0, 0}, {6, 0}, {6, 6}}});
    plate_file(spec);
    qmtest::ScriptedAnswers script;
    import_plate(script);
    EXPECT_FALSE(script.failed()) << script.failure();
    EXPECT_TRUE(script.shows(kNoBars)) << script.transcript();
    EXPECT_FALSE(script.shows(kSuccess));
    READ_CALCREIN();
    EXPECT_EQ(CCALCREIN.region_count, 0);
    EXPECT_EQ(CCALCREIN.node_count, 2) << "the two column positions only";
    EXPECT_EQ(CCALCREIN.column_bottom_count, 2);
  }
}

// A text of N regions, each of `corners` corners on its own circle so that no two corners share a
// computed node, with bars in one or both directions.
std::string many_regions(int32_t n, int32_t corners, bool both) {
  qmtest::PlateResultsSpec spec;
  for (int32_t k = 0; k < n; ++k) {
    qmtest::PlateRegionSpec g;
    g.top_x = 120.2;
    g.top_y = both ? 120.2 : 0.0;
    for (int32_t j = 0; j < corners; ++j) {
      const double a = 2.0 * M_PI * j / corners;
      g.corners.push_back({100.0 + 10.0 * k + 3.0 * std::cos(a), 100.0 + 3.0 * std::sin(a)});
    }
    spec.regions.push_back(g);
  }
  return qmtest::plate_results_text(spec);
}

TEST_F(CalcImport, ADamagedFileOrOversizedResultsLeaveTheBlocksAndTheOldFileAsTheyWere) {
  const std::string good = qmtest::plate_results_text(qmtest::two_bay_plate_results());
  struct Case {
    const char* what;
    std::string text;  // "TOSGT1.ZF"; empty: the good file, held open by another unit
    int32_t columns;   // host columns, at the nodes 1, 2, 3, 1, 2, 3 ...
    const char* says;
  } cases[] = {
      {"cannot be opened", "", 3, "TOSGT1.ZF 文件无法打开"},
      {"header ends early", "2 3 45\n", 3, "文件提前结束"},
      {"a region head missing", good.substr(0, good.rfind("  4  216")), 3, "第 2 个区域, 文件提前结束"},
      {"a corner missing", good.substr(0, good.rfind("  6  6")), 3, "第 2 个区域的第 4 个角点, 文件提前结束"},
      {"text for a number", "2 3 45 50 C35\n", 3, "数值有误"},
      {"a real for the corner count", "1 3 45 50 35\n4.5 120.2 0 0 0\n", 3, "第 1 个区域, 数值有误"},
      {"a grade past two bytes", "0 40000 45 50 35\n", 3, "钢筋级别超出范围"},
      {"a packed value past two bytes", "1 3 45 50 35\n3 4000000.2 0 0 0\n0 0\n1 0\n1 1\n", 3, "钢筋数值超出范围"},
      {"a packed value that is no number", "1 3 45 50 35\n3 NaN 0 0 0\n0 0\n1 0\n1 1\n", 3, "钢筋数值超出范围"},
      {"a corner that is no number", "1 3 45 50 35\n3 120.2 0 0 0\n0 0\nInfinity 0\n1 1\n", 3, "坐标不是有效数值"},
      {"a corner past 4-byte reals in mm", "1 3 45 50 35\n3 120.2 0 0 0\n0 0\n1E36 0\n1 1\n", 3, "坐标不是有效数值"},
      {"a negative region count", "-1 3 45 50 35\n", 3, "区域数小于 0"},
      {"a negative corner count", "1 3 45 50 35\n-3 120.2 0 0 0\n", 3, "角点数小于 0"},
      {"201 corners", many_regions(1, 201, false), 3, "角点数超过 200"},
      {"101 region records", many_regions(51, 3, true), 3, "区域钢筋超过 100 个"},
      {"5001 computed nodes", many_regions(26, 200, false), 0, "计算节点超过 5000 个"},
      {"columns past the node list", many_regions(25, 200, false), 1000, "计算节点超过 5000 个"},
      {"1001 host columns", good, 1001, "柱子数 1001 超过柱下短筋记录数 1000"},
  };
  for (const Case& c : cases) {
    qmtest::reset_module_and_host();
    two_bay_net();
    qmp::CHVGJBZ.column_count = c.columns;
    for (int32_t i = 0; i < c.columns; ++i) {
      // Distinct positions for the columns past the node list: host nodes 8 onwards.
      const int32_t node = c.columns >= 1000 ? 8 + i : 1 + i % 3;
      if (c.columns >= 1000) set_net_node_xy(node, -1000.0f * (i + 1), -5000.0f);
      qmp::CHVGJBZ.columns[i].node = static_cast<int16_t>(node);
    }
    earlier_results();
    put_file("TOSGT1.ZF", c.text.empty() ? good : c.text);
    constexpr int kHoldingUnit = 77;
    if (c.text.empty()) {
      ASSERT_EQ(qmp::recio::open(kHoldingUnit, "TOSGT1.ZF", {}), qmp::recio::kOk);
    }
    const std::string file_before = file_text("RAFTREIN.CAL");
    auto before = std::make_unique<CalcReinBlock>(CCALCREIN);
    qmtest::ScriptedAnswers script;
    import_plate(script);
    qmp::recio::close(kHoldingUnit);
    EXPECT_FALSE(script.failed()) << c.what << ": " << script.failure();
    EXPECT_TRUE(script.shows(c.says)) << c.what << "\n" << script.transcript();
    EXPECT_TRUE(script.shows(kNotRead)) << c.what;
    EXPECT_FALSE(script.shows(kSuccess)) << c.what;
    EXPECT_EQ(file_text("RAFTREIN.CAL"), file_before) << c.what;
    EXPECT_EQ(std::memcmp(before.get(), &CCALCREIN, sizeof CCALCREIN), 0) << c.what;
    EXPECT_EQ(CLAYREIN.concrete_grade, 25) << c.what;
  }
}

TEST_F(CalcImport, AFileThatCannotBeWrittenLeavesTheBlocksAsTheyWere) {
  two_bay_net();
  host_columns({1});
  earlier_results();
  plate_file(qmtest::two_bay_plate_results());
  fs::create_directory("RAFTREIN.CAL.TMP");  // the writer's temporary file cannot be made
  const std::string file_before = file_text("RAFTREIN.CAL");
  auto before = std::make_unique<CalcReinBlock>(CCALCREIN);
  qmtest::ScriptedAnswers script;
  import_plate(script);
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_TRUE(script.shows("计算配筋文件无法写入")) << script.transcript();
  EXPECT_FALSE(script.shows(kSuccess));
  EXPECT_EQ(file_text("RAFTREIN.CAL"), file_before);
  EXPECT_EQ(std::memcmp(before.get(), &CCALCREIN, sizeof CCALCREIN), 0);
}

}  // namespace
