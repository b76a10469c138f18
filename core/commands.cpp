// The command table as data, registration from it, the callback, and RAFTCMD's one short loop.
#include "core/commands.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "bars/auto_layout.h"
#include "bars/calc_add.h"
#include "bars/calc_edit.h"
#include "bars/chair_areas.h"
#include "bars/group_display.h"
#include "bars/net_edit_commands.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/text_layers.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/data_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "core/shutdown.h"
#include "core/slab_read.h"
#include "dialogs/display_dialogs.h"
#include "dialogs/parameter_sheets.h"
#include "dialogs/prompt_dialogs.h"
#include "drawings/bar_editor.h"
#include "drawings/crack_check.h"
#include "drawings/opengl_view.h"
#include "drawings/section_command.h"
#include "drawings/section_edits.h"
#include "drawings/sheet_frame.h"
#include "drawings/working_commands.h"
#include "net/calc_add.h"
#include "net/calc_display.h"
#include "net/calc_import.h"
#include "net/net_add_lines.h"
#include "net/net_chains.h"
#include "net/net_display.h"
#include "net/net_main_sides.h"
#include "platform/host/command_manager.h"
#include "platform/host/encoding.h"
#include "platform/host/graphics.h"
#include "platform/host/program_launcher.h"
#include "platform/host/utility_settings.h"
#include "platform/ui/message_box.h"
#include "slabfile/slab_file.h"

