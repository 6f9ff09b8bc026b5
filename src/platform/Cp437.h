#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pyx {

// The character a CP437 byte shows on a PC screen (0 and 255 show as blanks,
// 1 to 31 and 127 as the PC's graphic symbols).
char32_t cp437Glyph(std::uint8_t byte);

// The CP437 byte that shows this character, if CP437 has one.
std::optional<std::uint8_t> cp437FromUnicode(char32_t ch);

// File names: CP437 inside PYX, UTF-8 on the host. Bytes below 128 are ASCII in
// both; the others become the UTF-8 spelling of the character they show.
std::string cp437NameToUtf8(std::string_view name);

// A host name back to CP437: a name that is not valid UTF-8, or that holds a
// character CP437 lacks (or shows only with a byte below 128), is taken byte for
// byte. For every CP437 name n, utf8NameToCp437(cp437NameToUtf8(n)) == n.
std::string utf8NameToCp437(std::string_view name);

// Every byte below 128: a name that reads the same in UTF-8 and in CP437.
bool isAscii(std::string_view name);

// Appends the UTF-8 encoding of one character.
void appendUtf8(std::string& out, char32_t ch);

// Decodes the UTF-8 character at `pos` and moves past it; nothing, with `pos`
// unmoved, when the bytes there are not a well-formed, shortest-form encoding
// of a character (a surrogate is none).
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace pyx
