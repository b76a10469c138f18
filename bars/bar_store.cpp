// The bar store's slot rules and row joining, and the store side of the bar-group rules.
#include "bars/bar_store.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/data_blocks.h"
#include "blocks/net_data.h"
#include "blocks/reintable_block.h"

namespace qm {

namespace {

// Rows join when the new row's first bar lies within this many millimetres of one spacing from the
// candidate's bars, in the rounded perpendicular distance and, for a negative spacing, in x and y.
constexpr int32_t kJoinTolerance = 2;
constexpr float kJoinSideTolerance = 2.0f;

void drop_undo_entries_naming(int32_t slot) {
  int32_t n = std::clamp(CEDITSTACK.deleted_bar_count, 0, kEditStackRoom);
  int32_t kept = 0;
  for (int32_t i = 0; i < n; ++i)
    if (CEDITSTACK.deleted_bars[i] != slot) CEDITSTACK.deleted_bars[kept++] = CEDITSTACK.deleted_bars[i];
  CEDITSTACK.deleted_bar_count = kept;
}

// The new number of slot s once the slots flagged in `removed` have left the store (0: it left).
class SlotRenumbering {
 public:
  explicit SlotRenumbering(const std::vector<bool>& removed) : below_(removed.size() + 1, 0), removed_(removed) {
    for (std::size_t s = 1; s < removed.size(); ++s) below_[s + 1] = below_[s] + (removed[s] ? 1 : 0);
  }
  // A slot above the scanned rows (a damaged list) drops by all the removed ones.
  int32_t operator()(int32_t s) const {
    if (s < 1) return s;
    if (static_cast<std::size_t>(s) >= removed_.size()) return s - below_.back();
    if (removed_[static_cast<std::size_t>(s)]) return 0;
    return s - below_[static_cast<std::size_t>(s)];
  }

