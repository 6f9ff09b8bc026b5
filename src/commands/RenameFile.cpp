#include "commands/RenameFile.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "filelist/FilesBbsLine.h"
#include "model/Context.h"
#include "model/ListFileNames.h"
#include "screen/BottomLine.h"
#include "screen/EditLine.h"
#include "screen/ListView.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr std::size_t kMaxBeforeDot = 8;
constexpr std::size_t kMaxExtension = 3;

// The field begins right after "Enter file name to rename " + name + " to: ".
constexpr int kFieldAfterName = 31;

bool isControl(char c) { return static_cast<std::uint8_t>(c) < ' '; }

// Whether the name comes back from its FILES.BBS line as the same file line:
// it begins with a character a file line can begin with, and holds no blank
// (the name would end there), no control character (a line feed would end
// the line, a Ctrl-Z the whole list) and no * or ? (it would be read as a
// pattern that other files can match).
bool standsInFileLine(std::string_view name) {
  if (name.empty() || isTextLine(name)) return false;
  return std::none_of(name.begin(), name.end(), isControl) &&
         name.find_first_of(" *?") == std::string_view::npos;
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
  FileEntry* const present = list.presentAtCursor();
  if (present == nullptr) return;
  FileEntry& entry = *present;
  Console& console = ctx.console;
  const std::string oldName = entry.name;

  ShowBottomLine(console, "Enter file name to rename " + oldName + " to: ");
  const int field = kFieldAfterName + static_cast<int>(oldName.size());
  const std::string newName =
      clip(UpperCase(EditLine(console, "", kMaxName, field, editorTextColour(list))), kMaxName);
  // The lookup finds a name whatever its case, so a.zip and A.ZIP are one
  // name, and the entry's own name is taken already.
  // A file renamed to one of the list files would be replaced or erased by the
  // next write of the list.
  if (!IsValidFileName(newName) || !standsInFileLine(newName) || isAreaListFile(newName) ||
      ctx.platform.exists(list.areaPath + newName)) {
    ParkCursor(console);
    return;
  }
  if (AskOnBottomLine(console, "Rename " + oldName + " to " + newName + " (Y/N)? ") == 'N') {
    ParkCursor(console);
    return;
  }
  if (const auto failure =
          ctx.platform.tryRenameFile(list.areaPath + oldName, list.areaPath + newName)) {
    LeaveMessage(console, bottomLineMessage("Not renamed", *failure, console.layout()));
    ParkCursor(console);
    return;
  }
  list.modified = true;
  entry.name = newName;
  DrawEntry(console, entry, list.cursorRow);
  ShowCursorMark(console, list);
}

}  // namespace pyx
