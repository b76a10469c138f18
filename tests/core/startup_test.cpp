// Start-up, pages and shut-down of a slab in one process, on the headless host: file names, the
// drawing scale, the old-or-new choice, the files deleted for a new slab, the figure copies.
#include "core/startup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "base/cfg.h"
#include "base/lap_tables.h"
#include "blocks/bar_stores.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "core/commands.h"
#include "core/entry.h"
#include "core/shutdown.h"
#include "dialogs/reintable_viewer.h"
#include "drawings/opengl_view.h"
#include "fixtures/model_builder.h"
#include "fixtures/module_reset.h"
#include "fixtures/test_paths.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/host_blocks.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"

namespace {

// The text is cut by the stored length, not at a terminator, so a wrong length shows up as a wrong
// name even when the characters before the NUL are right.
std::string name_of(const qm::NameField& f) { return std::string(f.text, static_cast<size_t>(f.length)); }

// Runs start-up and shut-down inside a scratch project folder. WORK.FNM and wqdat.wq are the
// inputs, dialog answers wait in the script queue, and what happened is read from the module's
// global blocks, the folder and the transcript. Tests either call the qm routines directly or go
// through event(), as the host would.
class SlabSession : public ::testing::Test {
 protected:
  SlabSession() : in_project_(project_.path()) {}
  void SetUp() override {
    // The module and host are reset before the graphics are installed, so a test does not start
    // from the globals of the one before it.
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();  // its working folder is now the project folder
    qmp::ScriptQueue::instance().clear();
    qmp::ScriptQueue::instance().clear_failure();
    // A model within the limits is the default; tests of an oversized model write over this file
    // before they start the slab.
    qmtest::small_raft_model().write(project_ / "wqdat.wq");
  }
  void TearDown() override {
    // EXPECT rather than ASSERT, so the clean-up below still runs after a failed script and the
    // next test gets a fresh host.
    EXPECT_FALSE(qmp::ScriptQueue::instance().failed()) << qmp::ScriptQueue::instance().failure();
    qmp::ScriptQueue::instance().clear();
    qmp::recio::close_all();
    qmp::uninstall_graphics();
    qmtest::reset_module_and_host();
  }
  // The temporary stream is closed at the end of the statement, so the file is complete on disk
  // before start-up reads it.
  void work_fnm(const std::string& line) { std::ofstream(project_ / "WORK.FNM") << line << "\r\n"; }
  // Has to be called before the routine that opens the dialog, because that routine takes its
  // answer from the queue while it runs.
  void answer(std::vector<std::string> words) { qmp::ScriptQueue::instance().push({"dialog", std::move(words), 1}); }
  // In these tests type 1 starts the slab, type 12 enters the named page with flag 1 and leaves it
  // with flag 0, and type 4 shuts the slab down. The record lives on the stack and is gone once
  // the dispatch returns.
  void event(int32_t type, const char* name = "", int32_t flag = 0) {
    qm::PluginEventRecord r{name, 0, flag};
    qm::DispatchPluginEvent(type, &r);
  }
  bool exists(const char* name) const { return std::filesystem::exists(project_ / name); }