 private:
  std::vector<int32_t> below_;  // removed slots below s
  const std::vector<bool>& removed_;
};

// Renumbers the laid-bar entries of a list (kind 0, or every entry when there are no kinds); an entry
// whose row left the store is taken out of the list together with its kind.
void renumber_list(int16_t* numbers, int16_t* kinds, int32_t& count, const SlotRenumbering& renumber) {
  int32_t n = std::clamp(count, 0, kEditStackRoom);
  int32_t kept = 0;
  for (int32_t i = 0; i < n; ++i) {
    int32_t v = numbers[i];
    if (kinds == nullptr || kinds[i] == 0) {
      int32_t moved = renumber(std::abs(v));
      if (moved == 0) continue;
      v = v < 0 ? -moved : moved;
    }
    numbers[kept] = static_cast<int16_t>(v);
    if (kinds != nullptr) kinds[kept] = kinds[i];
    ++kept;
  }
  count = kept;
}

void renumber_undo_list(const SlotRenumbering& renumber) {
  int32_t n = std::clamp(CEDITSTACK.deleted_bar_count, 0, kEditStackRoom);
  int32_t kept = 0;
  for (int32_t i = 0; i < n; ++i) {
    int32_t v = CEDITSTACK.deleted_bars[i];
    if (v > 0) {  // a laid bar; a negative entry is a group number, which never moves
      v = renumber(v);
      if (v == 0) continue;
    }
    CEDITSTACK.deleted_bars[kept++] = static_cast<int16_t>(v);
  }
  CEDITSTACK.deleted_bar_count = kept;
}

bool group_in_range(int32_t g) { return g >= 1 && g <= kMaxBarGroups; }

}  // namespace

int32_t bar_slot_limit() { return std::clamp(CREINSITE.count, 0, kMaxBars); }
int32_t bar_group_limit() { return std::clamp(CMOTHERREIN.count, 0, kMaxBarGroups); }

namespace {
// How many rows the store has refused a slot since the library was loaded: a command that lays a
// whole item again can tell whether the item came back whole.
int32_t refused_slots = 0;
const ModuleStatePiece kRefusedSlotsPiece("refused bar slots", [] { refused_slots = 0; });
}  // namespace

int32_t bar_slots_refused() { return refused_slots; }

void GET_REIN_SITENO(int32_t& n) {
  n = 0;
  if (CREINSITE.count < kMaxBars) {
    CREINSITE.count = std::max(CREINSITE.count, 0) + 1;
    n = CREINSITE.count;
  } else {
    for (int32_t i = 1; i <= kMaxBars && n == 0; ++i)
      if (CREINSITE.bar(i).in_use == 0) n = i;
  }
  if (n == 0) {
    ++refused_slots;
    prompt(GBK("警告：存放布置钢筋信息的空间已满 3000 !\\"));
    return;
  }
  drop_undo_entries_naming(n);
}

void CHECK_IDLESPACE(int32_t& ok) {
  bool bar_free = CREINSITE.count < kMaxBars;
  for (int32_t i = 1; i <= kMaxBars && !bar_free; ++i) bar_free = CREINSITE.bar(i).in_use == 0;
  bool group_free = CMOTHERREIN.count < kMaxBarGroups;
  for (int32_t g = 1; g <= kMaxBarGroups && !group_free; ++g) group_free = CMOTHERREIN.group(g).in_use == 0;
  ok = bar_free && group_free ? 1 : 0;
}

void MERGE_REINSITE() {
  REIN_RECORD& w = CREINSITE.working;
  w.in_use = 1;
  if (CLAYREIN.merge_switch == 0) return;
  const int32_t s = w.spacing;
  float* wp = w.site_points;
  const float wx = site_start_x(wp, kSiteFirst), wy = site_start_y(wp, kSiteFirst);
  for (int32_t i = 1, rows = bar_slot_limit(); i <= rows; ++i) {
    REIN_RECORD& c = CREINSITE.bar(i);
    if (c.in_use != 1 || c.diameter != w.diameter || c.first_line != w.first_line ||
        c.second_line != w.second_line || c.angle != w.angle || c.ref_node != w.ref_node ||
        c.grade != w.grade || c.code != w.code || c.spacing != std::abs(s))
      continue;
    float* cp = c.site_points;
    float d = 0.0f, fx = 0.0f, fy = 0.0f;
    GET_POINTTOLINEDST(site_start_x(cp, kSiteFirst), site_start_y(cp, kSiteFirst), site_end_x(cp, kSiteFirst),
                       site_end_y(cp, kSiteFirst), wx, wy, d, fx, fy);
    const int32_t r = static_cast<int32_t>(std::lround(d));
    bool joins = false;
    if (s > 0) {
      joins = std::abs(r - int32_t{c.bar_count} * s) <= kJoinTolerance;
    } else if (s < 0) {
      const double a = (w.angle * 0.01 - 90.0) * M_PI / 180.0;
      const float tx = fx - static_cast<float>(s * std::cos(a)), ty = fy - static_cast<float>(s * std::sin(a));
      const bool before_first = std::fabs(wx - tx) <= kJoinSideTolerance && std::fabs(wy - ty) <= kJoinSideTolerance;
      joins = std::abs((before_first ? -r : r) - s) <= kJoinTolerance;
    }
    if (!joins) continue;
    c.site_formed = 0;
    c.bar_count = static_cast<int16_t>(c.bar_count + w.bar_count);
    if (s < 0) c.offset += s * int32_t{w.bar_count};
    w.in_use = 0;
    return;
  }
}

void CHECK_DELREINNO(const int32_t& mode, const int32_t& k, int32_t& row) {
  int32_t answer = 0;
  if (mode == 1) {
    const REIN_RECORD& w = CREINSITE.working;
    int32_t n = std::clamp<int32_t>(w.left_out_count, 0, kMaxLeftOutBars);
    for (int32_t i = 0; i < n && answer == 0; ++i) answer = w.left_out[i] == k ? 1 : 0;
  } else if (row >= 1 && row <= kMaxReinTableRows) {
    // The row may come from a damaged schedule file: its count is never trusted past its 100 places.
    const REINTABLE_ROW& r = CREINTABLE.row(row);
    int32_t n = std::clamp<int32_t>(r.deducted_count, 0, 100);
    for (int32_t i = 0; i < n && answer == 0; ++i) answer = r.deducted[i] == k ? 1 : 0;
  }
  row = answer;
}

void delete_bar_group(int32_t g, std::span<const SlotList> held) {
  if (!group_in_range(g)) return;
  CMOTHERREIN.group(g).in_use = 0;
  const int32_t rows = bar_slot_limit();
  std::vector<bool> removed(static_cast<std::size_t>(rows) + 1, false);
  int32_t removed_count = 0;
  for (int32_t i = 1; i <= rows; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.group == g && r.in_use == 0) {
      removed[static_cast<std::size_t>(i)] = true;
      ++removed_count;
    }
  }
  if (removed_count > 0) {
    int32_t to = 1;
    for (int32_t i = 1; i <= rows; ++i) {
      if (removed[static_cast<std::size_t>(i)]) continue;
      if (to != i) CREINSITE.bar(to) = CREINSITE.bar(i);
      ++to;
    }
    for (int32_t i = to; i <= rows; ++i) std::memset(&CREINSITE.bar(i), 0, sizeof(REIN_RECORD));
    CREINSITE.count = rows - removed_count;
    const SlotRenumbering renumber(removed);
    renumber_undo_list(renumber);
    renumber_list(CEDITSTACK.picked_first, CEDITSTACK.picked_second, CLAYREIN.picked_bar_count, renumber);
    for (const SlotList& l : held) renumber_list(l.numbers, l.kinds, *l.count, renumber);
  }
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i)
    if (CREINSITE.bar(i).group == g) CREINSITE.bar(i).in_use = 0;
}

void resume_bar_group(int32_t g) {
  if (!group_in_range(g)) return;
  CMOTHERREIN.group(g).in_use = 1;
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i)
    if (CREINSITE.bar(i).group == g) CREINSITE.bar(i).in_use = 1;
}

void set_bar_group_expanded(int32_t g, int8_t expanded) {
  if (!group_in_range(g)) return;
  CMOTHERREIN.group(g).expanded = expanded;
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i)
    if (CREINSITE.bar(i).group == g) CREINSITE.bar(i).shown = expanded;
}

void copy_group_display_mode(int32_t g) {
  if (!group_in_range(g)) return;
  const int8_t mode = CMOTHERREIN.group(g).display_mode;
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i)
    if (CREINSITE.bar(i).group == g) CREINSITE.bar(i).display_mode = mode;
}

}  // namespace qm
