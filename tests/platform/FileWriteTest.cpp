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
#include "platform/HostOutputFile.h"
#include "support/Failures.h"

namespace pyx::testing {
namespace {

TEST_F(PlatformTest, CreatedFileHoldsEveryByteWritten) {
  dir("area");
  std::string big;
  for (int i = 0; i < 200000; ++i) big += static_cast<char>('a' + i % 26);
  auto created = platform.createFile(open("C:\\AREA\\"), "FILES.PYX");
  ASSERT_TRUE(created);
  OutputFile& out = **created;
  out.write("first line\r\n");
  out.write(big);  // larger than the buffer
  out.write(std::string(1, '\0'));
  out.write("");
  EXPECT_EQ(out.close(), std::nullopt);
  EXPECT_EQ(fixture::readBytes(root() / "area/FILES.PYX"),
            "first line\r\n" + big + std::string(1, '\0'));
  EXPECT_EQ(out.close(), std::nullopt);  // a second close does nothing
}

// The disk is asked to start writing each stretch as the next one comes; a
// list of many megabytes, written in pieces of every size, still arrives
// whole, as the plain writes and the sync at close alone would leave it.
TEST_F(PlatformTest, ALargeFileWrittenInPiecesHoldsEveryByte) {
  dir("area");
  std::string expected;
  auto created = platform.createFile(open("C:\\AREA\\"), "FILES.PYX");
  ASSERT_TRUE(created);
  OutputFile& out = **created;
  const std::vector<std::size_t> pieceSizes = {1, 14, 65535, 65536, 65537, 300000, 1 << 20, 77};
  for (int round = 0; round < 4; ++round) {
    for (const std::size_t size : pieceSizes) {
      std::string piece(size, '\0');
      for (std::size_t i = 0; i < size; ++i) {
        piece[i] = static_cast<char>('A' + (expected.size() + i) % 23);
      }
      out.write(piece);
      expected += piece;
    }
  }
  EXPECT_EQ(out.close(), std::nullopt);
  const std::string written = fixture::readBytes(root() / "area/FILES.PYX");
  ASSERT_EQ(written.size(), expected.size());
  EXPECT_TRUE(written == expected);
}

// A file PYX creates is made new: whatever holds its name in any case (a
// file, a link that leads elsewhere, one that leads nowhere) stays as it is
// and the creation fails; nothing is written through a link or made at its
// target.
TEST_F(PlatformTest, CreateMakesOnlyNewFiles) {
  fixture::TempDir outside;
  fixture::writeBytes(outside.path() / "victim", "not the area's");
  fixture::writeBytes(root() / "lower/files.bbs", "old contents that are long");
  fixture::writeBytes(root() / "upper/FILES.BBS", "old");
  dir("linked");
  fs::create_symlink(outside.path() / "victim", root() / "linked/FILES.BBS");
  dir("dangling");
  fs::create_symlink(outside.path() / "made-by-a-link", root() / "dangling/FILES.BBS");
  dir("none");
  struct Case {
    const char* directory;
    bool made;
  };
  const std::vector<Case> cases = {
      {"lower", false}, {"upper", false}, {"linked", false}, {"dangling", false}, {"none", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directory);
    const std::vector<std::string> before = hostNames(root() / c.directory);
    auto out = platform.createFile(open(std::string("C:\\") + c.directory + "\\"), "FILES.BBS");
    ASSERT_EQ(bool(out), c.made);
    if (!c.made) {
      EXPECT_EQ(out.failure().reason, std::strerror(EEXIST));
      EXPECT_EQ(hostNames(root() / c.directory), before);
      continue;
    }
    (*out)->write("new");
    EXPECT_EQ((*out)->close(), std::nullopt);
    EXPECT_EQ(hostNames(root() / c.directory), std::vector<std::string>{"FILES.BBS"});
    EXPECT_EQ(fixture::readBytes(root() / c.directory / "FILES.BBS"), "new");
  }
  EXPECT_EQ(fixture::readBytes(root() / "lower/files.bbs"), "old contents that are long");
  EXPECT_EQ(fixture::readBytes(outside.path() / "victim"), "not the area's");
  EXPECT_FALSE(fs::exists(outside.path() / "made-by-a-link"));
}

// Its writer holds the new file's lock until the file is given up, closed or
// not: a sweep of leftovers never takes a file that is being written.
TEST_F(PlatformTest, ACreatedFileStaysLockedUntilItsWriterLetsGo) {
  dir("area");
  const auto locked = [&] {
    const int probe = ::open((root() / "area/FILES.PYX").c_str(), O_RDONLY | O_CLOEXEC);
    const bool taken = ::flock(probe, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(probe);
    return taken;
  };
  {
    auto out = platform.createFile(open("C:\\AREA\\"), "FILES.PYX");
    ASSERT_TRUE(out);
    EXPECT_TRUE(locked());
    (*out)->write("a list");
    EXPECT_EQ((*out)->close(), std::nullopt);
    EXPECT_TRUE(locked()) << "the close keeps the lock";
  }
  EXPECT_FALSE(locked());
}

TEST_F(PlatformTest, CreateFailsWithoutAPlaceForTheFile) {
  file("area/FILE.TXT");
  dir("area/SUBDIR");
  ASSERT_EQ(::mkfifo((root() / "area/PIPE").c_str(), 0600), 0);
  const Directory area = open("C:\\AREA\\");
  for (const char* name : {"SUBDIR", "PIPE", "", ".", "..", "..\\X", "SUBDIR/X", "C:X"}) {
    SCOPED_TRACE(name);
    const auto out = platform.createFile(area, name);
    ASSERT_FALSE(out);
    EXPECT_EQ(out.failure().operation, "create");
    EXPECT_FALSE(out.failure().reason.empty());
  }
  EXPECT_FALSE(platform.createFile(Directory(), "FILES.PYX"));
  EXPECT_EQ(hostNames(root() / "area"), (std::vector<std::string>{"FILE.TXT", "PIPE", "SUBDIR"}));
  EXPECT_TRUE(fs::is_empty(root() / "area/SUBDIR"));
  // No one, not even root, creates files in /proc.
  EXPECT_FALSE(platform.createFile(open("/proc/"), "PYX-TEST.TXT"));
  if (::geteuid() != 0) {
    dir("readonly");
    ASSERT_EQ(::chmod((root() / "readonly").c_str(), 0555), 0);
    const auto out = platform.createFile(open("C:\\READONLY\\"), "FILES.PYX");
    ASSERT_FALSE(out);
    EXPECT_EQ(out.failure(), (FileFailure{"create", (root() / "readonly/FILES.PYX").string(),
                                          std::strerror(EACCES)}));
  }
}

// /dev/full fails every write with ENOSPC, as a full disk does.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0) GTEST_SKIP() << "no /dev/full";
  }
  // There is no TearDown to close this, since each test gives it to a HostOutputFile.
  int fd = -1;
};

// A write that reaches the disk fails there; close tells it, and the writes
// after it go nowhere.
TEST_F(FullDisk, AWriteThatReachesTheDiskFailsAndCloseTellsIt) {
  host::HostOutputFile out(fd, "/srv/bbs/area/FILES.PYX");
  out.write(std::string(200000, 'x'));
  out.write("after the failure");
  EXPECT_EQ(out.close(), (FileFailure{"write", "/srv/bbs/area/FILES.PYX", std::strerror(ENOSPC)}));
  EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "closed all the same";
}

TEST_F(FullDisk, BufferedBytesFailAtClose) {
  host::HostOutputFile out(fd, "/srv/bbs/area/FILES.PYX");
  out.write("a short line\r\n");
  const auto failure = out.close();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->operation, "write");
  EXPECT_EQ(failure->reason, std::strerror(ENOSPC));
}

