#include "areas/UsableDirectory.h"

#include "platform/Platform.h"
#include "text/Strings.h"

namespace pyx {

bool isUsableAreaDirectory(Platform& platform, const std::string& path, bool makeEmptyList) {
  if (path.empty()) return false;
  const SearchStatus found = platform.findAny(path + "*.*");
  if (found == SearchStatus::Found) return true;
  if (found == SearchStatus::PathNotFound) return false;
  // A drive's own directory may be named by its colon alone ("D:").
  if (!endsInSeparator(path) && path.back() != ':') return false;
  if (!makeEmptyList) return true;
  auto list = platform.createFile(path + "FILES.BBS");
  return list && !(*list)->close();
}

}  // namespace pyx
