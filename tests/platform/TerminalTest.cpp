/*
 * Checks how the keyboard device is chosen, how raw mode is entered and left, and how signal
 * handling is given back, all against real descriptors. Pseudo-terminals act as keyboards, and
 * pipes act as inputs that are no terminal. The tests of restoring record the state first, look at
 * it while the object lives and compare again once its scope has closed, so the inner braces
 * decide when the destructor runs.
 */
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/TerminalDevice.h"
#include "platform/TerminalRawMode.h"
#include "platform/TerminalSignals.h"
#include "support/PseudoTerminal.h"

namespace pyx {
namespace {

using testing::PseudoTerminal;

// A duplicated descriptor has another number, so the file behind it is compared instead. An inode
// number is unique only within one file system, hence the device as well. A descriptor that fstat
// rejects counts as no match.
bool sameFile(int a, int b) {
  struct stat first {};
  struct stat second {};
  return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

TEST(TerminalDevice, StandardInputWhenItIsATerminal) {
  PseudoTerminal pty;
  const auto device = TerminalDevice::chooseKeyboard(pty.slave(), "/nonexistent/tty");
  EXPECT_NE(device.fd(), pty.slave()) << "a copy of the standard input";
  EXPECT_TRUE(sameFile(device.fd(), pty.slave()));
  EXPECT_TRUE(device.isTerminal());
  EXPECT_TRUE(device.ownsFd());
}

TEST(TerminalDevice, KeepsTheKeyboardWhenTheStandardInputIsReplaced) {
  // As -C1 and -C2 put the serial device in the place of the standard input.
  PseudoTerminal keyboardPty;
  PseudoTerminal serialPty;
  // A duplicate plays the standard input, so that dup2 below can replace it while the
  // pseudo-terminal keeps its own descriptor.
  const int standardInput = ::dup(keyboardPty.slave());
  ASSERT_GE(standardInput, 0);
  const auto device = TerminalDevice::chooseKeyboard(standardInput, "/nonexistent/tty");
  ASSERT_EQ(::dup2(serialPty.slave(), standardInput), standardInput);
  EXPECT_TRUE(sameFile(device.fd(), keyboardPty.slave()));
  EXPECT_FALSE(sameFile(device.fd(), serialPty.slave()));
  ::close(standardInput);
}

TEST(TerminalDevice, ControllingTerminalWhenStandardInputIsAPipe) {
  PseudoTerminal pty;
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  // ttyname may hand out a static buffer, so the name is copied into a string at once.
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
    // /dev/null can be opened but is no terminal, so a fallback path must pass the terminal check
    // and not merely open.
    const auto device = TerminalDevice::chooseKeyboard(pipeFds[0], path);
    EXPECT_TRUE(sameFile(device.fd(), pipeFds[0]));
    EXPECT_FALSE(device.isTerminal());
  }
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
}

TEST(TerminalRawMode, RawWhileHeldAndRestoredAfter) {
  PseudoTerminal pty;
  const termios before = pty.settings();
  // Without line mode at the start, the comparisons after the restore would hold even if raw mode
  // had changed nothing.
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

TEST(TerminalSignals, GiveBackTheSignalMaskAndSigpipe) {
  sigset_t before;
  ::sigprocmask(SIG_SETMASK, nullptr, &before);
  {
    // SIGTERM is blocked while this object lives, so the signal sent below stays pending. Were it
    // still pending when the old mask returns, its default action would end the test program.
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
  // This expects the default action itself, not a recorded one, so a test that leaves SIGPIPE
  // ignored in the same process would make it fail.
  EXPECT_EQ(pipe.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace pyx
