// Every bar-shape sketch of the schedule in a grid of cells, as the schedule on the drawing (rows 7
// high) and in its viewer (rows 10 high) show them, with the sample sizes of a layout of equal bars
// and of one whose bars change length. Each grid is compared with its reviewed dump; the pictures
// beside the dumps are what a person looked at.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/module_reset.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/shape_grid.h"
#include "fixtures/test_paths.h"
#include "platform/host/figure_dump.h"
#include "platform/host/headless_graphics.h"
#include "platform/render/figure_render.h"

namespace {

TEST(ShapeSketchGrid, EveryShapeAtBothRowHeightsWithAndWithoutAStep) {
  qmtest::ScratchDir dir;
  qmtest::HostRun exported;
  exported.exit_code = 0;
  {
    qmtest::CurrentDir in_project(dir.path());
    struct Grid {
      const char* name;
      float row_height;
      int32_t step;
    } grids[] = {{"rows7", 7.0f, 0}, {"rows7-step", 7.0f, 50}, {"rows10", 10.0f, 0}, {"rows10-step", 10.0f, 50}};
    for (const Grid& grid : grids) {
      qmtest::reset_module_and_host();
      qmp::install_headless_graphics();
      qmp::headless_graphics().reset();
      qmtest::draw_shape_grid(grid.row_height, grid.step);
      const qmp::HeadlessGraphics& g = qmp::headless_graphics();
      std::string error;
      const std::string name = grid.name;
      ASSERT_TRUE(qmp::write_dump(g.current_figure(), nullptr, g.layers(), name + ".txt", error)) << error;
      for (const char* kind : {".png", ".svg"})
        if (!qmp::render_figure(g.current_figure(), nullptr, g.layers(), name + kind, error, 2400))
          ADD_FAILURE() << "no picture " << name << kind << ": " << error;
      exported.transcript += "exported: " + name + ".txt\n";
    }
    qmp::uninstall_graphics();
    qmtest::reset_module_and_host();
  }
  EXPECT_TRUE(qmtest::dumps_match_reviewed(exported, dir.path(), qmtest::reviewed_dir("shape-sketches")));
}

}  // namespace
