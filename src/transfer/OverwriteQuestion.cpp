#include "transfer/OverwriteQuestion.h"

#include "screen/AskYesNo.h"
#include "screen/Console.h"
#include "screen/Layout.h"
#include "screen/ListView.h"
#include "screen/Palette.h"
#include "text/Strings.h"
#include "text/TextLines.h"
#include "transfer/TransferScreen.h"

namespace pyx {

namespace {

// The screen's lower rows, the rest cleared: the title bar, the entry, the
// words between, the file already there, the question.
constexpr int kTitleRow = 21;
constexpr int kEntryRow = 22;
constexpr int kAsRow = 23;
constexpr int kExistingRow = 24;
constexpr int kQuestionRow = layout::kBottomRow;

FileEntry existingEntry(Platform& platform, std::string_view targetDir, const FoundFile& existing,
                        std::string_view name) {
  FileEntry entry;
  entry.status = EntryStatus::Present;
  entry.name = clip(existing.name, kMaxName);
  entry.size = existing.size;
  entry.stamp = existing.stamp;
  const std::string listPath = std::string(targetDir) + "FILES.BBS";
  if (platform.exists(listPath)) {
    if (const auto text = platform.readFile(listPath)) {
      entry.description = describedIn(*text, name);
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
    const std::string_view rest = blank == std::string_view::npos ? line : line.substr(blank + 1);
    description = clip(rest, kMaxDescription);
    return true;
  });
  return description;
}

char AskOverwrite(Console& console, Platform& platform, const FileEntry& entry,
                  std::string_view targetDir, const FoundFile& existing) {
  console.ClrScr();
  DrawTitleBar(console, kTitleRow);
  DrawEntry(console, entry, kEntryRow);
  console.TextColor(colour::kWhite);
  CentreLine(console, kAsRow, "already exists as");
  DrawEntry(console, existingEntry(platform, targetDir, existing, entry.name), kExistingRow);
  console.TextColor(colour::kWhite);
  CentreLine(console, kQuestionRow, "Overwrite? (Y/N) ");
  return AskYesNo(console);
}

}  // namespace pyx
