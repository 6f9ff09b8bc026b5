#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "platform/DosDate.h"

namespace pyx {

enum class EntryStatus : std::uint8_t {
  Text = 0,     // a FILES.BBS line that names no file
  Present = 1,  // listed and in the directory
  Orphan = 2,   // in the directory, not listed
  Offline = 3,  // listed, not in the directory
};

// One line of FILES.BBS or one unlisted file of the area directory. The
// fields are ordered by size: an area of 100,000 files holds as many of these,
// and the small fields side by side save a padding word in each.
struct FileEntry {
  std::string name;         // at most 12 characters; empty for Text
  std::string description;  // at most 144; for Text the whole line
  std::int64_t size = 0;    // 0 for Text and Offline
  DosStamp stamp = 0;       // 0 for Text and Offline
  EntryStatus status = EntryStatus::Text;
  bool tagged = false;
};

// The list and both stacks hold their entries in std::list nodes, so an entry
// moves between them by splicing its node: it is relinked, never copied, and
// every iterator to it stays valid.
using Entries = std::list<FileEntry>;
using EntryRef = Entries::iterator;

}  // namespace pyx
