#include "filelist/WriteListFile.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>

#include "filelist/BlockWriter.h"
#include "filelist/CommitListFile.h"
#include "filelist/ListFiles.h"
#include "filelist/ListText.h"
#include "platform/FileError.h"
#include "platform/FileNames.h"
#include "text/Strings.h"

namespace pyx {

namespace {

void writeEntries(ListText& text, OutputFile& out) {
  BlockWriter writer(out);
  std::string block;
  while (text.next(block)) writer.write(block);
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
  ListText text(list);
  writeListFile(platform, list, text);
}

void writeListFile(Platform& platform, FileList& list, ListText& text) {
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
    writeEntries(text, *out);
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
