#include "filelist/FilesBbsLine.h"

#include <algorithm>

#include "filelist/ValidNameChars.h"
#include "text/Strings.h"

namespace pyx {

namespace {

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// The part of the line after its first blank, stripped: where it starts and
// how long it is.
struct Part {
  std::size_t start = 0;
  std::size_t length = 0;
};

Part descriptionPart(std::string_view line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return {line.size(), 0};
  std::size_t first = blank + 1;
  std::size_t last = line.size();
  while (first < last && isBlankOrTab(line[first])) ++first;
  while (last > first && isBlankOrTab(line[last - 1])) --last;
  return {first, last - first};
}

}  // namespace

bool isTextLine(std::string_view line) {
  if (line.empty()) return true;
  const char first = line.front();
  // The hyphen needs its own test because ValidNameChars contains it.
  return first == ' ' || first == '-' || !ValidNameChars.contains(first);
}

bool mayListFileInLowerCase(std::string_view line) {
  if (line.empty()) return false;
  const char first = line.front();
  return first != ' ' && first != '-' && first != '\t' && !ValidNameChars.contains(first);
}

std::string_view firstWord(std::string_view line) { return line.substr(0, line.find(' ')); }

std::string fileLineName(std::string_view line) { return UpperCase(firstWord(line)); }

std::string_view fileLineDescription(std::string_view line) {
  const Part part = descriptionPart(line);
  return line.substr(part.start, part.length);
}

bool isUpperCaseOf(std::string_view name, std::string_view text) {
  return name.size() == text.size() && std::equal(name.begin(), name.end(), text.begin(),
                                                  [](char n, char t) { return n == upperChar(t); });
}

bool listsFileNamed(std::string_view line, std::string_view upperName) {
  if (line.empty() || upperName.empty()) return false;
  const char first = line.front();
  if (first == ' ' || first == '-' || first == '\t') return false;
  return isUpperCaseOf(upperName, firstWord(line));
}

FileEntry entryFromLine(std::string_view line, bool fileLine) {
  FileEntry entry;
  entry.keepLine(line, fileLine);
  if (!fileLine) {
    entry.descriptionInLine(0, line.size());
    return entry;
  }
  const std::string_view word = firstWord(line);
  const Part description = descriptionPart(line);
  entry.descriptionInLine(description.start, description.length);
  if (isUpperCaseOf(word, word)) {
    entry.nameInLine(0, word.size());
  } else {
    // The name the list compares and writes is upper case; the line keeps the
    // case it was written in.
    entry.nameBesideLine(UpperCase(word));
  }
  return entry;
}

bool keepsItsLine(const FileEntry& entry) {
  if (!entry.hasLine() || entry.status == EntryStatus::Orphan) return false;
  const bool textLine = entry.status == EntryStatus::Text;
  if (textLine == entry.lineReadAsFileLine()) return false;
  // Most entries of a list written are as they were read, and need no
  // comparing.
  if (entry.fieldsAsRead()) return true;
  const std::string_view line = entry.line();
  if (textLine) return entry.description() == line;
  return isUpperCaseOf(entry.name(), firstWord(line)) &&
         entry.description() == fileLineDescription(line);
}

namespace {

// The blanks after a file line's name: 13 - length, at most 9, then the one
// blank every file line has; the last entry, and a name longer than 12, get
// that one alone.
std::size_t blanksAfterName(const FileEntry& entry, bool lastEntry) {
  if (entry.status == EntryStatus::Text) return 0;
  const std::size_t length = entry.name().size();
  const std::size_t pad =
      lastEntry ? 0 : std::min<std::size_t>(9, 13 - std::min<std::size_t>(13, length));
  return pad + 1;
}

}  // namespace

EntryLine::EntryLine(const FileEntry& entry, bool lastEntry)
    : entry_(entry), keepsLine_(keepsItsLine(entry)) {
  if (!keepsLine_) blanks_ = blanksAfterName(entry, lastEntry);
}

std::size_t EntryLine::width() const {
  if (keepsLine_) return entry_.line().size();
  const std::size_t name = entry_.status == EntryStatus::Text ? 0 : entry_.name().size();
  return name + blanks_ + entry_.description().size();
}

char* EntryLine::put(char* out) const {
  if (keepsLine_) {
    const std::string_view line = entry_.line();
    return std::copy(line.begin(), line.end(), out);
  }
  if (entry_.status != EntryStatus::Text) {
    const std::string_view name = entry_.name();
    out = std::copy(name.begin(), name.end(), out);
  }
  out = std::fill_n(out, blanks_, ' ');
  const std::string_view description = entry_.description();
  return std::copy(description.begin(), description.end(), out);
}

std::string formatEntryLine(const FileEntry& entry, bool lastEntry) {
  const EntryLine line(entry, lastEntry);
  std::string text(line.width(), ' ');
  line.put(text.data());
  return text;
}

}  // namespace pyx
