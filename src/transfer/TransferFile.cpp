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

// Why the target's list could not carry the file under its name so that the
// line reads back as the copy: the name itself, or another file of the target
// directory that the line would find instead. A name is found as the file
// spelt exactly so, else the first spelt otherwise in directory order: the
// copy replaces the file the entry's name finds there, or takes the entry's
// name, and the line, read back upper-cased, finds the file of that name,
// which is the copy unless another spelling comes first.
std::optional<std::string> targetRefusal(Platform& platform, const Directory& targetDir,
                                         std::string_view name) {
  if (auto reason = unlistableName(name)) return reason;
  const auto foundAs = [&](std::string_view wanted) -> std::optional<std::string> {
    auto found = platform.findFile(targetDir, wanted);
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

void ShowProgress(Console& console, std::string_view word, const std::string& source,
                  const std::string& target) {
  ShowCentredRows(console, {word, source, "to", target});
  ParkCursor(console);
  // A large file takes a while: the rows are on the screen before it starts.
  console.flush();
}

}  // namespace

TransferOutcome TransferFile(Console& console, Platform& platform, const Directory& sourceDir,
                             const FileEntry& entry, const Directory& targetDir,
                             TransferMode mode) {
  const std::string name(entry.name());
  // A text line has no file (a tagged one is passed over in silence).
  if (name.empty()) return {};
  const std::size_t width = bottomLineWidth(console.layout());
  const std::string_view verb = transferVerb(mode);
  // Wildcards are taken as they stand, never as a pattern.
  if (!isBareFileName(name)) return {false, refusalMessage(verb, name, kNameLeavesArea, width)};
  if (!platform.exists(sourceDir, name)) return {};
  const std::string cannot = "Cannot " + std::string(verb) + " ";
  // Copied or moved as files, the list files would replace the target area's
  // list, which the commit that follows would then lose.
  if (isAreaListFile(name)) {
    return {false, withNameFitted(cannot, name, ", an area's own list!", width)};
  }
  if (platform.sameDirectory(sourceDir, targetDir)) {
    return {false, withNameFitted(cannot, name, " onto itself!", width)};
  }
  // Before anything is copied: a file its list line would not find again.
  if (const auto refusal = targetRefusal(platform, targetDir, name)) {
    return {false, refusalMessage("list", name, *refusal, width)};
  }
  if (const auto existing = platform.findFile(targetDir, name)) {
    if (AskOverwrite(console, platform, entry, targetDir, *existing) == 'N') return {};
  }

  const bool rename =
      mode == TransferMode::Move && moveStaysOnDrive(platform, sourceDir, targetDir);
  const std::string_view word =
      rename ? "Moving" : (mode == TransferMode::Copy ? "Copying " : "Moving ");
  ShowProgress(console, word, pathWithName(sourceDir.path(), name, width),
               pathWithName(targetDir.path(), name, width));
  const auto failure = mode == TransferMode::Copy ? platform.copyFile(sourceDir, name, targetDir)
                                                  : platform.moveFile(sourceDir, name, targetDir);
  if (failure) {
    return {false, bottomLineMessage(notDoneText(mode), *failure, console.layout())};
  }
  return {true, {}};
}

}  // namespace pyx
