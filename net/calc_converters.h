// The converters of the elastic-foundation-beam import: the slab regions of the analysis become
// region records or, for band results, band records chained from the beam elements along each
// region's direction; its column-bottom bar table the bars of the column-bottom records. They change
// nothing but CCALCREIN, and every number of the analysis reaches a record through a conversion that
// saturates, so no value of another program's file can wrap a 2- or 4-byte field.
#pragma once
#include <cstdint>

namespace qm {

// The analysis's tables as the import reads them (1-based positions, column-major).
inline constexpr int32_t kBeamRegionRows = 20;      // region table, corner tables: rows per column
inline constexpr int32_t kBeamRegionColumns = 5;    // of the region table
inline constexpr int32_t kBeamRegionCorners = 200;  // columns of the corner tables
inline constexpr int32_t kBeamStripRows = 40;       // "TEX_23", "TEY_23": bottom at k, top at 40 + k
inline constexpr int32_t kBeamNodeRows = 6000;      // node table "LZ" and column-bottom table "ZPJ"
inline constexpr int32_t kBeamNodeColumns = 4;
inline constexpr int32_t kColumnBarColumns = 10;
inline constexpr int32_t kBeamElementRows = 3501;   // element table "IBEM1": rows per column

// The nearest integer (halves away from zero), held at the edges of 32 bits; 0 for a value that is
// no number. The truncation toward zero, and both into a 2-byte field, alike.
int32_t nearest_int32(double v);
int32_t truncated_int32(double v);
int16_t nearest_int16(double v);
int16_t truncated_int16(double v);

// A bar value, diameter + spacing / 1000 (20.2 is 20 at 200 mm; 0 no bars): the diameter cut
// toward zero, the spacing the nearest integer of the rest times 1000, both held to 2 bytes.
void split_bar_value(const float& v, int16_t& diameter, int16_t& spacing);

// Appends one region record per slab region k = 1 .. NBLK: its corners (CORNER_X, CORNER_Y, snapped
// reals, corner j at 20 (j - 1) + k) looked up among the computed nodes, one layer of top bars (at
// 40 + k of STRIPS) and of bottom bars (at k) in the steel grade, the region's angle (60 + k of
// TABLE, tenths of a degree; 900 is taken as 2700) in hundredths. The caller has checked that NBLK
// is within the 20 rows and each corner count within 200. False, with a message, when the region
// store or the computed-node list is full; the import then puts the blocks back.
bool CONVERT_REGIONREIN(const int32_t& nblk, const int32_t* table, const float* corner_x, const float* corner_y,
                        const float* strips);
// The same conversion with every corner looked up by GET_TMPNODENO's scan of the whole list: the
// reference CONVERT_REGIONREIN, which looks corners up in cells (ComputedNodeLookup), is held to.
bool convert_regions_by_plain_scan(const int32_t& nblk, const int32_t* table, const float* corner_x,
                                   const float* corner_y, const float* strips);

// Appends the bands of every slab region k = 1 .. NBLK: the beam elements of ELEMENT_TABLE (3501 rows:
// angle in tenths, node i, node j, section, line) within 0.3 degree of the region's angle and with both
// nodes inside its outline, chained along their line; each band carries k, the column strip of
// COLUMN_STRIPS and the middle strip of MIDDLE_STRIPS (bottom at k, top at 40 + k) in the steel grade.
// Then the widths, from the neighbouring bands of the region and else from the net, and five
// overhangs beyond each end up to the region's outline. False, with a message, when the band store
// is full; the import then puts the blocks back.
bool COVERT_BANDREIN(const int32_t& nblk, const int32_t* table, const float* corner_x, const float* corner_y,
                     const float* column_strips, const float* middle_strips, const int32_t& elements,
                     const int32_t* element_table);

// D1, D2 := how far the line P1-P2, taken on beyond its ends, reaches to the outline of N corners:
// each crossing with an edge belongs to the nearer end, the nearest one of an end counts, held at
// 2000; 0 for an end that no crossing belongs to.
void GET_BANDTWOENDPOINT(const float& x1, const float& y1, const float& x2, const float& y2, const int32_t& n,
                         const float* px, const float* py, int32_t& d1, int32_t& d2);

// Sets the column-bottom count to N (at most 1000) and fills the bars of records 1 .. N from
// COLUMN_BARS (ten columns of 6000 rows; direction 1 in columns 1 to 5, direction 2 in 6 to 10): the
// column centre is node k's computed position plus the offset of NODE_TABLE turned by the column
// angle; widths are halved, the two lengths exchanged for bars at 90 degrees, and the left and right
// lengths measured from the node's foot on the bar line. A direction of bar value 0 gets no bars.
void CONVERT_COLUBOTREIN(const int32_t& n, const int32_t* node_table, const float* column_bars);

}  // namespace qm
