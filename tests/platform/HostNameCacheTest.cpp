#include "platform/HostNameCache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "PlatformFixture.h"

namespace pyx::testing {
namespace {

// Names are kept between lookups; every change made behind PYX's back must
// still be seen by the next lookup.
TEST_F(PlatformTest, LookupsSeeChangesMadeSinceTheLastOne) {
  struct Change {
    const char* what;
    std::function<void(const fs::path& area)> make;
    const char* present;  // a name a lookup must now find
    const char* gone;     // a name it must no longer find
  };
  const std::vector<Change> changes = {
      {"create", [](const fs::path& a) { fixture::writeBytes(a / "new.zip", "x"); }, "NEW.ZIP",
       nullptr},
      {"erase", [](const fs::path& a) { fs::remove(a / "new.zip"); }, "FOO.ZIP", "NEW.ZIP"},
      {"rename", [](const fs::path& a) { fs::rename(a / "foo.zip", a / "bar.zip"); }, "BAR.ZIP",
       "FOO.ZIP"},
      {"move in",
       [](const fs::path& a) {
         fixture::writeBytes(a.parent_path() / "elsewhere.zip", "x");
         fs::rename(a.parent_path() / "elsewhere.zip", a / "moved.zip");
       },
       "MOVED.ZIP", nullptr},
      {"replace the directory",
       [](const fs::path& a) {
         fs::rename(a, a.parent_path() / "old-area");
         fixture::writeBytes(a / "fresh.zip", "x");
       },
       "FRESH.ZIP", "BAR.ZIP"},
      {"case of the name", [](const fs::path& a) { fs::rename(a / "fresh.zip", a / "Fresh.Zip"); },
       "FRESH.ZIP", nullptr},
  };
  fixture::writeBytes(root() / "area/foo.zip", "x");
  ASSERT_TRUE(namedFileExists(platform, "C:\\AREA\\FOO.ZIP"));
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    change.make(root() / "area");
    // Each time opened anew, as an area is at its load.
    const Directory area = open("C:\\AREA\\");
    if (change.present) {
      EXPECT_TRUE(platform.findFile(area, change.present).has_value());
    }
    if (change.gone) {
      EXPECT_FALSE(platform.exists(area, change.gone));
    }
  }
  EXPECT_EQ(platform.findFile(open("C:\\AREA\\"), "FRESH.ZIP")->name, "Fresh.Zip");
}

// A search reads the whole directory and hands its names on, so the lookups
// after it are answered from them: they must include the names the search
// leaves out, and still see what changes afterwards.
TEST_F(PlatformTest, ASearchesNamesServeTheLookupsAfterIt) {
  file("area/foo.zip");
  file("area/notes.txt");
  dir("area/Sub");
  dir("area/.Cfg");
  const Directory area = open("C:\\AREA\\");
  ASSERT_EQ(platform.findFiles(area, "*.ZIP").files.size(), 1u);
  EXPECT_TRUE(platform.nameInUse(area, "SUB"));
  EXPECT_TRUE(platform.nameInUse(area, ".CFG"));
  EXPECT_TRUE(platform.exists(area, "NOTES.TXT"));
  EXPECT_FALSE(platform.exists(area, "FILES.PYX"));
  fixture::writeBytes(root() / "area/files.pyx", "x");
  fs::remove(root() / "area/foo.zip");
  EXPECT_TRUE(platform.exists(area, "FILES.PYX"));
  EXPECT_FALSE(platform.exists(area, "FOO.ZIP"));
}

// The inotify descriptors this process holds.
int inotifyDescriptors() {
  int count = 0;
  for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (fs::read_symlink(fd.path(), error).string() == "anon_inode:inotify") ++count;
  }
  return count;
}

