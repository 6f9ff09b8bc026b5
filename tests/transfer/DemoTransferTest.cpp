// The demo BBS of the README as a new user tries the transfers on it: files
// copied and moved between its areas, to the second drive, over an older copy,
// and a mass move of tagged orphans.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "areas/BuildAreaTable.h"
#include "fixture/DemoBbs.h"
#include "fixture/FixtureBuilder.h"
#include "support/TransferFixture.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using testing::describeEntry;

// The demo written before the platform that maps its drives is made.
struct DemoRoot {
  DemoRoot() { fixture::writeDemoBbs(root.path()); }
  DriveMap drives() const {
    DriveMap map;
    map.map('C', root.path().string());
    map.map('D', (root.path() / "d").string());
    return map;
  }
  fs::path files() const { return root.path() / "bbs" / "files"; }
  fs::path mirror() const { return root.path() / "d" / "mirror"; }
  fixture::TempDir root;
};

class DemoTransferTest : protected DemoRoot, public testing::CommandFixture {
 protected:
  DemoTransferTest() : CommandFixture(drives()) {
    ctx.areas = buildAreaTable(platform, "C:\\BBS\\AREA.DAT");
    platform.setFreeSpace(std::nullopt);  // the machine's own
  }
  void open(const std::string& areaPath) {
    ctx.list.clear();
    ctx.list.areaPath = areaPath;
    loadArea(ctx);
    ShowListAt(console, ctx.list);
  }
  std::string lastLine(const fs::path& dir) {
    std::string list = fixture::readBytes(dir / "FILES.BBS");
    list.resize(list.size() - 2);
    return list.substr(list.rfind('\n') + 1);
  }
};

TEST_F(DemoTransferTest, ANewUserCopiesAndMovesBetweenTheAreas) {
  ASSERT_EQ(ctx.areas.count(), 7u) << "GONE has no directory";
  open("C:\\BBS\\FILES\\UPLOADS\\");
  const fs::path uploads = files() / "uploads";

  run("2222");  // PKZ204G.EXE, under the banner
  ASSERT_EQ(cursorEntry(), "P|PKZ204G.EXE|202574|PKZIP 2.04g - the archiver everybody uses @5");
  run("Cg<enter>y");
  EXPECT_EQ(rowText(25), "C:\\BBS\\FILES\\UPLOADS\\") << rowText(25);
  EXPECT_EQ(fs::file_size(files() / "games" / "PKZ204G.EXE"), 202574u);
  EXPECT_EQ(lastLine(files() / "games"), "PKZ204G.EXE PKZIP 2.04g - the archiver everybody uses");

  // To the second drive, over the older QEDIT3.ZIP there.
  run("2Cm<enter>yy");
  EXPECT_EQ(fs::file_size(mirror() / "QEDIT3.ZIP"), 171262u);
  EXPECT_EQ(fixture::readBytes(mirror() / "FILES.BBS"),
            fixture::crlfLines({" Mirrored from the support BBS",
                                "QEDIT3.ZIP QEdit 3.0 text editor, fast and small",
                                "                              | continued: macros, windows",
                                "FDOOR.ZIP     File door for callers"}));

  // Into the empty area, which start-up gave an empty FILES.BBS, with the
  // two further lines of its description.
  run("22Mn<enter>y");
  EXPECT_FALSE(fs::exists(uploads / "ARJ241.EXE"));
  EXPECT_EQ(fixture::readBytes(files() / "new" / "FILES.BBS"),
            fixture::crlfLines({"ARJ241.EXE ARJ 2.41 archiver by Robert Jung",
                                "                              + multiple volumes and",
                                "                              + self-extracting archives"}));
  EXPECT_EQ(describeEntry(*ctx.list.cursor),
            "F|LOSTFILE.ZIP|A file that went missing from the disk")
      << "the lines left the list with their file";

  // The two orphans tagged and moved to ARCHIVE in one run.
  run("18  ");  // NEWTOOL.ZIP, then README.1ST, the last entry
  ASSERT_EQ(describeEntry(ctx.list.entries.back()), "*O|README.1ST|1290");
  run("#ar<enter>y");
  EXPECT_TRUE(fs::exists(files() / "archive" / "NEWTOOL.ZIP"));
  EXPECT_TRUE(fs::exists(files() / "archive" / "README.1ST"));
  EXPECT_EQ(lastLine(files() / "archive"), "README.1ST ");
  EXPECT_EQ(describeEntry(ctx.list.entries.back()),
            "O|FILES.BBS|" + std::to_string(fs::file_size(uploads / "FILES.BBS")));
  EXPECT_EQ(consistency(), "");

  // Writing the list drops the moved ARJ241.EXE's line from UPLOADS.
  run("Wy");
  EXPECT_EQ(fixture::readBytes(uploads / "FILES.BBS").find("ARJ241.EXE"), std::string::npos);
  EXPECT_TRUE(fs::exists(files() / "new" / "ARJ241.EXE"));
}

}  // namespace
}  // namespace pyx
