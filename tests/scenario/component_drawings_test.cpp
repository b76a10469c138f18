// The host draws the example raft's components through the plug-in's drawing routines, as the
// example project's script does (examples/demo-raft/components.qms): the plan with every component
// kind, the footing-parameter and strip-footing kind labels (reviewed dumps), one beam erased, and
// the 3-D model of the slab and its beams; the slab data file is the same before and after.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"
#include "fixtures/view_mesh.h"

namespace {

using qmtest::read_file;

class ComponentDrawingsScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    qmtest::copy_example_project(dir_.path());
  }
  qmtest::ScratchDir dir_;
};

TEST_F(ComponentDrawingsScenario, TheExampleProjectsComponentScript) {
  const std::string script = read_file(dir_ / "components.qms");
  // The slab data file as the first "BAKUP" of the script writes it, before any drawing call.
  const size_t first_save = script.find("cmd BAKUP\n");
  ASSERT_NE(first_save, std::string::npos);
  auto r = qmtest::run_drawing_reviewed(dir_.path(), script.substr(0, first_save + 10), script,
                                        qmtest::reviewed_dir("component-drawings"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);

  // Erasing beam 2 takes its four edges, the two lines of its second object and its name, and
  // nothing of beams 1 and 3, whose ends meet it (worked from the dumps: 142 entities, then 133).
  const std::string& t = r.run.transcript;
  EXPECT_NE(t.find("exported: components.txt (142 entities)"), std::string::npos) << t;
  EXPECT_NE(t.find("exported: erased.txt (133 entities)"), std::string::npos) << t;

  // The model: the region's slab from -2.0 m to -1.4 m over the raft's 18 m square (zone 1: 600 mm
  // from -2.0 m), one prism of six faces; the foundation beams of lines 2 and 3 (x 6000 and 12000, 400
  // wide, 900 deep up from their level -1.5 m) as solids over the whole length of the lines.
  std::set<double> slab_levels, slab_xs, beam_xs, beam_ys, beam_levels;
  size_t slab_faces = 0;
  for (const auto& [material, corners, group] : qmtest::read_view_mesh(dir_ / "model.obj").faces) {
    slab_faces += material == "colour_14";
    for (const auto& q : corners) {
      if (material == "colour_14") {
        slab_levels.insert(q[2]);
        slab_xs.insert(q[0]);
      } else if (material == "colour_11") {
        beam_xs.insert(q[0]);
        beam_ys.insert(q[1]);
        beam_levels.insert(q[2]);
      }
    }
  }
  EXPECT_EQ(slab_faces, 6u);
  EXPECT_EQ(slab_levels, (std::set<double>{-2000, -1400}));
  EXPECT_EQ(slab_xs, (std::set<double>{0, 18000}));
  EXPECT_EQ(beam_xs, (std::set<double>{5800, 6000, 6200, 11800, 12000, 12200}));
  EXPECT_EQ(beam_ys, (std::set<double>{0, 6000, 12000, 18000}));
  EXPECT_EQ(beam_levels, (std::set<double>{-1500, -600}));
}

// The host's poke writes only inside an exported data block, and only a whole line's values.
TEST_F(ComponentDrawingsScenario, PokeStaysWithinItsBlock) {
  struct Case {
    const char* line;
    const char* says;  // empty: the line runs
  } cases[] = {
      {"poke CCMPNTDRAWPARA 32 r4 2.5", ""},
      {"poke CCMPNTDRAWPARA 32 r4 2.5 1", "poke CCMPNTDRAWPARA would write past its end (36 bytes)"},
      {"poke CCMPNTDRAWPARA 37 i2 1", "poke CCMPNTDRAWPARA would write past its end"},
      {"poke CXY_HV_FDT 64008 i4 3", ""},
      {"poke CDLQL 8 text \"地梁 1\"", ""},
      {"poke DRW_TJ 0 i4 1", "\"DRW_TJ\" is not a data block the plug-in or the host exports"},
      {"poke NOSUCHBLOCK 0 i4 1", "\"NOSUCHBLOCK\" is not a data block the plug-in or the host exports"},
      {"poke CVTDRAW -4 i4 1", "the offset takes a byte count from 0, not \"-4\""},
      {"poke CVTDRAW 0 i2 40000", "i2 takes an integer of its size, not \"40000\""},
      {"poke CVTDRAW 0 i8 1", "usage: poke BLOCK OFFSET i2|i4|r4|text VALUE ..."},
      {"poke CVTDRAW 0 r4 x", "r4 takes a number, not \"x\""},
  };
  for (const auto& c : cases) {
    auto run = qmtest::run_qmhost(dir_.path(), std::string("call GETUPELV\n") + c.line + "\n");
    if (*c.says == 0) {
      EXPECT_EQ(run.exit_code, 0) << c.line << "\n" << run.transcript;
    } else {
      EXPECT_EQ(run.exit_code, 1) << c.line;
      EXPECT_NE(run.transcript.find(std::string("script line 2: ") + c.says), std::string::npos)
          << c.line << "\n" << run.transcript;
    }
  }
  // A value poked is what the module reads: the upper elevation of the drawing work block.
  auto run = qmtest::run_qmhost(dir_.path(), "poke CVTDRAW 192024 r4 -1.25\ncall GETUPELV\n");
  EXPECT_NE(run.transcript.find("call GETUPELV()\n  -> result=-1.25\n"), std::string::npos) << run.transcript;
}

}  // namespace
