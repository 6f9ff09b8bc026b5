#include "areas/TypedPath.h"

#include "platform/Platform.h"
#include "text/Strings.h"

namespace pyx {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Whether, in the directory `parent` names, the spelling typed holds an entry
// that the upper-cased spelling does not find.
bool findsAnotherEntry(Platform& platform, const std::string& parent, std::string_view asTyped,
                       std::string_view upperCased) {
  const auto directory = platform.openDirectory(parent.empty() ? "." : parent);
  if (!directory) return false;
  const auto typedEntry = platform.hostNameOf(*directory, asTyped);
  return typedEntry && typedEntry != platform.hostNameOf(*directory, upperCased);
}

}  // namespace

std::string typedDirectoryText(Platform& platform, std::string_view typed) {
  const std::string upper = UpperCase(typed);
  std::string text;
  text.reserve(typed.size());
  std::size_t start = 0;
  while (start < typed.size()) {
    std::size_t end = start;
    while (end < typed.size() && !isSeparator(typed[end])) ++end;
    const std::string_view asTyped = typed.substr(start, end - start);
    const std::string_view upperCased = std::string_view(upper).substr(start, end - start);
    // Each component is looked up in the directory that the text before it
    // names, as PYX will look it up. A component that is not there is
    // upper-cased: no spelling of it wins.
    if (asTyped != upperCased && findsAnotherEntry(platform, text, asTyped, upperCased)) {
      text += asTyped;
    } else {
      text += upperCased;
    }
    while (end < typed.size() && isSeparator(typed[end])) text += typed[end++];
    start = end;
  }
  return text;
}

}  // namespace pyx
