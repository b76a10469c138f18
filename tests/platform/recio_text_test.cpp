// Formatted and list-directed text: the edit descriptors of the reports, the list-directed forms
// that Fortran programs write, text lines, blank-padded comparison and the beep.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "fixtures/test_paths.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"

namespace {
namespace rio = qmp::recio;

// Checks recio's text side: single fields and whole records built from Fortran formats,
// list-directed reading and writing, text lines, blank-padded comparison and the beep. The
// table-driven tests pass strings and values straight to format_field, format_lines and
// read_list_text, so they need no file. Tests on the RecioText fixture go through numbered units
// in a scratch directory and look at the resulting bytes. file_text opens its file in binary so
// that carriage returns reach the comparison unchanged. Units outlive a test body, so the fixture
// closes them in TearDown.
std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The order of the members matters: cwd is initialised from dir.path(), so dir must be declared
// first. TearDown runs before either is destroyed, so units are closed while the directory object
// still exists.
class RecioText : public ::testing::Test {
 protected:
  qmtest::ScratchDir dir;
  qmtest::CurrentDir cwd{dir.path()};
  void TearDown() override { rio::close_all(); }
};

// A number that cannot fit becomes stars over the full width, but an optional leading zero is
// given up first: 0.5 in F4.3 would need five characters as 0.500, so it prints as .500. A
// three-digit exponent drops the letter E, giving 0.1000+121. Text behaves differently: A6 pads on
// the left, while A2 keeps the leftmost two characters.
TEST(RecioFormat, FieldsAreRightAlignedRoundedAndStarredWhenTooWide) {
  // Expected texts worked by hand from the Fortran rules for each descriptor.
  struct Case {
    const char* descriptor;
    rio::Value value;
    const char* text;
  } cases[] = {
      {"I5", 42, "   42"},
      {"I3", -12, "-12"},
      {"I3", 1000, "***"},
      {"I3", -100, "***"},
      {"I1", 3, "3"},
      {"I5.3", 7, "  007"},
      {"F5.0", 400.0, " 400."},
      {"F5.0", 0.4f, "   0."},
      {"F9.1", 1234.56, "   1234.6"},
      {"F6.3", 0.2999f, " 0.300"},
      {"F4.2", 0.31, "0.31"},
      {"F4.2", 9.99, "9.99"},
      {"F4.2", 10.0, "****"},
      {"F4.3", 0.5, ".500"},
      {"F5.3", -0.5, "-.500"},
      {"F7.1", -12.34, "  -12.3"},
      {"F6.3", 12.3456, "12.346"},
      {"E12.4", 1234.5, "  0.1235E+04"},
      {"E10.3", -0.00123, "-0.123E-02"},
      {"E9.3", 0.0, "0.000E+00"},
      {"E12.4", 1.0e120, "  0.1000+121"},
      {"E6.3", 5.0, "******"},
      {"A", "text", "text"},
      {"A6", "ab", "    ab"},
      {"A2", "abcd", "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(rio::format_field(c.descriptor, c.value), c.text) << c.descriptor;
}

TEST(RecioFormat, ARecordFromLiteralsSkipsAndValues) {
  std::vector<std::string> lines;
  // The 12 is an integer for I5 and the rest are reals for the F fields. The types must match the
  // descriptors in order, because format_lines does not convert between them.
  std::vector<rio::Value> row = {12, 400.0f, 1234.5f, 56.25f, 0.2f, 25.0f, 0.125f};
  // The literal 'X' and the nX skips use up no value, so seven values serve seven numeric fields.
  // 56.25 is exact in binary and lies halfway between two results; F7.1 must give 56.3, where
  // rounding half to even would give 56.2.
  ASSERT_EQ(rio::format_lines("(2X,I5,3X,F5.0,3X,'X',1X,F9.1,1X,F7.1,3X,F6.3,4X,F5.1,3X,F6.3)", row, lines), rio::kOk);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "     12    400.   X    1234.5    56.3    0.200     25.0    0.125");
  // A doubled quote inside a literal stands for one quote, with either quote character. The slash
  // ends the record, so A writes on a second line. The count of two also shows that lines is
  // replaced, not appended to, since it still held one record from the call before.
  ASSERT_EQ(rio::format_lines("(4X,'a''b',\"q\"\"\",/,A)", std::vector<rio::Value>{"next"}, lines), rio::kOk);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "    a'bq\"");
  EXPECT_EQ(lines[1], "next");
}

// After the tenth number the format is used up, and output goes back to 10(I3,2X) rather than to
// the opening 2X. So 11 starts a new record as " 11", without the two extra blanks. Skips after
// the last value are still written, which is why the second record ends in blanks.
TEST(RecioFormat, ValuesBeyondTheFormatStartAgainAtItsLastGroupOnANewRecord) {
  // Ten numbers a line in fields of 3 with two blanks; only the first line begins with two blanks.
  std::vector<rio::Value> numbers;
  for (int i = 1; i <= 12; ++i) numbers.push_back(i);
  numbers.push_back(1000);
  std::vector<std::string> lines;
  ASSERT_EQ(rio::format_lines("(2X,10(I3,2X))", numbers, lines), rio::kOk);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "    1    2    3    4    5    6    7    8    9   10  ");
  EXPECT_EQ(lines[1], " 11   12  ***  ");
  // With no inner group the whole format is repeated, which puts one value on each record.
  ASSERT_EQ(rio::format_lines("(I2)", std::vector<rio::Value>{1, 2}, lines), rio::kOk);
  EXPECT_EQ(lines, (std::vector<std::string>{" 1", " 2"}));
}

