// The headless graphics object: figures of entities with their pens, store and exclusive-or modes,
// layers, the entity walk, figure files, the prompt line, file units, the 3-D view, and input taken
// from the host script's answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "base/cfg.h"
#include "base/gbk.h"
#include "fixtures/test_paths.h"
#include "platform/host/dxf_writer.h"
#include "platform/host/encoding.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"

namespace {

using namespace qm;
using qmp::EntityKind;
using qmtest::ScratchDir;

// The script queue is one instance shared by the whole program, so it is emptied and its failure
// cleared both before and after each test; otherwise leftover answers would be taken by the next
// one. The graphics_ member is made before SetUp and goes after TearDown, so the host is in place
// during both.
class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    queue().clear();
    queue().clear_failure();
  }
  void TearDown() override {
    queue().clear();
    queue().clear_failure();
  }
  static qmp::HeadlessGraphics& host() { return qmp::headless_graphics(); }
  qmp::ScopedHeadlessGraphics graphics_;
  static qmp::ScriptQueue& queue() { return qmp::ScriptQueue::instance(); }
  // CFG_PEN takes its arguments by reference and can write to them, so the fixed line type and
  // width need variables of their own.
  static void pen(int32_t layer, int32_t colour, int32_t tag = 0) {
    int32_t lt = 0, w = 1;
    CFG_PEN(layer, lt, w, colour, tag);
  }
  static void line(float x1, float y1, float x2, float y2) { CFG_LINE(x1, y1, x2, y2); }
  // Counts the entities held by the current figure; transient drawing is kept in another list and
  // is not included.
  static size_t stored() { return host().current_figure().entities.size(); }
  static void answer(const std::string& verb, std::vector<std::string> args = {}) {
    // The 7 is the script line the answer claims to come from. A failure caused by the answer
    // names it, which a test further down relies on.
    queue().push({verb, std::move(args), 7});
  }
};

// Each value of the pen differs from the others, so two fields swapped on the way into the entity
// would show.
TEST_F(Headless, EntitiesKeepLayerLineTypeWidthColourAndTag) {
  int32_t layer = 10070, lt = 2, w = 3, col = 12, tag = 100050;
  CFG_PEN(layer, lt, w, col, tag);
  line(0, 0, 100, 50);
  ASSERT_EQ(stored(), 1u);
  const qmp::Entity& e = host().current_figure().entities[0];
  EXPECT_EQ(e.kind, EntityKind::Line);
  EXPECT_EQ(e.pen.layer, 10070);
  EXPECT_EQ(e.pen.line_type, 2);
  EXPECT_EQ(e.pen.width, 3);
  EXPECT_EQ(e.pen.colour, 12);
  EXPECT_EQ(e.pen.tag, 100050);
}

TEST_F(Headless, TransientDrawingIsNotStoredAndGoesAtTheNextRedraw) {
  pen(1, 7);
  int32_t off = 0, on = 1;
  // With store mode 0 the line goes to the transient list, and a redraw empties that list. With
  // mode 1 the same call adds to the figure.
  CFG_STOREMODE(off);
  line(0, 0, 10, 10);
  EXPECT_EQ(stored(), 0u);
  EXPECT_EQ(host().transient().size(), 1u);
  CFG_REDRAW();
  EXPECT_TRUE(host().transient().empty());
  CFG_STOREMODE(on);
  line(0, 0, 10, 10);
  EXPECT_EQ(stored(), 1u);
}

// In exclusive-or mode a second identical line removes the first, whether it was stored or
// transient.
TEST_F(Headless, ExclusiveOrDrawnTwiceLeavesNothingAndColourZeroErases) {
  pen(1, 7);
  struct Case {
    int32_t store;
  } cases[] = {{0}, {1}};
  for (const Case& c : cases) {
    int32_t store = c.store, on = 1, off = 0;
    CFG_STOREMODE(store);
    CFG_XORMODE(on);
    line(0, 0, 500, 500);
    // The two lists are added together so that one check serves both store modes: the line is in
    // one of them after the first drawing and in neither after the second.
    EXPECT_EQ(stored() + host().transient().size(), 1u);
    line(0, 0, 500, 500);
    EXPECT_EQ(stored() + host().transient().size(), 0u) << "store mode " << c.store;
    CFG_XORMODE(off);
  }
  int32_t on = 1;
  CFG_STOREMODE(on);
  float x = 5, y = 6;
  CFG_MARKPOINT(x, y);
  EXPECT_EQ(stored(), 1u);
  // Colour 0 draws in the background colour: the mark at the same point is taken out of the
  // figure, and no new entity is added.
  pen(1, 0);
  CFG_MARKPOINT(x, y);
  EXPECT_EQ(stored(), 0u);
}

// Two components meeting end to end each draw the shared cap: the erase in colour 0 of the second
// takes its own (its layer and tag), leaving the first whole; a shape of no pen of its own still goes.
TEST_F(Headless, ColourZeroErasesTheShapeOfItsOwnLayerAndTagFirst) {
  // Five lines are stored: tag 1 draws its edge and the cap, tag 2 the same cap and its own edge,
  // tag 3 a single line.
  pen(111, 11, 1);
  line(0, 0, 0, 100);
  line(0, 100, 10, 100);
  pen(111, 11, 2);
  line(0, 100, 10, 100);
  line(0, 100, 0, 200);
  pen(111, 11, 3);
  line(5, 5, 6, 6);
  // The three erasures carry tag 2. The first two find lines of that tag; the third finds no match
  // with tag 2 and takes the line of tag 3. Both lines of tag 1 remain, the shared cap among them.
  pen(111, 0, 2);
  line(0, 100, 10, 100);
  line(0, 100, 0, 200);
  line(5, 5, 6, 6);
  ASSERT_EQ(stored(), 2u);
  for (const auto& e : host().current_figure().entities) EXPECT_EQ(e.pen.tag, 1);
}

