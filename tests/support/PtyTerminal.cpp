/*
 * Forks a program onto the slave side of a pseudo-terminal and keeps a libvterm screen fed from
 * the master side. Nothing runs in the background: the program's output moves only while a caller
 * is inside readOutput, which the typing, pumping and waiting calls go through. Each chunk is kept
 * in received_ and handed to libvterm, whose callbacks update the cursor, mode and bell fields and
 * send query answers back to the program. closed_ and status_ are set once: the first stops
 * further reads, the second keeps a reaped pid from being signalled.
 */
#include "support/PtyTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/Cp437.h"

namespace pyx::testing {

namespace {

using Clock = std::chrono::steady_clock;

// The default flag is tested first because libvterm keeps it apart from the colour's type, so a
// default colour may also be an indexed one.
PtyTerminal::Colour colourOf(const VTermColor& colour, bool foreground) {
  const bool isDefault =
      foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour);
  if (isDefault) return {};
  if (VTERM_COLOR_IS_INDEXED(&colour)) return {false, colour.indexed.idx};
  // A direct RGB colour has no index: it equals neither the default nor an indexed colour, but
  // equals every other RGB colour.
  return {false, -1};
}

}  // namespace

struct PtyCallbacks {
  // The user pointer is the `this` given at registration; the class cannot be copied, so it stays
  // valid as long as the emulator.
  static PtyTerminal& of(void* user) { return *static_cast<PtyTerminal*>(user); }

  static int bell(void* user) {
    ++of(user).bells_;
    return 1;
  }
  static int property(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_ALTSCREEN) of(user).altScreen_ = value->boolean != 0;
    if (prop == VTERM_PROP_CURSORVISIBLE) of(user).cursorVisible_ = value->boolean != 0;
    return 1;
  }
  static int cursor(VTermPos pos, VTermPos /*old*/, int /*visible*/, void* user) {
    // libvterm counts rows and columns from 0, the fields from 1: the last row of 25 arrives as 24
    // and is kept as 25.
    of(user).cursorRow_ = pos.row + 1;
    of(user).cursorColumn_ = pos.col + 1;
    return 1;
  }
  static void output(const char* bytes, size_t length, void* user) {
    // The terminal's answers to queries go back to the program.
    const int master = of(user).master_;
    while (length > 0) {
      const ssize_t written = ::write(master, bytes, length);
      if (written <= 0) return;
      bytes += written;
      length -= static_cast<size_t>(written);
    }
  }

  static const VTermScreenCallbacks& table() {
    // Static because libvterm keeps the pointer to the table, not a copy. Callbacks left null by
    // c{} are skipped.
    static const VTermScreenCallbacks kCallbacks = [] {
      VTermScreenCallbacks c{};
      c.movecursor = &PtyCallbacks::cursor;
      c.settermprop = &PtyCallbacks::property;
      c.bell = &PtyCallbacks::bell;
      return c;
    }();
    return kCallbacks;
  }
};

PtyTerminal::PtyTerminal(Options options) : rows_(options.rows), columns_(options.columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);

  // Everything the child needs is built before the fork.
  std::vector<std::string> argvText = {options.program};
  argvText.insert(argvText.end(), options.args.begin(), options.args.end());
  // These pointers lead into the strings of argvText, which must not change or grow from here
  // until execve.
  std::vector<char*> argv;
  argv.reserve(argvText.size() + 1);
  for (auto& arg : argvText) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  envp.reserve(options.env.size() + 1);
  for (auto& entry : options.env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int slave = -1;
  // The size is set at creation, so the program finds the right one with its first query.
  if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  // Taken before the program can change anything.
  ::tcgetattr(slave, &initialSettings_);
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    ::close(master_);
    ::login_tty(slave);  // a session of its own, the pty as controlling terminal
    // The program starts as from a shell: no signal blocked or ignored that
    // the test process happens to block or ignore.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // Handlers are reset by execve, but an ignored signal would stay ignored in the new program.
    for (const int sig : {SIGPIPE, SIGHUP, SIGTERM, SIGINT, SIGWINCH}) ::signal(sig, SIG_DFL);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(slave);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

  vterm_ = ::vterm_new(rows_, columns_);
  ::vterm_set_utf8(vterm_, 1);
  ::vterm_output_set_callback(vterm_, &PtyCallbacks::output, this);
  // libvterm refuses the switch to an alternate screen that was not enabled, and altScreen_ would
  // then stay false.
  screen_ = ::vterm_obtain_screen(vterm_);
  ::vterm_screen_enable_altscreen(screen_, 1);
  ::vterm_screen_set_callbacks(screen_, &PtyCallbacks::table(), this);
  ::vterm_screen_reset(screen_, 1);
}

PtyTerminal::~PtyTerminal() {
  // Once status_ is set the child has been reaped and its pid may belong to another process, so
  // only an unreaped child is killed and waited for.
  if (!status_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    int raw = 0;
    ::waitpid(pid_, &raw, 0);
  }
  if (master_ >= 0) ::close(master_);
  if (vterm_ != nullptr) ::vterm_free(vterm_);
}

