#include "commands/WriteList.h"

#include <string>
#include <string_view>

#include "filelist/ListText.h"
#include "filelist/WriteListFile.h"
#include "model/Context.h"
#include "platform/FileError.h"
#include "screen/AskYesNo.h"
#include "screen/BottomLine.h"
#include "screen/ListView.h"

namespace pyx {

namespace {

constexpr std::string_view kWriteQuestion =
    "This will DELETE killed files and update FILES.BBS, Are you sure? ";

}  // namespace

WriteOutcome AskAndWriteList(Context& ctx) {
  Console& console = ctx.console;
  // The question is on the screen before the first blocks of the list are
  // made: they take the moment the sysop spends reading it, and not the
  // moment after the Y. A Y typed ahead stops them, as the writing that then
  // begins makes the rest of the list while the disk takes the first blocks.
  ShowBottomLine(console, kWriteQuestion);
  console.flush();
  ListText text(ctx.list);
  while (!console.KeyPressed() && text.makeFirstBlock()) {
  }
  if (AskYesNo(console) == 'N') {
    ParkCursor(console);
    return WriteOutcome::Declined;
  }
  try {
    writeListFile(ctx.platform, ctx.list, text);
  } catch (const KilledFileNotErased& error) {
    // FILES.BBS is the new list: only the erase is left, for the next write
    // or for U to take back.
    ctx.list.modified = false;
    LeaveMessage(console, "Written, but not erased: " + error.reason() + " (" + error.path() + ")");
    ParkCursor(console);
    return WriteOutcome::Written;
  } catch (const FatalFileError& error) {
    // The reason first: a long path is what row 25 cuts.
    LeaveMessage(console, "Not written: " + error.reason() + " (" + error.operation() + " " +
                              error.path() + ")");
    ParkCursor(console);
    return WriteOutcome::Failed;
  }
  ClearBottomLine(console);
  ctx.list.modified = false;
  ParkCursor(console);
  return WriteOutcome::Written;
}

void WriteList(Context& ctx) { AskAndWriteList(ctx); }

bool OfferToWrite(Context& ctx) {
  return !ctx.list.modified || AskAndWriteList(ctx) != WriteOutcome::Failed;
}

}  // namespace pyx
