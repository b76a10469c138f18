// Reading the host's foundation model "wqdat.wq" at every start-up of a slab: the file into the model
// blocks, the component store, the section table and the integer-record stores.
#pragma once
#include <cstdint>
#include <string_view>

#include "model/model_reader_image.h"

namespace qm {

// Opens "wqdat.wq" of the current folder, or else the folder text followed directly by the file
// name (when the folder text is not empty), reads it whole through the record-file runtime and closes
// it. status 1 when the file is missing or damaged (result.reason says why).
WqParseResult read_model_file(std::string_view project_folder, WqModelImage& image);

}  // namespace qm
