// The list view, the line editor and the help screen as a real terminal shows
// them, on the local screen and in the ANSI mode: the screen check tool's list
// demonstration runs in a pseudo-terminal with libvterm on the other side.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/PtyTerminal.h"

namespace pyx {
namespace {

using testing::PtyTerminal;

const std::string kTitleBar =
    "PYX 1.10.OS2.1 TOLVE Ent. - OS/2 file area and FILES.BBS manager ^Q=quit ?=help";

// xterm's numbers of the PC colours (blue and red, cyan and brown swap).
int xtermIndex(int pcColour) {
  constexpr int kPlain[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kPlain[pcColour & 7] + (pcColour & 8);
}

class TerminalListTest : public ::testing::Test {
 protected:
  void start(bool ansi) {
    const std::string tool = testing::devToolPath("pyx-screen-check");
    ASSERT_TRUE(std::filesystem::exists(tool)) << "build pyx-screen-check first";
    std::vector<std::string> args = {"-list"};
    if (ansi) args.push_back("-ansi");
    terminal_ = std::make_unique<PtyTerminal>(PtyTerminal::Options{
        tool, args, {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"}, 25, 80});
    ASSERT_TRUE(waitUntilParked()) << terminal_->screenText();
  }

  // Every drawing ends with the cursor parked at (24, 80).
  bool waitUntilParked() {
    return terminal_->pumpUntil([&] {
      return terminal_->cursorRow() == 24 && terminal_->cursorColumn() == 80 &&
             terminal_->rowText(24) == kTitleBar;
    });
  }

  PtyTerminal& t() { return *terminal_; }

  // Checks the colours of one list row of a Present entry.
  void expectPresentRow(int row, bool bright) {
    const auto colour = [&](int pc) { return bright ? xtermIndex(pc) : xtermIndex(pc) & 7; };
    EXPECT_EQ(t().cell(row, 2).foreground.index, colour(14)) << "name, row " << row;
    EXPECT_EQ(t().cell(row, 21).foreground.index, colour(5)) << "size, row " << row;
    EXPECT_EQ(t().cell(row, 23).foreground.index, colour(2)) << "date, row " << row;
    EXPECT_EQ(t().cell(row, 33).foreground.index, colour(3)) << "description, row " << row;
    // "0;" in the ANSI colour sequences gives the terminal's own background.
    if (bright) {
      EXPECT_EQ(t().cell(row, 33).background.index, 0);
    }
  }

  std::unique_ptr<PtyTerminal> terminal_;
};

TEST_F(TerminalListTest, LocalScreenShowsTheListWithItsColoursAndMarks) {
  start(false);
  EXPECT_EQ(t().rowText(24), kTitleBar);
  EXPECT_EQ(t().cell(24, 1).foreground.index, xtermIndex(0));
  EXPECT_EQ(t().cell(24, 1).background.index, xtermIndex(3));
  EXPECT_EQ(t().cell(24, 79).background.index, xtermIndex(3));

  EXPECT_EQ(t().rowText(1), ">=== Archivers and utilities ===");
  EXPECT_TRUE(t().cell(1, 1).blink);
  EXPECT_EQ(t().cell(1, 1).foreground.index, xtermIndex(15));
  EXPECT_EQ(t().cell(1, 2).foreground.index, xtermIndex(15));
  EXPECT_FALSE(t().cell(1, 2).blink);

  EXPECT_EQ(t().rowText(2), " PKZ204G.EXE   202574 03/05/93  PKZIP 2.04g compression utility");
  expectPresentRow(2, true);
  // The tagged entry shows the small dot (249) in white, steady.
  EXPECT_EQ(t().rowText(3), "∙ARJ241A.EXE   219063 07/12/93  ARJ 2.41a archiver");
  EXPECT_FALSE(t().cell(3, 1).blink);
  EXPECT_EQ(t().cell(3, 1).foreground.index, xtermIndex(15));
  EXPECT_EQ(t().rowText(4), " NEWFILE.ZIP     1234 03/05/05  Orphan");
  EXPECT_EQ(t().cell(4, 33).foreground.index, xtermIndex(4));
  EXPECT_EQ(t().rowText(5), " GONE.ZIP     offline           A file that is not on disk");
  EXPECT_EQ(t().cell(5, 15).foreground.index, xtermIndex(4));
  EXPECT_EQ(t().rowText(23), " FILE18.ZIP     18000 07/19/94  Demo file number 18");

  // Down twice: the cursor mark on the tagged entry is a blinking 175.
  t().type("\x1b[B\x1b[B");
  ASSERT_TRUE(t().pumpUntil([&] { return t().cell(3, 1).ch == U'»'; })) << t().screenText();
  EXPECT_TRUE(t().cell(3, 1).blink);
  EXPECT_EQ(t().cell(1, 1).ch, U' ');
  EXPECT_EQ(t().cell(2, 1).ch, U' ');
  // Up again: the tag mark comes back.
  t().type("8");
  ASSERT_TRUE(t().pumpUntil([&] { return t().cell(3, 1).ch == U'∙'; })) << t().screenText();
  EXPECT_FALSE(t().cell(3, 1).blink);
  EXPECT_EQ(t().cell(2, 1).ch, U'>');
  t().type("q");
  EXPECT_EQ(t().waitExit(), 0);
}

TEST_F(TerminalListTest, NavigatingScrollsTheWindow) {
  start(false);
  t().type("\x1b[F");  // End: the last 23 entries, the cursor on row 23
  ASSERT_TRUE(t().pumpUntil([&] {
    return t().rowText(23) == ">FILE30.ZIP     30000 07/03/94  Demo file number 30";
  })) << t().screenText();
  EXPECT_EQ(t().rowText(1), " FILE08.ZIP      8000 09/09/94  Demo file number 08");
  t().type("\x1b[5~");  // PgUp: window and cursor up together, the cursor keeps its row
  ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(23).starts_with(">FILE18.ZIP"); }))
      << t().screenText();
  EXPECT_EQ(t().rowText(1), " === Archivers and utilities ===");
  t().type("\x1bOH");  // Home
  t().type(" ");       // tag the header and move down
  ASSERT_TRUE(t().pumpUntil([&] { return t().cell(2, 1).ch == U'>'; })) << t().screenText();
  EXPECT_EQ(t().cell(1, 1).ch, U'∙');
  t().type("q");
  EXPECT_EQ(t().waitExit(), 0);
}

TEST_F(TerminalListTest, EditingADescription) {
  start(false);
  t().type("2e");
  ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(24).starts_with("OverWrite  ^w/^a/^s"); }))
      << t().screenText();
  ASSERT_TRUE(t().pumpUntil([&] {
    return t().rowText(25) == "PKZIP 2.04g compression utility" && t().cursorRow() == 25 &&
           t().cursorColumn() == 1;
  })) << t().screenText();
  EXPECT_EQ(t().cell(25, 1).foreground.index, xtermIndex(3));
  t().type("ZIPPO\r");
  ASSERT_TRUE(t().pumpUntil([&] {
    return t().rowText(2) == ">PKZ204G.EXE   202574 03/05/93  ZIPPO 2.04g compression utility";
  })) << t().screenText();
  ASSERT_TRUE(waitUntilParked());
  EXPECT_EQ(t().rowText(25), "");
  expectPresentRow(2, true);
  t().type("q");
  EXPECT_EQ(t().waitExit(), 0);
}

