// The host's 3-D view of the slab: the net lines as the slab's top and bottom edges at their levels,
// the foundation beams as solids when the engineer asks for them, the laid bars as round solids at
// their heights (drawings/bars_3d.h); and closing the view again, which puts the plan drawing of the
// current page back.
#pragma once
#include <cstdint>

namespace qm {

// The command "OPEN_OPENGL": asks whether the beams are shown (the answer stays for the next time),
// builds the model of the net and the bars of the page (all layers on the working-drawing page) on
// the current figure and leaves the host's view open on it. Cancel builds nothing.
void LOOK_OPENGL();

// The net and the beams into the model being built (between the host's 3DFIGURE and 3DBEGIN).
void SHOW_CODE_OPENGL();

// Mode 1 ("EXIT_OPENGL") closes the view and always restores the plan; mode 0 (before every "QM_"
// command, on a page entry, at the exit) restores it only when the view was open.
void EXIT_LOOK_OPENGL(int32_t& mode);

}  // namespace qm
