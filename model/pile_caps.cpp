// Pile caps, their steps and the columns on them; see pile_caps.h.
#include "model/pile_caps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/cfg.h"
#include "blocks/model_blocks.h"
#include "platform/host/host_blocks.h"

namespace qm {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;

int32_t node_count() { return std::clamp<int32_t>(qmp::CXY_HV_FDT.node_count, 0, kMaxModelNodes); }

bool node_xy(int32_t n, double& x, double& y) {
  if (n < 1 || n > node_count()) return false;
  x = qmp::CXY_HV_FDT.xy[n - 1][0];
  y = qmp::CXY_HV_FDT.xy[n - 1][1];
  return true;
}

// The cap word of a node; a node outside the table has none.
const DJ_NODE_RECORD* cap_word(int32_t n) {
  return n >= 1 && n <= kMaxModelNodes ? &CRAFTLOAD.cap_words[n - 1] : nullptr;
}
int32_t cap_word_kind(int32_t n) {
  const DJ_NODE_RECORD* w = cap_word(n);
  return w ? w->kind : 0;
}

const CAP_KIND_RECORD* cap_kind(int32_t k) {
  return k >= 1 && k <= kMaxCapKinds ? &CRAFTLOAD.cap_kinds[k - 1] : nullptr;
}

// The number of steps a kind record can describe: its count, within the five places for steps.
int32_t steps_of(const CAP_KIND_RECORD& k) { return std::clamp<int32_t>(k.step_count, 0, 5); }

int32_t column_count() { return std::clamp<int32_t>(qmp::CHVGJBZ.column_count, 0, qmp::kHostMaxColumns); }

const qmp::COLUMN_PLACE_RECORD* column(int32_t k) {
  return k >= 1 && k <= column_count() ? &qmp::CHVGJBZ.columns[k - 1] : nullptr;
}

// The column angle in radians; a column number outside the table counts as an unturned column.
double column_angle(int32_t k) {
  const qmp::COLUMN_PLACE_RECORD* c = column(k);
  return c ? c->angle * kDegree : 0.0;
}

// Where a column's node lies; a column outside the table, or one on a node outside the node table,
// is taken at the cap's node.
void column_node_xy(int32_t k, int32_t cap_node, double& x, double& y) {
  const qmp::COLUMN_PLACE_RECORD* c = column(k);
  if (c && node_xy(c->node, x, y)) return;
  if (!node_xy(cap_node, x, y)) x = y = 0.0;
}

// The column's outline points as the host gives them; a round column becomes eight points on its
// circle. The host reports a round outline as its centre and its diameter.
void column_outline_points(int32_t k, double angle, std::vector<double>& px, std::vector<double>& py) {
  if (!column(k)) return;
  float x[64] = {}, y[64] = {};
  int32_t n = 0;
  CFG_COLWALLGEOM(k, n, x, y, &qmp::CHVGJ, qmp::CHVGJBZ.columns, &qmp::CXY_HV_FDT.xy[0][0], column_count());
  if (n == 1) {
    double r = x[1] * 0.5;
    for (int j = 1; j <= 8; ++j) {
      double t = angle + j * 45.0 * kDegree;
      px.push_back(x[0] + r * std::cos(t));
      py.push_back(y[0] + r * std::sin(t));
    }
    return;
  }
  n = std::clamp<int32_t>(n, 0, 64);
  for (int32_t i = 0; i < n; ++i) {
    px.push_back(x[i]);
    py.push_back(y[i]);
  }
}

// A single column: its section box in its own frame, placed at its plan position and turned by its
// angle. False when the column has no usable section.
bool single_column_box(int32_t k, float& x, float& y, float& width, float& length, float& angle) {
  const qmp::COLUMN_PLACE_RECORD* c = column(k);
  if (!c) return false;
  angle = static_cast<float>(c->angle * kDegree);
  int32_t s = c->section;
  if (s < 1 || s > std::min<int32_t>(qmp::CHVGJ.count, qmp::kHostMaxColumnSections)) return false;
  float sx[64] = {}, sy[64] = {};
  int32_t m = 0;
  CFG_COLGEOMA(qmp::CHVGJ.sizes[s - 1], m, sx, sy);
  if (m < 1) return false;
  float xmin, xmax, ymin, ymax;
  if (m == 1) {
    float half = sx[1] * 0.5f;
    xmin = sx[0] - half;
    xmax = sx[0] + half;
    ymin = sy[0] - half;
    ymax = sy[0] + half;
  } else {
    m = std::min<int32_t>(m, 64);
    xmax = CFG_REALPAIRA(m, sx);
    xmin = CFG_REALPAIRB(m, sx);
    ymax = CFG_REALPAIRA(m, sy);
    ymin = CFG_REALPAIRB(m, sy);
  }
  float cx = 0, cy = 0, ca = 0;
  int32_t status = 1;
  CFG_COLGEOMB(c, &qmp::CXY_HV_FDT.xy[0][0], cx, cy, ca, status);
  if (status != 0) {
    double nx, ny;
    column_node_xy(k, 0, nx, ny);
    cx = static_cast<float>(nx);
    cy = static_cast<float>(ny);
  }
  double bx = (xmin + xmax) * 0.5, by = (ymin + ymax) * 0.5;
  double co = std::cos(angle), si = std::sin(angle);
  x = static_cast<float>(cx + bx * co - by * si);
  y = static_cast<float>(cy + bx * si + by * co);
  width = xmax - xmin;
  length = ymax - ymin;
  return true;
}

// Two columns within this many degrees of square, or of parallel, to each other give the box the
// first column's angle; otherwise it runs along the line joining them.
constexpr double kSquareCos = 0.0346;
constexpr double kParallelCos = 0.9994;
// Columns whose places along the box differ by at most this much count as side by side.
constexpr double kOrderTolerance = 0.05;

double group_angle(int32_t node, int32_t n, const int32_t* list) {
  if (n > 2) {
    bool same = true;
    for (int32_t i = 1; i < n && same; ++i) same = column(list[i]) && column(list[0]) &&
                                                   column(list[i])->angle == column(list[0])->angle;
    if (same) return column_angle(list[0]);
  }
  if (n == 2) {
    double c = std::fabs(std::cos(column_angle(list[0]) - column_angle(list[1])));
    if (c > kSquareCos && c <= kParallelCos) {
      double x1, y1, x2, y2;
      column_node_xy(list[0], node, x1, y1);
      column_node_xy(list[1], node, x2, y2);
      return std::atan2(y2 - y1, x2 - x1);
    }
    return column_angle(list[0]);
  }
  if (n == 1) return column_angle(list[0]);
  // The principal direction of the column nodes, with the mixed sum's own sign: negated, it would
  // turn the box of a row of columns at 30 degrees to -30 degrees.
  double mx = 0, my = 0;
  std::vector<double> xs(static_cast<size_t>(n)), ys(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    column_node_xy(list[i], node, xs[i], ys[i]);
    mx += xs[i];
    my += ys[i];
  }
  mx /= n;
  my /= n;
  double sxx = 0, syy = 0, sxy = 0;
  for (int32_t i = 0; i < n; ++i) {
    double dx = xs[i] - mx, dy = ys[i] - my;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
  }
  return std::atan2(sxy, (sxx - syy) / 2) / 2;
}

}  // namespace

