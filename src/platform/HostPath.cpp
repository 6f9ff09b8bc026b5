#include "platform/HostPath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

#include "platform/Cp437.h"
#include "platform/DosPattern.h"

namespace pyx {

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

bool entryExists(const std::string& path) {
  struct stat st {};
  return fstatat(AT_FDCWD, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string openableDirectory(const std::string& directory) {
  return directory.empty() ? std::string(".") : directory;
}

std::optional<std::string> findByCaseBlindScan(const std::string& directory,
                                               std::string_view cp437Name) {
  const std::unique_ptr<DIR, DirCloser> dir(opendir(openableDirectory(directory).c_str()));
  if (!dir) return std::nullopt;
  const std::string wanted = asciiUpper(cp437Name);
  std::optional<std::string> best;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view hostName = entry->d_name;
    if (hostName == "." || hostName == "..") continue;
    const bool same =
        asciiUpper(utf8NameToCp437(hostName)) == wanted || asciiUpper(hostName) == wanted;
    if (same && (!best || hostName < *best)) best = std::string(hostName);
  }
  return best;
}

}  // namespace

std::string joinHost(std::string_view directory, std::string_view name) {
  std::string joined(directory);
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

std::string HostPath::parentPath() const {
  std::string path = base;
  for (std::size_t i = 0; i + 1 < found.size(); ++i) path = joinHost(path, found[i]);
  return path.empty() ? std::string(".") : path;
}

std::optional<std::string> findEntry(const std::string& directory, std::string_view cp437Name) {
  std::string utf8 = cp437NameToUtf8(cp437Name);
  if (entryExists(joinHost(directory, utf8))) return utf8;
  if (utf8 != cp437Name && entryExists(joinHost(directory, cp437Name))) {
    return std::string(cp437Name);
  }
  return findByCaseBlindScan(directory, cp437Name);
}

std::optional<HostPath> resolveHostPath(const DriveMap& drives, const PathText& path) {
  HostPath host;
  switch (path.root) {
    case PathText::Root::Drive: {
      auto directory = drives.directoryOf(path.drive);
      if (!directory) return std::nullopt;
      host.base = std::move(*directory);
      break;
    }
    case PathText::Root::Host:
      host.base = "/";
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

}  // namespace pyx
