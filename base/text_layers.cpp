// Text styles, layers and the drawing kind, asked of the host utility library.
#include "base/text_layers.h"

#include <cstring>
#include <string>

#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/param_blocks.h"
#include "platform/host/encoding.h"

namespace qm {

const char* const kBarLayerNames[12] = {
    "筏板上筋钢筋X", "筏板上筋标注X", "筏板上筋钢筋Y", "筏板上筋标注Y", "筏板中筋钢筋X", "筏板中筋标注X",
    "筏板中筋钢筋Y", "筏板中筋标注Y", "筏板下筋钢筋X", "筏板下筋标注X", "筏板下筋钢筋Y", "筏板下筋标注Y"};

namespace {

float first_value(const char* group, const char* item) {
  float first = 0.0f, second = 0.0f;
  qmp::GETDIMTEXTINFO(GBK(group), GBK(item), first, second);
  return first;
}

TEXT_SIZE text_size(const char* item) {
  TEXT_SIZE size{};
  qmp::GETDIMTEXTINFO(GBK("字符宽高"), GBK(item), size.width, size.height);
  return size;
}

// The host may answer a name longer than the field: keep what fits before the terminating NUL, and
// never half of a double-byte character.
void copy_layer_name(const std::string& name, LAYER_RECORD& record) {
  std::memset(record.name, 0, sizeof record.name);
  size_t n = 0;
  while (n < name.size() && name[n] != '\0') {
    size_t width = qmp::gbk_lead_at(name, n) ? 2 : 1;
    if (n + width > sizeof record.name - 1) break;
    n += width;
  }
  std::memcpy(record.name, name.data(), n);
  record.name_length = static_cast<int32_t>(n);
}

}  // namespace

void ReadDimTextLayerInfo() {
  ReinParaBlock& p = CREINPARA;
  p.dim_tick = first_value("尺寸标注", "尺寸起止符号");
  p.dim_extension = first_value("尺寸标注", "尺寸外伸线");
  p.dim_line_distance = first_value("尺寸标注", "尺寸线间距离");
  p.dim_axis_circle_distance = first_value("尺寸标注", "轴线圈到尺寸线间距离");
  p.axis_circle_radius = first_value("尺寸标注", "轴线圈直径") * 0.5f;
  p.bar_circle_radius = first_value("尺寸标注", "钢筋圈直径") * 0.5f;
  static const char* const kTextItems[kTextKindCount] = {"轴线标注", "轴线号",   "构件尺寸", "图名",     "构件名称",
                                                         "钢筋标注", "标高标注", "剖面号",   "详图名称", "其他标注"};
  for (int k = 0; k < kTextKindCount; ++k) p.text_sizes[k] = text_size(kTextItems[k]);
  for (int i = 0; i < kBarLayerCount; ++i) {
    qmp::HostLayerInfo info;
    qmp::GETLAYERINFO(GBK(kBarLayerNames[i]), info);
    LAYER_RECORD& record = p.layers[i];
    record.number = info.number;
    copy_layer_name(info.name, record);
    record.colour = info.colour;
  }
}

LayerPen layer_pen_of(const qmp::HostLayerInfo& info) {
  // A width past what an integer holds is no width a pen can have; it draws as the thinnest line.
  const bool fits = info.width > -2147483648.0f && info.width < 2147483648.0f;
  int32_t width = fits ? static_cast<int32_t>(info.width) : 0;
  if (width == 0) width = 1;
  return {info.number, info.line_type, width, info.colour, 0};
}

void SetLayerPen(const char* layer_name) {
  qmp::HostLayerInfo info;
  qmp::GETLAYERINFO(layer_name ? layer_name : "", info);
  LayerPen pen = layer_pen_of(info);
  CFG_PEN(pen.layer, pen.line_type, pen.width, pen.colour, pen.tag);
}

int32_t GetDrawingKind(int32_t& kind) {
  kind = qmp::GetDrawingKind05();
  return kind;
}

}  // namespace qm
