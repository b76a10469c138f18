// "RAFTREIN.CAL": the computed reinforcement written and read back, hand-written files as another
// writer lays them out, damaged files refused whole, and the slot rules of regions and bands.
#include "net/calc_rein_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "fixtures/module_reset.h"
#include "fixtures/test_paths.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;
namespace fs = std::filesystem;

// A missing file and a damaged one give this same text, so its presence marks a refused read and
// its absence a good one.
constexpr const char* kNoResults = "对不起, 没有计算程序生成的配筋结果.";

// A small computed slab: 6 nodes; regions 1 and 3 live and region 2 freed; supports 1 and 3 live,
// support 2 deleted (diameter 0); a band with first node 0 and one with zero column-strip bars;
// two units over a list of seven nodes.
void fill_sample() {
  // The stores are globals filled in place, and only the fields named here are set. Tests may call
  // this again to put back counts that a refused read has emptied.
  CalcReinBlock& r = CCALCREIN;
  r.method = 1;
  r.foundation_type = 2;
  r.steel_grade = 3;
  r.top_cover = 45;
  r.bottom_cover = 50;
  CLAYREIN.concrete_grade = 35;
  r.node_count = 6;
  for (int i = 0; i < 6; ++i) {
    r.node_x[i] = 1000.5f * i;
    // The added 0.001 gives y values such as -1251.249 that a float cannot hold exactly. Since the
    // round trip is compared with plain equality, the file must carry enough digits to give back
    // the identical float.
    r.node_y[i] = -250.25f * i + 1.0e-3f;
  }
  r.region_count = 3;
  for (int i = 0; i < 3; ++i) {
    REGIONREIN_RECORD& g = r.regions[i];
    // A corner count of 0 is what marks a region as freed; its other fields are still filled, so
    // dropping it must depend on the count alone.
    g.corner_count = static_cast<int16_t>(i == 1 ? 0 : 4);
    for (int k = 0; k < 4; ++k) g.corners[k] = static_cast<int16_t>(k + 1 + i);
    g.corners[199] = static_cast<int16_t>(77 + i);  // beyond the corner count, written as it stands
    g.layer_counts[0] = g.layer_counts[1] = 1;
    g.diameters[0] = static_cast<int16_t>(12 + i);
    g.diameters[1] = 0;
    g.spacings[0] = 150;
    g.spacings[1] = 200;
    g.grades[0] = g.grades[1] = 3;
    g.angle = 27000 - i;
    g.label_line[0] = 0.1f * i;
    g.label_line[3] = 12345.678f;
  }
  r.support_count = 3;
  for (int i = 0; i < 3; ++i) {
    SIDEREIN_RECORD& s = r.supports[i];
    s.layer = 2;
    s.node1 = static_cast<int16_t>(i + 1);
    s.node2 = static_cast<int16_t>(i + 2);
    s.diameter = static_cast<int16_t>(i == 1 ? 0 : 20);
    s.spacing = 200;
    s.grade = 3;
    s.left_length = 1500 + i;
    s.right_length = -1;
    // The moments run from 123456 to 370368, beyond the 32767 of a 2-byte field, so a reader that
    // applied the 2-byte limit here would refuse the sample.
    s.support_moment = 123456 * (i + 1);
  }
  r.column_bottom_count = 1;
  COLUBOTREIN_RECORD& c = r.column_bottoms[0];
  c.column_flag = 1;
  c.centre_node = 5;
  c.left_lengths[1] = 900;
  c.lower_widths[0] = 450;
  c.angles[1] = 9000;
  c.diameters[0] = 16;
  c.spacings[1] = 100;
  c.grades[1] = 2;
  r.band_count = 3;
  // Word k of band i holds 100 * i + k, so a word lost or moved in the file shows up as a wrong
  // value. The words that decide whether a band is live are overwritten below.
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < kBandWordsStored; ++k) r.bands[i].words[k] = static_cast<int16_t>(100 * i + k);
  r.bands[0].words[1] = 2;
  r.bands[0].words[2] = 3;
  r.bands[1].words[1] = 0;  // deleted
  r.bands[2].words[1] = 4;
  r.bands[2].words[2] = 6;
  for (int k = 15; k < 21; ++k) r.bands[2].words[k] = 0;  // no column-strip bars, still a band

  CalcUnitBlock& u = CCALCUNIT;
  u.unit_count = 2;
  u.list_length = 7;
  // Nodes 10 to 16 lie above the slab's node count of 6 on purpose or not, the file still reads:
  // list entries are not held to that count, though 6001 is refused further down.
  for (int k = 0; k < 7; ++k) u.unit_list[k] = static_cast<int16_t>(10 + k);
  // Entries are numbered from 1. Unit 1 takes entries 1 to 4 and unit 2 takes 5 to 7, since 5 + 3
  // - 1 = 7, which ends exactly at the list length.
  u.first_entry[0] = 1;
  u.entry_count[0] = 4;
  u.first_entry[1] = 5;
  u.entry_count[1] = 3;
  for (int i = 0; i < 2; ++i) {
    u.x[i] = 100.0f + i;
    u.y[i] = 200.0f + i;
    u.direction[i] = 90.0f * i;
    u.first_moment[i] = 1.5e3f * (i + 1);
    u.second_moment[i] = -0.125f;
    u.area[i] = 3.6e7f;
  }
}

