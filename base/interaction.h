// The interaction layer: how a command talks to the engineer through the host. Each interactive
// step of a command is one call here (its prompt, its input, switching the pick mode on Tab), and
// every input answers what the user did after the host's escape test, so no command reads a host
// status or the escape flag itself and each command's body reads as its numbered steps. The edit
// session at the end records what the net and bar editors delete, for their undo.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "blocks/net_data.h"

namespace qm {

// ---- the prompt line ----

// The buffer of a composed prompt; the bar pickers' prompts use 90 and 120.
inline constexpr int32_t kPromptRoom = 80;

// Shows `text` (GBK) on the host's prompt line as the host expects a prompt: in a buffer of `room`
// characters, ending in a backslash that counts in the text, then blanks. The text ends at its
// first backslash, or where its trailing blanks begin when it has none (one is then added); the
// scan steps by characters, since the second byte of a GBK character can be 0x5C. A text too long
// for the buffer is cut before the character that would not fit, leaving room for the backslash.
void prompt(std::string_view text, int32_t room = kPromptRoom);

// The start of an interactive step: the prompt line and the input echo are cleared, then `text`
// is shown as `prompt` shows it.
void step_prompt(std::string_view text, int32_t room = kPromptRoom);

// ---- input ----

// What one input gave, read after the host's escape test (Esc wins over any status):
//   Point  a point, window or polygon was given (only then are the outputs written);
//   End    the user ended the selection (the host's end status, or any status above 2): picks kept;
//   Tab    the user asked for another pick mode (or, in a coordinate step, for the coordinate dialog);
//   Esc    the user escaped: the picks are dropped and the command ends; also when there is no
//          host to answer, so that every input loop ends;
//   Move   the cursor moved while the point was tracked (only `track_point` answers it).
// A negative status of an input that is not tracked answers nothing: the input is asked again.
enum class InputAnswer { Point, End, Tab, Esc, Move };

// A clicked point. `cursor` is 0, or the value the pick box or the snap aperture hands back.
InputAnswer ask_point(const int32_t& cursor, float& x, float& y);

// One entity picked: Point with the layer and tag of its pen (0 and 0 when the pick found none),
// Esc, or End for any other status.
InputAnswer ask_entity(int32_t& layer, int32_t& tag);

// One input while the user drags from the base point (x0, y0): `ghost` draws what follows the
// cursor at a point; it is drawn at (x, y) before the input and, unless the host regenerated the
// screen meanwhile, drawn there again after it, which erases it in exclusive-or drawing. (x, y)
// becomes the cursor's place on Move and the point given on Point; it stays as it was otherwise.
using GhostDrawing = std::function<void(const float& x, const float& y)>;
InputAnswer track_point(const int32_t& cursor, const float& x0, const float& y0, float& x, float& y,
                        const GhostDrawing& ghost);

// A selection window by two corners.
InputAnswer ask_window(float& x1, float& y1, float& x2, float& y2);

// A selection polygon: at most `room` corners come back in x and y (n of them; a polygon of no
// corners can come back as Point), however many the host reports.
InputAnswer ask_polygon(int32_t& n, float* x, float* y, const int32_t& room);

// ---- the pick mode (the Tab step) ----

// The pick modes, numbered as the mode dialog numbers its choices.
inline constexpr int32_t kPickTwoPoints = 1;  // a line through two points (or, variant 1, a crossing line)
inline constexpr int32_t kPickCursor = 2;
inline constexpr int32_t kPickWindow = 3;
inline constexpr int32_t kPickPolygon = 4;
// The modes a target offers, as the mode dialog takes them: four decimal digits, the thousands for
// mode 1 down to the units for mode 4, 0 greying that mode.
inline constexpr int32_t kAllPickModes = 1111;
inline constexpr int32_t kPickModesButTwoPoints = 111;

// A kept pick mode outside 1..4 (the first pick after loading) is taken as the cursor.
int32_t kept_pick_mode(const int32_t& mode);

// The pick-mode dialog. The layer sits below the dialogs, so the pick loops, which sit above them,
// hand it in (`DLG_PICK_MODE`).
using PickModeChooser = void (*)(int32_t& mode, const int32_t& variant, const int32_t& allowed);

// The Tab step of a pick loop: the mode dialog opens on the kept mode with the caption variant and
// the modes the target allows; a mode chosen among those becomes the kept mode, Cancel keeps it.
void switch_pick_mode(int32_t& mode, const int32_t& variant, const int32_t& allowed, PickModeChooser choose);

// ---- undo of the net and bar editors ----

// The two undo lists of CEDITSTACK.
enum class UndoList {
  NetLines,  // the net lines the net editor freed
  Bars,      // the bars (slot numbers) and bar groups (negated numbers) the bar editor deleted
};

// One edit, for the life of the object. What the edit deletes goes onto its undo list, newest last,
// and a resume takes the newest back; a net edit raises the net-changed flag when it ends, however
// it ends (Esc, nothing picked, a command stopped), so that leaving the net page merges and
// recomputes the net.
class EditSession {
 public:
  explicit EditSession(UndoList list);
  ~EditSession();
  EditSession(const EditSession&) = delete;
  EditSession& operator=(const EditSession&) = delete;

  // Records `item` as the newest entry; false, and nothing recorded, when the list is full.
  bool record(const int16_t& item);
  // Takes the newest entry back into `item`; false when the list is empty.
  bool take_back(int16_t& item);
  // Entries in the list, within 0..kEditStackRoom whatever the count word holds.
  int32_t count() const;

 private:
  int16_t* entries_;
  int32_t& count_;
  bool net_;
};

// Drops every entry naming `item` from the undo list, the later ones moving up, without raising the
// net-changed flag: the slot of a deleted net line that a new line takes is no deletion any more.
void forget_undo_entry(UndoList list, const int16_t& item);

}  // namespace qm
