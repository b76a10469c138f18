// The net editor's commands that pick net lines, and the merge of main sides, which moves the bars
// on a side merged away: they need the net-line picker and the bars, both above the net.
#pragma once

namespace qm {

// Command "QM_NET_DEL": the picked lines are freed and go onto the stack of deleted lines, in pick
// order while it has room; the bars on them are dropped when the net page is left.
void DEL_NETLINE();
// Command "QM_NET_SETMAINSIDE": the picked lines become main sides (edges of the raft outline are
// not taken).
void SET_SPANREIN_NETLINE();
// Command "QM_NET_DELMAINSIDE": the picked main sides become ordinary lines (edges of the raft
// outline are not taken).
void DEL_SPANREIN_NETLINE();
// Command "QM_NET_MERGESIDE": main sides merged at the purple nodes picked; the rows and groups on a
// side merged away move onto the side it lives on in, and the node used flags are worked out again.
void DEL_SPANREIN_NETLINENODE();

}  // namespace qm
