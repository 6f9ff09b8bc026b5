#include <gtest/gtest.h>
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

constexpr DateTime kOld{1994, 3, 2, 10, 20, 30};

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
    ASSERT_EQ(::chmod((root() / "area/foo.zip").c_str(), 0640), 0);
    dir("other");
  }
  DosStamp stampOf(const char* path) { return platform.findFirst(path).value().stamp; }
};

TEST_F(FileOperations, EraseRemovesTheFileWhateverItsCase) {
  EXPECT_EQ(platform.eraseFile("C:\\AREA\\FOO.ZIP"), std::nullopt);
  EXPECT_FALSE(fs::exists(root() / "area/foo.zip"));
}

TEST_F(FileOperations, ANameIsInUseByAnythingThatHoldsIt) {
  dir("area/sub");
  fs::create_symlink(root() / "nowhere", root() / "area/dangling");
  ASSERT_EQ(mkfifo((root() / "area/pipe").c_str(), 0600), 0);
  const struct {
    const char* path;
    bool inUse;
  } cases[] = {
      {"C:\\AREA\\FOO.ZIP", true},     {"C:\\AREA\\foo.zip", true}, {"C:\\AREA\\SUB", true},
      {"C:\\AREA\\DANGLING", true},    {"C:\\AREA\\PIPE", true},    {"C:\\AREA\\NONE.ZIP", false},
      {"C:\\NOWHERE\\FOO.ZIP", false}, {"Q:\\FOO.ZIP", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform.nameInUse(c.path), c.inUse) << c.path;
  }
}

TEST_F(FileOperations, EraseOfWhatIsNotThereFailsAndNamesTheHostPath) {
  struct Case {
    const char* path;
    std::string reported;  // as the sysop would look it up
  };
  const Case cases[] = {
      {"C:\\AREA\\NONE.ZIP", (root() / "area/NONE.ZIP").string()},
      {"C:\\NOWHERE\\FOO.ZIP", (root() / "NOWHERE/FOO.ZIP").string()},
      {"Q:\\FOO.ZIP", "Q:\\FOO.ZIP"},  // an unmapped drive has no host path
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(platform.eraseFile(c.path),
              (FileFailure{"erase", c.reported, std::strerror(ENOENT)}));
  }
  EXPECT_TRUE(platform.eraseFile("C:\\AREA"));
}

TEST_F(FileOperations, RenameKeepsDateAndReplacesTheTarget) {
  fixture::writeBytes(root() / "area/BAR.ZIP", "old bar");
  const DosStamp before = stampOf("C:\\AREA\\FOO.ZIP");
  ASSERT_EQ(platform.renameFile("C:\\AREA\\FOO.ZIP", "C:\\AREA\\BAR.ZIP"), std::nullopt);
  EXPECT_EQ(hostNames(root() / "area"), std::vector<std::string>{"BAR.ZIP"});
  EXPECT_EQ(fixture::readBytes(root() / "area/BAR.ZIP"), "foo contents");
  EXPECT_EQ(stampOf("C:\\AREA\\BAR.ZIP"), before);
}

TEST_F(FileOperations, RenameIntoAnotherDirectoryOfTheDrive) {
  ASSERT_EQ(platform.renameFile("C:\\AREA\\FOO.ZIP", "C:\\OTHER\\NEW.ZIP"), std::nullopt);
  EXPECT_EQ(hostNames(root() / "area"), std::vector<std::string>{});
  EXPECT_EQ(hostNames(root() / "other"), std::vector<std::string>{"NEW.ZIP"});
}

TEST_F(FileOperations, RenameCanChangeOnlyTheCase) {
  ASSERT_EQ(platform.renameFile("C:\\AREA\\foo.zip", "C:\\AREA\\FOO.ZIP"), std::nullopt);
  EXPECT_EQ(hostNames(root() / "area"), std::vector<std::string>{"FOO.ZIP"});
}

TEST_F(FileOperations, RenameOntoASecondNameOfTheFileChangesNothing) {
  ASSERT_EQ(::link((root() / "area/foo.zip").c_str(), (root() / "area/hard.zip").c_str()), 0);
  ASSERT_EQ(platform.renameFile("C:\\AREA\\FOO.ZIP", "C:\\AREA\\HARD.ZIP"), std::nullopt);
  EXPECT_EQ(hostNames(root() / "area"), (std::vector<std::string>{"foo.zip", "hard.zip"}));
}

