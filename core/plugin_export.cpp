// The one symbol the plug-in exports. No exception may cross into the host.
#include "base/gbk.h"
#include "core/entry.h"
#include "platform/host/graphics.h"
#include "platform/ui/message_box.h"

extern "C" __attribute__((visibility("default"))) int32_t EntryPoint(int32_t type, qm::PluginEventRecord* event) {
  try {
    qm::DispatchPluginEvent(type, event);
  } catch (const qmp::ScriptLoopStopped&) {
    // The stand-in stopped a routine that kept asking after the script ran dry; it said so itself.
  } catch (...) {
    try {
      qmp::MessageBoxGbk(qm::GBK("处理未能完成。"), qm::GBK("Quillmar"), qmp::MsgBoxStyle::Ok);
    } catch (...) {
    }
  }
  return 0;
}
