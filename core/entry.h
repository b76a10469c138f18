// The module's front door: the event record the host passes, the event dispatcher and its
// handlers, and the flag that keeps the unload from running the shut-down a second time.
#pragma once
#include <cstdint>

namespace qm {

struct PluginEventRecord {
  const char* name;  // NUL-terminated; for a menu-page event the page id
  int32_t value;     // used by no event type of this module
  int32_t flag;      // menu-page event: nonzero enters the page, 0 leaves it
};

// Event types the host sends.
enum PluginEventType : int32_t {
  kEventLoad = 1,
  kEventUnload = 2,
  kEventClose = 4,
  kEventMenuPage = 12,
  kEventRearm = 1282,
};

// 1 when the shut-down has run since the last load or re-arm.
extern int32_t exitDone;

int32_t DispatchPluginEvent(int32_t type, PluginEventRecord* event);
int32_t OnPluginLoad();
int32_t OnPluginUnload();
int32_t OnPluginClose();

// The library's application object. The host platform's COM and ActiveX set-up has no counterpart
// here (the grid control is our own), so instance initialisation and exit only report success.
class CQuillmarApp {
 public:
  CQuillmarApp();
  ~CQuillmarApp();
  int InitInstance();
  int ExitInstance();
};

}  // namespace qm
