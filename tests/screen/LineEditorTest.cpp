/*
 * Checks the one-line editor in two ways: through EditLine, with scripted keys and a console that
 * records what each key drew, and through LineEditor alone, for cursor and window arithmetic
 * without a screen. Positions count from 1. P is the cursor in the text and runs to one past its
 * end; O is how many characters are scrolled off to the left, so the cursor's column in the field
 * is P - O. The window holds 79 characters on an 80-column screen, which keeps the last column of
 * row 25 blank.
 */
#include "screen/EditLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/LineEditor.h"
#include "screen/LocalConsole.h"
#include "support/Quoted.h"
#include "support/ScreenAssertions.h"
#include "support/ScriptedKeyboard.h"
#include "text/Strings.h"

namespace pyx {
namespace {

using testing::Attr;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RowText;

// Draws into a local screen and keeps a log of every console call, with
// "key" where a key was read (ReadKey flushes before it waits), so that a test
// can see what one key drew.
class RecordingConsole final : public Console {
 public:
  explicit RecordingConsole(Keyboard& keyboard) : Console(keyboard), screen_(keyboard) {}

  void TextColor(std::uint8_t colour) override {
    log("TextColor(" + std::to_string(colour) + ")");
    screen_.TextColor(colour);
  }
  void TextBackground(std::uint8_t colour) override {
    log("TextBackground(" + std::to_string(colour) + ")");
    screen_.TextBackground(colour);
  }
  void ClrScr() override {
    log("ClrScr");
    screen_.ClrScr();
  }
  void ClrEol() override {
    log("ClrEol");
    screen_.ClrEol();
  }
  void GotoXY(int row, int column) override {
    log("GotoXY(" + std::to_string(row) + "," + std::to_string(column) + ")");
    screen_.GotoXY(row, column);
  }
  void PutText(std::string_view text) override {
    log("PutText(" + std::string(text) + ")");
    screen_.PutText(text);
  }
  void PutChar(char ch) override {
    log(std::string("PutChar(") + ch + ")");
    screen_.PutChar(ch);
  }
  void NewLine() override {
    log("NewLine");
    screen_.NewLine();
  }
  // Starts the list for the next key instead of drawing: list 0 holds what came before the first
  // key, list 1 what the first key drew, and so on. An extra flush in the editor would shift these
  // numbers.
  void flush() override { calls_.emplace_back(); }

  const ScreenModel& screen() const { return screen_.screen(); }
  // The calls made while handling the n-th key (counted from 1).
  const std::vector<std::string>& afterKey(std::size_t n) const { return calls_.at(n); }
  // Back to one empty list, so that numbering starts again at 0 and log() has a list to write to.
  void forget() { calls_.assign(1, {}); }

 private:
  void log(std::string call) { calls_.back().push_back(std::move(call)); }

  LocalConsole screen_;
  // The braces make one empty list, not a list holding the number 1; back() in log() needs it from
  // the start.
  std::vector<std::vector<std::string>> calls_{1};
};

class LineEditorTest : public ::testing::Test {
 protected:
  // Draws the initial text on row 25 as the callers do, then edits it with the
  // keys given (an Enter is added).
  std::string Edit(std::string_view initial, std::size_t maxLength, std::string_view keys,
                   int c = 0, std::uint8_t textColour = 15) {
    // c is the width of the prompt before the field, so the field starts at column c + 1 and shows
    // at most 79 - c characters: 51 from column 29 when c is 28. Column 80 is left alone.
    console.GotoXY(25, 1);
    console.TextColor(textColour);
    console.ClrEol();
    console.GotoXY(25, c + 1);
    console.PutText(initial.substr(0, static_cast<std::size_t>(79 - c)));
    console.forget();
    keyboard.type(keys);
    // EditLine ends on Enter, so each script needs one; after a quoted Enter, which ends it too,
    // this one stays unread.
    keyboard.type("<enter>");
    return EditLine(console, initial, maxLength, c, textColour);
  }

