/*
 * Keeps a host directory per drive letter in a fixed table, filled from an environment lookup and
 * read back by letter, an empty string marking an unmapped slot.
 */
#include "platform/DriveMap.h"

#include <utility>

#include "text/Strings.h"

namespace pyx {

namespace {

std::optional<std::size_t> letterIndex(char letter) {
  letter = upperChar(letter);
  // Keeps the index within the table's 26 slots: 'c' becomes 'C' and gives 2, while '1' gives
  // nothing.
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  return static_cast<std::size_t>(letter - 'A');
}

}  // namespace

void DriveMap::map(char letter, std::string hostDirectory) {
  if (const auto index = letterIndex(letter)) directories_[*index] = std::move(hostDirectory);
}

std::optional<std::string> DriveMap::directoryOf(char letter) const {
  const auto index = letterIndex(letter);
  if (!index || directories_[*index].empty()) return std::nullopt;
  return directories_[*index];
}

DriveMap DriveMap::fromEnvironment(const EnvironmentLookup& environment) {
  DriveMap drives;
  std::string name = "PYX_DRIVE_A";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    // Only the last character changes, so 'C' asks for PYX_DRIVE_C.
    name.back() = letter;
    if (auto value = environment(name)) drives.map(letter, std::move(*value));
  }
  return drives;
}

}  // namespace pyx
