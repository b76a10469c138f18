// The one symbol the plug-in exports. No exception may cross into the host.
#include "core/entry.h"

extern "C" __attribute__((visibility("default"))) int32_t EntryPoint(int32_t type, qm::PluginEventRecord* event) {
  try {
    qm::DispatchPluginEvent(type, event);
  } catch (...) {
  }
  return 0;
}
