/*
 * Runs the two quit commands on a loaded one-line list with typed keys, then looks at the exit
 * status, the list file, the unread keys and the screen. Ending the program shows up as a
 * ProcessExit exception, which the fixture turns into a status. QuitCommand asks before it ends
 * and clears the screen; QuitAtOnce does neither.
 */
#include <gtest/gtest.h>

#include <string>

#include "AreaFixture.h"
#include "commands/QuitCommands.h"
#include "platform/ProcessExit.h"
#include "screen/ScreenModel.h"

namespace pyx::filelisttest {
namespace {

class Quit : public AreaFixture {
 protected:
  void SetUp() override {
    writeList({"A.ZIP old"});
    load();
    // Something on the screen, to see whether quitting clears it.
    console.GotoXY(1, 1);
    console.TextColor(14);
    console.TextBackground(1);
    console.PutText("list row");
  }
  // Runs a quit command and returns the exit status it ended with, or -1.
  template <typename Command>
  int run(Command command) {
    try {
      command(ctx);
    } catch (const ProcessExit& exit) {
      return exit.status;
    }
    return -1;
  }
  // Cleared means every cell is a blank in attribute 0x0F. The row written in SetUp has other
  // colours and text, so an untouched screen fails this.
  bool screenCleared() const {
    for (int row = 1; row <= ScreenModel::kRows; ++row) {
      for (int column = 1; column <= ScreenModel::kColumns; ++column) {
        const auto& cell = console.screen().cell(row, column);
        if (cell.ch != ' ' || cell.attribute != 0x0F) return false;
      }
    }
    return true;
  }
};

TEST_F(Quit, AnswerNoReturnsWithNothingWritten) {
  ctx.list.modified = true;
  // Keys that are no answer are read and passed over until the n.
  keyboard.type("xq<enter>n");
  EXPECT_EQ(run(QuitCommand), -1);
  EXPECT_EQ(keyboard.left(), 0u);
  EXPECT_EQ(row25(), std::string(80, ' '));
  EXPECT_EQ(listBytes(), "A.ZIP old\r\n");
  EXPECT_TRUE(ctx.list.modified);
  EXPECT_EQ(console.screen().rowText(1).substr(0, 8), "list row");
}

TEST_F(Quit, AnswerYesWithoutChangesEndsAtOnce) {
  keyboard.type("Y");
  EXPECT_EQ(run(QuitCommand), 0);
  EXPECT_TRUE(screenCleared());
  EXPECT_FALSE(has("FILES.BAK"));
}

TEST_F(Quit, AnswerYesWritesAModifiedList) {
  ctx.list.entries.front().description = "new";
  ctx.list.modified = true;
  // The first y answers whether to quit, the second whether to write.
  keyboard.type("yy");
  EXPECT_EQ(run(QuitCommand), 0);
  // The name is padded to 14 characters because the orphan FILES.BBS follows it, so it is not the
  // last entry.
  EXPECT_EQ(listBytes(), "A.ZIP         new\r\n");
  EXPECT_EQ(listBytes("FILES.BAK"), "A.ZIP old\r\n");
  EXPECT_TRUE(screenCleared());
}

TEST_F(Quit, RefusingTheWriteStillEnds) {
  ctx.list.entries.front().description = "new";
  ctx.list.modified = true;
  keyboard.type("yn");
  EXPECT_EQ(run(QuitCommand), 0);
  EXPECT_EQ(listBytes(), "A.ZIP old\r\n");
  EXPECT_TRUE(screenCleared());
}

TEST_F(Quit, CtrlQWithoutChangesEndsWithoutAQuestion) {
  keyboard.type("y");
  EXPECT_EQ(run(QuitAtOnce), 0);
  // The y is still waiting, which proves that no question was asked.
  EXPECT_EQ(keyboard.left(), 1u);
  EXPECT_EQ(console.screen().rowText(1).substr(0, 8), "list row");
  EXPECT_EQ(row25(), std::string(80, ' '));
}

TEST_F(Quit, CtrlQWritesAModifiedListAndLeavesTheScreen) {
  ctx.list.entries.front().description = "new";
  ctx.list.modified = true;
  keyboard.type("y");
  EXPECT_EQ(run(QuitAtOnce), 0);
  EXPECT_EQ(listBytes(), "A.ZIP         new\r\n");
  EXPECT_EQ(console.screen().rowText(1).substr(0, 8), "list row");
  // Background 1 and foreground 14 make 1 * 16 + 14 = 0x1E, as SetUp left it.
  EXPECT_EQ(console.screen().cell(1, 1).attribute, 0x1E);
}

}  // namespace
}  // namespace pyx::filelisttest
