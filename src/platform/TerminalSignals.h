#pragma once

#include <signal.h>

namespace pyx {

// The signals that matter while PYX waits for keys: SIGHUP and SIGTERM end it
// (and SIGINT, which the raw keyboard never raises itself but `kill -INT`
// does: by default it would leave the terminal raw), SIGWINCH redraws the
// screen. They are blocked and read from a signalfd that
// the keyboard polls beside its input, so they are handled between commands,
// never in the middle of one (a command in progress finishes before PYX ends),
// and no signal handler or global state is needed. SIGPIPE is ignored, so that
// writing to an output that went away fails quietly instead of ending PYX.
// The previous signal mask and SIGPIPE disposition come back on destruction.
class TerminalSignals {
 public:
  enum class Event { None, Stop, Resize };

  TerminalSignals();
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Readable when a signal has arrived; -1 when no signalfd could be made.
  int fd() const { return fd_; }
  // Takes one arrived signal, without waiting.
  Event take();

 private:
  int fd_ = -1;
  sigset_t previousMask_{};
  struct sigaction previousPipe_ {};
};

}  // namespace pyx
