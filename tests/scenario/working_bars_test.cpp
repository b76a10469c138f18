// Laid bars on the working drawing, bar by bar, as an engineer sees them: a slab of two bays with an
// arc net line, through bars of the top and bottom layers, support bars along a straight line and
// along the arc, and a free bar with a note; some with their site labels on. Each drawing is compared
// with its reviewed dump; the pictures beside the dumps are what a person looked at.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/cfg.h"
#include "base/text_layers.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "blocks/reintable_block.h"
#include "drawings/working_bar.h"
#include "drawings/working_groups.h"
#include "fixtures/module_reset.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/step_net.h"
#include "fixtures/test_paths.h"
#include "net/net_display.h"
#include "platform/host/figure_dump.h"
#include "platform/host/headless_graphics.h"
#include "platform/render/figure_render.h"

namespace {

using namespace qm;

// The slab: 12000 x 9000 in two bays split at x = 6000, with an arc of radius 3000 about
// (9000, 4500) across the east bay from (12000, 4500) to (6000, 4500).
void two_bay_slab(qmtest::StepNet& net) {
  const qmtest::SideLevels slab{500, 0, 500, 0};
  net.node(1, 0, 0).node(2, 6000, 0).node(3, 12000, 0).node(4, 0, 9000).node(5, 6000, 9000).node(6, 12000, 9000);
  net.node(7, 12000, 4500).node(8, 6000, 4500).node(9, 9000, 4500);
  net.line(1, 1, 4, slab);  // x = 0
  net.line(2, 2, 5, slab);  // x = 6000
  net.line(3, 3, 6, slab);  // x = 12000
  net.line(4, 1, 3, slab);  // y = 0
  net.line(5, 4, 6, slab);  // y = 9000
  net.arc(6, 7, 8, 9, 3000.0f, 0.0f, 180.0f, slab);
  net.block(1, 1, 500.0f, 0.0f, {{0, 0}, {12000, 0}, {12000, 9000}, {0, 9000}});
}

REIN_RECORD& layout(int8_t code, int8_t grade, int16_t diameter, int16_t spacing, int16_t n, int16_t l1,
                    int16_t l2, int16_t ref, int32_t offset, int32_t angle) {
  REIN_RECORD& w = CREINSITE.working;
  w = REIN_RECORD{};
  w.in_use = 1;
  w.code = code;
  w.placement = 1;
  w.grade = grade;
  w.diameter = diameter;
  w.spacing = spacing;
  w.bar_count = n;
  w.first_line = l1;
  w.second_line = l2;
  w.ref_node = ref;
  w.offset = offset;
  w.angle = angle;
  w.display_mode = 1;
  w.shown = 1;
  w.drawn = 1;
  w.bottom_through = code == 2 ? 1 : 0;
  w.start_end[0] = w.far_end[0] = 1;
  w.start_end[1] = w.far_end[1] = 400;
  return w;
}

// Both ends bent by LEG, turned the same way on the drawing: an angle is taken from each end's own
// base direction, which points back along the bar at the start end.
void bend_ends(REIN_RECORD& w, int16_t leg, int32_t angle) {
  for (int16_t* e : {w.start_end, w.far_end}) {
    e[0] = 2;
    e[2] = leg;
  }
  w.start_angles[1] = angle;
  w.far_angles[1] = -angle;
}

// Numbers and draws the working record as the whole-plan drawing does, from slot SLOT.
void number_and_draw(int32_t slot) {
  CREINSITE.count = std::max(CREINSITE.count, slot);
  FORM_SINGLE_REINDATA();
  CREINSITE.bar(slot) = CREINSITE.working;
  const int32_t set = CREINSITE.working.second_site_flag, state = 2;
  DRAW_WORKING_SINGLEREINSITE(slot, set, state);
}

TEST(WorkingBars, StraightAndArcLayoutsWithTheirLabelsBarByBar) {
  qmtest::ScratchDir dir;
  std::string error;
  qmtest::HostRun exported;
  exported.exit_code = 0;
  {
    qmtest::CurrentDir in_project(dir.path());
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    qmtest::StepNet net;
    two_bay_slab(net);
    set_CLAYREIN_defaults();
    CLAYREIN.drawing_scale = 100.0f;
    ReadDimTextLayerInfo();
    int32_t numbers_off = 0;
    SHOW_CODE(numbers_off);

    // Top X bars across the west bay, bent down 200 at both ends, site label on.
    REIN_RECORD& top_x = layout(1, 2, 16, 300, 29, 1, 2, 1, 300, 0);
    bend_ends(top_x, 200, 9000);
    top_x.site_label_flag = 1;
    number_and_draw(1);
    // Top Y bars of the west bay, from the bay's south-east corner westwards, site label on.
    REIN_RECORD& top_y = layout(1, 2, 14, 250, 12, 4, 5, 2, 500, 9000);
    bend_ends(top_y, 200, 9000);
    top_y.site_label_flag = 1;
    number_and_draw(2);
    // Bottom X bars of grade 1 in the east bay below the arc, hooked, the label on its other side.
    layout(2, 1, 12, 200, 20, 2, 3, 2, 500, 0);
    number_and_draw(3);
    // Support bars across x = 6000 from its south end, 1200 into each bay, site label on.
    REIN_RECORD& support = layout(11, 2, 18, 200, 8, 2, 2, 2, 300, 0);
    support.start_end[1] = 1200;
    support.far_end[1] = 1200;
    support.site_label_flag = 1;
    number_and_draw(4);
    // Support bars along the arc from its east end, 600 inside and 800 outside, site label on.
    REIN_RECORD& arc = layout(11, 2, 16, 300, 9, 6, 6, 7, 900, 1719);
    arc.start_end[1] = 600;
    arc.far_end[1] = 800;
    arc.site_label_flag = 1;
    number_and_draw(5);
    // A free bar of three bars placed by its points near the south-east corner, with a note.
    REIN_RECORD& free = layout(21, 3, 20, 150, 3, 0, 0, 0, 0, 4500);
    free.placement = 2;
    float* sp = free.site_points;
    const float lines[3][4] = {{10200, 900, 11400, 2100}, {0, 0, 0, 0}, {9988, 1112, 11188, 2312}};
    for (int which : {kSiteFirst, kSiteLast}) {
      site_start_x(sp, which) = lines[which][0];
      site_start_y(sp, which) = lines[which][1];
      site_end_x(sp, which) = lines[which][2];
      site_end_y(sp, which) = lines[which][3];
    }
    std::memcpy(free.remark, "CORNER    ", 10);
    number_and_draw(6);

    const qmp::HeadlessGraphics& g = qmp::headless_graphics();
    ASSERT_TRUE(qmp::write_dump(g.current_figure(), nullptr, g.layers(), "bars.txt", error)) << error;
    if (!qmp::render_figure(g.current_figure(), nullptr, g.layers(), "bars.png", error))
      ADD_FAILURE() << "no picture: " << error;
    exported.transcript += "exported: bars.txt\n";
    EXPECT_EQ(CREINTABLE.row_count, 6) << "six kinds of bars, six rows";
    for (int32_t i = 1; i <= 6; ++i) EXPECT_FLOAT_EQ(CREINSITE.bar(i).drawing_number, static_cast<float>(i));
    qmp::uninstall_graphics();
    qmtest::reset_module_and_host();
  }
  EXPECT_TRUE(qmtest::dumps_match_reviewed(exported, dir.path(), qmtest::reviewed_dir("working-bars")));
}

// A collapsed group and a group the user expanded, on the same slab: the collapsed one is drawn as
// one labelled bar carrying the group's number, the expanded one bar by bar with the members' marks.
TEST(WorkingBars, ACollapsedGroupIsOneLabelledBarAndAnExpandedOneShowsItsMembers) {
  qmtest::ScratchDir dir;
  std::string error;
  qmtest::HostRun exported;
  exported.exit_code = 0;
  {
    qmtest::CurrentDir in_project(dir.path());
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    qmtest::StepNet net;
    two_bay_slab(net);
    set_CLAYREIN_defaults();
    CLAYREIN.drawing_scale = 100.0f;
    ReadDimTextLayerInfo();
    int32_t numbers_off = 0;
    SHOW_CODE(numbers_off);

    // Group 1, collapsed: top X bars across the west bay in three pieces side by side.
    // Group 2, expanded by the user: bottom Y bars of the east bay in two pieces side by side.
    struct Group {
      int8_t code, expanded;
      float number;
    } groups[] = {{1, 0, 3.0f}, {2, 1, 4.0f}};
    for (int32_t g = 1; g <= 2; ++g) {
      MOTHER_RECORD& m = CMOTHERREIN.group(g);
      m.in_use = 1;
      m.code = groups[g - 1].code;
      m.expanded = groups[g - 1].expanded;
      m.drawn = 1;
      m.content_label_style = 1;
      m.mark = groups[g - 1].number;
      m.drawing_bar = 0;
    }
    CMOTHERREIN.count = 2;
    const int32_t pieces[3] = {300, 3300, 6300};
    for (int32_t k = 0; k < 3; ++k) {
      REIN_RECORD& w = layout(1, 2, 16, 300, 10, 1, 2, 1, pieces[k], 0);
      w.group = 1;
      w.shown = 0;
      FORM_SINGLE_REINDATA();
      CREINSITE.bar(k + 1) = w;
    }
    for (int32_t k = 0; k < 2; ++k) {
      REIN_RECORD& w = layout(2, 2, 14, 200, 14, 4, 5, 3, 300 + 3000 * k, 9000);
      w.group = 2;
      w.shown = 1;
      FORM_SINGLE_REINDATA();
      CREINSITE.bar(k + 4) = w;
    }
    CREINSITE.count = 5;
    // As the whole-plan drawing does: the separate bars drawn, the collapsed group's members numbered
    // without drawing, then the group drawn.
    for (int32_t slot = 1; slot <= 5; ++slot) {
      CREINSITE.working = CREINSITE.bar(slot);
      const REIN_RECORD& r = CREINSITE.working;
      const int32_t set = r.second_site_flag, state = r.shown != 0 ? 2 : 0;
      DRAW_WORKING_SINGLEREINSITE(slot, set, state);
      CREINSITE.bar(slot) = CREINSITE.working;
    }
    const int32_t collapsed = 1;
    DRAW_WORKING_SINGLEMOTHERREINSITE(collapsed);

    const qmp::HeadlessGraphics& g = qmp::headless_graphics();
    ASSERT_TRUE(qmp::write_dump(g.current_figure(), nullptr, g.layers(), "groups.txt", error)) << error;
    if (!qmp::render_figure(g.current_figure(), nullptr, g.layers(), "groups.png", error))
      ADD_FAILURE() << "no picture: " << error;
    exported.transcript += "exported: groups.txt\n";
    size_t bars = 0;
    for (const qmp::Entity& e : g.current_figure().entities) bars += e.kind == qmp::EntityKind::Polyline && e.pen.tag >= 100000;
    EXPECT_EQ(bars, 3u) << "one bar for the collapsed group, two for the expanded one";
    EXPECT_EQ(CMOTHERREIN.group(1).drawing_bar, 2) << "the middle piece stands for the group";
    qmp::uninstall_graphics();
    qmtest::reset_module_and_host();
  }
  EXPECT_TRUE(qmtest::dumps_match_reviewed(exported, dir.path(), qmtest::reviewed_dir("working-groups")));
}

}  // namespace
