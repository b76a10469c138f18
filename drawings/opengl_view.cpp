// The 3-D view. Nothing updates the model once it is built, and every command of the module works on
// the plan drawing, so the view is closed (and the plan put back) before any of them runs.
#include "drawings/opengl_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bars/bar_editor.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/display_dialogs.h"
#include "drawings/bars_3d.h"
#include "drawings/plan_figure.h"
#include "net/net_display.h"
#include "net/netline_geometry.h"

namespace qm {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr int32_t kBottomColour = 7;  // bottom edges and beams
constexpr int32_t kMainSideColourStep = 10;
constexpr double kChordDegrees = 5.0;

// The two levels of a line's edges: the lower top and the higher bottom of the sides that have slab.
// The caller has made sure that at least one top level is set.
void edge_levels(const NETLINE_RECORD& line, float& ztop, float& zbot) {
  int32_t top = std::min(line.left_top, line.right_top);  // a side without slab holds 32000
  int32_t bottom = kNoSlabLevel;
  bool any = false;
  for (int16_t b : {line.left_bottom, line.right_bottom}) {
    if (b == kNoSlabLevel) continue;
    bottom = any ? std::max<int32_t>(bottom, b) : b;
    any = true;
  }
  ztop = static_cast<float>(top);
  // A damaged record with a top but no bottom on either side stands as a line at its top.
  zbot = any ? static_cast<float>(bottom) : ztop;
}

// The pen of the net's edges: the net layer, line type 1, width 0, tag 1, in the colour given.
void net_pen(int32_t colour) {
  CFG_PEN(CLAYREIN.net_layer, 1, 0, colour, 1);
}

// What one straight piece of a net line shows: the beam swept along it, or its top edge in the pen
// the caller has set and its bottom edge in the bottom colour.
struct PieceLook {
  float ztop, zbot;
  bool beam;
  int32_t n_section;
  const float* section_x;
  const float* section_y;
  float beam_z;  // the beam's axis: its section's centre
};

void draw_piece(float x1, float y1, float x2, float y2, const PieceLook& look) {
  if (look.beam) {
    net_pen(kBottomColour);
    CFG_FACE3D(look.n_section, look.section_x, look.section_y, x1, y1, look.beam_z, x2, y2, look.beam_z, 1.0f, 2);
    return;
  }
  CFG_LINE3D(x1, y1, look.ztop, x2, y2, look.ztop);
  net_pen(kBottomColour);
  CFG_LINE3D(x1, y1, look.zbot, x2, y2, look.zbot);
}

}  // namespace

void LOOK_OPENGL() {
  int32_t ok = 0;
  // The show-beams answer is kept in the layout state's 3-D switch until the next time.
  DLG_OPENGL_CONTENT(CLAYREIN.code3d_switch, ok);
  if (ok != 1) return;
  if (CNETDATA.current_page == kPageWorkingDrawing) CNETDATA.current_bar_layer = 0;
  int32_t figure = 9999;
  CFG_CURFIGURE(figure);
  CFG_3DFIGURE(figure);
  SHOW_CODE_OPENGL();
  CFG_3DSTYLE(16);
  draw_bars_3d();

  // The host's call switches the view: an open view is closed first, so the view ends up open on
  // the model just built.
  if (CFG_IS3DOPEN() == 1) CFG_CLOSE3D();
  CFG_CLOSE3D();
  CFG_3DEXTENTS(0.0f, 0.0f, 0.0f, -5000.0f, -5000.0f, 5000.0f);
  CFG_ZOOMALL();
  CFG_3DBEGIN();
  CFG_3DMODE(0.0f);
}

void SHOW_CODE_OPENGL() {
  CFG_CLEARLAYER(CLAYREIN.net_layer);
  int32_t saved_mode = 9999;
  CFG_STOREMODE(saved_mode);
  CFG_STOREMODE(1);
  const std::string& name = GBK("新网线");
  CFG_LAYERNAME(CLAYREIN.net_layer, 6, name.c_str(), static_cast<int32_t>(name.size()));

  const bool beams_shown = CLAYREIN.code3d_switch == 1;
  const int32_t count = std::clamp(CNETDATA.netline_count, 0, kMaxNetLines);
  for (int32_t l = 1; l <= count; ++l) {
    const NETLINE_RECORD& line = CNETDATA.line(l);
    if (line.kind == kNetLineFree) continue;
    if (line.left_top == kNoSlabLevel && line.right_top == kNoSlabLevel) continue;
    float ztop = 0.0f, zbot = 0.0f;
    edge_levels(line, ztop, zbot);

    // The section of the beam, centre first and the first corner again at the end. The beam's height
    // is the second word of its section.
    const float b = line.width, h = line.beam_value2;
    float section_x[6] = {0.0f, b / 2, b / 2, -b / 2, -b / 2, b / 2};
    float section_y[6] = {0.0f, -h / 2, h / 2, h / 2, -h / 2, -h / 2};
    PieceLook look{ztop, zbot, beams_shown && line.width >= 1 && line.beam_value2 >= 1, 6, section_x, section_y,
                   zbot + h / 2};

    net_pen(CLAYREIN.net_colour + (line.kind == kNetLineMainSide ? kMainSideColourStep : 0));
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
    GET_NETLINE_REALCOOR(l, x1, y1, x2, y2, r, xc, yc, a1, a2);
    CFG_LINE3D(x1, y1, ztop, x1, y1, zbot);
    CFG_LINE3D(x2, y2, ztop, x2, y2, zbot);

    // A centre node on a line too short of radius to be an arc leaves the line straight, as its
    // geometry does.
    if (line.arc_centre == 0 || r < kStraightBelowRadius) {
      draw_piece(x1, y1, x2, y2, look);
      continue;
    }
    const int32_t chords = static_cast<int32_t>((static_cast<double>(a2) - a1) / kChordDegrees + 1.0);
    const double step = (static_cast<double>(a2) - a1) / std::max(chords, 1);
    for (int32_t k = 0; k < chords; ++k) {
      const double s = (a1 + k * step) * kDegree, e = (a1 + (k + 1) * step) * kDegree;
      int32_t layer = 9999, type = 0, width = 0, colour = 0, tag = 0;
      CFG_PEN(layer, type, width, colour, tag);
      draw_piece(static_cast<float>(xc + r * std::cos(s)), static_cast<float>(yc + r * std::sin(s)),
                 static_cast<float>(xc + r * std::cos(e)), static_cast<float>(yc + r * std::sin(e)), look);
      CFG_PEN(layer, type, width, colour, tag);
    }
  }
  CFG_STOREMODE(saved_mode);
}

void EXIT_LOOK_OPENGL(int32_t& mode) {
  bool was_open = CFG_IS3DOPEN() == 1;
  if (was_open) CFG_CLOSE3D();
  if (mode != 1 && !(mode == 0 && was_open)) return;
  if (CNETDATA.current_page == kPageWorkingDrawing) {
    INTO_WORKING_INIT();
  } else {
    // The host figure copied over the slab drawing, which is opened with the transform of its kind.
    REOPEN_PLANFIGURE();
    // The fresh copy holds no net: it is drawn again as entering a page draws it, then the bars.
    int32_t no_numbers = 0;
    SHOW_CODE(no_numbers);
    int32_t all = 1;
    SHOW_REIN_CONTENT(all, CNETDATA.current_bar_layer);
  }
  // Both ways the drawing was replaced, so the stored sections are no longer on it.
  CSECTION.shown_flag = 0;
}

}  // namespace qm
