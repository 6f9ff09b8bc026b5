#include "platform/TerminalSignals.h"

#include <sys/signalfd.h>
#include <unistd.h>

namespace pyx {

namespace {

sigset_t watchedSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGHUP);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGWINCH);
  return set;
}

}  // namespace

TerminalSignals::TerminalSignals() {
  const sigset_t watched = watchedSignals();
  // Without a signalfd the signals keep their default actions rather than
  // being blocked with nobody to read them.
  fd_ = ::signalfd(-1, &watched, SFD_NONBLOCK | SFD_CLOEXEC);
  if (fd_ >= 0) ::sigprocmask(SIG_BLOCK, &watched, &previousMask_);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &previousPipe_);
}

TerminalSignals::~TerminalSignals() {
  if (fd_ >= 0) {
    // Signals that arrived and were never taken are consumed here: unblocking
    // them would let a late SIGTERM kill the process on its way out.
    while (take() != Event::None) {
    }
    ::close(fd_);
    ::sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
  }
  ::sigaction(SIGPIPE, &previousPipe_, nullptr);
}

TerminalSignals::Event TerminalSignals::take() {
  if (fd_ < 0) return Event::None;
  signalfd_siginfo info{};
  while (true) {
    const ssize_t got = ::read(fd_, &info, sizeof info);
    if (got != static_cast<ssize_t>(sizeof info)) return Event::None;
    switch (info.ssi_signo) {
      case SIGHUP:
      case SIGINT:
      case SIGTERM:
        return Event::Stop;
      case SIGWINCH:
        return Event::Resize;
      default:
        break;  // nothing else is watched; read on
    }
  }
}

}  // namespace pyx
