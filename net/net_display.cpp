// The net on its layer: ordinary lines thin in the net colour, main sides thick in the net colour
// plus 10, arcs through their centre node, numbers by the host's number mark.
#include "net/net_display.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/bar_stores.h"
#include "core/cfg.h"
#include "core/gbk.h"
#include "core/net_data.h"
#include "core/net_levels.h"
#include "core/net_nodes.h"
#include "core/not_built_yet.h"
#include "platform/host/host_blocks.h"

namespace qm {
namespace {

using qmp::CXY_HV_FDT;
using qmp::kHostMaxNodes;

constexpr int32_t kHighlightColour = 15;
constexpr float kMarkRadius = 1000.0f;

float node_x(int32_t n) { return CXY_HV_FDT.xy[n - 1][0]; }
float node_y(int32_t n) { return CXY_HV_FDT.xy[n - 1][1]; }
bool is_node(int32_t n) { return n >= 1 && n <= kHostMaxNodes; }

void code_mark(float x, float y, int32_t number) {
  float size = CLAYREIN.text_factor;  // the number size that "QM_NET_ZH" sets
  float scale = CLAYREIN.drawing_scale;
  int32_t k = 0;
  CFG_CODEMARK(x, y, number, size, scale, k);
}

void show_wait_prompt() {
  CFG_CLEARPROMPT();
  const std::string& wait = GBK("正在处理数据,请稍后!\\");
  CFG_PROMPT(wait.c_str(), static_cast<int32_t>(wait.size()));
}

}  // namespace

void SHOW_CODE(int32_t& flag) {
  CFG_CLEARLAYER(CLAYREIN.net_layer);
  int32_t saved_mode = 9999;
  CFG_STOREMODE(saved_mode);
  int32_t lasting = 1;
  CFG_STOREMODE(lasting);
  const std::string& name = GBK("新网线");
  int32_t name_chars = 6;
  CFG_LAYERNAME(CLAYREIN.net_layer, name_chars, name.c_str(), static_cast<int32_t>(name.size()));

  int32_t count = std::clamp(CNETDATA.netline_count, 0, kMaxNetLines);
  for (int32_t l = 1; l <= count; ++l) {
    const NETLINE_RECORD& line = CNETDATA.line(l);
    if (line.kind == kNetLineFree) continue;
    if (!is_node(line.node_i) || !is_node(line.node_j)) continue;
    bool main_side = line.kind == kNetLineMainSide;
    int32_t type = 0, width = main_side ? 1 : 0, colour = CLAYREIN.net_colour + (main_side ? 10 : 0), tag = 0;
    CFG_PEN(CLAYREIN.net_layer, type, width, colour, tag);
    float xi = node_x(line.node_i), yi = node_y(line.node_i);
    float xj = node_x(line.node_j), yj = node_y(line.node_j);
    if (flag == 1) {
      code_mark(xi, yi, line.node_i);
      code_mark(xj, yj, line.node_j);
    }
    float mx, my;
    if (line.arc_centre != 0 && is_node(line.arc_centre)) {
      float xc = node_x(line.arc_centre), yc = node_y(line.arc_centre);
      float r = static_cast<float>(line.radius) * 0.1f;
      float a1 = static_cast<float>(line.arc_start) * 0.001f;
      float a2 = static_cast<float>(line.arc_end) * 0.001f;
      CFG_ARC(xc, yc, r, a1, a2);
      float mid = (a1 + a2) * 0.5f * 3.14159265f / 180.0f;
      mx = xc + r * std::cos(mid);
      my = yc + r * std::sin(mid);
    } else {
      CFG_LINE(xi, yi, xj, yj);
      mx = (xi + xj) * 0.5f;
      my = (yi + yj) * 0.5f;
    }
    if (flag == 1) code_mark(mx, my, l);
  }
  CFG_STOREMODE(saved_mode);
}

void FIND_NODE_MEMBNO(int32_t& which) {
  CFG_CLEARLAYER(CLAYREIN.mark_layer);
  int32_t number = 1, ok = 0;
  DLG_FIND_NODE_MEMB(which, number, ok);
  if (ok != 1) return;
  int32_t type = 0, width = 3, colour = kHighlightColour;
  int32_t tag = 1;
  CFG_PEN(CLAYREIN.mark_layer, type, width, colour, tag);
  float r = kMarkRadius;
  if (which == 1) {
    if (number < 1 || number > std::min(CNETDATA.node_count, kHostMaxNodes)) return;
    float x = node_x(number), y = node_y(number);
    CFG_CIRCLE(x, y, r);
  } else if (which == 2) {
    if (number < 1 || number > std::min(CNETDATA.netline_count, kMaxNetLines)) return;
    const NETLINE_RECORD& line = CNETDATA.line(number);
    if (!is_node(line.node_i) || !is_node(line.node_j)) return;
    float xi = node_x(line.node_i), yi = node_y(line.node_i);
    float xj = node_x(line.node_j), yj = node_y(line.node_j);
    CFG_LINE(xi, yi, xj, yj);
    float mx = (xi + xj) * 0.5f, my = (yi + yj) * 0.5f;
    CFG_CIRCLE(mx, my, r);
  }
}

void REFORM_NETLINE_INFORMATION() {
  show_wait_prompt();
  if (CEDITSTACK.net_changed == 1) MERGE_NETLINE();

  bool redraw_layer[4] = {};
  int32_t bars = std::clamp(CREINSITE.count, 0, kMaxBars);
  int32_t lines = std::clamp(CNETDATA.netline_count, 0, kMaxNetLines);
  auto line_gone = [&](int16_t l) { return l >= 1 && l <= lines && CNETDATA.line(l).kind == kNetLineFree; };
  for (int32_t i = 1; i <= bars; ++i) {
    REIN_RECORD& bar = CREINSITE.bar(i);
    // Free bars (kind 2) are not bounded by net lines and stay where they are.
    if (bar.in_use == 0 || bar.code / 10 >= 2) continue;
    if (line_gone(bar.start_line) || line_gone(bar.end_line)) {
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
  CFG_CLEARLAYER(CLAYREIN.mark_layer);
  if (CEDITSTACK.net_changed == 1) CFG_REDRAW();
  GET_NETLINE_LEFTRIGHT_ELEVATION();
  SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
  CFG_CLEARPROMPT();
  CEDITSTACK.net_changed = 0;
  CEDITSTACK.deleted_line_count = 0;
}

void SET_NODEUSEFLAG() {
  std::fill(std::begin(CNETDATA.node_used), std::end(CNETDATA.node_used), 0);
  int32_t lines = std::clamp(CNETDATA.netline_count, 0, kMaxNetLines);
  auto mark = [](int32_t n) {
    if (n >= 1 && n <= kMaxNetNodes) CNETDATA.used(n) = 1;
  };
  for (int32_t l = 1; l <= lines; ++l) {
    const NETLINE_RECORD& line = CNETDATA.line(l);
    if (line.kind == kNetLineFree) continue;
    mark(line.node_i);
    mark(line.node_j);
    if (line.arc_centre > 0) mark(line.arc_centre);
  }
}

}  // namespace qm
