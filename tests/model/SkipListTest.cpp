/*
 * Checks which lines of PYX-SKIP.LST become prefixes and which texts those prefixes then drop. A
 * test puts bytes into a temporary directory, has the list load them through a platform object,
 * and compares either the whole row of prefixes or single answers of acceptLine(). The row is
 * expected to hold ten entries, with placeholders standing in for the lines a file does not give,
 * so expected values are built as "given lines plus the remaining placeholders". Two parameterized
 * suites carry the tables, one for loading and one for matching.
 */
#include "model/SkipList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "platform/LinuxPlatform.h"
#include "support/CountedReads.h"
#include "support/Quoted.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using fixture::TempDir;

class SkipListTest : public ::testing::Test {
 protected:
  // With no drive letter mapped, load() has to find the directory from the text that dirText()
  // gives, not through a drive.
  SkipListTest() : platform_(DriveMap{}) {}

  // Loads the list from the program directory, after writing the file's bytes
  // there when given.
  SkipList loadFrom(const std::optional<std::string>& fileBytes) {
    // Without bytes nothing is written or removed, so whatever a test has already put into dir_ is
    // what gets loaded. The tests for a directory of that name and for a lower-case file name rely
    // on this.
    if (fileBytes) fixture::writeBytes(dir_.path() / "PYX-SKIP.LST", *fileBytes);
    SkipList list;
    list.load(platform_, dir_.dirText());
    return list;
  }

  // gtest builds a new fixture object for each test, so no test sees another's list file, while
  // repeated loads inside one test share the directory.
  TempDir dir_;
  LinuxPlatform platform_;
};

// The count is ten less the lines the file gives: a file of three lines is compared with those
// three and placeholders(7).
std::vector<std::string> placeholders(std::size_t count) {
  return std::vector<std::string>(count, std::string(SkipList::kPlaceholder));
}

// The strings are copied out, so the result can still be compared when the list was a temporary,
// as in prefixesOf(loadFrom(...)).
std::vector<std::string> prefixesOf(const SkipList& list) {
  return {list.prefixes().begin(), list.prefixes().end()};
}

// Only the first ten lines count, each as far as its first 12 characters:
// the rest of a file of any size is never read, and a line of any length is
// never held.
TEST_F(SkipListTest, OnlyTheFirstTenLinesAreReadAndNoLineIsHeldWhole) {
  // The first line alone is 1 MiB long, so the reader has to get past all of it to reach P1, yet
  // may keep just its first 12 characters.
  std::string bytes = std::string(1 << 20, 'A') + "\r\n";
  for (int i = 1; i < 10; ++i) bytes += "P" + std::to_string(i) + "\n";
  // These 8 MiB follow the line end of the tenth line, so a reader that stops where it should
  // leaves almost all of them unread.
  bytes += std::string(std::size_t{8} << 20, 'Z');
  fixture::writeBytes(dir_.path() / "PYX-SKIP.LST", bytes);
  testing::CountedReads platform{DriveMap{}};
  SkipList list;
  list.load(platform, dir_.dirText());
  std::vector<std::string> expected{std::string(12, 'A')};
  for (int i = 1; i < 10; ++i) expected.push_back("P" + std::to_string(i));
  EXPECT_EQ(prefixesOf(list), expected);
  // The ten lines take 1,048,605 bytes: 1,048,578 for the first with its line end and 27 for P1 to
  // P9. The 65,536 on top of 1 MiB leave room for reading ahead in blocks, but not for the 8 MiB
  // tail.
  EXPECT_LT(platform.bytesRead, (std::size_t{1} << 20) + 65536) << "read past the tenth line";
  // A small total would not show that the long line is taken in pieces; the bound on a single
  // request does.
  EXPECT_LE(platform.mostAskedFor, 4096u);
}

