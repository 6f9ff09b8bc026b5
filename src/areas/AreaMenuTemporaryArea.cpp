#include "areas/AreaMenu.h"
#include "areas/TypedPath.h"
#include "areas/UsableDirectory.h"
#include "screen/BottomLine.h"
#include "screen/EditLine.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr std::string_view kPrompt = "Enter new temporary path: ";
// The typed path's field; its separator may come on top.
constexpr std::size_t kTypedPathLength = 40;

}  // namespace

void AreaMenu::AddTemporaryArea() {
  Console& console = parts_.console;
  ShowBottomLine(console, kPrompt);
  std::string path = typedDirectoryText(
      parts_.platform, EditLine(console, "", kTypedPathLength, static_cast<int>(kPrompt.size()),
                                editorTextColour(parts_.list)));
  if (path.empty()) return;
  path = withSeparator(path);
  // A typed path of 40 characters takes its separator as the 41st: cutting it
  // off again would name another directory.
  if (!isUsableAreaDirectory(parts_.platform, path)) {
    ShowBottomLine(console, "Directory " + path + " not found!");
    return;
  }
  parts_.areas.areas.push_back(AreaNode{path});
  DrawMenu();
}

}  // namespace pyx
