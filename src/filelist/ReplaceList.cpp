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

// How often the bytes are made again on a list that another program keeps
// changing before the replacement gives up (Changed, or ChangedMeanwhile once
// a new list is in place): a program that writes the list without end is no
// upload processor.
constexpr int kRounds = 8;

// What was written, or found written already: how many bytes, and whether
// they end a line.
struct WrittenBytes {
  std::int64_t size = 0;
  bool endsLine = true;

  void count(std::string_view block) {
    if (block.empty()) return;
    size += static_cast<std::int64_t>(block.size());
    endsLine = endsLineOrList(block);
  }
};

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
    const auto got = file->readFull(held);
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
std::optional<FileFailure> writeScratch(OutputFile& out, const std::vector<std::string>& compared,
                                        const ListBytes& bytes, WrittenBytes& written) {
  for (const std::string& block : compared) {
    written.count(block);
    out.write(block);
  }
  std::string block;
  while (bytes(block)) {
    written.count(block);
    out.write(block);
  }
  return out.close();
}

// The list as a write leaves it: its bytes are the writer's, whose digest
// the writer makes when it needs it.
ListSeen seenWritten(const std::optional<FileIdentity>& identity, const WrittenBytes& written) {
  ListSeen seen;
  seen.kind = ListSeen::Kind::Present;
  seen.identity = identity.value_or(FileIdentity{});
  seen.size = written.size;
  seen.endsLine = written.endsLine;
  return seen;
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

ListReplacement replaceList(Platform& platform, const Directory& directory, const ListBytes& bytes,
                            ListBasis& basis) {
  const ListFiles files = listFilesOf(platform, directory);
  if (platform.isSymbolicLink(directory, files.list)) return ListReplacement::refused(kListIsLink);
  ListBytes current = bytes;
  // Once a new list is in place and the old one is found to have gained lines
  // since the look, the list written then, which the next install replaces.
  std::optional<ListSeen> firstInstalled;
  for (int round = 0; round < kRounds; ++round) {
    // Up to where they differ, the bytes are the list's own: kept, to be
    // written as they are. A list replaced once already is this write's own.
    std::vector<std::string> compared;
    if (!firstInstalled) {
      const auto identity = platform.identify(directory, files.list);
      if (listHolds(platform, directory, files, current, compared)) {
        WrittenBytes held;
        for (const std::string& block : compared) held.count(block);
        basis.seen = seenWritten(identity, held);
        return {ReplaceOutcome::AlreadyThere, std::nullopt, {}};
      }
    }

    // A killed write's scratch list goes; one its writer still holds is
    // another program's write going on. Whatever holds the name still makes
    // the creation fail, which says why.
    if (platform.eraseLeftover(directory, files.scratch) == Leftover::Writing) {
      return ListReplacement::refused(kListBeingWritten);
    }
    // The scratch list stays locked, and so its writer's, until it is
    // installed or erased: `scratch` lives to the end of the round.
    auto scratch = platform.createFile(directory, files.scratch);
    if (!scratch) return ListReplacement::asItWas(scratch.failure());
    WrittenBytes written;
    if (auto failure = writeScratch(**scratch, compared, current, written)) {
      // A scratch list cut short would show as an orphan in the area.
      (void)platform.eraseFile(directory, files.scratch);
      return ListReplacement::asItWas(std::move(*failure));
    }

    // Step 5: the list to be replaced is still the one the bytes were made
    // from.
    const ListSeen& expected = firstInstalled ? *firstInstalled : basis.seen;
    const ListLook look = lookAtList(platform, directory, files.list, expected);
    if (look.failure || look.change != ListChange::None) {
      (void)platform.eraseFile(directory, files.scratch);
      // This write's own list, changed within moments of its install: left
      // as it is, the old list beside it.
      if (firstInstalled) return {ReplaceOutcome::ChangedMeanwhile, std::nullopt, {}};
      if (look.failure) return ListReplacement::asItWas(*look.failure);
      auto rebuilt = basis.rebuild(look, basis.seen);
      if (!rebuilt) {
        basis.found = look.nowSeen;
        return {ReplaceOutcome::Changed, std::nullopt, {}};
      }
      basis.seen = look.nowSeen;
      current = std::move(*rebuilt);
      continue;
    }

    // Step 6, or the new list put in place of this write's first one.
    ListReplacement installed = firstInstalled ? installOverList(platform, directory, files)
                                               : CommitListFile(platform, directory, files);
    if (installed.outcome == ReplaceOutcome::AsItWas) {
      (void)platform.eraseFile(directory, files.scratch);
      // This write's first list stays in place, the lines that came late
      // beside it in the old one.
      if (firstInstalled) return {ReplaceOutcome::ChangedMeanwhile, std::nullopt, {}};
      return installed;
    }
    const ListSeen before = basis.seen;
    basis.seen = seenWritten(platform.identify(directory, files.list), written);
    if (firstInstalled) return installed;

    // Step 7: with a second name for the old list, a writer that had it
    // open and adds its last line now adds it there; without one, the old
    // list was renamed, which its writer does not notice either. A backup
    // that cannot be read tells nothing.
    const ListLook late = lookAtList(platform, directory, files.backup, before);
    if (late.failure || late.change == ListChange::None) return installed;
    auto rebuilt = basis.rebuild(late, before);
    if (!rebuilt) return {ReplaceOutcome::ChangedMeanwhile, std::nullopt, {}};
    firstInstalled = basis.seen;
    current = std::move(*rebuilt);
  }
  if (firstInstalled) return {ReplaceOutcome::ChangedMeanwhile, std::nullopt, {}};
  basis.found = lookAtList(platform, directory, files.list, basis.seen).nowSeen;
  return {ReplaceOutcome::Changed, std::nullopt, {}};
}

ListBefore readListBefore(Platform& platform, const Directory& directory) {
  const ListFiles files = listFilesOf(platform, directory);
  ListBefore before;
  if (platform.isSymbolicLink(directory, files.list)) {
    before.stop = ListReplacement::refused(kListIsLink);
    return before;
  }
  // The stat before the read, as a look takes it.
  const auto identity = platform.identify(directory, files.list);
  if (platform.exists(directory, files.list)) {
    auto read = platform.readFile(directory, files.list);
    if (!read) {
      before.stop = ListReplacement::asItWas(read.failure());
      return before;
    }
    before.bytes = std::move(*read);
  }
  before.seen = seenOf(before.bytes, identity);
  return before;
}

}  // namespace pyx
