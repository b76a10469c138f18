// The edit commands of the computed-bar page.
#include "bars/calc_edit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "bars/calc_picking.h"
#include "base/cfg.h"
#include "base/messages.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "dialogs/calc_edit_dialogs.h"
#include "net/calc_display.h"
#include "net/calc_edit.h"
#include "net/calc_import.h"

namespace qm {
namespace {

// The count is clamped to the room of the pick list, so a loop over the picks cannot run past its
// end.
int32_t pick_count() { return std::clamp(CLAYREIN.picked_bar_count, 0, kEditStackRoom); }
int16_t* pick_list() { return CEDITSTACK.picked_first; }

// Steps 1 to 4 of every edit command: false (with the message) when the store is empty.
bool open_edit(int32_t store_count, int32_t message, int32_t& shown) {
  if (store_count <= 0) {
    int32_t code = message;
    ShowMessageByCode(code);
    return false;
  }
  // The items must be on screen before they can be picked, so a switched-off display is turned on
  // and drawn first.
  if (shown == 0) {
    shown = 1;
    SHOW_CALCREINDATA();
  }
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  CFG_REDRAW();
  CFG_CLEARPROMPT();
  CFG_CLEARINPUT();
  return true;
}

// Steps 5 to 8: pick, highlight, edit the picks, redraw; until the picking ends.
template <class Picker, class Edit>
void edit_loop(Picker picker, int32_t code, void (*highlight)(), Edit&& edit) {
  // Only an empty pick with status -1 leaves the loop; an empty pick with another status asks
  // again. A return inside the edit lambda ends just that edit, so the highlight is still cleared
  // and the data redrawn after a Cancel.
  for (;;) {
    int32_t status = 0;
    picker(code, CLAYREIN.picked_bar_count, pick_list(), status);
    if (pick_count() == 0) {
      if (status == -1) return;
      continue;
    }
    CFG_CLEARPROMPT();
    highlight();
    edit();
    CFG_CLEARLAYER(CLAYREIN.highlight_layer);
    CNETDATA.computed_region_word = 0;
    SHOW_CALCREINDATA();
    CFG_REDRAW();
  }
}

template <class Write>
void for_picks(int32_t room, Write&& write) {
  // Numbers in the list are 1-based. Zero, negative and too large entries are skipped, so the
  // writers can index with i - 1 without a check of their own.
  for (int32_t k = 0, n = pick_count(); k < n; ++k) {
    const int32_t i = pick_list()[k];
    if (i >= 1 && i <= room) write(i);
  }
}

// The net-node flags as the region command found them, put back however it ends; meanwhile the end
// nodes of the live net lines are the ones a moved corner snaps to.
class NetNodeFlags {
 public:
  // The member initialiser copies the flags before the constructor body overwrites them; flagging
  // first would save the wrong state.
  NetNodeFlags() : saved_(CNETDATA.node_used, CNETDATA.node_used + kMaxNetNodes) { flag_live_net_nodes(CNETDATA.node_used); }
  ~NetNodeFlags() { std::copy(saved_.begin(), saved_.end(), CNETDATA.node_used); }
  // A copied object would write the saved flags back a second time when it is destroyed, so
  // copying is ruled out.
  NetNodeFlags(const NetNodeFlags&) = delete;
  NetNodeFlags& operator=(const NetNodeFlags&) = delete;

