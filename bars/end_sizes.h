// The automatic end sizes of through and support bars: how far each end runs on past its net line,
// the bend and the leg after it, from the bar's kind and layer, the slab around its end lines, the
// cover and the anchorage length; and the store of end sizes into the working bar record.
#pragma once
#include <cstdint>

namespace qm {

class SlabBlockIndex;

// The end sizes of CLAYREIN for the bar in the working bar record.
void AUTOFORM_REINENDSIZE();

// The end sizes of CLAYREIN for the current bar group laid between net lines L1 and L2.
void GET_MOTHERREINENDSIZE(const int32_t& l1, const int32_t& l2);

// The end sizes of CLAYREIN taken from a laid row's or group's two ends: the three lengths after the
// segment count, and the three segment angles of each.
void take_end_sizes(const int16_t* start, const int32_t* start_angles, const int16_t* far, const int32_t* far_angles);

// One end of a through bar: K, S, H, W, G, T, B of the side beyond the end, W2, G2, T2, B2 of the side
// the bar lies on. H comes in as the side's height and leaves as the bent segment plus the cover; G
// may change sign; L1 and L3 are segments 1 and 3.
void GET_SPANREIN_ENDSIZE(const int32_t& k, const int32_t& s, int32_t& h, const int32_t& w, int32_t& g,
                          const int32_t& w2, const int32_t& g2, const int32_t& t, const int32_t& b, const int32_t& t2,
                          const int32_t& b2, const float& rad, const int32_t& code, const int32_t& d,
                          const int32_t& la, const int32_t& la2, const int32_t& c, int32_t& l1, int32_t& l3);

// Both ends of a support bar: side 1 the start end's, side 2 the far end's (N the outline neighbour).
void GET_SIDEREIN_ENDSIZE(const int32_t& k1, int32_t& s1, int32_t& h1, const int32_t& w1, int32_t& g1,
                          const int32_t& t1, const int32_t& b1, const int32_t& n1, const int32_t& k2, int32_t& s2,
                          int32_t& h2, const int32_t& w2, int32_t& g2, const int32_t& t2, const int32_t& b2,
                          const int32_t& n2, const float& rad, const int32_t& code, const int32_t& d,
                          const int32_t& la, const int32_t& c, int32_t& l1a, int32_t& l3a, int32_t& l1b,
                          int32_t& l3b);

// TOP and BOTTOM of the slab block under the middle of a bar between net lines L1 and L2 at ANGLE
// (degrees) whose first bar lies DIST from NODE; both 0 when no block is there.
void GET_REINMIDPOINT_LEVEL(const int32_t& l1, const int32_t& l2, const float& angle, const int32_t& node,
                            const int32_t& dist, int32_t& top, int32_t& bottom);

// Merges a straight-on second segment into the first, copies the end sizes of CLAYREIN into the
// working bar record and sets each end's segment count.
void SET_REINTWOENDSIZE();

// Frees the working bar record when its middle bar does not lie in the slab.
void CHECK_SETREINVALUE();
// The same with the blocks looked up in BLOCKS, for a walk over many rows while the blocks stay as
// they are: the answer is the same.
void CHECK_SETREINVALUE(const SlabBlockIndex& blocks);

// A bend or face angle (hundredths of a degree) as a division by its tangent or sine takes it: the
// side tables can leave such an angle at 0, which is taken as a vertical face (9000).
int32_t division_angle(int32_t hundredths);

}  // namespace qm
