// $ and #: every tagged entry's file to one area, after one question.
#include "transfer/MassCopyMove.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "support/TransferFixture.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using fixture::crlfLines;
using Rows = std::vector<std::string>;

std::string numberedName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "F%03d.ZIP", i);
  return name;
}

class MassCopyMoveTest : public testing::TransferFixture {
 protected:
  // Files F001.ZIP to Fnnn.ZIP of 100 bytes each, listed in that order with
  // the description "file n", then the orphan FILES.BBS.
  void numberedArea(int count) {
    std::vector<fixture::FileSpec> files;
    Rows lines;
    for (int i = 1; i <= count; ++i) {
      files.push_back({numberedName(i), 100});
      lines.push_back(numberedName(i) + "  file " + std::to_string(i));
    }
    fixture::makeFiles(area(), files);
    fixture::writeFilesBbs(area(), lines);
    load();
  }
  void tag(const std::vector<int>& entries) {
    for (const int i : entries) std::next(ctx.list.head(), i - 1)->tagged = true;
  }
  Rows tagged() const {
    Rows names;
    for (const FileEntry& entry : ctx.list.entries) {
      if (entry.tagged) names.emplace_back(entry.name());
    }
    return names;
  }
  std::string listOf(const fs::path& dir) const { return fixture::readBytes(dir / "FILES.BBS"); }
};

TEST_F(MassCopyMoveTest, WithoutATaggedEntryNothingGoesAndTheCursorLandsOnTheWindowsTop) {
  numberedArea(30);
  for (const char* keys : {"$o<enter>y", "#o<enter>y", "$o<enter>n", "#f<enter>n", "$<esc>",
                           "#<esc>", "$<c-q>", "#<c-q>"}) {
    SCOPED_TRACE(keys);
    load();
    run("1888");  // entries 9 to 31 (FILES.BBS) shown, the cursor on F028.ZIP, row 20
    ASSERT_EQ(cursorEntry(), "P|F028.ZIP|100|file 28 @20");
    EXPECT_NO_THROW(run(keys));
    EXPECT_EQ(cursorEntry(), "P|F009.ZIP|100|file 9 @1");
    EXPECT_EQ(consistency(), "");
    EXPECT_EQ(rowText(1), ">F009.ZIP         100 06/15/95  file 9");
    EXPECT_EQ(rowText(25), "C:\\AREA\\");
  }
  EXPECT_EQ(namesIn(other()), Rows{});
  EXPECT_EQ(namesIn(far()), Rows{});
}

TEST_F(MassCopyMoveTest, TheMenuOpensWithItsWordsAndTheQuestionComesOnce) {
  numberedArea(3);
  tag({1, 3});
  run("$o<enter>y");
  // The words stand on row 25 until the menu marks its area.
  EXPECT_EQ(console.screen().rowText(25).size(), 80u);
  const std::string question = keyboard.snapshots.at(keyboard.snapshots.size() - 2).rowText(25);
  EXPECT_EQ(question.substr(0, 54), std::string(24, ' ') + "Proceed with MASS COPY? (Y/N) ");
  EXPECT_EQ(listOf(other()), crlfLines({"F001.ZIP file 1", "F003.ZIP file 3"}));
  EXPECT_EQ(namesIn(other()), (Rows{"F001.ZIP", "F003.ZIP", "FILES.BAK", "FILES.BBS"}));
  EXPECT_EQ(fixture::readBytes(other() / "FILES.BAK"), "F001.ZIP file 1\r\n")
      << "the backup holds the list before the last file";
  EXPECT_EQ(tagged(), Rows{});
  EXPECT_FALSE(ctx.list.modified);
}

TEST_F(MassCopyMoveTest, ACopyRunGoesOnPastAFileWithoutRoomAndClearsEveryTag) {
  numberedArea(4);
  fixture::makeFile(area(), {"F002.ZIP", 50000});
  load();
  tag({1, 2, 4});
  platform.setFreeSpace(20000);
  run("$o<enter>y");
  EXPECT_EQ(listOf(other()), crlfLines({"F001.ZIP file 1", "F004.ZIP file 4"}));
  EXPECT_FALSE(fs::exists(other() / "F002.ZIP"));
  EXPECT_EQ(tagged(), Rows{}) << "the tag of the file that did not fit is cleared too";
  EXPECT_EQ(rowText(25), "There is not enough space on drive C to complete the copy!")
      << "left for the sysop once the run is over";
  EXPECT_EQ(cursorEntry(), "P|F001.ZIP|100|file 1 @1");
}

