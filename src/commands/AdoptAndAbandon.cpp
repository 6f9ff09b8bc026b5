#include "commands/AdoptAndAbandon.h"

#include <string>
#include <string_view>
#include <vector>

#include "filelist/ListedName.h"
#include "model/Context.h"
#include "model/ListFileNames.h"
#include "screen/BottomLine.h"
#include "screen/ListView.h"
#include "text/Strings.h"

namespace pyx {

namespace {

// A text line turned into an offline entry keeps this much of its description,
// what a file line's description can be typed to.
constexpr std::size_t kSplitDescription = 79;

void splitTextLine(FileEntry& entry) {
  const std::string text = Trim(entry.description());
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos) {
    entry.setName(text);
    entry.setDescription(clip(text, kSplitDescription));
    return;
  }
  // Only the first blank goes: the description keeps any blanks after it.
  entry.setName(std::string_view(text).substr(0, blank));
  entry.setDescription(clip(std::string_view(text).substr(blank + 1), kSplitDescription));
}

// The area's own list and its backup, which ^A leaves alone: "FILES.BBS" and
// "FILES.BAK" exactly, and the spelling the area gives them.
bool isOwnListFile(const FileList& list, std::string_view name) {
  if (name == kListName || name == kBackupName || name == list.listName) return true;
  return list.listName == "files.bbs" && name == "files.bak";
}

std::string notListedMessage(std::size_t count, const FileEntry& first, std::string_view reason,
                             std::size_t width) {
  const std::string after = ": " + std::string(reason) + ")";
  if (count == 1) return withNameFitted("1 file not listed (", first.name(), after, width);
  return withNameFitted(std::to_string(count) + " files not listed (first: ", first.name(), after,
                        width);
}

}  // namespace

void switchListing(FileEntry& entry) {
  switch (entry.status) {
    case EntryStatus::Present:
      entry.status = EntryStatus::Orphan;
      break;
    case EntryStatus::Orphan:
      entry.status = EntryStatus::Present;
      entry.setName(listedName(entry.name()));
      break;
    case EntryStatus::Offline:
      entry.status = EntryStatus::Text;
      entry.setDescription(clip(std::string(entry.name()) + " " + std::string(entry.description()),
                                kMaxDescription));
      entry.setName("");
      break;
    case EntryStatus::Text:
      entry.status = EntryStatus::Offline;
      splitTextLine(entry);
      break;
  }
}

void AdoptOrAbandon(Context& ctx, bool redraw) {
  FileList& list = ctx.list;
  FileEntry& entry = *list.cursor;
  const bool adopting = entry.status == EntryStatus::Orphan;
  if (adopting) {
    const CaseTwins twins(list, {&entry});
    if (const auto refusal = adoptionRefusal(entry, twins)) {
      // The orphan stays one: a line for it would not read back as its file.
      LeaveMessage(ctx.console, refusalMessage("list", entry.name(), *refusal,
                                               bottomLineWidth(ctx.console.layout())));
      return;
    }
  }
  list.modified = true;
  switchListing(entry);
  if (adopting && !redraw) return;
  DrawEntry(ctx.console, entry, list.cursorRow);
  ShowCursorMark(ctx.console, list);
}

void AdoptAbandon(Context& ctx) { AdoptOrAbandon(ctx, true); }

void AdoptAll(Context& ctx) {
  FileList& list = ctx.list;
  std::vector<FileEntry*> orphans;
  for (FileEntry& entry : list.entries) {
    if (entry.status == EntryStatus::Orphan && !isOwnListFile(list, entry.name())) {
      orphans.push_back(&entry);
    }
  }
  CaseTwins twins(list, orphans);
  std::size_t refused = 0;
  const FileEntry* firstRefused = nullptr;
  std::string firstReason;
  // Only orphans change here, and into present files, so neither the cursor
  // nor the window moves.
  for (FileEntry* orphan : orphans) {
    if (auto refusal = adoptionRefusal(*orphan, twins)) {
      if (refused++ == 0) {
        firstRefused = orphan;
        firstReason = std::move(*refusal);
      }
      continue;
    }
    switchListing(*orphan);
    twins.listed(*orphan);
  }
  if (refused < orphans.size()) list.modified = true;
  DrawList(ctx.console, list);
  if (refused > 0) {
    LeaveMessage(ctx.console, notListedMessage(refused, *firstRefused, firstReason,
                                               bottomLineWidth(ctx.console.layout())));
  }
}

}  // namespace pyx
