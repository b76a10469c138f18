// The isolated footings of the host model drawn for the host: each footing's outline and label on the
// plan, its steps as solids in 3-D, and the footing kind's name at every column node. The convention
// of components/drawing_items.h; items are nodes.
#pragma once
#include <cstdint>

namespace qm {

// A node is drawn only when its own footing entry names a footing type (a positive number).
void DRW_DJ(const int32_t& i);
void ERASE_DJ(const int32_t& i);

// The footing kind's name (the node's kind in the drawing work block) at each node a column stands at
// or covers.
void DRW_DJKIND(const int32_t& i);

// The name of footing kind `kind` (0 to 7, 100 a pile cap) into text[0..length), blank-padded; any
// other kind leaves the text as it was. len := the text's length without trailing blanks.
void DJKINDCHAR(const int32_t& kind, char* text, int32_t length, int32_t& len);

// The hexahedron of vertices 1 to 4 (bottom) and 5 to 8 (vertex k + 4 above vertex k), x[0..7], as
// its six four-vertex faces.
void DRAWTAI(const float* x, const float* y, const float* z, const int32_t& mode);

}  // namespace qm
