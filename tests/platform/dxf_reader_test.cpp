// Drawing files from outside the run: what our own writer writes comes back entity for entity, the
// forms other programs write are read or passed over, every damaged file is refused with its reason,
// and the host loads such a file from disk as a block.
#include "platform/host/dxf_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/cfg.h"
#include "base/gbk.h"
#include "fixtures/sheet_blocks.h"
#include "fixtures/test_paths.h"
#include "platform/host/dxf_writer.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/transcript.h"

namespace {

using qmp::Entity;
using qmp::EntityKind;

// Sets only the kind, the points and the pen's colour; everything else keeps its default, so a
// caller fills in size, text and alignment afterwards where its kind needs them. The pen's layer
// is left alone too.
Entity shape(EntityKind kind, std::vector<double> x, std::vector<double> y, int32_t colour) {
  Entity e;
  e.kind = kind;
  e.x = std::move(x);
  e.y = std::move(y);
  e.pen.colour = colour;
  return e;
}

// The round trip goes through text in memory: dxf_text writes the figure, read_dxf builds a second
// one, and the two are compared by index, which relies on the reader keeping the file's order.
TEST(DxfReader, WhatOurWriterWritesComesBackEntityForEntity) {
  qmp::Figure f;
  f.add(shape(EntityKind::Line, {0, 180}, {0, 48.5}, 7));
  f.add(shape(EntityKind::Polyline, {0, 10, 10}, {0, 0, 5}, 4));
  f.add(shape(EntityKind::Hatch, {0, 10, 10}, {0, 0, 5}, 2));
  Entity arc = shape(EntityKind::Arc, {50}, {20}, 1);
  // For an arc, size holds the radius, the start angle and the end angle in degrees; the fourth
  // value is not used here.
  arc.size = {12.5, 30, 150, 0};
  f.add(arc);
  Entity circle = shape(EntityKind::Circle, {-5}, {-6}, 3);
  circle.size = {4, 0, 360, 0};
  f.add(circle);
  Entity text = shape(EntityKind::Text, {90}, {24}, 5);
  text.text = qm::GBK("筏板配筋图");
  // For a text, size holds the height, the character width and the angle. Height and width differ
  // on purpose, so that a width lost on the way would show.
  text.size = {5, 3.5, 90, 0};
  text.halign = 2;
  text.valign = 2;
  f.add(text);
  f.add(shape(EntityKind::PointMark, {1}, {2}, 6));

  qmp::Figure back;
  std::string error;
  ASSERT_TRUE(qmp::read_dxf(qmp::dxf_text(f, {}), back, error)) << error;
  // Must be an ASSERT: the loop below uses one index for the result, for the original and for the
  // table of kinds.
  ASSERT_EQ(back.entities.size(), f.entities.size());
  // Spelled out instead of taken from f, because the kinds are not all kept: the hatch at index 2
  // comes back as a polyline.
  const EntityKind kinds[] = {EntityKind::Line,   EntityKind::Polyline, EntityKind::Polyline, EntityKind::Arc,
                              EntityKind::Circle, EntityKind::Text,     EntityKind::PointMark};
  for (size_t i = 0; i < back.entities.size(); ++i) {
    const Entity& got = back.entities[i];
    const Entity& want = f.entities[i];
    EXPECT_EQ(got.kind, kinds[i]) << i;
    // Ids are given afresh in file order, starting at 1, so index 0 has id 1 and index 6 has id 7.
    EXPECT_EQ(got.id, static_cast<int32_t>(i) + 1);
    EXPECT_EQ(got.pen.colour, want.pen.colour) << i;
    EXPECT_EQ(got.pen.layer, 0) << "a block's entities take the layer they are drawn on";
    // Runs over the original's points only. The hatch has three and comes back with four, so its
    // extra closing point is checked separately below.
    for (size_t k = 0; k < want.x.size(); ++k) {
      EXPECT_NEAR(got.x[k], want.x[k], 1e-6) << i;
      EXPECT_NEAR(got.y[k], want.y[k], 1e-6) << i;
    }
  }
  EXPECT_EQ(back.entities[2].x.size(), 4u) << "a hatch comes back as its closed outline, the first corner again";
  EXPECT_DOUBLE_EQ(back.entities[2].x[3], 0);
  EXPECT_EQ(back.entities[1].x.size(), 3u);
  // The loop covers radius, start angle and end angle; a tolerance is needed because the numbers
  // have passed through decimal text.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(back.entities[3].size[k], arc.size[k], 1e-6);
  EXPECT_NEAR(back.entities[4].size[0], 4, 1e-6);
  const Entity& t = back.entities[5];
  EXPECT_EQ(t.text, text.text);
  EXPECT_NEAR(t.size[0], 5, 1e-6);
  EXPECT_NEAR(t.size[1], 3.5, 1e-6);
  EXPECT_NEAR(t.size[2], 90, 1e-6);
  EXPECT_EQ(t.halign, 2);
  EXPECT_EQ(t.valign, 2);
  // Seven entities took the ids 1 to 7, so the next one added would get 8.
  EXPECT_EQ(back.next_id, 8);
}

TEST(DxfReader, TakesTheFormsOtherWritersUseAndPassesOverWhatABlockDoesNotDraw) {
  // Padded group codes, CRLF line ends, a byte-order mark, a block definition, an entity kind the
  // host does not draw from a block, a light polyline closed by its flag, a colour "by layer", and
  // the UTF-8 texts of a release from 2007 on.
  const std::string text =
      "\xEF\xBB\xBF  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1024\r\n  0\r\nENDSEC\r\n"
      "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nBLOCK\r\n  0\r\nLINE\r\n 10\r\n9\r\n 20\r\n9\r\n  0\r\nENDBLK\r\n"
      "  0\r\nENDSEC\r\n"
      "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
      "  0\r\nMTEXT\r\n  1\r\nnot drawn\r\n 10\r\n1\r\n 20\r\n1\r\n"
      "  0\r\nLWPOLYLINE\r\n  8\r\nFRAME\r\n 62\r\n256\r\n 90\r\n3\r\n 70\r\n1\r\n"
      " 10\r\n0.0\r\n 20\r\n0.0\r\n 10\r\n20\r\n 20\r\n0\r\n 10\r\n20\r\n 20\r\n75\r\n"
      "  0\r\nTEXT\r\n 10\r\n 2.5\r\n 20\r\n3\r\n 40\r\n2.5\r\n  1\r\n专业\r\n 50\r\n90\r\n"
      "  0\r\nINSERT\r\n  2\r\nB\r\n 10\r\n0\r\n 20\r\n0\r\n"
      "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  qmp::Figure f;
  std::string error;
  ASSERT_TRUE(qmp::read_dxf(text, f, error)) << error;
  // Only the light polyline and the TEXT count. The LINE stands in the BLOCKS section, outside the
  // entities, and MTEXT and INSERT are passed over together with their groups.
  ASSERT_EQ(f.entities.size(), 2u);
  const Entity& ring = f.entities[0];
  EXPECT_EQ(ring.kind, EntityKind::Polyline);
  // Three vertices are in the file; bit 1 of group 70 closes the ring, which the figure expresses
  // by repeating the first point as a fourth.
  EXPECT_EQ(ring.x, (std::vector<double>{0, 20, 20, 0}));
  EXPECT_EQ(ring.y, (std::vector<double>{0, 0, 75, 0}));
  EXPECT_EQ(ring.pen.colour, 0) << "by layer: the inserting pen's colour";
  const Entity& label = f.entities[1];
  // The file's bytes are UTF-8, as its $ACADVER of AC1024 implies, while the figure keeps its
  // texts in GBK, so the reader has to convert.
  EXPECT_EQ(label.text, qm::GBK("专业"));
  EXPECT_DOUBLE_EQ(label.x[0], 2.5);
  EXPECT_DOUBLE_EQ(label.size[1], 2.5) << "no width factor: as wide as high";
  EXPECT_DOUBLE_EQ(label.size[2], 90);
  // Integer groups far outside any integer's range (the fuzzer's second finding) are only out of range.
  qmp::Figure huge;
  // Also shows how little a file needs: there is no HEADER section and no EOF marker, and reading
  // still succeeds. The colour falls back to 0 and both alignments to 1.
  ASSERT_TRUE(qmp::read_dxf("0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n62\n1e10\n70\n-1e10\n10\n1\n20\n2\n"
                            "0\nTEXT\n72\n9e9\n73\n-9e9\n10\n0\n20\n0\n0\nENDSEC\n",
                            huge, error))
      << error;
  ASSERT_EQ(huge.entities.size(), 2u);
  EXPECT_EQ(huge.entities[0].pen.colour, 0);
  EXPECT_EQ(huge.entities[0].x.size(), 1u) << "flags even: not closed";
  EXPECT_EQ(huge.entities[1].halign, 1);
  EXPECT_EQ(huge.entities[1].valign, 1);
  // A light polyline without vertices draws nothing and is left out (the fuzzer's first finding).
  qmp::Figure none;
  // The lone group 20 has no group 10 before it, so it starts no vertex and the polyline stays
  // empty.
  ASSERT_TRUE(qmp::read_dxf("0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n20\n75\n0\nENDSEC\n", none, error)) << error;
  EXPECT_TRUE(none.entities.empty());
}

TEST(DxfReader, RefusesADamagedFileWithItsReasonAndLeavesTheFigureAsItWas) {
  const std::string head = "0\nSECTION\n2\nENTITIES\n";
  // The reason is compared whole, line number included. Among the number cases, 1e300 fits a
  // double and is refused all the same, so being finite is not enough; trailing letters, nan, 80
  // digits and an empty value are refused too.
  struct Case {
    std::string text;
    const char* reason;
  } cases[] = {
      {"", "not a DXF file"},
      {"0\nEOF\n", "not a DXF file"},
      {"hello\nworld\n", "line 1: not a group code"},
      {"-1\nSECTION\n", "line 1: not a group code"},
      {"999999\nSECTION\n", "line 1: not a group code"},
      {"0\nSECTION\n", "the file ends inside a section"},
      {"0\nSECTION\n9\nENTITIES\n", "line 3: a section without its name"},
      {"0\nSECTION\n2\nHEADER\n9\n$ACADVER\n", "the file ends inside a section"},
      {"0\nSECTION\n2\nENTITIES\n0", "line 5: the file ends after a group code"},
      {head + "0\nLINE\n10\n1\n20\n2\n", "the file ends inside its entities"},
      {head + "0\nLINE\n10\n1x\n0\nENDSEC\n", "line 8: a number is expected"},
      {head + "0\nCIRCLE\n40\nnan\n0\nENDSEC\n", "line 8: a number is expected"},
      {head + "0\nCIRCLE\n40\n1e300\n0\nENDSEC\n", "line 8: a number is expected"},
      {head + "0\nTEXT\n50\n" + std::string(80, '1') + "\n0\nENDSEC\n", "line 8: a number is expected"},
      {head + "0\nLINE\n62\n\n0\nENDSEC\n", "line 8: a number is expected"},
      {std::string(qmp::kMostDxfBytes + 1, '\n'), "larger than 16777216 bytes"},
  };
  for (const auto& c : cases) {
    qmp::Figure f;
    // The figure starts with one entity, so a reader that cleared it or added to it before failing
    // would change the count checked at the end.
    f.add(shape(EntityKind::Line, {0, 1}, {0, 1}, 7));
    std::string error;
    EXPECT_FALSE(qmp::read_dxf(c.text, f, error)) << c.reason;
    // Only the first 60 characters are printed, since the last case is over 16 million bytes long.
    EXPECT_EQ(error, c.reason) << c.text.substr(0, 60);
    EXPECT_EQ(f.entities.size(), 1u) << c.reason;
  }
}

TEST(DxfReader, APolylineOfMorePointsThanAnyBlockIsRefused) {
  std::string text = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n";
  // The loop includes its bound, so it writes 1048577 points, one too many. Each group 10 counts
  // as a point even without a group 20 after it.
  for (size_t i = 0; i <= qmp::kMostDxfPoints; ++i) text += "10\n0\n";
  text += "0\nENDSEC\n";
  qmp::Figure f;
  std::string error;
  EXPECT_FALSE(qmp::read_dxf(text, f, error));
  EXPECT_EQ(error, "more than 1048576 points");
  // An entity of more values than even that: refused as it is read, before it is built.
  std::string values = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n";
  // Group 70 adds no point, so the point limit cannot be what stops this one. At 5 bytes a group
  // the text is about 10.5 million bytes, below the file size limit, so that check does not answer
  // first either.
  for (size_t i = 0; i <= 2 * qmp::kMostDxfPoints; ++i) values += "70\n0\n";
  values += "0\nENDSEC\n";
  EXPECT_FALSE(qmp::read_dxf(values, f, error));
  EXPECT_EQ(error, "line " + std::to_string(7 + 4 * qmp::kMostDxfPoints) + ": an entity of more values than any drawing has");
  // The bound is the file's: two sections of entities, each within it, are refused together.
  std::string halves;
  for (int section = 0; section < 2; ++section) {
    halves += "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n";
    // Each section gets 524289 points, about half the limit; together they make 1048578, two more
    // than allowed. A count restarted for each section would let this through.
    for (size_t i = 0; i <= qmp::kMostDxfPoints / 2; ++i) halves += "10\n0\n";
    halves += "0\nENDSEC\n";
  }
  EXPECT_FALSE(qmp::read_dxf(halves, f, error));
  EXPECT_EQ(error, "more than 1048576 points");
}

// Tests must call Debian's interpreter, where python3-ezdxf installs.
constexpr const char* kPython = "/usr/bin/python3";

// Returns the status from std::system; the callers rely only on zero meaning that the command
// succeeded.
int run(const std::string& command) { return std::system(command.c_str()); }

// A drawing written by another program (ezdxf, as release 2000): its polyline, line, circle and
// text come back, its model-space insert is passed over.
TEST(DxfReader, ReadsADrawingThatAnotherProgramWrote) {
  if (run(std::string(kPython) + " -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed for " << kPython;
  qmtest::ScratchDir dir;
  std::string script = dir / "write.py", file = dir / "outside.dxf";
  // The stream is a temporary, so the script is flushed and closed at the end of this statement,
  // before the interpreter is started on it.
  std::ofstream(script) << "import sys, ezdxf\n"
                           "doc = ezdxf.new('R2000')\n"
                           "blk = doc.blocks.new('MARK')\n"
                           "blk.add_line((0, 0), (1, 1))\n"
                           "msp = doc.modelspace()\n"
                           "msp.add_lwpolyline([(0, 0), (180, 0), (180, 48), (0, 48)], close=True, dxfattribs={'color': 3})\n"
                           "msp.add_line((80, 0), (80, 48))\n"
                           "msp.add_circle((10, 10), 4)\n"
                           "msp.add_text('DESIGN', dxfattribs={'height': 3.5, 'rotation': 90, 'insert': (7, 6)})\n"
                           "msp.add_blockref('MARK', (5, 5))\n"
                           "doc.saveas(sys.argv[1])\n";
  ASSERT_EQ(run(std::string(kPython) + " " + script + " " + file), 0);
  qmp::Figure f;
  std::string error;
  ASSERT_TRUE(qmp::read_dxf_file(file, f, error)) << error;
  // Polyline, line, circle and text. Neither the block reference nor the line inside the
  // definition of MARK adds an entity.
  ASSERT_EQ(f.entities.size(), 4u);
  EXPECT_EQ(f.entities[0].kind, EntityKind::Polyline);
  // close=True writes four corners and a flag; the reader turns them into five points.
  EXPECT_EQ(f.entities[0].x, (std::vector<double>{0, 180, 180, 0, 0}));
  EXPECT_EQ(f.entities[0].y, (std::vector<double>{0, 0, 48, 48, 0}));
  // AutoCAD's 3 is bright green: of the host's colours, the light green the pictures draw nearest.
  EXPECT_EQ(f.entities[0].pen.colour, 10);
  EXPECT_EQ(f.entities[1].kind, EntityKind::Line);
  EXPECT_EQ(f.entities[1].x, (std::vector<double>{80, 80}));
  EXPECT_EQ(f.entities[2].kind, EntityKind::Circle);
  EXPECT_DOUBLE_EQ(f.entities[2].size[0], 4);
  EXPECT_EQ(f.entities[3].text, "DESIGN");
  EXPECT_DOUBLE_EQ(f.entities[3].size[2], 90);
  EXPECT_DOUBLE_EQ(f.entities[3].x[0], 7);
}

// Runs each test in a scratch directory with the headless graphics installed, so that blocks can
// be asked for by bare file name.
class HostBlockFile : public ::testing::Test {
 protected:
  HostBlockFile() : in_dir_(dir_.path()) {}
  void SetUp() override {
    // The headless graphics are one shared object, so they are reset before each test; otherwise
    // what an earlier test drew could be counted in this one.
    qmp::headless_graphics().reset();
    qmp::install_headless_graphics();
  }
  void TearDown() override { qmp::uninstall_graphics(); }
  // Passes the name as a fixed field of 80 characters padded with blanks. An empty name therefore
  // arrives as 80 blanks, and a longer one would be cut.
  static void load(const std::string& name, int32_t id, float (&e)[6], int32_t& err) {
    std::string text = name;
    text.resize(80, ' ');
    qm::CFG_TITLEITEM(text.c_str(), 80, id, e, err);
  }
  // Must stay declared before in_dir_, which is constructed from its path; members are built in
  // the order of declaration and destroyed in reverse.
  qmtest::ScratchDir dir_;
  qmtest::CurrentDir in_dir_;
};

// A file this run never saved: the block the stand-in keeps in memory is not where it comes from.
TEST_F(HostBlockFile, ADrawingFileOnDiskIsLoadedAsABlockWhateverTheCaseOfItsName) {
  std::string error;
  // Written in lower case and asked for below in upper case, so on a file system that tells the
  // two apart the name has to be matched without regard to case.
  ASSERT_TRUE(qmp::write_dxf(qmtest::countersign_block_figure(), {}, (dir_ / "hql.t").string(), error)) << error;
  float e[6] = {};
  // err starts at a failing value, so the zero expected below has to come from the call.
  int32_t err = -1, id = 997;
  load("HQL.T", id, e, err);
  ASSERT_EQ(err, 0);
  // The extent comes back with the lower corner at indices 0 and 1 and the upper corner at 3 and
  // 4. As the lower corner is the origin, the upper one equals the block's width and height.
  EXPECT_FLOAT_EQ(e[0], 0);
  EXPECT_FLOAT_EQ(e[1], 0);
  EXPECT_FLOAT_EQ(e[3], qmtest::kCountersignWidth);
  EXPECT_FLOAT_EQ(e[4], qmtest::kCountersignHeight);
  // Inserted at (1000, 0), scaled by 100, turned by 90 degrees, on the pen in force.
  int32_t layer = 310, type = 0, width = 1, colour = 4, tag = 0;
  qm::CFG_PEN(layer, type, width, colour, tag);
  // Three values each for the insertion point, the scales and the angles in degrees.
  float t[9] = {1000, 0, 0, 100, 100, 100, 0, 0, 90};
  int32_t one = 1;
  float unused = 9999.0f;
  qm::CFG_TITLEFIELD(id, one, unused, unused, unused, t);
  const auto& drawn = qmp::headless_graphics().current_figure().entities;
  ASSERT_EQ(drawn.size(), qmtest::countersign_block_figure().entities.size());
  const Entity& outline = drawn[0];
  // Scaling takes (20, 0) to (2000, 0), the quarter turn takes that to (0, 2000), and the
  // insertion point moves it to (1000, 2000).
  EXPECT_NEAR(outline.x[1], 1000, 1e-3);  // the corner (20, 0) turned onto (0, 2000)
  EXPECT_NEAR(outline.y[1], 2000, 1e-3);
  // The layer comes from the pen set above, but the colour does not: the pen has 4 and the outline
  // keeps its 7.
  EXPECT_EQ(outline.pen.layer, 310);
  EXPECT_EQ(outline.pen.colour, 7) << "its own colour";
  EXPECT_NEAR(drawn.back().size[2], 180, 1e-3) << "a text turns with the block";
  // The height is scaled with the block: 2.5 times 100.
  EXPECT_NEAR(drawn.back().size[0], 250, 1e-3);
}

TEST_F(HostBlockFile, AFileThatIsNoneOrDamagedIsNotLoaded) {
  // Ends in the middle of a LINE, with no ENDSEC, so the file exists but cannot be read to its
  // end.
  std::ofstream(dir_ / "BTL.T") << "0\nSECTION\n2\nENTITIES\n0\nLINE\n";
  // Has to exist before the load, whose message it is to catch.
  qmp::TranscriptCapture transcript;
  float e[6] = {};
  // Here err starts at 0, and is set back to 0 before each further load, so every nonzero result
  // belongs to the call just made.
  int32_t err = 0;
  load("BTL.T", 998, e, err);
  EXPECT_NE(err, 0);
  // The reason in brackets is the reader's own error text, passed on by the host along with the
  // file name.
  EXPECT_TRUE(transcript.contains("block not loaded: BTL.T (the file ends inside its entities)")) << transcript.text();
  err = 0;
  load("NONE.T", 998, e, err);
  EXPECT_NE(err, 0);
  err = 0;
  load("", 998, e, err);
  EXPECT_NE(err, 0);
  int32_t id = 998, one = 1;
  float t[9] = {0, 0, 0, 1, 1, 1, 0, 0, 0}, unused = 9999.0f;
  // None of the three loads gave id 998 a block, so inserting it must leave the figure empty.
  qm::CFG_TITLEFIELD(id, one, unused, unused, unused, t);
  EXPECT_TRUE(qmp::headless_graphics().current_figure().entities.empty());
}

}  // namespace
