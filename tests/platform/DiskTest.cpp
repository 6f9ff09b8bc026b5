/*
 * Checks what the Linux platform reports about files and drives: dates, sizes, free space, whether
 * two paths share a drive, and host paths, plus the program's directory and the clock. The fixture
 * supplies a temporary tree that drive C: shows, and expected values come from the host's own
 * calls where they vary by machine. Tests that need another drive layout build their own DriveMap
 * and platform over the same tree.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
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
  // Seconds are stored in steps of two, so 23:59:59 in 2024 shows as 23:59:58. Moments before 1980
  // become its first moment, and those after 2107 become the last one that can be stored.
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
    const auto found = platform.findFirst("C:\\AREA\\" + name);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(unpackStamp(found->stamp), c.shown);
  }
}

TEST_F(PlatformTest, SizesBeyondFourGigabytes) {
  // This is 5,368,709,243 bytes. Cut to 32 bits it would read 1,073,741,947, so a narrow size
  // field anywhere on the way shows up. The 5 is 64 bits wide before the shift to avoid overflow.
  constexpr std::int64_t kSize = (std::int64_t{5} << 30) + 123;
  dir("area");
  const fs::path path = root() / "area/HUGE.ISO";
  fixture::writeBytes(path, "");
  // Sparse: takes no room on the disk.
  ASSERT_EQ(::truncate(path.c_str(), kSize), 0);
  EXPECT_EQ(platform.findFirst("C:\\AREA\\HUGE.ISO")->size, kSize);
  EXPECT_EQ(platform.findFiles("C:\\AREA\\*.ISO").files.at(0).size, kSize);
}

TEST_F(PlatformTest, FreeSpaceIsWhatTheUserMayUse) {
  file("area/FOO.ZIP");
  struct statvfs fs {};
  ASSERT_EQ(::statvfs(root().c_str(), &fs), 0);
  // f_bavail leaves out blocks reserved for the superuser, which f_bfree would count; f_frsize is
  // the unit of both.
  const auto expected = static_cast<std::int64_t>(fs.f_bavail * fs.f_frsize);
  // Other processes write meanwhile; the figure only has to be this one's.
  constexpr std::int64_t kSlack = 64 << 20;
  // A missing file or even a missing directory chain still gets the figure of the drive it would
  // be on.
  for (const char* path :
       {"C:\\", "C:\\AREA\\", "C:\\AREA\\FOO.ZIP", "C:\\AREA\\NEW.ZIP", "C:\\NOT\\YET\\THERE\\"}) {
    SCOPED_TRACE(path);
    const auto free = platform.freeSpace(path);
    ASSERT_TRUE(free.has_value());
    EXPECT_GE(*free, 0);
    EXPECT_LE(std::llabs(*free - expected), kSlack);
  }
  EXPECT_TRUE(platform.freeSpace(root().string() + "/AREA/FOO.ZIP").has_value());
  EXPECT_EQ(platform.freeSpace("/proc/self/"), 0);  // a file system without room
}

TEST_F(PlatformTest, FreeSpaceOfADriveWhoseDirectoryIsMissing) {
  DriveMap drives;
  // The directory "gone" is not created. Unlike a missing directory below an existing drive root,
  // this leaves no file system to ask, so the answer is nullopt.
  drives.map('C', (root() / "gone").string());
  LinuxPlatform missing(drives);
  EXPECT_EQ(missing.freeSpace("C:\\"), std::nullopt);
  EXPECT_EQ(missing.findFiles("C:\\*.*").status, SearchStatus::PathNotFound);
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
  // Two drive paths are compared by letter, ignoring case, even for the unmapped Q:. As soon as
  // one side is a host path, file systems are compared instead, and Q: has none to compare.
  const std::vector<Case> cases = {
      {"C:\\AREA\\X.ZIP", "c:\\OTHER\\Y.ZIP", true},
      {"C:\\AREA\\X.ZIP", "D:\\Y.ZIP", false},  // letters decide, not file systems
      {host + "/area/X.ZIP", host + "/other/", true},
      {host + "/area/", host + "/not/yet/there", true},
      {"C:\\AREA\\", host + "/other/", true},
      {host + "/area/", "/proc/self/", false},
      {"Q:\\X.ZIP", "Q:\\Y.ZIP", true},
      {"Q:\\X.ZIP", host + "/area/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(two.sameDrive(c.a, c.b), c.same);
    // The answer must not depend on the order of the two paths.
    EXPECT_EQ(two.sameDrive(c.b, c.a), c.same);
  }
}

TEST_F(PlatformTest, HostPathKeepsFoundSpellingsAndConvertsTheRest) {
  dir("Files/Area");
  // FILES and AREA exist and take their host spelling; NEW does not and stays as typed, while the
  // byte \x81 in the last part becomes the UTF-8 for U+00FC.
  EXPECT_EQ(platform.hostPathOf("C:\\FILES\\AREA\\NEW\\\x81.TXT"),
            (root() / "Files/Area/NEW/\xc3\xbc.TXT").string());
  EXPECT_EQ(platform.hostPathOf("C:\\"), root().string());
}

TEST(LinuxPlatformProcess, ProgramDirIsTheDirectoryOfTheRunningProgram) {
  LinuxPlatform platform{DriveMap{}};
  const std::string directory = platform.programDir();
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ(directory.back(), '/');
  // /proc/self/exe is a link to the running binary; canonical() resolves it, so the result does
  // not depend on the working directory or on how the program was started.
  EXPECT_EQ(directory, fs::canonical("/proc/self/exe").parent_path().string() + "/");
  EXPECT_TRUE(fs::exists(directory + "test_platform"));
}

TEST(LinuxPlatformProcess, NowIsTheLocalClock) {
  LinuxPlatform platform{DriveMap{}};
  // The clock is read on both sides of now(), so the result must fall between them, with a second
  // of slack at each end.
  const std::time_t before = std::time(nullptr);
  const DateTime now = platform.now();
  const std::time_t after = std::time(nullptr);
  const std::time_t when = host::hostTimeOfLocal(now);
  EXPECT_GE(when, before - 1);
  EXPECT_LE(when, after + 1);
}

}  // namespace
}  // namespace pyx::testing
