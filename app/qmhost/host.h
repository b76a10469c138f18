// The headless host's script verbs. Each verb is registered by the file that implements it, so the
// host grows by adding files: action verbs run something in the module, answer verbs queue what the
// module will ask for while the preceding action runs.
#pragma once
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace qmhost {

struct ScriptLine {
  int number = 0;
  std::string verb;
  std::vector<std::string> args;
  std::string text;
};

// The host's view of the plug-in's event record: three fields, in the order the plug-in expects.
struct HostEventRecord {
  const char* name;
  int32_t value;
  int32_t flag;
};
using EntryPointFn = int32_t (*)(int32_t type, HostEventRecord* event);

struct Host {
  EntryPointFn entry = nullptr;
  void* plugin = nullptr;  // the loaded plug-in, for the routines it exports besides EntryPoint
  std::string project_dir;
  bool trace = false;
  // Between a load and its unload: the real host never loads the plug-in twice without unloading.
  bool loaded = false;
  // Sends one event to the plug-in as the real host does.
  int32_t send_event(int32_t type, const std::string& name, int32_t value, int32_t flag);
};

enum class VerbKind { Action, Answer };
// Returns an empty text on success, else the failure (without the line number; the runner adds it).
using VerbFn = std::function<std::string(Host&, const ScriptLine&)>;

struct VerbRegistrar {
  VerbRegistrar(const char* name, VerbKind kind, const char* usage, VerbFn fn);
};

struct Verb {
  std::string name;
  VerbKind kind;
  std::string usage;
  VerbFn fn;
};
const Verb* find_verb(const std::string& name);
const std::vector<Verb>& all_verbs();

// Splits a script line into words; "double quotes" keep blanks inside one word. '#' starts a comment.
std::vector<std::string> split_words(const std::string& line, std::string& error);

// A script word as a whole number; false for anything else or beyond what T holds.
template <class T>
bool to_whole(const std::string& s, T& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A script word as a real number in the C library's syntax; false when anything follows the number.
inline bool to_real(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return !s.empty() && *end == '\0';
}

}  // namespace qmhost
