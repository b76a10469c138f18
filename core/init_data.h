// The start values of a slab's parameters and working state, set at the start of every slab before
// the slab data file is read or a new net is formed.
#pragma once

namespace qm {

// Every default, in this order: the scalars of the net, edit-stack, file-name, computed-bar, schedule,
// drawing, section and parameter blocks and the layout state; the bar-selection library; the joint
// table; the anchorage table; the lap table; the host's text styles and layers. Leaves alone the file
// names, the seismic class, the concrete grade, the bar, group and net counts, diameter switches 16
// and 17, and the stores' records.
void INITDATA();

}  // namespace qm
