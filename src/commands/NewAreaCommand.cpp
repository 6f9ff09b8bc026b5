#include "commands/NewAreaCommand.h"

#include <iterator>
#include <string>

#include "areas/SelectArea.h"
#include "commands/LoadArea.h"
#include "commands/WriteList.h"
#include "platform/ProcessExit.h"
#include "screen/ListView.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr std::string_view kNoFiles = "This area contains no files!";

// Where the cursor stood: how far from the head, and on which screen row.
struct ListPosition {
  std::size_t index = 0;
  int row = 1;
};

ListPosition positionOf(FileList& list) {
  if (list.empty() || list.cursor == list.none()) return {};
  return {static_cast<std::size_t>(std::distance(list.head(), list.cursor)), list.cursorRow};
}

void placeCursorAtHead(FileList& list) {
  list.cursor = list.head();
  list.top = list.head();
  list.cursorRow = 1;
}

// The reloaded list may be shorter than the old one; a position it no longer
// has falls back to the first entry.
void placeCursorAt(FileList& list, const ListPosition& position) {
  const auto row = static_cast<std::size_t>(position.row);
  if (position.index >= list.entryCount() || row < 1 || row - 1 > position.index) {
    placeCursorAtHead(list);
    return;
  }
  list.cursor = std::next(list.head(), static_cast<std::ptrdiff_t>(position.index));
  list.top = std::prev(list.cursor, static_cast<std::ptrdiff_t>(row - 1));
  list.cursorRow = position.row;
}

}  // namespace

void NewAreaCommand(Context& ctx) {
  FileList& list = ctx.list;
  if (list.modified) {
    WriteList(ctx);
    list.modified = false;  // changes not written are dropped
  }
  const ListPosition oldPosition = positionOf(list);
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
    if (!reloaded) list.areaPath = Clip(choice, kMaxAreaPath);
    loadArea(ctx);
    if (!list.empty()) break;
    // Even the current area, reloaded after Esc, may have lost every entry;
    // the commands need a list with entries, so the menu comes again.
    message = kNoFiles;
  }
  if (reloaded && list.areaPath == oldArea) {
    placeCursorAt(list, oldPosition);
  } else {
    placeCursorAtHead(list);
  }
  DrawList(ctx.console, list);
}

}  // namespace pyx
