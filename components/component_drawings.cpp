// The horizontal components are drawn by the component store (one component, its outline, name label
// or solid, by the drawing state of the host's settings); these routines give each kind its pen and
// run the items. The labels at nodes and on grid segments are drawn here with the host's text sizes.
#include "components/component_drawings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/component_blocks.h"
#include "components/djcs_map.h"
#include "components/drawing_items.h"
#include "model/component_interface.h"
#include "model/int_rec_stores.h"
#include "model/walls_on_segments.h"
#include "platform/host/host_blocks.h"
#include "platform/recio/recio.h"

namespace qm {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int32_t kLabelLength = 80;

struct ComponentPen {
  int32_t type, layer, line_type, colour;
};

void draw_components(const ComponentPen& p, int32_t n) {
  draw_items(n, GetHzComponentTypeCount(p.type), [&](int32_t i, bool erase) {
    CFG_PEN(p.layer, p.line_type, 1, erase ? 0 : p.colour, i);
    int32_t type = p.type, index = i;
    DRWCMPNT(type, index);
    return true;
  });
}

constexpr ComponentPen kStripFootings{kTypeStripFooting, 61, 1, 10};
constexpr ComponentPen kWalls{kTypeWall, 41, 1, 2};
constexpr ComponentPen kFoundationBeams{kTypeFoundationBeam, 111, 1, 11};
constexpr ComponentPen kLBeams{kTypeTieBeam, 71, 1, 3};
constexpr ComponentPen kSlabBands{kTypeSlabBand, 121, 3, 15};
constexpr ComponentPen kQBeams{kTypeWallBeam, 73, 1, 5};
constexpr ComponentPen kFwaWalls{kTypeFwaWall, 43, 1, 7};

float label_height() { return CCMPNTDRAWPARA.label_size1 * CCMPNTDRAWPARA.label_scale; }
float label_width() { return CCMPNTDRAWPARA.label_size2 * CCMPNTDRAWPARA.label_scale; }

int32_t node_count() { return std::clamp(qmp::CXY_HV_FDT.node_count, 0, qmp::kHostMaxNodes); }

bool node_point(int32_t node, float& x, float& y) {
  if (node < 1 || node > node_count()) return false;
  x = qmp::CXY_HV_FDT.xy[node - 1][0];
  y = qmp::CXY_HV_FDT.xy[node - 1][1];
  return true;
}

// The value of footing parameter `item` as the label writes it, in its field.
std::string footing_parameter_text(int32_t item, const uint32_t* words) {
  auto real = [&](int32_t word) {
    float v = 0.0f;
    std::memcpy(&v, &words[word - 1], sizeof v);
    return v;
  };
  switch (item) {
    case 1: {
      int32_t v = 0;
      std::memcpy(&v, &words[1], sizeof v);
      return qmp::recio::format_field("I5", v);
    }
    case 7:
      // A record without a value to divide by has no label value: the field shows it.
      if (real(8) == 0.0f) return "*****";
      return qmp::recio::format_field("F5.2", 1.0f / real(8));
    case 8:
      return qmp::recio::format_field("F12.2", real(1));
    case 9:
      return qmp::recio::format_field("F12.3", real(9));
    default:
      return qmp::recio::format_field("F5.2", real(item + 1));
  }
}

}  // namespace

void DRW_TJ(const int32_t& n) { draw_components(kStripFootings, n); }
void DRW_WA(const int32_t& n) { draw_components(kWalls, n); }
void DRW_FBEAM(const int32_t& n) { draw_components(kFoundationBeams, n); }
void DRW_DL(const int32_t& n) { draw_components(kLBeams, n); }
void DRW_SLABBAND(const int32_t& n) { draw_components(kSlabBands, n); }
void DRW_QL(const int32_t& n) { draw_components(kQBeams, n); }
void DRW_FWA(const int32_t& n) { draw_components(kFwaWalls, n); }

void ERASE_TJ(const int32_t& n) { erase_items(n, [](int32_t i) { DRW_TJ(i); }); }
void ERASE_WA(const int32_t& n) { erase_items(n, [](int32_t i) { DRW_WA(i); }); }
void ERASE_FBEAM(const int32_t& n) { erase_items(n, [](int32_t i) { DRW_FBEAM(i); }); }
void ERASE_DL(const int32_t& n) { erase_items(n, [](int32_t i) { DRW_DL(i); }); }
void ERASE_SLABBAND(const int32_t& n) { erase_items(n, [](int32_t i) { DRW_SLABBAND(i); }); }
void ERASE_QL(const int32_t& n) { erase_items(n, [](int32_t i) { DRW_QL(i); }); }
void ERASE_FWA(const int32_t& n) { erase_items(n, [](int32_t i) { DRW_FWA(i); }); }

