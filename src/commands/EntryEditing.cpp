#include "commands/EntryEditing.h"

#include <iterator>
#include <new>
#include <string_view>

#include "model/Context.h"
#include "screen/BottomLine.h"
#include "screen/EditLine.h"
#include "screen/Layout.h"
#include "screen/ListEdits.h"
#include "screen/ListView.h"
#include "screen/Palette.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr std::size_t kTextLineLength = 79;
constexpr std::size_t kDescriptionLength = 141;

// The editor's keys, shown on the bar while a description is edited: 80
// columns, as long as the status line can be, so that nothing of it shows
// through.
constexpr std::string_view kEditorKeys =
    "OverWrite  ^w/^a/^s Left  ^d/^f/^r Right  ^h/^g Del ^v Toggle Insert            ";
static_assert(kEditorKeys.size() == kStandardLayout.columns);

constexpr std::string_view kTooLongToEdit = "Too long to edit here";

// The texts the line editor can hold whole; a longer one (a line of FILES.BBS
// can be longer) is not offered to it.
bool fitsEditor(const FileEntry& entry) { return entry.description().size() <= kMaxText; }

void ShowEditorKeys(Console& console) {
  console.GotoXY(console.layout().barRow(), 1);
  console.TextColor(colour::kBlack);
  console.TextBackground(colour::kCyan);
  console.PutText(kEditorKeys);
}

}  // namespace

void EditEntryText(Console& console, FileList& list) {
  if (list.empty() || list.cursor == list.none()) return;
  FileEntry& entry = *list.cursor;
  if (!fitsEditor(entry)) return;
  const std::size_t maxLength =
      entry.status == EntryStatus::Text ? kTextLineLength : kDescriptionLength;
  // The editor holds the whole text, so its answer is the whole text too: an
  // edit left as it was changes nothing.
  entry.setDescription(
      EditLine(console, entry.description(), maxLength, 0, editorTextColour(list)));
}

void EditDescription(Context& ctx) {
  FileList& list = ctx.list;
  Console& console = ctx.console;
  if (list.cursor->status == EntryStatus::Orphan) return;
  if (!fitsEditor(*list.cursor)) {
    // The editor would cut the text to what it holds, and the entry with it.
    LeaveMessage(console, kTooLongToEdit);
    return;
  }
  list.modified = true;
  ShowEditorKeys(console);
  console.GotoXY(console.layout().bottomRow(), 1);
  console.TextBackground(colour::kBlack);
  console.TextColor(editorTextColour(list));
  console.ClrEol();
  ShowEditText(console, list.cursor->description(), 0);
  EditEntryText(console, list);
  ClearBottomLine(console);
  DrawEntry(console, *list.cursor, list.cursorRow);
  ShowCursorMark(console, list);
  DrawTitleBar(console);
  ParkCursor(console);
}

void InsertBlank(Context& ctx) {
  FileList& list = ctx.list;
  FileEntry blank;
  blank.setDescription(" ");
  EntryRef entry;
  try {
    entry = list.entries.insert(list.cursor, std::move(blank));
  } catch (const std::bad_alloc&) {
    // Without room for one more entry the list stays as it was.
    return;
  }
  list.modified = true;
  cursorOnEntryBefore(list, entry);
  DrawList(ctx.console, list);
}

void CopyPreviousDescription(Context& ctx) {
  FileList& list = ctx.list;
  if (!list.hasPrev(list.cursor)) return;
  list.cursor->setDescription(std::prev(list.cursor)->description());
  list.modified = true;
  DrawEntry(ctx.console, *list.cursor, list.cursorRow);
  ShowCursorMark(ctx.console, list);
}

}  // namespace pyx
