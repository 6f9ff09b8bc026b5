// Whole sessions of the built pyx in a pseudo-terminal that copy and move
// files between areas: the menu, the questions, the files and both lists on
// disk afterwards.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "support/EndToEndFixture.h"
#include "support/TerminalKeys.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using fixture::crlfLines;
using testing::EndToEnd;
using testing::PtyTerminal;
using testing::terminalBytes;

// EXPECT is used because a fatal assertion cannot stand in a function that returns a value. When
// stat fails, the caller gets the zeroed structure and the test is marked as failed.
struct stat statOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

// The BBS of EndToEnd with a third area, FAR, on drive D: on another file
// system where the machine has one (/dev/shm), else in another directory.
// PYX starts on GAMES (-P); the menu lists UPLOADS, GAMES and FAR.
class EndToEndTransfer : public EndToEnd {
 protected:
  // The base class has built the BBS by now and the temporary directories declared below are
  // ready, so driveD() can be called. AREA.DAT is written anew with the third area, and the list
  // of UPLOADS is kept as it is before pyx runs, for later comparison.
  EndToEndTransfer() {
    far = driveD() / "far";
    fs::create_directories(far);
    fixture::writeAreaDat(bbs.path() / "AREA.DAT",
                          {"C:\\FILES\\UPLOADS\\", "C:\\FILES\\GAMES\\", "D:\\FAR\\"});
    uploadsList = fixture::readBytes(uploads / "FILES.BBS");
  }

  // The pointer is null on a machine without a second file system; the directory in second then
  // serves as drive D.
  fs::path driveD() const { return elsewhere ? elsewhere->path() : second.path(); }

  // pyx, or a tool built beside it that runs pyx with its first arguments,
  // on GAMES.
  void startOnGames(const std::string& program = PYX_BINARY, std::vector<std::string> args = {}) {
    // The options go behind the arguments passed in, because a tool takes its own first: with 5000
    // bytes the line is 5000, -AC:\, -PC:\FILES\GAMES.
    args.insert(args.end(), {"-AC:\\", "-PC:\\FILES\\GAMES"});
    terminal = std::make_unique<PtyTerminal>(PtyTerminal::Options{
        program,
        std::move(args),
        {"TERM=xterm-256color", "LANG=C.UTF-8", "PYX_DRIVE_C=" + bbs.path().string(),
         "PYX_DRIVE_D=" + driveD().string()},
        25,
        80});
    // A failed ASSERT leaves this method alone, and the test body that called it runs on.
    ASSERT_TRUE(settled("Number of files =   3")) << t().screenText();
  }
  void startWithFreeSpace(int bytes) {
    startOnGames(testing::devToolPath("pyx-free-space"), {std::to_string(bytes)});
  }

  // In the open area menu: types the first letters of an area's name and
  // takes it.
  void choose(const std::string& letters) {
    ASSERT_TRUE(settled("GAMES")) << t().screenText();
    t().type(letters);
    std::string upper = letters;
    // toupper is defined for unsigned char values and EOF, hence the cast before the call.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Row 25 shows the letters typed so far in upper case. Enter waits until they are there, so
    // that it takes the area they found.
    ASSERT_TRUE(t().pumpUntil([&] { return rowStarts(25, upper); })) << t().screenText();
    t().type(terminalBytes("<enter>"));
  }
  // ^Q; a list that a move changed is left unwritten.
  void quit(bool modified = false) {
    // Without modified this also checks that no question comes: pyx would stand waiting at it, and
    // the status 0 would not arrive.
    t().type(terminalBytes("<c-q>"));
    if (modified) {
      ASSERT_TRUE(t().waitForText("Are you sure?")) << t().screenText();
      t().type("n");
    }
    EXPECT_EQ(t().waitExit(), 0);
  }

  std::unique_ptr<fixture::TempDir> elsewhere = fixture::tempDirOnAnotherFileSystem();
  fixture::TempDir second;
  fs::path far;
  std::string uploadsList;
};

