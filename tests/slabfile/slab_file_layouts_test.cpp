// The slab data file's records in every layout: what each format date carries and how the reader
// converts it, and the files a reader must refuse. These work on the scratch copy alone; the tests
// of the routines over the global blocks are in slab_file_test.cpp.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "fixtures/old_slab_files.h"
#include "fixtures/test_paths.h"
#include "platform/recio/recio.h"
#include "slabfile/slab_file_codec.h"

namespace {
namespace sf = qm::slab_file;
namespace rio = qmp::recio;
using qmtest::raw;
using qmtest::same_bytes;
using Kind = sf::ReadOutcome::Kind;

constexpr int kUnit = 77;

sf::ReadOutcome read_file(const std::string& name, sf::SlabImage& live) {
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Old;
  spec.form = rio::Form::Unformatted;
  EXPECT_EQ(rio::open(kUnit, name, spec), rio::kOk);
  sf::ReadOutcome out = sf::read_image(kUnit, live);
  rio::close(kUnit);
  return out;
}

bool write_newest(const std::string& name, const sf::SlabImage& image) {
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Unknown;
  spec.form = rio::Form::Unformatted;
  if (rio::open(kUnit, name, spec) != rio::kOk) return false;
  int status = sf::write_image(kUnit, image);
  rio::close(kUnit);
  return status == rio::kOk;
}

// What a read over a slab already in memory must leave alone: values no file of the sample has.
std::unique_ptr<sf::SlabImage> live_slab() {
  auto im = std::make_unique<sf::SlabImage>();
  std::memset(im.get(), 0, sizeof *im);
  for (int32_t i = 0; i < sf::kMaxNetLines; ++i) im->spans[i].left_neighbour = im->spans[i].right_neighbour = -7;
  for (auto& b : im->blocks) b.edge_value[2000] = -9;
  for (int32_t n = 0; n < sf::kMaxNodes; ++n) {
    im->nodes[n].spare = -5;
    im->node_used[n] = 1;
  }
  im->band_label_count = 5;
  im->saved_word3 = im->saved_word4 = -1;
  im->second_drawing_factor = -1.0f;
  im->lap_count_switch = -1;
  im->lap_table.fill(0xEE);
  im->joint_table.fill(0xDD);
  im->grade2_coated = im->grade3_coated = 7;
  im->concrete_grade = -1;
  im->section_count = 9;
  im->chair_count = 9;
  im->zone_count = 9;
  im->region_count = 9;
  im->spacing_count = -1;
  return im;
}

TEST(SlabFileLayouts, NewestLayoutComesBackWithBarsRenumbered) {
  qmtest::ScratchDir dir;
  qmtest::CurrentDir here(dir.path());
  auto slab = qmtest::sample_slab();
  // Words the file carries as they stand, given values no other word has.
  slab->deduct_at_beam_sites = 11;
  slab->grade2_coated = 12;
  slab->grade3_coated = 13;
  slab->schedule_flag = 14;
  sf::prepare_for_writing(*slab);
  ASSERT_TRUE(write_newest("A-WQRAFT1.REI", *slab));
  auto back = live_slab();
  ASSERT_EQ(read_file("A-WQRAFT1.REI", *back).kind, Kind::Read);

  // Bars 1, 3, 5 are now 1, 2, 3, byte for byte in the stored ranges, with their group numbers.
  ASSERT_EQ(back->bar_count, 3);
  const int old_slot[] = {1, 3, 5};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(std::memcmp(raw(back->bars[k]), raw(slab->bars[old_slot[k] - 1]), 250), 0) << k;
    EXPECT_EQ(std::memcmp(raw(back->bars[k]) + 252, raw(slab->bars[old_slot[k] - 1]) + 252, 150), 0) << k;
  }
  EXPECT_EQ(back->bars[2].group, 2);
  // Representative bars 3 and -5 are bars 2 and 3 now, sign flipped by the read; the free bar 4 is 0.
  EXPECT_EQ(back->groups[0].drawing_bar, -2);
  EXPECT_EQ(back->groups[1].drawing_bar, 3);
  EXPECT_EQ(back->groups[2].drawing_bar, 0);
  // Group 3 has no bar in use and was freed by the save, in memory too.
  EXPECT_EQ(slab->groups[2].in_use, 0);
  EXPECT_EQ(back->groups[2].in_use, 0);
  EXPECT_EQ(back->groups[0].in_use, 1);
  EXPECT_EQ(back->group_count, 3);
  // The -2 origin was stored, and is held in memory, as 0.
  EXPECT_EQ(slab->lines[2].origin, 0);
  EXPECT_EQ(back->lines[2].origin, 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(std::memcmp(raw(back->lines[i]), raw(slab->lines[i]), 61), 0) << i;
    EXPECT_TRUE(same_bytes(back->spans[i], slab->spans[i])) << i;
  }
  EXPECT_EQ(std::memcmp(back->nodes, slab->nodes, 6 * sizeof(sf::NodeRecord)), 0);
  EXPECT_EQ(std::memcmp(back->node_used, slab->node_used, 6 * 4), 0);
  EXPECT_EQ(back->block_count, 2);
  EXPECT_TRUE(same_bytes(back->blocks[1], slab->blocks[1]));
  // Chair areas come back without the free slot.
  ASSERT_EQ(back->chair_count, 2);
  EXPECT_TRUE(same_bytes(back->chairs[1], slab->chairs[2]));
  EXPECT_EQ(back->section_count, 2);
  EXPECT_TRUE(same_bytes(back->sections[1], slab->sections[1]));
  EXPECT_EQ(back->band_label_count, 2);
  EXPECT_TRUE(same_bytes(back->band_labels[1], slab->band_labels[1]));
  EXPECT_EQ(back->combination_count, 2);
  EXPECT_EQ(back->combinations[1], 250200);
  EXPECT_EQ(back->spacings[2], 200);
  EXPECT_EQ(back->section_bar_option, 3);
  EXPECT_EQ(back->formwork_only, 1);
  EXPECT_EQ(back->dimension_switches[0], 1);
  EXPECT_EQ(back->dimension_switches[1], 0);
  EXPECT_EQ(back->dimension_switches[4], 0);
  EXPECT_EQ(back->schedule_x, 12000.0f);
  EXPECT_EQ(back->calc_method, 2);
  EXPECT_EQ(back->saved_word3, 33);
  EXPECT_EQ(back->second_drawing_factor, 0.75f);
  EXPECT_EQ(back->joint_table, slab->joint_table);
  EXPECT_EQ(back->anchorage, slab->anchorage);
  EXPECT_EQ(back->seismic_class, 3);
  EXPECT_EQ(back->concrete_grade, 35);
  // The stored lap table is not taken back; the computed-region word is always cleared.
  EXPECT_EQ(back->lap_table[0], 0xEE);
  EXPECT_EQ(back->region_word, 0);
  // Settings: the colour words and the two zero words are not taken; the direction is cleared.
  EXPECT_EQ(back->settings[sf::kCover], slab->settings[sf::kCover]);
  EXPECT_EQ(back->settings[sf::kEnd2Angles + 2], slab->settings[sf::kEnd2Angles + 2]);
  EXPECT_EQ(back->settings[sf::kColourTopXBars], 0);
  EXPECT_EQ(back->settings[sf::kZero2], 0);
  EXPECT_EQ(back->settings[sf::kRegionDirection], 0);
  EXPECT_EQ(back->group_position_switch, 1);
  // Every other settings word comes back to its own place.
  for (int w = 0; w < sf::kSettingCount; ++w) {
    const bool dropped = (w >= sf::kColourTopXBars && w <= sf::kColourMiddleXLabels) || w == sf::kZero1 ||
                         w == sf::kZero2 || w == sf::kRegionDirection;
    if (!dropped) {
      EXPECT_EQ(back->settings[w], slab->settings[w]) << "settings word " << w + 1;
    }
  }
  // Group records come back whole in their stored ranges, but for the representative bar above.
  for (int g = 0; g < 3; ++g) {
    EXPECT_EQ(std::memcmp(raw(back->groups[g]), raw(slab->groups[g]), 246), 0) << g;
    EXPECT_EQ(std::memcmp(raw(back->groups[g]) + 248, raw(slab->groups[g]) + 248, 44), 0) << g;
    EXPECT_EQ(std::memcmp(raw(back->groups[g]) + 294, raw(slab->groups[g]) + 294, 82), 0) << g;
  }
  // The single words, each at its own record: a writer and a reader that swapped two of them
  // would show here.
  struct Word {
    const char* what;
    double back, saved;
  } const words[] = {
      {"deduct at beam sites", double(back->deduct_at_beam_sites), double(slab->deduct_at_beam_sites)},
      {"first drawing factor", back->first_drawing_factor, slab->first_drawing_factor},
      {"drawing value 3", back->drawing_value3, slab->drawing_value3},
      {"drawing value 4", back->drawing_value4, slab->drawing_value4},
      {"drawing value 5", double(back->drawing_value5), double(slab->drawing_value5)},
      {"diameter switch 2", double(back->diameter_switches[1]), double(slab->diameter_switches[1])},
      {"diameter switch 17", double(back->diameter_switches[16]), double(slab->diameter_switches[16])},
      {"spacing count", double(back->spacing_count), double(slab->spacing_count)},
      {"section word", double(back->section_word), double(slab->section_word)},
      {"section dimension word", double(back->section_dimension_word), double(slab->section_dimension_word)},
      {"first scope word", double(back->scope_words[0]), double(slab->scope_words[0])},
      {"second scope word", double(back->scope_words[1]), double(slab->scope_words[1])},
      {"schedule flag", double(back->schedule_flag), double(slab->schedule_flag)},
      {"schedule y", back->schedule_y, slab->schedule_y},
      {"saved word 4", double(back->saved_word4), double(slab->saved_word4)},
      {"lap-count switch", double(back->lap_count_switch), double(slab->lap_count_switch)},
      {"grade 2 coated", double(back->grade2_coated), double(slab->grade2_coated)},
      {"grade 3 coated", double(back->grade3_coated), double(slab->grade3_coated)},
  };
  for (const Word& w : words) EXPECT_EQ(w.back, w.saved) << w.what;
}

