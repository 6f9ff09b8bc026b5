// Loading as the sysop sees it: the message on row 25 while FILES.BBS is
// read. What the list holds is the core's (tests/filelist/ReadAreaTest.cpp).
#include "commands/LoadArea.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "model/Context.h"
#include "screen/Console.h"
#include "screen/LocalConsole.h"
#include "support/ScreenAssertions.h"
#include "support/ScriptedKeyboard.h"
#include "support/TestPlatform.h"

namespace pyx {
namespace {

using ::testing::ElementsAre;

// A console that keeps a log of what is done to it, to see what a command
// shows in passing.
class LoggingConsole final : public Console {
 public:
  explicit LoggingConsole(Keyboard& keyboard) : Console(keyboard) {}
  void TextColor(std::uint8_t colour) override {
    log.push_back("colour " + std::to_string(colour));
  }
  void TextBackground(std::uint8_t colour) override {
    log.push_back("background " + std::to_string(colour));
  }
  void ClrScr() override { log.push_back("clrscr"); }
  void ClrEol() override { log.push_back("clreol"); }
  void GotoXY(int row, int column) override {
    log.push_back("goto " + std::to_string(row) + "," + std::to_string(column));
  }
  void PutText(std::string_view text) override { log.push_back("text " + std::string(text)); }
  void PutChar(char ch) override { log.push_back(std::string("char ") + ch); }
  void NewLine() override { log.push_back("newline"); }
  void flush() override { log.push_back("flush"); }
  std::vector<std::string> log;
};

TEST(LoadArea, ShowsTheLoadingMessageOnlyWithAList) {
  fixture::TempDir area;
  fixture::makeFile(area.path(), {"A.ZIP", 0});
  testing::TestPlatform platform;
  testing::ScriptedKeyboard keyboard;
  LoggingConsole console(keyboard);
  Context ctx(platform, console);
  ctx.list.areaPath = area.dirText();
  loadArea(ctx);
  EXPECT_THAT(console.log, ElementsAre("goto 25,1", "clreol"));
  EXPECT_EQ(ctx.list.entryCount(), 1u);

  fixture::writeFilesBbs(area.path(), {"A.ZIP"});
  ctx.list.clear();
  console.log.clear();
  loadArea(ctx);
  EXPECT_THAT(console.log,
              ElementsAre("goto 25,1", "colour 15", "background 0", "clreol",
                          "text Loading FILES.BBS ...", "flush", "goto 25,1", "clreol"));
  EXPECT_EQ(ctx.list.entryCount(), 2u) << "A.ZIP and the list itself";
}

// One area loaded by two PYX: the second is told so at its load, until the
// next key, and the first again when it loads the area anew while the second
// holds it; once the second has left, nobody is told.
TEST(LoadArea, TellsThatAnotherPyxHasTheAreaOpen) {
  constexpr std::string_view kHeld = "Another PYX has this area open";
  fixture::TempDir area;
  fixture::writeFilesBbs(area.path(), {"A.ZIP one"});
  testing::TestPlatform platform;
  testing::ScriptedKeyboard keyboard;
  LocalConsole firstConsole(keyboard);
  LocalConsole secondConsole(keyboard);
  Context first(platform, firstConsole);
  const auto bottomRow = [](const LocalConsole& console) {
    return testing::TrimmedRow(console.screen(), 25);
  };
  const auto load = [&](Context& ctx) {
    ctx.list.clear();
    ctx.list.areaPath = area.dirText();
    loadArea(ctx);
  };
  load(first);
  EXPECT_EQ(bottomRow(firstConsole), "");
  EXPECT_FALSE(firstConsole.messageLeft());
  load(first);
  EXPECT_EQ(bottomRow(firstConsole), "") << "its own hold is no other PYX's";
  {
    Context second(platform, secondConsole);
    load(second);
    EXPECT_EQ(bottomRow(secondConsole), kHeld);
    EXPECT_TRUE(secondConsole.messageLeft());
    EXPECT_EQ(second.list.entryCount(), 2u) << "the area is loaded all the same";
    load(first);
    EXPECT_EQ(bottomRow(firstConsole), kHeld);
  }
  load(first);
  EXPECT_EQ(bottomRow(firstConsole), "");
}

}  // namespace
}  // namespace pyx
