// The host's command manager: commands registered by name under a group, each with the callback
// the host calls when the user runs it.
#pragma once
#include <string>
#include <vector>

namespace qmp {

using CommandCallback = int (*)(const char* name);

struct RegisteredCommand {
  std::string group;
  std::string name;
  CommandCallback callback = nullptr;
};

void RegisterCmd(const char* group, const char* name, CommandCallback callback);
void UnRegisterCmdGroup(const char* group);

// For the host itself: the registered commands in registration order, and running one by name as
// the host's menu would (the name as the user typed it; the host matches it without regard to case).
const std::vector<RegisteredCommand>& registered_commands();
// Returns false when no registered command has that name.
bool run_registered_command(const std::string& name);
// The callback of the first registered command, or null: lets a test script hand the module a
// name it never registered, as a damaged menu file of the host would.
CommandCallback first_callback();

}  // namespace qmp
