// The module's commands: the names it registers with the host, the callback the host calls, and the
// dispatcher RAFTCMD that runs the routine of a name.
#pragma once
#include <cstdint>
#include <cstddef>
#include <span>

namespace qm {

inline constexpr const char kCommandGroup[] = "PLG-QM";
inline constexpr int kCommandNameBuffer = 80;  // the callback's buffer, terminating NUL included

// How a row of the table is served: by the callback itself or by RAFTCMD's routine.
enum class CommandServer { Callback, Dispatcher, Ignored };

struct CommandRow {
  const char* name;
  CommandServer server;
  void (*run)(int32_t argument);  // the row's routine(s); null for the callback's and ignored rows
  int32_t argument;               // the row's argument or code; 0 when the row has none
  bool sets_net_changed;          // net-editing rows: the flag is set whatever the user did
  const char* routine;            // the routine's name, for tests and the trace
};

// The 91 rows in registration order.
std::span<const CommandRow> command_table();
// RAFTCMD's test order: row indices (0-based) of the dispatcher's rows.
std::span<const int> dispatch_order();

// Called with each row RAFTCMD runs, before its routine; for tests and tracing.
using DispatchObserver = void (*)(const CommandRow& row);
DispatchObserver set_dispatch_observer(DispatchObserver observer);

// Upper-cases ASCII letters in place and leaves both bytes of every GBK character as they are.
void FoldCommandNameCase(char* text, size_t length);

void RegisterPluginCommands();
int PluginCommandCallback(const char* name);
void RAFTCMD(const char* name, int32_t& n);

}  // namespace qm
