// The keyed analysis-result file: the layout the writer creates, every array and count written and
// read back, files written by hand from the format's tables, and the refusals with their messages.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <numeric>
#include <vector>

#include "fixtures/test_paths.h"
#include "model/result_file.h"
#include "platform/host/graphics.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"

namespace {
using qm::CEFINDEX;

// Raw records of a file, for checks and for files written by hand.
std::vector<std::int32_t> raw_records(const std::filesystem::path& p) {
  // Reads through a plain stream and not the record layer under test, so the layout checks are
  // independent of it. One record is one 4-byte word; a partial word at the end is dropped.
  std::ifstream in(p, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int32_t> words(bytes.size() / 4);
  std::memcpy(words.data(), bytes.data(), words.size() * 4);
  return words;
}
// Records are numbered from 1, as in the format. Because of at(), a record past the end of the
// file throws instead of reading stray memory.
std::int32_t record(const std::vector<std::int32_t>& raw, std::int64_t n) { return raw.at(static_cast<size_t>(n - 1)); }

// A file image built in memory. Records can be set in any order, gaps read as zero, and nothing
// reaches the disk before save().
class HandFile {
 public:
  void set(std::int64_t n, std::int32_t v) {
    if (words_.size() < static_cast<size_t>(n)) words_.resize(static_cast<size_t>(n), 0);
    words_[static_cast<size_t>(n - 1)] = v;
  }
  // Stores the real's bit pattern, which is how the format keeps a real in a 4-byte record.
  void set_real(std::int64_t n, float v) {
    std::int32_t w;
    std::memcpy(&w, &v, 4);
    set(n, w);
  }
  // Only lengthens the image. A length below the highest record already set changes nothing.
  void pad_to(std::int64_t records) {
    if (words_.size() < static_cast<size_t>(records)) words_.resize(static_cast<size_t>(records), 0);
  }
  // Truncates first, so a longer file left from an earlier case cannot lend its tail to this one.
  void save(const std::filesystem::path& p) const {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(words_.data()), static_cast<std::streamsize>(words_.size() * 4));
  }

 private:
  std::vector<std::int32_t> words_;
};

// Twenty characters padded with blanks, plus the terminator. Just the twenty are passed on and
// stored.
const char kResultName[21] = "SLAB RESULTS 2005   ";

class ResultFile : public ::testing::Test {
 protected:
  // The order of these members matters: cwd is built from dir, and on destruction the old current
  // folder comes back before the scratch folder goes.
  qmtest::ScratchDir dir;
  qmtest::CurrentDir cwd{dir.path()};
  qmp::TranscriptCapture transcript;

  // The messages go to the host's prompt line.
  void SetUp() override {
    qmp::install_headless_graphics();
    // Must come before the file name is set, because the name is kept inside CEFINDEX and clearing
    // it afterwards would wipe the name.
    std::memset(&CEFINDEX, 0, sizeof CEFINDEX);
    qm::SETEF_DATAFILENAME("", 0);
  }
  void TearDown() override {
    qmp::uninstall_graphics();
    // An ASSERT that fails leaves the test body with the file still open, so open files are closed
    // here before the scratch folder is removed.
    qmp::recio::close_all();
    std::memset(&CEFINDEX, 0, sizeof CEFINDEX);
  }
  std::filesystem::path file() const { return dir / "EF_DATA.ef"; }

