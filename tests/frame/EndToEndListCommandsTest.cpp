// The list commands in whole sessions of the built pyx in a pseudo-terminal:
// keys typed as a keyboard sends them, the screen read as the terminal shows
// it, FILES.BBS and the area's files checked on disk afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "support/EndToEndFixture.h"
#include "support/TerminalKeys.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using testing::terminalBytes;

// Row 25 holds exactly this while the list waits for a command, so tests compare against it to
// know that a question, editor or message has gone.
constexpr const char* kGamesPath = "C:\\FILES\\GAMES\\";
constexpr const char* kWriteQuestion = "This will DELETE killed files and update FILES.BBS";

// Drives one pyx process per test: start on an area, type keys, wait until the screen shows their
// effect, then compare the bytes of FILES.BBS. Keys take effect some time after they are typed, so
// a check of the screen needs a wait before it that the old screen cannot satisfy.
class EndToEndListCommands : public testing::EndToEnd {
 protected:
  // Starts pyx on GAMES without the menu.
  void startOnGames(const char* files = "Number of files =   3") {
    start({"-AC:\\", "-PC:\\FILES\\GAMES"});
    // ASSERT_TRUE returns from this helper only; the calling test goes on with its next line even
    // after a failure here.
    ASSERT_TRUE(settled(files)) << t().screenText();
  }

  void keys(std::string_view notation) { t().type(terminalBytes(notation)); }

  // W answered Yes; back at the list with the path on row 25.
  void writeList() {
    keys("w");
    // Row 25 may already show the path before W, so without this wait the check after Y could pass
    // on the old screen.
    ASSERT_TRUE(t().waitForText(kWriteQuestion)) << t().screenText();
    keys("y");
    ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(25) == kGamesPath; })) << t().screenText();
    ASSERT_TRUE(settled(kGamesPath)) << t().screenText();
  }

  // Suits only a list that is unmodified or just written: otherwise ^Q puts the write question and
  // pyx does not exit by itself.
  void quit() {
    keys("<c-q>");
    EXPECT_EQ(t().waitExit(), 0);
    expectTerminalRestored();
  }

  // Reads raw bytes, so comparisons also cover CRLF line ends and trailing blanks, which the
  // screen rows do not show.
  std::string gamesFile() { return fixture::readBytes(games / "FILES.BBS"); }
};

TEST_F(EndToEndListCommands, AbandonAndAdoptThenWrite) {
  startOnGames();
  keys("<down>a");
  ASSERT_TRUE(t().pumpUntil([&] { return rowStarts(2, ">DOOM1.ZIP       4096 06/15/95  Orphan"); }))
      << t().screenText();
  // The description begins in column 33, after the marker, name, size and date, so column 34 is
  // the "r" of Orphan.
  EXPECT_EQ(t().cell(2, 34).foreground.index, testing::xtermIndex(4)) << "Orphan in red";
  ASSERT_TRUE(settled("Number of files =   3")) << "abandoning moves no counter";
  writeList();
  EXPECT_EQ(gamesFile(), fixture::crlfLines({" Games of the month", "WOLF3D.ZIP    Wolfenstein 3-D",
                                             "TETRIS.ZIP    Tetris clone"}));
  EXPECT_TRUE(fs::exists(games / "DOOM1.ZIP")) << "an abandoned file stays on disk";

  // The cursor is still on DOOM1.ZIP, and the same key now adopts. FILES.BBS has just been written
  // without this line, so the description cannot come from there.
  keys("a");
  ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(2).ends_with("Doom shareware episode 1"); }))
      << "adopted again with the description it had\n"
      << t().screenText();
  writeList();
  // Equality with the starting list also proves the line kept its place between the header and
  // WOLF3D.ZIP.
  EXPECT_EQ(gamesFile(), gamesList);
  quit();
}

TEST_F(EndToEndListCommands, AdoptAllOnAnAreaFullOfOrphans) {
  // With NEW.ZIP on row 1 and FILES.BBS at the end this makes five rows, but a count of 4.
  fixture::makeFiles(uploads, {{"ALPHA.ZIP", 10}, {"BETA.ARJ", 20}, {"FILES.BAK", 30}});
  start({"-AC:\\", "-PC:\\FILES\\UPLOADS"});
  // Only the list file itself is never counted.
  ASSERT_TRUE(settled("Number of files =   4")) << t().screenText();
  EXPECT_TRUE(rowStarts(2, " ALPHA.ZIP         10 06/15/95  Orphan")) << t().screenText();
  keys("<c-a>");
  // The count is 4 before and after adopting, so only the vanished word Orphan can tell that the
  // key was handled.
  ASSERT_TRUE(t().pumpUntil([&] {
    return !rowStarts(2, " ALPHA.ZIP         10 06/15/95  Orphan");
  })) << t().screenText();
  ASSERT_TRUE(settled("Number of files =   4")) << t().screenText();
  EXPECT_EQ(t().rowText(2), " ALPHA.ZIP         10 06/15/95");
  EXPECT_EQ(t().rowText(3), " BETA.ARJ          20 06/15/95");
  EXPECT_TRUE(t().rowText(4).ends_with("Orphan")) << "FILES.BAK stays an orphan";
  EXPECT_TRUE(t().rowText(5).ends_with("Orphan")) << "FILES.BBS stays an orphan";
  keys("w");
  ASSERT_TRUE(t().waitForText(kWriteQuestion));
  keys("y");
  ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(25) == "C:\\FILES\\UPLOADS\\"; }));
  // An adopted file without a description is written as its name padded to 14 columns: 9
  // characters and 5 blanks for ALPHA.ZIP, 8 and 6 for BETA.ARJ.
  EXPECT_EQ(fixture::readBytes(uploads / "FILES.BBS"),
            fixture::crlfLines({"NEW.ZIP       A new upload", "ALPHA.ZIP     ", "BETA.ARJ      "}));
  quit();
}

