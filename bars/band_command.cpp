// Band bars: the band command's sheet and laying in the through-bar frame, the strips of a band and
// their widths, the taking back and laying again, and the end step that gathers the band into its
// one group.
#include "bars/band_command.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bars/bar_groups.h"
#include "bars/bar_store.h"
#include "bars/span_command.h"
#include "bars/through_division.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/bar_sheets.h"
#include "net/net_nodes.h"

namespace qm {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr int32_t kMostBarsByNumber = 500;
constexpr float kBandProbe = 10000.0f, kBandTolerance = 1.0f;

int32_t nearest(double x) { return static_cast<int32_t>(std::lround(x)); }

// The smallest whole multiple of S that is not less than X.
int32_t ceil_width(int32_t x, int32_t s) {
  if (s == 0) return x;
  int32_t w = (x / s) * s;
  if (w < x) w += s;
  return w;
}

// The count that lays W / S + 1 bars over a width W: the number, or the width itself where the
// number would be read as a width.
int32_t strip_count(int32_t w, int32_t s) {
  if (s == 0) return 0;
  const int32_t n = w / s + 1;
  return n > kMostBarsByNumber ? w : n;
}

void say_strip_too_narrow() { step_prompt(GBK("提示: 板带宽度不够, 该条板带钢筋未布置!\\")); }

// What the band routines find in the layout state and give back at their end.
struct BandEntry {
  int32_t offset, spacing, band_spacing, count, diameter, grade, group, ref_node, band_byte, merge;
  float angle, mark;
  BandEntry() {
    const LayReinBlock& s = CLAYREIN;
    offset = s.offset;
    spacing = s.spacing;
    band_spacing = s.band_spacing;
    count = s.bar_count;
    diameter = s.diameter;
    grade = s.grade;
    group = s.current_group;
    ref_node = s.ref_node;
    band_byte = s.band_byte;
    merge = s.merge_switch;
    angle = s.angle;
    mark = s.group_mark;
  }
  void give_back() const {
    LayReinBlock& s = CLAYREIN;
    s.offset = offset;
    s.spacing = spacing;
    s.band_spacing = band_spacing;
    s.bar_count = count;
    s.diameter = diameter;
    s.grade = grade;
    s.current_group = group;
    s.ref_node = ref_node;
    s.band_byte = band_byte;
    s.merge_switch = merge;
    s.angle = angle;
    s.group_mark = mark;
  }
};

// One strip across the band: its start and width measured from the reference row (mm), the
// magnitude of its spacing, its bar and the group its rows take while it is laid.
struct Strip {
  int32_t start = 0, width = 0, spacing = 0;
  int32_t grade = 0, diameter = 0;
  float mark = 0.0f;
  int32_t group = 0;
  int32_t band_byte = 0;
};

// The strip laid from the reference node at the band's angle; JOIN 0 lays it with joining off.
// A strip narrower than nothing is not laid, and the prompt line says so.
bool lay_strip(const int32_t& code, const int32_t& place, const int32_t& userend, const BandEntry& entry,
               int32_t sign, const Strip& st, bool join) {
  if (st.width < 0) {
    say_strip_too_narrow();
    return false;
  }
  LayReinBlock& s = CLAYREIN;
  // The automatic end sizes of every row leave its angle, node and offset in the layout state.
  s.angle = entry.angle;
  s.ref_node = entry.ref_node;
  s.current_group = st.group;
  s.grade = st.grade;
  s.diameter = st.diameter;
  s.group_mark = st.mark;
  s.band_byte = st.band_byte;
  s.spacing = st.spacing * sign;
  s.bar_count = strip_count(st.width, st.spacing);
  s.merge_switch = join ? 1 : 0;
  const int32_t dist = st.start * sign;
  SOLVE_SLABBAND_REIN(code, place, userend, dist);
  s.merge_switch = entry.merge;
  return true;
}

// The rows of GROUP taken back: the spacing magnitude of the last of them in store order and the
// largest of their diameters become the strip's; they are freed.
void take_back(int32_t group, int32_t& spacing, int32_t& diameter) {
  int32_t largest = -1, last_spacing = -1;
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1 || r.group != group) continue;
    last_spacing = std::abs(r.spacing);
    largest = std::max(largest, int32_t{r.diameter});
    r.in_use = 0;
  }
  if (last_spacing > 0) spacing = last_spacing;
  if (largest >= 0) diameter = largest;
}

