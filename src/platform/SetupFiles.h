#pragma once

#include <sys/types.h>

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Environment.h"

namespace pyx {

// Where an installed PYX is set up for every user.
inline constexpr std::string_view kSystemSetupDir = "/etc/pyx/";

// The directories PYX's own files (the default AREA.DAT, PYX-SKIP.LST, the
// drives file) are looked for in, in order: the program's own, the user's
// ($XDG_CONFIG_HOME/pyx/, else ~/.config/pyx/; left out when neither variable
// names an absolute directory) and the system's. Each ends in '/'. Tests name
// a system directory of their own.
std::vector<std::string> setupPlaces(const std::string& programDir,
                                     const EnvironmentLookup& environment,
                                     std::string_view systemDir = kSystemSetupDir);

// The host path of a setup file: the first of the places that holds it as a
// regular file (a link counts as what it points to), in its own spelling or
// else in any case; nothing when none does. A file that others than its owner
// may write, or whose owner is neither `runner` nor root, or one in such a
// directory, could have been put there or changed by another user (a root cron
// job must not take its drives from a file anyone can edit): it is passed
// over with a line on `warnings` saying why, and the search goes on.
std::optional<std::string> findSetupFile(const std::vector<std::string>& places,
                                         std::string_view name, std::ostream& warnings,
                                         uid_t runner);

// The directory of the program's own file, as a host path ending in '/'.
std::string programDirectory();

}  // namespace pyx
