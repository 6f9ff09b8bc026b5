#include "filelist/ReadArea.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "filelist/DirectoryIndex.h"
#include "filelist/FilesBbsLine.h"
#include "filelist/ListDigest.h"
#include "filelist/ListLook.h"
#include "model/ListFileNames.h"
#include "platform/FileNames.h"
#include "text/Strings.h"
#include "text/TextLines.h"

namespace pyx {

namespace {

// What one load knows besides the list it builds.
struct LoadState {
  const DirectoryIndex& index;
  // The files that listed names stand for, by their place in the index: they
  // are no orphans.
  std::vector<bool> taken = std::vector<bool>(index.files().size());
};

// A name that cannot be a file of the area directory (a path, "..", a NUL that
// the host would take as the end of the name) is looked up nowhere.
bool namesAFile(std::string_view name) {
  return isBareFileName(name) && name.find('\0') == std::string_view::npos;
}

// The directory file a listed name stands for, from the one listing of the
// directory: a name with wildcards is a pattern and takes the first match in
// directory order (and leaves it to be an orphan too, as no name is that
// pattern); any other name is looked up as a search would find it, and the
// file it finds is the entry's alone.
const FoundFile* lookUp(LoadState& state, std::string_view name) {
  if (!namesAFile(name)) return nullptr;
  if (hasWildcards(name)) return state.index.findMatch(name);
  const FoundFile* found = state.index.findNamed(name);
  if (found != nullptr) state.taken[state.index.positionOf(*found)] = true;
  return found;
}

// Whether a line that begins like a text line names a file of the directory
// by its first word, as a lower-case name does on Linux.
bool listsFileInLowerCase(const LoadState& state, std::string_view line) {
  if (!mayListFileInLowerCase(line)) return false;
  const std::string_view word = firstWord(line);
  if (!namesAFile(word)) return false;
  const FoundFile* found = state.index.findNamed(word);
  return found != nullptr && !isAreaListFile(found->name);
}

void readLine(const SkipList& skipList, FileList& list, std::string_view line, LoadState& state,
              const LoadWatch& watch) {
  if (!skipList.acceptLine(line)) return;
  if (isTextLine(line) && !listsFileInLowerCase(state, line)) {
    list.append(entryFromLine(line, false))->inListSeen = true;
    return;
  }
  const EntryRef entry = list.append(entryFromLine(line, true));
  entry->inListSeen = true;
  if (const FoundFile* found = lookUp(state, entry->name())) {
    entry->status = EntryStatus::Present;
    entry->size = found->size;
    entry->stamp = found->stamp;
    // Every present line counts, FILES.BBS included: it is a listed file.
    ++list.fileCount;
    list.totalBytes += entry->size;
  } else {
    entry->status = EntryStatus::Offline;
  }
  if (watch.fileLine) watch.fileLine(line, *entry);
}

// Reads the list file's lines into the list, a piece at a time, so that a
// large list is never held whole beside its entries, and makes the digest of
// its bytes on the way, whole pieces as the digest cuts them. A read that
// fails half way leaves no entry behind: the list is then read as none, as a
// list that cannot be opened is, rather than as a part that looks whole.
bool readLines(InputFile& file, const SkipList& skipList, FileList& list, LoadState& state,
               const LoadWatch& watch) {
  LineSplitter lines(kWholeLines);
  const auto take = [&](std::string_view line) { readLine(skipList, list, line, state, watch); };
  ListDigest digest;
  bool endsLine = true;
  std::vector<char> buffer(ListDigest::kPiece);
  for (;;) {
    const auto got = file.readFull(buffer);
    if (!got) {
      list.clear();
      state.taken.assign(state.taken.size(), false);
      return false;
    }
    if (*got == 0) break;
    const std::string_view piece(buffer.data(), *got);
    digest.add(piece);
    endsLine = endsLineOrList(piece);
    lines.feed(piece, take);
    if (*got < buffer.size()) break;
  }
  lines.finish(take);
  list.tail = lines.tail();
  list.seen.kind = ListSeen::Kind::Present;
  list.seen.size = digest.size();
  list.seen.digest = digest.value();
  list.seen.endsLine = endsLine;
  return true;
}

// One file of the directory walk: appended as an orphan unless a listed name
// stands for it or, when FILES.BBS gave entries, the skip list drops it.
// Returns whether it was.
bool matchDirectoryFile(FileList& list, const SkipList& skipList, bool haveFilesBbs, bool taken,
                        const FoundFile& found) {
  if (haveFilesBbs && (taken || !skipList.acceptLine(found.name))) return false;
  FileEntry orphan;
  orphan.status = EntryStatus::Orphan;
  orphan.setName(found.name);
  orphan.size = found.size;
  orphan.stamp = found.stamp;
  list.count(*list.append(std::move(orphan)));
  return true;
}

// What killed writes and copies left: erased, and out of the listing, where
// no writer holds them still.
void eraseLeftovers(Platform& platform, const Directory& directory, SearchResult& listing) {
  for (const std::string& copy : listing.leftovers) (void)platform.eraseLeftover(directory, copy);
  std::erase_if(listing.files, [&](const FoundFile& file) {
    return UpperCase(file.name) == kScratchName &&
           platform.eraseLeftover(directory, file.name) == Leftover::Erased;
  });
}

}  // namespace

AreaRead readArea(Platform& platform, const SkipList& skipList, FileList& list,
                  const std::function<void()>& onReadingList, const LoadWatch& watch,
                  Leftovers leftovers) {
  list.fileCount = 0;
  list.totalBytes = 0;
  list.modified = false;

  list.directory = platform.openDirectory(list.areaPath).valueOr(Directory());
  // A link in an area may be read through to the area's own files.
  platform.allowReadsUnder(list.directory);
  // One listing answers both the lookups of the listed names and the walk;
  // nothing changes the directory in between.
  SearchResult listing = platform.findFiles(list.directory, "*.*");
  AreaRead read;
  read.directoryFound = listing.status != SearchStatus::PathNotFound;
  if (leftovers == Leftovers::Erase) eraseLeftovers(platform, list.directory, listing);
  const DirectoryIndex index(std::move(listing.files));
  LoadState state{index};

  bool haveList = false;
  // Only an ordinary file is the list; a device or pipe of that name is never
  // opened. What it is now is remembered for the next write, which then
  // tells what another program did to it meanwhile: its stat is taken before
  // the read, so that it never tells of bytes older than those read.
  list.seen = ListSeen::absent();
  if (platform.exists(list.directory, kListName)) {
    list.seen = {};
    const auto identity = platform.identify(list.directory, kListName);
    if (const auto file = platform.openFile(list.directory, kListName)) {
      if (onReadingList) onReadingList();
      haveList = readLines(*file, skipList, list, state, watch);
    }
    read.listUnreadable = !haveList;
    if (haveList) list.seen.identity = identity.value_or(FileIdentity{});
  }
  const bool haveFilesBbs = haveList && !list.empty();
  const FoundFile* spelt = index.findNamed(kListName);
  list.listName = spelt != nullptr ? spelt->name : std::string(kListName);

  const std::vector<FoundFile>& files = index.files();
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (matchDirectoryFile(list, skipList, haveFilesBbs, state.taken[i], files[i]) &&
        watch.orphan) {
      watch.orphan(files[i]);
    }
  }

