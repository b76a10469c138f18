// The host platform's program launcher (the calculator, Notepad). The stand-in never starts a
// program: it records the request in the transcript and answers with a settable result, so that
// both a successful and a failed start can be tested.
#pragma once
#include <string>
#include <vector>

namespace qmp {

// Show modes as the module passes them.
constexpr int kShowNormal = 1;
constexpr int kShowActive = 5;  // the reports' viewer

// Returns the launcher's result: 32 or more means the program started.
int LaunchProgram(const char* command_line, int show_mode);

// The result the next launches give (33 by default); a value below 32 makes them fail.
void set_launch_result(int result);
const std::vector<std::string>& launched_programs();
void clear_launched_programs();

}  // namespace qmp
