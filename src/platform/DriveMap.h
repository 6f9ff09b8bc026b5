#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/Environment.h"

namespace pyx {

// Which host directory stands for each DOS drive letter. A letter without a
// directory is an unmapped drive, which holds nothing.
class DriveMap {
 public:
  // Maps a letter (either case) to a host directory; an empty directory unmaps
  // it. Characters other than A to Z are ignored.
  void map(char letter, std::string hostDirectory);

  // The host directory of a letter (either case), or nothing when unmapped.
  std::optional<std::string> directoryOf(char letter) const;

  // PYX_DRIVE_A to PYX_DRIVE_Z, as the drive assignment of the host; the only
  // place where the drives are read from the environment.
  static DriveMap fromEnvironment(const EnvironmentLookup& environment = processEnvironment);

 private:
  std::array<std::string, 26> directories_;
};

}  // namespace pyx
