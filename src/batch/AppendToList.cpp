#include <algorithm>
#include <utility>

#include "batch/AdoptDiz.h"
#include "filelist/ReplaceList.h"
#include "platform/Platform.h"

namespace pyx {

namespace {

// The old list's bytes with the lines put in before its end.
std::string withLinesAdded(const std::string& old, const std::vector<std::string>& lines) {
  const std::size_t end = std::min(old.find('\x1A'), old.size());
  std::string text = old.substr(0, end);
  if (!text.empty() && text.back() != '\n') text += text.back() == '\r' ? "\n" : "\r\n";
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  text.append(old, end);
  return text;
}

}  // namespace

ListReplacement appendToList(Platform& platform, const Directory& area,
                             const std::vector<std::string>& lines) {
  ListBefore before = readListBefore(platform, area);
  if (before.stop) return std::move(*before.stop);
  return replaceList(platform, area, oneBlock(withLinesAdded(before.bytes.value_or(""), lines)));
}

}  // namespace pyx