TEST_F(EndToEndListCommands, EditATextLineAndAFileLineInInsertMode) {
  startOnGames();
  keys("e");
  ASSERT_TRUE(t().waitForText("OverWrite  ^w/^a/^s Left  ^d/^f/^r Right  ^h/^g Del ^v Toggle"))
      << t().screenText();
  ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(25) == " Games of the month"; }))
      << t().screenText();
  // Column 1 is the text line's own leading blank, so the colour is read from column 2. A file
  // line offers its description alone, which starts in column 1.
  EXPECT_EQ(t().cell(25, 2).foreground.index, testing::xtermIndex(15)) << "a text line in white";
  keys("<ins>");
  ASSERT_TRUE(t().pumpUntil([&] { return rowStarts(24, "Insert   "); })) << t().screenText();
  keys("<end> (new)<enter>");
  ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(1) == "> Games of the month (new)"; }))
      << t().screenText();
  ASSERT_TRUE(settled(kGamesPath)) << t().screenText();

  keys("<down>e");
  ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(25) == "Doom shareware episode 1"; }))
      << t().screenText();
  EXPECT_EQ(t().cell(25, 1).foreground.index, testing::xtermIndex(3)) << "a description in cyan";
  EXPECT_TRUE(rowStarts(24, "OverWrite")) << "every edit starts in OverWrite";
  // Ctrl-V switches to Insert as the Ins key did above. The cursor starts at the first character,
  // so the text lands in front of the description.
  keys("<c-v>The <enter>");
  ASSERT_TRUE(t().pumpUntil([&] {
    return t().rowText(2).ends_with("The Doom shareware episode 1");
  })) << t().screenText();
  writeList();
  EXPECT_EQ(
      gamesFile(),
      fixture::crlfLines({" Games of the month (new)", "DOOM1.ZIP     The Doom shareware episode 1",
                          "WOLF3D.ZIP    Wolfenstein 3-D", "TETRIS.ZIP    Tetris clone"}));
  quit();
}

TEST_F(EndToEndListCommands, InsertAtTheTop) {
  startOnGames();
  keys("i");
  // Two blanks: the empty marker column, then the header's own leading blank. The new line takes
  // row 1 and the cursor with it.
  ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(2) == "  Games of the month"; }))
      << t().screenText();
  EXPECT_EQ(t().rowText(1), ">");
  writeList();
  // The inserted line is not empty on disk but a single blank, which the screen row drops as
  // trailing.
  EXPECT_EQ(gamesFile(), fixture::crlfLines(
                             {" ", " Games of the month", "DOOM1.ZIP     Doom shareware episode 1",
                              "WOLF3D.ZIP    Wolfenstein 3-D", "TETRIS.ZIP    Tetris clone"}));
  quit();
}

TEST_F(EndToEndListCommands, KillKillUnkillWriteErasesOnlyTheFileStillKilled) {
  startOnGames();
  // Typed at once, faster than the screen draws.
  keys("<down>kku");
  ASSERT_TRUE(settled("Number of files =   2")) << t().screenText();
  EXPECT_TRUE(rowStarts(2, ">WOLF3D.ZIP")) << t().screenText();
  EXPECT_TRUE(rowStarts(3, " TETRIS.ZIP")) << t().screenText();
  keys(":");
  ASSERT_TRUE(t().pumpUntil([&] { return rowStarts(25, " DOOM1.ZIP"); })) << t().screenText();
  writeList();
  EXPECT_FALSE(fs::exists(games / "DOOM1.ZIP"));
  EXPECT_TRUE(fs::exists(games / "WOLF3D.ZIP"));
  EXPECT_EQ(gamesFile(), fixture::crlfLines({" Games of the month", "WOLF3D.ZIP    Wolfenstein 3-D",
                                             "TETRIS.ZIP    Tetris clone"}));
  keys("u:");
  // Neither key should change anything, so there is no new text to wait for; the pause gives a
  // wrong reaction time to appear.
  t().pumpFor(std::chrono::milliseconds(100));
  ASSERT_TRUE(settled(kGamesPath)) << "the kill stack is empty after the write\n"
                                   << t().screenText();
  EXPECT_TRUE(rowStarts(2, ">WOLF3D.ZIP"));
  quit();
}

