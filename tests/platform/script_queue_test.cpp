// The answer queue: answers taken in order, a wrong kind recorded against its script line.
#include <gtest/gtest.h>

#include "platform/host/script_queue.h"

namespace {

TEST(ScriptQueue, TakesAnswersInOrderAndNamesTheLineOfAMismatch) {
  auto& q = qmp::ScriptQueue::instance();
  q.clear();
  q.clear_failure();
  q.push({"point", {"1", "2"}, 7});
  q.push({"dialog", {"ok"}, 8});
  auto p = q.take({"point", "end", "esc"}, "a point");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->args[0], "1");
  EXPECT_FALSE(q.take({"point"}, "a point"));
  EXPECT_TRUE(q.failed());
  EXPECT_NE(q.failure().find("script line 8"), std::string::npos);
  EXPECT_EQ(q.size(), 1u);  // the mismatched answer stays for the caller that wants it
  q.clear();
  q.clear_failure();
}

TEST(ScriptQueue, CountsRequestsThatFindItEmpty) {
  auto& q = qmp::ScriptQueue::instance();
  q.clear();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(q.take({"point"}, "a point"));
  EXPECT_EQ(q.unanswered_in_a_row(), 3);
  q.push({"point", {"0", "0"}, 1});
  EXPECT_TRUE(q.take({"point"}, "a point"));
  EXPECT_EQ(q.unanswered_in_a_row(), 0);
  EXPECT_FALSE(q.failed());
}

}  // namespace
