// qmhost: loads libquillmar.so as the host does and runs a host script against it, printing the
// transcript. Exits 1 when the script and what the module asked for do not match, 2 on bad usage.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "app/qmhost/host.h"
#include "platform/host/encoding.h"
#include "platform/host/graphics.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"

namespace qmhost {

namespace {
std::vector<Verb>& verbs() {
  static std::vector<Verb> list;
  return list;
}
}  // namespace

VerbRegistrar::VerbRegistrar(const char* name, VerbKind kind, const char* usage, VerbFn fn) {
  verbs().push_back({name, kind, usage, std::move(fn)});
}

const Verb* find_verb(const std::string& name) {
  for (const auto& v : verbs())
    if (v.name == name) return &v;
  return nullptr;
}

const std::vector<Verb>& all_verbs() { return verbs(); }

int32_t Host::send_event(int32_t type, const std::string& name, int32_t value, int32_t flag) {
  HostEventRecord record{name.c_str(), value, flag};
  return entry ? entry(type, &record) : 0;
}

std::vector<std::string> split_words(const std::string& line, std::string& error) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      size_t close = line.find('"', i + 1);
      if (close == std::string::npos) {
        error = "a quoted word is not closed";
        return {};
      }
      word = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        if (line[i] == '"') {
          // name="a b": a quoted value after '='
          size_t close = line.find('"', i + 1);
          if (close == std::string::npos) {
            error = "a quoted word is not closed";
            return {};
          }
          word += line.substr(i + 1, close - i - 1);
          i = close + 1;
          continue;
        }
        word += line[i++];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: qmhost [--trace] [--plugin PATH] PROJECT_DIR SCRIPT\n"
               "       qmhost [--trace] [--plugin PATH] --interactive PROJECT_DIR\n"
               "The script is read from where qmhost was started; the module then works in PROJECT_DIR, and\n"
               "the files a script names (export FILE) are in PROJECT_DIR. An action's answers follow it.\n"
               "--interactive reads each typed line as a script: an action, then its answers, separated by\n"
               "';' (cmd QM_NET_NODECODE ; dialog ok number=3); the line runs when it is ended.\n"
               "verbs:\n");
  for (const auto& v : all_verbs()) std::fprintf(stderr, "  %s\n", v.usage.c_str());
}

std::string default_plugin_path(const char* argv0) {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::filesystem::path dir = ec ? std::filesystem::path(argv0).parent_path() : exe.parent_path();
  return (dir / "libquillmar.so").string();
}

struct Runner {
  Host& host;
  int failures = 0;

  // Runs one action with the answers queued for it; returns false when the script must stop.
  bool run_action(const Verb& verb, const ScriptLine& line) {
    auto& queue = qmp::ScriptQueue::instance();
    queue.current_line = line.number;
    std::string error = verb.fn(host, line);
    if (!error.empty()) {
      report(line.number, error);
      return false;
    }
    if (queue.failed()) {
      report(0, queue.failure());
      return false;
    }
    if (!queue.empty()) {
      report(queue.peek()->line, "the module did not ask for this answer (\"" + queue.peek()->verb + "\")");
      return false;
    }
    return true;
  }

  void report(int line_number, const std::string& message) {
    ++failures;
    std::string text = line_number > 0 ? "script line " + std::to_string(line_number) + ": " + message : message;
    qmp::transcript("error: " + text);
    std::fprintf(stderr, "qmhost: %s\n", text.c_str());
  }

  // Parses a line; answers are queued at once, an action is returned to be run.
  bool parse(const std::string& text, int number, ScriptLine& out, const Verb*& verb) {
    std::string error;
    auto words = split_words(text, error);
    if (!error.empty()) {
      report(number, error);
      return false;
    }
    verb = nullptr;
    if (words.empty()) return true;
    out = ScriptLine{number, words[0], {words.begin() + 1, words.end()}, text};
    verb = find_verb(out.verb);
    if (!verb) {
      report(number, "unknown verb \"" + out.verb + "\"");
      return false;
    }
    if (verb->kind == VerbKind::Answer) {
      std::string e = verb->fn(host, out);
      if (!e.empty()) {
        report(number, e);
        return false;
      }
      verb = nullptr;
    }
    return true;
  }

