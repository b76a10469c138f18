// The computed reinforcement on the computed-bar page: the picture, single items, highlights, the
// pickers' marks and the display command.
#include "net/calc_display.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "base/cfg.h"
#include "base/dimensions.h"
#include "base/gbk.h"
#include "base/text_format.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/prompt_dialogs.h"

namespace qm {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
// Lines through a point along a direction are taken this long.
constexpr float kFar = 10000.0f;
// Given to CFG_SEGINTERSECT both when the corners are carried to the cross line and when the
// centre line is cut with the edges.
constexpr float kCrossingTolerance = 1.0f;
// A later crossing moves an end of the label line when it lies along the bar direction within this.
constexpr float kAlongWithin = 1.0f;
constexpr float kCornerLabelSize = 250.0f;
// The page draws every band this far to each side of its line.
constexpr float kBandHalfWidthShown = 100.0f;
// Title distances are plain drawing lengths; unlike the title's letters they do not follow
// drawing_scale.
constexpr float kTitleBelow = 2000.0f;
constexpr float kTitleUnderline = 100.0f;
constexpr float kColumnMarkRadius = 200.0f;
// Bytes of a composed label. Text, LINKNUB and CFG_TEXT are all told this same size, so it must
// stay the length of Text::text.
constexpr int32_t kTextRoom = 64;

// The pen as the host holds it; with no host nothing was read back (layer 9999).
struct HeldPen {
  // The 9999 goes into the constructor's call, and read() tests whether it was replaced. If the
  // preset changes, the test must change with it.
  int32_t layer = 9999, line_type = 0, width = 0, colour = 0, tag = 0;
  HeldPen() { CFG_PEN(layer, line_type, width, colour, tag); }
  bool read() const { return layer != 9999; }
  void restore() const {
    if (read()) CFG_PEN(layer, line_type, width, colour, tag);
  }
};

// Colour 0: the item is drawn with the pen as it stands but in colour 0, and the pen put back after.
class ColourZero {
 public:
  // pen_ is built before this body runs, so it holds the pen as it was before the switch to colour
  // 0. With any other colour the pen is left alone here and in the destructor.
  explicit ColourZero(int32_t colour) : on_(colour == 0) {
    if (on_ && pen_.read()) CFG_PEN(pen_.layer, pen_.line_type, pen_.width, 0, pen_.tag);
  }
  // Runs on every way out of a drawing function. The functions create this object after their skip
  // tests, so a record that is not drawn never touches the pen.
  ~ColourZero() {
    if (on_) pen_.restore();
  }
  // A copy would put the pen back a second time, possibly after other code had set a new one.
  ColourZero(const ColourZero&) = delete;
  ColourZero& operator=(const ColourZero&) = delete;

