/*
 * Turns key text into keystrokes in one pass from left to right. parseKeys copies plain characters
 * and hands what stands between angle brackets to parseNamed, which tries the name table, then the
 * Ctrl and Alt forms, then numbers. The first error throws, and the keys read so far are lost with
 * it.
 */
#include "screen/KeyNotation.h"

#include <charconv>
#include <map>

namespace pyx {

namespace {

// Built on first use. std::less<> lets find() take a string_view without making a string of it.
// Names match in lower case only.
const std::map<std::string, Keystroke, std::less<>>& namedKeys() {
  static const std::map<std::string, Keystroke, std::less<>> kKeys = {
      {"enter", charKey(key::kEnter)},
      {"esc", charKey(key::kEsc)},
      {"tab", charKey(key::kTab)},
      {"bs", charKey(key::kBackspace)},
      {"space", charKey(' ')},
      {"lt", charKey('<')},
      {"up", extendedKey(scan::kUp)},
      {"down", extendedKey(scan::kDown)},
      {"left", extendedKey(scan::kLeft)},
      {"right", extendedKey(scan::kRight)},
      {"home", extendedKey(scan::kHome)},
      {"end", extendedKey(scan::kEnd)},
      {"pgup", extendedKey(scan::kPgUp)},
      {"pgdn", extendedKey(scan::kPgDn)},
      {"ins", extendedKey(scan::kIns)},
      {"del", extendedKey(scan::kDel)},
  };
  return kKeys;
}

std::uint8_t parseByte(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits: an empty text, a sign, a space, a trailing character or 256
  // throws.
  if (error != std::errc() || end != text.data() + text.size() || value > 255) {
    throw KeyNotationError("not a byte: " + std::string(text));
  }
  return static_cast<std::uint8_t>(value);
}

Keystroke parseNamed(std::string_view name) {
  if (const auto it = namedKeys().find(name); it != namedKeys().end()) return it->second;
  if (name.size() == 3 && name[1] == '-' && (name[0] == 'c' || name[0] == 'a')) {
    const char letter = name[2];
    // Setting bit 0x20 folds the case, so c-C and c-c both give 3. Only letters get past here, and
    // each has an Alt scan code, so the optional below holds a value.
    if ((letter | 0x20) >= 'a' && (letter | 0x20) <= 'z') {
      if (name[0] == 'c') return charKey(key::ctrl(letter));
      return extendedKey(*altScanCode(letter));
    }
  }
  // Looked for before the single number, which would take "0,72" whole and throw at the comma.
  if (const auto comma = name.find(','); comma != std::string_view::npos) {
    return Keystroke{parseByte(name.substr(0, comma)), parseByte(name.substr(comma + 1))};
  }
  if (!name.empty() && name[0] >= '0' && name[0] <= '9') return charKey(parseByte(name));
  throw KeyNotationError("unknown key <" + std::string(name) + ">");
}

}  // namespace

std::vector<Keystroke> parseKeys(std::string_view text) {
  std::vector<Keystroke> keys;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // A '>' outside brackets is a plain character too.
    if (text[pos] != '<') {
      keys.push_back(charKey(static_cast<std::uint8_t>(text[pos++])));
      continue;
    }
    const std::size_t close = text.find('>', pos);
    if (close == std::string_view::npos) throw KeyNotationError("unclosed < in key text");
    keys.push_back(parseNamed(text.substr(pos + 1, close - pos - 1)));
    pos = close + 1;
  }
  return keys;
}

}  // namespace pyx