 private:
  std::vector<int32_t> saved_;
};

}  // namespace

void MODIFY_CALC_REGIONREIN() {
  // An empty store is answered here, before the flag object exists, so the net-node flags are not
  // touched in that case.
  if (CCALCREIN.region_count <= 0) {
    int32_t code = 13;
    ShowMessageByCode(code);
    return;
  }
  // This must stay a named local: its destructor puts the flags back on each return below, and an
  // unnamed temporary would do so at once, before the first pick.
  const NetNodeFlags flags;
  if (!open_edit(CCALCREIN.region_count, 13, CLAYREIN.regions_shown)) return;
  // Both flags outlive a single pick, so what the dialog leaves in them is the starting state for
  // the next one. The angle flag is set afresh each time.
  int32_t ftop = 1, fbottom = 1;
  edit_loop(SNAP_REGIONSITE, 10, SHOW_SELECTREGION, [&] {
    const int32_t picks = pick_count();
    const int32_t first = pick_list()[0];
    if (first < 1 || first > kMaxCalcRegions) return;
    int32_t fangle = picks == 1 ? 1 : 0;
    // A copy by value, since r below refers to the live record and would show the moved corners.
    const REGIONREIN_RECORD kept = CCALCREIN.regions[first - 1];
    const REGIONREIN_RECORD& r = CCALCREIN.regions[first - 1];
    int32_t tl = r.layer_counts[0], td = r.diameters[0], ts = r.spacings[0];
    int32_t bl = r.layer_counts[1], bd = r.diameters[1], bs = r.spacings[1];
    // Stored hundredths become degrees for the dialog: 4550 is shown as 45.5.
    float angle = static_cast<float>(r.angle) / 100.0f;
    int32_t ok = 0;
    DLG_EDIT_REGIONREIN(ftop, fbottom, fangle, tl, td, ts, bl, bd, bs, angle, picks, CLAYREIN.region_direction, ok,
                        SHOW_MODIFY_CALCREGIONREIN, MODI_REGIONREIN_NODE);
    if (ok != 1) {
      // The corner moves changed the store directly: Cancel puts the corners back.
      if (picks == 1) {
        CCALCREIN.regions[first - 1].corner_count = kept.corner_count;
        std::memcpy(CCALCREIN.regions[first - 1].corners, kept.corners, sizeof kept.corners);
      }
      return;
    }
    // The dialog was filled from the first pick, but its values go to all valid picks; the flags
    // tell write_region_values which groups to take.
    for_picks(kMaxCalcRegions, [&](int32_t i) { write_region_values(i, ftop, fbottom, fangle, tl, td, ts, bl, bd, bs, angle); });
  });
}

void MODIFY_CALC_SIDEREIN() {
  if (!open_edit(CCALCREIN.support_count, 12, CLAYREIN.supports_shown)) return;
  int32_t fbars = 1, flengths = 1;
  edit_loop(SNAP_SIDESITE, 8, SHOW_SELECTSIDE, [&] {
    const int32_t first = pick_list()[0];
    if (first < 1 || first > kMaxCalcSupports) return;
    const SIDEREIN_RECORD& r = CCALCREIN.supports[first - 1];
    // The dialog works on local copies, so the store keeps its old values until OK.
    int32_t d = r.diameter, s = r.spacing, left = r.left_length, right = r.right_length, ok = 0;
    DLG_EDIT_SIDEREIN(fbars, d, s, flengths, left, right, ok, SHOW_MODIFY_CALCSIDEREIN);
    if (ok != 1) return;  // Cancel writes nothing, not the first pick's values into the others
    for_picks(kMaxCalcSupports, [&](int32_t i) {
      SIDEREIN_RECORD& t = CCALCREIN.supports[i - 1];
      // Bars and lengths are written independently, each under its own flag, so several supports
      // can share new bars and keep their own lengths.
      if (fbars == 1) {
        // The dialog's 32-bit value is limited to the 16-bit field: 40000 is stored as 32767
        // instead of wrapping to a negative number. The lengths below go in unclamped.
        t.diameter = static_cast<int16_t>(std::clamp<int32_t>(d, INT16_MIN, INT16_MAX));
        t.spacing = static_cast<int16_t>(std::clamp<int32_t>(s, INT16_MIN, INT16_MAX));
      }
      if (flengths == 1) {
        t.left_length = left;
        t.right_length = right;
      }
    });
  });
}

void MODIFY_CALC_COLUBOTREIN() {
  if (!open_edit(CCALCREIN.column_bottom_count, 14, CLAYREIN.column_bottoms_shown)) return;
  int32_t fbars = 1, fsizes = 1;
  edit_loop(SNAP_COLUBOTSITE, 13, SHOW_SELECTCOLUBOT, [&] {
    const int32_t picks = pick_count();
    const int32_t first = pick_list()[0];
    if (first < 1 || first > kMaxCalcColumnBottoms) return;
    // Set again for each pick, unlike fbars, which keeps its last state: sizes start switched on
    // for one record and off for several.
    fsizes = picks == 1 ? 1 : 0;
    const COLUBOTREIN_RECORD& r = CCALCREIN.column_bottoms[first - 1];
    int32_t d[2], s[2], l[2], rt[2], u[2], lo[2];
    float a[2];
    // A record holds two sets of bars, sizes and angles side by side; both are unpacked into
    // locals so that the dialog can change them without touching the store.
    for (int k = 0; k < 2; ++k) {
      d[k] = r.diameters[k];
      s[k] = r.spacings[k];
      l[k] = r.left_lengths[k];
      rt[k] = r.right_lengths[k];
      u[k] = r.upper_widths[k];
      lo[k] = r.lower_widths[k];
      a[k] = static_cast<float>(r.angles[k]) / 100.0f;
    }
    int32_t ok = 0;
    DLG_EDIT_COLUBOTREIN(fbars, fsizes, d[0], s[0], l[0], rt[0], u[0], lo[0], a[0], d[1], s[1], l[1], rt[1], u[1],
                         lo[1], a[1], ok, SHOW_MODIFY_CALCCOLUBOTREIN);
    if (ok != 1) return;
    // Limits a dialog value to the 16-bit range before the cast, so an oversized entry saturates
    // instead of changing sign.
    auto word = [](int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); };
    for_picks(kMaxCalcColumnBottoms, [&](int32_t i) {
      COLUBOTREIN_RECORD& t = CCALCREIN.column_bottoms[i - 1];
      for (int k = 0; k < 2; ++k) {
        if (fbars == 1) {
          t.diameters[k] = word(d[k]);
          t.spacings[k] = word(s[k]);
        }
        // Sizes and angles only with one record picked, whatever the check box was left at.
        if (fsizes == 1 && picks == 1) {
          t.left_lengths[k] = word(l[k]);
          t.right_lengths[k] = word(rt[k]);
          t.upper_widths[k] = word(u[k]);
          t.lower_widths[k] = word(lo[k]);
          // Rounding is needed because the float may lie just under the typed value: 0.29 times
          // 100 gives about 28.999999, which a plain cast would store as 28 instead of 29.
          t.angles[k] = static_cast<int32_t>(std::lround(static_cast<double>(a[k]) * 100.0));
        }
      }
    });
  });
}

