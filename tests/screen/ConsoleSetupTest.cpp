/*
 * Tests a console session in the ANSI modes on a pseudo-terminal that the fixture opens by itself
 * with openpty. Bytes written to the master end arrive at the slave end as typed keys, while the
 * drawing goes to a separate pipe. The terminal's settings are compared before, during and after
 * the session, both for an explicit restore() and for a session ended by a signal.
 */
#include "screen/ConsoleSession.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/ProcessExit.h"

namespace pyx {
namespace {

// The session of an ANSI mode, with a pseudo-terminal as the keyboard and a
// pipe as the output (the serial line or the standard output).
class AnsiSessionTest : public ::testing::Test {
 protected:
  AnsiSessionTest() {
    EXPECT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(::pipe2(output_, O_NONBLOCK), 0);
    ::tcgetattr(slave_, &before_);
  }
  ~AnsiSessionTest() override {
    for (const int fd : {master_, slave_, output_[0], output_[1]}) ::close(fd);
  }

  // The pipe is non-blocking, so the loop ends when nothing is left, and each call returns only
  // the output since the last one.
  std::string written() {
    std::string out;
    char buffer[1024];
    ssize_t n = 0;
    while ((n = ::read(output_[0], buffer, sizeof buffer)) > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }
  termios settings() const {
    termios now{};
    ::tcgetattr(slave_, &now);
    return now;
  }

  int master_ = -1;
  int slave_ = -1;
  int output_[2] = {-1, -1};
  termios before_{};
};

TEST_F(AnsiSessionTest, DrawsOnTheOutputAndReadsTheKeyboardInRawMode) {
  ConsoleSession session(ConsoleMode::Com1, TerminalDevice::chooseKeyboard(slave_), output_[1]);
  EXPECT_FALSE(settings().c_lflag & ICANON);
  Console& console = session.console();
  console.GotoXY(24, 80);
  console.PutText("\xc9");
  // Four bytes make two keys: Esc, [ and A are the up arrow, read as 0 and then 72, and z follows
  // as itself.
  ASSERT_EQ(::write(master_, "\x1b[Az", 4), 4);
  EXPECT_EQ(console.ReadKey(), 0);
  EXPECT_EQ(console.ReadKey(), 72);
  EXPECT_EQ(console.ReadKey(), 'z');
  EXPECT_EQ(written(), "\x1b[24;80H\xc9");

  console.ClrEol();
  // No flush comes before this, so the erase sequence found in the pipe was sent by restore()
  // itself. The second call below must be harmless.
  session.restore();
  EXPECT_EQ(written(), "\x1b[K");  // what was drawn is sent on the way out
  EXPECT_EQ(settings().c_lflag, before_.c_lflag);
  session.restore();
}

TEST_F(AnsiSessionTest, TerminalRestoredWhenTheSessionEnds) {
  {
    ConsoleSession session(ConsoleMode::AnsiStdout, TerminalDevice::chooseKeyboard(slave_),
                           output_[1]);
    EXPECT_FALSE(settings().c_lflag & ICANON);
    ::kill(::getpid(), SIGTERM);
    EXPECT_THROW(session.console().ReadKey(), InputEnded);
  }
  EXPECT_EQ(settings().c_lflag, before_.c_lflag);
  EXPECT_EQ(settings().c_iflag, before_.c_iflag);
}

}  // namespace
}  // namespace pyx
