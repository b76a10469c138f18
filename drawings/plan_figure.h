// Figure switching of the pages: the slab drawing as a fresh copy of the host's figure, the working
// drawing's page, and the section details on the plan.
#pragma once
#include <cstdint>

namespace qm {

// Steps 1 to 3 of opening a page: the 3-D view closed, the slab drawing made a fresh copy of the host
// figure and opened, the section details taken off. What the page shows is drawn by its caller.
void open_plan_page();

void INTO_WORKING_INIT();
void EXIT_WORKING_INIT();
void REOPEN_PLANFIGURE();
void REGET_PLANFIGURE(const char* name, int32_t& length);
void SETF9F10();
void SOLVE_VERSION0508();
void DELETE_SECTION_DETAIL();

}  // namespace qm
