// The copy of a laid bar or bar group into the layout state.
#include "bars/bar_copy.h"

#include <vector>

#include "bars/bar_picking.h"
#include "bars/end_sizes.h"
#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"

namespace qm {
namespace {

constexpr int32_t kCopyTarget = 3;
constexpr int32_t kEveryLayer = 0;

// The code's range picks the kind: 7 gives through, 14 support, 20 and above free.
int32_t kind_of_code(int32_t code) {
  if (code < 10) return kCopiedThrough;
  if (code < 20) return kCopiedSupport;
  return kCopiedFree;
}

// The values the copy takes, from a row or a group alike.
template <typename Item>
void load(const Item& item) {
  LayReinBlock& s = CLAYREIN;
  s.grade = item.grade;
  s.diameter = item.diameter;
  s.spacing = item.spacing;
  s.bar_count = item.bar_count;
  s.offset = item.offset;
  s.group_mark = item.mark;
  take_end_sizes(item.start_end, item.start_angles, item.far_end, item.far_angles);
  // Items hold the angle as hundredths, so 4500 becomes 45.0 in the layout state.
  s.angle = static_cast<float>(item.angle * 0.01);
  s.support_values[0] = 0;
  s.support_values[1] = 0;
  s.current_group = 0;
}

}  // namespace

void COPY_QUILLMAR_REIN(int32_t& code, int32_t& kind) {
  CFG_CLEARPROMPT();
  CFG_CLEARINPUT();
  // Set before the pick, so that each early return below reports nothing copied and leaves the
  // caller's code as it was.
  kind = kCopiedNothing;
  int16_t* list = CEDITSTACK.picked_first;
  int16_t* kinds = CEDITSTACK.picked_second;
  std::vector<float> points(2 * static_cast<size_t>(kPickListRoom));
  int32_t status = 0;
  SNAP_REIN(kCopyTarget, kEveryLayer, list, kinds, points.data(), status);
  if (CLAYREIN.picked_bar_count < 1) return;
  // Only the first entry is copied, even if the pick listed more; its kind decides which store the
  // number indexes.
  const int32_t n = list[0];
  if (kinds[0] == kPickedBar) {
    // Numbers start at 1; one outside the store ends the copy before load has changed the layout
    // state.
    if (n < 1 || n > kMaxBars) return;
    const REIN_RECORD& r = CREINSITE.bar(n);
    load(r);
    code = r.code;
  } else {
    if (n < 1 || n > kMaxBarGroups) return;
    const MOTHER_RECORD& m = CMOTHERREIN.group(n);
    load(m);
    code = m.code;
  }
  kind = kind_of_code(code);
}

}  // namespace qm
