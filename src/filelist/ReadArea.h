#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/FileList.h"
#include "model/SkipList.h"
#include "platform/Platform.h"

namespace pyx {

// The names of the list's entries, for the directory match (exact,
// case-sensitive): the FILES.BBS names, sorted once they are all read, and the
// orphans added since. A FILES.BBS name is at most 12 bytes, so each is kept
// as a key of two words that sort as its bytes do: sorting 100,000 of them
// reads no entry's memory, and each comparison is one of two integers.
class ListedNames {
 public:
  void addListed(std::string_view name);
  // Sorts the FILES.BBS names; done once, before the directory walk.
  void seal();
  void addOrphan(std::string_view name) { others_.emplace(name); }
  // Asked in directory order, which is by name, the answers come from one
  // pass over the sorted names; other orders fall back to a binary search.
  bool contains(std::string_view name);

 private:
  // The name's bytes zero-filled to 12, then its length: in that order they
  // compare as the names do, a name before every longer name it begins.
  struct Key {
    std::uint64_t head = 0;  // bytes 0 to 7, the first the highest
    std::uint64_t tail = 0;  // bytes 8 to 11, then the length
    bool operator==(const Key&) const = default;
    bool operator<(const Key& other) const {
      return head != other.head ? head < other.head : tail < other.tail;
    }
  };
  static Key keyOf(std::string_view name);

  std::vector<Key> listed_;
  std::size_t cursor_ = 0;  // every listed name before it sorts before the last name asked
  // The orphans added since, and any name too long for a key.
  std::unordered_set<std::string> others_;
};

// What one load knows besides the list it builds.
struct LoadState {
  // FILES.BBS could be read and gave at least one entry: directory files are
  // then matched against the list and the skip list; otherwise every ordinary
  // file of the directory is an orphan.
  bool haveFilesBbs = true;
  ListedNames names;
};

// What a load found besides the list: the screen shows a missing directory or
// an unreadable list as an area without files or without a list, and a batch
// run over the areas tells them apart.
struct AreaRead {
  bool directoryFound = true;   // false: the area's directory does not exist
  bool listUnreadable = false;  // FILES.BBS exists but could not be opened or read whole
};

// What a load tells a caller that wants more of the area than its entries
// hold (cut and upper-cased names): each FILES.BBS line beside the file entry
// made of it, and each directory file that became an orphan.
struct LoadWatch {
  std::function<void(std::string_view line, const FileEntry& entry)> fileLine;
  std::function<void(const FoundFile& file)> orphan;
};

// Builds `list` for list.areaPath, any directory: every FILES.BBS line that
// the skip list lets through, in file order, then every unlisted ordinary file
// of the directory, in directory order. The list must be empty; cursor, top
// and the marks are left to the caller; `modified` is cleared and both stacks
// are emptied. `onReadingList` is called once FILES.BBS has been opened,
// before its lines are read (the screen tells the sysop there). Afterwards the
// list is empty exactly when the area gave no entry at all. `watch` hears of
// the lines and orphans as they are read.
AreaRead readArea(Platform& platform, const SkipList& skipList, FileList& list,
                  const std::function<void()>& onReadingList = {}, const LoadWatch& watch = {});

// One file of the directory walk: appended as an orphan unless the list
// already holds an entry of exactly its name (cut to 12 characters) or, when
// FILES.BBS gave entries, the skip list drops it.
void matchDirectoryFile(FileList& list, const SkipList& skipList, LoadState& state,
                        const FoundFile& found);

}  // namespace pyx
