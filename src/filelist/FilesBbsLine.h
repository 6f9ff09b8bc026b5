#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/FileEntry.h"

// The line format of FILES.BBS. A file line is a name, a blank and a
// description; every other line is text that stands for itself. Lines reach
// these functions already cut to 255 characters.
namespace pyx {

// Empty, or beginning with a blank, a hyphen or a character that cannot begin
// a file name. Only the first character decides.
bool isTextLine(std::string_view line);

// The text before the first blank (the whole line without one), upper-cased
// (a-z only) and cut to 12 characters. A tab does not end the name.
std::string fileLineName(std::string_view line);

// The 144 characters after the first blank, stripped of blanks and tabs at
// both ends; empty when the line holds no blank.
std::string fileLineDescription(std::string_view line);

// The first 144 characters of a text line, unchanged.
std::string textLineText(std::string_view line);

// The line that stands for the entry in FILES.BBS, without its line end.
// Inside the list a file line is padded so that its description begins in
// column 15 (never more than ten blanks); the last entry gets a single blank.
// Orphans have no line: the caller leaves them out.
std::string formatEntryLine(const FileEntry& entry, bool lastEntry);

// How many characters that line takes, and the line put at `out`, which has
// room for them; the end of what was put. A whole list is written this way,
// line after line in one block, without a string per line.
std::size_t entryLineLength(const FileEntry& entry, bool lastEntry);
char* putEntryLine(char* out, const FileEntry& entry, bool lastEntry);

}  // namespace pyx
