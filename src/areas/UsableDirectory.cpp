#include "areas/UsableDirectory.h"

#include "model/ListFileNames.h"
#include "platform/Platform.h"
#include "text/Strings.h"

namespace pyx {

bool isUsableAreaDirectory(Platform& platform, const std::string& path, bool makeEmptyList) {
  if (path.empty()) return false;
  const auto directory = platform.openDirectory(path);
  if (!directory) return false;
  // Links in an area may be read through to the files of the other areas.
  platform.allowReadsUnder(*directory);
  const SearchStatus found = platform.findAny(*directory, "*.*");
  if (found == SearchStatus::Found) return true;
  if (found == SearchStatus::PathNotFound) return false;
  // A drive's own directory may be named by its colon alone ("D:").
  if (!endsInSeparator(path) && path.back() != ':') return false;
  if (!makeEmptyList) return true;
  // Made new: a name there already (a link that leads nowhere above all) is
  // never followed to make its target.
  auto list = platform.createFile(*directory, kListName);
  return list && !(*list)->close();
}

}  // namespace pyx
