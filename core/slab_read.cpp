// The slab file's reader sits below the net; the steps of its older layouts that need the net are
// taken here, where both are in reach.
#include "core/slab_read.h"

#include "net/net_levels.h"
#include "slabfile/slab_file.h"

namespace qm {

void READ_QUILLMARREIN_DATA() {
  const int32_t format = read_slab_data_file();
  if (format == 0) return;
  // Older layouts carry no spans and no beam kinds of today's rules: both are worked out afresh.
  if (format < 200505) SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
  if (format < 200611) DESIDE_BEAMKIND();
}

}  // namespace qm
