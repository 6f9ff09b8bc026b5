#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/TerminalDescriptors.h"
#include "screen/Keys.h"
#include "screen/Layout.h"

namespace pyx {

class RedrawOnResize;

// Where keystrokes come from: the local keyboard through the key decoder, or a
// script in tests.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Waits for one keystroke. Throws InputEnded when the input has ended or the
  // program is asked to stop.
  virtual Keystroke waitKey() = 0;
  // Whether a keystroke has been typed and not yet taken, without waiting for
  // one. A keyboard that cannot tell says no.
  virtual bool keyWaiting() { return false; }
};

// Every character PYX shows and every key it reads passes through the Console.
// Rows and columns count from 1 up to the screen's layout (80 x 25 on an ANSI
// terminal, the terminal's size on the local screen); positions are (row,
// column). Colours
// are 0 to 15 for the foreground (plus 128 to blink) and 0 to 7 for the
// background. Only the console's backends emit escape sequences or touch the
// terminal.
class Console {
 public:
  explicit Console(Keyboard& keyboard) : keyboard_(keyboard) {}
  virtual ~Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  virtual void TextColor(std::uint8_t colour) = 0;
  virtual void TextBackground(std::uint8_t colour) = 0;
  virtual void ClrScr() = 0;
  virtual void ClrEol() = 0;
  virtual void GotoXY(int row, int column) = 0;
  virtual void PutText(std::string_view text) = 0;
  virtual void PutChar(char ch) = 0;
  virtual void NewLine() = 0;

  // Makes everything drawn so far visible; ReadKey does it before it waits, and
  // long work calls it on its own.
  virtual void flush() = 0;

  // The rows and columns of the screen. It changes only while a key is awaited
  // (the terminal of the local screen was resized): the screens shown then
  // are drawn again at the new size (RedrawOnResize).
  const Layout& layout() const { return layout_; }

  // One byte from the keyboard: an extended key comes as 0 and then, from the
  // next call, its scan code.
  std::uint8_t ReadKey();

  // One whole keystroke: a character, or an extended key with its scan code.
  // A scan code that ReadKey left pending completes its keystroke.
  Keystroke ReadKeystroke();

  // Whether ReadKey would find a key at once: the scan code it left pending,
  // or a key the keyboard says is waiting. Work done while a question waits
  // stops at it.
  bool KeyPressed() { return pendingScan_.has_value() || keyboard_.keyWaiting(); }

  // Whether the bottom row holds a message left for the sysop (LeaveMessage, a stack's
  // head) since the command loop last read a key. The loop then leaves the bottom row
  // alone on its next pass instead of repainting the area path over it, and
  // clears this before it reads the next key.
  bool messageLeft() const { return messageLeft_; }
  void setMessageLeft(bool left) { messageLeft_ = left; }

  // Lends the terminal to an outside program for as long as `use` runs: the
  // terminal is given back as it was before PYX took it (its modes, its own
  // screen) and taken again afterwards, to be drawn anew, at the size it has
  // then. False where the console has no terminal to lend (the ANSI modes,
  // whose screen is another's): `use` is not called.
  using TerminalUse = std::function<void(const TerminalDescriptors&)>;
  virtual bool handOverTerminal(const TerminalUse& use) {
    (void)use;
    return false;
  }

 protected:
  // The next keystroke the console takes; a console whose screen cannot be
  // seen drops what is typed meanwhile.
  virtual Keystroke nextKeystroke() { return keyboard_.waitKey(); }
  Keyboard& keyboard() { return keyboard_; }

  // A backend whose screen has taken another size: the layout becomes it, and
  // the screens being shown are drawn again. `restoreColours` puts back the
  // colours that were current when the size changed: each screen starts from
  // them, and the reader that waits finds them current afterwards.
  void changeLayout(const Layout& layout, const std::function<void()>& restoreColours);

 private:
  friend class RedrawOnResize;

  Keyboard& keyboard_;
  Layout layout_ = kStandardLayout;
  RedrawOnResize* redraws_ = nullptr;  // the topmost screen being shown
  std::optional<std::uint8_t> pendingScan_;
  bool messageLeft_ = false;
};

}  // namespace pyx