class CalcReinFile : public ::testing::Test {
 protected:
  void SetUp() override { qmtest::reset_module_and_host(); }
  void TearDown() override { qmtest::reset_module_and_host(); }
  // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
  // the file closed before the caller goes on to read it. An existing file is replaced.
  static void write_file(const std::string& text) { std::ofstream(fs::path("RAFTREIN.CAL")) << text; }
  // Returns the whole file as text, or an empty string if it cannot be opened.
  static std::string read_file() {
    std::ifstream in(fs::path("RAFTREIN.CAL"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The order of these two members matters: here_ takes its path from dir_, so dir_ must be built
  // first, and here_ is destroyed before it.
  qmtest::ScratchDir dir_;
  qmtest::CurrentDir here_{dir_.path()};
};

TEST_F(CalcReinFile, WrittenAndReadBackGivesTheSameStoresWithFreedItemsDropped) {
  fill_sample();
  // Copies are kept because the stores are reset before reading, and the comparisons need the
  // original values.
  auto before = std::make_unique<CalcReinBlock>(CCALCREIN);
  auto units_before = std::make_unique<CalcUnitBlock>(CCALCUNIT);
  WRITE_CALCREIN();
  // Freed items are left out of the file only. In memory the sample still has 3 regions and 3
  // bands after the write.
  EXPECT_EQ(std::memcmp(before.get(), &CCALCREIN, sizeof CCALCREIN), 0) << "writing changes nothing";
  ASSERT_TRUE(fs::exists("RAFTREIN.CAL"));
  // The temporary file must be gone once the write has succeeded.
  EXPECT_FALSE(fs::exists("RAFTREIN.CAL.TMP"));

  // Without this reset the sample would still be in the stores, and a reader that did nothing
  // would pass many of the checks below.
  qmtest::reset_module_and_host();
  qmtest::ScriptedAnswers script;
  READ_CALCREIN();
  EXPECT_FALSE(script.shows(kNoResults)) << "a good file reads without a message";

  const CalcReinBlock& r = CCALCREIN;
  EXPECT_EQ(r.method, 1);
  EXPECT_EQ(r.foundation_type, 2);
  EXPECT_EQ(r.steel_grade, 3);
  EXPECT_EQ(r.top_cover, 45);
  EXPECT_EQ(r.bottom_cover, 50);
  EXPECT_EQ(CLAYREIN.concrete_grade, 35) << "the slab's one concrete grade";
  ASSERT_EQ(r.node_count, 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(r.node_x[i], before->node_x[i]) << i;
    EXPECT_EQ(r.node_y[i], before->node_y[i]) << i;
  }
  ASSERT_EQ(r.region_count, 2) << "the freed region is dropped";
  EXPECT_EQ(std::memcmp(&r.regions[0], &before->regions[0], sizeof(REGIONREIN_RECORD)), 0);
  EXPECT_EQ(std::memcmp(&r.regions[1], &before->regions[2], sizeof(REGIONREIN_RECORD)), 0)
      << "the region behind the freed one moved up a slot";
  // Supports are not closed up as regions and bands are. Support 3 therefore keeps its number,
  // while region 3 comes back as region 2.
  ASSERT_EQ(r.support_count, 3) << "a deleted support stays";
  EXPECT_EQ(r.supports[1].diameter, 0);
  EXPECT_EQ(std::memcmp(r.supports, before->supports, 3 * sizeof(SIDEREIN_RECORD)), 0);
  ASSERT_EQ(r.column_bottom_count, 1);
  EXPECT_EQ(std::memcmp(&r.column_bottoms[0], &before->column_bottoms[0], sizeof(COLUBOTREIN_RECORD)), 0);
  ASSERT_EQ(r.band_count, 2) << "the band with first node 0 is dropped";
  // The length is in bytes, two for each stored word.
  EXPECT_EQ(std::memcmp(r.bands[0].words, before->bands[0].words, 2 * kBandWordsStored), 0);
  EXPECT_EQ(std::memcmp(r.bands[1].words, before->bands[2].words, 2 * kBandWordsStored), 0)
      << "the band without column-strip bars is kept";

  const CalcUnitBlock& u = CCALCUNIT;
  ASSERT_EQ(u.unit_count, 2);
  ASSERT_EQ(u.list_length, 7);
  // The whole array is compared, not just the seven entries in use, so stray values behind the
  // list would fail too.
  EXPECT_EQ(std::memcmp(u.unit_list, units_before->unit_list, sizeof u.unit_list), 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(u.first_entry[i], units_before->first_entry[i]);
    EXPECT_EQ(u.entry_count[i], units_before->entry_count[i]);
    EXPECT_EQ(u.x[i], units_before->x[i]);
    EXPECT_EQ(u.direction[i], units_before->direction[i]);
    EXPECT_EQ(u.first_moment[i], units_before->first_moment[i]);
    EXPECT_EQ(u.second_moment[i], units_before->second_moment[i]);
    EXPECT_EQ(u.area[i], units_before->area[i]);
  }
}

TEST_F(CalcReinFile, EmptyStoresWriteEveryStatementAndReadWithoutAMessage) {
  CCALCREIN.top_cover = CCALCREIN.bottom_cover = 40;
  CLAYREIN.concrete_grade = 30;
  WRITE_CALCREIN();
  // Statements 1 to 17 with every count 0: the node list and the unit list are empty lines.
  EXPECT_EQ(read_file(), " 0 0\n 0 40 40 30\n 0\n\n 0\n 0\n 0\n 0\n 0\n 0\n\n");
  // Stale counts are planted so that the zeros checked below must come from the file.
  CCALCREIN.node_count = 9;
  CCALCUNIT.unit_count = 4;
  qmtest::ScriptedAnswers script;
  READ_CALCREIN();
  EXPECT_FALSE(script.shows(kNoResults));
  EXPECT_EQ(CCALCREIN.node_count, 0);
  EXPECT_EQ(CCALCUNIT.unit_count, 0);
  EXPECT_EQ(CCALCREIN.top_cover, 40);
}

TEST_F(CalcReinFile, HandWrittenFilesRead) {
  // Another writer's layout: a statement split over lines, commas, exponent reals, and values after
  // the needed ones skipped because the next statement starts on a new line.
  write_file(
      "2, 0\n"
      "3 40 40 25 99\n"
      "2\n"
      "0.0 0.0\n"
      "1.5E+03, -2.5e2\n"
      "1\n"
      "3 1 2 1 " + std::string(197 * 2, ' ') + "\n" +
      [] {
        std::string s;
        // A region's record has 200 corner places whatever its corner count: the three corners 1,
        // 2, 1 above plus these 197 zeros.
        for (int k = 0; k < 197; ++k) s += " 0";
        return s;
      }() +
      "\n1 1 16 0 200 200 3 3 4500 0. 0. 1.E2 2.5E+1\n"
      "1\n"
      "2 1 2 20 200 3 1500 1500 12\n"
      "0\n0\n1\n7.5 -1.25 100 200\n45.0\n3.6E7\n3\n1 2\n2\n1 3\n");
  qmtest::ScriptedAnswers script;
  READ_CALCREIN();
  EXPECT_FALSE(script.shows(kNoResults)) << script.transcript();
  EXPECT_EQ(CCALCREIN.method, 2);
  EXPECT_EQ(CLAYREIN.concrete_grade, 25);
  ASSERT_EQ(CCALCREIN.node_count, 2);
  EXPECT_EQ(CCALCREIN.node_x[1], 1500.0f);
  EXPECT_EQ(CCALCREIN.node_y[1], -250.0f);
  ASSERT_EQ(CCALCREIN.region_count, 1);
  EXPECT_EQ(CCALCREIN.regions[0].corners[2], 1);
  EXPECT_EQ(CCALCREIN.regions[0].diameters[0], 16);
  EXPECT_EQ(CCALCREIN.regions[0].angle, 4500);
  EXPECT_EQ(CCALCREIN.regions[0].label_line[2], 100.0f);
  EXPECT_EQ(CCALCREIN.regions[0].label_line[3], 25.0f);
  ASSERT_EQ(CCALCREIN.support_count, 1);
  EXPECT_EQ(CCALCREIN.supports[0].support_moment, 12);
  ASSERT_EQ(CCALCUNIT.unit_count, 1);
  EXPECT_EQ(CCALCUNIT.first_moment[0], 7.5f);
  EXPECT_EQ(CCALCUNIT.area[0], 3.6e7f);
  ASSERT_EQ(CCALCUNIT.list_length, 3);
  // The list is split as "1 2" and "2", so this third entry comes from the second line. It also
  // shows that a node may appear twice.
  EXPECT_EQ(CCALCUNIT.unit_list[2], 2);
  EXPECT_EQ(CCALCUNIT.entry_count[0], 3);
}

TEST_F(CalcReinFile, AMissingFileEmptiesTheStoresWithMessageNine) {
  // The sample gives the counts something to lose: 6 nodes, 3 regions, 3 supports, 1 column bottom
  // and 3 bands must all go to 0.
  fill_sample();
  qmtest::ScriptedAnswers script;
  script.answer("msgbox ok");
  READ_CALCREIN();
  EXPECT_TRUE(script.shows(kNoResults));
  EXPECT_EQ(CCALCREIN.node_count + CCALCREIN.region_count + CCALCREIN.support_count +
                CCALCREIN.column_bottom_count + CCALCREIN.band_count,
            0);
  EXPECT_EQ(CCALCUNIT.unit_count, 2) << "the unit data keep what they held";
  EXPECT_EQ(CCALCREIN.method, 1);
}

// The sample file as written, then one statement's text changed.
TEST_F(CalcReinFile, DamagedFilesAreRefusedWholeWithMessageNine) {
  fill_sample();
  WRITE_CALCREIN();
  const std::string good = read_file();
  auto lines_of = [](const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    // Empty lines are kept as empty strings, so indexes match the lines of the file.
    for (std::string l; std::getline(s, l);) lines.push_back(l);
    return lines;
  };
  // Puts back the first upto lines, each with its newline; a smaller upto cuts the file short.
  auto join = [](const std::vector<std::string>& lines, std::size_t upto) {
    std::string t;
    for (std::size_t i = 0; i < upto && i < lines.size(); ++i) t += lines[i] + "\n";
    return t;
  };
  const std::vector<std::string> lines = lines_of(good);
  // Lines of the sample as written: 0 method, 1 grades, 2 node count, 3.. nodes; find the others.
  auto line_starting = [&](const std::string& head, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
      if (lines[i].rfind(head, 0) == 0) return i;
    return lines.size();
  };
  // Works on a copy, so each case differs from the good text in one line only.
  auto replaced = [&](std::size_t at, const std::string& with) {
    std::vector<std::string> l = lines;
    l[at] = with;
    return join(l, l.size());
  };
  const std::size_t region_count_line = line_starting(" 2", 3);  // the live-region count follows the nodes
  // The region cases count characters. The first region begins " 4 1 2 3 4", so substr(2) drops
  // its count and substr(10) its count and four corners. The range " 5 4" would end at entry 8 of
  // a list of 7.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"node count above 5000", replaced(2, " 5001")},
      {"negative node count", replaced(2, " -1")},
      {"region count above 100", replaced(region_count_line, " 101")},
      {"a region of 201 corners", replaced(region_count_line + 1, " 201" + lines[region_count_line + 1].substr(2))},
      {"a region corner names node 7 of 6", replaced(region_count_line + 1, " 4 1 2 3 7" + lines[region_count_line + 1].substr(10))},
      {"a 2-byte field past 32767", replaced(region_count_line + 1, " 4 1 2 3 40000" + lines[region_count_line + 1].substr(10))},
      {"a real where an integer stands", replaced(0, " 1.5 2")},
      {"the file ends in the supports", join(lines, region_count_line + 15)},
      {"the file ends before the unit ranges", join(lines, lines.size() - 1)},
      {"a unit range past the list", replaced(lines.size() - 1, " 5 4")},
      {"a unit-list node past 6000", replaced(lines.size() - 3, " 10 11 12 13 14 15 6001")},
      {"an empty file", ""},
  };
  for (const auto& c : cases) {
    // Refilled for each case, because the refused read before it left the counts at 0 and the
    // checks would then prove nothing.
    fill_sample();
    write_file(c.text);
    qmtest::ScriptedAnswers script;
    script.answer("msgbox ok");
    READ_CALCREIN();
    EXPECT_TRUE(script.shows(kNoResults)) << c.what;
    EXPECT_EQ(CCALCREIN.node_count + CCALCREIN.region_count + CCALCREIN.support_count +
                  CCALCREIN.column_bottom_count + CCALCREIN.band_count,
              0)
        << c.what;
    EXPECT_EQ(CCALCREIN.method, 1) << c.what << ": nothing half-read reaches the blocks";
    EXPECT_EQ(CCALCREIN.top_cover, 45) << c.what;
    EXPECT_EQ(CLAYREIN.concrete_grade, 35) << c.what;
    EXPECT_EQ(CCALCUNIT.unit_count, 2) << c.what;
    // This is the last value in the file. In the case with range " 5 4" it would become 4 if the
    // units were stored before the range was checked.
    EXPECT_EQ(CCALCUNIT.entry_count[1], 3) << c.what;
  }
  // The unchanged text reads: the cases fail for their change alone.
  write_file(good);
  qmtest::ScriptedAnswers script;
  READ_CALCREIN();
  EXPECT_FALSE(script.shows(kNoResults));
  // The last refused case left this count at 0, so the 2 comes from this read.
  EXPECT_EQ(CCALCREIN.region_count, 2);
}

TEST_F(CalcReinFile, AFailedWriteIsReportedAndTheOldFileSurvives) {
  write_file("old\n");
  // A directory already holding the temporary name makes opening a file there fail, so the write
  // stops before the old file is replaced.
  fs::create_directory("RAFTREIN.CAL.TMP");  // the temporary file cannot be made
  qmtest::ScriptedAnswers script;
  script.answer("msgbox ok");
  WRITE_CALCREIN();
  EXPECT_TRUE(script.shows("计算配筋文件无法写入")) << script.transcript();
  EXPECT_EQ(read_file(), "old\n");
}

TEST_F(CalcReinFile, RegionsAndBandsFillToTheEndBeforeAFreeSlotIsReused) {
  struct Store {
    const char* what;
    std::function<void(int32_t&)> take;
    // A reference to the live counter, so the test and the slot function work on the same value.
    int32_t& count;
    std::function<void(int32_t)> free_slot;
  } stores[] = {
      {"regions", GET_SAVEREGIONNO, CCALCREIN.region_count,
       [](int32_t i) { CCALCREIN.regions[i - 1].corner_count = 0; }},
      {"bands", GET_SAVEBANDNO, CCALCREIN.band_count, [](int32_t i) { CCALCREIN.bands[i - 1].words[1] = 0; }},
  };
  for (auto& s : stores) {
    qmtest::reset_module_and_host();
    // All 100 slots of both stores are marked as used, even those past the count. Getting 6 from a
    // count of 5 thus shows that the count decides, not a search for a free slot.
    for (int32_t i = 0; i < 100; ++i) {
      CCALCREIN.regions[i].corner_count = 3;
      CCALCREIN.bands[i].words[1] = 1;
    }
    s.count = 5;
    s.free_slot(2);
    int32_t n = 0;
    s.take(n);
    EXPECT_EQ(n, 6) << s.what << ": the end first, even with slot 2 free";
    s.count = 99;
    s.take(n);
    EXPECT_EQ(n, 100) << s.what;
    // This call gives 2 only because the one before raised the count from 99 to 100.
    s.take(n);
    EXPECT_EQ(n, 2) << s.what << ": at 100 the lowest free slot";
    // Slot 2 is marked as used again, so no free slot is left for the last call. It then returns 0
    // and leaves the count at 100.
    CCALCREIN.regions[1].corner_count = 3;
    CCALCREIN.bands[1].words[1] = 1;
    s.take(n);
    EXPECT_EQ(n, 0) << s.what << ": full";
    EXPECT_EQ(s.count, 100) << s.what;
  }
}

}  // namespace
