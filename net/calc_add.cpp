// Adding computed regions and bands without picks, and the duplicate and join checks.
#include "net/calc_add.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/messages.h"
#include "base/plane_geometry.h"
#include "base/sorting.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "dialogs/calc_edit_dialogs.h"
#include "net/calc_display.h"
#include "net/calc_edit.h"
#include "net/calc_import.h"
#include "net/calc_rein_file.h"
#include "net/net_nodes.h"

namespace qm {
namespace {

// Creates computed region and band records with default values, runs each new one through its
// dialog, and compares pairs of stored records. The pick list, CLAYREIN.picked_bar_count with
// CEDITSTACK.picked_first, carries data between the steps: the outline walk leaves corner nodes in
// it, and a dialog round then replaces them with the number of the one new record. A slot must be
// filled with defaults before its dialog round, which reads its starting values from the record.
// Records are numbered from 1, while their arrays start at 0.
constexpr int16_t kNewDiameter = 20;
constexpr int16_t kNewSpacing = 200;
constexpr int16_t kNewBandWidth = 500;
constexpr int16_t kNewBandOverhang = 500;
constexpr float kSameLabelLine = 1.0f;
constexpr float kParallelWithin = 5.0f;
constexpr float kShortestOverlap = 100.0f;

const char* const kFull = "已超界，不能增加 !";

// Overwrites the first pick entry, so corner nodes still needed from the pick list must be taken
// out before this runs.
void only_pick(int32_t i) {
  CLAYREIN.picked_bar_count = 1;
  CEDITSTACK.picked_first[0] = static_cast<int16_t>(i);
}

void redraw_page() {
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  CNETDATA.computed_region_word = 0;
  SHOW_CALCREINDATA();
  CFG_REDRAW();
}

bool outline_line(const NETLINE_RECORD& r) {
  if (r.kind == kNetLineFree || r.origin != kOriginOutline) return false;
  // The two tests must differ: a level on both sides means the line lies within the slab, and none
  // on either side means it borders no slab.
  return (r.left_bottom == kNoSlabLevel) != (r.right_bottom == kNoSlabLevel);
}

// The angle of the line from (x1, y1) to (x2, y2), reduced below 180 degrees.
float line_angle(float x1, float y1, float x2, float y2) { return std::fmod(host_direction(x1, y1, x2, y2), 180.0f); }

}  // namespace

int32_t new_record_grade() {
  const int32_t g = CCALCREIN.steel_grade;
  return g >= 1 && g <= 4 ? g : 2;
}

void AUTOFIND_SLABSIDENO() {
  // Emptied before any check, so that each early return leaves no picks; the count is set again
  // only after the last corner has its node.
  CLAYREIN.picked_bar_count = 0;
  std::vector<int32_t> lines;
  for (int32_t l = 1, n = std::clamp(CNETDATA.netline_count, 0, kMaxNetLines); l <= n; ++l)
    if (outline_line(CNETDATA.line(l))) lines.push_back(l);
  if (lines.empty()) {
    prompt(GBK("没有找到筏板外边线, 不能增加 !"));
    return;
  }
  const NETLINE_RECORD& first = CNETDATA.line(lines[0]);
  if (first.node_i == first.node_j) {
    prompt(GBK("筏板外边线不封闭, 不能增加 !"));
    return;
  }
  std::vector<int32_t> corners{first.node_i};
  std::vector<bool> used(lines.size(), false);
  used[0] = true;
  int32_t current = first.node_j;
  // Each step uses up one line, so the walk ends; an outline that does not close ends it early.
  while (current != corners[0]) {
    size_t next = lines.size();
    // Takes the first unused line in net-line order that touches the current node; next staying at
    // lines.size() means that none does.
    for (size_t k = 0; k < lines.size() && next == lines.size(); ++k) {
      const NETLINE_RECORD& r = CNETDATA.line(lines[k]);
      if (!used[k] && (r.node_i == current || r.node_j == current)) next = k;
    }
    if (next == lines.size()) {
      prompt(GBK("筏板外边线不封闭, 不能增加 !"));
      return;
    }
    corners.push_back(current);
    used[next] = true;
    const NETLINE_RECORD& r = CNETDATA.line(lines[next]);
    // A line may be stored in either direction, so the walk goes on from whichever end is not the
    // current node.
    current = r.node_i == current ? r.node_j : r.node_i;
  }
  if (corners.size() < 3) {
    prompt(GBK("筏板外边线的角点少于3个, 不能增加 !"));
    return;
  }
  if (corners.size() > static_cast<size_t>(kMaxCalcRegionCorners)) {
    prompt(GBK(kFull));
    return;
  }
  // Kept so that a failure part way can drop the nodes already appended for earlier corners by
  // putting the count back.
  const int32_t before = CCALCREIN.node_count;
  int32_t count = 0;
  for (int32_t n : corners) {
    int32_t node = 0;
    GET_TMPNODENO(CCALCREIN.node_count, CCALCREIN.node_x, CCALCREIN.node_y, net_node_x(n), net_node_y(n), node);
    if (node == 0) {
      CCALCREIN.node_count = before;
      prompt(GBK(kFull));
      return;
    }
    CEDITSTACK.picked_first[count++] = static_cast<int16_t>(node);
  }
  CLAYREIN.picked_bar_count = count;
}

void set_new_region(int32_t i, int32_t count, const int16_t* corners) {
  REGIONREIN_RECORD& r = CCALCREIN.regions[i - 1];
  // Clears whatever the slot held before, so that only the fields set below differ from zero.
  r = {};
  r.corner_count = static_cast<int16_t>(std::clamp(count, 0, kMaxCalcRegionCorners));
  std::copy(corners, corners + r.corner_count, r.corners);
  r.layer_counts[0] = r.layer_counts[1] = 1;
  // Index 0 is the top face and 1 the bottom. Direction 2 gives diameters 0 and 20, direction 1
  // gives 20 and 0, and other values give 20 on both; diameter 0 means no bars on that face.
  r.diameters[0] = CLAYREIN.region_direction == 2 ? 0 : kNewDiameter;
  r.diameters[1] = CLAYREIN.region_direction == 1 ? 0 : kNewDiameter;
  r.spacings[0] = r.spacings[1] = kNewSpacing;
  r.grades[0] = r.grades[1] = static_cast<int16_t>(new_record_grade());
  r.angle = 0;
}

void edit_new_region(int32_t i, int32_t& ftop, int32_t& fbottom) {
  only_pick(i);
  SHOW_SELECTREGION();
  const REGIONREIN_RECORD& r = CCALCREIN.regions[i - 1];
  int32_t fangle = 1, tl = r.layer_counts[0], td = r.diameters[0], ts = r.spacings[0];
  int32_t bl = r.layer_counts[1], bd = r.diameters[1], bs = r.spacings[1], ok = 0;
  // The record keeps the angle in hundredths of a degree, so 4500 reaches the dialog as 45.0.
  float angle = static_cast<float>(r.angle) / 100.0f;
  const int32_t one = 1;
  DLG_EDIT_REGIONREIN(ftop, fbottom, fangle, tl, td, ts, bl, bd, bs, angle, one, CLAYREIN.region_direction, ok,
                      SHOW_MODIFY_CALCREGIONREIN, MODI_REGIONREIN_NODE);
  if (ok == 1) write_region_values(i, ftop, fbottom, fangle, tl, td, ts, bl, bd, bs, angle);
  // Cancel: both diameters 0, written whatever the check boxes say, so that the new region goes.
  else write_region_values(i, 1, 1, 0, tl, 0, ts, bl, 0, bs, angle);
  redraw_page();
}

void set_new_band(int32_t i, int32_t n1, int32_t n2) {
  int16_t* w = CCALCREIN.bands[i - 1].words;
  // Covers all 35 words, including the working words from 28 on, so no neighbour or distance of an
  // earlier band in this slot survives.
  std::fill(w, w + 35, int16_t{0});
  band_word(w, kBandNode1) = static_cast<int16_t>(n1);
  band_word(w, kBandNode2) = static_cast<int16_t>(n2);
  band_word(w, kBandUpperWidth) = band_word(w, kBandLowerWidth) = kNewBandWidth;
  // All five overhangs of each end get the default, although the dialog round writes back only the
  // first three.
  for (int32_t k = 0; k < 5; ++k) {
    band_word(w, kBandStartOverhangs + k) = kNewBandOverhang;
    band_word(w, kBandEndOverhangs + k) = kNewBandOverhang;
  }
  const int16_t grade = static_cast<int16_t>(new_record_grade());
  // f is 0 for the top face and 1 for the bottom; both start with 20@100 in the column strip and
  // 18@200 in the middle strip.
  for (int32_t f = 0; f < 2; ++f) {
    band_word(w, kBandColumnDiameters + f) = 20;
    band_word(w, kBandColumnSpacings + f) = 100;
    band_word(w, kBandColumnGrades + f) = grade;
    band_word(w, kBandMiddleDiameters + f) = 18;
    band_word(w, kBandMiddleSpacings + f) = 200;
    band_word(w, kBandMiddleGrades + f) = grade;
  }
}

void edit_new_band(int32_t i, int32_t& fcolumn, int32_t& fmiddle) {
  only_pick(i);
  SHOW_SELECTBAND();
  const int16_t* w = CCALCREIN.bands[i - 1].words;
  int32_t ctd = band_word(w, kBandColumnDiameters), cts = band_word(w, kBandColumnSpacings);
  int32_t cbd = band_word(w, kBandColumnDiameters + 1), cbs = band_word(w, kBandColumnSpacings + 1);
  int32_t mtd = band_word(w, kBandMiddleDiameters), mts = band_word(w, kBandMiddleSpacings);
  int32_t mbd = band_word(w, kBandMiddleDiameters + 1), mbs = band_word(w, kBandMiddleSpacings + 1);
  int32_t upper = band_word(w, kBandUpperWidth), lower = band_word(w, kBandLowerWidth);
  int32_t start = band_overhang(w, kBandStartOverhangs), end = band_overhang(w, kBandEndOverhangs);
  int32_t fwidths = 1, foverhangs = 1, ok = 0;
  DLG_EDIT_BANDREIN(fcolumn, ctd, cts, cbd, cbs, fmiddle, mtd, mts, mbd, mbs, fwidths, upper, lower, foverhangs, start,
                    end, ok, SHOW_MODIFY_CALCBANDREIN);
  // Cancel goes through the same write as a confirmed dialog; the zero column diameters are what
  // make the band go.
  if (ok != 1) ctd = cbd = 0;
  // A new band takes every value of its dialog, its overhangs in the first three entries of each end.
  write_band_values(i, 1, ctd, cts, cbd, cbs, 1, mtd, mts, mbd, mbs, 1, upper, lower, 1, start, end, 3);
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  SHOW_CALCREINDATA();
  CFG_REDRAW();
}

void ADD_CALC_REGIONREINALL() {
  CFG_CLEARPROMPT();
  CFG_CLEARINPUT();
  // Regions are switched on first, as the new one would otherwise not be seen on the page.
  if (CLAYREIN.regions_shown == 0) {
    CLAYREIN.regions_shown = 1;
    SHOW_CALCREINDATA();
  }
  AUTOFIND_SLABSIDENO();
  const int32_t count = std::clamp(CLAYREIN.picked_bar_count, 0, kMaxCalcRegionCorners);
  // No prompt is needed here, because the outline walk has already given its reason.
  if (count == 0) return;
  // Copied because the pick list is shared and the dialog round reuses its first entry for the
  // region's own number.
  const std::vector<int16_t> corners(CEDITSTACK.picked_first, CEDITSTACK.picked_first + count);
  int32_t slot = 0;
  GET_SAVEREGIONNO(slot);
  if (slot == 0) {
    prompt(GBK(kFull));
    return;
  }
  set_new_region(slot, count, corners.data());
  int32_t ftop = 1, fbottom = 1;
  edit_new_region(slot, ftop, fbottom);
}

void CHECK_CALCREIN_REPEAT() {
  CNETDATA.computed_region_word = 0;
  std::vector<int16_t> regions, bands;
  const int32_t nr = std::clamp(CCALCREIN.region_count, 0, kMaxCalcRegions);
  // Each record is compared only with later ones and listed at its first match. If 2, 5 and 7 are
  // equal, 2 is listed through 5 and 5 through 7, while 7 stays unmarked.
  for (int32_t i = 1; i < nr; ++i) {
    const REGIONREIN_RECORD& a = CCALCREIN.regions[i - 1];
    if (a.corner_count == 0) continue;
    for (int32_t j = i + 1; j <= nr; ++j) {
      const REGIONREIN_RECORD& b = CCALCREIN.regions[j - 1];
      if (b.corner_count == 0 || b.angle != a.angle) continue;
      bool same = true;
      // Each of the four label-line values is compared separately: 1000.0 and 1000.8 agree, 1000.0
      // and 1001.5 do not. The corner lists play no part.
      for (int k = 0; k < 4; ++k) same = same && std::fabs(a.label_line[k] - b.label_line[k]) <= kSameLabelLine;
      if (same) {
        regions.push_back(static_cast<int16_t>(i));
        break;
      }
    }
  }
  const int16_t no_kinds[1] = {0};
  int32_t listed = static_cast<int32_t>(regions.size());
  if (listed > 0) SHOW_SNAPREGION(regions.data(), no_kinds, listed, kCalcHighlightColour);
  const int32_t nb = std::clamp(CCALCREIN.band_count, 0, kMaxCalcBands);
  for (int32_t i = 1; i < nb; ++i) {
    const int16_t* a = CCALCREIN.bands[i - 1].words;
    if (band_word(a, kBandNode1) == 0) continue;
    for (int32_t j = i + 1; j <= nb; ++j) {
      const int16_t* b = CCALCREIN.bands[j - 1].words;
      // Order counts, so a band from node 4 to 9 does not equal one from 9 to 4.
      if (band_word(b, kBandNode1) == band_word(a, kBandNode1) && band_word(b, kBandNode2) == band_word(a, kBandNode2)) {
        bands.push_back(static_cast<int16_t>(i));
        break;
      }
    }
  }
  int32_t listed_bands = static_cast<int32_t>(bands.size());
  if (listed_bands > 0) SHOW_SNAPBAND(bands.data(), no_kinds, listed_bands, kCalcHighlightColour);
  if (!regions.empty() || !bands.empty()) {
    int32_t code = 16;
    ShowMessageByCode(code);
  }
}

void CHECK_TWOSIDEREIN_PARALLEL(int32_t& side, float& dist) {
  side = 0;
  dist = 0.0f;
  // From here on each early return leaves side at 0. Callers must judge by side and not by dist,
  // which is already filled when the overlap test fails.
  if (CLAYREIN.picked_bar_count < 2) return;
  const int32_t ia = CEDITSTACK.picked_first[0], ib = CEDITSTACK.picked_first[1];
  if (ia < 1 || ia > kMaxCalcSupports || ib < 1 || ib > kMaxCalcSupports) return;
  const SIDEREIN_RECORD& a = CCALCREIN.supports[ia - 1];
  const SIDEREIN_RECORD& b = CCALCREIN.supports[ib - 1];
  for (int32_t n : {a.node1, a.node2, b.node1, b.node2})
    if (!calc_node_in_list(n)) return;
  const float ax1 = calc_node_x(a.node1), ay1 = calc_node_y(a.node1), ax2 = calc_node_x(a.node2), ay2 = calc_node_y(a.node2);
  const float bx1 = calc_node_x(b.node1), by1 = calc_node_y(b.node1), bx2 = calc_node_x(b.node2), by2 = calc_node_y(b.node2);
  const float aa = host_direction(ax1, ay1, ax2, ay2), ab = host_direction(bx1, by1, bx2, by2);
  // The remainder over a half-turn lets opposite directions count as parallel: 2 and 181 degrees
  // give 179, and 359 and 1 give 178, both above 175.
  const float d = std::fmod(std::fabs(aa - ab), 180.0f);
  if (!(d < kParallelWithin || d > 180.0f - kParallelWithin)) return;

  float f1x = 0, f1y = 0, f2x = 0, f2y = 0, d2 = 0;
  // Projects both ends of B onto A's line. The feet serve the overlap test below, and only the
  // first end's distance is reported.
  CFG_PTSEGDIST(ax1, ay1, ax2, ay2, bx1, by1, 2.0f, f1x, f1y, dist);
  CFG_PTSEGDIST(ax1, ay1, ax2, ay2, bx2, by2, 2.0f, f2x, f2y, d2);
  // The side towards which the page draws A's right length: d = a - 90, a the direction of A less 180
  // above 90.01 degrees (the absolute direction from A to B alone would pick the other side of A for
  // directions of A between 90.01 and 180 degrees).
  const float shown = aa > 90.01f ? aa - 180.0f : aa;
  const double right = (shown - 90.0) * 3.14159265358979323846 / 180.0;
  // The offset from the foot to B's first node, measured along the right-hand direction. With A
  // running along +x at y = 0 and that node at y = -500, right points down and across is +500, so
  // side becomes 1; an offset of 0 also counts as 1.
  const double across = (bx1 - f1x) * std::cos(right) + (by1 - f1y) * std::sin(right);

  float x[4] = {ax1, ax2, f1x, f2x}, y[4] = {ay1, ay2, f1y, f2y};
  int16_t tag[4] = {1, 1, 2, 2};
  const float along = line_angle(ax1, ay1, ax2, ay2);
  // Points on an upright line have nearly equal x, so they can only be put in order by y.
  const int32_t by_y = along > 89.9f && along < 90.1f ? 2 : 1;
  RANGE_COOR_MINTOMAX(by_y, 4, x, y, tag);
  // Two lowest points of the same support mean that it ends before the other begins. A at 0 to
  // 3000 and B at 3500 to 5000 give tags 1, 1, 2, 2.
  if (tag[0] == tag[1]) return;
  float overlap = 0.0f;
  // Once the tags differ, the two middle points bound the common stretch, also when one support
  // lies within the other. A at 0 to 3000 and B at 2000 to 5000 sort to 0, 2000, 3000, 5000, an
  // overlap of 1000.
  overlap = std::hypot(x[2] - x[1], y[2] - y[1]);
  if (overlap < kShortestOverlap) return;
  side = across >= 0.0 ? 1 : -1;
}

}  // namespace qm
