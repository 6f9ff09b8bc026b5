#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DirectoryIndex.h"
#include "platform/DriveMap.h"
#include "platform/PathText.h"

namespace pyx {

// A PYX path matched against the host's directories: the host spelling of
// every component found, and the CP437 components from the first one that is
// not there.
struct HostPath {
  std::string base;                  // "" (current directory), "/" or a drive's directory
  std::vector<std::string> found;    // host names, as the directories hold them
  std::vector<std::string> missing;  // CP437, from the first component not found

  bool complete() const { return missing.empty(); }
  // The host path of what was found ("." for nothing below the current directory).
  std::string foundPath() const;
  // The found part followed by the UTF-8 spelling of the missing components.
  std::string fullPath() const;
};

// Joins a host directory and a name; an empty directory is the current one.
std::string joinHost(std::string_view directory, std::string_view name);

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

 private:
  DriveMap drives_;
  DirectoryIndex index_;
};

}  // namespace pyx
