// The project speaks in its own words: no source, test, script or page of the repository points to
// the documents the work was planned from (their numbered parts, their files), so that every reason
// stands written where it is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Text files of the repository: the folders of the build, of the demo's output and of git are not.
bool is_text_of_the_repository(const fs::path& path) {
  static const std::set<std::string> kExtensions = {".cpp", ".h", ".md", ".txt", ".qms", ".py", ".sh", ".supp", ""};
  return kExtensions.count(path.extension().string()) != 0;
}

bool skipped_folder(const fs::path& relative) {
  const std::string top = relative.begin()->string();
  return top == ".git" || top == "out" || top.rfind("build", 0) == 0 || relative == fs::path("fuzz") / "corpus";
}

// Calls `look` with every line of every text file of the repository, and its place.
template <typename Look>
void for_each_text_line(Look look) {
  const fs::path root = QM_SOURCE_DIR;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = fs::relative(it->path(), root);
    if (it->is_directory()) {
      if (skipped_folder(relative)) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || !is_text_of_the_repository(it->path())) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      if (line.find('\0') != std::string::npos) break;  // a binary file
      look(relative.string() + ":" + std::to_string(n), line);
    }
  }
}

TEST(OwnWords, NoFileOfTheRepositoryPointsToThePlanningDocuments) {
  // Written in pieces so that this file does not match itself.
  const std::string part = std::string("Pa") + "rt";
  const std::regex kPointers("\\bthe " + part + "s?\\b|\\b" + part + "s\\b|\\b" + part + " [0-9]+\\.[0-9]+|" +
                             "\\bthe " + "spec\\b|\\bas " + "specified\\b|\\bpiece-" + "0[0-9]|\\bsub" +
                             "systems? [0-9]");
  std::string found;
  for_each_text_line([&](const std::string& place, const std::string& line) {
    // The cheap test first: the pattern is slow to run over every line of the tree.
    bool may = line.find(part) != std::string::npos || line.find("spec") != std::string::npos ||
               line.find("piece-") != std::string::npos || line.find("system") != std::string::npos;
    if (may && std::regex_search(line, kPointers)) found += place + ": " + line + "\n";
  });
  EXPECT_EQ(found, "") << "say it in the project's own terms instead";
}

// A merge whose conflict was committed unresolved leaves both sides in the file: in a page of the
// docs nothing else would notice.
TEST(OwnWords, NoFileHoldsAnUnresolvedMerge) {
  // Written in pieces so that this file does not match itself.
  const std::string ours = std::string(7, '<') + " ", theirs = std::string(7, '>') + " ";
  std::string found;
  for_each_text_line([&](const std::string& place, const std::string& line) {
    if (line.rfind(ours, 0) == 0 || line.rfind(theirs, 0) == 0) found += place + ": " + line + "\n";
  });
  EXPECT_EQ(found, "");
}

}  // namespace
