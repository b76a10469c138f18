// The load values of the carried load store: five components for a node load, three for a line load.
#pragma once
#include <cstdint>

namespace qm {

// Five 4-byte components c0..c4; what each means is the caller's.
class CLoadVector5 {
 public:
  float c[5] = {};

  void Clear() { Fill(0.0f); }
  void Copy(const CLoadVector5& o) { *this = o; }
  // The five components into the host's array of five reals.
  void CopyTo(float* out) const;
  void AddInPlace(const CLoadVector5& o);
  void Fill(float a);
  // Exact comparison: with a = 0 it is the zero test, and -0.0 counts as zero.
  bool Equals(float a) const;
  // True when some component differs from the other's by more than 0.001.
  bool Differs(const CLoadVector5& o) const;
  static CLoadVector5 Scaled(float f, const CLoadVector5& v);
  static CLoadVector5 Sum(const CLoadVector5& u, const CLoadVector5& v);
};
static_assert(sizeof(CLoadVector5) == 20, "five 4-byte reals");

// Three 4-byte components x, y, z. The comparison and the combinations look at x and y only and
// give z = 0, so design line loads carry two components.
class CLoadVector3 {
 public:
  float x = 0.0f, y = 0.0f, z = 0.0f;

  void Clear() { Fill(0.0f); }
  void Copy(const CLoadVector3& o) { *this = o; }
  // The three components into the host's array of three reals.
  void CopyTo(float* out) const;
  void AddInPlace(const CLoadVector3& o);
  void Fill(float a);
  bool Equals(float a) const;
  static CLoadVector3 Scaled(float f, const CLoadVector3& v);
  static CLoadVector3 Sum(const CLoadVector3& u, const CLoadVector3& v);
};
static_assert(sizeof(CLoadVector3) == 12, "three 4-byte reals");

}  // namespace qm