TEST_F(SkipListTest, WithoutTheFileOnlyThePlaceholdersAreInForce) {
  const SkipList list = loadFrom(std::nullopt);
  EXPECT_EQ(prefixesOf(list), placeholders(10));
  // Twelve characters equal to the placeholder are dropped, and so is a longer lower-case text
  // that begins with them. The eleven characters tried next are shorter than the prefix and stay.
  EXPECT_FALSE(list.acceptLine("ACBDEFGHIJKL"));
  EXPECT_FALSE(list.acceptLine("acbdefghijklmnop.zip  a file"));
  EXPECT_TRUE(list.acceptLine("ACBDEFGHIJK"));
  EXPECT_TRUE(list.acceptLine(""));
  EXPECT_TRUE(list.acceptLine("FILES.BBS"));
  // A list never loaded holds the same.
  EXPECT_EQ(prefixesOf(SkipList{}), placeholders(10));
}

struct LoadCase {
  const char* name;
  std::string file;
  std::vector<std::string> prefixes;
  // gtest finds this by argument-dependent lookup and prints the case's name instead of dumping
  // its strings, some of which are long or binary.
  friend void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }
};

class SkipListLoadTest : public SkipListTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SkipListLoadTest, TakesTheFirstTwelveCharactersOfTheFirstTenLines) {
  EXPECT_EQ(prefixesOf(loadFrom(GetParam().file)), GetParam().prefixes);
}