  const ScreenModel& screen() const { return console.screen(); }

  testing::ScriptedKeyboard keyboard;
  RecordingConsole console{keyboard};
};

struct EditCase {
  std::string label;
  std::string initial;
  // Limits what typing can add, not the text at the start: a longer initial text is kept until
  // keys shorten it.
  std::size_t maxLength;
  std::string keys;
  std::string text;      // the result
  // End, and a word move to the right that leaves the window, put the cursor on column 79: for 100
  // characters P is 101 and O is 101 - 79 = 22. Typing and single steps to the right scroll by
  // one, and only when the cursor would pass column 80, so 79 typed characters leave O at 0 and
  // the 80th makes it 1.
  std::size_t offset;    // O at the end: the window shows the text from O + 1
  std::size_t position;  // P at the end
  friend void PrintTo(const EditCase& c, std::ostream* out) { *out << c.label; }
};

class EditCaseTest : public LineEditorTest, public ::testing::WithParamInterface<EditCase> {};

// Whatever the keys did, the field shows the text from O + 1 and the cursor
// stands at P - O.
TEST_P(EditCaseTest, ResultWindowAndCursor) {
  const EditCase& c = GetParam();
  EXPECT_EQ(Edit(c.initial, c.maxLength, c.keys), c.text);
  std::string window = c.text.substr(std::min(c.offset, c.text.size()), 79);
  window.resize(80, ' ');
  EXPECT_EQ(RowText(screen(), 25), window);
  EXPECT_EQ(screen().cursorRow(), 25);
  EXPECT_EQ(screen().cursorColumn(), static_cast<int>(c.position - c.offset));
}

// The letters run through the alphabet, so a window that starts one character off shows different
// text; a window with O at 22 begins with W.
const std::string kHundred = [] {
  std::string s;
  for (int i = 0; i < 100; ++i) s += static_cast<char>('A' + i % 26);
  return s;
}();
const std::string k79 = std::string(79, 'a');

// In the scripts '\x04' is ^D, a step right, and '\x13' is ^S, a step left. After End on the
// hundred characters, 78 steps left bring P from 101 to 23, the first visible column with O at 22;
// Backspace then removes character 22, and both P and O drop by one. The \x01 in the last case is
// a literal of its own, because a hex escape would take the b and c behind it as further digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditCaseTest,
    ::testing::Values(
        EditCase{"EnterReturnsTheInitialText", "hello", 12, "", "hello", 0, 1},
        EditCase{"InitialLongerThanMaxLengthIsKept", "abcdefgh", 3, "", "abcdefgh", 0, 1},
        EditCase{"LongInitialCanBeShortened", "abcdefgh", 3, "<del><del>", "cdefgh", 0, 1},
        EditCase{"TypingStopsAtMaxLength", "", 12, "abcdefghijklm", "abcdefghijkl", 0, 13},
        EditCase{"OverWriteReplaces", "abc", 3, "xy", "xyc", 0, 3},
        EditCase{"OverWriteAtEndOfFullTextDrops", "abc", 3, "<end>x", "abc", 0, 4},
        EditCase{"OverWriteAppends", "abc", 5, "<end>xyz", "abcxy", 0, 6},
        EditCase{"InsertInTheMiddle", "abc", 5, "<ins><right>xy", "axybc", 0, 4},
        EditCase{"InsertWithFullTextDoesNothing", "abc", 3, "<ins><right>x", "abc", 0, 2},
        EditCase{"InsWithCtrlVTogglesBack", "abc", 5, "<ins><c-v>x", "xbc", 0, 2},
        EditCase{"HomeEndOnEmptyText", "", 12, "<end><c-r><home><c-w>", "", 0, 1},
        EditCase{"LeftRightOnEmptyText", "", 12, "<left><c-s><right><c-d>", "", 0, 1},
        EditCase{"RightStopsAfterTheEnd", "ab", 12, "<right><right><right><c-d>", "ab", 0, 3},
        EditCase{"LeftStopsAtTheStart", "ab", 12, "<right><left><left><c-s>", "ab", 0, 1},
        EditCase{"EndOfAHundredCharacters", kHundred, 141, "<end>", kHundred, 22, 101},
        EditCase{"EndOfA79CharacterTextScrollsByOne", k79, 141, "<end>", k79, 1, 80},
        EditCase{"EndOfA78CharacterTextDoesNotScroll", std::string(78, 'a'), 141, "<end>",
                 std::string(78, 'a'), 0, 79},
        EditCase{"HomeReturnsToTheStart", kHundred, 141, "<end><home>", kHundred, 0, 1},
        EditCase{"CtrlWAfterCtrlR", kHundred, 141, "<c-r><c-w>", kHundred, 0, 1},
        EditCase{"TypingThe80thCharacterScrolls", "", 141, k79 + "b", k79 + "b", 1, 81},
        EditCase{"InsertingThe80thCharacterScrolls", "", 141, "<ins>" + k79 + "b", k79 + "b", 1,
                 81},
        EditCase{"The79thCharacterDoesNotScroll", "", 141, k79, k79, 0, 80},
        EditCase{"RightPastColumn80Scrolls", kHundred, 141, std::string(80, '\x04'), kHundred, 1,
                 81},
        EditCase{"BackspaceOnFirstVisibleColumnScrollsLeft", kHundred, 141,
                 "<end>" + std::string(78, '\x13') + "<bs>",
                 kHundred.substr(0, 21) + kHundred.substr(22), 21, 22},
        EditCase{"LeftOnFirstVisibleColumnScrollsLeft", kHundred, 141,
                 "<end>" + std::string(79, '\x13'), kHundred, 21, 22},
        EditCase{"BackspaceAtStartDoesNothing", "abc", 12, "<bs><c-h>", "abc", 0, 1},
        EditCase{"BackspaceDeletesBeforeTheCursor", "abc", 12, "<end><bs>", "ab", 0, 3},
        EditCase{"DelDeletesUnderTheCursor", "abc", 12, "<right><del><c-g>", "a", 0, 2},
        EditCase{"DelAfterTheEndDoesNothing", "abc", 12, "<end><del>", "abc", 0, 4},
        EditCase{"UpperCase", "Hello World 1", 20, "<c-u>", "HELLO WORLD 1", 0, 1},
        EditCase{"LowerCase", "Hello WORLD", 20, "<c-l>", "hello world", 0, 1},
        EditCase{"CapitalizeFirst", "hELLO WORLD", 20, "<c-c>", "Hello world", 0, 1},
        EditCase{"UpperCaseInAScrolledWindow", LowerCase(kHundred), 141, "<end><c-u>", kHundred, 22,
                 101},
        EditCase{"WordRightScrollsToKeepTheCursorIn", std::string(85, 'a') + " bcd", 141, "<c-f>",
                 std::string(85, 'a') + " bcd", 8, 87},
        EditCase{"WordLeft", "one two  three", 20, "<end><c-a><c-a>", "one two  three", 0, 5},
        EditCase{"WordLeftScrollsBackToTheWord", kHundred, 141, "<end><c-a>", kHundred, 0, 1},
        EditCase{"WordRight", "one two  three", 20, "<c-f><c-f>", "one two  three", 0, 10},
        EditCase{"IgnoredKeys", "abc", 12, "<up><down><pgup><pgdn><tab><esc><0,59><127><200><c-z>",
                 "abc", 0, 1},
        // The control keys the editor has no use for, the bytes past 126, and
        // extended keys other than the six it knows.
        EditCase{"OtherControlAndExtendedKeysAreIgnored", "abc", 12,
                 "<c-b><c-e><c-j><c-k><c-n><c-o><c-p><c-t><c-x><c-y><28><29><30><31><128><255>"
                 "<a-v><0,0>",
                 "abc", 0, 1},
        EditCase{"TypingAfterIgnoredKeys", "abc", 12, "<esc>x<tab>y", "xyc", 0, 3},
        EditCase{"BlankAndTildeAreTyped", "abc", 12, "<space>~", " ~c", 0, 3},
        EditCase{"QuotedCtrlAGoesIntoTheText", "abc", 12, "<c-q><c-a>",
                 "\x01"
                 "bc",
                 0, 2}),
    [](const ::testing::TestParamInfo<EditCase>& param) { return param.param.label; });

struct WordCase {
  std::string text;
  std::size_t from;
  std::uint8_t key;  // ^A or ^F
  std::size_t to;
  friend void PrintTo(const WordCase& c, std::ostream* out) {
    *out << (c.key == key::ctrl('a') ? "^A" : "^F") << " from " << c.from << " in "
         << testing::quoted(c.text) << " to " << c.to;
  }
};

class WordMoveTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(WordMoveTest, LandsOnAWordStart) {
  const WordCase& c = GetParam();
  LineEditor editor(c.text, 141);
  // The cursor starts at 1, so from - 1 steps to the right bring it to from. The assertion after
  // the loop catches a from beyond one past the end, where the steps stop short.
  for (std::size_t p = 1; p < c.from; ++p) editor.press(key::ctrl('d'));
  ASSERT_EQ(editor.position(), c.from);
  editor.press(c.key);
  EXPECT_EQ(editor.position(), c.to);
}

constexpr std::uint8_t kWordLeft = key::ctrl('a');
constexpr std::uint8_t kWordRight = key::ctrl('f');
const std::string kWords = "one two  three";  // "three" starts at 10

// Blanks part words, but a tab or a dot does not: in the text that has both, ^A from 6 goes to 1.
// From inside a word or the blanks after it ^A goes to that word's start, and from a word's start
// to the word before. ^F goes to the next start, and from the last word to one after the end, 15
// for the 14 characters of kWords.
INSTANTIATE_TEST_SUITE_P(
    Words, WordMoveTest,
    ::testing::Values(WordCase{kWords, 15, kWordLeft, 10}, WordCase{kWords, 10, kWordLeft, 5},
                      WordCase{kWords, 12, kWordLeft, 10}, WordCase{kWords, 9, kWordLeft, 5},
                      WordCase{kWords, 6, kWordLeft, 5}, WordCase{kWords, 5, kWordLeft, 1},
                      WordCase{kWords, 2, kWordLeft, 1}, WordCase{kWords, 1, kWordLeft, 1},
                      WordCase{"a", 2, kWordLeft, 1}, WordCase{"", 1, kWordLeft, 1},
                      WordCase{"  ab", 5, kWordLeft, 3}, WordCase{"x\ty.z w", 8, kWordLeft, 7},
                      WordCase{"x\ty.z w", 6, kWordLeft, 1}, WordCase{kWords, 1, kWordRight, 5},
                      WordCase{kWords, 5, kWordRight, 10}, WordCase{kWords, 8, kWordRight, 10},
                      WordCase{kWords, 10, kWordRight, 15}, WordCase{kWords, 15, kWordRight, 15},
                      WordCase{"", 1, kWordRight, 1}, WordCase{"x\ty.z w", 1, kWordRight, 7}));

TEST_F(LineEditorTest, CursorStartsAtTheFieldBeforeAnyKey) {
  keyboard.type("<enter>");
  // EditLine puts the cursor at column c + 1 = 29 and draws nothing else, so the caller must have
  // the initial text on the row already.
  EditLine(console, "abc", 12, 28, 15);
  EXPECT_THAT(console.afterKey(0), ElementsAre("GotoXY(25,29)"));
}

TEST_F(LineEditorTest, OverWriteTypingDrawsOnlyTheTypedCharacter) {
  Edit("abc", 12, "xy");
  EXPECT_THAT(console.afterKey(1), ElementsAre("GotoXY(25,1)", "PutChar(x)", "GotoXY(25,2)"));
  EXPECT_THAT(console.afterKey(2), ElementsAre("GotoXY(25,2)", "PutChar(y)", "GotoXY(25,3)"));
  EXPECT_THAT(console.afterKey(3), IsEmpty());  // Enter
}

TEST_F(LineEditorTest, The80thCharacterIsNotDrawnBeforeTheWindowMoves) {
  Edit("", 141, k79 + "b");
  // Key 80 is the b. The first GotoXY takes the cursor to column 80; instead of a character there,
  // the window moves by one and is drawn again as 78 a's and the b, in columns 1 to 79.
  EXPECT_THAT(console.afterKey(80),
              ElementsAre("GotoXY(25,80)", "GotoXY(25,1)", "ClrEol",
                          "PutText(" + std::string(78, 'a') + "b)", "GotoXY(25,80)"));
  EXPECT_EQ(screen().cell(25, 80).ch, ' ');
}

TEST_F(LineEditorTest, DroppedCharacterDrawsNothing) {
  // Key 2 is an x after the end of a full text, key 4 a y inserted into it; both are dropped, the
  // first in OverWrite and the second in Insert.
  Edit("abc", 3, "<end>x<ins>y");
  EXPECT_THAT(console.afterKey(2), IsEmpty());
  EXPECT_THAT(console.afterKey(4), IsEmpty());
}

TEST_F(LineEditorTest, IgnoredKeysDrawNothing) {
  Edit("abc", 12, "<up><tab><esc>");
  for (std::size_t key = 1; key <= 3; ++key) EXPECT_THAT(console.afterKey(key), IsEmpty());
}

TEST_F(LineEditorTest, InsertRedrawsTheWindow) {
  Edit("abc", 12, "<ins>x", 10);
  EXPECT_THAT(console.afterKey(2),
              ElementsAre("GotoXY(25,11)", "ClrEol", "PutText(xabc)", "GotoXY(25,12)"));
}

struct ModeCase {
  std::string keys;
  std::string name;
  std::uint8_t textColour;
  friend void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.keys << " shows " << c.name << ", text colour " << int{c.textColour};
  }
};

