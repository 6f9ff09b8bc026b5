#include "filelist/ReplaceList.h"

#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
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

// Step 0: whether the list at `path` holds exactly the bytes, compared block
// by block as they come. Each block compared goes to `compared`, the first
// that differs the last. A list that is not there or cannot be opened holds
// nothing, and no block is asked for; one whose reading fails holds nothing
// either.
bool listHolds(Platform& platform, const std::string& path, const ListBytes& bytes,
               std::vector<std::string>& compared) {
  if (!platform.exists(path)) return false;
  const auto file = platform.openFile(path);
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

// Steps 2 and 3: the blocks compared, every block after them, then the sync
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

ListReplacement replaceList(Platform& platform, std::string_view directory,
                            const ListBytes& bytes) {
  const ListFiles files = listFilesOf(platform, directory);

  // Up to where they differ, the bytes are the list's own: kept, to be
  // written as they are.
  std::vector<std::string> compared;
  if (listHolds(platform, files.list, bytes, compared)) {
    return {ReplaceOutcome::AlreadyThere, std::nullopt};
  }

  auto scratch = createScratchFile(platform, files);
  if (!scratch) return ListReplacement::asItWas(scratch.failure());

  if (auto failure = writeScratch(**scratch, compared, bytes)) {
    // A scratch list cut short would show as an orphan in the area.
    eraseScratchFile(platform, files);
    return ListReplacement::asItWas(std::move(*failure));
  }

  ListReplacement installed = CommitListFile(platform, directory, files);
  if (installed.outcome == ReplaceOutcome::AsItWas) eraseScratchFile(platform, files);
  return installed;
}

}  // namespace pyx
