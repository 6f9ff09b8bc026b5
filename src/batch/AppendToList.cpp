#include <algorithm>
#include <utility>

#include "batch/AdoptDiz.h"
#include "filelist/FilesBbsLine.h"
#include "filelist/ReplaceList.h"
#include "platform/Platform.h"
#include "text/Strings.h"
#include "text/TextLines.h"

namespace pyx {

namespace {

// One file's lines among those to add: its line, then the continuation lines
// that begin with a blank or a TAB.
struct FileLines {
  std::string upperName;
  std::vector<std::string> lines;
};

std::vector<FileLines> fileLinesOf(const std::vector<std::string>& lines) {
  std::vector<FileLines> files;
  for (const std::string& line : lines) {
    const bool continues = !line.empty() && (line.front() == ' ' || line.front() == '\t');
    if (!continues || files.empty()) files.push_back({UpperCase(firstWord(line)), {}});
    files.back().lines.push_back(line);
  }
  return files;
}

// The old list's bytes with the lines put in before its end.
std::string withLinesAdded(const std::string& old, const std::vector<std::string>& lines) {
  if (lines.empty()) return old;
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

// The list with the lines of every file it does not list yet; the names of
// those it lists already (another program listed them since the area was
// read) go to `listed`.
std::string listWithFilesAdded(const std::optional<std::string>& old,
                               const std::vector<FileLines>& files,
                               std::vector<std::string>& listed) {
  const std::string list = old.value_or(std::string());
  std::vector<bool> isListed(files.size());
  // The lines a Ctrl-Z ends, as every reader of the list takes them.
  forEachLine(list, [&](std::string_view line) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (listsFileNamed(line, files[i].upperName)) isListed[i] = true;
    }
  });
  listed.clear();
  std::vector<std::string> added;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (isListed[i]) {
      listed.push_back(files[i].upperName);
    } else {
      added.insert(added.end(), files[i].lines.begin(), files[i].lines.end());
    }
  }
  return withLinesAdded(list, added);
}

}  // namespace

ListAppend appendToList(Platform& platform, const Directory& area,
                        const std::vector<std::string>& lines) {
  ListBefore before = readListBefore(platform, area);
  if (before.stop) return {std::move(*before.stop), {}};
  const std::vector<FileLines> files = fileLinesOf(lines);
  ListAppend result;
  // Only lines at the end are this run's: whatever another program did to
  // the list meanwhile, they are added to the list as it left it.
  ListBasis basis{before.seen,
                  [&](const ListLook& look, const ListSeen&) -> std::optional<ListBytes> {
                    return oneBlock(listWithFilesAdded(look.now, files, result.listedMeanwhile));
                  },
                  {}};
  static_cast<ListReplacement&>(result) =
      replaceList(platform, area,
                  oneBlock(listWithFilesAdded(before.bytes, files, result.listedMeanwhile)), basis);
  return result;
}

}  // namespace pyx
