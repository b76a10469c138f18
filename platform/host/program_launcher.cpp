// Recorded program starts.
#include "platform/host/program_launcher.h"

#include "platform/host/transcript.h"

namespace qmp {
namespace {
// Function-local statics hold the preset result and the list of command lines for the whole
// process. Clearing the list leaves the result in force, and launched_programs gives the live
// list, not a copy.
int& launch_result() {
  static int result = 33;
  return result;
}
std::vector<std::string>& launched() {
  static std::vector<std::string> list;
  return list;
}
}  // namespace

int LaunchProgram(const char* command_line, int show_mode) {
  // A std::string cannot be built from a null pointer, so null is recorded as an empty line.
  std::string line = command_line ? command_line : "";
  launched().push_back(line);
  int result = launch_result();
  transcript("launch program \"" + line + "\" (show mode " + std::to_string(show_mode) + ")" +
             (result >= 32 ? "" : ": failed to start"));
  return result;
}

void set_launch_result(int result) { launch_result() = result; }
const std::vector<std::string>& launched_programs() { return launched(); }
void clear_launched_programs() { launched().clear(); }

}  // namespace qmp
