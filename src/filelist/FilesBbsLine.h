#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/FileEntry.h"

// The line format of FILES.BBS. A file line is a name, a blank and a
// description; every other line is text that stands for itself. Lines are
// taken whole, however long, and names are never cut.
namespace pyx {

// Empty, or beginning with a blank, a hyphen or a character that cannot begin
// a file name. Only the first character decides.
bool isTextLine(std::string_view line);

// Whether a text line is one only because its first character is not among
// those that begin a file name (a lower-case letter, an accented letter, a
// full stop): such a line still lists a file when its first word is the name
// of a file of the directory. Lines that begin with a blank, a hyphen or a
// TAB, and empty lines, are text whatever follows.
bool mayListFileInLowerCase(std::string_view line);

// The text before the first blank (the whole line without one). A TAB does not
// end it.
std::string_view firstWord(std::string_view line);

// The name of a file line: its first word upper-cased (a-z), whole.
std::string fileLineName(std::string_view line);

// What follows the first blank, stripped of blanks and TABs at both ends;
// empty when the line holds no blank.
std::string_view fileLineDescription(std::string_view line);

// Whether `name` is `text` upper-cased (a-z only).
bool isUpperCaseOf(std::string_view name, std::string_view text);

// Whether the line lists the file `upperName` (its name as a line carries it,
// upper-cased) as the loader reads the line in a directory that holds the
// file, without making the name of every line of a long list: its first
// word is the name, whole and in any case; a line that begins with a
// lower-case letter lists the file too, as the file is there, but one that
// begins with a blank, a hyphen or a TAB is text.
bool listsFileNamed(std::string_view line, std::string_view upperName);

// The entry a line of FILES.BBS gives, read as a file line or as a text line:
// the line kept as it is, the name and description parts of it. Status, size
// and date are the caller's.
FileEntry entryFromLine(std::string_view line, bool fileLine);

// Whether the entry is written back as the line it was read from: it has
// one, and its status, name and description are what that line gives, so that
// nothing the sysop did changed it. Orphans are never written.
bool keepsItsLine(const FileEntry& entry);

// The line that stands for the entry in FILES.BBS, without its line end: its
// own line while it keeps it, else the written form. There a file line's name
// of up to 12 characters is padded so that its description begins in column
// 15 (never more than ten blanks), a longer one is followed by one blank, and
// the last entry gets a single blank. Orphans have no line: the caller leaves
// them out.
//
// A whole list is written by putting line after line in one block, without a
// string per line: width() tells how many characters the line takes, and
// put() puts it at `out`, which has room for them, returning the end of what
// it put.
class EntryLine {
 public:
  EntryLine(const FileEntry& entry, bool lastEntry);
  std::size_t width() const;
  char* put(char* out) const;

 private:
  const FileEntry& entry_;
  bool keepsLine_;
  std::size_t blanks_ = 0;
};

// The same line as a string.
std::string formatEntryLine(const FileEntry& entry, bool lastEntry);

}  // namespace pyx