TEST_F(Headless, LayersNamesOnOffClearAndCount) {
  const std::string& name = GBK("钢筋线");
  // The name is three GBK characters of two bytes, so n is 6; lengths are counted in bytes, not
  // characters.
  int32_t layer = 20, n = 6;
  CFG_LAYERNAME(layer, n, name.c_str(), 32);
  EXPECT_EQ(host().layer_name(20), name);
  pen(20, 7);
  line(0, 0, 1, 1);
  line(0, 0, 2, 2);
  pen(1000, 7);
  line(0, 0, 3, 3);
  // Two lines lie on layer 20 and one on layer 1000, so a count of 1 shows that the other layer's
  // lines are left out.
  int32_t zero = 0, l1000 = 1000, count = -1;
  CFG_LAYERCOUNT(zero, l1000, count);
  EXPECT_EQ(count, 1);
  int32_t off = 0;
  CFG_LAYERONOFF(layer, off);
  EXPECT_FALSE(host().layer_on(20));
  // Clearing takes the two lines of layer 20, although the layer is switched off, and leaves the
  // one on layer 1000.
  CFG_CLEARLAYER(layer);
  EXPECT_EQ(stored(), 1u);
  // A named layer made current is read back with the pen.
  CFG_SETLAYER(name.c_str(), static_cast<int32_t>(name.size()));
  // A layer of 9999 asks for the current pen instead of setting one; the answer is written over
  // the arguments.
  int32_t p[5] = {9999, 0, 0, 0, 0};
  CFG_PEN(p[0], p[1], p[2], p[3], p[4]);
  EXPECT_EQ(p[0], 20);
  const std::string& other = GBK("钢筋表");
  // No layer has this name yet, so making it current gives it a layer number of its own, under
  // which the name can then be looked up.
  CFG_SETLAYER(other.c_str(), static_cast<int32_t>(other.size()));
  // The earlier call wrote 20 over the 9999, so the request value is put back first; without it
  // the call would set layer 20 instead of reading.
  CFG_PEN(p[0] = 9999, p[1], p[2], p[3], p[4]);
  EXPECT_NE(p[0], 20);
  EXPECT_EQ(host().layer_name(p[0]), other);
}

// A blank layer name leaves the pen where it was, though unnamed layers exist.
TEST_F(Headless, ABlankLayerNameLeavesThePenOnItsLayer) {
  int32_t unnamed = 30, off = 0;
  CFG_LAYERONOFF(unnamed, off);
  pen(20, 7);
  // Size 0 gives an empty name and size 6 one made of spaces; both count as blank and must leave
  // the pen on layer 20.
  for (int32_t size : {0, 6}) {
    CFG_SETLAYER("      ", size);
    int32_t p[5] = {9999, 0, 0, 0, 0};
    CFG_PEN(p[0], p[1], p[2], p[3], p[4]);
    EXPECT_EQ(p[0], 20) << size;
  }
}

// The order matters: saving comes before the extra line, so the reopened figure can be told from
// the one in memory.
TEST_F(Headless, FigureDrawnSavedReopenedAndWalked) {
  ScratchDir dir;
  std::string file = (std::filesystem::path(dir.path()) / "SLAB1.T").string();
  int32_t fig = 3, len = static_cast<int32_t>(file.size());
  CFG_OPENFIG(fig, file.c_str(), 256 > len ? len : 256, len);
  pen(5, 3, 77);
  line(0, 0, 100, 0);
  float xc = 0, yc = 0, r = 50, a1 = 0, a2 = 90;
  CFG_ARC(xc, yc, r, a1, a2);
  pen(6, 4, 78);
  const std::string& t = GBK("钢筋表");
  int32_t nc = static_cast<int32_t>(t.size()), h = 1, v = 1;
  float tx = 10, ty = 20, th = 300, tw = 250, ta = 0;
  CFG_TEXT(nc, t.c_str(), nc, tx, ty, th, tw, h, v, ta);
  // Three entities go to the file: the line, the arc and the text.
  CFG_SAVEFIG();
  EXPECT_TRUE(std::filesystem::exists(file));

  // Drawing more and reopening the file brings back what was saved.
  line(1, 1, 2, 2);
  // Reopening replaces the figure in memory; had it been kept or added to, more than three
  // entities would be counted.
  CFG_OPENFIG(fig, file.c_str(), len, len);
  ASSERT_EQ(stored(), 3u);

  // Walk: kinds, points, text and pen; delete the arc while walking.
  int32_t cur = 9999;
  // As with the pen, 9999 asks for the current value, here the figure number given to CFG_OPENFIG.
  CFG_CURFIGURE(cur);
  EXPECT_EQ(cur, 3);
  std::vector<int32_t> kinds;
  int32_t e = 0;
  // The walk starts from id 0, and each call replaces the id with the next one until 0 comes back
  // at the end.
  for (CFG_NEXTENTITY(cur, e); e != 0; CFG_NEXTENTITY(cur, e)) {
    // room tells the reader how many points the arrays can hold; n receives the number of points.
    // A status of 0 means that the entity was found.
    int32_t kind = 0, room = 8, n = 0, length = 0, status = -1, attrs[8] = {};
    float x[8] = {}, y[8] = {}, z[8] = {}, sizes[4] = {};
    char text[80];
    CFG_GETENTITY(e, kind, room, n, x, y, z, text, 80, length, sizes, attrs, status);
    ASSERT_EQ(status, 0);
    kinds.push_back(kind);
    if (kind == static_cast<int32_t>(EntityKind::Text)) {
      EXPECT_EQ(std::string(text, static_cast<size_t>(length)), t);
      // attrs[0] is the layer and attrs[4] the tag, here those of the second pen, set after the
      // arc was drawn.
      EXPECT_EQ(attrs[0], 6);
      EXPECT_EQ(attrs[4], 78);
      EXPECT_FLOAT_EQ(x[0], 10);
    }
    if (kind == static_cast<int32_t>(EntityKind::Arc)) {
      EXPECT_FLOAT_EQ(sizes[0], 50);
      // The id of the entity just deleted is still used to ask for the next one, so a deletion
      // must not end the walk or make it skip the text.
      CFG_DELENTITY(e);
    }
  }
  // The kinds appear in the order drawn: line, arc, text. The arc is counted because it was read
  // before its deletion.
  EXPECT_EQ(kinds, (std::vector<int32_t>{2, 7, 8}));
  CFG_PURGE();
  EXPECT_EQ(stored(), 2u);
  // Id 2 was the arc. With room 0 no points are wanted and null arrays are passed; status 1
  // reports that there is no such entity.
  int32_t gone = 2, kind = 0, room = 0, n = 0, length = 0, status = 0, attrs[8];
  float sizes[4];
  char text[80];
  CFG_GETENTITY(gone, kind, room, n, nullptr, nullptr, nullptr, text, 80, length, sizes, attrs, status);
  EXPECT_EQ(status, 1);
}

