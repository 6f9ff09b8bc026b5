#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CaseBlindNames.h"

namespace pyx::host {

// Finds names in open host directories without regard to case. A name that is
// not there in its own spelling is looked for among all the directory's names,
// and reading a directory of 100,000 names for each such lookup would make a
// write of its list (which looks up its backup and scratch names, and the
// killed files) cost several directory reads. So each directory read is kept,
// by the directory's identity, and brought up to date from the names inotify
// reports created, deleted or moved in it (changes made by PYX itself
// included); only a lost or unreadable event makes it read the directory
// again. Without inotify every lookup reads the directory, the plain version:
// W then reads the area's names again for each name it looks for that is not
// spelt so, which program_bench's first W at 100,000 files shows
// (CONTRIBUTING.md, "Speed mechanisms").
class HostNameCache {
 public:
  HostNameCache() = default;
  ~HostNameCache();
  HostNameCache(const HostNameCache&) = delete;
  HostNameCache& operator=(const HostNameCache&) = delete;

  // The first host name (in byte order) in the directory `dirFd` that equals
  // the CP437 name when a to z are upper-cased, read either as CP437 or byte
  // for byte.
  std::optional<std::string> findCaseBlind(int dirFd, std::string_view cp437Name);

  using DirectoryId = std::pair<dev_t, ino_t>;

  // The names of one whole read of a directory, made by a caller that reads
  // it anyway, so that the lookups in it that follow need no read of their
  // own.
  class Listing {
   public:
    void add(std::string_view hostName);

   private:
    friend class HostNameCache;

    DirectoryId id_;
    int watch_ = -1;
    std::vector<std::string> hostNames_;
  };

  // A listing to fill, watched from before its read begins so that no change
  // falls between the read and the watch; nothing when the directory's names
  // are kept already or it is not a directory.
  std::optional<Listing> startListing(int dirFd);
  // Keeps a filled listing, unless the directory cannot be watched.
  void keep(Listing listing);

  // Keeps no more names and watches no more directories: every lookup reads
  // its directory, as without inotify. For a run that reads each directory
  // once, which kept names would not serve, and whose end would wait for the
  // kernel to drop the watches: the last close of an inotify descriptor that
  // has watched a directory waits for a grace period of the kernel's, and so
  // does an exit that leaves the descriptor open (CONTRIBUTING.md, "Speed
  // mechanisms", shows it on a one-area report).
  void keepNone() { keeping_ = false; }

 private:
  // Takes in what inotify has reported since the last look.
  void applyChanges();
  // The identity of an open directory.
  static std::optional<DirectoryId> directoryId(int dirFd);
  Listing listingOf(int dirFd, DirectoryId id);
  const CaseBlindNames& store(Listing listing);
  static bool readNames(int dirFd, Listing& listing);
  void forgetAll();
  int watchFor(int dirFd);

  bool keeping_ = true;
  int inotify_ = -1;
  bool inotifyTried_ = false;
  std::map<DirectoryId, CaseBlindNames> listings_;
  std::map<int, DirectoryId> watched_;  // inotify watch -> the directory it watches
};

}  // namespace pyx::host
