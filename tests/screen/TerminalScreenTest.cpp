// The local screen and the ANSI console as a real terminal shows them: the
// screen check tool runs in a pseudo-terminal with libvterm on the other side.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/Cp437.h"
#include "support/PtyTerminal.h"
#include "support/TerminalKeys.h"

namespace pyx {
namespace {

using testing::PtyTerminal;
using testing::terminalBytes;
using testing::xtermIndex;
using namespace std::chrono_literals;

// The defaults are exactly the 80 x 25 the screen asks for. TERM has to stay the first variable,
// because tests put another terminal type in its place through env[0].
PtyTerminal::Options screenCheck(std::vector<std::string> args = {}, int rows = 25,
                                 int columns = 80) {
  return {testing::devToolPath("pyx-screen-check"),
          std::move(args),
          {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"},
          rows,
          columns};
}

class TerminalScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so a missing tool
    // gives this one message instead of a timeout in each test.
    if (!std::filesystem::exists(testing::devToolPath("pyx-screen-check"))) {
      FAIL() << "build pyx-screen-check first: " << testing::devToolPath("pyx-screen-check");
    }
  }
};

TEST_F(TerminalScreenTest, LocalScreenShowsBoxCharactersColoursBlinkAndBell) {
  PtyTerminal terminal(screenCheck());
  // Row 25 carries `keys:`, so waiting for it keeps the checks below from reading a screen that
  // has not arrived yet.
  ASSERT_TRUE(terminal.waitForText("keys:")) << terminal.screenText();
  ASSERT_TRUE(terminal.pumpUntil([&] { return terminal.bells() >= 1; })) << "no bell";

  EXPECT_EQ(terminal.rowText(1), "PYX screen check");
  EXPECT_EQ(terminal.rowText(2), "╔══════════╗");
  EXPECT_EQ(terminal.rowText(3), "║   box    ║");
  EXPECT_EQ(terminal.rowText(4), "╚══════════╝");
  // PC colours count blue as 1 and red as 4, ANSI the other way round, so expected colours go
  // through xtermIndex. Cyan, for one, is 3 here and 6 to the terminal.
  EXPECT_EQ(terminal.cell(3, 5).foreground.index, xtermIndex(14));  // yellow

  // Colour n stands in column n + 1 of row 6: black in column 1, bright white in column 16.
  for (int colour = 0; colour < 16; ++colour) {
    const auto cell = terminal.cell(6, colour + 1);
    EXPECT_EQ(cell.foreground.index, xtermIndex(colour)) << "colour " << colour;
    EXPECT_EQ(cell.background.index, 0) << "colour " << colour;
    EXPECT_FALSE(cell.blink);
  }
  // Eight backgrounds only: in a PC text attribute the bit that would make a background bright
  // means blinking.
  for (int background = 0; background < 8; ++background) {
    const auto cell = terminal.cell(7, background + 1);
    EXPECT_EQ(cell.background.index, xtermIndex(background)) << "background " << background;
    EXPECT_EQ(cell.foreground.index, xtermIndex(15));
  }
  // Blinking, steady and blinking cells side by side show that the blink attribute is both ended
  // and begun again between neighbours.
  EXPECT_EQ(terminal.cell(8, 1).ch, U'»');
  EXPECT_TRUE(terminal.cell(8, 1).blink);
  EXPECT_EQ(terminal.cell(8, 1).foreground.index, xtermIndex(15));
  EXPECT_EQ(terminal.cell(8, 2).ch, U'∙');
  EXPECT_FALSE(terminal.cell(8, 2).blink);
  EXPECT_TRUE(terminal.cell(8, 3).blink);
  EXPECT_EQ(terminal.cell(8, 3).foreground.index, xtermIndex(4));

  // The bar: black on cyan across the whole row.
  EXPECT_EQ(terminal.rowText(24), "q=quit b=bell x=exit 250");
  EXPECT_EQ(terminal.cell(24, 1).foreground.index, xtermIndex(0));
  // The bar's text is 24 characters long, so column 80 is a blank cell, and its cyan comes from
  // the fill.
  EXPECT_EQ(terminal.cell(24, 80).background.index, xtermIndex(3));
  // The cursor is parked in the bar's last column.
  EXPECT_EQ(terminal.cursorRow(), 24);
  EXPECT_EQ(terminal.cursorColumn(), 80);

  // One bell per BEL written, none for redrawing.
  const int bells = terminal.bells();
  terminal.type("a");
  ASSERT_TRUE(terminal.waitForText("keys: 97"));
  // A stray bell could come just after the text, so the test listens a little longer before it
  // compares the count.
  terminal.pumpFor(100ms);
  EXPECT_EQ(terminal.bells(), bells);
  terminal.type("b");
  ASSERT_TRUE(terminal.pumpUntil([&] { return terminal.bells() == bells + 1; }));

  terminal.type("q");
  EXPECT_EQ(terminal.waitExit(), 0);
}

TEST_F(TerminalScreenTest, KeysArriveDecoded) {
  PtyTerminal terminal(screenCheck());
  ASSERT_TRUE(terminal.waitForText("keys:"));
  // Keys without a character arrive as two codes, 0 and the scan code: up is 0 72, delete 0 83,
  // Alt-V 0 47. Enter and backspace are the single codes 13 and 8.
  terminal.type(terminalBytes("<up><del><a-v><enter><bs>"));
  ASSERT_TRUE(terminal.waitForText("keys: 0 72 0 83 0 47 13 8")) << terminal.screenText();
  // Byte 27 also begins the sequences of other keys, so it counts as the Escape key only when
  // nothing follows it. It is typed by itself, after the earlier keys have been seen to arrive.
  terminal.type(terminalBytes("<esc>"));  // alone, after the wait
  ASSERT_TRUE(terminal.waitForText("keys: 0 72 0 83 0 47 13 8 27"));
  terminal.type(terminalBytes("<130>"));  // é
  // One key, one code: é must show up as its CP437 number 130, directly after the 27.
  ASSERT_TRUE(terminal.waitForText("13 8 27 130")) << terminal.screenText();
  terminal.type("q");
  EXPECT_EQ(terminal.waitExit(), 0);
}

TEST_F(TerminalScreenTest, TooSmallTerminalGetsANoticeUntilResized) {
  // The arguments are rows, then columns, while the notice names columns first: 20 and 60 here
  // read "60 x 20" there.
  PtyTerminal terminal(screenCheck({}, 20, 60));
  ASSERT_TRUE(terminal.waitForText("please make it larger.")) << terminal.screenText();
  EXPECT_EQ(terminal.rowText(1), "PYX needs a terminal of 80 x 25.");
  EXPECT_EQ(terminal.cell(1, 1).foreground.index, xtermIndex(7));
  EXPECT_EQ(terminal.cell(1, 1).background.index, xtermIndex(0));
  EXPECT_TRUE(terminal.contains("This one is 60 x 20")) << terminal.screenText();
  EXPECT_FALSE(terminal.contains("PYX screen check"));

  terminal.resize(25, 80);
  ASSERT_TRUE(terminal.waitForText("keys:")) << terminal.screenText();
  EXPECT_FALSE(terminal.contains("PYX needs"));
  EXPECT_EQ(terminal.rowText(2), "╔══════════╗");

  // Smaller again, then larger than needed: the screen sits at the top left.
  terminal.resize(24, 100);
  // One row too few is enough for the notice, even with columns to spare.
  ASSERT_TRUE(terminal.waitForText("This one is 100 x 24")) << terminal.screenText();
  terminal.resize(30, 100);
  ASSERT_TRUE(terminal.waitForText("keys:")) << terminal.screenText();
  EXPECT_EQ(terminal.rowText(1), "PYX screen check");
  EXPECT_EQ(terminal.rowText(24), "q=quit b=bell x=exit 250");
  // The screen does not stretch: the bar stays on row 24, and what lies below row 25 is blank,
  // with nothing left of the notice.
  EXPECT_EQ(terminal.rowText(26), "");
  terminal.type("q");
  EXPECT_EQ(terminal.waitExit(), 0);
}

TEST_F(TerminalScreenTest, ResizeRedrawsWhatWasDrawn) {
  PtyTerminal terminal(screenCheck());
  ASSERT_TRUE(terminal.waitForText("keys:"));
  terminal.type("z");
  ASSERT_TRUE(terminal.waitForText("keys: 122"));
  // Only the test's side forgets. The program still takes its rows as shown, so sending just the
  // differences would leave row 1 empty.
  terminal.forgetScreen();
  ASSERT_EQ(terminal.rowText(1), "");
  // The new size must differ from the old one and still be large enough, or the notice would come
  // instead of the screen.
  terminal.resize(25, 90);
  // A terminal that lost its contents on resizing gets everything again.
  ASSERT_TRUE(terminal.pumpUntil([&] {
    // The first and the last row are awaited together, since output arrives in pieces. The 122
    // shows that the key typed before the resize is kept.
    return terminal.rowText(1) == "PYX screen check" && terminal.rowText(25) == "keys: 122";
  })) << terminal.screenText();
  terminal.type("q");
  EXPECT_EQ(terminal.waitExit(), 0);
}

TEST_F(TerminalScreenTest, UnknownTerminalTypeIsReportedAndTheTerminalKept) {
  auto options = screenCheck();
  options.env[0] = "TERM=no-such-terminal";
  PtyTerminal terminal(options);
  const termios before = terminal.initialSettings();
  EXPECT_EQ(terminal.waitExit(), 1);
  EXPECT_TRUE(terminal.contains("cannot use the terminal type \"no-such-terminal\""))
      << terminal.screenText();
  // c_lflag holds the echo and line editing bits, which a start that fails must leave as they
  // were.
  EXPECT_EQ(terminal.settings().c_lflag, before.c_lflag);
}

TEST_F(TerminalScreenTest, BoxCharactersWithoutALocale) {
  auto options = screenCheck();
  // Only TERM is passed. Without LANG and LC_ALL the C library stays in its plain C locale, which
  // has no box characters, and the box must be drawn all the same.
  options.env = {"TERM=xterm-256color"};
  PtyTerminal terminal(options);
  ASSERT_TRUE(terminal.waitForText("keys:")) << terminal.screenText();
  EXPECT_EQ(terminal.rowText(2), "╔══════════╗");
  terminal.type("q");
  EXPECT_EQ(terminal.waitExit(), 0);
}

TEST_F(TerminalScreenTest, EightColourTerminalShowsBrightColoursInBold) {
  auto options = screenCheck();
  // The terminal description `xterm` has eight colours, so the bright ones need another way to
  // show.
  options.env[0] = "TERM=xterm";
  PtyTerminal terminal(options);
  ASSERT_TRUE(terminal.waitForText("keys:")) << terminal.screenText();
  // Column 15 holds colour 14, which is 6 + 8: it is shown as colour 6 in bold. Column 7 holds
  // colour 6 itself, so bold alone tells the two apart.
  EXPECT_EQ(terminal.cell(6, 15).foreground.index, xtermIndex(6));  // yellow: bold brown
  EXPECT_TRUE(terminal.cell(6, 15).bold);
  EXPECT_EQ(terminal.cell(6, 7).foreground.index, xtermIndex(6));  // brown itself
  EXPECT_FALSE(terminal.cell(6, 7).bold);
  EXPECT_EQ(terminal.rowText(2), "╔══════════╗");
  terminal.type("q");
  EXPECT_EQ(terminal.waitExit(), 0);
}

// However the program ends, the terminal is as it was before: line editing and
// echo back on, the alternate screen left, the cursor shown.
struct EndingCase {
  const char* name;
  // Brings the program to its end, by a key or by a signal, once its screen is up.
  std::function<void(PtyTerminal&)> end;
  int status;
  // Lets GoogleTest print the case's name in its messages instead of the bytes of the struct.
  friend void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }
};