// Two kinds of refusal are kept apart: kBadValue when a value's type does not suit its descriptor,
// kBadRequest when the format itself cannot serve. In (I3,(2X)) the second value would return to a
// group that takes no value, so repeating it would never end. The nested counts ask for 10^18
// fields, which must be refused rather than expanded.
TEST(RecioFormat, MismatchedValuesAndBrokenFormatsAreRefused) {
  std::vector<std::string> lines;
  struct Case {
    const char* format;
    std::vector<rio::Value> values;
    int status;
  } cases[] = {
      {"(I5)", {1.5}, rio::kBadValue},
      {"(F5.1)", {3}, rio::kBadValue},
      {"(A)", {3}, rio::kBadValue},
      {"('no values')", {1}, rio::kBadRequest},
      {"(I3,(2X))", {1, 2}, rio::kBadRequest},
      {"(I5", {1}, rio::kBadRequest},
      {"(F5)", {1.0}, rio::kBadRequest},
      {"(Q5)", {1}, rio::kBadRequest},
      {"('open)", {}, rio::kBadRequest},
      {"(1000000000(1000000000(I1)))", {1}, rio::kBadRequest},
  };
  for (const auto& c : cases) EXPECT_EQ(rio::format_lines(c.format, c.values, lines), c.status) << c.format;
}

TEST_F(RecioText, LinesEndAsTheFileAsksAndReadBackWithoutTheirEnds) {
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Replace;
  spec.line_end = rio::LineEnd::CrLf;
  ASSERT_EQ(rio::open(4, "CRACK.PRT", spec), rio::kOk);
  ASSERT_EQ(rio::write_formatted(4, "(2X,'steel:',I1)", {2}), rio::kOk);
  ASSERT_EQ(rio::write_line(4, ""), rio::kOk);
  rio::close(4);
  // The empty write_line is a record of its own, so it adds a bare CR LF after the one that ends
  // the first line.
  EXPECT_EQ(file_text(dir / "CRACK.PRT"), "  steel:2\r\n\r\n");

  // The temporary stream closes at the end of this statement, so the content is on disk before the
  // open below. The three records end in CR LF, in LF alone and in nothing, to show that reading
  // copes with a mixture.
  std::ofstream(dir / "WORK.FNM") << "PROJ1   \r\nsecond\nlast without end";
  spec.status = rio::FileStatus::Old;
  ASSERT_EQ(rio::open(4, "work.fnm", spec), rio::kOk);
  char name[12];
  // name is a fixed field without a terminating null. The record fills 8 of its 12 characters and
  // blanks fill the rest; the carriage return must not be stored.
  ASSERT_EQ(rio::read_text(4, name, sizeof name), rio::kOk);
  EXPECT_EQ(std::string(name, sizeof name), "PROJ1       ");
  std::string line;
  ASSERT_EQ(rio::read_line(4, line), rio::kOk);
  EXPECT_EQ(line, "second");
  // A last record without a line end still counts as a record. End of file is reported only by the
  // read after it.
  ASSERT_EQ(rio::read_line(4, line), rio::kOk);
  EXPECT_EQ(line, "last without end");
  EXPECT_EQ(rio::read_line(4, line), rio::kEndOfFile);
}

