// C and M: the target chosen in the area menu, the room test, the question,
// the file copied or moved and listed in the target's FILES.BBS, and a moved
// entry taken out of the list as K takes it.
#include "transfer/CopyMoveCommands.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "screen/BottomLine.h"
#include "screen/Layout.h"
#include "support/TransferFixture.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using fixture::crlfLines;
using Rows = std::vector<std::string>;

// Header, two files that SetUp makes, and GONE.ZIP, which it does not make and which therefore
// loads as offline. NEW.ZIP and FILES.BBS itself are on the disk but not named here, so they load
// as orphans after these four.
const Rows kAreaList = {" Files of the area", "FOO.ZIP       The foo archive",
                        "BAR.ZIP       The bar archive", "GONE.ZIP      Not on the disk"};
const std::string kOtherList = crlfLines({" Other files", "ZED.ZIP       zed"});

// The tests compare entries as text: T is a line of text, P a listed file that is present, F a
// listed file that is offline, O an orphan, and a leading * a tag. cursorEntry() adds "@" and the
// cursor's row, so "@2" is the second row of the window.
class CopyMoveTest : public testing::TransferFixture {
 protected:
  // load() comes last because it builds the entries from what is on the disk. The area far() gets
  // no FILES.BBS here, so a transfer there also covers a target without a list.
  void SetUp() override {
    fixture::makeFiles(area(), {{"FOO.ZIP", 3000}, {"BAR.ZIP", 1500}, {"NEW.ZIP", 10}});
    fixture::writeFilesBbs(area(), kAreaList);
    fixture::writeBytes(other() / "FILES.BBS", kOtherList);
    load();
  }
  // The screen as it was when the last key typed was read (the last
  // snapshot is the wait for a key that does not come).
  const ScreenModel& asked() const { return keyboard.snapshots.at(keyboard.snapshots.size() - 2); }
  // Trailing blanks are cut so that an expected row can end with its last word. On a blank row
  // find_last_not_of gives npos, npos + 1 is 0, and the whole text is erased.
  std::string askedRow(int row) const {
    std::string text = asked().rowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // A listing that succeeds leaves the target's old list in FILES.BAK, so the absence of that file
  // shows that the target's list was not rewritten, even with the same bytes.
  void expectAreaUnchanged() {
    EXPECT_EQ(fixture::readBytes(area() / "FILES.BBS"), crlfLines(kAreaList));
    EXPECT_EQ(fs::file_size(area() / "FOO.ZIP"), 3000u);
    EXPECT_EQ(fixture::readBytes(other() / "FILES.BBS"), kOtherList);
    EXPECT_FALSE(fs::exists(other() / "FOO.ZIP"));
    EXPECT_FALSE(fs::exists(other() / "FILES.BAK"));
  }
};

TEST_F(CopyMoveTest, NothingButAListedFileThatIsThereIsTransferred) {
  // The header, GONE.ZIP (offline), NEW.ZIP (an orphan), FILES.BBS (an orphan).
  for (const char* moves : {"", "222", "2222", "22222"}) {
    for (const char* key : {"C", "M"}) {
      SCOPED_TRACE(std::string(moves) + key);
      // The moves count from the top of a fresh list: none is the header, "222" is the fourth
      // entry, GONE.ZIP.
      load();
      run(moves);
      const std::string before = cursorEntry();
      // As no menu opens, the keys after C or M reach the list itself, and they must not move the
      // cursor either.
      run(std::string(key) + "o<enter>y");
      EXPECT_EQ(cursorEntry(), before);
      EXPECT_EQ(rowText(25), "C:\\AREA\\") << "no menu, no question";
    }
  }
  expectAreaUnchanged();
}

TEST_F(CopyMoveTest, CopyListsTheFileInTheTargetAndLeavesTheListAsItWas) {
  // Space tags the entry and steps down, hence the 8 to come back.
  run("2 8");  // FOO.ZIP tagged, the cursor back on it
  const Rows before = describe();
  // C opens the area menu, o marks OTHER in it, Enter takes it and y answers the question. In the
  // other tests f picks the area on drive D and a the current one.
  run("Co<enter>y");
  // The question, over the menu's items.
  EXPECT_EQ(asked().rowText(1).substr(0, 8), " AREA   ") << "the menu stays on rows 1 to 20";
  // The size is cut to whole kilobytes: 3000 / 1024 is 2.9, shown as 2K.
  EXPECT_EQ(askedRow(21).substr(0, 30), "FOO.ZIP is 2K bytes in size!  ");
  // The rows of the question are centred with (79 - length) / 2 blanks, rounded down: this path
  // has 15 characters, so 32, and "to" on the next row has 2, so 38.
  EXPECT_EQ(askedRow(22), std::string(32, ' ') + "C:\\AREA\\FOO.ZIP");
  EXPECT_EQ(askedRow(23), std::string(38, ' ') + "to");
  EXPECT_EQ(askedRow(24), std::string(31, ' ') + "C:\\OTHER\\FOO.ZIP");
  EXPECT_EQ(askedRow(25), std::string(27, ' ') + "Proceed with COPY? (Y/N)");

  EXPECT_EQ(fixture::readBytes(other() / "FOO.ZIP"), fixture::readBytes(area() / "FOO.ZIP"));
  // The target's line is made anew with one blank between name and description; the column of the
  // area's own list is not carried over.
  EXPECT_EQ(fixture::readBytes(other() / "FILES.BBS"), kOtherList + "FOO.ZIP The foo archive\r\n");
  EXPECT_EQ(fixture::readBytes(other() / "FILES.BAK"), kOtherList);
  EXPECT_EQ(describe(), before) << "the entry stays, with its tag";
  EXPECT_FALSE(ctx.list.modified);
  EXPECT_EQ(rowText(25), "C:\\AREA\\") << "the list is shown again";
  EXPECT_EQ(rowText(2).substr(1, 8), "FOO.ZIP ");
}

TEST_F(CopyMoveTest, MoveTakesTheEntryOutAndLeavesTheKillStackAsItWas) {
  run("22K");  // BAR.ZIP killed; the cursor on GONE.ZIP
  run("8");    // back on FOO.ZIP
  ASSERT_EQ(cursorEntry(), "P|FOO.ZIP|3000|The foo archive @2");
  const auto fileCount = ctx.list.fileCount;
  run("Mf<enter>y");
  // FILES.BBS still has the size of the full list: a move changes the list in memory, and the file
  // on the disk stays as it is until the list is written with W.
  EXPECT_EQ(describe(),
            (Rows{"T| Files of the area", "F|GONE.ZIP|Not on the disk",
                  "O|FILES.BBS|" + std::to_string(crlfLines(kAreaList).size()), "O|NEW.ZIP|10"}));
  EXPECT_EQ(cursorEntry(), "F|GONE.ZIP|Not on the disk @2");
  EXPECT_TRUE(ctx.list.modified);
  EXPECT_EQ(ctx.list.fileCount, fileCount - 1);
  EXPECT_EQ(consistency(), "");
  EXPECT_FALSE(fs::exists(area() / "FOO.ZIP"));
  EXPECT_EQ(fs::file_size(far() / "FOO.ZIP"), 3000u);
  EXPECT_EQ(fixture::readBytes(far() / "FILES.BBS"), "FOO.ZIP The foo archive\r\n");
  // This has to be read before the next run(), as asked() looks at the latest snapshots.
  EXPECT_EQ(askedRow(25), std::string(27, ' ') + "Proceed with MOVE? (Y/N)");
  ASSERT_EQ(ctx.list.killStack.size(), 1u);
  EXPECT_EQ(ctx.list.killStack.head().name(), "BAR.ZIP");
  // Had the move pushed FOO.ZIP on the kill stack, U would bring back that entry, whose file is
  // gone, instead of BAR.ZIP. The restored entry goes in at the cursor, before GONE.ZIP.
  run("U");
  EXPECT_EQ(cursorEntry(), "P|BAR.ZIP|1500|The bar archive @2");
}

TEST_F(CopyMoveTest, MoveOfTheLastEntryPutsTheCursorOnTheOneBefore) {
  fixture::writeFilesBbs(area(), {"BAR.ZIP  bar", "FOO.ZIP  foo"});
  fs::remove(area() / "NEW.ZIP");
  load();
  // The list ends in the orphan FILES.BBS; kill it, so that FOO.ZIP is last.
  run("1K");
  ASSERT_EQ(cursorEntry(), "P|FOO.ZIP|3000|foo @2");
  run("Mo<enter>y");
  EXPECT_EQ(describe(), Rows{"P|BAR.ZIP|1500|bar"});
  EXPECT_EQ(cursorEntry(), "P|BAR.ZIP|1500|bar @1");
  EXPECT_EQ(ctx.list.killStack.size(), 1u);
}

// A move does not empty the list: when no other entry would be left, the moved one stays and turns
// offline, and no longer counts in fileCount or totalBytes.
TEST_F(CopyMoveTest, MoveOfTheOnlyEntryLeavesItAsAnOfflineEntry) {
  fs::remove(area() / "BAR.ZIP");
  fs::remove(area() / "NEW.ZIP");
  fs::remove(area() / "FILES.BBS");
  load();
  ASSERT_EQ(describe(), Rows{"O|FOO.ZIP|3000"});
  fixture::writeFilesBbs(area(), {"FOO.ZIP  The only one"});
  load();
  run("2K");  // FILES.BBS, the orphan after it
  ASSERT_EQ(describe(), Rows{"P|FOO.ZIP|3000|The only one"});
  run("Mo<enter>y");
  EXPECT_EQ(describe(), Rows{"F|FOO.ZIP|The only one"});
  EXPECT_EQ(ctx.list.fileCount, 0u);
  EXPECT_EQ(ctx.list.totalBytes, 0);
  ASSERT_EQ(ctx.list.killStack.size(), 1u) << "the kill stack keeps only what K put there";
  EXPECT_EQ(ctx.list.killStack.head().name(), "FILES.BBS");
  EXPECT_TRUE(fs::exists(other() / "FOO.ZIP"));
  EXPECT_NE(fixture::readBytes(other() / "FILES.BBS").find("FOO.ZIP The only one\r\n"),
            std::string::npos);
}

// A file's block goes with it: the lines that continue its description
// follow its line in the target list as they were read, where the target
// names the file its old block goes, and a move takes the block out of the
// list; the target's other lines stay byte for byte.
TEST_F(CopyMoveTest, TheLinesOfADescriptionGoWithTheirFile) {
  const Rows blocks = {" Files of the area",    "FOO.ZIP       The foo archive", "   | with more",
                       "\t\tand its last line", "BAR.ZIP       The bar archive", "   + bar more"};
  fixture::writeFilesBbs(area(), blocks);
  // The old block is found although its name is in lower case. It ends at the empty line, so "   |
  // old more" goes with it while "   a note" stays.
  const std::string otherList = crlfLines(
      {" Other files", "foo.zip  old foo", "   | old more", "", "   a note", "ZED.ZIP zed"});
  fixture::writeBytes(other() / "FILES.BBS", otherList);
  load();
  run("2Co<enter>yy");
  EXPECT_EQ(fixture::readBytes(other() / "FILES.BBS"),
            crlfLines({" Other files", "FOO.ZIP The foo archive", "   | with more",
                       "\t\tand its last line", "", "   a note", "ZED.ZIP zed"}));
  EXPECT_EQ(fixture::readBytes(other() / "FILES.BAK"), otherList);
  EXPECT_EQ(describe()[3], "T|\t\tand its last line") << "a copy leaves the list as it was";

  run("Mf<enter>y");
  EXPECT_EQ(fixture::readBytes(far() / "FILES.BBS"),
            crlfLines({"FOO.ZIP The foo archive", "   | with more", "\t\tand its last line"}));
  // The three lines of the block leave together, and the cursor lands on the entry after the whole
  // block, not on one of its description lines.
  EXPECT_EQ(describe(),
            (Rows{"T| Files of the area", "P|BAR.ZIP|1500|The bar archive", "T|   + bar more",
                  "O|FILES.BBS|" + std::to_string(crlfLines(blocks).size()), "O|NEW.ZIP|10"}));
  EXPECT_EQ(cursorEntry(), "P|BAR.ZIP|1500|The bar archive @2");
  EXPECT_TRUE(ctx.list.killStack.empty());
  EXPECT_EQ(consistency(), "");
  run("wy");
  // Lines that were not transferred are written as they were read, with the seven blanks after
  // BAR.ZIP.
  EXPECT_EQ(fixture::readBytes(area() / "FILES.BBS"),
            crlfLines({" Files of the area", "BAR.ZIP       The bar archive", "   + bar more"}));
}

TEST_F(CopyMoveTest, MoveOfABlockThatIsTheWholeListLeavesItWithItsFileOffline) {
  fs::remove(area() / "BAR.ZIP");
  fs::remove(area() / "NEW.ZIP");
  fixture::writeFilesBbs(area(), {"FOO.ZIP  The only one", "   | and its description"});
  load();
  run("1K7");  // the orphan FILES.BBS after it
  ASSERT_EQ(describe(), (Rows{"P|FOO.ZIP|3000|The only one", "T|   | and its description"}));
  run("Mo<enter>y");
  // The rule for a last entry holds for a whole block: the description line stays with its offline
  // file instead of being left alone or dropped.
  EXPECT_EQ(describe(), (Rows{"F|FOO.ZIP|The only one", "T|   | and its description"}));
  EXPECT_EQ(ctx.list.fileCount, 0u);
  EXPECT_EQ(ctx.list.killStack.size(), 1u) << "the kill stack keeps only what K put there";
  EXPECT_EQ(fixture::readBytes(other() / "FILES.BBS"),
            kOtherList + crlfLines({"FOO.ZIP The only one", "   | and its description"}));
}

TEST_F(CopyMoveTest, NotEnoughRoomIsSaidWithTheDriveAsTheTargetBegins) {
  // 4000 bytes would hold the file by itself, so a refusal shows that the 2048 bytes on top of its
  // size are counted.
  platform.setFreeSpace(4000);  // FOO.ZIP's 3000 bytes need 5048 and the target list's size
  struct Case {
    const char* keys;
    const char* message;  // empty: the file went
  };
  // The move that succeeds stands last, because it takes FOO.ZIP out of the area and the other
  // cases need it there. OTHER is on drive C like the area, which makes that move a rename; the
  // move to drive D has to pass the room test.
  const Case cases[] = {
      // No question comes: a "y" would be the next command key.
      {"Co<enter>", "There is not enough space on drive C to complete the copy!"},
      {"Cf<enter>", "There is not enough space on drive D to complete the copy!"},
      {"Mf<enter>", "There is not enough space on drive D to complete the move!"},
      {"Mo<enter>y", ""},  // a rename needs no room
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.keys);
    load();
    run("2");
    run(item.keys);
    if (*item.message != '\0') {
      EXPECT_EQ(rowText(25), item.message) << "left there until the next key";
      EXPECT_EQ(cursorEntry(), "P|FOO.ZIP|3000|The foo archive @2");
      EXPECT_TRUE(fs::exists(area() / "FOO.ZIP"));
    } else {
      EXPECT_EQ(rowText(25), "C:\\AREA\\");
      EXPECT_TRUE(fs::exists(other() / "FOO.ZIP"));
    }
  }
  EXPECT_FALSE(fs::exists(far() / "FOO.ZIP"));
  EXPECT_FALSE(fs::exists(far() / "FILES.BBS"));
}

