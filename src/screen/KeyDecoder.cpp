#include "screen/KeyDecoder.h"

#include <algorithm>

#include "platform/Cp437.h"

namespace pyx {

namespace {

constexpr std::uint8_t kEsc = 27;
// Nothing a keyboard sends is longer; a longer run is noise.
constexpr std::size_t kMaxSequence = 16;

struct SequenceKey {
  std::string_view sequence;  // after the ESC, with modifier parameters taken out
  Keystroke key;
};

// What the terminals send for the keys PYX knows. CSI sequences are looked up
// as "[" + final byte (modifiers such as "1;5" dropped), or "[" + the first
// parameter + "~" for the VT220 editing keys; SS3 sequences as "O" + final.
constexpr SequenceKey kSequences[] = {
    // Cursor keys: normal mode (CSI) and application mode (SS3) of xterm,
    // VT220, the Linux console, tmux and screen.
    {"[A", {0, scan::kUp}},
    {"[B", {0, scan::kDown}},
    {"[C", {0, scan::kRight}},
    {"[D", {0, scan::kLeft}},
    {"OA", {0, scan::kUp}},
    {"OB", {0, scan::kDown}},
    {"OC", {0, scan::kRight}},
    {"OD", {0, scan::kLeft}},
    // Home and End of xterm and tmux.
    {"[H", {0, scan::kHome}},
    {"[F", {0, scan::kEnd}},
    {"OH", {0, scan::kHome}},
    {"OF", {0, scan::kEnd}},
    // The VT220 editing block (the Linux console, screen and tmux too).
    {"[1~", {0, scan::kHome}},
    {"[2~", {0, scan::kIns}},
    {"[3~", {0, scan::kDel}},
    {"[4~", {0, scan::kEnd}},
    {"[5~", {0, scan::kPgUp}},
    {"[6~", {0, scan::kPgDn}},
    // rxvt: Home and End, shifted (CSI) and Ctrl (SS3) cursor keys.
    {"[7~", {0, scan::kHome}},
    {"[8~", {0, scan::kEnd}},
    {"[a", {0, scan::kUp}},
    {"[b", {0, scan::kDown}},
    {"[c", {0, scan::kRight}},
    {"[d", {0, scan::kLeft}},
    {"Oa", {0, scan::kUp}},
    {"Ob", {0, scan::kDown}},
    {"Oc", {0, scan::kRight}},
    {"Od", {0, scan::kLeft}},
    // The numeric keypad in application mode gives its characters.
    {"Op", {'0', 0}},
    {"Oq", {'1', 0}},
    {"Or", {'2', 0}},
    {"Os", {'3', 0}},
    {"Ot", {'4', 0}},
    {"Ou", {'5', 0}},
    {"Ov", {'6', 0}},
    {"Ow", {'7', 0}},
    {"Ox", {'8', 0}},
    {"Oy", {'9', 0}},
    {"On", {'.', 0}},
    {"Oj", {'*', 0}},
    {"Ok", {'+', 0}},
    {"Om", {'-', 0}},
    {"Oo", {'/', 0}},
    {"OM", {key::kEnter, 0}},
};

bool isLetter(std::uint8_t byte) {
  const auto lower = static_cast<std::uint8_t>(byte | 0x20);
  return lower >= 'a' && lower <= 'z';
}

bool isParameter(std::uint8_t byte) { return byte >= 0x30 && byte <= 0x3F; }
bool isIntermediate(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x2F; }
bool isFinal(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

// The length a UTF-8 lead byte announces, 0 for a byte that leads nothing.
std::size_t utf8LengthOf(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

void KeyDecoder::push(std::uint8_t byte, Time now) {
  lastByte_ = now;
  switch (state_) {
    case State::Ground:
      ground(byte);
      break;
    case State::Escape:
      escape(byte);
      break;
    case State::Csi:
      csi(byte);
      break;
    case State::Ss3:
      ss3(byte);
      break;
    case State::LinuxFunction:
      // The Linux console's F1 to F5 (ESC [ [ A to E): not keys of PYX.
      reset();
      if (!isFinal(byte)) ground(byte);
      break;
    case State::Utf8:
      utf8(byte);
      break;
    case State::Skip:
      // The rest of a sequence too long for any key is skipped to its end.
      if (isParameter(byte) || isIntermediate(byte)) break;
      reset();
      if (!isFinal(byte)) ground(byte);
      break;
  }
}

void KeyDecoder::push(std::string_view bytes, Time now) {
  for (const char ch : bytes) push(static_cast<std::uint8_t>(ch), now);
}

std::optional<KeyDecoder::Time> KeyDecoder::timeLeft(Time now) const {
  if (!pending()) return std::nullopt;
  return std::max(Time{0}, lastByte_ + kEscapeWait - now);
}

void KeyDecoder::expire(Time now) {
  if (pending() && now - lastByte_ >= kEscapeWait) resolveHeld();
}

void KeyDecoder::finish() {
  if (pending()) resolveHeld();
}

std::optional<Keystroke> KeyDecoder::next() {
  if (ready_.empty()) return std::nullopt;
  const Keystroke key = ready_.front();
  ready_.pop_front();
  return key;
}

void KeyDecoder::reset() {
  state_ = State::Ground;
  held_.clear();
  utf8Length_ = 0;
}

void KeyDecoder::ground(std::uint8_t byte) {
  if (byte == kEsc) {
    state_ = State::Escape;
    return;
  }
  if (byte >= 0x80) {
    utf8Length_ = utf8LengthOf(byte);
    if (utf8Length_ == 0) {
      emitMetaOrDrop(byte);
      return;
    }
    held_.assign(1, static_cast<char>(byte));
    state_ = State::Utf8;
    return;
  }
  switch (byte) {
    case 0:
      return;  // Ctrl-Space: no key of the PC keyboard
    case 10:
    case 13:
      emit(charKey(key::kEnter));
      return;
    case 127:
      emit(charKey(key::kBackspace));
      return;
    default:
      emit(charKey(byte));
  }
}

void KeyDecoder::escape(std::uint8_t byte) {
  if (byte == '[') {
    state_ = State::Csi;
    held_ = "[";
  } else if (byte == 'O') {
    state_ = State::Ss3;
    held_ = "O";
  } else if (isLetter(byte)) {
    reset();
    emit(extendedKey(*altScanCode(static_cast<char>(byte))));
  } else {
    // Esc, then a key that Alt does not combine with: both as typed.
    reset();
    emit(charKey(key::kEsc));
    ground(byte);
  }
}

void KeyDecoder::csi(std::uint8_t byte) {
  if (byte == '[' && held_ == "[") {
    state_ = State::LinuxFunction;
  } else if (isParameter(byte) || (isIntermediate(byte) && byte != '$')) {
    held_ += static_cast<char>(byte);
    if (held_.size() > kMaxSequence) {
      reset();
      state_ = State::Skip;
    }
  } else if (isFinal(byte) || byte == '$') {
    // '$' ends rxvt's shifted editing keys (ESC [ 3 $).
    held_ += static_cast<char>(byte);
    const std::string sequence = held_;
    reset();
    finishSequence(sequence);
  } else {
    reset();
    ground(byte);
  }
}

void KeyDecoder::ss3(std::uint8_t byte) {
  if (isParameter(byte)) {
    // Old xterms put the modifier here: ESC O 5 A.
    held_ += static_cast<char>(byte);
    if (held_.size() > kMaxSequence) {
      reset();
      state_ = State::Skip;
    }
  } else if (isFinal(byte)) {
    reset();
    finishSequence(std::string{'O', static_cast<char>(byte)});
  } else {
    reset();
    ground(byte);
  }
}

void KeyDecoder::finishSequence(std::string_view sequence) {
  std::string lookup;
  if (sequence.front() == 'O') {
    lookup = sequence;
  } else {
    const std::string_view parameters = sequence.substr(1, sequence.size() - 2);
    const char final = sequence.back();
    // Private parameters (?, >, <, =) mark terminal reports, never keys.
    if (parameters.find_first_of("<=>?") != std::string_view::npos) return;
    if (final == '~' || final == '^' || final == '$' || final == '@') {
      // rxvt marks Ctrl and Shift by the final byte, xterm by a second parameter.
      lookup = "[" + std::string(parameters.substr(0, parameters.find(';'))) + "~";
    } else {
      // A cursor key with a modifier ("1;5") is the key itself.
      const std::string_view first = parameters.substr(0, parameters.find(';'));
      if (!first.empty() && first != "1") return;
      lookup = std::string{'[', final};
    }
  }
  for (const auto& entry : kSequences) {
    if (entry.sequence == lookup) {
      emit(entry.key);
      return;
    }
  }
}

void KeyDecoder::utf8(std::uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    // Not a continuation: the lead byte was a character with the meta bit, or
    // broken UTF-8.
    const auto lead = static_cast<std::uint8_t>(held_.front());
    const bool alone = held_.size() == 1;
    reset();
    if (alone) emitMetaOrDrop(lead);
    ground(byte);
    return;
  }
  held_ += static_cast<char>(byte);
  if (held_.size() < utf8Length_) return;

  const auto lead = static_cast<std::uint8_t>(held_.front());
  char32_t ch = lead & (0x7Fu >> utf8Length_);
  for (std::size_t i = 1; i < held_.size(); ++i) {
    ch = (ch << 6) | (static_cast<std::uint8_t>(held_[i]) & 0x3Fu);
  }
  const std::size_t length = utf8Length_;
  reset();
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool overlong = ch < kSmallest[length];
  const bool surrogate = ch >= 0xD800 && ch <= 0xDFFF;
  if (overlong || surrogate || ch > 0x10FFFF) return;
  emitCharacter(ch);
}

void KeyDecoder::emitCharacter(char32_t ch) {
  const auto byte = cp437FromUnicode(ch);
  // Bytes below 32 and 127 show symbols on the PC screen but are control keys
  // as typed, and 224 marks an extended key; a character that only CP437's
  // symbols show is not taken as that key.
  if (!byte || *byte < 32 || *byte == 127 || *byte == 224) return;
  emit(charKey(*byte));
}

void KeyDecoder::emitMetaOrDrop(std::uint8_t byte) {
  const auto plain = static_cast<std::uint8_t>(byte & 0x7F);
  if (isLetter(plain)) emit(extendedKey(*altScanCode(static_cast<char>(plain))));
}

void KeyDecoder::resolveHeld() {
  const State state = state_;
  const std::string held = held_;
  reset();
  switch (state) {
    case State::Escape:
      emit(charKey(key::kEsc));
      break;
    case State::Ss3:
      // ESC O and nothing more is Alt with O.
      if (held == "O") emit(extendedKey(*altScanCode('o')));
      break;
    case State::Utf8:
      if (held.size() == 1) emitMetaOrDrop(static_cast<std::uint8_t>(held.front()));
      break;
    default:
      break;  // a sequence cut short is dropped
  }
}

}  // namespace pyx
