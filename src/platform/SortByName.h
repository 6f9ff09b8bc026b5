#pragma once

#include <vector>

#include "platform/Platform.h"

namespace pyx {

// Puts the files in the order of their names byte by byte, as comparing the
// names as strings would. A load sorts every file of its area, 100,000 of
// them in a large one: each file's first eight bytes are sorted as one
// integer beside its place, which decides nearly every comparison without
// reading the file's name, and the files are then moved once each.
void sortByName(std::vector<FoundFile>& files);

}  // namespace pyx