// Lays the strip MAKE gives for a spacing and a diameter with joining off, takes it back, and lays
// it again for the spacing and diameter taken back, joining when JOIN_AGAIN.
template <class Make>
Strip lay_taken_back(const int32_t& code, const int32_t& place, const int32_t& userend, const BandEntry& entry,
                     int32_t sign, int32_t spacing, int32_t diameter, Make&& make, bool join_again) {
  Strip st = make(spacing, diameter);
  if (!lay_strip(code, place, userend, entry, sign, st, false)) return st;
  take_back(st.group, spacing, diameter);
  st = make(spacing, diameter);
  lay_strip(code, place, userend, entry, sign, st, join_again);
  return st;
}

// The middle strip in its space from E + S2: whole spacings, centred when they do not fill it.
Strip fit_middle(Strip st, int32_t e, int32_t space, int32_t s2) {
  st.spacing = s2;
  if (space < 0 || s2 == 0) {
    st.width = space < 0 ? space : 0;
    st.start = e + s2;
    return st;
  }
  const int32_t q = (space / s2) * s2, r = space - q;
  st.width = r == 0 ? q : q + s2;
  st.start = r == 0 ? e + s2 : e + s2 - (s2 - r) / 2;
  return st;
}

// The band's width across the bars: the far node of the start side from the reference row.
float band_width(int32_t ref, float angle) {
  int32_t far = 0;
  GET_START_NODEE(ref, far);
  if (far == 0) return 0.0f;
  const float rx = net_node_x(ref), ry = net_node_y(ref);
  const float px = static_cast<float>(rx + kBandProbe * std::cos(angle * kDegree));
  const float py = static_cast<float>(ry + kBandProbe * std::sin(angle * kDegree));
  float fx = 0.0f, fy = 0.0f, d = 0.0f;
  CFG_PTSEGDIST(rx, ry, px, py, net_node_x(far), net_node_y(far), kBandTolerance, fx, fy, d);
  return d;
}

// The end of both band routines: the band's rows in its one group, those of diameter 0 freed, the
// layout state as it came.
void gather_band(const BandEntry& entry, int32_t first_temporary, int32_t second_temporary) {
  const int32_t g = entry.group;
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1) continue;
    const bool temporary = r.group == first_temporary || r.group == second_temporary;
    if (r.group != g && !temporary) continue;
    if (r.diameter == 0) {
      r.in_use = 0;
      continue;
    }
    if (temporary) r.group = static_cast<int16_t>(g);
  }
  entry.give_back();
}

// The band command's sheet and laying in the through-bar frame.
class BandBars : public ThroughLayout {
 public:
  void begin() override {
    LayReinBlock& s = CLAYREIN;
    kept_middle_mark_ = s.band_real;
    s.band_flag = 1;
    kept_count_ = s.bar_count;
  }
  void end() override {
    CLAYREIN.band_real = kept_middle_mark_;
    CLAYREIN.band_flag = 0;
  }
  void new_group() override {
    CLAYREIN.bar_count = kept_count_;
    confirmed_ = false;
  }

  void sheet(ThroughSheetValues& v) override {
    LayReinBlock& s = CLAYREIN;
    if (!confirmed_) {
      c_.grade = s.grade;
      c_.diameter = s.diameter;
      c_.count = s.bar_count;
      c_.cover = CREINPARA.cover;
      c_.angle = s.angle;
      c_.mark = s.group_mark;
      c_.spare = CLAPPARA.lap_class;
      c_.no_middle = s.band_word;
      c_.tail = s.band_offset;
      c_.middle_grade = s.band_grade;
      c_.middle_diameter = s.band_diameter;
      c_.middle_spacing = std::abs(s.band_spacing);
      c_.middle_mark = s.band_real;
      std::copy(std::begin(s.end_sizes), std::end(s.end_sizes), c_.ends);
    }
    Confirmed c = c_;
    const int32_t text_switch = 0, check_enabled = 1, form = CDRAWPARA.bar_command_switch;
    SHEET_SLABBANDREIN(c.grade, c.diameter, v.spacing, c.count, c.angle, v.distance, s.support_values[0],
                       s.support_values[1], c.mark, v.user_sizes, c.spare, c.ends, c.ends + 3, c.ends + 6, c.ends + 9,
                       v.direction, v.expanded, text_switch, check_enabled, c.cover, form, c.no_middle, c.tail,
                       c.middle_grade, c.middle_diameter, c.middle_spacing, c.middle_mark, v.number_ok,
                       span_sheet_calls());
    if (v.number_ok != 1) return;
    confirmed_ = true;
    c_ = c;
  }

