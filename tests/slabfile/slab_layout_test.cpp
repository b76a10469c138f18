// The layout table of the slab data file: every store has one form for every format date the reader
// takes, whose pieces lie inside the record without overlapping. A gap would read that date by the
// newest form; the layouts tests read one date of each form, these check every month between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "slabfile/slab_layout.h"

namespace {
namespace sf = qm::slab_file;

TEST(SlabLayout, EveryStoreHasOneFormForEveryKnownDateAndItsPiecesFitTheRecord) {
  for (const sf::Item& item : sf::slab_file_items()) {
    if (!item.store || !item.store->kind) continue;
    const sf::SlotKind& kind = *item.store->kind;
    SCOPED_TRACE(item.store->what);
    for (int32_t v = sf::kOldestFormat; v <= sf::kNewestFormat; ++v) {
      if (v % 100 < 1 || v % 100 > 12) continue;
      const auto holds = [v](const sf::SlotForm& f) { return v >= f.first && v <= f.last; };
      ASSERT_EQ(std::count_if(kind.forms.begin(), kind.forms.end(), holds), 1) << v;
    }
    for (const sf::SlotForm& form : kind.forms) {
      SCOPED_TRACE(form.first);
      std::vector<bool> taken(kind.size, false);
      int record = 1;
      for (const sf::Piece& p : form.pieces) {
        // Records come in order, each one run of pieces.
        EXPECT_TRUE(p.record == record || p.record == record + 1);
        record = p.record;
        ASSERT_LT(p.from, p.to);
        ASSERT_LE(p.to, kind.size);
        for (std::size_t b = p.from; b < p.to; ++b) {
          EXPECT_FALSE(taken[b]) << "byte " << b;
          taken[b] = true;
        }
      }
    }
  }
}

}  // namespace
