// A, ^A, E and I through the list view's keys: the four changes of status,
// adopting every orphan, the description editor and the blank line.
#include "commands/EntryEditing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/AdoptAndAbandon.h"
#include "fixture/FixtureBuilder.h"
#include "support/CommandFixture.h"
#include "support/ScreenAssertions.h"

namespace pyx {
namespace {

using Rows = std::vector<std::string>;
using testing::Attr;
using testing::entryFrom;

// Checks changes to an entry at two levels. The parameterised cases call switchListing on a single
// entry and pin how name and description are split, joined and cut; the fixture's tests type keys
// into the list view and also check the counters, the modified flag, the cursor, the window and
// the drawn rows. Lists are written and compared as short texts such as "P|A.ZIP|100|a file",
// where P is present, O an orphan, F offline and T a text line. What the editor shows while it
// waits is read from the snapshots the keyboard takes before each key.
class EntryEditingTest : public testing::CommandFixture {
 protected:
  static Rows numbered(int n) {
    Rows rows;
    for (int i = 1; i <= n; ++i) rows.push_back("T|" + std::to_string(i));
    return rows;
  }
  void expectConsistent() { EXPECT_EQ(consistency(), "") << ::testing::PrintToString(describe()); }
};

// One change of status, with the entry before and after in the notation of entryFrom and
// describeEntry; the name also becomes the test's name.
struct Switch {
  const char* name;
  std::string before;
  std::string after;
};

// Lets GoogleTest print a failing parameter by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const Switch& s) { return out << s.name; }

class SwitchListingTest : public ::testing::TestWithParam<Switch> {};

TEST_P(SwitchListingTest, ChangesTheStatusAndOnlyWhatGoesWithIt) {
  FileEntry entry = entryFrom(GetParam().before);
  entry.size = entry.status == EntryStatus::Text ? 0 : entry.size;
  // Set so that the switch has a tag to lose; describeEntry shows a tag as the leading "*"
  // expected below.
  entry.tagged = true;
  const FileEntry before = entry;
  switchListing(entry);
  EXPECT_EQ(testing::describeEntry(entry), "*" + GetParam().after);
  EXPECT_EQ(entry.size, before.size);
  EXPECT_EQ(entry.stamp, before.stamp);
  EXPECT_TRUE(entry.tagged);
}

const std::string kLong(100, 'x');

INSTANTIATE_TEST_SUITE_P(
    Transitions, SwitchListingTest,
    ::testing::Values(
        Switch{"PresentIsAbandoned", "P|A.ZIP|100|a file", "O|A.ZIP|100"},
        Switch{"OrphanIsAdopted", "O|NEW.ZIP|50", "P|NEW.ZIP|50|"},
        Switch{"OfflineBecomesItsLine", "F|GONE.ZIP|gone for good", "T|GONE.ZIP gone for good"},
        Switch{"OfflineLineIsCutTo144", "F|GONE.ZIP|" + std::string(140, 'd'),
               "T|GONE.ZIP " + std::string(135, 'd')},
        Switch{"TextSplitsAtItsFirstBlankOnly", "T|  word   rest of it  ", "F|word|  rest of it"},
        Switch{"NameKeepsItsCase", "T|Mixed.Zip the rest", "F|Mixed.Zip|the rest"},
        Switch{"NameIsWhole", "T|averyverylongname rest", "F|averyverylongname|rest"},
        Switch{"AdoptedLowerCaseNameIsUpperCased", "O|readme.txt|5", "P|README.TXT|5|"},
        Switch{"AdoptedMixedCaseNameStays", "O|Tetris.Zip|5", "P|Tetris.Zip|5|"},
        Switch{"DescriptionIsCutTo79", "T|A.ZIP " + kLong, "F|A.ZIP|" + std::string(79, 'x')},
        Switch{"WithoutABlankTheTextIsNameAndDescription", "T|NOBLANK", "F|NOBLANK|NOBLANK"},
        Switch{"EmptyLine", "T|", "F||"}, Switch{"AllBlankLine", "T| \t  ", "F||"},
        Switch{"TabsAreTrimmedAtTheEndsButNoSeparator", "T|\tTAB\tNAME rest\t", "F|TAB\tNAME|rest"},
        Switch{"HighBitCharactersAreKept", "T|\x82t\xE9.ZIP caf\x82 \xB0\xB1",
               "F|\x82t\xE9.ZIP|caf\x82 \xB0\xB1"}),
    [](const auto& param) { return std::string(param.param.name); });

// Present files and orphans both count and the other two statuses do not, and A switches only
// within those pairs. The count therefore stays at 2 and the bytes at 100 + 50.
TEST_F(EntryEditingTest, AOnEachStatusModifiesRedrawsAndMovesNoCounter) {
  setList({"P|A.ZIP|100|a file", "O|NEW.ZIP|50", "F|GONE.ZIP|gone", "T|B.ZIP text"});
  const Rows after = {"O|A.ZIP|100", "P|NEW.ZIP|50|", "T|GONE.ZIP gone", "F|B.ZIP|text"};
  const std::vector<std::string> shown = {">A.ZIP            100 06/01/95  Orphan",
                                          ">NEW.ZIP           50 06/01/95", ">GONE.ZIP gone",
                                          ">B.ZIP        offline           text"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(after[static_cast<std::size_t>(i)]);
    // Cleared in each round, so that every switch has to set the flag itself.
    ctx.list.modified = false;
    run("a");
    EXPECT_EQ(describe()[static_cast<std::size_t>(i)], after[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(ctx.list.modified);
    EXPECT_EQ(rowText(i + 1), shown[static_cast<std::size_t>(i)]);
    EXPECT_EQ(ctx.list.fileCount, 2u);
    EXPECT_EQ(ctx.list.totalBytes, 150);
    // Moves on only after the row was compared, because the expected rows carry the cursor's ">"
    // in column 1.
    run("2");
  }
}

TEST_F(EntryEditingTest, ATwiceGivesTheEntryBack) {
  const Rows rows = {"P|A.ZIP|100|a file", "O|NEW.ZIP|50", "F|GONE.ZIP|gone for good"};
  setList(rows);
  // "a file" comes back although an orphan is described without it, so abandoning an entry must
  // keep its description and not clear it.
  run("aa2aa2aa");
  // The adopted orphan gets an empty description, which it already had.
  EXPECT_EQ(describe(), (Rows{"P|A.ZIP|100|a file", "O|NEW.ZIP|50", "F|GONE.ZIP|gone for good"}));
  expectConsistent();
}

// A acts on the file alone: abandoned, it keeps the lines of its description
// in the list, and they are written only with its line, once it is adopted
// again; ^A does the same.
TEST_F(EntryEditingTest, AnAbandonedFilesDescriptionIsWrittenOnlyWithItsLine) {
  fixture::TempDir area;
  const Rows rows = {"P|A.ZIP|1|a", "T|   | a more", "T|\t\ta last", "P|B.ZIP|2|b"};
  setList(rows, area.dirText());
  const auto written = [&] { return fixture::readBytes(area.path() / "FILES.BBS"); };
  run("awy");
  EXPECT_EQ(describe(), (Rows{"O|A.ZIP|1", "T|   | a more", "T|\t\ta last", "P|B.ZIP|2|b"}));
  EXPECT_EQ(written(), "B.ZIP b\r\n");
  run("awy");
  EXPECT_EQ(written(), "A.ZIP         a\r\n   | a more\r\n\t\ta last\r\nB.ZIP b\r\n");
  run("a<c-a>wy");
  EXPECT_EQ(written(), "A.ZIP         a\r\n   | a more\r\n\t\ta last\r\nB.ZIP b\r\n");
  expectConsistent();
}

TEST_F(EntryEditingTest, AdoptAllLeavesTheListFilesAloneAndTheCursorWhereItWas) {
  setList({"T| header", "O|FILES.BBS|300", "O|FILES.BAK|200", "O|files.bbs|40", "P|A.ZIP|5|a",
           "O|NEW.ZIP|7", "F|GONE.ZIP|gone"});
  run("22<c-a>");
  // files.bbs is another file than the area's list, but its line would read
  // FILES.BBS back and find the list: it cannot be listed.
  EXPECT_EQ(describe(), (Rows{"T| header", "O|FILES.BBS|300", "O|FILES.BAK|200", "O|files.bbs|40",
                              "P|A.ZIP|5|a", "P|NEW.ZIP|7|", "F|GONE.ZIP|gone"}));
  EXPECT_TRUE(ctx.list.modified);
  EXPECT_EQ(cursorEntry(), "O|FILES.BAK|200 @3");
  EXPECT_EQ(rowText(6), " NEW.ZIP            7 06/01/95") << "the list is drawn again";
  EXPECT_EQ(rowText(25), "1 file not listed (files.bbs: FILES.BBS differs only in case)");
  EXPECT_EQ(ctx.list.fileCount, 4u);
  expectConsistent();
}

// Names no line can carry so that it reads back as the same file are refused,
// one by one with A, together with ^A, which adopts the others and names the
// first it left.
TEST_F(EntryEditingTest, AdoptingRefusesNamesThatWouldNotReadBack) {
  struct Case {
    const char* orphan;
    const char* why;
  };
  const Case cases[] = {
      {"My Song.mp3", "its name holds a blank"},
      {"A\tB.ZIP", "its name holds a TAB"},
      {"A\x01.ZIP", "its name holds a control character"},
      {"STAR*.ZIP", "its name holds * or ?"},
      {"-DASH.ZIP", "its name cannot begin a file line"},
      {"\x82t\x82.zip", "its name cannot begin a file line"},
      {"a.zip", "A.ZIP differs only in case"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orphan);
    setList({"P|A.ZIP|1|listed", std::string("O|") + c.orphan + "|5"});
    run("2a");
    EXPECT_EQ(describe().back(), std::string("O|") + c.orphan + "|5");
    EXPECT_FALSE(ctx.list.modified);
    // Row 25 shows a TAB as the screen does, as blanks.
    std::string shown = c.orphan;
    if (const auto tab = shown.find('\t'); tab != std::string::npos) shown.replace(tab, 1, "    ");
    EXPECT_EQ(rowText(25), "Cannot list " + shown + ": " + c.why);
  }
  Rows rows = {"P|A.ZIP|1|listed"};
  for (const Case& c : cases) rows.push_back(std::string("O|") + c.orphan + "|5");
  rows.emplace_back("O|readme.txt|6");
  setList(rows);
  run("<c-a>");
  rows.back() = "P|README.TXT|6|";
  EXPECT_EQ(describe(), rows);
  EXPECT_TRUE(ctx.list.modified);
  EXPECT_EQ(rowText(25), "7 files not listed (first: My Song.mp3: its name holds a blank)");
}

// Of two spellings of one name, the one a line would find is adopted; the
// other is refused, as is a second adoption of the first.
TEST_F(EntryEditingTest, OfTwinsInCaseOnlyTheOneTheLineFindsIsAdopted) {
  setList({"O|tetris.zip|1", "O|Tetris.Zip|2"});
  run("<c-a>");
  EXPECT_EQ(describe(), (Rows{"O|tetris.zip|1", "P|Tetris.Zip|2|"}));
  EXPECT_EQ(rowText(25), "1 file not listed (tetris.zip: Tetris.Zip differs only in case)");
  run("a");
  EXPECT_EQ(rowText(25), "Cannot list tetris.zip: Tetris.Zip differs only in case");
}

// FILES.BBS is an orphan too, but one that is passed over, so nothing was adopted and the flag
// must stay clear.
TEST_F(EntryEditingTest, AdoptAllWithoutOrphansLeavesTheListUnmodified) {
  setList({"T| header", "O|FILES.BBS|300", "P|A.ZIP|5|a"});
  run("<c-a>");
  EXPECT_FALSE(ctx.list.modified);
}

TEST_F(EntryEditingTest, EditShowsTheEditorKeysAndTheTextThenDrawsTheRowAgain) {
  struct Case {
    const char* entry;
    std::uint8_t colour;
    const char* keys;
    const char* after;
    const char* row;
  };
  for (const Case c :
       {Case{"T|hello world", 15, "<ins>new <enter>", "T|new hello world", ">new hello world"},
        Case{"P|A.ZIP|100|old text", 3, "<end> and more<enter>", "P|A.ZIP|100|old text and more",
             ">A.ZIP            100 06/01/95  old text and more"},
        Case{"F|GONE.ZIP|was here", 3, "WAS<enter>", "F|GONE.ZIP|WAS here",
             ">GONE.ZIP     offline           WAS here"}}) {
    SCOPED_TRACE(c.entry);
    setList({c.entry, "T|below"});
    keyboard.snapshots.clear();
    run(std::string("e") + c.keys);
    EXPECT_EQ(describe(), (Rows{c.after, "T|below"}));
    EXPECT_TRUE(ctx.list.modified);
    EXPECT_EQ(rowText(1), c.row);
    EXPECT_EQ(rowText(2), " below");
    // The screen the editor's first key met.
    ASSERT_GE(keyboard.snapshots.size(), 2u);
    const ScreenModel& editing = keyboard.snapshots[1];
    EXPECT_EQ(editing.rowText(24),
              "OverWrite  ^w/^a/^s Left  ^d/^f/^r Right  ^h/^g Del ^v Toggle Insert            ");
    EXPECT_EQ(editing.cell(24, 80).attribute, Attr(0, 3));
    const std::string before(entryFrom(c.entry).description());
    EXPECT_EQ(editing.rowText(25).substr(0, before.size()), before);
    EXPECT_EQ(editing.cell(25, 1).attribute, Attr(c.colour));
    EXPECT_EQ(editing.cursorRow(), 25);
    EXPECT_EQ(editing.cursorColumn(), 1);
    // Afterwards the loop has the status line on row 24 and the path on 25.
    EXPECT_TRUE(rowText(24).starts_with(" Number of files")) << rowText(24);
    EXPECT_EQ(rowText(25), "C:\\AREA\\");
  }
}

// With no editor open, the typed letters arrive as list keys, so the keys are ones that would show
// up in the text if the editor had opened.
TEST_F(EntryEditingTest, EditOnAnOrphanDoesNothing) {
  setList({"O|NEW.ZIP|50", "T|below"});
  run("exyz<enter>");
  EXPECT_EQ(describe(), (Rows{"O|NEW.ZIP|50", "T|below"})) << "x, y, z and Enter do nothing";
  EXPECT_FALSE(ctx.list.modified);
}

// The flag follows from leaving the editor with Enter, not from comparing the old text with the
// new.
TEST_F(EntryEditingTest, EditModifiesTheListEvenWhenNothingChanged) {
  setList({"P|A.ZIP|100|same"});
  run("e<enter>");
  EXPECT_EQ(describe(), (Rows{"P|A.ZIP|100|same"}));
  EXPECT_TRUE(ctx.list.modified);
}

TEST_F(EntryEditingTest, EditLimitsWhatIsTypedNotWhatIsThere) {
  const std::string full(144, 'd');
  setList(
      {"P|A.ZIP|100|" + full, "T|" + std::string(70, 't'), "P|B.ZIP|1|" + std::string(135, 'b')});
  run("e<end>xyz<enter>");
  EXPECT_EQ(ctx.list.cursor->description(), full) << "a full description is offered whole";
  run("e<end><bs><enter>");
  EXPECT_EQ(ctx.list.cursor->description(), std::string(143, 'd'));
  run("2e<end>" + std::string(20, 'x') + "<enter>");
  EXPECT_EQ(ctx.list.cursor->description(), std::string(70, 't') + std::string(9, 'x'))
      << "a text line is typed to 79";
  run("2e<end>" + std::string(20, 'x') + "<enter>");
  EXPECT_EQ(ctx.list.cursor->description(), std::string(135, 'b') + std::string(6, 'x'))
      << "a description is typed to 141";
}

TEST_F(EntryEditingTest, EditShowsTabsAndHighBitCharactersInTheirColumns) {
  setList({"P|A.ZIP|1|a\tb\x82"});
  keyboard.snapshots.clear();
  run("e<end>c<enter>");
  ASSERT_GE(keyboard.snapshots.size(), 2u);
  EXPECT_EQ(keyboard.snapshots[1].rowText(25).substr(0, 4), "a b\x82")
      << "one column each, as the editor counts them";
  EXPECT_EQ(ctx.list.cursor->description(),
            "a\tb\x82"
            "c");
}

// The new line goes in before the cursor entry, so on the first entry the head, the top of the
// window and the cursor must all move to it; a top left on A.ZIP would hide the new line. Its text
// is one blank, not empty.
TEST_F(EntryEditingTest, InsertOnTheFirstEntryMakesTheNewHeadAndTop) {
  setList({"P|A.ZIP|1|a", "T|b"});
  run("i");
  EXPECT_EQ(describe(), (Rows{"T| ", "P|A.ZIP|1|a", "T|b"}));
  EXPECT_EQ(ctx.list.head(), ctx.list.cursor);
  EXPECT_EQ(ctx.list.top, ctx.list.cursor);
  EXPECT_EQ(cursorEntry(), "T|  @1");
  EXPECT_EQ(rowText(2), " A.ZIP              1 06/01/95  a");
  EXPECT_TRUE(ctx.list.modified);
  EXPECT_EQ(ctx.list.entryCount(), 3u);
  expectConsistent();
}

TEST_F(EntryEditingTest, InsertKeepsTheCursorRowAndMovesTheRestDown) {
  struct Case {
    int entries;
    const char* moves;
    const char* cursor;  // the entry the cursor was on
    int row;
  };
  // The last entry of a list that fits, the top row and the middle of a
  // scrolled window, the last entry of a scrolled window.
  for (const Case c : {Case{5, "2222", "5", 5}, Case{30, "3", "23", 1}, Case{30, "3222", "26", 4},
                       Case{30, "1", "30", 23}}) {
    SCOPED_TRACE(c.moves);
    setList(numbered(c.entries));
    run(c.moves);
    ASSERT_EQ(ctx.list.cursor->description(), c.cursor);
    const EntryRef top = ctx.list.top;
    run("i");
    EXPECT_EQ(cursorEntry(), "T|  @" + std::to_string(c.row));
    EXPECT_EQ(std::next(ctx.list.cursor)->description(), c.cursor);
    if (c.row < 23) {
      EXPECT_EQ(rowText(c.row + 1), std::string(" ") + c.cursor);
    }
    if (c.row > 1) {
      EXPECT_EQ(ctx.list.top, top) << "the window starts where it did";
    }
    EXPECT_EQ(ctx.list.last()->description(), std::to_string(c.entries))
        << "the old last entry stays the last";
    expectConsistent();
  }
}

}  // namespace
}  // namespace pyx
