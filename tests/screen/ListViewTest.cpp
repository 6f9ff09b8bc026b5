/*
 * Paints entries, title bars and cursor marks on an 80 by 25 console and compares the resulting
 * cells with exact text and colours. The fixture starts with a drawn frame; a test then calls one
 * of the drawing functions and reads the outcome back through the console's ScreenModel, so
 * nothing reaches a real display. Rows 1 to 23 are the list window, row 24 is the title bar, and
 * row 25 is the bottom line, where the last column must stay unwritten. Rows that must survive a
 * drawing, or must be wiped by it, are first filled with a pattern. The list functions take their
 * position from the list's top, cursor and cursorRow, which a test sets by hand and must keep in
 * step.
 */
#include "screen/ListView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DosDate.h"
#include "screen/LocalConsole.h"
#include "support/ScreenAssertions.h"
#include "support/ScriptedKeyboard.h"

namespace pyx {
namespace {

using testing::Attr;
using testing::AttributeRun;
using testing::AttributeRuns;
using ::testing::ElementsAre;
using testing::RowText;

// The time of day is fixed, since a row shows only the date.
DosStamp Stamp(int year, int month, int day) {
  return packStamp(DateTime{year, month, day, 12, 30, 10});
}

// Builds an entry in one expression for the parameter tables. Tagged defaults to false, so only
// the cases about the tag mark mention it.
FileEntry FileOf(EntryStatus status, std::string name, std::int64_t size, DosStamp stamp,
                 std::string description, bool tagged = false) {
  FileEntry entry;
  entry.status = status;
  entry.setName(std::move(name));
  entry.size = size;
  entry.stamp = stamp;
  entry.setDescription(std::move(description));
  entry.tagged = tagged;
  return entry;
}

// Leaves the status at its default, which draws as a text line: the mark, then the description
// from column 2 in a single colour.
FileEntry TextOf(std::string text) {
  FileEntry entry;
  entry.setDescription(std::move(text));
  return entry;
}

// 60 distinct characters, so that a cut shows exactly where it fell.
const std::string kLongDescription = "Description that runs well past the forty-eight shown ones!";

// Each test begins with a blank screen and the title bar on row 24, so a check that row 24 still
// starts with "PYX" shows that a drawing neither overwrote nor scrolled it.
class ListViewTest : public ::testing::Test {
 protected:
  ListViewTest() { DrawFrame(console); }

  const ScreenModel& screen() const { return console.screen(); }

  // The list and mark functions leave the hardware cursor at the end of the title bar, whatever
  // row they drew on.
  void ExpectParked() const {
    EXPECT_EQ(screen().cursorRow(), 24);
    EXPECT_EQ(screen().cursorColumn(), 80);
  }

  // Fills a row with a recognisable pattern, to show that drawing elsewhere
  // leaves it alone.
  void Scribble(int row) {
    console.GotoXY(row, 1);
    console.TextColor(6);
    // Stops at column 79, because filling column 80 of row 25 would scroll the screen. A scribbled
    // row therefore reads back as 79 hashes and a blank.
    console.PutText(std::string(79, '#'));
    console.TextColor(15);
  }

