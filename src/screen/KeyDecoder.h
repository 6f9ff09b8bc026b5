#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "screen/Keys.h"

namespace pyx {

// Turns the bytes a terminal sends for keys (xterm, VT220, rxvt, the Linux
// console, tmux, screen) into the PC keyboard's keystrokes: cursor and editing
// keys as 0 with their scan code, Alt with a letter as 0 with the letter's scan
// code, Enter as 13, Backspace as 8, Ctrl letters as 1 to 26, and UTF-8
// characters as the CP437 byte that shows them.
//
// A push parser: bytes go in with the time they arrived, keystrokes come out.
// It owns no clock, so an Esc key on its own (an ESC byte that nothing follows)
// is told from the start of a sequence by the caller: while pending(), wait at
// most timeLeft() for another byte, then call expire(). Unknown or broken
// sequences, and invalid UTF-8, are dropped.
class KeyDecoder {
 public:
  using Time = std::chrono::milliseconds;  // since any fixed moment of a steady clock
  static constexpr Time kEscapeWait{50};

  void push(std::uint8_t byte, Time now);
  void push(std::string_view bytes, Time now);

  // Bytes are held that may still begin a longer sequence.
  bool pending() const { return state_ != State::Ground; }
  // How much longer the held bytes may wait for the rest of their sequence.
  std::optional<Time> timeLeft(Time now) const;
  // Resolves the held bytes once the wait has passed since the last byte.
  void expire(Time now);
  // The input has ended: resolves the held bytes at once.
  void finish();

  std::optional<Keystroke> next();
  // Whether next() has a keystroke.
  bool hasKey() const { return !ready_.empty(); }

 private:
  enum class State { Ground, Escape, Csi, Ss3, LinuxFunction, Utf8, Skip };

  void ground(std::uint8_t byte);
  void escape(std::uint8_t byte);
  void csi(std::uint8_t byte);
  void ss3(std::uint8_t byte);
  void utf8(std::uint8_t byte);
  void resolveHeld();
  void finishSequence(std::string_view sequence);
  void emitCharacter(char32_t ch);
  void emitMetaOrDrop(std::uint8_t byte);
  void emit(Keystroke key) { ready_.push_back(key); }
  void reset();

  State state_ = State::Ground;
  std::string held_;  // the sequence so far, without its ESC; or the UTF-8 bytes
  std::size_t utf8Length_ = 0;
  Time lastByte_{0};
  std::deque<Keystroke> ready_;
};

}  // namespace pyx
