#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pyx::host {

// Finds names in host directories without regard to case. Reading a whole
// directory for every name would make loading a list of n files cost n
// directory reads, so each directory read is kept and brought up to date from
// the names inotify reports created, deleted or moved in it (changes made by
// PYX itself included); only a lost or unreadable event makes it read the
// directory again. Without inotify every lookup reads the directory.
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
  // Upper-cased name -> every host name that upper-cases to it, in byte
  // order; the first is the one a lookup finds.
  using Names = std::unordered_map<std::string, std::vector<std::string>>;

  static std::optional<Names> readNames(const std::string& directory);
  static void addName(Names& names, std::string_view hostName);
  static void removeName(Names& names, std::string_view hostName);
  void applyChanges();
  void forgetAll();
  int watchFor(const std::string& directory);

  int inotify_ = -1;
  bool inotifyTried_ = false;
  std::map<DirectoryId, Names> listings_;
  std::map<int, DirectoryId> watched_;  // inotify watch -> the directory it watches
};

}  // namespace pyx::host