TEST_F(EndToEndTransfer, CopyToAnotherAreaListsTheFileThereAndKeepsTheOldListAsBackup) {
  const auto before = fs::last_write_time(games / "DOOM1.ZIP");
  startOnGames();
  t().type(terminalBytes("<down>c"));
  choose("u");
  ASSERT_TRUE(t().waitForText("Proceed with COPY? (Y/N)")) << t().screenText();
  EXPECT_TRUE(rowStarts(21, "DOOM1.ZIP is 4K bytes in size!")) << t().rowText(21);
  EXPECT_TRUE(t().rowText(21).ends_with("K bytes free on drive C.")) << t().rowText(21);
  // The last column has the colour too, so the background covers the row beyond its text.
  EXPECT_EQ(t().cell(21, 80).background.index, testing::xtermIndex(3));
  // The paths are centred. These 24 characters start in column (81 - 24) / 2 = 28, rounded down,
  // which leaves 27 blanks; the 26 characters of the target start in column 27.
  EXPECT_EQ(t().rowText(22), std::string(27, ' ') + "C:\\FILES\\GAMES\\DOOM1.ZIP");
  EXPECT_EQ(t().rowText(24), std::string(26, ' ') + "C:\\FILES\\UPLOADS\\DOOM1.ZIP");
  t().type("y");
  ASSERT_TRUE(settledOnList("C:\\FILES\\GAMES\\")) << t().screenText();
  EXPECT_TRUE(rowStarts(2, ">DOOM1.ZIP")) << t().screenText();

  EXPECT_EQ(fixture::readBytes(uploads / "DOOM1.ZIP"), fixture::readBytes(games / "DOOM1.ZIP"));
  EXPECT_EQ(fs::last_write_time(uploads / "DOOM1.ZIP"), before);
  // A copied file's line is added at the end with a single blank after the name, not with the
  // padding that W gives.
  EXPECT_EQ(fixture::readBytes(uploads / "FILES.BBS"),
            uploadsList + "DOOM1.ZIP Doom shareware episode 1\r\n");
  EXPECT_EQ(fixture::readBytes(uploads / "FILES.BAK"), uploadsList);
  EXPECT_EQ(fixture::readBytes(games / "FILES.BBS"), gamesList);
  quit();  // nothing to write: a copy leaves the list as it was
}

TEST_F(EndToEndTransfer, MoveOnTheSameDriveIsARenameThatKeepsTheDate) {
  // An inode number that stays the same proves a rename; a copy followed by a delete would make a
  // new file.
  const auto inode = statOf(games / "WOLF3D.ZIP").st_ino;
  const auto before = fs::last_write_time(games / "WOLF3D.ZIP");
  startOnGames();
  t().type(terminalBytes("<down><down>m"));
  choose("u");
  ASSERT_TRUE(t().waitForText("Proceed with MOVE? (Y/N)")) << t().screenText();
  t().type("y");
  ASSERT_TRUE(settled("Number of files =   2")) << t().screenText();
  EXPECT_FALSE(fs::exists(games / "WOLF3D.ZIP"));
  EXPECT_EQ(statOf(uploads / "WOLF3D.ZIP").st_ino, inode);
  EXPECT_EQ(fs::last_write_time(uploads / "WOLF3D.ZIP"), before);
  EXPECT_EQ(fixture::readBytes(uploads / "FILES.BBS"),
            uploadsList + "WOLF3D.ZIP Wolfenstein 3-D\r\n");
  // The entry left the list at once, and the cursor stays on row 3, where TETRIS.ZIP has moved up.
  EXPECT_TRUE(rowStarts(3, ">TETRIS.ZIP")) << t().screenText();
  EXPECT_EQ(fixture::readBytes(games / "FILES.BBS"), gamesList) << "until the list is written";

  t().type("w");
  ASSERT_TRUE(t().waitForText("Are you sure?"));
  t().type("y");
  ASSERT_TRUE(t().pumpUntil([&] { return fs::exists(games / "FILES.BAK"); }));
  ASSERT_TRUE(settledOnList("C:\\FILES\\GAMES\\")) << t().screenText();
  // W brings the file up to date with the move: WOLF3D.ZIP is gone from it, and the other names
  // are padded to 14 characters.
  EXPECT_EQ(fixture::readBytes(games / "FILES.BBS"),
            crlfLines({" Games of the month", "DOOM1.ZIP     Doom shareware episode 1",
                       "TETRIS.ZIP    Tetris clone"}));
  EXPECT_TRUE(fs::exists(uploads / "WOLF3D.ZIP")) << "a moved file is not a killed one";
  quit();
}

