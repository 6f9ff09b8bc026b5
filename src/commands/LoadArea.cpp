/*
 * Wraps the reading of an area in a bottom-row notice, handed to readArea as a callback and
 * cleared once the call returns.
 */
#include "commands/LoadArea.h"

#include "filelist/ReadArea.h"
#include "model/Context.h"
#include "screen/BottomLine.h"
#include "screen/Console.h"
#include "screen/Layout.h"
#include "screen/Palette.h"

namespace pyx {

namespace {

constexpr std::string_view kLoadingMessage = "Loading FILES.BBS ...";

}  // namespace

void loadArea(Context& ctx) {
  Console& console = ctx.console;
  readArea(ctx.platform, ctx.skipList, ctx.list, [&console] {
    // Row 25 in white on black whatever the colours were before.
    console.GotoXY(layout::kBottomRow, 1);
    console.TextColor(colour::kWhite);
    console.TextBackground(colour::kBlack);
    console.ClrEol();
    console.PutText(kLoadingMessage);
    // Pushes the notice out at once; still buffered, it could appear too late to be of use.
    console.flush();
  });
  ClearBottomLine(console);
}

}  // namespace pyx