// Entities deleted one by one are closed up later: until then the walk, the entity reader, a
// second deletion and an erasing pen must all act as if they were gone.
TEST_F(Headless, DeletedEntitiesAreGoneForEveryReaderBeforeTheListIsClosedUp) {
  pen(1, 7);
  // Ids 1..10 at y = 2, 1, 2, 3, ... 9: the first and the third are the same line.
  for (int i = 0; i < 10; ++i) line(0, static_cast<float>(i == 0 ? 2 : i), 10, static_cast<float>(i == 0 ? 2 : i));
  // Collects the ids that a walk reaches. The checks go through it because the stored list can
  // still hold deleted entities.
  auto walk = [] {
    int32_t cur = 9999;
    CFG_CURFIGURE(cur);
    std::vector<int32_t> ids;
    int32_t e = 0;
    for (CFG_NEXTENTITY(cur, e); e != 0; CFG_NEXTENTITY(cur, e)) ids.push_back(e);
    return ids;
  };
  for (int32_t id : {2, 3, 4, 3}) CFG_DELENTITY(id);  // the second 3 finds nothing
  // The repeated 3 must not be counted twice or take another entity: ten less three leaves seven.
  EXPECT_EQ(walk(), (std::vector<int32_t>{1, 5, 6, 7, 8, 9, 10}));
  int32_t gone = 3, kind = 0, room = 0, n = 0, length = 0, status = 0, attrs[8];
  float sizes[4];
  char text[80];
  CFG_GETENTITY(gone, kind, room, n, nullptr, nullptr, nullptr, text, 80, length, sizes, attrs, status);
  EXPECT_EQ(status, 1);

  // A background-coloured copy of the deleted third line erases its live twin, the first.
  pen(1, 0);
  line(0, 2, 10, 2);
  EXPECT_EQ(walk(), (std::vector<int32_t>{5, 6, 7, 8, 9, 10}));
  // Deleting past half of the list closes it up; the numbers stay those the entities were given.
  for (int32_t id : {5, 6}) CFG_DELENTITY(id);
  EXPECT_EQ(walk(), (std::vector<int32_t>{7, 8, 9, 10}));
  // stored() reads the list itself, so 4 here proves that it has been closed up, which the walk
  // alone could not tell.
  EXPECT_EQ(stored(), 4u);
  pen(1, 7);
  line(0, 20, 10, 20);
  // The new line is number 11 though four entities remain: numbers go on from the last one given
  // and are not used again.
  EXPECT_EQ(walk().back(), 11);
}

// Both text primitives take their first size as the text's height and the second as its width: the
// entity, the entity reader and the DXF file (height, then width as a factor of it) must agree.
TEST_F(Headless, TextTakesItsFirstSizeAsHeightAndItsSecondAsWidth) {
  using TextOp = void (*)(const int32_t&, const char*, int32_t, const float&, const float&, const float&,
                          const float&, const int32_t&, const int32_t&, const float&);
  // The two primitives have the same signature, so one table of pointers runs the same checks on
  // both, and the trace names the one that failed.
  const struct {
    const char* name;
    TextOp op;
  } ops[] = {{"CFG_TEXT", &CFG_TEXT}, {"CFG_TEXT2", &CFG_TEXT2}};
  for (const auto& c : ops) {
    SCOPED_TRACE(c.name);
    int32_t layer = 4;
    // Both rounds draw into the same figure. Clearing the layer removes the first round's text, so
    // that one entity is stored again and entities[0] is the new one.
    CFG_CLEARLAYER(layer);
    pen(layer, 7);
    int32_t n = 2, h = 1, v = 3;
    float x = 10, y = 20, first = 300, second = 210, angle = 30;
    c.op(n, "DL", 2, x, y, first, second, h, v, angle);
    ASSERT_EQ(stored(), 1u);
    const qmp::Entity& e = host().current_figure().entities[0];
    // The sizes of a text are its height, its width and its angle, in that order.
    EXPECT_FLOAT_EQ(e.size[0], 300);
    EXPECT_FLOAT_EQ(e.size[1], 210);
    EXPECT_FLOAT_EQ(e.size[2], 30);

    int32_t id = e.id, kind = 0, room = 1, count = 0, length = 0, status = -1, attrs[8] = {};
    float px[1] = {}, py[1] = {}, pz[1] = {}, sizes[4] = {};
    char text[80];
    CFG_GETENTITY(id, kind, room, count, px, py, pz, text, 80, length, sizes, attrs, status);
    ASSERT_EQ(status, 0);
    EXPECT_FLOAT_EQ(sizes[0], 300);
    EXPECT_FLOAT_EQ(sizes[1], 210);
    EXPECT_EQ(attrs[5], 1);
    EXPECT_EQ(attrs[6], 3);

    // The width is written as a factor of the height: 210 / 300 = 0.7 in group 41, after the
    // height of 300 in group 40.
    const std::string dxf = qmp::dxf_text(host().current_figure(), host().layers());
    EXPECT_NE(dxf.find("\n40\n300.000000\n"), std::string::npos);
    EXPECT_NE(dxf.find("\n41\n0.700000\n"), std::string::npos);
  }
}

TEST_F(Headless, FigureCopyAndFileNameAndAFigureNotWrittenHereOpensEmpty) {
  ScratchDir dir;
  std::string a = (std::filesystem::path(dir.path()) / "A.T").string();
  std::string b = (std::filesystem::path(dir.path()) / "B.T").string();
  int32_t fig = 1, la = static_cast<int32_t>(a.size()), lb = static_cast<int32_t>(b.size());
  CFG_OPENFIG(fig, a.c_str(), la, la);
  pen(1, 7);
  line(0, 0, 5, 5);
  CFG_SAVEFIG();
  // The lengths include the terminating zero, one more than the name has; the copy must still find
  // both files.
  CFG_COPYFIG(a.c_str(), la + 1, b.c_str(), lb + 1);
  CFG_OPENFIG(fig, b.c_str(), lb, lb);
  EXPECT_EQ(stored(), 1u);
  char name[256];
  int32_t length = 0;
  CFG_FIGFILENAME(fig, name, 256, length);
  // The name is built from the length handed back, not up to a terminator in the buffer.
  EXPECT_EQ(std::string(name, static_cast<size_t>(length)), b);
  std::string c = (std::filesystem::path(dir.path()) / "NEVER.T").string();
  int32_t lc = static_cast<int32_t>(c.size());
  // The figure open until now has one line. A file that does not exist must open as an empty
  // figure and not keep that line.
  CFG_OPENFIG(fig, c.c_str(), lc, lc);
  EXPECT_EQ(stored(), 0u);
}

