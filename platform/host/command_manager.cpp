// The stand-in command manager: a list in registration order.
#include "platform/host/command_manager.h"

#include <algorithm>
#include <cctype>

#include "platform/host/transcript.h"

namespace qmp {
namespace {
// Commands live in one process-wide list, created on first use, which registration extends and
// group removal shrinks. Running a name searches it from the front regardless of case, so among
// entries of the same name the earliest with a callback wins. Registering and unregistering also
// leave a line in the transcript.
std::vector<RegisteredCommand>& commands() {
  static std::vector<RegisteredCommand> list;
  return list;
}

bool same_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

void RegisterCmd(const char* group, const char* name, CommandCallback callback) {
  commands().push_back({group ? group : "", name ? name : "", callback});
  transcript("register " + commands().back().group + " " + commands().back().name);
}

void UnRegisterCmdGroup(const char* group) {
  std::string g = group ? group : "";
  auto& list = commands();
  size_t before = list.size();
  // Groups are compared exactly, unlike command names, and the remaining commands keep their
  // relative order, on which lookup depends.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const RegisteredCommand& c) { return c.group == g; }),
             list.end());
  transcript("unregister group " + g + " (" + std::to_string(before - list.size()) + " commands)");
}

const std::vector<RegisteredCommand>& registered_commands() { return commands(); }

bool run_registered_command(const std::string& name) {
  // The callback gets the name as typed: folding its case is the module's own business.
  std::string trimmed = name;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
  for (const auto& c : commands()) {
    // An entry without a callback is passed over, so a later one of the same name can still run.
    if (same_ignoring_case(c.name, trimmed) && c.callback) {
      c.callback(name.c_str());
      // Returning at once keeps the loop from touching the list again after the callback, which
      // may itself have registered or removed commands.
      return true;
    }
  }
  return false;
}

CommandCallback first_callback() { return commands().empty() ? nullptr : commands().front().callback; }

}  // namespace qmp
