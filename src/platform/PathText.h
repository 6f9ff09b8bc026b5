#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pyx::host {

// A path as PYX holds it, taken apart: where it starts and its components.
struct PathText {
  enum class Root {
    Drive,     // "X:\A\B": under the host directory of drive X
    Host,      // "/a/b": from the host's root
    Relative,  // "a\b": from the current directory
  };

  Root root = Root::Relative;
  char drive = 0;                       // the upper-case letter, for Root::Drive
  std::vector<std::string> components;  // CP437, none empty
  bool endsWithSeparator = false;       // "C:\FILES\" names a directory, not a file
};

// '\' and '/' both separate; runs of separators count as one. "X:" with no
// separator after it is read as the drive's root directory.
PathText splitPathText(std::string_view text);

}  // namespace pyx::host
