#include "screen/AnsiConsole.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/Cp437.h"

namespace pyx {

namespace {

constexpr char kEsc = '\x1b';

// Foreground codes: the eight plain colours, then the eight bright ones.
constexpr std::array<std::string_view, 8> kForeground = {"30", "34", "32", "36",
                                                         "31", "35", "33", "37"};
constexpr std::array<std::string_view, 8> kBrightForeground = {"1;30", "1;34", "1;32", "1;36",
                                                               "1;31", "1;35", "1;33", "1;37"};
constexpr std::array<std::string_view, 8> kBackground = {"40", "44", "42", "46",
                                                         "41", "45", "43", "47"};

// A long redraw is written in pieces rather than held whole.
constexpr std::size_t kFlushThreshold = std::size_t{16} * 1024;

}  // namespace

AnsiConsole::~AnsiConsole() { flush(); }

void AnsiConsole::TextColor(std::uint8_t colour) {
  const bool blinking = colour > 128;
  const unsigned value = blinking ? colour - 128u : colour;
  // Values without a colour code have no sequence; nothing is written for them.
  if (value > 15) return;
  std::string sequence{kEsc, '['};
  sequence += blinking ? "5;" : "0;";
  sequence += value < 8 ? kForeground[value] : kBrightForeground[value - 8];
  sequence += 'm';
  emit(sequence);
}

void AnsiConsole::TextBackground(std::uint8_t colour) {
  if (colour > 7) return;
  std::string sequence{kEsc, '['};
  sequence += kBackground[colour];
  sequence += 'm';
  emit(sequence);
}

void AnsiConsole::ClrScr() { emit("\x1b[2J"); }

void AnsiConsole::ClrEol() { emit("\x1b[K"); }

void AnsiConsole::GotoXY(int row, int column) {
  // Written as given, even outside the screen: the terminal decides.
  std::string sequence{kEsc, '['};
  sequence += std::to_string(row);
  sequence += ';';
  sequence += std::to_string(column);
  sequence += 'H';
  emit(sequence);
}

void AnsiConsole::PutText(std::string_view text) {
  // Texts come from FILES.BBS lines, names, paths and typing: a control byte in
  // them (an ESC in a caller's uploaded description above all) must not
  // command the remote terminal. Each shows as a blank; CP437's own characters
  // from 128 on go out unchanged, or as the character they show on a PC.
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 32 || byte == 127) {
      buffer_ += ' ';
    } else if (byte < 128 || charset_ == AnsiCharset::Cp437) {
      buffer_ += ch;
    } else {
      appendUtf8(buffer_, cp437Glyph(byte));
    }
  }
  if (buffer_.size() >= kFlushThreshold) flush();
}

void AnsiConsole::PutChar(char ch) { PutText(std::string_view(&ch, 1)); }

void AnsiConsole::NewLine() { emit("\r\n"); }

void AnsiConsole::emit(std::string_view bytes) {
  buffer_ += bytes;
  if (buffer_.size() >= kFlushThreshold) flush();
}

void AnsiConsole::flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A non-blocking output (a serial line, a pipe) that is full: wait a
      // little for it to drain, and give up on an output that never does.
      pollfd out{fd_, POLLOUT, 0};
      if (::poll(&out, 1, 2000) <= 0) break;
    } else {
      break;  // the output is gone; what is left is dropped
    }
  }
  buffer_.clear();
}

}  // namespace pyx
