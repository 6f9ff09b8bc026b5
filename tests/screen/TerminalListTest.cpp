// The list view and the help screen as a real terminal shows them, on the
// local screen and in the ANSI mode: pyx itself runs in a pseudo-terminal with
// libvterm on the other side, on an area made on disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "support/PtyTerminal.h"
#include "support/TerminalKeys.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using testing::PtyTerminal;
using testing::terminalBytes;
using testing::xtermIndex;

// A header line, two present files, an offline file, thirty more files for the
// window to scroll, and an orphan after them.
class TerminalListTest : public ::testing::Test {
 protected:
  TerminalListTest() {
    const fs::path area = root.path() / "utils";
    std::vector<fixture::FileSpec> files = {
        {"PKZ204G.EXE", 202574, {1993, 3, 5, 12, 0, 0}},
        {"ARJ241A.EXE", 219063, {1993, 7, 12, 9, 30, 0}},
        {"NEWFILE.ZIP", 1234, {2005, 3, 5, 0, 0, 0}},
    };
    std::vector<std::string> lines = {
        "=== Archivers and utilities ===",
        "PKZ204G.EXE   PKZIP 2.04g compression utility",
        "ARJ241A.EXE   ARJ 2.41a archiver",
        "GONE.ZIP      A file that is not on disk",
    };
    for (int i = 1; i <= 30; ++i) {
      const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
      files.push_back({"FILE" + number + ".ZIP",
                       static_cast<std::uint64_t>(1000 * i),
                       {1994, 1 + i % 12, 1 + i % 28, 0, 0, 0}});
      lines.push_back("FILE" + number + ".ZIP   Demo file number ");
      lines.back() += number;
    }
    fixture::makeFiles(area, files);
    fixture::writeFilesBbs(area, lines);
    fixture::writeAreaDat(root.path() / "AREA.DAT", {"C:\\UTILS\\"});
  }

  void start(bool ansi) {
    std::vector<std::string> args = {"-AC:\\", "-PC:\\UTILS"};
    if (ansi) args.emplace_back("-C9");
    terminal_ = std::make_unique<PtyTerminal>(
        PtyTerminal::Options{PYX_BINARY,
                             args,
                             {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                              "PYX_DRIVE_C=" + root.path().string()},
                             25,
                             80});
    ASSERT_TRUE(waitUntilParked()) << terminal_->screenText();
  }