// The first vector is taken by value, so it can be extended and returned without changing the
// caller's.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An empty line uses up one of the ten places, so two of them and X leave seven placeholders.
// After a line that was cut, the next prefix starts behind the line end, not at the thirteenth
// character. The binary case passes its length because the text starts with a zero byte; its 10
// bytes stop right after "ok", so that line has no end either. The names become test names and
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, SkipListLoadTest,
    ::testing::Values(
        LoadCase{"Empty", "", placeholders(10)},
        LoadCase{"ThreeLines", "FILES.\r\n-\r\nDESCRIPT\r\n",
                 concat({"FILES.", "-", "DESCRIPT"}, placeholders(7))},
        LoadCase{"LastLineWithoutLineEnd", "ONE\r\nTWO", concat({"ONE", "TWO"}, placeholders(8))},
        LoadCase{"LineFeedsAlone", "ONE\nTWO\n", concat({"ONE", "TWO"}, placeholders(8))},
        LoadCase{"LongLineCut", std::string(300, 'W') + "\r\nNEXT\r\n",
                 concat({std::string(12, 'W'), "NEXT"}, placeholders(8))},
        LoadCase{"EmptyLines", "\r\n\r\nX\r\n", concat({"", "", "X"}, placeholders(7))},
        LoadCase{"ElevenLinesAndMore",
                 fixture::crlfLines({"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10",
                                     "L11", "L12"}),
                 {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10"}},
        LoadCase{"BinaryBytesKept", std::string("\x00\xFFZ\x84\t \r\nok\r\n", 10),
                 concat({std::string("\x00\xFFZ\x84\t ", 6), "ok"}, placeholders(8))},
        LoadCase{"CtrlZEndsTheFile", "ONE\r\n\x1ATWO\r\n", concat({"ONE"}, placeholders(9))},
        LoadCase{"LowerCaseKeptAsWritten", "files.\r\n", concat({"files."}, placeholders(9))}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct MatchCase {
  // As a C string the text ends at its first zero byte, so a case with one inside would need
  // another type.
  const char* text;
  bool accepted;
  friend void PrintTo(const MatchCase& c, std::ostream* out) {
    *out << testing::quoted(c.text) << (c.accepted ? " kept" : " dropped");
  }
};

class SkipListMatchTest : public SkipListTest, public ::testing::WithParamInterface<MatchCase> {};

// One list with every kind of prefix; the placeholders fill the rest.
TEST_P(SkipListMatchTest, DropsTextsThatBeginWithAPrefixAfterUpperCasing) {
  // Seven lines are given, so three placeholders remain. The empty line must match nothing, or
  // every text would be dropped, and the sixteen letters are held as ABCDEFGHIJKL.
  const SkipList list = loadFrom(fixture::crlfLines(
      {"FILES.", "-", "", "lower", "ABCDEFGHIJKLMNOP", std::string("\x8E", 1), "\x84X"}));
  EXPECT_EQ(list.acceptLine(GetParam().text), GetParam().accepted) << GetParam().text;
}

// The text is upper-cased before the comparison, the prefix is not: "\x84x.zip" becomes
// "\x84X.ZIP" and meets the prefix "\x84X", while "lower" becomes "LOWER" and misses the prefix
// "lower". Only ASCII letters change, so "\x84yz" does not turn into a text that begins with
// "\x8E".
INSTANTIATE_TEST_SUITE_P(
    Texts, SkipListMatchTest,
    ::testing::Values(MatchCase{"FILES.BBS", false}, MatchCase{"files.bak", false},
                      MatchCase{"Files.Pyx  the scratch file", false},
                      MatchCase{"FILES", true},                // shorter than the prefix
                      MatchCase{"XFILES.BBS", true},           // not at the start
                      MatchCase{"------------------", false},  // the hyphen prefix
                      MatchCase{" -- indented", true},
                      MatchCase{"lower", true},  // a lower-case prefix never matches
                      MatchCase{"LOWER.ZIP", true},
                      MatchCase{"ABCDEFGHIJKL", false},  // prefix cut to 12 matches more
                      MatchCase{"abcdefghijklXYZ", false}, MatchCase{"ABCDEFGHIJK", true},
                      MatchCase{"\x84yz", true},     // upper-casing leaves CP437 letters alone
                      MatchCase{"\x8E.ZIP", false},  // so only the byte itself matches
                      MatchCase{"\x84X.ZIP", false}, MatchCase{"\x84x.zip", false},
                      MatchCase{"ACBDEFGHIJKL.ZIP", false},  // placeholders fill the rest
                      MatchCase{"", true}, MatchCase{"README.TXT", true}),
    [](const auto& caseInfo) { return "Case" + std::to_string(caseInfo.index); });

TEST_F(SkipListTest, LoadingAgainStartsFromThePlaceholders) {
  SkipList list;
  fixture::writeSkipList(dir_.path(), {"ONE", "TWO"});
  list.load(platform_, dir_.dirText());
  // Shows that the first load took effect; without it the checks after the second load would pass
  // even if nothing had ever been read.
  EXPECT_FALSE(list.acceptLine("ONE.ZIP"));
  fs::remove(dir_.path() / "PYX-SKIP.LST");
  list.load(platform_, dir_.dirText());
  EXPECT_EQ(prefixesOf(list), placeholders(10));
  EXPECT_TRUE(list.acceptLine("ONE.ZIP"));
}

TEST_F(SkipListTest, OnlyAnOrdinaryFileInTheProgramDirectoryCounts) {
  // A directory of that name is no skip list.
  fs::create_directories(dir_.path() / "PYX-SKIP.LST");
  EXPECT_EQ(prefixesOf(loadFrom(std::nullopt)), placeholders(10));

  // A skip list elsewhere (here: a sub-directory) is not looked at.
  const TempDir other;
  fixture::writeSkipList(other.path() / "sub", {"ONE"});
  SkipList list;
  // The directory handed to load() is the parent of the one that holds the list.
  list.load(platform_, other.dirText());
  EXPECT_EQ(prefixesOf(list), placeholders(10));
}

TEST_F(SkipListTest, FileNameIsFoundInAnyCase) {
  fixture::writeBytes(dir_.path() / "pyx-skip.lst", "ONE\r\n");
  EXPECT_EQ(prefixesOf(loadFrom(std::nullopt)), concat({"ONE"}, placeholders(9)));
}

}  // namespace
}  // namespace pyx
