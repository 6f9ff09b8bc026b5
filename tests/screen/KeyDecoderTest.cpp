/*
 * Checks how bytes from a terminal become keys of a PC keyboard. Bytes are pushed with the time of
 * their arrival, expire() settles what has been held too long, and next() hands out the finished
 * keys one by one. Tables cover the sequences of several terminals along with plain, Alt and UTF-8
 * input. Their expected keys are written in key notation and read by parseKeys. Separate tests
 * step through the timing with times they set themselves, so no test really waits, and a last one
 * feeds random bytes.
 */
#include "screen/KeyDecoder.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "screen/KeyNotation.h"
#include "support/TerminalKeys.h"

namespace pyx {
namespace {

using Time = KeyDecoder::Time;

// Feeds the bytes at one moment, lets the Esc wait pass, and collects keys.
std::vector<Keystroke> decode(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.push(bytes, Time{1000});
  // A wait of exactly kEscapeWait is already over, so nothing may be held after this call, as the
  // check below demands.
  decoder.expire(Time{1000} + KeyDecoder::kEscapeWait);
  std::vector<Keystroke> keys;
  while (const auto key = decoder.next()) keys.push_back(*key);
  EXPECT_FALSE(decoder.pending());
  return keys;
}

// What the tests type in a pseudo-terminal decodes to the keys they meant.
TEST(TerminalKeys, DecodeToTheKeysWrittenInKeyNotation) {
  // The notation goes two ways: turned into terminal bytes and decoded again, and parsed directly.
  // Both must give the same keys, or tests that type through a pseudo-terminal would press other
  // keys than they name.
  for (const char* keys : {"abc<enter>", "<down><down><c-x>w", "<up><left><right><home><end>",
                           "<pgup><pgdn><ins><del>", "<a-v><a-s>x", "<255><c-q>", "\x84\xE1"}) {
    EXPECT_EQ(decode(testing::terminalBytes(keys)), parseKeys(keys)) << keys;
  }
}

// The name is made part of the test's name. It has to be unique only within one table, as the
// table's own prefix keeps Home or End apart from those of another terminal.
struct DecodeCase {
  const char* name;
  std::string bytes;
  const char* keys;  // in key notation
  friend void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }
};

class KeyDecoderTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoderTable, Decodes) {
  EXPECT_EQ(decode(GetParam().bytes), parseKeys(GetParam().keys)) << GetParam().name;
}

const std::string kEsc = "\x1b";

// Cursor keys come with [ or, in application mode, with O after the Esc. A modifier such as the 5
// in 1;5A is read and dropped, so Ctrl with an arrow is the plain arrow. The keypad letters count
// up from p for 0, which makes w, x and y the digits 7, 8 and 9.
INSTANTIATE_TEST_SUITE_P(
    Xterm, KeyDecoderTable,
    ::testing::Values(
        DecodeCase{"Up", kEsc + "[A", "<up>"}, DecodeCase{"Down", kEsc + "[B", "<down>"},
        DecodeCase{"Right", kEsc + "[C", "<right>"}, DecodeCase{"Left", kEsc + "[D", "<left>"},
        DecodeCase{"AppUp", kEsc + "OA", "<up>"}, DecodeCase{"AppLeft", kEsc + "OD", "<left>"},
        DecodeCase{"Home", kEsc + "[H", "<home>"}, DecodeCase{"End", kEsc + "[F", "<end>"},
        DecodeCase{"AppHome", kEsc + "OH", "<home>"}, DecodeCase{"AppEnd", kEsc + "OF", "<end>"},
        DecodeCase{"CtrlUp", kEsc + "[1;5A", "<up>"},
        DecodeCase{"ShiftEnd", kEsc + "[1;2F", "<end>"},
        DecodeCase{"CtrlDel", kEsc + "[3;5~", "<del>"},
        DecodeCase{"AltPgDn", kEsc + "[6;3~", "<pgdn>"},
        DecodeCase{"OldModifier", kEsc + "O5B", "<down>"},
        DecodeCase{"KeypadDigits", kEsc + "Ow" + kEsc + "Ox" + kEsc + "Oy", "789"},
        DecodeCase{"KeypadEnter", kEsc + "OM", "<enter>"}),
    [](const auto& param) { return std::string(param.param.name); });

