/*
 * Splits a list line into name and description, and lays an entry out as a line again. The
 * splitting functions do not check what kind of line they get, so isTextLine has to be asked
 * first. Measuring and writing both take their padding from blanksAfterName, so the two must
 * change together or a line overruns its room.
 */
#include "filelist/FilesBbsLine.h"

#include <algorithm>

#include "filelist/ValidNameChars.h"
#include "text/Strings.h"

namespace pyx {

bool isTextLine(std::string_view line) {
  if (line.empty()) return true;
  const char first = line.front();
  // The hyphen needs its own test because ValidNameChars contains it.
  return first == ' ' || first == '-' || !ValidNameChars.contains(first);
}

std::string fileLineName(std::string_view line) {
  const std::string_view name = line.substr(0, line.find(' '));
  return UpperCase(name.substr(0, std::min(name.size(), kMaxName)));
}

std::string fileLineDescription(std::string_view line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return {};
  const std::string_view rest = line.substr(blank + 1);
  // Cut before trimming, so padding counts towards the limit: after nine further blanks at most
  // 135 characters remain.
  return Trim(rest.substr(0, std::min(rest.size(), kMaxDescription)));
}

std::string textLineText(std::string_view line) { return clip(line, kMaxDescription); }

namespace {

// The blanks after a file line's name: 13 - length, at most 9, then the one
// blank every file line has; the last entry gets that one alone.
std::size_t blanksAfterName(const FileEntry& entry, bool lastEntry) {
  if (entry.status == EntryStatus::Text) return 0;
  // A name of 8 gets 5 + 1 blanks, one of 2 gets 9 + 1; the inner min keeps the unsigned
  // subtraction from wrapping on names over 13.
  const std::size_t pad =
      lastEntry ? 0 : std::min<std::size_t>(9, 13 - std::min<std::size_t>(13, entry.name.size()));
  return pad + 1;
}

}  // namespace

std::size_t entryLineLength(const FileEntry& entry, bool lastEntry) {
  const std::size_t name = entry.status == EntryStatus::Text ? 0 : entry.name.size();
  return name + blanksAfterName(entry, lastEntry) + entry.description.size();
}

char* putEntryLine(char* out, const FileEntry& entry, bool lastEntry) {
  if (entry.status != EntryStatus::Text) {
    out = std::copy(entry.name.begin(), entry.name.end(), out);
  }
  out = std::fill_n(out, blanksAfterName(entry, lastEntry), ' ');
  return std::copy(entry.description.begin(), entry.description.end(), out);
}

std::string formatEntryLine(const FileEntry& entry, bool lastEntry) {
  std::string line(entryLineLength(entry, lastEntry), ' ');
  putEntryLine(line.data(), entry, lastEntry);
  return line;
}

}  // namespace pyx
