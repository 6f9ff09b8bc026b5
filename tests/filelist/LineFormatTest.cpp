/*
 * Checks how a line of a file list becomes an entry and how an entry becomes a line again. The set
 * of bytes that can begin a name is pinned first, then the splitting of lines into name and
 * description, then the padded form written from an entry's fields. The last suite joins both
 * directions: an entry read from a line is written as that very line until its status, name or
 * description no longer agrees with it. The larger suites are tables of cases, each run through
 * one test body, so a new rule usually means a new row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "filelist/FilesBbsLine.h"
#include "filelist/ValidNameChars.h"
#include "support/Quoted.h"

namespace pyx {
namespace {

// Spreads the ranges, both ends included, over 256 flags and compares every byte with the set. The
// range sizes add up to the 153 expected below: for example 10 digits, 26 capitals, 64 bytes from
// 0xA5 to 0xE4 and 24 from 0xE6 to 0xFD.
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
    // Where char is signed, values from 128 up arrive here as negative ones, so this also checks
    // that the set looks them up as unsigned bytes.
    const bool in = ValidNameChars.contains(static_cast<char>(c));
    EXPECT_EQ(in, expected[static_cast<std::size_t>(c)]) << "byte " << c;
    members += in ? 1 : 0;
  }
  // The first count comes from asking contains for each byte, the second from the set's own count,
  // so the two have to agree.
  EXPECT_EQ(members, 153u);
  EXPECT_EQ(ValidNameChars.count(), 153u);
}

TEST(ValidNameChars, LeavesOutWhatCannotBeginAName) {
  static constexpr char kNotInSet[] = "az.*?/\\\t \"+,:;<=>[]|\xE5\xFE\xFF\x81\x91\x00";
  // The length is passed because the last listed character is a NUL, at which a string built from
  // the pointer alone would stop. Taking one off sizeof drops just the terminator the compiler
  // adds.
  for (const char c : std::string(kNotInSet, sizeof kNotInSet - 1)) {
    EXPECT_FALSE(ValidNameChars.contains(c)) << "byte " << int(static_cast<unsigned char>(c));
  }
}

// One line and what reading it must give. For a text line the test expects the whole line as
// description and an empty name, so such rows leave both fields empty and they are not compared.
struct LineCase {
  std::string line;
  bool text;
  std::string name;
  std::string description;
  // A text line that lists a file after all when its first word names one.
  bool mayListFile = false;
  // GoogleTest finds this by argument-dependent lookup when it prints a parameter. Long lines are
  // cut: the row of 300 x's shows 40 of them and then the full length.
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
  // Checked for file lines too, where the default of false must hold: a line already read as
  // naming a file is not a candidate.
  EXPECT_EQ(mayListFileInLowerCase(c.line), c.mayListFile);
  // The entry keeps the line whole, and its fields are what the line gives.
  const FileEntry entry = entryFromLine(c.line, !c.text);
  EXPECT_EQ(entry.line(), c.line);
  EXPECT_TRUE(entry.hasLine());
  if (c.text) {
    EXPECT_EQ(entry.description(), c.line);
    EXPECT_EQ(entry.name(), "");
  } else {
    // The free functions and the entry must give the same split. The name is compared in upper
    // case, so "Foo.zip A description" has to give FOO.ZIP from both.
    EXPECT_EQ(fileLineName(c.line), c.name);
    EXPECT_EQ(fileLineDescription(c.line), c.description);
    EXPECT_EQ(entry.name(), c.name);
    EXPECT_EQ(entry.description(), c.description);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineReading,
    ::testing::Values(LineCase{"", true, "", ""}, LineCase{" FOO.ZIP  indented", true, "", ""},
                      LineCase{"-FOO.ZIP hyphen", true, "", ""},
                      LineCase{"readme.txt lower-case name", true, "", "", true},
                      LineCase{"\tFOO.ZIP tab first", true, "", ""},
                      LineCase{"|   continued", true, "", "", true},
                      LineCase{".profile", true, "", "", true},
                      LineCase{"\xE5XY.ZIP e5 first", true, "", "", true},
                      LineCase{std::string(300, 'x'), true, "", "", true},
                      LineCase{"Foo.zip A description", false, "FOO.ZIP", "A description"},
                      LineCase{"FOO.ZIP     padded   ", false, "FOO.ZIP", "padded"},
                      LineCase{"FOO.ZIP\tdescription", false, "FOO.ZIP\tDESCRIPTION", ""},
                      LineCase{"FOO.ZIP\tafter a tab", false, "FOO.ZIP\tAFTER", "a tab"},
                      LineCase{"TOOLONGFILENAME.ZIP", false, "TOOLONGFILENAME.ZIP", ""},
                      LineCase{"LINUX-6.1.12.TAR.XZ  The kernel source", false,
                               "LINUX-6.1.12.TAR.XZ", "The kernel source"},
                      LineCase{"AmigaFax1_42.lha   502K Fax package", false, "AMIGAFAX1_42.LHA",
                               "502K Fax package"},
                      LineCase{"A", false, "A", ""}, LineCase{"B ", false, "B", ""},
                      LineCase{"\x8E\x84.ZIP high-bit", false, "\x8E\x84.ZIP", "high-bit"},
                      LineCase{"$X.Z \t tabs and blanks \t", false, "$X.Z", "tabs and blanks"},
                      LineCase{"9*.ZIP pattern", false, "9*.ZIP", "pattern"},
                      LineCase{"A\\B desc", false, "A\\B", "desc"}));

TEST(LineReading, DescriptionsAreWholeWhateverTheirLength) {
  const std::string tail(250, 'd');
  // The ten blanks of padding go and the 250 characters stay uncut; the next check does the same
  // with a blank and a tab behind them.
  EXPECT_EQ(fileLineDescription("FOO.ZIP" + std::string(10, ' ') + tail), tail);
  EXPECT_EQ(fileLineDescription("FOO.ZIP " + tail + " \t"), tail);
}

// An entry's fields and the line they must be written as. The flag for the last line matters for
// padding: ABCDE with "d" gets nine blanks in the middle of a list but one at its end.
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

// The entry is built through its setters and was never read from a line, so the text can come only
// from its fields.
TEST_P(EntryFormat, WritesTheListLine) {
  const FormatCase& c = GetParam();
  FileEntry entry;
  entry.status = c.status;
  entry.setName(c.name);
  entry.setDescription(c.description);
  EXPECT_EQ(formatEntryLine(entry, c.last), c.line);
  // A whole list is written by putting line after line into one block: the
  // line fills exactly the room its length asks for.
  const EntryLine line(entry, c.last);
  // This has to be an ASSERT: put receives a bare pointer and no limit, and the block below has
  // room for exactly the expected length.
  ASSERT_EQ(line.width(), c.line.size());
  // "before\r\n" is eight characters long, so offset 8 is the first '#'. The text on both sides
  // shows whether put writes outside its room, a terminating NUL included.
  std::string block = "before\r\n" + std::string(c.line.size(), '#') + "|after";
  char* end = line.put(block.data() + 8);
  // The returned pointer is one past the last character written, which is where the next line of a
  // block would begin.
  EXPECT_EQ(end, block.data() + 8 + c.line.size());
  EXPECT_EQ(block, "before\r\n" + c.line + "|after");
}

// Descriptions start at offset 14 where the name allows it: ABCDE.ZIP has 9 characters and gets 5
// blanks. The padding is never more than 10 blanks, so "A" puts its description at offset 11, and
// never less than 1, as the 13 characters of ABCDEFGHI.ZIP show. An empty description still leaves
// the padding behind the name, and text entries are written without any.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryFormat,
    ::testing::Values(
        FormatCase{EntryStatus::Present, "ABCDE.ZIP", "d", false, "ABCDE.ZIP     d"},
        FormatCase{EntryStatus::Present, "ABCDE", "d", false, "ABCDE         d"},
        FormatCase{EntryStatus::Present, "ABCDE", "d", true, "ABCDE d"},
        FormatCase{EntryStatus::Offline, "ABCD", "x", false, "ABCD          x"},
        FormatCase{EntryStatus::Offline, "A", "x", false, "A          x"},
        FormatCase{EntryStatus::Offline, "", "x", false, "          x"},
        FormatCase{EntryStatus::Present, "ABCDEFGH.ZIP", "x", false, "ABCDEFGH.ZIP  x"},
        FormatCase{EntryStatus::Present, "ABCDEFGH.ZIP", "", false, "ABCDEFGH.ZIP  "},
        FormatCase{EntryStatus::Text, "", "  a text line ", false, "  a text line "},
        FormatCase{EntryStatus::Text, "", "", true, ""},
        FormatCase{EntryStatus::Text, "", "last text", true, "last text"},
        FormatCase{EntryStatus::Present, "ABCDEFGHI.ZIP", "x", false, "ABCDEFGHI.ZIP x"},
        FormatCase{EntryStatus::Present, "linux-6.1.12.tar.xz", "src", false,
                   "linux-6.1.12.tar.xz src"}));

// An entry read from a line is written as that line while its status, name and
// description are what the line gives; any change gives the written form.
struct KeptCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  std::string line;
  bool fileLine;
  // Left empty where the entry stays as read; the test calls it only when it is set.
  std::function<void(FileEntry&)> change;
  bool keeps;
  std::string written;
};

class KeptLine : public ::testing::TestWithParam<KeptCase> {};

// The status is set by hand to what an unchanged line would have, then the change is applied. The
// decision to keep the line and the text written are checked apart, because a kept line can look
// just like the written form.
TEST_P(KeptLine, WrittenAsReadUntilAFieldDiffers) {
  const KeptCase& c = GetParam();
  FileEntry entry = entryFromLine(c.line, c.fileLine);
  entry.status = c.fileLine ? EntryStatus::Present : EntryStatus::Text;
  if (c.change) c.change(entry);
  EXPECT_EQ(keepsItsLine(entry), c.keeps);
  EXPECT_EQ(formatEntryLine(entry, false), c.written);
  EXPECT_EQ(entry.line(), c.line) << "the line read stays with the entry";
}

// The first byte, 0xC9, is in ValidNameChars, so the case passes false for fileLine to make the
// entry a text one.
const std::string kBox = "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB";

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptLine,
    ::testing::Values(
        KeptCase{"Unchanged",
                 "Foo.Zip\t[2]  A  tabbed   one ",
                 true,
                 {},
                 true,
                 "Foo.Zip\t[2]  A  tabbed   one "},
        KeptCase{"UnchangedBoxHeader", kBox, false, {}, true, kBox},
        KeptCase{"LowerCaseFirstWord",
                 "8n1.lha             27K Replaces serial.device.",
                 true,
                 {},
                 true,
                 "8n1.lha             27K Replaces serial.device."},
        KeptCase{"SameDescriptionSetAgain", "FOO.ZIP  A file", true,
                 [](FileEntry& e) { e.setDescription(std::string("A file")); }, true,
                 "FOO.ZIP  A file"},
        KeptCase{"DescriptionChanged", "Foo.zip  A file", true,
                 [](FileEntry& e) { e.setDescription("Another"); }, false, "FOO.ZIP       Another"},
        KeptCase{"ChangedAndBack", "FOO.ZIP  A file", true,
                 [](FileEntry& e) {
                   // What counts is whether the fields agree with the line now, not whether a
                   // setter was called, so setting the old description again brings the line back.
                   e.setDescription("Another");
                   e.setDescription("A file");
                 },
                 true, "FOO.ZIP  A file"},
        KeptCase{"Renamed", "FOO.ZIP  A file", true, [](FileEntry& e) { e.setName("BAR.ZIP"); },
                 false, "BAR.ZIP       A file"},
        KeptCase{"Abandoned", "FOO.ZIP  A file", true,
                 [](FileEntry& e) { e.status = EntryStatus::Orphan; }, false,
                 "FOO.ZIP       A file"},
        KeptCase{"OfflineIsStillTheLine", "FOO.ZIP  A file", true,
                 [](FileEntry& e) { e.status = EntryStatus::Offline; }, true, "FOO.ZIP  A file"},
        KeptCase{"TextMadeOffline", "readme first", false,
                 [](FileEntry& e) {
                   // A text entry's line gives no name, so naming a file here breaks the
                   // agreement. The written form keeps the lower case given to setName and pads
                   // the 6 characters of "readme" with 8 blanks.
                   e.status = EntryStatus::Offline;
                   e.setName("readme");
                   e.setDescription("first");
                 },
                 false, "readme        first"},
        KeptCase{"TextEdited", "  a text line", false,
                 [](FileEntry& e) { e.setDescription("  another"); }, false, "  another"}),
    [](const ::testing::TestParamInfo<KeptCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pyx
