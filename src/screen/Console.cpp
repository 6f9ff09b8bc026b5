#include "screen/Console.h"

namespace pyx {

std::uint8_t Console::ReadKey() {
  if (pendingScan_) {
    const std::uint8_t scanCode = *pendingScan_;
    pendingScan_.reset();
    return scanCode;
  }
  flush();
  const Keystroke key = nextKeystroke();
  if (key.charCode == 0 || key.charCode == 224) {
    pendingScan_ = key.scanCode;
    return 0;
  }
  return key.charCode;
}

}  // namespace pyx
