// The unit table: open by status, close with keep or delete, inquire, delete, and names written
// the host's way (either separator, any case for a file that exists).
#include <gtest/gtest.h>

#include <fstream>

#include "fixtures/test_paths.h"
#include "platform/host/encoding.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"

namespace {
namespace rio = qmp::recio;

// Checks the table that ties unit numbers to files: what opening gives for the different statuses,
// what closing and deleting leave on disk, what inquire reports, and how a written name finds its
// file. The fixture makes a scratch directory current, so bare names land there, and make_file
// places files without going through recio. Connections outlive a test body, so TearDown closes
// them before cwd and dir are destroyed.
class RecioUnits : public ::testing::Test {
 protected:
  qmtest::ScratchDir dir;
  qmtest::CurrentDir cwd{dir.path()};
  void TearDown() override { rio::close_all(); }
  void make_file(const std::string& name, const std::string& content) { std::ofstream(dir / name) << content; }
};

// The rows run in order in one directory and build on each other. OLD.TXT must still be there for
// New to be refused, and Replace empties it only near the end, which the size check after the loop
// relies on.
TEST_F(RecioUnits, OpenAnswersEachStatusAsFortranDoes) {
  make_file("OLD.TXT", "x\n");
  struct Case {
    const char* name;
    rio::FileStatus status;
    int expected;
  } cases[] = {
      {"OLD.TXT", rio::FileStatus::Old, rio::kOk},
      {"MISSING.TXT", rio::FileStatus::Old, rio::kNotFound},
      {"OLD.TXT", rio::FileStatus::New, rio::kAlreadyExists},
      {"FRESH.TXT", rio::FileStatus::New, rio::kOk},
      {"OLD.TXT", rio::FileStatus::Unknown, rio::kOk},
      {"OTHER.TXT", rio::FileStatus::Unknown, rio::kOk},
      {"OLD.TXT", rio::FileStatus::Replace, rio::kOk},
      {"ignored", rio::FileStatus::Scratch, rio::kOk},
      {"   ", rio::FileStatus::Unknown, rio::kBadRequest},
  };
  for (const auto& c : cases) {
    rio::OpenSpec spec;
    spec.status = c.status;
    EXPECT_EQ(rio::open(10, c.name, spec), c.expected) << c.name << " status " << static_cast<int>(c.status);
    // Closing frees unit 10 for the next row. It also succeeds after a refused open, because
    // closing an unconnected unit is no error.
    EXPECT_EQ(rio::close(10), rio::kOk);
  }
  EXPECT_TRUE(rio::exists("FRESH.TXT"));
  EXPECT_EQ(rio::file_size("OLD.TXT"), 0) << "replace empties the file";
}

// Unit 11 stays connected to A.TXT throughout, and the refusals of B.TXT, a.txt and the removal
// depend on that.
TEST_F(RecioUnits, AUnitOrAFileIsConnectedOnceOnly) {
  rio::OpenSpec spec;
  ASSERT_EQ(rio::open(11, "A.TXT", spec), rio::kOk);
  EXPECT_EQ(rio::open(11, "B.TXT", spec), rio::kUnitInUse);
  EXPECT_EQ(rio::open(12, "a.txt", spec), rio::kFileInUse) << "the same file whatever the case";
  EXPECT_EQ(rio::remove_file("A.TXT"), rio::kFileInUse);
  EXPECT_EQ(rio::open(-3, "C.TXT", spec), rio::kBadRequest);
  EXPECT_EQ(rio::close(99), rio::kOk) << "closing an unconnected unit does nothing";
}

TEST_F(RecioUnits, InquireTellsExistenceConnectionUnitAndSize) {
  make_file("Data.Bin", "12345");
  auto before = rio::inquire("DATA.BIN");
  EXPECT_TRUE(before.exists);
  EXPECT_FALSE(before.opened);
  EXPECT_EQ(before.size, 5);
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Old;
  // Trailing blanks are not part of the name, and the match with Data.Bin ignores case.
  ASSERT_EQ(rio::open(914, "data.bin  ", spec), rio::kOk);
  auto during = rio::inquire("DATA.BIN");
  EXPECT_TRUE(during.opened);
  EXPECT_EQ(during.unit, 914);
  EXPECT_TRUE(rio::inquire_unit(914).opened);
  EXPECT_FALSE(rio::inquire_unit(915).opened);
  auto missing = rio::inquire("NOPE.BIN");
  EXPECT_FALSE(missing.exists);
  // A missing file has size -1, which keeps it apart from an empty one with size 0.
  EXPECT_EQ(missing.size, -1);
  EXPECT_EQ(rio::file_size("NOPE.BIN"), -1);
}

TEST_F(RecioUnits, NamesTakeEitherSeparatorAndAnyCaseOfAnExistingFile) {
  std::filesystem::create_directories(dir / "Proj" / "Sub");
  make_file("Proj/Sub/WORK.FNM", "P1\n");
  std::string absolute = dir.path().string() + "\\proj\\SUB\\work.fnm";
  struct Case {
    // A std::string, not a char pointer, because one row carries a null inside the name: 17
    // characters of path, the null and three blanks make the 21 given there. The name ends at the
    // null.
    std::string name;
    bool found;
  } cases[] = {
      {"Proj\\Sub\\WORK.FNM", true},
      {"proj/sub/Work.Fnm", true},
      {"PROJ\\SUB\\WORK.FNM", true},
      {absolute, true},
      {std::string("Proj/Sub/WORK.FNM\0   ", 21), true},
      {"Proj/Sub/WORK.FNX", false},
      {"Other/WORK.FNM", false},
  };
  for (const auto& c : cases) EXPECT_EQ(rio::exists(c.name), c.found) << c.name;
  // The answer takes the spelling found on disk, not the one asked for.
  EXPECT_EQ(rio::resolve_name("proj/sub/work.fnm"), std::filesystem::path("Proj/Sub/WORK.FNM"));
  // Parts are matched one by one: proj exists and becomes Proj, while New.Txt does not and keeps
  // its own spelling.
  EXPECT_EQ(rio::resolve_name("proj\\New.Txt"), std::filesystem::path("Proj/New.Txt")) << "new names as given";
}

TEST_F(RecioUnits, AGbkNameIsAReadableFileNameOnDisk) {
  std::string gbk = qmp::utf8_to_gbk("项目-WQRAFT1.REI");
  // If the conversion left the bytes as they were, the checks below would prove nothing about GBK
  // names.
  ASSERT_NE(gbk, "项目-WQRAFT1.REI");
  rio::OpenSpec spec;
  spec.form = rio::Form::Unformatted;
  ASSERT_EQ(rio::open(13, gbk, spec), rio::kOk);
  rio::close(13);
  EXPECT_TRUE(std::filesystem::exists(dir / "项目-WQRAFT1.REI"));
  // Case is ignored for the Latin letters of a GBK name too.
  EXPECT_TRUE(rio::exists(qmp::utf8_to_gbk("项目-wqraft1.rei")));
}

TEST_F(RecioUnits, CloseWithDeleteRemovesTheFileAndTheTranscriptSaysSo) {
  qmp::TranscriptCapture transcript;
  make_file("Quillmar.TAB", "x");
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Old;
  spec.form = rio::Form::Unformatted;
  ASSERT_EQ(rio::open(20, "QUILLMAR.TAB", spec), rio::kOk);
  EXPECT_EQ(rio::close(20, rio::Disposition::Delete), rio::kOk);
  EXPECT_FALSE(rio::exists("Quillmar.TAB"));
  // The transcript gives the name as it was passed to open, not the Quillmar.TAB of the disk.
  EXPECT_TRUE(transcript.contains("file deleted: QUILLMAR.TAB"));

  // spec is used again, so both the status and the form have to be set back for a text file that
  // does not exist yet.
  spec.status = rio::FileStatus::Unknown;
  spec.form = rio::Form::Formatted;
  ASSERT_EQ(rio::open(21, "CRACK.PRT", spec), rio::kOk);
  ASSERT_EQ(rio::write_line(21, "x"), rio::kOk);
  ASSERT_EQ(rio::close(21), rio::kOk);
  EXPECT_TRUE(transcript.contains("file written: CRACK.PRT"));

  make_file("EF_DATA.ef", "y");
  EXPECT_EQ(rio::remove_file("ef_data.EF"), rio::kOk);
  // The first removal found EF_DATA.ef despite the different case; with the file gone, the same
  // call reports kNotFound.
  EXPECT_EQ(rio::remove_file("ef_data.EF"), rio::kNotFound);
}

TEST_F(RecioUnits, AScratchFileLeavesNothingBehind) {
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Scratch;
  spec.form = rio::Form::Unformatted;
  ASSERT_EQ(rio::open(30, "", spec), rio::kOk);
  // The path has to be taken while the unit is connected, since the check after close needs it and
  // the open was given an empty name.
  auto path = rio::inquire_unit(30).path;
  std::int32_t v = 7;
  ASSERT_EQ(rio::write_record(30, {rio::from(v)}), rio::kOk);
  EXPECT_TRUE(std::filesystem::exists(path));
  rio::close(30);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(RecioUnits, OperationsOnTheWrongKindOfUnitAreRefused) {
  rio::OpenSpec text;
  ASSERT_EQ(rio::open(40, "T.TXT", text), rio::kOk);
  rio::OpenSpec direct;
  direct.form = rio::Form::Binary;
  direct.access = rio::Access::Direct;
  // Four bytes match the 32-bit value used below, so the refusals come from the kind of unit or
  // the record number, not from a length that does not fit.
  direct.record_length = 4;
  ASSERT_EQ(rio::open(41, "D.BIN", direct), rio::kOk);
  std::int32_t v = 1;
  std::string line;
  EXPECT_EQ(rio::write_record(40, {rio::from(v)}), rio::kBadRequest);
  EXPECT_EQ(rio::read_direct(40, 1, {rio::into(v)}), rio::kBadRequest);
  EXPECT_EQ(rio::write_line(41, "x"), rio::kBadRequest);
  EXPECT_EQ(rio::read_line(41, line), rio::kBadRequest);
  // Direct records are numbered from 1, so 0 is refused even on the right kind of unit.
  EXPECT_EQ(rio::read_direct(41, 0, {rio::into(v)}), rio::kBadRequest);
  EXPECT_EQ(rio::write_line(42, "x"), rio::kNotConnected);
  direct.record_length = 0;
  EXPECT_EQ(rio::open(43, "E.BIN", direct), rio::kBadRequest);
  rio::OpenSpec read_only;
  read_only.action = rio::Action::Read;
  read_only.status = rio::FileStatus::Old;
  // Unit 40 must be released before it can be opened again. Status Old succeeds because the first
  // open created T.TXT.
  rio::close(40);
  ASSERT_EQ(rio::open(40, "T.TXT", read_only), rio::kOk);
  EXPECT_EQ(rio::write_line(40, "x"), rio::kBadRequest);
}

}  // namespace
