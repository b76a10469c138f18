// The clean-up of a section's top and bottom lines: coincident points, overlaps, crossings and dead
// ends reduced to one line from the leftmost point, upper or lower; and that it always ends.
#include "drawings/outline_cleanup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "drawings/section_net.h"

namespace {

using Points = std::vector<std::pair<float, float>>;

class OutlineCleanup : public qmtest::SectionNet {
 protected:
  static Points clean(const Points& in, int32_t mode, int32_t room = 64) {
    std::vector<float> x(room), y(room);
    for (size_t i = 0; i < in.size(); ++i) {
      x[i] = in[i].first;
      y[i] = in[i].second;
    }
    int32_t n = static_cast<int32_t>(in.size());
    qm::DEL_UPDORECOVERLINE(x.data(), y.data(), n, mode, room);
    Points out;
    for (int32_t i = 0; i < n; ++i) out.push_back({x[i], y[i]});
    return out;
  }
};

std::string shown(const Points& p) {
  std::string s;
  for (const auto& [x, y] : p) s += "(" + std::to_string(x) + ", " + std::to_string(y) + ") ";
  return s;
}

TEST_F(OutlineCleanup, EachLineComesBackAsItsUpperOrLowerSideFromItsLeftmostPoint) {
  // Worked by hand through the steps: merging, splitting at crossings, spurs, the walk, step 8.
  struct Case {
    const char* what;
    Points in;
    int32_t mode;
    Points out;
  } cases[] = {
      {"of two points 0.5 apart the first goes", {{0, 0}, {0.5f, 0}, {10, 0}}, 1, {{0.5f, 0}, {10, 0}}},
      {"a line doubling back on itself is passed once", {{0, 0}, {10, 0}, {5, 0}, {15, 0}}, 1,
       {{0, 0}, {5, 0}, {10, 0}, {15, 0}}},
      // The first and last segments cross at C = (5, 5): the upper side passes C twice.
      {"crossing, upper side", {{0, 0}, {10, 10}, {0, 10}, {10, 0}}, 1,
       {{0, 0}, {5, 5}, {0, 10}, {10, 10}, {5, 5}, {10, 0}}},
      {"crossing, lower side", {{0, 0}, {10, 10}, {0, 10}, {10, 0}}, 2, {{0, 0}, {5, 5}, {10, 0}}},
      {"points right of the leftmost one go", {{5, 5}, {0, 0}, {10, 0}}, 1, {{0, 0}, {10, 0}}},
      {"a dead end off the line goes", {{0, 0}, {5, 0}, {5, 3}, {5, 0}, {10, 0}}, 1, {{0, 0}, {5, 0}, {10, 0}}},
      // The step back of 0.2 follows a segment at 0 degrees: the step's start takes its end's x.
      {"a bottom stepping back is made upright", {{0, 0}, {10, 0}, {9.8f, -5}, {20, -5}}, 2,
       {{0, 0}, {9.8f, 0}, {9.8f, -5}, {20, -5}}},
      // After an upward segment (90 degrees) the step's end takes its start's x.
      {"a bottom stepping back after rising", {{0, 0}, {5, 0}, {5, 5}, {4.5f, 10}, {20, 10}}, 2,
       {{0, 0}, {5, 0}, {5, 5}, {5, 10}, {20, 10}}},
      {"a top line may step back", {{0, 0}, {10, 0}, {9.8f, -5}, {20, -5}}, 1,
       {{0, 0}, {10, 0}, {9.8f, -5}, {20, -5}}},
      {"a single point stays", {{3, 4}}, 1, {{3, 4}}},
      {"a segment left to right stays", {{0, 0}, {10, 2}}, 2, {{0, 0}, {10, 2}}},
      {"a segment right to left shrinks to its left end", {{10, 2}, {0, 0}}, 1, {{0, 0}}},
      // Two points on one upright line at the left: the first found keeps the start when it has
      // one neighbour, else the upper line starts at the lower of them and the lower at the higher.
      {"a face at the start kept", {{0, 5}, {0, 0}, {10, 0}}, 1, {{0, 5}, {0, 0}, {10, 0}}},
      {"the lower of two starts, upper line", {{5, 0}, {0, 5}, {0, 0}, {5, 0}, {10, 0}}, 1,
       {{0, 0}, {5, 0}, {10, 0}}},
  };
  for (const auto& c : cases) {
    const Points got = clean(c.in, c.mode);
    ASSERT_EQ(got.size(), c.out.size()) << c.what << ": " << shown(got);
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first, c.out[i].first, 1e-3) << c.what << " point " << i;
      EXPECT_NEAR(got[i].second, c.out[i].second, 1e-3) << c.what << " point " << i;
    }
  }
}

