// The life cycle: which handler each event reaches and how often the shut-down runs.
#include "core/entry.h"

#include <gtest/gtest.h>

#include "blocks/net_data.h"
#include "fixtures/model_builder.h"
#include "fixtures/test_paths.h"
#include "platform/host/command_manager.h"
#include "platform/host/transcript.h"

namespace {

// A project folder with the small raft's model, so that a load starts a slab.
class LifeCycle : public ::testing::Test {
 protected:
  LifeCycle() : in_project_(project_.path()) { qmtest::small_raft_model().write(project_ / "wqdat.wq"); }
  int32_t send(int32_t type, const char* name = "", int32_t flag = 0) {
    qm::PluginEventRecord record{name, 0, flag};
    return qm::DispatchPluginEvent(type, &record);
  }
  // The shut-down asks its save question once each time it runs.
  size_t shutdowns() const { return transcript_.count("不存数据"); }
  void TearDown() override { qmp::UnRegisterCmdGroup("PLG-QM"); }
  qmtest::ScratchDir project_;
  qmtest::CurrentDir in_project_;
  qmp::TranscriptCapture transcript_;
};

TEST_F(LifeCycle, ShutDownRunsOnceOrTwiceAsTheEventsAsk) {
  struct Case {
    const char* events;  // l load, c close, u unload, r re-arm
    size_t shutdowns;
  } cases[] = {
      {"lu", 1},     // unload without an earlier close
      {"lcu", 1},    // close then unload: the close only
      {"lcc", 2},    // close twice asks twice
      {"lcru", 2},   // close, re-arm, unload
      {"lrru", 1},   // re-arming twice changes nothing more
      {"lcul", 1},   // a new load re-arms for the next unload
  };
  for (const auto& c : cases) {
    transcript_.clear();
    for (const char* e = c.events; *e; ++e) {
      int32_t type = *e == 'l' ? 1 : *e == 'c' ? 4 : *e == 'u' ? 2 : 1282;
      send(type);
    }
    EXPECT_EQ(shutdowns(), c.shutdowns) << c.events;
    qmp::UnRegisterCmdGroup("PLG-QM");
  }
}

TEST_F(LifeCycle, UnloadRemovesTheGroupBeforeTheShutDown) {
  send(1);
  EXPECT_EQ(qmp::registered_commands().size(), 91u);
  transcript_.clear();
  send(2);
  EXPECT_TRUE(qmp::registered_commands().empty());
  ASSERT_FALSE(transcript_.lines().empty());
  EXPECT_NE(transcript_.lines()[0].find("unregister group PLG-QM"), std::string::npos);
  EXPECT_EQ(shutdowns(), 1u);
  EXPECT_EQ(qm::exitDone, 1);
}

TEST_F(LifeCycle, CloseKeepsTheCommandsRegistered) {
  send(1);
  send(4);
  EXPECT_EQ(qm::exitDone, 1);
  EXPECT_EQ(qmp::registered_commands().size(), 91u);
}

TEST_F(LifeCycle, OtherEventTypesChangeNothing) {
  send(1);
  send(4);
  transcript_.clear();
  for (int32_t type : {0, 3, 10, 27, 99, -1, 1281, 1283}) {
    qm::PluginEventRecord record{"EXLOAD_MENU", 5, 1};
    EXPECT_EQ(qm::DispatchPluginEvent(type, &record), 0);
  }
  EXPECT_EQ(qm::exitDone, 1);
  EXPECT_TRUE(transcript_.lines().empty());
  EXPECT_EQ(qmp::registered_commands().size(), 91u);
}

TEST_F(LifeCycle, MenuPageEventsCarryThePageIdAndTheEnterFlag) {
  send(12, "ID_QUILLMAR_NET", 1);
  EXPECT_EQ(qm::CNETDATA.current_page, 1);
  EXPECT_EQ(qm::CNETDATA.page_enter_flag, 1);
  send(12, "ID_QUILLMAR_UPREIN", 7);
  EXPECT_EQ(qm::CNETDATA.current_page, 3);
  EXPECT_EQ(qm::CNETDATA.current_bar_layer, 1);
  send(12, "ID_QUILLMAR_UPREIN", 0);
  EXPECT_EQ(qm::CNETDATA.current_page, 3) << "after a leave the page just left stays current";
  EXPECT_EQ(qm::CNETDATA.page_enter_flag, 0);
  send(12, "id_quillmar_net", 1);  // the ids are compared exactly
  send(12, "ID_QUILLMAR", 1);
  EXPECT_EQ(qm::CNETDATA.current_page, 3);
  EXPECT_EQ(qm::DispatchPluginEvent(12, nullptr), 0);
}

}  // namespace
