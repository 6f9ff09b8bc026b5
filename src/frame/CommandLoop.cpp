#include "frame/CommandLoop.h"

#include <array>
#include <utility>

#include "commands/NewAreaCommand.h"
#include "commands/QuitCommands.h"
#include "commands/WriteList.h"
#include "frame/StatusLine.h"
#include "screen/BottomLine.h"
#include "screen/HelpScreen.h"
#include "screen/Keys.h"
#include "screen/ListView.h"
#include "text/Strings.h"

namespace pyx {

namespace {

void ToggleTag(Context& ctx) {
  FileList& list = ctx.list;
  list.cursor->tagged = !list.cursor->tagged;
  LineDown(ctx.console, list);
  // At the end of the list the cursor stays: show its mark with the new tag.
  if (!list.hasNext(list.cursor)) ShowCursorMark(ctx.console, list);
}

void MarkFirst(Context& ctx) { ctx.list.markFirst = ctx.list.cursor; }
void MarkLast(Context& ctx) { ctx.list.markLast = ctx.list.cursor; }

template <void (*Move)(Console&, FileList&)>
void Navigate(Context& ctx) {
  Move(ctx.console, ctx.list);
}

void Redraw(Context& ctx) { RedrawScreen(ctx.console, ctx.list); }
void Help(Context& ctx) { ShowHelp(ctx.console, ctx.list); }

// The list view's key assignment. Codes of commands that are not built yet
// have no row and do nothing.
constexpr std::pair<std::uint8_t, Command> kDispatch[] = {
    {key::ctrl('q'), QuitAtOnce},
    {key::ctrl('x'), CopyPreviousDescription},
    {' ', ToggleTag},
    {'!', Redraw},
    {'1', Navigate<BottomOfList>},
    {'2', Navigate<LineDown>},
    {'3', Navigate<PageDown>},
    {'7', Navigate<TopOfList>},
    {'8', Navigate<LineUp>},
    {'9', Navigate<PageUp>},
    {'?', Help},
    {'F', MarkFirst},
    {'L', MarkLast},
    {'N', NewAreaCommand},
    {'Q', QuitCommand},
    {'W', WriteList},
};

constexpr std::pair<std::uint8_t, std::uint8_t> kExtendedKeys[] = {
    {scan::Home, '7'}, {scan::Up, '8'},   {scan::PgUp, '9'},
    {scan::End, '1'},  {scan::Down, '2'}, {scan::PgDn, '3'},
};

constexpr std::uint8_t kEndLoop = 255;

}  // namespace

Command CommandForKey(std::uint8_t code) {
  for (const auto& [key, command] : kDispatch) {
    if (key == code) return command;
  }
  return nullptr;
}

std::uint8_t CommandCodeForScanCode(std::uint8_t scanCode) {
  for (const auto& [scanKey, code] : kExtendedKeys) {
    if (scanKey == scanCode) return code;
  }
  return 0;
}

void CopyPreviousDescription(Context& ctx) {
  FileList& list = ctx.list;
  if (!list.hasPrev(list.cursor)) return;
  list.cursor->description = std::prev(list.cursor)->description;
  list.modified = true;
  DrawEntry(ctx.console, *list.cursor, list.cursorRow);
  ShowCursorMark(ctx.console, list);
}

bool RunOnePass(Context& ctx) {
  Console& console = ctx.console;
  console.GotoXY(24, 1);
  console.TextColor(0);
  console.TextBackground(3);
  const auto freeBytes = ctx.platform.freeSpace(ctx.list.areaPath);
  console.ClrEol();
  console.PutText(StatusLineText(ctx.list.fileCount, ctx.list.totalBytes, freeBytes));

  console.TextColor(15);
  console.TextBackground(0);
  if (!ctx.messageLeft) {
    ShowBottomLine(console, ctx.list.areaPath);
  }
  ctx.messageLeft = false;
  ParkCursor(console);

  const std::uint8_t key = console.ReadKey();
  std::uint8_t code = static_cast<std::uint8_t>(UpperChar(static_cast<char>(key)));
  if (key == 0) code = CommandCodeForScanCode(console.ReadKey());
  if (code == kEndLoop) {
    // A stray key (a no-break space is code 255) must not drop the sysop's
    // unsaved changes: as ^Q does, a modified list is offered for writing.
    if (ctx.list.modified) WriteList(ctx);
    return false;
  }
  if (const Command command = CommandForKey(code)) command(ctx);
  return true;
}

void CommandLoop(Context& ctx) {
  while (RunOnePass(ctx)) {
  }
}

}  // namespace pyx
