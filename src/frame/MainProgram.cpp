#include "frame/MainProgram.h"

#include "areas/SelectArea.h"
#include "commands/LoadArea.h"
#include "frame/CommandLoop.h"
#include "platform/ProcessExit.h"
#include "screen/ListView.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr int kMenuLeftAtStartUp = 250;

// The first menu: leaving it ends the program. A message on row 25 stays
// there until the first key in the menu.
void ChooseArea(Context& ctx, std::string_view message = {}) {
  const std::string choice = SelectArea(ctx, message);
  if (choice == kMenuQuit || choice == kMenuQuitQuick) throw ProcessExit{kMenuLeftAtStartUp};
  ctx.list.areaPath = clip(choice, kMaxAreaPath);
}

}  // namespace

void RunMainProgram(Context& ctx) {
  DrawFrame(ctx.console);
  if (!ctx.settings.pathGiven) ChooseArea(ctx);
  ctx.skipList.load(ctx.platform, ctx.settings.programDir);
  ctx.searchText.clear();
  loadArea(ctx);
  while (ctx.list.empty()) {
    ChooseArea(ctx, kNoFilesMessage);
    loadArea(ctx);
  }
  ShowListAt(ctx.console, ctx.list);
  CommandLoop(ctx);
}

}  // namespace pyx
