/*
 * Checks the help screen cell by cell, and that the keys it names lead to commands. ShowHelp draws
 * on the console and then waits for a key, so the fixture's keyboard copies the screen at that
 * moment, before the key it returns lets the list come back. The tests call ShowHelp first, make
 * sure a copy was taken, and then read rows, attributes and cursor from that copy. What the
 * console holds after the call is compared separately with a fresh drawing of the list. The last
 * test needs no screen and looks keys up in the command table.
 */
#include "commands/HelpCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/KeyTable.h"
#include "model/Context.h"
#include "platform/LinuxPlatform.h"
#include "screen/ListView.h"
#include "screen/LocalConsole.h"
#include "support/ScreenAssertions.h"
#include "support/ScriptedKeyboard.h"

namespace pyx {
namespace {

using testing::Attr;
using testing::AttributeRun;
using testing::AttributeRuns;
using testing::RowText;

// Keys from a script; the screen as it was when the first key was awaited is
// kept, which is the help screen.
class WatchingKeyboard final : public Keyboard {
 public:
  // The script is played by an inner ScriptedKeyboard, to which waitKey passes on; further keys
  // can be typed into it later through the public member.
  explicit WatchingKeyboard(std::string_view script) : keys(script) {}
  // Until this is called waitKey takes no copy, so it has to come before the ShowHelp whose screen
  // is wanted. The console is held by pointer and must outlive the waits.
  void watch(const LocalConsole& console) { console_ = &console; }

  Keystroke waitKey() override {
    // Copied before the key is returned, since the caller may redraw as soon as it has one. A
    // later wait leaves the first copy in place, so a second ShowHelp on the same keyboard does
    // not change it.
    if (!seen && console_ != nullptr) seen = console_->screen();
    return keys.waitKey();
  }

  std::optional<ScreenModel> seen;
  testing::ScriptedKeyboard keys;

