// The answer queue shared by the input operations and the dialog driver.
#include "platform/host/script_queue.h"

namespace qmp {

// One process-wide queue is filled at the back and taken from the front. A mismatch leaves the
// front answer in place and keeps its message until clear_failure, since clear resets only the
// answers and the count.
ScriptQueue& ScriptQueue::instance() {
  static ScriptQueue queue;
  return queue;
}

void ScriptQueue::push(ScriptAnswer answer) { answers_.push_back(std::move(answer)); }

void ScriptQueue::clear() {
  answers_.clear();
  unanswered_ = 0;
}

std::optional<ScriptAnswer> ScriptQueue::take(std::initializer_list<std::string_view> accepted,
                                              std::string_view asked) {
  if (answers_.empty()) {
    ++unanswered_;
    return std::nullopt;
  }
  unanswered_ = 0;
  const ScriptAnswer& next = answers_.front();
  for (std::string_view verb : accepted) {
    if (next.verb == verb) {
      // Moved out before the pop, which ends the life of the element that next refers to.
      ScriptAnswer taken = std::move(answers_.front());
      answers_.pop_front();
      return taken;
    }
  }
  fail("script line " + std::to_string(next.line) + ": the module asked for " + std::string(asked) +
       " but the script answers \"" + next.verb + "\"");
  return std::nullopt;
}

void ScriptQueue::fail(std::string message) {
  if (failure_.empty()) failure_ = std::move(message);
}

}  // namespace qmp
