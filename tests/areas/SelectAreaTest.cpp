/*
 * Drives SelectArea with scripted keys on an in-memory console and compares its answers, the
 * stored selection and the screens it drew. MenuTest is the shared base: a test fills ctx with
 * areas, calls run() with key notation, then reads keyboard.snapshots through afterKey(). Snapshot
 * 0 is the screen at the first wait, and snapshot n is the one found after the n-th key. Snapshots
 * and the selected index both carry over from one run to the next within a test, so tests that
 * number the keys of a later run clear the snapshots first. The parameterised classes reuse this
 * base for moves, temporary paths, scrolling and other screen sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "areas/AreaMenuLayout.h"
#include "areas/SelectArea.h"
#include "fixture/FixtureBuilder.h"
#include "model/Context.h"
#include "platform/LinuxPlatform.h"
#include "screen/Banner.h"
#include "screen/KeyNotation.h"
#include "screen/Layout.h"
#include "screen/ListView.h"
#include "screen/LocalConsole.h"
#include "support/RecordingKeyboard.h"
#include "support/ScriptedKeyboard.h"

namespace pyx {

// The menu's answer as a failed comparison shows it.
void PrintTo(const AreaChoice& choice, std::ostream* out) {
  // The enumerator's numeric value picks the word, so this array must stay in the order in which
  // the kinds are declared.
  static constexpr const char* kKinds[] = {"area ", "Esc", "Ctrl-Q"};
  *out << kKinds[static_cast<int>(choice.kind)] << choice.path;
}

namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kNameAttribute = 0x0C;   // light red on black
constexpr std::uint8_t kWhiteAttribute = 0x0F;  // white on black

using testing::RecordingKeyboard;

// Cell width for 3 to 8 columns, the only counts the table covers: 5 columns give index 2 and a
// width of 16. Any other count would index outside the array.
int widthFor(int columns) {
  constexpr int kWidths[] = {25, 20, 16, 14, 12, 10};
  return kWidths[columns - 3];
}

// Only drive D: is mapped, onto the test's own temporary directory, so a path on another letter,
// such as the q:\files case below, has no directory behind it.
DriveMap driveD(const fixture::TempDir& dir) {
  DriveMap drives;
  drives.map('D', dir.path().string());
  return drives;
}

// Padding to three digits gives names of exactly seven characters up to 999. The scroll tests read
// item numbers back from fixed screen columns and depend on that length.
std::string areaName(std::size_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "AREA%03zu", n);
  return text;
}

std::vector<std::string> numberedNames(std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t n = 1; n <= count; ++n) names.push_back(areaName(n));
  return names;
}

// Rows and columns count from 1, as the screen's cell() does. The defaulted comparison lets whole
// vectors of positions be compared at once.
struct Position {
  int row;
  int column;
  friend bool operator==(const Position&, const Position&) = default;
};

// Every marker on the item rows.
std::vector<Position> markers(const ScreenModel& screen) {
  // Rows 24 and 25 are left out because they hold the title bar and the bottom line. The scan
  // stops at column 80, so it covers the full width of a standard screen only.
  std::vector<Position> found;
  for (int row = 1; row <= 23; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (screen.cell(row, column).ch == '>') found.push_back({row, column});
    }
  }
  return found;
}

std::string textAt(const ScreenModel& screen, int row, int column, std::size_t length) {
  // Screen columns count from 1 and string positions from 0, hence the subtraction.
  return screen.rowText(row).substr(static_cast<std::size_t>(column - 1), length);
}

std::string trimmedRow(const ScreenModel& screen, int row) {
  std::string text = screen.rowText(row);
  // For a blank row find_last_not_of returns npos, and adding 1 wraps it to 0, so the whole text
  // is erased and the result is empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The name drawn after a marker cell, up to the next blank.
std::string nameAfter(const ScreenModel& screen, Position marker) {
  const std::string row = screen.rowText(marker.row);
  // The marker's column, counted from 1, is also the string index, counted from 0, of the cell
  // right after it: a marker at column 17 has its name starting at index 17, which is column 18.
  const std::size_t start = static_cast<std::size_t>(marker.column);
  // When no blank follows, find returns npos and the length is huge, which substr cuts to the end
  // of the row.
  return row.substr(start, row.find(' ', start) - start);
}

class MenuTest : public ::testing::Test {
 protected:
  // The body runs after every member is constructed, so the console is complete when the keyboard
  // starts to watch it.
  MenuTest() { keyboard.watch(console); }

  // Replaces the whole table and resets the selection to item 1. A test that wants another
  // starting item must set selectedIndex after this call.
  void setAreas(const std::vector<std::string>& names, int columns = 5) {
    ctx.areas.areas.clear();
    for (const auto& name : names) ctx.areas.areas.push_back(AreaNode{"D:\\" + name + "\\"});
    ctx.areas.selectedIndex = 1;
    setColumns(columns);
  }
  void setColumns(int columns) {
    // The column count and the cell width have to change together, since the expected positions in
    // these tests are computed from both.
    ctx.settings.columns = columns;
    ctx.settings.columnWidth = widthFor(columns);
  }
  // Items count from 1 while the vector counts from 0. Item 0 would wrap to a huge index, so it
  // must not be passed.
  std::string path(std::size_t item) const { return ctx.areas.areas[item - 1].path; }

  // Opens the menu as its callers do, on a fresh frame.
  AreaChoice run(std::string_view keys) {
    // The keys must end with one that closes the menu, such as Enter, Esc or Ctrl-Q, because
    // SelectArea returns only on an answer.
    keyboard.type(keys);
    DrawFrame(console);
    return SelectArea(parts());
  }
  // The menu's changes to the selection and to the table of areas show up in ctx.areas, which is
  // where the tests look after a run.
  AreaMenuParts parts() { return {console, platform, ctx.areas, ctx.settings, ctx.list}; }
  const ScreenModel& screen() const { return console.screen(); }
  // The screen after the n-th key of the last runs (counting from 1), or the
  // screen when the menu first waited for n = 0.
  const ScreenModel& afterKey(std::size_t n) const { return keyboard.snapshots.at(n); }

  // Declaration order matters from here on, because members are constructed top to bottom: the
  // platform needs the directory, the console needs the keyboard, and the context needs both the
  // platform and the console.
  fixture::TempDir tmp;
  LinuxPlatform platform{driveD(tmp)};
  RecordingKeyboard keyboard;
  LocalConsole console{keyboard};
  Context ctx{platform, console};
};

// --- names ---------------------------------------------------------------

struct NameCase {
  const char* path;
  const char* name;
  friend void PrintTo(const NameCase& c, std::ostream* out) { *out << c.path << " is " << c.name; }
};

class DisplayNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DisplayNameTest, IsTheLastComponent) {
  EXPECT_EQ(displayName(GetParam().path), GetParam().name);
}

// Trailing separators of either kind are dropped before the last component is taken, and the two
// kinds may be mixed in one path. A drive root has no component after the drive, so its name is
// the drive with its colon.
INSTANTIATE_TEST_SUITE_P(Paths, DisplayNameTest,
                         ::testing::Values(NameCase{"C:\\BBS\\FILES\\UPLOADS\\", "UPLOADS"},
                                           NameCase{"D:\\", "D:"}, NameCase{"D:\\NEW/", "NEW"},
                                           NameCase{"/SRV/FILES/", "FILES"},
                                           NameCase{"C:\\A/B\\", "B"},
                                           NameCase{"FILES\\", "FILES"}));

// --- layout and colours --------------------------------------------------

TEST_F(MenuTest, TwelveAreasInFiveColumnsFillThreeRows) {
  setAreas(numberedNames(12));
  run("<enter>");
  struct Cell {
    std::size_t item;
    Position at;
  };
  // Items run along the rows: item n stands on row (n - 1) / 5 + 1 at column 16 * ((n - 1) % 5) +
  // 1. For item 12 that is 11 / 5 + 1 = 3 and 16 * 1 + 1 = 17.
  const std::vector<Cell> cells = {{1, {1, 1}}, {2, {1, 17}}, {5, {1, 65}},
                                   {6, {2, 1}}, {11, {3, 1}}, {12, {3, 17}}};
  const ScreenModel& shown = afterKey(0);
  for (const auto& [item, at] : cells) {
    SCOPED_TRACE(item);
    const std::string name = areaName(item);
    EXPECT_EQ(textAt(shown, at.row, at.column + 1, name.size()), name);
    // The marker cell of item 1 holds the white marker.
    for (int i = item == 1 ? 1 : 0; i <= static_cast<int>(name.size()); ++i) {
      EXPECT_EQ(shown.cell(at.row, at.column + i).attribute, kNameAttribute) << i;
    }
  }
  // An unselected item has a blank in its marker cell, though that cell still carries the name's
  // colour, as the loop above checked.
  EXPECT_EQ(shown.cell(3, 17).ch, ' ');
  EXPECT_EQ(shown.cell(1, 1).ch, '>');
  EXPECT_EQ(shown.cell(1, 1).attribute, kWhiteAttribute);
  EXPECT_EQ(markers(shown), (std::vector<Position>{{1, 1}}));
  EXPECT_EQ(trimmedRow(shown, 4), "");
  EXPECT_EQ(shown.rowText(24).substr(0, kTitleBar.size()), kTitleBar);
  EXPECT_EQ(trimmedRow(shown, 25), "D:\\AREA001\\");
  EXPECT_EQ(shown.cell(25, 1).attribute, kWhiteAttribute);
  // While it waits, the menu parks the cursor in the last column of the title bar's row.
  EXPECT_EQ(shown.cursorRow(), 24);
  EXPECT_EQ(shown.cursorColumn(), 80);
}

TEST_F(MenuTest, ThreeAndEightColumnsUseTheirWidths) {
  struct Layout {
    int columns;
    Position lastOfFirstRow;
  };
  // The last cell of row 1 starts after all the others: 2 * 25 + 1 = 51 with three columns and 7 *
  // 10 + 1 = 71 with eight.
  for (const Layout layout : {Layout{3, {1, 51}}, Layout{8, {1, 71}}}) {
    SCOPED_TRACE(layout.columns);
    setAreas(numberedNames(9), layout.columns);
    run("<enter>");
    const std::size_t item = static_cast<std::size_t>(layout.columns);
    EXPECT_EQ(textAt(screen(), layout.lastOfFirstRow.row, layout.lastOfFirstRow.column + 1, 7),
              areaName(item));
  }
}

TEST_F(MenuTest, LongNameInTheLastColumnStopsAtTheEdgeOfTheScreen) {
  const std::string longName(36, 'L');
  setAreas({"A", "B", "C", "D", longName});
  run("<enter>");
  // The fifth cell starts at column 65 with its marker, so the name starts at 66 and has 80 - 66 +
  // 1 = 15 columns left. The rest must be cut and not wrap onto row 2.
  EXPECT_EQ(textAt(screen(), 1, 66, 15), longName.substr(0, 15));
  EXPECT_EQ(trimmedRow(screen(), 2), "");
}

TEST_F(MenuTest, LongNameRunsIntoTheNextCellUntilTheNextItemIsDrawn) {
  setAreas({"ABCDEFGHIJKLMNOPQRSTUVWX", "B", "C", "D", "E", "F"});
  run("<enter>");
  // Item 2 writes only its own blank and name over the first one's tail.
  EXPECT_EQ(trimmedRow(screen(), 1).substr(0, 34), ">ABCDEFGHIJKLMNO BRSTUVWX        C");
}

// --- moves -----------------------------------------------------------------

struct MoveCase {
  std::size_t count;
  int columns;
  std::size_t start;
  const char* keys;
  std::size_t expected;
};

std::ostream& operator<<(std::ostream& out, const MoveCase& c) {
  return out << c.count << " areas in " << c.columns << " columns: " << c.keys << " from "
             << c.start << " lands on " << c.expected;
}

class MoveTest : public MenuTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, LandsOnTheItem) {
  const MoveCase& c = GetParam();
  setAreas(numberedNames(c.count), c.columns);
  // Set after setAreas, which would otherwise put the selection back to item 1.
  ctx.areas.selectedIndex = c.start;
  EXPECT_EQ(run(std::string(c.keys) + "<enter>"), AreaChoice::area(path(c.expected)));
  EXPECT_EQ(ctx.areas.selectedIndex, c.expected);
  const auto k = static_cast<std::size_t>(c.columns);
  // The expected cell follows from the item number alone. Item 10 in five columns gives row 9 / 5
  // + 1 = 2 and column 16 * 4 + 1 = 65.
  const Position cell{static_cast<int>((c.expected - 1) / k + 1),
                      widthFor(c.columns) * static_cast<int>((c.expected - 1) % k) + 1};
  // The last snapshot was taken when the menu waited for the closing Enter, so it shows the result
  // of the final move.
  const ScreenModel& beforeEnter = keyboard.snapshots.back();
  EXPECT_EQ(markers(beforeEnter), std::vector<Position>{cell});
  EXPECT_EQ(trimmedRow(beforeEnter, 25), path(c.expected));
}

// With 12 areas in five columns the last row holds only 11 and 12. Lower Left goes to 11, but
// Lower Right goes to 10, the lowest item in the last column. Left and Right run on across row
// ends, so 6 goes left to 5. A move with no item at its target leaves the selection alone: down
// from 8 would be 13, so it stays on 8.
INSTANTIATE_TEST_SUITE_P(Keypad, MoveTest,
                         ::testing::Values(MoveCase{12, 5, 1, "1", 11}, MoveCase{12, 5, 1, "3", 10},
                                           MoveCase{12, 5, 1, "9", 5}, MoveCase{12, 5, 8, "2", 8},
                                           MoveCase{12, 5, 3, "8", 3}, MoveCase{12, 5, 3, "2", 8},
                                           MoveCase{12, 5, 8, "8", 3}, MoveCase{10, 5, 1, "1", 6},
                                           MoveCase{10, 5, 1, "3", 10}, MoveCase{12, 5, 6, "4", 5},
                                           MoveCase{12, 5, 1, "4", 1}, MoveCase{12, 5, 12, "6", 12},
                                           MoveCase{12, 5, 5, "6", 6}, MoveCase{12, 5, 12, "7", 1},
                                           MoveCase{12, 5, 12, "9", 5}, MoveCase{15, 5, 2, "1", 11},
                                           MoveCase{15, 5, 2, "3", 15}, MoveCase{7, 3, 1, "1", 7},
                                           MoveCase{7, 3, 1, "3", 6}, MoveCase{5, 5, 1, "1", 1},
                                           MoveCase{5, 5, 1, "3", 5},
                                           MoveCase{6, 5, 1, "66662", 5}));

// The named keys act as the digits that share their keypad position: End is 1, PgDn is 3, Home is
// 7 and PgUp is 9, and the arrows match 2, 4, 6 and 8.
INSTANTIATE_TEST_SUITE_P(
    CursorKeys, MoveTest,
    ::testing::Values(MoveCase{12, 5, 1, "<end>", 11}, MoveCase{12, 5, 1, "<pgdn>", 10},
                      MoveCase{12, 5, 1, "<pgup>", 5}, MoveCase{12, 5, 9, "<home>", 1},
                      MoveCase{12, 5, 9, "<up>", 4}, MoveCase{12, 5, 4, "<down>", 9},
                      MoveCase{12, 5, 6, "<left>", 5}, MoveCase{12, 5, 5, "<right>", 6}));

TEST_F(MenuTest, OtherKeysOnlyShowTheTypedText) {
  setAreas({"UTILS", "UPLOADS", "C", "D", "E", "F", "G", "H"});
  for (const std::string key : {"5", "0", "<ins>", "<del>", "<a-v>", "<c-a>", "!", "*"}) {
    SCOPED_TRACE(key);
    // The previous round ended on item 1, so the selection must be put back. The snapshots are
    // cleared as well, so that their numbers start at 0 in each round.
    ctx.areas.selectedIndex = 2;
    keyboard.snapshots.clear();
    // The key comes once before the letter and once after it. Snapshot 1 shows it replacing the
    // path with the still empty typed text, and snapshot 3 shows it leaving "U" in place. "U"
    // picks UTILS, the first match, although UPLOADS was already selected.
    EXPECT_EQ(run((key + "U").append(key).append("<enter>")), AreaChoice::area(path(1)));
    EXPECT_EQ(trimmedRow(afterKey(0), 25), path(2));
    EXPECT_EQ(trimmedRow(afterKey(1), 25), "");
    EXPECT_EQ(markers(afterKey(1)), (std::vector<Position>{{1, 17}}));
    EXPECT_EQ(trimmedRow(afterKey(3), 25), "U");
    EXPECT_EQ(markers(afterKey(3)), (std::vector<Position>{{1, 1}}));
  }
}

TEST_F(MenuTest, MoveThatDoesNotApplyChangesNothingOnScreen) {
  setAreas({"UTILS", "B", "C", "D", "E", "F", "G", "H"});
  ctx.areas.selectedIndex = 3;
  // "U" selects item 1 and leaves "U" on row 25; "8" from there does not apply.
  run("U8<enter>");
  EXPECT_EQ(trimmedRow(afterKey(1), 25), "U");
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // Whole cells are compared, not just text, and the ASSERT stops at the first difference so
      // that a redrawn screen does not report up to 2000 failures.
      ASSERT_EQ(afterKey(1).cell(row, column), afterKey(2).cell(row, column));
    }
  }
}

// --- type-ahead ------------------------------------------------------------

struct TypedStep {
  const char* key;
  std::size_t selected;
  const char* bottomLine;
};

TEST_F(MenuTest, TypeAheadFollowsTheTypedPrefixAndRefusesWhatFitsNoName) {
  setAreas({"ALPHA", "UTILS", "UPLOADS", "UPDATES", "GAMES", "HAM"});
  // Each accepted character, and each backspace that removes one, selects the first name with the
  // remaining prefix: "UP" gives item 3, and going back to "U" gives item 2. X and Z fit no name,
  // so neither text nor selection changes. Deleting the last character empties the line but keeps
  // the selection, and a further backspace does nothing.
  const std::vector<TypedStep> steps = {{"U", 2, "U"},     {"P", 3, "UP"},   {"X", 3, "UP"},
                                        {"<bs>", 2, "U"},  {"p", 3, "UP"},   {"D", 4, "UPD"},
                                        {"<bs>", 3, "UP"}, {"<bs>", 2, "U"}, {"<bs>", 2, ""},
                                        {"<bs>", 2, ""},   {"Z", 2, ""},     {"G", 5, "G"}};
  std::string keys;
  for (const auto& step : steps) keys += step.key;
  run(keys + "<enter>");
  for (std::size_t n = 0; n < steps.size(); ++n) {
    SCOPED_TRACE(std::string("key ") + std::to_string(n + 1) + " " + steps[n].key);
    // Snapshot 0 precedes the first key, so the step at index n is found in snapshot n + 1.
    const ScreenModel& shown = afterKey(n + 1);
    const Position cell{1, 16 * static_cast<int>((steps[n].selected - 1) % 5) + 1};
    const int row = static_cast<int>((steps[n].selected - 1) / 5) + 1;
    EXPECT_EQ(markers(shown), (std::vector<Position>{{row, cell.column}}));
    EXPECT_EQ(trimmedRow(shown, 25), steps[n].bottomLine);
  }
  EXPECT_EQ(ctx.areas.selectedIndex, 5u);
}

TEST_F(MenuTest, ColonTypesAheadToADriveRoot) {
  ctx.areas.areas = {AreaNode{"D:\\DATA\\"}, AreaNode{"D:\\"}, AreaNode{"C:\\"}};
  setColumns(3);
  // "D" alone matches DATA, the first area. The colon narrows the prefix to "D:", which only the
  // name of the drive root has.
  EXPECT_EQ(run("D:<enter>"), AreaChoice::area("D:\\"));
  EXPECT_EQ(trimmedRow(afterKey(1), 25), "D");
  EXPECT_EQ(trimmedRow(afterKey(2), 25), "D:");
}

TEST_F(MenuTest, TypeAheadKeepsTwentyCharacters) {
  // Both names share the 20 letters A to T and differ only from the 21st on, so the prefix that is
  // kept matches both and the first one wins.
  setAreas({"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRSTZZZ"});
  // The 21st character would pick the second area; it is lost instead.
  EXPECT_EQ(run("ABCDEFGHIJKLMNOPQRSTZ<enter>"), AreaChoice::area(path(1)));
  EXPECT_EQ(trimmedRow(keyboard.snapshots.back(), 25), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(MenuTest, TypeAheadComparesNamesUpperCased) {
  ctx.areas.areas = {AreaNode{"/srv/files/"}, AreaNode{"/srv/uploads/"}};
  setColumns(3);
  // Only the comparison ignores case: the typed text finds the lower-case name, and the answer
  // carries the path exactly as the table holds it.
  EXPECT_EQ(run("up<enter>"), AreaChoice::area("/srv/uploads/"));
}

// --- answers and the selection's life -----------------------------------

TEST_F(MenuTest, AnswersAreThePathOrTheQuitWords) {
  setAreas(numberedNames(12));
  EXPECT_EQ(run("2<enter>"), AreaChoice::area(path(6)));
  // Starts from item 6, which the run before left selected. Esc gives up the choice of an area but
  // not the move, so the selection stays on 7, and the next run goes on from there to 8.
  EXPECT_EQ(run("6<esc>"), AreaChoice::quit());
  EXPECT_EQ(ctx.areas.selectedIndex, 7u);
  EXPECT_EQ(run("6<c-q>"), AreaChoice::quitAtOnce());
  EXPECT_EQ(ctx.areas.selectedIndex, 8u);
  // Enter, Esc and Ctrl-Q leave the type-ahead text (empty here) on row 25.
  EXPECT_EQ(trimmedRow(screen(), 25), "");
}

TEST_F(MenuTest, ReopenedMenuStartsOnTheLastChoiceWithNoTypedText) {
  setAreas({"ALPHA", "UTILS", "UPLOADS", "GAMES"});
  EXPECT_EQ(run("U<enter>"), AreaChoice::area(path(2)));
  // From here on snapshot 0 is the first screen of the reopened menu.
  keyboard.snapshots.clear();
  // Typed text carried over would make "UP" and pick UPLOADS.
  EXPECT_EQ(run("P<enter>"), AreaChoice::area(path(2)));
  EXPECT_EQ(markers(afterKey(0)), (std::vector<Position>{{1, 17}}));
  EXPECT_EQ(trimmedRow(afterKey(0), 25), path(2));
}

TEST_F(MenuTest, MessageOfTheCallerStaysUntilTheFirstKey) {
  setAreas(numberedNames(3), 3);
  keyboard.type("6<enter>");
  DrawFrame(console);
  SelectArea(parts(), "This area contains no files!");
  // The message takes the place of the selected path on row 25. The first move then shows the path
  // of the new item, as snapshot 1 confirms.
  EXPECT_EQ(trimmedRow(afterKey(0), 25), "This area contains no files!");
  EXPECT_EQ(markers(afterKey(0)), (std::vector<Position>{{1, 1}}));
  EXPECT_EQ(trimmedRow(afterKey(1), 25), path(2));
}

// --- help ------------------------------------------------------------------

TEST_F(MenuTest, HelpShowsTheKeysAndRestoresTheMenu) {
  setAreas({"ALPHA", "BETA", "GAMMA", "HAM", "ZED", "ZULU", "ZOO"});
  ctx.areas.selectedIndex = 6;
  // The scan code of Up is 72, an "H": a help screen that passed it on would
  // select HAM.
  EXPECT_EQ(run("?<up>?x<enter>"), AreaChoice::area(path(6)));

  const ScreenModel& help = afterKey(1);
  EXPECT_EQ(trimmedRow(help, 1), kBanner);
  EXPECT_EQ(help.cell(1, 1).attribute, 0x07);
  const std::vector<std::pair<int, std::string>> lines = {
      {3, "7 : Upper Left      8 : Move Up            9 : Upper Right"},
      {4, "4 : Move Left                              6 : Move Right"},
      {5, "1 : Lower Left      2 : Move Down          3 : Lower Right"},
      {7, "TAB : Add temporary path"}};
  for (const auto& [row, text] : lines) {
    EXPECT_EQ(trimmedRow(help, row), std::string(14, ' ') + text);
  }
  // The text starts at column 15 after 14 blanks. The middle entry follows 20 characters later at
  // column 35, and the right one 23 after that at column 58.
  EXPECT_EQ(textAt(help, 3, 35, 11), "8 : Move Up");
  EXPECT_EQ(textAt(help, 4, 58, 14), "6 : Move Right");
  EXPECT_EQ(textAt(help, 5, 58, 15), "3 : Lower Right");
  for (int row : {2, 6, 8, 23, 24}) EXPECT_EQ(trimmedRow(help, row), "") << row;
  EXPECT_EQ(trimmedRow(help, 25), std::string(26, ' ') + std::string(kPressAnyKey));
  EXPECT_EQ(help.cell(25, 27).attribute, 0x84);
  EXPECT_EQ(help.cursorRow(), 1);
  EXPECT_EQ(help.cursorColumn(), 80);

  // Back in the menu: the very screen it showed before the help.
  for (const std::size_t after : {2u, 4u}) {
    EXPECT_EQ(afterKey(after).toString(), afterKey(0).toString());
    EXPECT_EQ(afterKey(after).cell(1, 2).attribute, kNameAttribute);
    EXPECT_EQ(afterKey(after).rowText(24).substr(0, kTitleBar.size()), kTitleBar);
  }
  EXPECT_EQ(afterKey(3).toString(), help.toString());
}

// --- TAB: temporary paths ------------------------------------------------

struct TabCase {
  // Used as the suffix of the generated test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  std::vector<std::string> directories;  // made under drive D:, each holding one file
  std::vector<std::string> emptyDirectories;
  std::string typed;
  std::string added;       // the new area's path, empty when nothing is added
  std::string bottomLine;  // row 25 afterwards
};

std::ostream& operator<<(std::ostream& out, const TabCase& c) { return out << c.name; }

class TabTest : public MenuTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabTest, AddsOnlyUsableDirectories) {
  const TabCase& c = GetParam();
  // The directories are made under their exact host spelling. Case matters here, because some
  // cases put "new" and "NEW" side by side.
  for (const auto& dir : c.directories) fixture::makeFile(tmp.path() / dir, {"FILE.ZIP", 10});
  for (const auto& dir : c.emptyDirectories) fs::create_directories(tmp.path() / dir);
  setAreas(numberedNames(12));
  ctx.areas.selectedIndex = 4;

  // The first Enter ends the path entry and the second answers the menu. The answer is still item
  // 4, since adding an area does not select it.
  EXPECT_EQ(run("<tab>" + c.typed + "<enter><enter>"), AreaChoice::area(path(4)));

  // Tab and the first Enter are one key each and so is every typed character: for d:\new that
  // makes 2 + 6 = 8. This holds only while the typed text contains no key names in angle brackets.
  const ScreenModel& shown = afterKey(2 + c.typed.size());
  EXPECT_EQ(trimmedRow(shown, 25), c.bottomLine);
  EXPECT_EQ(ctx.areas.selectedIndex, 4u);
  EXPECT_EQ(markers(shown), (std::vector<Position>{{1, 49}}));
  if (c.added.empty()) {
    EXPECT_EQ(ctx.areas.count(), 12u);
    // Item 12 starts at column 17 with its marker, and its seven letters end at column 24.
    EXPECT_EQ(trimmedRow(shown, 3).size(), 24u);  // only items 11 and 12
    return;
  }
  ASSERT_EQ(ctx.areas.count(), 13u);
  EXPECT_EQ(path(13), c.added);
  const std::string name = displayName(c.added);
  // Item 13 is the third on row 3, so its cell starts at column 2 * 16 + 1 = 33 and its name at
  // column 34.
  EXPECT_EQ(textAt(shown, 3, 33, name.size() + 2), " " + name + " ");
  EXPECT_EQ(shown.cell(3, 34).attribute, kNameAttribute);
}

const std::string k36(36, 'P');
const std::string k37(37, 'Q');

// After a successful entry row 25 returns to the selected area's path, an empty entry leaves the
// prompt there, and a path that is not found leaves the message. The added path is upper-cased,
// except where twins exist and the typed spelling matches the lower-case one exactly.
INSTANTIATE_TEST_SUITE_P(
    Paths, TabTest,
    ::testing::Values(
        TabCase{"Empty", {}, {}, "", "", "Enter new temporary path:"},
        TabCase{"DriveWithFiles", {"new"}, {}, "d:\\new", "D:\\NEW\\", "D:\\AREA004\\"},
        TabCase{"TrailingBackslash", {"new"}, {}, "d:\\new\\", "D:\\NEW\\", "D:\\AREA004\\"},
        TabCase{"TrailingSlash", {"new"}, {}, "d:\\new/", "D:\\NEW/", "D:\\AREA004\\"},
        TabCase{"EmptyDirectory", {}, {"empty"}, "d:\\empty", "D:\\EMPTY\\", "D:\\AREA004\\"},
        TabCase{"OnlySubdirectories", {}, {"tree/sub"}, "d:\\tree", "D:\\TREE\\", "D:\\AREA004\\"},
        TabCase{"Missing", {}, {}, "d:\\missing", "", "Directory D:\\MISSING\\ not found!"},
        // Of two directories in different cases, the one spelt as typed.
        TabCase{"SpeltAsTypedBesideItsTwin",
                {"new", "NEW"},
                {},
                "d:\\new",
                "D:\\new\\",
                "D:\\AREA004\\"},
        TabCase{"TheTwinSpeltAsTyped", {"new", "NEW"}, {}, "d:\\NEW", "D:\\NEW\\", "D:\\AREA004\\"},
        TabCase{
            "NeitherTwinSpeltAsTyped", {"new", "NEW"}, {}, "d:\\New", "D:\\NEW\\", "D:\\AREA004\\"},
        TabCase{"UnmappedDrive", {}, {}, "q:\\files", "", "Directory Q:\\FILES\\ not found!"},
        TabCase{
            "FortyWithBackslash", {k36}, {}, "d:\\" + k36, "D:\\" + k36 + "\\", "D:\\AREA004\\"},
        // Forty typed characters take their backslash as the 41st.
        TabCase{"FortyOneWithBackslash",
                {k37},
                {},
                "d:\\" + k37,
                "D:\\" + k37 + "\\",
                "D:\\AREA004\\"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(MenuTest, EmptyDirectoryGainsAnEmptyFilesBbs) {
  fs::create_directories(tmp.path() / "empty");
  setAreas(numberedNames(3), 3);
  run("<tab>d:\\empty<enter><enter>");
  ASSERT_EQ(ctx.areas.count(), 4u);
  // The typed path is matched to the lower-case host directory, and the file is created there even
  // though the new area's path is shown in upper case.
  EXPECT_TRUE(fs::is_regular_file(tmp.path() / "empty" / "FILES.BBS"));
  EXPECT_EQ(fs::file_size(tmp.path() / "empty" / "FILES.BBS"), 0u);
}

TEST_F(MenuTest, FortyCharacterPathGetsItsFilesBbsInTheDirectoryItNames) {
  fs::create_directories(tmp.path() / k37);
  setAreas(numberedNames(3), 3);
  run("<tab>d:\\" + k37 + "<enter><enter>");
  EXPECT_EQ(ctx.areas.count(), 4u);
  EXPECT_TRUE(fs::is_regular_file(tmp.path() / k37 / "FILES.BBS"));
  // The drive's root must stay without the file, which shows that the long path was not cut back
  // to its parent on the way.
  EXPECT_FALSE(fs::exists(tmp.path() / "FILES.BBS"));
}

TEST_F(MenuTest, SameDirectoryTwiceGivesTwoAreasThatStay) {
  fixture::makeFile(tmp.path() / "new", {"FILE.ZIP", 10});
  setAreas(numberedNames(4), 4);
  run("<tab>d:\\new<enter><tab>D:\\NEW<enter><enter>");
  ASSERT_EQ(ctx.areas.count(), 6u);
  EXPECT_EQ(path(5), "D:\\NEW\\");
  EXPECT_EQ(path(6), "D:\\NEW\\");
  // Four columns are 20 wide, so the second name's cell starts 20 characters after the first
  // one's: 4 for " NEW" and 16 blanks.
  EXPECT_EQ(trimmedRow(screen(), 2), " NEW" + std::string(16, ' ') + " NEW");
  // The temporary areas are part of the table from now on.
  EXPECT_EQ(run("1<right><enter>"), AreaChoice::area("D:\\NEW\\"));
  EXPECT_EQ(ctx.areas.selectedIndex, 6u);
}

// --- more areas than the screen holds -------------------------------------

class ScrollTest : public MenuTest, public ::testing::WithParamInterface<int> {
 protected:
  std::size_t columnCount() const { return static_cast<std::size_t>(GetParam()); }

  // The screen shows consecutive menu rows, the marker on the item whose path
  // row 25 shows, and nothing of the menu on rows 24 and 25.
  void expectConsistent(const ScreenModel& shown) {
    const std::vector<Position> marks = markers(shown);
    // An ASSERT here leaves only this helper and not the test that called it. It also protects
    // marks[0] below from an empty vector.
    ASSERT_EQ(marks.size(), 1u) << shown.toString();
    const std::string selected = nameAfter(shown, marks[0]);
    EXPECT_EQ(trimmedRow(shown, 25), "D:\\" + selected + "\\");
    EXPECT_EQ(shown.rowText(24).substr(0, kTitleBar.size()), kTitleBar);
    // Row 1 holds the marker cell, "AREA" in columns 2 to 5 and the digits in columns 6 to 8, so
    // this reads the number of the window's first item.
    const std::size_t firstItem = std::stoul(textAt(shown, 1, 6, 3));
    // The window moves by whole rows, so its first item must be the first of a menu row: 386
    // passes with five columns, as 385 is a multiple of 5.
    ASSERT_EQ((firstItem - 1) % columnCount(), 0u);
    for (int row = 1; row <= 23; ++row) {
      // Only the first item of each row is checked, and all 23 rows are expected to be filled, so
      // the table must be long enough for that.
      const std::size_t item = firstItem + static_cast<std::size_t>(row - 1) * columnCount();
      ASSERT_EQ(textAt(shown, row, 2, 7), areaName(item)) << "row " << row;
    }
  }
  // From item 1, down and then right to the item.
  std::string movesTo(std::size_t item) const {
    // Item 300 in five columns takes 299 / 5 = 59 steps down and 299 % 5 = 4 to the right, and 1 +
    // 59 * 5 + 4 = 300.
    return std::string((item - 1) / columnCount(), '2') +
           std::string((item - 1) % columnCount(), '6');
  }
  std::size_t selectedOnScreen(const ScreenModel& shown) const {
    // Skips the four letters of "AREA" and reads the digits. at(0) throws when no marker is on the
    // screen.
    return std::stoul(nameAfter(shown, markers(shown).at(0)).substr(4));
  }
};

TEST_P(ScrollTest, EveryMoveKeepsTheMarkedAreaOnScreen) {
  setAreas(numberedNames(500), GetParam());
  const std::string keys = "1739184667" + std::string(30, '2') + std::string(12, '8') +
                           "46?x<pgdn><up><left><pgup><down><right><end><home>";
  EXPECT_EQ(run(keys + "<enter>"), AreaChoice::area(path(1)));
  std::size_t checked = 0;
  for (std::size_t n = 0; n < keyboard.snapshots.size(); ++n) {
    if (trimmedRow(afterKey(n), 1) == kBanner) continue;  // the help screen
    SCOPED_TRACE("after key " + std::to_string(n));
    expectConsistent(afterKey(n));
    ++checked;
  }
  // The closing Enter adds one snapshot to those of the keys, and the one help screen is skipped,
  // which leaves exactly one per key. The count also fails the test if the loop checked too
  // little.
  EXPECT_EQ(checked, parseKeys(keys).size());
}

TEST_P(ScrollTest, LowerLeftShowsTheLastRowsAndUpperLeftTheFirst) {
  setAreas(numberedNames(500), GetParam());
  run("17<enter>");
  const std::size_t k = columnCount();
  // The last row is full with five columns and starts at 496. With eight columns it holds only 500
  // % 8 = 4 items and starts at 497.
  const std::size_t lowerLeft = 500 % k == 0 ? 500 - k + 1 : 500 - 500 % k + 1;
  const std::size_t rows = (500 + k - 1) / k;
  const ScreenModel& bottom = afterKey(1);
  expectConsistent(bottom);
  EXPECT_EQ(selectedOnScreen(bottom), lowerLeft);
  EXPECT_EQ(markers(bottom), (std::vector<Position>{{23, 1}}));
  // The window shows the last 23 rows. With five columns there are 100 rows, so it starts with
  // item 77 * 5 + 1 = 386; with eight there are 63, and it starts with 40 * 8 + 1 = 321.
  EXPECT_EQ(textAt(bottom, 1, 2, 7), areaName((rows - 23) * k + 1));
  const ScreenModel& top = afterKey(2);
  expectConsistent(top);
  EXPECT_EQ(markers(top), (std::vector<Position>{{1, 1}}));
  EXPECT_EQ(textAt(top, 1, 2, 7), areaName(1));
}

TEST_P(ScrollTest, WindowScrollsByOneRowPastItsEdges) {
  setAreas(numberedNames(500), GetParam());
  const std::size_t k = columnCount();
  run(std::string(30, '2') + std::string(30, '8') + "<esc>");
  // Going down, the marker reaches row 23 after 22 steps and stays there.
  for (std::size_t step = 1; step <= 30; ++step) {
    const ScreenModel& shown = afterKey(step);
    const int row = static_cast<int>(std::min<std::size_t>(step + 1, 23));
    EXPECT_EQ(markers(shown), (std::vector<Position>{{row, 1}})) << step;
    EXPECT_EQ(selectedOnScreen(shown), 1 + step * k);
  }
  // Going back up, it climbs to row 1 and the window follows it from there.
  for (std::size_t step = 1; step <= 30; ++step) {
    const ScreenModel& shown = afterKey(30 + step);
    // From step 23 on the row is fixed at 1. The test on step also keeps the unsigned 23 - step
    // from wrapping below zero.
    const int row = static_cast<int>(step >= 23 ? 1 : 23 - step);
    EXPECT_EQ(markers(shown), (std::vector<Position>{{row, 1}})) << step;
    EXPECT_EQ(selectedOnScreen(shown), 1 + (30 - step) * k);
  }
}

TEST_P(ScrollTest, AreasPastTheTwoHundredFiftyFifthCanBeChosen) {
  setAreas(numberedNames(500), GetParam());
  EXPECT_EQ(run(movesTo(300) + "<enter>"), AreaChoice::area("D:\\AREA300\\"));
  EXPECT_EQ(ctx.areas.selectedIndex, 300u);
  keyboard.snapshots.clear();
  // Reopened, the window comes back to the chosen area at once.
  EXPECT_EQ(run("6<enter>"), AreaChoice::area("D:\\AREA301\\"));
  expectConsistent(afterKey(0));
  EXPECT_EQ(selectedOnScreen(afterKey(0)), 300u);
  // Lower Right is item 500 with five columns. With eight the last row stops short of the last
  // column, so the target is 496, the end of the row above.
  EXPECT_EQ(run("3<enter>"), AreaChoice::area(path(500 - 500 % columnCount())));
}

TEST_P(ScrollTest, TemporaryAreaJoinsTheScrolledMenu) {
  fixture::makeFile(tmp.path() / "new", {"FILE.ZIP", 10});
  setAreas(numberedNames(500), GetParam());
  // Item 250 stays selected when the area is added at the end of the table, so the following 6
  // goes to 251.
  EXPECT_EQ(run(movesTo(250) + "<tab>d:\\new<enter>6<enter>"), AreaChoice::area("D:\\AREA251\\"));
  EXPECT_EQ(ctx.areas.count(), 501u);
  // With five columns item 501 is alone in its row and End reaches it directly. With eight that
  // row starts at 497 and four steps right are needed. The surplus steps do nothing, because no
  // item follows.
  EXPECT_EQ(run("<end><right><right><right><right><right><right><right><right><enter>"),
            AreaChoice::area("D:\\NEW\\"));
}

// 500 is a multiple of 5 but not of 8, so both a full and a partly filled last row are covered.
INSTANTIATE_TEST_SUITE_P(Columns, ScrollTest, ::testing::Values(5, 8));

// --- screens of other sizes ------------------------------------------------

struct MenuSize {
  // The layout takes rows first and then columns, while the name puts the columns first.
  Layout layout;
  const char* name;
  friend void PrintTo(const MenuSize& size, std::ostream* out) { *out << size.name; }
};

// The menu fills the rows of the list window, however many the screen has,
// and keeps the columns -K sets.
class MenuSizeTest : public MenuTest, public ::testing::WithParamInterface<MenuSize> {
 protected:
  // The base class has already built the console, so the new size is in place before the first
  // frame is drawn.
  MenuSizeTest() { console.resize(GetParam().layout); }

  static constexpr std::size_t kAreas = 500;
  static constexpr std::size_t kColumns = 5;
  static constexpr std::size_t kMenuRows = kAreas / kColumns;
  // Two rows go to the title bar and the bottom line, leaving 23, 38 or 58 for the menu.
  std::size_t height() const { return static_cast<std::size_t>(GetParam().layout.rows - 2); }

  // A menu row as the screen shows it, across the whole width: five cells of
  // 16 columns, each the marker cell and the area's name.
  static std::string menuRow(std::size_t menuRowNumber, std::size_t marked, const Layout& size) {
    std::string row(static_cast<std::size_t>(size.columns), ' ');
    for (std::size_t c = 0; c < kColumns; ++c) {
      const std::size_t item = (menuRowNumber - 1) * kColumns + c + 1;
      const std::string cell = (item == marked ? ">" : " ") + areaName(item);
      // Overwrites blanks in place, so the row keeps the screen's full width and a comparison also
      // covers everything to the right of the last name.
      row.replace(16 * c, cell.size(), cell);
    }
    return row;
  }

  // The window from menu row `first`, item `marked` selected, on the screen
  // the `n`-th key found, of the test's size or of `size`.
  void expectMenu(std::size_t n, std::size_t first, std::size_t marked) const {
    expectMenu(n, first, marked, GetParam().layout);
  }
  void expectMenu(std::size_t n, std::size_t first, std::size_t marked, const Layout& size) const {
    const ScreenModel& shown = afterKey(n);
    // Checked first, because the rows below are read and built for this size.
    ASSERT_EQ(shown.size(), size);
    for (int r = 1; r <= size.windowHeight(); ++r) {
      // Past the last menu row menuRow would still produce names, so callers must pass a first row
      // that leaves the window filled with real items.
      ASSERT_EQ(shown.rowText(r), menuRow(first + static_cast<std::size_t>(r) - 1, marked, size))
          << "row " << r;
    }
    EXPECT_EQ(trimmedRow(shown, size.barRow()), kTitleBar);
    EXPECT_EQ(trimmedRow(shown, size.bottomRow()), path(marked));
    EXPECT_EQ(shown.cursorRow(), size.barRow());
    EXPECT_EQ(shown.cursorColumn(), size.columns);
  }
};

TEST_P(MenuSizeTest, TheWindowIsTheListWindowsHeight) {
  setAreas(numberedNames(kAreas), kColumns);
  const std::size_t h = height();
  run("17" + std::string(30, '2') + "3<esc>");
  expectMenu(0, 1, 1);
  // On 25 rows the window starts at menu row 100 - 23 + 1 = 78, with item 496 marked.
  expectMenu(1, kMenuRows - h + 1, kAreas - kColumns + 1);  // Lower Left: the last row
  expectMenu(2, 1, 1);                                      // Upper Left
  // Down 30 times: the marker reaches the window's last row, then the window
  // follows it.
  expectMenu(32, 31 > h ? 31 - h + 1 : 1, 1 + 30 * kColumns);
  expectMenu(33, kMenuRows - h + 1, kAreas);  // Lower Right
}

// Resized while it waits, the menu fills the rows it has then, scrolled no
// further than the marked area needs.
TEST_P(MenuSizeTest, AResizedScreenShowsTheMenuInTheRowsItHasThen) {
  setAreas(numberedNames(kAreas), kColumns);
  const std::size_t h = height();
  // The numbers match the snapshots: the screen found after key 30 is already the standard one,
  // and the one after key 31 has the test's size again.
  keyboard.resizeAt(30, kStandardLayout);
  keyboard.resizeAt(31, GetParam().layout);
  run(std::string(30, '2') + "2<esc>");
  // 30 rows down on this screen, then 80 x 25: the marked row on the last row.
  expectMenu(30, 31 - 23 + 1, 1 + 30 * kColumns, kStandardLayout);
  // One more down there, then this size again: the window keeps its first row.
  expectMenu(31, std::min<std::size_t>(32 - 23 + 1, kMenuRows - h + 1), 1 + 31 * kColumns);
}

TEST_P(MenuSizeTest, ALongNameStopsAtTheScreensEdge) {
  const std::string longName(40, 'L');
  setAreas({"A", "B", "C", "D", longName});
  run("<esc>");
  const std::string row = afterKey(0).rowText(1);
  // The fifth name starts at index 65, which leaves 15, 55 or 135 cells. The first cuts the 40
  // letters short, and the other two show them all with blanks behind.
  const auto shown = static_cast<std::size_t>(GetParam().layout.columns - 65);
  EXPECT_EQ(row.substr(65), longName.substr(0, std::min(shown, longName.size())) +
                                std::string(shown - std::min(shown, longName.size()), ' '));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuSizeTest,
                         ::testing::Values(MenuSize{{25, 80}, "80x25"},
                                           MenuSize{{40, 120}, "120x40"},
                                           MenuSize{{60, 200}, "200x60"}),
                         [](const auto& size) { return std::string("Screen") + size.param.name; });

}  // namespace
}  // namespace pyx
