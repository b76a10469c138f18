// The slab data file through the module's routines: a slab saved and read back, older files read
// over a loaded slab, damaged files refused without touching it, failed saves that keep the old file,
// and the old files set aside when a new slab is formed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <unistd.h>

#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "core/slab_read.h"
#include "fixtures/module_reset.h"
#include "fixtures/old_slab_files.h"
#include "fixtures/test_paths.h"
#include "platform/host/graphics.h"
#include "platform/host/host_blocks.h"
#include "platform/host/transcript.h"
#include "slabfile/schedule_files.h"
#include "slabfile/slab_file.h"
#include "slabfile/slab_file_blocks.h"

namespace {
namespace fs = std::filesystem;
namespace sf = qm::slab_file;
using namespace qm;

constexpr const char* kSlabFile = "A-WQRAFT1.REI";

void name_slab_file(const char* name) {
  NameField& f = CFILENAMES.slab_data;
  std::memset(f.text, ' ', sizeof f.text);
  std::memcpy(f.text, name, std::strlen(name));
  f.length = static_cast<int32_t>(std::strlen(name));
}

// Every block the file reaches, as bytes, to tell whether a refused read touched anything.
std::vector<uint8_t> blocks_bytes() {
  std::vector<uint8_t> all;
  auto add = [&](const auto& block) {
    auto* p = reinterpret_cast<const uint8_t*>(&block);
    all.insert(all.end(), p, p + sizeof block);
  };
  add(CNETDATA), add(CREINSITE), add(CMOTHERREIN), add(CLAYREIN), add(CEDITSTACK), add(qmp::CXY_HV_FDT);
  add(CREINPARA), add(CLAPPARA), add(CREINLIB), add(CDRAWPARA), add(CWORKDRAW), add(CSECTION);
  add(CMADENG), add(CBANDLABEL), add(CCALCREIN), add(CRAFT), add(CIRAFT);
  return all;
}

// Whether the blocks still hold BYTES (as blocks_bytes() gave them), compared in place.
bool blocks_hold(const std::vector<uint8_t>& bytes) {
  std::size_t at = 0;
  bool same = true;
  auto check = [&](const auto& block) {
    same = same && at + sizeof block <= bytes.size() && std::memcmp(&block, bytes.data() + at, sizeof block) == 0;
    at += sizeof block;
  };
  check(CNETDATA), check(CREINSITE), check(CMOTHERREIN), check(CLAYREIN), check(CEDITSTACK), check(qmp::CXY_HV_FDT);
  check(CREINPARA), check(CLAPPARA), check(CREINLIB), check(CDRAWPARA), check(CWORKDRAW), check(CSECTION);
  check(CMADENG), check(CBANDLABEL), check(CCALCREIN), check(CRAFT), check(CIRAFT);
  return same && at == bytes.size();
}

class SlabFile : public ::testing::Test {
 protected:
  void SetUp() override {
    qmtest::reset_module_and_host();
    name_slab_file(kSlabFile);
    // The sample slab, loaded into the blocks.
    sf::commit(*qmtest::sample_slab());
  }
  void TearDown() override { qmtest::reset_module_and_host(); }
  qmtest::ScratchDir dir_;
  qmtest::CurrentDir here_{dir_.path()};
};

TEST_F(SlabFile, SavedSlabComesBackWithItsBarsRenumberedAndGroupsIntact) {
  // Each group's bars and representative bar before the save, by their stored bytes.
  auto bars_before = std::make_unique<ReinSiteBlock>(CREINSITE);
  CNETDATA.line(3).origin = kOriginUnsaved;
  // Group 1's representative piece lies on its second listed start line and its only end line.
  MOTHER_RECORD& g1 = CMOTHERREIN.group(1);
  g1.start_count = 2;
  g1.start_lines[0] = 2;
  g1.start_lines[1] = 4;
  g1.start_line = 4;
  g1.end_count = 1;
  g1.end_lines[0] = 3;
  g1.end_line = 3;
  WRITE_QUILLMARREIN_DATA();
  ASSERT_TRUE(fs::exists(dir_ / kSlabFile));
  EXPECT_TRUE(LAST_SLAB_WRITE_OK());
  EXPECT_FALSE(fs::exists(dir_ / (std::string(kSlabFile) + ".TMP")));
  // Saving changed memory in two ways only: the -2 origin, and group 3, which no bar names.
  EXPECT_EQ(CNETDATA.line(3).origin, 0);
  EXPECT_EQ(CMOTHERREIN.group(3).in_use, 0);
  EXPECT_EQ(CMOTHERREIN.group(1).in_use, 1);

  qmtest::reset_module_and_host();
  name_slab_file(kSlabFile);
  READ_QUILLMARREIN_DATA();

  ASSERT_EQ(CREINSITE.count, 3);
  const int old_slot[] = {1, 3, 5};
  for (int k = 1; k <= 3; ++k) {
    const REIN_RECORD& was = bars_before->bar(old_slot[k - 1]);
    EXPECT_EQ(std::memcmp(&CREINSITE.bar(k), &was, 250), 0) << k;
    EXPECT_EQ(CREINSITE.bar(k).group, was.group) << k;
  }
  // The groups name their own bars still: group 1 bars 1 and 2 (were 1 and 3), group 2 bar 3 (was 5).
  EXPECT_EQ(CMOTHERREIN.count, 3);
  EXPECT_EQ(CREINSITE.bar(2).group, 1);
  EXPECT_EQ(CREINSITE.bar(3).group, 2);
  // Representative bars 3 and -5 are now 2 and 3, with the sign every read flips.
  EXPECT_EQ(CMOTHERREIN.group(1).drawing_bar, -2);
  EXPECT_EQ(CMOTHERREIN.group(2).drawing_bar, 3);
  const MOTHER_RECORD& back = CMOTHERREIN.group(1);
  EXPECT_EQ(back.start_count, 2);
  EXPECT_EQ(back.start_lines[0], 2);
  EXPECT_EQ(back.start_lines[1], 4);
  EXPECT_EQ(back.start_line, 4) << "the representative start line is kept beside the list";
  EXPECT_EQ(back.end_count, 1);
  EXPECT_EQ(back.end_lines[0], 3);
  EXPECT_EQ(back.end_line, 3);
  EXPECT_EQ(CNETDATA.netline_count, 4);
  EXPECT_EQ(CNETDATA.line(3).origin, 0);
  EXPECT_EQ(CNETDATA.node_count, 6);
  EXPECT_EQ(qmp::CXY_HV_FDT.xy[5][1], 2500.5f);
  EXPECT_EQ(CNETDATA.block_count, 2);
  EXPECT_EQ(CNETDATA.block(2).thickness, 600);
  EXPECT_EQ(CMADENG.count, 2);
  EXPECT_EQ(CSECTION.count, 2);
  EXPECT_EQ(CBANDLABEL.count, 2);
  EXPECT_EQ(CREINLIB.combinations[1], 250200);
  EXPECT_EQ(CDRAWPARA.section_bar_option, 3);
  EXPECT_EQ(CSECTION.formwork_only, 1);
  EXPECT_EQ(CCALCREIN.method, 2);
  EXPECT_EQ(CLAYREIN.concrete_grade, 35);
  EXPECT_EQ(CREINPARA.seismic_class, 3);
  EXPECT_EQ(CLAYREIN.direction_sign, 1);
  EXPECT_EQ(CNETDATA.computed_region_word, 0);

}

TEST_F(SlabFile, SettingsRecordHoldsItsFieldsInTheirOrder) {
  // Distinct values in every field the settings record reaches, set in the blocks themselves.
  for (int i = 0; i < kBarLayerCount; ++i) CREINPARA.layers[i].colour = 200 + i;
  CLAYREIN.region_direction = 1;
  CLAYREIN.saved_word1 = 2;
  CLAYREIN.saved_word2 = 3;
  CREINPARA.split_at_levels = 4;
  CLAPPARA.lap_class = 5;
  CLAYREIN.slab_depth = 6;
  CREINPARA.cover = 13;
  CLAYREIN.content_word = 14;
  CLAYREIN.check_table_mode = 15;
  CREINPARA.end_sizes_by_user = 16;
  CREINPARA.marks_by_user = 17;
  CLAYREIN.new_group_display_mode = 18;
  CREINPARA.locating_edges = 19;
  CSECTION.start_number = 20;
  CSECTION.placement = 21;
  CSECTION.fill_colour = 22;
  CLAYREIN.representative_choice = 25;
  for (int k = 0; k < 12; ++k) CLAYREIN.end_sizes[k] = 300 + k;
  WRITE_QUILLMARREIN_DATA();

  const auto bytes = qmtest::file_bytes(dir_ / kSlabFile);
  const auto records = qmtest::framed_records(dir_ / kSlabFile);
  ASSERT_GE(records.size(), 2u);
  ASSERT_EQ(records[1].length, 34u * 4u);
  int32_t word[35];  // word[k] is the record's k-th word, from 1
  std::memcpy(word + 1, bytes.data() + records[1].offset + 4, 34 * 4);
  // The colour words: top X bars and labels, bottom X bars and labels, middle X bars and labels, of
  // the layer records kept top X, top Y, middle X, middle Y, bottom X, bottom Y (bars, labels each).
  const int32_t expected[35] = {0,   1,   2,   3,   4,   5,   6,   200, 201, 208, 209, 204, 205, 13,  14, 15, 16, 17,
                                18,  19,  20,  21,  22,  0,   0,   25,  303, 304, 305, 306, 307, 308, 309, 310, 311};
  for (int k = 1; k <= 34; ++k) EXPECT_EQ(word[k], expected[k]) << "word " << k;
}

TEST_F(SlabFile, RestoreOverTheLiveSlabKeepsPicksOnTheirBars) {
  CLAYREIN.picked_bar_count = 2;
  CEDITSTACK.picked_first[0] = 5;  // bar 5, which comes back as bar 3
  CEDITSTACK.picked_second[0] = 0;
  CEDITSTACK.picked_first[1] = 2;  // bar group 2, whose number stays
  CEDITSTACK.picked_second[1] = 1;
  CEDITSTACK.deleted_bar_count = 2;
  CEDITSTACK.deleted_bars[0] = 4;  // a deleted bar: not saved, so it cannot come back
  CEDITSTACK.deleted_bars[1] = -3;
  WRITE_QUILLMARREIN_DATA();
  READ_QUILLMARREIN_DATA();
  ASSERT_EQ(CLAYREIN.picked_bar_count, 2);
  EXPECT_EQ(CEDITSTACK.picked_first[0], 3);
  EXPECT_EQ(CEDITSTACK.picked_first[1], 2);
  EXPECT_EQ(CEDITSTACK.picked_second[1], 1);
  ASSERT_EQ(CEDITSTACK.deleted_bar_count, 1);
  EXPECT_EQ(CEDITSTACK.deleted_bars[0], -3);
}

TEST_F(SlabFile, OlderFilesReadOverTheSlabWithTheirConversions) {
  struct Case {
    int32_t v;
    bool spans_afresh;
    bool beam_kinds_afresh;
    int32_t groups;
  } const cases[] = {
      {200311, true, true, 0},   {200410, true, true, 3},   {200501, true, true, 3},  {200504, true, true, 3},
      {200505, false, true, 3},  {200506, false, true, 3},  {200507, false, true, 3}, {200610, false, true, 3},
      {200611, false, false, 3}, {200804, false, false, 3}, {200805, false, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    auto slab = qmtest::sample_slab();
    slab->combinations[0] = c.v < 200611 ? 24100 : 120100;
    slab->bars[2].first_line = 5;  // above the file's 4 net lines
    for (int i = 0; i < 4; ++i) slab->lines[i].beam_kind = 9;  // no kind the rules give
    ASSERT_TRUE(qmtest::write_old_slab_file(dir_ / kSlabFile, *slab, c.v));
    sf::commit(*qmtest::sample_slab());
    CLAYREIN.offset_switch = 7;  // the span routine leaves it at 0
    qmp::TranscriptCapture transcript;
    READ_QUILLMARREIN_DATA();
    EXPECT_FALSE(transcript.contains("message box")) << transcript.text();
    EXPECT_EQ(CMOTHERREIN.count, c.groups);
    EXPECT_EQ(CREINSITE.count, 3);
    EXPECT_EQ(CREINSITE.bar(2).in_use, 0);
    EXPECT_EQ(CREINSITE.bar(1).group, c.v == 200311 ? 0 : 1);
    if (c.v >= 200501) {
      EXPECT_EQ(CREINLIB.combinations[0], 120100);
    }
    // Worked out afresh: the span routine ends with the offset switch at 0, and the beam kinds replace
    // the 9 that no rule gives.
    EXPECT_EQ(CLAYREIN.offset_switch != 7, c.spans_afresh);
    EXPECT_EQ(CNETDATA.line(2).beam_kind != 9, c.beam_kinds_afresh);
  }
}

TEST_F(SlabFile, DamagedFileLeavesTheSlabAsItWasAndSaysSo) {
  WRITE_QUILLMARREIN_DATA();
  const auto good = qmtest::file_bytes(dir_ / kSlabFile);
  const auto records = qmtest::framed_records(dir_ / kSlabFile);
  // A different slab is loaded when the damaged file is read over it.
  auto other = qmtest::sample_slab();
  other->bar_count = 4;
  other->netline_count = 3;
  other->settings[sf::kCover] = 55;
  sf::commit(*other);
  CEDITSTACK.deleted_bar_count = 1;
  CEDITSTACK.deleted_bars[0] = 2;
  const auto loaded = blocks_bytes();
  // Each refusal keeps its file under a name of its own: "NAME.BAD", then "NAME.BAD2", ...
  std::vector<std::pair<std::string, std::vector<uint8_t>>> kept;
  for (const auto& damage : qmtest::sample_slab_damages()) {
    SCOPED_TRACE(damage.what);
    auto bytes = good;
    damage.apply(bytes, records);
    qmtest::put_file_bytes(dir_ / kSlabFile, bytes);
    qmp::TranscriptCapture transcript;
    READ_QUILLMARREIN_DATA();
    EXPECT_TRUE(transcript.contains("message box")) << transcript.text();
    EXPECT_TRUE(transcript.contains(kSlabFile));
    ASSERT_TRUE(blocks_hold(loaded));
    EXPECT_TRUE(slab_file_refused());
    // The refused file is kept beside it, so that saving the slab later cannot cost it.
    std::string copy = std::string(kSlabFile) + ".BAD" + (kept.empty() ? "" : std::to_string(kept.size() + 1));
    EXPECT_TRUE(transcript.contains("原文件已另存为: " + copy)) << transcript.text();
    kept.emplace_back(copy, bytes);
    EXPECT_EQ(qmtest::file_bytes(dir_ / copy), bytes);
    EXPECT_EQ(qmtest::file_bytes(dir_ / kept.front().first), kept.front().second) << "the first copy is untouched";
  }
  // A good read, or a save, ends the refusal.
  qmtest::put_file_bytes(dir_ / kSlabFile, good);
  READ_QUILLMARREIN_DATA();
  EXPECT_FALSE(slab_file_refused());
}

TEST_F(SlabFile, MissingFileChangesNothingAndShowsNothing) {
  const auto loaded = blocks_bytes();
  qmp::TranscriptCapture transcript;
  READ_QUILLMARREIN_DATA();
  EXPECT_TRUE(blocks_bytes() == loaded);
  EXPECT_TRUE(transcript.lines().empty()) << transcript.text();
}

TEST_F(SlabFile, FailedSaveIsReportedAndKeepsTheOldFile) {
  WRITE_QUILLMARREIN_DATA();
  const auto old = qmtest::file_bytes(dir_ / kSlabFile);
  CREINSITE.bar(1).diameter = 32;  // work since the last save
  struct Case {
    const char* what;
    std::function<bool()> block_the_write;  // false when this machine cannot set the case up
    std::function<void()> undo;
  } const cases[] = {
      {"temporary name taken by a folder",
       [&] { return fs::create_directory(dir_ / (std::string(kSlabFile) + ".TMP")); },
       [&] { fs::remove(dir_ / (std::string(kSlabFile) + ".TMP")); }},
      {"read-only folder",
       [&] {
         fs::permissions(dir_.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
         // The super-user writes into read-only folders all the same.
         return access((dir_.path() / ".").c_str(), W_OK) != 0;
       },
       [&] { fs::permissions(dir_.path(), fs::perms::owner_write, fs::perm_options::add); }},
      // A start-up that stopped before the file names were made leaves the name blank.
      {"no slab data file name",
       [&] {
         name_slab_file("");
         return true;
       },
       [&] { name_slab_file(kSlabFile); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool blocked = c.block_the_write();
    if (blocked) {
      qmp::TranscriptCapture transcript;
      WRITE_QUILLMARREIN_DATA();
      // Without a name there is no slab begun to save, and the message says so.
      EXPECT_TRUE(transcript.contains(std::string(c.what) == "no slab data file name" ? "本筏板未开始配筋"
                                                                                     : "钢筋数据文件无法写入"))
          << transcript.text();
      EXPECT_EQ(qmtest::file_bytes(dir_ / kSlabFile), old);
      // The shut-down copies the working drawing over the host figure only after a real save.
      EXPECT_FALSE(LAST_SLAB_WRITE_OK());
    }
    c.undo();
    if (!blocked) std::cout << "skipped on this machine: " << c.what << "\n";
  }
}

TEST_F(SlabFile, NewSlabDeletesTheScheduleAndKeepsTheOldSlabFileRenamedButNotTheInquiry) {
  struct Case {
    const char* what;
    std::vector<std::string> present;
    std::vector<std::string> after;
    const char* prompt;  // the prompt line's text, or null for none
  } const cases[] = {
      {"neither file", {"Inquire.TAB"}, {"Inquire.TAB"}, nullptr},
      {"both files", {"Quillmar.TAB", kSlabFile, "Inquire.TAB"}, {"A-WQRAFT1.REI.OLD", "Inquire.TAB"},
       "prompt: 原钢筋数据文件已改名保留为: A-WQRAFT1.REI.OLD"},
      // An earlier kept file is never written over.
      {"the slab file, kept once already", {kSlabFile, "A-WQRAFT1.REI.OLD", "a-wqraft1.rei.old2"},
       {"A-WQRAFT1.REI.OLD", "A-WQRAFT1.REI.OLD3", "a-wqraft1.rei.old2"},
       "prompt: 原钢筋数据文件已改名保留为: A-WQRAFT1.REI.OLD3"},
      {"only the schedule, named in another case", {"QUILLMAR.tab"}, {}, nullptr},
  };
  qmp::ScopedHeadlessGraphics graphics;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& name : c.present) qmtest::put_file_bytes(dir_ / name, {1, 2, 3});
    qmp::TranscriptCapture transcript;
    DEL_REINTABLE_FILE();
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir_.path())) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.after);
    EXPECT_EQ(transcript.contains("prompt: "), c.prompt != nullptr) << transcript.text();
    if (c.prompt) {
      EXPECT_TRUE(transcript.contains(c.prompt)) << transcript.text();
    }
    for (const auto& name : left) {
      EXPECT_EQ(qmtest::file_bytes(dir_ / name), (std::vector<uint8_t>{1, 2, 3})) << name;
      fs::remove(dir_ / name);
    }
  }
}

}  // namespace
