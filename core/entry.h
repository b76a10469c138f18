// The module's front door: the event record the host passes and the event dispatcher.
#pragma once
#include <cstdint>

namespace qm {

struct PluginEventRecord {
  const char* name;  // NUL-terminated; for a menu-page event the page id
  int32_t value;     // used by no event type of this module
  int32_t flag;      // menu-page event: nonzero enters the page, 0 leaves it
};

int32_t DispatchPluginEvent(int32_t type, PluginEventRecord* event);

}  // namespace qm
