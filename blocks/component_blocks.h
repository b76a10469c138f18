// The two blocks of the component drawings that the host writes and the drawings read: the drawing
// settings every component drawing shares, and the drawing work block with the kind of every grid
// segment and node and the room of the base-elevation table. No routine of the module writes them;
// they keep their load-time zeros until the host fills them, so their byte offsets are part of the
// interface (docs/data-blocks.md).
#pragma once
#include <cstddef>
#include <cstdint>

#include "blocks/model_blocks.h"

namespace qm {

// Drawing states of the settings' state word.
inline constexpr int32_t kDrawStatePlan = 2;
inline constexpr int32_t kDrawState3D = 3;

// The component-drawing settings, nine 4-byte words.
struct ComponentDrawParaBlock {
  int32_t state;          // 0: 2 plan drawing, 3 the 3-D model, anything else draws nothing
  int32_t fbeam_names;    // 4: 1 = foundation beams labelled with their section names
  int32_t tj_names;       // 8: strip footings
  int32_t lbeam_names;    // 12: L (tie) beams
  int32_t qbeam_names;    // 16: Q (wall) beams
  int32_t pile_lengths;   // 20: 1 = piles and pile caps labelled with the pile length
  float label_scale;      // 24
  float label_size1;      // 28: labels are drawn size1 x scale high ...
  float label_size2;      // 32: ... and size2 x scale wide
};
static_assert(sizeof(ComponentDrawParaBlock) == 36);
static_assert(offsetof(ComponentDrawParaBlock, pile_lengths) == 20);
static_assert(offsetof(ComponentDrawParaBlock, label_size2) == 32);

// Rooms of the base-elevation table: a flag cell, then one entry per column, wall, FWA wall and
// column cap at the model's limits (each at most one per column or grid segment).
inline constexpr int32_t kElevationTableRoom = 1 + kMaxColumns + 3 * kMaxGridSegments;

// The component-drawing work block.
struct VtDrawBlock {
  int32_t tj_kinds[kMaxGridSegments];   // 0: strip-footing kind 1..7 of grid segment s at [s - 1]
  int32_t dj_kinds[kMaxModelNodes];     // 32000: isolated-footing kind of node n at [n - 1]
  float vtelv[kElevationTableRoom];     // 64000: the base-elevation table, the flag cell at [0]
  int32_t column_start;                 // 192004: starts of the four sections in the table
  int32_t wall_start;
  int32_t fwa_start;
  int32_t cap_start;
  int32_t total;                        // 192020
  float upelv;                          // 192024: the upper elevation, mm
};
static_assert(sizeof(VtDrawBlock) == 192028);
static_assert(offsetof(VtDrawBlock, dj_kinds) == 32000);
static_assert(offsetof(VtDrawBlock, vtelv) == 64000);
static_assert(offsetof(VtDrawBlock, column_start) == 192004);
static_assert(offsetof(VtDrawBlock, upelv) == 192024);

extern "C" {
extern QM_EXPORTED_BLOCK ComponentDrawParaBlock CCMPNTDRAWPARA;
extern QM_EXPORTED_BLOCK VtDrawBlock CVTDRAW;
}

// Both blocks as the library has just been loaded: all zero.
void reset_component_blocks();

}  // namespace qm
