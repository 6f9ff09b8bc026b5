/*
 * Turns CP437 text and host names into UTF-8 for output, either plain or as JSON literals. The two
 * JSON functions share appendAscii for bytes below 0x80 and differ only in how they treat the
 * bytes above.
 */
#include "batch/OutputText.h"

#include <cstdio>

#include "platform/Cp437.h"

namespace pyx {

namespace {

bool isControl(char c) {
  // Where char is signed, a byte such as 0x82 is negative and would pass for a control byte
  // without the cast.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

void appendEscaped(std::string& out, unsigned codePoint) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\u%04x", codePoint);
  out += escaped;
}

// Appends one ASCII byte of a string literal, escaped where JSON needs it.
void appendAscii(std::string& out, char c) {
  if (c == '"' || c == '\\') {
    out += '\\';
    out += c;
  } else if (isControl(c)) {
    appendEscaped(out, static_cast<unsigned char>(c));
  } else {
    out += c;
  }
}

}  // namespace

std::string shownText(std::string_view cp437) {
  std::string safe(cp437);
  for (char& c : safe) {
    // One byte for one, so the text keeps its width.
    if (isControl(c)) c = '?';
  }
  return cp437NameToUtf8(safe);
}

std::string jsonString(std::string_view cp437) {
  std::string out = "\"";
  for (const char c : cp437) {
    if (static_cast<unsigned char>(c) < 0x80) {
      appendAscii(out, c);
    } else {
      out += cp437NameToUtf8(std::string_view(&c, 1));
    }
  }
  out += '"';
  return out;
}

std::string jsonHostString(std::string_view host) {
  std::string out = "\"";
  std::size_t pos = 0;
  while (pos < host.size()) {
    const std::size_t start = pos;
    const auto ch = decodeUtf8(host, pos);
    if (!ch) {
      appendEscaped(out, 0xDC00u + static_cast<unsigned char>(host[pos++]));
    } else if (*ch < 0x80) {
      appendAscii(out, host[start]);
    } else {
      out.append(host.substr(start, pos - start));
    }
  }
  out += '"';
  return out;
}

}  // namespace pyx
