// The section store's slots and the erasing of one section's drawing.
#include "drawings/section_store.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/cfg.h"
#include "drawings/section_net.h"

namespace {

// Checks how a new section gets its slot and how one section's entities leave the drawing, on
// blocks and recording graphics that the base fixture sets up afresh. The slot tests fill CSECTION
// by hand, call the store routine and read back slot number, record and count. The erasing test
// fills the drawing instead and counts what remains by layer and tag.
class SectionStore : public qmtest::SectionNet {};

TEST_F(SectionStore, ANewSectionTakesTheHighestFreeSlotOrTheNextOne) {
  struct Case {
    std::vector<int32_t> in_use;
    // With {0, 0, 1} both 1 and 2 are free and 2 wins, the count staying 3; {1, 1, 1} has no gap,
    // so the count grows to 4.
    int32_t slot, count;
  } cases[] = {
      {{1, 0, 1}, 2, 3},
      {{0, 0, 1}, 2, 3},
      {{1, 1, 1}, 4, 4},
      {{}, 1, 1},
  };
  const float x[2] = {100, 900}, y[2] = {50, 60};
  for (const auto& c : cases) {
    SetUp();
    qm::CSECTION.count = static_cast<int32_t>(c.in_use.size());
    for (size_t i = 0; i < c.in_use.size(); ++i) qm::CSECTION.section(int32_t(i) + 1).in_use = c.in_use[i];
    qm::CSECTION.placement = 1;
    qm::CSECTION.fill_colour = 5;
    qm::CSECTION.start_number = 7;
    int32_t no = -1;
    qm::GET_DRAWSECT_SAVENO(no, x, y);
    EXPECT_EQ(no, c.slot);
    EXPECT_EQ(qm::CSECTION.count, c.count);
    const qm::SECTION_RECORD& s = qm::CSECTION.section(c.slot);
    EXPECT_EQ(s.in_use, 1);
    EXPECT_EQ(s.placement, 1);
    EXPECT_EQ(s.fill_colour, 5);
    EXPECT_EQ(s.number, 7);
    EXPECT_EQ(s.cut_start_x, 100);
    EXPECT_EQ(s.cut_end_y, 60);
  }
}

TEST_F(SectionStore, The101stSectionIsRefused) {
  qm::CSECTION.count = qm::kMaxSections;
  for (int32_t i = 1; i <= qm::kMaxSections; ++i) qm::CSECTION.section(i).in_use = 1;
  // The block is compared byte by byte, so a raised count or an overwritten slot would show even
  // though the call returns 0.
  const qm::SectionBlock before = qm::CSECTION;
  const float x[2] = {0, 1}, y[2] = {0, 1};
  int32_t no = -1;
  qm::GET_DRAWSECT_SAVENO(no, x, y);
  EXPECT_EQ(no, 0);
  EXPECT_EQ(std::memcmp(&before, &qm::CSECTION, sizeof before), 0) << "nothing stored";
  EXPECT_TRUE(transcript_.contains("不能再画新剖面"));
}

TEST_F(SectionStore, ErasingTakesEveryEntityOfTheLayerAndTagOffALargeDrawing) {
  // A drawing of 10,000 entities before the section's: its entities are numbered past 9999, among
  // others of the same layer or the same tag.
  qm::CFG_PEN(7, 0, 1, 15, 0);
  for (int i = 0; i < 10000; ++i) qm::CFG_LINE(float(i), 0.0f, float(i), 1.0f);
  for (int i = 0; i < 300; ++i) {
    qm::CFG_PEN(1000, 0, 1, 15, i % 3 == 0 ? 20 : 10);
    qm::CFG_LINE(float(i), 2.0f, float(i), 3.0f);
    qm::CFG_PEN(7, 0, 1, 15, 10);  // another layer, the same tag
    qm::CFG_LINE(float(i), 2.0f, float(i), 3.0f);
  }
  qm::DELE_SINGLESECTIONFIGURE(1000, 10);
  int32_t ours = 0, others = 0;
  for (const qmp::Entity& e : drawn()) (e.pen.layer == 1000 && e.pen.tag == 10 ? ours : others)++;
  EXPECT_EQ(ours, 0);
  // All 10000 of tag 0, the 300 on layer 7 with tag 10, and the 100 of tag 20 (i = 0, 3 to 297).
  EXPECT_EQ(others, 10000 + 300 + 100);
}

}  // namespace