void GETRCTGL_P(const float& xc, const float& yc, const float& width, const float& length, const float& angle,
                float* x, float* y) {
  const double co = std::cos(angle), si = std::sin(angle);
  for (int k = 1; k <= 5; ++k) {
    double t = (k * 90 + 135) * kDegree;
    double u = (std::cos(t) < 0 ? -0.5 : 0.5) * width;
    double v = (std::sin(t) < 0 ? -0.5 : 0.5) * length;
    x[k - 1] = static_cast<float>(xc + u * co - v * si);
    y[k - 1] = static_cast<float>(yc + u * si + v * co);
  }
}

void JOINTTODJPOLY(const int32_t& node, float* x, float* y, float& xc, float& yc, float& angle, int32_t& found,
                   const int32_t& step) {
  found = 0;
  angle = 0.0f;
  // Follow the cap chain to the node that carries the cap. A chain that loops without coming back
  // to its start, or leaves the node table, would never end: it is given up after as many steps as
  // there are node places.
  int32_t at = node;
  for (int32_t walked = 0; cap_word_kind(at) < 0; ++walked) {
    at = -cap_word_kind(at);
    if (at == node || walked >= kMaxModelNodes || !cap_word(at)) return;
  }
  const int32_t kind = cap_word_kind(at);

  double cx, cy, a = 0.0;
  if (!node_xy(at, cx, cy)) cx = cy = 0.0;
  const int32_t col = at >= 1 && at <= kMaxModelNodes ? CCOLWALLINEPOINT.column_on_node[at - 1] : 0;
  if (const qmp::COLUMN_PLACE_RECORD* c = column(col)) {
    a = c->angle * kDegree;
    cx += c->offset_x * std::cos(a) - c->offset_y * std::sin(a);
    cy += c->offset_x * std::sin(a) + c->offset_y * std::cos(a);
  }
  xc = static_cast<float>(cx);
  yc = static_cast<float>(cy);
  angle = static_cast<float>(a);

  // A kind outside the table, or one without a step, draws no cap.
  const CAP_KIND_RECORD* k = cap_kind(kind);
  if (!k || steps_of(*k) < 1) return;
  const int32_t n = steps_of(*k);
  const int32_t s = std::clamp<int32_t>(step, 1, n);
  const bool interpolate = (k->flags & 2) != 0;

  found = 1;
  const DJ_NODE_RECORD& w = *cap_word(at);
  a += w.angle * kDegree;
  angle = static_cast<float>(a);
  double f = interpolate ? static_cast<double>(s - 1) / n : (s == 1 ? 0.0 : 1.0);
  double ox = k->top_offset_x * f + w.dx, oy = k->top_offset_y * f + w.dy;
  cx += ox * std::cos(a) - oy * std::sin(a);
  cy += ox * std::sin(a) + oy * std::cos(a);
  xc = static_cast<float>(cx);
  yc = static_cast<float>(cy);
  float wd = static_cast<float>(k->widths[s - 1]), ln = static_cast<float>(k->lengths[s - 1]);
  GETRCTGL_P(xc, yc, wd, ln, angle, x, y);
}

