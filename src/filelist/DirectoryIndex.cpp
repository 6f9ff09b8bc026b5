#include "filelist/DirectoryIndex.h"

#include <algorithm>
#include <numeric>

#include "platform/DosPattern.h"
#include "text/Strings.h"

namespace pyx {

namespace {

bool hasLowerCase(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

DirectoryIndex::DirectoryIndex(std::vector<FoundFile> files) : files_(std::move(files)) {
  // The listing grew as the directory was read; the load that follows builds
  // an entry for every file while this is held, so its spare room is given
  // back first.
  files_.shrink_to_fit();
  const auto byNameLess = [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; };
  if (!std::is_sorted(files_.begin(), files_.end(), byNameLess)) {
    byName_.resize(files_.size());
    std::iota(byName_.begin(), byName_.end(), 0u);
    std::stable_sort(byName_.begin(), byName_.end(), [&](std::uint32_t a, std::uint32_t b) {
      return files_[a].name < files_[b].name;
    });
  }
  for (std::uint32_t i = 0; i < files_.size(); ++i) {
    if (hasLowerCase(files_[i].name)) folded_.push_back({UpperCase(files_[i].name), i});
  }
  std::stable_sort(folded_.begin(), folded_.end(),
                   [](const Folded& a, const Folded& b) { return a.upper < b.upper; });
}

const FoundFile* DirectoryIndex::findExact(std::string_view name) const {
  if (byName_.empty()) {
    const auto it = std::lower_bound(
        files_.begin(), files_.end(), name,
        [](const FoundFile& file, std::string_view key) { return file.name < key; });
    return it != files_.end() && it->name == name ? &*it : nullptr;
  }
  const auto it = std::lower_bound(
      byName_.begin(), byName_.end(), name,
      [&](std::uint32_t position, std::string_view key) { return files_[position].name < key; });
  return it != byName_.end() && files_[*it].name == name ? &files_[*it] : nullptr;
}

const FoundFile* DirectoryIndex::findNamed(std::string_view name) const {
  if (const FoundFile* exact = findExact(name)) return exact;
  // A name that differs only in case is either all upper case, and found as
  // such, or holds a-z and is among the folded names; the first in directory
  // order wins.
  const std::string upper = UpperCase(name);
  const FoundFile* best = upper == name ? nullptr : findExact(upper);
  const auto it =
      std::lower_bound(folded_.begin(), folded_.end(), std::string_view(upper),
                       [](const Folded& entry, std::string_view key) { return entry.upper < key; });
  if (it != folded_.end() && it->upper == upper) {
    const FoundFile* candidate = &files_[it->position];
    if (best == nullptr || candidate < best) best = candidate;
  }
  return best;
}

const FoundFile* DirectoryIndex::findMatch(std::string_view pattern) const {
  const auto match = std::find_if(files_.begin(), files_.end(), [&](const FoundFile& file) {
    return matchesDosPattern(pattern, file.name);
  });
  return match == files_.end() ? nullptr : &*match;
}

}  // namespace pyx
