// Number edits of composed texts: the I7 and F8.d widths with their asterisks, exact-digit integers,
// the usable length of a blank-padded GBK text, and appends that stop at the buffer's end.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/gbk.h"
#include "base/text_format.h"

namespace {

// A 20-character buffer of 'z's, so that any character written past the new length shows.
struct Buffer {
  char text[20];
  int32_t L = 0;
  explicit Buffer(const std::string& start) {
    std::fill(std::begin(text), std::end(text), 'z');
    start.copy(text, start.size());
    L = static_cast<int32_t>(start.size());
  }
  std::string used() const { return std::string(text, static_cast<size_t>(L)); }
  std::string rest() const { return std::string(text + L, sizeof text - static_cast<size_t>(L)); }
};

TEST(Linknub, AppendsTheI7EditWithoutLeadingBlanks) {
  struct Case {
    std::string start;
    int32_t n;
    std::string want;
  };
  const Case cases[] = {
      {"D", 25, "D25"},           {"", -40, "-40"},          {"x", 0, "x0"},
      {"", 9999999, "9999999"},   {"", -999999, "-999999"},  {"", 10000000, "*******"},
      {"", -1000000, "*******"},  {"", INT_MIN, "*******"},  {"", INT_MAX, "*******"},
  };
  for (const auto& c : cases) {
    Buffer b(c.start);
    qm::LINKNUB(c.n, b.text, 20, b.L);
    EXPECT_EQ(b.used(), c.want) << c.n;
    EXPECT_EQ(b.rest(), std::string(20 - c.want.size(), 'z')) << c.n;
  }
}

TEST(Linkreal, AppendsTheF8EditWithOneTwoOrThreeDecimals) {
  struct Case {
    float r;
    int32_t decimals;
    std::string want;
  };
  const Case cases[] = {
      {12.345f, 2, "12.35"},      // 12.345 as a 4-byte real lies just above the half step
      {12.345f, 0, "12.345"},     // any value but 1 and 2 means 3 decimals
      {12.345f, 7, "12.345"},
      {12.345f, 1, "12.3"},
      {0.5f, 2, "0.50"},          // the leading 0 is written while the field has room
      {-0.5f, 1, "-0.5"},
      {-3.0f, 3, "-3.000"},
      {9999.994f, 3, "9999.994"}, // eight characters fill the field
      {99999.99f, 2, "99999.99"},
      {-99999.99f, 2, "********"}, // the sign makes nine characters
      {-9999.99f, 2, "-9999.99"},
      {100000.0f, 2, "********"},
      {1.0e30f, 1, "********"},
  };
  for (const auto& c : cases) {
    Buffer b("S");
    qm::LINKREAL(c.r, b.text, 20, b.L, c.decimals);
    EXPECT_EQ(b.used(), "S" + c.want) << c.r << " with " << c.decimals;
    EXPECT_EQ(b.rest(), std::string(19 - c.want.size(), 'z'));
  }
}

TEST(ChangeNubtochar, WritesExactlyTheDigitsAtTheStart) {
  struct Case {
    int32_t n;
    std::string want;
  };
  const Case cases[] = {
      {-7, "-7"},          {0, "0"},           {9, "9"},          {10, "10"},
      {100000, "100000"},  {999999, "999999"}, {-999999, "-999999"},
      {2000000, "******"}, {-2000000, "-******"}, {INT_MIN, "-******"}, {INT_MAX, "******"},
  };
  for (const auto& c : cases) {
    Buffer b("previous text");
    b.L = 99;  // not read
    qm::CHANGE_NUBTOCHAR(c.n, b.text, 20, b.L);
    EXPECT_EQ(b.used(), c.want) << c.n;
    // What follows the new length is the earlier text, untouched.
    EXPECT_EQ(std::string(b.text + b.L, 13 - c.want.size()), std::string("previous text").substr(c.want.size()));
  }
}

TEST(Appending, NeverWritesPastTheBuffer) {
  struct Case {
    const char* what;
    int32_t capacity, L;
    std::string want_text;
    int32_t want_L;
  };
  // "abcd" and then -123456 appended into a buffer declared `capacity` characters long.
  const Case cases[] = {
      {"room for two of seven", 6, 4, "abcd-1######", 6},
      {"full already", 4, 4, "abcd########", 4},
      {"length beyond the buffer", 4, 9, "abcd########", 9},
      {"room enough", 12, 4, "abcd-123456#", 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    char text[12];
    std::fill(std::begin(text), std::end(text), '#');
    std::string("abcd").copy(text, 4);
    int32_t L = c.L;
    qm::LINKNUB(-123456, text, c.capacity, L);
    EXPECT_EQ(std::string(text, 12), c.want_text);
    EXPECT_EQ(L, c.want_L);
  }

  char small[3] = {'q', 'q', 'q'};
  int32_t L = 1;
  qm::LINKREAL(12.5f, small, 3, L, 1);
  EXPECT_EQ(std::string(small, 3), "q12");
  EXPECT_EQ(L, 3);

  char two[2] = {'q', 'q'};
  qm::CHANGE_NUBTOCHAR(-45, two, 2, L);
  EXPECT_EQ(std::string(two, 2), "-4");
  EXPECT_EQ(L, 2);
}

TEST(LenChar, CountsUpToTheLastCharacterAboveBlank) {
  struct Case {
    std::string text;
    int32_t want;
  };
  const std::string gbk = qm::GBK("钢筋");  // four GBK bytes, all of them 128 or above
  const Case cases[] = {
      {std::string("AB\0       ", 10), 2},
      {"          ", 0},
      {"", 0},
      {"A B", 3},
      {std::string("\t\r\n ", 4), 0},
      {gbk + "   ", 4},
      {"x" + gbk, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qm::LEN_CHAR(c.text.data(), static_cast<int32_t>(c.text.size())), c.want)
        << "[" << c.text << "]";
  }
}

}  // namespace
