#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "batch/BatchRequest.h"
#include "batch/DuplicateFiles.h"

namespace pyx {

class Platform;

// Prints what findDuplicates found over `areaPaths`: for the sysop a line per
// group ("name  size  area, area, ..."), for scripts a tab-separated row per
// file of a group or JSON with each file's host path and name as the host
// spells them. Areas that could not be searched are named too. `platform`
// gives the host spellings.
void writeDuplicates(ReportFormat format, std::ostream& out, const DuplicateSearch& search,
                     const std::vector<std::string>& areaPaths, Platform& platform);

}  // namespace pyx
