#include "frame/MainProgram.h"

#include "commands/LoadArea.h"
#include "frame/CommandLoop.h"
#include "screen/ListView.h"

namespace pyx {

namespace {

// Leaving the first menu, with Esc or Ctrl-Q, ends the program.
constexpr int kMenuLeftAtStartUp = 250;
constexpr MenuLeaving kLeavingTheFirstMenu{kMenuLeftAtStartUp, kMenuLeftAtStartUp};

}  // namespace

void RunMainProgram(Context& ctx) {
  DrawFrame(ctx.console);
  ctx.skipList.load(ctx.platform, ctx.settings.skipListDir);
  ctx.searchText.clear();
  const bool pathGiven = ctx.settings.pathGiven;
  if (pathGiven) loadArea(ctx);
  // The menu comes first unless "-P" named the area, and after it when that
  // area gave no entry; its message stays on the bottom row until the first key.
  if (!pathGiven || ctx.list.empty()) {
    ChooseAreaWithEntries(ctx, kLeavingTheFirstMenu, pathGiven ? kNoFilesMessage : "");
  }
  ShowListAt(ctx.console, ctx.list);
  CommandLoop(ctx);
}

}  // namespace pyx
