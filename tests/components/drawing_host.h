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

class DrawingCallLog : public qmp::HeadlessGraphics {
 public:
  std::vector<std::string> calls;
  static std::string num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
  }
  // The calls whose text starts with `prefix`.
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }

  void op_PEN(int32_t& layer, int32_t& line_type, int32_t& width, int32_t& colour, int32_t& tag) override {
    if (layer != 9999)
      calls.push_back("PEN " + num(layer) + " " + num(line_type) + " " + num(width) + " " + num(colour) + " " + num(tag));
    HeadlessGraphics::op_PEN(layer, line_type, width, colour, tag);
  }
  void op_ENDTAG() override { calls.push_back("ENDTAG"); }
  void op_REDRAW() override {
    calls.push_back("REDRAW");
    HeadlessGraphics::op_REDRAW();
  }
  void op_KINDLABELMODE(int32_t& mode) override { calls.push_back("KINDLABELMODE " + num(mode)); }
  void op_TEXT(int32_t& nchars, const char* text, int32_t text_size, float& x, float& y, float& height, float& width,
               int32_t& halign, int32_t& valign, float& angle) override {
    calls.push_back("TEXT \"" + std::string(text, static_cast<size_t>(std::max(0, std::min(nchars, text_size)))) + "\" " +
                    num(x) + "," + num(y) + " " + num(height) + "x" + num(width) + " " + num(halign) + "," + num(valign) +
                    " " + num(angle));
    HeadlessGraphics::op_TEXT(nchars, text, text_size, x, y, height, width, halign, valign, angle);
  }
  void op_LINE(float& x1, float& y1, float& x2, float& y2) override {
    calls.push_back("LINE");
    HeadlessGraphics::op_LINE(x1, y1, x2, y2);
  }
  void op_FACE3D(int32_t& n, const float* x, const float* y, float& x1, float& y1, float& z1, float& x2, float& y2,
                 float& z2, float& factor, int32_t& mode) override {
    calls.push_back("FACE3D");
    HeadlessGraphics::op_FACE3D(n, x, y, x1, y1, z1, x2, y2, z2, factor, mode);
  }
  void op_RAFTDRAWA(int32_t& n, const float* x, const float* y, const float* z, int32_t& mode) override {
    calls.push_back("RAFTDRAWA " + num(n) + ring(n, x, y));
    HeadlessGraphics::op_RAFTDRAWA(n, x, y, z, mode);
  }
  void op_RAFTDRAWB(int32_t& parts, int32_t* starts, float* x, float* y, int32_t& n2, const float* x2, const float* y2,
                    int32_t& flag) override {
    calls.push_back("RAFTDRAWB " + num(parts) + " " + num(n2));
  }
  void op_RAFTDRAWC(int32_t& n, const float* x, const float* y, float& area, float& cx, float& cy) override {
    HeadlessGraphics::op_RAFTDRAWC(n, x, y, area, cx, cy);
    calls.push_back("RAFTDRAWC " + num(n) + " " + num(area));
  }
  void op_SOLIDDRAWA(int32_t& n, const float* x, const float* y, float& xa, float& ya, float& za, float& xb, float& yb,
                     float& zb, int32_t& flag, int32_t& style) override {
    calls.push_back("SOLIDDRAWA " + num(n) + " " + num(za) + ".." + num(zb) + " " + num(flag) + " " + num(style) +
                    ring(n, x, y));
    HeadlessGraphics::op_SOLIDDRAWA(n, x, y, xa, ya, za, xb, yb, zb, flag, style);
  }
  void op_SOLIDDRAWB(int32_t& n1, const float* x1, const float* y1, float& z1, int32_t& n2, const float* x2,
                     const float* y2, float& z2, int32_t& work, int32_t& style) override {
    calls.push_back("SOLIDDRAWB " + num(n1) + "@" + num(z1) + " " + num(n2) + "@" + num(z2) + " " + num(work) + " " +
                    num(style));
    HeadlessGraphics::op_SOLIDDRAWB(n1, x1, y1, z1, n2, x2, y2, z2, work, style);
  }
  void op_SOLIDDRAWC(int32_t& n1, const float* x1, const float* y1, float& z1, int32_t& n2, const float* x2,
                     const float* y2, float& z2, int32_t& code) override {
    calls.push_back("SOLIDDRAWC " + num(n1) + "@" + num(z1) + " " + num(n2) + "@" + num(z2) + " " + num(code));
    // Recorded as the stand-in records it, not logged a second time as the call it makes.
    HeadlessGraphics::op_SOLIDDRAWB(n1, x1, y1, z1, n2, x2, y2, z2, code, code);
  }
  void op_BAR3D(int32_t& count, const float* x, const float* y, const float* z, int32_t& holes, const int32_t* starts,
                int32_t& style) override {
    std::string s = "BAR3D " + num(count) + "@" + num(z[0]) + " holes " + num(holes) + " starts";
    for (int32_t h = 0; h <= holes; ++h) s += " " + num(starts[h]);
    calls.push_back(s + " " + num(style) + ring(count, x, y));
    HeadlessGraphics::op_BAR3D(count, x, y, z, holes, starts, style);
  }

 private:
  static std::string ring(int32_t n, const float* x, const float* y) {
    std::string s = " :";
    for (int32_t i = 0; i < n; ++i) s += " " + num(x[i]) + "," + num(y[i]);
    return s;
  }
};

// The model in the blocks and stores as start-up leaves them, the call log as the host; the state of
// a freshly loaded library before and after.
class DrawingTest : public ::testing::Test {
 protected:
  void Load(const ModelBuilder& b) {
    ASSERT_TRUE(load_model_blocks(b));
    m_pCfg = &host;
    host.calls.clear();
  }
  void SetUp() override { reset_module_and_host(); }
  void TearDown() override {
    qmp::uninstall_graphics();
    reset_module_and_host();
  }
  DrawingCallLog host;
};

}  // namespace qmtest