// The module's writer and the hand-written layout of 200805 (tests/fixtures/old_slab_files.cpp) give
// the same bytes, for the sample slab and for the largest slab the stores hold. The hand-written one
// stores what it is given, so its copy of the sample carries what the module's writer makes of it:
// the zero words as zeros and each representative bar by its number after the free bars 2 and 4.
TEST(SlabFileLayouts, NewestLayoutIsTheHandWrittenOneByteForByte) {
  qmtest::ScratchDir dir;
  qmtest::CurrentDir here(dir.path());
  struct Case {
    const char* what;
    std::function<std::unique_ptr<sf::SlabImage>()> slab;
    std::function<void(sf::SlabImage&)> as_written;
  } const cases[] = {
      {"sample slab", [] { return qmtest::sample_slab(); },
       [](sf::SlabImage& s) {
         s.settings[sf::kZero1] = s.settings[sf::kZero2] = 0;
         s.groups[0].drawing_bar = 2;   // was 3
         s.groups[1].drawing_bar = -3;  // was -5
         s.groups[2].drawing_bar = 0;   // was 4, a free bar
       }},
      {"largest slab", [] { return qmtest::largest_slab_image(1.0); }, [](sf::SlabImage&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto slab = c.slab();
    ASSERT_TRUE(write_newest("module.REI", *slab));
    c.as_written(*slab);
    ASSERT_TRUE(qmtest::write_old_slab_file(dir / "hand.REI", *slab, sf::kNewestFormat));
    const auto module_bytes = qmtest::file_bytes(dir / "module.REI");
    EXPECT_GT(module_bytes.size(), 50000u);
    EXPECT_TRUE(module_bytes == qmtest::file_bytes(dir / "hand.REI"));
  }
  qmtest::reset_module_and_host();  // the largest slab was built in the blocks
}

// Flags of what a layout carries or how it is converted, for the table below.
enum : unsigned {
  G = 1 << 0,   // groups
  N = 1 << 1,   // span neighbours
  B = 1 << 2,   // band labels
  W = 1 << 3,   // saved words 3 and 4, second drawing factor
  P = 1 << 4,   // lap-count switch
  J = 1 << 5,   // joint table, seismic class, coating, anchorage
  C = 1 << 6,   // concrete grade
  S = 1 << 7,   // node spare words
  X = 1 << 8,   // library and sections
  A = 1 << 9,   // chair areas and the words after them
  Z = 1 << 10,  // host raft zones
  R = 1 << 11,  // host raft region heads
  O = 1 << 12,  // combinations in the old coding
  L = 1 << 13,  // bar content-label position reset
  M = 1 << 14,  // group content-label position reset
  E = 1 << 15,  // before 200507: old-file marks, second factor from the first
  T = 1 << 16,  // split at level changes forced on
  K = 1 << 17,  // beam value 3 and beam bottom worked out again
};

struct LayoutCase {
  int32_t v;
  unsigned flags;
};

const LayoutCase kLayouts[] = {
    {200311, L | M | E | T | K},
    // Dates between the listed ones read by the rules around them: groups from 200312, the slab
    // blocks of exactly 200311 and 200410 alone in their own layouts.
    {200312, G | L | M | E | T | K},
    {200410, G | L | M | E | T | K},
    {200412, G | L | M | E | T | K},
    {200501, G | X | Z | R | O | L | M | E | T | K},
    {200502, G | X | Z | R | O | A | L | M | E | T | K},
    {200503, G | X | Z | R | O | A | M | E | T | K},
    {200504, G | X | Z | R | O | A | E | T | K},
    {200505, G | X | Z | R | O | A | N | E | T | K},
    {200506, G | X | Z | R | O | A | N | B | E | T | K},
    {200507, G | X | Z | R | O | A | N | B | W | T | K},
    {200511, G | X | Z | O | A | N | B | W | T | K},
    {200603, G | X | Z | O | A | N | B | W | P | T | K},
    {200607, G | X | Z | O | A | N | B | W | P | J | T | K},
    {200610, G | X | Z | O | A | N | B | W | P | J | K},
    {200611, G | X | Z | A | N | B | W | P | J},
    {200804, G | X | Z | A | N | B | W | P | J | C},
    {200805, G | X | A | N | B | W | P | J | C | S},
};

TEST(SlabFileLayouts, EveryFormatDateReadsWithItsConversions) {
  qmtest::ScratchDir dir;
  qmtest::CurrentDir here(dir.path());
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.v);
    const auto has = [&](unsigned f) { return (c.flags & f) != 0; };
    auto slab = qmtest::sample_slab();
    if (has(O)) slab->combinations[0] = 24100;  // 12 x 2000 + 100, the old coding of 12 mm at 100
    ASSERT_TRUE(qmtest::write_old_slab_file(dir / "old.REI", *slab, c.v));
    auto back = live_slab();
    ASSERT_EQ(read_file("old.REI", *back).kind, Kind::Read);

    ASSERT_EQ(back->bar_count, 3);
    EXPECT_EQ(back->group_count, has(G) ? 3 : 0);
    EXPECT_EQ(back->bars[0].group, c.v == 200311 ? 0 : 1);
    EXPECT_EQ(back->bars[0].shown, c.v == 200311 ? 1 : 0);
    EXPECT_EQ(back->bars[0].left_out_count, c.v < 200501 ? 0 : 2);
    EXPECT_EQ(back->spans[1].right_neighbour, has(N) ? 3 : -7);
    EXPECT_EQ(back->spans[1].right_span, 5001);
    EXPECT_EQ(back->band_label_count, has(B) ? 2 : 5);
    EXPECT_EQ(back->saved_word3, has(W) ? 33 : -1);
    EXPECT_EQ(back->second_drawing_factor, has(W) ? 0.75f : -1.0f);
    EXPECT_EQ(back->lap_count_switch, has(P) ? 0 : -1);
    EXPECT_EQ(back->joint_table[0], has(J) ? 9 : 0xDD);
    EXPECT_EQ(back->grade2_coated, has(J) ? 1 : 0);
    EXPECT_EQ(back->concrete_grade, has(C) ? 35 : -1);
    EXPECT_EQ(back->nodes[3].spare, has(S) ? 73 : 0);
    EXPECT_EQ(back->nodes[3].y, 1500.5f);
    // Every used flag is cleared before the file's are read: none is left beyond its nodes.
    EXPECT_EQ(back->node_used[6], 0);
    EXPECT_EQ(back->node_used[3], 1);
    EXPECT_EQ(back->section_count, has(X) ? 2 : 9);
    EXPECT_EQ(back->spacing_count, has(X) ? 3 : -1);
    EXPECT_EQ(back->chair_count, has(A) ? 2 : 9);
    EXPECT_EQ(back->zone_count, has(Z) ? 2 : 9);
    EXPECT_EQ(back->region_count, has(R) ? 1 : 9);
    if (has(X)) {
      EXPECT_EQ(back->combinations[0], 120100);
    }
    EXPECT_EQ(back->bars[1].label_position, has(L) ? 0.5f : 0.25f);
    if (has(G)) {
      EXPECT_EQ(back->groups[0].label_position, has(M) ? 0.5f : 0.75f);
      // Before 200501 the first factor was not stored, so the second one copies what the slot held.
      EXPECT_EQ(back->groups[0].second_drawing_scale, has(E) ? (c.v < 200501 ? 0.0f : 1.5f) : 2.5f);
      EXPECT_EQ(back->groups[0].drawing_bar, -3);
    }
    EXPECT_EQ(back->bars[0].old_file_flag, has(E) ? 1 : slab->bars[0].old_file_flag);
    EXPECT_EQ(back->settings[sf::kSplitAtLevelChanges], has(T) ? 1 : 0);
    EXPECT_EQ(back->lines[1].beam_value3, has(K) ? 301 : 500);
    if (has(K)) {
      EXPECT_EQ(back->lines[0].beam_bottom, 800 - 1200);  // left side has no slab
      EXPECT_EQ(back->lines[1].beam_bottom, 800 - 1500);  // right side has no slab
      EXPECT_EQ(back->lines[2].beam_bottom, 800 - 1500);  // the lower of the two
      EXPECT_EQ(back->lines[3].beam_bottom, 32767);       // 800 + 32000 held in 16 bits
    }
    // Slab blocks: the first layouts kept 1024 or 3000 corners and no pit flag or zone values.
    EXPECT_EQ(back->blocks[1].pit_flag, c.v == 200311 || c.v == 200410 ? 0 : 1);
    EXPECT_EQ(back->blocks[1].edge_value[2000], c.v == 200311 ? -9 : 2006);  // word 2005 of block 2
    EXPECT_EQ(back->blocks[1].thickness, c.v < 200805 ? 0 : 600);
    EXPECT_EQ(back->region_word, 0);
  }
}

