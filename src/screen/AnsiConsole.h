#pragma once

#include <string>
#include <string_view>

#include "screen/Console.h"

namespace pyx {

// The console of the ANSI modes: every operation becomes its escape sequence
// (or its text's bytes, control bytes drawn as blanks) in a buffer that flush() writes to the file
// descriptor, the serial device or the standard output. The console keeps no
// copy of the screen. Write failures are not reported: a terminal that went
// away must not end the sysop's work on the local keyboard.
class AnsiConsole final : public Console {
 public:
  // `fd` is not owned; it must stay open as long as the console.
  AnsiConsole(Keyboard& keyboard, int fd) : Console(keyboard), fd_(fd) {}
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
  std::string buffer_;
};

}  // namespace pyx
