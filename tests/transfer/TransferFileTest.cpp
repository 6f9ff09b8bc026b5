// One file put into another area: the progress rows, the overwrite screen,
// renames and copies, and everything that is refused or fails.
#include "transfer/TransferFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "platform/NamedFile.h"
#include "screen/Banner.h"
#include "screen/BottomLine.h"
#include "screen/Layout.h"
#include "support/Failures.h"
#include "support/TransferFixture.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

using testing::isFailureMessage;
using Names = std::vector<std::string>;

// Shown as 03/02/94 on the overwrite screen, month first.
constexpr DateTime kFooDate{1994, 3, 2, 10, 20, 30};

// Tells a rename from a copy: a rename within one file system keeps the inode, while a copy made
// beside the source has another. If stat fails, the test is marked as failed and 0 is returned.
ino_t inodeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_ino;
}

// Whether a file cannot be made in the directory (tried for real).
bool cannotCreateIn(const std::string& dir) {
  // A directory that is not there proves nothing about write permission, so it does not count.
  if (::access(dir.c_str(), F_OK) != 0) return false;
  // The directory must end in a slash, or the probe would be made beside it instead of inside.
  const std::string probe = dir + ".pyx-probe";
  // O_EXCL refuses a name already in use, so the file unlinked afterwards is one that this call
  // made.
  const int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
  if (fd < 0) return true;
  ::close(fd);
  ::unlink(probe.c_str());
  return false;
}

// Starts with FOO.ZIP of 3,000 bytes in C:\AREA\, listed and loaded. The tests call TransferFile
// through transfer() and then look at the outcome, the screen and the directories.
class TransferFileTest : public testing::TransferFixture {
 protected:
  // The file and its list have to be on disk before load() reads the area, as foo() takes the
  // first loaded entry.
  void SetUp() override {
    fixture::makeFile(area(), {"FOO.ZIP", 3000, kFooDate});
    fixture::writeFilesBbs(area(), {"FOO.ZIP       The foo archive"});
    load();
  }
  // Comes from the list in memory, which the tests do not reload after a transfer, so it still
  // names FOO.ZIP once the file has been moved away.
  const FileEntry& foo() { return ctx.list.entries.front(); }
  // The keys are queued before the call because the overwrite question is asked and answered
  // inside it. Without keys the test expects no question.
  TransferOutcome transfer(const char* targetDir, TransferMode mode, std::string_view keys = "") {
    keyboard.type(keys);
    return TransferFile(console, platform, ctx.list.directory, foo(), open(targetDir), mode);
  }
  // The file must exist under the path given, since neither lookup is checked before its result is
  // used.
  DosStamp stampOf(const std::string& path) {
    const auto file = namedFileOf(platform, path);
    return platform.findFile(file->directory, file->name).value().stamp;
  }
};

TEST_F(TransferFileTest, ACopyShowsItsRowsAndKeepsTheSourceAndItsDate) {
  const TransferOutcome outcome = transfer("C:\\OTHER\\", TransferMode::Copy);
  EXPECT_TRUE(outcome.done);
  EXPECT_EQ(outcome.message, "");
  // The word has 7 letters but starts in column 36, the place for 8 characters (40 - 4), so it is
  // centred together with a blank behind it. The source path has 15 characters and starts at 40 -
  // 7 = 33, after 32 blanks.
  EXPECT_EQ(rowText(22), std::string(35, ' ') + "Copying");
  EXPECT_EQ(rowText(23), std::string(32, ' ') + "C:\\AREA\\FOO.ZIP");
  EXPECT_EQ(rowText(24), std::string(38, ' ') + "to");
  EXPECT_EQ(rowText(25), std::string(31, ' ') + "C:\\OTHER\\FOO.ZIP");
  EXPECT_EQ(fixture::readBytes(other() / "FOO.ZIP"), fixture::readBytes(area() / "FOO.ZIP"));
  EXPECT_EQ(stampOf("C:\\OTHER\\FOO.ZIP"), stampOf("C:\\AREA\\FOO.ZIP"));
  // No FILES.BBS appears either: TransferFile moves or copies the file alone, and the target's
  // list is a separate step.
  EXPECT_EQ(namesIn(other()), Names{"FOO.ZIP"});
}

