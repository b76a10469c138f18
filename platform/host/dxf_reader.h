// Figures read back from DXF files written outside this run of the host (the sheet blocks of a
// drawing frame): the release-12 subset our own writer produces (LINE, POLYLINE with its vertices,
// ARC, CIRCLE, TEXT, POINT) and LWPOLYLINE, which later releases write in place of POLYLINE. Other
// entities and sections are passed over. A damaged file is refused with a reason, never half read.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/host/figure.h"

namespace qmp {

// What one file may hold: a sheet block is a few hundred entities, so these bound only a damaged
// or hostile file.
constexpr size_t kMostDxfBytes = 16u << 20;
constexpr size_t kMostDxfPoints = 1u << 20;
// Coordinates and sizes beyond this (mm) are no drawing's; they would overflow the host's reals.
constexpr double kMostDxfValue = 1e10;

// Reads the entities of the ENTITIES section into `figure` (its entities replaced; the figure is left
// as it was on a refusal). Each entity comes with its colour (the host colour nearest to the file's
// AutoCAD colour; 0 when it takes the colour of whatever inserts it) and otherwise an empty pen: its
// layer, line type and width are those it is drawn with.
bool read_dxf(std::string_view text, Figure& figure, std::string& error);

// The same for a file; false with a reason when it cannot be read or is larger than kMostDxfBytes.
bool read_dxf_file(const std::string& path, Figure& figure, std::string& error);

}  // namespace qmp
