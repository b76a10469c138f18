// Cross-section outlines of parametric strip footings: the stepped brick foot, the rubble body and
// the reinforced-concrete base, computed from a section's parameter block.
#pragma once
#include <cstdint>
#include <vector>

namespace qm {

// The sixteen-word parameter block of a parametric section, read and written 1-based as WA(1..16)
// so that the footing rules read as the engineers wrote them.
struct TjParamBlock {
  float w[17] = {};
  float& operator()(int i) { return w[i]; }
  float operator()(int i) const { return w[i]; }
};

// A closed outline of n points, numbered from 1 (x across the footing from the wall's axis, y up from
// the footing's bottom). The point arrays grow as a rule writes further points, so no outline can run
// past its room whatever the section's dimensions.
class OutlinePoints {
 public:
  int32_t n = 0;
  float& X(int i) { return At(x_, i); }
  float& Y(int i) { return At(y_, i); }
  float X(int i) const { return i >= 1 && i < static_cast<int>(x_.size()) ? x_[i] : 0.0f; }
  float Y(int i) const { return i >= 1 && i < static_cast<int>(y_.size()) ? y_[i] : 0.0f; }
  // Points 1..n as contiguous arrays, for the host's operations on a whole outline.
  float* XData() { Reserve(n); return x_.data() + 1; }
  float* YData() { Reserve(n); return y_.data() + 1; }
  void Reserve(int count);
  void Clear() { n = 0; }

 private:
  static float& At(std::vector<float>& v, int i);
  std::vector<float> x_ = std::vector<float>(1, 0.0f);
  std::vector<float> y_ = std::vector<float>(1, 0.0f);
};

// Halves away from zero, as the footing rules round.
int32_t NearestInt(float v);
// Toward zero. Both keep a damaged model's values within the integer range (a value that is not a
// number gives 0), so no conversion of a real can go wrong.
int32_t TruncToInt(float v);

// Unpacks a packed wall width: digit groups of v give three widths in steps of 10 mm.
void GETDOUBLEDATA(float& v, int32_t& a, int32_t& b, int32_t& c, float& total);
// Width of the next wall-foot step for a brick wall of width w.
void WALLFOOT(float& w, float& selector, float& step);
// Wall width at the footing and the wall's eccentricity, kept on the footing.
void GETWALLWIDTHEC(TjParamBlock& wa, float& bw, float& ec, int32_t& sw);
void TJBRICKSECTION(int32_t& f, TjParamBlock& wa, OutlinePoints& out);
void TJRUBBLESECTION(TjParamBlock& wa, OutlinePoints& out);
int32_t KIND7NSP(TjParamBlock& wa, float& e);
void TJRCSECTION(int32_t& f, TjParamBlock& wa, OutlinePoints& out);

// The brick parameter and the wall-foot switch of the model summary, which the rules above read.
float ModelBrickParameter();
int32_t ModelWallFootSwitch();

}  // namespace qm
