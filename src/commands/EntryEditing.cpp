#include "commands/EntryEditing.h"

#include <iterator>

#include "model/Context.h"
#include "screen/EditLine.h"
#include "screen/Layout.h"
#include "screen/ListView.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr std::size_t kTextLineLength = 79;
constexpr std::size_t kDescriptionLength = 141;

}  // namespace

void EditEntryText(Console& console, FileList& list) {
  if (list.empty() || list.cursor == list.none()) return;
  FileEntry& entry = *list.cursor;
  const std::size_t maxLength =
      entry.status == EntryStatus::Text ? kTextLineLength : kDescriptionLength;
  const std::string text = EditLine(console, entry.description, maxLength, 0, layout::kBottomRow,
                                    editorTextColour(list));
  entry.description = clip(text, kMaxDescription);
}

void CopyPreviousDescription(Context& ctx) {
  FileList& list = ctx.list;
  if (!list.hasPrev(list.cursor)) return;
  list.cursor->description = std::prev(list.cursor)->description;
  list.modified = true;
  DrawEntry(ctx.console, *list.cursor, list.cursorRow);
  ShowCursorMark(ctx.console, list);
}

}  // namespace pyx