TEST_F(TransferFileTest, AMoveOnTheDriveIsARenameAndOneToAnotherDriveSaysMovingWithABlank) {
  // Inode and date are taken before the move, as the source is gone afterwards.
  const ino_t inode = inodeOf(area() / "FOO.ZIP");
  const DosStamp stamp = stampOf("C:\\AREA\\FOO.ZIP");
  ASSERT_TRUE(transfer("C:\\OTHER\\", TransferMode::Move).done);
  // Read from the screen itself because rowText() of the fixture drops blanks at the end, and the
  // blank after the word is what counts here.
  EXPECT_EQ(console.screen().rowText(22).substr(36, 7), "Moving ");
  EXPECT_EQ(rowText(22), std::string(36, ' ') + "Moving");
  EXPECT_FALSE(fs::exists(area() / "FOO.ZIP"));
  EXPECT_EQ(inodeOf(other() / "FOO.ZIP"), inode);
  EXPECT_EQ(stampOf("C:\\OTHER\\FOO.ZIP"), stamp);

  // Back into the area, then to drive D: the word is "Moving " (centred with
  // its blank), and on this one file system the platform still renames.
  fs::rename(other() / "FOO.ZIP", area() / "FOO.ZIP");
  console.GotoXY(22, 1);
  // The row still shows "Moving" from the first move. Overwriting it makes sure that the word
  // found next was written by the second one.
  console.PutText(std::string(80, '#'));
  ASSERT_TRUE(transfer("D:\\FAR\\", TransferMode::Move).done);
  EXPECT_EQ(console.screen().rowText(22).substr(36, 7), "Moving ");
  // The room test treats C: and D: as two drives, but the move itself tries the rename whatever
  // the letters are, and here it works.
  EXPECT_EQ(inodeOf(far() / "FOO.ZIP"), inode);
  EXPECT_EQ(stampOf("D:\\FAR\\FOO.ZIP"), stamp);
}

// A rename cannot cross file systems, so contents and date are noted beforehand and compared with
// the copy once the source has been erased.
TEST_F(TransferFileTest, AMoveAcrossFileSystemsCopiesAndErases) {
  if (!driveE) GTEST_SKIP() << "no second file system (/dev/shm) on this machine";
  const std::string contents = fixture::readBytes(area() / "FOO.ZIP");
  const DosStamp stamp = stampOf("C:\\AREA\\FOO.ZIP");
  ASSERT_TRUE(transfer("E:\\AWAY\\", TransferMode::Move).done);
  EXPECT_FALSE(fs::exists(area() / "FOO.ZIP"));
  EXPECT_EQ(fixture::readBytes(away() / "FOO.ZIP"), contents);
  EXPECT_EQ(stampOf("E:\\AWAY\\FOO.ZIP"), stamp);
}

TEST_F(TransferFileTest, AnExistingTargetIsShownWithItsListedDescriptionBeforeTheQuestion) {
  // Differs from the source in size, date and the case of its name, so the two rows on the screen
  // cannot be mistaken for each other.
  fixture::makeFile(other(), {"foo.zip", 1234, {2001, 2, 3, 4, 5, 6}});
  fixture::writeFilesBbs(
      other(), {"FOO.ZIP   The first description", "BAR.ZIP   bar", " Also see FOO.ZIP for more"});
  // The x is no answer and is passed over; the n then declines, which ends the transfer without a
  // message.
  const TransferOutcome declined = transfer("C:\\OTHER\\", TransferMode::Copy, "xn");
  EXPECT_FALSE(declined.done);
  EXPECT_EQ(declined.message, "");
  // The screen as it stood when the last key was read, so the question is there without the
  // answer. The echoed N shows only on the live screen checked further down.
  const ScreenModel& asked = keyboard.snapshots.back();
  const auto row = [&](int r) {
    std::string text = asked.rowText(r);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased and "" comes back.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  };
  EXPECT_EQ(row(20), "") << "the screen is cleared first";
  EXPECT_EQ(asked.rowText(21), std::string(kTitleBar) + " ");
  EXPECT_EQ(asked.cell(21, 1).attribute, 0x30);
  EXPECT_EQ(row(22), " FOO.ZIP         3000 03/02/94  The foo archive");
  EXPECT_EQ(row(23), std::string(31, ' ') + "already exists as");
  // The last line that holds the name gives the text after its first blank.
  EXPECT_EQ(row(24), " foo.zip         1234 02/03/01  Also see FOO.ZIP for more");
  EXPECT_EQ(row(25), std::string(31, ' ') + "Overwrite? (Y/N)");
  EXPECT_EQ(rowText(25), std::string(31, ' ') + "Overwrite? (Y/N) N") << "the answer is echoed";
  EXPECT_EQ(fixture::readBytes(other() / "foo.zip").size(), 1234u);

  ASSERT_TRUE(transfer("C:\\OTHER\\", TransferMode::Copy, "y").done);
  // On a case-sensitive host a copy named FOO.ZIP would have been a second file beside foo.zip.
  EXPECT_EQ(namesIn(other()), (Names{"FILES.BBS", "foo.zip"})) << "replaced under its spelling";
  EXPECT_EQ(fixture::readBytes(other() / "foo.zip").size(), 3000u);
}

