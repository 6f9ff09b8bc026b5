// The keyboard of a terminal: keys read from a pseudo-terminal or a pipe as a
// terminal sends them, and what ends the input.
#include "screen/TerminalKeyboard.h"

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/ProcessExit.h"
#include "platform/TerminalRawMode.h"
#include "platform/TerminalSignals.h"
#include "screen/KeyNotation.h"
#include "support/PseudoTerminal.h"
#include "support/TerminalKeys.h"

namespace pyx {
namespace {

using namespace std::chrono_literals;

class TerminalKeyboardTest : public ::testing::Test {
 protected:
  testing::PseudoTerminal pty;
  TerminalRawMode raw{pty.slave()};
  TerminalSignals signals;
  TerminalKeyboard keyboard{pty.slave(), &signals};
};

TEST_F(TerminalKeyboardTest, DecodesWhatTheTerminalSends) {
  const char* keys = "a<down><a-v><enter><bs><pgdn>";
  pty.type(testing::terminalBytes(keys));
  for (const auto& expected : parseKeys(keys)) EXPECT_EQ(keyboard.waitKey(), expected);
}

TEST_F(TerminalKeyboardTest, LoneEscComesAfterAShortWait) {
  pty.type(testing::terminalBytes("<esc>"));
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

TEST(TerminalKeyboard, EndOfAPipeEndsTheInputAfterItsKeys) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const std::string keys = testing::terminalBytes("x<esc>");
  ASSERT_EQ(::write(pipeFds[1], keys.data(), keys.size()), 2);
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