// A platform that keeps no names, as a report's, finds every name in any
// case and sees every change by reading the directory again, and watches
// nothing, so that its end waits for no watch to go.
TEST_F(PlatformTest, KeepingNoNamesFindsTheSameAndWatchesNothing) {
  platform.keepNoNames();
  const int before = inotifyDescriptors();
  file("area/foo.zip");
  file("area/files.bbs");
  const Directory area = open("C:\\AREA\\");
  EXPECT_EQ(platform.findFiles(area, "*.*").files.size(), 2u);
  EXPECT_EQ(platform.findFile(area, "FILES.BBS")->name, "files.bbs");
  EXPECT_FALSE(platform.exists(area, "FILES.PYX"));
  fixture::writeBytes(root() / "area/Files.Pyx", "x");
  EXPECT_EQ(platform.findFile(area, "FILES.PYX")->name, "Files.Pyx");
  EXPECT_EQ(inotifyDescriptors(), before);

  LinuxPlatform keeping(drivesFor(root()));
  EXPECT_FALSE(keeping.exists(*keeping.openDirectory("C:\\AREA\\"), "MISSING"));
  EXPECT_EQ(inotifyDescriptors(), before + 1) << "a platform that keeps names watches them";
}

// A host directory opened as the platform opens one, closed with the test.
class OpenDirectory {
 public:
  explicit OpenDirectory(const fs::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~OpenDirectory() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenDirectory(const OpenDirectory&) = delete;
  OpenDirectory& operator=(const OpenDirectory&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

TEST(HostNameCache, ManyDirectoriesStayCorrect) {
  fixture::TempDir temp;
  host::HostNameCache index;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 40; ++i) {
      const fs::path directory = temp.path() / ("d" + std::to_string(i));
      if (round == 0) fixture::writeBytes(directory / ("file" + std::to_string(i)), "");
      SCOPED_TRACE(directory.string());
      const OpenDirectory opened(directory);
      EXPECT_EQ(index.findCaseBlind(opened.fd(), "FILE" + std::to_string(i)),
                "file" + std::to_string(i));
      EXPECT_EQ(index.findCaseBlind(opened.fd(), "FILE"), std::nullopt);
    }
  }
  EXPECT_EQ(index.findCaseBlind(-1, "X"), std::nullopt);
}

TEST(HostNameCache, FirstSpellingInByteOrderAndEitherReading) {
  fixture::TempDir temp;
  for (const char* name : {"foo.zip", "Foo.zip", "FOO.zip", "\xc3\xbc.txt", "\xff.txt"}) {
    fixture::writeBytes(temp.path() / name, "");
  }
  host::HostNameCache index;
  const OpenDirectory opened(temp.path());
  const int directory = opened.fd();
  EXPECT_EQ(index.findCaseBlind(directory, "foo.ZIP"), "FOO.zip");
  EXPECT_EQ(index.findCaseBlind(directory, "\x81.TXT"), "\xc3\xbc.txt");      // as CP437
  EXPECT_EQ(index.findCaseBlind(directory, "\xc3\xbc.TXT"), "\xc3\xbc.txt");  // byte for byte
  EXPECT_EQ(index.findCaseBlind(directory, "\xff.TXT"), "\xff.txt");
  EXPECT_EQ(index.findCaseBlind(directory, "\x9a.TXT"), std::nullopt);
}

TEST(HostNameCache, KeepsEverySpellingWhileNamesComeAndGo) {
  fixture::TempDir temp;
  for (const char* name : {"foo.zip", "Foo.zip", "FOO.zip"}) {
    fixture::writeBytes(temp.path() / name, "");
  }
  host::HostNameCache index;
  const OpenDirectory opened(temp.path());
  const int directory = opened.fd();
  EXPECT_EQ(index.findCaseBlind(directory, "FOO.ZIP"), "FOO.zip");
  fs::remove(temp.path() / "FOO.zip");
  EXPECT_EQ(index.findCaseBlind(directory, "FOO.ZIP"), "Foo.zip")
      << "the next spelling in byte order takes its place";
  fs::rename(temp.path() / "Foo.zip", temp.path() / "bar.zip");
  EXPECT_EQ(index.findCaseBlind(directory, "FOO.ZIP"), "foo.zip");
  EXPECT_EQ(index.findCaseBlind(directory, "BAR.ZIP"), "bar.zip");
  fixture::writeBytes(temp.path() / "FOO.ZIP", "");
  EXPECT_EQ(index.findCaseBlind(directory, "foo.zip"), "FOO.ZIP");
  fs::remove(temp.path() / "FOO.ZIP");
  fs::remove(temp.path() / "foo.zip");
  EXPECT_EQ(index.findCaseBlind(directory, "FOO.ZIP"), std::nullopt);
}

}  // namespace
}  // namespace pyx::testing
