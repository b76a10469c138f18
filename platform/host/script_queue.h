// The one queue of answers a host script gives: points, ends, Tab, Esc, windows, fences, tracking
// moves, dialog answers and message-box answers. The host's input operations and the dialog driver
// take from it; whatever the module asks for that the script does not answer gets Esc.
#pragma once
#include <cstddef>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qmp {

struct ScriptAnswer {
  std::string verb;               // "point", "end", "tab", "esc", "window", "fence", "move", "dialog", "msgbox"
  std::vector<std::string> args;  // the words after the verb, as written
  int line = 0;                   // the script line it came from, for messages
};

class ScriptQueue {
 public:
  static ScriptQueue& instance();

  void push(ScriptAnswer answer);
  bool empty() const { return answers_.empty(); }
  size_t size() const { return answers_.size(); }
  const ScriptAnswer* peek() const { return answers_.empty() ? nullptr : &answers_.front(); }
  void clear();

  // Takes the next answer when its verb is one of `accepted`. An empty queue gives nothing (the
  // caller answers Esc); an answer of another kind is left in place and recorded as a mismatch
  // naming `asked` and the answer's script line, so the run fails where the script went wrong.
  std::optional<ScriptAnswer> take(std::initializer_list<std::string_view> accepted, std::string_view asked);

  // How many input requests in a row found the queue empty; a command that keeps asking after the
  // script has run dry is looping, and the host stops it past `kMostUnanswered`.
  static constexpr int kMostUnanswered = 200;
  int unanswered_in_a_row() const { return unanswered_; }
  // A new action of the script starts a new count.
  void reset_unanswered() { unanswered_ = 0; }

  // The first mismatch or other script failure; later ones are dropped so the message names the cause.
  void fail(std::string message);
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  void clear_failure() { failure_.clear(); }

  // The script line of the action being run (qmhost sets it), for failures not tied to an answer.
  int current_line = 0;

 private:
  std::deque<ScriptAnswer> answers_;
  std::string failure_;
  int unanswered_ = 0;
};

}  // namespace qmp
