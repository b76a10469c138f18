// A test fixture for the routines over the model blocks: a model written by the builder and read by
// the model reader into the blocks and stores, the stand-in's graphics object as the host, and every
// block and store emptied before and after. The cap words and cap kinds, which no model file
// carries, are filled straight into CRAFTLOAD.
#pragma once
#include <gtest/gtest.h>

#include <fstream>

#include "blocks/model_blocks.h"
#include "fixtures/model_builder.h"
#include "fixtures/test_paths.h"
#include "model/component_interface.h"
#include "model/component_store.h"
#include "model/int_rec_stores.h"
#include "model/model_reader.h"
#include "model/tj_section.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/host_blocks.h"

namespace qmtest {

class ModelOnHost : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    previous_ = m_pCfg;
    m_pCfg = &host;
  }
  void TearDown() override {
    m_pCfg = previous_;
    reset();
  }
  static void reset() { qmtest::empty_model_layer(); }
  // Writes the model into the scratch project folder and reads it.
  void load(const ModelBuilder& b) {
    {
      std::vector<unsigned char> bytes = b.bytes();
      std::ofstream out(dir_ / "wqdat.wq", std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    CurrentDir cd(dir_.path());
    int32_t status = -1;
    qm::RDWQDAT(status);
    ASSERT_EQ(status, 0);
  }

  static qm::DJ_NODE_RECORD& cap_word(int node) { return qm::CRAFTLOAD.cap_words[node - 1]; }
  static qm::CAP_KIND_RECORD& cap_kind(int kind) { return qm::CRAFTLOAD.cap_kinds[kind - 1]; }
  // A cap kind of one or more steps (width, length each), the top step's centre offset and flags.
  static void set_cap_kind(int kind, std::initializer_list<std::pair<int32_t, int32_t>> steps, int32_t top_x = 0,
                           int32_t top_y = 0, int32_t flags = 0) {
    qm::CAP_KIND_RECORD& k = cap_kind(kind);
    k = {};
    k.flags = flags;
    int s = 0;
    for (auto [w, l] : steps) {
      k.widths[s] = w;
      k.lengths[s] = l;
      ++s;
    }
    k.step_count = s;
    k.top_offset_x = top_x;
    k.top_offset_y = top_y;
  }

  qmp::HeadlessGraphics host;
  ScratchDir dir_;

 private:
  qmp::HostGraphics* previous_ = nullptr;
};

}  // namespace qmtest
