#include "frame/CommandLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/LeaveMessage.h"
#include "commands/LoadArea.h"
#include "fixture/FixtureBuilder.h"
#include "frame/MainProgram.h"
#include "frame/StatusLine.h"
#include "platform/ProcessExit.h"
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
  std::optional<std::int64_t> freeSpace(std::string_view path) override {
    ++freeSpaceCalls;
    return TestPlatform::freeSpace(path);
  }
  int freeSpaceCalls = 0;
};

// A loaded area on a real temporary directory with a scripted keyboard.
class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.setFreeSpace(std::int64_t{5} << 20);
    fixture::makeFiles(area.path(), {{"ONE.ZIP", 2048}, {"TWO.ZIP", 4096}, {"THREE.ZIP", 1024}});
    fixture::writeFilesBbs(area.path(), {" Uploads of the week", "ONE.ZIP first", "TWO.ZIP second",
                                         "THREE.ZIP third"});
    ctx.list.areaPath = area.dirText();
    loadArea(ctx);
    ctx.list.cursor = ctx.list.top = ctx.list.head();
    ctx.list.cursorRow = 1;
  }

  // Runs passes until the script is used up.
  void run(std::string_view keys) {
    keyboard.type(keys);
    try {
      CommandLoop(ctx);
      ended = true;
    } catch (const InputEnded&) {
    }
  }

  std::vector<std::string> descriptions() {
    std::vector<std::string> out;
    for (const auto& e : ctx.list.entries) out.push_back(e.description);
    return out;
  }

  fixture::TempDir area;
  CountingPlatform platform;
  testing::ScriptedKeyboard keyboard;
  LocalConsole console{keyboard};
  Context ctx{platform, console};
  bool ended = false;
};

TEST(StatusLine, FiguresInKilobytes) {
  EXPECT_EQ(statusLineText(3, 7168, std::int64_t{5} << 20),
            " Number of files =   3   Size of files =    7K   Free space = 5M   ? = Help");
}

TEST(StatusLine, FiveDigitCountWithFiveCharacterSizesIsExactly80) {
  const std::string text =
      statusLineText(12345, std::int64_t{1023} * 1024, std::int64_t{1023} * 1024);
  EXPECT_EQ(text.size(), 80U);
  EXPECT_EQ(text,
            " Number of files = 12345   Size of files = 1023K   Free space = 1023K   ? = Help");
}