namespace qm {
namespace {

// Adapters from a row's argument to its routine's own arguments.
void run_cellpara(int32_t) {
  // The copy is taken before the sheet opens, because the test after it compares the block byte by
  // byte with this state. Taken later, it would equal the block and the drawing would not follow a
  // change.
  const LapParaBlock before = CLAPPARA;
  SHEET_CELLPARA();
  // On the working drawing the schedule and its lap-joint table follow the lap parameters at once.
  if (CNETDATA.current_page != kPageWorkingDrawing || std::memcmp(&before, &CLAPPARA, sizeof before) == 0) return;
  // Code 24 stands in no row of the table, so no command name reaches it through run_working;
  // among these adapters only this one asks for it.
  int32_t redraw = 24;
  WORKING_CONTENT(redraw);
  // A section figure is redrawn only if one is shown. The old one is deleted first, since drawing
  // first would let the delete hit the new figure.
  if (CSECTION.shown_flag != 0) {
    DELE_OLDSECTIONFIGURE();
    DRAW_OLDSECTIONFIGURE();
  }
}
void run_showpara(int32_t) { SOLVE_DRAWREIN_PARA(); }
// The switch is read from its block when the command runs, not when the table is built, so the
// sheet gets the current setting. The adapters for the calculation result and the rectangle read
// their blocks in the same way.
void run_setreinpara(int32_t) { SHEET_SETREINPARA(CDRAWPARA.bar_command_switch); }
void run_reinlib(int32_t) { SET_CHOOSEREINLIB(); }
void run_sectfigpara(int32_t) { GET_SECTFIGURE_PARA(); }
void run_calcresult(int32_t) { DLG_CALCRESULT_USE(CCALCREIN.method); }
void run_pp_line(int32_t) { ADD_TWOPOINT_NETLINE(); }
void run_pl_line(int32_t) { ADD_POINTLINE_NETLINE(); }
void run_poly_line(int32_t) { ADD_CONTINUE_NETLINE(); }
void run_rect_line(int32_t) {
  ADD_RECTANGLE_NETLINE(CEDITSTACK.rect_length, CEDITSTACK.rect_width, CEDITSTACK.rect_angle, CEDITSTACK.rect_mode);
}
void run_net_del(int32_t) { DEL_NETLINE(); }
void run_net_resume(int32_t) { RESUME_DEL_NETLINE(); }
// Declared ahead of its definition because run_text_height calls it.
void run_show_code(int32_t flag);
// The row passes flag 1, the same as QM_NET_SHOWCODE, so once the dialog closes the command ends
// just as that one does: SHOW_CODE(1), then a redraw.
void run_text_height(int32_t flag) {
  DLG_TEXT_HEIGHT(CLAYREIN.text_factor);
  run_show_code(flag);
}
void run_setmainside(int32_t) { SET_SPANREIN_NETLINE(); }
void run_delmainside(int32_t) { DEL_SPANREIN_NETLINE(); }
void run_mergeside(int32_t) { DEL_SPANREIN_NETLINENODE(); }
void run_divideside(int32_t) { ADD_SPANREIN_NETLINENODE(); }
// One routine serves two commands: kind 1 comes from QM_NET_NODECODE, kind 2 from QM_NET_MEMBCODE.
void run_find(int32_t kind) { FIND_NODE_MEMBNO(kind); }
void run_calcdata(int32_t) { CONVERTCALCRESULTDATA(); }
void run_modi_region(int32_t) { MODIFY_CALC_REGIONREIN(); }
void run_modi_side(int32_t) { MODIFY_CALC_SIDEREIN(); }
void run_modi_colubot(int32_t) { MODIFY_CALC_COLUBOTREIN(); }
void run_modi_band(int32_t) { MODIFY_CALC_BANDREIN(); }
void run_add_region_all(int32_t) { ADD_CALC_REGIONREINALL(); }
void run_add_region(int32_t) { ADD_CALC_REGIONREIN(); }
void run_link_side(int32_t) { LINK_CALCSIDEREIN(); }
void run_add_region_old(int32_t) { ADD_CALC_REGIONREINOLD(); }
void run_add_band(int32_t) { ADD_CALC_BANDREIN(); }
void run_region_status(int32_t) { SET_CALC_REGIONREINSTATUS(); }
void run_repeat(int32_t) { CHECK_CALCREIN_REPEAT(); }
void run_rein_status(int32_t) { SHOW_QUILLMAR_REIN(); }
void run_autorein(int32_t) { AUTODRAWCALCREIN(); }
// The QM_REIN_ rows differ only in this code, which runs from 2 for QM_REIN_CONT to 20 for
// QM_REIN_SAME. The code alone tells the routine which edit is meant, so a wrong number in a row
// runs another command.
void run_edit_rein(int32_t code) { EDIT_QUILLMAR_REING(code); }
void run_madeng_set(int32_t) { SET_MADENG_REIN(); }
void run_madeng_del(int32_t) { DEL_MADENG_REIN(); }
void run_madeng_modidata(int32_t) { MODI_MADENG_REIN(); }
void run_madeng_modiarea(int32_t) { MODI_MADENG_REINAREA(); }
void run_crack(int32_t) { CALC_SLAB_CRACK(); }
void run_crackfile(int32_t) { SHOW_CRACKFILE(); }
// The codes do not follow the order of the rows: QM_TOTALREIN_CHOOSECHECK passes 19 and the next
// row, QM_TOTALREIN_MOVE, passes 6. Take the code from the row, never from its position.
void run_working(int32_t code) { WORKING_CONTENT(code); }
void run_frame(int32_t) { INSERT_WORKINGFRAME(); }
void run_drawsection(int32_t) { DRAW_QUILLMAR_SECTIONFIGURE(); }
void run_delsection(int32_t) { DELE_SECTIONFIGURE(); }
void run_movesection(int32_t) { MOVE_SECTIONFIGURE(); }
void run_help(int32_t) { SHOW_HELP(); }
// A check in progress has forced user numbers; the file keeps the engineer's own setting.
void run_bakup(int32_t) {
  // The object needs a name so that it lives until the function returns and spans the whole write.
  // An unnamed temporary would be gone before the write began.
  const EngineerMarkSwitch engineer_marks;
  WRITE_QUILLMARREIN_DATA();
}
void run_unbakup(int32_t) { READ_QUILLMARREIN_DATA(); }
void run_open_opengl(int32_t) { LOOK_OPENGL(); }
void run_exit_opengl(int32_t mode) { EXIT_LOOK_OPENGL(mode); }
void run_show_code(int32_t flag) {
  SHOW_CODE(flag);
  CFG_REDRAW();
}

constexpr CommandServer CB = CommandServer::Callback;
constexpr CommandServer RD = CommandServer::Dispatcher;

// A row holds the name, who serves it, the adapter, the adapter's argument, whether the net counts
// as changed, and the name of the routine behind it. The first three rows have no adapter because
// serve_command handles them by name. Positions matter: make_dispatch_order picks rows by number,
// so inserting, removing or moving a row means checking its numbers 4, 28, 31, 86 and 91 as well
// as the sizes 88 and 91.
const CommandRow kCommands[] = {
    {"CALCULAT", CB, nullptr, 0, false, "calculator"},
    {"EDIT_STRINGH", CB, nullptr, 0, false, "znSetText"},
    {"SET_QMLAYER", CB, nullptr, 0, false, "znSetLayer"},
    {"QM_CELLPARA", RD, run_cellpara, 0, false, "SHEET_CELLPARA"},
    {"QM_SHOWPARA", RD, run_showpara, 0, false, "SOLVE_DRAWREIN_PARA"},
    {"QM_SETREINPARA", RD, run_setreinpara, 0, false, "SHEET_SETREINPARA"},
    {"QM_REINLIB", RD, run_reinlib, 0, false, "SET_CHOOSEREINLIB"},
    {"QM_SECTFIGPARA", RD, run_sectfigpara, 0, false, "GET_SECTFIGURE_PARA"},
    {"QM_CALCRESULT", RD, run_calcresult, 0, false, "DLG_CALCRESULT_USE"},
    {"QM_NET_PP_LINE", RD, run_pp_line, 0, true, "ADD_TWOPOINT_NETLINE"},
    {"QM_NET_PL_LINE", RD, run_pl_line, 0, true, "ADD_POINTLINE_NETLINE"},
    {"QM_NET_POLY_LINE", RD, run_poly_line, 0, true, "ADD_CONTINUE_NETLINE"},
    {"QM_NET_RECT_LINE", RD, run_rect_line, 0, true, "ADD_RECTANGLE_NETLINE"},
    {"QM_NET_DEL", RD, run_net_del, 0, true, "DEL_NETLINE"},
    {"QM_NET_RESUME", RD, run_net_resume, 0, true, "RESUME_DEL_NETLINE"},
    {"QM_NET_ZH", RD, run_text_height, 1, false, "DLG_TEXT_HEIGHT"},
    {"QM_NET_SHOWCODE", RD, run_show_code, 1, false, "SHOW_CODE"},
    {"QM_NET_SETMAINSIDE", RD, run_setmainside, 0, false, "SET_SPANREIN_NETLINE"},
    {"QM_NET_DELMAINSIDE", RD, run_delmainside, 0, false, "DEL_SPANREIN_NETLINE"},
    {"QM_NET_MERGESIDE", RD, run_mergeside, 0, false, "DEL_SPANREIN_NETLINENODE"},
    {"QM_NET_DIVIDESIDE", RD, run_divideside, 0, false, "ADD_SPANREIN_NETLINENODE"},
    {"QM_NET_NODECODE", RD, run_find, 1, false, "FIND_NODE_MEMBNO"},
    {"QM_NET_MEMBCODE", RD, run_find, 2, false, "FIND_NODE_MEMBNO"},
    {"QM_CALCDATA", RD, run_calcdata, 0, false, "CONVERTCALCRESULTDATA"},
    {"QM_MODIREGIONREIN", RD, run_modi_region, 0, false, "MODIFY_CALC_REGIONREIN"},
    {"QM_MODISIDEREIN", RD, run_modi_side, 0, false, "MODIFY_CALC_SIDEREIN"},
    {"QM_MODICOLUBOTREIN", RD, run_modi_colubot, 0, false, "MODIFY_CALC_COLUBOTREIN"},
    {"QM_MODIBANDREIN", RD, run_modi_band, 0, false, "MODIFY_CALC_BANDREIN"},
    {"QM_ADDREGIONREINALL", RD, run_add_region_all, 0, false, "ADD_CALC_REGIONREINALL"},
    {"QM_ADDREGIONREIN", RD, run_add_region, 0, false, "ADD_CALC_REGIONREIN"},
    {"QM_LINKSIDEREIN", RD, run_link_side, 0, false, "LINK_CALCSIDEREIN"},
    {"QM_ADDREGIONREINOLD", RD, run_add_region_old, 0, false, "ADD_CALC_REGIONREINOLD"},
    {"QM_ADDBANDREIN", RD, run_add_band, 0, false, "ADD_CALC_BANDREIN"},
    {"QM_REGIONREINSHOW", RD, run_region_status, 0, false, "SET_CALC_REGIONREINSTATUS"},
    {"QM_CALCREINREPEAT", RD, run_repeat, 0, false, "CHECK_CALCREIN_REPEAT"},
    {"QM_REINSTATUS", RD, run_rein_status, 0, false, "SHOW_QUILLMAR_REIN"},
    {"QM_AUTOREIN", RD, run_autorein, 0, false, "AUTODRAWCALCREIN"},
    {"QM_REIN_CONT", RD, run_edit_rein, 2, false, "EDIT_QUILLMAR_REING"},
    {"QM_REIN_SPAN", RD, run_edit_rein, 3, false, "EDIT_QUILLMAR_REING"},
    {"QM_REIN_SIDE", RD, run_edit_rein, 4, false, "EDIT_QUILLMAR_REING"},
    {"QM_REIN_FREE", RD, run_edit_rein, 5, false, "EDIT_QUILLMAR_REING"},
    {"QM_REIN_BAND", RD, run_edit_rein, 6, false, "EDIT_QUILLMAR_REING"},
    {"QM_REIN_MODI", RD, run_edit_rein, 7, false, "EDIT_QUILLMAR_REING"},
    {"QM_REIN_SIZE", RD, run_edit_rein, 8, false, "EDIT_QUILLMAR_REING"},
    {"QM_REIN_STATUS", RD, run_edit_rein, 9, false, "EDIT_QUILLMAR_REING"},
    {"QM_REIN_SHOW", RD, run_edit_rein, 10, false, "EDIT_QUILLMAR_REING"},
    {"QM_REIN_COPY", RD, run_edit_rein, 11, false, "EDIT_QUILLMAR_REING"},
    {"QM_REIN_DEL", RD, run_edit_rein, 12, false, "EDIT_QUILLMAR_REING"},
    {"QM_REIN_RESUME", RD, run_edit_rein, 13, false, "EDIT_QUILLMAR_REING"},
    {"QM_REIN_COVER", RD, run_edit_rein, 14, false, "EDIT_QUILLMAR_REING"},
    {"QM_REIN_BEAMSITE", RD, run_edit_rein, 15, false, "EDIT_QUILLMAR_REING"},
    {"QM_REIN_CHECKPARA", RD, run_edit_rein, 16, false, "EDIT_QUILLMAR_REING"},
    {"QM_REIN_SAMECHECK", RD, run_edit_rein, 17, false, "EDIT_QUILLMAR_REING"},
    {"QM_REIN_CHOOSECHECK", RD, run_edit_rein, 18, false, "EDIT_QUILLMAR_REING"},
    {"QM_REIN_LINK", RD, run_edit_rein, 19, false, "EDIT_QUILLMAR_REING"},
    {"QM_REIN_SAME", RD, run_edit_rein, 20, false, "EDIT_QUILLMAR_REING"},
    {"QM_MADENG_SETAREA", RD, run_madeng_set, 0, false, "SET_MADENG_REIN"},
    {"QM_MADENG_DELAREA", RD, run_madeng_del, 0, false, "DEL_MADENG_REIN"},
    {"QM_MADENG_MODIDATA", RD, run_madeng_modidata, 0, false, "MODI_MADENG_REIN"},
    {"QM_MADENG_MODIAREA", RD, run_madeng_modiarea, 0, false, "MODI_MADENG_REINAREA"},
    {"QM_CRACK", RD, run_crack, 0, false, "CALC_SLAB_CRACK"},
    {"QM_SHOWCRACKFILE", RD, run_crackfile, 0, false, "SHOW_CRACKFILE"},
    {"QM_TOTALREIN_CONT", RD, run_working, 2, false, "WORKING_CONTENT"},
    {"QM_TOTALREIN_COVER", RD, run_working, 3, false, "WORKING_CONTENT"},
    {"QM_TOTALREIN_SAMECHECK", RD, run_working, 18, false, "WORKING_CONTENT"},
    {"QM_TOTALREIN_CHOOSECHECK", RD, run_working, 19, false, "WORKING_CONTENT"},
    {"QM_TOTALREIN_MOVE", RD, run_working, 6, false, "WORKING_CONTENT"},
    {"QM_TOTALREIN_SETLABSITE", RD, run_working, 7, false, "WORKING_CONTENT"},
    {"QM_TOTALREIN_DELLABSITE", RD, run_working, 8, false, "WORKING_CONTENT"},
    {"QM_TOTALREIN_CHANGECONT", RD, run_working, 9, false, "WORKING_CONTENT"},
    {"QM_TOTALREIN_SIDESIZE", RD, run_working, 10, false, "WORKING_CONTENT"},
    {"QM_TOTALREIN_SETLABBAND", RD, run_working, 11, false, "WORKING_CONTENT"},
    {"QM_TOTALREIN_DELLABBAND", RD, run_working, 12, false, "WORKING_CONTENT"},
    {"QM_TOTALREIN_CELL", RD, run_working, 14, false, "WORKING_CONTENT"},
    {"QM_TOTALREIN_TEXT", RD, run_working, 15, false, "WORKING_CONTENT"},
    {"QM_TOTALREIN_TABLE", RD, run_working, 16, false, "WORKING_CONTENT"},
    {"QM_TOTALREIN_DELTABLE", RD, run_working, 17, false, "WORKING_CONTENT"},
    {"QM_NOSHOWREIN", RD, run_working, 20, false, "WORKING_CONTENT"},
    {"QM_SHOWREIN", RD, run_working, 21, false, "WORKING_CONTENT"},
    {"QM_FINDREINNO", RD, run_working, 22, false, "WORKING_CONTENT"},
    {"QM_WORKSAVE", RD, run_working, 23, false, "WORKING_CONTENT"},
    {"QM_FRAME", RD, run_frame, 0, false, "INSERT_WORKINGFRAME"},
    {"QM_DRAWSECTION", RD, run_drawsection, 0, false, "DRAW_QUILLMAR_SECTIONFIGURE"},
    {"QM_DELSECTION", RD, run_delsection, 0, false, "DELE_SECTIONFIGURE"},
    {"QM_MOVESECTION", RD, run_movesection, 0, false, "MOVE_SECTIONFIGURE"},
    {"QM_HELP", RD, run_help, 0, false, "SHOW_HELP"},
    {"BAKUP", RD, run_bakup, 0, false, "WRITE_QUILLMARREIN_DATA"},
    {"UNBAKUP", RD, run_unbakup, 0, false, "READ_QUILLMARREIN_DATA"},
    {"OPEN_OPENGL", RD, run_open_opengl, 0, false, "LOOK_OPENGL"},
    {"EXIT_OPENGL", RD, run_exit_opengl, 1, false, "EXIT_LOOK_OPENGL"},
    {"EXIT", CommandServer::Ignored, nullptr, 0, false, "none"},
};
// Stops the build when a row is added or removed without a look at the row numbers in
// make_dispatch_order. It does not notice two rows that change places.
static_assert(std::size(kCommands) == 91);

// Rows 4..91 (1-based) in table order, but "QM_LINKSIDEREIN" right after "QM_MODIBANDREIN" and
// "EXIT" right after "QM_HELP". The names are distinct, so the order only decides the search time.
constexpr std::array<int, 88> make_dispatch_order() {
  std::array<int, 88> order{};
  int k = 0;
  for (int row = 4; row <= 91; ++row) {
    // The two moved rows are skipped at their own places, as each is put in after its new
    // neighbour below; without the skip they would appear twice and overrun the 88 entries.
    if (row == 31 || row == 91) continue;
    // Rows count from 1 here and the table from 0, hence the minus one. Row 4 gives order[0] = 3;
    // row 28 gives order[24] = 27, then row 31 follows as order[25] = 30, and row 29 comes next as
    // order[26] = 28.
    order[k++] = row - 1;
    if (row == 28) order[k++] = 31 - 1;
    if (row == 86) order[k++] = 91 - 1;
  }
  return order;
}
// Built at compile time, so writing past the 88 entries would fail the build. Too few entries
// would pass, with the rest left at 0, the index of CALCULAT.
constexpr std::array<int, 88> kDispatchOrder = make_dispatch_order();

// The first n characters of `name` against `command`, the shorter padded with blanks; case counts.
bool equals_blank_padded(const char* name, int32_t n, const char* command) {
  size_t command_length = std::strlen(command);
  // Running to the longer length makes surplus characters count unless they are blanks. "EXIT"
  // followed by two blanks, n = 6, equals "EXIT", while "EXIT_OPENGL" differs from it at the fifth
  // character, '_' against a blank. With n = 0 the name is all blanks and equals no command of the
  // table.
  size_t length = std::max(static_cast<size_t>(n), command_length);
  for (size_t i = 0; i < length; ++i) {
    // The name is never read at or beyond n, so it needs no terminating zero. n must not be
    // negative, as the cast would turn it into a huge length; RAFTCMD passes at least 0.
    char a = i < static_cast<size_t>(n) ? name[i] : ' ';
    char b = i < command_length ? command[i] : ' ';
    if (a != b) return false;
  }
  return true;
}

// Null means that nobody watches; RAFTCMD tests for it before each call.
DispatchObserver observer = nullptr;
const ModuleStatePiece kObserverPiece("dispatch observer", [] { observer = nullptr; });

}  // namespace

// The former observer is handed back so that a caller can restore it when done. Passing null ends
// the watching.
DispatchObserver set_dispatch_observer(DispatchObserver o) {
  DispatchObserver previous = observer;
  observer = o;
  return previous;
}

std::span<const CommandRow> command_table() { return kCommands; }
// The entries are indices from 0 into command_table(). The three rows served by the callback are
// not among them.
std::span<const int> dispatch_order() { return kDispatchOrder; }

// ASCII letters only: the second byte of a GBK character can fall in 'a'..'z' and must stay as it is.
void FoldCommandNameCase(char* text, size_t length) {
  std::string_view view(text, length);
  for (size_t i = 0; i < length; ++i) {
    if (qmp::gbk_lead_at(view, i)) {
      // Together with the loop's own step this passes over both bytes of the character. Stepping
      // by one would test the second byte as a letter of its own.
      ++i;
      continue;
    }
    // The text is changed in place and keeps its length. The plain range test does not depend on
    // the locale, as toupper would.
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
  }
}

void RegisterPluginCommands() {
  // Every row gets the same callback, also those the dispatcher ignores or never sees; the name
  // passed to the callback is what tells the commands apart.
  for (const auto& row : kCommands) qmp::RegisterCmd(kCommandGroup, row.name, PluginCommandCallback);
}

namespace {
// Declared here because the callback below uses it before its definition; both stand in the
// unnamed namespace and so name the same function.
void serve_command(const char* name);
}  // namespace

// No exception may reach the host: a command that fails this way has said why already, or is told
// here, and the host goes on.
int PluginCommandCallback(const char* name) {
  try {
    serve_command(name);
  } catch (const qmp::ScriptLoopStopped&) {
    // The stand-in stopped a command that kept asking after the script ran dry; it said so itself.
  } catch (...) {
    qmp::MessageBoxGbk(GBK("命令未能完成。"), GBK("Quillmar"), qmp::MsgBoxStyle::Ok);
  }
  // The host gets 0 in every case, whether the command ran, was unknown or failed, so the result
  // says nothing about success.
  return 0;
}

namespace {
void serve_command(const char* name) {
  if (!name) return;
  // A name that does not fit the buffer is no registered name; cutting it could make it one.
  size_t length = strnlen(name, kCommandNameBuffer);
  // strnlen gives kCommandNameBuffer when it meets no zero within that many bytes. The longest
  // name accepted is therefore one less, which leaves room for the zero written at buffer[length].
  if (length >= static_cast<size_t>(kCommandNameBuffer)) return;
  char buffer[kCommandNameBuffer];
  std::memcpy(buffer, name, length);
  buffer[length] = '\0';
  // The table's names are in capitals and both comparisons that follow respect case, so folding
  // has to come first. It works on the copy because the host's text is const.
  FoldCommandNameCase(buffer, length);

  if (std::strcmp(buffer, "CALCULAT") == 0) {
    // A result below 32 counts as a failed start. The name then matches nothing in RAFTCMD, as the
    // dispatch order begins at row 4, and lacking the QM_ prefix it does not close the 3-D view
    // either.
    if (qmp::LaunchProgram("CALC.EXE", qmp::kShowNormal) >= 32) return;
    // A failed start goes on to the dispatcher, which ignores the name.
  } else if (std::strcmp(buffer, "EDIT_STRINGH") == 0) {
    qmp::znSetText();
    // Called once the host's command has returned, so that what is read includes the changes made
    // there; SET_QMLAYER keeps the same order.
    ReadDimTextLayerInfo();
    return;
  } else if (std::strcmp(buffer, "SET_QMLAYER") == 0) {
    // Twelve layers: top, middle and bottom bars of the raft, each in X and Y, and for each of
    // these one layer for the bars and one for their labels.
    static const char* const kLayerNames[] = {
        "筏板上筋钢筋X", "筏板上筋标注X", "筏板上筋钢筋Y", "筏板上筋标注Y", "筏板中筋钢筋X", "筏板中筋标注X",
        "筏板中筋钢筋Y", "筏板中筋标注Y", "筏板下筋钢筋X", "筏板下筋标注X", "筏板下筋钢筋Y", "筏板下筋标注Y"};
    std::vector<std::string> names;
    // Each name is converted to GBK, the encoding used for text given to the host, and the vector
    // holds its own copies in the order above.
    for (const char* layer : kLayerNames) names.push_back(GBK(layer));
    qmp::znSetLayer(names);
    ReadDimTextLayerInfo();
    return;
  }
  // RAFTCMD takes the length by non-const reference, so it needs a variable and not the cast
  // itself.
  int32_t n = static_cast<int32_t>(length);
  RAFTCMD(buffer, n);
}
}  // namespace

void RAFTCMD(const char* name, int32_t& n) {
  // A QM_ command first leaves the 3-D view, with mode 0, even if no row matches the name
  // afterwards. OPEN_OPENGL, EXIT_OPENGL, BAKUP and UNBAKUP lack the prefix and skip this;
  // EXIT_OPENGL passes mode 1 through its row. Testing n first keeps the comparison within the
  // characters given.
  if (n >= 3 && std::strncmp(name, "QM_", 3) == 0) {
    int32_t mode = 0;
    EXIT_LOOK_OPENGL(mode);
  }
  // A negative length is taken as an empty name, which no row matches; the caller's n stays
  // unchanged.
  int32_t count = n < 0 ? 0 : n;
  for (int index : kDispatchOrder) {
    const CommandRow& row = kCommands[index];
    if (!equals_blank_padded(name, count, row.name)) continue;
    // The observer is told before the test for ignored rows, so it sees EXIT too, and before the
    // command runs, so it also learns of one that ends by an exception.
    if (observer) observer(row);
    if (row.server == CommandServer::Ignored || !row.run) return;
    if (row.sets_net_changed) {
      // The net counts as changed whatever the user did in the command, also when it was stopped.
      EditSession net_edit(UndoList::NetLines);
      row.run(row.argument);
    } else {
      row.run(row.argument);
    }
    // One call serves at most one row. A name that matches none leaves the loop at its end and
    // nothing is reported.
    return;
  }
}

}  // namespace qm
