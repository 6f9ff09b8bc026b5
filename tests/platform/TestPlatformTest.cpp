/*
 * Checks the hooks of TestPlatform against real directories: fixed answers for free space and the
 * clock, and settings that make writes or copies fail as on a full disk. The tests set a hook, run
 * an ordinary platform call, then look at the host files and at the failure that came back.
 * Passing std::nullopt puts the real behaviour back, which the tests check by repeating the call.
 * Moves are tried on one file system, where they rename, and across two, where they copy and so
 * meet the copy hooks.
 */
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "PlatformFixture.h"
#include "platform/HostCopy.h"
#include "support/Failures.h"

namespace pyx::testing {
namespace {

class TestPlatformHooks : public ::testing::Test {
 protected:
  TestPlatformHooks() : platform(drivesFor(temp.path())) {
    fixture::writeBytes(temp.path() / "FOO.ZIP", "foo");
  }
  // Declared before platform because the constructor builds the drive map from temp.path();
  // members are constructed in this order.
  fixture::TempDir temp;
  TestPlatform platform;
};

TEST_F(TestPlatformHooks, FixedFreeSpaceAndClock) {
  const Directory drive = *platform.openDirectory("C:\\");
  const auto real = platform.freeSpace(drive);
  ASSERT_TRUE(real.has_value());
  platform.setFreeSpace(10000);
  EXPECT_EQ(platform.freeSpace(drive), 10000);
  // A default Directory comes from no opened drive, yet it gets the fixed number; with the hook
  // cleared below it gets nothing.
  EXPECT_EQ(platform.freeSpace(Directory()), 10000);
  platform.setFreeSpace(std::nullopt);
  EXPECT_TRUE(platform.freeSpace(drive).has_value());
  EXPECT_EQ(platform.freeSpace(Directory()), std::nullopt);

  const DateTime moment{2003, 4, 5, 6, 7, 8};
  platform.setClock(moment);
  EXPECT_EQ(platform.now(), moment);
  platform.setClock(std::nullopt);
  // The fixed year was 2003, so a year of 2024 or later shows that the host's clock answers again.
  EXPECT_GE(platform.now().year, 2024);
}

TEST_F(TestPlatformHooks, AFullDiskFailsTheWriteThatDoesNotFit) {
  // The limit counts over all writes: "abc" and "de" use up the 5 bytes, "fgh" finds no room, and
  // the "i" after it must not reach the file either.
  platform.failWritesAfter(5);
  const Directory drive = *platform.openDirectory("C:\\");
  auto out = platform.createFile(drive, "FILES.PYX");
  ASSERT_TRUE(out);
  (*out)->write("abc");
  (*out)->write("de");
  (*out)->write("fgh");
  (*out)->write("i");
  // The writes above are not checked one by one: the failure is kept and handed over by close().
  const auto failure = (*out)->close();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->operation, "write");
  EXPECT_EQ(failure->path, (temp.path() / "FILES.PYX").string());
  EXPECT_EQ(failure->reason, std::strerror(ENOSPC));
  EXPECT_EQ(fixture::readBytes(temp.path() / "FILES.PYX"), "abcde");

