#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pyx {

class Platform;

// Up to ten prefixes, read once at start-up from PYX-SKIP.LST in the first
// setup directory that holds it (the program's own first); FILES.BBS lines and
// directory names that begin with one (after upper-casing) never become
// entries.
class SkipList {
 public:
  static constexpr std::size_t kPrefixes = 10;
  static constexpr std::size_t kPrefixLength = 12;
  // What a prefix holds when the file does not supply it.
  static constexpr std::string_view kPlaceholder = "ACBDEFGHIJKL";

  SkipList();

  // Reads directory + "PYX-SKIP.LST"; without the file, or without a
  // directory (none holds one), only the placeholders are in force.
  void load(Platform& platform, std::string_view directory);

  // Whether the text may become an entry.
  bool acceptLine(std::string_view text) const;

  const std::array<std::string, kPrefixes>& prefixes() const { return prefixes_; }

 private:
  std::array<std::string, kPrefixes> prefixes_;
};

}  // namespace pyx
