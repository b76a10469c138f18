// Reading the saved slab back: the file's blocks, then what an older layout lacks worked out afresh on
// the net.
#pragma once

namespace qm {

// Reads the slab data file over the global blocks, when it exists. A file that is damaged, cut short,
// over a store's limit or of an unknown layout is reported and changes nothing.
void READ_QUILLMARREIN_DATA();

}  // namespace qm
