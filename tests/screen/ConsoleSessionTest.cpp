/*
 * Runs a whole console session in the ANSI modes, with keys arriving through a pseudo-terminal and
 * the drawing leaving through a pipe. Building the session puts the keyboard in raw mode, and
 * either restore() or the destructor gives the settings back. The settings saved by the fixture
 * serve as the measure for both ways.
 */
#include "screen/ConsoleSession.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/ProcessExit.h"
#include "support/PseudoTerminal.h"
#include "support/TerminalKeys.h"

namespace pyx {
namespace {

// The session of an ANSI mode, with a pseudo-terminal as the keyboard and a
// pipe as the output (the serial line or the standard output).
class AnsiSessionTest : public ::testing::Test {
 protected:
  // The settings are read before a test can build a session, which relies on keyboard_ being
  // declared ahead of before_.
  AnsiSessionTest() : before_(keyboard_.settings()) { EXPECT_EQ(::pipe2(output_, O_NONBLOCK), 0); }
  ~AnsiSessionTest() override {
    for (const int fd : output_) ::close(fd);
  }

  std::string written() {
    std::string out;
    char buffer[1024];
    ssize_t n = 0;
    while ((n = ::read(output_[0], buffer, sizeof buffer)) > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }

  testing::PseudoTerminal keyboard_;
  int output_[2] = {-1, -1};
  termios before_{};
};

TEST_F(AnsiSessionTest, DrawsOnTheOutputAndReadsTheKeyboardInRawMode) {
  ConsoleSession session(ConsoleMode::Com1, TerminalDevice::chooseKeyboard(keyboard_.slave()),
                         output_[1]);
  EXPECT_FALSE(keyboard_.settings().c_lflag & ICANON);
  Console& console = session.console();
  console.GotoXY(24, 80);
  console.PutText("\xc9");
  keyboard_.type(testing::terminalBytes("<up>z"));
  // An extended key takes two reads, first 0 and then its scan code, 72 for the up arrow.
  EXPECT_EQ(console.ReadKey(), 0);
  EXPECT_EQ(console.ReadKey(), 72);
  EXPECT_EQ(console.ReadKey(), 'z');
  EXPECT_EQ(written(), "\x1b[24;80H\xc9");

  console.ClrEol();
  session.restore();
  EXPECT_EQ(written(), "\x1b[K");  // what was drawn is sent on the way out
  EXPECT_EQ(keyboard_.settings().c_lflag, before_.c_lflag);
  session.restore();
}

TEST_F(AnsiSessionTest, TerminalRestoredWhenTheSessionEnds) {
  {
    ConsoleSession session(ConsoleMode::AnsiStdout,
                           TerminalDevice::chooseKeyboard(keyboard_.slave()), output_[1]);
    EXPECT_FALSE(keyboard_.settings().c_lflag & ICANON);
    ::kill(::getpid(), SIGTERM);
    // The signal does not end the process but comes out of ReadKey as an exception, so the
    // session's destructor still gets to run.
    EXPECT_THROW(session.console().ReadKey(), InputEnded);
  }
  EXPECT_EQ(keyboard_.settings().c_lflag, before_.c_lflag);
  EXPECT_EQ(keyboard_.settings().c_iflag, before_.c_iflag);
}

}  // namespace
}  // namespace pyx
