// The operation table against the host's own: 130 operations, and for every operation the host table
// gives only as a count of values, that many arguments (a text counts as its characters and its size).
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>

#include "platform/host/graphics.h"

namespace {

// The number of parameters in a declaration list (none has a comma of its own), up to 25.
#define qm_test_arity(...) \
  QM_TEST_NTH(__VA_OPT__(__VA_ARGS__, ) 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
// Picks its 26th argument. qm_test_arity puts the parameters in front of the numbers 25 down to 0,
// so each parameter pushes the numbers one place to the right: with none the 26th argument is 0,
// with two it is 24 places into the numbers, which is 2. The __VA_OPT__ comma appears only when
// there are parameters; otherwise an empty list would count as one. Beyond 25 parameters the 26th
// argument is itself a parameter, so a longer row needs both lists extended.
#define QM_TEST_NTH(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, \
                    a22, a23, a24, a25, n, ...)                                                                     \
  n

// The arities of the rows, read from the table's parameter lists.
std::map<std::string, int> arities() {
  std::map<std::string, int> out;
// The params column arrives with its own parentheses, so writing it straight after qm_test_arity
// forms a macro call when the row is expanded again. A parameter type with a bare comma, such as a
// template with two arguments, would count as two. The result column is left out of the count.
#define QM_TEST_ARITY(name, result, params, args, form) out["CFG_" #name] = qm_test_arity params;
  QM_HOST_GRAPHICS_OPERATIONS(QM_TEST_ARITY)
#undef QM_TEST_ARITY
  return out;
}

TEST(GraphicsTable, HoldsTheHostTablesOperationsInItsOrder) {
  // This has to be an ASSERT: with fewer rows, index 129 below would read past the end of the
  // names. The indexes count from zero, so 129 is the last of 130.
  ASSERT_EQ(qmp::kGraphicsOperationCount, 130);
  EXPECT_STREQ(qmp::kGraphicsOperationNames[0], "CFG_AFTEROPEN");
  EXPECT_STREQ(qmp::kGraphicsOperationNames[1], "CFG_PEN");
  EXPECT_STREQ(qmp::kGraphicsOperationNames[42], "CFG_ESCAPED");
  EXPECT_STREQ(qmp::kGraphicsOperationNames[89], "CFG_DIST");
  EXPECT_STREQ(qmp::kGraphicsOperationNames[129], "CFG_CMPNTGEOMC");
}

TEST(GraphicsTable, RowsGivenAsACountTakeThatManyArguments) {
  // Only the number of parameters is held here, so a changed type or two swapped parameters pass
  // unnoticed. An array counts as one. The longest row has 19, within the 25 that the counting
  // macro can handle.
  const std::map<std::string, int> host_counts = {
      {"CFG_TITLEFIELD", 6},
      {"CFG_FILLCIRCLE", 4},
      {"CFG_HATCH", 4},
      {"CFG_LINE3D", 6},
      {"CFG_ELLIPARC", 9},
      {"CFG_CMPNTFACE", 11},
      {"CFG_CAPSOLIDA", 5},
      {"CFG_CAPSOLIDB", 5},
      {"CFG_BAR3D", 7},
      {"CFG_FACE3D", 11},
      {"CFG_3DEXTENTS", 6},
      {"CFG_MSGWAIT", 2},
      {"CFG_SEGTRACK", 6},
      {"CFG_SEGDONE", 6},
      {"CFG_3DSTYLE", 1},
      {"CFG_FIGSETUPB", 1},
      {"CFG_KINDLABELMODE", 1},
      {"CFG_SETWINDOW", 6},
      {"CFG_TITLETEXT", 5},
      {"CFG_3DFIGURE", 1},
      {"CFG_NEXTENTITY", 2},
      {"CFG_TITLEITEM", 5},
      {"CFG_LAYERSONOFF", 3},
      {"CFG_PICKDETAIL", 5},
      {"CFG_DELENTITY", 1},
      {"CFG_GETENTITY", 13},
      {"CFG_GETBOXDRAG", 7},
      {"CFG_ANGLE", 5},
      {"CFG_SEGINTERSECT", 13},
      {"CFG_DIVIDEGEOM", 12},
      {"CFG_CMPNTGEOMA", 12},
      {"CFG_SEGPROJECT", 11},
      {"CFG_PTSEGDIST2", 7},
      {"CFG_PTSEGDIST", 10},
      {"CFG_PTINPOLY", 6},
      {"CFG_DIMLINE", 12},
      {"CFG_LABELCIRCLEPOS", 6},
      {"CFG_TEXTWIDTH", 2},
      {"CFG_PTINPOLYTOL", 7},
      {"CFG_3DMODE", 1},
      {"CFG_CMPNTGEOMB", 10},
      {"CFG_POLYOFFSET", 5},
      {"CFG_ARCPOLY", 15},
      {"CFG_POLYGEOM", 8},
      {"CFG_PILEGEOM", 5},
      {"CFG_REALPAIRA", 2},
      {"CFG_REALPAIRB", 2},
      {"CFG_CODEMARK", 6},
      {"CFG_TEXTSTYLE", 2},
      {"CFG_RAFTTEST", 6},
      {"CFG_BRICKSECTGEOM", 2},
      {"CFG_SECTSTEPGEOM", 4},
      {"CFG_COLGEOMA", 4},
      {"CFG_RAFTSHAPEGEOM", 8},
      {"CFG_WALLFOOTGEOM", 3},
      {"CFG_RAFTDRAWA", 5},
      {"CFG_RAFTDRAWB", 8},
      {"CFG_WALLCOUNTGEOM", 4},
      {"CFG_RAFTCORNERA", 9},
      {"CFG_JOINTDRAW", 6},
      {"CFG_RAFTDRAWC", 6},
      {"CFG_SIDEBEAMGEOM", 10},
      {"CFG_FIGSETUPC", 1},
      {"CFG_COLGEOMB", 6},
      {"CFG_RAFTCORNERB", 19},
      {"CFG_CMPNTREAL", 3},
      {"CFG_RAFTCORNERC", 6},
      {"CFG_COLWALLGEOM", 8},
      {"CFG_SOLIDDRAWA", 11},
      {"CFG_SOLIDDRAWB", 10},
      {"CFG_SOLIDDRAWC", 9},
      {"CFG_SOLIDDRAWD", 5},
      {"CFG_SORTLIST", 2},
      {"CFG_CMPNTGEOMC", 13},
  };
  std::map<std::string, int> ours = arities();
  // at() throws for a name the table does not have, which fails the test, where operator[] would
  // quietly add it with a count of 0. The loop runs over the host's counts, so table rows without
  // an entry there, such as CFG_PEN, are not checked.
  for (const auto& [name, count] : host_counts) EXPECT_EQ(ours.at(name), count) << name;
}


// Every row in the place the host's table gives it: a row moved or dropped calls the wrong operation.
TEST(GraphicsTable, EveryRowSitsInTheHostTablesPlace) {
  // Written out by hand and not built from the table, since a list derived from it would move
  // along with a misplaced row. A new operation needs its name here at its place, and the literal
  // 130 in the first test changed as well.
  const char* const host_order[] = {
      "CFG_AFTEROPEN", "CFG_PEN", "CFG_TITLEFIELD", "CFG_LAYERNAME", "CFG_SETXFORM", "CFG_RESETXFORM",
      "CFG_SETLINETYPE", "CFG_SETDISPMODE", "CFG_MARKPOINT", "CFG_LINE", "CFG_POLYLINE", "CFG_ARC",
      "CFG_CIRCLE", "CFG_FILLCIRCLE", "CFG_TEXT", "CFG_TEXT2", "CFG_HATCH", "CFG_LINE3D", "CFG_ELLIPARC",
      "CFG_CMPNTFACE", "CFG_CAPSOLIDA", "CFG_CAPSOLIDB", "CFG_BAR3D", "CFG_FACE3D", "CFG_SETVIEWPORT",
      "CFG_CLEARINPUT", "CFG_3DEXTENTS", "CFG_MSGWAIT", "CFG_GETPOINT", "CFG_SEGTRACK", "CFG_SEGDONE",
      "CFG_GETWINDOW", "CFG_GETFENCE", "CFG_GETPICKBOX", "CFG_GETAPERTURE", "CFG_STOREMODE", "CFG_SETANGLES",
      "CFG_3DSTYLE", "CFG_SETSTEPS", "CFG_XORMODE", "CFG_FIGSETUPB", "CFG_KINDLABELMODE", "CFG_ESCAPED",
      "CFG_PROMPT", "CFG_CLEARPROMPT", "CFG_SETWINDOW", "CFG_REDRAW", "CFG_ENDTAG", "CFG_3DBEGIN",
      "CFG_ZOOMALL", "CFG_TITLETEXT", "CFG_GETWORKNAME", "CFG_COPYFIG", "CFG_OPENFIG", "CFG_SAVEFIG",
      "CFG_GETUNIT", "CFG_FREEUNIT", "CFG_CURFIGURE", "CFG_PURGE", "CFG_3DFIGURE", "CFG_NEXTENTITY",
      "CFG_GETKEYSTR", "CFG_TITLEITEM", "CFG_CLEARLAYER", "CFG_LAYERONOFF", "CFG_LAYERSONOFF",
      "CFG_PICKDETAIL", "CFG_DELENTITY", "CFG_GETENTITY", "CFG_GETBOXDRAG", "CFG_ANGLE", "CFG_SEGINTERSECT",
      "CFG_DIVIDEGEOM", "CFG_CMPNTGEOMA", "CFG_SEGPROJECT", "CFG_PTSEGDIST2", "CFG_PTSEGDIST", "CFG_PTINPOLY",
      "CFG_WASREDRAWN", "CFG_DRAWTODC", "CFG_DIMLINE", "CFG_FIGFILENAME", "CFG_LAYERCOUNT",
      "CFG_LABELCIRCLEPOS", "CFG_TEXTWIDTH", "CFG_PTINPOLYTOL", "CFG_3DMODE", "CFG_CLOSE3D", "CFG_IS3DOPEN",
      "CFG_DIST", "CFG_CMPNTGEOMB", "CFG_POLYOFFSET", "CFG_ARCPOLY", "CFG_POLYGEOM", "CFG_LENTRIM",
      "CFG_PILEGEOM", "CFG_REALPAIRA", "CFG_REALPAIRB", "CFG_CODEMARK", "CFG_TEXTSTYLE", "CFG_RAFTTEST",
      "CFG_BRICKSECTGEOM", "CFG_SECTSTEPGEOM", "CFG_COLGEOMA", "CFG_SETLAYER", "CFG_NUMTEXT",
      "CFG_RAFTSHAPEGEOM", "CFG_WALLFOOTGEOM", "CFG_RAFTDRAWA", "CFG_RAFTDRAWB", "CFG_WALLCOUNTGEOM",
      "CFG_RAFTCORNERA", "CFG_JOINTDRAW", "CFG_RAFTDRAWC", "CFG_SIDEBEAMGEOM", "CFG_FIGSETUPC", "CFG_COLGEOMB",
      "CFG_RAFTCORNERB", "CFG_CMPNTREAL", "CFG_RAFTCORNERC", "CFG_COLWALLGEOM", "CFG_SOLIDDRAWA",
      "CFG_SOLIDDRAWB", "CFG_SOLIDDRAWC", "CFG_SOLIDDRAWD", "CFG_GETLINETYPE", "CFG_SETPRODUCT",
      "CFG_SORTLIST", "CFG_FIGSETUPA", "CFG_CMPNTGEOMC",
  };
  // Equal lengths are required before the loop, which indexes both lists with the same i; a
  // shorter table would be read past its end.
  ASSERT_EQ(std::size(host_order), static_cast<size_t>(qmp::kGraphicsOperationCount));
  // Each mismatch is reported with its index and the loop goes on, so the pattern tells the cause:
  // two swapped rows give two failures, while a row moved from place 10 to place 20 gives a run of
  // failures from 10 to 20.
  for (size_t i = 0; i < std::size(host_order); ++i)
    EXPECT_STREQ(qmp::kGraphicsOperationNames[i], host_order[i]) << i;
}

}  // namespace
