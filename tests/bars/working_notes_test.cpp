// Erasing a bar's drawing by its tag, on the entities the stand-in host records.
#include "bars/working_notes.h"

#include <gtest/gtest.h>

#include "base/cfg.h"
#include "fixtures/fresh_blocks.h"
#include "platform/host/headless_graphics.h"

namespace {

using qmp::Entity;

class WorkingNotes : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
  }
  static void line_on(int32_t layer, int32_t tag) {
    // The pen has to be set before the line, because with() finds an entity by the layer and tag
    // its pen held when it was drawn.
    qm::CFG_PEN(layer, 0, 1, 3, tag);
    qm::CFG_LINE(0.0f, 0.0f, 100.0f, 0.0f);
  }
  static size_t with(int32_t layer, int32_t tag) {
    size_t n = 0;
    for (const Entity& e : qmp::headless_graphics().current_figure().entities)
      n += e.pen.layer == layer && e.pen.tag == tag;
    return n;
  }
};

TEST_F(WorkingNotes, TheTaggedEntitiesOnTheLayerAndAboveGo) {
  line_on(20000, 100030);  // the bar
  line_on(20100, 100030);  // its label, on a higher layer
  line_on(19999, 100030);  // below the layer: kept
  line_on(20000, 100040);  // another bar: kept
  int32_t e = 0;
  // Both layer arguments are 20000, yet the label on 20100 must go as well, so the layer acts as a
  // lower bound and not as the end of a range.
  qm::DEL_OLDSITE_REINFIGURE(e, 20000, 20000, 100030);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(with(20000, 100030), 0u);
  EXPECT_EQ(with(20100, 100030), 0u);
  EXPECT_EQ(with(19999, 100030), 1u);
  EXPECT_EQ(with(20000, 100040), 1u);
}

TEST_F(WorkingNotes, ANegativeSecondLayerDeletesNothing) {
  line_on(20000, 100030);
  int32_t e = 0;
  qm::DEL_OLDSITE_REINFIGURE(e, 20000, -1, 100030);
  EXPECT_EQ(with(20000, 100030), 1u);
}

TEST_F(WorkingNotes, ABarDrawnAfterTenThousandEntitiesIsErasedAsWell) {
  for (int k = 0; k < 10050; ++k) line_on(1000, 7);
  // The two bars become entities 10051 and 10052, so a search that gives up after 10000 entities,
  // or after its first match, leaves at least one of them.
  line_on(20000, 100030);
  line_on(20000, 100030);
  int32_t e = 0;
  qm::DEL_OLDSITE_REINFIGURE(e, 20000, 20000, 100030);
  EXPECT_EQ(with(20000, 100030), 0u);
  // Of 10052 entities exactly the two bars are gone; the filler lines stay.
  EXPECT_EQ(qmp::headless_graphics().current_figure().entities.size(), 10050u);
}

}  // namespace