  list.emptyStacks();
  list.listUnreadable = read.listUnreadable;
  return read;
}

namespace {

// Whether the entry lists its file otherwise than FILES.BBS did as PYX saw
// it: it is not one of its lines (an orphan adopted since), or its line was
// read as text or names another file (a text line made an entry, a name
// changed since).
bool listsFileAnew(const FileEntry& entry) {
  if (entry.status != EntryStatus::Present && entry.status != EntryStatus::Offline) return false;
  if (!entry.inListSeen) return true;
  return entry.hasLine() && (!entry.lineReadAsFileLine() ||
                             !isUpperCaseOf(UpperCase(entry.name()), firstWord(entry.line())));
}

bool listsFile(const FileEntry& entry) {
  return entry.status == EntryStatus::Present || entry.status == EntryStatus::Offline;
}

// Where lines added at the end of FILES.BBS go: after the last entry that
// FILES.BBS held as PYX saw it, else at the head.
EntryRef afterLastLineSeen(FileList& list) {
  for (auto entry = list.entries.end(); entry != list.entries.begin();) {
    --entry;
    if (entry->inListSeen) return std::next(entry);
  }
  return list.entries.begin();
}

}  // namespace

TakenIn takeInAddedLines(Platform& platform, const SkipList& skipList, FileList& list,
                         std::string_view added) {
  // The directory as it is now: the files whose lines were added have
  // mostly come since the load.
  const DirectoryIndex index(platform.findFiles(list.directory, "*.*").files);
  LoadState state{index};
  FileList read;
  read.areaPath = list.areaPath;
  read.directory = list.directory;
  LineSplitter lines(kWholeLines);
  const auto take = [&](std::string_view line) { readLine(skipList, read, line, state, {}); };
  lines.feed(added, take);
  lines.finish(take);

  std::unordered_set<std::string> listedAnew;
  for (const FileEntry& entry : list.entries) {
    if (listsFileAnew(entry)) listedAnew.insert(UpperCase(entry.name()));
  }
  for (const FileEntry& entry : read.entries) {
    if (listsFile(entry) && listedAnew.contains(UpperCase(entry.name()))) return {true, 0};
  }

  const TakenIn taken{false, read.entries.size()};
  list.entries.splice(afterLastLineSeen(list), read.entries);
  list.fileCount += read.fileCount;
  list.totalBytes += read.totalBytes;
  if (taken.entries > 0) list.modified = true;

  // The orphans whose files the lines stand for: their lines list them now.
  std::unordered_set<std::string_view> listedFiles;
  const std::vector<FoundFile>& files = index.files();
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (state.taken[i]) listedFiles.insert(files[i].name);
  }
  for (auto entry = list.entries.begin(); entry != list.entries.end();) {
    if (entry->status == EntryStatus::Orphan && listedFiles.contains(entry->name())) {
      entry = list.releaseEntry(entry);
    } else {
      ++entry;
    }
  }
  return taken;
}

}  // namespace pyx