TEST_F(FileOperations, RenameOverAnotherCaseSpellingReplacesIt) {
  // FILES.PYX installed over an area's lower-case files.bbs keeps that spelling.
  fixture::writeBytes(root() / "area/files.bbs", "old list");
  fixture::writeBytes(root() / "area/FILES.PYX", "new list");
  ASSERT_EQ(platform.renameFile("C:\\AREA\\FILES.PYX", "C:\\AREA\\FILES.BBS"), std::nullopt);
  EXPECT_EQ(hostNames(root() / "area"), (std::vector<std::string>{"files.bbs", "foo.zip"}));
  EXPECT_EQ(fixture::readBytes(root() / "area/files.bbs"), "new list");
}

TEST_F(FileOperations, FailedRenamesAreToldAndChangeNothing) {
  struct Case {
    const char* from;
    const char* to;
  };
  const std::vector<Case> cases = {
      {"C:\\AREA\\NONE.ZIP", "C:\\AREA\\BAR.ZIP"},
      {"C:\\AREA\\FOO.ZIP", "C:\\MISSING\\BAR.ZIP"},
      {"C:\\AREA\\FOO.ZIP", "C:\\OTHER"},  // over a directory
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    const auto failure = platform.renameFile(c.from, c.to);
    ASSERT_TRUE(failure);
    // The old name in the operation, the new one's host path after it.
    EXPECT_TRUE(failure->operation.starts_with("rename ")) << failure->operation;
    EXPECT_TRUE(failure->operation.ends_with(" to")) << failure->operation;
    EXPECT_EQ(failure->path.find(root().string()), 0u) << failure->path;
    EXPECT_FALSE(failure->reason.empty());
    EXPECT_TRUE(fs::exists(root() / "area/foo.zip"));
  }
}

TEST_F(FileOperations, LinkMakesASecondName) {
  ASSERT_EQ(platform.linkFile("C:\\AREA\\FOO.ZIP", "C:\\AREA\\FOO.BAK"), std::nullopt);
  EXPECT_EQ(statOf(root() / "area/foo.zip").st_ino, statOf(root() / "area/FOO.BAK").st_ino);
}

