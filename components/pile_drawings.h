// The host model's piles drawn for the host: on the plan as their sections with their lengths as
// labels, or crossed on the host's pile layer; in 3-D as solids from the pile's top, which is the
// level of the foundation beam or raft region the pile stands under, down its length. The outline of
// a pile section is shared with the pile-cap drawing. The convention of components/drawing_items.h.
#pragma once
#include <cstdint>
#include <vector>

namespace qm {

// Room of a pile outline: the host's shaped sections have at most 16 points, and a 3-D piece adds the
// centre in front and the first point again at the end.
inline constexpr int32_t kPileOutlineRoom = 32;
// Room of a foundation beam's plan outline: an arc beam's points at the most the beam's turn needs.
inline constexpr int32_t kBeamOutlineRoom = 200;

// Items are the piles of CPILE; a pile whose type number is not positive is not drawn.
void DRW_PILE(const int32_t& i);
void ERASE_PILE(const int32_t& i);
// Every pile of the range (0: all) on the host's pile layer with a cross through its centre, whatever
// its type.
void DRAW_PILE(const int32_t& i);

// The outline of a pile of type itype centred at (xc, yc), turned by ang (radians): a rectangle as 5
// closed points, a shaped section as the host builds it (seg passed on), anything else round: n = 1,
// the centre and the diameter in x[1]. A type outside the pile types gives n = 0. x, y and bulge hold
// kPileOutlineRoom values.
void GETPILEPOLYARC(const float& xc, const float& yc, const float& ang, const int32_t& itype, int32_t& n, float* x,
                    float* y, float* bulge, const int32_t& seg);

// The solid of a pile centred at (x, y) whose outline GETPILEPOLYARC gave (n, px, py), from top down
// its length (m): a round pile as a cylinder and its bottom face, any other as its section (the centre
// in front, the first point again at the end) swept along its axis. n = 0 draws nothing.
void draw_pile_solid(float x, float y, float top, float length, int32_t n, const float* px, const float* py);

// The top of pile ip, mm: the level of the first foundation beam whose outline holds the pile's
// centre, else the level of the first raft region that holds it, else 0.0.
float GETPILETOPQ(const int32_t& ip);

// The plan outline of foundation beam i (its width about its axis moved by its offset), lengthened by
// ext at both ends; n = 0 for no such beam. x and y hold kBeamOutlineRoom values.
void FBEAMPOLY(const int32_t& i, int32_t& n, float* x, float* y, const float& ext);

// The pile tops of many piles from one look at the beams and regions: their outlines are built once
// and filed by the cells of a grid that their boxes cover, so a pile tries only the outlines of its
// cell, in their order, box first. The same first beam and region as GETPILETOPQ finds by building
// every outline for each pile.
class PileTops {
 public:
  PileTops();
  float TopAt(float px, float py) const;

 private:
  struct Outline {
    std::vector<float> x, y;
    float x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    float top = 0;  // mm
  };
  // The outlines of one kind, in their order, and the cells of the grid over their boxes.
  struct Filed {
    std::vector<Outline> outlines;
    float x0 = 0, y0 = 0, cell = 1;
    int32_t nx = 0, ny = 0;
    std::vector<std::vector<int32_t>> cells;
    void Add(int32_t n, const float* x, const float* y, float top);
    void File();
    bool Find(float px, float py, float& top) const;
  };
  static bool Holds(const Outline& o, float px, float py);
  Filed beams_, regions_;
};

}  // namespace qm
