// N: the question for a modified list, the area menu, and the list it leaves:
// another area, the same one read again, or the end of the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "commands/LoadArea.h"
#include "commands/NewAreaCommand.h"
#include "fixture/FixtureBuilder.h"
#include "platform/LinuxPlatform.h"
#include "platform/ProcessExit.h"
#include "screen/LocalConsole.h"
#include "support/RecordingKeyboard.h"
#include "support/ScriptedKeyboard.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kWriteQuestion =
    "This will DELETE killed files and update FILES.BBS, Are you sure?";
constexpr std::string_view kNoFiles = "This area contains no files!";

using testing::RecordingKeyboard;

DriveMap driveD(const fixture::TempDir& dir) {
  DriveMap drives;
  drives.map('D', dir.path().string());
  return drives;
}

// For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
// erased and the result is the empty string.
std::string trimmedRow(const ScreenModel& screen, int row) {
  std::string text = screen.rowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Line n stands at index n - 1: with the prefix ONE, lines[25] is "ONE26.ZIP Description 26".
// Tests that replace a single line depend on this offset.
std::vector<std::string> numberedLines(std::string_view prefix, int count) {
  std::vector<std::string> lines;
  for (int n = 1; n <= count; ++n) {
    lines.push_back(std::string(prefix) + std::to_string(n) + ".ZIP Description " +
                    std::to_string(n));
  }
  return lines;
}

// Four areas on drive D: ONE (31 entries: 30 listed files, 20 of them on
// disk, and FILES.BBS itself as an orphan), TWO (two files, no list), EMPTY
// (a directory holding nothing) and GONE (no directory at all). ONE is loaded,
// as after start-up.
class NewAreaTest : public ::testing::Test {
 protected:
  NewAreaTest() {
    // The watching starts before any key is read, because atKey() looks up the screens recorded
    // while keys were awaited.
    keyboard.watch(console);
    for (int n = 1; n <= 20; ++n)
      fixture::makeFile(dir("one"), {"ONE" + std::to_string(n) + ".ZIP", 100});
    fixture::writeFilesBbs(dir("one"), numberedLines("ONE", 30));
    fixture::makeFiles(dir("two"), {{"ALPHA.ZIP", 10}, {"BETA.ZIP", 20}});
    fs::create_directories(dir("empty"));
    // The order fixes the menu: ONE, TWO, EMPTY, GONE. In the tests 6 moves to the next area and 4
    // to the one before, and selectedIndex counts from 1, so TWO is 2.
    for (const char* name : {"ONE", "TWO", "EMPTY", "GONE"}) {
      ctx.areas.areas.push_back(AreaNode{std::string("D:\\") + name + "\\"});
    }
    ctx.settings.columns = 4;
    ctx.settings.columnWidth = 16;
    // The path is set before loadArea(), which is given nothing but the context and so takes the
    // area to read from there.
    ctx.list.areaPath = "D:\\ONE\\";
    loadArea(ctx);
    placeCursor(0, 1);
  }

  fs::path dir(const std::string& name) const { return tmp.path() / name; }

  // The cursor on the entry `index` steps from the head, on screen row `row`.
  void placeCursor(std::size_t index, int row) {
    // The top is found by stepping back row - 1 entries from the cursor, which keeps cursor, top
    // and cursorRow in agreement. Index 25 on row 10 gives top index 16. The index must be at
    // least row - 1 and lie within the list, or the iterators would leave it.
    FileList& list = ctx.list;
    list.cursor = std::next(list.head(), static_cast<std::ptrdiff_t>(index));
    list.top = std::prev(list.cursor, row - 1);
    list.cursorRow = row;
  }
  // Counts steps from the head, so the entry must belong to the list as it is now, not to one
  // replaced by a later load.
  std::size_t indexOf(EntryRef entry) {
    return static_cast<std::size_t>(std::distance(ctx.list.head(), entry));
  }

  // All the keys are queued before the command starts, so the script has to hold every answer the
  // command will ask for.
  void runN(std::string_view keys) {
    keyboard.type(keys);
    NewAreaCommand(ctx);
  }
  // The exit status the command ended the program with, or -1.
  int exitStatusOf(std::string_view keys) {
    // Only ProcessExit is caught. Any other exception goes on to the test framework and is
    // reported as a failure, not mistaken for an exit.
    try {
      runN(keys);
    } catch (const ProcessExit& exit) {
      return exit.status;
    }
    return -1;
  }

  const ScreenModel& screen() const { return console.screen(); }
  // Counts from 0 over all the keys read in a test, across several runs of the command, unless the
  // test clears the snapshots in between.
  const ScreenModel& atKey(std::size_t n) const { return keyboard.snapshots.at(n); }

  // The order of these members matters, as they are constructed from top to bottom: platform needs
  // tmp, console needs keyboard, and ctx needs both platform and console.
  fixture::TempDir tmp;
  LinuxPlatform platform{driveD(tmp)};
  RecordingKeyboard keyboard;
  LocalConsole console{keyboard};
  Context ctx{platform, console};
};

TEST_F(NewAreaTest, UnmodifiedListGoesStraightToTheMenu) {
  placeCursor(25, 10);
  // A question would swallow "6" and Enter and then wait for a key that never
  // comes.
  runN("6<enter>");
  // Row 25 names the area selected in the menu, so finding the path here at the first key shows
  // that the menu came up and no question did.
  EXPECT_EQ(trimmedRow(atKey(0), 25), "D:\\ONE\\");
  EXPECT_EQ(ctx.list.areaPath, "D:\\TWO\\");
  // The checks below dereference the head, so the test stops here if the list has not been loaded
  // as expected.
  ASSERT_EQ(ctx.list.entryCount(), 2u);
  EXPECT_EQ(ctx.list.head()->name(), "ALPHA.ZIP");
  EXPECT_EQ(ctx.list.cursor, ctx.list.head());
  EXPECT_EQ(ctx.list.top, ctx.list.head());
  EXPECT_EQ(ctx.list.cursorRow, 1);
  EXPECT_EQ(ctx.areas.selectedIndex, 2u);
  // The list is drawn over the menu.
  EXPECT_EQ(screen().rowText(1).substr(0, 10), ">ALPHA.ZIP");
  // Column 1 holds the cursor mark, so the name is compared from the second character on.
  EXPECT_EQ(screen().rowText(2).substr(1, 8), "BETA.ZIP");
  EXPECT_EQ(trimmedRow(screen(), 3), "");
}

// The name becomes part of the test's name and has to consist of letters, digits or underscores;
// the keys are what a failure prints.
struct WriteCase {
  const char* name;
  const char* keys;
  bool written;
  friend void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.keys; }
};

