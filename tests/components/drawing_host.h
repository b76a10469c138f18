// A test host for the component drawings: the stand-in's graphics object that also writes down, in
// order, the calls the drawings make of the host (pens set, end tags, regenerations, texts, outlines
// and solids with the values a test checks), and a fixture that loads a model into the blocks the way
// start-up does and installs the host for the test.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "blocks/data_blocks.h"
#include "fixtures/model_builder.h"
#include "fixtures/module_reset.h"
#include "fixtures/net_models.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"

namespace qmtest {

// Turns each graphics call into one line of text, appended to a shared list in call order, so that
// a test can compare a drawing with expected strings. Most overrides write their line and then
// pass the call on to the headless base class inside a Nested guard, which keeps calls made from
// there out of the list. The fixture at the end loads a model, makes the log the current host and
// then empties the list; a test draws after that and reads the lines back, whole or by prefix.
class DrawingCallLog : public qmp::HeadlessGraphics {
 public:
  // The calls the drawings make; what the stand-in's operations call of each other is not written.
  std::vector<std::string> calls;
  // Writes only at depth 0, that is, for a call that came from outside. An override must therefore
  // call this before it opens its Nested guard or after the guard's block has closed; inside it
  // the line would be dropped without notice.
  void record(std::string call) {
    if (depth_ == 0) calls.push_back(std::move(call));
  }
  // %g keeps six significant digits and drops trailing zeros: -1500 gives "-1500", 0.5 gives
  // "0.5", but 1234567 gives "1.23457e+06". Values that differ only beyond the sixth digit look
  // the same in the log.
  static std::string num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
  }
  // The calls whose text starts with `prefix`.
  std::vector<std::string> only(const std::string& prefix) const {
    // The match is on the start of the line, not on the whole call name: "TEXT" also picks up
    // TEXT2 lines, while "LINE" does not pick up POLYLINE. Add the following space or quote to
    // tell such names apart.
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }

