/*
 * Compares what the platform reports about dates, sizes, free space, drives, host paths, the
 * program's directory and the clock with values set on, or read directly from, the Linux host.
 * Most tests build files under root(), which the C: drive of the fixture stands for, and ask
 * through a Directory opened from a DOS or host path. Where the drive mapping itself is tested, a
 * second platform with its own DriveMap is made.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/HostTime.h"

namespace pyx::testing {
namespace {

TEST_F(PlatformTest, DatesAreLocalTimeClampedToDosYears) {
  struct Case {
    DateTime modified;
    DateTime shown;
  };
  // DOS stamps count seconds in steps of two, so 23:59:59 is shown as 23:59:58. Times before 1980
  // become its first moment and times after 2107 the last one a stamp can hold, instead of
  // wrapping into another year.
  const std::vector<Case> cases = {
      {{1995, 6, 15, 12, 30, 0}, {1995, 6, 15, 12, 30, 0}},
      {{2024, 2, 29, 23, 59, 59}, {2024, 2, 29, 23, 59, 58}},
      {{1980, 1, 1, 0, 0, 0}, {1980, 1, 1, 0, 0, 0}},
      {{1979, 12, 31, 23, 59, 59}, {1980, 1, 1, 0, 0, 0}},
      {{1960, 7, 1, 8, 0, 0}, {1980, 1, 1, 0, 0, 0}},
      {{2107, 12, 31, 23, 59, 58}, {2107, 12, 31, 23, 59, 58}},
      {{2108, 1, 1, 0, 0, 0}, {2107, 12, 31, 23, 59, 58}},
      {{2250, 5, 5, 5, 5, 5}, {2107, 12, 31, 23, 59, 58}},
  };
  int index = 0;
  for (const auto& c : cases) {
    const std::string name = "F" + std::to_string(index++) + ".ZIP";
    SCOPED_TRACE(name);
    file("area/" + name, 1, c.modified);
    const auto found = platform.findFile(open("C:\\AREA\\"), name);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(unpackStamp(found->stamp), c.shown);
  }
}

TEST_F(PlatformTest, SizesBeyondFourGigabytes) {
  // This is 5,368,709,243 bytes. Cut to 32 bits it would read 1,073,741,947, so a narrow type
  // anywhere on the way shows up.
  constexpr std::int64_t kSize = (std::int64_t{5} << 30) + 123;
  dir("area");
  const fs::path path = root() / "area/HUGE.ISO";
  fixture::writeBytes(path, "");
  // Sparse: takes no room on the disk.
  ASSERT_EQ(::truncate(path.c_str(), kSize), 0);
  const Directory area = open("C:\\AREA\\");
  // The single lookup and the pattern search are both asked, since each hands out a size of its
  // own.
  EXPECT_EQ(platform.findFile(area, "HUGE.ISO")->size, kSize);
  EXPECT_EQ(platform.findFiles(area, "*.ISO").files.at(0).size, kSize);
}

TEST_F(PlatformTest, FreeSpaceIsWhatTheUserMayUse) {
  file("area/FOO.ZIP");
  struct statvfs fs {};
  ASSERT_EQ(::statvfs(root().c_str(), &fs), 0);
  // f_bavail counts the blocks open to ordinary users, without those reserved for root, in units
  // of f_frsize.
  const auto expected = static_cast<std::int64_t>(fs.f_bavail * fs.f_frsize);
  // Other processes write meanwhile; the figure only has to be this one's.
  constexpr std::int64_t kSlack = 64 << 20;
  for (const std::string& path :
       {std::string("C:\\"), std::string("C:\\AREA\\"), root().string() + "/AREA/"}) {
    SCOPED_TRACE(path);
    const auto free = platform.freeSpace(open(path));
    ASSERT_TRUE(free.has_value());
    EXPECT_GE(*free, 0);
    EXPECT_LE(std::llabs(*free - expected), kSlack);
  }
  // A Directory that was never opened has no answer at all, which is distinct from the answer 0
  // below.
  EXPECT_EQ(platform.freeSpace(Directory()), std::nullopt);
  EXPECT_EQ(platform.freeSpace(open("/proc/self/")), 0);  // a file system without room
}

TEST_F(PlatformTest, FreeSpaceOfADriveWhoseDirectoryIsMissing) {
  DriveMap drives;
  drives.map('C', (root() / "gone").string());
  LinuxPlatform missing(drives);
  const auto opened = missing.openDirectory("C:\\");
  ASSERT_FALSE(opened);
  // The failure names the host directory behind the letter, not "C:\", together with the system's
  // text for the error.
  EXPECT_EQ(opened.failure(),
            (FileFailure{"open", (root() / "gone").string(), std::strerror(ENOENT)}));
}

TEST_F(PlatformTest, SameDriveByLetterOrFileSystem) {
  dir("area");
  dir("other");
  DriveMap drives;
  drives.map('C', root().string());
  drives.map('D', (root() / "other").string());
  LinuxPlatform two(drives);
  const std::string host = root().string();
  struct Case {
    std::string a;
    std::string b;
    bool same;
  };
  // D: lies inside C: on the same disk, yet two paths with letters are compared by letter alone.
  // As soon as one side is a host path, the file systems decide, and /proc is one of its own. Each
  // pair is asked in both orders because the answer must not depend on them.
  const std::vector<Case> cases = {
      {"C:\\AREA\\", "c:\\OTHER\\", true},
      {"C:\\AREA\\", "D:\\", false},  // letters decide, not file systems
      {host + "/area/", host + "/other/", true},
      {"C:\\AREA\\", host + "/other/", true},
      {host + "/area/", "/proc/self/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    const Directory a = *two.openDirectory(c.a);
    const Directory b = *two.openDirectory(c.b);
    EXPECT_EQ(two.sameDrive(a, b), c.same);
    EXPECT_EQ(two.sameDrive(b, a), c.same);
  }
  EXPECT_FALSE(two.sameDrive(Directory(), *two.openDirectory(host + "/area/")));
}

TEST_F(PlatformTest, HostPathKeepsFoundSpellingsAndConvertsTheRest) {
  dir("Files/Area");
  // The directories exist as Files/Area and keep that spelling although they were asked for in
  // capitals. The CP437 byte 0x81 becomes the UTF-8 letter ü.
  EXPECT_EQ(open("C:\\FILES\\AREA\\").hostPathOf("\x81.TXT"),
            (root() / "Files/Area/\xc3\xbc.TXT").string());
  // NEW and the part after it do not exist, so there is no spelling to take over: they appear as
  // asked, converted to UTF-8, behind the part that was found.
  EXPECT_EQ(platform.openDirectory("C:\\FILES\\AREA\\NEW\\\x81\\").failure().path,
            (root() / "Files/Area/NEW/\xc3\xbc").string());
  EXPECT_EQ(open("C:\\").hostPath(), root().string());
}

TEST(LinuxPlatformProcess, ProgramDirIsTheDirectoryOfTheRunningProgram) {
  LinuxPlatform platform{DriveMap{}};
  const std::string directory = platform.programDir();
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ(directory.back(), '/');
  EXPECT_EQ(directory, fs::canonical("/proc/self/exe").parent_path().string() + "/");
  // Ties the test to the name of its own executable, which must stay test_platform.
  EXPECT_TRUE(fs::exists(directory + "test_platform"));
}

TEST(LinuxPlatformProcess, NowIsTheLocalClock) {
  LinuxPlatform platform{DriveMap{}};
  const std::time_t before = std::time(nullptr);
  const DateTime now = platform.now();
  const std::time_t after = std::time(nullptr);
  // Converting the local time back allows a comparison with the clock read before and after the
  // call; a second of slack on either side absorbs rounding.
  const std::time_t when = host::hostTimeOfLocal(now);
  EXPECT_GE(when, before - 1);
  EXPECT_LE(when, after + 1);
}

}  // namespace
}  // namespace pyx::testing
