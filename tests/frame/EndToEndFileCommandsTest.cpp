// R, D and the viewer and shell keys in whole sessions of the built pyx in a
// pseudo-terminal: what reaches the disk, what survives a reload, and the
// screen the sysop is left with.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixture/ArchiveBuilder.h"
#include "fixture/FixtureBuilder.h"
#include "screen/BottomLine.h"
#include "screen/Layout.h"
#include "support/EndToEndFixture.h"
#include "support/TerminalKeys.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using testing::EndToEnd;
using testing::terminalBytes;

class EndToEndFileCommands : public EndToEnd {
 protected:
  void startOnGames(std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"-AC:\\", "-PC:\\FILES\\GAMES"};
    args.insert(args.end(), extra.begin(), extra.end());
    start(std::move(args));
  }
  void keys(std::string_view notation) { t().type(terminalBytes(notation)); }
  void quit() {
    keys("<c-q>");
    EXPECT_EQ(t().waitExit(), 0);
  }
  // A file's last-write moment to the second, in local time.
  static std::string localTime(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    std::tm tm{};
    localtime_r(&st.st_mtim.tv_sec, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%y %H:%M:%S", &tm);
    return text;
  }
  static std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%m/%d/%y", &tm);
    return text;
  }
};

TEST_F(EndToEndFileCommands, RenameThenWriteAndTheNewNameSurvivesAReload) {
  startOnGames();
  ASSERT_TRUE(settled("Number of files =   3")) << t().screenText();
  keys("<down>r");
  ASSERT_TRUE(t().waitForText("Enter file name to rename DOOM1.ZIP to:")) << t().screenText();
  EXPECT_EQ(t().cursorRow(), 25);
  EXPECT_EQ(t().cursorColumn(), 9 + 32);
  keys("doom2.zip<enter>");
  ASSERT_TRUE(t().waitForText("Rename DOOM1.ZIP to DOOM2.ZIP (Y/N)?")) << t().screenText();
  keys("y");
  ASSERT_TRUE(settled(">DOOM2.ZIP       4096 06/15/95  Doom shareware episode 1"))
      << t().screenText();
  EXPECT_TRUE(fs::exists(games / "DOOM2.ZIP")) << "renamed on disk at once";
  EXPECT_FALSE(fs::exists(games / "DOOM1.ZIP"));
  EXPECT_EQ(fixture::readBytes(games / "FILES.BBS"), gamesList) << "the list is not written yet";

  keys("w");
  ASSERT_TRUE(t().waitForText("This will DELETE killed files")) << t().screenText();
  keys("y");
  ASSERT_TRUE(t().pumpUntil([&] { return fs::exists(games / "FILES.BAK"); }));
  ASSERT_TRUE(settledOnList("C:\\FILES\\GAMES\\")) << t().screenText();
  EXPECT_EQ(fixture::readBytes(games / "FILES.BBS"),
            fixture::crlfLines({" Games of the month", "DOOM2.ZIP     Doom shareware episode 1",
                                "WOLF3D.ZIP    Wolfenstein 3-D", "TETRIS.ZIP    Tetris clone"}));
  quit();

  startOnGames();
  ASSERT_TRUE(settled("Number of files =   4")) << "FILES.BAK is one more" << t().screenText();
  EXPECT_EQ(t().rowText(2), " DOOM2.ZIP       4096 06/15/95  Doom shareware episode 1");
  EXPECT_FALSE(t().contains("DOOM1.ZIP"));
  EXPECT_TRUE(rowStarts(6, " FILES.BBS")) << t().screenText();
  EXPECT_EQ(t().rowText(7), "") << "DOOM2.ZIP is no orphan";
  quit();
}

