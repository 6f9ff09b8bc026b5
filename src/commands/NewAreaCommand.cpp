#include "commands/NewAreaCommand.h"

#include <string>

#include "areas/SelectArea.h"
#include "commands/LoadArea.h"
#include "commands/WriteList.h"
#include "platform/ProcessExit.h"
#include "screen/ListView.h"
#include "text/Strings.h"

namespace pyx {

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

  bool reloaded = false;
  std::string_view message;
  for (;;) {
    const std::string choice = SelectArea(ctx, message);
    if (choice == kMenuQuitQuick) throw ProcessExit{1};
    reloaded = choice == kMenuQuit;
    if (!reloaded) list.areaPath = clip(choice, kMaxAreaPath);
    loadArea(ctx);
    if (!list.empty()) break;
    // Even the current area, reloaded after Esc, may have lost every entry;
    // the commands need a list with entries, so the menu comes again.
    message = kNoFilesMessage;
  }
  // After Esc the cursor comes back to where it was, where the reloaded list
  // still has that place.
  ShowListAt(ctx.console, list, reloaded && list.areaPath == oldArea ? oldPlace : CursorPlace{});
}

}  // namespace pyx
