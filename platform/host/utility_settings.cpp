// Recorded settings dialogs of the host utility.
#include "platform/host/utility_settings.h"

#include "platform/host/encoding.h"
#include "platform/host/transcript.h"

namespace qmp {

// Both calls only write to the transcript what the host would have shown; znSetLayer adds one
// UTF-8 line per GBK layer name and returns 1.
void znSetText() { transcript("host text-style settings shown"); }

int znSetLayer(const std::vector<std::string>& gbk_layer_names) {
  transcript("host layer settings shown for " + std::to_string(gbk_layer_names.size()) + " layers:");
  for (const auto& name : gbk_layer_names) transcript("  " + gbk_to_utf8(name));
  return 1;
}

}  // namespace qmp
