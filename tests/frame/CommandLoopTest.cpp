// The command loop on a loaded area (what it paints before each key, how keys
// reach the commands, code 255), and the main program from the first menu to
// the loop.
#include "frame/CommandLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/LoadArea.h"
#include "fixture/FixtureBuilder.h"
#include "frame/MainProgram.h"
#include "platform/ProcessExit.h"
#include "screen/BottomLine.h"
#include "screen/Keys.h"
#include "screen/LocalConsole.h"
#include "support/RecordingKeyboard.h"
#include "support/ScreenAssertions.h"
#include "support/ScriptedKeyboard.h"
#include "support/TestPlatform.h"

namespace pyx {
namespace {

using testing::Attr;
using testing::RowText;

// Counts how often the free space is asked for, on top of a fixed answer.
class CountingPlatform final : public testing::TestPlatform {
 public:
  // The answer still comes from the base class, so setFreeSpace works as usual.
  std::optional<std::int64_t> freeSpace(const Directory& directory) override {
    ++freeSpaceCalls;
    return TestPlatform::freeSpace(directory);
  }
  int freeSpaceCalls = 0;
};

// A loaded area on a real temporary directory with a scripted keyboard.
class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 5 << 20 is 5,242,880 bytes, which the status line shows as 5M.
    platform.setFreeSpace(std::int64_t{5} << 20);
    // 2048 + 4096 + 1024 = 7168 bytes, the 7K of the status line.
    fixture::makeFiles(area.path(), {{"ONE.ZIP", 2048}, {"TWO.ZIP", 4096}, {"THREE.ZIP", 1024}});
    fixture::writeFilesBbs(area.path(), {" Uploads of the week", "ONE.ZIP first", "TWO.ZIP second",
                                         "THREE.ZIP third"});
    ctx.list.areaPath = area.dirText();
    loadArea(ctx);
    // Cursor, top of the screen and cursor row have to agree: the head of the list is the text
    // line, shown on row 1, and ONE.ZIP follows on row 2.
    ctx.list.cursor = ctx.list.top = ctx.list.head();
    ctx.list.cursorRow = 1;
  }

  // Runs passes until the script is used up.
  void run(std::string_view keys) {
    // The context lives on between calls, so a second run goes on from the cursor, the list and
    // the screen the first one left.
    keyboard.type(keys);
    try {
      // Returns on code 255. When the script runs out instead, the exception is swallowed and the
      // state can be looked at as it was while waiting for a key.
      CommandLoop(ctx);
      ended = true;
    } catch (const InputEnded&) {
    }
  }

  fixture::TempDir area;
  CountingPlatform platform;
  testing::ScriptedKeyboard keyboard;
  // Members are built in the order they are declared: the console needs the keyboard, and the
  // context needs the platform and the console.
  LocalConsole console{keyboard};
  Context ctx{platform, console};
  bool ended = false;
};

TEST_F(LoopTest, PaintsTheStatusLineAndThePathBeforeEachKey) {
  // An empty script still gives one pass, painted before the loop finds that no key is left.
  run("");
  const ScreenModel& screen = console.screen();
  EXPECT_EQ(RowText(screen, 24),
            " Number of files =   3   Size of files =    7K   Free space = 5M   ? = Help     ");
  EXPECT_EQ(screen.cell(24, 1).attribute, Attr(0, 3));
  EXPECT_EQ(screen.cell(24, 80).attribute, Attr(0, 3)) << "the whole row is cleared in cyan";
  EXPECT_EQ(RowText(screen, 25, 1, static_cast<int>(area.dirText().size())), area.dirText());
  EXPECT_EQ(screen.cell(25, 1).attribute, Attr(15, 0));
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 80);
}

TEST_F(LoopTest, FreeSpaceIsAskedOnEveryPass) {
  run("222");
  // Three keys make four passes: one before each key and one before the wait that ends the script.
  EXPECT_EQ(platform.freeSpaceCalls, 4);
}

TEST_F(LoopTest, Code255EndsTheLoop) {
  run("2<255>2");
  EXPECT_TRUE(ended);
  // The 2 behind code 255 is left unread, and the first 2 moved the cursor from row 1 to row 2.
  EXPECT_EQ(keyboard.left(), 1U);
  EXPECT_EQ(ctx.list.cursorRow, 2);
}

TEST_F(LoopTest, Code255OnAModifiedListAsksToWriteFirst) {
  const std::string before = fixture::readBytes(area.path() / "FILES.BBS");
  run("2<c-x><255>n");
  ASSERT_EQ(RowText(console.screen(), 25, 1, 29), "This will DELETE killed files");
  EXPECT_TRUE(ended);
  EXPECT_EQ(fixture::readBytes(area.path() / "FILES.BBS"), before) << "answered N";

  // The answer N left the list marked as modified; cleared here so that the ^X of the second run
  // has to set the mark again.
  ctx.list.modified = false;
  run("2<c-x><255>y");
  EXPECT_TRUE(ended);
  EXPECT_EQ(keyboard.left(), 0U);
  // The old text turns up in the backup, which shows that a write took place and not just that the
  // loop ended.
  EXPECT_EQ(fixture::readBytes(area.path() / "FILES.BAK"), before)
      << "answered Y: the list is written before the loop ends";
  EXPECT_FALSE(ctx.list.modified);
}

