#include "model/SkipList.h"

#include "platform/Platform.h"
#include "text/Strings.h"
#include "text/TextLines.h"

namespace pyx {

SkipList::SkipList() { prefixes_.fill(std::string(kPlaceholder)); }

void SkipList::load(Platform& platform, std::string_view directory) {
  prefixes_.fill(std::string(kPlaceholder));
  if (directory.empty()) return;
  const std::string path = std::string(directory) + "PYX-SKIP.LST";
  if (!platform.exists(path)) return;
  const auto text = platform.readFile(path);
  if (!text) return;
  std::size_t k = 0;
  forEachLine(*text, [&](std::string_view line) {
    if (k < kPrefixes) prefixes_[k++] = clip(line, kPrefixLength);
  });
}

bool SkipList::acceptLine(std::string_view text) const {
  const std::string upper = UpperCase(text.substr(0, kPrefixLength));
  for (const auto& prefix : prefixes_) {
    if (!prefix.empty() && upper.starts_with(prefix)) return false;
  }
  return true;
}

}  // namespace pyx
