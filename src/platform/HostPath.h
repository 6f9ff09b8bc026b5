#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pyx::host {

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

}  // namespace pyx::host