TEST_F(LoopTest, CursorKeysAndDigitsMoveAlike) {
  run("<down><down>");
  EXPECT_EQ(ctx.list.cursorRow, 3);
  run("8");
  EXPECT_EQ(ctx.list.cursorRow, 2);
  run("<end>");
  EXPECT_EQ(ctx.list.cursor, ctx.list.last());
  run("7");
  EXPECT_EQ(ctx.list.cursor, ctx.list.head());
  // Left, right, 4, 5 and 6 do not move the cursor, which was on the head already.
  run("<left><right>456");
  EXPECT_EQ(ctx.list.cursor, ctx.list.head());
}

TEST_F(LoopTest, LowerCaseLettersWorkLikeUpperCase) {
  run("q");
  EXPECT_EQ(RowText(console.screen(), 25, 1, 14), "Are you sure? ");
  // Q asks whether the user is sure; after Y the modified list brings up the second question, and
  // there the script ends.
  run("2<c-x>qy");
  EXPECT_EQ(RowText(console.screen(), 25, 1, 29), "This will DELETE killed files")
      << "after ^X the list is modified and Q offers to write it";
  // Typed without run(), which catches the end of the script but not ProcessExit. The keys are Q,
  // Y to being sure, and N to writing.
  keyboard.type("qyn");
  try {
    CommandLoop(ctx);
    ADD_FAILURE() << "Q answered Y ends the program";
  } catch (const ProcessExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
}

TEST_F(LoopTest, AMessageLeftOnRow25StaysUntilTheNextKey) {
  LeaveMessage(ctx.console, "Found it");
  run("");
  EXPECT_EQ(RowText(console.screen(), 25, 1, 8), "Found it");
  // The message covers the path until a key arrives; the pass after that key paints the path
  // again.
  run("2");
  EXPECT_EQ(RowText(console.screen(), 25, 1, static_cast<int>(area.dirText().size())),
            area.dirText());
}

TEST_F(LoopTest, CountsChangedByACommandShowOnTheNextPass) {
  // The head is the text line, so the entry after it is ONE.ZIP; taking it out of the totals
  // brings 3 files down to 2.
  ctx.list.uncount(*std::next(ctx.list.head()));
  run("");
  EXPECT_EQ(RowText(console.screen(), 24, 1, 40), " Number of files =   2   Size of files =");
}

// The whole program after start-up, from the first menu to the loop.
class MainProgramTest : public ::testing::Test {
 protected:
  MainProgramTest() {
    platform.setFreeSpace(std::int64_t{1} << 30);
    fixture::makeFiles(bbs.path() / "full", {{"A.ZIP", 10}});
    std::filesystem::create_directories(bbs.path() / "empty");
    // The empty area comes first, so Enter alone in the first menu picks it.
    ctx.areas.areas = {{bbs.dirText() + "empty/"}, {bbs.dirText() + "full/"}};
    ctx.settings.programDir = bbs.dirText();
  }

  int runMain(std::string_view keys) {
    keyboard.type(keys);
    try {
      RunMainProgram(ctx);
      // A normal return and an exit with status 0 look the same to the tests.
      return 0;
    } catch (const ProcessExit& exit) {
      return exit.status;
    }
  }

  fixture::TempDir bbs;
  testing::TestPlatform platform;
  testing::ScriptedKeyboard keyboard;
  LocalConsole console{keyboard};
  Context ctx{platform, console};
};

TEST_F(MainProgramTest, LeavingTheFirstMenuEndsWith250) {
  EXPECT_EQ(runMain("<esc>"), 250);
  EXPECT_EQ(runMain("<c-q>"), 250);
}

TEST_F(MainProgramTest, AnEmptyAreaSendsTheSysopBackToTheMenu) {
  // Enter on the empty area, then the message; "6" and Enter pick the full one;
  // code 255 ends the loop.
  EXPECT_EQ(runMain("<enter>6<enter><255>"), 0);
  EXPECT_EQ(ctx.list.areaPath, bbs.dirText() + "full/");
  EXPECT_EQ(ctx.list.entryCount(), 1U);
  EXPECT_EQ(ctx.list.cursor, ctx.list.head());
}

TEST_F(MainProgramTest, TheEmptyAreaMessageStaysUntilTheNextKey) {
  testing::RecordingKeyboard keys;
  keys.type("<enter><esc>");
  LocalConsole screen{keys};
  // The keyboard has to exist before the console and can be told which screen to record only
  // afterwards.
  keys.watch(screen);
  Context program{platform, screen};
  program.areas = ctx.areas;
  program.settings = ctx.settings;
  try {
    RunMainProgram(program);
    ADD_FAILURE() << "Esc in the retry menu ends the program";
  } catch (const ProcessExit& exit) {
    EXPECT_EQ(exit.status, 250);
  }
  // One picture for each key, taken as the key is asked for: the first shows the opening menu, the
  // second what stood on the screen when Esc was read.
  ASSERT_EQ(keys.snapshots.size(), 2U);
  EXPECT_EQ(RowText(keys.snapshots[1], 25, 1, 28), "This area contains no files!");
}

TEST_F(MainProgramTest, DashPSkipsTheMenuButAnEmptyAreaStillGetsIt) {
  ctx.settings.pathGiven = true;
  ctx.list.areaPath = bbs.dirText() + "full/";
  // Code 255 is the whole script, so it reaches the loop directly; a menu would have needed a key
  // of its own.
  EXPECT_EQ(runMain("<255>"), 0);
  EXPECT_EQ(ctx.list.entryCount(), 1U);

  ctx.list.clear();
  ctx.list.areaPath = bbs.dirText() + "empty/";
  // The path still counts as given, yet Esc ends with 250, the status of leaving a menu: the empty
  // area has opened one.
  EXPECT_EQ(runMain("<esc>"), 250);
}

}  // namespace
}  // namespace pyx