TEST_F(EndToEndFileCommands, ARenameRefusedOrFailedLeavesFileAndListAndThePyxRunning) {
  fs::create_directory(games / "SUB.ZIP");
  startOnGames();
  ASSERT_TRUE(settled("Number of files =   3")) << t().screenText();

  // The name of another file: no question, no message.
  keys("<down>rtetris.zip<enter>");
  ASSERT_TRUE(settledOnList("C:\\FILES\\GAMES\\")) << t().screenText();
  EXPECT_FALSE(t().contains("(Y/N)?"));
  EXPECT_EQ(t().rowText(25), "C:\\FILES\\GAMES\\");

  // A directory of the new name: the file system refuses, and says why.
  keys("rsub.zip<enter>");
  ASSERT_TRUE(t().waitForText("Rename DOOM1.ZIP to SUB.ZIP (Y/N)?")) << t().screenText();
  keys("y");
  ASSERT_TRUE(settled(bottomLineMessage(
      "Not renamed", {"rename DOOM1.ZIP to", (games / "SUB.ZIP").string(), "File exists"},
      kStandardLayout)))
      << t().screenText();
  EXPECT_TRUE(fs::exists(games / "DOOM1.ZIP"));
  EXPECT_TRUE(fs::is_directory(games / "SUB.ZIP"));
  EXPECT_EQ(t().rowText(2), ">DOOM1.ZIP       4096 06/15/95  Doom shareware episode 1");
  keys("<down>");
  ASSERT_TRUE(settledOnList("C:\\FILES\\GAMES\\")) << "the next key takes the message away";
  EXPECT_EQ(t().cell(3, 1).ch, U'>');

  quit();  // nothing was modified: ^Q asks nothing
  EXPECT_EQ(fixture::readBytes(games / "FILES.BBS"), gamesList);
  EXPECT_FALSE(fs::exists(games / "FILES.BAK"));
}

TEST_F(EndToEndFileCommands, NewDatesReachTheDirectoryAndComeBackOnAReload) {
  startOnGames();
  ASSERT_TRUE(settled("Number of files =   3")) << t().screenText();
  const std::string dayBefore = today();
  keys("<down>d");
  ASSERT_TRUE(t().waitForText("Change date to current, special or abort? (C/S/A)"))
      << t().screenText();
  keys("c");
  ASSERT_TRUE(t().pumpUntil([&] {
    const std::string date = t().rowText(2).substr(22, 8);
    return date == dayBefore || date == today();
  })) << t().screenText();
  const std::string doomDate = t().rowText(2).substr(22, 8);
  EXPECT_EQ(localTime(games / "DOOM1.ZIP").substr(0, 8), doomDate);

  keys("<down>ds");
  ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(25) == "06/15/95 12:30:00"; }))
      << t().screenText();
  EXPECT_EQ(t().cursorColumn(), 1);
  keys("12/31/07 23:59:58<enter>");
  ASSERT_TRUE(settled(">WOLF3D.ZIP      2048 12/31/07  Wolfenstein 3-D")) << t().screenText();
  EXPECT_EQ(localTime(games / "WOLF3D.ZIP"), "12/31/07 23:59:58");

  // A refused moment changes nothing.
  keys("ds02/30<enter>");
  ASSERT_TRUE(settled("Not a real date and time: 02/30/07 23:59:58")) << t().screenText();
  EXPECT_EQ(localTime(games / "WOLF3D.ZIP"), "12/31/07 23:59:58");

  quit();  // D never marks the list modified: ^Q asks nothing
  EXPECT_EQ(fixture::readBytes(games / "FILES.BBS"), gamesList);

  startOnGames();
  ASSERT_TRUE(settled("Number of files =   3")) << t().screenText();
  EXPECT_EQ(t().rowText(2).substr(22, 8), doomDate);
  EXPECT_EQ(t().rowText(3), " WOLF3D.ZIP      2048 12/31/07  Wolfenstein 3-D");
  quit();
}

// The status line's free space is the real disk's, which the tests running
// beside this one fill and empty: a redrawn status line may show another.
std::string withoutFreeSpace(std::string row) {
  const std::size_t at = row.find("Free space =");
  if (at != std::string::npos) row.erase(at, row.find('?', at) - at);
  return row;
}

TEST_F(EndToEndFileCommands, ViewerKeysOnTheLocalScreenLeaveTheListAsItWas) {
  fixture::makeFiles(games, {{"README.TXT", 300}});
  startOnGames();
  ASSERT_TRUE(settled("Number of files =   4")) << t().screenText();
  keys("<down><down>");
  ASSERT_TRUE(settled(">WOLF3D.ZIP")) << t().screenText();
  std::vector<std::string> before;
  for (int row = 1; row <= 24; ++row) before.push_back(t().rowText(row));
  const int bells = t().bells();

  // Alt-V on an archive and on the text file (the orphan at the end), each
  // view left with Esc or Q, the other viewers, and back to WOLF3D.ZIP. A
  // date D refuses at the end leaves its message on row 25: the keys are
  // handled in order, so it shows once all the others are done.
  keys("<up><a-v><esc>1<a-v>q<a-f><a-l>Q<a-z>7<down><down>ds02/30<enter>");
  ASSERT_TRUE(settled("Not a real date and time: 02/30/95 12:30:00")) << t().screenText();
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(withoutFreeSpace(t().rowText(row)),
              withoutFreeSpace(before.at(static_cast<std::size_t>(row - 1))))
        << row;
  }
  EXPECT_EQ(t().bells(), bells);
  EXPECT_TRUE(t().rowText(6).starts_with(" README.TXT       300")) << t().rowText(6);
  quit();
  EXPECT_EQ(fixture::readBytes(games / "FILES.BBS"), gamesList);
}