  // Index 0 asks for the whole array and a positive index for one row or block. An ld of -1 keeps
  // the stored order, while a positive ld asks for the transposed form. The routine itself takes
  // the index first.
  void read(const char* name, void* dest, size_t bytes, int32_t index = 0, int32_t ld = -1) {
    qm::READ_EFDAT(index, name, dest, bytes, ld);
  }
  void write(const char* name, const void* src, size_t bytes, int32_t index = 0, int32_t ld = -1) {
    qm::WRITE_EFDAT(index, name, src, bytes, ld);
  }
  void write_count(const char* name, std::int32_t v) { write(name, &v, 4); }
  // A refused read leaves the buffer alone, so -12345 coming back means that nothing was
  // delivered.
  std::int32_t read_count(const char* name) {
    std::int32_t v = -12345;
    read(name, &v, 4);
    return v;
  }
  // Index -1 with OPEN creates the file and writes its header, while index 0 opens an existing one
  // for adding. The name is compared with the one stored in the file to decide whether old data
  // stays.
  void create() { write("OPEN", kResultName, 20, -1); }
  void close() { write("CLOSE", nullptr, 0); }
  void open_for_reading() { read("OPEN", nullptr, 0); }
};

// The counts the round trips use; NJJ_, NP_ and NB_ lay out the dynamic regions.
struct CountValue {
  const char* name;
  std::int32_t value;
};
// The values all differ, so a count read from the wrong record shows. NJJ_, NP_ and NB_ come first
// because arrays written later need the starts they fix.
const CountValue kCountValues[] = {
    {"NJJ_", 100}, {"NP_", 2},    {"NB_", 3},    {"KBM_", 4},   {"NBZ_", 5},    {"NJAN_", 7},   {"NZX_", 6},
    {"NYH_", 8},   {"NHZS_", 9},  {"NROM_", 10}, {"NROW_", 11}, {"NJH_", 12},   {"NBJ_", 13},   {"NBJ1_", 14},
    {"NBL_", 15},  {"NBL1_", 16}, {"NBO_", 17},  {"NUG_", 18},  {"IZH_", 19},   {"NKCLS_", 20},
};

// Words of each generic array with those counts, worked by hand from the slot table (rows x words).
struct ArrayWords {
  const char* name;
  int slot;
  std::int64_t words;
};
// Examples of the working: JXY has NJJ_ rows of 2 words, 100 x 2 = 200; XIB has NBJ_ + 1 = 14 rows
// of 1; IBLK has NBO_ rows of 5, 17 x 5 = 85. For PJD the 8 words are one block of 2 x 4. Arrays
// whose elements are not whole words have a test of their own.
const ArrayWords kArrays[] = {
    {"NZ", 3, 40},       {"BBE", 4, 32},     {"BEE", 5, 32},      {"BL", 6, 32},       {"TP", 7, 9},
    {"PRE", 8, 9},       {"PX", 9, 9},       {"PY", 10, 9},       {"XC", 11, 9},       {"YC", 12, 9},
    {"IKJ", 13, 30},     {"IX1", 14, 10},    {"IY1", 15, 10},     {"IXZ", 16, 10},     {"IYZ", 17, 10},
    {"RXY", 18, 40},     {"KRO", 19, 10},    {"MRO", 20, 10},     {"IZJ", 21, 10},     {"IRO", 22, 11},
    {"XCYH", 23, 8},     {"YCYH", 24, 8},    {"AXI", 25, 16},     {"IBEM", 26, 30},    {"IBEM_JH", 27, 32},
    {"XJH", 28, 12},     {"YJH", 29, 12},    {"XIB", 30, 14},     {"YIB", 31, 14},     {"IGROP", 32, 95},
    {"LIB", 34, 30},     {"LIB1", 35, 15},   {"TEX_23", 36, 34},  {"TEY_23", 37, 34},  {"TEX_25", 38, 68},
    {"TEY_25", 39, 68},  {"JBZ", 40, 34},    {"IBLK", 41, 85},    {"IBLX", 42, 3400},  {"IBLY", 43, 3400},
    {"JGJ", 44, 144},    {"JBEM", 46, 600},  {"JXY", 47, 200},    {"LZ", 48, 400},     {"JBE_1", 49, 600},
    {"LXY", 50, 200},    {"F_6", 51, 100},   {"JCOM_S", 52, 100}, {"PJD", 53, 8},      {"Q_20", 54, 27},
    {"IBEM1", 55, 18},   {"LBEM", 56, 3},    {"AG", 57, 66},      {"BOG_23", 58, 3},   {"BOG_7", 59, 3},
    {"GL", 60, 3},       {"LG", 61, 18},     {"K_30", 62, 3},     {"IQH", 63, 3},      {"IPX", 64, 3},
    {"NGC", 65, 3},      {"LWT", 66, 3},     {"A_5", 67, 99},     {"NBJ_10", 68, 10},  {"XIB_10", 69, 140},
    {"YIB_10", 70, 140}, {"AREA_S", 71, 11}, {"WX_10", 72, 11},   {"WY_10", 73, 11},   {"IBHD", 74, 10},
    {"IBJHD", 75, 10},   {"NJH_10", 76, 10}, {"XJH_10", 77, 120}, {"YJH_10", 78, 120}, {"TP_10", 80, 99},
    {"PRE_10", 81, 99},  {"PX_10", 82, 99},  {"PY_10", 83, 99},   {"XC_10", 84, 99},   {"YC_10", 85, 99},
    {"LTYPE", 86, 6},    {"JTYPE", 87, 3},   {"IDXS", 88, 11},    {"TMS", 89, 11},     {"FWEI", 90, 99},
    {"DBBG_10", 91, 11}, {"FSD", 92, 11},    {"ZPJ", 93, 1000},   {"SAFE", 94, 1000},
};

// Each word tells its slot and its place: word 6 of slot 47 is 4700006. The longest array has 3400
// words, far below 100000, so values of two slots never coincide.
std::vector<std::int32_t> pattern(int slot, std::int64_t words) {
  std::vector<std::int32_t> v(static_cast<size_t>(words));
  for (std::int64_t w = 0; w < words; ++w) v[static_cast<size_t>(w)] = slot * 100000 + static_cast<std::int32_t>(w) + 1;
  return v;
}

void write_all_counts() {
  for (const auto& c : kCountValues) qm::WRITE_EFDAT(0, c.name, &c.value, 4, -1);
}

TEST_F(ResultFile, CreationAndTheThreeCountsGiveTheRegionStartsOfTheLayout) {
  create();
  EXPECT_EQ(CEFINDEX.open_flag, 1);
  // Each of these three counts fixes the size of one dynamic region, so the directory is complete
  // only after all three are written.
  write_count("NJJ_", 100);
  write_count("NP_", 2);
  write_count("NB_", 3);
  close();
  auto raw = raw_records(file());
  // D is the directory base and S0 the base of the counts. Record D + 1 holds S0, record D + 1 + k
  // the start of slot k, and record S0 + n count n.
  const int D = 12, S0 = 178;
  EXPECT_EQ(record(raw, 6), 200504);
  EXPECT_EQ(record(raw, 7), 72);
  EXPECT_EQ(record(raw, 8), 94);
  EXPECT_EQ(record(raw, 11), D);
  EXPECT_EQ(record(raw, D + 1), S0);
  EXPECT_EQ(std::memcmp(raw.data(), kResultName, 20), 0);
  // Starts worked by hand from the region sizes: S1 = S0 + 72, E1 = S0 + 81944, then 6N, 2N, ...
  struct Start {
    // The gaps between starts are the region sizes. Slot 46 to 47 is 6 x 100 = 600 records, and
    // slot 53 to 54 is 240, 30 blocks of 2 x 4. Slots that start before record 82122 have fixed
    // places that do not depend on the counts.
    int slot;
    std::int32_t record;
  } starts[] = {
      {1, 250},     {2, 1650},    {3, 6650},    {45, 61275},  {68, 61875},  {94, 81122},  {46, 82122},
      {47, 82722},  {48, 82922},  {49, 83322},  {50, 83922},  {51, 84122},  {52, 84222},  {93, 84322},
      {53, 85322},  {54, 85562},  {55, 85652},  {56, 85670},  {57, 85673},  {58, 85739},  {59, 85742},
      {60, 85745},  {61, 85748},  {62, 85766},  {63, 85769},  {64, 85772},  {65, 85775},  {66, 85778},
      {67, 85781},  {86, 86771},  {87, 86777},
  };
  for (const auto& s : starts) EXPECT_EQ(record(raw, D + 1 + s.slot), s.record) << "slot " << s.slot;
  // E1, E2 and E3 are the starts of the regions sized by NJJ_, NP_ and NB_, and equal the starts
  // of slots 46, 53 and 54.
  EXPECT_EQ(CEFINDEX.E1, 82122);
  EXPECT_EQ(CEFINDEX.E2, 85322);
  EXPECT_EQ(CEFINDEX.E3, 85562);
  EXPECT_EQ(record(raw, S0 + 1), 100);
  EXPECT_EQ(record(raw, S0 + 7), 2);
  EXPECT_EQ(record(raw, S0 + 9), 3);
}

TEST_F(ResultFile, AFileOnlyCreatedIsShortAndHoldsTheUnsetCounts) {
  create();
  close();
  auto raw = raw_records(file());
  // The last record written is count 9, NB_, so the file ends at 178 + 9 = 187.
  EXPECT_EQ(raw.size(), 187u);
  EXPECT_EQ(record(raw, 178 + 1), -9999);
  EXPECT_EQ(record(raw, 178 + 7), -9999);
  EXPECT_EQ(record(raw, 178 + 9), -9999);
  transcript.clear();
  // 187 records are 748 bytes, below the 10240 the reader asks for, so the file counts as empty
  // although it has a header.
  open_for_reading();
  EXPECT_EQ(CEFINDEX.open_flag, 0);
  EXPECT_TRUE(transcript.contains("EF_DATA.ef 文件是空的!"));
}

TEST_F(ResultFile, EveryCountAndEveryArrayRoundTrips) {
  create();
  write_all_counts();
  float real = 2.5f;
  write("GBXS_", &real, 4);
  // Written in table order, not file order, so the writer must place each array by its directory
  // entry and not by where the last one ended.
  for (const auto& a : kArrays) {
    auto data = pattern(a.slot, a.words);
    write(a.name, data.data(), data.size() * 4);
  }
  close();
  auto raw = raw_records(file());
  // A few words checked where the format puts them, not where our reader looks.
  EXPECT_EQ(record(raw, 178 + 30), 0x40200000) << "GBXS_ is count 30, 2.5f as stored";
  // Rows of 2 words put row 3, word 2 at the sixth word, which is the start plus 5.
  EXPECT_EQ(record(raw, 82722 + 5), 47 * 100000 + 6) << "JXY row 3, word 2";
  EXPECT_EQ(record(raw, 81122 + 999), 94 * 100000 + 1000) << "the last word of SAFE";

  open_for_reading();
  ASSERT_EQ(CEFINDEX.open_flag, 1);
  for (const auto& c : kCountValues) EXPECT_EQ(read_count(c.name), c.value) << c.name;
  float back = 0;
  read("GBXS_", &back, 4);
  EXPECT_EQ(back, 2.5f);
  for (const auto& a : kArrays) {
    // Eight spare words follow the array. The buffer is declared at its full size, so the reader
    // is free to overrun, and the first spare word shows whether it did.
    std::vector<std::int32_t> dest(static_cast<size_t>(a.words) + 8, -7);
    read(a.name, dest.data(), dest.size() * 4);
    auto want = pattern(a.slot, a.words);
    EXPECT_TRUE(std::equal(want.begin(), want.end(), dest.begin())) << a.name;
    EXPECT_EQ(dest[static_cast<size_t>(a.words)], -7) << a.name << " delivered more than its words";
    // The reader leaves the slot of its last request in CEFINDEX.current.
    EXPECT_EQ(CEFINDEX.current, a.slot) << a.name;
  }
  EXPECT_FALSE(transcript.contains("message box")) << transcript.text();
}

TEST_F(ResultFile, RowsBlocksAndTheTransposedForm) {
  create();
  write_all_counts();
  auto jxy = pattern(47, 200);  // 100 rows of 2 words
  write("JXY", jxy.data(), jxy.size() * 4);
  std::vector<std::int32_t> pjd(240);
  std::iota(pjd.begin(), pjd.end(), 1);  // 30 blocks of 2 rows x 4 words
  // For PJD the index picks a block, numbered from 1. Block b takes the values 8(b - 1) + 1 to 8b.
  for (int b = 1; b <= 30; ++b) write("PJD", pjd.data() + 8 * (b - 1), 8 * 4, b);
  auto safe = pattern(94, 1000);
  write("SAFE", safe.data(), safe.size() * 4);
  close();
  open_for_reading();

  std::int32_t row[4] = {-1, -1, -1, -1};
  // Row 3 of 2 words starts after the 4 words of rows 1 and 2, hence elements 4 and 5. The ld of
  // 500 must have no effect on a single row.
  read("JXY", row, sizeof row, 3, 500);
  EXPECT_EQ(row[0], jxy[4]);
  EXPECT_EQ(row[1], jxy[5]);
  EXPECT_EQ(row[2], -1) << "one row is its words only, whatever LD says";

  const int ld = 120;
  std::vector<std::int32_t> t(static_cast<size_t>(ld) * 2, -1);
  // In the transposed form word w of row r, both from 0, goes to w x ld + r. With ld = 120 the
  // second word of the first row is at 120, and places 100 to 119 of each column belong to no row.
  read("JXY", t.data(), t.size() * 4, 0, ld);
  for (int r = 0; r < 100; ++r) {
    EXPECT_EQ(t[static_cast<size_t>(r)], jxy[static_cast<size_t>(2 * r)]) << r;
    EXPECT_EQ(t[static_cast<size_t>(ld + r)], jxy[static_cast<size_t>(2 * r + 1)]) << r;
  }
  EXPECT_EQ(t[100], -1) << "rows between A and LD are not touched";

  std::int32_t block[8] = {};
  read("PJD", block, sizeof block, 2, -1);
  EXPECT_EQ(block[0], 9);
  EXPECT_EQ(block[7], 16);
  // The smallest buffer that fits: the last element, word 4 of row 2, goes to 3 x 6 + 1 = 19, so
  // 20 words are enough.
  std::int32_t block_t[3 * 6 + 2] = {};
  read("PJD", block_t, sizeof block_t, 2, 6);  // 2 rows of 4 words, leading dimension 6
  EXPECT_EQ(block_t[0], 9);
  EXPECT_EQ(block_t[6], 10);
  // Block 2 holds 9 to 12 in its first row and 13 to 16 in its second, so the second row begins
  // with 13.
  EXPECT_EQ(block_t[1], 13);
}

TEST_F(ResultFile, SpecialArraysKeepTheirElementLayouts) {
  create();
  write_all_counts();  // NZX_ 6, NJAN_ 7 (odd), IZH_ 19, NKCLS_ 20
  // Elements of 5, 8, 10 and 15 bytes, packed without gaps in memory. The file pads those that do
  // not fill whole records, so a plain copy of the bytes would put later elements in the wrong
  // place.
  std::vector<std::uint8_t> x123(6 * 5), zfsu(19 * 8), comstel(20 * 10), comstf(20 * 15);
  std::vector<std::int16_t> jan = {1, -2, 3, -4, 5, -6, 7};
  // Each array starts from a different value, so data delivered from the wrong array would not
  // match. The casts wrap past 255, which does no harm to the comparison.
  for (size_t i = 0; i < x123.size(); ++i) x123[i] = static_cast<std::uint8_t>(i + 1);
  for (size_t i = 0; i < zfsu.size(); ++i) zfsu[i] = static_cast<std::uint8_t>(i + 3);
  for (size_t i = 0; i < comstel.size(); ++i) comstel[i] = static_cast<std::uint8_t>(i + 5);
  for (size_t i = 0; i < comstf.size(); ++i) comstf[i] = static_cast<std::uint8_t>(i + 7);
  write("X123", x123.data(), x123.size());
  write("JAN", jan.data(), jan.size() * 2);
  write("ZFSU", zfsu.data(), zfsu.size());
  write("COMSTEL", comstel.data(), comstel.size());
  write("COMST_F", comstf.data(), comstf.size());
  const char renamed[21] = "RENAMED RESULT SET  ";
  write("NAME", renamed, 20);
  auto safe = pattern(94, 1000);
  write("SAFE", safe.data(), safe.size() * 4);
  close();

  auto raw = raw_records(file());
  // X123 element 2: records S1 + 3 (4 bytes) and S1 + 4 (its fifth byte first).
  std::uint8_t e2[8];
  // The vector counts from 0 and records from 1, hence the - 1. Element 1 fills records 251 and
  // 252. Element 2, bytes 6 to 10, starts at 253, with its fifth byte opening record 254.
  std::memcpy(e2, &raw[250 + 3 - 1], 8);
  EXPECT_EQ(e2[0], 6);
  EXPECT_EQ(e2[4], 10);
  // JAN values 7 sits alone in the first half of record S2 + 4.
  std::int16_t half[2];
  // Two values share a record and the data starts one past S2, so 1 to 6 fill three records and
  // the seventh value falls in the fourth.
  std::memcpy(half, &raw[1650 + 4 - 1], 4);
  EXPECT_EQ(half[0], 7);

  open_for_reading();
  struct Case {
    const char* name;
    const void* want;
    size_t bytes;
  } cases[] = {{"X123", x123.data(), x123.size()}, {"JAN", jan.data(), jan.size() * 2}, {"ZFSU", zfsu.data(), zfsu.size()},
               {"COMSTEL", comstel.data(), comstel.size()}, {"COMST_F", comstf.data(), comstf.size()},
               {"NAME", renamed, 20}};
  for (const auto& c : cases) {
    // The four bytes of 0xEE past the end catch a reader that copies the file's padding along with
    // the last element.
    std::vector<std::uint8_t> dest(c.bytes + 4, 0xEE);
    read(c.name, dest.data(), dest.size());
    EXPECT_EQ(std::memcmp(dest.data(), c.want, c.bytes), 0) << c.name;
    EXPECT_EQ(dest[c.bytes], 0xEE) << c.name << ": the bytes after the elements are untouched";
  }
}

TEST_F(ResultFile, AFileWrittenByHandFromTheFormatReadsIn) {
  // A directory base of 30 and counts base of 300, unlike the writer's, so that the reader must
  // follow the header; the arrays are placed where the format's rules put them.
  HandFile f;
  const int D = 30, S0 = 300;
  f.set(6, 200601);
  f.set(11, D);
  // The reader must take S0 from here; with the writer's own 178 it would find zeros in place of
  // the counts.
  f.set(D + 1, S0);
  f.set(S0 + 1, 2);     // NJJ_
  f.set(S0 + 4, 3);     // NJAN_
  // XIB has one row more than this count, so 1 gives the two rows set at record 2000.
  f.set(S0 + 13, 1);    // NBJ_
  f.set_real(S0 + 62, 12.5f);  // AREA_
  f.set(D + 1 + 47, 1000);     // JXY at 1000: 2 rows of 2 words
  for (int w = 0; w < 4; ++w) f.set(1000 + w, 10 + w);
  f.set(D + 1 + 30, 2000);     // XIB: NBJ_ + 1 = 2 rows
  f.set(2000, 77);
  f.set(2001, 78);
  f.set(D + 1 + 2, 3000);      // JAN data from 3001: values 5, 6 then 9 alone
  // The first value sits in the low half of the word, which comes first in memory on a
  // little-endian machine: 5, then 6.
  f.set(3001, (6 << 16) | 5);
  f.set(3002, 9);
  // Record 3002 is already set, so this adds nothing. The file has 12008 bytes and passes the
  // 10240-byte limit.
  f.pad_to(3000);
  f.save(file());

  open_for_reading();
  ASSERT_EQ(CEFINDEX.open_flag, 1);
  EXPECT_EQ(CEFINDEX.D, D);
  EXPECT_EQ(CEFINDEX.S0, S0);
  EXPECT_EQ(read_count("NJJ_"), 2);
  float area = 0;
  read("AREA_", &area, 4);
  EXPECT_EQ(area, 12.5f);
  std::int32_t jxy[4] = {};
  read("JXY", jxy, sizeof jxy);
  EXPECT_EQ(jxy[3], 13);
  std::int32_t xib[2] = {};
  read("XIB", xib, sizeof xib);
  EXPECT_EQ(xib[1], 78);
  // Room for one value more than the three in the file. The 42 would be lost if the reader copied
  // the whole last record.
  std::int16_t jan[4] = {0, 0, 0, 42};
  read("JAN", jan, sizeof jan);
  EXPECT_EQ(jan[0], 5);
  EXPECT_EQ(jan[1], 6);
  EXPECT_EQ(jan[2], 9);
  EXPECT_EQ(jan[3], 42) << "an odd count leaves the next two bytes alone";
}

TEST_F(ResultFile, AnOldFormatFileGivesZerosForTheNewArraysAndWarnsForTheLast) {
  HandFile f;
  const int D = 12, S0 = 178;
  // A value below the writer's 200504 marks the old format, which has no IBLX.
  f.set(6, 200406);
  f.set(11, D);
  f.set(D + 1, S0);
  // Two rows in both arrays: 2 x 5 = 10 words for IBLK and 2 x 200 = 400 for IBLX.
  f.set(S0 + 17, 2);  // NBO_
  f.set(D + 1 + 41, 4000);
  for (int w = 0; w < 10; ++w) f.set(4000 + w, 500 + w);  // IBLK: 2 rows of 5
  f.set(D + 1 + 42, 5000);
  f.set(5000, 99);  // IBLX would start here in a new file
  f.set(D + 1 + 94, 6000);
  for (int w = 0; w < 1000; ++w) f.set(6000 + w, w);
  f.save(file());
  open_for_reading();
  std::vector<std::int32_t> iblx(400, 5);
  read("IBLX", iblx.data(), iblx.size() * 4);
  EXPECT_TRUE(std::all_of(iblx.begin(), iblx.end(), [](std::int32_t v) { return v == 0; }));
  std::vector<std::int32_t> big(400, 5);
  // Asking for row 2 clears its 200 words and no more, although the buffer has room for both rows.
  read("IBLX", big.data(), big.size() * 4, 2);
  EXPECT_EQ(big[199], 0);
  EXPECT_EQ(big[200], 5) << "one row of zeros, never more";
  std::int32_t iblk[10] = {};
  read("IBLK", iblk, sizeof iblk);
  EXPECT_EQ(iblk[9], 509);
  // Zeros for an array the old format does not have are given without a word. SAFE is the one that
  // brings the warning, and its data is delivered all the same.
  EXPECT_FALSE(transcript.contains("旧格式"));
  std::vector<std::int32_t> safe(1000);
  read("SAFE", safe.data(), safe.size() * 4);
  EXPECT_TRUE(transcript.contains("EF_DATA.ef 文件是旧格式!"));
  EXPECT_EQ(safe[999], 999);
}

TEST_F(ResultFile, RefusalsShowTheirMessageWithABeepAndLeaveTheBufferAlone) {
  create();
  write_all_counts();
  auto safe = pattern(94, 1000);
  write("SAFE", safe.data(), safe.size() * 4);
  close();
  // Names match in either letter case and end at the first blank, so the first two cases both find
  // NJJ_. KK_ was never written but is delivered without complaint. The size cases are one step
  // short: 2 of 4 bytes, 599 of 600 words, 29 of 30 bytes.
  struct Case {
    const char* name;
    size_t dest_bytes;
    const char* message;  // nullptr: delivered without a message
  } cases[] = {
      {"Njj_", 4, nullptr},
      {"njj_ and more", 4, nullptr},
      {"BZPJMS_X", 4, "没有找到数据索引,不能读入本数据!"},
      {"   ", 4, "没有找到数据索引,不能读入本数据!"},
      {"NOSUCH_", 4, "没有找到数据索引,不能读入本数据!"},
      {"KK_", 4, nullptr},
      {"NJJ_", 2, "接收数组太小,不能读入本数据!"},
      {"JBEM", 599 * 4, "接收数组太小,不能读入本数据!"},
      {"X123", 29, "接收数组太小,不能读入本数据!"},
  };
  open_for_reading();
  for (const auto& c : cases) {
    transcript.clear();
    // The real buffer is larger than the size passed on, so a write past the claimed end is seen
    // by the check and damages nothing else.
    std::vector<std::uint8_t> dest(4000, 0xAB);
    read(c.name, dest.data(), c.dest_bytes);
    if (c.message) {
      EXPECT_TRUE(transcript.contains(c.message)) << c.name << "\n" << transcript.text();
      EXPECT_TRUE(transcript.contains("beep 4000 Hz 1000 ms")) << c.name;
      EXPECT_TRUE(std::all_of(dest.begin(), dest.end(), [](std::uint8_t b) { return b == 0xAB; })) << c.name;
    } else {
      EXPECT_FALSE(transcript.contains("message box")) << c.name << "\n" << transcript.text();
    }
  }
  transcript.clear();
  // A second OPEN only warns. It must not close the file or reset the index, as the next read
  // shows.
  read("OPEN", nullptr, 0);
  EXPECT_TRUE(transcript.contains("注意,EF_DATA.ef 文件已经被打开!"));
  EXPECT_EQ(read_count("NJJ_"), 100) << "reads go on after a second OPEN";
  read("CLOSE", nullptr, 0);
  transcript.clear();
  read("CLOSE", nullptr, 0);
  EXPECT_TRUE(transcript.contains("EF_DATA.ef 文件没有打开!"));
  // After CLOSE the index no longer serves: the read is refused and the starting value stays.
  EXPECT_EQ(read_count("NJJ_"), -12345);
  EXPECT_TRUE(transcript.contains("EF_DATA.ef 文件没打开,不能读数据!"));
}

TEST_F(ResultFile, ACountNotYetSetIsAMissingName) {
  create();
  auto safe = pattern(94, 1000);
  write("SAFE", safe.data(), safe.size() * 4);  // long enough to be read, NB_ still -9999
  close();
  open_for_reading();
  // Creation put -9999 in this record to mean not set. The reader must report that rather than
  // hand the marker to a caller, who might size an array by it.
  EXPECT_EQ(read_count("NB_"), -12345);
  EXPECT_TRUE(transcript.contains("没有找到数据索引,不能读入本数据!"));
}

TEST_F(ResultFile, MissingShortAndDamagedFilesAreRefusedAndStayAsTheyAre) {
  open_for_reading();
  EXPECT_EQ(CEFINDEX.open_flag, 0);
  EXPECT_TRUE(transcript.contains("EF_DATA.ef 文件是空的!"));
  transcript.clear();
  // A failed OPEN leaves the flag at 0, and that flag is what makes each later read refuse.
  EXPECT_EQ(read_count("NJJ_"), -12345);
  EXPECT_TRUE(transcript.contains("EF_DATA.ef 文件没打开,不能读数据!"));

  struct Case {
    const char* what;
    std::vector<std::pair<std::int64_t, std::int32_t>> records;
    // A positive length pads a record file to that many records. A negative one stands for that
    // many bytes of filler, which allows a size that is not a multiple of 4: 10239, one byte under
    // the limit. 2560 records are exactly 10240 bytes and pass.
    std::int64_t length;  // records
    const char* open_message;
  } cases[] = {
      {"10239 bytes", {}, -10239, "EF_DATA.ef 文件是空的!"},
      {"directory base far past the end", {{11, 0x7fffffff}}, 2560, "EF_DATA.ef 文件已损坏,不能读数据!"},
      {"counts base past the end", {{11, 12}, {13, 5000}}, 2560, "EF_DATA.ef 文件已损坏,不能读数据!"},
      {"negative directory base", {{11, -4}}, 2560, "EF_DATA.ef 文件已损坏,不能读数据!"},
      {"10240 bytes", {{11, 12}, {13, 178}}, 2560, nullptr},
  };
  for (const auto& c : cases) {
    transcript.clear();
    if (c.length < 0) {
      // The stream is a temporary, so it is flushed and closed at the end of this statement,
      // before the size is taken and the reader opens the file.
      std::ofstream(file(), std::ios::binary | std::ios::trunc) << std::string(static_cast<size_t>(-c.length), 'x');
    } else {
      HandFile f;
      // For the base 0x7fffffff, adding 1 in 32 bits would overflow, so the range test has to hold
      // for the largest value too.
      for (const auto& [n, v] : c.records) f.set(n, v);
      f.pad_to(c.length);
      f.save(file());
    }
    auto size_before = std::filesystem::file_size(file());
    open_for_reading();
    if (c.open_message) {
      EXPECT_EQ(CEFINDEX.open_flag, 0) << c.what;
      EXPECT_TRUE(transcript.contains(c.open_message)) << c.what << "\n" << transcript.text();
      EXPECT_EQ(read_count("NJJ_"), -12345) << c.what;
      EXPECT_TRUE(transcript.contains("EF_DATA.ef 文件没打开,不能读数据!")) << c.what << ": later requests refused";
    } else {
      EXPECT_EQ(CEFINDEX.open_flag, 1) << c.what;
      read("CLOSE", nullptr, 0);
    }
    ASSERT_TRUE(std::filesystem::exists(file())) << c.what << ": the host's file is not deleted";
    // The reader only reports a damaged file. Deleting it, shortening it or adding a header would
    // destroy what the user might still recover.
    EXPECT_EQ(std::filesystem::file_size(file()), size_before) << c.what;
  }
}

TEST_F(ResultFile, ArraysPointingPastTheEndOrHugeCountsAreRefused) {
  HandFile f;
  const int D = 12, S0 = 178;
  f.set(6, 200504);
  f.set(11, D);
  f.set(D + 1, S0);
  // JXY would then need 2000000000 x 2 words of 4 bytes, far beyond 32 bits. A size that wrapped
  // round could seem to fit the 64-byte buffer.
  f.set(S0 + 1, 2000000000);  // NJJ_
  // The 1000 elements of 5 bytes just fit the 5000-byte buffer, but at two records each they run
  // from 2500 far past record 2600. The refusal must therefore come from the file's length.
  f.set(S0 + 5, 1000);        // NZX_
  f.set(S0 + 7, 1);           // NP_
  f.set(D + 1 + 53, 2100);    // PJD
  f.set(D + 1 + 47, 2000);    // JXY
  f.set(D + 1 + 1, 2500);     // X123
  f.set(D + 1 + 94, 2550);    // SAFE runs past the end
  // Long enough for OPEN to succeed, so the faults are met by the single reads and not at opening.
  f.pad_to(2600);
  f.save(file());
  open_for_reading();
  struct Case {
    const char* name;
    size_t dest_bytes;
    const char* message;
  } cases[] = {
      {"JXY", 64, "接收数组太小,不能读入本数据!"},
      {"X123", 5000, "EF_DATA.ef 文件已损坏,不能读数据!"},
      {"SAFE", 4000, "EF_DATA.ef 文件已损坏,不能读数据!"},
  };
  for (const auto& c : cases) {
    transcript.clear();
    std::vector<std::uint8_t> dest(c.dest_bytes, 0xCD);
    read(c.name, dest.data(), dest.size());
    EXPECT_TRUE(transcript.contains(c.message)) << c.name << "\n" << transcript.text();
    EXPECT_TRUE(std::all_of(dest.begin(), dest.end(), [](std::uint8_t b) { return b == 0xCD; })) << c.name;
  }
  transcript.clear();
  std::int32_t block[4] = {-3, -3, -3, -3};
  // With NP_ = 1 a block is 4 words, so the place of this block is over eight thousand million
  // records in, which also exceeds 32 bits.
  read("PJD", block, sizeof block, 2147483647);  // a block far beyond any file
  EXPECT_TRUE(transcript.contains("EF_DATA.ef 文件已损坏,不能读数据!"));
  EXPECT_EQ(block[0], -3);
}

TEST_F(ResultFile, TheWriterRecreatesAFileOfAnotherResultSetAndKeepsOneOfTheSame) {
  create();
  write_all_counts();
  auto safe = pattern(94, 1000);
  write("SAFE", safe.data(), safe.size() * 4);
  std::int32_t ikj[30];
  std::iota(std::begin(ikj), std::end(ikj), 1);
  // IKJ is here to show later that data outlives a second creation. Its start and its size do not
  // depend on the three counts that creation resets.
  write("IKJ", ikj, sizeof ikj);
  close();

  // Same name, creating again: header and directory again, the three counts unset, data kept.
  write("OPEN", "SLAB RESULTS 2005\x01zz", 20, -1);
  close();
  auto raw = raw_records(file());
  // The control character ends the name, so the rest is ignored and the name equals the stored
  // one. The three counts go back to -9999 and must be written again before the arrays they size.
  EXPECT_EQ(record(raw, 178 + 1), -9999);
  EXPECT_EQ(record(raw, 178 + 2), 4) << "KBM_ stays";
  // The file opens at once because the old data keeps it long enough; a newly created one would be
  // refused as empty.
  open_for_reading();
  std::int32_t back[30] = {};
  read("IKJ", back, sizeof back);
  EXPECT_EQ(back[29], 30);
  read("CLOSE", nullptr, 0);

  // Another name: the old file goes before anything is done.
  write("OPEN", "OTHER SET           ", 20, -1);
  close();
  // 187 records is the length of a file that was only created, so nothing of the old set is left.
  EXPECT_EQ(std::filesystem::file_size(file()), 187u * 4);
  EXPECT_TRUE(transcript.contains("file deleted: EF_DATA.ef"));
}

TEST_F(ResultFile, TheWriterAddsToAnExistingFileAndRefusesWhatHasNoPlace) {
  create();
  write_all_counts();
  auto safe = pattern(94, 1000);
  write("SAFE", safe.data(), safe.size() * 4);
  // LZ lies directly after JXY in the file, which makes it the neighbour that an overlong JXY
  // would overwrite.
  auto lz = pattern(48, 400);
  write("LZ", lz.data(), lz.size() * 4);
  close();

  write("OPEN", kResultName, 20, 0);
  ASSERT_EQ(CEFINDEX.open_flag, 1);
  // On opening for adding, the bases come from the file's own header.
  EXPECT_EQ(CEFINDEX.S0, 178);
  auto jxy = pattern(47, 200);
  write("JXY", jxy.data(), jxy.size() * 4);
  // NJJ_ rewritten on a file opened for adding: the value goes in, the directory stays.
  write_count("NJJ_", 150);
  struct Case {
    const char* name;
    size_t src_bytes;
    const char* message;
  } cases[] = {
      {"JXY", 300 * 4, "数据超出了它的区域,不能写入本数据!"},  // 150 rows of 2 would reach LZ
      {"JBEM", 4, "数据数组太小,不能写入本数据!"},
      {"NOSUCH", 4, "没有找到数据索引,不能写入本数据!"},
      {"X123", 6 * 5 - 1, "数据数组太小,不能写入本数据!"},
  };
  std::vector<std::uint8_t> src(4000, 1);
  for (const auto& c : cases) {
    transcript.clear();
    // JXY starts at 82722, so 300 words would end at 83021, past the start of LZ at 82922. The
    // other sources are one step short or the name is unknown. Each refusal has to come before the
    // first record is written.
    write(c.name, src.data(), c.src_bytes);
    EXPECT_TRUE(transcript.contains(c.message)) << c.name << "\n" << transcript.text();
  }
  close();
  auto raw = raw_records(file());
  EXPECT_EQ(record(raw, 12 + 1 + 48), 82922) << "LZ keeps its start";
  // The start alone would not prove much; the first word shows that the refused JXY did not spill
  // over.
  EXPECT_EQ(record(raw, 82922), 48 * 100000 + 1) << "and its data";
  EXPECT_EQ(record(raw, 178 + 1), 150);
}

TEST_F(ResultFile, TheWriterOnAMissingFileAndOnAFileItCannotOpen) {
  // Opening for adding a file that is not there makes an empty one, reports it and leaves it open
  // without an index. Writes are then refused, but CLOSE works as usual.
  write("OPEN", kResultName, 20, 0);
  EXPECT_TRUE(transcript.contains("EF_DATA.ef 文件不存在!"));
  EXPECT_EQ(CEFINDEX.open_flag, 1) << "the empty file made is open";
  transcript.clear();
  write_count("NJJ_", 5);
  EXPECT_TRUE(transcript.contains("没有找到数据索引,不能写入本数据!"));
  EXPECT_EQ(std::filesystem::file_size(file()), 0u) << "nothing is written without an index";
  close();
  EXPECT_EQ(CEFINDEX.open_flag, 0);

  std::filesystem::remove(file());
  // A folder of the same name makes the open fail on the host whatever the user's rights are.
  std::filesystem::create_directory(file());  // a folder where the file should be
  transcript.clear();
  create();
  EXPECT_EQ(CEFINDEX.open_flag, 0);
  EXPECT_TRUE(transcript.contains("EF_DATA.ef 文件不能写入!"));
  transcript.clear();
  // The flag is still 0, so the write stops with a message and does not use an index that was
  // never filled.
  write_count("NJJ_", 5);
  EXPECT_TRUE(transcript.contains("EF_DATA.ef 文件没有打开,不能读数据!"));
}

TEST_F(ResultFile, EitherRoutineClosesWhatTheOtherOpened) {
  create();
  auto safe = pattern(94, 1000);
  // SAFE ends at record 82121, which makes the file long enough for the reader to accept.
  write("SAFE", safe.data(), safe.size() * 4);
  close();
  open_for_reading();
  ASSERT_EQ(CEFINDEX.open_flag, 1);
  // Both routines share CEFINDEX and the open file, so the writer's CLOSE must end the reader's
  // session too: the flag goes to 0 and the record layer lets go of the file.
  write("CLOSE", nullptr, 0);
  EXPECT_EQ(CEFINDEX.open_flag, 0);
  EXPECT_FALSE(qmp::recio::inquire("EF_DATA.ef").opened);
}

TEST_F(ResultFile, TheFileNameComesFromTheCurrentFolderOrTheGivenOne) {
  std::string folder(75, 'f');
  qm::SETEF_DATAFILENAME(folder.c_str(), 75);
  // The name field holds 80 characters. A folder of 75 leaves room for 5 of the file name's 10,
  // and the rest is cut without a message.
  EXPECT_EQ(std::string(CEFINDEX.file_name, 80), folder + "EF_DA");
  qm::SETEF_DATAFILENAME("D:\\P1\\", 6);
  char name[90];
  qm::GETEF_DATAFILENAME(name, 90);
  // The name has 6 + 10 = 16 characters and is filled with 74 blanks to the 90 asked for, with no
  // terminator.
  EXPECT_EQ(std::string(name, 90), "D:\\P1\\EF_DATA.ef" + std::string(74, ' '));
  // Once the file exists in the current folder, that one is chosen and the given folder is
  // dropped. The different letter case shows that the search ignores case.
  std::ofstream(dir / "ef_data.EF") << "x";
  qm::SETEF_DATAFILENAME("D:\\P1\\", 6);
  char short_name[10];
  qm::GETEF_DATAFILENAME(short_name, 10);
  EXPECT_EQ(std::string(short_name, 10), "EF_DATA.ef");
  EXPECT_EQ(qm::GET_FILESIZE("EF_DATA.ef"), 1);
  qm::DELETEEF_DATAFILE();
  // A missing file gives -1, so it can be told from an empty one, whose size is 0.
  EXPECT_EQ(qm::GET_FILESIZE("EF_DATA.ef"), -1);
  qm::DELETEEF_DATAFILE();  // nothing left: nothing happens
}

}  // namespace
