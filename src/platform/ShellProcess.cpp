#include "platform/ShellProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;  // NOLINT(readability-redundant-declaration): no header declares it

namespace pyx {

namespace {

constexpr const char* kDefaultShell = "/bin/sh";
constexpr const char* kDefaultPath = "/bin:/usr/bin";

// The signals the terminal sends for keys typed in the shell, which reach
// every process of the foreground group, this one too.
constexpr std::array kKeyboardSignals = {SIGINT, SIGQUIT, SIGTSTP};

// Ignores the keyboard's signals while it lives, and puts back their
// dispositions and their place in the signal mask afterwards. A signal stays
// pending while it is blocked even when it is ignored, so each is unblocked
// meanwhile: the SIGINT a Ctrl-C in the shell sends must vanish rather than
// wait to end this process once the shell is gone.
class KeyboardSignalsIgnored {
 public:
  KeyboardSignalsIgnored() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kKeyboardSignals) sigaddset(&signals, signal);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (std::size_t i = 0; i < kKeyboardSignals.size(); ++i) {
      ::sigaction(kKeyboardSignals[i], &ignore, &previous_[i]);
    }
    ::sigprocmask(SIG_UNBLOCK, &signals, &previousMask_);
  }
  ~KeyboardSignalsIgnored() {
    // Blocked again before their dispositions come back: one that arrives
    // between the two is taken here, ignored, instead of acting.
    ::sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
    sigset_t pending;
    sigemptyset(&pending);
    ::sigpending(&pending);
    const timespec now{};
    for (const int signal : kKeyboardSignals) {
      if (sigismember(&pending, signal) == 1) {
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, signal);
        ::sigtimedwait(&one, nullptr, &now);
      }
    }
    for (std::size_t i = 0; i < kKeyboardSignals.size(); ++i) {
      ::sigaction(kKeyboardSignals[i], &previous_[i], nullptr);
    }
  }
  KeyboardSignalsIgnored(const KeyboardSignalsIgnored&) = delete;
  KeyboardSignalsIgnored& operator=(const KeyboardSignalsIgnored&) = delete;

 private:
  sigset_t previousMask_{};
  std::array<struct sigaction, kKeyboardSignals.size()> previous_{};
};

// A descriptor closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

void writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The program as execve takes it: a name without a slash found on the PATH,
// as a login shell's SHELL would be; the name itself where none is found, for
// execve to refuse.
std::string programPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string_view directories = path != nullptr && *path != '\0' ? path : kDefaultPath;
  while (!directories.empty()) {
    const std::size_t colon = directories.find(':');
    const std::string_view directory = directories.substr(0, colon);
    std::string candidate = std::string(directory.empty() ? "." : directory) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    directories.remove_prefix(colon == std::string_view::npos ? directories.size() : colon + 1);
  }
  return program;
}

// What the child tells through its pipe when a step before the shell fails.
struct ChildFailure {
  int step;  // kChangeDirectory or kExecute
  int error;
};
constexpr int kChangeDirectory = 1;
constexpr int kExecute = 2;

// Every signal to its default action, through the kernel itself: the C
// library keeps its own two real-time signals from sigaction, and a
// disposition inherited as ignored would pass on through exec.
void defaultEverySignal() {
  // The kernel's sigaction: handler, flags, restorer, mask; all zero is
  // SIG_DFL without flags.
  std::array<unsigned long, 4> defaultAction{};
  for (int signal = 1; signal < NSIG; ++signal) {
    if (signal == SIGKILL || signal == SIGSTOP) continue;
    ::syscall(SYS_rt_sigaction, signal, defaultAction.data(), nullptr, sizeof(unsigned long));
  }
  const unsigned long noSignals = 0;
  ::syscall(SYS_rt_sigprocmask, SIG_SETMASK, &noSignals, nullptr, sizeof noSignals);
}

// The child between fork and exec: only calls that are safe there.
[[noreturn]] void becomeShell(const ShellStart& start, const char* path, char* const* argv,
                              int report) {
  ChildFailure failure{0, 0};
  const TerminalDescriptors& terminal = start.terminal;
  if (::dup2(terminal.input, STDIN_FILENO) >= 0 && ::dup2(terminal.output, STDOUT_FILENO) >= 0 &&
      ::dup2(terminal.output, STDERR_FILENO) >= 0) {
    // dup2 onto itself keeps a close-on-exec flag.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::fcntl(fd, F_SETFD, 0);
  }
  // Whatever this process holds open (the area's directory and its lock, a
  // list being read, the terminal's own copies) stays its own, close-on-exec
  // or not; the report pipe closes itself at the exec.
  ::close_range(STDERR_FILENO + 1, static_cast<unsigned>(report) - 1, 0);
  ::close_range(static_cast<unsigned>(report) + 1, ~0U, 0);
  if (::chdir(start.directory.c_str()) != 0) {
    failure = {kChangeDirectory, errno};
  } else {
    defaultEverySignal();
    ::execve(path, argv, environ);
    failure = {kExecute, errno};
  }
  const ssize_t ignored = ::write(report, &failure, sizeof failure);
  (void)ignored;
  ::_exit(127);
}

// The shell may have made a job of its own the terminal's foreground and
// ended without giving the terminal back; a process in the background that
// sets the terminal's modes would be stopped.
void takeForegroundBack(int terminal) {
  if (::isatty(terminal) != 1) return;
  const pid_t group = ::getpgrp();
  if (::tcgetpgrp(terminal) == group) return;
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGTTOU, &ignore, &previous);
  ::tcsetpgrp(terminal, group);
  ::sigaction(SIGTTOU, &previous, nullptr);
}

FileFailure failureOf(int step, int error, const ShellStart& start) {
  if (step == kChangeDirectory) {
    return {"start the shell in", start.directory, std::strerror(error)};
  }
  return {"start", start.program, std::strerror(error)};
}

}  // namespace

std::string sysopShellProgram(const EnvironmentLookup& environment) {
  const auto shell = environment("SHELL");
  return shell && !shell->empty() ? *shell : kDefaultShell;
}

std::optional<FileFailure> runShellProcess(const ShellStart& start) {
  // Made before the fork: the child may only call what is safe there.
  std::string path = programPath(start.program);
  std::string name = start.program;
  const std::array<char*, 2> argv = {name.data(), nullptr};
  std::array<int, 2> pipeEnds{};
  if (::pipe2(pipeEnds.data(), O_CLOEXEC) != 0) return failureOf(kExecute, errno, start);
  Descriptor reading(pipeEnds[0]);
  Descriptor reporting(pipeEnds[1]);

  writeAll(start.terminal.output, start.greeting);
  const KeyboardSignalsIgnored ignored;
  const pid_t child = ::fork();
  if (child < 0) return failureOf(kExecute, errno, start);
  if (child == 0) becomeShell(start, path.c_str(), argv.data(), reporting.get());
  reporting.reset();
  ChildFailure failure{0, 0};
  ssize_t got = 0;
  do {
    got = ::read(reading.get(), &failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  takeForegroundBack(start.terminal.input);
  // Nothing came through the pipe: it closed at the exec.
  if (got == static_cast<ssize_t>(sizeof failure)) {
    return failureOf(failure.step, failure.error, start);
  }
  return std::nullopt;
}

}  // namespace pyx
