// The computed reinforcement's text file "RAFTREIN.CAL" (seventeen list-directed statements) and the
// slot rules of the region and band stores.
#pragma once
#include <cstdint>

namespace qm {

// Replaces both computed blocks from "RAFTREIN.CAL". A missing file shows message 9 and leaves the
// stores empty (the unit data keep what they held). A damaged file (a count past its store, a
// region of more than 200 corners, a 2-byte field out of range, a node or unit-list range named
// outside its store, a file ending early) is refused whole with message 9, the stores as after a
// missing file: the file is read into a scratch copy, which reaches the blocks only complete.
void READ_CALCREIN();

// Writes both blocks to "RAFTREIN.CAL": free regions and deleted bands are dropped, supports and
// column bottoms written whole. The file is written beside the old one and takes its name only when
// complete; a failed write is reported and the old file kept, and the answer is false. The blocks are
// not changed.
bool WRITE_CALCREIN();

// N := the slot for a new region (band): the next slot above the count while the count is below 100,
// then the lowest free one; 0 when the store is full. The count grows when the slot is handed out.
void GET_SAVEREGIONNO(int32_t& n);
void GET_SAVEBANDNO(int32_t& n);

}  // namespace qm