class ModeNameTest : public LineEditorTest, public ::testing::WithParamInterface<ModeCase> {};

// The bar shows the mode black on cyan; typing goes on in the text colour on
// black.
TEST_P(ModeNameTest, ShowsTheNameThenTheTextColour) {
  Edit("abc", 12, GetParam().keys, 0, GetParam().textColour);
  EXPECT_EQ(RowText(screen(), 24, 1, 9), GetParam().name);
  EXPECT_EQ(testing::RowAttributes(screen(), 24, 1, 9), std::vector<std::uint8_t>(9, Attr(0, 3)));
  EXPECT_EQ(screen().attribute(), Attr(GetParam().textColour));
  EXPECT_EQ(screen().cursorRow(), 25);
}

// After a quoted character the bar goes back to the mode that was on before: OverWrite in the
// fifth case, Insert in the sixth.
INSTANTIATE_TEST_SUITE_P(Modes, ModeNameTest,
                         ::testing::Values(ModeCase{"<ins>", "Insert   ", 3},
                                           ModeCase{"<c-v>", "Insert   ", 15},
                                           ModeCase{"<ins><ins>", "OverWrite", 3},
                                           ModeCase{"<c-v><c-v>", "OverWrite", 15},
                                           ModeCase{"<c-q>x", "OverWrite", 3},
                                           ModeCase{"<ins><c-q>x", "Insert   ", 15}));

