// Q and ^Q: the questions they ask, whether a modified list is written on the
// way out, and the screen they leave.
#include "commands/QuitCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commands/Command.h"
#include "fixture/FixtureBuilder.h"
#include "platform/ProcessExit.h"
#include "screen/ScreenModel.h"
#include "support/CommandFixture.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

constexpr int kReturned = -1;

class QuitTest : public testing::CommandFixture {
 protected:
  QuitTest() {
    fixture::writeFilesBbs(area.path(), {"A.ZIP old"});
    setList({"F|A.ZIP|old"}, area.dirText());
    // Something on the screen, to see whether quitting clears it.
    console.GotoXY(1, 1);
    console.TextColor(14);
    console.TextBackground(1);
    console.PutText("list row");
  }

  void changeTheList() {
    ctx.list.head()->setDescription("new");
    ctx.list.modified = true;
  }
  // Runs a quit command on the keys and returns the exit status it ended the
  // program with, or kReturned.
  int exitStatus(Command command, std::string_view keys) {
    keyboard.type(keys);
    try {
      command(ctx);
    } catch (const ProcessExit& exit) {
      return exit.status;
    }
    return kReturned;
  }
  std::string listBytes(const char* name = "FILES.BBS") const {
    return fixture::readBytes(area.path() / name);
  }
  bool screenCleared() const {
    for (int row = 1; row <= console.screen().rows(); ++row) {
      for (int column = 1; column <= console.screen().columns(); ++column) {
        const auto& cell = console.screen().cell(row, column);
        if (cell.ch != ' ' || cell.attribute != 0x0F) return false;
      }
    }
    return true;
  }
  // The screen as it was before the command, row 25 blank.
  bool screenKept() const {
    return rowText(1).starts_with("list row") && console.screen().cell(1, 1).attribute == 0x1E &&
           rowText(25).empty();
  }

  fixture::TempDir area;
};

TEST_F(QuitTest, QAnsweredNoReturnsWithNothingWritten) {
  changeTheList();
  EXPECT_EQ(exitStatus(QuitCommand, "xq<enter>n"), kReturned);
  EXPECT_EQ(keyboard.left(), 0u);
  EXPECT_TRUE(screenKept());
  EXPECT_EQ(listBytes(), "A.ZIP old\r\n");
  EXPECT_TRUE(ctx.list.modified);
}

struct EndingCase {
  const char* name;
  Command command;
  bool modified;
  const char* keys;
  bool written;
  bool cleared;          // the screen left white on black and empty, or as it was
  std::size_t keysLeft;  // the keys no question took
  friend void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }
};

class QuitEndings : public QuitTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(QuitEndings, EndWithStatusZero) {
  const EndingCase& c = GetParam();
  if (c.modified) changeTheList();
  EXPECT_EQ(exitStatus(c.command, c.keys), 0);
  EXPECT_EQ(listBytes(), c.written ? "A.ZIP new\r\n" : "A.ZIP old\r\n");
  EXPECT_EQ(fs::exists(area.path() / "FILES.BAK"), c.written);
  EXPECT_TRUE(c.cleared ? screenCleared() : screenKept());
  EXPECT_EQ(keyboard.left(), c.keysLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, QuitEndings,
    ::testing::Values(EndingCase{"QYesUnmodified", QuitCommand, false, "Y", false, true, 0},
                      EndingCase{"QYesThenWriteYes", QuitCommand, true, "yy", true, true, 0},
                      EndingCase{"QYesThenWriteNo", QuitCommand, true, "yn", false, true, 0},
                      // ^Q asks nothing of an unmodified list: the "y" stays unread.
                      EndingCase{"CtrlQUnmodified", QuitAtOnce, false, "y", false, false, 1},
                      EndingCase{"CtrlQThenWriteYes", QuitAtOnce, true, "y", true, false, 0}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pyx
