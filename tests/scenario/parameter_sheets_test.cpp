// The parameter sheets on the example project as an engineer uses them: values set on a sheet,
// saved with the slab, and shown again by the sheet after the slab is loaded the next day.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fixtures/test_paths.h"

namespace {

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ParameterSheetsScenario, LayoutParametersSurviveASaveAndAReload) {
  qmtest::ScratchDir dir;
  std::filesystem::copy(qmtest::source_dir() / "examples" / "demo-raft", dir.path(),
                        std::filesystem::copy_options::recursive);
  auto run = qmtest::run_qmhost(dir.path(), read_file(dir / "layout-parameters.qms"));
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  const std::string& t = run.transcript;
  size_t first = t.find("dialog \"布置钢筋信息\"\n page \"钢筋布置参数\"");
  ASSERT_NE(first, std::string::npos) << t;
  // The example's model gives seismic class "四级": the grid opens with its values.
  EXPECT_NE(t.find("  seismic: list \"抗震等级\" = 3 [", first), std::string::npos);
  EXPECT_NE(t.find("    [3-6,0] \"HRB335\" [3-4,1] \"普通钢筋\" [3,2] \"d≤25\" [3,3] \"39\" [3,4] \"34\"", first),
            std::string::npos);
  size_t reloaded = t.find("dialog \"布置钢筋信息\"", first + 1);
  ASSERT_NE(reloaded, std::string::npos) << t;
  EXPECT_NE(t.find("= 0 [0 \"读取旧数据文件\"", first), std::string::npos) << "the second load reads the saved file";
  for (const char* shown : {
           "  cover: integer \"钢筋保护层厚度(mm)\" = \"50\"",
           "  edges: radio \"通长筋定位边\" = 1 [",
           "  grade2: radio \"二级钢为\" = 0 [",
           "  grade3: radio \"三级钢为\" = 1 [",
           "  seismic: list \"抗震等级\" = 2 [",
           // Class "三级": 41 diameters at <=C20 by default, and the 40 typed at C25.
           "    [3-6,0] \"HRB335\" [3-4,1] \"普通钢筋\" [3,2] \"d≤25\" [3,3] \"41\" [3,4] \"40\" [3,5] \"31\"",
       })
    EXPECT_NE(t.find(shown, reloaded), std::string::npos) << shown << "\n" << t.substr(reloaded);
}

}  // namespace
