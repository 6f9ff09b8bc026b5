// Whole sessions of the built pyx in a pseudo-terminal, for what a sysop meets
// at the edges: the terminal's own keys, a terminal too small or too dumb, a
// stray key, texts that are long or hostile, a disk operation that fails.
#include <termios.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "screen/BottomLine.h"
#include "screen/Layout.h"
#include "support/EndToEndFixture.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using testing::EndToEnd;
using testing::terminalBytes;

constexpr const char* kWriteQuestion = "This will DELETE killed files";

class EndToEndSafety : public EndToEnd {
 protected:
  void startOnGames(std::vector<std::string> extra = {}, int rows = 25, int columns = 80) {
    std::vector<std::string> args{"-AC:\\", "-PC:\\FILES\\GAMES"};
    args.insert(args.end(), extra.begin(), extra.end());
    start(std::move(args), rows, columns);
  }

  bool stillRunning() { return !t().waitExit(std::chrono::milliseconds(300)).has_value(); }
};

TEST_F(EndToEndSafety, CtrlCCtrlBackslashAndCtrlZAreKeysNotSignals) {
  start();
  ASSERT_TRUE(settled("UPLOADS")) << t().screenText();
  const termios running = t().settings();
  EXPECT_FALSE(running.c_lflag & ISIG) << "the signal keys are off while PYX waits";
  EXPECT_FALSE(running.c_iflag & IXON) << "Ctrl-S and Ctrl-Q reach PYX";

  t().type(terminalBytes("<c-c><28><c-z>"));  // Ctrl-C, Ctrl-\ and Ctrl-Z
  EXPECT_TRUE(stillRunning()) << "no key ends or suspends PYX";
  EXPECT_TRUE(rowStarts(1, ">UPLOADS")) << t().screenText();

  // The line editor's ^C capitalises the text typed so far.
  t().type(terminalBytes("<tab>abc<c-c>"));
  ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(25) == "Enter new temporary path: Abc"; }))
      << t().screenText();
  t().type(terminalBytes("<enter><esc>"));
  EXPECT_EQ(t().waitExit(), 250);
  expectTerminalRestored();
}

TEST_F(EndToEndSafety, KeysTypedWhileTheSizeNoticeShowsAreDroppedWithTheBell) {
  startOnGames({}, 20, 70);
  ASSERT_TRUE(t().waitForText("PYX needs a terminal of 80 x 25.")) << t().screenText();
  const int bellsBefore = t().bells();
  t().type(terminalBytes("<down><down>w"));
  ASSERT_TRUE(t().pumpUntil([&] { return t().bells() >= bellsBefore + 3; }))
      << "one bell for each refused key";
  t().resize(25, 80);
  ASSERT_TRUE(settled("Number of files =   3")) << t().screenText();
  EXPECT_EQ(t().rowText(25), "C:\\FILES\\GAMES\\") << "no write question waits";
  EXPECT_TRUE(rowStarts(1, "> Games of the month")) << "the cursor did not move";
  t().type("y");  // a blind answer to the question that must not be there
  t().pumpFor(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(games / "FILES.BAK"));
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);
}

TEST_F(EndToEndSafety, ANoBreakSpaceOffersToWriteAModifiedList) {
  startOnGames();
  ASSERT_TRUE(settled("Number of files =   3")) << t().screenText();
  t().type(terminalBytes("<down><c-x><255>"));
  ASSERT_TRUE(t().waitForText(kWriteQuestion)) << t().screenText();
  t().type("n");
  EXPECT_EQ(t().waitExit(), 0);
  EXPECT_EQ(fixture::readBytes(games / "FILES.BBS"), gamesList);

  // On a list that is not modified it ends PYX at once.
  startOnGames();
  ASSERT_TRUE(settled("Number of files =   3")) << t().screenText();
  t().type(terminalBytes("<255>"));
  EXPECT_EQ(t().waitExit(), 0);
}

TEST_F(EndToEndSafety, AnEightyCharacterPathNeverScrollsTheScreen) {
  const std::string name(76, 'L');  // "C:\" + 76 + "\" is 80 characters
  fixture::makeFiles(bbs.path() / name, {{"ONE.ZIP", 10}, {"TWO.ZIP", 20}});
  start({"-AC:\\", "-PC:\\" + name});
  ASSERT_TRUE(settled("Number of files =   2")) << t().screenText();
  t().type(terminalBytes("<down>!<down>"));
  ASSERT_TRUE(settled("Number of files =   2")) << t().screenText();
  EXPECT_EQ(t().rowText(25), ("C:\\" + name).substr(0, 79)) << "cut at column 79";
  EXPECT_TRUE(rowStarts(1, " ONE.ZIP")) << t().screenText();
  EXPECT_TRUE(rowStarts(24, " Number of files")) << t().screenText();
  EXPECT_EQ(t().rowText(23), "") << "the status line does not repeat above the bar";
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);
}

