#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pyx {

// The characters that can begin a file line of FILES.BBS: digits, upper-case
// letters and the punctuation and PC characters that DOS allows in names.
// Lower-case letters, the tab, '.', '*', '?', '/', '\' and the bytes E5, FE
// and FF are not among them, so a line beginning with one is a text line.
struct CharRange {
  std::uint8_t first;
  std::uint8_t last;
};

inline constexpr std::array<CharRange, 16> kValidNameRanges{{
    {0x21, 0x21},  // !
    {0x23, 0x29},  // # $ % & ' ( )
    {0x2D, 0x2D},  // -
    {0x30, 0x39},  // 0-9
    {0x40, 0x40},  // @
    {0x41, 0x5A},  // A-Z
    {0x5E, 0x60},  // ^ _ `
    {0x7B, 0x7B},  // {
    {0x7D, 0x7F},  // } ~ DEL
    {0x80, 0x80},
    {0x8E, 0x90},
    {0x92, 0x92},
    {0x99, 0x9A},
    {0x9B, 0x9F},
    {0xA5, 0xE4},
    {0xE6, 0xFD},
}};

class ValidNameCharSet {
 public:
  constexpr ValidNameCharSet() {
    for (const CharRange range : kValidNameRanges) {
      for (unsigned c = range.first; c <= range.last; ++c) member_[c] = true;
    }
  }
  constexpr bool contains(char c) const { return member_[static_cast<unsigned char>(c)]; }
  constexpr std::size_t count() const {
    std::size_t n = 0;
    for (const bool m : member_) n += m ? 1 : 0;
    return n;
  }

 private:
  std::array<bool, 256> member_{};
};

// One of the program's long-standing names, kept as it is spelt (CONTRIBUTING.md, Names).
inline constexpr ValidNameCharSet ValidNameChars{};  // NOLINT(readability-identifier-naming)
static_assert(ValidNameChars.count() == 153);

}  // namespace pyx
