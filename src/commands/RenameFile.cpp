#include "commands/RenameFile.h"

#include <string>

#include "filelist/ListedName.h"
#include "model/Context.h"
#include "model/ListFileNames.h"
#include "platform/FileNames.h"
#include "screen/BottomLine.h"
#include "screen/EditLine.h"
#include "screen/ListView.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr std::size_t kMaxBeforeDot = 8;
constexpr std::size_t kMaxExtension = 3;

constexpr std::string_view kPromptBefore = "Enter file name to rename ";
constexpr std::string_view kPromptAfter = " to: ";

// Whether a file other than the entry's own holds the new name, in any case:
// a new name that only changes the case of the old one finds the file itself.
// A name finds the file spelt exactly so, else the first spelt otherwise.
bool takenByAnotherFile(Platform& platform, const Directory& dir, std::string_view oldName,
                        std::string_view newName) {
  const auto taken = platform.findFile(dir, newName);
  if (!taken) return false;
  const auto own = platform.findFile(dir, oldName);
  return !own || taken->name != own->name;
}

}  // namespace

bool IsValidFileName(std::string_view text) {
  if (text.empty() || text.front() == '.') return false;
  const std::size_t firstDot = text.find('.');
  if (firstDot != std::string_view::npos && firstDot > kMaxBeforeDot) return false;
  const std::size_t lastDot = text.rfind('.');
  if (lastDot != std::string_view::npos && text.size() - lastDot - 1 > kMaxExtension) return false;
  return text.find_first_of("\\/:") == std::string_view::npos;
}

void RenameFile(Context& ctx) {
  FileList& list = ctx.list;
  if (list.empty() || list.cursor == list.none()) return;
  FileEntry& entry = *list.cursor;
  // An orphan has a file too: renaming it is how an unlistable name becomes
  // one a line can carry.
  if (entry.status != EntryStatus::Present && entry.status != EntryStatus::Orphan) return;
  Console& console = ctx.console;
  const std::string oldName(entry.name());
  const std::size_t width = bottomLineWidth(console.layout());
  if (!isBareFileName(oldName)) {
    LeaveMessage(console, refusalMessage("rename", oldName, kNameLeavesArea, width));
    ParkCursor(console);
    return;
  }

  // The field of 12 characters stays on the row, however long the old name.
  const std::string prompt = withNameFitted(kPromptBefore, oldName, kPromptAfter, width - kMaxName);
  ShowBottomLine(console, prompt);
  const int field = static_cast<int>(prompt.size());
  const std::string newName =
      clip(UpperCase(EditLine(console, "", kMaxName, field, editorTextColour(list))), kMaxName);
  // The new name must come back from its FILES.BBS line as the same file
  // line (unlistableName). The lookup finds a name whatever its case, so
  // a.zip and A.ZIP are one name; only another file holding it counts. A file
  // renamed to one of the list files would be replaced or erased by the next
  // write of the list.
  if (!IsValidFileName(newName) || unlistableName(newName) || isAreaListFile(newName) ||
      newName == oldName || takenByAnotherFile(ctx.platform, list.directory, oldName, newName)) {
    ParkCursor(console);
    return;
  }
  // One column is left for the answer.
  const std::string question =
      withNameFitted("Rename ", oldName, " to " + newName + " (Y/N)? ", width - 1);
  if (AskOnBottomLine(console, question) == 'N') {
    ParkCursor(console);
    return;
  }
  if (const auto failure = ctx.platform.tryRenameFile(list.directory, oldName, newName)) {
    LeaveMessage(console, bottomLineMessage("Not renamed", *failure, console.layout()));
    ParkCursor(console);
    return;
  }
  list.modified = true;
  entry.setName(newName);
  DrawEntry(console, entry, list.cursorRow);
  ShowCursorMark(console, list);
}

}  // namespace pyx