// Ten thousand files on a disk with tens of gigabytes free: the status line
// gives the free space in G and still ends in its help hint.
TEST_F(EndToEndSafety, TheStatusLineKeepsItsHelpHintWithManyFilesOnABigDisk) {
  std::vector<fixture::FileSpec> files;
  files.reserve(10050);
  for (int i = 0; i < 10050; ++i) files.push_back({"F" + std::to_string(i) + ".ZIP"});
  fixture::makeFiles(bbs.path() / "MANY", files);
  constexpr std::int64_t kFree = std::int64_t{78639} << 20;
  terminal = std::make_unique<testing::PtyTerminal>(testing::PtyTerminal::Options{
      testing::devToolPath("pyx-free-space"),
      {std::to_string(kFree), "-AC:\\", "-PC:\\MANY"},
      {"TERM=xterm-256color", "LANG=C.UTF-8", "PYX_DRIVE_C=" + bbs.path().string()},
      25,
      80});
  ASSERT_TRUE(settled("Number of files = 10050")) << t().screenText();
  EXPECT_EQ(t().rowText(24),
            " Number of files = 10050   Size of files =    0K   Free space = 76G   ? = Help");
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);
}

TEST_F(EndToEndSafety, AnEscInADescriptionNeverReachesTheRemoteTerminal) {
  fixture::writeFilesBbs(games, {"DOOM1.ZIP     \x1b[2J\x1b[7mEVIL\x1b[0m upload"});
  startOnGames({"-C9"});
  ASSERT_TRUE(settled("EVIL")) << t().screenText();
  const std::string& bytes = t().received();
  EXPECT_EQ(bytes.find("\x1b[7mEVIL"), std::string::npos);
  EXPECT_NE(bytes.find(" [2J [7mEVIL [0m upload"), std::string::npos);
  EXPECT_FALSE(t().cell(1, 33).reverse);
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);

  // The local screen shows the ESC as its CP437 symbol.
  startOnGames();
  ASSERT_TRUE(settled("EVIL")) << t().screenText();
  EXPECT_TRUE(t().rowText(1).ends_with("\u2190[2J\u2190[7mEVIL\u2190[0m upload")) << t().rowText(1);
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);
}

TEST_F(EndToEndSafety, ATerminalThatCannotPlaceItsCursorIsRefused) {
  for (const char* term : {"dumb", "no-such-terminal-type"}) {
    start({"-AC:\\"}, 25, 80, term);
    EXPECT_EQ(t().waitExit(), 1) << term;
    EXPECT_TRUE(t().contains(std::string("pyx: cannot use the terminal type \"") + term + "\""))
        << t().screenText();
    expectTerminalRestored();
  }
}

// A write the disk refuses is no longer the end of the session: row 25 says
// why and where, by the host path, and the sysop goes on.
TEST_F(EndToEndSafety, AFailedWriteNamesTheHostPathAndPyxGoesOn) {
  // A directory where the backup goes: the rename of the old list fails.
  fs::create_directories(games / "FILES.BAK");
  start({"-AC:\\", "-P" + games.string()});
  ASSERT_TRUE(settled("Number of files =   3")) << t().screenText();
  t().type(testing::terminalBytes("<down><c-x>w"));
  ASSERT_TRUE(t().waitForText(kWriteQuestion)) << t().screenText();
  t().type("y");
  // What row 25 shows of it: the reason, then the operation and the host path,
  // within column 79.
  const std::string message = bottomLineMessage(
      "Not written", {"rename FILES.BBS to", (games / "FILES.BAK").string(), "Is a directory"},
      kStandardLayout);
  ASSERT_TRUE(settled(message)) << t().screenText();
  EXPECT_EQ(fixture::readBytes(games / "FILES.BBS"), gamesList);
  // Quitting still asks, since nothing was written; answered Y it fails
  // again and PYX stays.
  t().type(testing::terminalBytes("<c-q>"));
  ASSERT_TRUE(t().waitForText(kWriteQuestion)) << t().screenText();
  t().type("y");
  ASSERT_TRUE(settled(message)) << t().screenText();
  // Once the sysop has made room, W goes through.
  fs::remove(games / "FILES.BAK");
  t().type(testing::terminalBytes("w"));
  ASSERT_TRUE(t().waitForText(kWriteQuestion)) << t().screenText();
  t().type("y");
  ASSERT_TRUE(t().pumpUntil([&] { return fs::is_regular_file(games / "FILES.BAK"); }));
  t().type(testing::terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);
  EXPECT_EQ(fixture::readBytes(games / "FILES.BAK"), gamesList);
  expectTerminalRestored();
}

}  // namespace
}  // namespace pyx
