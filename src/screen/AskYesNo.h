#pragma once

#include <string_view>

namespace pyx {

class Console;

// Waits for one of `letters` (upper case, taken in either case) and returns
// it upper-cased. Every other key is ignored without a sound; an extended key
// is ignored whole, so that its scan code cannot pass for a letter.
char ReadOneOf(Console& console, std::string_view letters);

// The same, echoing the letter.
char AskOneOf(Console& console, std::string_view letters);

// Y or N, echoed.
inline char AskYesNo(Console& console) { return AskOneOf(console, "YN"); }

}  // namespace pyx
