#include "areas/AreaMenu.h"
#include "platform/FileError.h"
#include "screen/BottomLine.h"
#include "screen/EditLine.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr std::string_view kPrompt = "Enter new temporary path: ";

bool endsInSeparator(std::string_view path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

// A directory is usable when it holds an ordinary file, or when an empty
// FILES.BBS can be made in it (which then stays there).
bool usableDirectory(Platform& platform, const std::string& path) {
  const SearchResult found = platform.findFiles(path + "*.*");
  if (found.status == SearchStatus::Found) return true;
  if (found.status == SearchStatus::PathNotFound) return false;
  try {
    const auto file = platform.createFile(path + "FILES.BBS");
    if (!file) return false;
    file->close();
    return true;
  } catch (const FatalFileError&) {
    return false;
  }
}

}  // namespace

void AreaMenu::AddTemporaryArea() {
  Console& console = ctx_.console;
  ShowBottomLine(console, kPrompt);
  std::string path =
      UpperCase(EditLine(console, "", kMaxAreaNodePath, static_cast<int>(kPrompt.size()), 25,
                         editorTextColour(ctx_.list)));
  if (path.empty()) return;
  if (!endsInSeparator(path)) path += '\\';
  // A typed path of 40 characters takes its separator as the 41st: cutting it
  // off again would name another directory.
  if (!usableDirectory(ctx_.platform, path)) {
    ShowBottomLine(console, "Directory " + path + " not found!");
    return;
  }
  ctx_.areas.areas.push_back(AreaNode{path});
  DrawAllAreaItems();
  MarkAreaItem(ctx_.areas.selectedIndex);
}

}  // namespace pyx
