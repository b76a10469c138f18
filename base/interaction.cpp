// The interaction layer: the host's prompt and input protocol, kept in one place. The host answers
// an input with a status (0 given, 1 end, 2 Tab, -1 a cursor move while tracking) and a separate
// escape flag; this file alone reads them.
#include "base/interaction.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/cfg.h"
#include "platform/host/encoding.h"
#include "platform/host/graphics.h"

namespace qm {
namespace {

constexpr int32_t kWaitForClick = 0;  // the status an input is asked with
constexpr int32_t kTrackCursor = 2;   // ... and a tracked point input
constexpr int32_t kStatusGiven = 0;
constexpr int32_t kStatusTab = 2;
constexpr int32_t kStatusMoved = -1;

// What a status means once the input is back; nothing when the input is to be asked again. Esc
// wins over any status, as every caller tests the escape flag after every input.
std::optional<InputAnswer> answer_of(int32_t status, bool tracking) {
  if (CFG_ESCAPED() != 0) return InputAnswer::Esc;
  if (status == kStatusGiven) return InputAnswer::Point;
  if (status == kStatusTab) return InputAnswer::Tab;
  if (status < 0) {
    if (tracking && status == kStatusMoved) return InputAnswer::Move;
    return std::nullopt;
  }
  return InputAnswer::End;
}

// Without a host nobody can answer: every input answers Esc, so that no input loop runs for ever
// (the wrappers would leave the status as it was asked, which reads as a point given).
bool no_host() { return m_pCfg == nullptr; }

// Room for the corners of a polygon input: more than any caller has (50 or 100), so a host that
// reports more than a caller's room still writes into room of ours.
constexpr int32_t kPolygonScratch = 256;

std::string prompt_buffer(std::string_view text, int32_t room) {
  room = std::max(room, 1);
  // Where the text ends: at its first backslash (blanks before it are part of the text), else
  // after its last character that is not a blank, or at a NUL.
  size_t end = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (qmp::gbk_lead_at(text, i)) {
      ++i;
      end = i + 1;
      continue;
    }
    if (text[i] == '\\') {
      end = i;
      break;
    }
    if (text[i] == '\0') break;
    if (text[i] != ' ') end = i + 1;
  }
  // Cut where the next character would leave no room for the backslash.
  const size_t limit = static_cast<size_t>(room - 1);
  size_t cut = 0;
  while (cut < end) {
    const size_t width = qmp::gbk_lead_at(text, cut) ? 2 : 1;
    if (cut + width > limit) break;
    cut += width;
  }
  std::string buffer(text.substr(0, cut));
  buffer += '\\';
  buffer.resize(static_cast<size_t>(room), ' ');
  return buffer;
}

bool mode_allowed(int32_t mode, int32_t allowed) {
  if (mode < kPickTwoPoints || mode > kPickPolygon) return false;
  int32_t digits = allowed;
  for (int32_t m = kPickPolygon; m > mode; --m) digits /= 10;
  return digits % 10 != 0;
}

}  // namespace

void prompt(std::string_view text, int32_t room) {
  const std::string buffer = prompt_buffer(text, room);
  CFG_PROMPT(buffer.data(), static_cast<int32_t>(buffer.size()));
}

void step_prompt(std::string_view text, int32_t room) {
  CFG_CLEARPROMPT();
  CFG_CLEARINPUT();
  prompt(text, room);
}

InputAnswer ask_entity(int32_t& layer, int32_t& tag) {
  layer = tag = 0;
  if (no_host()) return InputAnswer::Esc;
  int32_t first = 0, type = 0, width = 0, colour = 0, status = kWaitForClick;
  CFG_GETBOXDRAG(first, layer, type, width, colour, tag, status);
  if (CFG_ESCAPED() != 0) return InputAnswer::Esc;
  return status == kStatusGiven ? InputAnswer::Point : InputAnswer::End;
}

InputAnswer ask_point(const int32_t& cursor, float& x, float& y) {
  if (no_host()) return InputAnswer::Esc;
  for (;;) {
    float px = x, py = y;
    int32_t status = kWaitForClick;
    CFG_GETPOINT(cursor, 0.0f, 0.0f, px, py, status);
    const std::optional<InputAnswer> answer = answer_of(status, false);
    if (!answer) continue;
    if (*answer == InputAnswer::Point) {
      x = px;
      y = py;
    }
    return *answer;
  }
}

