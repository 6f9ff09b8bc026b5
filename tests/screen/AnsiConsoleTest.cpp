/*
 * Pins down the bytes that AnsiConsole sends to a terminal. The tests draw through the Console
 * calls and compare what arrives in a pipe with the expected escape sequences and text. Output is
 * held until flush() or ReadKey(), so a test that left out the flush would read nothing. Reading
 * empties the pipe, so each comparison sees just the bytes sent since the one before.
 */
#include "screen/AnsiConsole.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ScriptedKeyboard.h"

namespace pyx {
namespace {

// The console writes into a pipe; the test reads back what reached it.
class AnsiConsoleTest : public ::testing::Test {
 protected:
  AnsiConsoleTest() {
    // Non-blocking, so that written() gets an error on an empty pipe and returns; a blocking read
    // would hang the test, as the writing end stays open.
    EXPECT_EQ(::pipe2(fds_, O_NONBLOCK), 0);
    console_ = std::make_unique<AnsiConsole>(keyboard_, fds_[1]);
  }
  ~AnsiConsoleTest() override {
    // The console goes first, while the descriptor it was given is still open.
    console_.reset();
    ::close(fds_[0]);
    ::close(fds_[1]);
  }

  // Drains the pipe: a second call returns only what was written since the first.
  std::string written() {
    std::string out;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fds_[0], buffer, sizeof buffer)) > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }

  // Stands before console_ so that it is constructed earlier and destroyed later than the console
  // that uses it.
  testing::ScriptedKeyboard keyboard_;
  int fds_[2] = {-1, -1};
  std::unique_ptr<AnsiConsole> console_;
};

struct SequenceCase {
  const char* name;
  std::function<void(Console&)> draw;
  std::string bytes;
  // Makes a failing case show its name instead of a dump of its bytes.
  friend void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }
};

class AnsiSequenceTest : public AnsiConsoleTest,
                         public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(AnsiSequenceTest, WritesExactlyTheseBytes) {
  GetParam().draw(*console_);
  console_->flush();
  EXPECT_EQ(written(), GetParam().bytes);
}

const std::string kEsc = "\x1b";

