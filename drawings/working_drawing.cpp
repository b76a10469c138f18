// Numbering and drawing the whole working drawing: the six numbering passes, the scope's own
// passes that form and draw it, the piece marks of the bar groups, and the check of user numbers.
#include "drawings/working_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bars/bar_drawing.h"
#include "bars/bar_picking.h"
#include "bars/bar_store.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "blocks/param_blocks.h"
#include "blocks/reintable_block.h"
#include "dialogs/prompt_dialogs.h"
#include "drawings/bar_marks.h"
#include "drawings/chair_rows.h"
#include "drawings/working_bar.h"
#include "drawings/working_groups.h"
#include "platform/host/graphics.h"
#include "slabfile/schedule_files.h"

namespace qm {

namespace {

// What DRAW_WORKING_SINGLEREINSITE does with a bar: merge it only, or draw it keyed by its user
// number or by its current mark.
constexpr int32_t kMergeOnly = 0;
constexpr int32_t kUserNumbers = 1;
constexpr int32_t kCurrentMarks = 2;

// The numbering passes in their order: (layer, direction) of top X, top Y, middle X, middle Y,
// bottom X, bottom Y. Pass 7 forms the scope of the drawing, pass 8 forms and draws it.
struct PassScope {
  int32_t layer, direction;
};
constexpr PassScope kNumberingPasses[] = {{kLayerTop, 1}, {kLayerTop, 2},    {kLayerMiddle, 1},
                                          {kLayerMiddle, 2}, {kLayerBottom, 1}, {kLayerBottom, 2}};
constexpr int32_t kLastNumberingPass = 6;
constexpr int32_t kFormingPass = 7;
constexpr int32_t kDrawingPass = 8;

constexpr int32_t kUserNumberConflictPrompt = 20;
constexpr int32_t kPiecesInTenths = 10;   // a group of this many pieces or more counts in hundredths
constexpr int32_t kPiecesInHundredths = 100;  // ... and from this many the marks reach the next group

// Empties the schedule: no rows, and every row's labelled flag and count cleared (with MERGED also
// its count of merged layouts).
void clear_schedule(bool merged) {
  CREINTABLE.row_count = 0;
  for (REINTABLE_ROW& row : CREINTABLE.rows) {
    row.labelled = 0;
    row.bar_count = 0;
    if (merged) row.merged_layouts = 0;
  }
}

// Shown on the drawing, or counted by the statistics although hidden.
bool counted(int32_t drawn) { return drawn != 0 || CLAPPARA.lap_count_switch == 1; }

void form_and_merge(int32_t slot, int32_t state) { form_and_merge_bar(slot, state); }

// The members in use of group G, in slot order.
std::vector<int32_t> members_of(int32_t g) {
  std::vector<int32_t> out;
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use == 1 && r.group == g) out.push_back(i);
  }
  return out;
}

// One pass over the separate bars of the pass's scope.
void number_separate_bars(int32_t state) {
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1 || r.shown == 0 || !counted(r.drawn) || !in_drawing_scope(r.code, r.angle)) continue;
    form_and_merge(i, state);
  }
}

// One pass over the collapsed groups of the pass's scope: in the numbering passes each takes the
// next group number G and its members the piece marks under it; the drawing pass draws it when STATE
// draws (under user numbers the first drawing pass only merges, and the second draws: drawn in both,
// every collapsed group lay twice in the figure).
void number_groups(int32_t pass, int32_t state, float& g) {
  for (int32_t k = 1, n = bar_group_limit(); k <= n; ++k) {
    MOTHER_RECORD& m = CMOTHERREIN.group(k);
    if (m.expanded != 0 || m.in_use != 1 || !counted(m.drawn) || !in_drawing_scope(m.code, m.angle)) continue;
    const std::vector<int32_t> members = members_of(k);
    // A group is dropped only when no member is left: members that have no piece number yet (none
    // was ever numbered in a collapsed group) still stand, under the plain group number.
    if (members.empty()) {
      m.in_use = 0;
      continue;
    }
    float pmax = 0.0f;
    for (int32_t slot : members) pmax = std::max(pmax, CREINSITE.bar(slot).mark);
    if (pass <= kLastNumberingPass) {
      g += 1.0f;
      m.mark = g;
      if (pmax >= kPiecesInHundredths)
        prompt(GBK("警告: 钢筋组的分段数超过99, 分段编号与下一组编号重叠 !\\"));
    }
    const float f = pmax < kPiecesInTenths ? 0.1f : 0.01f;
    for (int32_t slot : members) {
      REIN_RECORD& r = CREINSITE.bar(slot);
      if (pass <= kLastNumberingPass) r.drawing_number = pmax < 2.0f ? m.mark : m.mark + f * r.mark;
      form_and_merge(slot, kMergeOnly);
    }
    if (pass == kDrawingPass && state != kMergeOnly) DRAW_WORKING_SINGLEMOTHERREINSITE(k);
  }
}

