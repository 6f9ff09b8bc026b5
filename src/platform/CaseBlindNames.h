#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pyx::host {

// The names of one host directory, found by their CP437 spelling with a to z
// upper-cased (their key). Made from a whole read of the directory and then
// kept up to date name by name.
//
// An area directory can hold 100,000 names, and its whole read is taken while
// the sysop waits for the list, so the table is made in one pass without an
// allocation for each name: the names side by side in one string, where each
// ends in another vector, and the hashes of their keys in a third, sorted
// once. Names added later go to a small hash table beside it; removed names
// are marked where they stand. A map of keys to names, its plain version, is
// what the tests hold it against; program_bench's peak memory shows why it is
// not used (CONTRIBUTING.md, "Speed mechanisms").
class CaseBlindNames {
 public:
  CaseBlindNames() = default;
  explicit CaseBlindNames(std::vector<std::string> hostNames);

  void add(std::string_view hostName);
  void remove(std::string_view hostName);

  // The first host name in byte order whose key is `key`.
  std::optional<std::string> first(std::string_view key) const;

 private:
  struct Slot {
    std::uint64_t keyHash;
    std::uint32_t name;  // the name's place in ends_
    bool operator<(const Slot& other) const { return keyHash < other.keyHash; }
  };

  // Calls `visit` with the index of every live name that may have `key`.
  template <typename Visit>
  void forEachCandidate(std::string_view key, Visit&& visit) const;
  std::optional<std::uint32_t> indexOf(std::string_view hostName) const;
  void index(std::uint32_t name, bool sorted);
  void rebuild();

  std::string_view nameAt(std::uint32_t name) const;
  void append(std::string_view hostName);

  std::string pool_;                 // every name, one after the other
  std::vector<std::uint32_t> ends_;  // where each name ends in pool_
  std::vector<bool> gone_;           // the name was removed
  std::vector<Slot> sorted_;         // the names of the last build, by key hash
  std::unordered_multimap<std::uint64_t, std::uint32_t> added_;  // key hash -> name since
  std::size_t removed_ = 0;
};

}  // namespace pyx::host