InputAnswer track_point(const int32_t& cursor, const float& x0, const float& y0, float& x, float& y,
                        const GhostDrawing& ghost) {
  if (no_host()) return InputAnswer::Esc;
  for (;;) {
    if (ghost) ghost(x, y);
    float px = x, py = y;
    int32_t status = kTrackCursor;
    CFG_GETPOINT(cursor, x0, y0, px, py, status);
    int32_t redrawn = 0;
    CFG_WASREDRAWN(redrawn);
    if (ghost && redrawn == 0) ghost(x, y);
    const std::optional<InputAnswer> answer = answer_of(status, true);
    if (!answer) continue;
    if (*answer == InputAnswer::Point || *answer == InputAnswer::Move) {
      x = px;
      y = py;
    }
    return *answer;
  }
}

InputAnswer ask_window(float& x1, float& y1, float& x2, float& y2) {
  if (no_host()) return InputAnswer::Esc;
  for (;;) {
    float ax = x1, ay = y1, bx = x2, by = y2;
    int32_t status = kWaitForClick;
    CFG_GETWINDOW(ax, ay, bx, by, status);
    const std::optional<InputAnswer> answer = answer_of(status, false);
    if (!answer) continue;
    if (*answer == InputAnswer::Point) {
      x1 = ax;
      y1 = ay;
      x2 = bx;
      y2 = by;
    }
    return *answer;
  }
}

InputAnswer ask_polygon(int32_t& n, float* x, float* y, const int32_t& room) {
  if (no_host()) return InputAnswer::Esc;
  for (;;) {
    float px[kPolygonScratch] = {}, py[kPolygonScratch] = {};
    int32_t count = 0, status = kWaitForClick;
    CFG_GETFENCE(count, px, py, status);
    const std::optional<InputAnswer> answer = answer_of(status, false);
    if (!answer) continue;
    if (*answer == InputAnswer::Point) {
      const int32_t kept = (x && y) ? std::clamp(count, 0, std::min(room, kPolygonScratch)) : 0;
      std::copy(px, px + kept, x);
      std::copy(py, py + kept, y);
      n = kept;
    }
    return *answer;
  }
}

int32_t kept_pick_mode(const int32_t& mode) {
  return mode >= kPickTwoPoints && mode <= kPickPolygon ? mode : kPickCursor;
}

void switch_pick_mode(int32_t& mode, const int32_t& variant, const int32_t& allowed, PickModeChooser choose) {
  if (!choose) return;
  int32_t chosen = mode;
  choose(chosen, variant, allowed);
  if (mode_allowed(chosen, allowed)) mode = chosen;
}

EditSession::EditSession(UndoList list)
    : entries_(list == UndoList::NetLines ? CEDITSTACK.deleted_lines : CEDITSTACK.deleted_bars),
      count_(list == UndoList::NetLines ? CEDITSTACK.deleted_line_count : CEDITSTACK.deleted_bar_count),
      net_(list == UndoList::NetLines) {}

EditSession::~EditSession() {
  if (net_) CEDITSTACK.net_changed = 1;
}

int32_t EditSession::count() const { return std::clamp(count_, 0, kEditStackRoom); }

bool EditSession::record(const int16_t& item) {
  const int32_t n = count();
  if (n >= kEditStackRoom) return false;
  entries_[n] = item;
  count_ = n + 1;
  return true;
}

bool EditSession::take_back(int16_t& item) {
  const int32_t n = count();
  if (n == 0) return false;
  item = entries_[n - 1];
  count_ = n - 1;
  return true;
}

void forget_undo_entry(UndoList list, const int16_t& item) {
  int16_t* entries = list == UndoList::NetLines ? CEDITSTACK.deleted_lines : CEDITSTACK.deleted_bars;
  int32_t& count = list == UndoList::NetLines ? CEDITSTACK.deleted_line_count : CEDITSTACK.deleted_bar_count;
  const int32_t n = std::clamp(count, 0, kEditStackRoom);
  count = static_cast<int32_t>(std::remove(entries, entries + n, item) - entries);
}

}  // namespace qm
