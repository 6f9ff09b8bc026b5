#include "commands/NewAreaCommand.h"

#include <string>

#include "commands/LoadArea.h"
#include "commands/WriteList.h"
#include "screen/ListView.h"

namespace pyx {

namespace {

// Esc in this menu loads the current area again from disk; Ctrl-Q ends the
// program.
constexpr MenuLeaving kLeavingTheNewAreaMenu{std::nullopt, 1};

}  // namespace

void NewAreaCommand(Context& ctx) {
  FileList& list = ctx.list;
  // Declined changes are dropped; changes the disk refused keep the sysop in
  // the area with them.
  if (!OfferToWrite(ctx)) return;
  list.modified = false;
  const CursorPlace oldPlace = cursorPlace(list);
  const std::string oldArea = list.areaPath;
  list.markFirst = list.none();
  list.markLast = list.none();
  list.clear();
  DrawFrame(ctx.console);
  const bool reloaded =
      ChooseAreaWithEntries(ctx, kLeavingTheNewAreaMenu).kind == AreaChoice::Kind::Quit;
  // After Esc the cursor comes back to where it was, where the reloaded list
  // still has that place.
  ShowListAt(ctx.console, list, reloaded && list.areaPath == oldArea ? oldPlace : CursorPlace{});
}

}  // namespace pyx
