// The symbols the plug-in exports: `EntryPoint`, and the routines of the carried foundation code that
// the host calls directly (components/carried_exports.h). No exception may cross into the host.
#include "base/gbk.h"
#include "components/base_elevations.h"
#include "components/carried_exports.h"
#include "components/column_drawings.h"
#include "components/component_drawings.h"
#include "components/component_names.h"
#include "components/djcs_map.h"
#include "components/footing_drawings.h"
#include "components/formula_file.h"
#include "components/line_loads.h"
#include "components/load_formulas.h"
#include "components/node_loads.h"
#include "components/pile_cap_drawings.h"
#include "components/pile_drawings.h"
#include "components/raft_drawing.h"
#include "core/entry.h"
#include "platform/host/graphics.h"
#include "platform/ui/message_box.h"

namespace {

void show_unfinished() {
  try {
    qmp::MessageBoxGbk(qm::GBK("处理未能完成。"), qm::GBK("Quillmar"), qmp::MsgBoxStyle::Ok);
  } catch (...) {
  }
}

// Runs one call from the host; a failure is shown and the host gets a zero result.
template <class Result, class Call>
Result host_boundary(Call call) {
  try {
    return call();
  } catch (const qmp::ScriptLoopStopped&) {
    // The stand-in stopped a routine that kept asking after the script ran dry; it said so itself.
  } catch (...) {
    show_unfinished();
  }
  return Result();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t EntryPoint(int32_t type, qm::PluginEventRecord* event) {
  host_boundary<void>([&] { qm::DispatchPluginEvent(type, event); });
  return 0;
}

#define QM_EXPORT_CARRIED(name, result, params, args)                                  \
  extern "C" __attribute__((visibility("default"))) result name params {             \
    return host_boundary<result>([&]() -> result { return qm::name args; });          \
  }
QM_CARRIED_ROUTINES(QM_EXPORT_CARRIED)
#undef QM_EXPORT_CARRIED
