#include "frame/CommandLoop.h"

#include "commands/KeyTable.h"
#include "commands/WriteList.h"
#include "filelist/WriteListFile.h"
#include "frame/StatusLine.h"
#include "model/Context.h"
#include "screen/BottomLine.h"
#include "screen/Console.h"
#include "screen/ListView.h"
#include "screen/Palette.h"
#include "screen/RedrawOnResize.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr std::uint8_t kEndLoop = 255;

// The bottom row between commands: the area's path, and while the cursor is
// on an entry whose name the name column cannot show whole, that name after
// it.
std::string pathLineText(const FileList& list, const Layout& layout) {
  if (list.empty() || list.cursor == list.entries.end() || nameFitsColumn(list.cursor->name())) {
    return list.areaPath;
  }
  return pathWithName(list.areaPath, list.cursor->name(), bottomLineWidth(layout));
}

// The key as the list view's table knows it: letters upper-cased, the cursor
// keys as their keypad digits; other extended keys keep their scan codes.
Keystroke commandKey(Keystroke key) {
  if (isExtended(key)) {
    if (const auto digit = keypadDigit(key.scanCode)) {
      return charKey(static_cast<std::uint8_t>(*digit));
    }
    return key;
  }
  return charKey(static_cast<std::uint8_t>(upperChar(static_cast<char>(key.charCode))));
}

void ShowStatusLine(Console& console, const FileList& list, std::optional<std::int64_t> freeBytes) {
  console.GotoXY(console.layout().barRow(), 1);
  console.TextColor(colour::kBlack);
  console.TextBackground(colour::kCyan);
  console.ClrEol();
  console.PutText(statusLineText(list.fileCount, list.totalBytes, freeBytes));
  console.TextColor(colour::kWhite);
  console.TextBackground(colour::kBlack);
}

// The key the list waits for. A new size meanwhile gets the window of the
// list (drawn by the loop's own screen, beneath) and the status line; the
// bottom row keeps the path or the message it shows.
Keystroke ReadListKey(Console& console, const FileList& list,
                      std::optional<std::int64_t> freeBytes) {
  const RedrawOnResize waiting(console, RedrawOnResize::Covers::Part, [&] {
    ShowStatusLine(console, list, freeBytes);
    ParkCursor(console);
  });
  return console.ReadKeystroke();
}

}  // namespace

bool RunOnePass(Context& ctx) {
  Console& console = ctx.console;
  const auto freeBytes = ctx.platform.freeSpace(ctx.list.directory);
  ShowStatusLine(console, ctx.list, freeBytes);
  if (!console.messageLeft()) ShowBottomLine(console, pathLineText(ctx.list, console.layout()));
  console.setMessageLeft(false);
  ParkCursor(console);
  // The screen first, then the space of what the last command erased, and
  // what a write leaves for later: the rows of the list's own files show
  // their new sizes a moment after the rest.
  console.flush();
  ctx.platform.releaseErased();
  if (settleWrittenList(ctx.platform, ctx.list)) {
    DrawList(console, ctx.list);
    ShowStatusLine(console, ctx.list, freeBytes);
    ParkCursor(console);
    console.flush();
  }

  const Keystroke key = commandKey(ReadListKey(console, ctx.list, freeBytes));
  if (key == charKey(kEndLoop)) {
    // A stray key (a no-break space is code 255) must not drop the sysop's
    // unsaved changes: as ^Q does, a modified list is offered for writing.
    return !OfferToWrite(ctx);
  }
  if (const ListKey* row = findListKey(key); row != nullptr && row->command != nullptr) {
    row->command(ctx);
  }
  return true;
}

void CommandLoop(Context& ctx) {
  // The list is on the screen from the first pass to the last, beneath every
  // command's questions, which draw themselves over it at a new size.
  const RedrawOnResize listShown(ctx.console, RedrawOnResize::Covers::WholeScreen,
                                 [&ctx] { DrawList(ctx.console, ctx.list); });
  while (RunOnePass(ctx)) {
  }
}

}  // namespace pyx
