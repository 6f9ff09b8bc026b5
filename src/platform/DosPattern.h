#pragma once

#include <string>
#include <string_view>

namespace pyx {

// Upper-cases a to z only, as every name comparison of PYX does.
std::string asciiUpper(std::string_view text);

// Whether a CP437 name matches a DOS search pattern, without regard to case:
// '*' stands for any run of characters (dots included), '?' for one character,
// or for none where a run of '?' meets the name's dot or end ("FOO??.ZIP"
// matches "FOO.ZIP"); "*.*" matches every name with or without a dot, a
// pattern ending in '.' (such as "*.") only the names without one, and a
// trailing ".*" also a name without a dot. Bytes above 127 match only
// themselves.
bool matchesDosPattern(std::string_view pattern, std::string_view name);

}  // namespace pyx
