// The commands of the working drawing (menu page 6): one handler with a code per command, the
// content dialog that chooses which bars the drawing shows, and the site labels set on picked bars.
#pragma once
#include <cstdint>

namespace qm {

// Runs working-drawing command CODE: 2 the content dialog and a redraw, 24 a redraw, 7 the site
// labels, 23 the drawing saved as a drawing file of its own, 14 nothing, and the commands of the other routines by their codes; 1, 4, 5, 13 and any code
// not listed do nothing. The code is kept as the last working-drawing code in every case.
// Codes 18 and 19 are checks: stepping into one keeps the user-numbers switch and forces it to 1 until
// a code below 18 steps out of it again, which also takes the check's highlights, inquiry schedule and
// viewer away and draws the drawing's own schedule again at its place.
void WORKING_CONTENT(const int32_t& code);

// The file and title of the drawing to save: NAME (256 bytes) proposed as the project name, the
// layer scope's word ("筏板-", "板面-", "板底-", "板中-") and the direction scope's ("XY", "X向", any
// other "Y向"), TITLE (256 bytes) as "筏板配筋图" of TITLELEN 10, FRAME 0; then the save dialog on
// them and the sheet settings of CFILENAMES. Whatever the dialog's end, ".T" and a NUL follow the
// name. OK = 1 when the engineer confirmed.
void GET_SAVEFILENAME(char* name, int32_t& frame, char* title, int32_t& title_length, int32_t& ok);

// The largest mark among the bars shown in the drawing's scopes, as the last check found it on
// stepping in: the highest number the same-number check offers.
float check_largest_mark();

// MODE 0: the content dialog on the layer and direction scopes of the drawing; OK comes back 1 when
// it was confirmed (the scopes then copied into CWORKDRAW), else 0, and Cancel ends here. Then (at
// once for any other MODE) the twelve bar layers and the section layer are cleared.
void SHOW_CONTENT(const int32_t& mode, int32_t& ok);

// "QM_TOTALREIN_SETLABSITE": site labels switched on for picked bars until the pick is ended. A bar
// picked alone is dragged to place its label anchor on its drawn line (Esc keeps the old place);
// several picked bars are labelled where their anchors are. Bar groups and bars placed by points are
// refused with a prompt.
void LABEL_QUILLMAR_WORKINGREINSITE();

// A check command (18, the same-number check; 19, the picked-bar inquiry) forces the user-numbers
// switch to 1 and keeps the engineer's own setting aside until the first working-drawing command
// below 18, or leaving the page, ends the check.
bool same_number_check_active();
// Ends a check: the drawn schedule erased, the highlighted picks drawn as they were, the highlight
// layer cleared, the viewer hidden, the engineer's user-numbers switch given back; with
// REDRAW_SCHEDULE the whole drawing's schedule is drawn again at its kept place when it has one.
// Nothing when no check is active.
void end_check_command(bool redraw_schedule);

// The engineer's user-numbers switch in force for its lifetime while a check is active (a redraw, the
// slab data file), the check's forced 1 again afterwards; nothing otherwise.
class EngineerMarkSwitch {
 public:
  EngineerMarkSwitch();
  ~EngineerMarkSwitch();
  EngineerMarkSwitch(const EngineerMarkSwitch&) = delete;
  EngineerMarkSwitch& operator=(const EngineerMarkSwitch&) = delete;

 private:
  bool swapped_ = false;
};

}  // namespace qm