  // A pen on layer 9999 leaves no line in the log, yet it is still passed on to the base class
  // like any other pen.
  void op_PEN(int32_t& layer, int32_t& line_type, int32_t& width, int32_t& colour, int32_t& tag) override {
    if (layer != 9999)
      record("PEN " + num(layer) + " " + num(line_type) + " " + num(width) + " " + num(colour) + " " + num(tag));
    {
      Nested nested(depth_);
      HeadlessGraphics::op_PEN(layer, line_type, width, colour, tag);
    }
  }
  // Off by default, so FACE3D lines carry the bare name; a test that checks the corners sets it
  // before drawing. Load does not reset it.
  bool faces_with_points = false;
  // Only logged: the base class is not called here.
  void op_ENDTAG() override { record("ENDTAG"); }
  void op_REDRAW() override {
    record("REDRAW");
    {
      Nested nested(depth_);
      HeadlessGraphics::op_REDRAW();
    }
  }
  void op_KINDLABELMODE(int32_t& mode) override { record("KINDLABELMODE " + num(mode)); }
  void op_TEXT(int32_t& nchars, const char* text, int32_t text_size, float& x, float& y, float& height, float& width,
               int32_t& halign, int32_t& valign, float& angle) override {
    // The length is held between 0 and text_size, so a negative count logs an empty text and too
    // large a count never reads past the buffer.
    record("TEXT \"" + std::string(text, static_cast<size_t>(std::max(0, std::min(nchars, text_size)))) + "\" " +
                    num(x) + "," + num(y) + " " + num(height) + "x" + num(width) + " " + num(halign) + "," + num(valign) +
                    " " + num(angle));
    {
      Nested nested(depth_);
      HeadlessGraphics::op_TEXT(nchars, text, text_size, x, y, height, width, halign, valign, angle);
    }
  }
  void op_LINE(float& x1, float& y1, float& x2, float& y2) override {
    record("LINE" + (lines_with_points ? " " + num(x1) + "," + num(y1) + " " + num(x2) + "," + num(y2) : ""));
    {
      Nested nested(depth_);
      HeadlessGraphics::op_LINE(x1, y1, x2, y2);
    }
  }
  // Same switch as for the faces: while it is off, a line can be counted but its end points are
  // not shown.
  bool lines_with_points = false;
  // Unlike op_TEXT, this is logged without reaching the base class.
  void op_TEXT2(int32_t& nchars, const char* text, int32_t text_size, float& x, float& y, float& height, float& width,
                int32_t& halign, int32_t& valign, float& angle) override {
    record("TEXT2 \"" + std::string(text, static_cast<size_t>(std::max(0, std::min(nchars, text_size)))) +
                    "\" " + num(x) + "," + num(y) + " " + num(height) + "x" + num(width) + " " + num(halign) + "," +
                    num(valign) + " " + num(angle));
  }
  void op_CIRCLE(float& xc, float& yc, float& r) override {
    record("CIRCLE " + num(xc) + "," + num(yc) + " " + num(r));
    {
      Nested nested(depth_);
      HeadlessGraphics::op_CIRCLE(xc, yc, r);
    }
  }
  void op_ARC(float& xc, float& yc, float& r, float& a1, float& a2) override {
    record("ARC " + num(xc) + "," + num(yc) + " " + num(r) + " " + num(a1) + ".." + num(a2));
    {
      Nested nested(depth_);
      HeadlessGraphics::op_ARC(xc, yc, r, a1, a2);
    }
  }
  void op_FILLCIRCLE(float& x, float& y, float& r, int32_t& mode) override {
    record("FILLCIRCLE " + num(x) + "," + num(y) + " " + num(r) + " " + num(mode));
    {
      Nested nested(depth_);
      HeadlessGraphics::op_FILLCIRCLE(x, y, r, mode);
    }
  }
  void op_POLYLINE(int32_t& n, const float* x, const float* y) override {
    record("POLYLINE " + num(n) + ring(n, x, y));
    {
      Nested nested(depth_);
      HeadlessGraphics::op_POLYLINE(n, x, y);
    }
  }
  void op_PILEGEOM(int32_t& n, const float* x, const float* y, const float* bulge, int32_t& mode) override {
    // With n == 1 the line shows x[0],y[0] as the point and x[1] after the "d", so the x array
    // must hold two values although the count is one. Any other count is written as a ring of
    // points.
    record("PILEGEOM " + num(n) + (n == 1 ? " : " + num(x[0]) + "," + num(y[0]) + " d" + num(x[1]) : ring(n, x, y)));
  }
  // The base class runs first because the line ends with a, which is passed by reference: the
  // value after "->" is the one the call leaves behind. Its own record therefore stands after the
  // guarded block, where the depth is back to 0.
  void op_JOINTDRAW(int32_t& n, const float* x, const float* y, float& xc, float& yc, float& a) override {
    {
      Nested nested(depth_);
      HeadlessGraphics::op_JOINTDRAW(n, x, y, xc, yc, a);
    }
    record("JOINTDRAW " + num(n) + ring(n, x, y) + " @" + num(xc) + "," + num(yc) + " -> " + num(a));
  }
  void op_ELLIPARC(float& x, float& y, float& z, float& r1, float& a1, float& a2, float& h, float& r2,
                   int32_t& mode) override {
    record("ELLIPARC " + num(x) + "," + num(y) + " z" + num(z) + " r" + num(r1) + " " + num(a1) + ".." + num(a2) +
                    " h" + num(h) + " r" + num(r2) + " " + num(mode));
    {
      Nested nested(depth_);
      HeadlessGraphics::op_ELLIPARC(x, y, z, r1, a1, a2, h, r2, mode);
    }
  }
  void op_CAPSOLIDA(int32_t& n, const float* x, const float* y, const float* z, int32_t& mode) override {
    record("CAPSOLIDA " + num(n) + ring3(n, x, y, z) + " " + num(mode));
    {
      Nested nested(depth_);
      HeadlessGraphics::op_CAPSOLIDA(n, x, y, z, mode);
    }
  }
  void op_CAPSOLIDB(int32_t& n, const float* x, const float* y, const float* z, int32_t& mode) override {
    record("CAPSOLIDB " + num(n) + ring3(n, x, y, z) + " " + num(mode));
    {
      Nested nested(depth_);
      HeadlessGraphics::op_CAPSOLIDB(n, x, y, z, mode);
    }
  }
  void op_FACE3D(int32_t& n, const float* x, const float* y, float& x1, float& y1, float& z1, float& x2, float& y2,
                 float& z2, float& factor, int32_t& mode) override {
    record("FACE3D" + (faces_with_points ? " " + num(n) + ring(n, x, y) + " " + num(x1) + "," + num(y1) + "," +
                                                       num(z1) + ".." + num(x2) + "," + num(y2) + "," + num(z2) + " " +
                                                       num(mode)
                                                 : std::string()));
    {
      Nested nested(depth_);
      HeadlessGraphics::op_FACE3D(n, x, y, x1, y1, z1, x2, y2, z2, factor, mode);
    }
  }
  void op_RAFTDRAWA(int32_t& n, const float* x, const float* y, const float* z, int32_t& mode) override {
    // Heights are left out of this line; a test can check only the plan outline.
    record("RAFTDRAWA " + num(n) + ring(n, x, y));
    {
      Nested nested(depth_);
      HeadlessGraphics::op_RAFTDRAWA(n, x, y, z, mode);
    }
  }
  // Logs the two counts and goes no further, so the arrays x and y, though writable, stay as the
  // caller passed them.
  void op_RAFTDRAWB(int32_t& parts, int32_t* starts, float* x, float* y, int32_t& n2, const float* x2, const float* y2,
                    int32_t& flag) override {
    record("RAFTDRAWB " + num(parts) + " " + num(n2));
  }
  // As with op_JOINTDRAW, the base class goes first so that the area logged is the value after the
  // call.
  void op_RAFTDRAWC(int32_t& n, const float* x, const float* y, float& area, float& cx, float& cy) override {
    {
      Nested nested(depth_);
      HeadlessGraphics::op_RAFTDRAWC(n, x, y, area, cx, cy);
    }
    record("RAFTDRAWC " + num(n) + " " + num(area));
  }
  void op_SOLIDDRAWA(int32_t& n, const float* x, const float* y, float& xa, float& ya, float& za, float& xb, float& yb,
                     float& zb, int32_t& flag, int32_t& style) override {
    record("SOLIDDRAWA " + num(n) + " " + num(za) + ".." + num(zb) + " " + num(flag) + " " + num(style) +
                    ring(n, x, y));
    {
      Nested nested(depth_);
      HeadlessGraphics::op_SOLIDDRAWA(n, x, y, xa, ya, za, xb, yb, zb, flag, style);
    }
  }
  void op_SOLIDDRAWB(int32_t& n1, const float* x1, const float* y1, float& z1, int32_t& n2, const float* x2,
                     const float* y2, float& z2, int32_t& work, int32_t& style) override {
    // Logged before the base call, so work, a writable reference, appears with the value the
    // caller passed in.
    record("SOLIDDRAWB " + num(n1) + "@" + num(z1) + " " + num(n2) + "@" + num(z2) + " " + num(work) + " " +
                    num(style));
    {
      Nested nested(depth_);
      HeadlessGraphics::op_SOLIDDRAWB(n1, x1, y1, z1, n2, x2, y2, z2, work, style);
    }
  }
  void op_SOLIDDRAWC(int32_t& n1, const float* x1, const float* y1, float& z1, int32_t& n2, const float* x2,
                     const float* y2, float& z2, int32_t& code) override {
    record("SOLIDDRAWC " + num(n1) + "@" + num(z1) + " " + num(n2) + "@" + num(z2) + " " + num(code));
    {
      Nested nested(depth_);
      HeadlessGraphics::op_SOLIDDRAWC(n1, x1, y1, z1, n2, x2, y2, z2, code);
    }
  }
  void op_BAR3D(int32_t& count, const float* x, const float* y, const float* z, int32_t& holes, const int32_t* starts,
                int32_t& style) override {
    // Takes the height from z[0] alone, so at least one point is required.
    std::string s = "BAR3D " + num(count) + "@" + num(z[0]) + " holes " + num(holes) + " starts";
    // Reads holes + 1 entries: with one hole starts[0] and starts[1], with none still starts[0].
    // The caller's array must be that long.
    for (int32_t h = 0; h <= holes; ++h) s += " " + num(starts[h]);
    record(s + " " + num(style) + ring(count, x, y));
    {
      Nested nested(depth_);
      HeadlessGraphics::op_BAR3D(count, x, y, z, holes, starts, style);
    }
  }