TEST_F(EndToEndTransfer, MoveToAnotherDriveLetter) {
  SCOPED_TRACE(elsewhere ? "drive D on another file system" : "drive D on the same file system");
  // Contents and date are read beforehand because the move takes the source away.
  const std::string contents = fixture::readBytes(games / "TETRIS.ZIP");
  const auto before = fs::last_write_time(games / "TETRIS.ZIP");
  startOnGames();
  t().type(terminalBytes("<down><down><down>m"));
  choose("f");
  ASSERT_TRUE(t().waitForText("Proceed with MOVE? (Y/N)")) << t().screenText();
  EXPECT_TRUE(t().rowText(21).ends_with("K bytes free on drive D.")) << t().rowText(21);
  t().type("y");
  ASSERT_TRUE(settled("Number of files =   2")) << t().screenText();
  EXPECT_FALSE(fs::exists(games / "TETRIS.ZIP"));
  EXPECT_EQ(fixture::readBytes(far / "TETRIS.ZIP"), contents);
  EXPECT_EQ(fs::last_write_time(far / "TETRIS.ZIP"), before);
  EXPECT_EQ(fixture::readBytes(far / "FILES.BBS"), "TETRIS.ZIP Tetris clone\r\n");
  EXPECT_EQ(fixture::readBytes(far / "FILES.BAK"), "") << "start-up's empty list";
  // The list in memory has lost TETRIS.ZIP, so ^Q asks. The answer n leaves a FILES.BBS that still
  // names the moved file.
  quit(true);
  EXPECT_EQ(fixture::readBytes(games / "FILES.BBS"), gamesList);
}

TEST_F(EndToEndTransfer, TheOverwriteQuestionAnsweredNoThenYes) {
  // An older file of another size makes the two outcomes easy to tell apart: 100 bytes if it was
  // kept, 4096 if it was replaced. Its date appears as 02/03/01, month first.
  fixture::makeFile(uploads, {"DOOM1.ZIP", 100, {2001, 2, 3, 4, 5, 6}});
  // The five blanks after DOOM1.ZIP show up in the question: one is dropped and four are kept,
  // which with the two that follow the date make the six before "An older Doom".
  fixture::writeFilesBbs(uploads, {"NEW.ZIP       A new upload", "DOOM1.ZIP     An older Doom"});
  startOnGames();
  t().type(terminalBytes("<down>c"));
  choose("u");
  ASSERT_TRUE(t().waitForText("Proceed with COPY? (Y/N)")) << t().screenText();
  t().type("y");
  ASSERT_TRUE(t().waitForText("Overwrite? (Y/N)")) << t().screenText();
  EXPECT_TRUE(rowStarts(21, "PYX 1.10.OS2.1 TOLVE Ent."));
  EXPECT_TRUE(rowStarts(22, " DOOM1.ZIP       4096 06/15/95  Doom shareware episode 1"))
      << t().rowText(22);
  EXPECT_EQ(t().rowText(23), std::string(31, ' ') + "already exists as");
  // The listed line's text after its first blank, as it stands.
  EXPECT_TRUE(rowStarts(24, " DOOM1.ZIP        100 02/03/01      An older Doom"))
      << t().rowText(24);
  t().type("n");
  ASSERT_TRUE(settledOnList("C:\\FILES\\GAMES\\")) << t().screenText();
  EXPECT_EQ(fs::file_size(uploads / "DOOM1.ZIP"), 100u);
  EXPECT_FALSE(fs::exists(uploads / "FILES.BAK"));

  // No down is needed, as the cursor is still on DOOM1.ZIP after the refusal.
  t().type("c");
  choose("u");
  ASSERT_TRUE(t().waitForText("Proceed with COPY? (Y/N)")) << t().screenText();
  t().type("y");
  ASSERT_TRUE(t().waitForText("Overwrite? (Y/N)")) << t().screenText();
  t().type("y");
  ASSERT_TRUE(settledOnList("C:\\FILES\\GAMES\\")) << t().screenText();
  EXPECT_EQ(fs::file_size(uploads / "DOOM1.ZIP"), 4096u);
  // The old line for DOOM1.ZIP has given way to one with the new description, so the name is
  // listed once.
  EXPECT_EQ(fixture::readBytes(uploads / "FILES.BBS"),
            crlfLines({"NEW.ZIP       A new upload", "DOOM1.ZIP Doom shareware episode 1"}));
  quit();
}

