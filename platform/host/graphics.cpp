// The process-wide graphics pointer, and the stand-in's dispatch: a forwarder generated from the
// operation table that writes one transcript line per operation (when tracing) and hands the call to
// the headless graphics object.
#include "platform/host/graphics.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/host/encoding.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/transcript.h"

// Defined outside the namespace to match the extern declaration in the header. It does not own its
// object: nothing here deletes through it.
qmp::HostGraphics* m_pCfg = nullptr;

namespace qmp {

HostGraphics::~HostGraphics() = default;

ScriptLoopStopped::ScriptLoopStopped(std::string message) : message_(std::move(message)) {}
// Defined here, not in the class, so that the class's virtual table and type information are
// emitted in this library rather than in each one that includes the header.
ScriptLoopStopped::~ScriptLoopStopped() = default;

namespace {
bool g_trace = false;

// One argument as the trace shows it. A text the host reads is shown with its size, which is the
// argument after it; a buffer the host writes, an array or a record only by its type.
struct TraceArg {
  enum Kind { Int, Real, Text, Other } kind = Other;
  long long i = 0;
  double r = 0;
  const char* text = nullptr;
  std::string other;
};
// The overload is picked by the declared type of each operation parameter. A new pointer type in
// the operation table needs its own overload here, or the forwarders do not compile.
TraceArg trace_arg(int32_t v) { return {TraceArg::Int, v, 0, nullptr, {}}; }
TraceArg trace_arg(float v) { return {TraceArg::Real, 0, v, nullptr, {}}; }
TraceArg trace_arg(const char* v) { return {TraceArg::Text, 0, 0, v, {}}; }
// A plain char* selects this overload over the const one. The line is written before the operation
// runs, so the buffer may not be filled yet and is not read.
TraceArg trace_arg(char*) { return {TraceArg::Other, 0, 0, nullptr, "char[]"}; }
TraceArg trace_arg(float*) { return {TraceArg::Other, 0, 0, nullptr, "real[]"}; }
TraceArg trace_arg(const float*) { return {TraceArg::Other, 0, 0, nullptr, "real[]"}; }
TraceArg trace_arg(int32_t*) { return {TraceArg::Other, 0, 0, nullptr, "int[]"}; }
TraceArg trace_arg(const int32_t*) { return {TraceArg::Other, 0, 0, nullptr, "int[]"}; }
TraceArg trace_arg(const int16_t*) { return {TraceArg::Other, 0, 0, nullptr, "short[]"}; }
TraceArg trace_arg(const COLUMN_PLACE_RECORD*) { return {TraceArg::Other, 0, 0, nullptr, "column[]"}; }
TraceArg trace_arg(const HvGjBlock*) { return {TraceArg::Other, 0, 0, nullptr, "sections"}; }

std::string real_text(double v) {
  char buf[40];
  // %g keeps six significant digits: 1234567 is shown as 1.23457e+06.
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

template <typename... A>
void trace_line(const char* name, A&&... args) {
  std::vector<TraceArg> list{trace_arg(args)...};
  std::string line = std::string("host ") + name + "(";
  for (size_t k = 0; k < list.size(); ++k) {
    if (k) line += ", ";
    const TraceArg& a = list[k];
    switch (a.kind) {
      case TraceArg::Int: line += std::to_string(a.i); break;
      case TraceArg::Real: line += real_text(a.r); break;
      case TraceArg::Other: line += a.other; break;
      case TraceArg::Text: {
        // The size is only taken from an integer directly after the text; otherwise it stays 0 and
        // the text is shown as "".
        long long size = (k + 1 < list.size() && list[k + 1].kind == TraceArg::Int) ? list[k + 1].i : 0;
        std::string t;
        if (a.text && size > 0) {
          // The search is bounded by the declared size because the text need not end in a zero
          // byte. With size 4, "AB" and two blanks is shown as "AB".
          const char* end = static_cast<const char*>(std::memchr(a.text, '\0', static_cast<size_t>(size)));
          t.assign(a.text, end ? static_cast<size_t>(end - a.text) : static_cast<size_t>(size));
          while (!t.empty() && t.back() == ' ') t.pop_back();
        }
        line += "\"" + gbk_to_utf8(t) + "\"";
        break;
      }
    }
  }
  line += ")";
  transcript(line);
}

class TracingGraphics : public HostGraphics {
 public:
  explicit TracingGraphics(HostGraphics& inner) : inner_(inner) {}
// Each table row becomes one override. The arguments go to the inner object unchanged and by
// reference, so values it writes reach the caller directly.
#define QMP_FORWARD_OPERATION(name, result, params, args, form) \
  result op_##name params override {                            \
    if (g_trace) trace_line("CFG_" #name QMP_TRACE_ARGS args);  \
    return inner_.op_##name args;                               \
  }
// Applied to a row's parenthesised names, this turns (x, y) into ", x, y" and () into nothing, so
// an operation without arguments leaves no stray comma in the trace_line call.
#define QMP_TRACE_ARGS(...) __VA_OPT__(, ) __VA_ARGS__
// Must match the form used in HostGraphics, or the generated methods would not override the pure
// virtual ones.
#define QM_IN_FORM(T) T&
  QM_HOST_GRAPHICS_OPERATIONS(QMP_FORWARD_OPERATION)
#undef QM_IN_FORM
#undef QMP_TRACE_ARGS
#undef QMP_FORWARD_OPERATION

 private:
  HostGraphics& inner_;
};

// Built on first use and then kept, so every install points m_pCfg at the same object.
TracingGraphics& dispatch() {
  static TracingGraphics object(headless_graphics());
  return object;
}
}  // namespace

void set_trace_host_operations(bool on) { g_trace = on; }
bool trace_host_operations() { return g_trace; }

void install_headless_graphics() { m_pCfg = &dispatch(); }
void uninstall_graphics() { m_pCfg = nullptr; }

// The old pointer is saved in the initializer, before the install overwrites it.
ScopedHeadlessGraphics::ScopedHeadlessGraphics() : previous_(m_pCfg) {
  headless_graphics().reset();
  install_headless_graphics();
}
// Nested scopes must end in reverse order, or an outdated pointer is put back.
ScopedHeadlessGraphics::~ScopedHeadlessGraphics() { m_pCfg = previous_; }

}  // namespace qmp
