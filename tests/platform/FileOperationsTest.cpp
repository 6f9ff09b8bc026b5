/*
 * Exercises erasing, renaming, linking, copying, moving, re-dating and syncing files on a real
 * directory tree, where DOS-style names are matched without regard to case. The fixture builds an
 * area holding one dated file and an empty second directory, then opens both through the platform
 * under test. Tests act through that platform and check the result by looking at the host
 * directly: names left, bytes, inode numbers, mode bits. An operation answers with an empty
 * optional on success and a failure otherwise, so EXPECT_TRUE on a result means that it was
 * refused. Many refusal tests also check that nothing on disk changed.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/HostCopy.h"
#include "support/Failures.h"

namespace pyx::testing {
namespace {

// The seconds are even because a DOS time counts them in steps of two; an odd value would not
// survive packing. The date is far enough back that a file written during the test cannot carry it
// by chance.
constexpr DateTime kOld{1994, 3, 2, 10, 20, 30};

// Follows symbolic links, as stat does. A failed call marks the test as failed but does not stop
// it, and the caller then gets a zeroed struct.
struct stat statOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

class FileOperations : public PlatformTest {
 protected:
  void SetUp() override {
    fixture::writeBytes(root() / "area/foo.zip", "foo contents");
    fixture::setModified(root() / "area/foo.zip", kOld);
    // The mode is set outright so that it does not depend on the umask; the copy, move and date
    // tests expect to find 0640 again.
    ASSERT_EQ(::chmod((root() / "area/foo.zip").c_str(), 0640), 0);
    // The directory has to exist on the host before it is opened below. The opened paths are
    // upper-case and the host names lower-case, so the lookup without regard to case is at work
    // from here on.
    dir("other");
    area = open("C:\\AREA\\");
    other = open("C:\\OTHER\\");
  }
  // Reads the stamp through the platform's own lookup, so any case of the name will do. Ask only
  // for files that are there: a name not found has no value to read.
  DosStamp stampOf(const Directory& directory, const char* name) {
    return platform.findFile(directory, name).value().stamp;
  }

  Directory area;
  Directory other;
};

TEST_F(FileOperations, EraseRemovesTheFileWhateverItsCase) {
  EXPECT_EQ(platform.eraseFile(area, "FOO.ZIP"), std::nullopt);
  EXPECT_FALSE(fs::exists(root() / "area/foo.zip"));
}

TEST_F(FileOperations, ANameIsInUseByAnythingThatHoldsIt) {
  dir("area/sub");
  // The target is never made, so a check that followed the link would report the name as free
  // although the directory entry exists.
  fs::create_symlink(root() / "nowhere", root() / "area/dangling");
  ASSERT_EQ(mkfifo((root() / "area/pipe").c_str(), 0600), 0);
  // The last two are paths, not plain names. Walked as a path, SUB\..\FOO.ZIP would end at the
  // existing foo.zip, so false shows that the name is not resolved that way.
  const struct {
    const char* name;
    bool inUse;
  } cases[] = {
      {"FOO.ZIP", true}, {"foo.zip", true},   {"SUB", true}, {"DANGLING", true},
      {"PIPE", true},    {"NONE.ZIP", false}, {"..", false}, {"SUB\\..\\FOO.ZIP", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform.nameInUse(area, c.name), c.inUse) << c.name;
  }
  EXPECT_FALSE(platform.nameInUse(Directory(), "FOO.ZIP"));
}

TEST_F(FileOperations, EraseOfWhatIsNotThereFailsAndNamesTheHostPath) {
  // No host spelling exists for a missing file, so the failure's path ends in the name just as it
  // was asked for.
  EXPECT_EQ(platform.eraseFile(area, "NONE.ZIP"),
            (FileFailure{"erase", (root() / "area/NONE.ZIP").string(), std::strerror(ENOENT)}));
  EXPECT_TRUE(platform.eraseFile(Directory(), "FOO.ZIP"));
  // Made in the very case that is asked for, so that the refusal comes from its being a directory
  // and not from a failed match.
  dir("area/SUB");
  EXPECT_TRUE(platform.eraseFile(area, "SUB"));
  EXPECT_TRUE(fs::is_directory(root() / "area/SUB"));
}

TEST_F(FileOperations, RenameKeepsDateAndReplacesTheTarget) {
  fixture::writeBytes(root() / "area/BAR.ZIP", "old bar");
  // Taken before the rename, since the old name can no longer be looked up afterwards.
  const DosStamp before = stampOf(area, "FOO.ZIP");
  ASSERT_EQ(platform.renameFile(area, "FOO.ZIP", "BAR.ZIP"), std::nullopt);
  EXPECT_EQ(hostNames(root() / "area"), std::vector<std::string>{"BAR.ZIP"});
  EXPECT_EQ(fixture::readBytes(root() / "area/BAR.ZIP"), "foo contents");
  EXPECT_EQ(stampOf(area, "BAR.ZIP"), before);
}

TEST_F(FileOperations, RenameCanChangeOnlyTheCase) {
  // The new name, matched without regard to case, finds the source itself. Treating that as an
  // existing target whose spelling is kept would leave foo.zip unchanged.
  ASSERT_EQ(platform.renameFile(area, "foo.zip", "FOO.ZIP"), std::nullopt);
  EXPECT_EQ(hostNames(root() / "area"), std::vector<std::string>{"FOO.ZIP"});
}

TEST_F(FileOperations, RenameOntoASecondNameOfTheFileChangesNothing) {
  // Both names now lead to one inode. POSIX rename does nothing and reports success in that case,
  // so both names must remain.
  ASSERT_EQ(::link((root() / "area/foo.zip").c_str(), (root() / "area/hard.zip").c_str()), 0);
  ASSERT_EQ(platform.renameFile(area, "FOO.ZIP", "HARD.ZIP"), std::nullopt);
  EXPECT_EQ(hostNames(root() / "area"), (std::vector<std::string>{"foo.zip", "hard.zip"}));
}

TEST_F(FileOperations, RenameOverAnotherCaseSpellingReplacesIt) {
  // FILES.PYX installed over an area's lower-case files.bbs keeps that spelling.
  fixture::writeBytes(root() / "area/files.bbs", "old list");
  fixture::writeBytes(root() / "area/FILES.PYX", "new list");
  ASSERT_EQ(platform.renameFile(area, "FILES.PYX", "FILES.BBS"), std::nullopt);
  EXPECT_EQ(hostNames(root() / "area"), (std::vector<std::string>{"files.bbs", "foo.zip"}));
  EXPECT_EQ(fixture::readBytes(root() / "area/files.bbs"), "new list");
}

TEST_F(FileOperations, FailedRenamesAreToldAndChangeNothing) {
  dir("area/SUB");
  struct Case {
    const char* from;
    const char* to;
  };
  // The last two try to leave the area with a backslash and with a slash, so neither the DOS nor
  // the host separator may be accepted in a name.
  const std::vector<Case> cases = {
      {"NONE.ZIP", "BAR.ZIP"},
      {"FOO.ZIP", "SUB"},  // over a directory
      {"FOO.ZIP", "..\\BAR.ZIP"},
      {"FOO.ZIP", "SUB/BAR.ZIP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    const auto failure = platform.renameFile(area, c.from, c.to);
    ASSERT_TRUE(failure);
    // The old name in the operation, the new one's host path after it.
    EXPECT_TRUE(failure->operation.starts_with("rename ")) << failure->operation;
    EXPECT_TRUE(failure->operation.ends_with(" to")) << failure->operation;
    EXPECT_EQ(failure->path.find(root().string()), 0u) << failure->path;
    EXPECT_FALSE(failure->reason.empty());
    // Checked within the loop, so that a case which loses the source is told under its own trace
    // and not by the next case's failure.
    EXPECT_TRUE(fs::exists(root() / "area/foo.zip"));
  }
  // The expected names stand in byte order, where upper-case letters come before lower-case ones:
  // S is 0x53, f is 0x66.
  EXPECT_EQ(hostNames(root() / "area"), (std::vector<std::string>{"SUB", "foo.zip"}));
  EXPECT_TRUE(fs::is_empty(root() / "area/SUB"));
}

TEST_F(FileOperations, LinkMakesASecondName) {
  ASSERT_EQ(platform.linkFile(area, "FOO.ZIP", "FOO.BAK"), std::nullopt);
  // One inode under both names proves a hard link; a copy would have the same bytes but an inode
  // of its own.
  EXPECT_EQ(statOf(root() / "area/foo.zip").st_ino, statOf(root() / "area/FOO.BAK").st_ino);
}

TEST_F(FileOperations, LinkRefusesAndChangesNothing) {
  fixture::writeBytes(root() / "area/files.bak", "old backup");
  struct Case {
    const char* from;
    const char* to;
  };
  // On a case-sensitive host a bare link call to FILES.BAK would succeed beside files.bak, so the
  // first refusal depends on a check that ignores case.
  const std::vector<Case> cases = {
      {"FOO.ZIP", "FILES.BAK"},  // exists in another case
      {"FOO.ZIP", "foo.zip"},    // itself
      {"NONE.ZIP", "NEW.ZIP"},
      {"FOO.ZIP", "..\\NEW.ZIP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    EXPECT_TRUE(platform.linkFile(area, c.from, c.to));
  }
  EXPECT_TRUE(platform.linkFile(Directory(), "FOO.ZIP", "NEW.ZIP"));
  EXPECT_EQ(hostNames(root() / "area"), (std::vector<std::string>{"files.bak", "foo.zip"}));
  EXPECT_EQ(fixture::readBytes(root() / "area/files.bak"), "old backup");
}

TEST_F(FileOperations, CopyKeepsContentsDateAndPermissions) {
  // The old target has 38 bytes and the source 12, so writing over it without cutting it short
  // would leave a tail that the comparison below finds.
  fixture::writeBytes(root() / "other/FOO.ZIP", "an older, longer target to be replaced");
  ASSERT_EQ(platform.copyFile(area, "FOO.ZIP", other), std::nullopt);
  EXPECT_EQ(fixture::readBytes(root() / "other/FOO.ZIP"), "foo contents");
  EXPECT_EQ(stampOf(other, "FOO.ZIP"), stampOf(area, "FOO.ZIP"));
  // The mask 07777 drops the file type but keeps the set-id and sticky bits, so an unwanted one of
  // those would show too.
  EXPECT_EQ(statOf(root() / "other/FOO.ZIP").st_mode & 07777, 0640U);
  EXPECT_EQ(fixture::readBytes(root() / "area/foo.zip"), "foo contents");
}

TEST_F(FileOperations, CopyOntoTheSourceItselfIsRefused) {
  // The second directory now holds the same inode under another path. Comparing paths would miss
  // it; only the identity of the file tells.
  ASSERT_EQ(::link((root() / "area/foo.zip").c_str(), (root() / "other/FOO.ZIP").c_str()), 0);
  for (const Directory* to : {&area, &other}) {
    SCOPED_TRACE(to->path());
    const auto reason = reasonOf(platform.copyFile(area, "FOO.ZIP", *to));
    ASSERT_TRUE(reason.has_value());
    EXPECT_NE(reason->find("same file"), std::string::npos);
    // Opening the target for truncation before noticing that it is the source would have emptied
    // this file.
    EXPECT_EQ(fixture::readBytes(root() / "area/foo.zip"), "foo contents");
  }
}

TEST_F(FileOperations, FailedCopiesGiveTheReason) {
  dir("third/FOO.ZIP");
  const Directory third = open("C:\\THIRD\\");
  struct Case {
    const char* name;
    const Directory* to;
  };
  // The cases hold pointers to the directories, so each directory must be a named object that
  // outlives the loop.
  const Directory none;
  const std::vector<Case> cases = {
      {"NONE.ZIP", &other},
      {"FOO.ZIP", &none},
      {"FOO.ZIP", &third},  // a directory of the name
      {"..", &other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto reason = reasonOf(platform.copyFile(area, c.name, *c.to));
    ASSERT_TRUE(reason.has_value());
    EXPECT_FALSE(reason->empty());
  }
  // Neither a partial target nor a scratch file may remain after the refused copies into this
  // directory.
  EXPECT_EQ(hostNames(root() / "other"), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_directory(root() / "third/FOO.ZIP"));
}

TEST_F(FileOperations, ACopyThatFailsHalfwayKeepsTheOldTarget) {
  // Reading the process's own memory from offset 0 fails with EIO after the
  // copy has begun.
  if (::access("/proc/self/mem", R_OK) != 0) GTEST_SKIP() << "no /proc/self/mem";
  fixture::writeBytes(root() / "other/mem", "the old target");
  const auto reason = reasonOf(platform.copyFile(open("/proc/self/"), "mem", other));
  ASSERT_TRUE(reason.has_value());
  // The exact reason matters: EIO shows that the copy failed while reading, and not earlier
  // because the file could not be found or opened.
  EXPECT_EQ(*reason, std::strerror(EIO));
  EXPECT_EQ(hostNames(root() / "other"), std::vector<std::string>{"mem"});
  EXPECT_EQ(fixture::readBytes(root() / "other/mem"), "the old target");
}

TEST_F(FileOperations, ACopyIsMadeUnderAScratchNameAndPutInPlaceWhenComplete) {
  fixture::writeBytes(root() / "other/FOO.ZIP", "the old target");
  const fs::path otherPath = root() / "other";
  std::vector<std::string> namesDuringCopy;
  std::string targetDuringCopy;
  bool lockedDuringCopy = false;
  const int in = ::open((root() / "area/foo.zip").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(in, 0);
  struct stat source {};
  ASSERT_EQ(::fstat(in, &source), 0);
  host::BeneathOpener opener;
  // Calls the layer below the platform in order to pass a copying function of its own. It does the
  // real copy first and then looks at the directory, at the moment when the scratch file is full
  // but not yet renamed.
  const int error = host::copyIntoDirectory(
      opener, in, source, other.descriptor(), "FOO.ZIP", [&](int from, int out) {
        const int copyError = host::copyFileData(from, out);
        // The scratch name is expected to sort before FOO.ZIP, which is why index 0 is probed
        // below; the prefix check after the copy confirms it.
        namesDuringCopy = hostNames(otherPath);
        targetDuringCopy = fixture::readBytes(otherPath / "FOO.ZIP");
        // Another descriptor of the scratch file cannot take its lock.
        const int probe = ::open((otherPath / namesDuringCopy[0]).c_str(), O_RDONLY | O_CLOEXEC);
        // An flock lock belongs to the open file description, so a second open conflicts even
        // within one process. LOCK_NB makes it fail at once where it would otherwise wait for a
        // lock this same thread holds. errno is read before close can change it.
        lockedDuringCopy = ::flock(probe, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(probe);
        return copyError;
      });
  ::close(in);
  ASSERT_EQ(error, 0);
  ASSERT_EQ(namesDuringCopy.size(), 2u);
  EXPECT_EQ(namesDuringCopy[0].rfind(host::kCopyTempPrefix, 0), 0u) << namesDuringCopy[0];
  EXPECT_TRUE(lockedDuringCopy) << "the writer holds its scratch file's lock";
  EXPECT_EQ(targetDuringCopy, "the old target") << "the target keeps its name until the end";
  EXPECT_EQ(hostNames(otherPath), std::vector<std::string>{"FOO.ZIP"});
  EXPECT_EQ(fixture::readBytes(otherPath / "FOO.ZIP"), "foo contents");
  // No search ever shows the scratch name as a file of the area.
  fixture::writeBytes(otherPath / (std::string(host::kCopyTempPrefix) + "left"), "x");
  const SearchResult listed = platform.findFiles(other, "*.*");
  EXPECT_EQ(listed.files.size(), 1u);
  EXPECT_EQ(listed.leftovers,
            std::vector<std::string>{std::string(host::kCopyTempPrefix) + "left"});
}

TEST_F(FileOperations, PseudoFilesAndOtherFileSystemsAreCopiedByReadsWhereTheKernelCannot) {
  // /proc files tell no size: the kernel's copy ends at once, reads go on.
  const std::string cmdline = fixture::readBytes("/proc/self/cmdline");
  // With an empty source, a copy that stopped at once would pass unnoticed.
  ASSERT_FALSE(cmdline.empty());
  ASSERT_EQ(platform.copyFile(open("/proc/self/"), "cmdline", other), std::nullopt);
  EXPECT_EQ(fixture::readBytes(root() / "other/cmdline"), cmdline);

  // The /proc half above has already run when a machine without a second file system skips the
  // rest.
  const auto elsewhere = fixture::tempDirOnAnotherFileSystem();
  if (!elsewhere) GTEST_SKIP() << "no second file system (/dev/shm) on this machine";
  const std::string big(std::size_t{3} << 20, 'b');
  fixture::writeBytes(root() / "area/BIG.BIN", big);
  ASSERT_EQ(platform.copyFile(area, "BIG.BIN", open(elsewhere->path().string())), std::nullopt);
  EXPECT_EQ(fixture::readBytes(elsewhere->path() / "BIG.BIN"), big);
}

TEST_F(FileOperations, ACopyTakesNoSetUserBitAndReplacesALinkInsteadOfWritingThroughIt) {
  // 06755 is set-user-ID (04000) and set-group-ID (02000) on top of 0755; the copy is expected to
  // have just 0755.
  ASSERT_EQ(::chmod((root() / "area/foo.zip").c_str(), 06755), 0);
  fixture::TempDir outside;
  fixture::writeBytes(outside.path() / "elsewhere", "not the area's");
  fs::create_symlink(outside.path() / "elsewhere", root() / "other/FOO.ZIP");
  ASSERT_EQ(platform.copyFile(area, "FOO.ZIP", other), std::nullopt);
  EXPECT_FALSE(fs::is_symlink(root() / "other/FOO.ZIP"));
  EXPECT_EQ(fixture::readBytes(root() / "other/FOO.ZIP"), "foo contents");
  EXPECT_EQ(statOf(root() / "other/FOO.ZIP").st_mode & 07777, 0755U);
  // Had the copy been written through the link, these bytes outside the area would have changed.
  EXPECT_EQ(fixture::readBytes(outside.path() / "elsewhere"), "not the area's");
}

TEST_F(FileOperations, MoveOnTheSameDriveRenames) {
  // Noted while the source still has its name. Finding the same inode at the target proves a
  // rename, as a copy would have made a new one.
  const auto inode = statOf(root() / "area/foo.zip").st_ino;
  ASSERT_EQ(platform.moveFile(area, "FOO.ZIP", other), std::nullopt);
  EXPECT_FALSE(fs::exists(root() / "area/foo.zip"));
  EXPECT_EQ(statOf(root() / "other/FOO.ZIP").st_ino, inode);
}

TEST_F(FileOperations, MoveOntoAnExistingFileReplacesIt) {
  fixture::writeBytes(root() / "other/foo.zip", "the old target");
  const DosStamp before = stampOf(area, "FOO.ZIP");
  ASSERT_EQ(platform.moveFile(area, "FOO.ZIP", other), std::nullopt);
  // The existing spelling foo.zip stays although the move asked for FOO.ZIP.
  EXPECT_EQ(hostNames(root() / "other"), std::vector<std::string>{"foo.zip"});
  EXPECT_EQ(fixture::readBytes(root() / "other/foo.zip"), "foo contents");
  EXPECT_EQ(stampOf(other, "FOO.ZIP"), before);
}

TEST_F(FileOperations, MoveBetweenHostPathsOfOneFileSystemRenames) {
  const auto inode = statOf(root() / "area/foo.zip").st_ino;
  const std::string base = root().string();
  // Host paths are given in upper-case while the directories are lower-case, so their last parts
  // too must be found without regard to case.
  ASSERT_EQ(platform.moveFile(open(base + "/AREA/"), "FOO.ZIP", open(base + "/OTHER/")),
            std::nullopt);
  EXPECT_EQ(statOf(root() / "other/FOO.ZIP").st_ino, inode);
}

TEST_F(FileOperations, MoveToAnotherDriveOfTheSameFileSystemRenames) {
  // The inode check at the end holds only if both temporary directories lie on one file system.
  fixture::TempDir second;
  DriveMap drives;
  drives.map('C', root().string());
  drives.map('D', second.path().string());
  LinuxPlatform twoDrives(drives);
  const auto inode = statOf(root() / "area/foo.zip").st_ino;
  ASSERT_EQ(twoDrives.moveFile(*twoDrives.openDirectory("C:\\AREA\\"), "FOO.ZIP",
                               *twoDrives.openDirectory("D:\\")),
            std::nullopt);
  EXPECT_FALSE(fs::exists(root() / "area/foo.zip"));
  EXPECT_EQ(statOf(second.path() / "FOO.ZIP").st_ino, inode);
}

TEST_F(FileOperations, MoveAcrossFileSystemsCopiesThenErases) {
  const auto elsewhere = fixture::tempDirOnAnotherFileSystem();
  if (!elsewhere) GTEST_SKIP() << "no second file system (/dev/shm) on this machine";
  DriveMap drives;
  drives.map('C', root().string());
  drives.map('D', elsewhere->path().string());
  LinuxPlatform twoDrives(drives);
  const auto driveD = twoDrives.openDirectory("D:\\");
  // A host rename cannot cross file systems, so the contents, date and mode checked below must all
  // have been carried over by a copy.
  ASSERT_EQ(twoDrives.moveFile(*twoDrives.openDirectory("C:\\AREA\\"), "FOO.ZIP", *driveD),
            std::nullopt);
  EXPECT_FALSE(fs::exists(root() / "area/foo.zip"));
  EXPECT_EQ(fixture::readBytes(elsewhere->path() / "FOO.ZIP"), "foo contents");
  EXPECT_EQ(twoDrives.findFile(*driveD, "FOO.ZIP")->stamp, packStamp(kOld));
  EXPECT_EQ(statOf(elsewhere->path() / "FOO.ZIP").st_mode & 07777, 0640U);
  EXPECT_EQ(hostNames(elsewhere->path()), std::vector<std::string>{"FOO.ZIP"});
}

TEST_F(FileOperations, FailedMovesLeaveTheSource) {
  dir("dirs/FOO.ZIP");
  dir("pipes");
  // A host rename would silently replace a pipe, and opening one for writing can block until a
  // reader comes, so the move has to check the target's type itself.
  ASSERT_EQ(::mkfifo((root() / "pipes/FOO.ZIP").c_str(), 0644), 0);
  const Directory none;
  const Directory dirs = open("C:\\DIRS\\");
  const Directory pipes = open("C:\\PIPES\\");
  struct Case {
    const Directory* to;
    const char* reasonPart;
  };
  // An empty reason part is found at position 0 of any string, so the case without a directory
  // asks only that the move fails.
  const std::vector<Case> cases = {
      {&area, "same file"},
      {&none, ""},
      {&dirs, "not a regular file"},
      {&pipes, "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to->path());
    const auto reason = reasonOf(platform.moveFile(area, "FOO.ZIP", *c.to));
    ASSERT_TRUE(reason.has_value());
    EXPECT_NE(reason->find(c.reasonPart), std::string::npos) << *reason;
    EXPECT_EQ(fixture::readBytes(root() / "area/foo.zip"), "foo contents");
  }
  EXPECT_TRUE(platform.moveFile(area, "NONE.ZIP", other).has_value());
  dir("area/SUB");
  // A host rename would move a directory without complaint, so this refusal needs a check of its
  // own.
  EXPECT_TRUE(platform.moveFile(area, "SUB", other).has_value())
      << "a directory is no file to move";
  EXPECT_TRUE(fs::is_directory(root() / "area/SUB"));
}

TEST_F(FileOperations, SetFileDateChangesOnlyTheLastWriteMoment) {
  const auto atimeBefore = statOf(root() / "area/foo.zip").st_atim;
  // Even seconds again, so that the moment comes back from the stamp unchanged.
  const DateTime moment{2001, 9, 8, 7, 6, 4};
  ASSERT_EQ(platform.setFileDate(area, "FOO.ZIP", packStamp(moment)), std::nullopt);
  EXPECT_EQ(unpackStamp(stampOf(area, "FOO.ZIP")), moment);
  const auto after = statOf(root() / "area/foo.zip");
  EXPECT_EQ(after.st_atim.tv_sec, atimeBefore.tv_sec);
  // Comparing the nanoseconds as well catches an access time that was written back rounded to
  // whole seconds.
  EXPECT_EQ(after.st_atim.tv_nsec, atimeBefore.tv_nsec);
  EXPECT_EQ(after.st_mode & 07777, 0640U);
  // Reading comes last, since it may itself update the access time compared above.
  EXPECT_EQ(fixture::readBytes(root() / "area/foo.zip"), "foo contents");
}

TEST_F(FileOperations, SetFileDateRefusesWhatItCannotSet) {
  const DosStamp before = stampOf(area, "FOO.ZIP");
  // A DOS date has four bits for the month and five for the day, so 13 and 0 both fit in a stamp.
  // It is up to setFileDate to turn them down.
  const DosStamp month13 = packStamp({2001, 13, 1, 0, 0, 0});
  const DosStamp day0 = packStamp({2001, 1, 0, 0, 0, 0});
  dir("area/SUB.ZIP");
  EXPECT_TRUE(platform.setFileDate(area, "FOO.ZIP", month13));
  EXPECT_TRUE(platform.setFileDate(area, "FOO.ZIP", day0));
  EXPECT_EQ(
      platform.setFileDate(area, "NONE.ZIP", packStamp({2001, 1, 1, 0, 0, 0})),
      (FileFailure{"set the date of", (root() / "area/NONE.ZIP").string(), std::strerror(ENOENT)}));
  EXPECT_TRUE(platform.setFileDate(area, "SUB.ZIP", packStamp({2001, 1, 1, 0, 0, 0})))
      << "a directory is no file to re-date";
  EXPECT_EQ(stampOf(area, "FOO.ZIP"), before);
}

TEST_F(FileOperations, SyncDirectory) {
  EXPECT_EQ(platform.syncDirectory(area), std::nullopt);
  // Without a directory there is nothing to sync and that counts as success, whereas erase, link,
  // copy and move fail when given an empty Directory.
  EXPECT_EQ(platform.syncDirectory(Directory()), std::nullopt);
}

}  // namespace
}  // namespace pyx::testing
