// --adopt-diz while another program writes the list: its lines are added to
// the list as that program leaves it at any moment of the write, and a file
// that program lists meanwhile keeps that program's line alone. No question
// can be asked in a batch run, and none is needed: the run's own change is
// only lines at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "batch/AdoptDiz.h"
#include "batch/BatchRun.h"
#include "fixture/ArchiveBuilder.h"
#include "fixture/FixtureBuilder.h"
#include "model/SkipList.h"
#include "support/OtherWriter.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using testing::AppendMoment;
using testing::OtherWriter;

const std::string kList = "A.ZIP     first\r\n";
const std::string kUpload = "NEW.ZIP new upload\r\n";
const std::vector<std::string> kAdopted = {"C.ZIP         adopted", "               with more"};

class AdoptDizOtherWriter : public ::testing::Test {
 protected:
  AdoptDizOtherWriter() {
    fixture::makeFiles(area.path(), {{"A.ZIP", 1}, {"NEW.ZIP", 3}});
    fixture::writeBytes(list(), kList);
  }
  fs::path list(const char* name = "FILES.BBS") const { return area.path() / name; }
  // The area opened as --adopt-diz opens it.
  Directory areaDir() { return platform.openDirectory(area.dirText()).valueOr(Directory()); }

  fixture::TempDir area;
  OtherWriter platform{DriveMap{}};
};

class AdoptDizAppend : public AdoptDizOtherWriter,
                       public ::testing::WithParamInterface<AppendMoment> {};

TEST_P(AdoptDizAppend, TheAddedLineStaysBeforeTheAdoptedLines) {
  GetParam().arm(platform, area.path(), 1, kUpload);
  const ListAppend appended = appendToList(platform, areaDir(), kAdopted);
  ASSERT_TRUE(platform.acted());
  EXPECT_EQ(appended.outcome, ReplaceOutcome::Replaced);
  EXPECT_TRUE(appended.listedMeanwhile.empty());
  EXPECT_EQ(fixture::readBytes(list()), kList + kUpload + fixture::crlfLines(kAdopted));
  EXPECT_EQ(fixture::readBytes(list("FILES.BAK")), kList + kUpload);
  EXPECT_FALSE(fs::exists(list("FILES.PYX")));
}

INSTANTIATE_TEST_SUITE_P(Moments, AdoptDizAppend, ::testing::ValuesIn(testing::kAppendMoments),
                         testing::caseName<AppendMoment>);

TEST_F(AdoptDizOtherWriter, AFileListedMeanwhileKeepsTheOtherProgramsLineAlone) {
  const std::string theirs = "c.zip listed by the upload processor\r\n";
  platform.before(OtherWriter::Call::Identify, 3, [&] { fixture::appendBytes(list(), theirs); });
  const ListAppend appended =
      appendToList(platform, areaDir(), {"C.ZIP adopted", "  its DIZ", "D.ZIP adopted too"});
  ASSERT_TRUE(platform.acted());
  EXPECT_TRUE(appended.installed());
  EXPECT_EQ(appended.listedMeanwhile, std::vector<std::string>{"C.ZIP"});
  EXPECT_EQ(fixture::readBytes(list()), kList + theirs + "D.ZIP adopted too\r\n");
}

TEST_F(AdoptDizOtherWriter, EditsMeanwhileStayAndTheLinesComeAfterThem) {
  platform.before(OtherWriter::Call::Identify, 3,
                  [&] { fixture::writeBytes(list(), "A.ZIP     edited\r\n\x1A"); });
  const ListAppend appended = appendToList(platform, areaDir(), kAdopted);
  EXPECT_TRUE(appended.installed());
  EXPECT_EQ(fixture::readBytes(list()),
            "A.ZIP     edited\r\n" + fixture::crlfLines(kAdopted) + "\x1A");
}

// The run says so: the orphan read from the archive is left to the line the
// other program gave it, between the area's load and the write.
TEST_F(AdoptDizOtherWriter, TheRunNamesTheFileListedMeanwhile) {
  fixture::writeBytes(area.path() / "C.ZIP",
                      fixture::archiveBytes(fixture::ArchiveKind::Zip, {{"FILE_ID.DIZ", "Cee"}}));
  fixture::writeBytes(area.path() / "D.ZIP",
                      fixture::archiveBytes(fixture::ArchiveKind::Zip, {{"FILE_ID.DIZ", "Dee"}}));
  // The load's stat, then the write's read.
  platform.before(OtherWriter::Call::Identify, 2,
                  [&] { fixture::appendBytes(list(), "C.ZIP uploaded\r\n"); });
  std::ostringstream out;
  std::ostringstream err;
  const SkipList skipList;
  EXPECT_EQ(runAdoptDiz(BatchRun{platform, skipList, {area.dirText()}, out, err, false}, false), 0);
  EXPECT_EQ(fixture::readBytes(list()), kList + "C.ZIP uploaded\r\nD.ZIP         Dee\r\n");
  EXPECT_NE(out.str().find("  - C.ZIP: listed by another program meanwhile\n  1 file added to "
                           "FILES.BBS\n"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("1 file adopted in 1 area, 2 orphans left alone."), std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace pyx
