// Whole sessions of the built pyx in a pseudo-terminal with a real terminal
// emulator on the other side: keys typed as a keyboard sends them, the screen
// read as the terminal shows it, the files checked on disk afterwards.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "support/EndToEndFixture.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using testing::EndToEnd;
using testing::terminalBytes;
using testing::xtermIndex;

// Each key is typed only after the screen shows the state it is meant for. The waits are ASSERTs
// because a key sent into the wrong screen would make the checks after it meaningless.
TEST_F(EndToEnd, ChooseTagEditWriteAndQuit) {
  start();
  ASSERT_TRUE(settled("UPLOADS")) << t().screenText();
  EXPECT_TRUE(rowStarts(1, ">UPLOADS         GAMES")) << t().rowText(1);
  EXPECT_TRUE(rowStarts(24, "PYX 1.10.OS2.1 TOLVE Ent."));
  EXPECT_EQ(t().rowText(25), "C:\\FILES\\UPLOADS\\");
  openGames();

  // The list with its status line and path.
  EXPECT_TRUE(rowStarts(24, " Number of files =   3   Size of files =    7K   Free space = "))
      << t().rowText(24);
  // The prefix check above stops at "Free space = " because no fixed figure can be expected there,
  // so the help hint behind it is searched for instead of compared by column.
  EXPECT_NE(t().rowText(24).find("   ? = Help"), std::string::npos);
  EXPECT_EQ(t().cell(24, 1).background.index, xtermIndex(3));
  EXPECT_EQ(t().rowText(25), "C:\\FILES\\GAMES\\");
  EXPECT_EQ(t().rowText(1), "> Games of the month");
  EXPECT_TRUE(rowStarts(2, " DOOM1.ZIP       4096 06/15/95  Doom shareware episode 1"))
      << t().rowText(2);
  EXPECT_EQ(t().cell(2, 2).foreground.index, xtermIndex(14));

  // A burst of keys typed faster than the screen draws: down to the end and
  // back up to DOOM1.ZIP, then tag it.
  t().type(terminalBytes("<down><down><down><down><down>888<space>"));
  // The list has five rows, from the title on row 1 to the orphan FILES.BBS on row 5, so the fifth
  // down has nowhere to go. Three 8s lead from row 5 to row 2, and space tags that row and moves
  // the cursor on to row 3.
  ASSERT_TRUE(t().pumpUntil([&] {
    return t().cell(3, 1).ch == U'>' && t().cell(2, 1).ch == U'\u2219';
  })) << "the cursor on WOLF3D.ZIP, the tag mark on DOOM1.ZIP\n"
      << t().screenText();

  // ^X on WOLF3D.ZIP takes the description of DOOM1.ZIP; W writes with a backup.
  t().type(terminalBytes("<c-x>"));
  // ^X copies from the row above the cursor: with the cursor on row 3, the text comes from row 2.
  ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(3).ends_with("Doom shareware episode 1"); }))
      << t().screenText();
  t().type("w");
  ASSERT_TRUE(t().waitForText("This will DELETE killed files and update FILES.BBS, Are you sure?"));
  t().type("y");
  ASSERT_TRUE(t().pumpUntil([&] { return fs::exists(games / "FILES.BAK"); }));
  // The backup's existence alone does not show that the new list is complete, so both files are
  // read only once the list is back on the screen.
  ASSERT_TRUE(settledOnList("C:\\FILES\\GAMES\\")) << t().screenText();
  EXPECT_EQ(fixture::readBytes(games / "FILES.BAK"), gamesList);
  EXPECT_EQ(
      fixture::readBytes(games / "FILES.BBS"),
      fixture::crlfLines({" Games of the month", "DOOM1.ZIP     Doom shareware episode 1",
                          "WOLF3D.ZIP    Doom shareware episode 1", "TETRIS.ZIP    Tetris clone"}))
      << "the list ends in the orphan FILES.BBS, so TETRIS.ZIP is padded";

  t().type("q");
  ASSERT_TRUE(t().waitForText("Are you sure?"));
  t().type("y");
  EXPECT_EQ(t().waitExit(), 0);
  expectTerminalRestored();
}