TEST_F(Headless, ACopyThatCannotBeMadeIsReportedAndLeavesTheTargetAsItWas) {
  ScratchDir dir;
  std::string b = (std::filesystem::path(dir.path()) / "B.T").string();
  std::string missing = (std::filesystem::path(dir.path()) / "MISSING.T").string();
  int32_t fig = 1, lb = static_cast<int32_t>(b.size()), lm = static_cast<int32_t>(missing.size());
  CFG_OPENFIG(fig, b.c_str(), lb, lb);
  pen(1, 7);
  line(0, 0, 5, 5);
  CFG_SAVEFIG();
  // The capture begins after the figure has been prepared, so it holds what the copy itself
  // reports. The messages give file names without their folder, which keeps the expected text free
  // of the scratch path.
  qmp::TranscriptCapture transcript;
  CFG_COPYFIG(missing.c_str(), lm, b.c_str(), lb);
  EXPECT_TRUE(transcript.contains("figure not copied: MISSING.T -> B.T (MISSING.T does not exist)")) << transcript.text();
  EXPECT_FALSE(transcript.contains("figure copied")) << transcript.text();
  // Opened again from disk, the target still has the one line saved before the failed copy.
  CFG_OPENFIG(fig, b.c_str(), lb, lb);
  EXPECT_EQ(stored(), 1u) << "the module opens the figure the failed copy left";
}

TEST_F(Headless, TheWorkingFolderIsHandedToTheModuleInGbk) {
  ScratchDir dir;
  std::filesystem::path folder = dir.path() / "筏板工程";
  std::filesystem::create_directory(folder);
  {
    // The folder is changed before the reset because the host takes up its working folder there;
    // the folder's name has characters outside ASCII to make the conversion visible.
    qmtest::CurrentDir inside(folder);
    host().reset();
    char name[256];
    int32_t length = 0;
    CFG_GETWORKNAME(name, 256, length);
    // The trailing slash is part of the name handed over, so a caller can put a file name straight
    // after it.
    const std::string gbk = qmp::utf8_to_gbk(folder.string() + "/");
    EXPECT_EQ(std::string(name, static_cast<size_t>(length)), gbk);
    int32_t kind = 4;
    // When nothing else has been set for it, this key answers with the working folder as well.
    CFG_GETKEYSTR("STAT", 4, kind, name, 256, length);
    EXPECT_EQ(std::string(name, static_cast<size_t>(length)), gbk);
  }
  // By now the guard has gone out of scope and the former folder is current again. This reset
  // keeps the host from holding on to a scratch folder that is about to be deleted.
  host().reset();
}

TEST_F(Headless, PromptEndsAtItsBackslashFoundCharacterByCharacter) {
  qmp::TranscriptCapture capture;
  struct Case {
    std::string text;
    std::string shown;
  } cases[] = {
      {GBK("请选取网线") + "\\" + std::string(20, ' '), GBK("请选取网线")},
      // 0xD7 0x5C is one GBK character whose trail byte is a backslash: it does not end the prompt.
      {std::string("\xD7\x5C") + GBK("坐标") + "\\ ", std::string("\xD7\x5C") + GBK("坐标")},
      {" no backslash   ", "no backslash"},
  };
  for (const Case& c : cases) {
    // The prompt and input lines are cleared for each case, so text left by the case before cannot
    // be part of the result.
    CFG_CLEARPROMPT();
    CFG_CLEARINPUT();
    CFG_PROMPT(c.text.c_str(), static_cast<int32_t>(c.text.size()));
    // Without a closing backslash the whole text is shown, less its leading and trailing spaces,
    // as the third case has it.
    EXPECT_EQ(host().prompt_line(), c.shown);
  }
  // The prompt line is kept in GBK but reported to the transcript in UTF-8, hence the plain
  // literal.
  EXPECT_TRUE(capture.contains("prompt: 请选取网线"));
}

TEST_F(Headless, FileUnitsAreFreeAndNever914) {
  std::set<int32_t> seen;
  // A unit of 0 means that none is free and ends the loop early. Up to then each number must be
  // new, which insert reports through its second value.
  for (int i = 0; i < 990; ++i) {
    int32_t u = 0;
    CFG_GETUNIT(u);
    EXPECT_NE(u, 914);
    if (u == 0) break;
    EXPECT_TRUE(seen.insert(u).second);
  }
  EXPECT_FALSE(seen.count(914));
  // The lowest number handed out is given back, and the next request must return that same number.
  int32_t u = *seen.begin();
  CFG_FREEUNIT(u);
  int32_t again = 0;
  CFG_GETUNIT(again);
  EXPECT_EQ(again, u);
}

TEST_F(Headless, PickBoxApertureAndNamedSettings) {
  host().set_pick_box(40);
  host().set_aperture(250);
  host().set_setting("STAT", "/help/");
  int32_t cursor = 0;
  float half = 0, third = 5, ap = 0;
  CFG_GETPICKBOX(cursor, half, third);
  EXPECT_EQ(half, 40);
  CFG_GETAPERTURE(cursor, ap);
  EXPECT_EQ(ap, 250);
  char value[256];
  // With a value set for the key, this replaces the working folder that the same request answers
  // otherwise.
  int32_t kind = 4, length = 0;
  CFG_GETKEYSTR("STAT", 4, kind, value, 256, length);
  EXPECT_EQ(std::string(value, static_cast<size_t>(length)), "/help/");
  // The value has six characters and the buffer four. The length handed back is that of the part
  // that fits, so using it to read the buffer stays within bounds.
  char small[4];
  CFG_GETKEYSTR("STAT", 4, kind, small, 4, length);
  EXPECT_EQ(length, 4);
}

TEST_F(Headless, ThreeDViewSwitchesAndRecordsWhatIsDrawn) {
  EXPECT_EQ(CFG_IS3DOPEN(), 0);
  CFG_CLOSE3D();  // no model yet: nothing to open
  EXPECT_EQ(CFG_IS3DOPEN(), 0);
  int32_t fig = 9999;
  CFG_CURFIGURE(fig);
  // From here until CFG_3DBEGIN, 3-D lines are gathered in the model, which is why the figure is
  // still empty after the first one.
  CFG_3DFIGURE(fig);
  float a = 0, b = 0, c = 0, d = 100, e = 100, f = 100;
  CFG_LINE3D(a, b, c, d, e, f);
  // The order of the 3-D view's own routine: the view is switched open before the model is begun.
  CFG_CLOSE3D();
  EXPECT_EQ(CFG_IS3DOPEN(), 1);
  float x1 = 0, y1 = 0, z1 = 0, x2 = -5000, y2 = -5000, z2 = 5000;
  CFG_3DEXTENTS(x1, y1, z1, x2, y2, z2);
  CFG_ZOOMALL();
  // Ends the building of the model. The model keeps its one line, and 3-D lines drawn later go to
  // the figure.
  CFG_3DBEGIN();
  EXPECT_EQ(stored(), 0u);
  EXPECT_EQ(host().model3d().size(), 1u);
  CFG_LINE3D(a, b, c, d, e, f);  // after the model: a 3-D line of the figure
  EXPECT_EQ(stored(), 1u);
  CFG_CLOSE3D();
  EXPECT_EQ(CFG_IS3DOPEN(), 0);
}

