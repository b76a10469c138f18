// The parameter sheets on the example project as an engineer uses them: values set on a sheet,
// saved with the slab, and shown again by the sheet after the slab is loaded the next day; on the
// working drawing a change of the lap parameters redraws it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fixtures/test_paths.h"

namespace {

using qmtest::read_file;

TEST(ParameterSheetsScenario, LayoutParametersSurviveASaveAndAReload) {
  qmtest::ScratchDir dir;
  qmtest::copy_example_project(dir.path());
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

TEST(ParameterSheetsScenario, StatisticsParametersRedrawTheWorkingDrawingAndSurviveAReload) {
  qmtest::ScratchDir dir;
  qmtest::copy_example_project(dir.path());
  auto run = qmtest::run_qmhost(dir.path(), read_file(dir / "statistics-parameters.qms"));
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  const std::string& t = run.transcript;
  size_t first = t.find("dialog \"钢筋统计参数\"\n page \"钢筋搭接方式及定长\"\n  method_grid: grid \"\" 16x4");
  ASSERT_NE(first, std::string::npos) << t;
  for (const char* shown : {
           "    level 1: [6,0] \"6\" [6,1-3] \"二级钢筋\" (style 0x1FFFF)\n",
           "    level 2: [9,0] \"9\" [9,1] \"≤22\" [9,2] \"锥螺纹连接\" = 4 [0 \"绑扎\", 1 \"单面焊\", 2 \"双面焊\", 3 \"电渣压力焊\", "
           "4 \"锥螺纹连接\", 5 \"直螺纹连接\", 6 \"对焊\", 7 \"套管挤压\", 8 \"锥螺纹(可调型)\", 9 \"气压焊\"] [9,3] \"8000\"\n",
           " page \"钢筋搭接长度\"\n  factor: list \"搭接长度修正系数\" = 0 [",
           // The example's seismic class "四级": 31 diameters, times 1.2 is 37.2.
           "    [1-2,0] \"HPB235\" [1-2,1] \"普通钢筋\" [1,2] \"d≤25\" [1,3] \"37\"",
           " page \"钢筋统计\"\n  not_drawn: radio \"施工图上不画的钢筋\" = 1 [",
       })
    EXPECT_NE(t.find(shown, first), std::string::npos) << shown;
  size_t answered = t.find("  answered ok method_grid[9,2]=3", first);
  ASSERT_NE(answered, std::string::npos);
  // The example has no bars: the redraw says so.
  EXPECT_EQ(t.find("prompt: 警告: 无钢筋信息!", answered), t.find("\n", answered) + 1)
      << "the working drawing is redrawn right after the sheet";

  size_t reloaded = t.find("dialog \"钢筋统计参数\"", answered);
  ASSERT_NE(reloaded, std::string::npos) << t;
  EXPECT_NE(t.find("= 0 [0 \"读取旧数据文件\"", answered), std::string::npos) << "the second load reads the saved file";
  for (const char* shown : {
           "    level 2: [8,0] \"8\" [8,1] \"≤16\" [8,2] \"绑扎\" = 0 [",
           "    level 2: [9,0] \"9\" [9,1] \"≤22\" [9,2] \"电渣压力焊\" = 3 [",
           "[9,3] \"9000\"\n",
           "  factor: list \"搭接长度修正系数\" = 1 [",
           // The lap lengths are derived again for the slab read: 31 x 1.4 = 43.4.
           "    [1-2,0] \"HPB235\" [1-2,1] \"普通钢筋\" [1,2] \"d≤25\" [1,3] \"43\"",
           "  not_drawn: radio \"施工图上不画的钢筋\" = 0 [",
       })
    EXPECT_NE(t.find(shown, reloaded), std::string::npos) << shown << "\n" << t.substr(reloaded);
  EXPECT_EQ(t.find("prompt: 警告: 无钢筋信息!", reloaded), std::string::npos) << "Cancel off the working drawing";
}

}  // namespace
