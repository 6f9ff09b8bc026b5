/*
 * Adds lines to an area's list by building the complete new text in memory, writing it to the
 * scratch file and only then handing over to CommitListFile. A failure before that step leaves the
 * old list untouched.
 */
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "batch/AdoptDiz.h"
#include "filelist/CommitListFile.h"
#include "filelist/ListFiles.h"
#include "platform/FileError.h"
#include "platform/Platform.h"

namespace pyx {

namespace {

// The old list's bytes with the lines put in before its end.
std::string withLinesAdded(const std::string& old, const std::vector<std::string>& lines) {
  // Without a Ctrl-Z find gives npos, which min turns into the size, so the tail appended last is
  // empty.
  const std::size_t end = std::min(old.find('\x1A'), old.size());
  std::string text = old.substr(0, end);
  // A text ending in "\r" needs only the "\n" to complete its line end.
  if (!text.empty() && text.back() != '\n') text += text.back() == '\r' ? "\n" : "\r\n";
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  text.append(old, end);
  return text;
}

}  // namespace

void appendToList(Platform& platform, const std::string& areaPath,
                  const std::vector<std::string>& lines) {
  const ListFiles files = listFilesOf(platform, areaPath);
  std::string old;
  if (platform.exists(files.list)) {
    auto bytes = platform.readFile(files.list);
    // Going on with empty text would replace the old list by the new lines alone.
    if (!bytes) throw FatalFileError("read", platform.describePath(files.list), "cannot be read");
    old = std::move(*bytes);
  }
  const std::string text = withLinesAdded(old, lines);
  std::unique_ptr<OutputFile> out = createScratchFile(platform, files);
  if (!out) {
    // Saved first, because describePath may change errno.
    const int error = errno;
    throw FatalFileError("create", platform.describePath(files.scratch), std::strerror(error));
  }
  try {
    out->write(text);
    out->close();
  } catch (const FatalFileError&) {
    out.reset();
    eraseScratchFile(platform, files);
    throw;
  }
  CommitListFile(platform, areaPath, files);
}

}  // namespace pyx
