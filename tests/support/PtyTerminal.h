#pragma once

#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace pyx::testing {

struct PtyCallbacks;

// A program running in a pseudo-terminal, with a real terminal emulator
// (libvterm) on the other side: tests type keys, let the output come in, and
// read what the terminal shows, cell by cell with colours and attributes.
class PtyTerminal {
 public:
  struct Options {
    std::string program;
    std::vector<std::string> args;
    std::vector<std::string> env;  // the child's whole environment, "NAME=value"
    int rows = 25;
    int columns = 80;
  };

  // A colour as the terminal holds it: one of the 256 indexed colours, or the
  // terminal's default.
  struct Colour {
    bool isDefault = true;
    int index = -1;
    friend bool operator==(const Colour&, const Colour&) = default;
  };

  struct Cell {
    char32_t ch = U' ';
    Colour foreground;
    Colour background;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
  };

  explicit PtyTerminal(Options options);
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Bytes as a keyboard sends them.
  void type(std::string_view bytes);
  // Feeds the program's output to the terminal until the condition holds (true)
  // or the time is up (false).
  bool pumpUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Feeds output for a while, to see that nothing (more) comes.
  void pumpFor(std::chrono::milliseconds time);
  // Waits until some row shows this UTF-8 text.
  bool waitForText(std::string_view text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(5));

  Cell cell(int row, int column) const;  // 1-based, as PYX counts
  std::string rowText(int row) const;    // UTF-8, trailing blanks dropped
  std::string screenText() const;        // every row, for failure messages
  bool contains(std::string_view text) const;
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  bool cursorVisible() const { return cursorVisible_; }
  bool alternateScreen() const { return altScreen_; }
  int bells() const { return bells_; }
  // Every byte the program has written so far.
  const std::string& received() const { return received_; }

  void resize(int rows, int columns);
  // Blanks the emulator's screen, as a terminal that lost what it showed, so
  // that only a redraw by the program can bring it back.
  void forgetScreen();
  void signal(int signal);
  // The pseudo-terminal's settings now, and as they were before the program
  // started.
  termios settings() const;
  const termios& initialSettings() const { return initialSettings_; }
  // Waits for the program to end: its exit status, or -(signal) when killed,
  // or nothing when it did not end in time. The output is pumped meanwhile.
  std::optional<int> waitExit(std::chrono::milliseconds timeout = std::chrono::seconds(5));

 private:
  // Reads what has arrived, waiting at most `wait`; false once the pty closed.
  bool readOutput(std::chrono::milliseconds wait);

  friend struct PtyCallbacks;  // libvterm's callbacks, which set the fields below

  int master_ = -1;
  int pid_ = -1;
  std::optional<int> status_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_;
  int columns_;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = true;
  bool altScreen_ = false;
  int bells_ = 0;
  bool closed_ = false;
  std::string received_;
  termios initialSettings_{};
};

// The path of a developer tool built beside the pyx binary.
std::string devToolPath(std::string_view name);

// xterm's colour index of a PC colour number: PC blue (1) is xterm's 4, PC red
// (4) is xterm's 1, brown (6) is 3; bright colours add 8 in both.
constexpr int xtermIndex(int pcColour) {
  constexpr int kPlain[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kPlain[pcColour & 7] + (pcColour & 8);
}

}  // namespace pyx::testing
