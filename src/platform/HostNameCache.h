#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace pyx::host {

// Finds names in host directories without regard to case. Reading a whole
// directory for every name would make loading a list of n files cost n
// directory reads, so each directory read is kept, for as long as inotify
// reports no change of names in it (changes made by PYX itself included).
// Without inotify every lookup reads the directory again.
class HostNameCache {
 public:
  HostNameCache() = default;
  ~HostNameCache();
  HostNameCache(const HostNameCache&) = delete;
  HostNameCache& operator=(const HostNameCache&) = delete;

  // The first host name (in byte order) in `directory` that equals the CP437
  // name when a to z are upper-cased, read either as CP437 or byte for byte.
  std::optional<std::string> findCaseBlind(const std::string& directory,
                                           std::string_view cp437Name);

 private:
  using DirectoryId = std::pair<dev_t, ino_t>;
  using Names = std::unordered_map<std::string, std::string>;  // upper-cased -> host name

  static std::optional<Names> readNames(const std::string& directory);
  void dropChangedListings();
  void forgetAll();
  int watchFor(const std::string& directory);

  int inotify_ = -1;
  bool inotifyTried_ = false;
  std::map<DirectoryId, Names> listings_;
  std::map<int, DirectoryId> watched_;  // inotify watch -> the directory it watches
};

}  // namespace pyx::host
