// The local screen on terminals of other sizes than 80 x 25, as a real
// terminal shows it: pyx itself in a pseudo-terminal with libvterm on the other
// side, resized while it shows a list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "support/PtyTerminal.h"
#include "support/TerminalKeys.h"

namespace pyx {
namespace {

using testing::PtyTerminal;
using testing::terminalBytes;
using testing::xtermIndex;

// More than the largest window used here, 41 rows on a 43-row screen, so the list can scroll at
// each size.
constexpr int kFiles = 60;

// Adding 100 keeps the number at three digits, so all names are 11 characters long and entry 1 is
// FILE101.ZIP.
std::string fileName(int n) { return "FILE" + std::to_string(100 + n) + ".ZIP"; }

// 100 characters, ending in the file's number.
std::string description(int n) {
  return "Description " + std::string(84, '-') + " no " + std::to_string(100 + n);
}

// Each test gets its own area on disk and its own run of the program. A test calls start() first,
// since t() dereferences terminal_, which is null until then.
class TerminalResizeTest : public ::testing::Test {
 protected:
  TerminalResizeTest() {
    std::vector<fixture::FileSpec> files;
    std::vector<std::string> lines;
    for (int n = 1; n <= kFiles; ++n) {
      // Size and date are fixed because entryRow() spells them out as "1000 01/01/94".
      files.push_back({fileName(n), 1000, {1994, 1, 1, 0, 0, 0}});
      lines.push_back(fileName(n) + " " + description(n));
    }
    fixture::makeFiles(root.path() / "big", files);
    fixture::writeFilesBbs(root.path() / "big", lines);
    // The program sees this directory as a DOS path; start() points drive C at the temporary root
    // through PYX_DRIVE_C.
    fixture::writeAreaDat(root.path() / "AREA.DAT", {"C:\\BIG\\"});
  }

  // Returns without waiting for the list, because some sizes bring up a notice instead; the tests
  // wait for the screen they expect.
  void start(int rows, int columns, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"-AC:\\", "-PC:\\BIG"};
    args.insert(args.end(), more.begin(), more.end());
    terminal_ = std::make_unique<PtyTerminal>(
        PtyTerminal::Options{PYX_BINARY,
                             args,
                             {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                              "PYX_DRIVE_C=" + root.path().string()},
                             rows,
                             columns});
  }

  PtyTerminal& t() { return *terminal_; }

  // The list screen of a screen of rows x columns: the status line on the bar,
  // the path below it, the cursor parked at the bar's end.
  bool listShownAt(int rows, int columns) {
    // The size is that of the program's screen, which can be smaller than the terminal. The cursor
    // is part of the condition: it must be parked on the bar, as at (24, 80) for 25 x 80.
    return t().pumpUntil([&] {
      return t().cursorRow() == rows - 1 && t().cursorColumn() == columns &&
             t().rowText(rows - 1).starts_with(" Number of files =  60") &&
             t().rowText(rows) == "C:\\BIG\\";
    });
  }

  // Entry n's row as the terminal shows it on `columns` columns.
  static std::string entryRow(int n, char mark, int columns) {
    // Mark, name, size and date with their blanks take 32 columns, leaving 48 for the description
    // on 80 columns and 100 on 132.
    const auto room = static_cast<std::size_t>(columns - 32);
    std::string row = mark + fileName(n) + "     1000 01/01/94  " + description(n).substr(0, room);
    // On 132 columns the cut falls just after the blank that follows "no"; the expected text has
    // to end without it.
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
  }

  std::vector<std::string> rows(int count) {
    std::vector<std::string> texts;
    for (int row = 1; row <= count; ++row) texts.push_back(t().rowText(row));
    return texts;
  }

  fixture::TempDir root;
  // Declared after root so that it is destroyed first, before the directory the program works on
  // is removed.
  std::unique_ptr<PtyTerminal> terminal_;
};

TEST_F(TerminalResizeTest, TheListFillsTheTerminalAndComesBackAsItWas) {
  start(25, 80);
  ASSERT_TRUE(listShownAt(25, 80)) << t().screenText();
  t().type(terminalBytes("<down><down><down><down><down>"));
  ASSERT_TRUE(t().pumpUntil([&] { return t().cell(6, 1).ch == U'>'; })) << t().screenText();
  // The mark can show before the redraw is complete, so the snapshot waits until the cursor is
  // parked again.
  ASSERT_TRUE(listShownAt(25, 80));
  const std::vector<std::string> before = rows(25);
  EXPECT_EQ(before[5], entryRow(6, '>', 80));

  t().resize(43, 132);
  ASSERT_TRUE(listShownAt(43, 132)) << t().screenText();
  // 43 rows less the bar and the path leave 41 for the list. The window still starts at entry 1,
  // so row and entry numbers agree.
  for (int row = 1; row <= 41; ++row) {
    ASSERT_EQ(t().rowText(row), entryRow(row, row == 6 ? '>' : ' ', 132)) << row;
  }
  EXPECT_EQ(t().cell(42, 132).background.index, xtermIndex(3)) << "the bar across the row";
  EXPECT_EQ(t().cell(41, 132).foreground.index, xtermIndex(3)) << "the description to column 132";
  EXPECT_TRUE(t().cell(6, 1).blink);

  t().resize(25, 80);
  ASSERT_TRUE(listShownAt(25, 80)) << t().screenText();
  // Compares the bar and the path too, not only the list rows.
  EXPECT_EQ(rows(25), before);
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);
}

