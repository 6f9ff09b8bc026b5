/*
 * Judges names by their characters alone, without touching the disk.
 */
#include "platform/FileNames.h"

namespace pyx {

bool isBareFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length 4 keeps the NUL in the searched set.
  return name.find_first_of(std::string_view("\\/:\0", 4)) == std::string_view::npos;
}

bool hasWildcards(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

}  // namespace pyx
