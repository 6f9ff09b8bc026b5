#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/DriveMap.h"
#include "platform/HostNameCache.h"
#include "platform/HostPath.h"
#include "platform/PathText.h"

namespace pyx::host {

// Turns PYX paths into host paths through the drive map, finding every
// component without regard to case.
class PathResolver {
 public:
  explicit PathResolver(DriveMap drives) : drives_(std::move(drives)) {}

  // Looks every component up in turn; nothing when the path is on an
  // unmapped drive.
  std::optional<HostPath> resolve(const PathText& path);
  std::optional<HostPath> resolve(std::string_view text) { return resolve(splitPathText(text)); }

  // The host name, inside `directory`, of a CP437 component: its UTF-8
  // spelling when that exists, else its bytes as they are, else the first name
  // (in byte order) that equals it without regard to the case of a to z.
  std::optional<std::string> findEntry(const std::string& directory, std::string_view cp437Name);

  // The names kept for case-blind lookups, for a caller that reads a whole
  // directory to hand them what it reads.
  HostNameCache& names() { return index_; }

 private:
  enum class Spelling { Utf8, Bytes, CaseBlind };
  struct Entry {
    std::string hostName;
    Spelling spelling;
  };
  std::optional<Entry> lookUp(const std::string& directory, std::string_view cp437Name);

  // A directory whose path was walked before. Writing a list makes a dozen
  // calls in the area directory, and walking its path for each took as many
  // stats and inotify reads again; the walk is kept while nothing it relied
  // on can have changed.
  struct KnownDirectory {
    PathText::Root root{};
    char drive = 0;
    std::vector<std::string> components{};  // as given, CP437
    std::vector<std::string> found{};       // their host names
    std::string hostPath{};
    HostNameCache::DirectoryId id{};  // the directory the walk ended in
    // Where a component was found by its case-blind key; a change to any of
    // these names could give a walk made now another answer.
    std::vector<HostNameCache::DirectoryId> foundByKeyIn{};
    std::uint64_t changeCount = 0;  // the names' count before the walk
  };
  const KnownDirectory* knownDirectory(const PathText& path, std::size_t depth);
  bool stillHolds(const KnownDirectory& known) const;
  // Notes how a component of a walk to be kept was found; false when the
  // walk cannot be kept.
  bool noteSpelling(KnownDirectory& walked, const std::string& directory, Spelling spelling);
  void remember(KnownDirectory walked);

  DriveMap drives_;
  HostNameCache index_;
  std::vector<KnownDirectory> known_;  // the most recently used first
};

}  // namespace pyx::host
