// Columns and column caps drawn for the host. A column's outline is the host's (from its section and
// its place); its base is the base-elevation table's, or the top of its column cap, and its top the
// upper elevation. A column cap's outlines and levels come from the column-cap store, which gives a
// cap a bottom (level 1), the level where its lower part ends (2) and its top (3).
#include "components/column_drawings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/cfg.h"
#include "blocks/component_blocks.h"
#include "blocks/model_blocks.h"
#include "components/base_elevations.h"
#include "components/djcs_map.h"
#include "components/drawing_items.h"
#include "components/footing_drawings.h"
#include "model/int_rec_stores.h"
#include "platform/host/host_blocks.h"

namespace qm {

namespace {

constexpr int32_t kLabelLength = 80;
constexpr int32_t kNameLength = 8;
// Room for a column's outline as the host answers it, and for its solid's section (the centre, the
// corners, the first corner again).
constexpr int32_t kOutlineRoom = 64;
// A cap's outline: four corners, and the closing point the host's rectangle writes after them.
constexpr int32_t kCapRoom = 5;
// Outlines whose compared sizes differ by more than this are two outlines.
constexpr float kSameSize = 0.1f;
constexpr double kPi = 3.14159265358979323846;

int32_t column_count() { return std::clamp(qmp::CHVGJBZ.column_count, 0, std::min(qmp::kHostMaxColumns, kMaxColumns)); }
int32_t node_count() { return std::clamp(qmp::CXY_HV_FDT.node_count, 0, std::min(qmp::kHostMaxNodes, kMaxModelNodes)); }

float label_height() { return CCMPNTDRAWPARA.label_size1 * CCMPNTDRAWPARA.label_scale; }
float label_width() { return CCMPNTDRAWPARA.label_size2 * CCMPNTDRAWPARA.label_scale; }

// A column label: the name up to its NUL (none when it has no NUL), then "S" and the row number when
// the column has a positive row.
int32_t column_label(int32_t c, char* text) {
  std::memset(text, ' ', kLabelLength);
  const char* name = qmp::CHVGJBZ.names[c - 1];
  const void* nul = std::memchr(name, '\0', kNameLength);
  int32_t length = nul ? static_cast<int32_t>(static_cast<const char*>(nul) - name) : 0;
  std::memcpy(text, name, static_cast<size_t>(length));
  const int32_t row = CS_KCL_STEL.bar_row[c - 1];
  if (row > 0) {
    text[length] = 'S';
    int32_t digits = 0;
    CFG_NUMTEXT(digits, text + length + 1, kLabelLength - length - 1, row);
    length += 1 + std::clamp(digits, 0, kLabelLength - length - 1);
  }
  return length;
}

// The column's base in 3-D: the top of its column cap when it has one.
float base_on_cap(int32_t cap, float base) {
  float x[kCapRoom], y[kCapRoom];
  int32_t n = 0;
  const int32_t top = 3;
  FINDCOLCAPA(cap, top, n, x, y);
  float z = 0.0f;
  FINDCOLCAPB(cap, top, z);
  return n > 0 ? z : base;
}

// A column angle in degrees as a label reads it, within (-90, 90].
float label_angle(int32_t degrees) {
  float a = static_cast<float>(degrees);
  while (a <= -90.0f) a += 180.0f;
  while (a > 90.0f) a -= 180.0f;
  return a;
}

bool draw_column(int32_t c, bool erase, float upper, const std::vector<int32_t>& caps) {
  const int32_t count = column_count();
  if (c < 1 || c > count) return false;
  const qmp::COLUMN_PLACE_RECORD& rec = qmp::CHVGJBZ.columns[c - 1];
  if (rec.section <= 0) return false;
  float x[kOutlineRoom], y[kOutlineRoom];
  int32_t n = 0;
  int32_t column = c, columns = count;
  CFG_COLWALLGEOM(column, n, x, y, &qmp::CHVGJ, qmp::CHVGJBZ.columns, &qmp::CXY_HV_FDT.xy[0][0], columns);
  n = std::clamp(n, 0, kOutlineRoom - 2);
  CFG_PEN(31, 1, 1, erase ? 0 : CCOLWALLINEPOINT.column_colour[c - 1] == 1 ? 14 : 6, c);
  if (n == 0) return true;
  const int32_t state = CCMPNTDRAWPARA.state;
  const int32_t cap = caps[static_cast<size_t>(c - 1)];
  float lx = 0.0f, ly = 0.0f, angle = 0.0f;
  if (n == 1) {
    const float r = 0.5f * x[1];
    if (state == kDrawStatePlan) {
      CFG_FILLCIRCLE(x[0], y[0], r, 2);
      const bool listed = rec.section <= std::min(qmp::CHVGJ.count, qmp::kHostMaxColumnSections);
      lx = x[0] - 0.35f * (listed ? qmp::CHVGJ.sizes[rec.section - 1][0] : 0.0f);
      ly = y[0];
    } else if (state == kDrawState3D) {
      float base = GETCOLUMNBASEQ(c);
      if (base > upper) return false;
      base = base_on_cap(cap, base);
      CFG_ELLIPARC(x[0], y[0], base, r, 0.0f, 360.0f, upper - base, r, 2);
      CFG_ELLIPARC(x[0], y[0], upper, r, 0.0f, 360.0f, 0.0f, 0.0f, 2);
    }
  } else if (state == kDrawStatePlan) {
    for (int32_t k = 0; k < n; ++k) CFG_LINE(x[k], y[k], x[(k + 1) % n], y[(k + 1) % n]);
    angle = label_angle(rec.angle);
    const float xa = CFG_REALPAIRA(n, x), xb = CFG_REALPAIRB(n, x);
    const float ya = CFG_REALPAIRA(n, y), yb = CFG_REALPAIRB(n, y);
    const double d = 0.5 * std::sqrt(static_cast<double>(ya - yb) * (ya - yb) + static_cast<double>(xa - xb) * (xa - xb));
    const double t = (angle - 90.0) * kPi / 180.0;
    lx = static_cast<float>(0.5 * (xa + xb) + d * std::cos(t));
    ly = static_cast<float>(0.5 * (ya + yb) + d * std::sin(t));
  } else if (state == kDrawState3D) {
    float base = GETCOLUMNBASEQ(c);
    if (base > upper) return false;
    // The section as the host's solid takes it: the centre, the corners, the first corner again.
    float sx[kOutlineRoom], sy[kOutlineRoom];
    double cx = 0.0, cy = 0.0;
    for (int32_t k = 0; k < n; ++k) {
      cx += x[k];
      cy += y[k];
    }
    sx[0] = static_cast<float>(cx / n);
    sy[0] = static_cast<float>(cy / n);
    std::copy(x, x + n, sx + 1);
    std::copy(y, y + n, sy + 1);
    sx[n + 1] = x[0];
    sy[n + 1] = y[0];
    base = base_on_cap(cap, base);
    CFG_FACE3D(n + 2, sx, sy, sx[0], sy[0], base, sx[0], sy[0], upper, 1.0f, 32);
  }
  if (state == kDrawStatePlan) {
    char text[kLabelLength];
    const int32_t length = column_label(c, text);
    CFG_PEN(32, 1, 1, erase ? 0 : 6, c);
    if (length > 0) CFG_TEXT(length, text, kLabelLength, lx, ly, label_height(), label_width(), 2, 3, angle);
  }
  return true;
}

// One outline of a cap on the plan: a round one's circle, a four-corner one's edges.
void cap_outline(int32_t n, const float* x, const float* y) {
  if (n == 1) {
    CFG_ARC(x[0], y[0], 0.5f * x[1], 0.0f, 360.0f);
    return;
  }
  for (int32_t k = 0; k < n; ++k) CFG_LINE(x[k], y[k], x[(k + 1) % n], y[(k + 1) % n]);
}

// A cap's outline at one of its levels, with that level's elevation.
struct CapRing {
  float x[kCapRoom] = {}, y[kCapRoom] = {};
  int32_t n = 0;
  float z = 0.0f;
};
CapRing cap_ring(int32_t k, int32_t level) {
  CapRing r;
  FINDCOLCAPA(k, level, r.n, r.x, r.y);
  FINDCOLCAPB(k, level, r.z);
  return r;
}

// One piece of a cap in 3-D from the lower ring's outline at its level to the upper ring's at its.
void cap_piece(const CapRing& lower, const CapRing& upper) {
  if (lower.n == 1 && upper.n == 1) {
    CFG_ELLIPARC(lower.x[0], lower.y[0], lower.z, 0.5f * lower.x[1], 0.0f, 360.0f, upper.z - lower.z,
                 0.5f * upper.x[1], 2);
  } else if (lower.n == 4 && upper.n == 4) {
    float x[8], y[8], z[8];
    for (int v = 0; v < 4; ++v) {
      x[v] = lower.x[v];
      y[v] = lower.y[v];
      z[v] = lower.z;
      x[v + 4] = upper.x[v];
      y[v + 4] = upper.y[v];
      z[v + 4] = upper.z;
    }
    DRAWTAI(x, y, z, 2);
  }
}

void draw_cap(int32_t k, bool erase) {
  const int32_t kBottom = 1, kMiddle = 2, kTop = 3;
  const CapRing bottom = cap_ring(k, kBottom);
  CFG_PEN(31, 1, 1, erase ? 0 : 6, k);
  if (bottom.n == 0) return;
  const CapRing top = cap_ring(k, kTop);
  const float differ = std::fabs(bottom.x[1] - top.x[1]);
  if (CCMPNTDRAWPARA.state == kDrawStatePlan) {
    cap_outline(bottom.n, bottom.x, bottom.y);
    if (differ > kSameSize) {
      cap_outline(top.n, top.x, top.y);
      if (bottom.n == 4 && top.n == 4)
        for (int32_t v = 0; v < 4; ++v) CFG_LINE(bottom.x[v], bottom.y[v], top.x[v], top.y[v]);
    }
  } else if (CCMPNTDRAWPARA.state == kDrawState3D) {
    CapRing upper = top;
    if (differ < kSameSize) {
      // One piece: the bottom outline carried up to the top's elevation.
      upper = bottom;
      upper.z = top.z;
      cap_piece(bottom, upper);
    } else {
      const CapRing middle = cap_ring(k, kMiddle);
      cap_piece(bottom, middle);
      cap_piece(middle, top);
    }
    if (bottom.n == 1 && upper.n == 1)
      CFG_ELLIPARC(upper.x[0], upper.y[0], upper.z, 0.5f * upper.x[1], 0.0f, 360.0f, 0.0f, 0.0f, 2);
  }
}

}  // namespace

void DRW_CL(const int32_t& i) {
  const float upper = GETUPELV();
  const int32_t count = column_count();
  // The column-to-cap map, one entry per column: all of them for the whole drawing, else the one.
  std::vector<int32_t> caps(static_cast<size_t>(std::max(count, 1)), -1);
  const int32_t one = i < 0 ? negated_item(i) : i;
  if (i == 0) {
    const int32_t all = 1;
    COUNTCOLCAPIPBYCOL(all, count, caps.data());
  } else if (one <= count) {
    const int32_t single = 0;
    COUNTCOLCAPIPBYCOL(single, one, caps.data());
  }
  draw_items(i, count, [&](int32_t c, bool erase) { return draw_column(c, erase, upper, caps); });
}

void ERASE_CL(const int32_t& i) { erase_items(i, [](int32_t c) { DRW_CL(c); }); }

void DRW_COLCAP(const int32_t& i) {
  if (i == 0) {
    for (int32_t k = 0; k < INT4RECNUM(); ++k) draw_cap(k, false);
    return;
  }
  const bool erase = i < 0;
  const int32_t node = erase ? negated_item(i) : i;
  if (node > node_count()) return;
  const int32_t column = CCOLWALLINEPOINT.column_on_node[node - 1];
  const int32_t count = column_count();
  if (column < 1 || column > count) return;
  std::vector<int32_t> caps(static_cast<size_t>(count), -1);
  const int32_t single = 0;
  COUNTCOLCAPIPBYCOL(single, column, caps.data());
  const int32_t k = caps[static_cast<size_t>(column - 1)];
  if (k < 0) return;
  draw_cap(k, erase);
  CFG_ENDTAG();
}

void ERASE_COLCAP(const int32_t& i) { erase_items(i, [](int32_t n) { DRW_COLCAP(n); }); }

}  // namespace qm
