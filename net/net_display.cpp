// The net on its layer: ordinary lines thin in the net colour, main sides thick in the net colour
// plus 10, arcs through their centre node, numbers by the host's number mark.
#include "net/net_display.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "dialogs/input_dialogs.h"
#include "net/net_levels.h"
#include "net/net_nodes.h"
#include "platform/host/host_blocks.h"
#include "platform/ui/message_box.h"

namespace qm {
namespace {

using qmp::CXY_HV_FDT;
using qmp::kHostMaxNodes;

// Redraws the stored net on its own layer and marks a single node or line on a separate highlight
// layer. Node coordinates come from the host's node table and line records from the net store, so
// the drawing works by node and line numbers that start at 1 and are tested before they index a
// table. Drawing and marking only read the net; the last function writes the node-use flags,
// working them out afresh from the lines. A freed line keeps its slot, which is why both walks
// over the lines test the kind first.
constexpr int32_t kHighlightColour = 15;
constexpr float kMarkRadius = 1000.0f;

// Numbers start at 1 and the table at 0, so node 1 is row 0. No bound is tested here; the caller
// has to do it.
float node_x(int32_t n) { return CXY_HV_FDT.xy[n - 1][0]; }
float node_y(int32_t n) { return CXY_HV_FDT.xy[n - 1][1]; }
bool is_node(int32_t n) { return n >= 1 && n <= kHostMaxNodes; }

void code_mark(float x, float y, int32_t number) {
  // The number size is the one "QM_NET_ZH" sets.
  CFG_CODEMARK(x, y, number, CLAYREIN.text_factor, CLAYREIN.drawing_scale, 0);
}

}  // namespace

void SHOW_CODE(int32_t& flag) {
  CFG_CLEARLAYER(CLAYREIN.net_layer);
  int32_t saved_mode = 9999;
  // This call hands over saved_mode, the next sets 1 for the drawing, and the last call of the
  // function passes saved_mode back. A return added in between would skip that last call.
  CFG_STOREMODE(saved_mode);
  CFG_STOREMODE(1);
  const std::string& name = GBK("新网线");
  CFG_LAYERNAME(CLAYREIN.net_layer, 6, name.c_str(), static_cast<int32_t>(name.size()));

  int32_t count = std::clamp(CNETDATA.netline_count, 0, kMaxNetLines);
  for (int32_t l = 1; l <= count; ++l) {
    const NETLINE_RECORD& line = CNETDATA.line(l);
    if (line.kind == kNetLineFree) continue;
    // The ends index the coordinate table directly, so a line with an end outside it is not drawn
    // at all.
    if (!is_node(line.node_i) || !is_node(line.node_j)) continue;
    bool main_side = line.kind == kNetLineMainSide;
    CFG_PEN(CLAYREIN.net_layer, 0, main_side ? 1 : 0, CLAYREIN.net_colour + (main_side ? 10 : 0), 0);
    float xi = node_x(line.node_i), yi = node_y(line.node_i);
    float xj = node_x(line.node_j), yj = node_y(line.node_j);
    if (flag == 1) {
      code_mark(xi, yi, line.node_i);
      code_mark(xj, yj, line.node_j);
    }
    float mx, my;
    if (line.arc_centre != 0 && is_node(line.arc_centre)) {
      float xc = node_x(line.arc_centre), yc = node_y(line.arc_centre);
      // The record keeps the radius in tenths and the angles in thousandths of a degree: 25000 is
      // drawn as 2500, and 90000 as 90 degrees.
      float r = static_cast<float>(line.radius) * 0.1f;
      float a1 = static_cast<float>(line.arc_start) * 0.001f;
      float a2 = static_cast<float>(line.arc_end) * 0.001f;
      CFG_ARC(xc, yc, r, a1, a2);
      // The mean lies on the arc as long as the end is not below the start: 350 and 370 give 360,
      // while 350 and 10 would give 180, the opposite side.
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
  int32_t number = 1, ok = 0;
  DLG_FIND_NODE_MEMB(number, which, ok);
  if (ok != 1) {
    // Cancel ends the command without a mark.
    CFG_CLEARLAYER(CLAYREIN.highlight_layer);
    return;
  }
  // A number that names nothing is answered, and the marks already shown stay as they were: a
  // deleted line is no longer in the net, though its slot is still counted.
  const int32_t nodes = std::clamp(CNETDATA.node_count, 0, kHostMaxNodes);
  const int32_t lines = std::clamp(CNETDATA.netline_count, 0, kMaxNetLines);
  // Stays empty when the number can be marked. The range tests come first in the chain, so the
  // line's record is read only for a slot within the count.
  std::string refusal;
  if (which == 1 && (number < 1 || number > nodes)) {
    refusal = GBK("节点号 ") + std::to_string(number) + GBK(" 不存在 (本网格的节点号为 1 至 ") + std::to_string(nodes) + ")";
  } else if (which == 2 && (number < 1 || number > lines)) {
    refusal = GBK("杆件号 ") + std::to_string(number) + GBK(" 不存在 (本网格的杆件号为 1 至 ") + std::to_string(lines) + ")";
  } else if (which == 2 && (CNETDATA.line(number).kind == kNetLineFree || !is_node(CNETDATA.line(number).node_i) ||
                            !is_node(CNETDATA.line(number).node_j))) {
    refusal = GBK("杆件 ") + std::to_string(number) + GBK(" 已删除");
  }
  if (!refusal.empty()) {
    qmp::MessageBoxGbk(refusal, {}, qmp::MsgBoxStyle::Ok);
    return;
  }
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  CFG_PEN(CLAYREIN.highlight_layer, 0, 3, kHighlightColour, 1);
  if (which == 1) {
    float x = node_x(number), y = node_y(number);
    CFG_CIRCLE(x, y, kMarkRadius);
  } else if (which == 2) {
    const NETLINE_RECORD& line = CNETDATA.line(number);
    float xi = node_x(line.node_i), yi = node_y(line.node_i);
    float xj = node_x(line.node_j), yj = node_y(line.node_j);
    CFG_LINE(xi, yi, xj, yj);
    float mx = (xi + xj) * 0.5f, my = (yi + yj) * 0.5f;
    CFG_CIRCLE(mx, my, kMarkRadius);
  }
}

// Clears every flag before marking, so a node used only by freed lines ends at 0. Run it again
// after lines are freed or added, since nothing here follows later changes.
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
    // A centre need not be the end of any line, so without this mark it would count as unused
    // while an arc still depends on it.
    if (line.arc_centre > 0) mark(line.arc_centre);
  }
}

}  // namespace qm