TEST_F(EndToEndTransfer, NoRoomOnTheTargetDrive) {
  // The file alone would fit, as 5000 - 4096 leaves 904 bytes, but the copy asks for more room
  // than the file's own size.
  startWithFreeSpace(5000);
  // 5000 / 1024 is 4.88, and the K figure is cut, not rounded up.
  EXPECT_NE(t().rowText(24).find("Free space =    4K"), std::string::npos) << t().rowText(24);
  t().type(terminalBytes("<down>c"));
  choose("u");
  ASSERT_TRUE(settled("There is not enough space on drive C to complete the copy!"))
      << t().screenText();
  // The message takes the place of the path on row 25, which is why the next key must bring the
  // path back.
  EXPECT_EQ(t().rowText(25), "There is not enough space on drive C to complete the copy!");
  EXPECT_TRUE(rowStarts(2, ">DOOM1.ZIP")) << t().screenText();
  EXPECT_FALSE(fs::exists(uploads / "DOOM1.ZIP"));
  EXPECT_EQ(fixture::readBytes(uploads / "FILES.BBS"), uploadsList);
  t().type(terminalBytes("<down>"));
  ASSERT_TRUE(settledOnList("C:\\FILES\\GAMES\\")) << "the message goes with the next key";
  quit();
}

TEST_F(EndToEndTransfer, MassCopyOfThreeTaggedFilesWithOneThatDoesNotFit) {
  // Room for the two small files (2048 and 1024 bytes), not for DOOM1.ZIP's 4096.
  startWithFreeSpace(6000);
  // Each blank tags a row and steps down, so three of them from row 2 tag the three files; $ then
  // copies what is tagged.
  t().type(terminalBytes("<down>   $"));
  choose("u");
  ASSERT_TRUE(t().waitForText("Proceed with MASS COPY? (Y/N)")) << t().screenText();
  t().type("y");
  // DOOM1.ZIP comes first and finds no room, yet the other two are still copied, and the message
  // is there at the end.
  ASSERT_TRUE(settled("There is not enough space on drive C to complete the copy!"))
      << t().screenText();
  EXPECT_EQ(fixture::readBytes(uploads / "FILES.BBS"),
            uploadsList + "WOLF3D.ZIP Wolfenstein 3-D\r\nTETRIS.ZIP Tetris clone\r\n");
  EXPECT_FALSE(fs::exists(uploads / "DOOM1.ZIP"));
  EXPECT_EQ(fs::file_size(uploads / "TETRIS.ZIP"), 1024u);
  EXPECT_TRUE(rowStarts(1, "> Games of the month")) << "the cursor on the window's first row";
  // Rows 2 to 4 are the three files; DOOM1.ZIP has lost its tag as well, though it was not copied.
  for (int row = 2; row <= 4; ++row) {
    EXPECT_EQ(t().cell(row, 1).ch, U' ') << "row " << row << ": every tag cleared";
  }
  quit();
}