TEST(StatusLine, KeepsItsHelpHintWithLargeDisksAndManyFiles) {
  struct Case {
    std::size_t files;
    std::int64_t totalBytes;
    std::int64_t freeBytes;
    std::string_view line;
  };
  constexpr std::int64_t kMB = std::int64_t{1} << 20;
  const Case cases[] = {
      {10050, 0, 78639 * kMB,
       " Number of files = 10050   Size of files =    0K   Free space = 76G   ? = Help"},
      {999999, 9999 * kMB, 9999 * kMB,
       " Number of files = 999999   Size of files = 9999M   Free space = 9999M  ? = Help"},
      {123456, std::int64_t{1023} * 1024, std::int64_t{4} << 40,
       " Number of files = 123456   Size of files = 1023K   Free space = 4096G  ? = Help"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(statusLineText(c.files, c.totalBytes, c.freeBytes), c.line);
  }
}

TEST(StatusLine, NeverPassesColumn80) {
  EXPECT_EQ(statusLineText(1234567, std::int64_t{1} << 50, std::int64_t{1} << 52).size(), 80U);
}

TEST(StatusLine, UnknownFreeSpaceShowsNone) {
  EXPECT_NE(statusLineText(1, 0, std::nullopt).find("Free space =    0K"), std::string::npos);
}

TEST_F(LoopTest, PaintsTheStatusLineAndThePathBeforeEachKey) {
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
  EXPECT_EQ(platform.freeSpaceCalls, 4);
}

TEST_F(LoopTest, Code255EndsTheLoop) {
  run("2<255>2");
  EXPECT_TRUE(ended);
  EXPECT_EQ(keyboard.left(), 1U);
  EXPECT_EQ(ctx.list.cursorRow, 2);
}

TEST_F(LoopTest, Code255OnAModifiedListAsksToWriteFirst) {
  const std::string before = fixture::readBytes(area.path() / "FILES.BBS");
  run("2<c-x><255>n");
  ASSERT_EQ(RowText(console.screen(), 25, 1, 29), "This will DELETE killed files");
  EXPECT_TRUE(ended);
  EXPECT_EQ(fixture::readBytes(area.path() / "FILES.BBS"), before) << "answered N";

  ctx.list.modified = false;
  run("2<c-x><255>y");
  EXPECT_TRUE(ended);
  EXPECT_EQ(keyboard.left(), 0U);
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
  run("<left><right>456");
  EXPECT_EQ(ctx.list.cursor, ctx.list.head());
}

TEST_F(LoopTest, BlankFlipsTheTagAndMovesDown) {
  run(" ");
  EXPECT_TRUE(ctx.list.head()->tagged);
  EXPECT_EQ(ctx.list.cursorRow, 2);
  EXPECT_FALSE(ctx.list.modified) << "tags are never written";
}

TEST_F(LoopTest, BlankOnTheLastEntryShowsTheNewMarkInPlace) {
  run("1 ");
  EXPECT_EQ(ctx.list.cursor, ctx.list.last());
  EXPECT_TRUE(ctx.list.last()->tagged);
  EXPECT_EQ(console.screen().cell(5, 1).ch, 175) << "tagged cursor mark";
  EXPECT_EQ(console.screen().cell(5, 1).attribute, Attr(143));
}

TEST_F(LoopTest, FAndLSetTheMarksOnly) {
  run("2f1L");
  EXPECT_EQ(ctx.list.markFirst, std::next(ctx.list.head()));
  EXPECT_EQ(ctx.list.markLast, ctx.list.last());
  EXPECT_FALSE(ctx.list.modified);
}

TEST_F(LoopTest, CtrlXCopiesThePreviousDescription) {
  run("<c-x>");
  EXPECT_FALSE(ctx.list.modified) << "nothing before the first entry";
  run("2<c-x>");
  EXPECT_EQ(descriptions(),
            (std::vector<std::string>{" Uploads of the week", " Uploads of the week", "second",
                                      "third", ""}))
      << "a file entry after a text line takes the whole line";
  EXPECT_TRUE(ctx.list.modified);
  EXPECT_EQ(RowText(console.screen(), 2, 33, 52), " Uploads of the week");
  EXPECT_EQ(ctx.list.cursor->status, EntryStatus::Present);
  EXPECT_EQ(ctx.list.cursor->name, "ONE.ZIP");
}

TEST_F(LoopTest, LowerCaseLettersWorkLikeUpperCase) {
  run("q");
  EXPECT_EQ(RowText(console.screen(), 25, 1, 14), "Are you sure? ");
  run("2<c-x>qy");
  EXPECT_EQ(RowText(console.screen(), 25, 1, 29), "This will DELETE killed files")
      << "after ^X the list is modified and Q offers to write it";
  keyboard.type("qyn");
  try {
    CommandLoop(ctx);
    ADD_FAILURE() << "Q answered Y ends the program";
  } catch (const ProcessExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
}

TEST_F(LoopTest, AMessageLeftOnRow25StaysUntilTheNextKey) {
  LeaveMessage(ctx, "Found it");
  run("");
  EXPECT_EQ(RowText(console.screen(), 25, 1, 8), "Found it");
  run("2");
  EXPECT_EQ(RowText(console.screen(), 25, 1, static_cast<int>(area.dirText().size())),
            area.dirText());
}

TEST_F(LoopTest, CountsChangedByACommandShowOnTheNextPass) {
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
    ctx.areas.areas = {{bbs.dirText() + "empty/"}, {bbs.dirText() + "full/"}};
    ctx.settings.programDir = bbs.dirText();
  }

  int runMain(std::string_view keys) {
    keyboard.type(keys);
    try {
      RunMainProgram(ctx);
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
  ASSERT_EQ(keys.snapshots.size(), 2U);
  EXPECT_EQ(RowText(keys.snapshots[1], 25, 1, 28), "This area contains no files!");
}

TEST_F(MainProgramTest, DashPSkipsTheMenuButAnEmptyAreaStillGetsIt) {
  ctx.settings.pathGiven = true;
  ctx.list.areaPath = bbs.dirText() + "full/";
  EXPECT_EQ(runMain("<255>"), 0);
  EXPECT_EQ(ctx.list.entryCount(), 1U);

  ctx.list.clear();
  ctx.list.areaPath = bbs.dirText() + "empty/";
  EXPECT_EQ(runMain("<esc>"), 250);
}

}  // namespace
}  // namespace pyx
