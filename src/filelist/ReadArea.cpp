#include "filelist/ReadArea.h"

#include <algorithm>
#include <optional>
#include <string>

#include "filelist/DirectoryIndex.h"
#include "filelist/FilesBbsLine.h"
#include "platform/FileNames.h"
#include "text/Strings.h"
#include "text/TextLines.h"

namespace pyx {

namespace {

// A name that cannot be a file of the area directory (a path, "..", a NUL that
// the host would take as the end of the name) is looked up nowhere.
bool namesAFile(std::string_view name) {
  return isBareFileName(name) && name.find('\0') == std::string_view::npos;
}

// The directory file a listed name stands for: a name with wildcards is a
// pattern and takes the first match, any other name is looked up in the
// listing.
std::optional<FoundFile> lookUp(Platform& platform, const std::string& areaPath,
                                const DirectoryIndex& index, const std::string& name) {
  if (!namesAFile(name)) return std::nullopt;
  if (hasWildcards(name)) return platform.findFirst(areaPath + name);
  if (const FoundFile* found = index.find(name)) return *found;
  return std::nullopt;
}

FileEntry fileEntry(std::string_view line, const std::optional<FoundFile>& found,
                    std::string name) {
  FileEntry entry;
  entry.name = std::move(name);
  entry.description = fileLineDescription(line);
  if (found) {
    entry.status = EntryStatus::Present;
    entry.size = found->size;
    entry.stamp = found->stamp;
  } else {
    entry.status = EntryStatus::Offline;
  }
  return entry;
}

// The list file itself, when it is an ordinary file that can be read; a
// device or pipe of that name is never opened.
std::optional<std::string> readListFile(Platform& platform, const std::string& path) {
  if (!platform.exists(path)) return std::nullopt;
  return platform.readFile(path);
}

void readLines(Platform& platform, const SkipList& skipList, FileList& list, std::string_view text,
               const DirectoryIndex& index, LoadState& state) {
  forEachLine(text, [&](std::string_view line) {
    if (!skipList.acceptLine(line)) return true;
    if (isTextLine(line)) {
      FileEntry entry;
      entry.description = textLineText(line);
      list.append(std::move(entry));
      return true;
    }
    std::string name = fileLineName(line);
    const auto found = lookUp(platform, list.areaPath, index, name);
    const EntryRef entry = list.append(fileEntry(line, found, std::move(name)));
    if (entry->status == EntryStatus::Present) {
      // Every present line counts, FILES.BBS included: it is a listed file.
      ++list.fileCount;
      list.totalBytes += entry->size;
    }
    state.names.addListed(entry->name);
    return true;
  });
}

}  // namespace

void ListedNames::seal() {
  // Lists are often kept in name order; then there is nothing to sort.
  if (!std::is_sorted(listed_.begin(), listed_.end())) std::sort(listed_.begin(), listed_.end());
  cursor_ = 0;
}

bool ListedNames::contains(const std::string& name) {
  if (cursor_ > listed_.size() || (cursor_ > 0 && !(listed_[cursor_ - 1] < name))) cursor_ = 0;
  // A few steps forward when asked in order, a binary search otherwise.
  constexpr int kSteps = 8;
  for (int step = 0; step < kSteps && cursor_ < listed_.size() && listed_[cursor_] < name; ++step) {
    ++cursor_;
  }
  if (cursor_ < listed_.size() && listed_[cursor_] < name) {
    const auto from = listed_.begin() + static_cast<std::ptrdiff_t>(cursor_);
    cursor_ =
        static_cast<std::size_t>(std::lower_bound(from, listed_.end(), name) - listed_.begin());
  }
  if (cursor_ < listed_.size() && listed_[cursor_] == name) return true;
  return orphans_.contains(name);
}

void matchDirectoryFile(FileList& list, const SkipList& skipList, LoadState& state,
                        const FoundFile& found) {
  std::string dirName = clip(found.name, kMaxName);
  if (state.haveFilesBbs) {
    if (state.names.contains(dirName)) return;
    if (!skipList.acceptLine(dirName)) return;
  }
  FileEntry orphan;
  orphan.status = EntryStatus::Orphan;
  orphan.name = std::move(dirName);
  orphan.size = found.size;
  orphan.stamp = found.stamp;
  const EntryRef entry = list.append(std::move(orphan));
  if (entry->name != "FILES.BBS") {
    ++list.fileCount;
    list.totalBytes += entry->size;
  }
  // Two long directory names can cut to the same twelve characters; the
  // second then finds the first.
  if (state.haveFilesBbs) state.names.addOrphan(entry->name);
}

void readArea(Platform& platform, const SkipList& skipList, FileList& list,
              const std::function<void()>& onReadingList) {
  list.fileCount = 0;
  list.totalBytes = 0;
  list.modified = false;
  LoadState state;

  // One listing answers both the lookups of the listed names and the walk;
  // nothing changes the directory in between.
  SearchResult listing = platform.findFiles(list.areaPath + "*.*");
  const DirectoryIndex index(std::move(listing.files));

  const auto text = readListFile(platform, list.areaPath + "FILES.BBS");
  if (text) {
    if (onReadingList) onReadingList();
    readLines(platform, skipList, list, *text, index, state);
  }
  state.haveFilesBbs = text.has_value() && !list.empty();
  state.names.seal();

  for (const FoundFile& found : index.files()) matchDirectoryFile(list, skipList, state, found);

  list.emptyStacks();
}

}  // namespace pyx
