// Isolated footings drawn for the host. A footing type is a cap-kind record of the model (CRAFTLOAD):
// its kind code (stepped when (code mod 4) div 2 is 1, else sloped), its step heights and count, its
// level; each step's outline comes from the cap routine of the model. Labels read the type's name, or
// the host's label prefix and the type's number.
#include "components/footing_drawings.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/component_blocks.h"
#include "blocks/model_blocks.h"
#include "components/drawing_items.h"
#include "model/pile_caps.h"
#include "platform/host/host_blocks.h"

namespace qm {

namespace {

constexpr int32_t kLabelLength = 80;
// A cap-kind record holds five step heights.
constexpr int32_t kMostSteps = 5;

int32_t node_count() { return std::clamp(qmp::CXY_HV_FDT.node_count, 0, qmp::kHostMaxNodes); }

const CAP_KIND_RECORD* footing_type(int32_t t) {
  return t >= 1 && t <= kMaxCapKinds ? &CRAFTLOAD.cap_kinds[t - 1] : nullptr;
}

float label_height() { return CCMPNTDRAWPARA.label_size1 * CCMPNTDRAWPARA.label_scale; }
float label_width() { return CCMPNTDRAWPARA.label_size2 * CCMPNTDRAWPARA.label_scale; }

// The type's name, or the label prefix and the type's number in all its digits.
int32_t footing_label(int32_t t, char* text) {
  std::memset(text, ' ', kLabelLength);
  const char* name = CRAFTLOAD.cap_kind_names[t - 1];
  const int32_t named = std::clamp(CFG_LENTRIM(name, 20), 0, 20);
  if (named > 0) {
    std::memcpy(text, name, static_cast<size_t>(named));
    return named;
  }
  const int32_t prefix = std::clamp(CRAFTLOAD.cap_label_prefix_length, 0, kCapLabelPrefixRoom);
  std::memcpy(text, CRAFTLOAD.cap_label_prefix, static_cast<size_t>(prefix));
  const std::string digits = std::to_string(t);
  std::memcpy(text + prefix, digits.data(), digits.size());
  return prefix + static_cast<int32_t>(digits.size());
}

void draw_plan(int32_t k, int32_t t, bool erase, const float* x, const float* y, float xc, float yc) {
  float angle = 0.0f;
  CFG_JOINTDRAW(4, x, y, xc, yc, angle);
  for (int i = 0; i < 4; ++i) CFG_LINE(x[i], y[i], x[(i + 1) % 4], y[(i + 1) % 4]);
  char text[kLabelLength];
  const int32_t length = footing_label(t, text);
  CFG_PEN(52, 1, 1, erase ? 0 : 14, k);
  CFG_TEXT(length, text, kLabelLength, xc, yc, label_height(), label_width(), 1, 1, angle);
}

// One step's solid between two rings of four corners.
void draw_piece(const float* bx, const float* by, float bz, const float* tx, const float* ty, float tz) {
  float x[8], y[8], z[8];
  for (int i = 0; i < 4; ++i) {
    x[i] = bx[i];
    y[i] = by[i];
    z[i] = bz;
    x[i + 4] = tx[i];
    y[i + 4] = ty[i];
    z[i + 4] = tz;
  }
  DRAWTAI(x, y, z, 2);
}

void draw_solid(int32_t k, const CAP_KIND_RECORD& type) {
  const float z0 = 1000.0f * type.level;
  const int32_t steps = std::clamp(type.step_count, 0, kMostSteps);
  const bool stepped = (type.flags % 4) / 2 == 1;
  float x[5], y[5], xc = 0.0f, yc = 0.0f, angle = 0.0f;
  int32_t found = 0;
  if (stepped) {
    // Each step a prism on its own outline, standing on the one below.
    float bottom = z0;
    for (int32_t s = 1; s <= steps; ++s) {
      JOINTTODJPOLY(k, x, y, xc, yc, angle, found, s);
      const float top = bottom + static_cast<float>(type.step_values[s - 1]);
      draw_piece(x, y, bottom, x, y, top);
      bottom = top;
    }
    return;
  }
  // Sloped: the first step a prism, each further step a piece from the outline below to its own.
  if (steps < 1) return;
  JOINTTODJPOLY(k, x, y, xc, yc, angle, found, 1);
  float top = z0 + static_cast<float>(type.step_values[0]);
  draw_piece(x, y, z0, x, y, top);
  float lx[5], ly[5];
  std::copy(x, x + 5, lx);
  std::copy(y, y + 5, ly);
  for (int32_t s = 2; s <= steps; ++s) {
    JOINTTODJPOLY(k, x, y, xc, yc, angle, found, s);
    const float next = top + static_cast<float>(type.step_values[s - 1]);
    draw_piece(lx, ly, top, x, y, next);
    std::copy(x, x + 5, lx);
    std::copy(y, y + 5, ly);
    top = next;
  }
}

}  // namespace

void DRW_DJ(const int32_t& i) {
  draw_items(i, node_count(), [](int32_t k, bool erase) {
    if (k < 1 || k > std::min(node_count(), kMaxModelNodes)) return false;
    const int32_t t = CRAFTLOAD.cap_words[k - 1].kind;
    if (t <= 0) return false;
    CFG_PEN(51, 1, 1, erase ? 0 : 14, k);
    float x[5], y[5], xc = 0.0f, yc = 0.0f, angle = 0.0f;
    int32_t found = 0;
    JOINTTODJPOLY(k, x, y, xc, yc, angle, found, 1);
    // A type outside the table, or one without a step, has no outline to draw.
    const CAP_KIND_RECORD* type = footing_type(t);
    if (found == 0 || !type) return true;
    if (CCMPNTDRAWPARA.state == kDrawStatePlan) draw_plan(k, t, erase, x, y, xc, yc);
    else if (CCMPNTDRAWPARA.state == kDrawState3D) draw_solid(k, *type);
    return true;
  });
}

void ERASE_DJ(const int32_t& i) { erase_items(i, [](int32_t k) { DRW_DJ(k); }); }

void DRW_DJKIND(const int32_t& i) {
  CFG_KINDLABELMODE(0);
  char text[kLabelLength];
  std::memset(text, ' ', sizeof text);
  draw_items(i, node_count(), [&](int32_t n, bool erase) {
    if (n < 1 || n > std::min(node_count(), kMaxModelNodes) || CCOLWALLINEPOINT.column_on_node[n - 1] == 0)
      return false;
    int32_t length = 0;
    DJKINDCHAR(CVTDRAW.dj_kinds[n - 1], text, kLabelLength, length);
    length = std::clamp(length, 0, kLabelLength);
    CFG_PEN(91, 1, 1, erase ? 0 : 15, n);
    CFG_TEXT2(length, text, kLabelLength, qmp::CXY_HV_FDT.xy[n - 1][0], qmp::CXY_HV_FDT.xy[n - 1][1], label_height(),
              label_width(), 1, 3, 0.0f);
    return true;
  });
}

void DJKINDCHAR(const int32_t& kind, char* text, int32_t length, int32_t& len) {
  static const char* const kNames[] = {"锥形现浇", "锥形预制", "阶形现浇", "阶形预制",
                                       "锥形短柱", "锥形高杯", "阶形短柱", "阶形高杯"};
  const char* name = kind >= 0 && kind <= 7 ? kNames[kind] : kind == 100 ? "桩基承台" : nullptr;
  if (text && length > 0 && name) {
    const std::string& gbk = GBK(name);
    // Names of two-byte characters: a short text takes whole characters only.
    const int32_t fits = std::min(static_cast<int32_t>(gbk.size()), length) / 2 * 2;
    std::memcpy(text, gbk.data(), static_cast<size_t>(fits));
    std::memset(text + fits, ' ', static_cast<size_t>(length - fits));
  }
  len = text && length > 0 ? std::clamp(CFG_LENTRIM(text, length), 0, length) : 0;
}

void DRAWTAI(const float* x, const float* y, const float* z, const int32_t& mode) {
  static const int kFaces[6][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 4, 8, 5}, {2, 3, 7, 6}, {1, 2, 6, 5}, {3, 4, 8, 7}};
  for (const auto& face : kFaces) {
    float fx[4], fy[4], fz[4];
    for (int v = 0; v < 4; ++v) {
      fx[v] = x[face[v] - 1];
      fy[v] = y[face[v] - 1];
      fz[v] = z[face[v] - 1];
    }
    CFG_CAPSOLIDA(4, fx, fy, fz, mode);
  }
}

}  // namespace qm
