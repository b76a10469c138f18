// Every global data block of the module and of the stand-in host back to its load-time state, as if
// the library had just been loaded: tests run many slabs in one process.
#pragma once

namespace qm {

void reset_all_data_blocks();

}  // namespace qm
