// Placeholders: each says it was reached; see dialogs/not_built_yet.h.
#include "dialogs/not_built_yet.h"

#include "base/placeholder.h"

namespace qm {

// None at present.

}  // namespace qm
