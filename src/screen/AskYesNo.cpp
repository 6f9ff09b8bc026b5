#include "screen/AskYesNo.h"

#include "screen/Console.h"
#include "text/Strings.h"

namespace pyx {

char AskYesNo(Console& console) {
  for (;;) {
    const std::uint8_t code = console.ReadKey();
    if (code == 0) {
      // Shift-F6 and Alt-2 send the scan codes of 'Y' and 'y'.
      console.ReadKey();
      continue;
    }
    const char answer = UpperChar(static_cast<char>(code));
    if (answer == 'Y' || answer == 'N') {
      console.PutChar(answer);
      return answer;
    }
  }
}

}  // namespace pyx