void PtyTerminal::type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(master_, bytes.data(), bytes.size());
    if (written < 0) {
      // The master does not block: EAGAIN means the input queue is full. Reading output meanwhile
      // lets a program that is stuck writing get on and take its input.
      if (errno == EAGAIN || errno == EINTR) {
        readOutput(std::chrono::milliseconds(1));
        continue;
      }
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool PtyTerminal::readOutput(std::chrono::milliseconds wait) {
  if (closed_) {
    // Sleeping here keeps the pump loops from spinning until their deadline once the pty is
    // closed.
    std::this_thread::sleep_for(wait);
    return false;
  }
  pollfd in{master_, POLLIN, 0};
  // A timeout is not an end, so it returns true. A hang-up also wakes poll, and the read below
  // then reports it.
  if (::poll(&in, 1, static_cast<int>(wait.count())) <= 0) return true;
  char buffer[8192];
  const ssize_t got = ::read(master_, buffer, sizeof buffer);
  if (got > 0) {
    received_.append(buffer, static_cast<std::size_t>(got));
    ::vterm_input_write(vterm_, buffer, static_cast<std::size_t>(got));
    ::vterm_screen_flush_damage(screen_);
    return true;
  }
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return true;
  closed_ = true;  // EIO: every holder of the slave side has gone
  return false;
}

bool PtyTerminal::pumpUntil(const std::function<bool()>& condition,
                            std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  while (true) {
    // The condition comes before the clock, so it is tested at least once even with a zero
    // timeout, and again after the last read.
    if (condition()) return true;
    if (Clock::now() >= end) return false;
    readOutput(std::chrono::milliseconds(10));
  }
}

void PtyTerminal::pumpFor(std::chrono::milliseconds time) {
  const auto end = Clock::now() + time;
  while (Clock::now() < end) readOutput(std::chrono::milliseconds(10));
}

bool PtyTerminal::waitForText(std::string_view text, std::chrono::milliseconds timeout) {
  return pumpUntil([&] { return contains(text); }, timeout);
}

PtyTerminal::Cell PtyTerminal::cell(int row, int column) const {
  VTermScreenCell raw{};
  ::vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &raw);
  Cell out;
  // A cell never written holds 0 and reads as a blank. Only the first code point is kept, without
  // combining marks.
  out.ch = raw.chars[0] == 0 ? U' ' : static_cast<char32_t>(raw.chars[0]);
  out.foreground = colourOf(raw.fg, true);
  out.background = colourOf(raw.bg, false);
  out.bold = raw.attrs.bold != 0;
  out.blink = raw.attrs.blink != 0;
  out.reverse = raw.attrs.reverse != 0;
  return out;
}

std::string PtyTerminal::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) appendUtf8(text, cell(row, column).ch);
  // In a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string PtyTerminal::screenText() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) {
    text += rowText(row);
    text += '\n';
  }
  return text;
}

bool PtyTerminal::contains(std::string_view text) const {
  for (int row = 1; row <= rows_; ++row) {
    // Rows are searched one at a time after trimming: text that wraps onto the next row, or ends
    // in the row's trailing blanks, is not found.
    if (rowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

void PtyTerminal::resize(int rows, int columns) {
  // The emulator takes the new size before the kernel announces it, so the program's redraw lands
  // on a screen of the right size.
  rows_ = rows;
  columns_ = columns;
  ::vterm_set_size(vterm_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // The kernel sends SIGWINCH to the program in the terminal.
  ::ioctl(master_, TIOCSWINSZ, &size);
}

void PtyTerminal::forgetScreen() {
  ::vterm_input_write(vterm_, "\x1b[2J", 4);
  ::vterm_screen_flush_damage(screen_);
}

void PtyTerminal::signal(int signal) {
  if (pid_ > 0 && !status_) ::kill(pid_, signal);
}

termios PtyTerminal::settings() const {
  // On Linux the master reports the slave's settings, so this works although the parent has closed
  // its slave descriptor.
  termios settings{};
  ::tcgetattr(master_, &settings);
  return settings;
}

std::optional<int> PtyTerminal::waitExit(std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  while (!status_) {
    int raw = 0;
    // WNOHANG keeps the loop pumping: a program blocked on a full pty could never exit if nobody
    // read its output.
    const pid_t done = ::waitpid(pid_, &raw, WNOHANG);
    if (done == pid_) {
      // Exit status 3 gives 3; death by SIGTERM (15) gives -15.
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
      break;
    }
    if (Clock::now() >= end) return std::nullopt;
    readOutput(std::chrono::milliseconds(10));
  }
  // What the program wrote last (leaving the alternate screen) is read too.
  while (!closed_) {
    pollfd in{master_, POLLIN, 0};
    // A descendant may still hold the slave side open, so 50 ms of silence ends the draining as
    // well as a closed pty.
    if (::poll(&in, 1, 50) <= 0) break;
    readOutput(std::chrono::milliseconds(0));
  }
  return status_;
}

std::string devToolPath(std::string_view name) {
  // With the binary at build/pyx, the name "tool" gives build/tool.
  return (std::filesystem::path(PYX_BINARY).parent_path() / name).string();
}

}  // namespace pyx::testing