// Null values and a slash leave their targets alone and still succeed. In "2*,3 1*, 4." the first
// two integers are skipped, 3 goes to the third, 1* skips the first real and 4 goes to the second.
// When reading fails, values already taken stay stored: "1 2.5 3 1 1" keeps the 1 and stops at
// 2.5.
TEST(RecioList, ReadsWhatFortranProgramsWrite) {
  struct Case {
    const char* what;
    const char* text;
    std::int32_t i[3];
    float r[2];
    int status;
  } cases[] = {
      {"blanks", "  1  2  3  1.5  -2.25", {1, 2, 3}, {1.5f, -2.25f}, rio::kOk},
      {"commas", "1,2,3,1.5,-2.25", {1, 2, 3}, {1.5f, -2.25f}, rio::kOk},
      {"over lines", "1\n 2,\n3 1.5\n\n  -2.25   ignored rest", {1, 2, 3}, {1.5f, -2.25f}, rio::kOk},
      {"exponent forms", "1 2 3 0.15E+01 -225.0D-02", {1, 2, 3}, {1.5f, -2.25f}, rio::kOk},
      {"fortran E output", "1 2 3   0.1500000E+01  -0.2250000E+01", {1, 2, 3}, {1.5f, -2.25f}, rio::kOk},
      {"bare exponent", "1 2 3 0.15+001 -.225e1", {1, 2, 3}, {1.5f, -2.25f}, rio::kOk},
      {"integers for reals", "1 2 3 15 -2", {1, 2, 3}, {15.f, -2.f}, rio::kOk},
      {"repeats", "3*7 2*1.5", {7, 7, 7}, {1.5f, 1.5f}, rio::kOk},
      {"null values keep", "1,,3,,-2.25", {1, -9, 3}, {-9.f, -2.25f}, rio::kOk},
      {"null repeat", "2*,3 1*, 4.", {-9, -9, 3}, {-9.f, 4.f}, rio::kOk},
      {"slash ends", "1 2 / 3 4 5", {1, 2, -9}, {-9.f, -9.f}, rio::kOk},
      {"crlf", "1 2 3\r\n1.5 -2.25\r\n", {1, 2, 3}, {1.5f, -2.25f}, rio::kOk},
      {"ends early", "1 2\n3 1.5", {1, 2, 3}, {1.5f, -9.f}, rio::kEndOfFile},
      {"real for integer", "1 2.5 3 1 1", {1, -9, -9}, {-9.f, -9.f}, rio::kBadValue},
      {"text for real", "1 2 3 abc 1", {1, 2, 3}, {-9.f, -9.f}, rio::kBadValue},
      {"out of range", "1 2 3000000000 1 1", {1, 2, -9}, {-9.f, -9.f}, rio::kBadValue},
      {"signs", "+1 -2 +-3 1 1", {1, -2, -9}, {-9.f, -9.f}, rio::kBadValue},
      {"empty", "", {-9, -9, -9}, {-9.f, -9.f}, rio::kEndOfFile},
  };
  for (const auto& c : cases) {
    // -9 marks an element that was never assigned; it occurs in no input text, so a kept value
    // cannot be mistaken for one that was read.
    std::int32_t i[3] = {-9, -9, -9};
    float r[2] = {-9.f, -9.f};
    // Both arrays form one list, so input runs on from the third integer to the first real, across
    // line ends if need be.
    rio::ListItem items[] = {rio::item(std::span<std::int32_t>(i)), rio::item(std::span<float>(r))};
    EXPECT_EQ(rio::read_list_text(c.text, items), c.status) << c.what;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(i[k], c.i[k]) << c.what << " integer " << k;
    for (int k = 0; k < 2; ++k) EXPECT_EQ(r[k], c.r[k]) << c.what << " real " << k;
  }
}

TEST(RecioList, ReadsTextsQuotedOrBareAndTwoByteIntegersInRange) {
  // These are fixed fields with no terminating null, hence the explicit lengths in the checks.
  // it's is padded to six characters, and abcdef is cut to three without an error.
  char a[6], b[3], c[8];
  std::int16_t s = 0;
  rio::ListItem items[] = {rio::text_item(a, 6), rio::text_item(b, 3), rio::text_item(c, 8), rio::item(s)};
  ASSERT_EQ(rio::read_list_text("'it''s' \"abcdef\" bare, -32768", items), rio::kOk);
  EXPECT_EQ(std::string(a, 6), "it's  ");
  EXPECT_EQ(std::string(b, 3), "abc");
  EXPECT_EQ(std::string(c, 8), "bare    ");
  EXPECT_EQ(s, -32768);
  rio::ListItem one[] = {rio::item(s)};
  // 32768 is one more than a 16-bit integer holds; it must be refused rather than wrapped to
  // -32768.
  EXPECT_EQ(rio::read_list_text("32768", one), rio::kBadValue);
  EXPECT_EQ(rio::read_list_text("'7'", one), rio::kBadValue);
}