TEST_F(CopyMoveTest, NoEscAndCtrlQChangeNothingAndTheProgramGoesOn) {
  for (const char* keys : {"Co<enter>n", "C<esc>", "C<c-q>", "Mo<enter>n", "M<esc>", "M<c-q>"}) {
    SCOPED_TRACE(keys);
    load();
    run("2");
    // Ctrl-Q pressed in the menu only leaves the menu, so run() has to return normally for it as
    // for Esc.
    EXPECT_NO_THROW(run(keys));
    EXPECT_EQ(cursorEntry(), "P|FOO.ZIP|3000|The foo archive @2");
    EXPECT_FALSE(ctx.list.modified);
    EXPECT_EQ(rowText(25), "C:\\AREA\\");
    EXPECT_EQ(rowText(2).substr(0, 9), ">FOO.ZIP ") << "the list is drawn again";
  }
  expectAreaUnchanged();
}

TEST_F(CopyMoveTest, AnExistingTargetIsOverwrittenOnlyAfterYes) {
  fixture::makeFile(other(), {"FOO.ZIP", 77});
  fixture::writeBytes(other() / "FILES.BBS", crlfLines({"FOO.ZIP   the old foo", "ZED.ZIP z"}));
  // The first key answers the question to proceed, the second the one to overwrite. The old file
  // has 77 bytes and the new one 3000, so the size tells which of them is there.
  run("2Co<enter>yn");
  EXPECT_EQ(askedRow(25), std::string(31, ' ') + "Overwrite? (Y/N)");
  EXPECT_EQ(fs::file_size(other() / "FOO.ZIP"), 77u);
  EXPECT_FALSE(fs::exists(other() / "FILES.BAK"));
  EXPECT_EQ(rowText(25), "C:\\AREA\\");

  // No "2" is needed: after the refusal the cursor is still on FOO.ZIP.
  run("Co<enter>yy");
  EXPECT_EQ(fs::file_size(other() / "FOO.ZIP"), 3000u);
  // The new line takes the place of the old one, ahead of ZED.ZIP, and is not added at the end.
  EXPECT_EQ(fixture::readBytes(other() / "FILES.BBS"),
            crlfLines({"FOO.ZIP The foo archive", "ZED.ZIP z"}));
}

