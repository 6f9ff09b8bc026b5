#include "transfer/TransferFile.h"

#include <optional>
#include <string>

#include "filelist/ListedName.h"
#include "model/ListFileNames.h"
#include "platform/FileNames.h"
#include "screen/BottomLine.h"
#include "screen/Console.h"
#include "screen/ListView.h"
#include "text/Strings.h"
#include "transfer/OverwriteQuestion.h"
#include "transfer/RoomTest.h"
#include "transfer/TransferScreen.h"

namespace pyx {

namespace {

// A name that can only be a file of the area directory itself; wildcards are
// taken as they stand, never as a pattern.
bool namesOneFile(std::string_view name) {
  return isBareFileName(name) && name.find('\0') == std::string_view::npos;
}

// The file of exactly this name (found without regard to case, as every
// lookup is) in the directory.
std::optional<FoundFile> exactFile(Platform& platform, std::string_view dir,
                                   std::string_view name) {
  const std::string path = std::string(dir) + std::string(name);
  if (!platform.exists(path)) return std::nullopt;
  for (FoundFile& found : platform.findFiles(path).files) {
    if (UpperCase(found.name) == UpperCase(name)) return std::move(found);
  }
  return std::nullopt;
}

// Why the target's list could not carry the file under its name so that the
// line reads back as the copy: the name itself, or another file of the target
// directory that the line would find instead. A name is found as the file
// spelt exactly so, else the first spelt otherwise in directory order: the
// copy replaces the file the entry's name finds there, or takes the entry's
// name, and the line, read back upper-cased, finds the file of that name,
// which is the copy unless another spelling comes first.
std::optional<std::string> targetRefusal(Platform& platform, std::string_view targetDir,
                                         std::string_view name) {
  if (auto reason = unlistableName(name)) return reason;
  const auto foundAs = [&](std::string_view wanted) -> std::optional<std::string> {
    auto found = platform.findFirst(std::string(targetDir) + std::string(wanted));
    if (!found) return std::nullopt;
    return std::move(found->name);
  };
  const std::string copy = foundAs(name).value_or(std::string(name));
  const std::string upper = UpperCase(name);
  if (const auto found = foundAs(upper)) {
    const bool another = *found == upper ? upper != copy : *found < copy;
    if (another) return *found + " differs only in case";
  }
  return std::nullopt;
}

// Directory texts that name the same directory as PYX looks it up: the same
// components in any case, with either separator.
std::string directoryKey(std::string_view dir) {
  std::string key = UpperCase(dir);
  for (char& c : key) {
    if (c == '/') c = '\\';
  }
  return key;
}

void ShowProgress(Console& console, std::string_view word, const std::string& source,
                  const std::string& target) {
  ShowCentredRows(console, {word, source, "to", target});
  ParkCursor(console);
  // A large file takes a while: the rows are on the screen before it starts.
  console.flush();
}

}  // namespace

TransferOutcome TransferFile(Console& console, Platform& platform, std::string_view sourceDir,
                             const FileEntry& entry, std::string_view targetDir,
                             TransferMode mode) {
  const std::string name(entry.name());
  if (!namesOneFile(name)) return {};
  const std::string source = std::string(sourceDir) + name;
  if (!platform.exists(source)) return {};
  const std::size_t width = bottomLineWidth(console.layout());
  const std::string cannot = "Cannot " + std::string(transferVerb(mode)) + " ";
  // Copied or moved as files, the list files would replace the target area's
  // list, which the commit that follows would then lose.
  if (isAreaListFile(name)) {
    return {false, withNameFitted(cannot, name, ", an area's own list!", width)};
  }
  if (directoryKey(sourceDir) == directoryKey(targetDir)) {
    return {false, withNameFitted(cannot, name, " onto itself!", width)};
  }
  // Before anything is copied: a file its list line would not find again.
  if (const auto refusal = targetRefusal(platform, targetDir, name)) {
    return {false, withNameFitted("Cannot list ", name, ": " + *refusal, width)};
  }
  const std::string target = std::string(targetDir) + name;
  if (const auto existing = exactFile(platform, targetDir, name)) {
    if (AskOverwrite(console, platform, entry, targetDir, *existing) == 'N') return {};
  }

  const bool rename =
      mode == TransferMode::Move && moveStaysOnDrive(platform, sourceDir, targetDir);
  const std::string_view word =
      rename ? "Moving" : (mode == TransferMode::Copy ? "Copying " : "Moving ");
  ShowProgress(console, word, pathWithName(sourceDir, name, width),
               pathWithName(targetDir, name, width));
  const auto failure = mode == TransferMode::Copy ? platform.copyFile(source, target)
                                                  : platform.moveFile(source, target);
  if (failure) {
    return {false, bottomLineMessage(mode == TransferMode::Copy ? "Not copied" : "Not moved",
                                     *failure, console.layout())};
  }
  return {true, {}};
}

}  // namespace pyx