  // The console holds on to the keyboard passed to it, so the keyboard has to be declared first:
  // members are built in declaration order and destroyed in reverse.
  testing::ScriptedKeyboard keyboard;
  LocalConsole console{keyboard};
  FileList list;
};

// The year is shown modulo 100, so 2107, the last year a seven-bit offset from 1980 can hold,
// gives "07". A zero stamp has month 0, day 0 and year offset 0, and is printed as "00/00/80"
// instead of being rejected.
TEST(DateTextTest, MonthDayAndTwoDigitYear) {
  EXPECT_EQ(DateText(Stamp(1993, 3, 5)), "03/05/93");
  EXPECT_EQ(DateText(Stamp(2005, 3, 5)), "03/05/05");
  EXPECT_EQ(DateText(Stamp(1980, 1, 1)), "01/01/80");
  EXPECT_EQ(DateText(Stamp(1999, 12, 31)), "12/31/99");
  EXPECT_EQ(DateText(Stamp(2107, 11, 30)), "11/30/07");
  EXPECT_EQ(DateText(0), "00/00/80");
}

// A packed stamp keeps the time in its low 16 bits. Setting them all must not carry into the day,
// month or year above them.
TEST(DateTextTest, OnlyTheDateHalfCounts) {
  EXPECT_EQ(DateText(Stamp(1993, 3, 5) | 0xFFFFu), "03/05/93");
}

// The title takes 79 columns in black on cyan, and column 80 keeps the ordinary attribute 15. The
// pattern on row 3 proves that the frame clears old contents, and the drawing colour must end up
// at 15 for whatever is written next.
TEST_F(ListViewTest, FrameIsABlankScreenWithTheTitleBar) {
  Scribble(3);
  DrawFrame(console);
  for (int row = 1; row <= 25; ++row) {
    if (row != 24) {
      EXPECT_TRUE(testing::RowIsBlank(screen(), row)) << row;
    }
  }
  EXPECT_EQ(RowText(screen(), 24),
            "PYX 1.10.OS2.1 TOLVE Ent. - OS/2 file area and FILES.BBS manager ^Q=quit ?=help ");
  EXPECT_THAT(AttributeRuns(screen(), 24),
              ElementsAre(AttributeRun{1, 79, Attr(0, 3)}, AttributeRun{80, 80, Attr(15)}));
  EXPECT_THAT(AttributeRuns(screen(), 1), ElementsAre(AttributeRun{1, 80, Attr(15)}));
  EXPECT_EQ(screen().attribute(), Attr(15));
}

// Starts from colour 4 to show that the function sets its own colours and leaves 15 behind instead
// of restoring the caller's. Row 25 keeps its pattern, so repainting the bar does not clear the
// screen.
TEST_F(ListViewTest, TitleBarRepaintsRow24Only) {
  Scribble(24);
  Scribble(25);
  console.TextColor(4);
  DrawTitleBar(console);
  EXPECT_EQ(RowText(screen(), 24, 1, 79),
            "PYX 1.10.OS2.1 TOLVE Ent. - OS/2 file area and FILES.BBS manager ^Q=quit ?=help");
  EXPECT_EQ(testing::RowAttributes(screen(), 24, 1, 79), std::vector<std::uint8_t>(79, Attr(0, 3)));
  EXPECT_EQ(RowText(screen(), 25, 1, 79), std::string(79, '#'));
  EXPECT_EQ(screen().attribute(), Attr(15));
}

// The runs give first and last column, both inclusive, and together cover columns 1 to 80. The
// label also becomes the test's name, so it has to be unique and made of letters and digits.
struct EntryRowCase {
  std::string label;
  FileEntry entry;
  std::string text;  // the 80 columns
  std::vector<AttributeRun> runs;
  friend void PrintTo(const EntryRowCase& c, std::ostream* out) { *out << c.label; }
};

class EntryRowTest : public ListViewTest, public ::testing::WithParamInterface<EntryRowCase> {};

// Rows 4 and 6 are filled beforehand so that a row that wraps, or starts one line too high,
// damages a pattern.
TEST_P(EntryRowTest, DrawsColumnsAndColours) {
  Scribble(4);
  Scribble(6);
  DrawEntry(console, GetParam().entry, 5);
  EXPECT_EQ(RowText(screen(), 5), GetParam().text);
  EXPECT_EQ(AttributeRuns(screen(), 5), GetParam().runs);
  EXPECT_EQ(RowText(screen(), 4), std::string(79, '#') + " ");
  EXPECT_EQ(RowText(screen(), 6), std::string(79, '#') + " ");
}

// Column 33 to column 80 leaves room for 48 characters. This constant must follow
// kLongDescription, because globals in one file are initialised in order of definition.
const std::string kDesc48 = kLongDescription.substr(0, 48);

// A normal row is the mark in column 1, the name in 2 to 13, the size right-aligned in 14 to 21,
// the date with its spacing in 22 to 32 and the description from 33. A nine-digit size is not cut:
// it ends in column 22, everything after it moves right by one, and the description loses a
// character, 47 instead of 48. The "\xF9" literal is split from "ABCDEFGH.TXT" because the letters
// A to F would otherwise be read as more hex digits.
INSTANTIATE_TEST_SUITE_P(
    Statuses, EntryRowTest,
    ::testing::Values(
        EntryRowCase{
            "Present",
            FileOf(EntryStatus::Present, "PYX.ZIP", 12345, Stamp(1993, 3, 5), kLongDescription),
            " PYX.ZIP        12345 03/05/93  " + kDesc48,
            {{1, 1, Attr(15)},
             {2, 13, Attr(14)},
             {14, 21, Attr(5)},
             {22, 32, Attr(2)},
             {33, 80, Attr(3)}}},
        EntryRowCase{
            "PresentTaggedShortDescription",
            FileOf(EntryStatus::Present, "ABCDEFGH.TXT", 0, Stamp(2005, 3, 5), "tiny", true),
            "\xF9"
            "ABCDEFGH.TXT       0 03/05/05  tiny" +
                std::string(44, ' '),
            {{1, 1, Attr(15)},
             {2, 13, Attr(14)},
             {14, 21, Attr(5)},
             {22, 32, Attr(2)},
             {33, 36, Attr(3)},
             {37, 80, Attr(15)}}},
        EntryRowCase{"Orphan",
                     FileOf(EntryStatus::Orphan, "NEW.ARJ", 999, Stamp(1996, 12, 24), "not shown"),
                     " NEW.ARJ          999 12/24/96  Orphan" + std::string(42, ' '),
                     {{1, 1, Attr(15)},
                      {2, 13, Attr(14)},
                      {14, 21, Attr(5)},
                      {22, 32, Attr(2)},
                      {33, 38, Attr(4)},
                      {39, 80, Attr(15)}}},
        EntryRowCase{"Offline",
                     FileOf(EntryStatus::Offline, "GONE.ZIP", 0, 0, kLongDescription),
                     " GONE.ZIP    " + std::string(" offline           ") + kDesc48,
                     {{1, 1, Attr(15)}, {2, 13, Attr(14)}, {14, 32, Attr(4)}, {33, 80, Attr(3)}}},
        EntryRowCase{"Text",
                     TextOf("--- Utilities ---"),
                     " --- Utilities ---" + std::string(62, ' '),
                     {{1, 80, Attr(15)}}},
        EntryRowCase{"TaggedText",
                     FileOf(EntryStatus::Text, "", 0, 0, "x", true),
                     "\xF9x" + std::string(78, ' '),
                     {{1, 80, Attr(15)}}},
        EntryRowCase{"TextWiderThanTheRowIsCutAtColumn80",
                     TextOf(std::string(70, 'a') + std::string(74, 'b')),
                     " " + std::string(70, 'a') + std::string(9, 'b'),
                     {{1, 80, Attr(15)}}},
        EntryRowCase{
            "SizeOfNineDigitsPushesTheRowRight",
            FileOf(EntryStatus::Present, "BIG.ISO", 123456789, Stamp(1994, 7, 1), kLongDescription),
            " BIG.ISO     123456789 07/01/94  " + kLongDescription.substr(0, 47),
            {{1, 1, Attr(15)},
             {2, 13, Attr(14)},
             {14, 22, Attr(5)},
             {23, 33, Attr(2)},
             {34, 80, Attr(3)}}},
        // A name longer than the column shows its first 11 characters and a
        // '~'; row 25 shows it whole while the cursor is on it.
        EntryRowCase{"LongNameWithATilde",
                     FileOf(EntryStatus::Present, "linux-6.1.12.tar.xz", 7, Stamp(2023, 2, 14),
                            "The kernel source"),
                     " linux-6.1.1~       7 02/14/23  The kernel source" + std::string(31, ' '),
                     {{1, 1, Attr(15)},
                      {2, 13, Attr(14)},
                      {14, 21, Attr(5)},
                      {22, 32, Attr(2)},
                      {33, 49, Attr(3)},
                      {50, 80, Attr(15)}}},
        EntryRowCase{"OfflineNameOfThirteen",
                     FileOf(EntryStatus::Offline, "ABCDEFGHI.ZIP", 0, 0, "x"),
                     " ABCDEFGHI.Z~ offline           x" + std::string(47, ' '),
                     {{1, 1, Attr(15)},
                      {2, 13, Attr(14)},
                      {14, 32, Attr(4)},
                      {33, 33, Attr(3)},
                      {34, 80, Attr(15)}}},
        EntryRowCase{"UnknownStatusShowsOnlyTheMark",
                     FileOf(static_cast<EntryStatus>(7), "ODD.ZIP", 1, 1, "odd", true),
                     "\xF9" + std::string(79, ' '),
                     {{1, 80, Attr(15)}}}),
    [](const ::testing::TestParamInfo<EntryRowCase>& param) { return param.param.label; });

// The tab after B fills columns 5 to 8, so C lands in column 9. Carriage return, line feed,
// backspace and bell each become one blank, with no cursor movement and no sound, while NUL, 0xFF
// and 0x1A are stored as characters. Both strings are built with explicit lengths, or they would
// end at the NUL.
TEST_F(ListViewTest, ControlBytesInATextLineStayOnTheirRow) {
  Scribble(9);
  Scribble(11);
  const std::string text = std::string("A\0B", 3) + "\tC\rD\nE\bF\aG\xFFH\x1A";
  DrawEntry(console, TextOf(text), 10);
  EXPECT_EQ(RowText(screen(), 10, 1, 20), std::string(" A\0B    C D E F G\xFFH\x1A", 20));
  EXPECT_TRUE(testing::RowIsBlank(screen(), 10, 21, 80));
  EXPECT_EQ(RowText(screen(), 9), std::string(79, '#') + " ");
  EXPECT_EQ(RowText(screen(), 11), std::string(79, '#') + " ");
  EXPECT_EQ(screen().bells(), 0u);
}

// The mark and 77 letters reach column 78, so the first tab has just columns 79 and 80 to fill.
// The second tab and "yz" must vanish, not wrap onto row 13.
TEST_F(ListViewTest, TabsNearTheEndOfTheRowAreCut) {
  Scribble(13);
  DrawEntry(console, TextOf(std::string(77, 'x') + "\t\tyz"), 12);
  EXPECT_EQ(RowText(screen(), 12), " " + std::string(77, 'x') + "  ");
  EXPECT_EQ(RowText(screen(), 13), std::string(79, '#') + " ");
}

// Writing column 80 of row 25 would scroll the whole screen up by one row.
TEST_F(ListViewTest, EntriesOnRow25DoNotScrollTheScreen) {
  // Row 1 is the witness for scrolling: one scroll would push its pattern off the top and move the
  // title bar up to row 23.
  Scribble(1);
  for (const FileEntry& entry :
       {FileOf(EntryStatus::Present, "PYX.ZIP", 12345, Stamp(1993, 3, 5), kLongDescription),
        FileOf(EntryStatus::Offline, "GONE.ZIP", 0, 0, kLongDescription),
        TextOf(std::string(144, 't'))}) {
    DrawEntry(console, entry, 25);
    EXPECT_EQ(RowText(screen(), 1), std::string(79, '#') + " ");
    EXPECT_EQ(RowText(screen(), 24, 1, 3), "PYX");
    EXPECT_EQ(screen().cell(25, 80).ch, ' ');
  }
  // The last entry drawn was the 144-character text: after the mark, 78 letters fill columns 2 to
  // 79 and column 80 stays blank.
  EXPECT_EQ(RowText(screen(), 25), " " + std::string(78, 't') + " ");
}

// The one-column limit belongs to row 25 alone. On row 24 column 80 is written too, giving the
// mark and 79 letters, and the rest of the text is dropped before it can reach row 25.
TEST_F(ListViewTest, EntryOnRow24FillsAllColumnsWithoutTouchingRow25) {
  Scribble(25);
  DrawEntry(console, TextOf(std::string(100, 'r')), 24);
  EXPECT_EQ(RowText(screen(), 24), " " + std::string(79, 'r'));
  EXPECT_EQ(RowText(screen(), 25, 1, 79), std::string(79, '#'));
}

// Column 1 combines two facts about an entry: blank when plain, 0xF9 when tagged, '>' under the
// cursor, and 0xAF when both tagged and under the cursor. The cursor forms use attribute 143, the
// others 15.
TEST_F(ListViewTest, CursorMarks) {
  list.append(TextOf("plain"));
  list.append(FileOf(EntryStatus::Text, "", 0, 0, "tagged", true));
  list.cursor = list.top = list.head();
  list.cursorRow = 1;
  DrawList(console, list);

  EXPECT_EQ(screen().cell(1, 1).ch, '>');
  EXPECT_EQ(screen().cell(1, 1).attribute, Attr(143));
  EXPECT_EQ(screen().cell(2, 1).ch, 0xF9);
  EXPECT_EQ(screen().cell(2, 1).attribute, Attr(15));
  ExpectParked();

  // Hiding puts back the entry's own mark, so it must run while cursor and cursorRow still name
  // the old row. The sequence is hide, move both fields, then show.
  HideCursorMark(console, list);
  EXPECT_EQ(screen().cell(1, 1), (ScreenModel::Cell{' ', Attr(15)}));
  ExpectParked();

  list.cursor = std::next(list.head());
  list.cursorRow = 2;
  ShowCursorMark(console, list);
  EXPECT_EQ(screen().cell(2, 1), (ScreenModel::Cell{0xAF, Attr(143)}));
  EXPECT_EQ(screen().attribute(), Attr(15));
  ExpectParked();

  HideCursorMark(console, list);
  EXPECT_EQ(screen().cell(2, 1), (ScreenModel::Cell{0xF9, Attr(15)}));
}

// All 23 window rows are filled first, so any row below the fifth entry that DrawList failed to
// blank would still show the pattern.
TEST_F(ListViewTest, ShortListBlanksTheRowsBelowIt) {
  for (int row = 1; row <= 23; ++row) Scribble(row);
  for (int i = 1; i <= 5; ++i) list.append(TextOf("entry " + std::to_string(i)));
  list.top = list.head();
  list.cursor = std::next(list.head(), 2);
  list.cursorRow = 3;
  DrawList(console, list);
  for (int row = 1; row <= 5; ++row) {
    const char mark = row == 3 ? '>' : ' ';
    EXPECT_EQ(RowText(screen(), row, 1, 9), mark + std::string("entry ") + char('0' + row) + ' ');
  }
  for (int row = 6; row <= 23; ++row) EXPECT_TRUE(testing::RowIsBlank(screen(), row)) << row;
  EXPECT_EQ(RowText(screen(), 24, 1, 3), "PYX");
  ExpectParked();
}

// With top on entry 5, row 23 holds entry 5 + 22 = 27. Entries 28 to 30 exist but must not spill
// onto the title bar.
TEST_F(ListViewTest, FullWindowDrawsTwentyThreeEntriesFromTop) {
  for (int i = 1; i <= 30; ++i) list.append(TextOf("entry " + std::to_string(i)));
  list.top = std::next(list.head(), 4);
  list.cursor = std::next(list.top, 22);
  list.cursorRow = 23;
  DrawList(console, list);
  EXPECT_EQ(RowText(screen(), 1, 1, 9), " entry 5 ");
  EXPECT_EQ(RowText(screen(), 23, 1, 10), ">entry 27 ");
  EXPECT_EQ(RowText(screen(), 24, 1, 3), "PYX");
}

// cursorRow is left at its initial value here, and the mark is expected on row 1.
TEST_F(ListViewTest, RedrawScreenDrawsFrameAndList) {
  Scribble(25);
  list.append(TextOf("only"));
  list.cursor = list.top = list.head();
  RedrawScreen(console, list);
  EXPECT_EQ(RowText(screen(), 1, 1, 6), ">only ");
  EXPECT_EQ(RowText(screen(), 24, 1, 3), "PYX");
  EXPECT_TRUE(testing::RowIsBlank(screen(), 25));
  ExpectParked();
}

// Neither top nor cursor has been set to an entry, so drawing must cope with there being nothing
// to point at, and still clear old text and park the cursor.
TEST_F(ListViewTest, EmptyListLeavesTheWindowBlank) {
  Scribble(1);
  DrawList(console, list);
  EXPECT_TRUE(testing::RowIsBlank(screen(), 1));
  ExpectParked();
}

}  // namespace
}  // namespace pyx
