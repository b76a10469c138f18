// Placeholders: each says it was reached; see drawings/not_built_yet.h.
#include "drawings/not_built_yet.h"

#include "base/placeholder.h"

namespace qm {

}  // namespace qm