TEST(SlabFileLayouts, PositiveFormatWordReadsAsNegative) {
  qmtest::ScratchDir dir;
  qmtest::CurrentDir here(dir.path());
  auto slab = qmtest::sample_slab();
  ASSERT_TRUE(qmtest::write_old_slab_file(dir / "plus.REI", *slab, 200805, true));
  ASSERT_TRUE(qmtest::write_old_slab_file(dir / "minus.REI", *slab, 200805, false));
  auto plus = live_slab(), minus = live_slab();
  ASSERT_EQ(read_file("plus.REI", *plus).kind, Kind::Read);
  ASSERT_EQ(read_file("minus.REI", *minus).kind, Kind::Read);
  EXPECT_EQ(std::memcmp(plus.get(), minus.get(), sizeof *plus), 0);
}

TEST(SlabFileLayouts, BarRecordsAreTidiedAndBarsOutsideTheNetFreed) {
  qmtest::ScratchDir dir;
  qmtest::CurrentDir here(dir.path());
  struct Case {
    const char* what;
    int16_t qm::REIN_RECORD::*field;
    int16_t value;
    bool in_use_after;
    int8_t placement = 1;
  } const cases[] = {
      {"start line above the net-line count", &qm::REIN_RECORD::first_line, 5, false},
      {"end line above the net-line count", &qm::REIN_RECORD::second_line, 5, false},
      {"reference node above the node count", &qm::REIN_RECORD::ref_node, 7, false},
      {"negative start line", &qm::REIN_RECORD::first_line, -1, false},
      {"last net line", &qm::REIN_RECORD::second_line, 4, true},
      {"last node", &qm::REIN_RECORD::ref_node, 6, true},
      // A column-bottom row of the automatic layout holds the net node it stands at (6 nodes, 4 lines).
      {"column bottom at a node past the net-line count", &qm::REIN_RECORD::first_line, 6, true, 3},
      {"column bottom at a node past the node count", &qm::REIN_RECORD::first_line, 7, false, 3},
      {"free bar: its first line read as a line", &qm::REIN_RECORD::first_line, 5, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto slab = qmtest::sample_slab();
    slab->bars[2].placement = c.placement;
    slab->bars[2].*c.field = c.value;
    slab->bars[2].display_mode = 0;
    slab->bars[2].left_out_count = 130;
    slab->bars[2].size_label_offset = 2.9f;
    slab->bars[0].size_label_offset = 3.0f;
    ASSERT_TRUE(write_newest("bars.REI", *slab));
    auto back = live_slab();
    ASSERT_EQ(read_file("bars.REI", *back).kind, Kind::Read);
    EXPECT_EQ(back->bar_count, 3);
    EXPECT_EQ(back->bars[1].in_use != 0, c.in_use_after);
    EXPECT_EQ(back->bars[1].display_mode, 2);
    EXPECT_EQ(back->bars[1].left_out_count, 100);
    EXPECT_EQ(back->bars[1].size_label_offset, 6.0f);
    EXPECT_EQ(back->bars[0].size_label_offset, 3.0f);
  }
}

// Counts the writer clamps, so that a store whose count ran past its room still gives a file the
// reader takes: the count matches the records that follow it.
TEST(SlabFileLayouts, CountsPastTheirStoreAreWrittenAsTheStoreHoldsThem) {
  qmtest::ScratchDir dir;
  qmtest::CurrentDir here(dir.path());
  struct Case {
    const char* what;
    int32_t spacings, combinations;
    int32_t spacings_after, combinations_after;
  } const cases[] = {
      {"both past their room", sf::kMaxSpacings + 2, sf::kMaxCombinations + 5, sf::kMaxSpacings, sf::kMaxCombinations},
      {"both at their room", sf::kMaxSpacings, sf::kMaxCombinations, sf::kMaxSpacings, sf::kMaxCombinations},
      {"both 0 or less, kept as they stand", 0, -3, 0, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto slab = qmtest::sample_slab();
    slab->spacing_count = c.spacings;
    slab->combination_count = c.combinations;
    ASSERT_TRUE(write_newest("counts.REI", *slab));
    auto back = live_slab();
    ASSERT_EQ(read_file("counts.REI", *back).kind, Kind::Read);
    EXPECT_EQ(back->spacing_count, c.spacings_after);
    EXPECT_EQ(back->combination_count, c.combinations_after);
  }
}

// The same for the counts inside records: the reader refuses a record whose count is outside its
// room, so the record is written with the count its room holds.
TEST(SlabFileLayouts, CountsInsideRecordsAreWrittenWithinTheirRoom) {
  qmtest::ScratchDir dir;
  qmtest::CurrentDir here(dir.path());
  using Image = sf::SlabImage;
  struct Case {
    const char* what;
    std::function<void(Image&)> store;
    std::function<int32_t(const Image&)> read;
    int32_t expected;
  } const cases[] = {
      {"block corners past 3000", [](Image& s) { s.blocks[1].corner_count = 3001; },
       [](const Image& b) { return b.blocks[1].corner_count; }, sf::kMaxBlockCorners},
      {"block corners below 0", [](Image& s) { s.blocks[0].corner_count = -2; },
       [](const Image& b) { return b.blocks[0].corner_count; }, 0},
      {"first group list past 50", [](Image& s) { s.groups[0].start_count = 51; },
       [](const Image& b) { return int32_t(b.groups[0].start_count); }, 50},
      {"second group list past 50", [](Image& s) { s.groups[1].end_count = 77; },
       [](const Image& b) { return int32_t(b.groups[1].end_count); }, 50},
      {"chair corners past 20", [](Image& s) { s.chairs[2].corner_count = 21; },
       [](const Image& b) { return int32_t(b.chairs[1].corner_count); }, 20},
      {"band-label lines past 104", [](Image& s) { s.band_labels[1].line_count = static_cast<int8_t>(200); },
       [](const Image& b) { return int32_t(b.band_labels[1].line_count); }, sf::kMaxBandLabelLines},
      {"group list within its room", [](Image& s) { s.groups[0].start_count = 50; },
       [](const Image& b) { return int32_t(b.groups[0].start_count); }, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto slab = qmtest::sample_slab();
    c.store(*slab);
    const auto stored = std::make_unique<Image>(*slab);  // the write changes nothing in memory
    ASSERT_TRUE(write_newest("rooms.REI", *slab));
    EXPECT_EQ(std::memcmp(stored.get(), slab.get(), sizeof *stored), 0);
    auto back = live_slab();
    ASSERT_EQ(read_file("rooms.REI", *back).kind, Kind::Read);
    EXPECT_EQ(c.read(*back), c.expected);
  }
}

TEST(SlabFileLayouts, ValuesEarlierVersionsLeftLooseAreTidiedOnReading) {
  qmtest::ScratchDir dir;
  qmtest::CurrentDir here(dir.path());
  using Image = sf::SlabImage;
  struct Case {
    const char* what;
    int32_t v;
    std::function<void(Image&)> store;
    std::function<int64_t(const Image&)> read;
    int64_t expected;
  } const cases[] = {
      {"marks by user 5", 200805, [](Image& s) { s.settings[sf::kMarksByUser] = 5; },
       [](const Image& b) { return b.settings[sf::kMarksByUser]; }, 1},
      {"marks by user 0", 200805, [](Image& s) { s.settings[sf::kMarksByUser] = 0; },
       [](const Image& b) { return b.settings[sf::kMarksByUser]; }, 0},
      {"highlighted bar 0", 200805, [](Image& s) { s.settings[sf::kHighlightedBar] = 0; },
       [](const Image& b) { return b.settings[sf::kHighlightedBar]; }, 1},
      {"highlighted bar -3", 200805, [](Image& s) { s.settings[sf::kHighlightedBar] = -3; },
       [](const Image& b) { return b.settings[sf::kHighlightedBar]; }, 1},
      {"new-group display mode 0", 200805, [](Image& s) { s.settings[sf::kNewGroupDisplayMode] = 0; },
       [](const Image& b) { return b.settings[sf::kNewGroupDisplayMode]; }, 2},
      {"new-group display mode -1", 200805, [](Image& s) { s.settings[sf::kNewGroupDisplayMode] = -1; },
       [](const Image& b) { return b.settings[sf::kNewGroupDisplayMode]; }, 2},
      {"group display mode 0", 200805, [](Image& s) { s.groups[1].display_mode = 0; },
       [](const Image& b) { return b.groups[1].display_mode; }, 2},
      {"negative deducted-beam count", 200805, [](Image& s) { s.bars[0].left_out_count = -4; },
       [](const Image& b) { return b.bars[0].left_out_count; }, 0},
      {"lap-count switch 5", 200603, [](Image& s) { s.lap_count_switch = 5; },
       [](const Image& b) { return b.lap_count_switch; }, 1},
      {"lap-count switch 1", 200805, [](Image& s) { s.lap_count_switch = 1; },
       [](const Image& b) { return b.lap_count_switch; }, 1},
      {"expanded 2 before 200507", 200506, [](Image& s) { s.bars[2].shown = 2; },
       [](const Image& b) { return b.bars[1].shown; }, 1},
      {"expanded 2 from 200507", 200507, [](Image& s) { s.bars[2].shown = 2; },
       [](const Image& b) { return b.bars[1].shown; }, 2},
      {"group layout value before 200507", 200506, [](Image&) {},
       [](const Image& b) { return b.groups[0].band_flag; }, 0},
      {"group band value before 200507", 200504, [](Image&) {},
       [](const Image& b) { return b.groups[0].band_offset; }, 0},
      {"group layout real before 200507", 200506, [](Image& s) { s.groups[0].band_real = 7.0f; },
       [](const Image& b) { return int64_t(b.groups[0].band_real); }, 0},
      {"group layout real from 200507", 200507, [](Image& s) { s.groups[0].band_real = 7.0f; },
       [](const Image& b) { return int64_t(b.groups[0].band_real); }, 7},
      {"combination 24100 before 200611", 200610, [](Image& s) { s.combinations[1] = 24100; },
       [](const Image& b) { return b.combinations[1]; }, 120100},
      {"combination too large to recode", 200610, [](Image& s) { s.combinations[1] = INT32_MAX; },
       [](const Image& b) { return b.combinations[1]; }, INT32_MAX},
      {"combination too small to recode", 200504, [](Image& s) { s.combinations[1] = INT32_MIN; },
       [](const Image& b) { return b.combinations[1]; }, INT32_MIN},
      {"group layout value from 200507", 200507, [](Image& s) { s.groups[0].band_flag = 9; },
       [](const Image& b) { return b.groups[0].band_flag; }, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto slab = qmtest::sample_slab();
    c.store(*slab);
    ASSERT_TRUE(qmtest::write_old_slab_file(dir / "loose.REI", *slab, c.v));
    auto back = live_slab();
    ASSERT_EQ(read_file("loose.REI", *back).kind, Kind::Read);
    EXPECT_EQ(c.read(*back), c.expected);
  }
}

TEST(SlabFileLayouts, LiveBarReferencesFollowTheirBars) {
  qmtest::ScratchDir dir;
  qmtest::CurrentDir here(dir.path());
  auto slab = qmtest::sample_slab();
  sf::prepare_for_writing(*slab);
  ASSERT_TRUE(write_newest("refs.REI", *slab));

  struct Case {
    const char* what;
    bool live_is_the_saved_state;
    std::vector<int16_t> deleted_after;
    std::vector<int16_t> picked_after;
    std::vector<int16_t> kinds_after;
    int32_t previous_content_after;
  } const cases[] = {
      // Deleted bar 2 is never written; group 3 keeps its number; picks of bars 5, 1 and the
      // unpicked 3 name bars 3, 1 and -2 now.
      {"reread of the saved state", true, {-3}, {3, 1, 2, -2}, {0, 0, 1, 0}, 2},
      // Bars edited since the save are not the file's bars: their references go.
      {"reread after the bars changed", false, {-3}, {2}, {1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto live = qmtest::sample_slab();
    sf::prepare_for_writing(*live);
    if (!c.live_is_the_saved_state)
      for (int s = 0; s < 5; ++s) reinterpret_cast<uint8_t*>(&live->bars[s])[100] ^= 0xFF;
    live->deleted_bar_count = 3;
    live->deleted_bars[0] = 2;
    live->deleted_bars[1] = -3;
    live->deleted_bars[2] = 4;
    live->picked_count = 4;
    const int16_t picked[] = {5, 1, 2, -3}, kinds[] = {0, 0, 1, 0};
    std::copy(picked, picked + 4, live->picked);
    std::copy(kinds, kinds + 4, live->picked_kinds);
    live->previous_content_count = 2;
    ASSERT_EQ(read_file("refs.REI", *live).kind, Kind::Read);
    EXPECT_EQ(std::vector<int16_t>(live->deleted_bars, live->deleted_bars + live->deleted_bar_count), c.deleted_after);
    EXPECT_EQ(std::vector<int16_t>(live->picked, live->picked + live->picked_count), c.picked_after);
    EXPECT_EQ(std::vector<int16_t>(live->picked_kinds, live->picked_kinds + live->picked_count), c.kinds_after);
    EXPECT_EQ(live->previous_content_count, c.previous_content_after);
  }
}

}  // namespace

namespace {

TEST(SlabFileLayouts, DamagedFilesAreRefusedWithTheirReason) {
  qmtest::ScratchDir dir;
  qmtest::CurrentDir here(dir.path());
  auto slab = qmtest::sample_slab();
  sf::prepare_for_writing(*slab);
  ASSERT_TRUE(write_newest("good.REI", *slab));
  const auto good = qmtest::file_bytes(dir / "good.REI");
  const auto records = qmtest::framed_records(dir / "good.REI");
  ASSERT_EQ(records.size(), 99u);
  for (const auto& damage : qmtest::sample_slab_damages()) {
    SCOPED_TRACE(damage.what);
    auto bytes = good;
    damage.apply(bytes, records);
    qmtest::put_file_bytes(dir / "bad.REI", bytes);
    auto back = live_slab();
    sf::ReadOutcome out = read_file("bad.REI", *back);
    const Kind expected = damage.expect == qmtest::SlabFileDamage::Expect::Damaged     ? Kind::Damaged
                          : damage.expect == qmtest::SlabFileDamage::Expect::OverLimit ? Kind::OverLimit
                                                                                        : Kind::UnknownFormat;
    EXPECT_EQ(out.kind, expected);
    EXPECT_FALSE(out.what_gbk.empty());
  }
}

TEST(SlabFileLayouts, OldCombinationTooLargeForTodaysCodingIsHeldAtTheEdge) {
  qmtest::ScratchDir dir;
  qmtest::CurrentDir here(dir.path());
  constexpr int32_t kEdge = INT32_MAX / 5;  // the largest old coding whose new one fits 32 bits
  // The rest of the engineer's work still reads; only the damaged word is held within 32 bits.
  const int32_t cases[] = {kEdge, -kEdge, kEdge + 1, -kEdge - 1, INT32_MAX, INT32_MIN};
  for (int32_t old_coding : cases) {
    SCOPED_TRACE(old_coding);
    auto slab = qmtest::sample_slab();
    slab->combinations[1] = old_coding;
    ASSERT_TRUE(qmtest::write_old_slab_file(dir / "old.REI", *slab, 200504));
    auto back = live_slab();
    sf::ReadOutcome out = read_file("old.REI", *back);
    ASSERT_EQ(out.kind, Kind::Read);
    const int64_t want = int64_t(old_coding / 2000) * 10000 + old_coding % 2000;
    EXPECT_EQ(back->combinations[1], std::clamp<int64_t>(want, INT32_MIN, INT32_MAX));
  }
}

}  // namespace

namespace {

// Files before 200511 carry the host's raft zones and region heads, whose counts reach the host's
// stores: a damaged one must be refused like any other count.
TEST(SlabFileLayouts, DamagedHostCopiesOfOlderFilesAreRefused) {
  qmtest::ScratchDir dir;
  qmtest::CurrentDir here(dir.path());
  auto slab = qmtest::sample_slab();
  ASSERT_TRUE(qmtest::write_old_slab_file(dir / "good.REI", *slab, 200504));
  const auto good = qmtest::file_bytes(dir / "good.REI");
  const auto records = qmtest::framed_records(dir / "good.REI");
  // Records 69 to 73 of the sample at 200504: zone count, two zones, region count, one region of
  // its four words and 4 edges of three words.
  constexpr int kZoneCount = 69, kRegionCount = 72, kRegion = 73;
  ASSERT_GE(records.size(), static_cast<std::size_t>(kRegion));
  ASSERT_EQ(records[kZoneCount - 1].length, 4u);
  ASSERT_EQ(records[kZoneCount].length, sizeof(qm::RAFT_ZONE_RECORD));
  ASSERT_EQ(records[kRegion - 1].length, 16u + 12u * 4u);
  struct Case {
    const char* what;
    int record;
    std::size_t at;
    int32_t value;
    Kind expected;
  } const cases[] = {
      {"zone count over its store", kZoneCount, 0, sf::kMaxZones + 1, Kind::OverLimit},
      {"negative zone count", kZoneCount, 0, -1, Kind::OverLimit},
      {"region count over its store", kRegionCount, 0, sf::kMaxRegions + 1, Kind::OverLimit},
      {"region edge count over its store", kRegion, 4, sf::kMaxRegionEdges + 1, Kind::OverLimit},
      {"region holding fewer edges than it says", kRegion, 4, 5, Kind::Damaged},
      {"negative region edge count", kRegion, 4, -1, Kind::OverLimit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto bytes = good;
    std::memcpy(bytes.data() + records[c.record - 1].offset + 4 + c.at, &c.value, 4);
    qmtest::put_file_bytes(dir / "bad.REI", bytes);
    auto back = live_slab();
    EXPECT_EQ(read_file("bad.REI", *back).kind, c.expected);
  }
  // The file as written reads, with the region's edge count taken.
  auto back = live_slab();
  ASSERT_EQ(read_file("good.REI", *back).kind, Kind::Read);
  EXPECT_EQ(back->regions[0].edge_count, 4);
}

}  // namespace
