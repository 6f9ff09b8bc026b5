/*
 * Checks the text helpers against tables of inputs and results. Each row of the first table holds
 * a label, a call and the text it must give; one parameterized test makes the call and compares.
 * Searching from the end of a text has a table of its own, because it yields a number and its rows
 * hold the arguments instead of a call. A new case is one more row, with no new test body.
 */
#include "text/Strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pyx {
namespace {

struct StringCase {
  const char* what;
  // Wrapped in a function so that the call happens inside the running test and not while the table
  // is being built; this also lets helpers with different parameters share one table.
  std::function<std::string()> compute;
  // Results that contain a NUL need the s suffix in the table: a std::string made from a plain
  // literal would end at the first NUL, so "\0x\r" would become empty.
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StringCase. It shows the label where the parameter would otherwise be printed as raw bytes.
void PrintTo(const StringCase& c, std::ostream* os) { *os << c.what; }

class StringUtilities : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringUtilities, GiveTheExpectedText) {
  EXPECT_EQ(GetParam().compute(), GetParam().expected) << GetParam().what;
}

using namespace std::string_literals;

// KiloText takes kilobytes, pads only the K form, to four digits, and drops remainders: 1536 /
// 1024 gives 1M. From 10000M on it changes to G, so 80526336 K is 78639M and then 76G. CopyFromEnd
// counts its index from the last character, 1 being that character, and the piece ends there:
// index 2, count 3 of ABCDEFG is DEF. shortenMiddle spends three characters on the gap: width 16
// leaves 13, shared as 6 and 7, or as 3 and 10 when an end of 10 is asked for; width 8 leaves 5,
// so that end shrinks to 4.
INSTANTIATE_TEST_SUITE_P(
    AllOperations, StringUtilities,
    ::testing::Values(
        StringCase{"IntToStr pads to width", [] { return IntToStr(7, 3); }, "  7"},
        StringCase{"IntToStr never cuts", [] { return IntToStr(12345, 3); }, "12345"},
        StringCase{"IntToStr negative", [] { return IntToStr(-5, 0); }, "-5"},
        StringCase{"IntToStr zero", [] { return IntToStr(0, 0); }, "0"},
        StringCase{"IntToStr negative padded", [] { return IntToStr(-5, 4); }, "  -5"},
        StringCase{"IntToStr beyond 32 bits", [] { return IntToStr(5'000'000'000, 3); },
                   "5000000000"},
        StringCase{"KiloText small", [] { return KiloText(5); }, "   5K"},
        StringCase{"KiloText 1023", [] { return KiloText(1023); }, "1023K"},
        StringCase{"KiloText 1024", [] { return KiloText(1024); }, "1M"},
        StringCase{"KiloText 1536", [] { return KiloText(1536); }, "1M"},
        StringCase{"KiloText 2047", [] { return KiloText(2047); }, "1M"},
        StringCase{"KiloText 2048", [] { return KiloText(2048); }, "2M"},
        StringCase{"KiloText negative takes the K branch", [] { return KiloText(-3); }, "  -3K"},
        StringCase{"KiloText 9999M", [] { return KiloText(9999LL * 1024 + 1023); }, "9999M"},
        StringCase{"KiloText 10000M is in G", [] { return KiloText(10'000LL * 1024); }, "9G"},
        StringCase{"KiloText 77 GB free", [] { return KiloText(80'526'336); }, "76G"},
        StringCase{"KiloText of a 4 TiB disk", [] { return KiloText(4LL << 30); }, "4096G"},
        StringCase{"Trim both ends", [] { return Trim(" \t a b \t "); }, "a b"},
        StringCase{"Trim only blanks and tabs", [] { return Trim(" \t\t "); }, ""},
        StringCase{"Trim keeps NUL and controls", [] { return Trim("\0x\r"s); }, "\0x\r"s},
        StringCase{"Trim empty", [] { return Trim(""); }, ""},
        StringCase{"UpperCase ASCII only", [] { return UpperCase("abz\x84{"); }, "ABZ\x84{"},
        StringCase{"LowerCase ASCII only", [] { return LowerCase("ABZ\x8E@["); }, "abz\x8E@["},
        StringCase{"LowerChar letter", [] { return std::string(1, LowerChar('Q')); }, "q"},
        StringCase{"LowerChar other", [] { return std::string(1, LowerChar('\x80')); }, "\x80"},
        StringCase{"CapitalizeFirst", [] { return CapitalizeFirst("hELLO wORLD"); }, "Hello world"},
        StringCase{"CapitalizeFirst digit first", [] { return CapitalizeFirst("1ABC"); }, "1abc"},
        StringCase{"CapitalizeFirst empty", [] { return CapitalizeFirst(""); }, ""},
        StringCase{"ReverseText", [] { return ReverseText("ABC"); }, "CBA"},
        StringCase{"CopyFromEnd last three", [] { return CopyFromEnd("ABCDEFG", 1, 3); }, "EFG"},
        StringCase{"CopyFromEnd one in", [] { return CopyFromEnd("ABCDEFG", 2, 3); }, "DEF"},
        StringCase{"CopyFromEnd count past start", [] { return CopyFromEnd("AB", 1, 5); }, "AB"},
        StringCase{"CopyFromEnd index 0", [] { return CopyFromEnd("AB", 0, 1); }, ""},
        StringCase{"CopyFromEnd count 0", [] { return CopyFromEnd("AB", 1, 0); }, ""},
        StringCase{"CopyFromEnd index beyond", [] { return CopyFromEnd("AB", 3, 1); }, ""},
        StringCase{"CharsToString skips NULs", [] { return CharsToString("A\0B\0", 4); }, "AB"},
        StringCase{"CharsToString NUL in the middle",
                   [] { return CharsToString("C:\\\0\0FILES\\", 11); }, "C:\\FILES\\"},
        StringCase{"CharsToString stops at n", [] { return CharsToString("ABCD", 2); }, "AB"},
        StringCase{"Clip keeps the first characters", [] { return clip("ABCDEF", 4); }, "ABCD"},
        StringCase{"Clip short text unchanged", [] { return clip("AB", 4); }, "AB"},
        StringCase{"shortenMiddle keeps a text that fits",
                   [] { return shortenMiddle("/srv/bbs/FILES.PYX", 18); }, "/srv/bbs/FILES.PYX"},
        StringCase{"shortenMiddle keeps both ends, the end the longer",
                   [] { return shortenMiddle("/srv/bbs/files/FILES.PYX", 16); },
                   "/srv/b...LES.PYX"},
        StringCase{"shortenMiddle keeps the end asked for while the start has a character",
                   [] { return shortenMiddle("/srv/bbs/files/FILES.PYX", 16, 10); },
                   "/sr.../FILES.PYX"},
        StringCase{"shortenMiddle gives the end all but one character at most",
                   [] { return shortenMiddle("/srv/bbs/files/FILES.PYX", 8, 10); }, "/....PYX"},
        StringCase{"shortenMiddle at the smallest width with a gap",
                   [] { return shortenMiddle("ABCDEFG", 5); }, "A...G"},
        StringCase{"shortenMiddle narrower than a gap keeps the start",
                   [] { return shortenMiddle("ABCDEFG", 4); }, "ABCD"},
        StringCase{"shortenMiddle to nothing", [] { return shortenMiddle("ABC", 0); }, ""}));

struct PositionCase {
  const char* sub;
  const char* text;
  // Counted from 1 at the last character of the text; 0 stands for no occurrence.
  std::size_t expected;
  // Defined as a friend inside the struct, it is still found by argument-dependent lookup when
  // GoogleTest prints a parameter.
  friend void PrintTo(const PositionCase& c, std::ostream* out) {
    *out << '"' << c.sub << "\" in \"" << c.text << "\" at " << c.expected;
  }
};

// A fixture is tied to one parameter type, so these cases cannot join StringUtilities.
class PosFromEndCases : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PosFromEndCases, CountsFromTheEnd) {
  EXPECT_EQ(PosFromEnd(GetParam().sub, GetParam().text), GetParam().expected)
      << GetParam().sub << " in " << GetParam().text;
}

// The position is that of the last character of the match, not of its first: in ABXAB the XA ends
// at the second character from the end, which gives 2. With several matches the last one counts,
// so AB gives 1 and not 4. An empty sub, or one longer than the text, gives 0.
INSTANTIATE_TEST_SUITE_P(
    Occurrences, PosFromEndCases,
    ::testing::Values(PositionCase{".", "FILE.ZIP", 4}, PositionCase{"\\", "C:\\FILES\\", 1},
                      PositionCase{".", "README", 0}, PositionCase{"AB", "ABXAB", 1},
                      PositionCase{"XA", "ABXAB", 2}, PositionCase{"", "ABC", 0},
                      PositionCase{"ABCD", "ABC", 0}));

}  // namespace
}  // namespace pyx
