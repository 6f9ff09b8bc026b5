/*
 * Builds path text without consulting the file system.
 */
#include "platform/HostPath.h"

namespace pyx::host {

std::string joinHost(std::string_view directory, std::string_view name) {
  std::string joined(directory);
  // An empty directory gains no slash, which would make the name absolute.
  if (!joined.empty() && joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

}  // namespace pyx::host
