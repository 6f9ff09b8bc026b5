/*
 * Finds the names of a directory by hashed key and then compares the real text, since equal hashes
 * prove nothing. A name is a number into ends_ and gone_, which append grows in step. Its keys go
 * to sorted_ when rebuild indexes it and to added_ when it comes by add; lookups walk both.
 * Removal only sets a mark, until enough has piled up for rebuild to drop the marked names and
 * renumber the rest.
 */
#include "platform/CaseBlindNames.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/Cp437.h"
#include "platform/DosPattern.h"

namespace pyx::host {

namespace {

std::uint64_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

// Calls `take` with each key a host name is found under: its CP437 reading
// and, where that differs, its bytes as they are. An ASCII name, nearly every
// name of an area, reads the same both ways.
template <typename Take>
void forEachKey(std::string_view hostName, Take&& take) {
  const std::string asBytes = asciiUpper(hostName);
  if (!isAscii(hostName)) {
    const std::string asCp437 = asciiUpper(utf8NameToCp437(hostName));
    if (asCp437 != asBytes) take(std::string_view(asCp437));
  }
  take(std::string_view(asBytes));
}

bool hasKey(std::string_view hostName, std::string_view key) {
  bool found = false;
  forEachKey(hostName, [&](std::string_view k) { found = found || k == key; });
  return found;
}

}  // namespace

CaseBlindNames::CaseBlindNames(std::vector<std::string> hostNames) {
  std::size_t bytes = 0;
  for (const std::string& name : hostNames) bytes += name.size();
  pool_.reserve(bytes);
  ends_.reserve(hostNames.size());
  for (const std::string& name : hostNames) {
    if (!name.empty()) append(name);
  }
  // The names are in the pool by now, so the separate strings are destroyed before rebuild
  // allocates the index.
  hostNames = {};
  rebuild();
}

// With "A.TXT" and "BB" stored, ends_ holds 5 and 7, so name 1 spans bytes 5 to 7. The view points
// into pool_ and must not be kept across an append or a rebuild.
std::string_view CaseBlindNames::nameAt(std::uint32_t name) const {
  const std::uint32_t start = name == 0 ? 0 : ends_[name - 1];
  return std::string_view(pool_).substr(start, ends_[name] - start);
}

void CaseBlindNames::append(std::string_view hostName) {
  pool_ += hostName;
  ends_.push_back(static_cast<std::uint32_t>(pool_.size()));
  gone_.push_back(false);
}

void CaseBlindNames::index(std::uint32_t name, bool sorted) {
  forEachKey(nameAt(name), [&](std::string_view key) {
    if (sorted) {
      sorted_.push_back({hashOf(key), name});
    } else {
      added_.emplace(hashOf(key), name);
    }
  });
}

void CaseBlindNames::rebuild() {
  // The compacted pool is built beside the old one because nameAt still reads pool_ and ends_
  // during the loop. The numbers of the names change here, so both indexes have to be made anew
  // below.
  if (removed_ > 0) {
    std::string pool;
    std::vector<std::uint32_t> ends;
    for (std::uint32_t i = 0; i < ends_.size(); ++i) {
      if (gone_[i]) continue;
      pool += nameAt(i);
      ends.push_back(static_cast<std::uint32_t>(pool.size()));
    }
    pool_ = std::move(pool);
    ends_ = std::move(ends);
    gone_.assign(ends_.size(), false);
  }
  sorted_.clear();
  sorted_.reserve(ends_.size());
  added_.clear();
  removed_ = 0;
  for (std::uint32_t i = 0; i < ends_.size(); ++i) index(i, true);
  std::sort(sorted_.begin(), sorted_.end());
}

template <typename Visit>
void CaseBlindNames::forEachCandidate(std::string_view key, Visit&& visit) const {
  const std::uint64_t hash = hashOf(key);
  // Slots compare by hash alone, so the 0 in the probe has no effect on the range found.
  const auto [from, to] = std::equal_range(sorted_.begin(), sorted_.end(), Slot{hash, 0});
  for (auto slot = from; slot != to; ++slot) {
    if (!gone_[slot->name]) visit(slot->name);
  }
  const auto [addedFrom, addedTo] = added_.equal_range(hash);
  for (auto slot = addedFrom; slot != addedTo; ++slot) {
    if (!gone_[slot->second]) visit(slot->second);
  }
}

std::optional<std::uint32_t> CaseBlindNames::indexOf(std::string_view hostName) const {
  std::optional<std::uint32_t> found;
  // Every name is indexed under its bytes upper-cased, whatever else.
  forEachCandidate(asciiUpper(hostName), [&](std::uint32_t name) {
    if (nameAt(name) == hostName) found = name;
  });
  return found;
}

void CaseBlindNames::add(std::string_view hostName) {
  // Only the exact spelling counts as a duplicate; "a.txt" and "A.TXT" are kept as two names under
  // one key.
  if (hostName.empty() || indexOf(hostName)) return;
  append(hostName);
  index(static_cast<std::uint32_t>(ends_.size() - 1), false);
}

void CaseBlindNames::remove(std::string_view hostName) {
  const auto name = indexOf(hostName);
  if (!name) return;
  // The index entries stay behind, and forEachCandidate passes over them by this mark. With
  // 100,000 entries in ends_, the rebuild below waits until removals and later added keys together
  // exceed 51,024.
  gone_[*name] = true;
  ++removed_;
  // A directory whose names keep changing would otherwise grow the table
  // without end.
  if (removed_ + added_.size() > ends_.size() / 2 + 1024) rebuild();
}

std::optional<std::string> CaseBlindNames::first(std::string_view key) const {
  std::optional<std::string_view> best;
  forEachCandidate(key, [&](std::uint32_t name) {
    const std::string_view spelling = nameAt(name);
    // Candidates come in no useful order, so the smallest spelling is kept: of "readme.txt" and
    // "README.TXT" the second wins, as 'R' sorts before 'r'. hasKey drops names that merely share
    // the hash.
    if ((!best || spelling < *best) && hasKey(spelling, key)) best = spelling;
  });
  if (!best) return std::nullopt;
  return std::string(*best);
}

}  // namespace pyx::host
