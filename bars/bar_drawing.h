// Drawing the laid bars and the bar groups of a bar page: every row is recomputed from the net as it
// is drawn (so its site points follow the net), drawn as its representative bar or all its bars with
// end marks and a label; a retracted group is drawn as one bar; a whole layer at once; the layers and
// colours of a bar.
#pragma once
#include <cstdint>
#include <vector>

namespace qm {

// The pair of layer records of CREINPARA (bars, then labels, 0-based) of a bar of CODE and direction
// class DIR.
int32_t bar_record_of(int32_t code, int32_t dir);

// The layers and colours of a bar of CODE (its last digit the bar layer) and direction class DIR
// (1 X, else Y): the colours of its pair of layer records of CREINPARA (bars, labels); the layers
// are the bar page's layer of CLAYREIN for PAGE 1, else the records' own layer numbers.
void GET_DRAWREIN_LAYERNO(const int32_t& code, const int32_t& dir, int32_t& bar_colour, int32_t& bar_layer,
                          int32_t& label_colour, int32_t& label_layer, const int32_t& page);

// Recomputes the working bar record from the net and draws it: MODE 0 recompute only, 1 draw,
// 3 draw in colour 0 (erase). A through row whose two bounding lines are one line, a row that no
// longer lies in the slab and a row that lost its last bar are marked free and draw nothing.
void DRAW_SINGLESLABREIN(const int32_t& mode);

// Draws the working group record as one bar of the group (a retracted group) with its label.
void DRAW_SINGLEMOTHERREIN();

// The working bar record's row drawn on LAYER for highlighting: COLOUR 0 in colour 0, above 0 in its
// bar layer's colour, below 0 in colour -COLOUR; width 1, no label, no display filters.
void SHOW_SINGLESLABREIN(const int32_t& layer, const int32_t& colour);

// The same for every row in use of the current group, each with the layout state's display mode.
// The working bar record is left as it was.
void SHOW_SINGLEMOTHERREIN(const int32_t& layer, const int32_t& colour);

// Draws bar layer LAYER (1 top, 2 bottom, 3 middle; of a bar code its last digit): every retracted
// group of the layer, then every row in use of the layer, each recomputed and stored back.
void DRAW_QUILLMAR_REIN(const int32_t& layer);

// The display filters of the bar pages (CLAYREIN): the kind filter keeps codes up to 10 (1), 10 to
// 20 (2) or 20 and above (3), any other value all; the direction filter keeps direction class 1
// (X) or 2 (Y), 0 both. The direction class of an angle in hundredths of a degree.
bool kind_filter_keeps(int32_t code);
bool direction_filter_keeps(int32_t dir);
int32_t direction_of_angle(int32_t hundredths);

// Clears both host layers (X and Y bars) of the bar layer of CODE.
void clear_bar_layers(const int32_t& code);

// Draws the bar layer of CODE (its last digit: 1 top, 2 bottom, any other the middle) afresh: its two
// host layers cleared, then DRAW_QUILLMAR_REIN.
void redraw_bar_layer(const int32_t& code);

// The drawing that ends the laying of a group. After a join (JOINED) the two layers of the bar layer
// of CODE are cleared, every row of the current group has its beam-site list worked out again and
// the layer is drawn whole; otherwise each new row (by slot) has its list worked out and is drawn,
// whatever the direction filter would leave out.
void draw_laid_rows(const int32_t& code, bool joined, const std::vector<int32_t>& new_rows);

}  // namespace qm
