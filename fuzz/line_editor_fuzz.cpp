// The line editor fed any keys: its text never outgrows its field, and its
// position and window always stay where the screen can show them.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "screen/LineEditor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pyx::fuzz::FuzzInput input(data, size);
  const std::size_t maxLength = 1 + input.byte();
  const std::string initial(input.bytes(input.byte()));
  // The row's width, from 80 columns to beyond the longest text.
  pyx::LineEditor editor(initial, maxLength, pyx::LineEditor::kWindow + input.byte());
  while (!input.empty()) {
    const std::uint8_t code = input.byte();
    const pyx::EditEffect effect = editor.press(code);
    const std::string& text = editor.text();
    if (text.size() > std::max(maxLength, initial.size()) || text.size() > 255) __builtin_trap();
    if (editor.position() < 1 || editor.position() > text.size() + 1) __builtin_trap();
    if (editor.offset() >= editor.position()) __builtin_trap();
    if (editor.cursorOffset() > editor.windowWidth() + 1) __builtin_trap();
    if (effect.done) break;
  }
  return 0;
}
