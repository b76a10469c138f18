// Base elevations of upright components: the upper-elevation lookup that the 3-D drawings of walls
// take as the top of every wall.
#pragma once

namespace qm {

// The upper elevation in millimetres; 0.0 while the level computation has stored nothing.
float GETUPELV();

}  // namespace qm