// The two bars of the first conflict highlighted while the prompt lists every conflicting number.
void show_user_number_conflicts(int32_t n, int32_t (&numbers)[kMaxSameNumberConflicts],
                                const int16_t (&pairs)[kMaxSameNumberConflicts][2]) {
  CFG_STOREMODE(0);
  int16_t list[2] = {pairs[0][0], pairs[0][1]};
  int16_t kinds[2] = {kPickedBar, kPickedBar};
  const int32_t view = kViewWorkingDrawing;
  CLAYREIN.picked_bar_count = 2;
  SHOW_SNAPREIN(list, kinds, view);
  int32_t code = kUserNumberConflictPrompt, count = n;
  DLG_PROMPT(code, numbers, count);
  list[0] = static_cast<int16_t>(-pairs[0][0]);
  list[1] = static_cast<int16_t>(-pairs[0][1]);
  CLAYREIN.picked_bar_count = 2;
  SHOW_SNAPREIN(list, kinds, view);
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
}

// The switch, the scopes and the store mode of the caller, given back however the drawing ends.
class KeptSettings {
 public:
  KeptSettings()
      : switch_(CREINPARA.marks_by_user), layer_(CLAYREIN.drawing_scope), direction_(CLAYREIN.direction_filter) {
    CFG_STOREMODE(store_);
  }
  ~KeptSettings() {
    if (store_ != qmp::kReadBack) CFG_STOREMODE(store_);
    CLAYREIN.direction_filter = direction_;
    CLAYREIN.drawing_scope = layer_;
    CREINPARA.marks_by_user = switch_;
    CFG_LAYERONOFF(CLAYREIN.hidden_layer, 0);
  }
  KeptSettings(const KeptSettings&) = delete;
  KeptSettings& operator=(const KeptSettings&) = delete;

  int32_t user_numbers() const { return switch_; }
  int32_t layer() const { return layer_; }
  int32_t direction() const { return direction_; }

 private:
  int32_t store_ = qmp::kReadBack;
  int32_t switch_, layer_, direction_;
};

}  // namespace

bool in_drawing_scope(int32_t code, int32_t angle) {
  const int32_t layer = CLAYREIN.drawing_scope, direction = CLAYREIN.direction_filter;
  if (layer != 0 && code % 10 != layer) return false;
  return direction == 0 || direction_of_angle(angle) == direction;
}

