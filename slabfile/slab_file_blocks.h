// Between the global blocks and the slab data file's scratch copy, following the block fields that
// the file's items name (slabfile/slab_layout.*).
#pragma once
#include <string>

#include "slabfile/slab_image.h"

namespace qm::slab_file {

// The slab data file's name from the file names block, trailing blanks dropped.
std::string slab_data_file_name();

// Everything the file carries (and the live bar references a read maps), copied from the blocks.
void capture(SlabImage& image);
// A complete read: everything the file carries goes to its blocks. The colour words and the two
// zero words of the settings record are not taken.
void commit(const SlabImage& image);
// The in-memory side of a save: net-line origins and group in-use bytes.
void commit_written(const SlabImage& image);

}  // namespace qm::slab_file
