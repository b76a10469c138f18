// The example raft's components on the plan: the model file of examples/demo-raft read into a model
// image, its sections and components handed to the section table and the store through the interface
// routines, every component drawn on the plan and the drawing rendered as example_raft_plan.png in
// the build folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blocks/component_blocks.h"
#include "fixtures/test_paths.h"
#include "model/component_interface.h"
#include "model/model_reader.h"
#include "platform/render/figure_render.h"
#include "tests/model/section_host.h"

namespace qm {
namespace {

class ExampleRaftPlanTest : public SectionHostTest {
 protected:
  // The lists in the rooms of the host model's blocks, so the store's reads stay inside them.
  std::vector<int16_t> axis_ = std::vector<int16_t>(kAxisNodeRoom);
  std::vector<int32_t> grid_index_ = std::vector<int32_t>(kGridLineRoom);
  std::vector<float> nodes_ = std::vector<float>(2 * kNodeRoom);
};

TEST_F(ExampleRaftPlanTest, ComponentsOfTheExampleModel) {
  WqModelImage m;
  {
    qmtest::CurrentDir here(qmtest::source_dir() / "examples" / "demo-raft");
    WqParseResult r = read_model_file("", m);
    ASSERT_EQ(r.status, 0) << r.reason;
  }
  std::copy(m.axis_node_list.begin(), m.axis_node_list.begin() + std::min<size_t>(m.axis_node_list.size(), axis_.size()),
            axis_.begin());
  std::copy(m.axis_index_list.begin(),
            m.axis_index_list.begin() + std::min<size_t>(m.axis_index_list.size(), grid_index_.size()), grid_index_.begin());
  for (size_t n = 0; n < std::min<size_t>(m.nodes.size(), kNodeRoom); ++n) {
    nodes_[2 * n] = m.nodes[n].x;
    nodes_[2 * n + 1] = m.nodes[n].y;
  }
  TRANSJANDATA(axis_.data(), grid_index_.data(), nodes_.data());

  for (int32_t i = 1; i <= static_cast<int32_t>(m.wall_sections.size()); ++i) SETWALSECDATA(i, m.wall_sections[i - 1]);
  for (int32_t i = 1; i <= static_cast<int32_t>(m.tie_beam_sections.size()); ++i) {
    WqBeamSection s = m.tie_beam_sections[i - 1];
    SETLBEAMDATA(i, s.width, s.height, s.word3, s.word4, s.level);
  }
  for (int32_t i = 1; i <= static_cast<int32_t>(m.wall_beam_sections.size()); ++i) {
    WqBeamSection s = m.wall_beam_sections[i - 1];
    SETQBEAMDATA(i, s.width, s.height, s.word3, s.word4, s.level);
  }
  for (int32_t i = 1; i <= static_cast<int32_t>(m.strip_sections.size()); ++i) {
    WqStripSection s = m.strip_sections[i - 1];
    int32_t unused = 0;
    SETTJSECDATA(i, s.bwall, s.kind, s.b, s.h, s.h1_or_wlh, s.b1_or_wlb, s.bottom_value, s.ec, s.zj_or_btop4, s.gj,
                 s.wlzj_or_hall, s.wlgj_or_btop6, unused, s.hend_l, s.hend_r);
    SetTjSecExtraData(i, s.extra_data);
  }
  for (int32_t i = 1; i <= static_cast<int32_t>(m.fbeam_sections.size()); ++i) {
    WqFBeamSection s = m.fbeam_sections[i - 1];
    SETFBEAMDATA(i, s.b, s.h, s.b2, s.h2, s.h3, s.level, s.word7);
  }
  auto add = [](int32_t type, int32_t n1, int32_t n2, int32_t grid, int32_t ecc, int32_t section) {
    int32_t place = 0, count = 0;
    ADDHZCOMPONENTDATA(type, n1, n2, grid, ecc, section, place, count);
  };
  for (const WqWall& w : m.walls) add(kTypeWall, w.first, w.second, w.grid_line, w.eccentricity, w.section);
  for (const WqBeam& b : m.tie_beams) add(kTypeTieBeam, b.first, b.second, b.grid_line, b.eccentricity, b.section);
  for (const WqBeam& b : m.wall_beams)
    FindOrAddHzComponent(HzComponentRef{b.section, b.first, b.second, b.grid_line, b.eccentricity});
  for (const WqFooting& f : m.footings) add(kTypeStripFooting, f.first, f.second, f.grid_line, f.eccentricity, f.section);
  for (const WqBeam& b : m.fbeams) add(kTypeFoundationBeam, b.first, b.second, b.grid_line, b.eccentricity, b.section);
  for (const WqBand& b : m.bands) add(kTypeSlabBand, b.first, b.second, b.grid_line, 0, 1);

  int32_t components = 0;
  for (int32_t type = 1; type <= 7; ++type) components += GetHzComponentTypeCount(type);
  ASSERT_GT(components, 0) << "the example model holds no linear components";

  DrawPlanWithLabels();
  // Every component with a section draws its two long edges at least.
  size_t edges = 0;
  for (const auto& e : host.current_figure().entities)
    edges += e.kind == qmp::EntityKind::Line || e.kind == qmp::EntityKind::Arc;
  EXPECT_GE(edges, 2u * static_cast<size_t>(components));

  std::string error;
  const std::string path = (qmtest::binary_dir() / "example_raft_plan.png").string();
  if (!qmp::render_figure(host.current_figure(), nullptr, host.layers(), path, error))
    GTEST_SKIP() << "no picture: " << error;
}

}  // namespace
}  // namespace qm
