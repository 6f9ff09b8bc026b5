#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace pyx {

// The ordinary files of one directory, listed once, answering the loader's
// per-name lookups as a directory search for that name would: the file of that
// exact spelling, else the first file in directory order whose name differs
// only in the case of a-z. Looking up every listed name with its own search
// would read the directory once per line.
//
// The lookups are binary searches over arrays built once, without a node per
// file: directory order is already by name, and only names that hold a
// lower-case letter need a second, case-blind array (DOS areas rarely have
// any). Two hash maps, its plain version, are what the tests hold it
// against; program_bench's peak memory shows why they are not used
// (CONTRIBUTING.md, "Speed mechanisms").
class DirectoryIndex {
 public:
  explicit DirectoryIndex(std::vector<FoundFile> files);

  // The files in directory order.
  const std::vector<FoundFile>& files() const { return files_; }
  // The place in files() of a file the index gave.
  std::size_t positionOf(const FoundFile& file) const {
    return static_cast<std::size_t>(&file - files_.data());
  }

  // The file a search for this plain name (no wildcards) finds, if any: the
  // one spelt exactly so, else the first in directory order spelt otherwise.
  const FoundFile* findNamed(std::string_view name) const;

  // The first file in directory order that matches a pattern with * and ?,
  // as a search for the pattern finds it.
  const FoundFile* findMatch(std::string_view pattern) const;

 private:
  // The first file (in directory order) of exactly this name.
  const FoundFile* findExact(std::string_view name) const;

  std::vector<FoundFile> files_;
  // Positions in files_ by name, then position; empty when files_ is in that
  // order already.
  std::vector<std::uint32_t> byName_;
  // The files whose names hold a-z, upper-cased, by that name, then position.
  struct Folded {
    std::string upper;
    std::uint32_t position;
  };
  std::vector<Folded> folded_;
};

}  // namespace pyx
