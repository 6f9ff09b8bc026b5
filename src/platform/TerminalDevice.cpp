/*
 * Picks the descriptor the keys come from and tracks who must close it: only one opened in
 * chooseKeyboard is owned, and release(), shared by the destructor and move assignment, closes
 * just that one.
 */
#include "platform/TerminalDevice.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace pyx {

TerminalDevice TerminalDevice::chooseKeyboard(int standardInput, const char* ttyPath) {
  if (::isatty(standardInput) == 1) return TerminalDevice(standardInput, false, true);
  const int tty = ::open(ttyPath, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty >= 0) {
    if (::isatty(tty) == 1) return TerminalDevice(tty, true, true);
    ::close(tty);
  }
  return TerminalDevice(standardInput, false, false);
}

// The source is left with -1 and not owned, so its destructor closes nothing and the descriptor
// keeps a single owner.
TerminalDevice::TerminalDevice(TerminalDevice&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      owned_(std::exchange(other.owned_, false)),
      isTerminal_(other.isTerminal_) {}

TerminalDevice& TerminalDevice::operator=(TerminalDevice&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
    owned_ = std::exchange(other.owned_, false);
    isTerminal_ = other.isTerminal_;
  }
  return *this;
}

TerminalDevice::~TerminalDevice() { release(); }

void TerminalDevice::release() {
  if (owned_ && fd_ >= 0) ::close(fd_);
  owned_ = false;
  fd_ = -1;
}

}  // namespace pyx