class ModifiedListTest : public NewAreaTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ModifiedListTest, AsksToWriteAndDropsWhatIsNotWritten) {
  // Taken before the command runs, so that an unwritten list can be compared byte for byte.
  const std::string before = fixture::readBytes(dir("one") / "FILES.BBS");
  ctx.list.head()->setDescription("Changed");
  ctx.list.modified = true;
  runN(GetParam().keys);
  EXPECT_EQ(trimmedRow(atKey(0), 25), kWriteQuestion);
  const std::string after = fixture::readBytes(dir("one") / "FILES.BBS");
  // The changed line has to stand at the very start of the file. The 8-character name is followed
  // by six blanks, so the description begins at offset 14.
  EXPECT_EQ(after.find("ONE1.ZIP      Changed\r\n") == 0, GetParam().written) << after;
  EXPECT_EQ(fs::exists(dir("one") / "FILES.BAK"), GetParam().written);
  if (!GetParam().written) {
    EXPECT_EQ(after, before);
  }
  // Holds for either answer: by now the list in memory is the freshly read TWO, so the flag of the
  // old list must not carry over.
  EXPECT_FALSE(ctx.list.modified);
  EXPECT_EQ(ctx.list.areaPath, "D:\\TWO\\");
  EXPECT_EQ(ctx.list.entryCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ModifiedListTest,
                         ::testing::Values(WriteCase{"No", "N6<enter>", false},
                                           WriteCase{"LowerCaseNo", "n6<enter>", false},
                                           WriteCase{"Yes", "Y6<enter>", true}),
                         [](const auto& param) { return std::string(param.param.name); });

// The change exists in memory alone. After N nothing has been written, so reading ONE again brings
// back the description still on disk.
TEST_F(NewAreaTest, ModifiedListAnsweredNThenEscReadsTheOldListAgain) {
  ctx.list.head()->setDescription("Changed");
  ctx.list.modified = true;
  runN("N<esc>");
  EXPECT_EQ(ctx.list.head()->description(), "Description 1");
  EXPECT_FALSE(ctx.list.modified);
}

TEST_F(NewAreaTest, EscReadsTheAreaAgainAndKeepsTheCursorWhereItWas) {
  placeCursor(25, 10);
  // The file is changed behind the loaded list, so the new description can appear only if Esc
  // really reads the disk. Index 25 is ONE26, the entry under the cursor.
  std::vector<std::string> lines = numberedLines("ONE", 30);
  lines[25] = "ONE26.ZIP Written elsewhere meanwhile";
  fixture::writeFilesBbs(dir("one"), lines);
  runN("6<esc>");
  EXPECT_EQ(ctx.list.areaPath, "D:\\ONE\\");
  ASSERT_EQ(ctx.list.entryCount(), 31u);
  EXPECT_EQ(indexOf(ctx.list.cursor), 25u);
  // The top stays nine entries above the cursor, 25 - 9 = 16, which is ONE17 on row 1.
  EXPECT_EQ(indexOf(ctx.list.top), 16u);
  EXPECT_EQ(ctx.list.cursorRow, 10);
  EXPECT_EQ(ctx.list.cursor->description(), "Written elsewhere meanwhile");
  EXPECT_EQ(screen().rowText(1).substr(0, 6), " ONE17");
  EXPECT_EQ(screen().rowText(10).substr(0, 6), ">ONE26");
  // The move in the menu stays, though the menu was left with Esc.
  EXPECT_EQ(ctx.areas.selectedIndex, 2u);
}

// The old cursor index 25 does not exist among 21 entries, so the position cannot be restored.
TEST_F(NewAreaTest, EscOnAShorterListPutsTheCursorOnTheFirstEntry) {
  placeCursor(25, 10);
  fixture::writeFilesBbs(dir("one"), numberedLines("ONE", 5));
  runN("<esc>");
  // Five lines, the fifteen unlisted files and FILES.BBS.
  ASSERT_EQ(ctx.list.entryCount(), 21u);
  EXPECT_EQ(ctx.list.cursor, ctx.list.head());
  EXPECT_EQ(ctx.list.top, ctx.list.head());
  EXPECT_EQ(ctx.list.cursorRow, 1);
}

// Enter on the area already loaded counts as a fresh choice, so unlike Esc it does not restore the
// cursor.
TEST_F(NewAreaTest, ChoosingTheSameAreaStartsAtTheTop) {
  placeCursor(25, 10);
  runN("<enter>");
  EXPECT_EQ(ctx.list.areaPath, "D:\\ONE\\");
  EXPECT_EQ(ctx.list.cursor, ctx.list.head());
  EXPECT_EQ(ctx.list.cursorRow, 1);
}

struct QuitCase {
  const char* name;
  bool modified;
  const char* keys;
  // kWriteQuestion.data() can be used for this pointer because the view covers a whole string
  // literal, which ends in a NUL.
  const char* firstBottomLine;
};

std::ostream& operator<<(std::ostream& out, const QuitCase& c) { return out << c.name; }

class QuickQuitTest : public NewAreaTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuickQuitTest, CtrlQInTheMenuEndsWithStatusOne) {
  // The description is changed in the unmodified case too. That case expects neither a question
  // nor a write, which shows that the flag decides and not the content.
  ctx.list.head()->setDescription("Changed");
  ctx.list.modified = GetParam().modified;
  EXPECT_EQ(exitStatusOf(GetParam().keys), 1);
  EXPECT_EQ(trimmedRow(atKey(0), 25), GetParam().firstBottomLine);
  // The change reaches the disk only in the case whose keys begin with Y; the exit itself must not
  // write the list.
  EXPECT_EQ(fixture::readBytes(dir("one") / "FILES.BBS").find("Changed") != std::string::npos,
            std::string_view(GetParam().keys).starts_with("Y"));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, QuickQuitTest,
    ::testing::Values(QuitCase{"Unmodified", false, "<c-q>", "D:\\ONE\\"},
                      QuitCase{"ModifiedDropped", true, "N<c-q>", kWriteQuestion.data()},
                      QuitCase{"ModifiedWritten", true, "Y<c-q>", kWriteQuestion.data()}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(NewAreaTest, MarksAreGoneAfterwards) {
  for (const char* keys : {"<esc>", "<enter>", "6<enter>"}) {
    SCOPED_TRACE(keys);
    // The marks are set anew in each round, since the run before has reloaded the list and the
    // earlier entries are gone.
    ctx.list.markFirst = ctx.list.head();
    ctx.list.markLast = std::next(ctx.list.head());
    runN(keys);
    EXPECT_EQ(ctx.list.markFirst, ctx.list.none());
    EXPECT_EQ(ctx.list.markLast, ctx.list.none());
  }
}

TEST_F(NewAreaTest, AreaWithoutEntriesIsRefusedUntilAnotherIsChosen) {
  // EMPTY, then GONE, are refused; TWO is taken.
  runN("66<enter>6<enter>44<enter>");
  const std::size_t emptyChosen = 3;  // the screen at the first key after EMPTY
  EXPECT_EQ(trimmedRow(atKey(emptyChosen), 25), kNoFiles);
  EXPECT_EQ(trimmedRow(atKey(emptyChosen + 2), 25), kNoFiles);
  EXPECT_EQ(trimmedRow(atKey(emptyChosen + 1), 25), "D:\\GONE\\");
  EXPECT_EQ(ctx.list.areaPath, "D:\\TWO\\");
  EXPECT_EQ(ctx.list.entryCount(), 2u);
  EXPECT_EQ(ctx.list.cursorRow, 1);
  // Refusing an area must leave no list file behind in its directory.
  EXPECT_FALSE(fs::exists(dir("empty") / "FILES.BBS"));
}

TEST_F(NewAreaTest, EscOnAnAreaThatLostEveryEntryShowsTheMenuAgain) {
  placeCursor(25, 10);
  // The directory is made again at once, so the area exists but holds nothing, not even FILES.BBS.
  fs::remove_all(dir("one"));
  fs::create_directories(dir("one"));
  runN("<esc>6<enter>");
  // Key 0 is the Esc; key 1, the 6, meets the refusal with the menu open again.
  EXPECT_EQ(trimmedRow(atKey(1), 25), kNoFiles);
  EXPECT_EQ(ctx.list.areaPath, "D:\\TWO\\");
  EXPECT_EQ(ctx.list.cursor, ctx.list.head());
  EXPECT_EQ(ctx.list.cursorRow, 1);
}

TEST_F(NewAreaTest, TheNextMenuOpensOnTheAreaChosenNow) {
  runN("6<enter>");
  // Drops the screens of the first run, so that key 0 below is the first key of the second menu.
  keyboard.snapshots.clear();
  runN("<esc>");
  EXPECT_EQ(trimmedRow(atKey(0), 25), "D:\\TWO\\");
  EXPECT_EQ(screen().rowText(1).substr(0, 10), ">ALPHA.ZIP");
}

}  // namespace
}  // namespace pyx
