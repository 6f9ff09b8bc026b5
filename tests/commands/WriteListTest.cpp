// W as the sysop meets it: the question on row 25, what each answer does to
// FILES.BBS and to `modified`, and what row 25 shows afterwards. How the list
// is written is the core's (tests/filelist/WriteListFileTest.cpp).
#include "commands/WriteList.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "commands/LoadArea.h"
#include "filelist/WriteListFile.h"
#include "fixture/FixtureBuilder.h"
#include "screen/BottomLine.h"
#include "screen/Layout.h"
#include "screen/ListView.h"
#include "support/CommandFixture.h"
#include "support/ScreenAssertions.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kQuestion =
    "This will DELETE killed files and update FILES.BBS, Are you sure? ";

// An area on disk whose list in memory has been changed.
class WriteListTest : public testing::CommandFixture {
 protected:
  WriteListTest() {
    fixture::writeFilesBbs(area.path(), {"A.ZIP old"});
    setList({"F|A.ZIP|new"}, area.dirText());
    ctx.list.modified = true;
  }

  void write(std::string_view keys) {
    keyboard.type(keys);
    WriteList(ctx);
  }
  std::string listBytes() const { return fixture::readBytes(area.path() / "FILES.BBS"); }

  fixture::TempDir area;
};

struct AnswerCase {
  const char* name;
  const char* keys;
  bool written;
  std::string row25;  // afterwards
  friend void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }
};

class WriteListAnswers : public WriteListTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(WriteListAnswers, WriteOrLeaveTheListAndParkTheCursor) {
  const AnswerCase& c = GetParam();
  write(c.keys);
  EXPECT_EQ(keyboard.left(), 0u) << "every key is taken, and none after the answer";
  EXPECT_EQ(listBytes(), c.written ? "A.ZIP new\r\n" : "A.ZIP old\r\n");
  EXPECT_EQ(fs::exists(area.path() / "FILES.BAK"), c.written);
  EXPECT_EQ(ctx.list.modified, !c.written);
  EXPECT_EQ(rowText(25), c.row25);
  EXPECT_EQ(console.screen().cursorRow(), 24);
  EXPECT_EQ(console.screen().cursorColumn(), 80);
}

INSTANTIATE_TEST_SUITE_P(Answers, WriteListAnswers,
                         ::testing::Values(AnswerCase{"Yes", "Y", true, ""},
                                           AnswerCase{"LowerCaseYesAfterAnotherKey", "xy", true,
                                                      ""},
                                           // Only Y and N answer: not digits, cursor keys, the scan
                                           // codes of Y and y, Alt-Y, Enter or Esc.
                                           AnswerCase{"NoAfterKeysThatAnswerNothing",
                                                      "abc19<down><0,89><0,121><a-y><enter><esc>n",
                                                      false, std::string(kQuestion) + "N"}),
                         [](const auto& param) { return std::string(param.param.name); });

// The sysop's work is kept when the disk refuses it: the list and `modified`
// stay, and row 25 says what failed, where and why, until the next key.
TEST_F(WriteListTest, AListThatCannotBeWrittenStaysModified) {
  // No scratch file can be made under the name of a directory.
  fs::create_directories(area.path() / "FILES.PYX");
  write("y");
  EXPECT_EQ(listBytes(), "A.ZIP old\r\n");
  EXPECT_TRUE(ctx.list.modified);
  EXPECT_EQ(rowText(25), bottomLineMessage("Not written",
                                           {"create", (area.path() / "FILES.PYX").string(),
                                            std::strerror(EEXIST)},
                                           kStandardLayout));
  EXPECT_TRUE(console.messageLeft());
}

// A wider screen tells the failure in the columns its bottom row has: a path
// that 80 columns shorten shows whole.
TEST_F(WriteListTest, AWiderScreenTellsTheFailureInItsOwnColumns) {
  const fs::path deep = area.path() / std::string(50, 'd') / std::string(30, 'e');
  fs::create_directories(deep / "FILES.PYX");
  fixture::writeFilesBbs(deep, {"A.ZIP old"});
  console.resize({60, 200});
  setList({"F|A.ZIP|new"}, deep.string() + "/");
  ctx.list.modified = true;
  write("y");
  const FileFailure failure{"create", (deep / "FILES.PYX").string(), std::strerror(EEXIST)};
  const std::string whole = failureMessage("Not written", failure, kWholeLine);
  ASSERT_GT(whole.size(), 79u);
  ASSERT_LT(whole.size(), 200u);
  EXPECT_EQ(rowText(60), whole);
  EXPECT_NE(bottomLineMessage("Not written", failure, kStandardLayout), whole);
}

