/*
 * Checks how a finished scratch file becomes the area's list and what is left in the directory
 * afterwards. A test lays out the old files, writes and closes the scratch file, commits, then
 * compares the names and bytes on disk. The old files have to come first, because the scratch file
 * takes the case of its name from them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AreaFixture.h"
#include "filelist/CommitListFile.h"
#include "filelist/ListFiles.h"
#include "platform/FileError.h"

namespace pyx::filelisttest {
namespace {

using ::testing::ElementsAre;

class CommitList : public AreaFixture {
 protected:
  // The directory is read in no fixed order, so the names are sorted for ElementsAre, which also
  // fails on a scratch file left behind.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& item : fs::directory_iterator(area())) found.push_back(item.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  }
  // Writes the scratch file as a transfer does, through the same names.
  void writeScratch(std::string_view bytes) {
    const ListFiles files = listFilesOf(platform, areaText());
    auto out = createScratchFile(platform, files);
    ASSERT_NE(out, nullptr);
    out->write(bytes);
    out->close();
  }
};

TEST_F(CommitList, FirstListOfAnAreaHasNoBackup) {
  writeScratch("new\r\n");
  CommitListFile(platform, areaText());
  EXPECT_THAT(names(), ElementsAre("FILES.BBS"));
  EXPECT_EQ(listBytes(), "new\r\n");
}

TEST_F(CommitList, OldBackupGoesEvenWithoutAListToTakeItsPlace) {
  fixture::writeBytes(area() / "FILES.BAK", "stale\r\n");
  writeScratch("new\r\n");
  CommitListFile(platform, areaText());
  EXPECT_THAT(names(), ElementsAre("FILES.BBS"));
}

TEST_F(CommitList, KeepsTheOldListAsBackup) {
  writeList({"old"});
  fixture::writeBytes(area() / "FILES.BAK", "older\r\n");
  writeScratch("new\r\n");
  CommitListFile(platform, areaText());
  // Three generations go in and two come out: "older" is dropped, "old" becomes the backup and
  // "new" the list.
  EXPECT_THAT(names(), ElementsAre("FILES.BAK", "FILES.BBS"));
  EXPECT_EQ(listBytes(), "new\r\n");
  EXPECT_EQ(listBytes("FILES.BAK"), "old\r\n");
}

TEST_F(CommitList, LowerCaseAreaKeepsLowerCase) {
  fixture::writeBytes(area() / "files.bbs", "old\r\n");
  writeScratch("new\r\n");
  // The scratch name is already lower case before the commit, taken from files.bbs.
  EXPECT_THAT(names(), ElementsAre("files.bbs", "files.pyx"));
  CommitListFile(platform, areaText());
  EXPECT_THAT(names(), ElementsAre("files.bak", "files.bbs"));
  EXPECT_EQ(listBytes("files.bbs"), "new\r\n");
}

TEST_F(CommitList, MissingScratchFileIsFatal) {
  writeList({"old"});
  // No scratch file was written, so the commit fails only after the old list has got its backup
  // name.
  EXPECT_THROW(CommitListFile(platform, areaText()), FatalFileError);
  // With a second name for the old list, the list itself is still in place.
  EXPECT_EQ(listBytes(), "old\r\n");
  EXPECT_EQ(listBytes("FILES.BAK"), "old\r\n");
}

}  // namespace
}  // namespace pyx::filelisttest
