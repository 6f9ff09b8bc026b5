#pragma once

#include <string>
#include <string_view>

#include "model/ConsoleMode.h"
#include "screen/Console.h"

namespace pyx {

// The console of the ANSI modes: every operation becomes its escape sequence
// (or its text's characters, control bytes drawn as blanks) in a buffer that
// flush() writes to the file descriptor, the serial device or the standard
// output. The characters go out as CP437 bytes, or as their UTF-8 spelling;
// the sequences and the layout are the same bytes either way. The console
// keeps no copy of the screen. Write failures are not reported: a terminal
// that went away must not end the sysop's work on the local keyboard.
class AnsiConsole final : public Console {
 public:
  // `fd` is not owned; it must stay open as long as the console.
  AnsiConsole(Keyboard& keyboard, int fd, AnsiCharset charset = AnsiCharset::Cp437)
      : Console(keyboard), fd_(fd), charset_(charset) {}
  ~AnsiConsole() override;

  void TextColor(std::uint8_t colour) override;
  void TextBackground(std::uint8_t colour) override;
  void ClrScr() override;
  void ClrEol() override;
  void GotoXY(int row, int column) override;
  void PutText(std::string_view text) override;
  void PutChar(char ch) override;
  void NewLine() override;
  void flush() override;

 private:
  void emit(std::string_view bytes);

  int fd_;
  AnsiCharset charset_;
  std::string buffer_;
};

}  // namespace pyx
