#include "transfer/TransferFile.h"

#include <optional>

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
  if (!namesOneFile(entry.name)) return {};
  const std::string source = std::string(sourceDir) + entry.name;
  if (!platform.exists(source)) return {};
  // Copied or moved as files, the list files would replace the target area's
  // list, which the commit that follows would then lose.
  if (isAreaListFile(entry.name)) {
    return {false, "Cannot " + std::string(transferVerb(mode)) + " " + entry.name +
                       ", an area's own list!"};
  }
  if (directoryKey(sourceDir) == directoryKey(targetDir)) {
    return {false,
            "Cannot " + std::string(transferVerb(mode)) + " " + entry.name + " onto itself!"};
  }
  const std::string target = std::string(targetDir) + entry.name;
  if (const auto existing = exactFile(platform, targetDir, entry.name)) {
    if (AskOverwrite(console, platform, entry, targetDir, *existing) == 'N') return {};
  }

  const bool rename =
      mode == TransferMode::Move && moveStaysOnDrive(platform, sourceDir, targetDir);
  const std::string_view word =
      rename ? "Moving" : (mode == TransferMode::Copy ? "Copying " : "Moving ");
  ShowProgress(console, word, source, target);
  const auto failure = mode == TransferMode::Copy ? platform.copyFile(source, target)
                                                  : platform.moveFile(source, target);
  if (failure) {
    return {false, bottomLineMessage(mode == TransferMode::Copy ? "Not copied" : "Not moved",
                                     *failure, console.layout())};
  }
  return {true, {}};
}

}  // namespace pyx