// Another program writing the list holds its scratch list locked: W says so
// and changes nothing, the other program's scratch list included.
TEST_F(WriteListTest, AListAnotherProgramIsWritingIsLeftAlone) {
  fixture::writeBytes(area.path() / "FILES.PYX", "being written");
  const int other = ::open((area.path() / "FILES.PYX").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  write("y");
  ::close(other);
  EXPECT_EQ(rowText(25), "Not written: Another program is writing FILES.BBS");
  EXPECT_EQ(listBytes(), "A.ZIP old\r\n");
  EXPECT_EQ(fixture::readBytes(area.path() / "FILES.PYX"), "being written");
  EXPECT_TRUE(ctx.list.modified);
  // Once it has finished, W goes through.
  fs::remove(area.path() / "FILES.PYX");
  write("y");
  EXPECT_EQ(listBytes(), "A.ZIP new\r\n");
}

// Once the new list is in place, a killed file that cannot be erased does not
// make the list unwritten: row 25 says what is left, the list counts as
// written, and the entry waits on the kill stack for the next write.
TEST_F(WriteListTest, AKilledFileThatCannotBeErasedLeavesTheListWritten) {
  const auto killOne = [this] {
    fs::remove(area.path() / "FILES.BAK");
    fixture::makeFiles(area.path(), {{"GONE.ZIP", 5}});
    fixture::writeFilesBbs(area.path(), {"A.ZIP old", "GONE.ZIP killed"});
    setList({"F|A.ZIP|new", "P|GONE.ZIP|5|killed"}, area.dirText());
    // Killed as K kills it: with the file it stands for.
    ctx.list.killStack.push(ctx.list.entries, std::next(ctx.list.head()));
    ctx.list.killStack.keepHeadFile(*platform.identify(ctx.list.directory, "GONE.ZIP"));
    ctx.list.modified = true;
  };
  // The erase is the last call of a write that goes through.
  killOne();
  platform.failCall(std::nullopt);
  write("y");
  ASSERT_FALSE(fs::exists(area.path() / "GONE.ZIP"));
  const int calls = platform.calls();

  killOne();
  platform.failCall(calls, EACCES);
  write("y");
  EXPECT_EQ(listBytes(), "A.ZIP new\r\n");
  EXPECT_TRUE(fs::exists(area.path() / "GONE.ZIP"));
  EXPECT_FALSE(ctx.list.modified);
  EXPECT_EQ(ctx.list.killStack.size(), 1u);
  EXPECT_EQ(rowText(25),
            bottomLineMessage("Written, but not erased",
                              {"erase", (area.path() / "GONE.ZIP").string(), std::strerror(EACCES)},
                              kStandardLayout));

  // The next write erases it.
  platform.failCall(std::nullopt);
  write("y");
  EXPECT_FALSE(fs::exists(area.path() / "GONE.ZIP"));
  EXPECT_TRUE(ctx.list.killStack.empty());
  EXPECT_EQ(rowText(25), "");
}

constexpr std::string_view kChangedQuestion =
    "FILES.BBS was changed by another program: (O)verwrite, (A)bort? ";

// Lines another program added at the end are written with the list, after
// the last line read from FILES.BBS, and row 25 says how many.
TEST_F(WriteListTest, LinesAnotherProgramAddedAreWrittenAndCounted) {
  ctx.list.clear();
  loadArea(ctx);
  ShowListAt(console, ctx.list);
  for (const auto& [added, message] :
       {std::pair{std::string("NEW.ZIP uploaded\r\n"),
                  std::string("Written, with 1 line another program added")},
        std::pair{std::string("TWO.ZIP a\r\nTHREE.ZIP b\r\n"),
                  std::string("Written, with 2 lines another program added")}}) {
    const std::string before = listBytes();
    fixture::appendBytes(area.path() / "FILES.BBS", added);
    FileEntry& first = ctx.list.entries.front();
    first.setDescription(std::string(first.description()) + "+");
    ctx.list.modified = true;
    write("y");
    EXPECT_EQ(rowText(25), message);
    EXPECT_TRUE(console.messageLeft());
    EXPECT_FALSE(ctx.list.modified);
    EXPECT_TRUE(listBytes().ends_with(added)) << listBytes();
    EXPECT_EQ(fixture::readBytes(area.path() / "FILES.BAK"), before + added);
    EXPECT_EQ(consistency(), "");
    settleWrittenList(ctx.platform, ctx.list);  // as the command loop does after the screen
  }
  EXPECT_EQ(describe(), (std::vector<std::string>{
                            "F|A.ZIP|old++", "F|NEW.ZIP|uploaded", "F|TWO.ZIP|a", "F|THREE.ZIP|b",
                            "O|FILES.BBS|" + std::to_string(listBytes().size())}));
}

// Any other change is asked about: Abort leaves everything as it is, and
// row 25 says why; Overwrite writes the sysop's list over it, the other
// program's kept as FILES.BAK. Other keys answer nothing.
TEST_F(WriteListTest, AnotherChangeIsAskedAbout) {
  fixture::writeFilesBbs(area.path(), {"A.ZIP edited elsewhere"});
  const std::size_t first = keyboard.snapshots.size();
  write("yxyn<enter>a");
  EXPECT_EQ(testing::TrimmedRow(seen(first, 1), 25) + " ", kChangedQuestion);
  EXPECT_EQ(rowText(25), "Not written: FILES.BBS was changed by another program");
  EXPECT_EQ(keyboard.left(), 0u);
  EXPECT_TRUE(ctx.list.modified);
  EXPECT_EQ(listBytes(), "A.ZIP edited elsewhere\r\n");
  EXPECT_FALSE(fs::exists(area.path() / "FILES.BAK"));

  write("yo");
  EXPECT_EQ(rowText(25), "");
  EXPECT_FALSE(ctx.list.modified);
  EXPECT_EQ(listBytes(), "A.ZIP new\r\n");
  EXPECT_EQ(fixture::readBytes(area.path() / "FILES.BAK"), "A.ZIP edited elsewhere\r\n");
}

TEST_F(WriteListTest, ARemovedListIsAskedAboutAndOverwriteMakesItAgain) {
  fs::remove(area.path() / "FILES.BBS");
  write("yo");
  EXPECT_FALSE(ctx.list.modified);
  EXPECT_EQ(listBytes(), "A.ZIP new\r\n");
}

}  // namespace
}  // namespace pyx