  const char* refusal(const ThroughSheetValues& v) const override {
    if (const char* refused = layout_refusal(v.spacing, c_.count)) return refused;
    const int32_t no_count = 0;
    return c_.no_middle == 0 ? layout_refusal(c_.middle_spacing, no_count) : nullptr;
  }

  void lay(const int32_t& code, const int32_t& place, const ThroughSheetValues& v) override {
    LayReinBlock& s = CLAYREIN;
    s.grade = c_.grade;
    s.diameter = c_.diameter;
    s.bar_count = c_.count;
    s.angle = c_.angle;
    s.group_mark = c_.mark;
    CREINPARA.cover = c_.cover;
    CLAPPARA.lap_class = c_.spare;
    if (v.user_sizes == 1) std::copy(std::begin(c_.ends), std::end(c_.ends), s.end_sizes);
    s.band_offset = c_.tail;
    s.band_word = c_.no_middle;
    s.band_grade = c_.middle_grade;
    s.band_diameter = c_.middle_diameter;
    s.band_spacing = c_.middle_spacing * v.direction;
    s.band_real = c_.middle_mark;
    SAVE_MOTHERDATA(v.expanded, v.user_sizes);
    if (s.current_group == 0) return;
    s.new_rows_shown = 0;
    int32_t dist = s.offset, spacing = s.spacing, spacing2 = s.band_spacing;
    const int32_t tail = c_.tail;
    if (c_.no_middle == 0) SOLVE_YESSPANSLABBAND_REIN(code, place, v.user_sizes, dist, spacing, tail, spacing2);
    else SOLVE_NOSPANSLABBAND_REIN(code, place, v.user_sizes, dist, tail);
  }

 private:
  struct Confirmed {
    int32_t grade = 0, diameter = 0, count = 0, cover = 0, spare = 0;
    float angle = 0.0f, mark = 0.0f;
    int32_t no_middle = 0, tail = 0, middle_grade = 0, middle_diameter = 0, middle_spacing = 0;
    float middle_mark = 0.0f;
    int32_t ends[12] = {};
  } c_;
  bool confirmed_ = false;
  float kept_middle_mark_ = 0.0f;
  int32_t kept_count_ = 0;
};

}  // namespace

void SET_QUILLMAR_SLABBANDREIN(const int32_t& code, const int32_t& place) {
  BandBars layout;
  run_through_layout(code, place, layout);
}

void SOLVE_SLABBAND_REIN(const int32_t& code, const int32_t& place, const int32_t& userend, const int32_t& dist) {
  CLAYREIN.offset = dist;
  SOLVE_SPANREIN_INFORMATION(code, place, userend);
  if (CREINPARA.marks_by_user == 1) SOLVE_SONREINCODE();
}

void GET_START_NODEE(const int32_t& node, int32_t& far) {
  far = 0;
  const LayReinBlock& s = CLAYREIN;
  const float x = net_node_x(node), y = net_node_y(node);
  float farthest = -1.0f;
  for (int32_t k = 0, n = std::clamp(s.start_count, 0, kPickedNetLineRoom); k < n; ++k) {
    const int32_t l = s.start_lines[k];
    if (l < 1 || l > kMaxNetLines || CNETDATA.line(l).kind == kNetLineFree) continue;
    for (int32_t end : {int32_t{CNETDATA.line(l).node_i}, int32_t{CNETDATA.line(l).node_j}}) {
      if (end == node) continue;
      float d = 0.0f;
      TWOPOINTDISTANCE(x, y, net_node_x(end), net_node_y(end), d);
      if (d > farthest) {
        farthest = d;
        far = end;
      }
    }
  }
}

