/*
 * Translates parsed key notation into terminal input, key by key. Extended keys are looked up
 * first as cursor or editing keys, then as Alt letters; other keys go out as ASCII or UTF-8.
 */
#include "support/TerminalKeys.h"

#include <stdexcept>

#include "platform/Cp437.h"
#include "screen/KeyNotation.h"

namespace pyx::testing {

namespace {

std::string_view extendedBytes(std::uint8_t scanCode) {
  switch (scanCode) {
    case scan::kUp:
      return "\x1b[A";
    case scan::kDown:
      return "\x1b[B";
    case scan::kRight:
      return "\x1b[C";
    case scan::kLeft:
      return "\x1b[D";
    case scan::kHome:
      return "\x1b[H";
    case scan::kEnd:
      return "\x1b[F";
    case scan::kPgUp:
      return "\x1b[5~";
    case scan::kPgDn:
      return "\x1b[6~";
    case scan::kIns:
      return "\x1b[2~";
    case scan::kDel:
      return "\x1b[3~";
    default:
      // Empty means no fixed sequence, which sends the caller on to the Alt letters.
      return {};
  }
}

}  // namespace

std::string terminalBytes(std::string_view keys) {
  std::string bytes;
  for (const Keystroke& key : parseKeys(keys)) {
    if (isExtended(key)) {
      if (const std::string_view sequence = extendedBytes(key.scanCode); !sequence.empty()) {
        bytes += sequence;
      } else if (const auto letter = altLetter(key.scanCode)) {
        bytes += '\x1b';
        // Setting bit 0x20 makes the letter lower case: 'X' (0x58) becomes 'x' (0x78).
        bytes += static_cast<char>(*letter | 0x20);
      } else {
        throw std::invalid_argument("no terminal sends scan code " + std::to_string(key.scanCode));
      }
    } else if (key.charCode < 128) {
      bytes += static_cast<char>(key.charCode);
    } else {
      // Code 0x81 is ü in CP437 and goes out as the two bytes C3 BC.
      appendUtf8(bytes, cp437Glyph(key.charCode));
    }
  }
  return bytes;
}

}  // namespace pyx::testing
