#pragma once

#include <functional>

#include "screen/Console.h"
#include "screen/KeyDecoder.h"

namespace pyx {

class TerminalSignals;

// The local keyboard: bytes read from the keyboard's file descriptor (in raw
// mode) go through the key decoder. While the decoder holds a lone ESC it waits
// only the decoder's short time for more. The end of the input (a closed pipe,
// a hang-up) and SIGHUP or SIGTERM throw InputEnded; SIGWINCH calls the resize
// handler (the local screen redraws) and the wait goes on.
class TerminalKeyboard final : public Keyboard {
 public:
  // `signals` may be null (no signals watched); it must outlive the keyboard.
  TerminalKeyboard(int fd, TerminalSignals* signals) : fd_(fd), signals_(signals) {}

  void setResizeHandler(std::function<void()> handler) { onResize_ = std::move(handler); }
  Keystroke waitKey() override;
  // A keystroke decoded, bytes held for one, the end of the input, or bytes
  // to read: whatever makes waitKey answer without waiting for the sysop.
  bool keyWaiting() override;

 private:
  // Reads what is there; false when the input has ended.
  bool readInput();

  int fd_;
  TerminalSignals* signals_;
  std::function<void()> onResize_;
  KeyDecoder decoder_;
  bool ended_ = false;
};

}  // namespace pyx