TEST_F(FullDisk, AnUnclosedFileClosesQuietly) {
  // Destructors are noexcept by default, so an error escaping from one would end the whole test
  // program.
  EXPECT_NO_THROW({
    host::HostOutputFile out(fd, "X");
    out.write("lost");
  });
  // The descriptor was closed by the destructor.
  EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
}

TEST_F(PlatformTest, AnUnclosedFileStillGetsItsBytes) {
  dir("area");
  {
    auto out = platform.createFile(open("C:\\AREA\\"), "PART.TXT");
    ASSERT_TRUE(out);
    (*out)->write("partial");
  }
  EXPECT_EQ(fixture::readBytes(root() / "area/PART.TXT"), "partial");
}

TEST_F(PlatformTest, ReadFileGivesTheWholeContents) {
  std::string bytes = "line one\r\nline two\n\x1a tail";
  bytes += std::string(100000, '\xfe');
  fixture::writeBytes(root() / "area/files.bbs", bytes);
  fixture::writeBytes(root() / "area/EMPTY.BBS", "");
  const Directory area = open("C:\\AREA\\");
  EXPECT_EQ(valueOf(platform.readFile(area, "FILES.BBS")), bytes);
  EXPECT_EQ(valueOf(platform.readFile(area, "EMPTY.BBS")), "");
  const auto none = platform.readFile(area, "NONE.BBS");
  ASSERT_FALSE(none);
  EXPECT_EQ(none.failure(),
            (FileFailure{"read", (root() / "area/NONE.BBS").string(), std::strerror(ENOENT)}));
  const auto directory = platform.readFile(open("C:\\"), "AREA");
  ASSERT_FALSE(directory);
  EXPECT_EQ(directory.failure().reason, std::strerror(EISDIR));
}

}  // namespace
}  // namespace pyx::testing