TEST_F(LineEditorTest, ModeChangeSequence) {
  Edit("abc", 12, "<ins>", 0, 3);
  // The bar is written on row 24, so the cursor has to return to the field as the last step. The
  // colours pass through white on black before the text colour is set.
  EXPECT_THAT(console.afterKey(1),
              ElementsAre("GotoXY(24,1)", "TextColor(0)", "TextBackground(3)", "PutText(Insert   )",
                          "TextColor(15)", "TextBackground(0)", "TextColor(3)", "GotoXY(25,1)"));
}

TEST_F(LineEditorTest, WhiteTextColourIsNotSetTwice) {
  Edit("abc", 12, "<c-v>", 0, 15);
  EXPECT_THAT(console.afterKey(1),
              ElementsAre("GotoXY(24,1)", "TextColor(0)", "TextBackground(3)", "PutText(Insert   )",
                          "TextColor(15)", "TextBackground(0)", "GotoXY(25,1)"));
}

TEST_F(LineEditorTest, QuotingShowsItsNameWhileWaiting) {
  Edit("abc", 12, "<c-q>z", 0, 3);
  // No GotoXY back to row 25 here: the cursor stays behind the name on the bar until the quoted
  // key comes, and only then does it return.
  EXPECT_THAT(console.afterKey(1),
              ElementsAre("GotoXY(24,1)", "TextColor(0)", "TextBackground(3)", "PutText(Quoting  )",
                          "TextColor(15)", "TextBackground(0)", "TextColor(3)"));
  EXPECT_THAT(console.afterKey(2),
              ElementsAre("GotoXY(24,1)", "TextColor(0)", "TextBackground(3)", "PutText(OverWrite)",
                          "TextColor(15)", "TextBackground(0)", "TextColor(3)", "GotoXY(25,1)",
                          "PutChar(z)", "GotoXY(25,2)"));
}

