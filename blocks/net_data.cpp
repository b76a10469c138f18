// The one net data block, edit stack block and file names block of the process.
#include "blocks/net_data.h"

#include <cstring>

namespace qm {

NetDataBlock CNETDATA{};
EditStackBlock CEDITSTACK{};
FileNamesBlock CFILENAMES{};

void clear_netline_record(NETLINE_RECORD& r) {
  std::memset(&r, 0, sizeof r);
  r.left_bottom = r.right_bottom = r.left_top = r.right_top = kNoSlabLevel;
  std::memset(r.axis_label, ' ', sizeof r.axis_label);
}

void reset_CNETDATA() { std::memset(&CNETDATA, 0, sizeof CNETDATA); }
void reset_CEDITSTACK() { std::memset(&CEDITSTACK, 0, sizeof CEDITSTACK); }
void reset_CFILENAMES() { std::memset(&CFILENAMES, 0, sizeof CFILENAMES); }

}  // namespace qm
