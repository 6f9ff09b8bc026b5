#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "PlatformFixture.h"
#include "platform/FileError.h"

namespace pyx::testing {
namespace {

class TestPlatformHooks : public ::testing::Test {
 protected:
  TestPlatformHooks() : platform(drivesFor(temp.path())) {
    fixture::writeBytes(temp.path() / "FOO.ZIP", "foo");
  }
  fixture::TempDir temp;
  TestPlatform platform;
};

TEST_F(TestPlatformHooks, FixedFreeSpaceAndClock) {
  const auto real = platform.freeSpace("C:\\");
  ASSERT_TRUE(real.has_value());
  platform.setFreeSpace(10000);
  EXPECT_EQ(platform.freeSpace("C:\\"), 10000);
  EXPECT_EQ(platform.freeSpace("Q:\\"), 10000);
  platform.setFreeSpace(std::nullopt);
  EXPECT_TRUE(platform.freeSpace("C:\\").has_value());
  EXPECT_EQ(platform.freeSpace("Q:\\"), std::nullopt);

  const DateTime moment{2003, 4, 5, 6, 7, 8};
  platform.setClock(moment);
  EXPECT_EQ(platform.now(), moment);
  platform.setClock(std::nullopt);
  EXPECT_GE(platform.now().year, 2024);
}

TEST_F(TestPlatformHooks, AFullDiskFailsTheWriteThatDoesNotFit) {
  platform.failWritesAfter(5);
  auto out = platform.createFile("C:\\FILES.PYX");
  ASSERT_NE(out, nullptr);
  out->write("abc");
  out->write("de");
  try {
    out->write("fgh");
    FAIL() << "no error";
  } catch (const FatalFileError& error) {
    EXPECT_EQ(error.operation(), "write");
    EXPECT_EQ(error.path(), "C:\\FILES.PYX");
    EXPECT_EQ(error.reason(), std::strerror(ENOSPC));
  }
  out->close();
  EXPECT_EQ(fixture::readBytes(temp.path() / "FILES.PYX"), "abcde");

  platform.failWritesAfter(std::nullopt);
  auto again = platform.createFile("C:\\FILES.PYX");
  again->write("all of it");
  again->close();
  EXPECT_EQ(fixture::readBytes(temp.path() / "FILES.PYX"), "all of it");
}

TEST_F(TestPlatformHooks, FailedCopiesAlsoFailMovesAcrossDrives) {
  fixture::TempDir second;
  DriveMap drives = drivesFor(temp.path());
  drives.map('D', second.path().string());
  TestPlatform two(drives);
  two.failCopies();
  EXPECT_EQ(two.copyFile("C:\\FOO.ZIP", "D:\\FOO.ZIP"), std::strerror(ENOSPC));
  EXPECT_EQ(two.moveFile("C:\\FOO.ZIP", "D:\\FOO.ZIP"), std::strerror(ENOSPC));
  EXPECT_TRUE(fs::exists(temp.path() / "FOO.ZIP"));
  EXPECT_FALSE(fs::exists(second.path() / "FOO.ZIP"));
  // A move within the drive is a rename and needs no copy.
  EXPECT_EQ(two.moveFile("C:\\FOO.ZIP", "C:\\BAR.ZIP"), std::nullopt);
  two.failCopies(std::nullopt);
  EXPECT_EQ(two.moveFile("C:\\BAR.ZIP", "D:\\BAR.ZIP"), std::nullopt);
  EXPECT_TRUE(fs::exists(second.path() / "BAR.ZIP"));
}

}  // namespace
}  // namespace pyx::testing
