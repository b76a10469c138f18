// Leaving the net page: the edited net merged (what named a line merged away then names the line it
// lives on in), the bars whose bounding net lines were deleted dropped and their layers redrawn, and
// the lines' levels and spans worked out afresh. It sits with the bars
// because it changes them; the net below knows nothing of bars.
#include "bars/net_tidy.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "bars/bar_drawing.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "net/net_display.h"
#include "net/net_levels.h"
#include "net/net_nodes.h"

namespace qm {

void follow_merged_lines(const std::vector<NetLineMerge>& merged) {
  if (merged.empty()) return;
  std::unordered_map<int32_t, int32_t> into;
  for (const NetLineMerge& m : merged) into[m.gone] = m.kept;
  auto live_line_of = [&](int16_t l) {
    int32_t at = l;
    // Each merge frees its second line for good, so a chain ends; the bound only guards a damaged list.
    for (size_t steps = 0; steps <= merged.size(); ++steps) {
      auto next = into.find(at);
      if (next == into.end()) break;
      at = next->second;
    }
    return static_cast<int16_t>(at);
  };
  // A row or group deleted by the bar editor comes back by a resume: it follows the line as well.
  std::vector<bool> undone_bar(kMaxBars + 1, false), undone_group(kMaxBarGroups + 1, false);
  for (int32_t k = 0, n = std::clamp(CEDITSTACK.deleted_bar_count, 0, kEditStackRoom); k < n; ++k) {
    const int32_t item = CEDITSTACK.deleted_bars[k];
    if (item >= 1 && item <= kMaxBars) undone_bar[static_cast<size_t>(item)] = true;
    if (item <= -1 && item >= -kMaxBarGroups) undone_group[static_cast<size_t>(-item)] = true;
  }
  const int32_t bars = std::clamp(CREINSITE.count, 0, kMaxBars);
  for (int32_t i = 1; i <= bars; ++i) {
    REIN_RECORD& bar = CREINSITE.bar(i);
    if ((bar.in_use == 0 && !undone_bar[static_cast<size_t>(i)]) || bar.placement >= 2) continue;
    bar.first_line = live_line_of(bar.first_line);
    bar.second_line = live_line_of(bar.second_line);
  }
  auto follow_list = [&](int16_t& count, int16_t* lines) {
    const int16_t held = std::clamp<int16_t>(count, 0, kMaxGroupNetLines);
    int16_t kept = 0;
    for (int16_t k = 0; k < held; ++k) {
      const int16_t l = live_line_of(lines[k]);
      if (std::find(lines, lines + kept, l) == lines + kept) lines[kept++] = l;
    }
    std::fill(lines + kept, lines + held, int16_t{0});
    count = kept;
  };
  const int32_t groups = std::clamp(CMOTHERREIN.count, 0, kMaxBarGroups);
  for (int32_t g = 1; g <= groups; ++g) {
    MOTHER_RECORD& group = CMOTHERREIN.group(g);
    if (group.in_use == 0 && !undone_group[static_cast<size_t>(g)]) continue;
    follow_list(group.start_count, group.start_lines);
    follow_list(group.end_count, group.end_lines);
    group.start_line = live_line_of(group.start_line);
    group.end_line = live_line_of(group.end_line);
  }
}

void REFORM_NETLINE_INFORMATION() {
  CFG_CLEARPROMPT();
  prompt(GBK("正在处理数据,请稍后!\\"));
  if (CEDITSTACK.net_changed == 1) {
    // Rows whose bounding lines went are freed below and merged lines renumbered, so a deleted row
    // on the bar undo list could be revived between lines that are no longer there.
    CEDITSTACK.deleted_bar_count = 0;
    std::vector<NetLineMerge> merged;
    MERGE_NETLINE(merged);
    follow_merged_lines(merged);
  }

  bool redraw_layer[4] = {};
  int32_t bars = std::clamp(CREINSITE.count, 0, kMaxBars);
  int32_t lines = std::clamp(CNETDATA.netline_count, 0, kMaxNetLines);
  auto line_gone = [&](int16_t l) { return l >= 1 && l <= lines && CNETDATA.line(l).kind == kNetLineFree; };
  for (int32_t i = 1; i <= bars; ++i) {
    REIN_RECORD& bar = CREINSITE.bar(i);
    // Only rows laid between net lines (placement 0 or 1) hang on them; free bars placed by points
    // (2) and the column-bottom bars of the automatic layout (3) stay where they are.
    if (bar.in_use == 0 || bar.placement >= 2) continue;
    if (line_gone(bar.first_line) || line_gone(bar.second_line)) {
      bar.in_use = 0;
      int32_t layer = bar.code % 10;
      redraw_layer[layer == 1 ? 1 : layer == 2 ? 2 : 3] = true;
    }
  }
  for (int32_t layer = 1; layer <= 3; ++layer) {
    if (!redraw_layer[layer]) continue;
    int32_t first = (layer - 1) * 2;  // the X and Y host layers of bar layer 1 top, 2 bottom, 3 middle
    CFG_CLEARLAYER(CLAYREIN.bar_layers[first]);
    CFG_CLEARLAYER(CLAYREIN.bar_layers[first + 1]);
    int32_t which = layer;
    DRAW_QUILLMAR_REIN(which);
  }
  int32_t no_numbers = 0;
  SHOW_CODE(no_numbers);
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  if (CEDITSTACK.net_changed == 1) CFG_REDRAW();
  GET_NETLINE_LEFTRIGHT_ELEVATION();
  SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
  CFG_CLEARPROMPT();
  CEDITSTACK.net_changed = 0;
  CEDITSTACK.deleted_line_count = 0;
}

}  // namespace qm
