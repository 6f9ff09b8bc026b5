/*
 * Splits a whole path into its directory, which the platform opens, and the name after it; the
 * existence check goes through the same split.
 */
#include "platform/NamedFile.h"

#include <utility>

#include "platform/Platform.h"

namespace pyx {

std::optional<NamedFile> namedFileOf(Platform& platform, std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  // The directory part keeps its separator: "C:\BBS\AREA.DAT" splits at 7 into "C:\BBS\" and
  // "AREA.DAT".
  const std::size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
  std::string_view directory = path.substr(0, nameStart);
  std::string_view name = path.substr(nameStart);
  // "X:NAME" is NAME in the drive's own directory.
  if (separator == std::string_view::npos && path.size() > 2 && path[1] == ':') {
    directory = path.substr(0, 2);
    name = path.substr(2);
  }
  if (name.empty()) return std::nullopt;
  // A bare name leaves the directory part empty, so it is looked up in the current directory.
  auto opened = platform.openDirectory(directory.empty() ? std::string_view(".") : directory);
  if (!opened) return std::nullopt;
  return NamedFile{std::move(*opened), std::string(name)};
}

bool namedFileExists(Platform& platform, std::string_view path) {
  const auto file = namedFileOf(platform, path);
  return file && platform.exists(file->directory, file->name);
}

}  // namespace pyx
