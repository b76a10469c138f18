// "Quillmar.TAB" and "Inquire.TAB": the bar schedule written and read back, files the reader must
// refuse, and a write that must not cost the old file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "blocks/reintable_block.h"
#include "fixtures/old_slab_files.h"
#include "fixtures/test_paths.h"
#include "platform/host/transcript.h"
#include "slabfile/schedule_files.h"

namespace {
namespace fs = std::filesystem;
using qm::CREINTABLE;

// Rows that differ in every word, so a row read into the wrong place shows.
void fill_schedule(int32_t rows) {
  // Words not assigned below keep their reset state, so two calls with the same count give the
  // same schedule.
  qm::reset_CREINTABLE();
  CREINTABLE.row_count = rows;
  // The whole store is filled whatever count is asked for, so rows past row_count hold values too.
  for (int32_t i = 1; i <= qm::kMaxReinTableRows; ++i) {
    auto& r = CREINTABLE.row(i);
    r.mark = static_cast<float>(i) + 0.1f;
    r.bar_count = 10 * i;
    r.diameter = 12 + i % 20;
    r.deducted[99] = -i;
    r.first_layout_count = i * 7;
  }
}

class ScheduleFiles : public ::testing::Test {
 protected:
  void SetUp() override { qm::reset_CREINTABLE(); }
  // CREINTABLE is global, and the last test leaves a row count of -1 in it; resetting on both
  // sides keeps that from reaching another test.
  void TearDown() override { qm::reset_CREINTABLE(); }
  qmtest::ScratchDir dir_;
  // The routines take a key and no folder, so their files land in the current directory. This must
  // follow dir_, whose path it is built from, as members are initialised in declaration order.
  qmtest::CurrentDir here_{dir_.path()};
};

// Key 1 selects Quillmar.TAB; keys 0 and 2 both select Inquire.TAB. The row counts include an
// empty schedule and 1000 rows.
TEST_F(ScheduleFiles, RowsComeBackFromTheFileTheirKeyNames) {
  struct Case {
    int32_t key;
    const char* file;
    int32_t rows;
  } const cases[] = {{1, "Quillmar.TAB", 3}, {0, "Inquire.TAB", 1}, {2, "Inquire.TAB", 1000}, {1, "Quillmar.TAB", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    fill_schedule(c.rows);
    // The expected rows are copied before the global is reset. At 480 bytes a row, 1000 rows take
    // 480,000 bytes, so the copy lives on the heap.
    auto written = std::make_unique<qm::ReinTableBlock>(CREINTABLE);
    int32_t key = c.key;
    qm::WRITE_REINTABLEDATA(key);
    ASSERT_TRUE(fs::exists(dir_ / c.file));
    // A count record and one record per row, each framed by two length words.
    EXPECT_EQ(fs::file_size(dir_ / c.file), 12u + 488u * static_cast<unsigned>(c.rows));
    // Without this reset the rows just written would still be in memory, and a read that did
    // nothing would pass.
    qm::reset_CREINTABLE();
    qm::READ_REINTABLEDATA(key);
    ASSERT_EQ(CREINTABLE.row_count, c.rows);
    for (int32_t i = 1; i <= c.rows; ++i)
      ASSERT_EQ(std::memcmp(&CREINTABLE.row(i), &written->row(i), sizeof(qm::REINTABLE_ROW)), 0) << i;
    // Two cases share each name; a file left behind would satisfy the next case's existence check.
    fs::remove(dir_ / c.file);
  }
}

TEST_F(ScheduleFiles, MissingFileGivesAnEmptySchedule) {
  fill_schedule(4);
  // Only Quillmar.TAB gets written, while the read with key 0 looks for Inquire.TAB. The count
  // must drop from 4 to 0 without a message.
  int32_t whole = 1, inquiry = 0;
  qm::WRITE_REINTABLEDATA(whole);
  qmp::TranscriptCapture transcript;
  qm::READ_REINTABLEDATA(inquiry);
  EXPECT_EQ(CREINTABLE.row_count, 0);
  EXPECT_FALSE(transcript.contains("message box"));
}

TEST_F(ScheduleFiles, DamagedFileLeavesAnEmptyScheduleAndSaysSo) {
  fill_schedule(3);
  int32_t key = 1;
  qm::WRITE_REINTABLEDATA(key);
  const auto good = qmtest::file_bytes(dir_ / "Quillmar.TAB");
  const auto records = qmtest::framed_records(dir_ / "Quillmar.TAB");
  // One count record and three rows.
  ASSERT_EQ(records.size(), 4u);
  struct Case {
    const char* what;
    // Edits the file's bytes in place. The count sits at byte 4, after the first record's leading
    // length word.
    std::function<void(std::vector<uint8_t>&)> damage;
  } const cases[] = {
      {"count above 1000", [](std::vector<uint8_t>& b) { int32_t v = 1001; std::memcpy(b.data() + 4, &v, 4); }},
      {"negative count", [](std::vector<uint8_t>& b) { int32_t v = -1; std::memcpy(b.data() + 4, &v, 4); }},
      {"fewer rows than the count", [](std::vector<uint8_t>& b) { int32_t v = 4; std::memcpy(b.data() + 4, &v, 4); }},
      {"cut inside a row", [&](std::vector<uint8_t>& b) { b.resize(records[2].offset + 100); }},
      {"short row", [&](std::vector<uint8_t>& b) {
         // The last row with 4 bytes fewer and agreeing markers.
         uint32_t shorter = 476;
         // The last record starts at 12 + 2 x 488 = 988, so this cuts the file to 1468 bytes,
         // dropping the old closing marker. The new one makes it 1472, against 1476 for the good
         // file.
         b.resize(records[3].offset + 4 + shorter);
         std::memcpy(b.data() + records[3].offset, &shorter, 4);
         b.insert(b.end(), reinterpret_cast<uint8_t*>(&shorter), reinterpret_cast<uint8_t*>(&shorter) + 4);
       }},
      {"empty file", [](std::vector<uint8_t>& b) { b.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case damages a fresh copy, so damages do not add up.
    auto bytes = good;
    c.damage(bytes);
    qmtest::put_file_bytes(dir_ / "Quillmar.TAB", bytes);
    fill_schedule(2);
    auto before = std::make_unique<qm::ReinTableBlock>(CREINTABLE);
    qmp::TranscriptCapture transcript;
    qm::READ_REINTABLEDATA(key);
    EXPECT_EQ(CREINTABLE.row_count, 0);
    // Only the count goes to 0; the rows in memory keep the bytes they had before the read.
    EXPECT_EQ(std::memcmp(CREINTABLE.rows, before->rows, sizeof before->rows), 0);
    EXPECT_TRUE(transcript.contains("message box")) << transcript.text();
    EXPECT_TRUE(transcript.contains("钢筋表文件")) << transcript.text();
  }
}

TEST_F(ScheduleFiles, FailedWriteKeepsTheOldFile) {
  fill_schedule(2);
  int32_t key = 1;
  qm::WRITE_REINTABLEDATA(key);
  const auto old = qmtest::file_bytes(dir_ / "Quillmar.TAB");
  // The temporary file's name is taken by a folder, so the new file cannot be made.
  fs::create_directory(dir_ / "Quillmar.TAB.TMP");
  // Five rows would make 2452 bytes against the old file's 988, so a replaced file could not
  // compare equal.
  fill_schedule(5);
  qmp::TranscriptCapture transcript;
  qm::WRITE_REINTABLEDATA(key);
  EXPECT_TRUE(transcript.contains("钢筋表文件无法写入")) << transcript.text();
  EXPECT_EQ(qmtest::file_bytes(dir_ / "Quillmar.TAB"), old);
  EXPECT_TRUE(fs::is_directory(dir_ / "Quillmar.TAB.TMP"));
}

TEST_F(ScheduleFiles, CountOutsideTheStoreIsNotWritten) {
  fill_schedule(2);
  int32_t key = 0;
  qm::WRITE_REINTABLEDATA(key);
  const auto old = qmtest::file_bytes(dir_ / "Inquire.TAB");
  // One past the largest count and one below 0, set directly on the global; each must leave the
  // two-row file written above unchanged.
  for (int32_t count : {qm::kMaxReinTableRows + 1, -1}) {
    SCOPED_TRACE(count);
    CREINTABLE.row_count = count;
    qmp::TranscriptCapture transcript;
    qm::WRITE_REINTABLEDATA(key);
    EXPECT_TRUE(transcript.contains("钢筋表的行数超界")) << transcript.text();
    EXPECT_EQ(qmtest::file_bytes(dir_ / "Inquire.TAB"), old);
  }
}

}  // namespace
