// The name and title a saved working drawing is proposed, from the project name and the drawing's
// scopes, and what the save dialog's answer leaves in the 256-byte texts: ".T" and a NUL after the
// name, whichever way the dialog ended.
#include "drawings/working_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/test_paths.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

class SaveFileName : public qmtest::FreshBlocks {
 protected:
  static void project(const std::string& name) {
    std::memset(CFILENAMES.project.text, ' ', sizeof CFILENAMES.project.text);
    std::memcpy(CFILENAMES.project.text, name.data(), name.size());
    CFILENAMES.project.length = static_cast<int32_t>(name.size());
  }
  struct Answer {
    char name[256], title[256];
    int32_t frame = -1, title_length = -1, ok = -1;
    // The name as the save copies the drawing under it: up to its NUL.
    std::string file() const { return std::string(name, strnlen(name, sizeof name)); }
  };
  static Answer ask() {
    Answer a;
    GET_SAVEFILENAME(a.name, a.frame, a.title, a.title_length, a.ok);
    return a;
  }
  qmtest::ScratchDir project_;
  qmtest::CurrentDir in_{project_.path()};
};

// Worked by hand from the rule: project, position word by the layer scope, direction word by the
// direction scope (any other value "Y向").
TEST_F(SaveFileName, TheProposalIsTheProjectTheLayerAndTheDirection) {
  struct Case {
    int32_t layer, direction;
    const char* shown;
  } cases[] = {{0, 0, "DEMO筏板-XY"}, {1, 2, "DEMO板面-Y向"}, {3, 1, "DEMO板中-X向"}, {2, 7, "DEMO板底-Y向"}};
  project("DEMO");
  for (const Case& c : cases) {
    qmtest::ScriptedAnswers script;
    script.answer("dialog cancel");
    CLAYREIN.drawing_scope = c.layer;
    CLAYREIN.direction_filter = c.direction;
    const Answer a = ask();
    EXPECT_TRUE(script.shows(std::string("name: text \"存图文件名称\" = \"") + c.shown + "\"")) << script.transcript();
    EXPECT_TRUE(script.shows("title: text \"  工程图名称\" = \"筏板配筋图\""));
    EXPECT_TRUE(script.shows("frame: check \"要插入图框\" = 0"));
    EXPECT_EQ(a.ok, 0);
    EXPECT_EQ(a.frame, 0);
    EXPECT_EQ(a.title_length, 10);
    EXPECT_EQ(a.file(), GBK(c.shown) + ".T") << "after Cancel too";
  }
}

TEST_F(SaveFileName, TheLongestProjectNameStillLeavesRoomForTheWordsAndTheEnding) {
  project(std::string(239, 'p'));
  CLAYREIN.drawing_scope = 2;
  CLAYREIN.direction_filter = 1;
  qmtest::ScriptedAnswers script;
  script.answer("dialog ok");
  const Answer a = ask();
  EXPECT_EQ(a.ok, 1);
  EXPECT_EQ(a.file(), std::string(239, 'p') + GBK("板底-X向") + ".T");
  EXPECT_EQ(a.file().size(), 239u + 5 + 3 + 2);
}

TEST_F(SaveFileName, TheTypedNameAndTitleComeBackWithTheEnding) {
  project("DEMO");
  qmtest::ScriptedAnswers script;
  script.answer("dialog ok name=x.T title=图一 frame=1");
  const Answer a = ask();
  EXPECT_EQ(a.ok, 1);
  EXPECT_EQ(a.frame, 1);
  EXPECT_EQ(a.file(), "x.T.T") << "the ending is added whatever the name holds";
  EXPECT_EQ(a.title_length, 4);
  EXPECT_EQ(std::string(a.title, 4), GBK("图一"));
}

}  // namespace
