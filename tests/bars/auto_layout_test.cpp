// The automatic layout on the example raft (3 x 3 bays of 6000 mm, nodes every 6000 from 0 to
// 18000, an arc bulging south of the middle bay): the computed reinforcement is written as
// "RAFTREIN.CAL" by the module's own writer, the command runs with the dialog answered, and the
// stores are compared with what was worked out by hand from the grid.
#include "bars/auto_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "core/entry.h"
#include "fixtures/demo_bars.h"
#include "fixtures/module_reset.h"
#include "fixtures/test_paths.h"
#include "net/calc_rein_file.h"
#include "net/net_nodes.h"
#include "net/net_paths.h"
#include <iostream>
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"
#include "platform/recio/recio.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

struct Face {
  int16_t layers = 0, diameter = 0, spacing = 0, grade = 2;
};

// A computed node of the raft's grid: (6000 i, 6000 j) is node 1 + i + 4 j.
int16_t grid(int i, int j) { return static_cast<int16_t>(1 + i + 4 * j); }

REGIONREIN_RECORD region(std::initializer_list<int16_t> corners, Face top, Face bottom, int32_t angle) {
  REGIONREIN_RECORD g{};
  g.corner_count = static_cast<int16_t>(corners.size());
  std::copy(corners.begin(), corners.end(), g.corners);
  const Face* faces[2] = {&top, &bottom};
  for (int f = 0; f < 2; ++f) {
    g.layer_counts[f] = faces[f]->layers;
    g.diameters[f] = faces[f]->diameter;
    g.spacings[f] = faces[f]->spacing;
    g.grades[f] = faces[f]->grade;
  }
  g.angle = angle;
  return g;
}

SIDEREIN_RECORD support(int16_t n1, int16_t n2, int16_t d, int16_t s, int32_t left, int32_t right, int32_t moment) {
  SIDEREIN_RECORD r{};
  r.layer = 2;
  r.node1 = n1;
  r.node2 = n2;
  r.diameter = d;
  r.spacing = s;
  r.grade = 3;
  r.left_length = left;
  r.right_length = right;
  r.support_moment = moment;
  return r;
}

struct ColumnDirection {
  int16_t left, right, upper, lower;
  int32_t angle;
  int16_t diameter, spacing;
};

COLUBOTREIN_RECORD column_bottom(int16_t node, ColumnDirection a, ColumnDirection b) {
  COLUBOTREIN_RECORD c{};
  c.column_flag = 1;
  c.centre_node = node;
  const ColumnDirection* d[2] = {&a, &b};
  for (int t = 0; t < 2; ++t) {
    c.left_lengths[t] = d[t]->left;
    c.right_lengths[t] = d[t]->right;
    c.upper_widths[t] = d[t]->upper;
    c.lower_widths[t] = d[t]->lower;
    c.angles[t] = d[t]->angle;
    c.diameters[t] = d[t]->diameter;
    c.spacings[t] = d[t]->spacing;
    c.grades[t] = 2;
  }
  return c;
}

// What "RAFTREIN.CAL" holds for one test.
struct Computed {
  int32_t top_cover = 40, bottom_cover = 40;
  std::vector<REGIONREIN_RECORD> regions;
  std::vector<SIDEREIN_RECORD> supports;
  std::vector<COLUBOTREIN_RECORD> column_bottoms;
};