  // Runs numbered script lines: each action takes the answer lines that follow it, up to the next
  // action. Answers before the first action belong to no command. Stops at the first failure.
  int run_lines(const std::vector<std::pair<int, std::string>>& lines) {
    for (size_t i = 0; i < lines.size();) {
      ScriptLine line;
      const Verb* verb = nullptr;
      if (!parse(lines[i].second, lines[i].first, line, verb)) return 1;
      ++i;
      if (!verb) {
        if (!qmp::ScriptQueue::instance().empty()) {
          report(qmp::ScriptQueue::instance().peek()->line, "an answer with no action before it");
          return 1;
        }
        continue;
      }
      while (i < lines.size()) {
        ScriptLine answer;
        const Verb* next = nullptr;
        std::string error;
        auto words = split_words(lines[i].second, error);
        if (!words.empty()) {
          const Verb* v = find_verb(words[0]);
          if (v && v->kind == VerbKind::Action) break;
        }
        if (!parse(lines[i].second, lines[i].first, answer, next)) return 1;
        ++i;
      }
      if (!run_action(*verb, line)) return 1;
    }
    return 0;
  }

  int run_script(std::istream& in) {
    std::vector<std::pair<int, std::string>> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) lines.emplace_back(++number, text);
    return run_lines(lines) != 0 || failures ? 1 : 0;
  }

  int run_interactive() {
    // Each typed line is read as a script is: an action and then its answers, "a ; b ; c" putting
    // several script lines on one; the line runs when it is ended. A failure ends that line only.
    std::string text;
    int number = 0;
    std::fprintf(stderr, "qmhost> ");
    while (std::getline(std::cin, text)) {
      std::vector<std::pair<int, std::string>> lines;
      std::stringstream parts(text);
      std::string part;
      while (std::getline(parts, part, ';')) lines.emplace_back(++number, part);
      run_lines(lines);
      qmp::ScriptQueue::instance().clear();
      qmp::ScriptQueue::instance().clear_failure();
      std::fprintf(stderr, "qmhost> ");
    }
    return failures ? 1 : 0;
  }
};

}  // namespace
}  // namespace qmhost

int main(int argc, char** argv) {
  using namespace qmhost;
  Host host;
  bool interactive = false;
  std::string plugin;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--trace") host.trace = true;
    else if (a == "--interactive") interactive = true;
    else if (a == "--plugin" && i + 1 < argc) plugin = argv[++i];
    else if (a == "--help" || a == "-h") {
      usage();
      return 0;
    } else positional.push_back(a);
  }
  if (positional.size() != (interactive ? 1u : 2u)) {
    usage();
    return 2;
  }
  if (plugin.empty()) plugin = default_plugin_path(argv[0]);

  std::ifstream script;
  if (!interactive) {
    script.open(positional[1]);
    if (!script) {
      std::fprintf(stderr, "qmhost: cannot read the script %s\n", positional[1].c_str());
      return 2;
    }
  }
  host.project_dir = positional[0];
  if (chdir(host.project_dir.c_str()) != 0) {
    std::fprintf(stderr, "qmhost: cannot enter the project folder %s\n", host.project_dir.c_str());
    return 2;
  }
  // The host names every file and folder to the module in GBK: in a folder whose path has a
  // character without a GBK form the module would look for its files under another name.
  std::error_code here_error;
  std::string here = std::filesystem::current_path(here_error).string(), gbk;
  if (here_error || !qmp::utf8_to_gbk_exact(here, gbk)) {
    std::fprintf(stderr,
                 "qmhost: the path of the project folder %s has a character with no GBK form; the host hands "
                 "the module its folder in GBK, so the module could not name its files there\n",
                 here.c_str());
    return 2;
  }

  // The module sees the host's graphics object through the one m_pCfg of libqmplatform.
  qmp::set_trace_host_operations(host.trace);
  qmp::install_headless_graphics();

  void* handle = dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "qmhost: cannot load the plug-in: %s\n", dlerror());
    return 2;
  }
  host.plugin = handle;
  host.entry = reinterpret_cast<EntryPointFn>(dlsym(handle, "EntryPoint"));
  if (!host.entry) {
    std::fprintf(stderr, "qmhost: the plug-in has no EntryPoint\n");
    return 2;
  }
  qmp::transcript("plug-in loaded");

  Runner runner{host};
  int rc = interactive ? runner.run_interactive() : runner.run_script(script);
  // The library is unloaded as the host's process ends; static objects go with it.
  qmp::transcript(rc == 0 ? "script done" : "script failed");
  return rc;
}
