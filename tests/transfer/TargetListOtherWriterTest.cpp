// A transfer's target list while another program writes it: the target's
// FILES.BBS is read at the copy, and whatever that program does to it between
// the read and the install (a line added at any moment, lines removed, the
// list removed) stays, with the transferred file's line put into the list as
// it left it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "fixture/FixtureBuilder.h"
#include "support/OtherWriter.h"
#include "transfer/TargetList.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using testing::AppendMoment;
using testing::OtherWriter;

const std::string kTarget = "A.ZIP     first\r\n";
const std::string kUpload = "NEW.ZIP new upload\r\n";
const std::string kCopied = "C.ZIP copied here\r\n";

FileEntry copiedEntry() {
  FileEntry entry;
  entry.status = EntryStatus::Present;
  entry.setName("C.ZIP");
  entry.setDescription("copied here");
  return entry;
}

class TargetListOtherWriter : public ::testing::Test {
 protected:
  TargetListOtherWriter() {
    fixture::makeFiles(target.path(), {{"A.ZIP", 1}, {"C.ZIP", 2}, {"NEW.ZIP", 3}});
    fixture::writeBytes(list(), kTarget);
  }
  fs::path list(const char* name = "FILES.BBS") const { return target.path() / name; }
  // The target opened as a transfer opens it when it is chosen.
  Directory targetDir() { return platform.openDirectory(target.dirText()).valueOr(Directory()); }
  // The transfer's line put into the list, with the other program acting at
  // the stat numbered `nth` from the transfer's own read.
  ListReplacement addWhile(int nth, const std::function<void()>& action) {
    platform.before(OtherWriter::Call::Identify, nth, action);
    ListReplacement listed = AddEntryToTargetList(platform, targetDir(), copiedEntry());
    EXPECT_TRUE(platform.acted());
    EXPECT_FALSE(fs::exists(list("FILES.PYX")));
    return listed;
  }

  fixture::TempDir target;
  OtherWriter platform{DriveMap{}};
};

class TargetListAppend : public TargetListOtherWriter,
                         public ::testing::WithParamInterface<AppendMoment> {};

TEST_P(TargetListAppend, TheAddedLineStaysBeforeTheTransferredFilesLine) {
  // The transfer stats the list once as it reads it.
  GetParam().arm(platform, target.path(), 1, kUpload);
  const ListReplacement listed = AddEntryToTargetList(platform, targetDir(), copiedEntry());
  ASSERT_TRUE(platform.acted());
  EXPECT_EQ(listed.outcome, ReplaceOutcome::Replaced);
  EXPECT_EQ(fixture::readBytes(list()), kTarget + kUpload + kCopied);
  EXPECT_EQ(fixture::readBytes(list("FILES.BAK")), kTarget + kUpload);
  EXPECT_FALSE(fs::exists(list("FILES.PYX")));
}

INSTANTIATE_TEST_SUITE_P(Moments, TargetListAppend, ::testing::ValuesIn(testing::kAppendMoments),
                         testing::caseName<AppendMoment>);

TEST_F(TargetListOtherWriter, LinesRemovedMeanwhileStayRemoved) {
  fixture::writeBytes(list(), kTarget + kUpload);
  const ListReplacement listed =
      addWhile(3, [&] { fixture::writeBytes(list(), kUpload); });  // after the sync
  EXPECT_TRUE(listed.installed());
  EXPECT_EQ(fixture::readBytes(list()), kUpload + kCopied);
}

TEST_F(TargetListOtherWriter, AListRemovedMeanwhileGetsTheLineAlone) {
  const ListReplacement listed = addWhile(3, [&] { fs::remove(list()); });
  EXPECT_TRUE(listed.installed());
  EXPECT_EQ(fixture::readBytes(list()), kCopied);
  EXPECT_FALSE(fs::exists(list("FILES.BAK")));
}

TEST_F(TargetListOtherWriter, ALineForTheSameFileAddedMeanwhileGivesWayToTheTransferredOne) {
  const ListReplacement listed =
      addWhile(2, [&] { fixture::appendBytes(list(), "C.ZIP uploaded elsewhere\r\n"); });
  EXPECT_TRUE(listed.installed());
  EXPECT_EQ(fixture::readBytes(list()), kTarget + kCopied);
}

}  // namespace
}  // namespace pyx
