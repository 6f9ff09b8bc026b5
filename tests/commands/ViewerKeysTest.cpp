// Alt-V, Alt-F, Alt-L, Alt-Z and Alt-S: which message each shows, when the
// viewers stay silent, and the list view as it was afterwards.
#include "commands/ViewerKeys.h"

#include "commands/ShellToDos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

struct ExtensionCase {
  const char* extension;
  bool archive;
};

TEST(ArchiveExtension, TheFirstOccurrenceMustBeginOneOfTheSix) {
  const ExtensionCase cases[] = {
      {"ARC", true},  {"ARJ", true},  {"LZH", true}, {"PAK", true},  {"ZIP", true},  {"ZOO", true},
      {"A", true},    {"ZO", true},   {"AR", true},  {"Z", false},   {"RJ", false},  {"zip", false},
      {"TXT", false}, {"GIF", false}, {"", false},   {"B.Z", false}, {"CAR", false}, {"HPA", false},
  };
  for (const ExtensionCase& c : cases) {
    EXPECT_EQ(isArchiveExtension(c.extension), c.archive) << '"' << c.extension << '"';
  }
}

struct ViewCase {
  const char* name;
  const char* entry;
  const char* message;  // "" when nothing at all happens
};

class ViewFileTest : public ViewerKeysTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewFileTest, ShowsTheViewerThatWouldHaveRun) {
  on(GetParam().entry);
  ViewFile(ctx);
  if (std::string(GetParam().message).empty()) {
    EXPECT_EQ(console.trace, Trace{});
  } else {
    EXPECT_EQ(beforeRedraw(), (Trace{"clear", GetParam().message, "clear"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, ViewFileTest,
    ::testing::Values(ViewCase{"Zip", "P|DATA.ZIP|1|d", "Loading SHEZ..."},
                      ViewCase{"Arj", "P|DATA.ARJ|1|d", "Loading SHEZ..."},
                      ViewCase{"Zoo", "P|DATA.ZOO|1|d", "Loading SHEZ..."},
                      ViewCase{"Lzh", "P|DATA.LZH|1|d", "Loading SHEZ..."},
                      ViewCase{"Txt", "P|DATA.TXT|1|d", "Loading LIST..."},
                      ViewCase{"Gif", "P|DATA.GIF|1|d", "Loading LIST..."},
                      ViewCase{"OneLetterA", "P|DATA.A|1|d", "Loading SHEZ..."},
                      ViewCase{"Zo", "P|DATA.ZO|1|d", "Loading SHEZ..."},
                      ViewCase{"OneLetterZ", "P|DATA.Z|1|d", "Loading LIST..."},
                      ViewCase{"Rj", "P|DATA.RJ|1|d", "Loading LIST..."},
                      ViewCase{"LowerCaseOrphan", "O|data.zip|1", "Loading LIST..."},
                      ViewCase{"ExtensionFromTheFirstDot", "P|A.B.ZIP|1|d", "Loading LIST..."},
                      ViewCase{"NothingAfterTheDot", "P|DATA.|1|d", "Loading LIST..."},
                      ViewCase{"AnOrphanArchive", "O|NEW.ZIP|1", "Loading SHEZ..."},
                      ViewCase{"NoDot", "P|README|1|d", ""},
                      ViewCase{"Offline", "F|DATA.ZIP|d", ""},
                      ViewCase{"TextLine", "T|DATA.ZIP", ""}, ViewCase{"NoName", "P||1|d", ""}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

using ViewerCommand = void (*)(Context&);

struct ForcedCase {
  const char* name;
  ViewerCommand command;
  const char* message;
};

const ForcedCase kForced[] = {
    {"ViewFile", ViewFile, "Loading SHEZ..."},
    {"ForceShezView", ForceShezView, "Loading SHEZ..."},
    {"ForceListView", ForceListView, "Loading LIST..."},
    {"VpicView", VpicView, "Loading VPIC..."},
};

TEST_F(ViewerKeysTest, TheViewersNeedTheLocalConsoleAndAFileInTheDirectory) {
  for (const ForcedCase& c : kForced) {
    SCOPED_TRACE(c.name);
    for (const char* entry : {"P|DATA.ZIP|1|d", "O|DATA.ZIP|1"}) {
      on(entry);
      c.command(ctx);
      EXPECT_EQ(beforeRedraw(), (Trace{"clear", c.message, "clear"})) << entry;
    }
    for (const char* entry : {"F|DATA.ZIP|d", "T|DATA.ZIP"}) {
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
  std::vector<std::string> entries;
  for (int i = 1; i <= 30; ++i) entries.push_back("P|FILE" + std::to_string(i) + ".ZIP|10|d");
  setList(entries);
  run("<space>32");  // a tag, then PageDown and one line down: entries 23 to 30
  const ScreenModel before = console.screen();
  const std::vector<std::string> list = describe();
  const std::string cursor = cursorEntry();
  for (const char* key : {"<a-v>", "<a-f>", "<a-l>", "<a-z>"}) {
    SCOPED_TRACE(key);
    run(key);
    EXPECT_EQ(visibleDifferences(before, console.screen()), std::vector<testing::CellPosition>{})
        << console.screen().toString();
    EXPECT_EQ(describe(), list);
    EXPECT_EQ(cursorEntry(), cursor);
    EXPECT_EQ(rowText(1), " FILE23.ZIP        10 06/01/95  d");
    EXPECT_FALSE(ctx.list.modified);
    EXPECT_EQ(consistency(), "");
  }
}

}  // namespace
}  // namespace pyx
