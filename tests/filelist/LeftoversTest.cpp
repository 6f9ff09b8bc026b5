// What a write or a copy leaves when it fails or is killed: a failure erases
// its scratch file at once; a kill leaves it for the next load of the area,
// which erases it unless its writer still holds its lock; a write that finds
// the scratch list locked by a live writer changes nothing.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AreaFixture.h"
#include "platform/HostCopy.h"

namespace pyx::filelisttest {
namespace {

using ::testing::ElementsAre;

// A file held open and locked, as a live writer holds its scratch file.
class HeldLock {
 public:
  explicit HeldLock(const fs::path& file)
      : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)), locked_(::flock(fd_, LOCK_EX) == 0) {}
  ~HeldLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  bool locked() const { return locked_; }

 private:
  int fd_;
  bool locked_;
};

class Leftovers : public AreaFixture {
 protected:
  // Loads the area as the list screen does, erasing what killed writes left.
  void loadErasing() {
    list.clear();
    list.emptyStacks();
    list.areaPath = areaText();
    readArea(platform, skipList, list, {}, {}, pyx::Leftovers::Erase);
  }

  const std::string copyLeft = std::string(host::kCopyTempPrefix) + "killedCopy";
  const std::string copyGoing = std::string(host::kCopyTempPrefix) + "liveCopy";
};

// An install that cannot go through (FILES.BBS a directory, or a file that
// may not be replaced) leaves the area as it was, and no complete FILES.PYX
// beside it for a report to count as an orphan.
TEST_F(Leftovers, AnInstallThatIsRefusedLeavesNoScratchList) {
  addFile("A.ZIP", 1);
  fs::create_directories(area() / "FILES.BBS" / "inside");
  load();
  list.modified = true;
  EXPECT_EQ(tryWrite().outcome, ListWrite::NotWritten);
  EXPECT_THAT(names(), ElementsAre("A.ZIP", "FILES.BBS"));

  // FILES.BBS marked immutable, where the file system can.
  fs::remove_all(area() / "FILES.BBS");
  writeList({"A.ZIP  a"});
  const int fd = ::open((area() / "FILES.BBS").c_str(), O_RDONLY | O_CLOEXEC);
  int flags = 0;
  const bool immutable = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                         (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  if (!immutable) {
    ::close(fd);
    GTEST_SKIP() << "no immutable files here";
  }
  load();
  entry("A.ZIP")->setDescription("changed");
  const ListWriteResult result = tryWrite();
  flags &= ~FS_IMMUTABLE_FL;
  ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  ::close(fd);
  EXPECT_EQ(result.outcome, ListWrite::NotWritten);
  EXPECT_THAT(names(), ElementsAre("A.ZIP", "FILES.BBS"));
  EXPECT_EQ(listBytes(), "A.ZIP  a\r\n");
}

// A scratch list its writer holds locked is another program's write going
// on: the write says so and changes nothing, the scratch list included.
TEST_F(Leftovers, AWriteThatFindsTheScratchListLockedChangesNothing) {
  writeList({"A.ZIP  a"});
  addFile("A.ZIP", 1);
  load();
  entry("A.ZIP")->setDescription("changed");
  fixture::writeBytes(area() / "FILES.PYX", "another program's list, half written");
  const HeldLock writing(area() / "FILES.PYX");
  ASSERT_TRUE(writing.locked());
  const ListWriteResult result = tryWrite();
  EXPECT_EQ(result.outcome, ListWrite::Refused);
  EXPECT_EQ(result.refusal, kListBeingWritten);
  EXPECT_EQ(listBytes(), "A.ZIP  a\r\n");
  EXPECT_EQ(listBytes("FILES.PYX"), "another program's list, half written");
  EXPECT_FALSE(has("FILES.BAK"));
}

// A killed write's scratch list, and a killed copy's scratch file, are
// erased by the next load of the area, which shows neither; a copy's scratch
// file whose writer holds its lock is a copy going on, and stays. A report
// (a load that writes nothing) leaves them all.
TEST_F(Leftovers, TheNextLoadErasesWhatKilledWritesLeftButNoLiveWritersFile) {
  writeList({"A.ZIP  a"});
  addFile("A.ZIP", 1);
  fixture::writeBytes(area() / "FILES.PYX", "a killed write's list");
  fixture::writeBytes(area() / copyLeft, "a killed copy's part");
  fixture::writeBytes(area() / copyGoing, "a copy going on");
  const HeldLock going(area() / copyGoing);
  ASSERT_TRUE(going.locked());

  load();
  EXPECT_THAT(names(), ElementsAre(copyLeft, copyGoing, "A.ZIP", "FILES.BBS", "FILES.PYX"))
      << "a load that only reads changes nothing";
  EXPECT_NE(std::find(rows().begin(), rows().end(), listOrphan("FILES.PYX")), rows().end());

  loadErasing();
  EXPECT_THAT(names(), ElementsAre(copyGoing, "A.ZIP", "FILES.BBS"));
  EXPECT_EQ(std::count_if(list.entries.begin(), list.entries.end(),
                          [](const FileEntry& e) { return e.name() == "FILES.PYX"; }),
            0)
      << "no orphan of a list that is gone";
}

// A copy into a directory erases the scratch files killed copies left there
// before it makes its own, and leaves a live one.
TEST_F(Leftovers, TheNextCopyIntoADirectoryErasesWhatKilledCopiesLeft) {
  addFile("A.ZIP", 7);
  const fs::path target = temp.path() / "target";
  fixture::writeBytes(target / copyLeft, "a killed copy's part");
  fixture::writeBytes(target / copyGoing, "a copy going on");
  const HeldLock going(target / copyGoing);
  const auto to = platform.openDirectory(target.string());
  ASSERT_TRUE(to);
  ASSERT_EQ(platform.copyFile(directory(), "A.ZIP", *to), std::nullopt);
  std::vector<std::string> left;
  for (const auto& item : fs::directory_iterator(target)) left.push_back(item.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_THAT(left, ElementsAre(copyGoing, "A.ZIP"));
}

}  // namespace
}  // namespace pyx::filelisttest
