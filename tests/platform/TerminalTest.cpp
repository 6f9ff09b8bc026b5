#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

#include "platform/ProcessExit.h"
#include "platform/TerminalDevice.h"
#include "platform/TerminalRawMode.h"
#include "platform/TerminalSignals.h"
#include "screen/KeyNotation.h"
#include "screen/TerminalKeyboard.h"

namespace pyx {
namespace {

using namespace std::chrono_literals;

// A pseudo-terminal pair: the test types on the master side, the code under
// test reads the slave side as its keyboard.
class PseudoTerminal {
 public:
  PseudoTerminal() { EXPECT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0); }
  ~PseudoTerminal() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }
  int master() const { return master_; }
  int slave() const { return slave_; }
  void type(std::string_view bytes) const {
    EXPECT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void hangUp() {
    ::close(master_);
    master_ = -1;
  }
  termios settings() const {
    termios t{};
    ::tcgetattr(slave_, &t);
    return t;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

TEST(TerminalDevice, StandardInputWhenItIsATerminal) {
  PseudoTerminal pty;
  const auto device = TerminalDevice::chooseKeyboard(pty.slave(), "/nonexistent/tty");
  EXPECT_EQ(device.fd(), pty.slave());
  EXPECT_TRUE(device.isTerminal());
  EXPECT_FALSE(device.ownsFd());
}

TEST(TerminalDevice, ControllingTerminalWhenStandardInputIsAPipe) {
  PseudoTerminal pty;
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const std::string ttyName = ::ttyname(pty.slave());
  {
    const auto device = TerminalDevice::chooseKeyboard(pipeFds[0], ttyName.c_str());
    EXPECT_NE(device.fd(), pipeFds[0]);
    EXPECT_TRUE(device.isTerminal());
    EXPECT_TRUE(device.ownsFd());
    EXPECT_EQ(::isatty(device.fd()), 1);
  }
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
}

TEST(TerminalDevice, StandardInputAsItIsWithoutATerminal) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  // A path that is no terminal does not count either.
  for (const char* path : {"/nonexistent/tty", "/dev/null"}) {
    const auto device = TerminalDevice::chooseKeyboard(pipeFds[0], path);
    EXPECT_EQ(device.fd(), pipeFds[0]);
    EXPECT_FALSE(device.isTerminal());
  }
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
}

TEST(TerminalRawMode, RawWhileHeldAndRestoredAfter) {
  PseudoTerminal pty;
  const termios before = pty.settings();
  ASSERT_TRUE(before.c_lflag & ICANON);
  {
    TerminalRawMode raw(pty.slave());
    EXPECT_TRUE(raw.active());
    const termios during = pty.settings();
    EXPECT_FALSE(during.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_FALSE(during.c_iflag & ICRNL);
    raw.restore();
    EXPECT_EQ(pty.settings().c_lflag, before.c_lflag);
    raw.restore();  // a second restore changes nothing
  }
  const termios after = pty.settings();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
}

TEST(TerminalRawMode, LeavesAPipeAlone) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  TerminalRawMode raw(pipeFds[0]);
  EXPECT_FALSE(raw.active());
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
}

class TerminalKeyboardTest : public ::testing::Test {
 protected:
  PseudoTerminal pty;
  TerminalRawMode raw{pty.slave()};
  TerminalSignals signals;
  TerminalKeyboard keyboard{pty.slave(), &signals};
};

TEST_F(TerminalKeyboardTest, DecodesWhatTheTerminalSends) {
  pty.type("a\x1b[B\x1bv\r\x7f\x1b[6~");
  for (const auto& expected : parseKeys("a<down><a-v><enter><bs><pgdn>")) {
    EXPECT_EQ(keyboard.waitKey(), expected);
  }
}

TEST_F(TerminalKeyboardTest, LoneEscComesAfterAShortWait) {
  pty.type("\x1b");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(keyboard.waitKey(), charKey(27));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, KeyDecoder::kEscapeWait);
  EXPECT_LT(waited, 2s);
}

TEST_F(TerminalKeyboardTest, HangUpEndsTheInput) {
  pty.type("k");
  EXPECT_EQ(keyboard.waitKey(), charKey('k'));
  pty.hangUp();
  EXPECT_THROW(keyboard.waitKey(), InputEnded);
  EXPECT_THROW(keyboard.waitKey(), InputEnded);
}

TEST_F(TerminalKeyboardTest, SigtermSighupAndSigintEndTheInput) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    ::kill(::getpid(), signal);
    EXPECT_THROW(keyboard.waitKey(), InputEnded) << signal;
  }
}

TEST_F(TerminalKeyboardTest, SigwinchCallsTheResizeHandlerAndWaitsOn) {
  int resizes = 0;
  keyboard.setResizeHandler([&] {
    ++resizes;
    pty.type("r");  // the key arrives after the redraw
  });
  ::kill(::getpid(), SIGWINCH);
  EXPECT_EQ(keyboard.waitKey(), charKey('r'));
  EXPECT_EQ(resizes, 1);
}

TEST(TerminalSignals, GiveBackTheSignalMaskAndSigpipe) {
  sigset_t before;
  ::sigprocmask(SIG_SETMASK, nullptr, &before);
  {
    TerminalSignals signals;
    sigset_t during;
    ::sigprocmask(SIG_SETMASK, nullptr, &during);
    EXPECT_EQ(sigismember(&during, SIGTERM), 1);
    struct sigaction pipe {};
    ::sigaction(SIGPIPE, nullptr, &pipe);
    EXPECT_EQ(pipe.sa_handler, SIG_IGN);
    // Arrived and never taken: consumed, not delivered, on the way out.
    ::kill(::getpid(), SIGTERM);
  }
  sigset_t after;
  ::sigprocmask(SIG_SETMASK, nullptr, &after);
  EXPECT_EQ(sigismember(&after, SIGTERM), sigismember(&before, SIGTERM));
  struct sigaction pipe {};
  ::sigaction(SIGPIPE, nullptr, &pipe);
  EXPECT_EQ(pipe.sa_handler, SIG_DFL);
}

TEST(TerminalKeyboard, EndOfAPipeEndsTheInputAfterItsKeys) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  ASSERT_EQ(::write(pipeFds[1], "x\x1b", 2), 2);
  ::close(pipeFds[1]);
  TerminalKeyboard keyboard(pipeFds[0], nullptr);
  EXPECT_EQ(keyboard.waitKey(), charKey('x'));
  // The last Esc counts, then the input has ended.
  EXPECT_EQ(keyboard.waitKey(), charKey(27));
  EXPECT_THROW(keyboard.waitKey(), InputEnded);
  ::close(pipeFds[0]);
}

}  // namespace
}  // namespace pyx
