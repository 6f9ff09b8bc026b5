/*
 * Runs the six cursor commands on lists of known length and checks both the list's position fields
 * and the screen they leave behind. Load builds numbered entries, places top, cursor and cursorRow
 * and paints the screen; commands then run directly on the console and the list, and ExpectWindow
 * compares the window with what those positions imply. The state shared by everything is that
 * triple: the cursor must lie cursorRow - 1 entries after top, with cursorRow between 1 and 23. A
 * table covers moves, paging and the list's ends, and separate tests cover how much of the screen
 * is redrawn, tag marks and the empty list.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "screen/ListView.h"
#include "screen/LocalConsole.h"
#include "support/ScreenAssertions.h"
#include "support/ScriptedKeyboard.h"

namespace pyx {
namespace {

using testing::Attr;
using testing::CellPosition;
using testing::RowText;

using Command = void (*)(Console&, FileList&);

// Pairs a command with its name, so that a failure in the middle of a sequence can say which
// command broke the rule.
struct NamedCommand {
  const char* name;
  Command run;
};

const NamedCommand kTop{"TopOfList", TopOfList};
const NamedCommand kUp{"LineUp", LineUp};
const NamedCommand kPgUp{"PageUp", PageUp};
const NamedCommand kBottom{"BottomOfList", BottomOfList};
const NamedCommand kDown{"LineDown", LineDown};
const NamedCommand kPgDn{"PageDown", PageDown};

// Entry n (counted from 1) shows as the text "entry n" on its row.
std::string EntryText(int n) { return "entry " + std::to_string(n); }

// Counts from 1, to match the numbers in the entry texts. It walks forward from the head, so the
// entry must belong to this list.
int IndexOf(FileList& list, EntryRef entry) {
  return static_cast<int>(std::distance(list.head(), entry)) + 1;
}

class NavigationTest : public ::testing::Test {
 protected:
  // Requires 1 <= top and top + cursorRow - 1 <= count, because std::next does not check for the
  // end of the list. Load(100, 40, 10) puts the cursor on entry 49. It appends to whatever the
  // list already holds, so call it once per test.
  void Load(int count, int top, int cursorRow) {
    for (int n = 1; n <= count; ++n) {
      FileEntry entry;
      entry.setDescription(EntryText(n));
      list.append(entry);
    }
    list.top = std::next(list.head(), top - 1);
    list.cursor = std::next(list.top, cursorRow - 1);
    list.cursorRow = cursorRow;
    RedrawScreen(console, list);
  }

  // The window shows entries from `top` on, the cursor mark only on the cursor
  // row, and blanks below the final entry.
  void ExpectWindow(int top, int cursorRow) {
    // The count is read from the list, so rows past the last entry are expected to be blank. With
    // 24 entries and top 2, row 23 shows entry 24; with 30 entries and top 30, only row 1 has
    // text.
    const int count = static_cast<int>(list.entryCount());
    for (int row = 1; row <= 23; ++row) {
      const int n = top + row - 1;
      const std::string mark = row == cursorRow ? ">" : " ";
      if (n <= count) {
        const std::string text = EntryText(n);
        EXPECT_EQ(RowText(screen(), row, 1, static_cast<int>(text.size()) + 1), mark + text)
            << "row " << row;
      } else {
        EXPECT_TRUE(testing::RowIsBlank(screen(), row)) << "row " << row;
      }
    }
    EXPECT_EQ(screen().cell(cursorRow, 1).attribute, Attr(143));
    EXPECT_EQ(screen().cursorRow(), 24);
    EXPECT_EQ(screen().cursorColumn(), 80);
  }

  const ScreenModel& screen() const { return console.screen(); }

  testing::ScriptedKeyboard keyboard;
  LocalConsole console{keyboard};
  FileList list;
};

// Positions count from 1, and expectedCursor must equal expectedTop + expectedRow - 1, or the case
// contradicts the rule checked after each command.
struct NavigationCase {
  std::string label;
  int count;
  int top, cursorRow;  // before
  std::vector<NamedCommand> commands;
  int expectedTop, expectedCursor, expectedRow;
  friend void PrintTo(const NavigationCase& c, std::ostream* out) { *out << c.label; }
};

class NavigationCaseTest : public NavigationTest,
                           public ::testing::WithParamInterface<NavigationCase> {};

// The position rule is tested after each command and not just at the end, because a later command
// could hide an earlier slip. The window is compared once, after the last one.
TEST_P(NavigationCaseTest, MovesCursorAndWindow) {
  const NavigationCase& c = GetParam();
  Load(c.count, c.top, c.cursorRow);
  for (const NamedCommand& command : c.commands) {
    command.run(console, list);
    // cursorRow - 1 is always the number of steps from top to cursor.
    ASSERT_EQ(std::distance(list.top, list.cursor), list.cursorRow - 1) << command.name;
    ASSERT_GE(list.cursorRow, 1);
    ASSERT_LE(list.cursorRow, 23);
  }
  EXPECT_EQ(IndexOf(list, list.top), c.expectedTop);
  EXPECT_EQ(IndexOf(list, list.cursor), c.expectedCursor);
  EXPECT_EQ(list.cursorRow, c.expectedRow);
  ExpectWindow(c.expectedTop, c.expectedRow);
}

// A page is 22 entries, one less than the window, so one entry stays in view. From top 1, row 5 of
// 30, PageDown gives top 23 and cursor 27; the next page would start at 45, past the end, so the
// last entry becomes top on row 1. From top 70, row 10 of 100, the new top is 92 and row 10 would
// be entry 101, so the cursor stops at 100 on row 9. BottomOfList puts entry 100 on row 23, hence
// top 78. In the shrunken cases all 10 entries fit the window, and each command brings top back to
// 1.
INSTANTIATE_TEST_SUITE_P(
    Lists, NavigationCaseTest,
    ::testing::Values(
        NavigationCase{"FiveEntriesPageDown", 5, 1, 1, {kPgDn}, 1, 5, 5},
        NavigationCase{"FiveEntriesBottom", 5, 1, 2, {kBottom}, 1, 5, 5},
        NavigationCase{"FiveEntriesPageUp", 5, 1, 4, {kPgUp}, 1, 1, 1},
        NavigationCase{"FiveEntriesDownPastEnd", 5, 1, 4, {kDown, kDown, kDown}, 1, 5, 5},
        NavigationCase{"UpAtHeadDoesNothing", 5, 1, 1, {kUp}, 1, 1, 1},
        NavigationCase{"TwentyThreeDownOnLastRowDoesNothing", 23, 1, 23, {kDown}, 1, 23, 23},
        NavigationCase{"TwentyFourDownScrollsByOne", 24, 1, 23, {kDown}, 2, 24, 23},
        NavigationCase{"TwentyFourPageUpKeepsRow", 24, 1, 23, {kDown, kPgUp}, 1, 23, 23},
        NavigationCase{"ThirtyPageDown", 30, 1, 5, {kPgDn}, 23, 27, 5},
        NavigationCase{"ThirtyPageDownTwice", 30, 1, 5, {kPgDn, kPgDn}, 30, 30, 1},
        NavigationCase{"ThirtyPageDownTwiceThenUp", 30, 1, 5, {kPgDn, kPgDn, kPgUp}, 8, 8, 1},
        NavigationCase{"HundredBottom", 100, 1, 1, {kBottom}, 78, 100, 23},
        NavigationCase{"HundredBottomThenTop", 100, 1, 1, {kBottom, kTop}, 1, 1, 1},
        NavigationCase{"HundredPageDown", 100, 1, 1, {kPgDn}, 23, 23, 1},
        NavigationCase{"HundredPageUpFromMiddle", 100, 30, 5, {kPgUp}, 8, 12, 5},
        NavigationCase{"HundredPageUpNearHead", 100, 10, 3, {kPgUp}, 1, 3, 3},
        NavigationCase{"HundredPageDownNearEnd", 100, 70, 10, {kPgDn}, 92, 100, 9},
        NavigationCase{"UpOnRowOneScrollsByOne", 100, 40, 1, {kUp}, 39, 39, 1},
        NavigationCase{"DownOnRow23ScrollsByOne", 100, 40, 23, {kDown}, 41, 63, 23},
        NavigationCase{"DownAndUpInsideWindow", 100, 40, 10, {kDown, kDown, kUp}, 40, 50, 11},
        NavigationCase{"DownAtLastEntryDoesNothing", 100, 100, 1, {kDown}, 100, 100, 1},
        // Entries removed while the window was scrolled: 10 remain, top on the 5th.
        NavigationCase{"ShrunkenListPageUp", 10, 5, 2, {kPgUp}, 1, 1, 1},
        NavigationCase{"ShrunkenListPageDown", 10, 5, 2, {kPgDn}, 1, 10, 10},
        NavigationCase{"ShrunkenListBottom", 10, 5, 2, {kBottom}, 1, 10, 10},
        NavigationCase{"ShrunkenListTop", 10, 5, 2, {kTop}, 1, 1, 1}),
    [](const ::testing::TestParamInfo<NavigationCase>& param) { return param.param.label; });

// Both rows lie between 1 and 23, so the command has no reason to scroll.
struct InsideMoveCase {
  const char* name;
  Command run;
  int cursorRow;
  int newRow;
  friend void PrintTo(const InsideMoveCase& c, std::ostream* out) { *out << c.name; }
};

class InsideWindowTest : public NavigationTest,
                         public ::testing::WithParamInterface<InsideMoveCase> {};

// Moving inside the window redraws nothing but the mark column of the two
// rows involved.
TEST_P(InsideWindowTest, TouchesOnlyTheTwoMarks) {
  Load(30, 1, GetParam().cursorRow);
  // This has to be a copy: screen() returns a reference to the live model, which the command is
  // about to change.
  const ScreenModel before = screen();
  GetParam().run(console, list);
  // Differences are listed from the top row down, so the smaller row comes first whichever way the
  // cursor moved.
  EXPECT_EQ(testing::DifferingCells(before, screen()),
            (std::vector<CellPosition>{{std::min(GetParam().cursorRow, GetParam().newRow), 1},
                                       {std::max(GetParam().cursorRow, GetParam().newRow), 1}}));
  EXPECT_EQ(screen().cell(GetParam().newRow, 1).ch, '>');
  EXPECT_EQ(screen().cell(GetParam().cursorRow, 1), (ScreenModel::Cell{' ', Attr(15)}));
  EXPECT_EQ(screen().cursorRow(), 24);
  EXPECT_EQ(screen().cursorColumn(), 80);
}

INSTANTIATE_TEST_SUITE_P(Moves, InsideWindowTest,
                         ::testing::Values(InsideMoveCase{"Down", LineDown, 1, 2},
                                           InsideMoveCase{"DownToRow23", LineDown, 22, 23},
                                           InsideMoveCase{"Up", LineUp, 2, 1},
                                           InsideMoveCase{"UpFromRow23", LineUp, 23, 22}),
                         [](const ::testing::TestParamInfo<InsideMoveCase>& param) {
                           return std::string(param.param.name);
                         });

// Setting the flag on the entry paints nothing, so the list is drawn again before the first check.
// Leaving the row must bring back the tag mark, not a blank, and returning must show the combined
// mark again.
TEST_F(NavigationTest, MovingOffATaggedEntryRestoresItsTagMark) {
  Load(10, 1, 3);
  list.cursor->tagged = true;
  DrawList(console, list);
  EXPECT_EQ(screen().cell(3, 1), (ScreenModel::Cell{0xAF, Attr(143)}));
  LineDown(console, list);
  EXPECT_EQ(screen().cell(3, 1), (ScreenModel::Cell{0xF9, Attr(15)}));
  EXPECT_EQ(screen().cell(4, 1), (ScreenModel::Cell{'>', Attr(143)}));
  LineUp(console, list);
  EXPECT_EQ(screen().cell(3, 1), (ScreenModel::Cell{0xAF, Attr(143)}));
  EXPECT_EQ(screen().cell(4, 1), (ScreenModel::Cell{' ', Attr(15)}));
}

// LineDown from row 23 scrolls to top 2 with entry 24 on row 23. The two LineUp calls then move
// only the cursor, to entry 22 on row 21, and the window stays at top 2.
TEST_F(NavigationTest, ScrollingRedrawsTheWholeWindow) {
  Load(30, 1, 23);
  LineDown(console, list);
  ExpectWindow(2, 23);
  LineUp(console, list);
  LineUp(console, list);
  EXPECT_EQ(IndexOf(list, list.cursor), 22);
  ExpectWindow(2, 21);
}

// Load is not called, so the cursor is none() from the start. Each command must return without
// stepping from it, since there is no entry to move to.
TEST_F(NavigationTest, CommandsOnAnEmptyListDoNothing) {
  for (const NamedCommand& command : {kTop, kUp, kPgUp, kBottom, kDown, kPgDn}) {
    command.run(console, list);
    EXPECT_TRUE(list.cursor == list.none()) << command.name;
  }
}

}  // namespace
}  // namespace pyx
