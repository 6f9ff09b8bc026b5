// Symbolic links in an area, as a caller or another program can make them: a
// link counts as its file for reading only where the file lies under a
// mapped drive or an area; D never re-dates through one, W never writes a
// list that is one, C never copies a file from outside the areas into a
// download area, and M leaves a readable file in the target without ever
// erasing what the link leads to; Alt-V shows no file from outside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "support/ScreenAssertions.h"
#include "support/TransferFixture.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

constexpr DateTime kOld{1994, 3, 2, 10, 20, 30};

class SymbolicLinks : public testing::TransferFixture {
 protected:
  void SetUp() override {
    fixture::makeFile(area(), {"FOO.ZIP", 300, kOld});
    fixture::writeBytes(outside.path() / "shadow", "root:secret");
  }
  // Loads the area, the cursor on the entry of that name.
  void loadOn(const std::string& name) {
    load();
    for (int row = 1; ctx.list.cursor->name() != name && row < 20; ++row) run("2");
    ASSERT_EQ(ctx.list.cursor->name(), name);
  }

  fixture::TempDir outside;  // under no drive and no area
};

TEST_F(SymbolicLinks, DIsRefusedOnALinkAndWhatItLeadsToKeepsItsDate) {
  fs::create_symlink("FOO.ZIP", area() / "LINK.ZIP");
  fs::create_symlink(outside.path() / "shadow", area() / "OUT.ZIP");
  for (const char* link : {"LINK.ZIP", "OUT.ZIP"}) {
    SCOPED_TRACE(link);
    fixture::writeFilesBbs(area(), {std::string(link) + "  a link", "FOO.ZIP  the file"});
    loadOn(link);
    const DateTime before = fixture::modifiedOf(area() / link);
    run("d");
    EXPECT_EQ(rowText(25),
              "Cannot set the date of " + std::string(link) + ": it is a symbolic link");
    EXPECT_EQ(fixture::modifiedOf(area() / "FOO.ZIP"), kOld);
    EXPECT_EQ(fixture::modifiedOf(area() / link), before);
  }
  EXPECT_EQ(fixture::readBytes(outside.path() / "shadow"), "root:secret");
}

TEST_F(SymbolicLinks, WIsRefusedWhereTheListIsALink) {
  fixture::writeBytes(area() / "LISTS" / "real.bbs", "FOO.ZIP  the file\r\n");
  fs::create_symlink("LISTS/real.bbs", area() / "FILES.BBS");
  load();
  ASSERT_EQ(ctx.list.entries.front().description(), "the file") << "read through, within the area";
  run("ew<c-y>changed<enter>");
  run("wy");
  EXPECT_EQ(rowText(25), "Not written: FILES.BBS is a symbolic link");
  EXPECT_TRUE(ctx.list.modified) << "the change is kept for the sysop";
  EXPECT_TRUE(fs::is_symlink(area() / "FILES.BBS"));
  EXPECT_EQ(fixture::readBytes(area() / "LISTS" / "real.bbs"), "FOO.ZIP  the file\r\n");
  EXPECT_FALSE(fs::exists(area() / "FILES.PYX"));
  EXPECT_FALSE(fs::exists(area() / "FILES.BAK"));
}

TEST_F(SymbolicLinks, CNeverCopiesAFileFromOutsideTheAreasIntoOne) {
  fs::create_symlink(outside.path() / "shadow", area() / "SHADOW.ZIP");
  fixture::writeFilesBbs(area(), {"SHADOW.ZIP  uploaded", "FOO.ZIP  the file"});
  console.resize({25, 200});  // room for the message whole
  loadOn("SHADOW.ZIP");
  EXPECT_EQ(ctx.list.cursor->size,
            static_cast<std::int64_t>((outside.path() / "shadow").string().size()))
      << "the link shows itself, nothing of the file outside";
  for (const char* keys : {"co<enter>y", "mo<enter>y"}) {
    SCOPED_TRACE(keys);
    run(keys);
    EXPECT_NE(rowText(25).find(": it is a link to a file outside the areas ("), std::string::npos)
        << rowText(25);
  }
  EXPECT_EQ(namesIn(other()), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_symlink(area() / "SHADOW.ZIP"));
  EXPECT_EQ(fixture::readBytes(outside.path() / "shadow"), "root:secret");
}

// Alt-V shows a link's file where it lies in the areas, and never one
// outside them: the list stays, and says why.
TEST_F(SymbolicLinks, AltVShowsALinksFileOnlyWithinTheAreas) {
  fixture::writeBytes(area() / "README.TXT", "within the area\n");
  fs::create_symlink("README.TXT", area() / "LINK.TXT");
  fs::create_symlink(outside.path() / "shadow", area() / "SHADOW.TXT");
  fixture::writeFilesBbs(area(), {"LINK.TXT  in", "SHADOW.TXT  out", "FOO.ZIP  the file"});
  console.resize({25, 200});  // room for the message whole
  loadOn("LINK.TXT");
  run("<a-v>");
  EXPECT_EQ(testing::TrimmedRow(console.screen(), 1), "within the area");
  run("<esc>");
  loadOn("SHADOW.TXT");
  run("<a-v>");
  EXPECT_EQ(rowText(25), "Cannot view SHADOW.TXT: it is a link to a file outside the areas");
  EXPECT_EQ(rowText(1).find("root:secret"), std::string::npos);
}

// A relative link moved by a rename would point at nothing from the target:
// it is moved as a copy of its file, and the link goes, never its file. An
// absolute link to a file on the drives leads to the same file from anywhere:
// it is moved as it is.
TEST_F(SymbolicLinks, MLeavesAReadableFileInTheTargetAndNeverErasesWhatALinkLeadsTo) {
  fs::create_symlink("FOO.ZIP", area() / "REL.ZIP");
  fs::create_symlink(area() / "FOO.ZIP", area() / "ABS.ZIP");
  fixture::writeFilesBbs(area(), {"REL.ZIP  relative", "ABS.ZIP  absolute", "FOO.ZIP  the file"});
  for (const char* name : {"REL.ZIP", "ABS.ZIP"}) {
    SCOPED_TRACE(name);
    loadOn(name);
    run("mo<enter>y");
    EXPECT_EQ(rowText(25), "C:\\AREA\\") << "moved without a word";
    EXPECT_FALSE(fs::exists(fs::symlink_status(area() / name))) << "gone from the area";
    EXPECT_EQ(fixture::readBytes(other() / name).size(), 300u) << "readable in the target";
    EXPECT_EQ(fixture::readBytes(area() / "FOO.ZIP").size(), 300u) << "the file stays";
  }
  EXPECT_FALSE(fs::is_symlink(other() / "REL.ZIP")) << "a copy of the file";
  EXPECT_TRUE(fs::is_symlink(other() / "ABS.ZIP")) << "the same link";
  EXPECT_EQ(fixture::readBytes(other() / "FILES.BBS"),
            fixture::crlfLines({"REL.ZIP relative", "ABS.ZIP absolute"}));
}

}  // namespace
}  // namespace pyx
