// Draws through the real console (the local screen through curses, or ANSI
// sequences on the standard output with -ansi, their characters in UTF-8 with
// -utf8 as well), on an 80 x 25 screen at the top left of whatever terminal it
// runs in.
//
// A test screen of CP437 box characters, the colours, blink and a bell, and
// the codes of the keys typed. q quits with status 0, b rings the bell again,
// x ends with status 250 the way the area menu does at start-up.
//
// The terminal tests run it in a pseudo-terminal; a developer can run it to
// look at a terminal.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/ProcessExit.h"
#include "screen/ConsoleSession.h"

namespace {

using pyx::Console;

void drawBox(Console& console) {
  console.TextColor(7);
  console.GotoXY(2, 1);
  console.PutChar('\xc9');
  console.PutText(std::string(10, '\xcd'));
  console.PutChar('\xbb');
  console.GotoXY(3, 1);
  console.PutChar('\xba');
  console.TextColor(14);
  console.PutText("   box    ");
  console.TextColor(7);
  console.PutChar('\xba');
  console.GotoXY(4, 1);
  console.PutChar('\xc8');
  console.PutText(std::string(10, '\xcd'));
  console.PutChar('\xbc');
}

void drawColours(Console& console) {
  console.GotoXY(6, 1);
  for (std::uint8_t colour = 0; colour < 16; ++colour) {
    console.TextColor(colour);
    console.PutChar(static_cast<char>("0123456789ABCDEF"[colour]));
  }
  console.GotoXY(7, 1);
  for (std::uint8_t background = 0; background < 8; ++background) {
    console.TextColor(15);
    console.TextBackground(background);
    console.PutChar(static_cast<char>('0' + background));
  }
  console.TextColor(15);
  console.TextBackground(0);
  // The list view's marks: the blinking cursor mark on a tagged entry, the tag.
  console.GotoXY(8, 1);
  console.TextColor(143);
  console.PutChar('\xaf');
  console.TextColor(15);
  console.PutChar('\xf9');
  console.TextColor(132);
  console.PutText("blink");
  console.TextColor(15);
}

void drawScreen(Console& console) {
  console.TextColor(15);
  console.TextBackground(0);
  console.ClrScr();
  console.GotoXY(1, 1);
  console.PutText("PYX screen check");
  drawBox(console);
  drawColours(console);
  console.GotoXY(24, 1);
  console.TextColor(0);
  console.TextBackground(3);
  console.PutText("q=quit b=bell x=exit 250");
  console.ClrEol();
  console.TextColor(15);
  console.TextBackground(0);
  console.GotoXY(25, 1);
  console.PutText("keys:");
  console.PutChar('\a');
  console.GotoXY(24, 80);
}

int run(Console& console) {
  drawScreen(console);
  std::string shown;
  while (true) {
    const std::uint8_t key = console.ReadKey();
    if (key == 'q') return 0;
    if (key == 'x') throw pyx::ProcessExit{250};
    if (key == 'b') console.PutChar('\a');
    shown += ' ' + std::to_string(key);
    if (shown.size() > 70) shown.erase(0, shown.size() - 70);
    console.TextColor(15);
    console.TextBackground(0);
    console.GotoXY(25, 6);
    console.ClrEol();
    console.PutText(shown);
    console.GotoXY(24, 80);
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool ansi = false;
  auto charset = pyx::AnsiCharset::Cp437;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "-ansi") ansi = true;
    if (std::string_view(argv[i]) == "-utf8") charset = pyx::AnsiCharset::Utf8;
  }
  auto keyboard = pyx::TerminalDevice::chooseKeyboard();
  try {
    pyx::ConsoleSession session(ansi ? pyx::ConsoleMode::AnsiStdout : pyx::ConsoleMode::Local,
                                std::move(keyboard), STDOUT_FILENO, charset, pyx::kStandardLayout);
    try {
      return run(session.console());
    } catch (const pyx::InputEnded&) {
      session.restore();
      return 1;
    } catch (const pyx::ProcessExit& exit) {
      session.restore();
      return exit.status;
    }
  } catch (const pyx::TerminalError& error) {
    std::fprintf(stderr, "pyx-screen-check: %s\n", error.what());
    return 1;
  }
}
