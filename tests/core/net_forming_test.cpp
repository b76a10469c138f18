// Forming the net of the small raft of the test fixtures, and the outline, span and merge rules on
// small hand-made models. Expected values are worked by hand from the fixture's coordinates.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/bar_stores.h"
#include "core/net_data.h"
#include "core/net_forming.h"
#include "core/net_levels.h"
#include "core/net_nodes.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/model_builder.h"
#include "model/component_interface.h"
#include "model/int_rec_stores.h"
#include "model/model_blocks.h"
#include "model/model_reader.h"
#include "model/model_reader_image.h"
#include "platform/host/graphics.h"
#include "platform/host/host_blocks.h"

namespace {

using namespace qm;

class NetForming : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    Int3RecStore.clear();
  }
  void TearDown() override {
    Int3RecStore.clear();
    FreshBlocks::TearDown();
  }
  // The model's blocks and stores as start-up leaves them, then the net formed with its levels,
  // spans and beam kinds.
  static void form(const qmtest::ModelBuilder& b) {
    TRANSJANDATA(CJAN.axis_nodes, CJAN.axis_index, &qmp::CXY_HV_FDT.xy[0][0]);
    // Through the model file's bytes, as start-up reads it.
    qmtest::BytesRecordSource source(b.bytes());
    WqModelImage image;
    ASSERT_EQ(parse_wq_model(source, image).status, 0);
    store_model_image(image);
    FORM_QUILLMAR_USEDATA();
    GET_NETLINE_LEFTRIGHT_ELEVATION();
    SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
    DESIDE_BEAMKIND();
  }
};

}  // namespace