  platform.failWritesAfter(std::nullopt);
  fs::remove(temp.path() / "FILES.PYX");
  auto again = platform.createFile(drive, "FILES.PYX");
  ASSERT_TRUE(again);
  (*again)->write("all of it");
  EXPECT_EQ((*again)->close(), std::nullopt);
  EXPECT_EQ(fixture::readBytes(temp.path() / "FILES.PYX"), "all of it");
}

// A second drive on another file system, where moves copy; nothing where the
// machine has no second file system.
struct OtherFileSystem {
  std::unique_ptr<fixture::TempDir> dir = fixture::tempDirOnAnotherFileSystem();
  // Call only when dir is set: it is null on a machine without a second file system, and this
  // dereferences it.
  DriveMap drives(const fs::path& c) const {
    DriveMap map = drivesFor(c);
    map.map('D', dir->path().string());
    return map;
  }
};

TEST_F(TestPlatformHooks, FailedCopiesFailMovesThatCopy) {
  // On one file system every move is a rename and needs no copy.
  fixture::TempDir second;
  DriveMap drives = drivesFor(temp.path());
  drives.map('D', second.path().string());
  TestPlatform sameFileSystem(drives);
  const Directory c = *sameFileSystem.openDirectory("C:\\");
  const Directory d = *sameFileSystem.openDirectory("D:\\");
  sameFileSystem.failCopies();
  EXPECT_EQ(reasonOf(sameFileSystem.copyFile(c, "FOO.ZIP", d)), std::strerror(ENOSPC));
  EXPECT_FALSE(fs::exists(second.path() / "FOO.ZIP"));
  EXPECT_EQ(reasonOf(sameFileSystem.moveFile(c, "FOO.ZIP", d)), std::nullopt);
  EXPECT_TRUE(fs::exists(second.path() / "FOO.ZIP"));

  // Moves made to cross file systems, on this one, copy; so do moves onto a
  // second file system where the machine has one.
  fixture::writeBytes(temp.path() / "FOO.ZIP", "foo");
  sameFileSystem.moveAcrossFileSystems(true);
  EXPECT_EQ(reasonOf(sameFileSystem.moveFile(c, "FOO.ZIP", d)), std::strerror(ENOSPC));
  EXPECT_TRUE(fs::exists(temp.path() / "FOO.ZIP"));
  sameFileSystem.failCopies(std::nullopt);
  EXPECT_EQ(reasonOf(sameFileSystem.moveFile(c, "FOO.ZIP", d)), std::nullopt);
  // The second directory still holds the FOO.ZIP of the first move with the same bytes, so the
  // source being gone is what shows that this move took place.
  EXPECT_FALSE(fs::exists(temp.path() / "FOO.ZIP"));
  EXPECT_EQ(fixture::readBytes(second.path() / "FOO.ZIP"), "foo");

  const OtherFileSystem other;
  // Skipping returns from the test, so the part that needs no second file system stands before it.
  if (!other.dir) GTEST_SKIP() << "no second file system (/dev/shm) on this machine";
  fixture::writeBytes(temp.path() / "FOO.ZIP", "foo");
  TestPlatform two(other.drives(temp.path()));
  two.failCopies();
  EXPECT_EQ(
      reasonOf(two.moveFile(*two.openDirectory("C:\\"), "FOO.ZIP", *two.openDirectory("D:\\"))),
      std::strerror(ENOSPC));
  EXPECT_TRUE(fs::exists(temp.path() / "FOO.ZIP"));
  EXPECT_FALSE(fs::exists(other.dir->path() / "FOO.ZIP"));
}

TEST_F(TestPlatformHooks, ADiskThatFillsDuringACopyLeavesNoPartOfIt) {
  fixture::writeBytes(temp.path() / "BIG.ZIP", std::string(20000, 'x'));
  fixture::writeBytes(temp.path() / "sub/BIG.ZIP", "the old target");
  const Directory c = *platform.openDirectory("C:\\");
  const Directory sub = *platform.openDirectory("C:\\SUB\\");
  // 12345 lies inside the 20000 bytes, so the copy stops with part of the file written; the old
  // target must outlive that.
  platform.failCopiesAfter(12345);
  EXPECT_EQ(reasonOf(platform.copyFile(c, "BIG.ZIP", sub)), std::strerror(ENOSPC));
  ASSERT_EQ(platform.partialCopies().size(), 1u);
  const fs::path partial = platform.partialCopies().front();
  EXPECT_EQ(partial.parent_path(), temp.path() / "sub") << "written in the target's directory";
  // rfind with a start of 0 can match only at the front, so a result of 0 means that the name
  // starts with the prefix.
  EXPECT_EQ(partial.filename().string().rfind(host::kCopyTempPrefix, 0), 0u);
  EXPECT_FALSE(fs::exists(partial)) << "the partial copy is removed";
  EXPECT_EQ(hostNames(temp.path() / "sub"), std::vector<std::string>{"BIG.ZIP"});
  EXPECT_EQ(fixture::readBytes(temp.path() / "sub/BIG.ZIP"), "the old target");
  EXPECT_EQ(fixture::readBytes(temp.path() / "BIG.ZIP").size(), 20000u);

  platform.failCopiesAfter(std::nullopt);
  EXPECT_EQ(reasonOf(platform.copyFile(c, "BIG.ZIP", sub)), std::nullopt);
  EXPECT_EQ(fixture::readBytes(temp.path() / "sub/BIG.ZIP").size(), 20000u);

  // A move across file systems keeps its source when its copy fails so.
  const OtherFileSystem other;
  if (!other.dir) GTEST_SKIP() << "no second file system (/dev/shm) on this machine";
  TestPlatform two(other.drives(temp.path()));
  two.failCopiesAfter(100);
  EXPECT_EQ(
      reasonOf(two.moveFile(*two.openDirectory("C:\\"), "BIG.ZIP", *two.openDirectory("D:\\"))),
      std::strerror(ENOSPC));
  EXPECT_EQ(fixture::readBytes(temp.path() / "BIG.ZIP").size(), 20000u);
  EXPECT_EQ(hostNames(other.dir->path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace pyx::testing
