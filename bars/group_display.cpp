// Expanded and retracted bar groups: the choices of the per-layer command, its pick-and-switch loop,
// and the switch of every group at once. Each switch decides per group first and then goes once over
// the rows, so that switching every group of the largest slab costs one pass over the rows.
#include "bars/group_display.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bars/bar_drawing.h"
#include "bars/bar_picking.h"
#include "bars/bar_store.h"
#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/display_dialogs.h"

namespace qm {
namespace {

// The choices of the dialog, kept in the layout state.
constexpr int32_t kExpandAll = 0;
constexpr int32_t kRetractAll = 1;
constexpr int32_t kPickToSwitch = 2;
constexpr int32_t kSwitchTarget = 16;  // the pick of bars to switch between expanded and retracted
constexpr int8_t kRetracted = 0;
constexpr int8_t kExpanded = 1;

enum class Change : int8_t { None, Retract, Expand };

// What a switch does to each group, indexed by group number (0 unused).
using Changes = std::vector<Change>;

Changes no_changes() { return Changes(static_cast<size_t>(bar_group_limit()) + 1, Change::None); }

// A group between exactly one start-side and one end-side line stays expanded when groups are
// retracted all at once.
bool between_single_lines(const MOTHER_RECORD& m) { return m.start_count == 1 && m.end_count == 1; }

bool expanded(const MOTHER_RECORD& m) { return m.expanded == kExpanded; }

// Applies the changes: a retracted group's rows in use are no longer shown; an expanded group's rows
// in use are shown and their site is formed again by the working drawing. With FREE_UNCARRIED a
// retracted group that no row in use carries is freed.
void apply(const Changes& changes, bool free_uncarried) {
  const int32_t groups = static_cast<int32_t>(changes.size()) - 1;
  std::vector<bool> carried(changes.size(), false);
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1 || r.group < 1 || r.group > groups) continue;
    const size_t g = static_cast<size_t>(r.group);
    carried[g] = true;
    if (changes[g] == Change::Retract) {
      r.shown = 0;
    } else if (changes[g] == Change::Expand) {
      r.shown = 1;
      r.site_formed = 0;
      r.second_site_flag = 0;
    }
  }
  for (int32_t g = 1; g <= groups; ++g) {
    const Change c = changes[static_cast<size_t>(g)];
    if (c == Change::None) continue;
    MOTHER_RECORD& m = CMOTHERREIN.group(g);
    m.expanded = c == Change::Retract ? kRetracted : kExpanded;
    if (free_uncarried && c == Change::Retract && !carried[static_cast<size_t>(g)]) m.in_use = 0;
  }
}

// The two host layers (X and Y) of bar layer LAYER (of a bar code its last digit).
void clear_bar_layer(int32_t layer) {
  const int32_t code = layer % 10, page = 1;
  for (const int32_t dir : {1, 2}) {
    int32_t bar_colour = 0, bar_layer = 0, label_colour = 0, label_layer = 0;
    GET_DRAWREIN_LAYERNO(code, dir, bar_colour, bar_layer, label_colour, label_layer, page);
    CFG_CLEARLAYER(bar_layer);
  }
}

// The groups of the picks, each once, in the order first met: a picked group itself, a picked row its
// group. A row of no group (a free bar), or of a group outside the store or not in use, gives none.
std::vector<int32_t> groups_of_picks(const int16_t* list, const int16_t* kinds, int32_t n) {
  std::vector<int32_t> groups;
  const int32_t limit = bar_group_limit();
  for (int32_t k = 0; k < n; ++k) {
    const int32_t item = list[k];
    if (item <= 0) continue;
    int32_t g = 0;
    if (kinds[k] != kPickedBar) {
      g = item;
    } else if (item <= kMaxBars) {
      g = CREINSITE.bar(item).group;
    }
    if (g < 1 || g > limit || CMOTHERREIN.group(g).in_use != 1) continue;
    if (std::find(groups.begin(), groups.end(), g) == groups.end()) groups.push_back(g);
  }
  return groups;
}

// Every through-bar group in use and expanded, but those between single lines, to be retracted.
Changes through_groups_to_retract() {
  Changes changes = no_changes();
  for (int32_t g = 1, n = bar_group_limit(); g <= n; ++g) {
    const MOTHER_RECORD& m = CMOTHERREIN.group(g);
    if (m.in_use == 1 && expanded(m) && m.code <= 10 && !between_single_lines(m))
      changes[static_cast<size_t>(g)] = Change::Retract;
  }
  return changes;
}

}  // namespace