class AutoLayout : public ::testing::Test {
 protected:
  // The example project, or with BARS the example with bars on every layer (tests/fixtures/demo_bars.h).
  void start(bool bars) {
    if (bars) {
      std::string error;
      ASSERT_TRUE(qmtest::write_demo_raft_with_bars_on_every_layer(project_.path(), error)) << error;
    } else {
      std::filesystem::copy(qmtest::source_dir() / "examples" / "demo-raft", project_.path(),
                            std::filesystem::copy_options::recursive);
    }
    here_.emplace(project_.path());
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    qmp::ScriptQueue::instance().clear();
    PluginEventRecord load{"", 0, 0};
    DispatchPluginEvent(kEventLoad, &load);
    ASSERT_GT(CNETDATA.netline_count, 0);
  }
  void SetUp() override { start(false); }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    qmp::ScriptQueue::instance().clear();
    qmp::recio::close_all();
    qmp::uninstall_graphics();
    qmtest::reset_module_and_host();
    here_.reset();
  }

  // Writes the file through the module's writer: the grid's 16 computed nodes and the records.
  void write(const Computed& c) {
    CalcReinBlock& r = CCALCREIN;
    r.method = 1;
    r.top_cover = c.top_cover;
    r.bottom_cover = c.bottom_cover;
    r.node_count = 16;
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) {
        r.node_x[grid(i, j) - 1] = 6000.0f * static_cast<float>(i);
        r.node_y[grid(i, j) - 1] = 6000.0f * static_cast<float>(j);
      }
    r.region_count = static_cast<int32_t>(c.regions.size());
    std::copy(c.regions.begin(), c.regions.end(), r.regions);
    r.support_count = static_cast<int32_t>(c.supports.size());
    std::copy(c.supports.begin(), c.supports.end(), r.supports);
    r.column_bottom_count = static_cast<int32_t>(c.column_bottoms.size());
    std::copy(c.column_bottoms.begin(), c.column_bottoms.end(), r.column_bottoms);
    r.band_count = 0;
    ASSERT_TRUE(WRITE_CALCREIN());
    reset_CCALCREIN();
  }

  // The command, with the dialog answered by ANSWER.
  void run(const char* answer = "dialog ok expand=1") {
    if (answer != nullptr) script_.answer(answer);
    AUTODRAWCALCREIN();
  }

  qmtest::ScratchDir project_;
  std::optional<qmtest::CurrentDir> here_;
  qmtest::ScriptedAnswers script_;
};

struct Laid {
  int32_t group, code, diameter, count, angle, cover;
  bool operator==(const Laid&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Laid& r) {
  return o << "{group " << r.group << " code " << r.code << " d " << r.diameter << " count " << r.count << " angle "
           << r.angle << " cover " << r.cover << "}";
}

// The rows in use, in slot order.
std::vector<Laid> rows() {
  std::vector<Laid> out;
  for (int32_t i = 1; i <= CREINSITE.count; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use == 1) out.push_back({r.group, r.code, r.diameter, r.bar_count, r.angle, r.cover});
  }
  return out;
}

TEST_F(AutoLayout, Debug) {
  const Face top{1, 12, 200}, bottom{1, 14, 200};
  (void)support; (void)column_bottom;
  write({40, 50, {region({grid(0, 0), grid(1, 0), grid(1, 3), grid(0, 3)}, top, bottom, 9000)}, {}, {}});
  READ_CALCREIN();
  float x[5] = {0, 6000, 6000, 0}, y[5] = {0, 0, 18000, 18000};
  GET_STARTNODE_STARTMEMB_ENDMEMB(4, 27000, 200, x, y);
  std::cout << "ref " << CLAYREIN.ref_node << " " << net_node_x(CLAYREIN.ref_node) << "," << net_node_y(CLAYREIN.ref_node) << "\n";
  for (int i = 0; i < CLAYREIN.start_count; ++i) { auto& l = CNETDATA.line(CLAYREIN.start_lines[i]); std::cout << "start " << CLAYREIN.start_lines[i] << " " << net_node_x(l.node_i) << "," << net_node_y(l.node_i) << " " << net_node_x(l.node_j) << "," << net_node_y(l.node_j) << "\n"; }
  for (int i = 0; i < CLAYREIN.end_count; ++i) { auto& l = CNETDATA.line(CLAYREIN.end_lines[i]); std::cout << "end " << CLAYREIN.end_lines[i] << " " << net_node_x(l.node_i) << "," << net_node_y(l.node_i) << " " << net_node_x(l.node_j) << "," << net_node_y(l.node_j) << "\n"; }
  run("dialog ok edges=1 expand=1");
  for (const Laid& l : rows()) std::cout << l << "\n";
  for (int l = 1; l <= CNETDATA.netline_count; ++l) { auto& r = CNETDATA.line(l); if (r.kind) std::cout << "line " << l << " k" << r.kind << " o" << int(r.origin) << " " << net_node_x(r.node_i) << "," << net_node_y(r.node_i) << " " << net_node_x(r.node_j) << "," << net_node_y(r.node_j) << "\n"; }
  GET_STARTNODE_STARTMEMB_ENDMEMB(4, 27000, 200, x, y);
  for (int i = 0; i < CLAYREIN.start_count; ++i) std::cout << "start " << CLAYREIN.start_lines[i] << "\n";
  for (int i = 0; i < CLAYREIN.end_count; ++i) std::cout << "end " << CLAYREIN.end_lines[i] << "\n";
  std::cout << script_.transcript();
}

}  // namespace
