#include "platform/CaseBlindNames.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/Cp437.h"
#include "platform/DosPattern.h"

namespace pyx::host {

namespace {

std::uint64_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

bool isAscii(std::string_view name) {
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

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

CaseBlindNames::CaseBlindNames(std::vector<std::string> hostNames) : names_(std::move(hostNames)) {
  rebuild();
}

void CaseBlindNames::index(std::uint32_t name, bool sorted) {
  forEachKey(names_[name], [&](std::string_view key) {
    if (sorted) {
      sorted_.push_back({hashOf(key), name});
    } else {
      added_.emplace(hashOf(key), name);
    }
  });
}

void CaseBlindNames::rebuild() {
  std::erase_if(names_, [](const std::string& name) { return name.empty(); });
  names_.shrink_to_fit();
  sorted_.clear();
  sorted_.reserve(names_.size());
  added_.clear();
  removed_ = 0;
  for (std::uint32_t i = 0; i < names_.size(); ++i) index(i, true);
  std::sort(sorted_.begin(), sorted_.end());
}

template <typename Visit>
void CaseBlindNames::forEachCandidate(std::string_view key, Visit&& visit) const {
  const std::uint64_t hash = hashOf(key);
  const auto [from, to] = std::equal_range(sorted_.begin(), sorted_.end(), Slot{hash, 0});
  for (auto slot = from; slot != to; ++slot) {
    if (!names_[slot->name].empty()) visit(slot->name);
  }
  const auto [addedFrom, addedTo] = added_.equal_range(hash);
  for (auto slot = addedFrom; slot != addedTo; ++slot) {
    if (!names_[slot->second].empty()) visit(slot->second);
  }
}

std::optional<std::uint32_t> CaseBlindNames::indexOf(std::string_view hostName) const {
  std::optional<std::uint32_t> found;
  // Every name is indexed under its bytes upper-cased, whatever else.
  forEachCandidate(asciiUpper(hostName), [&](std::uint32_t name) {
    if (names_[name] == hostName) found = name;
  });
  return found;
}

void CaseBlindNames::add(std::string_view hostName) {
  if (hostName.empty() || indexOf(hostName)) return;
  names_.emplace_back(hostName);
  index(static_cast<std::uint32_t>(names_.size() - 1), false);
}

void CaseBlindNames::remove(std::string_view hostName) {
  const auto name = indexOf(hostName);
  if (!name) return;
  names_[*name].clear();
  ++removed_;
  // A directory whose names keep changing would otherwise grow the table
  // without end.
  if (removed_ + added_.size() > names_.size() / 2 + 1024) rebuild();
}

std::optional<std::string> CaseBlindNames::first(std::string_view key) const {
  const std::string* best = nullptr;
  forEachCandidate(key, [&](std::uint32_t name) {
    const std::string& spelling = names_[name];
    if ((!best || spelling < *best) && hasKey(spelling, key)) best = &spelling;
  });
  if (!best) return std::nullopt;
  return *best;
}

}  // namespace pyx::host
