/*
 * Draws text, colours and cursor moves through a LocalConsole and checks what its screen model
 * then holds. The fixture gives each test a fresh console, so a test starts from the blank 25 x 80
 * screen, and rows and columns count from 1. Cells, cursor, attribute and bell count are read back
 * through screen(). A second fixture fills the screen first and then changes its size, to check
 * which rows and colours survive and where the cursor lands.
 */
#include "screen/ScreenModel.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/LocalConsole.h"
#include "support/ScriptedKeyboard.h"

namespace pyx {
namespace {

// Draws through the local console, as the program does, and reads the model.
class ScreenModelTest : public ::testing::Test {
 protected:
  const ScreenModel& screen() const { return console.screen(); }
  // Trailing blanks are cut, so a row compares equal whether its end was written with blanks or
  // left untouched. On an all-blank row find_last_not_of gives npos, adding 1 wraps to 0, and the
  // whole text is erased to "".
  std::string row(int r) const {
    std::string text = screen().rowText(r);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  testing::ScriptedKeyboard keyboard;
  // Declared after the keyboard because its initialiser uses it; members are built in order of
  // declaration.
  LocalConsole console{keyboard};
};

TEST_F(ScreenModelTest, StartsBlankInLightGreyOnBlackAtTheTopLeft) {
  EXPECT_EQ(screen().cursorRow(), 1);
  EXPECT_EQ(screen().cursorColumn(), 1);
  EXPECT_EQ(screen().cell(13, 40), (ScreenModel::Cell{' ', 0x07}));
  EXPECT_EQ(screen().attribute(), 0x07);
}

TEST_F(ScreenModelTest, WrapsAfterColumn80) {
  console.GotoXY(3, 79);
  // From column 79, a and b fill columns 79 and 80, c lands on (4, 1), and the cursor ends one
  // past it in column 2.
  console.PutText("abc");
  EXPECT_EQ(screen().cell(3, 79).ch, 'a');
  EXPECT_EQ(screen().cell(3, 80).ch, 'b');
  EXPECT_EQ(screen().cell(4, 1).ch, 'c');
  EXPECT_EQ(screen().cursorRow(), 4);
  EXPECT_EQ(screen().cursorColumn(), 2);
}

TEST_F(ScreenModelTest, WritingColumn80OfRow25ScrollsInTheCurrentAttribute) {
  console.GotoXY(1, 1);
  console.PutText("first");
  console.GotoXY(2, 1);
  console.PutText("second");
  console.TextColor(14);
  console.TextBackground(1);
  console.GotoXY(25, 80);
  // Filling the last cell scrolls at once, not at the next character: "first" is lost, z moves up
  // to row 24, and the new bottom row is blank in 0x1E, which is background 1 times 16 plus colour
  // 14.
  console.PutChar('z');
  EXPECT_EQ(row(1), "second");
  EXPECT_EQ(screen().cell(24, 80), (ScreenModel::Cell{'z', 0x1E}));
  EXPECT_EQ(row(25), "");
  EXPECT_EQ(screen().cell(25, 1).attribute, 0x1E);
  EXPECT_EQ(screen().cursorRow(), 25);
  EXPECT_EQ(screen().cursorColumn(), 1);
}

TEST_F(ScreenModelTest, LineFeedGoesToColumn1OfTheNextRowAndScrollsAtRow25) {
  console.GotoXY(10, 30);
  console.PutChar('\n');
  EXPECT_EQ(screen().cursorRow(), 11);
  EXPECT_EQ(screen().cursorColumn(), 1);
  console.GotoXY(1, 1);
  console.PutText("top");
  console.GotoXY(25, 5);
  console.PutText("bottom\n");
  EXPECT_EQ(row(1), "");
  // The text began in column 5, hence the four leading blanks, and the line feed moved it up from
  // row 25.
  EXPECT_EQ(row(24), "    bottom");
  EXPECT_EQ(screen().cursorRow(), 25);
}

TEST_F(ScreenModelTest, NewLineIsCarriageReturnAndLineFeed) {
  console.GotoXY(5, 40);
  console.NewLine();
  EXPECT_EQ(screen().cursorRow(), 6);
  EXPECT_EQ(screen().cursorColumn(), 1);
}

TEST_F(ScreenModelTest, ControlCharacters) {
  console.GotoXY(7, 1);
  // Step by step: abc, back one, X over c gives abX; after CR, Y replaces a, the tab blanks
  // columns 2 to 5, and Z lands in column 6.
  console.PutText("\babc\bX\rY\tZ");
  // BS in column 1 does nothing, BS moves left, CR goes to column 1, TAB is
  // four blanks.
  EXPECT_EQ(row(7), "Y    Z");
  console.GotoXY(8, 1);
  console.PutText("abcdefg");
  console.GotoXY(8, 3);
  // The tab overwrites instead of skipping: c to f in columns 3 to 6 become blanks, and g in
  // column 7 stays.
  console.PutText("\t");
  EXPECT_EQ(row(8), "ab    g");
}

TEST_F(ScreenModelTest, BellIsCountedAndNotShown) {
  console.GotoXY(2, 1);
  console.PutText("a\a\ab");
  EXPECT_EQ(screen().bells(), 2u);
  EXPECT_EQ(row(2), "ab");
}

TEST_F(ScreenModelTest, Attributes) {
  console.TextBackground(3);
  console.TextColor(0);
  console.PutChar('a');
  EXPECT_EQ(screen().cell(1, 1).attribute, 0x30);
  console.TextColor(143);  // blinking white on the unchanged background
  console.PutChar('b');
  // 143 is 128 + 15: the blink bit 0x80, colour 0x0F and the kept background 0x30 add up to 0xBF.
  EXPECT_EQ(screen().cell(1, 2).attribute, 0xBF);
  console.TextBackground(0);  // clears the blink
  console.PutChar('c');
  EXPECT_EQ(screen().cell(1, 3).attribute, 0x0F);
  console.TextBackground(12);  // only the low three bits count
  // 12 & 7 is 4, so the background nibble is 4 and the colour stays 15.
  EXPECT_EQ(screen().attribute(), 0x4F);
}

TEST_F(ScreenModelTest, ClearsTakeTheCurrentAttribute) {
  console.PutText("abcdef");
  console.TextColor(2);
  console.TextBackground(4);
  console.GotoXY(1, 3);
  // Clears from the cursor's own column on, so c in column 3 goes too, while a and b keep their
  // old attribute. The cursor stays put, unlike after ClrScr.
  console.ClrEol();
  EXPECT_EQ(row(1), "ab");
  EXPECT_EQ(screen().cell(1, 2).attribute, 0x07);
  EXPECT_EQ(screen().cell(1, 3).attribute, 0x42);
  EXPECT_EQ(screen().cell(1, 80).attribute, 0x42);
  EXPECT_EQ(screen().cursorColumn(), 3);
  console.GotoXY(9, 9);
  console.ClrScr();
  EXPECT_EQ(screen().cell(25, 80).attribute, 0x42);
  EXPECT_EQ(screen().cursorRow(), 1);
  EXPECT_EQ(screen().cursorColumn(), 1);
}

TEST_F(ScreenModelTest, GotoOutsideTheScreenIsIgnored) {
  console.GotoXY(12, 33);
  // A bad position is dropped whole, not clamped or half applied: {300, 5} has a valid column, yet
  // the column stays 33.
  for (const auto& [r, c] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-1, -1}, {300, 5}}) {
    console.GotoXY(r, c);
    EXPECT_EQ(screen().cursorRow(), 12);
    EXPECT_EQ(screen().cursorColumn(), 33);
  }
  console.GotoXY(25, 80);
  EXPECT_EQ(screen().cursorRow(), 25);
  EXPECT_EQ(screen().cursorColumn(), 80);
}

TEST_F(ScreenModelTest, StoresNulAndEveryOtherCp437Byte) {
  // Every byte but the five control characters is a character of its own.
  int r = 1;
  int c = 1;
  for (int byte = 0; byte < 256; ++byte) {
    if (byte == 7 || byte == 8 || byte == 9 || byte == 10 || byte == 13) continue;
    // Placing the cursor for each byte keeps the check independent of wrapping. The 251 bytes fill
    // three rows and 11 columns of the fourth, so nothing scrolls.
    console.GotoXY(r, c);
    console.PutChar(static_cast<char>(byte));
    // The cell must give back 128 to 255 as such, even where char is signed and the cast made them
    // negative.
    EXPECT_EQ(screen().cell(r, c).ch, byte) << "byte " << byte;
    if (++c > 80) {
      c = 1;
      ++r;
    }
  }
}

// --- another size ----------------------------------------------------------

// A screen of 25 rows and 80 columns, each row's text its number, the bar
// (row 24) cyan to its end, the bottom row (25) holding the path.
class ResizedModelTest : public ScreenModelTest {
 protected:
  ResizedModelTest() {
    for (int r = 1; r <= 23; ++r) {
      console.GotoXY(r, 1);
      console.PutText("row " + std::to_string(r));
    }
    console.GotoXY(24, 1);
    console.TextColor(0);
    console.TextBackground(3);
    // Clearing before the text is written colours the bar to column 80; the text then covers only
    // its start.
    console.ClrEol();
    console.PutText(" Number of files =   3");
    console.TextColor(15);
    console.TextBackground(0);
    console.GotoXY(25, 1);
    console.ClrEol();
    // One character short of the row, since writing column 80 of row 25 would scroll everything
    // up.
    console.PutText(std::string(79, 'p'));
  }
};

TEST_F(ResizedModelTest, LargerKeepsTheWindowAtTheTopAndTheLastTwoRowsAtTheBottom) {
  console.GotoXY(25, 12);
  console.TextColor(14);
  console.resize({40, 120});
  EXPECT_EQ(screen().rows(), 40);
  EXPECT_EQ(screen().columns(), 120);
  for (int r = 1; r <= 23; ++r) EXPECT_EQ(row(r), "row " + std::to_string(r));
  for (int r = 24; r <= 38; ++r) EXPECT_EQ(row(r), "") << r;
  EXPECT_EQ(row(39), " Number of files =   3");
  EXPECT_EQ(row(40), std::string(79, 'p'));
  // The bar continues in its colours to the new edge; the window's new rows
  // and the bottom row's new columns stay black.
  EXPECT_EQ(screen().cell(39, 120).attribute, 0x30);
  // New cells ignore the current attribute 0x0E: window rows get 0x07, while the bar and the
  // bottom row carry on in their own colours.
  EXPECT_EQ(screen().cell(30, 120).attribute, 0x07);
  EXPECT_EQ(screen().cell(40, 119).attribute, 0x0F);
  // The cursor moves with its row; the colours stay as they were.
  EXPECT_EQ(screen().cursorRow(), 40);
  EXPECT_EQ(screen().cursorColumn(), 12);
  EXPECT_EQ(screen().attribute(), 0x0E);
}

TEST_F(ResizedModelTest, SmallerDropsWhatNoLongerFitsAndKeepsTheBottomRowsLastColumnBlank) {
  console.resize({40, 120});
  console.GotoXY(40, 1);
  console.PutText(std::string(119, 'q'));
  console.GotoXY(30, 100);
  // Outside the smaller screen both ways: row 30 is below its 23 window rows, and the columns lie
  // beyond 80.
  console.PutText("gone");
  console.GotoXY(38, 7);
  console.resize({25, 80});
  EXPECT_EQ(row(23), "row 23");
  EXPECT_EQ(row(24), " Number of files =   3");
  // Of the 119 characters 80 would fit, but only 79 are kept.
  EXPECT_EQ(row(25), std::string(79, 'q')) << "column 80 of the bottom row is never written";
  EXPECT_EQ(screen().toString().find("gone"), std::string::npos);
  EXPECT_EQ(screen().cursorRow(), 23) << "a window row the window no longer has: its last";
  EXPECT_EQ(screen().cursorColumn(), 7);
  // Back and forth gives the screen it started with.
  console.resize({60, 200});
  console.resize({25, 80});
  EXPECT_EQ(row(25), std::string(79, 'q'));
  EXPECT_EQ(row(1), "row 1");
}

TEST_F(ResizedModelTest, TheWritingRulesFollowTheNewSize) {
  console.resize({30, 100});
  console.GotoXY(3, 99);
  console.PutText("abc");
  EXPECT_EQ(screen().cell(3, 100).ch, 'b');
  EXPECT_EQ(screen().cell(4, 1).ch, 'c');
  console.GotoXY(31, 1);  // outside: ignored
  EXPECT_EQ(screen().cursorRow(), 4);
  console.GotoXY(30, 100);
  console.PutChar('z');
  // The scroll moves all 30 rows, the bottom two included, so z goes from row 30 to row 29 and
  // "row 2" comes to the top.
  EXPECT_EQ(screen().cell(29, 100).ch, 'z') << "the last cell scrolls the screen";
  EXPECT_EQ(row(1), "row 2");
}

}  // namespace
}  // namespace pyx
