#include "filelist/WriteListFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "filelist/BlockWriter.h"
#include "filelist/CommitListFile.h"
#include "filelist/FilesBbsLine.h"
#include "filelist/ListFiles.h"
#include "platform/FileError.h"
#include "platform/FileNames.h"
#include "text/Strings.h"

namespace pyx {

namespace {

// Lines are gathered into blocks of about this size before each write.
constexpr std::size_t kWriteBlock = 1 << 18;
// Room after a block's end for one more line: more than any line takes (a
// name of 12, 10 blanks, a description of 255 and CR LF).
constexpr std::size_t kLineRoom = 4096;

void writeEntries(const FileList& list, OutputFile& out) {
  BlockWriter writer(out);
  formatListBlocks(list, [&writer](std::string& block) { writer.write(block); });
  writer.finish();
}

// The killed entry's file, when it has exactly one: a bare name without
// wildcards in the area directory.
bool namesOneFile(std::string_view name) {
  return isBareFileName(name) && !hasWildcards(name) && name.find('\0') == std::string_view::npos;
}

// The list file and the backup just made of it are never a killed entry's to
// erase; the backup the sysop saw is already gone with the commit.
bool isListFile(std::string_view upperName) {
  return upperName == "FILES.BBS" || upperName == "FILES.BAK" || upperName == "FILES.PYX";
}

}  // namespace

void formatListBlocks(const FileList& list, const std::function<void(std::string&)>& onBlock) {
  // Each line is put in place in the block, not appended piece by piece,
  // which took twice as long.
  std::string block(kWriteBlock + kLineRoom, '\0');
  std::size_t used = 0;
  // Hands on what the block holds, if anything, and makes room for `room`
  // characters in the string onBlock leaves, which may have any size.
  const auto handOn = [&](std::size_t room) {
    if (used > 0) {
      block.resize(used);
      onBlock(block);
      used = 0;
    }
    if (block.size() < room) block.resize(room);
  };
  for (auto it = list.entries.begin(); it != list.entries.end(); ++it) {
    if (it->status == EntryStatus::Orphan) continue;
    const bool last = std::next(it) == list.entries.end();
    const std::size_t length = entryLineLength(*it, last) + 2;
    if (used + length > block.size()) handOn(std::max(kWriteBlock + kLineRoom, length));
    char* end = putEntryLine(block.data() + used, *it, last);
    *end++ = '\r';
    *end++ = '\n';
    used = static_cast<std::size_t>(end - block.data());
    if (used >= kWriteBlock) handOn(kWriteBlock + kLineRoom);
  }
  handOn(0);
}

bool NameInList(const FileList& list, const FileEntry& entry) {
  for (const FileEntry& other : list.entries) {
    if (other.name == entry.name) return true;
  }
  return false;
}

void DeleteKilledFiles(Platform& platform, FileList& list) {
  if (list.killStack.empty()) return;
  // The lookup of a name finds its file whatever the case, so a line that
  // differs from the killed name only in case still names the same file.
  std::unordered_set<std::string> namesInList;
  namesInList.reserve(list.entries.size());
  for (const FileEntry& entry : list.entries) {
    if (!entry.name.empty()) namesInList.insert(UpperCase(entry.name));
  }
  // One by one, so that an erase that fails leaves that entry and the ones
  // after it on the stack: U can still bring them back, and the next write
  // tries again.
  Entries done;
  while (!list.killStack.empty()) {
    const FileEntry& killed = list.killStack.head();
    const std::string upper = UpperCase(killed.name);
    if (namesOneFile(killed.name) && !isListFile(upper) && !namesInList.contains(upper)) {
      const std::string path = list.areaPath + killed.name;
      if (platform.exists(path)) platform.eraseFile(path);
    }
    list.killStack.pop(done, done.end());
  }
}

void writeListFile(Platform& platform, FileList& list) {
  const ListFiles files = listFilesOf(platform, list.areaPath);
  if (list.listUnreadable) {
    throw FatalFileError("read", platform.describePath(files.list),
                         "it could not be read when the area was loaded");
  }
  std::unique_ptr<OutputFile> out = createScratchFile(platform, files);
  if (!out) {
    const int error = errno;
    throw FatalFileError("create", platform.describePath(files.scratch), std::strerror(error));
  }
  try {
    writeEntries(list, *out);
    out->close();
  } catch (const FatalFileError&) {
    // A scratch list cut short would show as an orphan in the area; the area
    // keeps its list as it was.
    out.reset();
    eraseScratchFile(platform, files);
    throw;
  }
  CommitListFile(platform, list.areaPath, files);
  try {
    DeleteKilledFiles(platform, list);
  } catch (const FatalFileError& error) {
    throw KilledFileNotErased(error);
  }
}

}  // namespace pyx