TEST_F(TerminalResizeTest, AShorterTerminalKeepsTheCursorEntryInSight) {
  start(43, 132);
  ASSERT_TRUE(listShownAt(43, 132)) << t().screenText();
  t().type(terminalBytes("<pgdn>"));  // a page of 40 entries: FILE141 on row 1
  ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(1) == entryRow(41, '>', 132); }))
      << t().screenText();
  t().type(std::string(19, '2'));  // the cursor on FILE160, row 20
  ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(20) == entryRow(60, '>', 132); }))
      << t().screenText();
  t().resize(25, 80);
  ASSERT_TRUE(listShownAt(25, 80)) << t().screenText();
  // Row 20 still fits in the 23 list rows of the smaller screen, so the window need not move and
  // entry 41 stays on top.
  EXPECT_EQ(t().rowText(20), entryRow(60, '>', 80));
  EXPECT_EQ(t().rowText(1), entryRow(41, ' ', 80));
  t().type(terminalBytes("<home>"));
  ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(1) == entryRow(1, '>', 80); }));
  t().type(std::string(25, '2'));  // to entry 26: the window scrolls, the cursor on row 23
  ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(23) == entryRow(26, '>', 80); }))
      << t().screenText();
  t().resize(30, 100);
  ASSERT_TRUE(listShownAt(30, 100)) << t().screenText();
  EXPECT_EQ(t().rowText(23), entryRow(26, '>', 100)) << "the window keeps its top";
  // With entry 26 on row 23 the window starts at entry 4, so the last of its 28 rows shows entry
  // 31.
  EXPECT_EQ(t().rowText(28), entryRow(31, ' ', 100));
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);
}

TEST_F(TerminalResizeTest, SizeKeepsItsScreenAtTheTopLeft) {
  // The option gives columns before rows, the reverse of start() and resize().
  start(43, 132, {"--size=80x25"});
  ASSERT_TRUE(listShownAt(25, 80)) << t().screenText();
  EXPECT_EQ(t().rowText(23), entryRow(23, ' ', 80));
  for (int row = 26; row <= 43; ++row) EXPECT_EQ(t().rowText(row), "") << row;
  t().resize(30, 100);
  ASSERT_TRUE(listShownAt(25, 80)) << t().screenText();
  for (int row = 26; row <= 30; ++row) EXPECT_EQ(t().rowText(row), "") << row;
  // Smaller than the size asked for: the notice names that size.
  t().resize(25, 79);
  ASSERT_TRUE(t().waitForText("please make it larger.")) << t().screenText();
  // One column too few is enough for the notice, even though the rows suffice.
  EXPECT_EQ(t().rowText(1), "PYX needs a terminal of 80 x 25.");
  t().resize(25, 80);
  ASSERT_TRUE(listShownAt(25, 80)) << t().screenText();
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);
}

TEST_F(TerminalResizeTest, ALargerSizeNeedsATerminalOfThatSize) {
  start(28, 90, {"--size=100x30"});
  ASSERT_TRUE(t().waitForText("please make it larger.")) << t().screenText();
  EXPECT_EQ(t().rowText(1), "PYX needs a terminal of 100 x 30.");
  EXPECT_TRUE(t().contains("This one is 90 x 28")) << t().screenText();
  // One row and one column more than asked for: the list appears without a key, and the spare row
  // 31 stays empty.
  t().resize(31, 101);
  ASSERT_TRUE(listShownAt(30, 100)) << t().screenText();
  EXPECT_EQ(t().rowText(28), entryRow(28, ' ', 100));
  EXPECT_EQ(t().rowText(31), "");
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);
}

// An ANSI terminal is 80 x 25 whatever the terminal it is watched on.
TEST_F(TerminalResizeTest, TheAnsiModeStaysEightyByTwentyFive) {
  start(43, 132, {"-C9"});
  ASSERT_TRUE(listShownAt(25, 80)) << t().screenText();
  // Looks in the raw output for the sequence that parks the cursor at row 24, column 80.
  EXPECT_NE(t().received().find("\x1b[24;80H"), std::string::npos);
  EXPECT_EQ(t().rowText(26), "");
  t().resize(60, 200);
  // No change is expected, so there is no condition to wait for; the pause gives an unwanted
  // redraw time to arrive.
  t().pumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(t().rowText(24).substr(0, 22), " Number of files =  60");
  // Row 59 is where the bar would be if the screen had followed the terminal to 60 rows.
  EXPECT_EQ(t().rowText(59), "");
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);
}

}  // namespace
}  // namespace pyx
