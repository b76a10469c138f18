// The module's folders in layers: every include of a module file points down the table in
// cmake/layers.txt, the same table the build's link lines are made from; and the host's prompt and
// input operations are called from the interaction layer alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folder -> what its files may include: folder names, or single files "folder/name.h".
using LayerTable = std::map<std::string, std::set<std::string>>;

LayerTable parse_table(std::istream& in) {
  LayerTable table;
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string folder, use;
    if (!(words >> folder)) continue;
    auto& uses = table[folder];
    while (words >> use) uses.insert(use);
  }
  return table;
}

LayerTable read_table() {
  std::ifstream in(fs::path(QM_SOURCE_DIR) / "cmake" / "layers.txt");
  return parse_table(in);
}

struct Include {
  std::string file;  // the including file, from the top of the repository
  int line = 0;
  std::string target;  // as written between the quotes
};

std::vector<Include> includes_of(const std::string& file, std::istream& text) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> found;
  std::string line;
  int n = 0;
  while (std::getline(text, line)) {
    ++n;
    std::smatch m;
    if (std::regex_search(line, m, kInclude)) found.push_back({file, n, m[1]});
  }
  return found;
}

std::string folder_of(const std::string& path) { return path.substr(0, path.find('/')); }

// What the table forbids among the includes: an include into a folder of the table that the
// including folder's row does not name (by folder or by that one file).
std::vector<std::string> violations(const LayerTable& table, const std::vector<Include>& includes) {
  std::vector<std::string> bad;
  for (const Include& inc : includes) {
    const std::string from = folder_of(inc.file);
    const std::string to = folder_of(inc.target);
    if (from == to || !table.count(to) || !table.count(from)) continue;
    const auto& allowed = table.at(from);
    if (allowed.count(to) || allowed.count(inc.target)) continue;
    bad.push_back(inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target);
  }
  return bad;
}

// Calls each source file of the table's folders with its name from the top of the repository.
template <typename Visit>
void for_each_source(const LayerTable& table, Visit visit) {
  const fs::path top(QM_SOURCE_DIR);
  for (const auto& [folder, uses] : table) {
    if (!fs::is_directory(top / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(top / folder)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      visit(fs::relative(entry.path(), top).generic_string(), in);
    }
  }
}

std::vector<Include> includes_of_repository(const LayerTable& table) {
  std::vector<Include> all;
  for_each_source(table, [&](const std::string& file, std::istream& in) {
    auto found = includes_of(file, in);
    all.insert(all.end(), found.begin(), found.end());
  });
  return all;
}

// The host's prompt and input operations, which only the interaction layer calls: it reads their
// statuses and the escape flag in one place, and every command goes through it.
bool in_interaction_layer(const std::string& file) {
  return file == "base/interaction.cpp" || file == "base/interaction.h";
}

struct HostInputCall {
  std::string file;
  int line = 0;
  std::string operation;
};

// Calls of those operations in a file's code; what follows `//` on a line is a comment.
std::vector<HostInputCall> host_input_calls(const std::string& file, std::istream& text) {
  static const std::regex kCall(R"(\b(CFG_(PROMPT|GETPOINT|GETWINDOW|GETFENCE|ESCAPED))\s*\()");
  std::vector<HostInputCall> found;
  std::string line;
  int n = 0;
  while (std::getline(text, line)) {
    ++n;
    line = line.substr(0, line.find("//"));
    for (std::sregex_iterator it(line.begin(), line.end(), kCall), end; it != end; ++it)
      found.push_back({file, n, (*it)[1]});
  }
  return found;
}

std::vector<std::string> host_input_calls_outside_the_layer(const std::vector<HostInputCall>& calls) {
  std::vector<std::string> bad;
  for (const HostInputCall& c : calls)
    if (!in_interaction_layer(c.file)) bad.push_back(c.file + ":" + std::to_string(c.line) + " calls " + c.operation);
  return bad;
}

}  // namespace

TEST(Layering, EveryIncludeOfTheModuleIsOneItsFolderMayUse) {
  const LayerTable table = read_table();
  ASSERT_GE(table.size(), 10u);
  const auto includes = includes_of_repository(table);
  ASSERT_GT(includes.size(), 300u);  // the scan really read the sources
  std::string listed;
  for (const auto& v : violations(table, includes)) listed += "\n  " + v;
  EXPECT_TRUE(listed.empty()) << "includes the layers do not allow:" << listed;
}

TEST(Layering, EveryModuleFolderHasARowAndEveryRowNamesAFolder) {
  const LayerTable table = read_table();
  const fs::path top(QM_SOURCE_DIR);
  for (const char* folder : {"platform", "blocks", "base", "model", "components", "net", "bars", "drawings",
                             "dialogs", "slabfile", "core"}) {
    EXPECT_TRUE(table.count(folder)) << folder;
    EXPECT_TRUE(fs::is_directory(top / folder)) << folder;
  }
  for (const auto& [folder, uses] : table)
    for (const std::string& use : uses) EXPECT_TRUE(table.count(folder_of(use))) << folder << " uses " << use;
}

