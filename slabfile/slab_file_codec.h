// The records of the slab data file, both ways, between a unit of the record-file runtime and the
// scratch copy (slabfile/slab_image.h). Nothing here touches the global blocks.
#pragma once
#include <cstdint>
#include <string>

#include "slabfile/slab_image.h"

namespace qm::slab_file {

struct ReadOutcome {
  enum class Kind { Read, UnknownFormat, Damaged, OverLimit };
  Kind kind = Kind::Read;
  int32_t format = 0;       // V, the absolute value of the first word
  int record = 0;           // ordinal of the record that failed, from 1
  std::string what_gbk;     // what was wrong, for the message
};

// Reads the whole file on UNIT over IMAGE, which holds the current state (fields the file does not
// carry keep their values), applies the conversions of its layout, and maps the live bar references
// to the new bar numbers. On any failure IMAGE is left part-read and must be thrown away.
ReadOutcome read_image(int unit, SlabImage& image);

// The in-memory side of saving: origins of -2 become 0, groups that no bar in use names are freed.
void prepare_for_writing(SlabImage& image);

// Writes IMAGE to UNIT in the newest layout: bars in use only, renumbered 1..n, each group's
// representative bar mapped to its new number. Answers the runtime's status of the first failure.
int write_image(int unit, const SlabImage& image);

// Bar slot s (from 1) -> its number after a write and a reread, 0 when the slot is not written.
void new_bar_numbers(const SlabImage& image, int32_t* numbers /* [kMaxBars + 1] */);

}  // namespace qm::slab_file
