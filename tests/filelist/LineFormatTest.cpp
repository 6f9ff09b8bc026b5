/*
 * Checks both directions of the list format: which bytes can begin a file name, how a line is
 * judged to be text or split into name and description, and how an entry becomes a line again.
 * Reading and writing run from tables of cases. A line is classified first, because its name and
 * description are asked for only when it is not text. Writing is checked as a returned string and
 * as bytes put into a larger block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filelist/FilesBbsLine.h"
#include "filelist/ValidNameChars.h"
#include "support/Quoted.h"

namespace pyx {
namespace {

TEST(ValidNameChars, HoldsExactlyTheListedCharacters) {
  // The ranges as the list format gives them, written out independently of
  // the table under test.
  const std::vector<std::pair<int, int>> ranges = {
      {'0', '9'},   {'A', 'Z'},   {0x21, 0x21}, {0x23, 0x29}, {0x2D, 0x2D}, {0x40, 0x40},
      {0x5E, 0x60}, {0x7B, 0x7B}, {0x7D, 0x7F}, {0x80, 0x80}, {0x8E, 0x90}, {0x92, 0x92},
      {0x99, 0x9A}, {0x9B, 0x9F}, {0xA5, 0xE4}, {0xE6, 0xFD}};
  std::vector<bool> expected(256, false);
  for (const auto& [first, last] : ranges) {
    for (int c = first; c <= last; ++c) expected[static_cast<std::size_t>(c)] = true;
  }
  std::size_t members = 0;
  for (int c = 0; c < 256; ++c) {
    const bool in = ValidNameChars.contains(static_cast<char>(c));
    EXPECT_EQ(in, expected[static_cast<std::size_t>(c)]) << "byte " << c;
    members += in ? 1 : 0;
  }
  // The listed ranges do not overlap, so their lengths add up to the count: 10 digits, 26 letters
  // and 117 others give 153. A changed range needs both counts changed too.
  EXPECT_EQ(members, 153u);
  EXPECT_EQ(ValidNameChars.count(), 153u);
}

TEST(ValidNameChars, LeavesOutWhatCannotBeginAName) {
  static constexpr char kNotInSet[] = "az.*?/\\\t \"+,:;<=>[]|\xE5\xFE\xFF\x81\x91\x00";
  // The explicit length keeps the NUL written at the end of the literal as a tested byte;
  // subtracting one drops only the terminator the compiler adds.
  for (const char c : std::string(kNotInSet, sizeof kNotInSet - 1)) {
    EXPECT_FALSE(ValidNameChars.contains(c)) << "byte " << int(static_cast<unsigned char>(c));
  }
}

// One line and what reading it must give. For a text line the name and description stay empty and
// are not compared. A failure prints at most 40 characters of the line, so the 300-character case
// stays readable.
struct LineCase {
  std::string line;
  bool text;
  std::string name;
  std::string description;
  friend void PrintTo(const LineCase& c, std::ostream* out) {
    *out << testing::quoted(c.line.substr(0, 40));
    if (c.line.size() > 40) *out << " (" << c.line.size() << " characters)";
    if (c.text) {
      *out << " is a text line";
    } else {
      *out << " names " << testing::quoted(c.name);
    }
  }
};

class LineReading : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineReading, ClassifiesAndSplits) {
  const LineCase& c = GetParam();
  EXPECT_EQ(isTextLine(c.line), c.text);
  if (c.text) {
    EXPECT_EQ(textLineText(c.line), c.line.substr(0, 144));
  } else {
    EXPECT_EQ(fileLineName(c.line), c.name);
    EXPECT_EQ(fileLineDescription(c.line), c.description);
  }
}

// A name ends at the first blank or after 12 characters, and a tab does not end it.
// "FOO.ZIP\tdescription" has 7 characters, the tab and DESC in its name, and no blank, so no
// description. "FOO.ZIP\tafter a tab" is cut to the same 12, but its description starts after the
// first blank, which gives "a tab" and loses the "r".
INSTANTIATE_TEST_SUITE_P(
    Lines, LineReading,
    ::testing::Values(LineCase{"", true, "", ""}, LineCase{" FOO.ZIP  indented", true, "", ""},
                      LineCase{"-FOO.ZIP hyphen", true, "", ""},
                      LineCase{"readme.txt lower-case name", true, "", ""},
                      LineCase{"\tFOO.ZIP tab first", true, "", ""},
                      LineCase{"|   continued", true, "", ""}, LineCase{".profile", true, "", ""},
                      LineCase{"\xE5XY.ZIP e5 first", true, "", ""},
                      LineCase{std::string(300, 'x'), true, "", ""},
                      LineCase{"Foo.zip A description", false, "FOO.ZIP", "A description"},
                      LineCase{"FOO.ZIP     padded   ", false, "FOO.ZIP", "padded"},
                      LineCase{"FOO.ZIP\tdescription", false, "FOO.ZIP\tDESC", ""},
                      LineCase{"FOO.ZIP\tafter a tab", false, "FOO.ZIP\tAFTE", "a tab"},
                      LineCase{"TOOLONGFILENAME.ZIP", false, "TOOLONGFILEN", ""},
                      LineCase{"A", false, "A", ""}, LineCase{"B ", false, "B", ""},
                      LineCase{"\x8E\x84.ZIP high-bit", false, "\x8E\x84.ZIP", "high-bit"},
                      LineCase{"$X.Z \t tabs and blanks \t", false, "$X.Z", "tabs and blanks"},
                      LineCase{"9*.ZIP pattern", false, "9*.ZIP", "pattern"},
                      LineCase{"A\\B desc", false, "A\\B", "desc"}));

TEST(LineReading, DescriptionCountsFromTheFirstBlankBeforeStripping) {
  const std::string tail(150, 'd');
  // Of ten blanks of padding, the nine after the first take nine of the 144.
  EXPECT_EQ(fileLineDescription("FOO.ZIP" + std::string(10, ' ') + tail), std::string(135, 'd'));
  // With a single blank nothing is used up by padding, so all 144 are description. A text line,
  // below, counts its leading blank as one of the 144.
  EXPECT_EQ(fileLineDescription("FOO.ZIP " + tail), std::string(144, 'd'));
  EXPECT_EQ(textLineText(" " + tail), " " + std::string(143, 'd'));
}

struct FormatCase {
  EntryStatus status;
  std::string name;
  std::string description;
  bool last;
  std::string line;
  friend void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << testing::quoted(c.line) << (c.last ? ", the last line" : "");
  }
};

class EntryFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(EntryFormat, WritesTheListLine) {
  const FormatCase& c = GetParam();
  FileEntry entry;
  entry.status = c.status;
  entry.name = c.name;
  entry.description = c.description;
  EXPECT_EQ(formatEntryLine(entry, c.last), c.line);
  // A whole list is written by putting line after line into one block: the
  // line fills exactly the room its length asks for.
  ASSERT_EQ(entryLineLength(entry, c.last), c.line.size());
  // The '#' filler shows a line written too short, and "|after" shows one written too long. The
  // line starts at offset 8, the length of "before" with its CR and LF.
  std::string block = "before\r\n" + std::string(c.line.size(), '#') + "|after";
  char* end = putEntryLine(block.data() + 8, entry, c.last);
  EXPECT_EQ(end, block.data() + 8 + c.line.size());
  EXPECT_EQ(block, "before\r\n" + c.line + "|after");
}

// A name is filled up to 14 characters, but with ten blanks at most: ABCDE gets nine, while A gets
// ten and not thirteen. The last line has a single blank instead. A text entry is its description
// alone, trailing blanks included.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryFormat,
    ::testing::Values(FormatCase{EntryStatus::Present, "ABCDE.ZIP", "d", false, "ABCDE.ZIP     d"},
                      FormatCase{EntryStatus::Present, "ABCDE", "d", false, "ABCDE         d"},
                      FormatCase{EntryStatus::Present, "ABCDE", "d", true, "ABCDE d"},
                      FormatCase{EntryStatus::Offline, "ABCD", "x", false, "ABCD          x"},
                      FormatCase{EntryStatus::Offline, "A", "x", false, "A          x"},
                      FormatCase{EntryStatus::Offline, "", "x", false, "          x"},
                      FormatCase{EntryStatus::Present, "ABCDEFGH.ZIP", "x", false,
                                 "ABCDEFGH.ZIP  x"},
                      FormatCase{EntryStatus::Present, "ABCDEFGH.ZIP", "", false, "ABCDEFGH.ZIP  "},
                      FormatCase{EntryStatus::Text, "", "  a text line ", false, "  a text line "},
                      FormatCase{EntryStatus::Text, "", "", true, ""},
                      FormatCase{EntryStatus::Text, "", "last text", true, "last text"}));

}  // namespace
}  // namespace pyx
