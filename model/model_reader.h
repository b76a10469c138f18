// Reading the host's foundation model "wqdat.wq" at every start-up of a slab: the file into the model
// blocks, the component store, the section table and the integer-record stores.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "model/model_reader_image.h"

namespace qm {

// Opens "wqdat.wq" of the current folder, or else the folder text followed directly by the file
// name (when the folder text is not empty), reads it whole through the record-file runtime and closes
// it. status 1 when the file is missing (result.missing) or damaged (result.reason says why).
WqParseResult read_model_file(std::string_view project_folder, WqModelImage& image);

// The whole reading of the host model at start-up. status 0 when the model was read (also without
// the optional groups 35 to 41), and for a project without a model file (an empty model); 1 when a
// count is over its limit or room, or the file ends before group 35. Without a model read, every
// block the reader fills is back at zero and no store has changed.
void RDWQDAT(int32_t& status);

// The wall-foot switch of the model summary.
void GETWALLADD(int32_t& value);

// Group 42 on an open unit: modes 0 and 1 read it from the record given and hand each polygon section
// to the section map, leaving next_record after it; mode 2 writes the map there in the same layout.
void RWTJPOLYSECT(const int32_t& mode, const int32_t& unit, int32_t& next_record);

// Puts the image into the blocks, the stores, the component store and the section table, then marks
// columns and walls; RDWQDAT does this for a file read without fault.
void store_model_image(const WqModelImage& m);

// Every block the reader fills back to zero (the project folder the host wrote is kept).
void clear_model_reader_blocks();

// The four derived tables the component store reads in place, one row each.
// Truncation toward zero; a real beyond the integer range gives the nearest end of it, NaN 0.
int32_t truncate_to_i32(float v);
struct ColumnTableRow {  // 20 bytes
  int32_t node, section;
  float offset_x, offset_y, angle;
};
ColumnTableRow column_table_row(const WqColumn& c);
std::array<int32_t, 2> section_size_row(const WqXY& sizes);
struct CapPlacementRow {  // 20 bytes
  int32_t w1, w2;
  float w3, w4, w5;
};
CapPlacementRow cap_placement_row(const std::array<int32_t, 5>& words);
// The 92-byte cap-kind record from the 40 reals of a kind, written over `record`: the list words
// past the kind's step count keep what they held.
void fill_cap_kind_record(const std::array<float, 40>& A, std::array<int32_t, 23>& record);

}  // namespace qm