// Both ways out have to pass the write question. The second pass reuses the same area and so
// relies on the first having left FILES.BBS unwritten.
TEST_F(EndToEnd, QuitWithAModifiedListAnsweredNoWritesNothing) {
  for (const char* quit : {"<c-q>", "qy"}) {
    start();
    openGames();
    // ^Q leads straight to the write question, while q first asks whether to quit, which the y in
    // "qy" answers. The two downs put ^X on row 3, where it changes a description and so makes the
    // list modified.
    t().type(terminalBytes(std::string("<down><down><c-x>") + quit));
    ASSERT_TRUE(t().waitForText("This will DELETE killed files")) << quit;
    // The x is neither yes nor no. Sent ahead of the n, it must not count as consent to write.
    t().type("xn");
    EXPECT_EQ(t().waitExit(), 0) << quit;
    EXPECT_EQ(fixture::readBytes(games / "FILES.BBS"), gamesList) << quit;
    EXPECT_FALSE(fs::exists(games / "FILES.BAK")) << quit;
    expectTerminalRestored();
  }
}

TEST_F(EndToEnd, NewAreaWithAndWithoutWritingThenCtrlQInItsMenu) {
  start();
  openGames();
  // Modified, not written: the new area loads and GAMES keeps its list.
  t().type(terminalBytes("<down><down><c-x>n"));
  ASSERT_TRUE(t().waitForText("This will DELETE killed files"));
  t().type("n");
  ASSERT_TRUE(settled(">GAMES")) << "the menu opens on the area chosen last\n" << t().screenText();
  t().type(terminalBytes("u<enter>"));
  ASSERT_TRUE(settled("Number of files =   1")) << t().screenText();
  EXPECT_EQ(t().rowText(25), "C:\\FILES\\UPLOADS\\");
  EXPECT_EQ(fixture::readBytes(games / "FILES.BBS"), gamesList);

  // Modified and written on the way out; ^Q in the menu ends with status 1.
  t().type(terminalBytes("iN"));
  ASSERT_TRUE(t().waitForText("This will DELETE killed files"));
  t().type("y");
  ASSERT_TRUE(settled(">UPLOADS")) << t().screenText();
  EXPECT_TRUE(fs::exists(uploads / "FILES.BAK"));
  // The backup holds the list as it was before the blank line went in.
  EXPECT_EQ(fixture::readBytes(uploads / "FILES.BAK"),
            fixture::crlfLines({"NEW.ZIP       A new upload"}));
  t().type(terminalBytes("<c-q>"));
  // Once an area has been open, ^Q in the menu gives 1; in the first menu of a session the same
  // key gives 250.
  EXPECT_EQ(t().waitExit(), 1);
  expectTerminalRestored();
}

TEST_F(EndToEnd, LeavingTheFirstMenuEndsWith250) {
  for (const char* key : {"<esc>", "<c-q>"}) {
    start();
    // Waiting for the menu makes sure the key is answered by it and not typed while the program is
    // still starting.
    ASSERT_TRUE(settled("UPLOADS"));
    t().type(terminalBytes(key));
    EXPECT_EQ(t().waitExit(), 250);
    expectTerminalRestored();
  }
}

TEST_F(EndToEnd, AnsiModeShowsTheSameSession) {
  start({"-AC:\\", "-C9"});
  openGames();
  EXPECT_EQ(t().rowText(1), "> Games of the month");
  EXPECT_EQ(t().cell(24, 1).background.index, xtermIndex(3));
  EXPECT_TRUE(t().cell(1, 1).blink) << "the cursor mark blinks";
  // The emulator's screen would look the same however the cursor got there, so the raw bytes are
  // searched for the sequence that goes to row 24, column 80.
  EXPECT_NE(t().received().find("\x1b[24;80H"), std::string::npos) << "ANSI cursor positioning";
  t().type(terminalBytes("<c-q>"));
  // ^Q on an unmodified list ends at once with 0, with no question to answer.
  EXPECT_EQ(t().waitExit(), 0);
  EXPECT_EQ(fixture::readBytes(games / "FILES.BBS"), gamesList);
}

// The tag mark is CP437's 249: with --utf8 a UTF-8 terminal shows it.
TEST_F(EndToEnd, AnsiModeInUtf8ShowsTheMarksOnAUtf8Terminal) {
  start({"-AC:\\", "-C9", "--utf8"});
  openGames();
  t().type(terminalBytes("<down><space>"));
  ASSERT_TRUE(t().pumpUntil([&] { return t().cell(2, 1).ch == U'\u2219'; })) << t().screenText();
  EXPECT_NE(t().received().find("\xe2\x88\x99"), std::string::npos);
  // 0xF9 is 249, the mark's CP437 byte. It cannot occur in well-formed UTF-8, so a single one
  // would mean that an untranslated mark got out.
  EXPECT_EQ(t().received().find('\xf9'), std::string::npos) << "no CP437 byte";
  EXPECT_NE(t().received().find("\x1b[24;80H"), std::string::npos);
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);
}

