#include "screen/AskYesNo.h"

#include "screen/Console.h"
#include "text/Strings.h"

namespace pyx {

char ReadOneOf(Console& console, std::string_view letters) {
  for (;;) {
    // Taken whole: Shift-F6 and Alt-2 send the scan codes of 'Y' and 'y'.
    const Keystroke key = console.ReadKeystroke();
    if (isExtended(key)) continue;
    const char answer = upperChar(static_cast<char>(key.charCode));
    if (answer != '\0' && letters.find(answer) != std::string_view::npos) return answer;
  }
}

char AskOneOf(Console& console, std::string_view letters) {
  const char answer = ReadOneOf(console, letters);
  console.PutChar(answer);
  return answer;
}

}  // namespace pyx
