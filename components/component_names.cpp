// Component names. The tables hold 20-character blank-padded names; the label code that asks for a
// name wants a terminated text, so the name is trimmed and closed by a zero character.
#include "components/component_names.h"

#include <algorithm>
#include <cstring>

#include "base/cfg.h"
#include "blocks/model_blocks.h"
#include "model/tj_section.h"
#include "platform/host/host_blocks.h"

namespace qm {

namespace {

constexpr int32_t kNameLength = 20;
constexpr int32_t kStripNameRoom = 2000;
constexpr int32_t kFBeamNameRoom = 500;
constexpr int32_t kLBeamNameRoom = 200;
constexpr int32_t kQBeamNameRoom = 200;

// Writes the entry's characters up to its trimmed length, a zero character, then blanks.
void DeliverName(const char* entry, int32_t entry_length, char* name, int32_t length) {
  if (length <= 0) return;
  int32_t n = 0;
  if (entry) {
    n = std::clamp(CFG_LENTRIM(entry, entry_length), 0, entry_length);
  }
  int32_t i = 0;
  for (; i < n && i < length; ++i) name[i] = entry[i];
  if (i < length) name[i++] = '\0';
  for (; i < length; ++i) name[i] = ' ';
}

const char* TableEntry(const char (*table)[kNameLength], int32_t room, int32_t id) {
  return id >= 1 && id <= room ? table[id - 1] : nullptr;
}

}  // namespace

void GETTJNAME(int32_t& id, char* name, int32_t length) {
  if (id >= kFirstPolySectionId) {
    char entry[kNameLength];
    std::memset(entry, ' ', sizeof entry);
    bool known = TjPolySectionMap.Find(id) != nullptr;
    TjPolySectionMap.GetTjPolySecName(id, entry, kNameLength);
    DeliverName(known ? entry : nullptr, kNameLength, name, length);
    return;
  }
  DeliverName(TableEntry(CWQMODEL.strip_section_names, kStripNameRoom, id), kNameLength, name, length);
}

void GETFBEAMNAME(int32_t& id, char* name, int32_t length) {
  DeliverName(TableEntry(CFBEAM.names, kFBeamNameRoom, id), kNameLength, name, length);
}

void GETLBEAMNAME(int32_t& id, char* name, int32_t length) {
  DeliverName(TableEntry(qmp::CDLQL.lbeam_names, kLBeamNameRoom, id), kNameLength, name, length);
}

void GETQBEAMNAME(int32_t& id, char* name, int32_t length) {
  DeliverName(TableEntry(qmp::CDLQL.qbeam_names, kQBeamNameRoom, id), kNameLength, name, length);
}

}  // namespace qm
