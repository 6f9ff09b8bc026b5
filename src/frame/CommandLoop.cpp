#include "frame/CommandLoop.h"

#include "commands/KeyTable.h"
#include "commands/WriteList.h"
#include "frame/StatusLine.h"
#include "model/Context.h"
#include "screen/BottomLine.h"
#include "screen/Console.h"
#include "screen/Layout.h"
#include "screen/ListView.h"
#include "screen/Palette.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr std::uint8_t kEndLoop = 255;

// The key as the list view's table knows it: letters upper-cased, the cursor
// keys as their keypad digits; other extended keys keep their scan codes.
Keystroke commandKey(Keystroke key) {
  if (isExtended(key)) {
    if (const auto digit = keypadDigit(key.scanCode)) {
      return charKey(static_cast<std::uint8_t>(*digit));
    }
    return key;
  }
  return charKey(static_cast<std::uint8_t>(UpperChar(static_cast<char>(key.charCode))));
}

}  // namespace

bool RunOnePass(Context& ctx) {
  Console& console = ctx.console;
  console.GotoXY(layout::kBarRow, 1);
  console.TextColor(colour::kBlack);
  console.TextBackground(colour::kCyan);
  const auto freeBytes = ctx.platform.freeSpace(ctx.list.areaPath);
  console.ClrEol();
  console.PutText(statusLineText(ctx.list.fileCount, ctx.list.totalBytes, freeBytes));

  console.TextColor(colour::kWhite);
  console.TextBackground(colour::kBlack);
  if (!console.messageLeft()) ShowBottomLine(console, ctx.list.areaPath);
  console.setMessageLeft(false);
  ParkCursor(console);
  // The screen first, then the space of what the last command erased.
  console.flush();
  ctx.platform.releaseErased();

  const Keystroke key = commandKey(console.ReadKeystroke());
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
  while (RunOnePass(ctx)) {
  }
}

}  // namespace pyx
