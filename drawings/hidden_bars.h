// Bars and groups taken off the working drawing without being deleted: hidden ones are drawn on the
// hidden-bar layer, which is kept off, and keep their data; showing them puts them back on their own
// layers. And finding the bars that carry a mark.
#pragma once
#include <cstdint>

namespace qm {

// "QM_NOSHOWREIN": picked bars and collapsed groups (a group with its representative member) hidden
// until a pick ends with nothing picked.
void CHOOSE_NODRAW_REIN();

// "QM_SHOWREIN": while it picks only the hidden bars of the scope are in view; the picked ones are
// drawn on their own layers again. The scope's layers come back on however the command ends.
void RECOVER_NODRAW_REIN();

// The bar and label layers of the current layer and direction scopes switched on (1) or off (0) in
// one host call: top, then bottom, then middle; X pair, then Y pair. At most 12 layers.
void OPEN_CLOSE_LAYER(const int32_t& onoff);

// "QM_FINDREINNO": the bars and groups of a mark highlighted, search after search, until the dialog
// is cancelled; the mark typed last is offered next time. No schedule is formed; the check's schedule
// mode is as before afterwards.
void FIND_REINNO();

}  // namespace qm
