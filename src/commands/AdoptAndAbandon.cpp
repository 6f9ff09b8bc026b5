#include "commands/AdoptAndAbandon.h"

#include <string>
#include <string_view>

#include "model/Context.h"
#include "model/ListFileNames.h"
#include "screen/ListView.h"
#include "text/Strings.h"

namespace pyx {

namespace {

// A text line turned into an offline entry keeps this much of its description,
// what a file line's description can be typed to.
constexpr std::size_t kSplitDescription = 79;

void SplitTextLine(FileEntry& entry) {
  const std::string text = Trim(entry.description);
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos) {
    entry.name = clip(text, kMaxName);
    entry.description = clip(text, kSplitDescription);
    return;
  }
  // Only the first blank goes: the description keeps any blanks after it.
  entry.name = clip(std::string_view(text).substr(0, blank), kMaxName);
  entry.description = clip(std::string_view(text).substr(blank + 1), kSplitDescription);
}

// ^A leaves the list itself (the counting rule's name) and its backup as
// orphans, spelt exactly so: a lower-case files.bbs is adopted.
bool leftOrphan(const std::string& name) {
  return isCountingRuleListName(name) || name == kBackupName;
}

}  // namespace

void switchListing(FileEntry& entry) {
  switch (entry.status) {
    case EntryStatus::Present:
      entry.status = EntryStatus::Orphan;
      break;
    case EntryStatus::Orphan:
      entry.status = EntryStatus::Present;
      break;
    case EntryStatus::Offline:
      entry.status = EntryStatus::Text;
      entry.description = clip(entry.name + " " + entry.description, kMaxDescription);
      entry.name.clear();
      break;
    case EntryStatus::Text:
      entry.status = EntryStatus::Offline;
      SplitTextLine(entry);
      break;
  }
}

void AdoptOrAbandon(Context& ctx, bool redraw) {
  FileList& list = ctx.list;
  list.modified = true;
  FileEntry& entry = *list.cursor;
  const bool adopting = entry.status == EntryStatus::Orphan;
  switchListing(entry);
  if (adopting && !redraw) return;
  DrawEntry(ctx.console, entry, list.cursorRow);
  ShowCursorMark(ctx.console, list);
}

void AdoptAbandon(Context& ctx) { AdoptOrAbandon(ctx, true); }

void AdoptAll(Context& ctx) {
  FileList& list = ctx.list;
  bool adopted = false;
  // Only orphans change here, and into present files, so neither the cursor
  // nor the window moves.
  for (FileEntry& entry : list.entries) {
    if (entry.status != EntryStatus::Orphan || leftOrphan(entry.name)) continue;
    switchListing(entry);
    adopted = true;
  }
  if (adopted) list.modified = true;
  DrawList(ctx.console, list);
}

}  // namespace pyx