 private:
  const LocalConsole* console_ = nullptr;
};

std::string Bars(std::size_t n) { return std::string(n, '\xCD'); }

// Two corners and two trailing spaces leave 76 columns for the middle. Row 2, for example, is 1
// bar, a 23-character title and 52 bars, which makes 76, and 80 in all.
std::string Frame(char left, std::string_view middle, char right) {
  return std::string(1, left) + std::string(middle) + right + "  ";
}

struct ExpectedRow {
  int row;
  std::string text;         // 80 columns
  // Zero is a marker and not an attribute to compare: it sends the row to the branch that expects
  // one run of 7 over the whole frame.
  std::uint8_t colour = 7;  // of the text between the bars; 0 for a frame row
};

std::vector<ExpectedRow> ExpectedRows() {
  const char tl = '\xC9', tr = '\xBB', ml = '\xCC', mr = '\xB9', bl = '\xC8', br = '\xBC';
  const auto content = [](std::string_view text) { return "\xBA" + std::string(text) + "\xBA  "; };
  return {
      {2, Frame(tl, Bars(1) + "[Navagate through list]" + Bars(52), tr), 0},
      {3, content("          7 : TopOfList       8 : LineUp             9 : PageUp             "),
       9},
      {4, content("          1 : BottomOfList    2 : LineDown           3 : PageDown           "),
       9},
      {5, Frame(ml, Bars(1) + "[Add, Edit and Rename]" + Bars(53), mr), 0},
      {6, content(" A : Adopt/Abandon         E : Edit Description        I : Insert Blank     "),
       10},
      {7, content(" R : Rename File           D : Change File Date       ^A : Adopt ALL        "),
       10},
      {8, Frame(ml, Bars(1) + "[Copy or Move between areas]" + Bars(47), mr), 0},
      {9, content(" C : Copy to New Area      M : Move to New Area                             "),
       11},
      {10, content(" $ : Mass Copy             # : Mass Move          <SP> : Toggle Tag         "),
       11},
      {11, Frame(ml, Bars(1) + "[Move or Remove entries in list]" + Bars(43), mr), 0},
      {12, content(" < : Push Record     > : Pop Record   K : Kill Entry      U : UnKill Entry  "),
       12},
      {13, content(" [ : Stack Prev      ] : Stack Next   { : Prev Kill       } : Next Kill     "),
       12},
      {14, content(" ; : Show Stack                       : : Show Kill                         "),
       12},
      {15, Frame(ml, Bars(1) + "[Sort list]" + Bars(64), mr), 0},
      {16, content(" F : Mark First   L : Mark Last   S : Sort by Name   T : Sort by Time       "),
       13},
      {17, Frame(ml, Bars(1) + "[Search for string]" + Bars(56), mr), 0},
      {18, content(" ^F : In File Name       ^D : In Description         ^B : In Both           "),
       14},
      {19, Frame(ml, Bars(1) + "[View]" + Bars(1) + "[Local screen only]" + Bars(49), mr), 0},
      {20, content(" ALT-V : View File   ALT-F : Force Archive View ALT-L : Force Text View     "),
       9},
      {21, Frame(ml, Bars(1) + "[Misc]" + Bars(44) + "[Local screen]" + Bars(11), mr), 0},
      {22, content(" N : New Area   W : Write List   ! : ReDraw Screen    ALT-S : Sysop Shell   "),
       10},
      {23, Frame(bl, Bars(76), br), 0},
  };
}

// A list scrolled and with its cursor off the top row, so that a return to some default position
// would show.
class HelpScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int n = 1; n <= 30; ++n) {
      FileEntry entry;
      entry.setDescription("entry " + std::to_string(n));
      entry.tagged = n == 6;
      list.append(entry);
    }
    // Top is entry 3 and the cursor entry 6, the tagged one. Row 4 counts from 1 at the top (3, 4,
    // 5, 6), so the three values must be changed together.
    list.top = std::next(list.head(), 2);
    list.cursor = std::next(list.top, 3);
    list.cursorRow = 4;
    RedrawScreen(console, list);
    keyboard.watch(console);
  }

  // Valid only once a key was awaited; the tests assert that seen is set before they call this, as
  // an empty optional must not be dereferenced.
  const ScreenModel& help() const { return *keyboard.seen; }

  // Members are built in the order declared: the console needs the keyboard, the context needs
  // platform and console, and list refers into the context.
  WatchingKeyboard keyboard{"x"};
  LocalConsole console{keyboard};
  LinuxPlatform platform{DriveMap{}};
  Context ctx{platform, console};
  FileList& list = ctx.list;
};

TEST_F(HelpScreenTest, BannerOnTheFirstRow) {
  ShowHelp(ctx);
  ASSERT_TRUE(keyboard.seen);
  std::string banner = "PYX 1.10.OS2.1 TOLVE Ent. - OS/2 file area and FILES.BBS manager";
  // Padded because RowText gives the full 80 columns, blanks included; the text itself ends at
  // column 64, where the first run must end too.
  banner.resize(80, ' ');
  EXPECT_EQ(RowText(help(), 1), banner);
  EXPECT_EQ(AttributeRuns(help(), 1).front(), (AttributeRun{1, 64, Attr(7)}));
}

TEST_F(HelpScreenTest, FrameAndContentRowsWithTheirColours) {
  ShowHelp(ctx);
  ASSERT_TRUE(keyboard.seen);
  for (const ExpectedRow& expected : ExpectedRows()) {
    SCOPED_TRACE("row " + std::to_string(expected.row));
    EXPECT_EQ(RowText(help(), expected.row), expected.text);
    const std::vector<AttributeRun> runs = AttributeRuns(help(), expected.row);
    if (expected.colour == 0) {
      // An assertion that stops the test, as front() on an empty vector is undefined; the size
      // check in the other branch guards runs[2] in the same way.
      ASSERT_FALSE(runs.empty());
      EXPECT_EQ(runs.front(), (AttributeRun{1, 78, Attr(7)}));
    } else {
      ASSERT_GE(runs.size(), 3u);
      EXPECT_EQ(runs[0], (AttributeRun{1, 1, Attr(7)}));
      // Columns 2 to 77 are the 76 between the bars; the bars at 1 and 78 keep attribute 7.
      EXPECT_EQ(runs[1], (AttributeRun{2, 77, Attr(expected.colour)}));
      EXPECT_EQ(runs[2].first, 78);
      EXPECT_EQ(runs[2].attribute, Attr(7));
    }
  }
}

