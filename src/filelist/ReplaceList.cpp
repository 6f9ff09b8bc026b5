#include "filelist/ReplaceList.h"

#include <memory>
#include <optional>

#include "filelist/BlockWriter.h"
#include "filelist/CommitListFile.h"
#include "filelist/ListFiles.h"
#include "platform/Platform.h"

namespace pyx {

namespace {

// Steps 2 and 3: every block, then the sync and the close, which tells the
// first failure of either.
std::optional<FileFailure> writeScratch(OutputFile& out, const ListBytes& bytes) {
  BlockWriter writer(out);
  std::string block;
  while (bytes(block)) writer.write(block);
  writer.finish();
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

  auto scratch = createScratchFile(platform, files);
  if (!scratch) return ListReplacement::asItWas(scratch.failure());

  if (auto failure = writeScratch(**scratch, bytes)) {
    // A scratch list cut short would show as an orphan in the area.
    eraseScratchFile(platform, files);
    return ListReplacement::asItWas(std::move(*failure));
  }

  ListReplacement installed = CommitListFile(platform, directory, files);
  if (installed.outcome == ReplaceOutcome::AsItWas) eraseScratchFile(platform, files);
  return installed;
}

}  // namespace pyx