// Here the number before the ~ picks the key. The Linux console's function keys have a second [
// followed by one more letter, and that letter must be swallowed with the sequence: otherwise F1
// would type an A before the x.
INSTANTIATE_TEST_SUITE_P(
    Vt220LinuxTmuxScreen, KeyDecoderTable,
    ::testing::Values(
        DecodeCase{"Home", kEsc + "[1~", "<home>"}, DecodeCase{"Insert", kEsc + "[2~", "<ins>"},
        DecodeCase{"Delete", kEsc + "[3~", "<del>"}, DecodeCase{"End", kEsc + "[4~", "<end>"},
        DecodeCase{"PgUp", kEsc + "[5~", "<pgup>"}, DecodeCase{"PgDn", kEsc + "[6~", "<pgdn>"},
        // The Linux console's F1 and F5 are no keys of PYX.
        DecodeCase{"LinuxF1", kEsc + "[[A" + "x", "x"}, DecodeCase{"LinuxF5", kEsc + "[[E", ""},
        DecodeCase{"FunctionKeyDropped", kEsc + "[15~" + kEsc + "OP", ""},
        DecodeCase{"AllTogether", kEsc + "[5~" + kEsc + "[A" + kEsc + "[6~q", "<pgup><up><pgdn>q"}),
    [](const auto& param) { return std::string(param.param.name); });

// Home and End are 7 and 8 here instead of 1 and 4. The modifier sits in the last byte, as ^ or $
// in place of ~, or as a small letter in place of a capital for the arrows.
INSTANTIATE_TEST_SUITE_P(Rxvt, KeyDecoderTable,
                         ::testing::Values(DecodeCase{"Home", kEsc + "[7~", "<home>"},
                                           DecodeCase{"End", kEsc + "[8~", "<end>"},
                                           DecodeCase{"CtrlHome", kEsc + "[7^", "<home>"},
                                           DecodeCase{"ShiftDel", kEsc + "[3$", "<del>"},
                                           DecodeCase{"ShiftUp", kEsc + "[a", "<up>"},
                                           DecodeCase{"CtrlDown", kEsc + "Ob", "<down>"}),
                         [](const auto& param) { return std::string(param.param.name); });

