/*
 * Asks before a transfer replaces a file in the target area. The file already there is turned into
 * a list entry, with its description looked up in that area's list text, so that both files are
 * drawn by the same routine and can be compared.
 */
#include "transfer/OverwriteQuestion.h"

#include "model/ListFileNames.h"
#include "screen/AskYesNo.h"
#include "screen/Console.h"
#include "screen/ListView.h"
#include "screen/Palette.h"
#include "screen/RedrawOnResize.h"
#include "text/Strings.h"
#include "text/TextLines.h"
#include "transfer/TransferScreen.h"

namespace pyx {

namespace {

FileEntry existingEntry(Platform& platform, const Directory& targetDir, const FoundFile& existing,
                        std::string_view name) {
  FileEntry entry;
  entry.status = EntryStatus::Present;
  entry.setName(existing.name);
  entry.size = existing.size;
  entry.stamp = existing.stamp;
  // A list that is absent or cannot be read leaves the description unset; the question is asked
  // all the same.
  if (platform.exists(targetDir, kListName)) {
    if (const auto text = platform.readFile(targetDir, kListName)) {
      entry.setDescription(describedIn(*text, name));
    }
  }
  return entry;
}

}  // namespace

std::string describedIn(std::string_view listText, std::string_view fileName) {
  std::string description;
  forEachLine(listText, [&](std::string_view line) {
    if (line.find(fileName) == std::string_view::npos) return true;
    const std::size_t blank = line.find(' ');
    // For GAME.ZIP the line "GAME.ZIP 12 levels" gives "12 levels"; a later line that holds the
    // name overwrites it.
    const std::string_view rest = blank == std::string_view::npos ? line : line.substr(blank + 1);
    description = clip(rest, kMaxDescription);
    return true;
  });
  return description;
}

char AskOverwrite(Console& console, Platform& platform, const FileEntry& entry,
                  const Directory& targetDir, const FoundFile& existing) {
  const FileEntry there = existingEntry(platform, targetDir, existing, entry.name());
  // The screen's five lowest rows, the rest cleared: the title bar, the entry,
  // the words between, the file already there, the question.
  const auto show = [&] {
    // Worked out at each drawing, since the layout may have changed its size.
    const int first = sizeLineRow(console.layout());
    console.ClrScr();
    DrawTitleBar(console, first);
    DrawEntry(console, entry, first + 1);
    console.TextColor(colour::kWhite);
    CentreLine(console, first + 2, "already exists as");
    DrawEntry(console, there, first + 3);
    console.TextColor(colour::kWhite);
    CentreLine(console, first + 4, "Overwrite? (Y/N) ");
  };
  show();
  // Named so that it lives until the answer is in; a temporary would end before AskYesNo runs.
  const RedrawOnResize shown(console, RedrawOnResize::Covers::WholeScreen, show);
  return AskYesNo(console);
}

}  // namespace pyx