void DRW_CS(const int32_t& item, const int32_t& n) {
  if (item < 1 || item > 9) return;
  const int32_t nodes = node_count();
  draw_items(n, nodes, [&](int32_t i, bool erase) {
    float x = 0.0f, y = 0.0f;
    if (!node_point(i, x, y) || qmp::CXY_HV_FDT.node_words[i - 1] == 1) return false;
    // A node the host gave no parameters has nothing to label (its nine zeros are no parameters).
    if (!DjcsMap.Find(i)) return false;
    int32_t id = i;
    float record[9];
    GETDJCS(id, record);
    uint32_t words[9];
    std::memcpy(words, record, sizeof words);
    char text[kLabelLength];
    std::memset(text, ' ', sizeof text);
    const std::string value = footing_parameter_text(item, words);
    std::memcpy(text, value.data(), std::min(value.size(), sizeof text));
    CFG_TEXTSTYLE(text, kLabelLength);
    const int32_t length = std::clamp(CFG_LENTRIM(text, kLabelLength), 0, kLabelLength);
    CFG_PEN(100, 1, 1, erase ? 0 : 15, i);
    CFG_TEXT(length, text, kLabelLength, x, y, label_height(), label_width(), 1, 3, 0.0f);
    return true;
  });
}

void DRW_TJKIND(const int32_t& n) {
  CFG_KINDLABELMODE(0);
  const int32_t lines = INT3RECNUM();
  // One text for the whole call: a segment whose kind has no name is labelled with what the text
  // holds from the segment before it.
  char text[kLabelLength];
  std::memset(text, ' ', sizeof text);
  draw_items(n, lines, [&](int32_t i, bool erase) {
    if (i < 1 || i > lines) return false;
    Int3Rec t{};
    GETINT3REC(i, t);
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    if (!node_point(t[0], x1, y1) || !node_point(t[1], x2, y2)) return false;
    const int32_t kind = i <= kMaxGridSegments ? CVTDRAW.tj_kinds[i - 1] : 0;
    int32_t nch = 0;
    TJKINDCHAR(kind, text, kLabelLength, nch);
    nch = std::clamp(nch, 0, kLabelLength);
    int32_t first = 0, centre = 0, arc = 0;
    ARCDATA_NOARC_I0(t[2], first, centre, arc);
    float x = 0.0f, y = 0.0f, angle = 0.0f, xc = 0.0f, yc = 0.0f;
    if (centre != 0 && node_point(centre, xc, yc)) {
      const float a1 = std::atan2(y1 - yc, x1 - xc);
      float a2 = std::atan2(y2 - yc, x2 - xc);
      const float r = std::hypot(x1 - xc, y1 - yc);
      if (a2 < a1) a2 += 2.0f * kPi;
      float m = (a1 + a2) / 2.0f;
      if (m >= 2.0f * kPi) m -= 2.0f * kPi;
      const float s = m >= 0.0f && m < kPi ? 1.0f : -1.0f;
      x = xc + r * std::cos(m);
      y = yc + r * std::sin(m);
      angle = m * 180.0f / kPi - 90.0f * s;
    } else {
      x = (x1 + x2) / 2.0f;
      y = (y1 + y2) / 2.0f;
      angle = std::atan2(y2 - y1, x2 - x1) * 180.0f / kPi;
    }
    CFG_PEN(92, 1, 1, erase ? 0 : 15, i);
    CFG_TEXT(nch, text, kLabelLength, x, y, label_height(), label_width(), 2, 3, angle);
    return true;
  });
}

void TJKINDCHAR(const int32_t& kind, char* text, int32_t length, int32_t& nch) {
  static const char* const kNames[] = {"灰土", "素砼", "钢砼", "弹性地基梁", "毛石", "砖", "钢砼毛石"};
  if (text && length > 0 && kind >= 1 && kind <= 7) {
    const std::string& name = GBK(kNames[kind - 1]);
    // Every name is of two-byte characters: a short text takes whole characters only.
    const int32_t fits = std::min(static_cast<int32_t>(name.size()), length) / 2 * 2;
    std::memcpy(text, name.data(), static_cast<size_t>(fits));
    std::memset(text + fits, ' ', static_cast<size_t>(length - fits));
  }
  nch = text && length > 0 ? CFG_TEXTWIDTH(text, length) : 0;
}

}  // namespace qm
