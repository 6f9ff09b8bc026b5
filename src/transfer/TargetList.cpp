#include "transfer/TargetList.h"

#include <memory>

#include "filelist/CommitListFile.h"
#include "filelist/FilesBbsLine.h"
#include "filelist/ListFiles.h"
#include "platform/FileError.h"
#include "text/TextLines.h"

namespace pyx {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool namesEntry(std::string_view line, const FileEntry& entry) {
  // The name is read from the line as the loader reads it: from its first
  // 255 characters.
  const std::string_view read = line.substr(0, kMaxLine);
  return !isTextLine(read) && fileLineName(read) == entry.name;
}

void eraseScratch(Platform& platform, const ListFiles& files) {
  try {
    if (platform.exists(files.scratch)) platform.eraseFile(files.scratch);
  } catch (const FatalFileError&) {
    // Left behind; the next list written here replaces it.
  }
}

}  // namespace

std::string targetLine(const FileEntry& entry) { return entry.name + " " + entry.description; }

std::string targetListText(const std::optional<std::string>& oldList, const FileEntry& entry) {
  const std::string line = targetLine(entry);
  if (!oldList) return line + std::string(kLineEnd);
  std::string_view lines = *oldList;
  std::string_view afterEnd;
  if (const auto eof = lines.find('\x1A'); eof != std::string_view::npos) {
    afterEnd = lines.substr(eof);
    lines = lines.substr(0, eof);
  }
  std::string out;
  out.reserve(oldList->size() + line.size() + 2 * kLineEnd.size());
  bool replaced = false;
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    std::string_view current = lines.substr(0, end);
    lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
    if (!current.empty() && current.back() == '\r') current.remove_suffix(1);
    if (namesEntry(current, entry)) {
      out += line;
      replaced = true;
    } else {
      out += current;
    }
    out += kLineEnd;
  }
  if (!replaced) {
    out += line;
    out += kLineEnd;
  }
  out += afterEnd;
  return out;
}

std::optional<std::string> AddEntryToTargetList(Platform& platform, std::string_view targetDir,
                                                const FileEntry& entry) {
  const ListFiles files = listFilesOf(platform, targetDir);
  std::optional<std::string> oldList;
  if (platform.exists(files.list)) {
    // A list that is there but cannot be read is never replaced by one line.
    oldList = platform.readFile(files.list);
    if (!oldList) return "cannot read " + files.list;
  }
  const std::string text = targetListText(oldList, entry);
  try {
    const std::unique_ptr<OutputFile> out = createScratchFile(platform, files);
    if (!out) return "cannot create " + files.scratch;
    out->write(text);
    out->close();
  } catch (const FatalFileError& error) {
    eraseScratch(platform, files);
    return error.reason();
  }
  try {
    CommitListFile(platform, targetDir, files);
  } catch (const FatalFileError& error) {
    eraseScratch(platform, files);
    return error.operation() + " " + error.path() + ": " + error.reason();
  }
  return std::nullopt;
}

}  // namespace pyx
