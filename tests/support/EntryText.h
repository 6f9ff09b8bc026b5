#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/FileEntry.h"

namespace pyx::testing {

// An entry as a short text, so that a failing comparison shows the list:
// "T|text", "P|NAME|size|description", "O|NAME|size", "F|NAME|description"
// (F for offline); a tagged entry starts with "*".
std::string describeEntry(const FileEntry& entry);
std::vector<std::string> describeEntries(const Entries& entries);

// The entry such a text describes (the reverse of describeEntry; a Present or
// Orphan entry gets a stamp of 1 June 1995 unless "|YYYY-MM-DD" follows).
FileEntry entryFrom(std::string_view text);

}  // namespace pyx::testing
