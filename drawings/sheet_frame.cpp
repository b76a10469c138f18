// The drawing title and the sheet frame: drawn through the host in plan units (paper millimetres
// times the drawing scale), the sheet blocks inserted from drawing files of the host's format.
#include "drawings/sheet_frame.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/input_dialogs.h"
#include "base/drawing_pen.h"
#include "platform/host/graphics.h"
#include "platform/host/host_blocks.h"
#include "platform/recio/recio.h"

namespace qm {
namespace {

// The corner of a sheet block that goes on its anchor: the right edge, the bottom or the top edge.
constexpr int32_t kRightEdge = 1, kBottomEdge = -1, kTopEdge = 1;

// The room of the host's folder text and of the text it never fills.
constexpr int32_t kHostFolderLength = 80;
constexpr int32_t kUnusedTextLength = 10;

std::string trimmed_name(const char* name, int32_t size) {
  std::string n(name ? name : "", name ? static_cast<size_t>(std::max(size, 0)) : 0);
  n = n.substr(0, std::min(n.find('\0'), n.size()));
  while (!n.empty() && n.back() == ' ') n.pop_back();
  return n;
}

}  // namespace

void LABLE_FIGNAME(const char* title, const int32_t& nchars) {
  const int32_t count = CNETDATA.node_count > kMaxNetNodes ? kMaxNetNodes : CNETDATA.node_count;
  // The extents start from node 1 whatever the count, as the title has always been placed.
  float xmin = qmp::CXY_HV_FDT.xy[0][0], xmax = xmin, ymin = qmp::CXY_HV_FDT.xy[0][1];
  for (int32_t i = 1; i <= count; ++i) {
    xmin = std::min(xmin, qmp::CXY_HV_FDT.xy[i - 1][0]);
    xmax = std::max(xmax, qmp::CXY_HV_FDT.xy[i - 1][0]);
    ymin = std::min(ymin, qmp::CXY_HV_FDT.xy[i - 1][1]);
  }
  const float s = CLAYREIN.drawing_scale;
  const TEXT_SIZE& style = CREINPARA.text_sizes[kTextDrawingTitle];
  const int32_t n = std::clamp(nchars, 0, kDrawingTitleLength);
  const float x = (xmin + xmax) / 2, y = ymin - 6.5f * s;
  // The style's two values in their stored order, as every routine drawing with a text style passes them.
  const float second = style.height * s;
  CFG_TEXT(n, title, n, x, y, style.width * s, second, 2, 1, 0.0f);

  const SavedPen pen;
  CFG_PEN(pen.layer(), pen.line_type(), 2, pen.colour(), pen.tag());
  const float h = static_cast<float>(n) * second * 0.5f;
  CFG_LINE(x - h - s, y - 0.5f * s, x + h + s, y - 0.5f * s);
}

void DRWFRAME(const float& x0, const float& y0, const float& length, const float& width, const float& margin,
              const float& binding, const int32_t& turn, const int32_t& blocks, const int32_t& scale) {
  const SavedPen pen;
  // A frame point (x, y); the turned sheet stands upright with its binding margin below.
  auto at = [&](float x, float y, float& px, float& py) {
    px = turn != 0 ? x0 + y : x0 + x;
    py = turn != 0 ? y0 + x : y0 + y;
  };
  // The inner frame with width 2, then the sheet edge with width 1.
  for (int pass = 0; pass <= 1; ++pass) {
    CFG_PEN(kFrameLayer, pen.line_type(), pass == 0 ? 2 : 1, pen.colour(), pen.tag());
    const float p = static_cast<float>(pass);
    const float corners[5][2] = {{-p * binding, -p * margin},
                                 {length + p * margin, -p * margin},
                                 {length + p * margin, width + p * margin},
                                 {-p * binding, width + p * margin},
                                 {-p * binding, -p * margin}};
    float xs[5], ys[5];
    for (int k = 0; k < 5; ++k) at(corners[k][0], corners[k][1], xs[k], ys[k]);
    CFG_POLYLINE(5, xs, ys);
  }
  // Centring marks from the sheet edge across the margin, 5N into the inner frame.
  const float reach = 5.0f * static_cast<float>(scale);
  const float mx = (length + margin - binding) / 2, my = width / 2;
  const float marks[4][4] = {{mx, -margin, mx, reach},
                             {mx, width + margin, mx, width - reach},
                             {-binding, my, reach, my},
                             {length + margin, my, length - reach, my}};
  for (const auto& m : marks) {
    float xa, ya, xb, yb;
    at(m[0], m[1], xa, ya);
    at(m[2], m[3], xb, yb);
    CFG_LINE(xa, ya, xb, yb);
  }
  if (blocks == 1) {
    static const char kTitleBlock[] = "BTL.T";
    static const char kCountersignBlock[] = "HQL.T";
    if (turn == 0) {
      ZDRWBTL(kTitleBlock, 5, kTitleBlockId, x0 + length, y0, kRightEdge, kBottomEdge, turn, scale);
      ZDRWBTL(kCountersignBlock, 5, kCountersignBlockId, x0, y0 + width, kRightEdge, kTopEdge, turn, scale);
    } else {
      ZDRWBTL(kTitleBlock, 5, kTitleBlockId, x0 + width, y0 + length, kRightEdge, kBottomEdge, turn, scale);
      ZDRWBTL(kCountersignBlock, 5, kCountersignBlockId, x0, y0, kRightEdge, kTopEdge, turn, scale);
    }
  }
}

void ZDRWBTL(const char* name, int32_t name_size, const int32_t& id, const float& x, const float& y,
             const int32_t& side_x, const int32_t& side_y, const int32_t& turn, const int32_t& scale) {
  std::string file = trimmed_name(name, name_size);
  if (file.empty()) return;
  if (!qmp::recio::exists(file)) {
    char unused[kUnusedTextLength];
    char folder[kHostFolderLength];
    std::memset(unused, ' ', sizeof unused);
    std::memset(folder, ' ', sizeof folder);
    int32_t n = 0;
    CFG_TITLETEXT(n, unused, kUnusedTextLength, folder, kHostFolderLength);
    // The folder is what the host wrote within its field, and the name joined to it is never cut.
    n = std::clamp(n, 0, kHostFolderLength);
    file = std::string(folder, static_cast<size_t>(n)) + file;
    if (!qmp::recio::exists(file)) return;
  }
  // The host reads the name as a text of at least its usual 80 characters.
  std::string text = file;
  if (text.size() < static_cast<size_t>(kHostFolderLength)) text.resize(kHostFolderLength, ' ');
  int32_t err = 1;
  float e[6] = {};
  CFG_TITLEITEM(text.c_str(), static_cast<int32_t>(text.size()), id, e, err);
  if (err != 0) return;
  const float n = static_cast<float>(scale);
  const float fx = n * (side_x == 1 ? e[3] : e[0]);
  const float fy = n * (side_y == -1 ? e[1] : e[4]);
  // The offset turns with any nonzero switch, the rotation only with 1, as the check box gives it.
  const float t[9] = {turn != 0 ? x + fy : x - fx, turn != 0 ? y - fx : y - fy, 0, n, n, n, 0, 0,
                      turn == 1 ? 90.0f : 0.0f};
  CFG_TITLEFIELD(id, 1, 9999.0f, 9999.0f, 9999.0f, t);
}

void INSERT_FIGUREFRAME() {
  float saved_xform[9] = {static_cast<float>(qmp::kReadBack), 0, 0, 0, 0, 0, 0, 0, 0};
  CFG_SETXFORM(saved_xform);
  CFG_RESETXFORM();
  CFG_SETDISPMODE(7);
  const std::string& layer_name = GBK("图框");
  CFG_SETLAYER(layer_name.c_str(), static_cast<int32_t>(layer_name.size()));

  const float s = CLAYREIN.drawing_scale;
  const FileNamesBlock& sheet = CFILENAMES;
  const float length = s * (sheet.sheet_l - sheet.sheet_c - sheet.sheet_a);
  const float width = s * (sheet.sheet_b - 2 * sheet.sheet_c);
  const float margin = s * sheet.sheet_c, binding = s * sheet.sheet_a;
  const int32_t turn = sheet.sheet_turned;
  const int32_t scale = static_cast<int32_t>(s + 0.001f);

  int32_t store = qmp::kReadBack, exclusive = qmp::kReadBack;
  CFG_STOREMODE(store);
  CFG_XORMODE(exclusive);
  CFG_XORMODE(1);
  // The ghost is the frame without its blocks; the store mode stays as it was while it follows the
  // cursor from the origin.
  const GhostDrawing ghost = [&](const float& x, const float& y) {
    DRWFRAME(x, y, length, width, margin, binding, turn, 0, scale);
  };
  float x0 = 0, y0 = 0;
  InputAnswer answer;
  do answer = track_point(0, 0.0f, 0.0f, x0, y0, ghost);
  while (answer == InputAnswer::Move);
  if (answer != InputAnswer::Esc) {
    CFG_XORMODE(0);
    CFG_STOREMODE(1);
    DRWFRAME(x0, y0, length, width, margin, binding, turn, 1, scale);
  }
  CFG_XORMODE(std::as_const(exclusive));
  CFG_STOREMODE(std::as_const(store));
  CFG_SETXFORM(saved_xform);
}

void DRAWFIGUREFRAMEDLG(const int32_t& width, const int32_t& height, const int32_t& turn, const float& length,
                        const float& inner_width, const float& margin, const float& binding) {
  int32_t store = qmp::kReadBack;
  CFG_STOREMODE(store);
  CFG_STOREMODE(0);
  CFG_SETVIEWPORT(0, width - 1, 0, height - 1, 8);
  // Q takes twice the binding margin, not the margin, as the sketch has always been fitted.
  const float p = length + margin + binding, q = inner_width + 2 * binding;
  CFG_SETWINDOW(width, height, 1.2f * p, 1.2f * q, 0.1f * p, 0.1f * q);
  CFG_SETDISPMODE(7);
  DRWFRAME(0.0f, 0.0f, length, inner_width, margin, binding, turn, 0, 1);
  CFG_STOREMODE(std::as_const(store));
}

void INSERT_WORKINGFRAME() {
  FileNamesBlock& sheet = CFILENAMES;
  int32_t ok = 0;
  DLG_SHEET_SIZE(sheet.sheet_index, sheet.widening_index, sheet.lengthening_index, sheet.sheet_b, sheet.sheet_l,
                 sheet.sheet_c, sheet.sheet_a, sheet.sheet_turned, ok, DRAWFIGUREFRAMEDLG);
  if (ok == 1) INSERT_FIGUREFRAME();
}

}  // namespace qm
