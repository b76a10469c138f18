// The computed reinforcement on the computed-bar page: the whole picture (regions with their bar
// texts, supports, column bottoms, bands and the title), one item at a time through its store's
// working record, the highlight of the picked items, the marks of the item pickers, and the command
// that chooses what is shown.
#pragma once
#include <cstdint>

namespace qm {

// Pen colours of the page.
inline constexpr int32_t kCalcRegionColour = 10;
inline constexpr int32_t kCalcSupportColour = 11;
inline constexpr int32_t kCalcColumnBottomColour = 12;
inline constexpr int32_t kCalcBandColour = 13;
inline constexpr int32_t kCalcHighlightColour = 15;

// Positions (from 1, as the file numbers them) of the words of a band record.
inline constexpr int32_t kBandSource = 1;
inline constexpr int32_t kBandNode1 = 2;
inline constexpr int32_t kBandNode2 = 3;
inline constexpr int32_t kBandUpperWidth = 4;
inline constexpr int32_t kBandLowerWidth = 5;
inline constexpr int32_t kBandStartOverhangs = 6;   // five words
inline constexpr int32_t kBandEndOverhangs = 11;    // five words
inline constexpr int32_t kBandColumnDiameters = 16; // top, bottom
inline constexpr int32_t kBandColumnSpacings = 18;
inline constexpr int32_t kBandColumnGrades = 20;
inline constexpr int32_t kBandMiddleDiameters = 22;
inline constexpr int32_t kBandMiddleSpacings = 24;
inline constexpr int32_t kBandMiddleGrades = 26;

// Word P (from 1) of a band record.
int16_t& band_word(int16_t* words, int32_t p);
int16_t band_word(const int16_t* words, int32_t p);
// The largest of 0 and the first three overhangs from word P on.
int32_t band_overhang(const int16_t* words, int32_t p);

// Whether N names a node of the computed-node list.
bool calc_node_in_list(int32_t n);
float calc_node_x(int32_t n);
float calc_node_y(int32_t n);

// Clears the computed-reinforcement layer and draws what the display switches allow, then the title
// over the regions. Every region drawn gets its label line written back into the store.
void SHOW_CALCREINDATA();

// The item in the store's working record, drawn with the current pen in COLOUR (0 draws it in colour
// 0 with the pen kept otherwise, and puts the pen back). A region skipped by the region content is
// not drawn; one drawn stores its label line in the working record, and with CORNERS exactly 1 also
// draws its outline with numbered corners on the highlight layer. I is the number in its texts.
void SHOW_SINGLEREGIONDATA(const int32_t& i, const int32_t& corners, const int32_t& colour);
void SHOW_SINGLESIDEDATA(const int32_t& flag, const int32_t& colour);
void SHOW_SINGLECOLUBOTDATA(const int32_t& flag, const int32_t& colour);
// WIDE 0 draws the band 100 mm to each side of its line (the page's picture), otherwise with its own
// widths; its texts always give the stored widths.
void SHOW_SINGLEBANDDATA(const int32_t& wide, const int32_t& colour);

// Highlight the items whose numbers stand in the pick list (CLAYREIN's pick count, CEDITSTACK's first
// picked list): each drawn over in colour 0 on the page's layer, then in the highlight colour on the
// highlight layer. A single region comes with its numbered corners: the corner-number switch is left
// at the number of picks.
void SHOW_SELECTREGION();
void SHOW_SELECTSIDE();
void SHOW_SELECTCOLUBOT();
void SHOW_SELECTBAND();

// The marks of the item pickers on the highlight layer: the entries not positive (just unpicked) are
// drawn in colour 0, then the layer is cleared and the positive ones drawn in COLOUR; when anything
// was unpicked the screen is redrawn and those entries leave LIST, COUNT falling to match. KINDS is
// not read.
void SHOW_SNAPREGION(int16_t* list, const int16_t* kinds, int32_t& count, const int32_t& colour);
void SHOW_SNAPSIDE(int16_t* list, const int16_t* kinds, int32_t& count, const int32_t& colour);
void SHOW_SNAPCOLUBOT(int16_t* list, const int16_t* kinds, int32_t& count, const int32_t& colour);
void SHOW_SNAPBAND(int16_t* list, const int16_t* kinds, int32_t& count, const int32_t& colour);

// Command "QM_REGIONREINSHOW": the display dialog, then the whole picture with every region's
// outline numbered.
void SET_CALC_REGIONREINSTATUS();

}  // namespace qm
