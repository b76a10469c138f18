// Event dispatch for the plug-in's life cycle and menu pages.
#include "core/entry.h"

namespace qm {

int32_t DispatchPluginEvent(int32_t type, PluginEventRecord* event) {
  (void)type;
  (void)event;
  return 0;
}

}  // namespace qm
