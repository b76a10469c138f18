/*
 * Loads the largest-slab fixture, sets the layout state and the rows' and groups' display flags,
 * then draws the working drawing from them. The other two functions count or walk the figure this
 * leaves on screen, so the drawing must come first.
 */
#include "bench/working_drawing_slab.h"

#include "bars/working_notes.h"
#include "base/cfg.h"
#include "base/text_layers.h"
#include "bench/harness.h"
#include "blocks/bar_stores.h"
#include "drawings/working_drawing.h"
#include "fixtures/largest_slab.h"
#include "net/net_levels.h"
#include "platform/host/headless_graphics.h"

namespace qmbench {

void draw_working_drawing_of(double fraction, int32_t labelled) {
  qmtest::load_largest_slab(fraction);
  qm::set_CLAYREIN_defaults();
  qm::ReadDimTextLayerInfo();
  qm::GET_NETLINE_LEFTRIGHT_ELEVATION();
  for (int32_t g = 1; g <= qm::CMOTHERREIN.count; ++g) qm::CMOTHERREIN.group(g).expanded = 1;
  for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
    qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
    r.shown = 1;
    // Slots count from 1: with labelled 2, rows 1 and 2 get the flag and row 3 onward is cleared.
    r.site_label_flag = i <= labelled ? 1 : 0;
  }
  qm::CFG_STOREMODE(1);
  const int32_t whole = 1;
  qm::DRAW_QUILLMAR_WORKINGREINSITE(whole);
}

size_t figure_entities() { return qmp::headless_graphics().current_figure().entities.size(); }

double entity_walk_floor() {
  return best_seconds(3, [] {
    // Declared inside the timed body, so each of the three walks starts from 0.
    int32_t first = 0;
    const int32_t layer = 0, no_tag = -7;
    qm::DEL_OLDSITE_REINFIGURE(first, layer, layer, no_tag);
  });
}

}  // namespace qmbench
