// The first two band steps of the automatic layout: each computed band's neighbours across it, and
// strips of neighbouring bands that carry equal bars merged. They fill and change the working words
// of the band records, which "RAFTREIN.CAL" does not keep; the layout runs them on the store as read
// and puts the store back afterwards.
#pragma once
#include <cstdint>

namespace qm {

// Positions (from 1) of the working words of a band record.
inline constexpr int32_t kBandUpperNeighbour = 28;    // the band on the upper side (direction + 90)
inline constexpr int32_t kBandLowerNeighbour = 29;
inline constexpr int32_t kBandStripUpperWidths = 30;  // column strip, top then bottom bars
inline constexpr int32_t kBandStripLowerWidths = 32;
inline constexpr int32_t kBandUpperDistance = 34;     // to the upper neighbour
inline constexpr int32_t kBandLowerDistance = 35;

// A band's axis on the net: its two computed nodes placed through ADD_NODENO, their net nodes and
// points, its direction (degrees, from the first node to the second) and length.
struct BandOnNet {
  int32_t n1 = 0, n2 = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float theta = 0, length = 0;
};
// False for a deleted band (first node 0), a node that names no computed node, or one that the full
// node store cannot take.
bool band_on_net(const int16_t* words, BandOnNet& axis);

// Whether band I (from 1) is in use and has column-strip bars on the top or the bottom face.
bool band_has_column_strip(int32_t i);

// Every band's neighbours: the working words are set afresh (widths from the stored ones), then each
// band with column-strip bars gets the nearest band of its direction across it on either side, more
// than 1000 away, with the distance.
void SOLVE_CALC_BANDREIN_NEXTNO();

// For each band with an upper neighbour, each face whose column and middle strips both have bars: a
// middle strip equal to the band's column strip becomes part of it (up to the neighbour's column
// strip, or the whole way when that is equal too); one equal to the neighbour's column strip becomes
// part of that. The middle strip merged has diameter 0 afterwards.
void MERGE_BAND_COLUMN_SPAN();

}  // namespace qm