TEST_F(MassCopyMoveTest, AMoveRunTakesTheMovedEntriesOutAndKeepsTheTagsOfTheRest) {
  numberedArea(5);
  fixture::makeFile(area(), {"F003.ZIP", 50000});
  load();
  run("2222K");  // F005.ZIP on the kill stack
  run("1K");     // and the orphan FILES.BBS
  tag({1, 3, 4});
  platform.setFreeSpace(20000);
  run("#f<enter>y");
  EXPECT_EQ(describe(), (Rows{"P|F002.ZIP|100|file 2", "*P|F003.ZIP|50000|file 3"}));
  EXPECT_EQ(listOf(far()), crlfLines({"F001.ZIP file 1", "F004.ZIP file 4"}));
  EXPECT_EQ(namesIn(area()), (Rows{"F002.ZIP", "F003.ZIP", "F005.ZIP", "FILES.BBS"}));
  EXPECT_TRUE(ctx.list.modified);
  EXPECT_EQ(consistency(), "");
  ASSERT_EQ(ctx.list.killStack.size(), 2u);
  EXPECT_EQ(ctx.list.killStack.items().front().front().name(), "F005.ZIP");
  EXPECT_EQ(ctx.list.killStack.head().name(), "FILES.BBS") << "in the same order as before";
}

TEST_F(MassCopyMoveTest, AMoveRunWithEveryEntryTaggedLeavesTheLastOneAsOffline) {
  numberedArea(3);
  run("1K");  // the orphan FILES.BBS
  tag({1, 2, 3});
  platform.setFreeSpace(0);  // a rename needs no room
  run("#o<enter>y");
  EXPECT_EQ(describe(), Rows{"*F|F003.ZIP|file 3"});
  EXPECT_EQ(ctx.list.fileCount, 0u);
  EXPECT_EQ(listOf(other()), crlfLines({"F001.ZIP file 1", "F002.ZIP file 2", "F003.ZIP file 3"}));
  EXPECT_EQ(namesIn(area()), Rows{"FILES.BBS"});
  EXPECT_EQ(cursorEntry(), "*F|F003.ZIP|file 3 @1");
}

// Each tagged file goes with its block; the run goes on after a moved
// block, and a line of a description tagged alone has no file to take.
TEST_F(MassCopyMoveTest, TaggedFilesGoWithTheirBlocks) {
  fixture::makeFiles(area(), {{"A.ZIP", 10}, {"B.ZIP", 20}, {"C.ZIP", 30}});
  const Rows lines = {"A.ZIP  a",  "   a more", "   a last", "B.ZIP  b",
                      "   b more", "C.ZIP  c",  "   c more"};
  fixture::writeFilesBbs(area(), lines);
  for (const char* key : {"$", "#"}) {
    SCOPED_TRACE(key);
    for (const char* name : {"FILES.BBS", "FILES.BAK", "A.ZIP", "C.ZIP"})
      fs::remove(other() / name);
    load();
    tag({1, 5, 6});  // A.ZIP, a line of B.ZIP's description, C.ZIP
    run(std::string(key) + "o<enter>y");
    EXPECT_EQ(listOf(other()),
              crlfLines({"A.ZIP a", "   a more", "   a last", "C.ZIP c", "   c more"}));
    if (std::string(key) == "$") {
      EXPECT_EQ(tagged(), Rows{});
    } else {
      EXPECT_EQ(describe(), (Rows{"P|B.ZIP|20|b", "*T|   b more",
                                  "O|FILES.BBS|" + std::to_string(crlfLines(lines).size())}))
          << "the line tagged alone stays, with its file";
      EXPECT_EQ(consistency(), "");
    }
  }
}

TEST_F(MassCopyMoveTest, TaggedOrphansGoTaggedTextAndOfflineEntriesArePassedOver) {
  fixture::makeFiles(area(), {{"LISTED.ZIP", 10}, {"ORPHAN.ZIP", 20}});
  fixture::writeFilesBbs(area(), {" A header", "LISTED.ZIP  listed", "GONE.ZIP  gone"});
  load();
  const std::string listSize = std::to_string(fs::file_size(area() / "FILES.BBS"));
  ASSERT_EQ(describe(), (Rows{"T| A header", "P|LISTED.ZIP|10|listed", "F|GONE.ZIP|gone",
                              "O|FILES.BBS|" + listSize, "O|ORPHAN.ZIP|20"}));
  tag({1, 2, 3, 5});
  run("$o<enter>y");
  EXPECT_EQ(listOf(other()), crlfLines({"LISTED.ZIP listed", "ORPHAN.ZIP "}));
  EXPECT_EQ(tagged(), Rows{});
  EXPECT_EQ(rowText(25), "C:\\AREA\\") << "nothing to say about what has no file";
}