// The low three bits of a text colour pick the colour in PC order, which ANSI numbers differently:
// 1 is blue and becomes 34, 4 is red and becomes 31. The bit worth 8 adds the bright code 1, and
// values from 129 on blink: 143 is 128 + 15, sent as 5;1;37. A plain colour starts with 0, which
// resets all attributes; a blinking one starts with 5 and has no reset. Values without a code
// write nothing.
INSTANTIATE_TEST_SUITE_P(
    Operations, AnsiSequenceTest,
    ::testing::Values(
        SequenceCase{"White", [](Console& c) { c.TextColor(15); }, kEsc + "[0;1;37m"},
        SequenceCase{"Cyan", [](Console& c) { c.TextColor(3); }, kEsc + "[0;36m"},
        SequenceCase{"Black", [](Console& c) { c.TextColor(0); }, kEsc + "[0;30m"},
        SequenceCase{"Blue", [](Console& c) { c.TextColor(1); }, kEsc + "[0;34m"},
        SequenceCase{"Brown", [](Console& c) { c.TextColor(6); }, kEsc + "[0;33m"},
        SequenceCase{"DarkGrey", [](Console& c) { c.TextColor(8); }, kEsc + "[0;1;30m"},
        SequenceCase{"Yellow", [](Console& c) { c.TextColor(14); }, kEsc + "[0;1;33m"},
        SequenceCase{"BlinkingWhite", [](Console& c) { c.TextColor(143); }, kEsc + "[5;1;37m"},
        SequenceCase{"BlinkingRed", [](Console& c) { c.TextColor(132); }, kEsc + "[5;31m"},
        SequenceCase{"BlinkingBlue", [](Console& c) { c.TextColor(129); }, kEsc + "[5;34m"},
        // 128 is not a blinking value and has no colour code.
        SequenceCase{"NoCodeFor128", [](Console& c) { c.TextColor(128); }, ""},
        SequenceCase{"NoCodeFor16", [](Console& c) { c.TextColor(16); }, ""},
        SequenceCase{"BackgroundCyan", [](Console& c) { c.TextBackground(3); }, kEsc + "[46m"},
        SequenceCase{"BackgroundBlack", [](Console& c) { c.TextBackground(0); }, kEsc + "[40m"},
        SequenceCase{"BackgroundRed", [](Console& c) { c.TextBackground(4); }, kEsc + "[41m"},
        SequenceCase{"BackgroundGrey", [](Console& c) { c.TextBackground(7); }, kEsc + "[47m"},
        SequenceCase{"NoBackgroundAbove7", [](Console& c) { c.TextBackground(8); }, ""},
        SequenceCase{"WhiteThenBlack",
                     [](Console& c) {
                       // The text colour has to come first: its leading 0 also resets the
                       // background on the terminal.
                       c.TextColor(15);
                       c.TextBackground(0);
                     },
                     kEsc + "[0;1;37m" + kEsc + "[40m"},
        // The terminal keeps blinking: only the local screen clears the blink.
        SequenceCase{"BlinkThenBackground",
                     [](Console& c) {
                       c.TextColor(143);
                       c.TextBackground(0);
                     },
                     kEsc + "[5;1;37m" + kEsc + "[40m"},
        SequenceCase{"BlackOnCyan",
                     [](Console& c) {
                       c.TextColor(0);
                       c.TextBackground(3);
                     },
                     kEsc + "[0;30m" + kEsc + "[46m"},
        SequenceCase{"ClrScr", [](Console& c) { c.ClrScr(); }, kEsc + "[2J"},
        SequenceCase{"ClrEol", [](Console& c) { c.ClrEol(); }, kEsc + "[K"},
        SequenceCase{"GotoBar", [](Console& c) { c.GotoXY(24, 80); }, kEsc + "[24;80H"},
        SequenceCase{"GotoFiveTwo", [](Console& c) { c.GotoXY(5, 2); }, kEsc + "[5;2H"},
        SequenceCase{"GotoTwelve", [](Console& c) { c.GotoXY(12, 33); }, kEsc + "[12;33H"},
        SequenceCase{"GotoHome", [](Console& c) { c.GotoXY(1, 1); }, kEsc + "[1;1H"},
        // Outside the screen the position is written as given.
        SequenceCase{"GotoOutside", [](Console& c) { c.GotoXY(26, 200); }, kEsc + "[26;200H"},
        SequenceCase{"NewLine", [](Console& c) { c.NewLine(); }, "\r\n"},
        SequenceCase{"Cp437TextUnchanged",
                     [](Console& c) { c.PutText("A\xc9\xcd\xbb\xf9\xaf"); },
                     "A\xc9\xcd\xbb\xf9\xaf"},
        // A description uploaded by a caller must not recolour or clear the
        // remote screen.
        SequenceCase{"EscInATextIsABlank",
                     [](Console& c) { c.PutText("\x1b[2J\x1b[5;31mHi"); },
                     " [2J [5;31mHi"},
        SequenceCase{"ControlBytesAreBlanks",
                     [](Console& c) {
                       c.PutChar('\0');
                       c.PutChar('\x1b');
                       // The length of 9 keeps the NUL and what follows it; x and y come through
                       // and the other seven bytes become blanks.
                       c.PutText(std::string("x\0y\a\t\b\r\n\x7f", 9));
                     },
                     "  x y      "},
        SequenceCase{"HighByte", [](Console& c) { c.PutChar('\xff'); }, "\xff"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AnsiConsoleTest, EveryByteButTheControlBytesGoesOutUnchanged) {
  std::string all;
  std::string shown;
  for (int byte = 0; byte < 256; ++byte) {
    all += static_cast<char>(byte);
    // 33 bytes turn into blanks, 0 to 31 and 127; the 128 high bytes pass through as they are.
    shown += byte < 32 || byte == 127 ? ' ' : static_cast<char>(byte);
  }
  console_->PutText(all);
  console_->flush();
  EXPECT_EQ(written(), shown);
}

// --utf8: each character from 128 on goes out as the UTF-8 spelling of what
// it shows on a PC; control bytes are still blanks, the sequences unchanged.
TEST_F(AnsiConsoleTest, Utf8SpellsEachCharacterAsItShowsOnAPc) {
  // Writes into the same pipe as console_, which stays silent here because nothing is drawn on it.
  AnsiConsole utf8(keyboard_, fds_[1], AnsiCharset::Utf8);
  struct Case {
    std::string text;
    std::string bytes;
  };
  const std::vector<Case> cases{
      {"A\xc9\xcd\xbb", "A\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97"},  // A, box corners and line
      {"\xf9\xaf", "\xe2\x88\x99\xc2\xbb"},                        // the tag and cursor marks
      {"\x80\xe1\xb0\xdb\xfe", "\xc3\x87\xc3\x9f\xe2\x96\x91\xe2\x96\x88\xe2\x96\xa0"},
      {"\xff", "\xc2\xa0"},  // a no-break space
      {"\x1b[2J\x01\x7f\x0d", " [2J   "},
  };
  for (const Case& c : cases) {
    utf8.PutText(c.text);
    utf8.flush();
    EXPECT_EQ(written(), c.bytes) << c.text;
  }
  utf8.TextColor(143);
  utf8.TextBackground(3);
  utf8.GotoXY(24, 80);
  utf8.ClrEol();
  utf8.NewLine();
  utf8.flush();
  EXPECT_EQ(written(), kEsc + "[5;1;37m" + kEsc + "[46m" + kEsc + "[24;80H" + kEsc + "[K\r\n");
}

TEST_F(AnsiConsoleTest, NothingReachesTheOutputBeforeFlush) {
  console_->ClrScr();
  console_->PutText("held");
  EXPECT_EQ(written(), "");
  console_->flush();
  EXPECT_EQ(written(), kEsc + "[2Jheld");
}

TEST_F(AnsiConsoleTest, ReadKeyShowsTheScreenBeforeWaiting) {
  keyboard_.type("x");
  console_->PutText("prompt");
  // The test does not flush: ReadKey has to send the prompt itself, or the caller would wait for a
  // key with the prompt still unseen.
  EXPECT_EQ(console_->ReadKey(), 'x');
  EXPECT_EQ(written(), "prompt");
}

TEST_F(AnsiConsoleTest, AClosedOutputIsNotReported) {
  ::close(fds_[0]);
  // Gives the destructor a valid descriptor to close in place of the one closed above.
  fds_[0] = ::open("/dev/null", O_RDONLY);
  // The reading end is gone: writing fails with EPIPE (SIGPIPE is ignored
  // here as the terminal session ignores it).
  const auto previous = ::signal(SIGPIPE, SIG_IGN);
  console_->PutText("lost");
  // The write happens in flush(), so SIGPIPE must still be ignored here; its default action would
  // end the test program.
  EXPECT_NO_THROW(console_->flush());
  ::signal(SIGPIPE, previous);
}

}  // namespace
}  // namespace pyx
