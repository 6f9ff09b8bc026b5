#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Platform.h"

namespace pyx {

// The ordinary files of one directory, listed once, answering the loader's
// per-name lookups as a directory search for that name would: the file of that
// exact spelling, else the first file in directory order whose name differs
// only in the case of a-z. Looking up every listed name with its own search
// would read the directory once per line.
class DirectoryIndex {
 public:
  explicit DirectoryIndex(std::vector<FoundFile> files);

  // The files in directory order.
  const std::vector<FoundFile>& files() const { return files_; }

  // The file a search for this plain name (no wildcards) finds, if any.
  const FoundFile* find(std::string_view name) const;

 private:
  std::vector<FoundFile> files_;
  std::unordered_map<std::string_view, std::size_t> exact_;
  std::unordered_map<std::string, std::size_t> folded_;
};

}  // namespace pyx
