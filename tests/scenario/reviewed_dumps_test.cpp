// The reviewed-dump helper: a changed drawing fails with a diff that names the entity, a missing
// reviewed dump or a script without dumps fails, and the accept switch rewrites the reviewed file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixtures/reviewed_dumps.h"

namespace {

const std::string kReviewed =
    "# figure \"DEMO-RAFT1.T\": 3 entities\n"
    "line \"新网线\" tag=0 colour=4 type=0 width=0 60.00,0.00 60.00,60.00\n"
    "line \"新网线\" tag=0 colour=4 type=0 width=0 60.00,60.00 60.00,120.00\n"
    "arc \"新网线\" tag=0 colour=4 type=0 width=0 90.00,30.00 r=42.43 from=225.00 to=270.00\n"
    "# overlay: 1 entities\n"
    "circle \"L10070\" tag=1 colour=12 type=0 width=3 60.00,60.00 r=2.00\n";

// Changes the first occurrence only. The fragment must be present: otherwise find gives npos and
// replace throws std::out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST(ReviewedDumps, TheDiffNamesTheEntityThatChangedAndTheLinesOfBothDumps) {
  EXPECT_EQ(qmtest::dump_difference(kReviewed, kReviewed), "");
  // A changed entity shows a "-" and a "+" line. One left out shows the "-" line alone, so the
  // entities that moved up after it are not reported as changed.
  struct Case {
    const char* what;
    std::string fresh;
    std::string diff;
  } cases[] = {
      {"one coordinate moved", replaced(kReviewed, "60.00,60.00 60.00,120.00", "60.00,60.00 61.00,120.00"),
       "at entity 2 (reviewed line 3, new line 3):\n"
       "  - line \"新网线\" tag=0 colour=4 type=0 width=0 60.00,60.00 60.00,120.00\n"
       "  + line \"新网线\" tag=0 colour=4 type=0 width=0 60.00,60.00 61.00,120.00\n"},
      {"an entity left out", replaced(kReviewed, "line \"新网线\" tag=0 colour=4 type=0 width=0 60.00,0.00 60.00,60.00\n", ""),
       "at entity 1 (reviewed line 2, new line 2):\n"
       "  - line \"新网线\" tag=0 colour=4 type=0 width=0 60.00,0.00 60.00,60.00\n"},
      {"the overlay's entity drawn in another colour", replaced(kReviewed, "colour=12", "colour=4"),
       "at overlay entity 1 (reviewed line 6, new line 6):\n"
       "  - circle \"L10070\" tag=1 colour=12 type=0 width=3 60.00,60.00 r=2.00\n"
       "  + circle \"L10070\" tag=1 colour=4 type=0 width=3 60.00,60.00 r=2.00\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(qmtest::dump_difference(kReviewed, c.fresh), c.diff) << c.what;
}

TEST(ReviewedDumps, ARunIsComparedDumpByDumpAndTheAcceptSwitchRewritesTheReviewedFile) {
  // This test sets the switch itself; a run that accepts new dumps must not change what it sees first.
  const char* given = std::getenv("QM_ACCEPT_DUMPS");
  // Copied before the variable is unset, because the pointer from getenv need not stay valid after
  // the environment changes.
  std::string switch_given = given ? given : "";
  unsetenv("QM_ACCEPT_DUMPS");
  qmtest::ScratchDir dir;
  std::filesystem::path reviewed = dir / "reviewed";
  std::filesystem::create_directories(reviewed);
  // The temporary stream closes at the end of the statement, so the dump is complete on disk
  // before it is compared. The one difference from the reviewed text is the arc's radius, 42.44
  // for 42.43.
  std::ofstream(dir / "net.txt") << replaced(kReviewed, "r=42.43", "r=42.44");
  std::ofstream(dir / "net.png") << "a picture";
  qmtest::HostRun run;
  // The slab.dxf line names a file that is never created here; the comparison must pass over it
  // and take up net.txt alone.
  run.transcript = "exported: slab.dxf (3 entities)\nexported: net.txt (3 entities, 1 in the overlay)\n";

  auto missing = qmtest::dumps_match_reviewed(run, dir.path(), reviewed);
  EXPECT_FALSE(missing);
  EXPECT_NE(std::string(missing.message()).find("there is no reviewed dump"), std::string::npos) << missing.message();

  std::ofstream(reviewed / "net.txt") << kReviewed;
  auto differs = qmtest::dumps_match_reviewed(run, dir.path(), reviewed);
  ASSERT_FALSE(differs);
  std::string message = differs.message();
  EXPECT_NE(message.find("at entity 3 (reviewed line 4, new line 4)"), std::string::npos) << message;
  // The picture named is the .png beside the dump with the same base name, which is why net.png
  // was written above.
  EXPECT_NE(message.find("its picture: " + (dir / "net.png").string()), std::string::npos) << message;
  EXPECT_NE(message.find("QM_ACCEPT_DUMPS=1"), std::string::npos) << message;

  setenv("QM_ACCEPT_DUMPS", "1", 1);
  auto accepted = qmtest::dumps_match_reviewed(run, dir.path(), reviewed);
  // Unset again before the last comparison, so that it really compares with the rewritten file
  // instead of accepting once more.
  unsetenv("QM_ACCEPT_DUMPS");
  EXPECT_TRUE(accepted);
  std::ifstream in(reviewed / "net.txt");
  std::stringstream now;
  now << in.rdbuf();
  EXPECT_EQ(now.str(), replaced(kReviewed, "r=42.43", "r=42.44"));
  EXPECT_TRUE(qmtest::dumps_match_reviewed(run, dir.path(), reviewed));

  // A transcript that exports only a picture has nothing to compare and must fail, or a script
  // without a dump would pass unnoticed.
  qmtest::HostRun no_dumps;
  no_dumps.transcript = "exported: slab.png (3 entities)\n";
  EXPECT_FALSE(qmtest::dumps_match_reviewed(no_dumps, dir.path(), reviewed));
  // Restored only if it was set at the start; otherwise it stays unset, as it was found.
  if (given) setenv("QM_ACCEPT_DUMPS", switch_given.c_str(), 1);
}

}  // namespace