void DRAW_QUILLMAR_WORKINGREINSITE(const int32_t& all) {
  if (CREINSITE.count == 0) {
    step_prompt(GBK("警告: 无钢筋信息!\\"));
    return;
  }
  // Whichever way the drawing ends, the engineer's user-numbers switch comes back with the scopes:
  // numbering only (the section command, the crack check) ends before the regime's last step, which
  // alone gave the switch back.
  const KeptSettings kept;
  CFG_STOREMODE(1);
  if (all != 0) {
    for (const LAYER_RECORD& layer : CREINPARA.layers) CFG_CLEARLAYER(layer.number);
    CFG_CLEARLAYER(CLAYREIN.hidden_layer);
    CFG_REDRAW();
  }

  CREINPARA.marks_by_user = 0;
  int32_t state = kMergeOnly;
  int32_t conflicts = 0;
  int32_t numbers[kMaxSameNumberConflicts] = {};
  int16_t pairs[kMaxSameNumberConflicts][2] = {};
  int32_t pass = 0;
  bool restarted = false;

  for (;;) {
    // The piece numbers of the groups: worked out at the start only. At the restart of user numbers
    // the switch is already the engineer's 1, under which every member keeps the mark it has, and
    // the kinds would be read from those piece marks: every piece of a group would become piece 1.
    if (CDRAWPARA.bar_command_switch == 0 && !restarted) MERGE_MOTHERREINCODE();
    clear_schedule(false);
    for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
      REIN_RECORD& r = CREINSITE.bar(i);
      if (r.shown != 0) r.drawing_number = 0.0f;
    }

    for (;;) {
      ++pass;
      if (pass == kFormingPass && all == 0) return;
      if (pass <= kLastNumberingPass) {
        CLAYREIN.drawing_scope = kNumberingPasses[pass - 1].layer;
        CLAYREIN.direction_filter = kNumberingPasses[pass - 1].direction;
      } else if (pass == kFormingPass) {
        CLAYREIN.drawing_scope = kept.layer();
        CLAYREIN.direction_filter = kept.direction();
        if (kept.user_numbers() == 0) {
          CREINPARA.marks_by_user = 1;
          state = kCurrentMarks;
        }
      }
      if (pass > kLastNumberingPass) clear_schedule(true);

      // The forming pass of automatic marks draws nothing: the drawing pass draws the same bars
      // again, and drawn twice every separate bar would lie twice in the figure.
      const bool forming_only = pass == kFormingPass && kept.user_numbers() == 0;
      number_separate_bars(forming_only ? kMergeOnly : state);

      int32_t largest = 0;
      GET_MAXREINCODE(largest);
      float g = static_cast<float>(largest);
      const int32_t switch_before = CREINPARA.marks_by_user;
      CREINPARA.marks_by_user = 1;
      number_groups(pass, state, g);
      CREINPARA.marks_by_user = switch_before;

      if (pass == kLastNumberingPass || (pass == kDrawingPass && (CLAYREIN.drawing_scope == 0 ||
                                                                   CLAYREIN.drawing_scope == kLayerTop)))
        FORM_MADENG_LINKREIN(state);
      if (pass >= kDrawingPass) break;
    }

    CREINPARA.marks_by_user = kept.user_numbers();
    if (state != kMergeOnly) break;
    // User numbers: the automatic marks just made tell which bars of one number differ in kind; then
    // the drawing pass once more, with the engineer's numbers.
    CHECK_SAMECODE_NOTSIZE(conflicts, numbers, pairs);
    state = kUserNumbers;
    pass = kFormingPass;
    restarted = true;
  }
  if (conflicts > 0) show_user_number_conflicts(conflicts, numbers, pairs);
  int32_t whole_drawing = 1;
  WRITE_REINTABLEDATA(whole_drawing);
}

void MERGE_MOTHERREINCODE() {
  clear_schedule(false);
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use == 1 && r.shown == 0) form_and_merge(i, kMergeOnly);
  }
  for (int32_t k = 1, n = bar_group_limit(); k <= n; ++k) {
    const MOTHER_RECORD& m = CMOTHERREIN.group(k);
    if (m.expanded == 1 || m.in_use != 1) continue;
    const std::vector<int32_t> members = members_of(k);
    std::vector<int64_t> kinds;
    for (int32_t slot : members) kinds.push_back(std::llround(CREINSITE.bar(slot).drawing_number));
    std::vector<bool> done(members.size(), false);
    int32_t piece = 0;
    for (size_t a = 0; a < members.size(); ++a) {
      if (done[a]) continue;
      ++piece;
      for (size_t b = a; b < members.size(); ++b) {
        if (done[b] || kinds[b] != kinds[a]) continue;
        done[b] = true;
        CREINSITE.bar(members[b]).mark = static_cast<float>(piece);
      }
    }
  }
}

void form_and_merge_bar(int32_t slot, int32_t state) {
  CREINSITE.working = CREINSITE.bar(slot);
  FORM_SINGLE_REINDATA();
  CREINSITE.bar(slot) = CREINSITE.working;
  const int32_t set = CREINSITE.working.second_site_flag;
  DRAW_WORKING_SINGLEREINSITE(slot, set, state);
}

}  // namespace qm