// While a model is built it is the model that layers are cleared and named in; the plan's entities,
// its layer names and its drawing transform stay the plan's.
TEST_F(Headless, TheModelBeingBuiltKeepsItsOwnLayersAndCoordinates) {
  const std::string& plan_name = GBK("新网线");
  const std::string& model_name = GBK("布面筋X");
  // Name lengths are in bytes: the plan's name has three GBK characters and takes 6, the model's
  // has a Latin letter after three and takes 7.
  int32_t layer = 10007, plan_chars = static_cast<int32_t>(plan_name.size());
  int32_t model_chars = static_cast<int32_t>(model_name.size());
  CFG_LAYERNAME(layer, plan_chars, plan_name.c_str(), plan_chars);
  pen(layer, 4);
  line(0, 0, 1000, 0);
  // Entries 3 to 5 are the scales of the axes. The plan's line is already stored, so the transform
  // could now affect only what the model receives.
  float t[9] = {0, 0, 0, 0.01f, 0.01f, 0.01f, 0, 0, 0};  // a plan drawn at 1:100
  CFG_SETXFORM(t);

  int32_t fig = 9999;
  CFG_CURFIGURE(fig);
  CFG_3DFIGURE(fig);
  float a = 0, b = 0, c = -1400, d = 6000, e = 0, f = -1400;
  CFG_LINE3D(a, b, c, d, e, f);
  // The layer number is the same in plan and model. The edge drawn just before is removed and has
  // to be drawn again, so the model ends up with one edge and one beam.
  CFG_CLEARLAYER(layer);  // empties the model's layer, not the plan's
  EXPECT_TRUE(host().model3d().empty());
  CFG_LINE3D(a, b, c, d, e, f);
  CFG_LAYERNAME(layer, model_chars, model_name.c_str(), model_chars);
  int32_t n = 6, mode = 2;
  float sx[6] = {0, 200, 200, -200, -200, 200}, sy[6] = {0, -450, 450, 450, -450, -450}, factor = 1.0f;
  float z = -1550;
  // A section of six points is swept from (0,0,-1550) to (6000,0,-1550). The section and factor
  // are kept as given, and the mode ends up in the entity's number.
  CFG_FACE3D(n, sx, sy, a, b, z, d, e, z, factor, mode);
  CFG_3DBEGIN();

  ASSERT_EQ(host().model3d().size(), 2u);
  const qmp::Entity& edge = host().model3d()[0];
  EXPECT_EQ(edge.x, (std::vector<double>{0, 6000})) << "the module's millimetres, not the plan's transform";
  EXPECT_EQ(edge.z, (std::vector<double>{-1400, -1400}));
  const qmp::Entity& beam = host().model3d()[1];
  EXPECT_EQ(beam.kind, EntityKind::Face3D);
  EXPECT_EQ(beam.section_x, (std::vector<double>{0, 200, 200, -200, -200, 200}));
  EXPECT_EQ(beam.section_y, (std::vector<double>{0, -450, 450, 450, -450, -450}));
  EXPECT_EQ(beam.size[0], 1.0);
  EXPECT_EQ(beam.number, 2);
  EXPECT_EQ(host().model3d_layers().at(layer), model_name);
  EXPECT_EQ(host().layer_name(layer), plan_name);
  EXPECT_EQ(stored(), 1u);

  // After the model is begun the plan's own layers are cleared and named again.
  CFG_CLEARLAYER(layer);
  EXPECT_EQ(stored(), 0u);
  CFG_LAYERNAME(layer, model_chars, model_name.c_str(), model_chars);
  EXPECT_EQ(host().layer_name(layer), model_name);
  EXPECT_EQ(host().model3d().size(), 2u);
  // A new model starts empty, with no layer names of the one before.
  CFG_3DFIGURE(fig);
  EXPECT_TRUE(host().model3d().empty());
  EXPECT_TRUE(host().model3d_layers().empty());
}

// A ring swept straight up is kept as a prism (the ring relative to the piece, after a centre entry,
// repeated points dropped); swept aslant, as the ring at both ends; a face with holes, as one closed
// ring per outline and hole.
TEST_F(Headless, SolidsOfRingsAndFacesWithHolesInTheModel) {
  int32_t fig = 9999;
  CFG_CURFIGURE(fig);
  CFG_3DFIGURE(fig);
  // The first pair is the centre entry; the second and third points are both in the list as (0,0)
  // and (100,0), and the last one closes the ring on its start.
  const float x[] = {0, 0, 100, 100, 0}, y[] = {0, 0, 0, 50, 0};
  int32_t n = 5, one = 1, style = 2;
  float xa = 0, ya = 0, za = -2000, xb = 0, yb = 0, zb = -1400;
  // Both ends have the same x and y and differ in z, so the sweep is straight up and gives a
  // prism.
  CFG_SOLIDDRAWA(n, x, y, xa, ya, za, xb, yb, zb, one, style);
  // Moving the upper end 30 along x makes the sweep slanted, so the ring has to be written out at
  // both ends.
  float xc = 30;
  CFG_SOLIDDRAWA(n, x, y, xa, ya, za, xc, yb, zb, one, style);
  const float fx[] = {0, 100, 100, 0, 20, 60, 20}, fy[] = {0, 0, 100, 100, 20, 20, 60}, fz[7] = {};
  // Starts count from 1: the hole begins at point 5, and 8 is one past the last of the seven
  // points. The outline is therefore points 1 to 4 and the hole 5 to 7.
  const int32_t starts[] = {5, 8};
  int32_t count = 7, holes = 1;
  CFG_BAR3D(count, fx, fy, fz, holes, starts, style);
  CFG_3DBEGIN();
  const auto& m = host().model3d();
  // One entity for each of the two solids, then one for the outline and one for the hole.
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0].section_x, (std::vector<double>{0, 0, 100, 100, 0}));
  EXPECT_EQ(m[0].section_y, (std::vector<double>{0, 0, 0, 50, 0}));
  EXPECT_EQ(m[0].z, (std::vector<double>{-2000, -1400}));
  EXPECT_EQ(m[0].number, 2);
  EXPECT_TRUE(m[1].section_x.empty());
  // Five points at the lower end, then the same five moved by 30 for the upper end.
  EXPECT_EQ(m[1].x, (std::vector<double>{0, 0, 100, 100, 0, 30, 30, 130, 130, 30}));
  // Four points become five and the hole's three become four, as each ring repeats its first point
  // to close.
  EXPECT_EQ(m[2].x, (std::vector<double>{0, 100, 100, 0, 0}));
  EXPECT_EQ(m[3].x, (std::vector<double>{20, 60, 20, 20}));
  EXPECT_EQ(m[3].y, (std::vector<double>{20, 20, 60, 20}));
}

