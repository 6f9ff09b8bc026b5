#include "areas/TypedPath.h"

#include "platform/Platform.h"
#include "text/Strings.h"

namespace pyx {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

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
    const std::string typedPath = text + std::string(asTyped);
    if (asTyped != upperCased && platform.nameInUse(typedPath) &&
        platform.hostPathOf(typedPath) != platform.hostPathOf(text + std::string(upperCased))) {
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
