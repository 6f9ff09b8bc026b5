#include "transfer/MassCopyMove.h"

#include <iterator>
#include <string>

#include "model/Context.h"
#include "model/FileBlocks.h"
#include "screen/BottomLine.h"
#include "screen/ListEdits.h"
#include "screen/ListView.h"
#include "transfer/RoomTest.h"
#include "transfer/TransferScreen.h"
#include "transfer/TransferSteps.h"

namespace pyx {

namespace {

// Shows a file's failure or want of room as the run goes on; returns it, so
// that the last one can be left for the sysop when the run is over.
std::string ShowRunMessage(Context& ctx, std::string message) {
  RedrawScreen(ctx.console, ctx.list);
  ShowBottomLine(ctx.console, message);
  return message;
}

// Every tagged entry in list order, the cursor on each while it is looked at.
// A moved entry leaves the list with its block; the walk goes on with the
// entry after the block.
std::string TransferTagged(Context& ctx, const Directory& targetDir, TransferMode mode) {
  FileList& list = ctx.list;
  std::string lastMessage;
  for (EntryRef entry = list.head(); entry != list.none();) {
    EntryRef next = std::next(entry);
    if (entry->tagged) {
      const EntryRef afterBlock = blockEnd(entry, list.none());
      const std::size_t entriesBefore = list.entryCount();
      const Layout& layout = ctx.console.layout();
      cursorOnWalkEntry(list, entry, layout.windowHeight());
      ShowSizeLine(ctx.console, ctx.platform, *entry, targetDir, layout.barRow());
      if (!HasRoomFor(ctx.platform, list.directory, *entry, targetDir, mode)) {
        lastMessage = ShowRunMessage(ctx, noRoomMessage(targetDir, mode));
      } else {
        ShowSizeLine(ctx.console, ctx.platform, *entry, targetDir, sizeLineRow(layout));
        TransferOutcome outcome = TransferCursorEntry(ctx, targetDir, mode);
        if (!outcome.message.empty()) lastMessage = ShowRunMessage(ctx, std::move(outcome.message));
      }
      // A copied entry is still there; a moved one may be gone.
      if (mode == TransferMode::Copy) entry->tagged = false;
      if (list.entryCount() < entriesBefore) next = afterBlock;
    }
    entry = next;
  }
  return lastMessage;
}

void MassTransfer(Context& ctx, TransferMode mode) {
  Console& console = ctx.console;
  FileList& list = ctx.list;
  const TransferTexts& texts = transferTexts(mode);
  DrawFrame(console);
  CentreLine(console, console.layout().bottomRow(), texts.massSelect);
  std::string lastMessage;
  if (const auto chosen = ChooseTargetArea(ctx)) {
    const auto question = [&] {
      CentreLine(console, console.layout().bottomRow(), texts.massQuestion);
    };
    if (!*chosen) {
      lastMessage = bottomLineMessage(notDoneText(mode), chosen->failure(), console.layout());
    } else if (AskOverTargetMenu(ctx, question) == 'Y') {
      lastMessage = TransferTagged(ctx, **chosen, mode);
    }
  }
  // The cursor lands on the first entry the window shows.
  const auto topIndex = static_cast<std::size_t>(std::distance(list.head(), list.top));
  DrawFrame(console);
  ShowListAt(console, list, CursorPlace{topIndex, 1});
  // A run of many files would otherwise hide why one of them stayed behind.
  if (!lastMessage.empty()) LeaveMessage(console, lastMessage);
}

}  // namespace

void MassCopyCommand(Context& ctx) { MassTransfer(ctx, TransferMode::Copy); }

void MassMoveCommand(Context& ctx) { MassTransfer(ctx, TransferMode::Move); }

}  // namespace pyx