TEST_F(Headless, PointInputAnswersFromTheScript) {
  struct Case {
    std::string verb;
    std::vector<std::string> args;
    // status goes both ways: 2 on entry says that the caller is tracking the cursor. On return 0
    // is a click, 1 an end or escape, 2 a tab and -1 a move.
    int32_t status_in, status, escaped;
    float x, y;
  } cases[] = {
      {"point", {"1200", "3400"}, 0, 0, 0, 1200, 3400},
      {"end", {}, 0, 1, 0, -1, -1},
      {"tab", {}, 0, 2, 0, -1, -1},
      {"esc", {}, 0, 1, 1, -1, -1},
      {"move", {"5", "6"}, 2, -1, 0, 5, 6},  // a cursor move while tracking
      {"point", {"7", "8"}, 2, 0, 0, 7, 8},  // a click ends the tracking
  };
  for (const Case& c : cases) {
    answer(c.verb, c.args);
    int32_t cursor = 0, status = c.status_in;
    // x and y start at -1 so that answers without a point can be seen to leave them untouched.
    float x0 = 0, y0 = 0, x = -1, y = -1;
    CFG_GETPOINT(cursor, x0, y0, x, y, status);
    EXPECT_EQ(status, c.status) << c.verb;
    // Status 1 stands for both "end" and "esc"; this call is what tells them apart.
    EXPECT_EQ(CFG_ESCAPED(), c.escaped) << c.verb;
    EXPECT_EQ(x, c.x) << c.verb;
    EXPECT_EQ(y, c.y) << c.verb;
  }
  EXPECT_FALSE(queue().failed());
  // A move while the caller does not track is not what the module asked for.
  answer("move", {"1", "1"});
  int32_t cursor = 0, status = 0;
  float x0 = 0, y0 = 0, x = 0, y = 0;
  CFG_GETPOINT(cursor, x0, y0, x, y, status);
  EXPECT_TRUE(queue().failed());
}

