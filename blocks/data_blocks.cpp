// One list of the blocks, so that a block added to the module is reset in one obvious place.
#include "core/data_blocks.h"

#include "core/bar_stores.h"
#include "core/calcrein_block.h"
#include "core/net_data.h"
#include "core/param_blocks.h"
#include "core/reintable_block.h"
#include "model/model_blocks.h"
#include "platform/host/host_blocks.h"

namespace qm {

void reset_all_data_blocks() {
  reset_CNETDATA();
  reset_CEDITSTACK();
  reset_CFILENAMES();
  reset_CREINSITE();
  reset_CMOTHERREIN();
  reset_CLAYREIN();
  reset_param_blocks();
  reset_CCALCREIN();
  reset_CREINTABLE();
  reset_model_blocks();
  qmp::reset_host_blocks();
}

}  // namespace qm