TEST_F(LineEditorTest, QuotedEnterStoresACarriageReturnAndEnds) {
  // Typed directly rather than through Edit(), whose added Enter would upset the count of keys
  // left. The quoted Enter overwrites the a and still ends the edit, so the four letters of "more"
  // stay unread.
  keyboard.type("<c-q><enter>more");
  EXPECT_EQ(EditLine(console, "ab", 12, 0, 15), "\rb");
  EXPECT_EQ(keyboard.left(), 4u);
}

// Quoting covers one byte, the 0; the scan code that follows is then an ordinary character. The
// expected string is given with its length because of the NUL.
TEST_F(LineEditorTest, QuotedExtendedKeyStoresNulThenItsScanCode) {
  // Up is 0 then 72, which is "H".
  EXPECT_EQ(Edit("", 12, "<c-q><up>"), std::string("\0H", 2));
}

TEST_F(LineEditorTest, QuotedHomeScanCodeIsTypedNotObeyed) {
  // Home's scan code 71 arrives as "G", not as the Home key.
  EXPECT_EQ(Edit("abc", 12, "<end><c-q><home>"), std::string("abc\0G", 5));
}

TEST_F(LineEditorTest, QuotedCharacterIntoAFullTextStillReturnsTheCursor) {
  EXPECT_EQ(Edit("abc", 3, "<end><c-q>x"), "abc");
  // Nothing is drawn for the dropped character, yet showing the quoting name had moved the cursor
  // to row 24, so it must be brought back.
  EXPECT_EQ(screen().cursorRow(), 25);
  EXPECT_EQ(screen().cursorColumn(), 4);
}

