/*
 * Small string helpers that work byte by byte and return new strings, leaving their input alone.
 * Case changes touch the ASCII letters and pass other bytes through, whatever the locale.
 * Positions counted from the end start at 1 for the last character, which leaves 0 free to mean
 * not found.
 */
#include "text/Strings.h"

#include <algorithm>

namespace pyx {

std::string IntToStr(std::int64_t n, int width) {
  std::string digits = std::to_string(n);
  // The width is a minimum: a longer number is not cut.
  if (width > 0 && digits.size() < static_cast<std::size_t>(width)) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  }
  return digits;
}

std::string KiloText(std::int64_t k) {
  if (k < 1024) return IntToStr(k, 4) + "K";
  // Whole gigabytes from 10,000 MB on, so that the status line keeps its end
  // within 80 columns on the disks of today.
  constexpr std::int64_t kKiloPerGiga = std::int64_t{1024} * 1024;
  // The limit is in megabytes, the result in whole gigabytes, both rounded down: 10,239,999 K
  // shows as 9999M and 10,240,000 K as 9G.
  if (k / 1024 >= 10'000) return std::to_string(k / kKiloPerGiga) + "G";
  return std::to_string(k / 1024) + "M";
}

std::string Trim(std::string_view s) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t first = 0;
  std::size_t last = s.size();
  while (first < last && isBlank(s[first])) ++first;
  while (last > first && isBlank(s[last - 1])) --last;
  return std::string(s.substr(first, last - first));
}

char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
char upperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string UpperCase(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), upperChar);
  return out;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), LowerChar);
  return out;
}

std::string CapitalizeFirst(std::string_view s) {
  std::string out = LowerCase(s);
  if (!out.empty()) out[0] = upperChar(out[0]);
  return out;
}

std::string ReverseText(std::string_view s) { return std::string(s.rbegin(), s.rend()); }

// Finds the last occurrence by searching the reversed text for the reversed `sub`, and gives the
// position of its final character from the end: "." in "a.tar.gz" is 3, "ar" is 4.
std::size_t PosFromEnd(std::string_view sub, std::string_view s) {
  if (sub.empty() || sub.size() > s.size()) return 0;
  const std::string reversed = ReverseText(s);
  const std::size_t at = reversed.find(ReverseText(sub));
  return at == std::string::npos ? 0 : at + 1;
}

// Takes `count` characters ending at position `index` from the end, in reading order: index 4 and
// count 3 of "a.tar.gz" give "tar". A count beyond the start is cut there.
std::string CopyFromEnd(std::string_view s, std::size_t index, std::size_t count) {
  if (index == 0 || count == 0 || index > s.size()) return {};
  const std::string reversed = ReverseText(s);
  return ReverseText(std::string_view(reversed).substr(index - 1, count));
}

std::string CharsToString(const char* chars, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    // Zero bytes are skipped rather than ending the text, so characters after one are kept.
    if (chars[i] != '\0') out += chars[i];
  }
  return out;
}

std::string clip(std::string_view s, std::size_t maxLength) {
  return std::string(s.substr(0, std::min(s.size(), maxLength)));
}

std::string shortenMiddle(std::string_view s, std::size_t width, std::size_t endKept) {
  constexpr std::string_view kGap = "...";
  if (s.size() <= width) return std::string(s);
  // Below 5 there is no room for the gap with a character on both sides.
  if (width < kGap.size() + 2) return clip(s, width);
  const std::size_t kept = width - kGap.size();
  // The end gets the larger half, or `endKept` if that is more, but leaves one character in front.
  // Width 20 keeps 17: 8 and 9, or 5 and 12 when endKept is 12.
  const std::size_t back = std::max(kept - kept / 2, std::min(endKept, kept - 1));
  std::string out(s.substr(0, kept - back));
  out += kGap;
  out += s.substr(s.size() - back);
  return out;
}

bool endsInSeparator(std::string_view path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

std::string withSeparator(std::string_view path) {
  std::string directory(path);
  // Either slash counts as present, so "C:/" stays as it is; an empty path becomes a lone
  // backslash.
  if (!endsInSeparator(directory)) directory += '\\';
  return directory;
}

}  // namespace pyx