TEST_F(EndToEndListCommands, PushThreeLinesAndPopThemElsewhere) {
  startOnGames();
  // Each push removes the cursor's line and the next file moves up under it, so one key repeated
  // takes all three.
  keys("<down>,,,");
  ASSERT_TRUE(settled("Number of files =   0")) << t().screenText();
  const auto shows = [&](std::string_view key, std::string_view name) {
    keys(key);
    return t().pumpUntil([&] { return rowStarts(25, std::string(" ") + std::string(name)); });
  };
  // The last line pushed shows first. "[" steps to older lines and wraps from DOOM1.ZIP to
  // TETRIS.ZIP; "]" steps back the other way. Each step names a different file from the one
  // before, so no wait can pass on the old row.
  EXPECT_TRUE(shows(";", "TETRIS.ZIP")) << t().screenText();
  EXPECT_TRUE(shows("[", "WOLF3D.ZIP")) << t().screenText();
  EXPECT_TRUE(shows("[", "DOOM1.ZIP")) << t().screenText();
  EXPECT_TRUE(shows("[", "TETRIS.ZIP")) << t().screenText();
  EXPECT_TRUE(shows("]", "DOOM1.ZIP")) << t().screenText();
  EXPECT_TRUE(shows("]", "WOLF3D.ZIP")) << t().screenText();
  EXPECT_TRUE(shows("]", "TETRIS.ZIP")) << t().screenText();
  // Above the header, the three in the order they had.
  keys("<home>...");
  ASSERT_TRUE(settled("Number of files =   3")) << t().screenText();
  EXPECT_TRUE(rowStarts(1, ">DOOM1.ZIP")) << t().screenText();
  EXPECT_TRUE(rowStarts(4, "  Games of the month")) << t().screenText();
  writeList();
  EXPECT_EQ(gamesFile(), fixture::crlfLines({"DOOM1.ZIP     Doom shareware episode 1",
                                             "WOLF3D.ZIP    Wolfenstein 3-D",
                                             "TETRIS.ZIP    Tetris clone", " Games of the month"}));
  quit();
}

TEST_F(EndToEndListCommands, SortABlockBetweenTwoHeaders) {
  fixture::writeFilesBbs(
      games, {" Games of the month", "WOLF3D.ZIP    Wolfenstein 3-D", "TETRIS.ZIP    Tetris clone",
              "DOOM1.ZIP     Doom shareware episode 1", "-- end of the games --"});
  startOnGames();
  // F marks row 2 as the first line of the block and L marks row 4 as the last; S sorts only
  // those, leaving both headers in place.
  keys("<down>f<down><down>ls");
  ASSERT_TRUE(t().pumpUntil([&] { return rowStarts(2, " DOOM1.ZIP"); })) << t().screenText();
  ASSERT_TRUE(settled(kGamesPath)) << t().screenText();
  EXPECT_TRUE(rowStarts(3, " TETRIS.ZIP"));
  EXPECT_TRUE(rowStarts(4, ">WOLF3D.ZIP")) << "the cursor keeps its row";
  EXPECT_EQ(t().rowText(5), " -- end of the games --");
  writeList();
  EXPECT_EQ(gamesFile(),
            fixture::crlfLines({" Games of the month", "DOOM1.ZIP     Doom shareware episode 1",
                                "TETRIS.ZIP    Tetris clone", "WOLF3D.ZIP    Wolfenstein 3-D",
                                "-- end of the games --"}));
  quit();
}

TEST_F(EndToEndListCommands, SearchTwiceThenNotFound) {
  startOnGames();
  keys("<c-f>");
  ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(25) == "Enter string to search for:"; }))
      << t().screenText();
  EXPECT_EQ(t().cursorRow(), 25);
  // The prompt is 27 characters long and a blank follows it, so typing starts in column 29.
  EXPECT_EQ(t().cursorColumn(), 29);
  keys("o<enter>");
  ASSERT_TRUE(settled("O found!")) << t().screenText();
  EXPECT_EQ(t().rowText(25), "O found!");
  EXPECT_TRUE(rowStarts(2, ">DOOM1.ZIP"));
  keys("<c-f>");
  ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(25) == "Enter string to search for: O"; }))
      << "the text is offered again\n"
      << t().screenText();
  keys("<enter>");
  ASSERT_TRUE(t().pumpUntil([&] { return rowStarts(3, ">WOLF3D.ZIP"); })) << t().screenText();
  // TETRIS.ZIP has an "o" only in its description, "clone", so this result shows that descriptions
  // are not matched, and that the search does not wrap round to DOOM1.ZIP.
  keys("<c-f><enter>");
  ASSERT_TRUE(settled("O NOT found!")) << t().screenText();
  EXPECT_TRUE(rowStarts(3, ">WOLF3D.ZIP")) << "the cursor stays";
  keys("<down>");
  ASSERT_TRUE(settled(kGamesPath)) << "the message goes with the next key\n" << t().screenText();
  quit();
  // Searching leaves the list unmodified, so quitting needed no answer and the file is unchanged.
  EXPECT_EQ(gamesFile(), gamesList);
}

}  // namespace
}  // namespace pyx
