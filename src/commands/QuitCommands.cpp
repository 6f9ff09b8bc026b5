#include "commands/QuitCommands.h"

#include "commands/WriteList.h"
#include "model/Context.h"
#include "platform/ProcessExit.h"
#include "screen/AskYesNo.h"
#include "screen/BottomLine.h"

namespace pyx {

void QuitCommand(Context& ctx) {
  Console& console = ctx.console;
  ShowBottomLine(console, "Are you sure? ");
  if (AskYesNo(console) == 'N') {
    ClearBottomLine(console);
    return;
  }
  if (ctx.list.modified) WriteList(ctx);
  console.TextColor(15);
  console.TextBackground(0);
  console.ClrScr();
  throw ProcessExit{0};
}

void QuitAtOnce(Context& ctx) {
  if (ctx.list.modified) WriteList(ctx);
  throw ProcessExit{0};
}

}  // namespace pyx
