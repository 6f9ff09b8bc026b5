// Alt-V, Alt-F, Alt-L, Alt-Z and Alt-S: which message each shows, when the
// viewers stay silent, and the list view as it was after each.
#include "commands/ViewerKeys.h"

#include "commands/ShellToDos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture/ArchiveBuilder.h"
#include "fixture/FixtureBuilder.h"
#include "model/Context.h"
#include "screen/ScreenModel.h"
#include "support/CommandFixture.h"
#include "support/ScreenAssertions.h"
#include "support/ScriptedKeyboard.h"
#include "support/TestPlatform.h"

namespace pyx {
namespace {

using Trace = std::vector<std::string>;

// A console that notes the clearing of the screen and every text written, so
// that a message overdrawn at once by the redraw can still be seen.
class TracingConsole final : public Console {
 public:
  explicit TracingConsole(Keyboard& keyboard) : Console(keyboard) {}
  void TextColor(std::uint8_t /*colour*/) override {}
  void TextBackground(std::uint8_t /*colour*/) override {}
  void ClrScr() override { trace.emplace_back("clear"); }
  void ClrEol() override {}
  void GotoXY(int /*row*/, int /*column*/) override {}
  void PutText(std::string_view text) override { trace.emplace_back(text); }
  void PutChar(char ch) override { trace.emplace_back(1, ch); }
  void NewLine() override { trace.emplace_back("newline"); }
  void flush() override {}

  Trace trace;
};

class ViewerKeysTest : public ::testing::Test {
 protected:
  // One entry under the cursor, then a second so that the list is a list.
  void on(const std::string& entry, ConsoleMode mode = ConsoleMode::Local) {
    ctx.settings.consoleMode = mode;
    ctx.list.clear();
    ctx.list.areaPath = "C:\\AREA\\";
    for (const std::string& text : {entry, std::string("T|after")}) {
      ctx.list.append(testing::entryFrom(text));
    }
    ctx.list.cursor = ctx.list.top = ctx.list.head();
    ctx.list.cursorRow = 1;
    console.trace.clear();
  }
  // What the command wrote before the redraw began: the clearing of the
  // screen, the message, and the second clearing, DrawFrame's.
  Trace beforeRedraw() const {
    Trace shown;
    for (const std::string& event : console.trace) {
      shown.push_back(event);
      if (shown.size() > 1 && event == "clear") break;
    }
    return shown;
  }

  testing::TestPlatform platform;
  testing::ScriptedKeyboard keyboard;
  TracingConsole console{keyboard};
  Context ctx{platform, console};
};

using ViewerCommand = void (*)(Context&);

struct ForcedCase {
  const char* name;
  ViewerCommand command;
  const char* message;
};

const ForcedCase kForced[] = {
    {"ViewFile", ViewFile, nullptr},
    {"ForceArchiveView", ForceArchiveView, nullptr},
    {"ForceListView", ForceListView, nullptr},
    {"VpicView", VpicView, "Loading VPIC..."},
};

TEST_F(ViewerKeysTest, TheViewersNeedTheLocalConsoleAndAFileInTheDirectory) {
  for (const ForcedCase& c : kForced) {
    SCOPED_TRACE(c.name);
    if (c.message != nullptr) {
      for (const char* entry : {"P|DATA.ZIP|1|d", "O|DATA.ZIP|1"}) {
        on(entry);
        c.command(ctx);
        EXPECT_EQ(beforeRedraw(), (Trace{"clear", c.message, "clear"})) << entry;
      }
    }
    for (const char* entry : {"F|DATA.ZIP|d", "T|DATA.ZIP", "P||1|d"}) {
      on(entry);
      c.command(ctx);
      EXPECT_EQ(console.trace, Trace{}) << entry;
    }
    for (const ConsoleMode mode : {ConsoleMode::Com1, ConsoleMode::Com2, ConsoleMode::AnsiStdout}) {
      on("P|DATA.ZIP|1|d", mode);
      c.command(ctx);
      EXPECT_EQ(console.trace, Trace{}) << static_cast<int>(mode);
    }
  }
}

TEST_F(ViewerKeysTest, InTheAnsiModesTheShellKeyOnlyShowsItsMessageOnAnyEntry) {
  for (const ConsoleMode mode : {ConsoleMode::Com1, ConsoleMode::Com2, ConsoleMode::AnsiStdout}) {
    for (const char* entry : {"P|DATA.ZIP|1|d", "F|DATA.ZIP|d", "T|text"}) {
      on(entry, mode);
      ShellToDos(ctx);
      EXPECT_EQ(beforeRedraw(), (Trace{"clear", "Type EXIT to return...", "newline", "clear"}))
          << entry << " in mode " << static_cast<int>(mode);
    }
  }
}

// Through the key table, on a window scrolled down the list: the keys leave
// the screen, the list and the view as they were.
class ViewerKeysScreenTest : public testing::CommandFixture {};

// The cells that look different: another character, another background, or
// another foreground where a character shows it. (A blank cleared in one
// foreground colour looks as one written in another.)
std::vector<testing::CellPosition> visibleDifferences(const ScreenModel& a, const ScreenModel& b) {
  std::vector<testing::CellPosition> cells;
  for (const testing::CellPosition& at : testing::DifferingCells(a, b)) {
    const ScreenModel::Cell& x = a.cell(at.row, at.column);
    const ScreenModel::Cell& y = b.cell(at.row, at.column);
    const bool blank = x.ch == ' ' && y.ch == ' ';
    if (x.ch != y.ch || (x.attribute & 0x70) != (y.attribute & 0x70) || !blank) {
      cells.push_back(at);
    }
  }
  return cells;
}

TEST_F(ViewerKeysScreenTest, TheListViewLooksAsBeforeTheKey) {
  const fixture::TempDir area;
  std::vector<std::string> entries;
  const std::string zip =
      fixture::archiveBytes(fixture::ArchiveKind::Zip, {{"README.TXT", "0123456789"}});
  const std::string size = std::to_string(zip.size());
  for (int i = 1; i <= 30; ++i) {
    const std::string name = "FILE" + std::to_string(i) + ".ZIP";
    fixture::writeBytes(area.path() / name, zip);
    entries.push_back("P|" + name + "|" + size + "|d");
  }
  setList(entries, area.dirText());
  run("<space>32");  // a tag, then PageDown and one line down: entries 23 to 30
  const ScreenModel before = console.screen();
  const std::vector<std::string> list = describe();
  const std::string cursor = cursorEntry();
  // The views end with Esc and with Q.
  for (const char* key : {"<a-v><esc>", "<a-f>q", "<a-l>q", "<a-z>", "<a-v>Q"}) {
    SCOPED_TRACE(key);
    run(key);
    EXPECT_EQ(visibleDifferences(before, console.screen()), std::vector<testing::CellPosition>{})
        << console.screen().toString();
    EXPECT_EQ(describe(), list);
    EXPECT_EQ(cursorEntry(), cursor);
    EXPECT_EQ(rowText(1),
              " FILE23.ZIP " + std::string(9 - size.size(), ' ') + size + " 06/01/95  d");
    EXPECT_FALSE(ctx.list.modified);
    EXPECT_EQ(consistency(), "");
  }
}

}  // namespace
}  // namespace pyx
