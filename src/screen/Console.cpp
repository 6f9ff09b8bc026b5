/*
 * Hands out keys whole or byte by byte, and redraws the shown screens when the size changes. Both
 * readers share pendingScan_, so calls to them can be mixed: whichever comes next takes the
 * waiting scan code before asking the keyboard.
 */
#include "screen/Console.h"

#include "screen/RedrawOnResize.h"

namespace pyx {

Keystroke Console::ReadKeystroke() {
  if (pendingScan_) {
    const Keystroke rest = extendedKey(*pendingScan_);
    pendingScan_.reset();
    return rest;
  }
  flush();
  Keystroke key = nextKeystroke();
  // The keyboard's second mark for keys without a character.
  if (key.charCode == 224) key.charCode = 0;
  return key;
}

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

void Console::changeLayout(const Layout& layout, const std::function<void()>& restoreColours) {
  if (layout == layout_) return;
  // Stored before the redraw, because screens take their positions from layout().
  layout_ = layout;
  if (redraws_ != nullptr) redraws_->redraw(restoreColours);
  restoreColours();
}

}  // namespace pyx
