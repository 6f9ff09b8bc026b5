#pragma once

namespace pyx {

// The file descriptor the keys are read from, chosen once at start-up before
// anything re-opens the standard input: the standard input when it is a
// terminal, else the controlling terminal (/dev/tty) when there is one, else
// the standard input as it is (a pipe, a file). A /dev/tty it opened is closed
// with it.
class TerminalDevice {
 public:
  // `ttyPath` is the controlling terminal's name; tests give another.
  static TerminalDevice chooseKeyboard(int standardInput = 0, const char* ttyPath = "/dev/tty");

  TerminalDevice(TerminalDevice&& other) noexcept;
  TerminalDevice& operator=(TerminalDevice&& other) noexcept;
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;
  ~TerminalDevice();

  int fd() const { return fd_; }
  bool isTerminal() const { return isTerminal_; }
  bool ownsFd() const { return owned_; }

 private:
  TerminalDevice(int fd, bool owned, bool isTerminal)
      : fd_(fd), owned_(owned), isTerminal_(isTerminal) {}
  void release();

  int fd_ = -1;
  bool owned_ = false;
  bool isTerminal_ = false;
};

}  // namespace pyx
