#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/Environment.h"

namespace pyx {

// The name of the file that maps drives and ports where the environment does
// not: one mapping a line, "C: /srv/bbs" (any letter A to Z) or
// "COM1: /dev/ttyUSB0" (COM1 or COM2), letters in either case, the host path
// beginning with '/'. A '#' at the start of a line, or after a blank, begins a
// comment; blank lines are nothing. The last line for a drive wins.
inline constexpr std::string_view kDrivesFileName = "drives";

// The drives file's mappings as the variables they stand for: "C:" is
// PYX_DRIVE_C, "COM1:" PYX_COM1. A line that is none of the above throws
// StartUpError naming `path`, the line's number and what is wrong.
std::map<std::string, std::string> readDrivesFile(std::string_view text, std::string_view path);

// The environment with the drives file at `path` beneath it (withDefaults):
// the variables that are set win over its lines. A file that cannot be read,
// or a line in it that cannot, throws StartUpError.
EnvironmentLookup withDrivesFile(EnvironmentLookup environment, const std::string& path);

}  // namespace pyx
