#pragma once

#include <string>

namespace pyx::testing {

// What start-up writes on standard output before anything else.
inline const std::string kBannerLines =
    "PYX 1.10.OS2.1 TOLVE Ent. - OS/2 file area and FILES.BBS manager\n"
    "Pre-Alpha version for testing ONLY, make backups please!\n"
    "\n";

}  // namespace pyx::testing
