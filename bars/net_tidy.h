// Tidying the net and its bars when the net page is left.
#pragma once

namespace qm {

void REFORM_NETLINE_INFORMATION();

}  // namespace qm
