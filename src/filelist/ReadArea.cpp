#include "filelist/ReadArea.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "filelist/DirectoryIndex.h"
#include "filelist/FilesBbsLine.h"
#include "model/ListFileNames.h"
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

// The directory file a listed name stands for, from the one listing of the
// directory: a name with wildcards is a pattern and takes the first match in
// directory order, any other name is looked up as a search would find it.
std::optional<FoundFile> lookUp(const DirectoryIndex& index, const std::string& name) {
  if (!namesAFile(name)) return std::nullopt;
  if (const FoundFile* found = hasWildcards(name) ? index.findMatch(name) : index.findNamed(name)) {
    return *found;
  }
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

void readLine(const SkipList& skipList, FileList& list, std::string_view line,
              const DirectoryIndex& index, LoadState& state, const LoadWatch& watch) {
  if (!skipList.acceptLine(line)) return;
  if (isTextLine(line)) {
    FileEntry entry;
    entry.description = textLineText(line);
    list.append(std::move(entry));
    return;
  }
  std::string name = fileLineName(line);
  const auto found = lookUp(index, name);
  const EntryRef entry = list.append(fileEntry(line, found, std::move(name)));
  if (entry->status == EntryStatus::Present) {
    // Every present line counts, FILES.BBS included: it is a listed file.
    ++list.fileCount;
    list.totalBytes += entry->size;
  }
  state.names.addListed(entry->name);
  if (watch.fileLine) watch.fileLine(line, *entry);
}

// Reads the list file's lines into the list, a piece at a time, so that a
// large list is never held whole beside its entries. A read that fails half
// way leaves no entry behind: the list is then read as none, as a list that
// cannot be opened is, rather than as a part that looks whole.
bool readLines(InputFile& file, const SkipList& skipList, FileList& list,
               const DirectoryIndex& index, LoadState& state, const LoadWatch& watch) {
  LineSplitter lines;
  const auto take = [&](std::string_view line) {
    readLine(skipList, list, line, index, state, watch);
  };
  std::vector<char> buffer(std::size_t{64} * 1024);
  for (;;) {
    const auto got = file.read(buffer);
    if (!got) {
      list.clear();
      state.names = ListedNames();
      return false;
    }
    if (*got == 0) break;
    lines.feed(std::string_view(buffer.data(), *got), take);
  }
  lines.finish(take);
  return true;
}

}  // namespace

ListedNames::Key ListedNames::keyOf(std::string_view name) {
  Key key;
  for (std::size_t i = 0; i < kMaxName; ++i) {
    const std::uint64_t byte = i < name.size() ? static_cast<unsigned char>(name[i]) : 0;
    if (i < 8) {
      key.head = key.head << 8 | byte;
    } else {
      key.tail = key.tail << 8 | byte;
    }
  }
  key.tail = key.tail << 8 | name.size();
  return key;
}

void ListedNames::addListed(std::string_view name) {
  if (name.size() > kMaxName) {
    others_.emplace(name);
    return;
  }
  listed_.push_back(keyOf(name));
}

void ListedNames::seal() {
  // Lists are often kept in name order; then there is nothing to sort.
  if (!std::is_sorted(listed_.begin(), listed_.end())) std::sort(listed_.begin(), listed_.end());
  cursor_ = 0;
}

bool ListedNames::contains(std::string_view name) {
  if (name.size() <= kMaxName && !listed_.empty()) {
    const Key key = keyOf(name);
    const auto before = [&](std::size_t i) { return listed_[i] < key; };
    if (cursor_ > listed_.size() || (cursor_ > 0 && !before(cursor_ - 1))) cursor_ = 0;
    // A few steps forward when asked in order, a binary search otherwise.
    constexpr int kSteps = 8;
    for (int step = 0; step < kSteps && cursor_ < listed_.size() && before(cursor_); ++step) {
      ++cursor_;
    }
    if (cursor_ < listed_.size() && before(cursor_)) {
      const auto from = listed_.begin() + static_cast<std::ptrdiff_t>(cursor_);
      cursor_ =
          static_cast<std::size_t>(std::lower_bound(from, listed_.end(), key) - listed_.begin());
    }
    if (cursor_ < listed_.size() && listed_[cursor_] == key) return true;
  }
  return !others_.empty() && others_.contains(std::string(name));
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
  if (!isCountingRuleListName(entry->name)) {
    ++list.fileCount;
    list.totalBytes += entry->size;
  }
  // Two long directory names can cut to the same twelve characters; the
  // second then finds the first.
  if (state.haveFilesBbs) state.names.addOrphan(entry->name);
}

AreaRead readArea(Platform& platform, const SkipList& skipList, FileList& list,
                  const std::function<void()>& onReadingList, const LoadWatch& watch) {
  list.fileCount = 0;
  list.totalBytes = 0;
  list.modified = false;
  LoadState state;

  // One listing answers both the lookups of the listed names and the walk;
  // nothing changes the directory in between.
  SearchResult listing = platform.findFiles(list.areaPath + "*.*");
  AreaRead read;
  read.directoryFound = listing.status != SearchStatus::PathNotFound;
  const DirectoryIndex index(std::move(listing.files));

  bool haveList = false;
  // Only an ordinary file is the list; a device or pipe of that name is never
  // opened.
  const std::string listPath = list.areaPath + "FILES.BBS";
  if (platform.exists(listPath)) {
    if (const auto file = platform.openFile(listPath)) {
      if (onReadingList) onReadingList();
      haveList = readLines(*file, skipList, list, index, state, watch);
    }
    read.listUnreadable = !haveList;
  }
  state.haveFilesBbs = haveList && !list.empty();
  state.names.seal();

  for (const FoundFile& found : index.files()) {
    const std::size_t before = list.entryCount();
    matchDirectoryFile(list, skipList, state, found);
    if (watch.orphan && list.entryCount() > before) watch.orphan(found);
  }

  list.emptyStacks();
  list.listUnreadable = read.listUnreadable;
  return read;
}

}  // namespace pyx
