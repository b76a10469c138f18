// Placeholders: each says it was reached; see net/not_built_yet.h.
#include "net/not_built_yet.h"

#include "base/placeholder.h"

namespace qm {

}  // namespace qm
