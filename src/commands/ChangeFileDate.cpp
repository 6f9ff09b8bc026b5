#include "commands/ChangeFileDate.h"

#include <optional>
#include <string>
#include <string_view>

#include "commands/StampText.h"
#include "model/Context.h"
#include "platform/FileNames.h"
#include "screen/AskYesNo.h"
#include "screen/BottomLine.h"
#include "screen/EditLine.h"
#include "screen/ListView.h"
#include "screen/RowText.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr std::string_view kDatePrompt = "Change date to current, special or abort? (C/S/A) ";

// MM/DD/YY HH:MM:SS
constexpr std::size_t kStampTextLength = 17;
constexpr std::size_t kTimeStart = 9;
constexpr int kEchoColumn = 40;

// Shows what was typed a second time, from column 40, as the sysop's receipt
// of the moment about to be set.
void EchoTyped(Console& console, std::string_view typed) {
  const Layout& layout = console.layout();
  int column = kEchoColumn;
  const std::string shown = fitToRow(typed, column, layout.lastColumnOf(layout.bottomRow()));
  console.GotoXY(layout.bottomRow(), kEchoColumn);
  if (!shown.empty()) console.PutText(shown);
}

// The moment the sysop types over the entry's own; nothing when the text
// names no real moment. Enter on the offered text keeps the entry's stamp as
// it is, also for a year that two digits cannot name again (2080 on).
std::optional<DosStamp> AskForStamp(Context& ctx, const FileEntry& entry) {
  Console& console = ctx.console;
  const std::string offered = DateText(entry.stamp) + " " + TimeText(entry.stamp);
  ShowBottomLine(console, offered);
  const std::string typed =
      clip(EditLine(console, offered, kStampTextLength, 0, editorTextColour(ctx.list)),
           kStampTextLength);
  EchoTyped(console, typed);
  if (typed == offered) return entry.stamp;
  const std::string_view text = typed;
  const std::string_view time =
      text.size() > kTimeStart ? text.substr(kTimeStart) : std::string_view();
  if (auto stamp = StampFromText(text, time)) return stamp;
  LeaveMessage(console, "Not a real date and time: " + typed);
  return std::nullopt;
}

// Why D leaves the entry's file alone, or nothing. Re-dated, a link would
// give its date to the file it leads to, or to itself, never to what the row
// shows.
std::string_view dateRefusal(Context& ctx, const FileEntry& entry) {
  if (!isBareFileName(entry.name())) return kNameLeavesArea;
  if (ctx.platform.isSymbolicLink(ctx.list.directory, entry.name())) return kSymbolicLink;
  return {};
}

}  // namespace

void ChangeFileDate(Context& ctx) {
  FileList& list = ctx.list;
  FileEntry* const present = list.presentAtCursor();
  if (present == nullptr) return;
  FileEntry& entry = *present;
  Console& console = ctx.console;
  if (const std::string_view refusal = dateRefusal(ctx, entry); !refusal.empty()) {
    LeaveMessage(console, refusalMessage("set the date of", entry.name(), refusal,
                                         bottomLineWidth(console.layout())));
    ParkCursor(console);
    return;
  }

  char choice = 0;
  {
    const BottomLineQuestion asking(console, kDatePrompt);
    choice = ReadOneOf(console, "CSA");
    console.PutChar(choice);
  }

  std::optional<DosStamp> stamp;
  if (choice == 'C') {
    stamp = packStamp(clampToDosRange(ctx.platform.now()));
  } else if (choice == 'S') {
    stamp = AskForStamp(ctx, entry);
  }
  if (stamp) {
    // Only the file of that exact name: the platform re-dates no directory or
    // pipe that took its place.
    if (const auto failure = ctx.platform.setFileDate(list.directory, entry.name(), *stamp)) {
      LeaveMessage(console, bottomLineMessage("Date not set", *failure, console.layout()));
    } else {
      entry.stamp = *stamp;
      DrawEntry(console, entry, list.cursorRow);
      ShowCursorMark(console, list);
    }
  }
  ParkCursor(console);
}

}  // namespace pyx
