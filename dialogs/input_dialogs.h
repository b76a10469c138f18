// Dialogs that take a number to find: a node, a net line (member) or a bar.
#pragma once
#include <cstdint>

namespace qm {

// `kind` 2 asks for a member (net line), any other value for a node; ok := 1 on OK, else 0.
void DLG_FIND_NODE_MEMB(int32_t& number, int32_t& kind, int32_t& ok);
void DLG_FIND_REINNO(int32_t& number, int32_t& ok);

}  // namespace qm