TEST_F(RecioText, ListWritesReadBackToTheSameValuesStatementByStatement) {
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Replace;
  ASSERT_EQ(rio::open(12, "RAFTREIN.CAL", spec), rio::kOk);
  std::vector<rio::Value> many;
  // Values that expose lost digits or range: 0.1 and 1/3 have no exact binary form, 3.4028235e38
  // is the largest float, and -0.0 differs from zero only in its sign.
  std::vector<float> reals = {0.1f, 1.0e-7f, 3.4028235e38f, -0.0f, 12345.678f, 400.0f, 1.0f / 3.0f};
  // With the seven reals this makes 221 values in one statement, far more than an 80-character
  // line holds, so the writer has to spread them over several records.
  for (int k = 0; k < 214; ++k) many.push_back(k * 37 - 1000);
  for (float f : reals) many.push_back(f);
  ASSERT_EQ(rio::write_list(12, {1, 2}), rio::kOk);
  ASSERT_EQ(rio::write_list(12, std::span<const rio::Value>(many)), rio::kOk);
  ASSERT_EQ(rio::write_list(12, std::span<const rio::Value>()), rio::kOk);  // an empty statement
  ASSERT_EQ(rio::write_list(12, {-7}), rio::kOk);
  rio::close(12);

  std::string text = file_text(dir / "RAFTREIN.CAL");
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LT(line.size(), 80u) << line;
    EXPECT_EQ(line.empty() ? ' ' : line[0], ' ') << "each record begins with a blank";
  }

  spec.status = rio::FileStatus::Old;
  ASSERT_EQ(rio::open(12, "RaftRein.CAL", spec), rio::kOk);
  std::int32_t head[2] = {};
  std::vector<std::int32_t> ints(214);
  std::vector<float> back(reals.size());
  std::int32_t last = 0;
  ASSERT_EQ(rio::read_list(12, {rio::item(std::span<std::int32_t>(head))}), rio::kOk);
  // One read must take in all the records that the one long write produced, and leave the unit at
  // the empty record that follows.
  ASSERT_EQ(rio::read_list(12, {rio::item(std::span<std::int32_t>(ints)), rio::item(std::span<float>(back))}), rio::kOk);
  ASSERT_EQ(rio::read_list(12, std::span<const rio::ListItem>()), rio::kOk) << "the empty line is one statement";
  ASSERT_EQ(rio::read_list(12, {rio::item(last)}), rio::kOk);
  EXPECT_EQ(head[1], 2);
  for (int k = 0; k < 214; ++k) EXPECT_EQ(ints[k], k * 37 - 1000);
  for (size_t k = 0; k < reals.size(); ++k) {
    EXPECT_EQ(back[k], reals[k]) << k;
    // -0.0 compares equal to 0.0, so the check above cannot notice a lost sign.
    EXPECT_EQ(std::signbit(back[k]), std::signbit(reals[k])) << k;
  }
  EXPECT_EQ(last, -7);
}

TEST(RecioList, WritesIntoAFixedTextAsOneBlankFilledRecord) {
  char buffer[80];
  ASSERT_EQ(rio::write_list_into(buffer, sizeof buffer, {"EF_DATA.ef \\"}), rio::kOk);
  // Thirteen characters are the leading blank of a list record and the twelve of the text.
  EXPECT_EQ(std::string(buffer, 13), " EF_DATA.ef \\");
  EXPECT_EQ(buffer[79], ' ');
  char small[4];
  // The record needs ten characters with its leading blank. The four that fit are still stored,
  // although the call reports kEndOfRecord.
  EXPECT_EQ(rio::write_list_into(small, sizeof small, {"long text"}), rio::kEndOfRecord);
  EXPECT_EQ(std::string(small, 4), " lon");
  EXPECT_EQ(rio::list_lines(std::vector<rio::Value>{1, 2.5, 1.0e20, "t"}).front(), " 1 2.5 1.0E+20 t");
}

// The shorter text is compared as if filled with blanks. That puts "A" after "A" with a tab, since
// a blank (32) is greater than a tab (9).
TEST(RecioTexts, BlankPaddedComparisonAndTrimmedLength) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {{"OPEN", "OPEN    ", 0}, {"", "   ", 0}, {"AB", "AC", -1}, {"AB ", "A", 1}, {"A", "A\t", 1}};
  for (const auto& c : cases) {
    int r = rio::compare_blank_padded(c.a, c.b);
    // Only the sign of the result is compared, so its size is left open.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << "|" << c.b;
  }
  EXPECT_TRUE(rio::equal_blank_padded("Njj_ ", "Njj_"));
  EXPECT_EQ(rio::length_trimmed("PROJ1   "), 5u);
  EXPECT_EQ(rio::length_trimmed("    "), 0u);
}

TEST(RecioTexts, TheBeepIsRecordedInTheTranscript) {
  qmp::TranscriptCapture transcript;
  rio::beep(4000, 1000);
  EXPECT_TRUE(transcript.contains("beep 4000 Hz 1000 ms"));
}

}  // namespace
