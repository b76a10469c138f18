// The slab data file: the engineer's whole work on one slab, written in the newest layout and read
// in every older one.
#pragma once
#include <cstdint>

namespace qm {

// Writes the file from the global blocks. A file that cannot be written whole is reported and the
// previous file stays as it was.
void WRITE_QUILLMARREIN_DATA();
// Whether the last WRITE_QUILLMARREIN_DATA wrote the whole file (the shut-down copies the working
// drawing back only then).
bool LAST_SLAB_WRITE_OK();
// Whether the slab data file that is there was refused by the last read (damaged, cut short, over a
// limit, of an unknown layout, or not to be opened) and not written over since: the slab in memory
// is then not the engineer's work, and the shut-down's default is not to save it.
bool slab_file_refused();
// Reads the file over the global blocks, when it exists, and answers its format date (0 when nothing
// was read). A file that is damaged, cut short, over a store's limit or of an unknown layout is
// reported and changes nothing. What an older layout lacks and the net can work out (spans, beam
// kinds) is left to READ_QUILLMARREIN_DATA, which sits above the net.
int32_t read_slab_data_file();

}  // namespace qm