TEST_F(LineEditorTest, ControlCharactersShowAsBlanksAndKeepTheRow) {
  console.GotoXY(1, 1);
  console.PutText("row one");
  const std::string result = Edit("abcdef", 20, "<ins><c-q><enter>");
  EXPECT_EQ(result, "\rabcdef");
  EXPECT_EQ(RowText(screen(), 25, 1, 8), " abcdef ");
  EXPECT_EQ(RowText(screen(), 1, 1, 7), "row one");
  EXPECT_EQ(screen().cursorColumn(), 2);
}

TEST_F(LineEditorTest, NulAndHighBytesAreShownAsTheyAre) {
  EXPECT_EQ(Edit("", 20, "<ins><c-q><up><c-q>\xFF<c-q><c-g>"), std::string("\0H\xFF\a", 4));
  // NUL and 255 go to the screen as they are, while the ^G at the end shows as a blank; the next
  // check makes sure that it did not ring the bell.
  EXPECT_EQ(RowText(screen(), 25, 1, 5), std::string("\0H\xFF  ", 5));
  EXPECT_EQ(screen().bells(), 0u);
}

TEST_F(LineEditorTest, LongWindowNeverReachesColumn80OfRow25) {
  console.GotoXY(1, 1);
  console.PutText("row one");
  Edit(kHundred, 141, "<end><home><c-u><ins>x");
  EXPECT_EQ(RowText(screen(), 1, 1, 7), "row one");
  EXPECT_EQ(screen().cell(25, 80).ch, ' ');
}

