// The small net the working-drawing tests lay bars on, straight into the blocks: a square of 6000 with
// its four sides as lines and a quarter arc, on the stand-in host, with bar layers and text sizes of
// known values.
//
//   nodes 1 (0, 0), 2 (0, 6000), 3 (6000, 0), 4 (6000, 6000), 5 (3000, 0), 6 (0, 3000)
//   lines 1 x = 0 (1 to 2), 2 x = 6000 (3 to 4), 3 y = 0 (1 to 3), 4 y = 6000 (2 to 4),
//         5 the arc of radius 3000 about node 1 from 0 to 90 degrees (5 to 6)
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "drawings/working_bar.h"
#include "fixtures/bar_layers.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "platform/host/headless_graphics.h"

namespace qmtest {

inline constexpr int32_t kBarColour = 3, kLabelColour = 5;
inline constexpr float kScale = 100.0f;

class WorkingNet : public FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    const SideLevels slab{400, 0, 400, 0};
    net_.node(1, 0, 0).node(2, 0, 6000).node(3, 6000, 0).node(4, 6000, 6000).node(5, 3000, 0).node(6, 0, 3000);
    net_.line(1, 1, 2, slab);
    net_.line(2, 3, 4, slab);
    net_.line(3, 1, 3, slab);
    net_.line(4, 2, 4, slab);
    net_.arc(5, 5, 6, 1, 3000.0f, 0.0f, 90.0f, slab);
    net_.block(1, 1, 400.0f, 0.0f, {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}});
    qmtest::set_test_bar_layers(kScale, kBarColour, kLabelColour);
    qm::CREINPARA.text_sizes[qm::kTextBarLabel] = {2.5f, 3.5f};
    qm::CREINPARA.text_sizes[qm::kTextComponentDimension] = {2.0f, 3.0f};
    qm::CREINPARA.bar_circle_radius = 3.0f;
    qm::CREINPARA.dim_extension = 3.0f;
  }

  // A layout of N bars of CODE between lines 1 and 2 from node 1, the first at OFFSET, spacing 200,
  // grade 2, diameter 16, straight ends of 300, in the working record.
  static qm::REIN_RECORD& between(int8_t code, int16_t n, int32_t offset = 1000) {
    qm::REIN_RECORD& w = qm::CREINSITE.working;
    w = qm::REIN_RECORD{};
    w.in_use = 1;
    w.code = code;
    w.placement = 1;
    w.grade = 2;
    w.diameter = 16;
    w.spacing = 200;
    w.bar_count = n;
    w.first_line = 1;
    w.second_line = 2;
    w.ref_node = 1;
    w.offset = offset;
    w.display_mode = 1;
    w.shown = 1;
    w.drawn = 1;
    w.label_position = 0.5f;
    w.start_end[0] = w.far_end[0] = 1;
    w.start_end[1] = w.far_end[1] = 300;
    return w;
  }

  // A bottom support layout of N bars at SPACING along the arc (line 5) from node 5, the first at
  // OFFSET along the arc, reaching 600 inside and 900 outside, radial.
  static qm::REIN_RECORD& on_arc(int16_t n, int32_t offset = 500, int16_t spacing = 300) {
    qm::REIN_RECORD& w = between(12, n, offset);
    w.spacing = spacing;
    w.first_line = w.second_line = 5;
    w.ref_node = 5;
    w.angle = 955;  // the radius at the first bar, 500 / 3000 rad
    w.start_end[1] = 600;
    w.far_end[1] = 900;
    return w;
  }

  // The working record put into SLOT, its lines formed and copied back, as the whole-plan numbering
  // does; the working record then holds the stored one.
  static void form(int32_t slot) {
    qm::CREINSITE.count = std::max(qm::CREINSITE.count, slot);
    qm::FORM_SINGLE_REINDATA();
    qm::CREINSITE.bar(slot) = qm::CREINSITE.working;
  }

  static const std::vector<qmp::Entity>& drawn() { return qmp::headless_graphics().current_figure().entities; }
  static std::vector<qmp::Entity> of(qmp::EntityKind kind) {
    std::vector<qmp::Entity> out;
    for (const qmp::Entity& e : drawn())
      if (e.kind == kind) out.push_back(e);
    return out;
  }

  StepNet net_;
};

}  // namespace qmtest
