// A test fixture for the sections, the component store and the component classes: the stand-in's
// graphics object (optionally one that also keeps the profiles swept in 3-D), the model summary's
// brick parameter and wall-foot switch, and every store and table emptied before and after.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "blocks/component_blocks.h"
#include "blocks/model_blocks.h"
#include "model/component_classes.h"
#include "model/component_interface.h"
#include "model/component_store.h"
#include "model/tj_section.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"

namespace qm {

// The stand-in's graphics object, keeping besides what it draws every profile swept in 3-D.
class ProfileRecorder : public qmp::HeadlessGraphics {
 public:
  struct Sweep {
    bool arc = false;
    std::vector<float> u, v;
    float a[9] = {};  // straight: x1 y1 z1 x2 y2 z2 factor; arc: cx cy z r a1 a2 s
    int32_t mode = 0;
    qmp::Pen pen;
  };
  std::vector<Sweep> sweeps;
  void op_FACE3D(int32_t& n, const float* x, const float* y, float& x1, float& y1, float& z1, float& x2, float& y2, float& z2,
                 float& factor, int32_t& mode) override {
    Sweep s;
    s.u.assign(x, x + n);
    s.v.assign(y, y + n);
    float a[] = {x1, y1, z1, x2, y2, z2, factor};
    std::copy(std::begin(a), std::end(a), s.a);
    s.mode = mode;
    s.pen = pen();
    sweeps.push_back(s);
    HeadlessGraphics::op_FACE3D(n, x, y, x1, y1, z1, x2, y2, z2, factor, mode);
  }
  void op_CMPNTFACE(int32_t& n, const float* u, const float* v, float& cx, float& cy, float& z, float& r, float& a1, float& a2,
                    float& s, int32_t& mode) override {
    Sweep w;
    w.arc = true;
    w.u.assign(u, u + n);
    w.v.assign(v, v + n);
    float a[] = {cx, cy, z, r, a1, a2, s};
    std::copy(std::begin(a), std::end(a), w.a);
    w.mode = mode;
    w.pen = pen();
    sweeps.push_back(w);
    HeadlessGraphics::op_CMPNTFACE(n, u, v, cx, cy, z, r, a1, a2, s, mode);
  }
};

class SectionHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = m_pCfg;
    m_pCfg = &host;
    Empty();
  }
  void TearDown() override {
    Empty();
    m_pCfg = previous_;
  }
  // Draws every linear component of the store on the plan, footings' and beams' names labelled.
  static void DrawPlanWithLabels() {
    CCMPNTDRAWPARA.tj_names = CCMPNTDRAWPARA.fbeam_names = CCMPNTDRAWPARA.lbeam_names = CCMPNTDRAWPARA.qbeam_names = 1;
    CCMPNTDRAWPARA.label_size1 = CCMPNTDRAWPARA.label_size2 = 3.0f;
    int32_t plan = 2;
    SET3DSTATE(plan);
    for (int32_t type = 1; type <= 7; ++type) {
      for (int32_t i = 1; i <= GetHzComponentTypeCount(type); ++i) {
        int32_t ty = type, index = i;
        DRWCMPNT(ty, index);
      }
    }
  }
  // Drawing and the host's plane geometry stop; the wrappers answer 0 and leave their outputs.
  void NoHost() { m_pCfg = nullptr; }
  static void Empty() {
    CWQDAT.brick_parameter = 0.0f;
    CWQDAT.wall_foot_switch = 0;
    TjSectionTable.Clear();
    TjPolySectionMap.Clear();
    HzComponentStore.Clear();
    HzStore = {};
    CCMPNTDRAWPARA = {};
    NodePairMap.Clear();
  }
  ProfileRecorder host;

 private:
  qmp::HostGraphics* previous_ = nullptr;
};

}  // namespace qm
