#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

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
  DriveMap drives_;
  HostNameCache index_;
};

}  // namespace pyx::host
