#include "platform/PathResolver.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/Cp437.h"

namespace pyx::host {

namespace {

bool entryExists(const std::string& path) {
  struct stat st {};
  return fstatat(AT_FDCWD, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace

std::optional<std::string> PathResolver::findEntry(const std::string& directory,
                                                   std::string_view cp437Name) {
  std::string utf8 = cp437NameToUtf8(cp437Name);
  if (entryExists(joinHost(directory, utf8))) return utf8;
  if (utf8 != cp437Name && entryExists(joinHost(directory, cp437Name))) {
    return std::string(cp437Name);
  }
  return index_.findCaseBlind(directory, cp437Name);
}

std::optional<HostPath> PathResolver::resolve(const PathText& path) {
  HostPath host;
  switch (path.root) {
    case PathText::Root::Drive: {
      auto directory = drives_.directoryOf(path.drive);
      if (!directory) return std::nullopt;
      host.base = std::move(*directory);
      break;
    }
    case PathText::Root::Host:
      host.base.assign(1, '/');  // not = "/": GCC 12 warns falsely there
      break;
    case PathText::Root::Relative:
      break;
  }
  std::string current = host.base;
  for (std::size_t i = 0; i < path.components.size(); ++i) {
    auto name = findEntry(current, path.components[i]);
    if (!name) {
      host.missing.assign(path.components.begin() + static_cast<std::ptrdiff_t>(i),
                          path.components.end());
      break;
    }
    current = joinHost(current, *name);
    host.found.push_back(std::move(*name));
  }
  return host;
}

}  // namespace pyx::host
