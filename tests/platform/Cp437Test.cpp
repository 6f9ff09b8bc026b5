/*
 * Checks the code page 437 glyph table, its inverse, the UTF-8 encoder and the conversion of whole
 * file names. Fixed pairs pin chosen glyphs, and loops over the bytes 1 to 255 then check that
 * going to Unicode or UTF-8 and back gives the same byte. The last test covers host names with no
 * CP437 form, which come back unchanged.
 */
#include "platform/Cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace pyx {
namespace {

TEST(Cp437, GlyphsOfKnownBytes) {
  struct Case {
    std::uint8_t byte;
    char32_t glyph;
  };
  const std::vector<Case> cases = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x1F, U'\u25BC'}, {0x20, U' '},      {0x41, U'A'},
      {0x7E, U'~'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x81, U'\u00FC'}, {0x9A, U'\u00DC'},
      {0xB0, U'\u2591'}, {0xC9, U'\u2554'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xE3, U'\u03C0'},
      {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (const auto& c : cases) {
    // The cast makes the trace print a number; a uint8_t would be streamed as a raw character.
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(cp437Glyph(c.byte), c.glyph);
  }
}

TEST(Cp437, EveryByteFromOneUpShowsItsOwnCharacter) {
  std::set<char32_t> seen;
  // Byte 0 is left out because it shows a space, as 0x20 does, so its glyph would repeat. The
  // inverse has to settle on one of the two, and the last check below pins 0x20.
  for (int byte = 1; byte < 256; ++byte) {
    const char32_t glyph = cp437Glyph(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(seen.insert(glyph).second) << "byte " << byte << " repeats a glyph";
    EXPECT_EQ(cp437FromUnicode(glyph), static_cast<std::uint8_t>(byte)) << "byte " << byte;
  }
  EXPECT_EQ(cp437FromUnicode(U'\u20AC'), std::nullopt);  // the euro sign is not in CP437
  EXPECT_EQ(cp437FromUnicode(U' '), 0x20);
}

TEST(Cp437, AppendUtf8EncodesEveryLength) {
  struct Case {
    char32_t ch;
    std::string utf8;
  };
  // One case for each UTF-8 length from one to four bytes. U+00FC, for example, splits into 00011
  // and 111100, giving 0xC3 and 0xBC.
  const std::vector<Case> cases = {{U'A', "A"},
                                   {U'\u00FC', "\xc3\xbc"},
                                   {U'\u2591', "\xe2\x96\x91"},
                                   {U'\U0001F600', "\xf0\x9f\x98\x80"}};
  for (const auto& c : cases) {
    std::string out;
    appendUtf8(out, c.ch);
    EXPECT_EQ(out, c.utf8);
  }
}

TEST(Cp437, NamesTurnIntoUtf8AndBack) {
  struct Case {
    std::string cp437;
    std::string utf8;
  };
  // Literals such as "\x81" "BER" are split because a hex escape takes every hex digit that
  // follows, so B and E would become part of the number.
  const std::vector<Case> cases = {
      {"README.TXT", "README.TXT"},
      {"\x81"
       "BER.ZIP",
       "\xc3\xbc"
       "BER.ZIP"},
      {"\x8e\x99\x9a", "\xc3\x84\xc3\x96\xc3\x9c"},
      {"\xff", "\xc2\xa0"},
      {"\x7f\x01", "\x7f\x01"},  // below 128 a byte is itself on the host too
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp437NameToUtf8(c.cp437), c.utf8);
    EXPECT_EQ(utf8NameToCp437(c.utf8), c.cp437);
  }
}

TEST(Cp437, EverySingleByteNameRoundTrips) {
  for (int byte = 1; byte < 256; ++byte) {
    const std::string name = std::string("N") + static_cast<char>(byte) + ".ZIP";
    EXPECT_EQ(utf8NameToCp437(cp437NameToUtf8(name)), name) << "byte " << byte;
  }
}

TEST(Cp437, HostNamesCp437CannotHoldAreTakenByteForByte) {
  // Conversion is all or nothing: in the last name the valid \xc3\xbc is not turned into \x81,
  // because the euro sign after it has no CP437 byte. A half-converted name could not be traced
  // back to the host file.
  const std::vector<std::string> names = {
      "\xff\xfe",                   // not UTF-8
      "\xc3",                       // cut short
      "\xc0\xaf",                   // overlong '/'
      "\xed\xa0\x80",               // a surrogate
      "\xe6\x97\xa5.TXT",           // a character CP437 lacks
      "\xe2\x98\xba.TXT",           // the smiley, which CP437 shows with byte 01
      "A\xc3\xbc\xe2\x82\xac.ZIP",  // one good character does not save the rest
  };
  for (const auto& name : names) EXPECT_EQ(utf8NameToCp437(name), name);
}

}  // namespace
}  // namespace pyx