void COLUMNLIST(const int32_t& node, int32_t* list, int32_t& n, float& x, float& y, float& width, float& length,
                float& angle, const int32_t& room) {
  float px[5], py[5];
  int32_t found = 0;
  JOINTTODJPOLY(node, px, py, x, y, angle, found, 1);
  n = 0;
  for (int32_t k = 1; node >= 1 && k <= column_count() && n < room; ++k) {
    int32_t on = qmp::CHVGJBZ.columns[k - 1].node;
    if (on == node || (cap_word(on) && cap_word_kind(on) == -node)) list[n++] = k;
  }
  MANYCOLDATA(node, n, list, found, x, y, width, length, angle);
}

void DJKINDTOCOLLIST(const int32_t& kind, int32_t& node, int32_t& n, int32_t* list, const int32_t& room) {
  n = 0;
  node = 0;
  for (int32_t k = 1; kind >= 1 && k <= node_count(); ++k)
    if (cap_word_kind(k) == kind) {
      node = k;
      break;
    }
  if (node == 0) return;
  float x, y, width, length, angle = 0.0f;
  COLUMNLIST(node, list, n, x, y, width, length, angle, room);
}

int32_t NO_COLONNODE(const int32_t& node) {
  for (int32_t k = 1; k <= column_count(); ++k)
    if (qmp::CHVGJBZ.columns[k - 1].node == node) return k;
  return 0;
}