 private:
  bool on_;
  HeldPen pen_;
};

// A text composed in a fixed buffer: pieces and numbers (LINKNUB's digits) one after the other.
struct Text {
  // When all 64 bytes are used there is no closing zero, so a reader must go by n, as draw_text
  // does.
  char text[kTextRoom] = {};
  int32_t n = 0;
  // Cuts a piece to the room left instead of running over: with n at 62, a piece of 3 bytes adds 2
  // and later pieces add nothing.
  Text& operator<<(std::string_view piece) {
    const int32_t room = kTextRoom - n;
    const int32_t k = std::min(room, static_cast<int32_t>(piece.size()));
    std::memcpy(text + n, piece.data(), static_cast<size_t>(k));
    n += k;
    return *this;
  }
  // The 2-byte record fields widen to this overload, so a diameter is written as digits and not as
  // a character.
  Text& operator<<(int32_t value) {
    LINKNUB(value, text, kTextRoom, n);
    return *this;
  }
};

float label_size() { return CLAYREIN.text_factor * CLAYREIN.drawing_scale; }

// Letters are 0.8 times as wide as they are high. The angle is in degrees, the same one the
// callers use for the line the text belongs to.
void draw_text(const Text& t, float x, float y, int32_t halign, int32_t valign, float angle) {
  const float s = label_size();
  CFG_TEXT(t.n, t.text, kTextRoom, x, y, 0.8f * s, s, halign, valign, angle);
}

// Takes a double so that a + 90.0 at the callers is worked out in double; only the result is
// narrowed to float.
float cos_deg(double a) { return static_cast<float>(std::cos(a * kDegree)); }
float sin_deg(double a) { return static_cast<float>(std::sin(a * kDegree)); }

// The smaller of the two angular differences, degrees.
float angle_difference(float a, float b) {
  // The fold at 360 makes directions on both sides of zero neighbours: 359.5 and 0.2 differ by
  // 359.3, which gives 0.7. Opposite directions stay 180 apart, and the search for the label
  // line's ends relies on that.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// 1 shows the top bars only, 2 the bottom bars only; 0 shows both, and a region is then skipped
// only if both its diameters are 0.
int32_t region_content() { return CLAYREIN.region_direction; }

// Returned by reference because the highlight and the display command write through it.
// SHOW_SINGLEREGIONDATA draws the outline and corner numbers only for the value 1.
int32_t& corner_switch() { return CNETDATA.computed_region_word; }

// The stored bar angle of a region in degrees: 27000 reads as 90, a negative angle is turned once.
float region_angle(int32_t stored) {
  // 270 and 90 degrees are the same bar line, but text written at 90 reads the other way up. Other
  // values are hundredths: 4550 gives 45.5, and -3000 gives -30 and then 330.
  if (stored == 27000) return 90.0f;
  float a = static_cast<float>(stored) / 100.0f;
  if (a < 0.0f) a += 360.0f;
  return a;
}

// Holds a stored count between 0 and the array's room, so a loop from 1 to the result stays inside
// the records.
int32_t store_limit(int32_t count, int32_t room) { return std::clamp(count, 0, room); }

int32_t pick_count() { return std::clamp(CLAYREIN.picked_bar_count, 0, kEditStackRoom); }
int16_t* pick_list() { return CEDITSTACK.picked_first; }

void set_pen(int32_t layer, int32_t line_type, int32_t width, int32_t colour) {
  CFG_PEN(layer, line_type, width, colour, CLAYREIN.pen_tag);
}

// The first corner is repeated as a fifth point to close the outline; the four must come in order
// around it.
void rectangle(const float* x, const float* y) {
  const float px[5] = {x[0], x[1], x[2], x[3], x[0]};
  const float py[5] = {y[0], y[1], y[2], y[3], y[0]};
  CFG_POLYLINE(5, px, py);
}

// Each region of the pick list through the working record: drawn, its label line copied back.
void draw_picked_regions(int32_t corners, int32_t colour) {
  // SHOW_SINGLEREGIONDATA works on the one shared working record, so each pick is loaded, drawn
  // and stored back before the next. Entries outside the records, zero and negative ones included,
  // are passed over.
  for (int32_t k = 0, n = pick_count(); k < n; ++k) {
    const int32_t i = pick_list()[k];
    if (i < 1 || i > kMaxCalcRegions) continue;
    CCALCREIN.working_region = CCALCREIN.regions[i - 1];
    SHOW_SINGLEREGIONDATA(i, corners, colour);
    // The drawing has written label_line into the working record, and SHOW_SNAPREGION draws its
    // marks from the stored one. Without this copy the marks would lie on an outdated line. If the
    // region was skipped, the record goes back unchanged.
    CCALCREIN.regions[i - 1] = CCALCREIN.working_region;
  }
}

template <class Draw>
void for_picked(int32_t room, Draw&& draw) {
  // The count is read once and each entry is checked against the caller's room, so draw may use i
  // - 1 as an index without a test of its own.
  for (int32_t k = 0, n = pick_count(); k < n; ++k) {
    const int32_t i = pick_list()[k];
    if (i >= 1 && i <= room) draw(i);
  }
}

// No copy back is needed here, nor for column bottoms and bands: their drawing functions only read
// the working record.
void draw_support(int32_t i, int32_t colour) {
  CCALCREIN.working_support = CCALCREIN.supports[i - 1];
  SHOW_SINGLESIDEDATA(0, colour);
}
void draw_column_bottom(int32_t i, int32_t colour) {
  CCALCREIN.working_column_bottom = CCALCREIN.column_bottoms[i - 1];
  SHOW_SINGLECOLUBOTDATA(0, colour);
}
void draw_band(int32_t i, int32_t wide, int32_t colour) {
  CCALCREIN.working_band = CCALCREIN.bands[i - 1];
  SHOW_SINGLEBANDDATA(wide, colour);
}

void draw_title() {
  // The first node seeds the minima and maxima below, so an empty node list has to leave here.
  const int32_t nodes = store_limit(CCALCREIN.node_count, kMaxCalcNodes);
  if (nodes == 0) return;
  float xmin = CCALCREIN.node_x[0], xmax = xmin, ymin = CCALCREIN.node_y[0];
  for (int32_t k = 1; k < nodes; ++k) {
    xmin = std::min(xmin, CCALCREIN.node_x[k]);
    xmax = std::max(xmax, CCALCREIN.node_x[k]);
    ymin = std::min(ymin, CCALCREIN.node_y[k]);
  }
  const int32_t content = region_content();
  const std::string& title = content == 1 ? GBK("板面区域钢筋") : content == 2 ? GBK("板底区域钢筋") : GBK("板面、板底区域钢筋");
  set_pen(CLAYREIN.computed_layer, 0, 3, kCalcHighlightColour);
  const TEXT_SIZE& style = CREINPARA.text_sizes[kTextDrawingTitle];
  const float first = style.width * CLAYREIN.drawing_scale, second = style.height * CLAYREIN.drawing_scale;
  const float x = (xmin + xmax) / 2.0f, y = ymin - kTitleBelow;
  const int32_t bytes = static_cast<int32_t>(title.size());
  CFG_TEXT(bytes, title.c_str(), bytes, x, y, first, second, 2, 1, 0.0f);
  // Half the underline, from the byte count with half a character width per byte and half a width
  // to spare: 12 bytes at a width of 400 give 13 * 0.5 * 400 = 2600 to each side of the centre.
  const float h = std::trunc(static_cast<float>(bytes + 1) * 0.5f * first);
  CFG_LINE(x - h, y - kTitleUnderline, x + h, y - kTitleUnderline);
}

// The highlight family: each pick drawn over in colour 0 on the page's layer, then highlighted.
template <class Draw>
void highlight(int32_t width, bool clear_first, Draw&& draw) {
  // The order matters: the picks are first drawn over in colour 0 on the page's layer, then the
  // old highlights are cleared, and only then are the new ones drawn, so the clearing cannot
  // remove them. The pen stays on the highlight layer afterwards.
  if (clear_first) CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  set_pen(CLAYREIN.computed_layer, 3, width, 0);
  draw(false);
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  set_pen(CLAYREIN.highlight_layer, 0, width, kCalcHighlightColour);
  draw(true);
  CFG_REDRAW();
}

// The pickers' marks: what was unpicked in colour 0, then the picks in COLOUR; unpicked entries leave.
template <class Mark>
void show_marks(int16_t* list, int32_t& count, int32_t width, int32_t colour, Mark&& mark) {
  // An entry is a record number, negative once it is unpicked. The list 4, -7, 9 draws 7 in colour
  // 0, then 4 and 9 in the given colour, and leaves 4, 9 with a count of 2. An entry 0 also counts
  // as unpicked, and the callers' range tests keep it from being drawn.
  const HeldPen pen;
  const int32_t n = std::clamp(count, 0, kEditStackRoom);
  set_pen(CLAYREIN.highlight_layer, 0, width, 0);
  bool unpicked = false;
  for (int32_t k = 0; k < n; ++k) {
    if (list[k] > 0) continue;
    unpicked = true;
    mark(-list[k]);
  }
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  set_pen(CLAYREIN.highlight_layer, 0, width, colour);
  for (int32_t k = 0; k < n; ++k)
    if (list[k] > 0) mark(list[k]);
  // The list is closed up in place, which works because kept never passes k. With nothing
  // unpicked, the list and count stay as they are and no redraw is asked for.
  if (unpicked) {
    CFG_REDRAW();
    int32_t kept = 0;
    for (int32_t k = 0; k < n; ++k)
      if (list[k] > 0) list[kept++] = list[k];
    count = kept;
  }
  pen.restore();
}

void node_line(int32_t n1, int32_t n2) {
  if (!calc_node_in_list(n1) || !calc_node_in_list(n2)) return;
  CFG_LINE(calc_node_x(n1), calc_node_y(n1), calc_node_x(n2), calc_node_y(n2));
}

}  // namespace

// Positions in a band's words count from 1, as the kBand constants passed here do.
int16_t& band_word(int16_t* words, int32_t p) { return words[p - 1]; }
int16_t band_word(const int16_t* words, int32_t p) { return words[p - 1]; }

// The largest of the three words from p on, and never below 0: 150, 300, 0 gives 300, while three
// negative words give 0.
int32_t band_overhang(const int16_t* words, int32_t p) {
  int32_t most = 0;
  for (int32_t k = 0; k < 3; ++k) most = std::max<int32_t>(most, band_word(words, p + k));
  return most;
}

// Node numbers count from 1. The test uses both the count and the array's room, so a count beyond
// the room cannot let a number through.
bool calc_node_in_list(int32_t n) { return n >= 1 && n <= std::min(CCALCREIN.node_count, kMaxCalcNodes); }
// Does no check of its own: calc_node_in_list(n) must hold first, here and in calc_node_y.
float calc_node_x(int32_t n) { return CCALCREIN.node_x[n - 1]; }
float calc_node_y(int32_t n) { return CCALCREIN.node_y[n - 1]; }

void SHOW_CALCREINDATA() {
  CFG_CLEARLAYER(CLAYREIN.computed_layer);
  // Set before the first set_pen, which hands the tag on with every pen.
  CLAYREIN.pen_tag = 1;
  const int32_t layer = CLAYREIN.computed_layer;
  const int32_t regions = store_limit(CCALCREIN.region_count, kMaxCalcRegions);
  if (CLAYREIN.regions_shown == 1) {
    set_pen(layer, 0, 2, kCalcRegionColour);
    for (int32_t i = 1; i <= regions; ++i) {
      CCALCREIN.working_region = CCALCREIN.regions[i - 1];
      SHOW_SINGLEREGIONDATA(i, corner_switch(), kCalcRegionColour);
      // Keeps the label line just worked out, which the region picker's marks are drawn from.
      CCALCREIN.regions[i - 1] = CCALCREIN.working_region;
    }
  }
  if (CLAYREIN.supports_shown == 1) {
    set_pen(layer, 0, 1, kCalcSupportColour);
    for (int32_t i = 1, n = store_limit(CCALCREIN.support_count, kMaxCalcSupports); i <= n; ++i)
      draw_support(i, kCalcSupportColour);
  }
  if (CLAYREIN.column_bottoms_shown == 1) {
    set_pen(layer, 0, 1, kCalcColumnBottomColour);
    for (int32_t i = 1, n = store_limit(CCALCREIN.column_bottom_count, kMaxCalcColumnBottoms); i <= n; ++i)
      draw_column_bottom(i, kCalcColumnBottomColour);
  }
  if (CLAYREIN.bands_shown == 1) {
    set_pen(layer, 0, 1, kCalcBandColour);
    for (int32_t i = 1, n = store_limit(CCALCREIN.band_count, kMaxCalcBands); i <= n; ++i)
      draw_band(i, 0, kCalcBandColour);
  }
  // Comes last and depends on the stored count, so the title appears even if every region was
  // skipped for having no bars of the content shown.
  if (regions > 0 && CLAYREIN.regions_shown == 1) draw_title();
}

void SHOW_SINGLEREGIONDATA(const int32_t& i, const int32_t& corners, const int32_t& colour) {
  REGIONREIN_RECORD& r = CCALCREIN.working_region;
  const int32_t content = region_content();
  if (content == 0 && r.diameters[0] == 0 && r.diameters[1] == 0) return;
  if (content == 1 && r.diameters[0] == 0) return;
  if (content == 2 && r.diameters[1] == 0) return;
  const int32_t n = std::clamp<int32_t>(r.corner_count, 0, kMaxCalcRegionCorners);
  if (n == 0) return;
  // One corner outside the node list drops the whole region, and label_line then keeps its former
  // value.
  for (int32_t k = 0; k < n; ++k)
    if (!calc_node_in_list(r.corners[k])) return;
  const ColourZero zero(colour);

  const float a = region_angle(r.angle);
  const float tx = kFar * cos_deg(a), ty = kFar * sin_deg(a);
  // The cross line starts at the first corner, at right angles to the bars. Only its direction
  // matters for the label line, since moving the centre along the bars leaves the bar line the
  // same.
  const float cx1 = calc_node_x(r.corners[0]), cy1 = calc_node_y(r.corners[0]);
  const float cx2 = cx1 + kFar * cos_deg(a + 90.0), cy2 = cy1 + kFar * sin_deg(a + 90.0);
  double sx = 0.0, sy = 0.0;
  for (int32_t k = 0; k < n; ++k) {
    const float px = calc_node_x(r.corners[k]), py = calc_node_y(r.corners[k]);
    float x = px, y = py;
    int32_t f1 = 0, f2 = 0;
    CFG_SEGINTERSECT(px, py, px + tx, py + ty, cx1, cy1, cx2, cy2, kCrossingTolerance, x, y, f1, f2);
    sx += x;
    sy += y;
  }
  const float xc = static_cast<float>(sx / n), yc = static_cast<float>(sy / n);

  // Taken after ColourZero, so in a colour 0 pass it holds the colour 0 pen, and restoring it
  // before the label line keeps that line in colour 0.
  HeldPen before;
  if (corners == 1 && before.read())
    CFG_PEN(CLAYREIN.highlight_layer, before.line_type, before.width, kCalcHighlightColour, before.tag);
  // A centre line that meets no edge (a degenerate outline) leaves the label line at the centre.
  float p1x = xc, p1y = yc, p2x = xc, p2y = yc;
  bool found = false;
  for (int32_t k = 1; k <= n; ++k) {
    // Edge k ends at corner k, and edge 1 comes from the last corner, which closes the outline.
    // The number k is therefore written at corner k itself.
    const int32_t from = r.corners[k == 1 ? n - 1 : k - 2], to = r.corners[k - 1];
    const float ex1 = calc_node_x(from), ey1 = calc_node_y(from), ex2 = calc_node_x(to), ey2 = calc_node_y(to);
    if (corners == 1) {
      CFG_LINE(ex1, ey1, ex2, ey2);
      LABELR(ex2, ey2, kCornerLabelSize, static_cast<float>(k), 1.0f, 0.0f);
    }
    float qx = 0.0f, qy = 0.0f;
    int32_t f1 = 0, f2 = 0;
    CFG_SEGINTERSECT(xc, yc, xc + tx, yc + ty, ex1, ey1, ex2, ey2, kCrossingTolerance, qx, qy, f1, f2);
    // Only the edge's flag is tested: a crossing has to lie on the edge, while its place along the
    // centre line is left open.
    if (f2 <= 0) continue;
    if (!found) {
      p1x = p2x = qx;
      p1y = p2y = qy;
      found = true;
      continue;
    }
    float d = 0.0f;
    CFG_ANGLE(d, p1x, p1y, qx, qy);
    // p1 moves to a crossing that lies ahead of it along the bars, p2 to one that lies behind it.
    // Both start at the first crossing, so p1 ends up foremost and p2 hindmost, whatever the order
    // of the edges. In an outline with notches the label line spans them.
    if (angle_difference(d, a) < kAlongWithin) {
      p1x = qx;
      p1y = qy;
    }
    CFG_ANGLE(d, qx, qy, p2x, p2y);
    if (angle_difference(d, a) < kAlongWithin) {
      p2x = qx;
      p2y = qy;
    }
  }
  if (corners == 1) before.restore();

  // Written to the working record only; the caller has to copy it back to the region.
  r.label_line[0] = p1x;
  r.label_line[1] = p1y;
  r.label_line[2] = p2x;
  r.label_line[3] = p2y;
  CFG_LINE(p1x, p1y, p2x, p2y);
  const float mx = (p1x + p2x) / 2.0f, my = (p1y + p2y) / 2.0f;
  if (content != 2) {
    Text t;
    // Region 3 with bars of 12 at 200 reads "3-T:12@200". The bottom text uses the same point with
    // another vertical alignment, so the two do not cover each other.
    t << i << "-T:" << r.diameters[0] << "@" << r.spacings[0];
    draw_text(t, mx, my, 1, 1, a);
  }
  if (content != 1) {
    Text t;
    t << i << "-B:" << r.diameters[1] << "@" << r.spacings[1];
    draw_text(t, mx, my, 1, 3, a);
  }
}

void SHOW_SINGLESIDEDATA(const int32_t& /*flag*/, const int32_t& colour) {
  const SIDEREIN_RECORD& r = CCALCREIN.working_support;
  if (r.diameter == 0 || r.spacing == 0) return;
  if (r.left_length == 0 && r.right_length == 0) return;
  if (!calc_node_in_list(r.node1) || !calc_node_in_list(r.node2)) return;
  const ColourZero zero(colour);
  const float x1 = calc_node_x(r.node1), y1 = calc_node_y(r.node1);
  const float x2 = calc_node_x(r.node2), y2 = calc_node_y(r.node2);
  float a = 0.0f;
  CFG_ANGLE(a, x1, y1, x2, y2);
  // Turns the support line so that a vertical one gives bars at 0 degrees whichever node comes
  // first: 270 becomes 90, and d is 0. The extra 0.01 keeps a rounded 90.005 from becoming
  // -89.995, which would turn the text over and exchange left and right.
  if (a > 90.01f) a -= 180.0f;
  const float d = a - 90.0f;
  const float ux = cos_deg(d), uy = sin_deg(d);
  const float mx = (x1 + x2) / 2.0f, my = (y1 + y2) / 2.0f;
  const float l = static_cast<float>(r.left_length), rr = static_cast<float>(r.right_length);
  // The bar runs from the support's middle by the left length against d and by the right length
  // along it. With the middle at x = 5000, d = 0 and lengths 1200 and 800 it goes from 3800 to
  // 5800, and the texts stand at 4800, the middle of the bar and not of the support.
  const float sx = mx - l * ux, sy = my - l * uy, ex = mx + rr * ux, ey = my + rr * uy;
  CFG_LINE(sx, sy, ex, ey);
  const float tx = (sx + ex) / 2.0f, ty = (sy + ey) / 2.0f;
  Text bars;
  bars << r.diameter << "@" << r.spacing;
  draw_text(bars, tx, ty, 2, 1, d);
  Text lengths;
  lengths << r.left_length << "-" << r.right_length;
  draw_text(lengths, tx, ty, 2, 3, d);
}

void SHOW_SINGLECOLUBOTDATA(const int32_t& /*flag*/, const int32_t& colour) {
  const COLUBOTREIN_RECORD& r = CCALCREIN.working_column_bottom;
  if (r.column_flag == 0) return;
  if (!calc_node_in_list(r.centre_node)) return;
  const ColourZero zero(colour);
  const float cx = calc_node_x(r.centre_node), cy = calc_node_y(r.centre_node);
  for (int32_t k = 0; k < 2; ++k) {
    // The two directions are independent: one without bars or without length is passed over and
    // the other is still drawn.
    if (r.diameters[k] == 0 || r.spacings[k] == 0) continue;
    if (r.left_lengths[k] == 0 && r.right_lengths[k] == 0) continue;
    const float a = static_cast<float>(r.angles[k]) / 100.0f;
    const float tx = cos_deg(a), ty = sin_deg(a), nx = cos_deg(a + 90.0), ny = sin_deg(a + 90.0);
    const float left = r.left_lengths[k], right = r.right_lengths[k];
    const float upper = r.upper_widths[k], lower = r.lower_widths[k];
    // The corners run around from the lower left. The upper width is measured to the left of the
    // bar direction, the lower to the right, and the texts go at the middle of the lower edge,
    // between corners 0 and 1.
    const float x[4] = {cx - left * tx - lower * nx, cx + right * tx - lower * nx, cx + right * tx + upper * nx,
                        cx - left * tx + upper * nx};
    const float y[4] = {cy - left * ty - lower * ny, cy + right * ty - lower * ny, cy + right * ty + upper * ny,
                        cy - left * ty + upper * ny};
    rectangle(x, y);
    const float mx = (x[0] + x[1]) / 2.0f, my = (y[0] + y[1]) / 2.0f;
    Text bars;
    bars << r.diameters[k] << "@" << r.spacings[k];
    draw_text(bars, mx, my, 2, 1, a);
    Text lengths;
    lengths << r.left_lengths[k] << "-" << r.right_lengths[k];
    draw_text(lengths, mx, my, 2, 3, a);
  }
}

// Draws the working band in two forms: wide 0 is the page's strip of fixed width, any other value
// uses the stored widths. Only the page form skips a band whose two column diameters are 0, so a
// highlighted band appears even without them.
void SHOW_SINGLEBANDDATA(const int32_t& wide, const int32_t& colour) {
  const int16_t* w = CCALCREIN.working_band.words;
  if (wide == 0 && band_word(w, kBandColumnDiameters) == 0 && band_word(w, kBandColumnDiameters + 1) == 0) return;
  const int32_t n1 = band_word(w, kBandNode1), n2 = band_word(w, kBandNode2);
  if (n1 == 0) return;
  if (!calc_node_in_list(n1) || !calc_node_in_list(n2)) return;
  const ColourZero zero(colour);
  const float upper_stored = band_word(w, kBandUpperWidth), lower_stored = band_word(w, kBandLowerWidth);
  const float u = wide != 0 ? upper_stored : kBandHalfWidthShown;
  const float l = wide != 0 ? lower_stored : kBandHalfWidthShown;
  // The largest of the three overhangs at an end lengthens the rectangle beyond that node, in both
  // forms.
  const float b = static_cast<float>(band_overhang(w, kBandStartOverhangs));
  const float e = static_cast<float>(band_overhang(w, kBandEndOverhangs));
  const float x1 = calc_node_x(n1), y1 = calc_node_y(n1), x2 = calc_node_x(n2), y2 = calc_node_y(n2);
  float a = 0.0f;
  CFG_ANGLE(a, x1, y1, x2, y2);
  const float tx = cos_deg(a), ty = sin_deg(a), nx = cos_deg(a + 90.0), ny = sin_deg(a + 90.0);
  const float x[4] = {x1 - b * tx - l * nx, x2 + e * tx - l * nx, x2 + e * tx + u * nx, x1 - b * tx + u * nx};
  const float y[4] = {y1 - b * ty - l * ny, y2 + e * ty - l * ny, y2 + e * ty + u * ny, y1 - b * ty + u * ny};
  rectangle(x, y);
  // f is 0 for the top and 1 for the bottom, an offset into each pair of words. The stored width
  // is printed even where the strip is drawn narrow, as in "T:C20@200[1500]-S12@150".
  auto face = [&](const char* head, int32_t f, int32_t width) {
    Text t;
    t << head << band_word(w, kBandColumnDiameters + f) << "@" << band_word(w, kBandColumnSpacings + f) << "["
      << width << "]" << "-S" << band_word(w, kBandMiddleDiameters + f) << "@" << band_word(w, kBandMiddleSpacings + f);
    return t;
  };
  draw_text(face("T:C", 0, band_word(w, kBandUpperWidth)), (x[2] + x[3]) / 2.0f, (y[2] + y[3]) / 2.0f, 1,
            wide == 0 ? 1 : 3, a);
  draw_text(face("B:C", 1, band_word(w, kBandLowerWidth)), (x[0] + x[1]) / 2.0f, (y[0] + y[1]) / 2.0f, 1,
            wide == 0 ? 3 : 1, a);
}

void SHOW_SELECTREGION() {
  highlight(3, false, [](bool lit) {
    if (!lit) {
      draw_picked_regions(0, 0);
      return;
    }
    // The number of picks becomes the switch, so the outline and corner numbers appear only when
    // exactly one region is picked; with two or more just the label lines and texts are
    // highlighted.
    corner_switch() = pick_count();
    draw_picked_regions(corner_switch(), kCalcHighlightColour);
  });
}

void SHOW_SELECTSIDE() {
  highlight(1, false, [](bool lit) {
    for_picked(kMaxCalcSupports, [&](int32_t i) { draw_support(i, lit ? kCalcHighlightColour : 0); });
  });
}

void SHOW_SELECTCOLUBOT() {
  highlight(1, true, [](bool lit) {
    for_picked(kMaxCalcColumnBottoms, [&](int32_t i) { draw_column_bottom(i, lit ? kCalcHighlightColour : 0); });
  });
}

void SHOW_SELECTBAND() {
  highlight(1, true, [](bool lit) {
    // The colour 0 pass uses the narrow form because that is what the page has drawn; the
    // highlight then shows the band in its stored widths.
    for_picked(kMaxCalcBands, [&](int32_t i) { draw_band(i, lit ? 1 : 0, lit ? kCalcHighlightColour : 0); });
  });
}

void SHOW_SNAPREGION(int16_t* list, const int16_t* /*kinds*/, int32_t& count, const int32_t& colour) {
  // The marks follow the stored label lines, so the regions must have been drawn before for the
  // marks to lie on them.
  show_marks(list, count, 3, colour, [](int32_t i) {
    if (i < 1 || i > kMaxCalcRegions) return;
    const float* p = CCALCREIN.regions[i - 1].label_line;
    CFG_LINE(p[0], p[1], p[2], p[3]);
  });
}

void SHOW_SNAPSIDE(int16_t* list, const int16_t* /*kinds*/, int32_t& count, const int32_t& colour) {
  show_marks(list, count, 2, colour, [](int32_t i) {
    if (i < 1 || i > kMaxCalcSupports) return;
    node_line(CCALCREIN.supports[i - 1].node1, CCALCREIN.supports[i - 1].node2);
  });
}

void SHOW_SNAPCOLUBOT(int16_t* list, const int16_t* /*kinds*/, int32_t& count, const int32_t& colour) {
  show_marks(list, count, 6, colour, [](int32_t i) {
    if (i < 1 || i > kMaxCalcColumnBottoms) return;
    const int32_t c = CCALCREIN.column_bottoms[i - 1].centre_node;
    if (calc_node_in_list(c)) CFG_CIRCLE(calc_node_x(c), calc_node_y(c), kColumnMarkRadius);
  });
}

void SHOW_SNAPBAND(int16_t* list, const int16_t* /*kinds*/, int32_t& count, const int32_t& colour) {
  show_marks(list, count, 2, colour, [](int32_t i) {
    if (i < 1 || i > kMaxCalcBands) return;
    // A band is marked by the line between its nodes, without widths or overhangs.
    const int16_t* w = CCALCREIN.bands[i - 1].words;
    node_line(band_word(w, kBandNode1), band_word(w, kBandNode2));
  });
}

void SET_CALC_REGIONREINSTATUS() {
  DLG_REGIONREIN_SHOW(CLAYREIN.regions_shown, CLAYREIN.region_direction, CLAYREIN.supports_shown,
                      CLAYREIN.column_bottoms_shown, CLAYREIN.bands_shown);
  // The switch is 1 only around this redraw, which therefore shows the outline and corner numbers
  // of every region drawn; it is set back to 0 so that the next full drawing leaves them out.
  corner_switch() = 1;
  SHOW_CALCREINDATA();
  corner_switch() = 0;
  CFG_REDRAW();
}

}  // namespace qm
