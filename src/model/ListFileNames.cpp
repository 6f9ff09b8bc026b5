#include "model/ListFileNames.h"

#include <algorithm>
#include <array>

#include "text/Strings.h"

namespace pyx {

bool isAreaListFile(std::string_view name) {
  constexpr std::array<std::string_view, 3> kNames{kListName, kScratchName, kBackupName};
  // Compared in place: a killed entry's name or a directory's is asked one by
  // one, and a copy upper-cased for each would cost more than the answer.
  return std::any_of(kNames.begin(), kNames.end(), [name](std::string_view listName) {
    return name.size() == listName.size() &&
           std::equal(name.begin(), name.end(), listName.begin(),
                      [](char a, char b) { return upperChar(a) == b; });
  });
}

}  // namespace pyx
