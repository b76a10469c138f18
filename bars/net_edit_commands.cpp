// Deleting net lines, choosing main sides, and merging main sides with the bars on them.
#include "bars/net_edit_commands.h"

#include <algorithm>
#include <vector>

#include "bars/net_tidy.h"
#include "bars/netline_picking.h"
#include "base/cfg.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "net/net_display.h"
#include "net/net_main_sides.h"

namespace qm {
namespace {

// Every live line can be picked while this is the current bar code; the net editor leaves it set.
constexpr int32_t kAnyLineCode = 100;
constexpr int32_t kTargetDelete = 3;
constexpr int32_t kTargetSetMainSide = 4;
constexpr int32_t kTargetClearMainSide = 5;

// The lines picked into the start-side list of the layout state, from an empty list.
int32_t pick_lines(int32_t target) {
  CLAYREIN.current_code = kAnyLineCode;
  CFG_CLEARPROMPT();
  CLAYREIN.start_count = 0;
  int32_t status = 0;
  SNAP_SITE_NET(target, CLAYREIN.start_count, CLAYREIN.start_lines, CLAYREIN.ref_node, status);
  return std::clamp(CLAYREIN.start_count, 0, kPickedNetLineRoom);
}

// The highlights of the picked lines removed, and the net drawn afresh in its own colours.
void redraw_net(int32_t picked) {
  for (int32_t k = 0; k < picked; ++k) DRAW_NETLINE(CLAYREIN.start_lines[k], 2, 0);
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  int32_t no_numbers = 0;
  SHOW_CODE(no_numbers);
}

void set_kind_of_picked(int32_t target, int16_t kind) {
  const int32_t picked = pick_lines(target);
  for (int32_t k = 0; k < picked; ++k) {
    const int32_t l = CLAYREIN.start_lines[k];
    if (l >= 1 && l <= kMaxNetLines) CNETDATA.line(l).kind = kind;
  }
  redraw_net(picked);
}

}  // namespace

void DEL_NETLINE() {
  EditSession stack(UndoList::NetLines);
  const int32_t picked = pick_lines(kTargetDelete);
  if (picked > 0) {
    CFG_CLEARPROMPT();
    // A full stack takes no more: the lines picked past its room stay live and drawn.
    for (int32_t k = 0; k < picked; ++k) {
      const int16_t l = CLAYREIN.start_lines[k];
      if (l < 1 || l > kMaxNetLines || !stack.record(l)) break;
      CNETDATA.line(l).kind = kNetLineFree;
    }
  }
  redraw_net(picked);
}

void SET_SPANREIN_NETLINE() { set_kind_of_picked(kTargetSetMainSide, kNetLineMainSide); }

void DEL_SPANREIN_NETLINE() { set_kind_of_picked(kTargetClearMainSide, kNetLineOrdinary); }

void DEL_SPANREIN_NETLINENODE() {
  std::vector<NetLineMerge> merged;
  merge_main_sides_at_picked_nodes(merged);
  follow_merged_lines(merged);
  // The merge counted only the ends of main sides as used; a division later on this visit looks
  // for the nodes of every line.
  SET_NODEUSEFLAG();
}

}  // namespace qm
