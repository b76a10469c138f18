// Component arithmetic of the load values, in 4-byte reals as the host computes them.
#include "components/load_vectors.h"

#include <cmath>

namespace qm {

namespace {
// Two loads within this of each other in every component count as the same load.
constexpr float kLoadsDiffer = 0.001f;
}  // namespace

void CLoadVector5::CopyTo(float* out) const {
  for (int k = 0; k < 5; ++k) out[k] = c[k];
}

void CLoadVector5::AddInPlace(const CLoadVector5& o) {
  for (int k = 0; k < 5; ++k) c[k] += o.c[k];
}

void CLoadVector5::Fill(float a) {
  for (float& v : c) v = a;
}

bool CLoadVector5::Equals(float a) const {
  for (float v : c)
    if (v != a) return false;
  return true;
}

bool CLoadVector5::Differs(const CLoadVector5& o) const {
  for (int k = 0; k < 5; ++k)
    if (std::fabs(c[k] - o.c[k]) > kLoadsDiffer) return true;
  return false;
}

CLoadVector5 CLoadVector5::Scaled(float f, const CLoadVector5& v) {
  CLoadVector5 r;
  for (int k = 0; k < 5; ++k) r.c[k] = f * v.c[k];
  return r;
}

CLoadVector5 CLoadVector5::Sum(const CLoadVector5& u, const CLoadVector5& v) {
  CLoadVector5 r;
  for (int k = 0; k < 5; ++k) r.c[k] = u.c[k] + v.c[k];
  return r;
}

void CLoadVector3::CopyTo(float* out) const {
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

void CLoadVector3::AddInPlace(const CLoadVector3& o) {
  x += o.x;
  y += o.y;
  z += o.z;
}

void CLoadVector3::Fill(float a) { x = y = z = a; }

bool CLoadVector3::Equals(float a) const { return x == a && y == a; }

CLoadVector3 CLoadVector3::Scaled(float f, const CLoadVector3& v) { return {f * v.x, f * v.y, 0.0f}; }

CLoadVector3 CLoadVector3::Sum(const CLoadVector3& u, const CLoadVector3& v) { return {u.x + v.x, u.y + v.y, 0.0f}; }

}  // namespace qm