void MODIFY_CALC_BANDREIN() {
  if (!open_edit(CCALCREIN.band_count, 11, CLAYREIN.bands_shown)) return;
  int32_t fcolumn = 1, fmiddle = 1;
  edit_loop(SNAP_BANDSITE, 7, SHOW_SELECTBAND, [&] {
    const int32_t picks = pick_count();
    const int32_t first = pick_list()[0];
    if (first < 1 || first > kMaxCalcBands) return;
    // Widths and overhangs differ from band to band, so both flags start at 1 for a single pick
    // and at 0 for several.
    int32_t fwidths = picks == 1 ? 1 : 0, foverhangs = fwidths;
    // The band keeps its values in one word array, read through index constants; in each diameter
    // or spacing pair the second value sits one word after the first. All are copied out before
    // the dialog opens.
    const int16_t* w = CCALCREIN.bands[first - 1].words;
    int32_t ctd = band_word(w, kBandColumnDiameters), cts = band_word(w, kBandColumnSpacings);
    int32_t cbd = band_word(w, kBandColumnDiameters + 1), cbs = band_word(w, kBandColumnSpacings + 1);
    int32_t mtd = band_word(w, kBandMiddleDiameters), mts = band_word(w, kBandMiddleSpacings);
    int32_t mbd = band_word(w, kBandMiddleDiameters + 1), mbs = band_word(w, kBandMiddleSpacings + 1);
    int32_t upper = band_word(w, kBandUpperWidth), lower = band_word(w, kBandLowerWidth);
    int32_t start = band_overhang(w, kBandStartOverhangs), end = band_overhang(w, kBandEndOverhangs), ok = 0;
    DLG_EDIT_BANDREIN(fcolumn, ctd, cts, cbd, cbs, fmiddle, mtd, mts, mbd, mbs, fwidths, upper, lower, foverhangs,
                      start, end, ok, SHOW_MODIFY_CALCBANDREIN);
    if (ok != 1) return;
    // Widths and overhangs only with one band picked, whatever the check boxes were left at.
    const int32_t one = picks == 1 ? 1 : 0;
    for_picks(kMaxCalcBands, [&](int32_t i) {
      // Multiplying by one masks the flags: with three bands picked, a checked box gives 1 * 0 = 0
      // and their widths stay as they were; with one band the flag passes unchanged.
      write_band_values(i, fcolumn, ctd, cts, cbd, cbs, fmiddle, mtd, mts, mbd, mbs, fwidths * one, upper, lower,
                        foverhangs * one, start, end, 5);
    });
  });
}

}  // namespace qm