  // Between keys the cursor is parked at (24, 80), after the status line.
  bool waitUntilParked() {
    return terminal_->pumpUntil([&] {
      return terminal_->cursorRow() == 24 && terminal_->cursorColumn() == 80 &&
             terminal_->rowText(24).starts_with(" Number of files =");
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

  fixture::TempDir root;
  std::unique_ptr<PtyTerminal> terminal_;
};

TEST_F(TerminalListTest, LocalScreenShowsTheListWithItsColoursAndMarks) {
  start(false);
  EXPECT_EQ(t().cell(24, 1).foreground.index, xtermIndex(0));
  EXPECT_EQ(t().cell(24, 1).background.index, xtermIndex(3));
  EXPECT_EQ(t().cell(24, 79).background.index, xtermIndex(3));
  EXPECT_EQ(t().rowText(25), "C:\\UTILS\\");

  EXPECT_EQ(t().rowText(1), ">=== Archivers and utilities ===");
  EXPECT_TRUE(t().cell(1, 1).blink);
  EXPECT_EQ(t().cell(1, 1).foreground.index, xtermIndex(15));
  EXPECT_EQ(t().cell(1, 2).foreground.index, xtermIndex(15));
  EXPECT_FALSE(t().cell(1, 2).blink);

  EXPECT_EQ(t().rowText(2), " PKZ204G.EXE   202574 03/05/93  PKZIP 2.04g compression utility");
  expectPresentRow(2, true);
  EXPECT_EQ(t().rowText(4), " GONE.ZIP     offline           A file that is not on disk");
  EXPECT_EQ(t().cell(4, 15).foreground.index, xtermIndex(4));
  EXPECT_EQ(t().rowText(23), " FILE19.ZIP     19000 08/20/94  Demo file number 19");

  // Down, then the blank tags ARJ241A.EXE and moves on: the small dot (249)
  // stays on it, white and steady.
  t().type(terminalBytes("<down><down><space>"));
  ASSERT_TRUE(t().pumpUntil([&] { return t().cell(3, 1).ch == U'∙' && t().cell(4, 1).ch == U'>'; }))
      << t().screenText();
  EXPECT_FALSE(t().cell(3, 1).blink);
  EXPECT_EQ(t().cell(3, 1).foreground.index, xtermIndex(15));
  // Up again: the cursor mark on the tagged entry is a blinking 175.
  t().type("8");
  ASSERT_TRUE(t().pumpUntil([&] { return t().cell(3, 1).ch == U'»' && t().cell(4, 1).ch == U' '; }))
      << t().screenText();
  EXPECT_TRUE(t().cell(3, 1).blink);
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);
}

TEST_F(TerminalListTest, NavigatingScrollsTheWindow) {
  start(false);
  t().type(terminalBytes("<end>"));  // the last 23 entries, the cursor on row 23
  ASSERT_TRUE(t().pumpUntil([&] {
    return t().rowText(23) == ">NEWFILE.ZIP     1234 03/05/05  Orphan";
  })) << t().screenText();
  EXPECT_EQ(t().rowText(1), " FILE10.ZIP     10000 11/11/94  Demo file number 10");
  EXPECT_EQ(t().cell(23, 33).foreground.index, xtermIndex(4));
  t().type(terminalBytes("<pgup>"));  // window and cursor up together, the cursor keeps its row
  ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(23).starts_with(">FILE19.ZIP"); }))
      << t().screenText();
  EXPECT_EQ(t().rowText(1), " === Archivers and utilities ===");
  t().type(terminalBytes("<home><space>"));  // tag the header and move down
  ASSERT_TRUE(t().pumpUntil([&] { return t().cell(2, 1).ch == U'>'; })) << t().screenText();
  EXPECT_EQ(t().cell(1, 1).ch, U'∙');
  t().type(terminalBytes("<c-q>"));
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
  EXPECT_EQ(t().rowText(24).substr(0, 25), " Number of files =  33   ");
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);
}

TEST_F(TerminalListTest, AnsiModeDrawsTheSameScreen) {
  start(true);
  EXPECT_EQ(t().cell(24, 1).background.index, xtermIndex(3));
  EXPECT_EQ(t().rowText(2), " PKZ204G.EXE   202574 03/05/93  PKZIP 2.04g compression utility");
  // "1;" makes the bright colours bold in the terminal's plain colours.
  expectPresentRow(2, false);
  EXPECT_TRUE(t().cell(2, 2).bold);
  EXPECT_TRUE(t().cell(1, 1).blink);
  // The marks go out as the CP437 bytes themselves.
  t().type(terminalBytes("<down><down><space>8"));
  ASSERT_TRUE(t().pumpUntil(
      [&] { return t().received().find("\x1b[3;1H\x1b[5;1;37m\xaf") != std::string::npos; }));
  EXPECT_NE(t().received().find("\x1b[0;1;37m\xf9"), std::string::npos);
  t().type("?");
  ASSERT_TRUE(t().waitForText("Press any key to continue!")) << t().screenText();
  EXPECT_EQ(t().rowText(1), "PYX 1.10.OS2.1 TOLVE Ent. - OS/2 file area and FILES.BBS manager");
  EXPECT_NE(t().received().find("\xc9\xcd[Navagate through list]\xcd\xcd"), std::string::npos);
  EXPECT_TRUE(t().cell(25, 27).blink);
  t().type(terminalBytes("<space>"));
  ASSERT_TRUE(waitUntilParked()) << t().screenText();
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);
}

}  // namespace
}  // namespace pyx
