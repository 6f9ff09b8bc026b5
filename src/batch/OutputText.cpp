/*
 * Turns CP437 text into UTF-8 for output, replacing or escaping control bytes first, while each
 * character is still one byte.
 */
#include "batch/OutputText.h"

#include <cstdio>

#include "platform/Cp437.h"

namespace pyx {

namespace {

bool isControl(char c) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and pass for
  // controls.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string shownText(std::string_view cp437) {
  std::string safe(cp437);
  for (char& c : safe) {
    if (isControl(c)) c = '?';
  }
  return cp437NameToUtf8(safe);
}

std::string jsonString(std::string_view cp437) {
  std::string out = "\"";
  for (const char c : cp437) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (isControl(c)) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += cp437NameToUtf8(std::string_view(&c, 1));
    }
  }
  out += '"';
  return out;
}

}  // namespace pyx
