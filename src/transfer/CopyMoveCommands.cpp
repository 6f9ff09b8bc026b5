/*
 * Takes the file at the list cursor to another area: choose the target, test the room, ask,
 * transfer. Both commands share this path and differ only in the mode they pass. Once the frame is
 * drawn, each way out redraws the list before it leaves a message, so that the message comes last
 * on the screen.
 */
#include "transfer/CopyMoveCommands.h"

#include <string>

#include "model/Context.h"
#include "screen/BottomLine.h"
#include "screen/ListView.h"
#include "transfer/RoomTest.h"
#include "transfer/TransferScreen.h"
#include "transfer/TransferSteps.h"

namespace pyx {

namespace {

void TransferOne(Context& ctx, TransferMode mode) {
  FileList& list = ctx.list;
  if (list.presentAtCursor() == nullptr) return;
  Console& console = ctx.console;
  DrawFrame(console);
  // Two levels to test: no value at all means no area was chosen and ends in silence, a value
  // holding a failure is told on the bottom line.
  const auto chosen = ChooseTargetArea(ctx);
  if (!chosen) {
    RedrawScreen(console, list);
    return;
  }
  if (!*chosen) {
    RedrawScreen(console, list);
    LeaveMessage(console,
                 bottomLineMessage(notDoneText(mode), chosen->failure(), console.layout()));
    return;
  }
  const Directory& targetDir = **chosen;
  const FileEntry& entry = *list.cursor;
  ShowSizeLine(console, ctx.platform, entry, targetDir, console.layout().barRow());
  if (!HasRoomFor(ctx.platform, list.directory, entry, targetDir, mode)) {
    RedrawScreen(console, list);
    LeaveMessage(console, noRoomMessage(targetDir, mode));
    return;
  }
  // Paths that do not fit a row give way in their middle, the name last.
  const std::size_t width = bottomLineWidth(console.layout());
  const std::string source = pathWithName(list.areaPath, entry.name(), width);
  const std::string target = pathWithName(targetDir.path(), entry.name(), width);
  const auto question = [&] {
    ShowSizeLine(console, ctx.platform, entry, targetDir, sizeLineRow(console.layout()));
    ShowCentredRows(console, {source, "to", target, transferTexts(mode).question});
  };
  if (AskOverTargetMenu(ctx, question) == 'N') {
    RedrawScreen(console, list);
    return;
  }
  // A move can take the entry out of the list, so `entry` must not be used from here on.
  const TransferOutcome outcome = TransferCursorEntry(ctx, targetDir, mode);
  RedrawScreen(console, list);
  if (!outcome.message.empty()) LeaveMessage(console, outcome.message);
}

}  // namespace

void CopyCommand(Context& ctx) { TransferOne(ctx, TransferMode::Copy); }

void MoveCommand(Context& ctx) { TransferOne(ctx, TransferMode::Move); }

}  // namespace pyx