TEST_F(EndToEndTransfer, MassMoveWithEveryEntryTagged) {
  startOnGames();
  t().type("     #");  // the header, three files and the orphan FILES.BBS
  choose("f");
  ASSERT_TRUE(t().waitForText("Proceed with MASS MOVE? (Y/N)")) << t().screenText();
  t().type("y");
  ASSERT_TRUE(settled("Cannot move FILES.BBS, an area's own list!")) << t().screenText();
  // The header was tagged too, but it names no file and adds no line to the target list.
  EXPECT_EQ(fixture::readBytes(far / "FILES.BBS"),
            crlfLines({"DOOM1.ZIP Doom shareware episode 1", "WOLF3D.ZIP Wolfenstein 3-D",
                       "TETRIS.ZIP Tetris clone"}));
  for (const char* name : {"DOOM1.ZIP", "WOLF3D.ZIP", "TETRIS.ZIP"}) {
    EXPECT_TRUE(fs::exists(far / name)) << name;
    EXPECT_FALSE(fs::exists(games / name)) << name;
  }
  // One character shows both marks at once. The two entries that were not moved keep their tags,
  // unlike those of a mass copy.
  EXPECT_EQ(t().rowText(1), "\u00bb Games of the month") << "tagged, under the cursor";
  EXPECT_TRUE(rowStarts(2, "\u2219FILES.BBS")) << t().screenText();
  EXPECT_EQ(t().rowText(3), "");

  t().type("w");
  ASSERT_TRUE(t().waitForText("Are you sure?"));
  t().type("y");
  ASSERT_TRUE(t().pumpUntil([&] { return fs::exists(games / "FILES.BAK"); }));
  ASSERT_TRUE(settledOnList("C:\\FILES\\GAMES\\")) << t().screenText();
  // The header alone is left to write; the orphan FILES.BBS gets no line, as with any W in these
  // tests.
  EXPECT_EQ(fixture::readBytes(games / "FILES.BBS"), crlfLines({" Games of the month"}));
  EXPECT_EQ(fixture::readBytes(games / "FILES.BAK"), gamesList);
  quit();
}

TEST_F(EndToEndTransfer, EscAndCtrlQInTheTargetMenuCancel) {
  startOnGames();
  // Nothing is tagged in these rounds, and $ and # open the menu all the same.
  for (const char* keys : {"c", "m", "$", "#"}) {
    for (const char* leave : {"<esc>", "<c-q>"}) {
      SCOPED_TRACE(std::string(keys) + " " + leave);
      t().type(terminalBytes(std::string("<down>") + keys));
      ASSERT_TRUE(settled("GAMES")) << t().screenText();
      t().type(terminalBytes(leave));
      ASSERT_TRUE(settledOnList("C:\\FILES\\GAMES\\")) << t().screenText();
      EXPECT_NE(t().rowText(24).find("Number of files =   3"), std::string::npos);
      // No status within 100 ms means that pyx runs on. In the first menu of a session the same
      // keys end it with 250.
      EXPECT_FALSE(t().waitExit(std::chrono::milliseconds(100)).has_value()) << "still running";
      // Back to row 1, so that the down of the next round lands on DOOM1.ZIP again.
      t().type(terminalBytes("<home>"));
    }
  }
  EXPECT_EQ(fixture::readBytes(uploads / "FILES.BBS"), uploadsList);
  // Start-up made this empty list; its size shows that no line was added to it.
  EXPECT_EQ(fs::file_size(far / "FILES.BBS"), 0u);
  quit();
}

}  // namespace
}  // namespace pyx
