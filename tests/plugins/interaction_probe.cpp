// A plug-in for qmhost that runs the interaction layer's primitives as commands, so that host
// scripts can drive each of them as the engineer's answers would: it registers one command per
// primitive and writes what each input answered to the transcript.
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/interaction.h"
#include "dialogs/prompt_dialogs.h"
#include "platform/host/command_manager.h"
#include "platform/host/graphics.h"
#include "platform/host/transcript.h"

namespace {

constexpr char kGroup[] = "PROBE";

const char* name_of(qm::InputAnswer a) {
  switch (a) {
    case qm::InputAnswer::Point: return "Point";
    case qm::InputAnswer::End: return "End";
    case qm::InputAnswer::Tab: return "Tab";
    case qm::InputAnswer::Esc: return "Esc";
    case qm::InputAnswer::Move: return "Move";
  }
  return "?";
}

std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

void report(qm::InputAnswer a, std::initializer_list<float> values = {}) {
  std::string line = std::string("answer ") + name_of(a);
  if (a == qm::InputAnswer::Point || a == qm::InputAnswer::Move)
    for (float v : values) line += " " + number(v);
  qmp::transcript(line);
}

void ask_point() {
  float x = -1, y = -1;
  qm::InputAnswer a = qm::ask_point(0, x, y);
  report(a, {x, y});
}

// Drags from (100, 200) until the input is no cursor move.
void track_point() {
  float x = 0, y = 0;
  auto ghost = [](const float& gx, const float& gy) { qmp::transcript("ghost " + number(gx) + " " + number(gy)); };
  for (;;) {
    qm::InputAnswer a = qm::track_point(0, 100.0f, 200.0f, x, y, ghost);
    report(a, {x, y});
    if (a != qm::InputAnswer::Move) return;
  }
}

void ask_window() {
  float x1 = -1, y1 = -1, x2 = -1, y2 = -1;
  qm::InputAnswer a = qm::ask_window(x1, y1, x2, y2);
  report(a, {x1, y1, x2, y2});
}

void ask_polygon() {
  constexpr int32_t kRoom = 50;
  float x[kRoom], y[kRoom];
  int32_t n = -1;
  qm::InputAnswer a = qm::ask_polygon(n, x, y, kRoom);
  std::string line = std::string("answer ") + name_of(a);
  if (a == qm::InputAnswer::Point) {
    line += " " + std::to_string(n);
    for (int32_t i = 0; i < n; ++i) line += " " + number(x[i]) + " " + number(y[i]);
  }
  qmp::transcript(line);
}

// A cursor pick whose Tab opens the mode dialog with the modes but the two-point one; it runs until
// the selection ends.
void pick_mode() {
  int32_t mode = qm::kept_pick_mode(0);
  for (;;) {
    float x = 0, y = 0;
    qm::InputAnswer a = qm::ask_point(0, x, y);
    report(a, {x, y});
    if (a != qm::InputAnswer::Tab) return;
    qm::switch_pick_mode(mode, 0, qm::kPickModesButTwoPoints, qm::DLG_PICK_MODE);
    qmp::transcript("mode " + std::to_string(mode));
  }
}

int run(const char* name) {
  try {
    const std::string n = name ? name : "";
    if (n == "ASK_POINT") ask_point();
    else if (n == "TRACK_POINT") track_point();
    else if (n == "ASK_WINDOW") ask_window();
    else if (n == "ASK_POLYGON") ask_polygon();
    else if (n == "PICK_MODE") pick_mode();
  } catch (const qmp::ScriptLoopStopped&) {
  }
  return 0;
}

struct ProbeEvent {
  const char* name;
  int32_t value;
  int32_t flag;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t EntryPoint(int32_t type, ProbeEvent*) {
  if (type == 1) {
    for (const char* name : {"ASK_POINT", "TRACK_POINT", "ASK_WINDOW", "ASK_POLYGON", "PICK_MODE"})
      qmp::RegisterCmd(kGroup, name, run);
  } else if (type == 2) {
    qmp::UnRegisterCmdGroup(kGroup);
  }
  return 0;
}
