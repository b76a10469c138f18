// Nets for the section tests, straight into the net block: lines with chosen origins, levels, beams,
// steps and slopes, on the stand-in host; and the entities a section left on the drawing.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/fresh_blocks.h"
#include "net/net_nodes.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"

namespace qmtest {

inline constexpr int16_t kNone = qm::kNoSlabLevel;

// A line's cross-section data: levels of its own left and right side (seen from its first node),
// its beam, its step width and slope words, its label.
struct LineData {
  int16_t left_top = 600, left_bottom = 0, right_top = 600, right_bottom = 0;
  int8_t origin = qm::kOriginOutline;
  int16_t beam_width = 0, beam_height = 0, offset = 0;
  int16_t step = 0, slope = 0;
  const char* label = "";
};

class SectionNet : public FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    qmp::ScriptQueue::instance().clear();
    qmp::ScriptQueue::instance().clear_failure();
    qm::set_CLAYREIN_defaults();
    qm::CLAYREIN.drawing_scale = 100.0f;
  }
  void TearDown() override {
    EXPECT_FALSE(qmp::ScriptQueue::instance().failed()) << qmp::ScriptQueue::instance().failure();
    qmp::ScriptQueue::instance().clear();
    qmp::uninstall_graphics();
    FreshBlocks::TearDown();
  }

  // A straight line from (x1, y1) to (x2, y2) as the next net line (two new nodes); its number.
  static int32_t line(float x1, float y1, float x2, float y2, const LineData& d = {}) {
    const int32_t i = ++qm::CNETDATA.node_count;
    qm::set_net_node_xy(i, x1, y1);
    const int32_t j = ++qm::CNETDATA.node_count;
    qm::set_net_node_xy(j, x2, y2);
    return line_between(i, j, d);
  }
  static int32_t line_between(int32_t i, int32_t j, const LineData& d = {}) {
    const int32_t l = ++qm::CNETDATA.netline_count;
    qm::NETLINE_RECORD& r = qm::CNETDATA.line(l);
    qm::clear_netline_record(r);
    r.kind = qm::kNetLineOrdinary;
    r.node_i = static_cast<int16_t>(i);
    r.node_j = static_cast<int16_t>(j);
    r.origin = d.origin;
    r.left_top = d.left_top;
    r.left_bottom = d.left_bottom;
    r.right_top = d.right_top;
    r.right_bottom = d.right_bottom;
    r.width = d.beam_width;
    r.beam_value2 = d.beam_height;
    r.offset = d.offset;
    r.outline_corner = d.step;
    r.outline_slope = d.slope;
    std::memset(r.axis_label, ' ', sizeof r.axis_label);
    std::memcpy(r.axis_label, d.label, std::min(std::strlen(d.label), sizeof r.axis_label));
    return l;
  }
  // An upright line at x from y = -5000 to 5000: seen from its first node its left is -x.
  static int32_t upright(float x, const LineData& d = {}) { return line(x, -5000, x, 5000, d); }

  static const std::vector<qmp::Entity>& drawn() { return qmp::headless_graphics().current_figure().entities; }
  static std::vector<qmp::Entity> drawn(qmp::EntityKind kind) {
    std::vector<qmp::Entity> out;
    for (const qmp::Entity& e : drawn())
      if (e.kind == kind) out.push_back(e);
    return out;
  }
  static std::vector<qmp::Entity> drawn(qmp::EntityKind kind, int32_t colour) {
    std::vector<qmp::Entity> out;
    for (const qmp::Entity& e : drawn(kind))
      if (e.pen.colour == colour) out.push_back(e);
    return out;
  }

  qmp::TranscriptCapture transcript_;
};

}  // namespace qmtest
