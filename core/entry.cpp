// Event dispatch for the plug-in's life cycle and menu pages.
#include "core/entry.h"

#include "blocks/data_blocks.h"
#include "core/commands.h"
#include "core/pages.h"
#include "core/shutdown.h"
#include "core/startup.h"
#include "platform/host/command_manager.h"

namespace qm {

int32_t exitDone = 0;

CQuillmarApp::CQuillmarApp() { InitInstance(); }
CQuillmarApp::~CQuillmarApp() { ExitInstance(); }
int CQuillmarApp::InitInstance() { return 1; }
int CQuillmarApp::ExitInstance() { return 1; }

namespace {
CQuillmarApp theApp;
}  // namespace

int32_t OnPluginLoad() {
  // A load after an unload in the same process starts from nothing the last slab left behind.
  reset_module_state();
  RegisterPluginCommands();
  exitDone = 0;
  int32_t choice = 0;
  INIT_QUILLMAR_DATA(choice);
  return 1;
}

int32_t OnPluginUnload() {
  qmp::UnRegisterCmdGroup(kCommandGroup);
  if (exitDone == 0) {
    int32_t choice = 0;
    QUILLMAR_EXIT(choice);
    exitDone = 1;
  }
  // The exit-done latch follows the host's events, not the slab, and is not part of the reset.
  reset_module_state();
  return 1;
}

int32_t OnPluginClose() {
  int32_t choice = 0;
  QUILLMAR_EXIT(choice);
  exitDone = 1;
  return 1;
}

int32_t DispatchPluginEvent(int32_t type, PluginEventRecord* event) {
  switch (type) {
    case kEventLoad: return OnPluginLoad();
    case kEventUnload: return OnPluginUnload();
    case kEventClose: return OnPluginClose();
    case kEventMenuPage:
      if (event) OnMenuPage(event->name, event->flag);
      return 0;
    case kEventRearm:
      exitDone = 0;
      return 0;
    default:
      // 10 and 27 (extension-menu notice) and every other type change nothing.
      return 0;
  }
}

}  // namespace qm
