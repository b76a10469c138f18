// Cross-section outlines of parametric strip footings. The host decides the brick module
// (CFG_WALLFOOTGEOM) and may tidy a finished outline (CFG_SECTSTEPGEOM); the rest is ours.
#include "model/tj_outline.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>

#include "base/cfg.h"
#include "blocks/model_blocks.h"

namespace qm {

namespace {

// A brick foot never has more steps than this on one side; a damaged model whose wall-foot answer
// is tiny still ends with a finite outline.
constexpr int kMaxFootSteps = 255;
// The rubble footing's step count has no bound of its own; this one keeps a damaged section from
// asking for millions of points.
constexpr int kMaxRubbleSteps = 255;

float WithSignOf(float magnitude, float sign_source) {
  // A zero eccentricity counts as positive.
  return sign_source < 0.0f ? -std::fabs(magnitude) : std::fabs(magnitude);
}

// Keeps the wall on the footing: an eccentricity beyond the overhang d is cut to |d|, keeping its sign.
void ClampToOverhang(float& ec, float d) {
  if (std::fabs(ec) > d) ec = WithSignOf(std::fabs(d), ec);
}

int KindOf(float word) { return TruncToInt(word); }

// Reverses points first..last of one coordinate the way the host expects, pair by pair.
void ReverseByHost(OutlinePoints& out, bool x_coord, int first, int count) {
  for (int i = 1; i <= count / 2; ++i) {
    int a = first + i - 1;
    int b = first + count - i;
    if (x_coord) {
      CFG_BRICKSECTGEOM(out.X(a), out.X(b));
    } else {
      CFG_BRICKSECTGEOM(out.Y(a), out.Y(b));
    }
  }
}

void HandToHost(OutlinePoints& out) {
  int32_t n = out.n;
  out.Reserve(n);
  CFG_SECTSTEPGEOM(n, out.XData(), out.YData(), 0.5f);
  // The host may drop points; it has no room to add any beyond what we gave it.
  out.n = std::clamp(n, 0, out.n);
}

}  // namespace

void OutlinePoints::Reserve(int count) {
  size_t need = static_cast<size_t>(std::max(count, 0)) + 1;
  if (x_.size() < need) x_.resize(need, 0.0f);
  if (y_.size() < need) y_.resize(need, 0.0f);
}

float& OutlinePoints::At(std::vector<float>& v, int i) {
  assert(i >= 0);
  if (i < 0) i = 0;
  if (static_cast<size_t>(i) >= v.size()) v.resize(std::max(static_cast<size_t>(i) + 1, v.size() * 2), 0.0f);
  return v[static_cast<size_t>(i)];
}

namespace {
double InIntRange(double v) {
  if (std::isnan(v)) return 0.0;
  return std::clamp(v, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
}
}  // namespace

int32_t NearestInt(float v) { return static_cast<int32_t>(std::round(InIntRange(v))); }
int32_t TruncToInt(float v) { return static_cast<int32_t>(std::trunc(InIntRange(v))); }

float ModelBrickParameter() { return CWQDAT.brick_parameter; }
int32_t ModelWallFootSwitch() { return CWQDAT.wall_foot_switch; }

void GETDOUBLEDATA(float& v, int32_t& a, int32_t& b, int32_t& c, float& total) {
  int32_t packed = NearestInt(v);
  a = 10 * (packed / 100000);
  b = 10 * (packed % 100);
  c = 10 * ((packed / 100) % 1000);
  total = static_cast<float>(a + b + c);
}

void WALLFOOT(float& w, float& selector, float& step) {
  float a = 0.0f;
  float c = 0.0f;
  CFG_WALLFOOTGEOM(selector, a, c);
  float base = 4.0f * c;
  if (w < base) {
    step = (base - w) / 2.0f;
    return;
  }
  step = a;
  int i = 0;
  while (2.0f * step + base <= w) {
    float next = (i % 2 == 0) ? c : a;
    // Without a brick module (no host, or a zero answer) the base would never grow.
    if (next <= 0.0f) break;
    step = next;
    base += 2.0f * step;
    ++i;
  }
}

void GETWALLWIDTHEC(TjParamBlock& wa, float& bw, float& ec, int32_t& sw) {
  int32_t a, b, c;
  GETDOUBLEDATA(wa(1), a, b, c, bw);
  ec = wa(12);
  if (sw % 2 != 0) {
    int kind = KindOf(wa(4));
    float selector = (kind == 3 || kind == 4 || kind == 5 || kind == 7) ? 0.0f : wa(6);
    float step = 0.0f;
    WALLFOOT(bw, selector, step);
    if (ModelWallFootSwitch() == 1) bw += 2.0f * step;
  }
  ClampToOverhang(ec, (wa(2) - bw) / 2.0f);
}

namespace {

// Heights of one side of the brick foot, outside in: a course and two alternately, or two courses
// each step when the brick parameter is negative.
void FootHeights(OutlinePoints& out, int first, int m, float h_top, float course, float p) {
  out.Y(first) = h_top;
  for (int i = 1; i <= m; ++i) {
    int k = p < 0.0f ? 2 : (i % 2) + 1;
    out.Y(first + 2 * i - 1) = out.Y(first + 2 * i - 2) + static_cast<float>(k) * course;
    out.Y(first + 2 * i) = out.Y(first + 2 * i - 1);
  }
}

}  // namespace

void TJBRICKSECTION(int32_t& f, TjParamBlock& wa, OutlinePoints& out) {
  out.n = 0;
  int kind = KindOf(wa(4));
  if (kind != 1 && kind != 2 && kind != 3 && kind != 6) return;
  float p = ModelBrickParameter();
  float h = wa(5);
  float bw = 0.0f, ec = 0.0f;
  int32_t odd = 1;
  GETWALLWIDTHEC(wa, bw, ec, odd);
  float la = 0.0f, lc = 0.0f;
  CFG_WALLFOOTGEOM(p, la, lc);
  float course = std::min(la, lc);
  float btot = wa(2);
  float hb = 0.0f, h_top = 0.0f;
  if (kind == 3) {
    ec = 0.0f;
    btot = bw;
    int k = NearestInt(wa(15));
    float w = bw;
    for (int i = 0; i < std::min(k, kMaxFootSteps); ++i) {
      float step = 0.0f;
      WALLFOOT(w, p, step);
      btot += 2.0f * step;
      w += 2.0f * step;
    }
    btot -= 3.0f;
    h_top = h;
  } else if (h >= 199.9f) {
    hb = h / std::max(wa(7), 1.0f);
    h_top = h;
  }

  // Left side: the step edges from the wall outward.
  std::vector<float> xl;
  float x0 = -bw / 2.0f;
  float x = x0;
  float w = bw;
  while (static_cast<int>(xl.size()) < kMaxFootSteps && x - (ec - btot / 2.0f + hb) > 1.0f) {
    float step = 0.0f;
    WALLFOOT(w, p, step);
    if (step <= 0.0f) break;
    w += 2.0f * step;
    x -= step;
    xl.push_back(x);
  }
  if (xl.empty()) xl.push_back(x0);
  int m = static_cast<int>(xl.size());

  // Built inward-out, then turned round so the outline starts at its lower left.
  int left = 2 * m + 1;
  out.Reserve(left);
  out.X(1) = x0;
  for (int i = 1; i <= m; ++i) {
    out.X(2 * i) = xl[i - 1];
    out.X(2 * i + 1) = xl[i - 1];
  }
  ReverseByHost(out, true, 1, left);
  FootHeights(out, 1, m, h_top, course, p);
  int count = left;

  int j;
  if (std::fabs(ec) > 0.1f) {
    float y_last = out.Y(count);
    out.X(count + 1) = -bw / 2.0f;
    out.Y(count + 1) = y_last;
    out.X(count + 2) = bw / 2.0f;
    out.Y(count + 2) = y_last;
    j = count + 1;
    count += 2;
  } else {
    j = count;
  }

  // Right side: from the wall outward, heights built upward and then turned to run down.
  std::vector<float> xr;
  float xr0 = bw / 2.0f;
  x = xr0;
  w = bw;
  while (static_cast<int>(xr.size()) < kMaxFootSteps && (btot / 2.0f + ec) - x - hb >= 1.0f) {
    float step = 0.0f;
    WALLFOOT(w, p, step);
    if (step <= 0.0f) break;
    x += step;
    w += 2.0f * step;
    xr.push_back(x);
  }
  if (xr.empty()) xr.push_back(bw / 2.0f);
  int mr = static_cast<int>(xr.size());
  int first = count + 1;
  out.X(first) = xr0;
  for (int i = 1; i <= mr; ++i) {
    out.X(first + 2 * i - 1) = xr[i - 1];
    out.X(first + 2 * i) = xr[i - 1];
  }
  FootHeights(out, first, mr, h_top, course, p);
  ReverseByHost(out, false, first, 2 * mr + 1);
  count += 2 * mr + 1;

  // The wall's seat is level at the higher of the two tops.
  if (std::fabs(ec) > 0.1f) out.Y(j + 1) = std::max(out.Y(j + 1), out.Y(j + 2));
  float seat = std::max(out.Y(j), out.Y(j + 1));
  out.Y(j) = seat;
  out.Y(j + 1) = seat;

  out.n = count;
  HandToHost(out);
  if (kind == 3 && out.n > 0) wa(16) = (out.X(out.n) - out.X(1)) / 2.0f;
}

int32_t KIND7NSP(TjParamBlock& wa, float& e) {
  float bw = 0.0f;
  e = wa(12);
  int32_t odd = 1;
  GETWALLWIDTHEC(wa, bw, e, odd);
  ClampToOverhang(e, (wa(9) - bw) / 2.0f);
  // The body's width in whole steps; without a step width the body is one step.
  float s = wa(11) > 0.0f ? static_cast<float>(TruncToInt(wa(9) / wa(11) + 0.99f)) * wa(11) : wa(9);
  if (wa(2) < 2.0f * s) return 1;
  return (2.0f * wa(8) + wa(5) <= wa(10)) ? 2 : 1;
}

void TJRUBBLESECTION(TjParamBlock& wa, OutlinePoints& out) {
  out.n = 0;
  int kind = KindOf(wa(4));
  if (kind != 5 && kind != 7) return;
  float bw = 0.0f, ec = 0.0f;
  int32_t odd = 1;
  GETWALLWIDTHEC(wa, bw, ec, odd);
  ClampToOverhang(ec, (wa(2) - bw) / 2.0f);

  if (kind == 5) {
    float top = wa(5);
    float btop = std::max(bw, wa(8));
    float sw = std::max(wa(6), 100.0f);
    float sh = std::max(wa(7), 150.0f);
    // A section without a step width is stepped at the width the steps are drawn with.
    float per_step = wa(6) > 0.0f ? wa(6) : sw;
    int nl = std::clamp(NearestInt(((wa(2) / 2.0f - ec) - btop / 2.0f) / per_step + 0.499f) + 1, 1, kMaxRubbleSteps);
    int nr = std::clamp(NearestInt(((wa(2) / 2.0f + ec) - btop / 2.0f) / per_step + 0.499f) + 1, 1, kMaxRubbleSteps);
    float rise = static_cast<float>(std::max(nl, nr)) * sh;
    if (rise > top) top = rise;
    int n = 2 * (nl + nr) + 2;
    out.Reserve(n);
    for (int i = 1; i <= nl; ++i) {
      out.X(2 * i - 1) = out.X(2 * i) = (ec - wa(2) / 2.0f) + static_cast<float>(i - 1) * sw;
      out.Y(2 * i - 1) = static_cast<float>(i - 1) * sh;
      out.Y(2 * i) = out.Y(2 * i - 1) + sh;
    }
    for (int i = 0; i <= nr - 1; ++i) {
      out.X(n - 2 * i) = out.X(n - 2 * i - 1) = (ec + wa(2) / 2.0f) - static_cast<float>(i) * sw;
      out.Y(n - 2 * i) = static_cast<float>(i) * sh;
      out.Y(n - 2 * i - 1) = out.Y(n - 2 * i) + sh;
    }
    out.X(2 * nl - 1) = out.X(2 * nl) = -btop / 2.0f;
    out.X(2 * nl + 1) = -bw / 2.0f;
    out.X(n - 2 * nr) = bw / 2.0f;
    out.X(n - 2 * nr + 1) = out.X(n - 2 * nr + 2) = btop / 2.0f;
    out.Y(2 * nl) = out.Y(2 * nl + 1) = out.Y(n - 2 * nr) = out.Y(n - 2 * nr + 1) = top;
    out.n = n;
    return;
  }

  float e = ec;
  int m = KIND7NSP(wa, e);
  float h = wa(5);
  float top = wa(10);
  out.X(2 * m + 1) = -bw / 2.0f;
  out.X(2 * m) = std::min(-bw / 2.0f, e - wa(9) / 2.0f);
  for (int i = 1; i <= m; ++i) {
    out.X(2 * m - 2 * i + 1) = out.X(2 * m - 2 * i + 2);
    if (i < m) out.X(2 * m - 2 * i) = out.X(2 * m - 2 * i + 1) - wa(11);
  }
  out.Y(1) = h;
  for (int j = 2; j <= 2 * m + 1; ++j) {
    if (j < 2 * m) {
      out.Y(j) = (j % 2 == 0) ? out.Y(j - 1) + wa(8) : out.Y(j - 1);
    } else {
      out.Y(j) = top;
    }
  }
  int n = 4 * m + 2;
  out.X(2 * m + 2) = bw / 2.0f;
  out.X(2 * m + 3) = std::max(bw / 2.0f, e + wa(9) / 2.0f);
  for (int i = 1; i <= m; ++i) {
    out.X(2 * m + 2 + 2 * i) = out.X(2 * m + 1 + 2 * i);
    if (i < m) out.X(2 * m + 3 + 2 * i) = out.X(2 * m + 2 + 2 * i) + wa(11);
  }
  for (int j = 1; j <= n / 2; ++j) out.Y(n + 1 - j) = out.Y(j);
  float lo = ec - wa(2) / 2.0f;
  float hi = ec + wa(2) / 2.0f;
  for (int i = 1; i <= n; ++i) out.X(i) = std::clamp(out.X(i), std::min(lo, hi), std::max(lo, hi));
  out.n = n;
  HandToHost(out);
}

void TJRCSECTION(int32_t& f, TjParamBlock& wa, OutlinePoints& out) {
  out.n = 0;
  int kind = NearestInt(wa(4));
  float bw = 0.0f, ec = 0.0f;
  int32_t odd = 1;
  GETWALLWIDTHEC(wa, bw, ec, odd);
  float b = wa(2);
  float h = wa(5);
  int n = 0;
  if (kind == 4) {
    n = 8;
    out.Reserve(n);
    out.X(1) = out.X(2) = ec - b / 2.0f;
    out.X(3) = out.X(4) = std::min(-50.0f - bw / 2.0f, -wa(11) / 2.0f);
    out.X(5) = out.X(6) = std::max(bw / 2.0f + 50.0f, wa(11) / 2.0f);
    out.X(7) = out.X(8) = ec + b / 2.0f;
  } else if (kind == 3) {
    n = 6;
    out.Reserve(n);
    out.X(1) = out.X(2) = ec - b / 2.0f;
    out.X(3) = -50.0f - wa(16);
    out.X(4) = wa(16) + 50.0f;
    out.X(5) = out.X(6) = out.X(1) + b;
  } else if (kind == 7) {
    OutlinePoints body;
    TJRUBBLESECTION(wa, body);
    ec = wa(12);
    ClampToOverhang(ec, (b - bw) / 2.0f);
    n = 6;
    out.Reserve(n);
    out.X(1) = out.X(2) = ec - b / 2.0f;
    out.X(5) = out.X(6) = out.X(1) + b;
    out.X(3) = body.n > 0 ? std::max(body.X(1) - 50.0f, out.X(1)) : out.X(1);
    out.X(4) = body.n > 0 ? std::min(body.X(body.n) + 50.0f, out.X(5)) : out.X(5);
  } else {
    return;
  }
  float lo = ec - b / 2.0f;
  float hi = ec + b / 2.0f;
  for (int i = 1; i <= n; ++i) out.X(i) = std::clamp(out.X(i), std::min(lo, hi), std::max(lo, hi));
  out.Y(1) = 0.0f;
  out.Y(2) = wa(13);
  out.Y(3) = h;
  out.Y(n) = 0.0f;
  out.Y(n - 1) = wa(14);
  out.Y(n - 2) = h;
  if (kind == 4) out.Y(4) = out.Y(5) = wa(8);
  out.n = n;
}

}  // namespace qm
