// Test helper: answers queued as script lines would queue them, the transcript captured, and the
// queue left empty and without failure for the next test.
#pragma once
#include <sstream>
#include <string>

#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"

namespace qmtest {

class ScriptedAnswers {
 public:
  ScriptedAnswers() { reset(); }
  ~ScriptedAnswers() { reset(); }
  ScriptedAnswers(const ScriptedAnswers&) = delete;
  ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

  // "dialog ok a=1 b=2": the verb, then its words; numbered as script lines 1, 2, ...
  void answer(const std::string& line) {
    std::istringstream words(line);
    qmp::ScriptAnswer a;
    words >> a.verb;
    for (std::string w; words >> w;) a.args.push_back(w);
    a.line = ++line_;
    qmp::ScriptQueue::instance().push(a);
  }
  bool failed() const { return qmp::ScriptQueue::instance().failed(); }
  const std::string& failure() const { return qmp::ScriptQueue::instance().failure(); }
  bool left_over() const { return !qmp::ScriptQueue::instance().empty(); }
  bool shows(const std::string& utf8_fragment) const { return capture_.contains(utf8_fragment); }
  std::string transcript() const { return capture_.text(); }

 private:
  static void reset() {
    qmp::ScriptQueue::instance().clear();
    qmp::ScriptQueue::instance().clear_failure();
  }
  qmp::TranscriptCapture capture_;
  int line_ = 0;
};

}  // namespace qmtest
