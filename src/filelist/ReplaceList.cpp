#include "filelist/ReplaceList.h"

#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "filelist/CommitListFile.h"
#include "filelist/ListFiles.h"
#include "platform/Platform.h"

namespace pyx {

namespace {

// Fills `buffer` from the file as far as it goes: how many bytes it holds,
// or nothing when a read fails.
std::optional<std::size_t> readUpTo(InputFile& file, std::span<char> buffer) {
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    const auto got = file.read(buffer.subspan(filled));
    if (!got) return std::nullopt;
    if (*got == 0) break;
    filled += *got;
  }
  return filled;
}

// Step 1: whether the list holds exactly the bytes, compared block by block
// as they come. Each block compared goes to `compared`, the first that
// differs the last. A list that is not there or cannot be opened holds
// nothing, and no block is asked for; one whose reading fails holds nothing
// either.
bool listHolds(Platform& platform, const Directory& directory, const ListFiles& files,
               const ListBytes& bytes, std::vector<std::string>& compared) {
  if (!platform.exists(directory, files.list)) return false;
  const auto file = platform.openFile(directory, files.list);
  if (!file) return false;
  std::vector<char> held;
  std::string block;
  bool same = true;
  while (same && bytes(block)) {
    held.resize(block.size());
    const auto got = readUpTo(*file, held);
    same = got && *got == block.size() && std::memcmp(held.data(), block.data(), *got) == 0;
    compared.push_back(std::move(block));
    block.clear();
  }
  if (!same) return false;
  // The bytes are all compared: the list must end there too.
  char extra = 0;
  const auto got = file->read(std::span<char>(&extra, 1));
  return got && *got == 0;
}

// Steps 3 and 4: the blocks compared, every block after them, then the sync
// and the close, which tells the first failure of either.
std::optional<FileFailure> writeScratch(OutputFile& out, std::vector<std::string>& compared,
                                        const ListBytes& bytes) {
  for (const std::string& block : compared) out.write(block);
  std::string block;
  while (bytes(block)) out.write(block);
  return out.close();
}

}  // namespace

ListBytes oneBlock(std::string text) {
  return [text = std::move(text), handedOn = false](std::string& block) mutable {
    block.clear();
    if (handedOn) return false;
    handedOn = true;
    block.swap(text);
    return !block.empty();
  };
}

ListBefore readListBefore(Platform& platform, const Directory& directory) {
  const ListFiles files = listFilesOf(platform, directory);
  if (platform.isSymbolicLink(directory, files.list)) {
    return {std::nullopt, ListReplacement::refused(kListIsLink)};
  }
  if (!platform.exists(directory, files.list)) return {};
  auto read = platform.readFile(directory, files.list);
  if (!read) return {std::nullopt, ListReplacement::asItWas(read.failure())};
  return {std::move(*read), std::nullopt};
}

ListReplacement replaceList(Platform& platform, const Directory& directory,
                            const ListBytes& bytes) {
  const ListFiles files = listFilesOf(platform, directory);
  if (platform.isSymbolicLink(directory, files.list)) return ListReplacement::refused(kListIsLink);

  // Up to where they differ, the bytes are the list's own: kept, to be
  // written as they are.
  std::vector<std::string> compared;
  if (listHolds(platform, directory, files, bytes, compared)) {
    return {ReplaceOutcome::AlreadyThere, std::nullopt, {}};
  }

  // A killed write's scratch list goes; one its writer still holds is another
  // program's write going on. Whatever holds the name still makes the
  // creation fail, which says why.
  if (platform.eraseLeftover(directory, files.scratch) == Leftover::Writing) {
    return ListReplacement::refused(kListBeingWritten);
  }
  auto scratch = platform.createFile(directory, files.scratch);
  if (!scratch) return ListReplacement::asItWas(scratch.failure());

  // The scratch list stays locked, and so its writer's, until it is installed
  // or erased: *scratch lives to the end.
  if (auto failure = writeScratch(**scratch, compared, bytes)) {
    // A scratch list cut short would show as an orphan in the area.
    (void)platform.eraseFile(directory, files.scratch);
    return ListReplacement::asItWas(std::move(*failure));
  }

  ListReplacement installed = CommitListFile(platform, directory, files);
  if (installed.outcome == ReplaceOutcome::AsItWas) {
    (void)platform.eraseFile(directory, files.scratch);
  }
  return installed;
}

}  // namespace pyx