TEST_F(EndToEnd, ATerminalTooSmallGetsANoticeUntilResized) {
  // 24 rows are one short of the 25 needed. The resize must be enough for the same run to go on to
  // its menu, without a restart.
  start({"-AC:\\"}, 24);
  ASSERT_TRUE(t().waitForText("PYX needs a terminal of 80 x 25.")) << t().screenText();
  t().resize(25, 80);
  ASSERT_TRUE(settled("UPLOADS")) << t().screenText();
  EXPECT_FALSE(t().contains("PYX needs a terminal"));
  t().type(terminalBytes("<esc>"));
  EXPECT_EQ(t().waitExit(), 250);
}

TEST_F(EndToEnd, HangUpAndTerminateEndWithStatusOneAndWriteNothing) {
  for (const int signal : {SIGHUP, SIGTERM}) {
    start();
    openGames();
    t().type(terminalBytes("<down><c-x>"));
    // The signal must find a modified list, so the edit has to be visible first: ^X on row 2
    // copies the title from row 1. Without this wait the signal could come before the edit, and an
    // unchanged FILES.BBS would prove nothing.
    ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(2).ends_with("Games of the month"); }));
    t().signal(signal);
    EXPECT_EQ(t().waitExit(), 1) << "signal " << signal;
    EXPECT_EQ(fixture::readBytes(games / "FILES.BBS"), gamesList);
    EXPECT_FALSE(fs::exists(games / "FILES.BAK"));
    // SIGHUP conventionally means that the terminal is gone, so its restoration is checked for
    // SIGTERM alone.
    if (signal == SIGTERM) expectTerminalRestored();
  }
}

TEST_F(EndToEnd, DashPWithAnEmptyDirectoryIsRefusedAtStartUp) {
  // The directory exists on disk, yet with nothing in it the program reports it as not found, the
  // same words as for a missing one.
  fs::create_directories(bbs.path() / "files" / "empty");
  start({"-AC:\\", "-PC:\\FILES\\EMPTY"});
  EXPECT_EQ(t().waitExit(), 1);
  EXPECT_TRUE(t().contains("Directory C:\\FILES\\EMPTY\\ not found!")) << t().screenText();
}

TEST_F(EndToEnd, DashPOpensTheAreaWithoutTheMenu) {
  start({"-AC:\\", "-pc:\\files\\games"});
  ASSERT_TRUE(settled("Number of files =   3")) << t().screenText();
  // The path typed in small letters without a final backslash is shown in capitals with one.
  EXPECT_EQ(t().rowText(25), "C:\\FILES\\GAMES\\");
  t().type("Q");
  ASSERT_TRUE(t().waitForText("Are you sure?"));
  t().type("n");
  // Answering n must lead back to the list. Only then is Q typed again, this time with its y right
  // behind it.
  ASSERT_TRUE(settledOnList("C:\\FILES\\GAMES\\")) << t().screenText();
  t().type("Qy");
  EXPECT_EQ(t().waitExit(), 0);
}

// With no terminal at all and the keyboard input closed, PYX ends with
// status 1 at the first key it waits for, and changes nothing.
TEST_F(EndToEnd, AClosedKeyboardEndsWithStatusOne) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setsid();  // no controlling terminal
    const int null = open("/dev/null", O_RDWR);
    // Reading /dev/null gives end of file at once, which is what a closed keyboard looks like to
    // the program.
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    const std::string drive = "PYX_DRIVE_C=" + bbs.path().string();
    char* const argv[] = {const_cast<char*>(PYX_BINARY), const_cast<char*>("-AC:\\"),
                          const_cast<char*>("-PC:\\FILES\\GAMES"), const_cast<char*>("-C9"),
                          nullptr};
    // This replaces the whole environment, so the drive mapping is the one variable the program
    // sees and nothing from the test's own shell can alter the result.
    char* const envp[] = {const_cast<char*>(drive.c_str()), nullptr};
    execve(PYX_BINARY, argv, envp);
    // execve returns only when it fails. _exit then ends the child without running the rest of the
    // test a second time or flushing the parent's copied buffers, and 127 cannot be mistaken for
    // the expected 1.
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // WEXITSTATUS has a meaning only for a child that exited by itself, so death by a signal is
  // ruled out first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(fixture::readBytes(games / "FILES.BBS"), gamesList);
  EXPECT_FALSE(fs::exists(games / "FILES.BAK"));
}

}  // namespace
}  // namespace pyx
