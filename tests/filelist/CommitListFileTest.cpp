#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "AreaFixture.h"
#include "filelist/CommitListFile.h"
#include "filelist/ListFiles.h"
#include "support/FaultPlatform.h"

namespace pyx::filelisttest {
namespace {

using ::testing::ElementsAre;

class CommitList : public AreaFixture {
 protected:
  // Writes the scratch file as a transfer does, through the same names.
  void writeScratch(std::string_view bytes) {
    const ListFiles files = listFilesOf(platform, directory());
    auto out = platform.createFile(directory(), files.scratch);
    ASSERT_TRUE(out);
    (*out)->write(bytes);
    ASSERT_EQ((*out)->close(), std::nullopt);
  }
};

TEST_F(CommitList, FirstListOfAnAreaHasNoBackup) {
  writeScratch("new\r\n");
  EXPECT_EQ(CommitListFile(platform, directory()).outcome, ReplaceOutcome::Replaced);
  EXPECT_THAT(names(), ElementsAre("FILES.BBS"));
  EXPECT_EQ(listBytes(), "new\r\n");
}

TEST_F(CommitList, OldBackupGoesEvenWithoutAListToTakeItsPlace) {
  fixture::writeBytes(area() / "FILES.BAK", "stale\r\n");
  writeScratch("new\r\n");
  EXPECT_EQ(CommitListFile(platform, directory()).outcome, ReplaceOutcome::Replaced);
  EXPECT_THAT(names(), ElementsAre("FILES.BBS"));
}

TEST_F(CommitList, KeepsTheOldListAsBackup) {
  writeList({"old"});
  fixture::writeBytes(area() / "FILES.BAK", "older\r\n");
  writeScratch("new\r\n");
  EXPECT_EQ(CommitListFile(platform, directory()).outcome, ReplaceOutcome::Replaced);
  EXPECT_THAT(names(), ElementsAre("FILES.BAK", "FILES.BBS"));
  EXPECT_EQ(listBytes(), "new\r\n");
  EXPECT_EQ(listBytes("FILES.BAK"), "old\r\n");
}

TEST_F(CommitList, LowerCaseAreaKeepsLowerCase) {
  fixture::writeBytes(area() / "files.bbs", "old\r\n");
  writeScratch("new\r\n");
  EXPECT_THAT(names(), ElementsAre("files.bbs", "files.pyx"));
  EXPECT_EQ(CommitListFile(platform, directory()).outcome, ReplaceOutcome::Replaced);
  EXPECT_THAT(names(), ElementsAre("files.bak", "files.bbs"));
  EXPECT_EQ(listBytes("files.bbs"), "new\r\n");
}

// A scratch list that is not there cannot be installed: with a second name
// for the old list, the list itself is still in place, and nothing is fatal.
TEST_F(CommitList, MissingScratchFileLeavesTheListAsItWas) {
  writeList({"old"});
  const ListReplacement committed = CommitListFile(platform, directory());
  EXPECT_EQ(committed.outcome, ReplaceOutcome::AsItWas);
  ASSERT_TRUE(committed.failure);
  EXPECT_EQ(committed.failure->operation, "rename FILES.PYX to");
  EXPECT_EQ(committed.failure->path, (area() / "FILES.BBS").string());
  EXPECT_EQ(listBytes(), "old\r\n");
  EXPECT_EQ(listBytes("FILES.BAK"), "old\r\n");
}

// Without second names the old list stands as the backup alone while the new
// one is put in its place: where that fails it goes back, and only where it
// cannot go back either is the area left between two states, which ends the
// program with both lists beside each other.
TEST(CommitWithoutLinks, AnInstallThatFailsPutsTheOldListBackOrEndsTheProgram) {
  for (const bool backFails : {false, true}) {
    SCOPED_TRACE(backFails ? "the rename back fails too" : "the rename back goes through");
    fixture::TempDir dir;
    fixture::writeBytes(dir.path() / "FILES.BBS", "old\r\n");
    fixture::writeBytes(dir.path() / "FILES.PYX", "new\r\n");
    testing::FaultPlatform platform;
    platform.withoutLinks();
    // exists(FILES.BAK), exists(FILES.BBS) are no calls; the renames are 1
    // (the old list to the backup), 2 (the new list in place) and 3 (back).
    if (backFails) {
      platform.failCallsFrom(2, EIO);
    } else {
      platform.failCall(2, EIO);
    }
    if (!backFails) {
      EXPECT_EQ(CommitListFile(platform, *platform.openDirectory(dir.dirText())).outcome,
                ReplaceOutcome::AsItWas);
      EXPECT_EQ(fixture::readBytes(dir.path() / "FILES.BBS"), "old\r\n");
      EXPECT_FALSE(fs::exists(dir.path() / "FILES.BAK"));
      continue;
    }
    try {
      (void)CommitListFile(platform, *platform.openDirectory(dir.dirText()));
      ADD_FAILURE() << "no fatal end";
    } catch (const AreaLeftBetweenStates& error) {
      EXPECT_EQ(error.state(),
                "FILES.BBS is missing, the old list is FILES.BAK, the new one FILES.PYX");
      EXPECT_EQ(error.failure(),
                (FileFailure{"rename FILES.BAK to", (dir.path() / "FILES.BBS").string(),
                             std::strerror(EIO)}));
    }
    EXPECT_FALSE(fs::exists(dir.path() / "FILES.BBS"));
    EXPECT_EQ(fixture::readBytes(dir.path() / "FILES.BAK"), "old\r\n");
    EXPECT_EQ(fixture::readBytes(dir.path() / "FILES.PYX"), "new\r\n");
  }
}

}  // namespace
}  // namespace pyx::filelisttest
