/*
 * Finds text in the names or descriptions of the list and moves the cursor to the match. The three
 * key commands differ only in the field they pass to the shared search, which prompts, stores the
 * text in the context, walks the entries below the cursor and reports the outcome on the bottom
 * row.
 */
#include "commands/SearchList.h"

#include <string>

#include "model/Context.h"
#include "screen/BottomLine.h"
#include "screen/EditLine.h"
#include "screen/ListEdits.h"
#include "screen/ListView.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr std::string_view kPrompt = "Enter string to search for: ";
constexpr std::size_t kSearchLength = 12;

// Upper-cases each examined text into one buffer, kept from entry to entry, so
// that a walk over the whole list allocates nothing once the buffer has grown
// to the longest text.
class FoldedSearch {
 public:
  // Only a view is kept, so the string behind `upperText` must outlive the search.
  explicit FoldedSearch(std::string_view upperText) : text_(upperText) {}

  bool foundIn(std::string_view field) {
    if (field.size() < text_.size()) return false;
    folded_.assign(field);
    for (char& ch : folded_) ch = upperChar(ch);
    return folded_.find(text_) != std::string::npos;
  }

 private:
  std::string_view text_;
  std::string folded_;
};

}  // namespace

EntryRef findBelow(FileList& list, EntryRef from, std::string_view upperText, SearchField field) {
  // Without this, an empty text would be found at position 0 of the first entry below.
  if (upperText.empty()) return list.none();
  FoldedSearch search(upperText);
  // `from` must be an entry, not none(), as the walk begins by stepping past it.
  for (EntryRef it = std::next(from); it != list.none(); ++it) {
    const bool inName = field != SearchField::Description && search.foundIn(it->name());
    if (inName || (field != SearchField::Name && search.foundIn(it->description()))) return it;
  }
  return list.none();
}

void SearchList(Context& ctx, SearchField field) {
  Console& console = ctx.console;
  FileList& list = ctx.list;
  constexpr int kField = static_cast<int>(kPrompt.size());
  ShowBottomLine(console, kPrompt);
  ShowEditText(console, ctx.searchText, kField);
  const std::string typed =
      EditLine(console, ctx.searchText, kSearchLength, kField, editorTextColour(list));
  // Stored before the search, so a text that is not found is offered again too; "zip" is kept as
  // "ZIP" and matches "a.Zip".
  ctx.searchText = clip(UpperCase(typed), kSearchLength);
  const EntryRef found = findBelow(list, list.cursor, ctx.searchText, field);
  if (found == list.none()) {
    LeaveMessage(console, ctx.searchText + " NOT found!");
    ShowCursorMark(console, list);
    return;
  }
  // The cursor moves before the list is drawn, so that the drawing shows its new place.
  cursorOnFoundEntry(list, found);
  LeaveMessage(console, ctx.searchText + " found!");
  DrawList(console, list);
}

void SearchInName(Context& ctx) { SearchList(ctx, SearchField::Name); }
void SearchInDescription(Context& ctx) { SearchList(ctx, SearchField::Description); }
void SearchInBoth(Context& ctx) { SearchList(ctx, SearchField::Both); }

}  // namespace pyx
