#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <vector>

// A direct model of files' blocks on lists written as rows (describeEntry),
// to hold the commands that move blocks against: written from the definition
// of a block, row by row, apart from the program's code.
namespace pyx::testing {

using Rows = std::vector<std::string>;

// Whether the row is a file entry (of any status).
bool isFileRow(const std::string& row);

// For each row, the row its block begins at: a text row that begins with a
// blank or a TAB and holds something else, right after a file row or a row
// that continues one, continues that file's block; every other row begins a
// block of its own.
std::vector<std::size_t> blockOwners(const Rows& rows);

// A random list of `units` pieces: files (present, orphan or offline, of a few
// names and dates, so that equal keys are common) with 0 to 3 lines that
// continue their descriptions in the forms real lists use (blanks to a
// column, a `|`, a `+`, TABs), and text lines between: empty and blank lines,
// headers, and indented lines after them that continue nothing. Some rows are
// tagged.
Rows randomBlockList(std::mt19937& random, int units);

}  // namespace pyx::testing