void SOLVE_NOSPANSLABBAND_REIN(const int32_t& code, const int32_t& place, const int32_t& userend, int32_t& dist,
                               const int32_t& tail) {
  LayReinBlock& s = CLAYREIN;
  const BandEntry entry;
  const int32_t s1 = std::abs(s.spacing), d = std::abs(dist), t = std::abs(tail);
  if (s.bar_count == 0 && tail > 0) {
    int32_t far = 0;
    GET_START_NODEE(entry.ref_node, far);
    float reach = 0.0f;
    if (far != 0)
      TWOPOINTDISTANCE(net_node_x(entry.ref_node), net_node_y(entry.ref_node), net_node_x(far), net_node_y(far), reach);
    const int32_t width = ceil_width(nearest(reach) - d - t, s1);
    if (width < 0) {
      say_strip_too_narrow();
      gather_band(entry, 0, 0);
      return;
    }
    s.bar_count = strip_count(width, s1);
  }
  SOLVE_SLABBAND_REIN(code, place, userend, dist);
  gather_band(entry, 0, 0);
}

void SOLVE_YESSPANSLABBAND_REIN(const int32_t& code, const int32_t& place, const int32_t& userend, int32_t& dist,
                                int32_t& spacing, const int32_t& tail, int32_t& spacing2) {
  const LayReinBlock& s = CLAYREIN;
  const BandEntry entry;
  const int32_t bt = nearest(band_width(entry.ref_node, entry.angle));
  const int32_t sign = spacing < 0 ? -1 : 1;
  const int32_t d = std::abs(dist), t = std::abs(tail), s1 = std::abs(spacing), s2 = std::abs(spacing2);
  const int32_t count = entry.count;
  // The strips of the far side and of the middle take group numbers past the store's while they
  // are laid; no routine reads the group store by them, and the end step gives their rows the band's.
  const int32_t temporary1 = CMOTHERREIN.count + 1, temporary2 = CMOTHERREIN.count + 2;

  Strip column;
  column.grade = entry.grade;
  column.diameter = entry.diameter;
  column.mark = entry.mark;
  column.group = entry.group;
  // The middle strip's own bar and mark, as the sheet gives them.
  Strip middle;
  middle.grade = s.band_grade;
  middle.diameter = s.band_diameter;
  middle.mark = s.band_real;
  middle.band_byte = 1;

  if (count == 0 || count > kMostBarsByNumber) {
    const int32_t c = count == 0 ? nearest(bt / 4.0) : count;
    auto first = [&](int32_t sp, int32_t dia) {
      Strip st = column;
      st.spacing = sp;
      st.diameter = dia;
      st.width = ceil_width(c - d, sp);
      st.start = d;
      return st;
    };
    auto second = [&](int32_t sp, int32_t dia) {
      Strip st = column;
      st.group = temporary1;
      st.spacing = sp;
      st.diameter = dia;
      st.width = ceil_width(c - t, sp);
      st.start = bt - st.width - t;
      return st;
    };
    const Strip one = lay_taken_back(code, place, userend, entry, sign, s1, column.diameter, first, true);
    // The far strip is taken back once more after the middle strip: it is laid without joining
    // until its last laying, so that no bar of it stays joined to another row.
    Strip two = lay_taken_back(code, place, userend, entry, sign, s1, column.diameter, second, false);
    const int32_t e = one.start + one.width;
    auto inner = [&](int32_t sp, int32_t dia) {
      Strip st = middle;
      st.group = temporary2;
      st.diameter = dia;
      return fit_middle(st, e, bt - e - two.width - t - 2 * sp, sp);
    };
    lay_taken_back(code, place, userend, entry, sign, s2, middle.diameter, inner, true);
    if (two.width >= 0) {
      int32_t sp = two.spacing, dia = two.diameter;
      take_back(temporary1, sp, dia);
      two.spacing = sp;
      two.diameter = dia;
      lay_strip(code, place, userend, entry, sign, two, true);
    }
  } else {
    const int32_t reach = (count - 1) * s1;
    Strip one = column;
    one.spacing = s1;
    one.width = reach;
    one.start = d;
    lay_strip(code, place, userend, entry, sign, one, true);
    const int32_t e = d + reach;
    Strip inner = middle;
    inner.group = temporary1;
    inner = fit_middle(inner, e, bt - e - t - reach - 2 * s2, s2);
    lay_strip(code, place, userend, entry, sign, inner, true);
    Strip two = column;
    two.group = temporary2;
    two.spacing = s1;
    two.width = reach;
    two.start = bt - reach - t;
    lay_strip(code, place, userend, entry, sign, two, true);
  }
  gather_band(entry, temporary1, temporary2);
}

}  // namespace qm
