// The local screen resized while PYX waits for a key: each screen shown then is
// drawn again at the new size at once, the list with its cursor entry in sight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/CommandLoop.h"
#include "platform/ProcessExit.h"
#include "screen/Banner.h"
#include "screen/Layout.h"
#include "screen/ListView.h"
#include "support/CommandFixture.h"
#include "support/ScreenAssertions.h"

namespace pyx {
namespace {

using testing::Attr;
using testing::TrimmedRow;

constexpr Layout kLarge{40, 120};

std::vector<std::string> numberedFiles(int count) {
  std::vector<std::string> rows;
  for (int n = 1; n <= count; ++n) {
    rows.push_back("P|F" + std::to_string(1000 + n) + ".ZIP|" + std::to_string(n) +
                   "|the description of file number " + std::to_string(n) + ", as long as " +
                   std::string(80, '.') + " it goes");
  }
  return rows;
}

// The list screen the command loop shows between keys, drawn afresh on a
// screen of `size` with the cursor at `place`.
ScreenModel freshListScreen(const Layout& size, const std::vector<std::string>& rows,
                            CursorPlace place) {
  testing::FaultPlatform platform;
  platform.setFreeSpace(std::int64_t{64} << 20);
  testing::RecordingKeyboard keyboard;
  LocalConsole console(keyboard, nullptr, size);
  Context ctx(platform, console);
  ctx.list.areaPath = "C:\\AREA\\";
  for (const std::string& row : rows) ctx.list.count(*ctx.list.append(testing::entryFrom(row)));
  DrawFrame(console);
  ShowListAt(console, ctx.list, place);
  try {
    CommandLoop(ctx);
  } catch (const InputEnded&) {
  }
  return console.screen();
}

class ResizeTest : public testing::CommandFixture {
 protected:
  // The screen looks as `expected` does, its cursor where that one's is.
  static void expectLooksLike(const ScreenModel& shown, const ScreenModel& expected) {
    EXPECT_TRUE(testing::DifferingLook(shown, expected).empty())
        << shown.toString() << "instead of\n"
        << expected.toString();
    EXPECT_EQ(shown.cursorRow(), expected.cursorRow());
    EXPECT_EQ(shown.cursorColumn(), expected.cursorColumn());
  }

  const std::vector<std::string> rows = numberedFiles(100);
};

TEST_F(ResizeTest, TheListIsDrawnAtTheNewSizeAndBackAtOnce) {
  setList(rows);
  keyboard.resizeAt(6, kLarge);
  run("322222");  // a page down, then five rows down: entry 28 on row 6
  ASSERT_EQ(cursorPlace(ctx.list).index, 27u);
  ASSERT_EQ(ctx.list.cursorRow, 6);
  expectLooksLike(console.screen(), freshListScreen(kLarge, rows, {27, 6}));
  keyboard.resizeAt(0, kStandardLayout);
  run("");
  expectLooksLike(console.screen(), freshListScreen(kStandardLayout, rows, {27, 6}));
  EXPECT_EQ(consistency(), "");
}

TEST_F(ResizeTest, AShorterWindowKeepsTheCursorEntryOnItsLastRow) {
  console.resize(kLarge);
  setList(rows);
  keyboard.resizeAt(30, kStandardLayout);
  run(std::string(30, '2'));  // entry 31, on row 31 of 38
  EXPECT_EQ(ctx.list.cursor->name(), "F1031.ZIP");
  EXPECT_EQ(ctx.list.cursorRow, 23);
  expectLooksLike(console.screen(), freshListScreen(kStandardLayout, rows, {30, 23}));
  // Taller again, the window keeps its top: the cursor stays on its row.
  keyboard.resizeAt(0, kLarge);
  run("");
  EXPECT_EQ(ctx.list.cursorRow, 23);
  expectLooksLike(console.screen(), freshListScreen(kLarge, rows, {30, 23}));
}

TEST_F(ResizeTest, AQuestionIsAskedAgainOnTheNewBottomRow) {
  setList(rows);
  const std::size_t first = keyboard.snapshots.size();
  keyboard.resizeAt(1, kLarge);
  run("qn");
  const ScreenModel& asking = seen(first, 1);
  EXPECT_EQ(TrimmedRow(asking, 40), "Are you sure?");
  EXPECT_EQ(asking.cursorRow(), 40);
  EXPECT_EQ(asking.cursorColumn(), 15);
  EXPECT_TRUE(TrimmedRow(asking, 39).starts_with(" Number of files = 100"));
  EXPECT_EQ(TrimmedRow(asking, 38), TrimmedRow(freshListScreen(kLarge, rows, {}), 38))
      << "the list window fills the new rows";
  EXPECT_EQ(asking.attribute(), Attr(15)) << "the answer is echoed in the question's colours";
  EXPECT_EQ(TrimmedRow(console.screen(), 40), "C:\\AREA\\") << "N: back to the list";
}

TEST_F(ResizeTest, TheEditorFollowsTheBottomRowWithAWiderWindow) {
  const std::string description(100, 'd');
  setList({"P|A.ZIP|1|" + description, "P|B.ZIP|2|b"});
  const std::size_t first = keyboard.snapshots.size();
  keyboard.resizeAt(2, kLarge);
  run("e<end>xy<enter>");
  const ScreenModel& editing = seen(first, 2);
  EXPECT_EQ(TrimmedRow(editing, 40), description) << "the whole text in the wider window";
  EXPECT_EQ(editing.cursorRow(), 40);
  EXPECT_EQ(editing.cursorColumn(), 101);
  EXPECT_TRUE(TrimmedRow(editing, 39).starts_with("OverWrite  ^w/^a/^s Left"));
  EXPECT_EQ(editing.cell(40, 1).attribute, Attr(3)) << "a file's description in cyan";
  EXPECT_EQ(ctx.list.head()->description(), description + "xy");
  EXPECT_EQ(TrimmedRow(console.screen(), 1).substr(32), (description + "xy").substr(0, 88))
      << "columns 33 to 120";
}

// The help screens keep their 80 x 25 layout, at the top left.
TEST_F(ResizeTest, HelpIsShownAgainAtTheTopLeft) {
  setList(rows);
  const std::size_t first = keyboard.snapshots.size();
  keyboard.resizeAt(1, kLarge);
  run("?x");
  const ScreenModel& help = seen(first, 1);
  EXPECT_EQ(TrimmedRow(help, 1), kBanner);
  EXPECT_EQ(help.rowText(23).substr(0, 1), "\xC8");
  EXPECT_EQ(TrimmedRow(help, 25), std::string(26, ' ') + "Press any key to continue!");
  for (int row = 26; row <= 40; ++row) EXPECT_EQ(TrimmedRow(help, row), "") << row;
  EXPECT_EQ(help.cursorRow(), 1);
  EXPECT_EQ(help.cursorColumn(), 80);
  expectLooksLike(console.screen(), freshListScreen(kLarge, rows, {}));
}

}  // namespace
}  // namespace pyx
