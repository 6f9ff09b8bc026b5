#include "screen/AskYesNo.h"

#include "screen/Console.h"
#include "text/Strings.h"

namespace pyx {

char AskYesNo(Console& console) {
  for (;;) {
    // Taken whole: Shift-F6 and Alt-2 send the scan codes of 'Y' and 'y'.
    const Keystroke key = console.ReadKeystroke();
    if (isExtended(key)) continue;
    const char answer = upperChar(static_cast<char>(key.charCode));
    if (answer == 'Y' || answer == 'N') {
      console.PutChar(answer);
      return answer;
    }
  }
}

}  // namespace pyx
