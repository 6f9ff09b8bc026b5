#include "transfer/TargetList.h"

#include "filelist/FilesBbsLine.h"
#include "filelist/ListedName.h"
#include "filelist/ReplaceList.h"
#include "model/FileBlocks.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The entry's line and the lines that continue its description, each ended.
std::string blockText(const FileEntry& entry, const ContinuationLines& continuation) {
  std::string text = targetLine(entry);
  text += kLineEnd;
  for (const std::string& line : continuation) {
    text += line;
    text += kLineEnd;
  }
  return text;
}

// The new list in pieces, handed to `put` in order: runs of the old list
// that stay byte for byte as one piece each, so that a long list is not
// copied line by line.
template <typename Put>
void putTargetList(const std::optional<std::string>& oldList, const FileEntry& entry,
                   const ContinuationLines& continuation, Put&& put) {
  const std::string block = blockText(entry, continuation);
  const std::string upperName = UpperCase(entry.name());
  if (!oldList) {
    put(block);
    return;
  }
  std::string_view lines = *oldList;
  std::string_view afterEnd;
  if (const auto eof = lines.find('\x1A'); eof != std::string_view::npos) {
    afterEnd = lines.substr(eof);
    lines = lines.substr(0, eof);
  }
  bool replaced = false;
  // The lines after a line that names the entry that continue its old
  // description, which go with that line.
  bool inReplacedBlock = false;
  std::size_t runStart = 0;  // the unchanged bytes not yet put
  std::size_t pos = 0;
  while (pos < lines.size()) {
    const std::size_t newline = lines.find('\n', pos);
    const std::size_t end = newline == std::string_view::npos ? lines.size() : newline;
    std::size_t contentEnd = end;
    if (contentEnd > pos && lines[contentEnd - 1] == '\r') --contentEnd;
    const std::size_t next = newline == std::string_view::npos ? lines.size() : newline + 1;
    const std::string_view line = lines.substr(pos, contentEnd - pos);
    inReplacedBlock = inReplacedBlock && continuesDescription(line);
    if (inReplacedBlock) {
      runStart = next;
      pos = next;
      continue;
    }
    const bool names = listsFileNamed(line, upperName);
    // A line stays in the run when it goes out as it came in: kept, and
    // ended by CR LF.
    const bool asItCame = !names && newline != std::string_view::npos && contentEnd + 1 == end;
    if (!asItCame) {
      put(lines.substr(runStart, (names ? pos : contentEnd) - runStart));
      put(names ? std::string_view(block) : kLineEnd);
      replaced = replaced || names;
      inReplacedBlock = names;
      runStart = next;
    }
    pos = next;
  }
  put(lines.substr(runStart));
  if (!replaced) put(block);
  put(afterEnd);
}

}  // namespace

std::string targetLine(const FileEntry& entry) {
  return listedName(entry.name()) + " " + std::string(entry.description());
}

std::string targetListText(const std::optional<std::string>& oldList, const FileEntry& entry,
                           const ContinuationLines& continuation) {
  std::string out;
  out.reserve((oldList ? oldList->size() : 0) + targetLine(entry).size() + kLineEnd.size());
  putTargetList(oldList, entry, continuation, [&out](std::string_view piece) { out += piece; });
  return out;
}

ListReplacement AddEntryToTargetList(Platform& platform, const Directory& targetDir,
                                     const FileEntry& entry,
                                     const ContinuationLines& continuation) {
  ListBefore before = readListBefore(platform, targetDir);
  if (before.stop) return std::move(*before.stop);
  // The target's other lines are never this write's to change: whatever
  // another program did to the list since it was read, the entry's block is
  // put into the list as that program left it.
  ListBasis basis{
      before.seen,
      [&entry, &continuation](const ListLook& look, const ListSeen&) -> std::optional<ListBytes> {
        return oneBlock(targetListText(look.now, entry, continuation));
      },
      {}};
  return replaceList(platform, targetDir,
                     oneBlock(targetListText(before.bytes, entry, continuation)), basis);
}

}  // namespace pyx
