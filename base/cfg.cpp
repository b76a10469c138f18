// The CFG_ wrappers: each forwards its row's arguments to the host's graphics object when there is
// one, and otherwise does nothing and answers 0.
#include "base/cfg.h"

#include <cstring>

#include "platform/host/graphics.h"

namespace qm {

// `return result();` is 0, 0.0f or nothing, by the row's result.
#define QM_CFG_DEFINE_PLAIN(name, result, params, args) \
  result CFG_##name params {                            \
    if (!m_pCfg) return result();                       \
    return m_pCfg->op_##name args;                      \
  }
#define QM_CFG_DEFINE_SPECIAL(name, result, params, args)
#define QM_CFG_DEFINE(name, result, params, args, form) QM_CFG_DEFINE_##form(name, result, params, args)
QM_HOST_GRAPHICS_OPERATIONS(QM_CFG_DEFINE)
#undef QM_CFG_DEFINE
#undef QM_CFG_DEFINE_SPECIAL
#undef QM_CFG_DEFINE_PLAIN

void CFG_NUMTEXT(int32_t& n, char* text, int32_t text_size, int32_t& value) {
  if (!m_pCfg) return;
  // Room for any 32-bit integer with its sign, and more: the host writes without knowing a size.
  char scratch[64];
  std::memset(scratch, ' ', sizeof scratch);
  int32_t count = 0;
  m_pCfg->op_NUMTEXT(count, scratch, value);
  if (count < 0) count = 0;
  if (count > static_cast<int32_t>(sizeof scratch)) count = sizeof scratch;
  if (count > text_size) count = text_size > 0 ? text_size : 0;
  if (count > 0) std::memcpy(text, scratch, static_cast<size_t>(count));
  n = count;
}

int32_t CFG_DRAWTODC(int32_t& dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t& on) {
  if (!m_pCfg) return 0;
  return m_pCfg->op_DRAWTODC(dc, left, top, right, bottom, on);
}

void CFG_SORTLIST(int32_t& n, int32_t* list) {
  if (!m_pCfg) return;
  m_pCfg->op_SORTLIST(n, list);
}

}  // namespace qm
