/*
 * Ends the program by throwing ProcessExit, so the stack unwinds normally, but only after
 * OfferToWrite has agreed.
 */
#include "commands/QuitCommands.h"

#include "commands/WriteList.h"
#include "model/Context.h"
#include "platform/ProcessExit.h"
#include "screen/BottomLine.h"
#include "screen/Console.h"
#include "screen/Palette.h"

namespace pyx {

void QuitCommand(Context& ctx) {
  Console& console = ctx.console;
  if (AskOnBottomLine(console, "Are you sure? ") == 'N') {
    ClearBottomLine(console);
    return;
  }
  // False keeps the sysop in the list with the changes, so the screen is cleared only after this
  // test.
  if (!OfferToWrite(ctx)) return;
  console.TextColor(colour::kWhite);
  console.TextBackground(colour::kBlack);
  console.ClrScr();
  throw ProcessExit{0};
}

void QuitAtOnce(Context& ctx) {
  if (!OfferToWrite(ctx)) return;
  throw ProcessExit{0};
}

}  // namespace pyx