TEST_F(TransferFileTest, AMoveOntoAnExistingFileOnTheDriveReplacesIt) {
  fixture::makeFile(other(), {"FOO.ZIP", 10});
  // The question is asked for a move as well, and after a yes the 3,000-byte file takes the place
  // of the 10-byte one.
  ASSERT_TRUE(transfer("C:\\OTHER\\", TransferMode::Move, "y").done);
  EXPECT_FALSE(fs::exists(area() / "FOO.ZIP"));
  EXPECT_EQ(fs::file_size(other() / "FOO.ZIP"), 3000u);
}

TEST_F(TransferFileTest, NothingIsDoneAndNothingSaidWithoutASourceFile) {
  const auto before = console.screen().rowText(22);
  // An empty name, a file that is not there, and a pattern that must not be expanded although it
  // would match FOO.ZIP.
  for (const char* name : {"", "NONE.ZIP", "*.ZIP"}) {
    SCOPED_TRACE(name);
    FileEntry entry = foo();
    entry.setName(name);
    const TransferOutcome outcome = TransferFile(console, platform, ctx.list.directory, entry,
                                                 open("C:\\OTHER\\"), TransferMode::Copy);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.message, "");
  }
  // Row 22 is where "Copying" would appear, so an unchanged row shows that the transfer never
  // began.
  EXPECT_EQ(console.screen().rowText(22), before);
  EXPECT_EQ(namesIn(other()), Names{});
}

// A name that would leave the area, and an area's own list files, are
// refused with a message naming them, before anything begins: nothing is
// copied or moved, not the file above the area such a name would reach, nor
// the host file of that very name in the area, nor a list that the commit
// after it would lose.
TEST_F(TransferFileTest, NamesThatCannotBeTransferredAreRefusedNamingTheFile) {
  fixture::writeBytes(driveC.path() / "VV", "above the area");
  // On the host a backslash is an ordinary character, so this is one file inside the area whose
  // name merely looks like a path.
  fixture::writeBytes(area() / "\\..\\VV", "a hostile upload");
  fixture::writeFilesBbs(other(), {"ZED.ZIP  zed"});
  const std::string otherList = fixture::readBytes(other() / "FILES.BBS");
  // The list files really exist in the area, so their refusal cannot be the silent one given for a
  // missing source.
  fixture::writeBytes(area() / "files.bak", "old list");
  fixture::writeBytes(area() / "FILES.PYX", "a list being written");
  struct Case {
    const char* name;
    const char* why;  // after "Cannot copy NAME"
  };
  // The colon and the slash are tried as well as the backslash, and files.bak shows that the list
  // names are matched in any case.
  const std::vector<Case> cases = {
      {"\\..\\VV", ": its name leaves the area"}, {"..\\VV", ": its name leaves the area"},
      {"C:VV", ": its name leaves the area"},     {"SUB/..\\..\\VV", ": its name leaves the area"},
      {"FILES.BBS", ", an area's own list!"},     {"files.bak", ", an area's own list!"},
      {"FILES.PYX", ", an area's own list!"},
  };
  const auto before = console.screen().rowText(22);
  for (const Case& c : cases) {
    for (const TransferMode mode : {TransferMode::Copy, TransferMode::Move}) {
      SCOPED_TRACE(c.name);
      FileEntry entry = foo();
      entry.setName(c.name);
      const TransferOutcome outcome =
          TransferFile(console, platform, ctx.list.directory, entry, open("C:\\OTHER\\"), mode);
      EXPECT_FALSE(outcome.done);
      // The verb follows the mode, so a refused copy and a refused move differ in that word alone.
      EXPECT_EQ(outcome.message,
                "Cannot " + std::string(transferVerb(mode)) + " " + c.name + c.why);
    }
  }
  EXPECT_EQ(console.screen().rowText(22), before) << "refused before it begins";
  EXPECT_EQ(namesIn(other()), Names{"FILES.BBS"});
  EXPECT_EQ(fixture::readBytes(other() / "FILES.BBS"), otherList);
  EXPECT_EQ(fixture::readBytes(driveC.path() / "VV"), "above the area");
  // The source area keeps all its files too, which matters for the move, where a file taken by
  // mistake would be missing here.
  EXPECT_EQ(namesIn(area()), (Names{"FILES.BBS", "FILES.PYX", "FOO.ZIP", "\\..\\VV", "files.bak"}));
}

TEST_F(TransferFileTest, TheSourceAreaItselfIsRefusedUnderAnySpelling) {
  struct Case {
    std::string target;
    std::string message;
  };
  // The same directory under any name: the directories opened are one.
  const std::string hostPath = area().string() + "/";
  const std::vector<Case> cases = {
      {"C:\\AREA\\", "Cannot copy FOO.ZIP onto itself!"},
      {"c:/area/", "Cannot copy FOO.ZIP onto itself!"},
      {hostPath, "Cannot copy FOO.ZIP onto itself!"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.target);
    // The y is there so that, if the overwrite question did come up, it would be answered with yes
    // and the file put at risk. The refusal has to come first.
    const TransferOutcome outcome = transfer(item.target.c_str(), TransferMode::Copy, "y");
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.message, item.message);
    const TransferOutcome moved = transfer(item.target.c_str(), TransferMode::Move, "y");
    EXPECT_FALSE(moved.done);
    EXPECT_NE(moved.message.find("move FOO.ZIP"), std::string::npos) << moved.message;
    EXPECT_EQ(fs::file_size(area() / "FOO.ZIP"), 3000u);
  }
}

