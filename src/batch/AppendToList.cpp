#include <algorithm>
#include <utility>

#include "batch/AdoptDiz.h"
#include "filelist/ListFiles.h"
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

ListReplacement appendToList(Platform& platform, const std::string& areaPath,
                             const std::vector<std::string>& lines) {
  const ListFiles files = listFilesOf(platform, areaPath);
  std::string old;
  if (platform.exists(files.list)) {
    auto bytes = platform.readFile(files.list);
    if (!bytes) return ListReplacement::asItWas(bytes.failure());
    old = std::move(*bytes);
  }
  return replaceList(platform, areaPath, oneBlock(withLinesAdded(old, lines)));
}

}  // namespace pyx