  // Declared before in_project_, which is built from its path; members are constructed in this
  // order and destroyed in the reverse one.
  qmtest::ScratchDir project_;
  qmtest::CurrentDir in_project_;
  qmp::TranscriptCapture transcript_;
};

TEST_F(SlabSession, NamesTheSlabFilesFromTheProjectName) {
  struct Case {
    const char* line;
    const char* data;
    const char* drawing;
  } cases[] = {
      {"A", "A-WQRAFT1.REI", "A-RAFT1.T"},
      {"TOWER 2   ", "TOWER 2-WQRAFT1.REI", "TOWER 2-RAFT1.T"},  // trailing blanks do not count
      {"", "-WQRAFT1.REI", "-RAFT1.T"},                           // an empty file: no project name
      {"..\\up", "-WQRAFT1.REI", "-RAFT1.T"},                     // a path is no project name
      {"C:X", "-WQRAFT1.REI", "-RAFT1.T"},
      {"a/b", "-WQRAFT1.REI", "-RAFT1.T"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Without this reset the names left by the previous case could satisfy the checks of this one.
    qmtest::reset_module_and_host();
    work_fnm(c.line);
    int32_t choice = -1;
    qm::INIT_QUILLMAR_DATA(choice);
    EXPECT_EQ(name_of(qm::CFILENAMES.slab_data), c.data);
    EXPECT_EQ(qm::CFILENAMES.slab_data.length, static_cast<int32_t>(std::strlen(c.data)));
    EXPECT_EQ(name_of(qm::CFILENAMES.slab_drawing), c.drawing);
    // The name is followed by a NUL and then by blanks: "A-WQRAFT1.REI" has 13 characters, so
    // text[13] is the NUL and text[14] a blank. The length does not count the NUL.
    EXPECT_EQ(qm::CFILENAMES.slab_data.text[qm::CFILENAMES.slab_data.length], '\0');
    EXPECT_EQ(qm::CFILENAMES.slab_data.text[qm::CFILENAMES.slab_data.length + 1], ' ');
  }
  EXPECT_EQ(transcript_.count("不能作为文件名"), 3u);
}

TEST_F(SlabSession, AProjectNameTooLongForTheFileNamesIsRefused) {
  struct Case {
    size_t length;
    // The suffix "-WQRAFT1.REI" adds 12 characters, so the longest project name kept, 239, makes a
    // data file name of 251. A refused name is dropped whole, not shortened.
    bool kept;
  } cases[] = {{239, true}, {240, false}, {255, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    qmtest::reset_module_and_host();
    // Cleared for each case, or the message for 240 would also satisfy the check for 255.
    transcript_.clear();
    const std::string project(c.length, 'P');
    work_fnm(project);
    int32_t choice = -1;
    qm::INIT_QUILLMAR_DATA(choice);
    const std::string data = (c.kept ? project : std::string()) + "-WQRAFT1.REI";
    EXPECT_EQ(name_of(qm::CFILENAMES.slab_data), data);
    EXPECT_EQ(name_of(qm::CFILENAMES.slab_drawing), (c.kept ? project : std::string()) + "-RAFT1.T");
    EXPECT_EQ(transcript_.contains("工程名过长"), !c.kept);
  }
}

TEST_F(SlabSession, MissingWorkFileGivesTheHyphenNames) {
  int32_t choice = -1;
  qm::INIT_QUILLMAR_DATA(choice);
  EXPECT_EQ(name_of(qm::CFILENAMES.slab_data), "-WQRAFT1.REI");
  EXPECT_EQ(qm::CFILENAMES.project.length, 0);
  EXPECT_EQ(choice, qm::kChoiceNewFile);
}

TEST_F(SlabSession, DrawingScaleBelowOneBecomesAHundredInAllThreePlaces) {
  // 1.0 is the boundary and stays as it is; 0.5 becomes 100. The values are copied, not computed,
  // so exact comparison of floats is sound.
  for (float scale : {0.5f, 1.0f, 250.0f}) {
    qmtest::reset_module_and_host();
    qmp::CPAPERPARA.drawing_scale = scale;
    int32_t choice = -1;
    qm::INIT_QUILLMAR_DATA(choice);
    float expected = scale < 1.0f ? 100.0f : scale;
    EXPECT_EQ(qmp::CPAPERPARA.drawing_scale, expected);
    EXPECT_EQ(qm::CWQDAT.drawing_scale, expected);
    EXPECT_EQ(qm::CLAYREIN.drawing_scale, expected);
  }
}

TEST_F(SlabSession, ANewSlabDeletesTheOldScheduleAndDataFiles) {
  work_fnm("A");
  // A relative path lands in the project folder because the fixture has made that the current
  // directory.
  std::ofstream("Quillmar.TAB") << "old";
  std::ofstream("A-WQRAFT1.REI") << "old";
  answer({"ok", "choice=1"});  // the old file exists, so the choice comes preset to it
  int32_t choice = -1;
  qm::INIT_QUILLMAR_DATA(choice);
  EXPECT_EQ(choice, qm::kChoiceNewFile);
  EXPECT_FALSE(exists("Quillmar.TAB"));
  EXPECT_FALSE(exists("A-WQRAFT1.REI"));
  EXPECT_TRUE(transcript_.contains("figure copied: HOSTPLAN.T -> A-RAFT1.T"));
}

TEST_F(SlabSession, EscKeepsThePresetChoice) {
  work_fnm("A");
  // The content is deliberately no slab file, so keeping the old-file choice also takes start-up
  // through a failed read.
  std::ofstream("A-WQRAFT1.REI") << "not a slab file";
  answer({"esc", "choice=1"});  // the dialog has no Cancel button; Esc closes it
  int32_t choice = -1;
  qm::INIT_QUILLMAR_DATA(choice);
  EXPECT_EQ(choice, qm::kChoiceOldFile);
  EXPECT_TRUE(exists("A-WQRAFT1.REI")) << "reading a damaged file must not delete it";
}

TEST_F(SlabSession, TheLapTableFollowsTheSlabsOwnSeismicClass) {
  // Set to a known value before start-up, which has to replace it with the slab's own class before
  // it derives the lap table.
  qm::CREINPARA.seismic_class = 0;
  int32_t choice = -1;
  qm::INIT_QUILLMAR_DATA(choice);
  ASSERT_EQ(qm::CREINPARA.seismic_class, qm::CWQDAT.seismic_class);
  // A copy by value is needed here, since the refill below writes into the same global block.
  qm::LapParaBlock derived = qm::CLAPPARA;
  qm::fill_all_lap_layers();  // with the class the slab has now
  EXPECT_EQ(std::memcmp(derived.lap, qm::CLAPPARA.lap, sizeof derived.lap), 0);
}

TEST_F(SlabSession, AModelOverItsLimitsStartsNothingAndTheShutDownWritesNothing) {
  auto builder = qmtest::small_raft_model();
  // Enough nodes to put the model over its limit; the rest of it is the ordinary small raft.
  builder.m.nodes.resize(8001);
  builder.write(project_ / "wqdat.wq");
  work_fnm("A");
  int32_t choice = -1;
  qm::INIT_QUILLMAR_DATA(choice);
  EXPECT_EQ(choice, qm::kChoiceFailed);
  EXPECT_FALSE(qm::slab_started());
  EXPECT_EQ(qm::CFILENAMES.slab_data.length, 0);
  transcript_.clear();
  qm::QUILLMAR_EXIT(choice);
  EXPECT_FALSE(transcript_.contains("不存数据")) << "no save question without a slab";
  // The hyphen name is checked too, because a save with an empty project name would go there.
  EXPECT_FALSE(exists("-WQRAFT1.REI"));
  EXPECT_FALSE(exists("A-WQRAFT1.REI"));
}

TEST_F(SlabSession, AfterAFailedStartUpPagesCommandsAndTheShutDownKeepTheHostFigureAndWriteNothing) {
  auto builder = qmtest::small_raft_model();
  builder.m.nodes.resize(8001);
  builder.write(project_ / "wqdat.wq");
  work_fnm("A");
  event(1);
  ASSERT_FALSE(qm::slab_started());
  // Taken after the failed start and before the pages, so the comparison at the end covers pages,
  // command and shut-down together.
  const int32_t host = qmp::headless_graphics().current_figure_id();
  const std::string host_name = qmp::headless_graphics().current_figure().name;
  transcript_.clear();
  for (const char* page : {"ID_QUILLMAR_NET", "ID_QUILLMAR_UPREIN", "ID_QUILLMAR_TOTALREIN"}) {
    event(12, page, 1);
    event(12, page, 0);
  }
  int32_t restore = 1;
  qm::EXIT_LOOK_OPENGL(restore);
  int32_t n = 5;
  qm::RAFTCMD("BAKUP", n);  // nothing to write under: no slab file names
  event(4);
  // Lists what may be in the folder instead of what may not, so a file written under an unexpected
  // name is caught as well.
  for (const auto& entry : std::filesystem::directory_iterator(project_.path())) {
    const std::string file = entry.path().filename().string();
    EXPECT_TRUE(file == "WORK.FNM" || file == "wqdat.wq") << file << " was written";
  }
  EXPECT_FALSE(transcript_.contains("figure copied"));
  EXPECT_FALSE(transcript_.contains("figure opened"));
  EXPECT_EQ(qmp::headless_graphics().current_figure_id(), host);
  EXPECT_EQ(qmp::headless_graphics().current_figure().name, host_name);
  // Guards the comparison above, which two empty names would also pass.
  EXPECT_FALSE(host_name.empty());
}

TEST_F(SlabSession, WorkingDrawingReplacesTheHostFigureOnlyWhenPageSixWasLast) {
  struct Case {
    const char* last_page;
    bool enter_only;
    const char* exit_answer;  // the save dialog's answer
    bool copied_back;
  } cases[] = {
      {"ID_QUILLMAR_TOTALREIN", false, "ok", true},   // page 6 entered and left
      {"ID_QUILLMAR_TOTALREIN", true, "ok", true},    // page 6 still current
      {"ID_QUILLMAR_UPREIN", false, "ok", false},
      {"ID_QUILLMAR_TOTALREIN", false, "choice=1", false},  // not saved
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.last_page) + (c.enter_only ? " entered" : " left") + " " + c.exit_answer);
    qmtest::reset_module_and_host();
    work_fnm("A");
    event(1);
    event(12, c.last_page, 1);
    if (!c.enter_only) event(12, c.last_page, 0);
    // Start-up and the pages log figure messages of their own; from here on the transcript holds
    // what the shut-down does.
    transcript_.clear();
    if (std::string(c.exit_answer) == "ok") answer({"ok"});
    else answer({"ok", c.exit_answer});
    event(4);
    EXPECT_EQ(transcript_.contains("figure copied: A-RAFT1.T -> HOSTPLAN.T"), c.copied_back);
    EXPECT_TRUE(transcript_.contains("figure opened: HOSTPLAN.T"));
    EXPECT_EQ(exists("A-WQRAFT1.REI"), std::string(c.exit_answer) == "ok");
    // A data file left behind would make the next case start with an old slab to choose.
    std::filesystem::remove(project_ / "A-WQRAFT1.REI");
    event(2);
  }
}

TEST_F(SlabSession, OnlyAConfirmedSecondChoiceLeavesTheSlabUnsaved) {
  struct Case {
    std::vector<std::string> answer;  // the save dialog's
    bool saved;
  } cases[] = {
      {{"ok"}, true},
      {{"esc", "choice=1"}, true},  // Esc keeps the save, whatever was clicked
      {{"ok", "choice=0"}, true},
      {{"ok", "choice=1"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.size() > 1 ? c.answer[0] + " " + c.answer[1] : c.answer[0]);
    qmtest::reset_module_and_host();
    // Removed before start-up, so the file found at the end can only be the one this case saved.
    std::filesystem::remove(project_ / "A-WQRAFT1.REI");
    work_fnm("A");
    event(1);
    answer(c.answer);
    int32_t choice = -1;
    qm::QUILLMAR_EXIT(choice);
    // If the dialog did not open, the slab could still be saved and the other checks pass; the
    // unused answer would give that away.
    EXPECT_TRUE(qmp::ScriptQueue::instance().empty()) << "the save dialog took the answer";
    EXPECT_EQ(choice, c.saved ? 0 : 1);
    EXPECT_EQ(exists("A-WQRAFT1.REI"), c.saved);
    EXPECT_TRUE(transcript_.contains("figure opened: HOSTPLAN.T"));
  }
}

TEST_F(SlabSession, TheShutDownClosesAnEnteredPageWithoutItsLeaveRoutine) {
  work_fnm("A");
  event(1);
  event(12, "ID_QUILLMAR_UPREIN", 1);
  const int32_t one_row = 1;
  // Gives the entered page an open viewer, so the shut-down has a window to close.
  qm::SHOW_REINTABLE_WND(one_row, nullptr);
  transcript_.clear();
  answer({"ok"});
  event(4);
  // The page number survives the shut-down; what is cleared is the flag that says the page is
  // entered.
  EXPECT_EQ(qm::CNETDATA.current_page, qm::kPageTopBars);
  EXPECT_EQ(qm::CNETDATA.page_enter_flag, 0);
  EXPECT_FALSE(transcript_.contains("reached DEL_REINTABLE")) << "the page's leave routine does not run";
  EXPECT_FALSE(qm::reintable_viewer_exists()) << "the viewer is closed";
  EXPECT_TRUE(transcript_.contains("destroyed"));
  EXPECT_TRUE(exists("A-WQRAFT1.REI"));
}

TEST_F(SlabSession, EnteringTheWorkingDrawingFirstTimeStoresZeroScopes) {
  event(1);
  // Planted values that differ from zero, so the zeros below must come from entering the page.
  qm::CWORKDRAW.scope_words[0] = -1;
  qm::CWORKDRAW.scope_words[1] = -1;
  event(12, "ID_QUILLMAR_TOTALREIN", 1);
  EXPECT_EQ(qm::CWORKDRAW.scope_words[0], 0);
  EXPECT_EQ(qm::CWORKDRAW.scope_words[1], 0);
  EXPECT_EQ(qm::CLAYREIN.picked_bar_count, 0);
  // The net layer is off while the working drawing is the current page, and leaving the page turns
  // it on again.
  EXPECT_FALSE(qmp::headless_graphics().layer_on(qm::CLAYREIN.net_layer));
  event(12, "ID_QUILLMAR_TOTALREIN", 0);
  EXPECT_TRUE(qmp::headless_graphics().layer_on(qm::CLAYREIN.net_layer));
}

}  // namespace