TEST_F(TransferFileTest, AFullDiskIsReportedAndLeavesBothAreasAsTheyWere) {
  fixture::makeFile(other(), {"FOO.ZIP", 10});
  // The limit lies below the 3,000 bytes of FOO.ZIP, so the copy breaks off after it has begun.
  platform.failCopiesAfter(1000);
  const TransferOutcome outcome = transfer("C:\\OTHER\\", TransferMode::Copy, "y");
  EXPECT_FALSE(outcome.done);
  // The message is made of what was tried, the host path of the target and the system's reason,
  // fitted to the bottom line.
  EXPECT_EQ(outcome.message, bottomLineMessage("Not copied",
                                               {"copy FOO.ZIP to", (other() / "FOO.ZIP").string(),
                                                std::strerror(ENOSPC)},
                                               kStandardLayout));
  // One partial copy was made under a name of its own and then removed. That is why the old
  // 10-byte file survives although the user had agreed to replace it.
  ASSERT_EQ(platform.partialCopies().size(), 1u);
  EXPECT_FALSE(fs::exists(platform.partialCopies().front()));
  EXPECT_EQ(namesIn(other()), Names{"FOO.ZIP"});
  EXPECT_EQ(fs::file_size(other() / "FOO.ZIP"), 10u) << "the old file stays";
  EXPECT_EQ(fs::file_size(area() / "FOO.ZIP"), 3000u);
}

TEST_F(TransferFileTest, AMoveAcrossFileSystemsOntoAFullDiskKeepsTheSource) {
  if (!driveE) GTEST_SKIP() << "no second file system (/dev/shm) on this machine";
  platform.failCopiesAfter(1000);
  const TransferOutcome outcome = transfer("E:\\AWAY\\", TransferMode::Move);
  EXPECT_FALSE(outcome.done);
  EXPECT_EQ(outcome.message, bottomLineMessage("Not moved",
                                               {"move FOO.ZIP to", (away() / "FOO.ZIP").string(),
                                                std::strerror(ENOSPC)},
                                               kStandardLayout));
  // The source is erased only after a complete copy, so a copy that fails leaves it whole.
  EXPECT_EQ(fs::file_size(area() / "FOO.ZIP"), 3000u);
  EXPECT_EQ(namesIn(away()), Names{});
}

TEST_F(TransferFileTest, ATargetThatVanishedOrCannotBeWrittenIsReported) {
  // The target is gone before the transfer starts, so both modes meet ENOENT, and neither may
  // create the directory anew.
  fs::remove_all(far());
  for (const TransferMode mode : {TransferMode::Copy, TransferMode::Move}) {
    const TransferOutcome outcome = transfer("D:\\FAR\\", mode);
    EXPECT_FALSE(outcome.done);
    EXPECT_TRUE(isFailureMessage(outcome.message,
                                 mode == TransferMode::Copy ? "Not copied" : "Not moved",
                                 std::strerror(ENOENT)));
  }
  EXPECT_FALSE(fs::exists(far()));

  // A directory this process cannot write in: one without write permission,
  // or for root (who writes anywhere) the kernel's own, where no file can be
  // made.
  fs::create_directories(other() / "locked");
  fs::permissions(other() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  std::string locked = (other() / "locked").string() + "/";
  // A plain permission check succeeds for root even on a read-only directory, so the test then
  // turns to a place where the kernel allows no new files.
  if (::access(locked.c_str(), W_OK) == 0) locked = "/sys/kernel/";
  // Permission bits alone do not settle it, so a file is really tried, and the test is skipped if
  // one can be made after all.
  if (!cannotCreateIn(locked)) GTEST_SKIP() << "no directory here that this process cannot write";
  for (const TransferMode mode : {TransferMode::Copy, TransferMode::Move}) {
    const TransferOutcome outcome = transfer(locked.c_str(), mode);
    EXPECT_FALSE(outcome.done);
    // Only the start is compared, because the system's reason depends on which of the two
    // directories is used.
    EXPECT_TRUE(
        outcome.message.starts_with(mode == TransferMode::Copy ? "Not copied: " : "Not moved: "))
        << outcome.message;
    EXPECT_EQ(fs::file_size(area() / "FOO.ZIP"), 3000u);
  }
}

}  // namespace
}  // namespace pyx
