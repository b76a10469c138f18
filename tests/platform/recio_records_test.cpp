// Unformatted sequential records (4-byte length markers around each record) and direct-access
// records of 4 bytes: round trips, and damaged files that must give a status, never a crash.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "fixtures/test_paths.h"
#include "platform/recio/recio.h"

namespace {
namespace rio = qmp::recio;

// Writes records through numbered recio units, closes them, then reopens the files and compares
// what comes back, in a scratch directory that is also the current one. The helpers go round the
// library: they read a file's raw bytes to check its layout, or write damaged bytes for the
// library to read. Sequential records carry a length marker before and after the data, direct ones
// are found by number alone, and a plain binary stream has neither. Calls answer with a status
// code, which is what most tests compare.
std::vector<std::uint8_t> file_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Truncates first, so a shorter damaged case keeps no bytes of the case before it.
void put_bytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
// Lowest byte first, whatever the machine's own order: 8 becomes 8, 0, 0, 0.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

rio::OpenSpec unformatted(rio::FileStatus status) {
  rio::OpenSpec spec;
  spec.status = status;
  spec.form = rio::Form::Unformatted;
  return spec;
}
// With 4-byte records, record n starts at byte (n - 1) * 4, so record 6 starts at byte 20.
rio::OpenSpec direct4(rio::FileStatus status) {
  rio::OpenSpec spec;
  spec.status = status;
  spec.form = rio::Form::Binary;
  spec.access = rio::Access::Direct;
  spec.record_length = 4;
  return spec;
}

class RecioRecords : public ::testing::Test {
 protected:
  qmtest::ScratchDir dir;
  qmtest::CurrentDir cwd{dir.path()};
  // A failed ASSERT leaves its test before the close. Closing here frees the unit numbers for the
  // next test, and does so before the members give up the directory.
  void TearDown() override { rio::close_all(); }
};

TEST_F(RecioRecords, MixedRecordsRoundTripWithMarkersAroundEach) {
  const std::int32_t format = -200805;
  const std::int16_t shorts[3] = {1, -2, 32767};
  const float reals[2] = {1.5f, -1234.25f};
  const char text[5] = {'A', 'B', ' ', 'C', 'D'};
  ASSERT_EQ(rio::open(7, "A-WQRAFT1.REI", unformatted(rio::FileStatus::Unknown)), rio::kOk);
  ASSERT_EQ(rio::write_record(7, {rio::from(format)}), rio::kOk);
  ASSERT_EQ(rio::write_record(7, {rio::from(shorts, 3), rio::from(reals, 2), rio::from(text, 5)}), rio::kOk);
  ASSERT_EQ(rio::write_record(7, {}), rio::kOk);  // an empty record is legal
  ASSERT_EQ(rio::close(7), rio::kOk);

  // Worked by hand: 4+4+4, then 4 + (6+8+5) + 4, then 4+0+4.
  auto bytes = file_bytes(dir / "A-WQRAFT1.REI");
  ASSERT_EQ(bytes.size(), 12u + 27u + 8u);
  EXPECT_EQ(bytes[0], 4);
  // The second record starts at byte 12, its data at 16 and its tail marker at 12 + 4 + 19 = 35.
  // Only the low byte of each marker is looked at.
  EXPECT_EQ(bytes[12], 19);
  EXPECT_EQ(bytes[12 + 4 + 19], 19);

  // Reopened in lower case: the name is matched without regard to case.
  ASSERT_EQ(rio::open(7, "a-wqraft1.rei", unformatted(rio::FileStatus::Old)), rio::kOk);
  std::int32_t f = 0;
  std::int16_t s[3] = {};
  float r[2] = {};
  char t[5] = {};
  ASSERT_EQ(rio::read_record(7, {rio::into(f)}), rio::kOk);
  EXPECT_EQ(f, format);
  ASSERT_EQ(rio::read_record(7, {rio::into(s, 3), rio::into(r, 2), rio::into(t, 5)}), rio::kOk);
  EXPECT_EQ(std::memcmp(s, shorts, sizeof s), 0);
  EXPECT_EQ(std::memcmp(r, reals, sizeof r), 0);
  EXPECT_EQ(std::memcmp(t, text, sizeof t), 0);
  // Starts with one byte, so finding it empty shows that the read resized the vector.
  std::vector<std::uint8_t> empty{1};
  ASSERT_EQ(rio::read_record(7, empty), rio::kOk);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(rio::read_record(7, {rio::into(f)}), rio::kEndOfFile);
}

TEST_F(RecioRecords, AShortReadSkipsTheRestAndALongReadIsEndOfRecord) {
  const std::int32_t words[4] = {1, 2, 3, 4};
  ASSERT_EQ(rio::open(8, "T.BIN", unformatted(rio::FileStatus::Replace)), rio::kOk);
  ASSERT_EQ(rio::write_record(8, {rio::from(words, 4)}), rio::kOk);
  // The value 4 is written before 3, so reading 3 at the end proves that the third record was
  // reached and not the second again.
  ASSERT_EQ(rio::write_record(8, {rio::from(words[3])}), rio::kOk);
  ASSERT_EQ(rio::write_record(8, {rio::from(words[2])}), rio::kOk);
  rio::close(8);
  ASSERT_EQ(rio::open(8, "T.BIN", unformatted(rio::FileStatus::Old)), rio::kOk);
  std::int32_t a = 0, b[2] = {-5, -5}, c = 0;
  EXPECT_EQ(rio::read_record(8, {rio::into(a)}), rio::kOk);
  EXPECT_EQ(a, 1);
  // The second record holds 4 bytes and 8 are asked for.
  EXPECT_EQ(rio::read_record(8, {rio::into(b, 2)}), rio::kEndOfRecord);
  EXPECT_EQ(b[0], -5) << "nothing is copied from a record too short for the read";
  EXPECT_EQ(rio::read_record(8, {rio::into(c)}), rio::kOk) << "the short record was passed";
  EXPECT_EQ(c, 3);
}

TEST_F(RecioRecords, WritingOverAnOldFileDropsItsTail) {
  const std::int32_t v[3] = {9, 8, 7};
  ASSERT_EQ(rio::open(9, "Quillmar.TAB", unformatted(rio::FileStatus::Unknown)), rio::kOk);
  for (auto x : v) rio::write_record(9, {rio::from(x)});
  rio::close(9);
  // Opening does not empty the file; the write does the cutting. Three records of 4 + 4 + 4 bytes
  // made 36, and after one new record 12 remain.
  ASSERT_EQ(rio::open(9, "QUILLMAR.TAB", unformatted(rio::FileStatus::Unknown)), rio::kOk);
  rio::write_record(9, {rio::from(v[2])});
  rio::close(9);
  EXPECT_EQ(rio::file_size("Quillmar.TAB"), 12);
}

// Records go through buffers on both sides: many small ones and some larger than a buffer, read
// back by items and whole, the size known by name in the middle of the writing, and a write after
// reads that drops the rest of an old file.
TEST_F(RecioRecords, ManySmallRecordsAndLargeOnesComeBackAsWritten) {
  auto record = [](int k) {
    // Multiples of 997 give records of over 300000 bytes, 60 of them in the run. The others hold 0
    // to 48 bytes, so empty records are mixed in as well.
    const size_t n = k % 997 == 0 ? 300000 + k : static_cast<size_t>(k % 13) * 4;
    std::vector<std::uint8_t> r(n);
    // Neighbouring records differ by 31 in each shared byte, so a record read out of place does
    // not compare equal.
    for (size_t i = 0; i < n; ++i) r[i] = static_cast<std::uint8_t>(k * 31 + i);
    return r;
  };
  constexpr int kRecords = 60000;
  ASSERT_EQ(rio::open(7, "MANY.REI", unformatted(rio::FileStatus::Unknown)), rio::kOk);
  std::int64_t bytes = 0;
  for (int k = 1; k <= kRecords; ++k) {
    const auto r = record(k);
    ASSERT_EQ(rio::write_record(7, {rio::ConstBytes{r.data(), r.size()}}), rio::kOk) << k;
    // The 8 is for the two markers.
    bytes += static_cast<std::int64_t>(r.size()) + 8;
    if (k == kRecords / 2) {
      // The file is still open for writing, so both answers must count records that are still in a
      // buffer.
      EXPECT_EQ(rio::file_size("MANY.REI"), bytes);
      EXPECT_EQ(rio::inquire_unit(7).size, bytes);
    }
  }
  ASSERT_EQ(rio::close(7), rio::kOk);
  EXPECT_EQ(rio::file_size("MANY.REI"), bytes);

  ASSERT_EQ(rio::open(7, "MANY.REI", unformatted(rio::FileStatus::Old)), rio::kOk);
  std::vector<std::uint8_t> got;
  for (int k = 1; k <= kRecords; ++k) {
    const auto want = record(k);
    // Every third record is read whole into a vector that still has the previous record's size, so
    // the read must set the size itself. The rest are read into a buffer of exactly the right
    // length.
    if (k % 3 == 0) {
      ASSERT_EQ(rio::read_record(7, got), rio::kOk) << k;
    } else {
      got.assign(want.size(), 0);
      ASSERT_EQ(rio::read_record(7, {rio::Bytes{got.data(), got.size()}}), rio::kOk) << k;
    }
    ASSERT_EQ(got, want) << k;
  }
  EXPECT_EQ(rio::read_record(7, got), rio::kEndOfFile);
  rio::close(7);

  // Two records read, then one written: the old file ends with it.
  ASSERT_EQ(rio::open(7, "MANY.REI", unformatted(rio::FileStatus::Unknown)), rio::kOk);
  ASSERT_EQ(rio::read_record(7, got), rio::kOk);
  ASSERT_EQ(rio::read_record(7, got), rio::kOk);
  const std::int32_t last = 77;
  ASSERT_EQ(rio::write_record(7, {rio::from(last)}), rio::kOk);
  ASSERT_EQ(rio::close(7), rio::kOk);
  // Records 1 and 2 hold 4 and 8 bytes, their markers take 16, and the new record takes 12: 40
  // bytes in all.
  EXPECT_EQ(rio::file_size("MANY.REI"), static_cast<std::int64_t>(record(1).size() + record(2).size()) + 16 + 12);
}

// A write the system refuses is answered, by the write that hands the records over or at the
// latest by the close, never taken as done: here the file size limit of the process refuses it.
TEST_F(RecioRecords, AWriteTheSystemRefusesIsAnsweredByTheCloseAtTheLatest) {
  struct rlimit was {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  struct rlimit small = was;
  // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
  // again. A record takes 16 bytes on disk, so 4096 of them fit in 64 KiB and both cases go well
  // beyond that.
  small.rlim_cur = 64 * 1024;
  // By default this signal ends the process. Ignored, it lets the write fail with an error that
  // the library can report.
  auto* previous = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  struct Case {
    const char* what;
    int records;
  } const cases[] = {{"refused while writing", 20000}, {"refused at the close", 12000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(rio::open(7, "BIG.REI", unformatted(rio::FileStatus::Unknown)), rio::kOk);
    const std::int32_t words[2] = {1, 2};
    int status = rio::kOk;
    for (int k = 0; k < c.records && status == rio::kOk; ++k) status = rio::write_record(7, {rio::from(words, 2)});
    const int closed = rio::close(7);
    // Buffering decides which call meets the refusal, so either may report it, but not neither.
    EXPECT_TRUE(status == rio::kIoError || closed == rio::kIoError);
    rio::remove_file("BIG.REI");
  }
  setrlimit(RLIMIT_FSIZE, &was);
  signal(SIGXFSZ, previous);
}

TEST_F(RecioRecords, DamagedFilesGiveAStatusAndLeaveTheUnitClosable) {
  // A whole record of 16 bytes: marker 8, the values 11 and 22, marker 8. The cases cut it at 10
  // bytes, inside the data, or at 14, inside the tail marker, or change the tail at byte 12.
  auto good = [] {
    std::vector<std::uint8_t> b;
    put_u32(b, 8);
    put_u32(b, 11);
    put_u32(b, 22);
    put_u32(b, 8);
    return b;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    // The status expected from the first read. A claimed length is checked against what the file
    // holds: 0x7fffffff asks for 2147483647 bytes of an 8-byte file.
    int first;
  } cases[] = {
      {"zero bytes", {}, rio::kEndOfFile},
      {"cut in the head marker", {8, 0}, rio::kDamaged},
      {"cut inside the record", [&] { auto b = good(); b.resize(10); return b; }(), rio::kDamaged},
      {"cut in the tail marker", [&] { auto b = good(); b.resize(14); return b; }(), rio::kDamaged},
      {"markers disagree", [&] { auto b = good(); b[12] = 9; return b; }(), rio::kDamaged},
      {"2 GiB claimed", [] { std::vector<std::uint8_t> b; put_u32(b, 0x7fffffffu); put_u32(b, 1); return b; }(), rio::kDamaged},
      {"sign bit set", [] { std::vector<std::uint8_t> b; put_u32(b, 0xfffffff8u); put_u32(b, 1); return b; }(), rio::kDamaged},
      {"whole record", good(), rio::kOk},
  };
  for (const auto& c : cases) {
    put_bytes(dir / "D.REI", c.bytes);
    ASSERT_EQ(rio::open(5, "D.REI", unformatted(rio::FileStatus::Old)), rio::kOk) << c.what;
    std::int32_t w[2] = {0, 0};
    EXPECT_EQ(rio::read_record(5, {rio::into(w, 2)}), c.first) << c.what;
    // A damaged record must leave w untouched. Where only the markers disagree the data is intact,
    // so the tail has to be checked before anything is handed over.
    if (c.first == rio::kOk) EXPECT_EQ(w[1], 22);
    else EXPECT_EQ(w[0], 0) << c.what;
    EXPECT_EQ(rio::read_record(5, {rio::into(w, 2)}), rio::kEndOfFile) << c.what << ": nothing more after it";
    EXPECT_EQ(rio::close(5), rio::kOk) << c.what;
  }
}

TEST_F(RecioRecords, BinarySequentialIsAPlainStream) {
  rio::OpenSpec spec = unformatted(rio::FileStatus::Replace);
  spec.form = rio::Form::Binary;
  const std::int16_t v[3] = {1, 2, 3};
  ASSERT_EQ(rio::open(6, "S.BIN", spec), rio::kOk);
  rio::write_record(6, {rio::from(v, 3)});
  rio::close(6);
  // Three 2-byte values and no markers; as an unformatted record they would take 14 bytes.
  EXPECT_EQ(rio::file_size("S.BIN"), 6);
  spec.status = rio::FileStatus::Old;
  ASSERT_EQ(rio::open(6, "S.BIN", spec), rio::kOk);
  std::int16_t a[2] = {}, b[2] = {};
  EXPECT_EQ(rio::read_record(6, {rio::into(a, 2)}), rio::kOk);
  EXPECT_EQ(a[1], 2);
  // Two bytes are left and four are wanted: a stream has no records to fall short of, so this is
  // the end of the file.
  EXPECT_EQ(rio::read_record(6, {rio::into(b, 2)}), rio::kEndOfFile);
}

TEST_F(RecioRecords, DirectRecordsRoundTripAndStatementsSpanRecordsWithPadding) {
  ASSERT_EQ(rio::open(914, "wqdat.wq", direct4(rio::FileStatus::Replace)), rio::kOk);
  const char header[20] = "HEADER TEXT OF 20 B";
  const std::int32_t count = 3;
  const std::int16_t list[3] = {-1, 2, 7};
  EXPECT_EQ(rio::write_direct(914, 1, {rio::from(header, 20)}), rio::kOk);
  // The 20 bytes of the header fill records 1 to 5.
  EXPECT_EQ(rio::next_record(914), 6);
  // i32 count and three i16: 10 bytes, so 3 records and 2 bytes of padding.
  EXPECT_EQ(rio::write_direct(914, 6, {rio::from(count), rio::from(list, 3)}), rio::kOk);
  EXPECT_EQ(rio::next_record(914), 9);
  EXPECT_EQ(rio::write_direct(914, 9, {rio::from(count)}), rio::kOk);
  // Records 10 and 11 are skipped, yet the file must reach the end of record 12, which is 48
  // bytes.
  EXPECT_EQ(rio::write_direct(914, 12, {}), rio::kOk) << "a statement of no bytes still takes a record";
  EXPECT_EQ(rio::next_record(914), 13);
  rio::close(914);
  EXPECT_EQ(rio::file_size("wqdat.wq"), 48);
  auto bytes = file_bytes(dir / "wqdat.wq");
  // The statement starts at byte 20 and its 10 bytes end at 29, so bytes 30 and 31 are the
  // padding.
  EXPECT_EQ(bytes[30], 0);
  EXPECT_EQ(bytes[31], 0);

  ASSERT_EQ(rio::open(3, "WQDAT.WQ", direct4(rio::FileStatus::Old)), rio::kOk);
  char h[20] = {};
  std::int32_t n = 0, m = 0;
  std::int16_t l[3] = {};
  ASSERT_EQ(rio::read_direct(3, 1, {rio::into(h, 20)}), rio::kOk);
  EXPECT_EQ(std::memcmp(h, header, 20), 0);
  // Reading moves the next record on just as writing does: 20 bytes read from record 1 lead to 6.
  ASSERT_EQ(rio::read_direct(3, rio::next_record(3), {rio::into(n), rio::into(l, 3)}), rio::kOk);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(l[2], 7);
  EXPECT_EQ(rio::next_record(3), 9);
  ASSERT_EQ(rio::read_direct(3, 9, {rio::into(m)}), rio::kOk);
  EXPECT_EQ(m, 3);
  std::int32_t past = 99;
  // Record 13 would start at byte 48, exactly the end, so nothing is there to read. Record 12
  // below has 4 of the 8 bytes wanted, which counts as damage, and neither read touches its
  // target.
  EXPECT_EQ(rio::read_direct(3, 13, {rio::into(past)}), rio::kEndOfFile);
  std::int32_t across[2] = {99, 99};
  EXPECT_EQ(rio::read_direct(3, 12, {rio::into(across, 2)}), rio::kDamaged) << "cut off by the end";
  EXPECT_EQ(past, 99);
  EXPECT_EQ(across[0], 99);
}

TEST_F(RecioRecords, AShortDirectWriteKeepsTheOtherBytesOfItsRecord) {
  ASSERT_EQ(rio::open(914, "EF_DATA.ef", direct4(rio::FileStatus::Replace)), rio::kOk);
  const std::uint8_t word[4] = {1, 2, 3, 4};
  const std::uint8_t tail[2] = {9, 9};
  rio::write_direct(914, 2, {rio::from(word, 4)});
  // Two bytes over a full record replace only its first half. Zeros appear as padding only where
  // nothing was written before.
  rio::write_direct(914, 2, {rio::from(tail, 2)});
  std::uint8_t back[4] = {};
  ASSERT_EQ(rio::read_direct(914, 2, {rio::into(back, 4)}), rio::kOk);
  EXPECT_EQ(back[0], 9);
  EXPECT_EQ(back[1], 9);
  EXPECT_EQ(back[2], 3);
  EXPECT_EQ(back[3], 4);
  // Preset to 7 so that the zero must come from the read.
  std::uint8_t first[4] = {7, 7, 7, 7};
  ASSERT_EQ(rio::read_direct(914, 1, {rio::into(first, 4)}), rio::kOk);
  EXPECT_EQ(first[0], 0) << "a record never written reads as zeros";
}

}  // namespace