void MANYCOLDATA(const int32_t& node, const int32_t& n, int32_t* list, const int32_t& mode, float& x, float& y,
                 float& width, float& length, float& angle) {
  if (n <= 0) {
    double nx, ny;
    if (!node_xy(node, nx, ny)) nx = ny = 0.0;
    x = static_cast<float>(nx);
    y = static_cast<float>(ny);
    width = length = angle = 0.0f;
    return;
  }
  if (mode != 1) {
    if (n == 1 && single_column_box(list[0], x, y, width, length, angle)) return;
    angle = static_cast<float>(group_angle(node, n, list));
  }

  const double co = std::cos(angle), si = std::sin(angle);
  double umin = 1e10, umax = -1e10, vmin = 1e10, vmax = -1e10;
  std::vector<double> px, py;
  for (int32_t i = 0; i < n; ++i) column_outline_points(list[i], angle, px, py);
  for (size_t j = 0; j < px.size(); ++j) {
    double u = px[j] * co + py[j] * si, v = py[j] * co - px[j] * si;
    umin = std::min(umin, u);
    umax = std::max(umax, u);
    vmin = std::min(vmin, v);
    vmax = std::max(vmax, v);
  }
  if (px.empty()) {
    // No column has an outline: the box is the cap's node itself, not the inverted extents.
    double nx, ny;
    if (!node_xy(node, nx, ny)) nx = ny = 0.0;
    umin = umax = nx * co + ny * si;
    vmin = vmax = ny * co - nx * si;
  }
  width = static_cast<float>(umax - umin);
  length = static_cast<float>(vmax - vmin);
  double uc = (umin + umax) / 2, vc = (vmin + vmax) / 2;
  x = static_cast<float>(uc * co - vc * si);
  y = static_cast<float>(uc * si + vc * co);

  // Order inside the box: along the angle first, then across it. The tolerance makes the order
  // intransitive for columns nearly side by side, where passes could exchange for ever; a
  // consistent order is settled in two passes, so a few more than the list is long is plenty.
  std::vector<double> u(static_cast<size_t>(n)), v(static_cast<size_t>(n));
  auto place = [&](int32_t i) {
    double nx, ny;
    column_node_xy(list[i], node, nx, ny);
    double dx = nx - x, dy = ny - y;
    u[i] = dx * co + dy * si;
    v[i] = dy * co - dx * si;
  };
  for (int32_t i = 0; i < n; ++i) place(i);
  for (int32_t pass = 0; pass <= n + 1; ++pass) {
    bool exchanged = false;
    for (int32_t i = 0; i < n; ++i)
      for (int32_t j = i + 1; j < n; ++j)
        if (u[i] > u[j] + kOrderTolerance || (std::fabs(u[i] - u[j]) <= kOrderTolerance && v[i] > v[j])) {
          std::swap(list[i], list[j]);
          std::swap(u[i], u[j]);
          std::swap(v[i], v[j]);
          exchanged = true;
        }
    if (!exchanged) break;
  }
}

void EQUALITYDJ(const int32_t& kind1, const int32_t& kind2, int32_t& same) {
  same = 0;
  const CAP_KIND_RECORD* a = cap_kind(kind1);
  const CAP_KIND_RECORD* b = cap_kind(kind2);
  if (!a || !b) return;
  if (a->flags != b->flags || a->step_count != b->step_count) return;
  for (int32_t s = 0; s < steps_of(*a); ++s)
    if (a->widths[s] != b->widths[s] || a->lengths[s] != b->lengths[s] || a->step_values[s] != b->step_values[s])
      return;
  if (a->top_offset_x != b->top_offset_x || a->top_offset_y != b->top_offset_y || a->word20 != b->word20 ||
      a->word21 != b->word21 || a->level != b->level)
    return;
  int32_t list1[kMaxCapColumns], list2[kMaxCapColumns], node1, node2, n1, n2;
  DJKINDTOCOLLIST(kind1, node1, n1, list1, kMaxCapColumns);
  DJKINDTOCOLLIST(kind2, node2, n2, list2, kMaxCapColumns);
  if (n1 != n2) return;
  for (int32_t i = 0; i < n1; ++i) {
    const qmp::COLUMN_PLACE_RECORD& c1 = qmp::CHVGJBZ.columns[list1[i] - 1];
    const qmp::COLUMN_PLACE_RECORD& c2 = qmp::CHVGJBZ.columns[list2[i] - 1];
    if (c1.section != c2.section || c1.angle != c2.angle ||
        CS_KCL_STEL.bar_row[list1[i] - 1] != CS_KCL_STEL.bar_row[list2[i] - 1])
      return;
  }
  same = 1;
}

}  // namespace qm
