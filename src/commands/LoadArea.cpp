#include "commands/LoadArea.h"

#include "filelist/ReadArea.h"
#include "model/Context.h"
#include "platform/ProcessExit.h"
#include "screen/BottomLine.h"
#include "screen/Console.h"
#include "screen/ListView.h"
#include "screen/Palette.h"

namespace pyx {

namespace {

constexpr std::string_view kLoadingMessage = "Loading FILES.BBS ...";
constexpr std::string_view kHeldElsewhere = "Another PYX has this area open";

// Esc in the menu of an area that lost its entries tries it again; Ctrl-Q
// ends the program, as in N's menu.
constexpr MenuLeaving kLeavingAfterReload{std::nullopt, 1};

}  // namespace

void loadArea(Context& ctx) {
  Console& console = ctx.console;
  // The area left lets go first: loading the same area again finds no
  // other PYX where there is none. Both PYX can work on; each write looks
  // at what the other one wrote.
  ctx.areaHold.reset();
  readArea(
      ctx.platform, ctx.skipList, ctx.list,
      [&console] {
        // The bottom row in white on black whatever the colours were before.
        console.GotoXY(console.layout().bottomRow(), 1);
        console.TextColor(colour::kWhite);
        console.TextBackground(colour::kBlack);
        console.ClrEol();
        console.PutText(kLoadingMessage);
        console.flush();
      },
      {}, Leftovers::Erase);
  // Held through the directory the load opened, so that the hold is on the
  // very directory whose list was read.
  Platform::AreaHolding holding = ctx.platform.holdArea(ctx.list.directory);
  ctx.areaHold = std::move(holding.hold);
  ClearBottomLine(console);
  if (holding.othersHold) LeaveMessage(console, kHeldElsewhere);
}

void ReloadArea(Context& ctx) {
  FileList& list = ctx.list;
  const CursorPlace place = cursorPlace(list);
  const std::string area = list.areaPath;
  list.clear();
  DrawFrame(ctx.console);
  loadArea(ctx);
  if (list.empty()) ChooseAreaWithEntries(ctx, kLeavingAfterReload, kNoFilesMessage);
  ShowListAt(ctx.console, list, list.areaPath == area ? place : CursorPlace{});
}

AreaChoice ChooseAreaWithEntries(Context& ctx, const MenuLeaving& leaving,
                                 std::string_view message) {
  FileList& list = ctx.list;
  for (;;) {
    AreaChoice choice =
        SelectArea({ctx.console, ctx.platform, ctx.areas, ctx.settings, list}, message);
    if (choice.kind == AreaChoice::Kind::QuitAtOnce) throw ProcessExit{leaving.quitAtOnceStatus};
    if (choice.kind == AreaChoice::Kind::Quit && leaving.quitStatus) {
      throw ProcessExit{*leaving.quitStatus};
    }
    if (choice.kind == AreaChoice::Kind::Area) list.areaPath = choice.path;
    loadArea(ctx);
    if (!list.empty()) return choice;
    // Even the list's own area, loaded again after Esc, may have lost every
    // entry; the commands need a list with entries, so the menu comes again.
    message = kNoFilesMessage;
  }
}

}  // namespace pyx
