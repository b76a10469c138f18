// The recorded model of the 3-D view made into something a person can look at: every swept solid
// placed as a closed prism, and the model written as an OBJ mesh or seen from above its south-east
// corner as lines for the figure renderer.
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/host/figure.h"

namespace qmp {

using Point3 = std::array<double, 3>;

// A swept solid's corners at the two ends of its piece.
struct Prism {
  std::vector<Point3> start, end;
};

// The section of a swept solid (its entries after the centre, taken from the centre, less the
// repeated first corner) stood square to the piece: its x horizontal, to the left of the piece's direction in plan, and its y
// upwards for a horizontal piece; a vertical piece takes the plan's x as its x. So a beam's section
// stands upright and a round section stays round. False for anything else, for fewer than three
// corners and for a piece of no length.
bool prism_of(const Entity& e, Prism& out);

// The model as an OBJ mesh: each solid a closed prism, each other item a line through its points,
// grouped by layer name (UTF-8; "layer_N" when unnamed), a material per host colour in a .mtl file of
// the same name beside it. Coordinates as the module gave them (mm). False with a reason when a file
// cannot be written.
bool write_obj(const std::vector<Entity>& model, const std::map<int32_t, std::string>& layer_names,
               const std::string& path, std::string& error);

// Every edge of the model as a plan line in its pen, seen from above the south-east corner (looking
// north-west and down at 35 degrees), for a picture of the model.
Figure model_seen_from_south_east(const std::vector<Entity>& model);

}  // namespace qmp