void retract_through_groups() {
  const bool free_uncarried = true;
  apply(through_groups_to_retract(), free_uncarried);
}

void EXPAND_RETRACT_REIN(const int32_t& layer) {
  int32_t ok = 0;
  DLG_EXPAND_RETRACT(CLAYREIN.expand_state, ok);
  if (ok != 1) return;
  const int32_t choice = CLAYREIN.expand_state;
  if (choice == kPickToSwitch) {
    CHOOSE_EXPAND_RETRACT_REIN(layer);
    return;
  }
  if (choice != kExpandAll && choice != kRetractAll) return;
  Changes changes = no_changes();
  const int32_t wanted = layer % 10;
  for (int32_t g = 1, n = bar_group_limit(); g <= n; ++g) {
    const MOTHER_RECORD& m = CMOTHERREIN.group(g);
    if (m.in_use != 1 || m.code % 10 != wanted) continue;
    // Retracting all takes every kind of group of the layer, support groups too ("QM_REINSTATUS" and
    // the automatic layout retract only through-bar groups), as each command's rule has it.
    if (choice == kRetractAll && expanded(m) && !between_single_lines(m)) changes[static_cast<size_t>(g)] = Change::Retract;
    if (choice == kExpandAll && !expanded(m)) changes[static_cast<size_t>(g)] = Change::Expand;
  }
  const bool free_uncarried = true;
  apply(changes, free_uncarried);
  clear_bar_layer(layer);
  CFG_REDRAW();
  DRAW_QUILLMAR_REIN(layer);
}

void CHOOSE_EXPAND_RETRACT_REIN(const int32_t& layer) {
  std::vector<int16_t> list(kPickListRoom), kinds(kPickListRoom);
  std::vector<float> points(2 * static_cast<size_t>(kPickListRoom));
  for (;;) {
    int32_t status = 0;
    SNAP_REIN(kSwitchTarget, layer, list.data(), kinds.data(), points.data(), status);
    const int32_t n = std::clamp(CLAYREIN.picked_bar_count, 0, kPickListRoom);
    // The picks lose their highlight through the editor's picked list, which the highlighting empties
    // again.
    show_picks_unpicked(list.data(), kinds.data(), n, CEDITSTACK.picked_first, CEDITSTACK.picked_second, kViewBarPages);
    CFG_CLEARLAYER(CLAYREIN.highlight_layer);

    const std::vector<int32_t> groups = groups_of_picks(list.data(), kinds.data(), n);
    if (groups.empty()) return;
    Changes changes = no_changes();
    for (const int32_t g : groups)
      changes[static_cast<size_t>(g)] = expanded(CMOTHERREIN.group(g)) ? Change::Retract : Change::Expand;
    const bool free_uncarried = false;
    apply(changes, free_uncarried);
    clear_bar_layer(layer);
    DRAW_QUILLMAR_REIN(layer);
    CFG_REDRAW();
  }
}

void SHOW_QUILLMAR_REIN() {
  const bool retract = CLAYREIN.expand_state != kRetractAll;
  CLAYREIN.expand_state = retract ? kRetractAll : kExpandAll;
  // Only through-bar groups are retracted here; every group is expanded.
  Changes changes = retract ? through_groups_to_retract() : no_changes();
  for (int32_t g = 1, n = bar_group_limit(); g <= n && !retract; ++g) {
    const MOTHER_RECORD& m = CMOTHERREIN.group(g);
    if (m.in_use == 1 && !expanded(m)) changes[static_cast<size_t>(g)] = Change::Expand;
  }
  const bool free_uncarried = true;
  apply(changes, free_uncarried);
  for (const LAYER_RECORD& record : CREINPARA.layers) CFG_CLEARLAYER(record.number);
  for (const int32_t host_layer : CLAYREIN.bar_layers) CFG_CLEARLAYER(host_layer);
  CLAYREIN.colour_switch = 1;
  for (const int32_t layer : {kLayerTop, kLayerMiddle, kLayerBottom}) DRAW_QUILLMAR_REIN(layer);
  CFG_REDRAW();
}

}  // namespace qm
