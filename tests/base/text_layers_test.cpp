// The host's text styles and bar layers as the parameter block keeps them, the pen of a host layer
// and the drawing kind, with the host's defaults and with a project's own settings file.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "base/text_layers.h"
#include "blocks/param_blocks.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/test_paths.h"
#include "platform/host/encoding.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"

namespace {

// Each test runs in a scratch directory of its own, made the current one, because the routines
// under test pick up their settings from a file there. dir_ must stay declared before here_:
// members are built in that order and here_ takes its path from dir_.
class TextLayers : public qmtest::FreshBlocks {
 protected:
  // Opening the stream truncates the file, so a second call replaces the earlier settings instead
  // of adding to them. The temporary stream closes at the end of the statement, so the text is
  // written out before the next read.
  void write_settings(const std::string& utf8_text) { std::ofstream(dir_ / "Tarvik.ini") << utf8_text; }
  qmtest::ScratchDir dir_;
  qmtest::CurrentDir here_{dir_.path()};
};

// name_length counts GBK bytes, not characters; the conversion to UTF-8 lets a name be compared
// with the literals of this source.
std::string layer_name(const qm::LAYER_RECORD& r) { return qmp::gbk_to_utf8(std::string(r.name, r.name_length)); }

TEST_F(TextLayers, HostDefaultsFillTheDimensionSettingsTextSizesAndLayers) {
  qm::ReadDimTextLayerInfo();
  const auto& p = qm::CREINPARA;
  EXPECT_FLOAT_EQ(p.dim_tick, 2.0f);
  EXPECT_FLOAT_EQ(p.dim_line_distance, 8.0f);
  EXPECT_FLOAT_EQ(p.axis_circle_radius, 4.0f) << "the host's diameter 8.0 is kept as a radius";
  EXPECT_FLOAT_EQ(p.bar_circle_radius, 3.0f);
  EXPECT_FLOAT_EQ(p.text_sizes[qm::kTextDrawingTitle].width, 4.9f);
  EXPECT_FLOAT_EQ(p.text_sizes[qm::kTextDrawingTitle].height, 7.0f);
  EXPECT_FLOAT_EQ(p.text_sizes[qm::kTextOtherLabel].height, 3.0f);
  for (int i = 0; i < qm::kBarLayerCount; ++i) {
    EXPECT_EQ(layer_name(p.layers[i]), qm::kBarLayerNames[i]) << i;
    EXPECT_EQ(p.layers[i].name[p.layers[i].name_length], '\0') << i;
    EXPECT_NE(p.layers[i].number, 0) << i;
  }
  EXPECT_EQ(p.layers[qm::kBottomXBars].number, 10020);
  EXPECT_EQ(p.layers[qm::kTopXLabels].colour, 7);
}

TEST_F(TextLayers, TheProjectsSettingsFileOverridesTheDefaults) {
  // A layer line gives the layer, its number, colour, line type and width, and then, if wanted,
  // another name to store. The 5.0 is a diameter, so the block must hold 2.5.
  write_settings(
      "# this project's drawing settings\n"
      "text 尺寸标注 钢筋圈直径 5.0 0\n"
      "text 字符宽高 钢筋标注 2.8 4.0\n"
      "layer 筏板下筋标注Y 777 3 2 2.7\n"
      "layer 筏板上筋钢筋X 501 1 1 0 一二三四五六七八九十一二三四五六七八九十\n"
      "layer 筏板上筋标注X 502 1 1 0 ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\n");
  qm::ReadDimTextLayerInfo();
  const auto& p = qm::CREINPARA;
  EXPECT_FLOAT_EQ(p.bar_circle_radius, 2.5f);
  EXPECT_FLOAT_EQ(p.text_sizes[qm::kTextBarLabel].width, 2.8f);
  EXPECT_FLOAT_EQ(p.text_sizes[qm::kTextBarLabel].height, 4.0f);
  EXPECT_EQ(p.layers[qm::kBottomYLabels].number, 777);
  EXPECT_EQ(p.layers[qm::kBottomYLabels].colour, 3);
  EXPECT_FLOAT_EQ(p.dim_tick, 2.0f) << "what the file does not set keeps the host's default";

  // Names longer than the field are cut inside it, before the NUL, never inside a character.
  struct Case {
    int slot;
    const char* name;
    // In GBK bytes: fifteen two-byte characters make 30, since a 31st byte would be half of the
    // sixteenth, while one-byte letters fill all 31.
    int length;
  } cases[] = {{qm::kTopXBars, "一二三四五六七八九十一二三四五", 30},
               {qm::kTopXLabels, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", 31}};
  for (const auto& c : cases) {
    const auto& r = p.layers[c.slot];
    EXPECT_EQ(r.name_length, c.length) << c.name;
    EXPECT_EQ(layer_name(r), c.name);
    EXPECT_EQ(r.name[c.length], '\0');
    EXPECT_EQ(r.number, c.slot == qm::kTopXBars ? 501 : 502) << "the field after the name is intact";
  }
}

// 2.7 is cut to 2; 0.0 and 0.5 both truncate to 0 and are raised to 1; 1e30 is beyond int32_t and
// must come out as 1 as well.
TEST_F(TextLayers, APenTakesTheLayersWidthTruncatedAndNeverZero) {
  struct Case {
    float width;
    int32_t pen_width;
  } cases[] = {{0.0f, 1}, {2.7f, 2}, {0.5f, 1}, {3.0f, 3}, {1e30f, 1}};
  for (const auto& c : cases) {
    qmp::HostLayerInfo info;
    info.number = 10110;
    info.colour = 6;
    info.line_type = 2;
    info.width = c.width;
    auto pen = qm::layer_pen_of(info);
    EXPECT_EQ(pen.width, c.pen_width) << c.width;
    EXPECT_EQ(pen.layer, 10110);
    EXPECT_EQ(pen.line_type, 2);
    EXPECT_EQ(pen.colour, 6);
    EXPECT_EQ(pen.tag, 0);
  }
}

TEST_F(TextLayers, SetLayerPenSetsTheHostPenFromTheNamedLayer) {
  write_settings("layer 筏板中筋标注Y 10131 6 3 2.7\n");
  qmp::headless_graphics().reset();
  // The host pointer is global and the install replaces it, so it is kept here and put back at the
  // end. EXPECT does not leave the test on a failure, so the last line is still reached.
  qmp::HostGraphics* saved = m_pCfg;
  qmp::install_headless_graphics();
  qm::SetLayerPen(qmp::utf8_to_gbk("筏板中筋标注Y").c_str());
  const qmp::Pen& pen = qmp::headless_graphics().pen();
  EXPECT_EQ(pen.layer, 10131);
  EXPECT_EQ(pen.colour, 6);
  EXPECT_EQ(pen.line_type, 3);
  EXPECT_EQ(pen.width, 2);
  EXPECT_EQ(pen.tag, 0);
  m_pCfg = saved;
}

TEST_F(TextLayers, TheDrawingKindIsTheHostsAndCanBeSet) {
  int32_t kind = 0;
  EXPECT_EQ(qm::GetDrawingKind(kind), 2004) << "the host keeps its plan in millimetres";
  EXPECT_EQ(kind, 2004);
  // The kind is looked up again by the next call: a rewritten file takes effect with no reload in
  // between.
  write_settings("kind 2005\n");
  EXPECT_EQ(qm::GetDrawingKind(kind), 2005);
  EXPECT_EQ(kind, 2005);
  write_settings("kind 2003\n");
  EXPECT_EQ(qm::GetDrawingKind(kind), 2003);
  EXPECT_EQ(kind, 2003);
}

}  // namespace
