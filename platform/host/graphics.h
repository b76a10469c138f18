// The host's graphics object as the module sees it: an abstract class whose virtual operations are
// the host table's 130 rows in table order, and the one process-wide pointer `m_pCfg` to it, which
// lives in libqmplatform so that the plug-in and the host program share it. A null pointer means
// "no host graphics": the module's wrappers then call nothing.
#pragma once
#include <cstdint>
#include <string>

#include "platform/host/graphics_ops.h"

namespace qmp {

class HostGraphics {
 public:
  virtual ~HostGraphics();
// The host receives every value by reference, also those it only reads.
#define QM_IN_FORM(T) T&
#define QMP_DECLARE_OPERATION(name, result, params, args, form) virtual result op_##name params = 0;
  QM_HOST_GRAPHICS_OPERATIONS(QMP_DECLARE_OPERATION)
#undef QMP_DECLARE_OPERATION
#undef QM_IN_FORM
};

// The operations' names in table order ("CFG_AFTEROPEN", ...), for the trace and for tests.
constexpr const char* kGraphicsOperationNames[] = {
#define QMP_NAME_OPERATION(name, result, params, args, form) "CFG_" #name,
    QM_HOST_GRAPHICS_OPERATIONS(QMP_NAME_OPERATION)
#undef QMP_NAME_OPERATION
};
constexpr int kGraphicsOperationCount = sizeof(kGraphicsOperationNames) / sizeof(kGraphicsOperationNames[0]);

// The read-back value: as the first value of PEN, STOREMODE, XORMODE, CURFIGURE (9999.0 as the first
// real of SETXFORM) it makes the host answer the current values instead of setting them.
constexpr int32_t kReadBack = 9999;

// A command that keeps asking for input after the host script has run dry is looping; the host's input
// operations stop it by throwing this past `ScriptQueue::kMostUnanswered` unanswered requests. The
// module's command and event boundary catches it (it catches everything, so no exception leaves the
// plug-in); the message, naming the script line, is already in the transcript and recorded as the
// script's failure when it is thrown. Its type information lives in libqmplatform, so a catch by type
// works on both sides of the plug-in boundary.
class __attribute__((visibility("default"))) ScriptLoopStopped {
 public:
  explicit ScriptLoopStopped(std::string message);
  virtual ~ScriptLoopStopped();
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

// Tracing: while on, every host operation writes one transcript line with its arguments before it runs.
void set_trace_host_operations(bool on);
bool trace_host_operations();

// Installs the stand-in's headless graphics object (behind the tracing dispatch) as `m_pCfg`;
// `uninstall` sets it back to null.
void install_headless_graphics();
void uninstall_graphics();

// For tests: a freshly reset headless graphics object installed as m_pCfg for the life of the
// object, then the previous pointer back.
class ScopedHeadlessGraphics {
 public:
  ScopedHeadlessGraphics();
  ~ScopedHeadlessGraphics();
  ScopedHeadlessGraphics(const ScopedHeadlessGraphics&) = delete;
  ScopedHeadlessGraphics& operator=(const ScopedHeadlessGraphics&) = delete;

 private:
  HostGraphics* previous_;
};

}  // namespace qmp

// The host library's exported pointer to its graphics object; null when there is none.
extern qmp::HostGraphics* m_pCfg;