namespace pyx {
namespace {

// Quitting or leaving the area after the disk refused the list keeps the
// sysop where he is, with his work: a second failure says so again.
struct LeaveCase {
  const char* name;
  const char* keys;
  friend void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }
};

class LeavingAfterAFailedWrite : public WriteListTest,
                                 public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingAfterAFailedWrite, StaysWithTheChanges) {
  fs::create_directories(area.path() / "FILES.PYX");
  EXPECT_NO_THROW(run(GetParam().keys)) << "the program goes on";
  EXPECT_TRUE(ctx.list.modified);
  EXPECT_EQ(ctx.list.areaPath, area.dirText());
  EXPECT_EQ(describe(), std::vector<std::string>{"F|A.ZIP|new"});
  EXPECT_TRUE(rowText(25).starts_with("Not written: ")) << rowText(25);
}

// After the sysop would not write over another program's change, likewise.
TEST_P(LeavingAfterAFailedWrite, StaysWithTheChangesAfterOverwriteIsAborted) {
  fixture::writeFilesBbs(area.path(), {"A.ZIP edited elsewhere"});
  EXPECT_NO_THROW(run(std::string(GetParam().keys) + "a")) << "the program goes on";
  EXPECT_TRUE(ctx.list.modified);
  EXPECT_EQ(describe(), std::vector<std::string>{"F|A.ZIP|new"});
  EXPECT_EQ(rowText(25), "Not written: FILES.BBS was changed by another program");
  EXPECT_EQ(listBytes(), "A.ZIP edited elsewhere\r\n");
  EXPECT_FALSE(fs::exists(area.path() / "FILES.BAK"));
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingAfterAFailedWrite,
                         ::testing::Values(LeaveCase{"Q", "qyy"}, LeaveCase{"CtrlQ", "<c-q>y"},
                                           LeaveCase{"N", "ny"}, LeaveCase{"Key255", "<255>y"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pyx
