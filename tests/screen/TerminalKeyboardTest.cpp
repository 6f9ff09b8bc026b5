// The keyboard of a terminal: keys read from a pseudo-terminal or a pipe as a
// terminal sends them, and what ends the input.
#include "screen/TerminalKeyboard.h"

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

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

// What W asks before it makes the next block of a list ahead: a key typed,
// decoded, or begun, or the end of the input, would be answered at once;
// nothing typed would not, and asking takes nothing away.
TEST(TerminalKeyboard, SaysWhetherAKeyIsWaitingWithoutTakingIt) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  TerminalKeyboard keyboard(pipeFds[0], nullptr);
  const auto type = [&](std::string_view bytes) {
    ASSERT_EQ(::write(pipeFds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  };
  EXPECT_FALSE(keyboard.keyWaiting());
  type("y");
  EXPECT_TRUE(keyboard.keyWaiting()) << "typed, not read yet";
  EXPECT_TRUE(keyboard.keyWaiting()) << "asking again";
  EXPECT_EQ(keyboard.waitKey(), charKey('y'));
  EXPECT_FALSE(keyboard.keyWaiting());
  type("ab");
  EXPECT_EQ(keyboard.waitKey(), charKey('a'));
  EXPECT_TRUE(keyboard.keyWaiting()) << "read and decoded with the first";
  EXPECT_EQ(keyboard.waitKey(), charKey('b'));
  type("c\x1b");
  EXPECT_EQ(keyboard.waitKey(), charKey('c'));
  EXPECT_TRUE(keyboard.keyWaiting()) << "an Esc held for the rest of a sequence";
  EXPECT_EQ(keyboard.waitKey(), charKey(27));
  EXPECT_FALSE(keyboard.keyWaiting());
  ::close(pipeFds[1]);
  EXPECT_TRUE(keyboard.keyWaiting()) << "the end of the input";
  EXPECT_THROW(keyboard.waitKey(), InputEnded);
  ::close(pipeFds[0]);
}

}  // namespace
}  // namespace pyx