TEST_F(CopyMoveTest, TheCurrentAreaAsTargetIsRefused) {
  for (const char* keys : {"Ca<enter>y", "Ma<enter>y"}) {
    SCOPED_TRACE(keys);
    run("2");
    run(keys);
    // The word after "Cannot" depends on the command, so the text is checked around it.
    EXPECT_EQ(rowText(25).substr(0, 7), "Cannot ");
    EXPECT_NE(rowText(25).find("FOO.ZIP onto itself!"), std::string::npos) << rowText(25);
    EXPECT_EQ(cursorEntry(), "P|FOO.ZIP|3000|The foo archive @2");
    // The list is not loaded again in this loop, so the cursor goes back to the top for the next
    // "2" to reach FOO.ZIP.
    run("7");
  }
  expectAreaUnchanged();
  EXPECT_EQ(namesIn(area()), (Rows{"BAR.ZIP", "FILES.BBS", "FOO.ZIP", "NEW.ZIP"}));
}

TEST_F(CopyMoveTest, AFullDiskIsReportedTheProgramGoesOnAndNothingChanges) {
  // The limit lies below FOO.ZIP's 3000 bytes, so the copy breaks off after it has begun, unlike a
  // refusal by the room test.
  platform.failCopiesAfter(1000);
  run("2Co<enter>y");
  EXPECT_EQ(rowText(25), bottomLineMessage("Not copied",
                                           {"copy FOO.ZIP to", (other() / "FOO.ZIP").string(),
                                            std::strerror(ENOSPC)},
                                           kStandardLayout));
  expectAreaUnchanged();
  EXPECT_EQ(namesIn(other()), Rows{"FILES.BBS"}) << "no part of the copy is left";
  run("2");
  EXPECT_EQ(rowText(25), "C:\\AREA\\") << "the message goes with the next key";
}

TEST_F(CopyMoveTest, AMoveWhoseLineTheTargetListCannotTakeKeepsTheLineHere) {
  // The move to OTHER is a rename and writes no file data, so the limit first strikes when the
  // list is written. The new list goes to FILES.PYX first, which is why FILES.BBS keeps its old
  // bytes.
  platform.failWritesAfter(5);
  run("2Mo<enter>y");
  EXPECT_TRUE(fs::exists(other() / "FOO.ZIP")) << "the file went";
  EXPECT_EQ(fixture::readBytes(other() / "FILES.BBS"), kOtherList);
  EXPECT_EQ(rowText(25),
            bottomLineMessage("FOO.ZIP moved, not listed",
                              {"write", (other() / "FILES.PYX").string(), std::strerror(ENOSPC)},
                              kStandardLayout));
  // The entry is not taken out as after a complete move: the target has no line for the file, so
  // this one still holds its description.
  EXPECT_EQ(cursorEntry(), "F|FOO.ZIP|The foo archive @2") << "offline here, its line kept";
  EXPECT_TRUE(ctx.list.killStack.empty());
}

}  // namespace
}  // namespace pyx
