/*
 * Builds host paths by appending components to a base one at a time.
 */
#include "platform/HostPath.h"

#include "platform/Cp437.h"

namespace pyx::host {

std::string joinHost(std::string_view directory, std::string_view name) {
  std::string joined(directory);
  // An empty directory gets no separator, which would make the path absolute: "" and "A" give "A",
  // "/" and "A" give "/A".
  if (!joined.empty() && joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

std::string HostPath::foundPath() const {
  std::string path = base;
  for (const auto& name : found) path = joinHost(path, name);
  return path.empty() ? std::string(".") : path;
}

std::string HostPath::fullPath() const {
  std::string path = base;
  for (const auto& name : found) path = joinHost(path, name);
  for (const auto& name : missing) path = joinHost(path, cp437NameToUtf8(name));
  return path.empty() ? std::string(".") : path;
}

}  // namespace pyx::host