TEST_F(EndToEndFileCommands, InAnAnsiModeOnlyTheShellKeyShowsItsMessage) {
  startOnGames({"-C9"});
  ASSERT_TRUE(settled("Number of files =   3")) << t().screenText();
  keys("<down>");
  ASSERT_TRUE(settled(">DOOM1.ZIP")) << t().screenText();
  const std::size_t mark = t().received().size();

  keys("<a-v><a-f><a-l><a-z><a-s>");
  ASSERT_TRUE(t().pumpUntil([&] {
    return t().received().find("Type EXIT to return...\r\n", mark) != std::string::npos;
  })) << t().screenText();
  ASSERT_TRUE(settled(">DOOM1.ZIP")) << t().screenText();
  EXPECT_EQ(t().received().find("Loading", mark), std::string::npos);
  EXPECT_EQ(t().rowText(1), "  Games of the month");
  EXPECT_EQ(t().rowText(4), " TETRIS.ZIP      1024 06/15/95  Tetris clone");
  EXPECT_EQ(t().rowText(25), "C:\\FILES\\GAMES\\");
  quit();
}

// A stand-in for the sysop's shell: it notes the terminal's modes and whether
// it has the terminal's foreground, leaves a new file in its directory and
// waits for a line, which a Ctrl-C typed on the terminal ends.
constexpr std::string_view kWaitingShell = R"sh(#!/bin/sh
stty -a > "$(dirname "$0")/modes"
touch NEWGAME.ZIP
echo "the shell waits"
read line
)sh";

TEST_F(EndToEndFileCommands, TheShellHasTheTerminalAsItWasAndTheListComesBackLoadedAgain) {
  const fixture::TempDir tools;
  const fs::path shell = tools.path() / "shell";
  fixture::writeBytes(shell, kWaitingShell);
  fs::permissions(shell, fs::perms::owner_all);
  moreEnvironment = {"SHELL=" + shell.string()};
  startOnGames();
  ASSERT_TRUE(settled("Number of files =   3")) << t().screenText();
  keys("<down><down>");
  ASSERT_TRUE(settled(">WOLF3D.ZIP")) << t().screenText();

  keys("<a-s>");
  ASSERT_TRUE(t().waitForText("the shell waits")) << t().screenText();
  // The sysop's own screen, with the message above the shell's first line.
  EXPECT_FALSE(t().alternateScreen());
  EXPECT_TRUE(t().contains("Type EXIT to return...")) << t().screenText();
  EXPECT_FALSE(t().contains("Number of files")) << t().screenText();
  const termios during = t().settings();
  EXPECT_EQ(during.c_lflag, t().initialSettings().c_lflag);
  EXPECT_EQ(during.c_iflag, t().initialSettings().c_iflag);
  std::istringstream modes(fixture::readBytes(tools.path() / "modes"));
  std::set<std::string> words{std::istream_iterator<std::string>(modes), {}};
  for (const char* mode : {"icanon", "echo", "isig", "icrnl", "opost"})
    EXPECT_TRUE(words.contains(mode)) << mode;

  // The keyboard's Ctrl-C ends the waiting shell and not PYX, which takes
  // the terminal back and shows the area loaded again, the cursor where it was.
  keys("<c-c>");
  ASSERT_TRUE(settled("Number of files =   4")) << t().screenText();
  EXPECT_TRUE(t().alternateScreen());
  EXPECT_EQ(t().rowText(6), " NEWGAME.ZIP        0 " + today() + "  Orphan");
  EXPECT_TRUE(t().rowText(3).starts_with(">WOLF3D.ZIP")) << t().screenText();
  EXPECT_EQ(t().rowText(25), "C:\\FILES\\GAMES\\");
  EXPECT_EQ(t().settings().c_lflag & (ICANON | ECHO | ISIG), 0U);
  // The keys are PYX's again.
  keys("<up>");
  ASSERT_TRUE(settled(">DOOM1.ZIP")) << t().screenText();
  quit();
  expectTerminalRestored();
}

