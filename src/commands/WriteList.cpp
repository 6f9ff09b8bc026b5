#include "commands/WriteList.h"

#include <string>
#include <string_view>

#include "filelist/ListText.h"
#include "filelist/WriteListFile.h"
#include "model/Context.h"
#include "screen/AskYesNo.h"
#include "screen/BottomLine.h"
#include "screen/ListView.h"

namespace pyx {

namespace {

constexpr std::string_view kWriteQuestion =
    "This will DELETE killed files and update FILES.BBS, Are you sure? ";

// What the bottom row says of a write, before the failure that it met.
std::string_view outcomeText(ListWrite outcome) {
  switch (outcome) {
    case ListWrite::WrittenNotSynced:
      return "Written, but not synced";
    case ListWrite::WrittenNotErased:
      return "Written, but not erased";
    default:
      return "Not written";
  }
}

}  // namespace

WriteOutcome AskAndWriteList(Context& ctx) {
  Console& console = ctx.console;
  // The question is on the screen before the blocks of the list are made:
  // they take the moment the sysop spends reading it, and not the moment
  // after the Y, as program_bench's first W shows (CONTRIBUTING.md, "Speed
  // mechanisms"). A Y typed ahead stops them: the writing that then begins
  // makes the rest of the list as it goes.
  ListText text(ctx.list);
  {
    const BottomLineQuestion asking(console, kWriteQuestion);
    console.flush();
    while (!console.KeyPressed() && text.makeFirstBlock()) {
    }
    if (AskYesNo(console) == 'N') {
      ParkCursor(console);
      return WriteOutcome::Declined;
    }
  }
  const ListWriteResult result = writeListFile(ctx.platform, ctx.list, text);
  // Once FILES.BBS is the new list, what is left (the killed files) waits for
  // the next write, or for U to take it back.
  if (result.written()) ctx.list.modified = false;
  if (result.failure) {
    LeaveMessage(console,
                 bottomLineMessage(outcomeText(result.outcome), *result.failure, console.layout()));
  } else if (result.outcome == ListWrite::Refused) {
    LeaveMessage(console, "Not written: " + result.refusal);
  } else if (result.notErased) {
    LeaveMessage(console, refusalMessage("erase", *result.notErased, kNameLeavesArea,
                                         bottomLineWidth(console.layout())));
  } else {
    ClearBottomLine(console);
  }
  ParkCursor(console);
  return result.written() ? WriteOutcome::Written : WriteOutcome::Failed;
}

void WriteList(Context& ctx) { AskAndWriteList(ctx); }

bool OfferToWrite(Context& ctx) {
  return !ctx.list.modified || AskAndWriteList(ctx) != WriteOutcome::Failed;
}

}  // namespace pyx
