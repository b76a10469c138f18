// The CFG_ wrappers: each forwards its row's arguments to the host's graphics object when there is
// one, and otherwise does nothing and answers 0.
#include "base/cfg.h"

#include <cstring>

#include "platform/host/graphics.h"

namespace qm {
namespace {

// The host receives every value by reference, also those it only reads; the wrapper takes those as
// constants and hands the host a copy of each, which lives until the host's call returns.
template <typename T>
struct HostCopy {
  T value;
  operator T&() { return value; }
};
template <typename T>
T& to_host(T& argument) {
  return argument;
}
template <typename T>
HostCopy<T> to_host(const T& argument) {
  return HostCopy<T>{argument};
}

// `R()` is 0, 0.0f or nothing, by the row's result.
template <typename R, typename... HostParams, typename... Args>
R call_host(R (qmp::HostGraphics::*operation)(HostParams...), Args&... args) {
  if (!m_pCfg) return R();
  return (m_pCfg->*operation)(to_host(args)...);
}

}  // namespace

#define QM_IN_FORM(T) const T&
#define QM_CFG_ARGS(...) __VA_OPT__(, ) __VA_ARGS__
#define QM_CFG_DEFINE_PLAIN(name, result, params, args) \
  result CFG_##name params { return call_host(&qmp::HostGraphics::op_##name QM_CFG_ARGS args); }
#define QM_CFG_DEFINE_SPECIAL(name, result, params, args)
#define QM_CFG_DEFINE(name, result, params, args, form) QM_CFG_DEFINE_##form(name, result, params, args)
QM_HOST_GRAPHICS_OPERATIONS(QM_CFG_DEFINE)
#undef QM_CFG_DEFINE
#undef QM_CFG_DEFINE_SPECIAL
#undef QM_CFG_DEFINE_PLAIN
#undef QM_CFG_ARGS
#undef QM_IN_FORM

void CFG_PEN(const int32_t& layer, const int32_t& line_type, const int32_t& width, const int32_t& colour,
             const int32_t& tag) {
  call_host(&qmp::HostGraphics::op_PEN, layer, line_type, width, colour, tag);
}
void CFG_STOREMODE(const int32_t& mode) { call_host(&qmp::HostGraphics::op_STOREMODE, mode); }
void CFG_XORMODE(const int32_t& on) { call_host(&qmp::HostGraphics::op_XORMODE, on); }
void CFG_CURFIGURE(const int32_t& figure) { call_host(&qmp::HostGraphics::op_CURFIGURE, figure); }

void CFG_NUMTEXT(int32_t& n, char* text, int32_t text_size, const int32_t& value) {
  if (!m_pCfg) return;
  // Room for any 32-bit integer with its sign, and more: the host writes without knowing a size.
  char scratch[64];
  std::memset(scratch, ' ', sizeof scratch);
  int32_t count = 0;
  call_host(&qmp::HostGraphics::op_NUMTEXT, count, scratch, value);
  if (count < 0) count = 0;
  if (count > static_cast<int32_t>(sizeof scratch)) count = sizeof scratch;
  if (count > text_size) count = text_size > 0 ? text_size : 0;
  if (count > 0) std::memcpy(text, scratch, static_cast<size_t>(count));
  n = count;
}

int32_t CFG_DRAWTODC(const int32_t& dc, int32_t left, int32_t top, int32_t right, int32_t bottom, const int32_t& on) {
  return call_host(&qmp::HostGraphics::op_DRAWTODC, dc, left, top, right, bottom, on);
}

void CFG_SORTLIST(const int32_t& n, int32_t* list) { call_host(&qmp::HostGraphics::op_SORTLIST, n, list); }

}  // namespace qm
