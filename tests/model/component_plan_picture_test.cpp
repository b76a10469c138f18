// A plan of a small raft's components drawn through the store and rendered as a picture that a
// person can look at (component_plan.png in the build folder): perimeter walls on strip footings,
// foundation beams of two widths across the middle, a tie beam, a wall beam and a slab band on an
// arc, with their name labels.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "blocks/component_blocks.h"
#include "blocks/model_blocks.h"
#include "fixtures/test_paths.h"
#include "model/component_interface.h"
#include "platform/host/host_blocks.h"
#include "platform/render/figure_render.h"
#include "tests/model/section_host.h"

namespace qm {
namespace {

class PlanPictureTest : public SectionHostTest {};

TEST_F(PlanPictureTest, SmallRaftComponents) {
  // Nodes on a 6000 grid, node 10 the centre of the arc grid line 7.
  const float xy[][2] = {{0, 0},        {6000, 0},     {12000, 0},     {0, 6000},     {6000, 6000},
                         {12000, 6000}, {0, 12000},    {6000, 12000},  {12000, 12000}, {6000, 6000}};
  float nodes[40] = {};
  for (int n = 0; n < 10; ++n) {
    nodes[2 * n] = xy[n][0];
    nodes[2 * n + 1] = xy[n][1];
  }
  const int16_t axis[] = {-1, 3, 1, 2, 3, -2, 3, 4, 5, 6, -3, 3, 7, 8, 9, -4, 3, 1, 4, 7,
                          -5, 3, 2, 5, 8, -6, 3, 3, 6, 9, -7, -2, 10, 3, 9};
  int16_t axis_list[64] = {};
  std::copy(std::begin(axis), std::end(axis), axis_list);
  int32_t grid_index[8] = {2, 7, 12, 17, 22, 27, 32};
  TRANSJANDATA(axis_list, grid_index, nodes);

  TjSectionFields footing;
  footing.kind = 2;
  footing.b = 1200;
  footing.h = 300;
  footing.b_wall = 24;
  footing.zj_or_b_top4 = 1000;
  TjSectionTable.StoreTjSection(1, footing);
  std::memset(CWQMODEL.strip_section_names, ' ', sizeof CWQMODEL.strip_section_names);
  std::memcpy(CWQMODEL.strip_section_names[0], "TJ-A", 4);
  std::memset(CFBEAM.names, ' ', sizeof CFBEAM.names);
  std::memset(qmp::CDLQL.lbeam_names, ' ', sizeof qmp::CDLQL.lbeam_names);
  std::memset(qmp::CDLQL.qbeam_names, ' ', sizeof qmp::CDLQL.qbeam_names);
  int32_t one = 1, zero = 0, b = 500, h = 800, b2 = 700, lw = 300, lh = 600, qw = 240, qh = 500;
  float t = 240, level = -1.5f, top = 0.0f;
  SETWALSECDATA(one, t);
  SETFBEAMDATA(one, b, h, b2, zero, zero, level, zero);
  SETLBEAMDATA(one, lw, lh, zero, zero, level);
  SETQBEAMDATA(one, qw, qh, zero, zero, top);

  auto add = [](int32_t type, int32_t n1, int32_t n2, int32_t grid, int32_t section) {
    int32_t place = 0, count = 0;
    HzComponentStore.AddHzComponentData(type, n1, n2, grid, 0, section, place, count);
  };
  const int32_t perimeter[][3] = {{1, 2, 1}, {2, 3, 1}, {7, 8, 3}, {8, 9, 3}, {1, 4, 4}, {4, 7, 4}, {3, 6, 6}, {6, 9, 6}};
  for (auto& s : perimeter) {
    add(kTypeWall, s[0], s[1], s[2], 1);
    add(kTypeStripFooting, s[0], s[1], s[2], 1);
  }
  add(kTypeFoundationBeam, 4, 5, 2, 1);
  add(kTypeFoundationBeam, 5, 6, 2, 1);
  add(kTypeFoundationBeam, 2, 5, 5, 1);
  add(kTypeTieBeam, 5, 8, 5, 1);
  add(kTypeSlabBand, 3, 9, 7, 1);
  FindOrAddHzComponent(HzComponentRef{1, 7, 8, 3, 0});

  DrawPlanWithLabels();

  size_t lines = 0, arcs = 0, texts = 0;
  for (const auto& e : host.current_figure().entities) {
    lines += e.kind == qmp::EntityKind::Line;
    arcs += e.kind == qmp::EntityKind::Arc;
    texts += e.kind == qmp::EntityKind::Text;
  }
  // Walls and footings 8 x 4 lines each, three beams of two widths 3 x 8, the tie beam, the wall beam
  // and the band's caps 4 + 4 + 2; the band's two edges are arcs; labels on the 8 footings, 3 beams,
  // the tie beam and the wall beam.
  EXPECT_EQ(lines, 8u * 4 * 2 + 3 * 8 + 4 + 4 + 2);
  EXPECT_EQ(arcs, 2u);
  EXPECT_EQ(texts, 8u + 3 + 1 + 1);

  std::string error;
  const std::string path = (qmtest::binary_dir() / "component_plan.png").string();
  if (!qmp::render_figure(host.current_figure(), nullptr, host.layers(), path, error))
    GTEST_SKIP() << "no picture: " << error;
}

}  // namespace
}  // namespace qm
