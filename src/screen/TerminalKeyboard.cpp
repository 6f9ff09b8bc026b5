/*
 * Turns keyboard bytes and signal events into single keystrokes. waitKey polls both descriptors,
 * feeds what it reads to decoder_ and loops until a key comes out or the input is over; keyWaiting
 * looks at the same state without blocking. Nothing resets ended_, so once it is set and the
 * decoder has no key left, waitKey throws InputEnded on each call.
 */
#include "screen/TerminalKeyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/ProcessExit.h"
#include "platform/TerminalSignals.h"

namespace pyx {

namespace {

KeyDecoder::Time now() {
  return std::chrono::duration_cast<KeyDecoder::Time>(
      std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

Keystroke TerminalKeyboard::waitKey() {
  while (true) {
    // Keys are handed out before ended_ is looked at, so those decoded before the end still
    // arrive.
    if (const auto key = decoder_.next()) return *key;
    if (ended_) throw InputEnded{};

    int timeout = -1;
    if (const auto left = decoder_.timeLeft(now())) timeout = static_cast<int>(left->count());
    // poll skips a negative descriptor: without signals_ the second entry's revents stays 0 and
    // take() is not reached.
    pollfd fds[2] = {{fd_, POLLIN, 0}, {signals_ != nullptr ? signals_->fd() : -1, POLLIN, 0}};
    const int ready = ::poll(fds, 2, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      ended_ = true;
      decoder_.finish();
      continue;
    }
    if (ready == 0) {
      decoder_.expire(now());
      continue;
    }
    if (fds[1].revents != 0) {
      switch (signals_->take()) {
        case TerminalSignals::Event::Stop:
          ended_ = true;
          throw InputEnded{};
        case TerminalSignals::Event::Resize:
          if (onResize_) onResize_();
          break;
        case TerminalSignals::Event::None:
          break;
      }
    }
    if (fds[0].revents != 0 && !readInput()) {
      ended_ = true;
      // A last Esc typed before the end still counts.
      decoder_.finish();
    }
  }
}

bool TerminalKeyboard::keyWaiting() {
  if (decoder_.hasKey() || decoder_.pending() || ended_) return true;
  pollfd input{fd_, POLLIN, 0};
  return ::poll(&input, 1, 0) > 0;
}

bool TerminalKeyboard::readInput() {
  char buffer[256];
  const ssize_t got = ::read(fd_, buffer, sizeof buffer);
  if (got > 0) {
    decoder_.push(std::string_view(buffer, static_cast<std::size_t>(got)), now());
    return true;
  }
  // Nothing was read, but the input goes on: waitKey polls again.
  if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return true;
  return false;  // end of file, or EIO from a terminal that hung up
}

}  // namespace pyx