TEST_F(TerminalListTest, HelpScreenAndBack) {
  start(false);
  t().type("?");
  ASSERT_TRUE(t().waitForText("Press any key to continue!")) << t().screenText();
  ASSERT_TRUE(t().pumpUntil([&] { return t().cursorRow() == 1 && t().cursorColumn() == 80; }));
  EXPECT_EQ(t().rowText(1), "PYX 1.10.OS2.1 TOLVE Ent. - OS/2 file area and FILES.BBS manager");
  EXPECT_EQ(
      t().rowText(2), "╔═[Navagate through list]" + [] {
        std::string line;
        for (int i = 0; i < 52; ++i) line += "═";
        return line + "╗";
      }());
  EXPECT_EQ(t().rowText(3),
            "║          7 : TopOfList       8 : LineUp             9 : PageUp             ║");
  EXPECT_EQ(t().cell(3, 12).foreground.index, xtermIndex(9));
  EXPECT_EQ(t().cell(3, 1).foreground.index, xtermIndex(7));
  EXPECT_EQ(t().rowText(23).substr(0, 3), "╚");
  EXPECT_EQ(t().rowText(24), "");
  EXPECT_EQ(t().rowText(25), std::string(26, ' ') + "Press any key to continue!");
  EXPECT_TRUE(t().cell(25, 27).blink);
  EXPECT_EQ(t().cell(25, 27).foreground.index, xtermIndex(4));

  t().type("x");
  ASSERT_TRUE(waitUntilParked()) << t().screenText();
  EXPECT_EQ(t().rowText(1), ">=== Archivers and utilities ===");
  t().type("q");
  EXPECT_EQ(t().waitExit(), 0);
}

TEST_F(TerminalListTest, AnsiModeDrawsTheSameScreen) {
  start(true);
  EXPECT_EQ(t().rowText(24), kTitleBar);
  EXPECT_EQ(t().cell(24, 1).background.index, xtermIndex(3));
  EXPECT_EQ(t().rowText(2), " PKZ204G.EXE   202574 03/05/93  PKZIP 2.04g compression utility");
  // "1;" makes the bright colours bold in the terminal's plain colours.
  expectPresentRow(2, false);
  EXPECT_TRUE(t().cell(2, 2).bold);
  EXPECT_TRUE(t().cell(1, 1).blink);
  // The marks go out as the CP437 bytes themselves.
  EXPECT_NE(t().received().find("\x1b[0;1;37m\xf9"), std::string::npos);
  t().type("\x1b[B\x1b[B");
  ASSERT_TRUE(t().pumpUntil(
      [&] { return t().received().find("\x1b[3;1H\x1b[5;1;37m\xaf") != std::string::npos; }));
  t().type("?");
  ASSERT_TRUE(t().waitForText("Press any key to continue!")) << t().screenText();
  EXPECT_EQ(t().rowText(1), "PYX 1.10.OS2.1 TOLVE Ent. - OS/2 file area and FILES.BBS manager");
  EXPECT_NE(t().received().find("\xc9\xcd[Navagate through list]\xcd\xcd"), std::string::npos);
  EXPECT_TRUE(t().cell(25, 27).blink);
  t().type(" ");
  ASSERT_TRUE(waitUntilParked()) << t().screenText();
  t().type("q");
  EXPECT_EQ(t().waitExit(), 0);
}

}  // namespace
}  // namespace pyx
