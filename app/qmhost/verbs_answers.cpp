// Answer verbs: what the script says the user does when the module asks. Each checks its own
// syntax here and is queued; the host operation or dialog that asks takes it.

#include "app/qmhost/host.h"
#include "platform/host/script_queue.h"

namespace qmhost {
namespace {

// Shared by the verbs whose arguments are all numbers or that take none. It checks the word count,
// then each word, and queues the answer only when everything passes, so a refused line leaves
// nothing in the queue. The runner calls it while parsing, before the preceding action runs, so a
// bad answer stops the script before that action starts.
std::string queue_numbers(const ScriptLine& line, size_t least, size_t most, bool even, const char* usage) {
  // Both limits are inclusive. The even test keeps every X with its Y: a fence of 7 numbers is
  // within 6 to 20000 but is refused, while 8 pass as four corners.
  if (line.args.size() < least || line.args.size() > most || (even && line.args.size() % 2 != 0))
    return std::string("usage: ") + usage;
  // The parsed value is dropped, as this is only a syntax check: "12.5" passes, "12mm" does not.
  // The queue gets the words as written.
  for (const auto& a : line.args)
    if (float v = 0; !to_real(a, v)) return "\"" + a + "\" is not a number; usage: " + usage;
  // The line number goes along so that the runner can name the script line of an answer the module
  // never took.
  qmp::ScriptQueue::instance().push({line.verb, line.args, line.number});
  return {};
}

// Constructing this static object registers the verb, so the order of these objects is their order
// in the usage list.
VerbRegistrar point_verb("point", VerbKind::Answer, "point X Y                a picked point",
                         [](Host&, const ScriptLine& l) { return queue_numbers(l, 2, 2, false, "point X Y"); });
VerbRegistrar move_verb("move", VerbKind::Answer, "move X Y                 a cursor move while the module tracks it",
                        [](Host&, const ScriptLine& l) { return queue_numbers(l, 2, 2, false, "move X Y"); });
VerbRegistrar window_verb("window", VerbKind::Answer, "window X1 Y1 X2 Y2       a picked window",
                          [](Host&, const ScriptLine& l) { return queue_numbers(l, 4, 4, false, "window X1 Y1 X2 Y2"); });
// The least count of 6 is three corners of two numbers each.
VerbRegistrar fence_verb("fence", VerbKind::Answer, "fence X1 Y1 X2 Y2 ...    a polygon (three corners or more)",
                         [](Host&, const ScriptLine& l) { return queue_numbers(l, 6, 20000, true, "fence X1 Y1 X2 Y2 X3 Y3 ..."); });
// With both limits at 0 any argument is refused, and the answer is queued with an empty list.
VerbRegistrar end_verb("end", VerbKind::Answer, "end                      ends a selection (right button)",
                       [](Host&, const ScriptLine& l) { return queue_numbers(l, 0, 0, false, "end"); });
VerbRegistrar tab_verb("tab", VerbKind::Answer, "tab                      the Tab key",
                       [](Host&, const ScriptLine& l) { return queue_numbers(l, 0, 0, false, "tab"); });
VerbRegistrar esc_verb("esc", VerbKind::Answer, "esc                      the Esc key",
                       [](Host&, const ScriptLine& l) { return queue_numbers(l, 0, 0, false, "esc"); });

VerbRegistrar msgbox_verb("msgbox", VerbKind::Answer, "msgbox ok|yes|no|cancel  answers the next message box",
                          [](Host&, const ScriptLine& line) -> std::string {
                            // The match is exact and case-sensitive, so "OK" is refused.
                            if (line.args.size() != 1 || (line.args[0] != "ok" && line.args[0] != "yes" &&
                                                          line.args[0] != "no" && line.args[0] != "cancel"))
                              return "usage: msgbox ok|yes|no|cancel";
                            qmp::ScriptQueue::instance().push({line.verb, line.args, line.number});
                            return {};
                          });

VerbRegistrar dialog_verb("dialog", VerbKind::Answer,
                          "dialog BUTTON|look [ID=VALUE ...]  answers the next dialog: sets controls (a grid cell "
                          "as ID[ROW,COLUMN]=TEXT), presses a button (look: none)",
                          [](Host&, const ScriptLine& line) -> std::string {
                            if (line.args.empty()) return "usage: dialog BUTTON [ID=VALUE ...]";
                            // Starts at 1 because the first word is the button or "look", which is
                            // queued unchecked. A quoted value arrives here without its quotes:
                            // ID="a b" is the one word ID=a b.
                            for (size_t i = 1; i < line.args.size(); ++i)
                              if (line.args[i].find('=') == std::string::npos)
                                return "\"" + line.args[i] + "\" is not ID=VALUE";
                            qmp::ScriptQueue::instance().push({line.verb, line.args, line.number});
                            return {};
                          });

}  // namespace
}  // namespace qmhost
