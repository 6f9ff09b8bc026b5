#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace pyx::testing {

// Bytes in double quotes with control and CP437 bytes as \xNN, for the names
// of test cases: one line of plain ASCII whatever the bytes are.
inline std::string quoted(std::string_view bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace pyx::testing