TEST(Layering, NothingIncludesTheShellAndOnlyModelAndComponentsGoBothWays) {
  const LayerTable table = read_table();
  std::vector<std::pair<std::string, std::string>> both_ways;
  for (const auto& [folder, uses] : table) {
    EXPECT_FALSE(uses.count("core") && folder != "core") << folder << " may include core/";
    for (const std::string& use : uses) {
      if (use.find('/') != std::string::npos || use == folder) continue;
      if (folder < use && table.count(use) && table.at(use).count(folder)) both_ways.emplace_back(folder, use);
    }
  }
  ASSERT_EQ(both_ways.size(), 1u);
  EXPECT_EQ(both_ways[0], (std::pair<std::string, std::string>{"components", "model"}));
  for (const auto& [folder, uses] : table) {
    if (folder == "platform") continue;
    EXPECT_FALSE(table.at("platform").count(folder)) << "platform may include " << folder;
  }
}

// The check itself, on includes planted in memory: each would be a layering fault in the module.
TEST(Layering, PlantedUpwardIncludesAreFound) {
  const LayerTable table = read_table();
  struct Case {
    const char* file;
    const char* text;
    bool allowed;
  } cases[] = {
      {"net/net_nodes.cpp", "#include \"net/net_levels.h\"\n", true},
      {"bars/bar_layout.cpp", "#include \"net/net_nodes.h\"\n", true},
      {"net/net_nodes.cpp", "#include \"bars/bar_layout.h\"\n", false},
      {"model/raft_outline.cpp", "  #  include \"net/net_nodes.h\"\n", false},
      {"dialogs/dialog_common.cpp", "#include \"drawings/plan_figure.h\"\n", false},
      {"dialogs/dialog_common.cpp", "#include \"bars/bar_copy.h\"\n", false},
      {"drawings/plan_figure.cpp", "#include \"core/pages.h\"\n", false},
      {"platform/host/graphics.cpp", "#include \"base/cfg.h\"\n", false},
      {"blocks/net_data.h", "#include \"platform/host/host_blocks.h\"\n", true},
      {"blocks/net_data.h", "#include \"platform/host/graphics.h\"\n", false},
      {"slabfile/slab_file.cpp", "#include \"net/net_levels.h\"\n", false},
      {"components/component_names.cpp", "#include \"model/tj_section.h\"\n", true},
      {"model/component_store.cpp", "#include \"components/base_elevations.h\"\n", true},
  };
  for (const Case& c : cases) {
    std::istringstream text(c.text);
    auto found = violations(table, includes_of(c.file, text));
    EXPECT_EQ(found.empty(), c.allowed) << c.file << ": " << c.text;
  }
}

TEST(Layering, OnlyTheInteractionLayerCallsTheHostsPromptAndInputOperations) {
  const LayerTable table = read_table();
  std::vector<HostInputCall> calls;
  for_each_source(table, [&](const std::string& file, std::istream& in) {
    if (folder_of(file) == "platform") return;  // the host's side, not the module
    auto found = host_input_calls(file, in);
    calls.insert(calls.end(), found.begin(), found.end());
  });
  // The scan really finds calls: the layer's own.
  size_t in_layer = 0;
  for (const HostInputCall& c : calls) in_layer += in_interaction_layer(c.file) ? 1 : 0;
  ASSERT_GE(in_layer, 5u);
  std::string listed;
  for (const auto& v : host_input_calls_outside_the_layer(calls)) listed += "\n  " + v;
  EXPECT_TRUE(listed.empty()) << "calls that belong in base/interaction:" << listed;
}

// The check itself, on calls planted in memory.
TEST(Layering, PlantedHostInputCallsOutsideTheLayerAreFound) {
  struct Case {
    const char* file;
    const char* text;
    bool allowed;
  } cases[] = {
      {"net/net_nodes.cpp", "  CFG_PROMPT(text.data(), static_cast<int32_t>(text.size()));\n", false},
      {"bars/net_tidy.cpp", "  if (CFG_ESCAPED() != 0) return;\n", false},
      {"drawings/plan_figure.cpp", "  CFG_GETWINDOW (x1, y1, x2, y2, status);\n", false},
      {"model/model_picks.cpp", "  x = 0; CFG_GETPOINT(cursor, x0, y0, x, y, status);\n", false},
      {"core/startup.cpp", "CFG_GETFENCE(n, x, y, status);\n", false},
      {"base/dimensions.cpp", "  CFG_PROMPT(buffer, 80);\n", false},
      {"base/interaction.cpp", "  CFG_GETPOINT(cursor, 0.0f, 0.0f, px, py, status);\n", true},
      {"base/interaction.h", "inline void ask() { CFG_ESCAPED(); }\n", true},
      {"net/net_nodes.cpp", "  CFG_CLEARPROMPT();\n  CFG_CLEARINPUT();\n", true},
      {"net/net_nodes.cpp", "  step_prompt(text);  // rather than CFG_PROMPT(text, 80)\n", true},
      {"net/net_nodes.cpp", "  int32_t e = OLD_CFG_ESCAPED();\n", true},
  };
  for (const Case& c : cases) {
    std::istringstream text(c.text);
    auto bad = host_input_calls_outside_the_layer(host_input_calls(c.file, text));
    EXPECT_EQ(bad.empty(), c.allowed) << c.file << ": " << c.text;
  }
}