// A byte with the high bit may be a meta letter or a part of UTF-8. Alone, F6 is 76 + 80 in hex,
// so Alt-V; but E2 95 94 is U+2554, which is 201 in CP437. Malformed UTF-8 and characters without
// a CP437 key vanish, and the ASCII byte after them survives. A control byte inside a sequence
// drops the sequence but still counts as a key. Some literals are split because a hex escape would
// otherwise take the letter after it as another digit.
INSTANTIATE_TEST_SUITE_P(
    Characters, KeyDecoderTable,
    ::testing::Values(DecodeCase{"Printable", "Az 9~", "Az 9~"},
                      DecodeCase{"EnterIsCarriageReturn", "\r", "<enter>"},
                      DecodeCase{"LineFeedIsEnterToo", "\n", "<enter>"},
                      DecodeCase{"DeleteIsBackspace", "\x7f", "<bs>"},
                      DecodeCase{"CtrlHIsBackspace", "\b", "<bs>"},
                      DecodeCase{"Tab", "\t", "<tab>"},
                      DecodeCase{"CtrlLetters", "\x01\x11\x1a", "<c-a><c-q><c-z>"},
                      DecodeCase{"CtrlSpaceIgnored", std::string(1, '\0'), ""},
                      DecodeCase{"AltLetters",
                                 kEsc + "v" + kEsc + "f" + kEsc + "L" + kEsc + "z" + kEsc + "s",
                                 "<a-v><a-f><a-l><a-z><a-s>"},
                      DecodeCase{"AltShiftO", kEsc + "O", "<a-o>"},
                      DecodeCase{"MetaBit", "\xf6\xe6", "<a-v><a-f>"},
                      DecodeCase{"MetaBitBeforeAscii",
                                 "\xec"
                                 "a",
                                 "<a-l>a"},
                      DecodeCase{"EscThenDigit", kEsc + "1", "<esc>1"},
                      DecodeCase{"EscEsc", kEsc + kEsc, "<esc><esc>"},
                      DecodeCase{"EscEnter", kEsc + "\r", "<esc><enter>"},
                      DecodeCase{"Utf8BoxCharacters", "\xe2\x95\x94\xe2\x95\x90", "<201><205>"},
                      DecodeCase{"Utf8Latin", "\xc3\xa9\xc3\x84", "<130><142>"},
                      DecodeCase{"Utf8NotInCp437",
                                 "\xe2\x82\xac"
                                 "x",
                                 "x"},
                      DecodeCase{"Utf8Emoji",
                                 "\xf0\x9f\x98\x80"
                                 "y",
                                 "y"},
                      // Symbols that CP437 shows in the control range, and alpha whose byte
                      // marks extended keys, are not taken as keys.
                      DecodeCase{"SmileyIsNoCtrlKey", "\xe2\x98\xba", ""},
                      DecodeCase{"AlphaIsNoExtendedMark", "\xce\xb1", ""},
                      DecodeCase{"Overlong",
                                 "\xc0\xaf\xe0\x80\xaf"
                                 "a",
                                 "a"},
                      DecodeCase{"Surrogate",
                                 "\xed\xa0\x80"
                                 "b",
                                 "b"},
                      DecodeCase{"StrayContinuation",
                                 "\x80\xbf"
                                 "c",
                                 "c"},
                      DecodeCase{"CutShortByAscii",
                                 "\xe2\x95"
                                 "d",
                                 "d"},
                      DecodeCase{"TerminalReportDropped", kEsc + "[?1;2c" + kEsc + "[>0;10;1c", ""},
                      DecodeCase{"UnknownFinalDropped", kEsc + "[5Z" + "k", "k"},
                      DecodeCase{"BrokenByControl", kEsc + "[1\r", "<enter>"},
                      DecodeCase{"TooLong", kEsc + "[" + std::string(40, '1') + "~", ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(KeyDecoder, LoneEscWaitsThenIsEsc) {
  KeyDecoder decoder;
  decoder.push(27, Time{100});
  EXPECT_TRUE(decoder.pending());
  EXPECT_EQ(decoder.next(), std::nullopt);
  // The Esc came at 100 and the wait is 50, so at 120 there are 30 left. At 149 it is still held,
  // and at 150 it is released.
  EXPECT_EQ(decoder.timeLeft(Time{120}), Time{30});
  decoder.expire(Time{149});
  EXPECT_EQ(decoder.next(), std::nullopt);  // not yet
  decoder.expire(Time{150});
  EXPECT_EQ(decoder.next(), charKey(27));
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(decoder.timeLeft(Time{150}), std::nullopt);
}

TEST(KeyDecoder, SequenceArrivingInPiecesWithinTheWait) {
  KeyDecoder decoder;
  decoder.push(27, Time{0});
  decoder.expire(Time{20});
  // Each byte starts the wait anew: the [ at 30 moves the end from 50 to 80, so the expire at 60
  // leaves the sequence whole and B at 70 completes it.
  decoder.push('[', Time{30});
  decoder.expire(Time{60});  // 30 ms after the last byte: keep waiting
  decoder.push('B', Time{70});
  EXPECT_EQ(decoder.next(), extendedKey(scan::kDown));
  EXPECT_EQ(decoder.next(), std::nullopt);
}

TEST(KeyDecoder, EscFollowedLateByALetterIsTwoKeys) {
  KeyDecoder decoder;
  decoder.push(27, Time{0});
  // The expire comes before the next byte and settles the Esc, as 60 is past the wait of 50.
  // Pushed without it, the v would join the Esc as Alt-V.
  decoder.expire(Time{60});
  decoder.push('v', Time{61});
  EXPECT_EQ(decoder.next(), charKey(27));
  EXPECT_EQ(decoder.next(), charKey('v'));
}

TEST(KeyDecoder, FinishResolvesWhatIsHeld) {
  KeyDecoder decoder;
  decoder.push(27, Time{0});
  // At the end of the input no byte can follow, so a held Esc becomes a key without any wait. The
  // unfinished sequence below has no such meaning and is dropped whole. The decoder accepts bytes
  // again after finish().
  decoder.finish();
  EXPECT_EQ(decoder.next(), charKey(27));
  decoder.push("\x1b[1;", Time{0});
  decoder.finish();
  EXPECT_EQ(decoder.next(), std::nullopt);
  EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoder, LoneMetaLetterAfterTheWait) {
  KeyDecoder decoder;
  // E1 is 61 + 80 in hex, the letter a with its high bit set. As it could also begin a three-byte
  // character, it is held until the wait is over, and then gives scan code 30, that of the A key.
  decoder.push(0xE1, Time{0});  // meta-a, which is also a UTF-8 lead byte
  EXPECT_TRUE(decoder.pending());
  decoder.expire(Time{50});
  EXPECT_EQ(decoder.next(), extendedKey(30));
}

// Whatever the bytes and their timing, the decoder ends in a resolved state,
// never yields more keys than bytes, and every key is one the PC keyboard has.
TEST(KeyDecoder, RandomBytesGiveOnlyValidKeys) {
  // The extended keys that may come out: these ten and the Alt form of each of the 26 letters. A
  // new extended key in the decoder has to be added here as well.
  std::set<std::uint8_t> scanCodes = {scan::kHome,  scan::kUp,  scan::kPgUp, scan::kLeft,
                                      scan::kRight, scan::kEnd, scan::kDown, scan::kPgDn,
                                      scan::kIns,   scan::kDel};
  for (char letter = 'a'; letter <= 'z'; ++letter) scanCodes.insert(*altScanCode(letter));

  // A fixed seed makes a failing run repeatable.
  std::mt19937 random(20261221);
  // Bytes drawn mostly from the ones that build sequences, so that the
  // sequence states are reached often.
  const std::string interesting = "\x1b[O~;1234567890ABCDHFabcdpqMw$^@?\r\n\x7f\xc3\xe2\x95\xa9";
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<std::size_t> pick(0, interesting.size() - 1);
  // The gaps reach from 0 to 80 around the wait of 50, so held bytes are sometimes joined by the
  // next one and sometimes settled alone.
  std::uniform_int_distribution<int> gap(0, 80);
  std::uniform_int_distribution<int> coin(0, 1);

  for (int round = 0; round < 2000; ++round) {
    // A new decoder for each round, with its own clock and counts, keeps a state left by one round
    // from hiding or causing a failure in the next.
    KeyDecoder decoder;
    Time now{0};
    std::size_t bytes = 0;
    std::size_t keys = 0;
    for (int i = 0; i < 64; ++i) {
      const auto byte = coin(random) ? static_cast<std::uint8_t>(anyByte(random))
                                     : static_cast<std::uint8_t>(interesting[pick(random)]);
      now += Time{gap(random)};
      // Time is settled before the new byte goes in, or a byte that arrives late would still be
      // joined to an old Esc.
      decoder.expire(now);
      decoder.push(byte, now);
      ++bytes;
      if (decoder.pending()) {
        // The dereference relies on timeLeft() having a value whenever something is pending. More
        // than the full wait can never be left, since the last byte came at this very moment.
        ASSERT_LE(*decoder.timeLeft(now), KeyDecoder::kEscapeWait);
      }
      while (const auto key = decoder.next()) {
        ++keys;
        // A key is either extended, with character 0 and a known scan code, or a character with
        // scan code 0. The character 224 is ruled out because that byte marks extended keys.
        if (key->charCode == 0) {
          EXPECT_TRUE(scanCodes.contains(key->scanCode)) << int{key->scanCode};
        } else {
          EXPECT_EQ(key->scanCode, 0);
          EXPECT_NE(key->charCode, 224);
        }
      }
    }
    // The last byte came at the present time, so one full wait from here is enough to settle
    // whatever is still held.
    decoder.expire(now + KeyDecoder::kEscapeWait);
    EXPECT_FALSE(decoder.pending());
    while (decoder.next()) ++keys;
    EXPECT_LE(keys, bytes + 1);
  }
}

}  // namespace
}  // namespace pyx
