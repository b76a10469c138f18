// Fuzzes the reader of drawing files from outside the run (the sheet blocks of a frame). A refused
// file must say why and leave the figure as it was; a taken one holds only entities whose points
// pair up, lie within the reader's bounds and stay within its count of points.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "platform/host/dxf_reader.h"

namespace {

using qmfuzz::check;

bool inside(double v) { return std::isfinite(v) && std::fabs(v) <= qmp::kMostDxfValue; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmp::Figure figure;
  qmp::Entity before;
  before.x = {1.0, 2.0};
  before.y = {3.0, 4.0};
  figure.add(before);
  std::string error;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!qmp::read_dxf(text, figure, error)) {
    check(!error.empty(), "a refusal without a reason");
    check(figure.entities.size() == 1 && figure.entities[0].x[1] == 2.0, "a refused file changed the figure");
    return 0;
  }
  size_t points = 0;
  for (size_t i = 0; i < figure.entities.size(); ++i) {
    const qmp::Entity& e = figure.entities[i];
    check(e.id == static_cast<int32_t>(i) + 1, "entity numbers out of order");
    check(!e.x.empty() && e.x.size() == e.y.size(), "points that do not pair up");
    for (size_t k = 0; k < e.x.size(); ++k) check(inside(e.x[k]) && inside(e.y[k]), "a point beyond the bounds");
    for (double s : e.size) check(std::isfinite(s), "a size that is no number");
    check(e.pen.colour >= 0 && e.pen.colour <= 255, "a colour outside 0..255");
    points += e.x.size();
  }
  check(points <= qmp::kMostDxfPoints + figure.entities.size(), "more points than the reader takes");
  check(figure.next_id == static_cast<int32_t>(figure.entities.size()) + 1, "the next entity number is wrong");
  return 0;
}