TEST_F(OutlineCleanup, ALineThatWouldOverflowATableIsLeftAsCollectedAndSaysSo) {
  // The crossing case needs six points; the caller's arrays hold five.
  const Points in = {{0, 0}, {10, 10}, {0, 10}, {10, 0}};
  EXPECT_EQ(clean(in, 1, 5), in);
  EXPECT_TRUE(transcript_.contains("按原样画出"));

  // A comb: one point with seven neighbours (five spokes, the line in and out) is more than the table holds.
  Points comb = {{0, 0}};
  for (int k = 0; k < 5; ++k) {
    comb.push_back({10, 0});
    comb.push_back({10.0f + 5 * std::cos(k * 0.7f), 5 * std::sin(k * 0.7f) + 5});
  }
  comb.push_back({10, 0});
  comb.push_back({30, 0});
  EXPECT_EQ(clean(comb, 1), comb);
}

// Every point of the result lies on the given line, the first is the leftmost, and nothing runs
// past the arrays: on random lines and on lines that circle round and round.
TEST_F(OutlineCleanup, RandomAndCirclingLinesEndFromTheLeftmostPointOnTheLine) {
  std::mt19937 rng(20260);
  std::uniform_real_distribution<float> coord(0.0f, 100.0f);
  auto on_line = [](const Points& line, std::pair<float, float> p) {
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      const float ax = line[i].first, ay = line[i].second, bx = line[i + 1].first, by = line[i + 1].second;
      const float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
      float t = len2 > 0 ? ((p.first - ax) * dx + (p.second - ay) * dy) / len2 : 0;
      t = std::clamp(t, 0.0f, 1.0f);
      if (std::hypot(ax + t * dx - p.first, ay + t * dy - p.second) < 1.5f) return true;
    }
    return line.size() == 1 && std::hypot(line[0].first - p.first, line[0].second - p.second) < 1.5f;
  };
  std::vector<Points> lines;
  for (int k = 0; k < 300; ++k) {
    Points p;
    for (int i = 0; i < 12; ++i) p.push_back({coord(rng), coord(rng)});
    lines.push_back(p);
  }
  // Round and round the same square, and a star whose points all cross each other.
  Points square;
  for (int lap = 0; lap < 5; ++lap)
    for (auto q : Points{{0, 0}, {50, 0}, {50, 50}, {0, 50}}) square.push_back(q);
  lines.push_back(square);
  Points star;
  for (int i = 0; i < 15; ++i) star.push_back({50 + 40 * std::cos(i * 2.5133f), 50 + 40 * std::sin(i * 2.5133f)});
  lines.push_back(star);

  int32_t left_as_collected = 0, cleaned = 0;
  for (const Points& in : lines)
    for (int32_t mode : {1, 2}) {
      transcript_.clear();
      const Points got = clean(in, mode, 256);
      ASSERT_FALSE(got.empty());
      // Crossings within 1.0 of each other become one point; one that gathers more than six
      // neighbours is more than the table holds, and the line is drawn as it came.
      if (transcript_.contains("按原样画出")) {
        EXPECT_EQ(got, in);
        ++left_as_collected;
        continue;
      }
      ++cleaned;
      float left = in[0].first;
      for (const auto& q : in) left = std::min(left, q.first);
      EXPECT_NEAR(got.front().first, left, 1.0) << shown(in) << " mode " << mode << " -> " << shown(got);
      EXPECT_LE(got.size(), 256u);
      // Step 8 moves points of a lower line sideways; an upper line keeps to the given one.
      if (mode == 1) {
        for (const auto& q : got) EXPECT_TRUE(on_line(in, q)) << shown(in) << " -> " << shown(got);
      }
    }
  EXPECT_GT(cleaned, 10 * left_as_collected) << left_as_collected << " of " << cleaned + left_as_collected;
}

TEST_F(OutlineCleanup, APointIsFoundWithinTheToleranceOrAddedWhileThereIsRoom) {
  float x[3] = {0, 10, 0}, y[3] = {0, 0, 0};
  int32_t n = 2, node = -1;
  qm::GET_TEMPNODENO(x, y, n, 1.0f, 10.5f, 0.0f, node, 3);
  EXPECT_EQ(node, 2);
  qm::GET_TEMPNODENO(x, y, n, 1.0f, 5.0f, 5.0f, node, 3);
  EXPECT_EQ(node, 3);
  EXPECT_EQ(n, 3);
  EXPECT_FLOAT_EQ(y[2], 5.0f);
  qm::GET_TEMPNODENO(x, y, n, 1.0f, 7.0f, 7.0f, node, 3);
  EXPECT_EQ(node, 0) << "the list is full";
  EXPECT_EQ(n, 3);
}

}  // namespace