// Deriving from TerminalScreenTest keeps its SetUp check for the tool.
class TerminalRestoreTest : public TerminalScreenTest,
                            public ::testing::WithParamInterface<EndingCase> {};

TEST_P(TerminalRestoreTest, TerminalIsGivenBack) {
  PtyTerminal terminal(screenCheck());
  const termios before = terminal.initialSettings();
  // If line mode were off from the start, finding it unchanged at the end would prove nothing.
  ASSERT_TRUE(before.c_lflag & ICANON);
  // The ending must come only after the screen is up; a signal sent earlier would find nothing to
  // restore.
  ASSERT_TRUE(terminal.waitForText("keys:"));
  EXPECT_TRUE(terminal.alternateScreen());
  EXPECT_FALSE(terminal.settings().c_lflag & ICANON) << "raw mode while running";

  GetParam().end(terminal);
  // The settings are compared only after the exit, when the program can no longer change them.
  EXPECT_EQ(terminal.waitExit(), GetParam().status);
  const termios after = terminal.settings();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_FALSE(terminal.alternateScreen());
  EXPECT_TRUE(terminal.cursorVisible());
}

// The names become the ends of the test names, so they may hold only letters, digits and
// underscores. Status 1 for the signals means the program catches them and exits by itself; a
// signal's default action would kill it with no chance to restore anything.
INSTANTIATE_TEST_SUITE_P(
    Endings, TerminalRestoreTest,
    ::testing::Values(EndingCase{"Quit", [](PtyTerminal& term) { term.type("q"); }, 0},
                      EndingCase{"ExitStatus250", [](PtyTerminal& term) { term.type("x"); }, 250},
                      EndingCase{"Sigterm", [](PtyTerminal& term) { term.signal(SIGTERM); }, 1},
                      EndingCase{"Sighup", [](PtyTerminal& term) { term.signal(SIGHUP); }, 1},
                      EndingCase{"Sigint", [](PtyTerminal& term) { term.signal(SIGINT); }, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TerminalScreenTest, AnsiModeSendsTheBytesToTheTerminal) {
  PtyTerminal terminal(screenCheck({"-ansi"}));
  ASSERT_TRUE(terminal.waitForText("keys:")) << terminal.screenText();
  EXPECT_EQ(terminal.rowText(1), "PYX screen check");
  // Exactly the console's sequences, and the CP437 bytes unchanged (a UTF-8
  // terminal shows them as replacement characters; a BBS terminal draws them).
  const std::string& bytes = terminal.received();
  // Position 0, not merely found: nothing may be sent ahead of the console's first sequence.
  EXPECT_EQ(bytes.find("\x1b[0;1;37m\x1b[40m\x1b[2J\x1b[1;1HPYX screen check"), 0u);
  // The CP437 bytes of the box's top edge: c9 is the left corner, ten cd the line, bb the right
  // corner.
  EXPECT_NE(bytes.find("\x1b[0;37m\x1b[2;1H\xc9\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbb"),
            std::string::npos);
  // The 0 in ESC[0;1;37m ends the blinking. It clears bold and colour too, so both are given
  // again.
  EXPECT_NE(bytes.find("\x1b[8;1H\x1b[5;1;37m\xaf\x1b[0;1;37m\xf9\x1b[5;31mblink"),
            std::string::npos);
  // A BEL among the text is a blank: no text commands a remote terminal.
  EXPECT_NE(bytes.find("keys: \x1b[24;80H"), std::string::npos);
  // No curses: nothing but what the console wrote.
  EXPECT_EQ(bytes.find("\x1b[?1049h"), std::string::npos);
  // Plain ANSI numbers here, without xtermIndex: 33 - 30 is 3, and 46 - 40 is 6 for the bar's
  // background.
  EXPECT_EQ(terminal.cell(3, 5).foreground.index, 3);  // ESC[0;1;33m: bold brown
  EXPECT_TRUE(terminal.cell(3, 5).bold);
  EXPECT_TRUE(terminal.cell(8, 1).blink);
  EXPECT_EQ(terminal.cell(24, 1).background.index, 6);  // ESC[46m
  EXPECT_EQ(terminal.cursorRow(), 24);
  EXPECT_EQ(terminal.cursorColumn(), 80);
  EXPECT_EQ(terminal.bells(), 0);
  EXPECT_FALSE(terminal.alternateScreen());
  terminal.type(terminalBytes("<down>"));
  ASSERT_TRUE(terminal.waitForText("keys: 0 80"));
  terminal.type("q");
  EXPECT_EQ(terminal.waitExit(), 0);
}

// --utf8 changes the characters' spelling and nothing else: the session's
// bytes are the CP437 session's with each character from 128 on spelt in
// UTF-8, and a UTF-8 terminal shows the box.
TEST_F(TerminalScreenTest, AnsiModeInUtf8SendsTheSameBytesSpeltInUtf8) {
  // Runs one whole session and returns its bytes and its box row. It uses EXPECT because ASSERT
  // returns without a value, which a lambda with a result cannot do. Both sessions type the same
  // keys, so their bytes can be compared from first to last.
  const auto session = [](std::vector<std::string> args) {
    PtyTerminal terminal(screenCheck(std::move(args)));
    EXPECT_TRUE(terminal.waitForText("keys:")) << terminal.screenText();
    const std::string box = terminal.rowText(2);
    terminal.type(terminalBytes("<down>"));
    EXPECT_TRUE(terminal.waitForText("keys: 0 80"));
    terminal.type("q");
    EXPECT_EQ(terminal.waitExit(), 0);
    return std::pair{terminal.received(), box};
  };
  const auto [cp437, cp437Box] = session({"-ansi"});
  const auto [utf8, utf8Box] = session({"-ansi", "-utf8"});
  EXPECT_EQ(utf8Box, "╔══════════╗");
  EXPECT_NE(cp437Box, utf8Box) << "a UTF-8 terminal cannot read the CP437 bytes";
  // Makes sure that the session holds a byte from 128 on; otherwise the comparison below could
  // succeed with nothing converted.
  ASSERT_NE(cp437.find('\xc9'), std::string::npos);
  EXPECT_EQ(utf8, cp437NameToUtf8(cp437));
  // In UTF-8 the corner is e2 95 94, so a c9 left over would be a character sent unconverted.
  EXPECT_EQ(utf8.find('\xc9'), std::string::npos);
}

}  // namespace
}  // namespace pyx
