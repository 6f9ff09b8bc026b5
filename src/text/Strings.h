#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Text operations on the program's texts: CP437 byte strings in which NUL is an
// ordinary character. Case operations touch only the ASCII letters.
namespace pyx {

// n in decimal, right-aligned with blanks to `width` characters; never cut.
std::string IntToStr(std::int64_t n, int width);

// A size in kilobytes: below 1024 as IntToStr(k, 4) + "K", below 10,000 MB as
// k div 1024 + "M", else k div 1,048,576 + "G".
std::string KiloText(std::int64_t k);

// Without leading and trailing blanks and TABs.
std::string Trim(std::string_view s);

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
char LowerChar(char c);
char upperChar(char c);

// Lower case with the first character made upper case.
std::string CapitalizeFirst(std::string_view s);

std::string ReverseText(std::string_view s);

// The distance from the end of s of the last character of the last occurrence
// of sub, counted from 1; 0 when sub is empty, longer than s or absent.
std::size_t PosFromEnd(std::string_view sub, std::string_view s);

// The up to `count` characters of s that end `index` - 1 characters before its
// end; empty for index or count 0 or an index beyond the end.
std::string CopyFromEnd(std::string_view s, std::size_t index, std::size_t count);

// The non-NUL bytes among the first n, in order: NUL bytes are skipped, they do
// not end the text.
std::string CharsToString(const char* chars, std::size_t n);

// Whether a directory text ends in a separator ('\\' or '/').
bool endsInSeparator(std::string_view path);
// The directory text with a backslash appended unless it ends in a separator.
std::string withSeparator(std::string_view path);

// A text stored into a field keeps only the characters that fit.
std::string clip(std::string_view s, std::size_t maxLength);

// The text in at most `width` characters: whole when it fits, else its start
// and its end with "..." between them, the end getting the odd character, or
// at least its last `endKept` characters (a path's last component) while one
// character of the start still fits. A width too small for "..." and a
// character on each side keeps the start.
std::string shortenMiddle(std::string_view s, std::size_t width, std::size_t endKept = 0);

// Field limits of the program's records.
inline constexpr std::size_t kMaxText = 255;
inline constexpr std::size_t kMaxName = 12;
inline constexpr std::size_t kMaxDescription = 144;
inline constexpr std::size_t kMaxAreaPath = 80;

}  // namespace pyx