TEST_F(FileOperations, LinkRefusesAndChangesNothing) {
  fixture::writeBytes(root() / "area/files.bak", "old backup");
  struct Case {
    const char* from;
    const char* to;
  };
  const std::vector<Case> cases = {
      {"C:\\AREA\\FOO.ZIP", "C:\\AREA\\FILES.BAK"},  // exists in another case
      {"C:\\AREA\\FOO.ZIP", "C:\\AREA\\foo.zip"},    // itself
      {"C:\\AREA\\NONE.ZIP", "C:\\AREA\\NEW.ZIP"},  {"C:\\AREA\\FOO.ZIP", "C:\\MISSING\\NEW.ZIP"},
      {"C:\\AREA\\FOO.ZIP", "Q:\\NEW.ZIP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    EXPECT_TRUE(platform.linkFile(c.from, c.to));
  }
  EXPECT_EQ(hostNames(root() / "area"), (std::vector<std::string>{"files.bak", "foo.zip"}));
  EXPECT_EQ(fixture::readBytes(root() / "area/files.bak"), "old backup");
}

TEST_F(FileOperations, CopyKeepsContentsDateAndPermissions) {
  fixture::writeBytes(root() / "other/FOO.ZIP", "an older, longer target to be replaced");
  ASSERT_EQ(platform.copyFile("C:\\AREA\\FOO.ZIP", "C:\\OTHER\\FOO.ZIP"), std::nullopt);
  EXPECT_EQ(fixture::readBytes(root() / "other/FOO.ZIP"), "foo contents");
  EXPECT_EQ(stampOf("C:\\OTHER\\FOO.ZIP"), stampOf("C:\\AREA\\FOO.ZIP"));
  EXPECT_EQ(statOf(root() / "other/FOO.ZIP").st_mode & 07777, 0640U);
  EXPECT_EQ(fixture::readBytes(root() / "area/foo.zip"), "foo contents");
}

TEST_F(FileOperations, CopyOntoTheSourceItselfIsRefused) {
  ASSERT_EQ(::link((root() / "area/foo.zip").c_str(), (root() / "other/HARD.ZIP").c_str()), 0);
  for (const char* to : {"C:\\AREA\\FOO.ZIP", "C:\\AREA\\foo.zip", "C:\\OTHER\\HARD.ZIP"}) {
    SCOPED_TRACE(to);
    const auto reason = reasonOf(platform.copyFile("C:\\AREA\\FOO.ZIP", to));
    ASSERT_TRUE(reason.has_value());
    EXPECT_NE(reason->find("same file"), std::string::npos);
    EXPECT_EQ(fixture::readBytes(root() / "area/foo.zip"), "foo contents");
  }
}

TEST_F(FileOperations, FailedCopiesGiveTheReason) {
  struct Case {
    const char* from;
    const char* to;
  };
  const std::vector<Case> cases = {
      {"C:\\AREA\\NONE.ZIP", "C:\\OTHER\\NONE.ZIP"},
      {"C:\\AREA\\FOO.ZIP", "C:\\MISSING\\FOO.ZIP"},
      {"C:\\AREA\\FOO.ZIP", "C:\\OTHER"},
      {"C:\\AREA\\FOO.ZIP", "Q:\\FOO.ZIP"},
      {"C:\\AREA\\FOO.ZIP", "/dev/null"},  // never a device
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    const auto reason = reasonOf(platform.copyFile(c.from, c.to));
    ASSERT_TRUE(reason.has_value());
    EXPECT_FALSE(reason->empty());
  }
  EXPECT_EQ(hostNames(root() / "other"), std::vector<std::string>{});
  EXPECT_TRUE(fs::exists("/dev/null"));
}

TEST_F(FileOperations, ACopyThatFailsHalfwayKeepsTheOldTarget) {
  // Reading the process's own memory from offset 0 fails with EIO after the
  // copy has begun.
  if (::access("/proc/self/mem", R_OK) != 0) GTEST_SKIP() << "no /proc/self/mem";
  fixture::writeBytes(root() / "other/MEM.BIN", "the old target");
  const auto reason = reasonOf(platform.copyFile("/proc/self/mem", "C:\\OTHER\\MEM.BIN"));
  ASSERT_TRUE(reason.has_value());
  EXPECT_EQ(*reason, std::strerror(EIO));
  EXPECT_EQ(hostNames(root() / "other"), std::vector<std::string>{"MEM.BIN"});
  EXPECT_EQ(fixture::readBytes(root() / "other/MEM.BIN"), "the old target");
}

TEST_F(FileOperations, ACopyIsMadeUnderATemporaryNameAndPutInPlaceWhenComplete) {
  fixture::writeBytes(root() / "other/FOO.ZIP", "the old target");
  const fs::path other = root() / "other";
  std::vector<std::string> namesDuringCopy;
  std::string targetDuringCopy;
  const auto reason = host::copyHostFile((root() / "area/foo.zip").string(),
                                         (other / "FOO.ZIP").string(), [&](int in, int out) {
                                           const int error = host::copyFileData(in, out);
                                           namesDuringCopy = hostNames(other);
                                           targetDuringCopy = fixture::readBytes(other / "FOO.ZIP");
                                           return error;
                                         });
  ASSERT_EQ(reason, std::nullopt);
  ASSERT_EQ(namesDuringCopy.size(), 2u);
  EXPECT_EQ(namesDuringCopy[0].rfind(host::kCopyTempPrefix, 0), 0u) << namesDuringCopy[0];
  EXPECT_EQ(targetDuringCopy, "the old target") << "the target keeps its name until the end";
  EXPECT_EQ(hostNames(other), std::vector<std::string>{"FOO.ZIP"});
  EXPECT_EQ(fixture::readBytes(other / "FOO.ZIP"), "foo contents");
  // No search ever shows the temporary name as a file of the area.
  fixture::writeBytes(other / (std::string(host::kCopyTempPrefix) + "left"), "x");
  EXPECT_EQ(platform.findFiles("C:\\OTHER\\*.*").files.size(), 1u);
}

TEST_F(FileOperations, PseudoFilesAndOtherFileSystemsAreCopiedByReadsWhereTheKernelCannot) {
  // /proc files tell no size: the kernel's copy ends at once, reads go on.
  const std::string cmdline = fixture::readBytes("/proc/self/cmdline");
  ASSERT_FALSE(cmdline.empty());
  ASSERT_EQ(platform.copyFile("/proc/self/cmdline", "C:\\OTHER\\CMDLINE"), std::nullopt);
  EXPECT_EQ(fixture::readBytes(root() / "other/CMDLINE"), cmdline);

  const auto elsewhere = fixture::tempDirOnAnotherFileSystem();
  if (!elsewhere) GTEST_SKIP() << "no second file system (/dev/shm) on this machine";
  const std::string big(std::size_t{3} << 20, 'b');
  fixture::writeBytes(root() / "area/BIG.BIN", big);
  const std::string to = elsewhere->path().string() + "/BIG.BIN";
  ASSERT_EQ(platform.copyFile("C:\\AREA\\BIG.BIN", to), std::nullopt);
  EXPECT_EQ(fixture::readBytes(to), big);
}

TEST_F(FileOperations, ACopyTakesNoSetUserBitAndReplacesALinkInsteadOfWritingThroughIt) {
  ASSERT_EQ(::chmod((root() / "area/foo.zip").c_str(), 06755), 0);
  fixture::TempDir outside;
  fixture::writeBytes(outside.path() / "elsewhere", "not the area's");
  fs::create_symlink(outside.path() / "elsewhere", root() / "other/LINK.ZIP");
  ASSERT_EQ(platform.copyFile("C:\\AREA\\FOO.ZIP", "C:\\OTHER\\LINK.ZIP"), std::nullopt);
  EXPECT_FALSE(fs::is_symlink(root() / "other/LINK.ZIP"));
  EXPECT_EQ(fixture::readBytes(root() / "other/LINK.ZIP"), "foo contents");
  EXPECT_EQ(statOf(root() / "other/LINK.ZIP").st_mode & 07777, 0755U);
  EXPECT_EQ(fixture::readBytes(outside.path() / "elsewhere"), "not the area's");
}

TEST_F(FileOperations, MoveOnTheSameDriveRenames) {
  const auto inode = statOf(root() / "area/foo.zip").st_ino;
  ASSERT_EQ(platform.moveFile("C:\\AREA\\FOO.ZIP", "C:\\OTHER\\FOO.ZIP"), std::nullopt);
  EXPECT_FALSE(fs::exists(root() / "area/foo.zip"));
  EXPECT_EQ(statOf(root() / "other/FOO.ZIP").st_ino, inode);
}

TEST_F(FileOperations, MoveOntoAnExistingFileReplacesIt) {
  fixture::writeBytes(root() / "other/foo.zip", "the old target");
  const DosStamp before = stampOf("C:\\AREA\\FOO.ZIP");
  ASSERT_EQ(platform.moveFile("C:\\AREA\\FOO.ZIP", "C:\\OTHER\\FOO.ZIP"), std::nullopt);
  EXPECT_EQ(hostNames(root() / "other"), std::vector<std::string>{"foo.zip"});
  EXPECT_EQ(fixture::readBytes(root() / "other/foo.zip"), "foo contents");
  EXPECT_EQ(stampOf("C:\\OTHER\\FOO.ZIP"), before);
}

TEST_F(FileOperations, MoveBetweenHostPathsOfOneFileSystemRenames) {
  const auto inode = statOf(root() / "area/foo.zip").st_ino;
  const std::string base = root().string();
  ASSERT_EQ(platform.moveFile(base + "/AREA/FOO.ZIP", base + "/OTHER/FOO.ZIP"), std::nullopt);
  EXPECT_EQ(statOf(root() / "other/FOO.ZIP").st_ino, inode);
}

TEST_F(FileOperations, MoveToAnotherDriveOfTheSameFileSystemRenames) {
  fixture::TempDir second;
  DriveMap drives;
  drives.map('C', root().string());
  drives.map('D', second.path().string());
  LinuxPlatform twoDrives(drives);
  const auto inode = statOf(root() / "area/foo.zip").st_ino;
  ASSERT_EQ(twoDrives.moveFile("C:\\AREA\\FOO.ZIP", "D:\\FOO.ZIP"), std::nullopt);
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
  ASSERT_EQ(twoDrives.moveFile("C:\\AREA\\FOO.ZIP", "D:\\FOO.ZIP"), std::nullopt);
  EXPECT_FALSE(fs::exists(root() / "area/foo.zip"));
  EXPECT_EQ(fixture::readBytes(elsewhere->path() / "FOO.ZIP"), "foo contents");
  EXPECT_EQ(twoDrives.findFirst("D:\\FOO.ZIP")->stamp, packStamp(kOld));
  EXPECT_EQ(statOf(elsewhere->path() / "FOO.ZIP").st_mode & 07777, 0640U);
  EXPECT_EQ(hostNames(elsewhere->path()), std::vector<std::string>{"FOO.ZIP"});
}

TEST_F(FileOperations, FailedMovesLeaveTheSource) {
  struct Case {
    const char* to;
    const char* reasonPart;
  };
  const std::vector<Case> cases = {
      {"C:\\AREA\\foo.zip", "same file"},        {"C:\\MISSING\\FOO.ZIP", ""}, {"C:\\OTHER", ""},
      {"C:\\OTHER\\PIPE", "not a regular file"}, {"Q:\\FOO.ZIP", ""},
  };
  ASSERT_EQ(::mkfifo((root() / "other/PIPE").c_str(), 0644), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    const auto reason = reasonOf(platform.moveFile("C:\\AREA\\FOO.ZIP", c.to));
    ASSERT_TRUE(reason.has_value());
    EXPECT_NE(reason->find(c.reasonPart), std::string::npos) << *reason;
    EXPECT_EQ(fixture::readBytes(root() / "area/foo.zip"), "foo contents");
  }
  EXPECT_TRUE(platform.moveFile("C:\\AREA\\NONE.ZIP", "C:\\OTHER\\NONE.ZIP").has_value());
  dir("area/SUB");
  EXPECT_TRUE(platform.moveFile("C:\\AREA\\SUB", "C:\\OTHER\\SUB").has_value())
      << "a directory is no file to move";
  EXPECT_TRUE(fs::is_directory(root() / "area/SUB"));
}

TEST_F(FileOperations, SetFileDateChangesOnlyTheLastWriteMoment) {
  const auto atimeBefore = statOf(root() / "area/foo.zip").st_atim;
  const DateTime moment{2001, 9, 8, 7, 6, 4};
  ASSERT_EQ(platform.setFileDate("C:\\AREA\\FOO.ZIP", packStamp(moment)), std::nullopt);
  EXPECT_EQ(unpackStamp(stampOf("C:\\AREA\\FOO.ZIP")), moment);
  const auto after = statOf(root() / "area/foo.zip");
  EXPECT_EQ(after.st_atim.tv_sec, atimeBefore.tv_sec);
  EXPECT_EQ(after.st_atim.tv_nsec, atimeBefore.tv_nsec);
  EXPECT_EQ(after.st_mode & 07777, 0640U);
  EXPECT_EQ(fixture::readBytes(root() / "area/foo.zip"), "foo contents");
}

TEST_F(FileOperations, SetFileDateRefusesWhatItCannotSet) {
  const DosStamp before = stampOf("C:\\AREA\\FOO.ZIP");
  const DosStamp month13 = packStamp({2001, 13, 1, 0, 0, 0});
  const DosStamp day0 = packStamp({2001, 1, 0, 0, 0, 0});
  dir("area/SUB.ZIP");
  EXPECT_TRUE(platform.setFileDate("C:\\AREA\\FOO.ZIP", month13));
  EXPECT_TRUE(platform.setFileDate("C:\\AREA\\FOO.ZIP", day0));
  EXPECT_EQ(
      platform.setFileDate("C:\\AREA\\NONE.ZIP", packStamp({2001, 1, 1, 0, 0, 0})),
      (FileFailure{"set the date of", (root() / "area/NONE.ZIP").string(), std::strerror(ENOENT)}));
  EXPECT_TRUE(platform.setFileDate("C:\\AREA\\SUB.ZIP", packStamp({2001, 1, 1, 0, 0, 0})))
      << "a directory is no file to re-date";
  EXPECT_EQ(stampOf("C:\\AREA\\FOO.ZIP"), before);
}

TEST_F(FileOperations, SyncDirectory) {
  EXPECT_EQ(platform.syncDirectory("C:\\AREA\\"), std::nullopt);
  EXPECT_EQ(platform.syncDirectory("C:\\MISSING\\"), std::nullopt);
}

}  // namespace
}  // namespace pyx::testing
