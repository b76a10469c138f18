// Tidying the net and its bars when the net page is left, and the rows and groups that follow the
// net lines merged away.
#pragma once
#include <vector>

#include "net/net_nodes.h"

namespace qm {

void REFORM_NETLINE_INFORMATION();

// Rows laid between net lines and bar groups that name a line merged away are moved onto the line
// it lives on in, following merges of merges: a merge frees the second line of its pair, and the
// rows on it would otherwise be dropped as if the line had been deleted. A group's list names that
// line once. Rows and groups in use are moved, and those the bar editor deleted while its undo list
// still holds them.
void follow_merged_lines(const std::vector<NetLineMerge>& merged);

}  // namespace qm