 private:
  // Raises the depth for the length of a block and lowers it again on every way out, an exception
  // included. It holds a reference to the log's counter, and a count rather than a flag lets
  // guards nest: the outer block stays silent after an inner one ends.
  struct Nested {
    explicit Nested(int& d) : depth(d) { ++depth; }
    ~Nested() { --depth; }
    int& depth;
  };
  int depth_ = 0;
  // The result begins with its own blank, so callers append it directly: two points give " : 0,0
  // 10,0". A count of zero or less gives just " :" and reads neither array.
  static std::string ring(int32_t n, const float* x, const float* y) {
    std::string s = " :";
    for (int32_t i = 0; i < n; ++i) s += " " + num(x[i]) + "," + num(y[i]);
    return s;
  }
  // The same form with the height as third value, for solids whose levels matter.
  static std::string ring3(int32_t n, const float* x, const float* y, const float* z) {
    std::string s = " :";
    for (int32_t i = 0; i < n; ++i) s += " " + num(x[i]) + "," + num(y[i]) + "," + num(z[i]);
    return s;
  }
};

// The model in the blocks and stores as start-up leaves them, the call log as the host; the state of
// a freshly loaded library before and after.
class DrawingTest : public ::testing::Test {
 protected:
  // A failed load ends only this function, before the host is set; the calling SetUp carries on
  // unless it checks for the failure itself.
  void Load(const ModelBuilder& b) {
    ASSERT_TRUE(load_model_blocks(b));
    m_pCfg = &host;
    // Starts the test with an empty list, also when a test loads a second model.
    host.calls.clear();
  }
  void SetUp() override { reset_module_and_host(); }
  void TearDown() override {
    // The log is a member of the fixture and is destroyed after TearDown, so the host is
    // uninstalled while the object still exists.
    qmp::uninstall_graphics();
    reset_module_and_host();
  }
  DrawingCallLog host;
};

}  // namespace qmtest
