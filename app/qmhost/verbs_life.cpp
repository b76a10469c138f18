// Life-cycle and command verbs: the events the host sends and the commands a user runs.
#include "app/qmhost/host.h"
#include "platform/host/command_manager.h"
#include "platform/host/transcript.h"

namespace qmhost {
namespace {

// Gives an empty string when exactly n arguments came, otherwise the usage line. In the verbs here
// an empty string means success, so a caller passes a non-empty one straight on.
std::string expect_args(const ScriptLine& line, size_t n, const char* usage) {
  if (line.args.size() != n) return std::string("usage: ") + usage;
  return {};
}

// Shared by the verbs whose event carries nothing but its type: name empty, value and flag 0. A
// wrong argument count returns before anything is written or sent.
std::string simple_event(Host& host, const ScriptLine& line, int32_t type, const char* usage) {
  if (auto e = expect_args(line, 0, usage); !e.empty()) return e;
  // Written ahead of the send, so whatever the event itself puts in the transcript follows its
  // heading.
  qmp::transcript("event " + std::to_string(type) + " (" + line.verb + ")");
  host.send_event(type, "", 0, 0);
  return {};
}

VerbRegistrar load_verb("load", VerbKind::Action, "load                     event 1: start work on the slab",
                        [](Host& h, const ScriptLine& l) -> std::string {
                          // A second load would register the commands again and take the slab
                          // drawing for the host's own figure.
                          if (h.loaded) return "the plug-in is loaded already: unload it before the next load";
                          std::string e = simple_event(h, l, 1, "load");
                          // Set only after simple_event succeeds: "load x" returns the usage text,
                          // sends nothing and leaves the flag false, so a corrected load still
                          // goes through. While event 1 is being handled the flag is still false.
                          if (e.empty()) h.loaded = true;
                          return e;
                        });
// Clears the flag that load checks, which makes the next load possible. The flag is not tested
// here, so event 2 is sent even when nothing is loaded.
VerbRegistrar unload_verb("unload", VerbKind::Action, "unload                   event 2: the host unloads the plug-in",
                          [](Host& h, const ScriptLine& l) -> std::string {
                            std::string e = simple_event(h, l, 2, "unload");
                            if (e.empty()) h.loaded = false;
                            return e;
                          });
VerbRegistrar close_verb("close", VerbKind::Action, "close                    event 4: the host closes the slab",
                         [](Host& h, const ScriptLine& l) { return simple_event(h, l, 4, "close"); });
VerbRegistrar rearm_verb("rearm", VerbKind::Action, "rearm                    event 1282: the shut-down runs again at unload",
                         [](Host& h, const ScriptLine& l) { return simple_event(h, l, 1282, "rearm"); });

// The page ID travels as the event's name, unparsed, and the flag tells the direction: "page 7
// enter" sends type 12, name "7", value 0, flag 1, and leave sends flag 0.
VerbRegistrar page_verb("page", VerbKind::Action, "page ID enter|leave      event 12: a menu page",
                        [](Host& host, const ScriptLine& line) -> std::string {
                          if (line.args.size() != 2 || (line.args[1] != "enter" && line.args[1] != "leave"))
                            return "usage: page ID enter|leave";
                          qmp::transcript("event 12 page " + line.args[0] + " " + line.args[1]);
                          host.send_event(12, line.args[0], 0, line.args[1] == "enter" ? 1 : 0);
                          return {};
                        });

// Sends exactly the four values given. It does not touch the loaded flag, even for types 1 and 2;
// that is left to load and unload.
VerbRegistrar event_verb("event", VerbKind::Action, "event TYPE NAME VALUE FLAG  any event",
                         [](Host& host, const ScriptLine& line) -> std::string {
                           int32_t type = 0, value = 0, flag = 0;
                           // The count is tested first, since the conversions index the arguments.
                           // NAME stays text, and any number that does not convert stops the event
                           // before it is sent.
                           if (line.args.size() != 4 || !to_whole(line.args[0], type) || !to_whole(line.args[2], value) ||
                               !to_whole(line.args[3], flag))
                             return "usage: event TYPE NAME VALUE FLAG";
                           qmp::transcript("event " + line.args[0] + " " + line.args[1]);
                           host.send_event(type, line.args[1], value, flag);
                           return {};
                         });

VerbRegistrar cmd_verb("cmd", VerbKind::Action, "cmd NAME                 runs a command (\"quoted\" keeps blanks)",
                       [](Host&, const ScriptLine& line) -> std::string {
                         if (line.args.size() != 1) return "usage: cmd NAME";
                         const std::string& name = line.args[0];
                         qmp::transcript("command \"" + name + "\"");
                         // A registered name ends here; only an unknown one falls through to the
                         // callback below.
                         if (qmp::run_registered_command(name)) return {};
                         // Not a registered name: the host would not offer it, but a script may hand it
                         // to the module's callback to see that nothing happens.
                         qmp::CommandCallback cb = qmp::first_callback();
                         if (!cb) return "no command is registered (run load first)";
                         qmp::transcript("  (not a registered name)");
                         // The pointer refers to the script line's own text, so it holds only as
                         // long as that line does.
                         cb(name.c_str());
                         return {};
                       });

}  // namespace
}  // namespace qmhost
