#include "filelist/DirectoryIndex.h"

#include "screen/Strings.h"

namespace pyx {

DirectoryIndex::DirectoryIndex(std::vector<FoundFile> files) : files_(std::move(files)) {
  exact_.reserve(files_.size());
  folded_.reserve(files_.size());
  for (std::size_t i = 0; i < files_.size(); ++i) {
    // emplace keeps the first file of a name, which is the one a search finds.
    exact_.emplace(files_[i].name, i);
    folded_.emplace(UpperCase(files_[i].name), i);
  }
}

const FoundFile* DirectoryIndex::find(std::string_view name) const {
  if (const auto it = exact_.find(name); it != exact_.end()) return &files_[it->second];
  if (const auto it = folded_.find(UpperCase(name)); it != folded_.end()) {
    return &files_[it->second];
  }
  return nullptr;
}

}  // namespace pyx