TEST_F(Headless, WindowAndPolygonInputAndAnEmptyQueueAnswersEsc) {
  answer("window", {"0", "0", "500", "600"});
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t status = -9;
  CFG_GETWINDOW(x1, y1, x2, y2, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(x2, 500);
  EXPECT_EQ(y2, 600);
  // The six numbers are three x and y pairs, so the count is 3 and the last point has index 2.
  answer("fence", {"0", "0", "10", "0", "10", "10"});
  float fx[50], fy[50];
  int32_t n = 0;
  CFG_GETFENCE(n, fx, fy, status);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(fy[2], 10);
  EXPECT_EQ(CFG_ESCAPED(), 0);
  // Both answers have been used up, so this third request finds the queue empty. It is answered as
  // an escape, and a single one of these is not a failure.
  CFG_GETWINDOW(x1, y1, x2, y2, status);
  EXPECT_NE(CFG_ESCAPED(), 0);
  EXPECT_FALSE(queue().failed());
}

TEST_F(Headless, ACommandAskingPastTheLimitWithoutAnswersIsStopped) {
  qmp::TranscriptCapture capture;
  // No answer is at hand to take a line number from, so the message names the current line. It
  // belongs to the shared queue and is set back to 0 at the end.
  queue().current_line = 12;
  int asked = 0;
  bool stopped = false;
  try {
    // The bound of ten times the limit keeps the test from hanging if the host fails to stop it.
    for (; asked < 10 * qmp::ScriptQueue::kMostUnanswered; ++asked) {
      int32_t cursor = 0, status = 0;
      float x0 = 0, y0 = 0, x = 0, y = 0;
      CFG_GETPOINT(cursor, x0, y0, x, y, status);
    }
  } catch (const qmp::ScriptLoopStopped& stop) {
    stopped = true;
    EXPECT_NE(stop.message().find("script line 12"), std::string::npos);
  }
  EXPECT_TRUE(stopped);
  // asked goes up after a call returns, so the limit is the number of requests answered; the next
  // one threw.
  EXPECT_EQ(asked, qmp::ScriptQueue::kMostUnanswered);
  EXPECT_TRUE(queue().failed());
  EXPECT_TRUE(capture.contains("script line 12"));
  queue().current_line = 0;
}

TEST_F(Headless, ACommandThatIgnoresAnAnswerOfTheWrongKindIsStoppedToo) {
  qmp::TranscriptCapture capture;
  queue().current_line = 3;
  // A window is waiting where a point will be asked for. It does not fit, and the caller keeps
  // asking as though nothing had happened.
  answer("window", {"0", "0", "1", "1"});
  auto ask_for_ever = [] {
    for (int i = 0; i < 10 * qmp::ScriptQueue::kMostUnanswered; ++i) {
      int32_t cursor = 0, status = 0;
      float x0 = 0, y0 = 0, x = 0, y = 0;
      CFG_GETPOINT(cursor, x0, y0, x, y, status);
    }
  };
  EXPECT_THROW(ask_for_ever(), qmp::ScriptLoopStopped);
  // The failure names the answer that did not fit, the first cause.
  EXPECT_NE(queue().failure().find("script line 7"), std::string::npos) << queue().failure();
  queue().current_line = 0;
}

TEST_F(Headless, BoxDragPicksTheEntityUnderTheCursor) {
  pen(1000, 5, 4242);
  line(0, 0, 1000, 0);
  // The cursor is halfway along the line and 30 above it, so the entity is found by nearness and
  // not by an exact hit. Its whole pen is then handed back.
  answer("point", {"500", "30"});
  int32_t first = 0, layer = 0, lt = 0, w = 0, col = 0, tag = 0, status = -1;
  CFG_GETBOXDRAG(first, layer, lt, w, col, tag, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(layer, 1000);
  EXPECT_EQ(tag, 4242);
  answer("end");
  CFG_GETBOXDRAG(first, layer, lt, w, col, tag, status);
  EXPECT_EQ(status, 1);
}

TEST_F(Headless, WasRedrawnAnswersThatTheGhostMustBeErasedByTheCaller) {
  // Starting from 7 shows that the 0 is really written by the call.
  int32_t flag = 7;
  CFG_WASREDRAWN(flag);
  EXPECT_EQ(flag, 0);
}

}  // namespace

namespace {

// The tests on this fixture take no answers from the script, so it holds the graphics host and
// leaves the queue alone.
class HeadlessShapes : public ::testing::Test {
 protected:
  qmp::ScopedHeadlessGraphics graphics_;
  static const qmp::Figure& figure() { return qmp::headless_graphics().current_figure(); }
};

TEST_F(HeadlessShapes, SideBeamSegmentsAreOrderedIntoChains) {
  // Segment k joins nodes i[k] and j[k]. In the first case 1-2, 2-3 and 3-4 form one chain in the
  // order 1, 3, 2, and 10-11 stands alone; starts gives the positions 1 and 4 in that order,
  // counted from 1.
  struct Case {
    std::vector<int32_t> i, j, order, reversed, starts;
    int32_t chains;
  } cases[] = {
      {{1, 3, 2, 10}, {2, 4, 3, 11}, {1, 3, 2, 4}, {0, 0, 0, 0}, {1, 4}, 2},
      {{2, 3}, {1, 2}, {1, 2}, {1, 1}, {1}, 1},  // from the free end 1: (2-1) and (3-2), both walked backwards
  };
  for (const Case& c : cases) {
    int32_t n = static_cast<int32_t>(c.i.size()), count = 0, chains = 0, room = 8, status = 0;
    std::vector<int32_t> order(c.i.size()), reversed(c.i.size()), starts(8);
    CFG_SIDEBEAMGEOM(n, c.i.data(), c.j.data(), order.data(), reversed.data(), count, chains, starts.data(), room,
                     status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(count, n);
    EXPECT_EQ(chains, c.chains);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(reversed, c.reversed);
    // starts has room for eight entries but one is filled for each chain, so the rest is cut off
    // before comparing.
    starts.resize(static_cast<size_t>(chains));
    EXPECT_EQ(starts, c.starts);
  }
}

TEST_F(HeadlessShapes, OutlinePartAreaLabelAngleAndAPointInside) {
  float sx[4] = {0, 100, 100, 0}, sy[4] = {0, 0, 100, 100};
  int32_t n = 4;
  float area = 0, cx = 0, cy = 0;
  CFG_RAFTDRAWC(n, sx, sy, area, cx, cy);
  EXPECT_FLOAT_EQ(area, 10000);
  EXPECT_FLOAT_EQ(cx, 50);
  EXPECT_FLOAT_EQ(cy, 50);
  // The angle follows the longer side: 0 for the shape 200 wide and 100 high, 90 for the one 100
  // wide and 300 high.
  struct Case {
    float x[4], y[4], angle;
  } cases[] = {{{0, 200, 200, 0}, {0, 0, 100, 100}, 0}, {{0, 100, 100, 0}, {0, 0, 300, 300}, 90}};
  for (Case& c : cases) {
    float xc = 0, yc = 0, a = -1;
    CFG_JOINTDRAW(n, c.x, c.y, xc, yc, a);
    EXPECT_FLOAT_EQ(a, c.angle);
  }
  // An L whose centroid lies outside it: the point answered lies inside.
  float lx[6] = {0, 100, 100, 10, 10, 0}, ly[6] = {0, 0, 10, 10, 100, 100};
  int32_t m = 6, inside = 0;
  float px = 0, py = 0;
  CFG_SOLIDDRAWD(m, lx, ly, px, py);
  // The point is tested with the library's own inside check, so any point within the L will do.
  CFG_PTINPOLY(m, lx, ly, px, py, inside);
  EXPECT_EQ(inside, 1) << px << "," << py;
  float v[3] = {4, -2, 9};
  int32_t three = 3;
  EXPECT_EQ(CFG_REALPAIRA(three, v), 9);
  EXPECT_EQ(CFG_REALPAIRB(three, v), -2);
}

TEST_F(HeadlessShapes, TheDrawingTransformAppliesToWhatIsStoredAndIsUndoneWhenRead) {
  // An origin of x = 1000, scales of 1 and a turn of 90 degrees: the end (100,0) turns to (0,100)
  // and is stored at (1000,100).
  float t[9] = {1000, 0, 0, 1, 1, 1, 0, 0, 90};
  CFG_SETXFORM(t);
  float x1 = 0, y1 = 0, x2 = 100, y2 = 0;
  CFG_LINE(x1, y1, x2, y2);
  const qmp::Entity& e = figure().entities.back();
  EXPECT_NEAR(e.x[1], 1000, 1e-3);
  EXPECT_NEAR(e.y[1], 100, 1e-3);
  int32_t id = e.id, kind = 0, room = 2, n = 0, length = 0, status = 0, attrs[8];
  float x[2], y[2], z[2], sizes[4];
  char text[80];
  CFG_GETENTITY(id, kind, room, n, x, y, z, text, 80, length, sizes, attrs, status);
  // Reading takes the transform off again, so the caller gets back the (100,0) it drew.
  EXPECT_NEAR(x[1], 100, 1e-3);
  EXPECT_NEAR(y[1], 0, 1e-3);
}

// Sizes read back under a transform are the ones drawn, as the points are.
TEST_F(HeadlessShapes, SizesReadBackUnderTheTransformAreTheOnesDrawn) {
  // The scale of 0.01 stores the radius of 400 as 4; reading has to divide by it again.
  float t[9] = {1000, 0, 0, 0.01f, 0.01f, 1, 0, 0, 90};
  CFG_SETXFORM(t);
  float xc = 50, yc = 0, r = 400, a1 = 10, a2 = 80;
  CFG_ARC(xc, yc, r, a1, a2);
  int32_t n = 2, h = 2, v = 1;
  float x = 0, y = 0, height = 350, width = 250, angle = 15;
  CFG_TEXT(n, "B1", 2, x, y, height, width, h, v, angle);
  ASSERT_EQ(figure().entities.size(), 2u);
  EXPECT_NEAR(figure().entities[0].size[0], 4, 1e-4);  // stored in world units
  // Lengths are scaled back, while the angles come back as 10, 80 and 15, without the 90 degrees
  // of the transform.
  const struct {
    float s0, s1, s2;
  } want[] = {{400, 10, 80}, {350, 250, 15}};
  for (int k = 0; k < 2; ++k) {
    int32_t id = figure().entities[static_cast<size_t>(k)].id, kind = 0, room = 1, count = 0, length = 0,
            status = 1, attrs[8];
    float px[1], py[1], pz[1], sizes[4];
    char text[80];
    CFG_GETENTITY(id, kind, room, count, px, py, pz, text, 80, length, sizes, attrs, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(sizes[0], want[k].s0, 1e-2) << k;
    EXPECT_NEAR(sizes[1], want[k].s1, 1e-3) << k;
    EXPECT_NEAR(sizes[2], want[k].s2, 1e-3) << k;
  }
}

TEST_F(HeadlessShapes, ABlockLoadedFromAFigureFileIsInsertedWithItsTransform) {
  qmtest::ScratchDir dir;
  std::string file = (dir / "FRAME.T").string();
  int32_t fig = 1, len = static_cast<int32_t>(file.size());
  CFG_OPENFIG(fig, file.c_str(), len, len);
  float x1 = 0, y1 = 0, x2 = 100, y2 = 0;
  CFG_LINE(x1, y1, x2, y2);
  // The block is read from disk, so the figure has to be saved before another one is opened in its
  // place.
  CFG_SAVEFIG();
  std::string plan = (dir / "PLAN.T").string();
  int32_t lp = static_cast<int32_t>(plan.size());
  CFG_OPENFIG(fig, plan.c_str(), lp, lp);
  int32_t id = 7, err = -1;
  float e[6] = {};
  CFG_TITLEITEM(file.c_str(), len, id, e, err);
  ASSERT_EQ(err, 0);
  // The line's far end at x = 100 is reported back with the block; loading adds nothing to the
  // open plan.
  EXPECT_FLOAT_EQ(e[3], 100);
  // Moved by 500 and doubled in x and y, the end (100,0) lands at 100 * 2 + 500 = 700 and 0 * 2 +
  // 500 = 500.
  float t[9] = {500, 500, 0, 2, 2, 1, 0, 0, 0};
  int32_t one = 1;
  float r = 9999.0f;
  CFG_TITLEFIELD(id, one, r, r, r, t);
  ASSERT_EQ(figure().entities.size(), 1u);
  EXPECT_NEAR(figure().entities[0].x[1], 700, 1e-3);
  EXPECT_NEAR(figure().entities[0].y[1], 500, 1e-3);
  std::string missing = (dir / "NONE.T").string();
  CFG_TITLEITEM(missing.c_str(), static_cast<int32_t>(missing.size()), id, e, err);
  EXPECT_NE(err, 0);
}

TEST_F(HeadlessShapes, TextMeasuresAndNamedLineTypes) {
  // Trailing blanks are not counted, and a text made of blanks alone has length 0.
  EXPECT_EQ(CFG_LENTRIM("WORK   ", 7), 4);
  EXPECT_EQ(CFG_LENTRIM("       ", 7), 0);
  EXPECT_EQ(CFG_TEXTWIDTH("DL-1  ", 6), 4);
  float pattern[10] = {};
  int32_t n = -1;
  const std::string& dashdot = GBK("点划线");
  // The name is looked up in GBK. The count handed back is 4 for this line type and 0 for a name
  // that is not known.
  CFG_GETLINETYPE(dashdot.c_str(), static_cast<int32_t>(dashdot.size()), pattern, n);
  EXPECT_EQ(n, 4);
  CFG_GETLINETYPE("NOSUCH", 6, pattern, n);
  EXPECT_EQ(n, 0);
  // Moving 25 from the origin at 90 degrees gives (0,25). The check allows a small difference
  // because the cosine of 90 degrees is not exactly 0 in floating point.
  float x = 0, y = 0, angle = 90, move = 25, xc = 0, yc = 0;
  CFG_LABELCIRCLEPOS(x, y, angle, move, xc, yc);
  EXPECT_NEAR(xc, 0, 1e-4);
  EXPECT_NEAR(yc, 25, 1e-4);
}

TEST_F(Headless, APictureKeepsTheWindowItsDrawingRoutineSetAndThePlanIgnoresIt) {
  // A window 2600 wide and 1700 high with the world's origin 1300 across and 935 up in it.
  int32_t w = 360, h = 220;
  float wx = 2600, wy = 1700, ox = 1300, oy = 935;
  CFG_SETWINDOW(w, h, wx, wy, ox, oy);
  EXPECT_EQ(host().preview_window(0), nullptr) << "the plan is always shown whole";
  int32_t dc = 7, on = 1, off = 0;
  // Switching to a picture returns the target that was current. It has to be kept and passed back
  // with off, or later drawing would go on into the picture.
  const int32_t plan = CFG_DRAWTODC(dc, 0, 0, w, h, on);
  CFG_SETWINDOW(w, h, wx, wy, ox, oy);
  int32_t back = plan;
  CFG_DRAWTODC(back, 0, 0, w, h, off);
  const qmp::WorldWindow* window = host().preview_window(dc);
  ASSERT_NE(window, nullptr);
  // The origin's offset gives the lower edges, -1300 and -935; the upper ones are 2600 - 1300 =
  // 1300 and 1700 - 935 = 765.
  EXPECT_EQ(window->x0, -1300);
  EXPECT_EQ(window->y0, -935);
  EXPECT_EQ(window->x1, 1300);
  EXPECT_EQ(window->y1, 765);
  CFG_DRAWTODC(dc, 0, 0, w, h, on);
  EXPECT_EQ(host().preview_window(dc), nullptr) << "a new painting starts without a window";
  CFG_DRAWTODC(back, 0, 0, w, h, off);
}

// A plan drawn at 1:100 keeps its transform for what it stores; a picture of a dialog shows its
// drawing routine's own world, in the routine's millimetres, whatever transform the plan has.
TEST_F(Headless, ThePlansDrawingTransformLeavesAPictureInItsOwnWorld) {
  float t[9] = {0, 0, 0, 0.01f, 0.01f, 0.01f, 0, 0, 0};
  CFG_SETXFORM(t);
  int32_t w = 300, h = 160, dc = 9, on = 1, off = 0;
  const int32_t plan = CFG_DRAWTODC(dc, 0, 0, w, h, on);
  // The same line is drawn twice, first into the picture and then, after switching back, into the
  // plan, so any difference comes from the target.
  line(0, 0, 1000, 0);
  int32_t back = plan;
  CFG_DRAWTODC(back, 0, 0, w, h, off);
  line(0, 0, 1000, 0);
  ASSERT_EQ(host().preview(dc).size(), 1u);
  // The picture's values are compared exactly because no scale is applied to them. The plan's 1000
  // * 0.01 is compared with a tolerance, as 0.01 has no exact float.
  EXPECT_EQ(host().preview(dc)[0].x, (std::vector<double>{0, 1000}));
  ASSERT_FALSE(host().current_figure().entities.empty());
  EXPECT_NEAR(host().current_figure().entities.back().x[1], 10.0, 1e-4) << "the plan is drawn at 1:100";
}

}  // namespace
