#include "platform/DosPattern.h"

#include <optional>

#include "text/Strings.h"

namespace pyx {

namespace {

// Where a run of '?' reaches the end of the pattern or a '.', the run may
// stand for nothing at the end of the name or before its dot, as on DOS
// ("????????.???" matches "FILES.BBS", "FOO?.ZIP" matches "FOO.ZIP"). The
// position after the run, or nothing when it does not end so.
std::optional<std::size_t> endOfQuestionRun(std::string_view pattern, std::size_t p) {
  while (p < pattern.size() && pattern[p] == '?') ++p;
  if (p == pattern.size() || pattern[p] == '.') return p;
  return std::nullopt;
}

// What is left of the pattern when the name is used up may stand for
// nothing: wildcards, with at most one dot among them ("FOO.*" matches "FOO").
bool matchesNothing(std::string_view rest) {
  bool dot = false;
  for (const char c : rest) {
    if (c == '.' && !dot) {
      dot = true;
    } else if (c != '*' && c != '?') {
      return false;
    }
  }
  return true;
}

// Glob matching with one remembered star: on a mismatch the last '*' takes
// one more character, so the work stays linear in practice and never recurses.
bool globMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starAt = std::string_view::npos;
  std::size_t starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      starName = n;
      continue;
    }
    if (p < pattern.size() && pattern[p] == '?' && name[n] == '.') {
      if (const auto after = endOfQuestionRun(pattern, p)) {
        p = *after;
        continue;
      }
    }
    if (p < pattern.size() && (pattern[p] == '?' || upperChar(pattern[p]) == upperChar(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  return matchesNothing(pattern.substr(p));
}

}  // namespace

std::string asciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upperChar(c);
  return out;
}

bool matchesDosPattern(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") return true;
  if (pattern.size() > 1 && pattern.back() == '.') {
    if (name.find('.') != std::string_view::npos) return false;
    pattern.remove_suffix(1);
  }
  return globMatch(pattern, name);
}

}  // namespace pyx