TEST_F(EndToEndFileCommands, AnUploadsEscapeSequencesNeverReachTheTerminal) {
  fixture::writeBytes(games / "ZEVIL.TXT",
                      "\x1b[2J\x1b[41mred\x1b[0m \x1b]0;owned\x07\x1b[5;5Hmoved\r\nline two\n");
  startOnGames();
  ASSERT_TRUE(settled("Number of files =   4")) << t().screenText();
  const int bells = t().bells();
  keys("<end>");
  ASSERT_TRUE(settled(">ZEVIL.TXT")) << t().screenText();
  keys("<a-v>");
  ASSERT_TRUE(settled("Esc or Q: back to the list")) << t().screenText();
  EXPECT_EQ(t().rowText(1), " [2J [41mred [0m  ]0;owned  [5;5Hmoved");
  EXPECT_EQ(t().rowText(2), "line two");
  EXPECT_TRUE(t().rowText(24).starts_with(" ZEVIL.TXT  ")) << t().rowText(24);
  // Nothing recoloured, moved or rang.
  for (int column = 1; column <= 40; ++column) {
    EXPECT_FALSE(t().cell(1, column).background.index == testing::xtermIndex(4)) << column;
  }
  EXPECT_EQ(t().bells(), bells);
  keys("<esc>");
  ASSERT_TRUE(settledOnList("C:\\FILES\\GAMES\\")) << t().screenText();
  EXPECT_TRUE(t().rowText(6).starts_with(">ZEVIL.TXT")) << t().screenText();
  quit();
}

// An upload whose contents are an archive, named as a text: its description
// and members, a member's escape sequences as blanks; Alt-F on a text says it
// is none; the list comes back as it was each time.
TEST_F(EndToEndFileCommands, AnArchiveShowsItsMembersWhateverItsName) {
  fixture::writeBytes(games / "ZARC.TXT",
                      fixture::archiveBytes(fixture::ArchiveKind::Zip,
                                            {{"\x1b[2J\x1b[41m\x1b]0;owned\x07"
                                              "EVIL.EXE",
                                              std::string(1234, 'e')},
                                             {"FILE_ID.DIZ", "The archive's own words\r\n"}}));
  fixture::writeBytes(games / "ZPLAIN.ZIP", "only text\r\n");
  startOnGames();
  ASSERT_TRUE(settled("Number of files =   5")) << t().screenText();
  const int bells = t().bells();
  keys("<end><up>");
  ASSERT_TRUE(settled(">ZARC.TXT")) << t().screenText();
  const std::string listRow = t().rowText(6);
  keys("<a-v>");
  ASSERT_TRUE(settled("Esc or Q: back to the list")) << t().screenText();
  EXPECT_EQ(t().rowText(1), "FILE_ID.DIZ");
  EXPECT_EQ(t().rowText(2), "The archive's own words");
  EXPECT_EQ(t().rowText(4), "      Size  Date     Time   Name");
  EXPECT_TRUE(t().rowText(5).starts_with("      1234  ")) << t().rowText(5);
  EXPECT_TRUE(t().rowText(5).ends_with("   [2J [41m ]0;owned EVIL.EXE")) << t().rowText(5);
  EXPECT_TRUE(t().rowText(8).starts_with("2 members, 1259 bytes")) << t().rowText(8);
  EXPECT_TRUE(t().rowText(24).starts_with(" ZARC.TXT  ")) << t().rowText(24);
  for (int column = 1; column <= 80; ++column) {
    EXPECT_FALSE(t().cell(5, column).background.index == testing::xtermIndex(4)) << column;
  }
  EXPECT_EQ(t().bells(), bells);
  keys("q");
  ASSERT_TRUE(settledOnList("C:\\FILES\\GAMES\\")) << t().screenText();
  EXPECT_EQ(t().rowText(6), listRow);

  keys("<down><a-f>");
  ASSERT_TRUE(settled("Cannot view ZPLAIN.ZIP: it is no archive")) << t().screenText();
  EXPECT_TRUE(t().rowText(7).starts_with(">ZPLAIN.ZIP")) << t().screenText();
  quit();
}

}  // namespace
}  // namespace pyx
