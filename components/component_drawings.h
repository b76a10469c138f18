// The plan and 3-D drawings of the host model's horizontal components (strip footings, walls,
// foundation beams, L beams, slab bands, Q beams, FWA walls) through the component store, the
// footing-parameter labels at the nodes and the strip-footing kind labels on the grid segments. The
// host calls them (docs/components.md); they follow the convention of components/drawing_items.h.
#pragma once
#include <cstdint>

namespace qm {

void DRW_TJ(const int32_t& n);
void DRW_WA(const int32_t& n);
void DRW_FBEAM(const int32_t& n);
void DRW_DL(const int32_t& n);
void DRW_SLABBAND(const int32_t& n);
void DRW_QL(const int32_t& n);
void DRW_FWA(const int32_t& n);
void ERASE_TJ(const int32_t& n);
void ERASE_WA(const int32_t& n);
void ERASE_FBEAM(const int32_t& n);
void ERASE_DL(const int32_t& n);
void ERASE_SLABBAND(const int32_t& n);
void ERASE_QL(const int32_t& n);
void ERASE_FWA(const int32_t& n);

// Labels footing parameter `item` (1 to 9) of node n (every node for 0, erased for n < 0) from the
// node's footing-parameter record; a node without a record, or whose node word is 1, gets none.
void DRW_CS(const int32_t& item, const int32_t& n);

// Labels the strip-footing kind of grid segment n (every segment for 0) on the segment.
void DRW_TJKIND(const int32_t& n);

// Kinds 1 to 7 write their material name into text[0..length), blank-padded; any other kind leaves
// the text as it was. nch := the host's measure of the text (its length without trailing blanks).
void TJKINDCHAR(const int32_t& kind, char* text, int32_t length, int32_t& nch);

}  // namespace qm
