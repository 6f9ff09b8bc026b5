#include "commands/WriteList.h"

#include <algorithm>
#include <iterator>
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

constexpr std::string_view kChangedQuestion =
    "FILES.BBS was changed by another program: (O)verwrite, (A)bort? ";
constexpr std::string_view kNotWrittenChanged =
    "Not written: FILES.BBS was changed by another program";
constexpr std::string_view kChangedMeanwhile =
    "Written, but another program changed FILES.BBS meanwhile: see FILES.BAK";

std::string takenInMessage(std::size_t lines) {
  return "Written, with " + std::to_string(lines) +
         (lines == 1 ? " line another program added" : " lines another program added");
}

// O or A in either case, echoed.
char AskOverwrite(Console& console) {
  const BottomLineQuestion asking(console, kChangedQuestion);
  return AskOneOf(console, "OA");
}

// Lines another program added have come into the list, and orphans gone from
// it: the cursor stays on its entry, on its row where the entries above it
// still fill the window down to it.
void ShowListAfterTakingIn(Console& console, FileList& list) {
  CursorPlace place;
  if (list.cursor != list.none()) {
    place.index = static_cast<std::size_t>(std::distance(list.head(), list.cursor));
    const auto rowsAbove = std::min<std::size_t>(
        place.index, static_cast<std::size_t>(console.layout().windowHeight() - 1));
    place.row = std::min(list.cursorRow, static_cast<int>(rowsAbove) + 1);
  }
  ShowListAt(console, list, place);
}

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
  ListWriteResult result = writeListFile(ctx.platform, ctx.skipList, ctx.list, text);
  std::size_t linesTakenIn = result.linesTakenIn;
  bool aborted = false;
  while (result.outcome == ListWrite::Changed && !aborted) {
    aborted = AskOverwrite(console) == 'A';
    if (!aborted) {
      // The list as the other program left it is the one to go over.
      ctx.list.seen = result.found;
      result = writeListFile(ctx.platform, ctx.skipList, ctx.list);
      linesTakenIn += result.linesTakenIn;
    }
  }
  // Once FILES.BBS is the new list, what is left (the killed files) waits for
  // the next write, or for U to take it back.
  if (result.written()) ctx.list.modified = false;
  if (linesTakenIn > 0) ShowListAfterTakingIn(console, ctx.list);
  if (result.failure) {
    LeaveMessage(console,
                 bottomLineMessage(outcomeText(result.outcome), *result.failure, console.layout()));
  } else if (result.outcome == ListWrite::Refused) {
    LeaveMessage(console, "Not written: " + result.refusal);
  } else if (result.outcome == ListWrite::Changed) {
    LeaveMessage(console, kNotWrittenChanged);
  } else if (result.outcome == ListWrite::WrittenChangedMeanwhile) {
    LeaveMessage(console, kChangedMeanwhile);
  } else if (result.notErased) {
    LeaveMessage(console, refusalMessage("erase", *result.notErased, kNameLeavesArea,
                                         bottomLineWidth(console.layout())));
  } else if (linesTakenIn > 0) {
    LeaveMessage(console, takenInMessage(linesTakenIn));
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