TEST_F(HelpScreenTest, PromptAloneOnRow25AndRow24Empty) {
  ShowHelp(ctx);
  ASSERT_TRUE(keyboard.seen);
  EXPECT_TRUE(testing::RowIsBlank(help(), 24));
  // 26 blanks, 26 characters of prompt and 28 blanks make 80, which puts the prompt in columns 27
  // to 52, the range whose attributes are checked next.
  EXPECT_EQ(RowText(help(), 25),
            std::string(26, ' ') + "Press any key to continue!" + std::string(28, ' '));
  EXPECT_EQ(testing::RowAttributes(help(), 25, 27, 52), std::vector<std::uint8_t>(26, Attr(132)));
  EXPECT_EQ(help().cursorRow(), 1);
  EXPECT_EQ(help().cursorColumn(), 80);
}

TEST_F(HelpScreenTest, ReturnsToTheListUnchanged) {
  const EntryRef top = list.top;
  const EntryRef cursor = list.cursor;
  ShowHelp(ctx);
  EXPECT_EQ(list.top, top);
  EXPECT_EQ(list.cursor, cursor);
  EXPECT_EQ(list.cursorRow, 4);

  // A second console draws the same list from nothing; anything the help left behind on the first
  // would differ from it.
  testing::ScriptedKeyboard none;
  LocalConsole fresh(none);
  RedrawScreen(fresh, list);
  EXPECT_EQ(console.screen().toString(), fresh.screen().toString());
  EXPECT_TRUE(testing::DifferingCells(fresh.screen(), console.screen()).empty());
}

TEST_F(HelpScreenTest, ShowsTheSameWhateverListIsLoaded) {
  ShowHelp(ctx);
  const ScreenModel first = help();

  // The second context needs its own keyboard, since the fixture's already holds its copy and
  // would not take another.
  WatchingKeyboard keys{"x"};
  LocalConsole second(keys);
  Context otherCtx(platform, second);
  FileList& other = otherCtx.list;
  FileEntry entry;
  entry.status = EntryStatus::Orphan;
  entry.setName("X.ZIP");
  other.cursor = other.top = other.append(entry);
  RedrawScreen(second, other);
  keys.watch(second);
  ShowHelp(otherCtx);
  EXPECT_TRUE(testing::DifferingCells(first, *keys.seen).empty());
}

TEST_F(HelpScreenTest, ExtendedKeyIsConsumedWhole) {
  // Added behind the "x" of the fixture, so the script is x, Down, z. Were half of Down left
  // unread, ReadKey would return that half and not z.
  keyboard.keys.type("<down>z");
  ShowHelp(ctx);  // takes "x"
  ShowHelp(ctx);  // takes Down, both of its codes
  EXPECT_EQ(console.ReadKey(), 'z');
}

// The help names these keys for editing, moving, sorting and searching; each
// has a command behind it (whose own tests type the key).
TEST(HelpKeys, TheListCommandsTheHelpNamesAreBound) {
  std::vector<Keystroke> keys;
  for (const char key : std::string("AEI<>KU[]{};:FLST")) {
    keys.push_back(charKey(static_cast<std::uint8_t>(key)));
  }
  for (const char letter : std::string("ADFB")) keys.push_back(charKey(key::ctrl(letter)));
  for (const Keystroke key : keys) {
    // Looks the key up without running its command. A missing row ends the test at once, because
    // the checks after it dereference the pointer.
    const ListKey* row = findListKey(key);
    ASSERT_NE(row, nullptr) << keyLabel(key);
    EXPECT_FALSE(row->help.empty()) << keyLabel(key);
    EXPECT_NE(row->command, nullptr) << keyLabel(key) << " is named in the help but does nothing";
  }
}

}  // namespace
}  // namespace pyx