// A name the target's list could not carry so that its line finds the copy is
// refused before anything is copied: $ clears its tag as for a file without
// room, # keeps it, and the run goes on; a lower-case name is listed in upper
// case, and the long name whole.
TEST_F(MassCopyMoveTest, NamesTheTargetCannotListAreRefusedBeforeCopying) {
  const std::string longName = "linux-6.1.12.tar.xz";
  fixture::makeFiles(area(),
                     {{"My Song.mp3", 10}, {"Tetris.Zip", 20}, {"readme.txt", 30}, {longName, 40}});
  // The target holds Tetris.Zip twice: a line TETRIS.ZIP would find the other.
  fixture::makeFiles(other(), {{"TETRIS.ZIP", 1}, {"Tetris.Zip", 2}});
  for (const char* key : {"$", "#"}) {
    SCOPED_TRACE(key);
    load();
    for (FileEntry& entry : ctx.list.entries) entry.tagged = entry.name() != "FILES.BBS";
    run(std::string(key) + "o<enter>y");
    EXPECT_EQ(listOf(other()), crlfLines({"LINUX-6.1.12.TAR.XZ ", "README.TXT "}));
    EXPECT_FALSE(fs::exists(other() / "My Song.mp3"));
    EXPECT_EQ(fs::file_size(other() / "Tetris.Zip"), 2u) << "not copied over";
    EXPECT_EQ(rowText(25), "Cannot list Tetris.Zip: TETRIS.ZIP differs only in case")
        << "the last refusal of the run";
    if (std::string(key) == "$") {
      EXPECT_EQ(tagged(), Rows{});
      // The copies keep the names the area gives them.
      EXPECT_TRUE(fs::exists(other() / "readme.txt"));
      for (const std::string name : {"FILES.BBS", "FILES.BAK", "readme.txt", longName.c_str()}) {
        fs::remove(other() / name);
      }
    } else {
      EXPECT_EQ(tagged(), (Rows{"My Song.mp3", "Tetris.Zip"}));
    }
  }
}

TEST_F(MassCopyMoveTest, AVanishedFileAndADeclinedOverwriteArePassedOver) {
  numberedArea(4);
  tag({1, 2, 3, 4});
  fs::remove(area() / "F002.ZIP");  // gone since the load
  fixture::makeFile(other(), {"F003.ZIP", 7});
  run("$o<enter>yn");
  EXPECT_EQ(listOf(other()), crlfLines({"F001.ZIP file 1", "F004.ZIP file 4"}));
  EXPECT_EQ(fs::file_size(other() / "F003.ZIP"), 7u);
  EXPECT_FALSE(fs::exists(other() / "F002.ZIP"));
  EXPECT_EQ(tagged(), Rows{});
}

TEST_F(MassCopyMoveTest, AFullDiskInTheMiddleOfARunGoesOnWithTheNextFile) {
  numberedArea(3);
  fixture::makeFile(area(), {"F002.ZIP", 5000});
  load();
  tag({1, 2, 3});
  platform.failCopiesAfter(1000);  // the 100-byte files fit, the 5000-byte one does not
  run("#aw<enter>y");
  if (!driveE) {
    // Without a second file system the moves are renames; copy instead.
    load();
    tag({1, 2, 3});
    run("$o<enter>y");
    EXPECT_EQ(listOf(other()), crlfLines({"F001.ZIP file 1", "F003.ZIP file 3"}));
    EXPECT_EQ(namesIn(other()), (Rows{"F001.ZIP", "F003.ZIP", "FILES.BAK", "FILES.BBS"}));
  } else {
    EXPECT_EQ(listOf(away()), crlfLines({"F001.ZIP file 1", "F003.ZIP file 3"}));
    EXPECT_EQ(namesIn(away()), (Rows{"F001.ZIP", "F003.ZIP", "FILES.BAK", "FILES.BBS"}));
    const std::string listSize = std::to_string(fs::file_size(area() / "FILES.BBS"));
    EXPECT_EQ(describe(), (Rows{"*P|F002.ZIP|5000|file 2", "O|FILES.BBS|" + listSize}));
    EXPECT_EQ(namesIn(area()), (Rows{"F002.ZIP", "FILES.BBS"}));
  }
  // Not copied or not moved, with the reason, and the file in the operation.
  EXPECT_EQ(rowText(25).rfind("Not ", 0), 0u) << rowText(25);
  EXPECT_NE(rowText(25).find(": " + std::string(std::strerror(ENOSPC)) + " ("), std::string::npos)
      << rowText(25);
  EXPECT_NE(rowText(25).find(" F002.ZIP to "), std::string::npos) << rowText(25);
}

TEST_F(MassCopyMoveTest, AThousandTaggedFilesWithAFewThatDoNotFit) {
  numberedArea(1000);
  for (const int big : {10, 500, 999}) fixture::makeFile(area(), {numberedName(big), 300000});
  load();
  for (FileEntry& entry : ctx.list.entries) entry.tagged = entry.name() != "FILES.BBS";
  platform.setFreeSpace(200000);  // room for 100 bytes beside a list of 20 KB, not for 300 KB
  run("$o<enter>y");
  const std::string list = listOf(other());
  std::string expected;
  for (int i = 1; i <= 1000; ++i) {
    if (i == 10 || i == 500 || i == 999) continue;
    expected += numberedName(i) + " file " + std::to_string(i) + "\r\n";
  }
  EXPECT_EQ(list, expected);
  EXPECT_EQ(namesIn(other()).size(), 997u + 2u);
  EXPECT_EQ(tagged(), Rows{});
  EXPECT_EQ(namesIn(area()).size(), 1001u) << "every file still in the area";
}

}  // namespace
}  // namespace pyx
