// The section store's slots and the erasing of one section's drawing.
#include "drawings/section_store.h"

#include <algorithm>
#include <string>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/param_blocks.h"
#include "platform/host/graphics.h"

namespace qm {

void GET_DRAWSECT_SAVENO(int32_t& no, const float* x, const float* y) {
  no = 0;
  const int32_t count = std::clamp(CSECTION.count, 0, kMaxSections);
  for (int32_t i = count; i >= 1 && no == 0; --i)
    if (CSECTION.section(i).in_use == 0) no = i;
  if (no == 0) {
    if (count >= kMaxSections) {
      prompt(GBK("剖面已有 ") + std::to_string(kMaxSections) + GBK(" 个, 不能再画新剖面 !\\"));
      return;
    }
    no = count + 1;
    CSECTION.count = no;
  }
  SECTION_RECORD& s = CSECTION.section(no);
  s.cut_start_x = x[0];
  s.cut_start_y = y[0];
  s.cut_end_x = x[1];
  s.cut_end_y = y[1];
  s.placement = CSECTION.placement;
  s.in_use = 1;
  s.fill_colour = CSECTION.fill_colour;
  s.number = CSECTION.start_number;
}

void DELE_SINGLESECTIONFIGURE(const int32_t& layer, const int32_t& tag) {
  int32_t figure = qmp::kReadBack;
  CFG_CURFIGURE(figure);
  // Every entity of the pair goes, whatever its number: a large drawing numbers its entities past
  // 9999, and a section drawn there would leave pieces behind.
  for (int32_t entity = 0;;) {
    CFG_NEXTENTITY(figure, entity);
    if (entity == 0) break;
    int32_t kind = 0, n = 0, length = 0, status = 1;
    const int32_t room = 1;
    float px[1] = {}, py[1] = {}, pz[1] = {}, sizes[4] = {};
    int32_t attrs[8] = {};
    char text[80] = {};
    CFG_GETENTITY(entity, kind, room, n, px, py, pz, text, sizeof text, length, sizes, attrs, status);
    if (status == 0 && attrs[0] == layer && attrs[4] == tag) CFG_DELENTITY(entity);
  }
  CFG_PURGE();
}

}  // namespace qm