TEST_F(LineEditorTest, FieldAfterAPromptIsCutBeforeColumn80) {
  console.GotoXY(1, 1);
  console.PutText("row one");
  EXPECT_EQ(Edit(kHundred, 12, "<end>", 28), kHundred);
  EXPECT_EQ(RowText(screen(), 1, 1, 7), "row one");
  EXPECT_EQ(screen().cell(25, 80).ch, ' ');
}

TEST_F(LineEditorTest, EveryEditStartsInOverWrite) {
  Edit("abc", 12, "<ins>");
  // Insert carried over from the edit before would give xabc; the console is the same one, so the
  // mode must belong to a single edit.
  EXPECT_EQ(Edit("abc", 12, "x"), "xbc");
}

// On a row wider than 80 columns the window is as wide as the row less one
// column; the text's limits stay as they are.
TEST(LineEditorWidthTest, TheWindowIsTheRowLessOneColumn) {
  const std::string hundred(100, 'd');
  LineEditor narrow(hundred, 141);
  narrow.press(key::ctrl('r'));
  EXPECT_EQ(narrow.offset(), 22u) << "End on 80 columns";
  LineEditor wide(hundred, 141, 119);
  wide.press(key::ctrl('r'));
  EXPECT_EQ(wide.offset(), 0u) << "End on 120 columns: the whole text in the window";
  EXPECT_EQ(wide.cursorOffset(), 101u);
  EXPECT_EQ(wide.window(), hundred);

  LineEditor typing("", 141, 119);
  for (int i = 0; i < 119; ++i) typing.press('a');
  EXPECT_EQ(typing.offset(), 0u);
  typing.press('a');  // the 120th character moves the window by one
  EXPECT_EQ(typing.offset(), 1u);
  for (int i = 0; i < 30; ++i) typing.press('a');
  EXPECT_EQ(typing.text().size(), 141u) << "a description still takes 141 characters";
}

TEST(LineEditorWidthTest, ANewWidthKeepsTheCursorInTheWindow) {
  LineEditor editor(std::string(200, 'x'), 255);
  editor.press(key::ctrl('r'));
  ASSERT_EQ(editor.offset(), 122u);
  // P is 201. The old O of 122 would still show the cursor, but 201 - 119 = 82 fills the wider
  // window with text.
  editor.setWindowWidth(119);
  EXPECT_EQ(editor.offset(), 82u) << "wider: as much before the cursor as End shows";
  EXPECT_EQ(editor.cursorOffset(), 119u);
  // With O left at 82 the cursor would stand at 119, outside the narrower window; O moves only as
  // far as needed, to 121.
  editor.setWindowWidth(79);
  EXPECT_EQ(editor.cursorOffset(), 80u) << "narrower: the cursor just after the window";
  editor.press(key::ctrl('w'));
  editor.setWindowWidth(199);
  EXPECT_EQ(editor.offset(), 0u);
  EXPECT_EQ(editor.position(), 1u);
}

TEST(EditorTextColourTest, WhiteForTextLinesAndNoListCyanForFiles) {
  FileList list;
  EXPECT_EQ(editorTextColour(list), 15);
  FileEntry text;
  list.append(text);
  FileEntry file;
  // An entry with this status and a name counts as a file, while the default entry appended before
  // it is a text line.
  file.status = EntryStatus::Offline;
  file.setName("A.ZIP");
  list.append(file);
  list.cursor = list.head();
  EXPECT_EQ(editorTextColour(list), 15);
  list.cursor = std::next(list.head());
  EXPECT_EQ(editorTextColour(list), 3);
}

}  // namespace
}  // namespace pyx
