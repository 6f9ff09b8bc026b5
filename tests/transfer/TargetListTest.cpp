// The entry's line in another area's FILES.BBS: replaced where the list names
// the file, appended otherwise, every other line carried over unchanged.
#include "transfer/TargetList.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "filelist/FilesBbsLine.h"
#include "fixture/FixtureBuilder.h"
#include "support/TransferFixture.h"
#include "text/Strings.h"

namespace pyx {
namespace {

using fixture::crlfLines;

// The entry whose line the tests expect as "FOO.ZIP The new foo": name, one blank, description.
// The cases that need another file pass its name.
FileEntry fooEntry(std::string name = "FOO.ZIP") {
  FileEntry entry;
  entry.status = EntryStatus::Present;
  entry.setName(std::move(name));
  entry.setDescription("The new foo");
  return entry;
}

// One list before and after the entry's line goes in. The two fields with defaults let the cases
// about a plain FOO.ZIP without continuation lines leave them out.
struct ListCase {
  // Used as the last part of the test's name, so it has to be unique within the suite and made of
  // letters, digits or underscores, as GoogleTest demands.
  const char* name;
  // No value stands for a directory without a list, an empty string for a list of no bytes. Both
  // end up as the one new line.
  std::optional<std::string> before;
  std::string after;
  std::string entryName = "FOO.ZIP";
  // The lines that continue the new foo's description.
  ContinuationLines continuation = {};
};

class TargetListText : public ::testing::TestWithParam<ListCase> {};

// The text is worked out from strings alone, with no disk involved, so the expected list can be
// compared byte for byte, line ends included.
TEST_P(TargetListText, ReplacesInPlaceOrAppendsAndKeepsEveryOtherLine) {
  const ListCase& c = GetParam();
  EXPECT_EQ(targetListText(c.before, fooEntry(c.entryName), c.continuation), c.after);
}

// Given without line ends, which targetListText adds. One line is led by blanks and one by TABs,
// the two ways a line can continue a description, and both must come out with their indent
// unchanged.
const ContinuationLines kMore = {"              | more of the new foo", "\t\tand its last line"};

// 309 characters in all, to show that a line of this length is neither cut nor wrapped when it is
// carried over.
const std::string kLong = "LONG.ZIP " + std::string(300, 'd');

// Lines come out ending in CR LF even where the old list had LF alone or no end at all. The NUL
// case gives its lengths, 13 and then 13 + 21 = 34, because a string built from a plain literal
// would stop at the NUL. The Ctrl-Z literals are split after \x1A, as a hex escape would otherwise
// swallow the F of FOO. A replaced file loses its old continuation lines too, but a blank line or
// a header ends that block, and what follows stays.
INSTANTIATE_TEST_SUITE_P(
    Lists, TargetListText,
    ::testing::Values(
        ListCase{"NoList", std::nullopt, "FOO.ZIP The new foo\r\n"},
        ListCase{"EmptyList", "", "FOO.ZIP The new foo\r\n"},
        ListCase{"ReplacedWhereItStands",
                 crlfLines({" Header", "BAR.ZIP       bar", "FOO.ZIP       old foo", "ZED.ZIP z"}),
                 crlfLines({" Header", "BAR.ZIP       bar", "FOO.ZIP The new foo", "ZED.ZIP z"})},
        ListCase{"EveryLineOfTheNameReplaced",
                 crlfLines({"FOO.ZIP one", "BAR.ZIP bar", "FOO.ZIP two"}),
                 crlfLines({"FOO.ZIP The new foo", "BAR.ZIP bar", "FOO.ZIP The new foo"})},
        ListCase{
            "OtherNamesAndMentionsStay",
            crlfLines({"DATA.ZIP      data", " see A.ZIP", "-a.zip a hyphen makes text",
                       "\ta.zip so does a TAB", "A.ZIP.OLD another file"}),
            crlfLines({"DATA.ZIP      data", " see A.ZIP", "-a.zip a hyphen makes text",
                       "\ta.zip so does a TAB", "A.ZIP.OLD another file", "A.ZIP The new foo"}),
            "A.ZIP"},
        // The target directory holds the file by now, so a line that begins with
        // its name in lower case lists it.
        ListCase{"ALowerCaseLineListsTheFile", crlfLines({"a.zip  lower case", "B.ZIP b"}),
                 crlfLines({"A.ZIP The new foo", "B.ZIP b"}), "A.ZIP"},
        ListCase{"LongNamesWhole",
                 crlfLines({"LINUX-6.1.12 cut short", "linux-6.1.12.tar.xz  old"}),
                 crlfLines({"LINUX-6.1.12 cut short", "LINUX-6.1.12.TAR.XZ The new foo"}),
                 "LINUX-6.1.12.TAR.XZ"},
        ListCase{"ALowerCaseNameIsWrittenUpperCased", crlfLines({"B.ZIP b"}),
                 crlfLines({"B.ZIP b", "README.TXT The new foo"}), "readme.txt"},
        ListCase{"ANameWithoutDescription", crlfLines({"FOO.ZIP"}),
                 crlfLines({"FOO.ZIP The new foo"})},
        ListCase{"LongLinesCarriedWhole", crlfLines({kLong, "FOO.ZIP x"}),
                 crlfLines({kLong, "FOO.ZIP The new foo"})},
        ListCase{"NulBytesKept", std::string("BAR.ZIP a\0b\r\n", 13),
                 std::string("BAR.ZIP a\0b\r\nFOO.ZIP The new foo\r\n", 34)},
        ListCase{"LfOnlyLinesGetCrLf", "BAR.ZIP bar\nFOO.ZIP old\n",
                 crlfLines({"BAR.ZIP bar", "FOO.ZIP The new foo"})},
        ListCase{"NoLineEndAtTheEnd", "BAR.ZIP bar\r\nBAZ.ZIP baz",
                 crlfLines({"BAR.ZIP bar", "BAZ.ZIP baz", "FOO.ZIP The new foo"})},
        ListCase{"BlankLinesKept", "\r\n\r\nBAR.ZIP bar\r\n\r\n",
                 crlfLines({"", "", "BAR.ZIP bar", "", "FOO.ZIP The new foo"})},
        ListCase{"CtrlZEndsTheLinesAndWhatFollowsIsKept",
                 "BAR.ZIP bar\r\nFOO.ZIP old\r\n\x1A"
                 "FOO.ZIP after the end\r\n",
                 "BAR.ZIP bar\r\nFOO.ZIP The new foo\r\n\x1A"
                 "FOO.ZIP after the end\r\n"},
        ListCase{"BinaryBytesStayInTheirLines", std::string("\x01\x02\xff\r\x80 \r\n"),
                 std::string("\x01\x02\xff\r\x80 \r\nFOO.ZIP The new foo\r\n")},
        // A file's block: its line and the lines that continue its description.
        ListCase{"ABlockIntoNoList", std::nullopt,
                 crlfLines({"FOO.ZIP The new foo", "              | more of the new foo",
                            "\t\tand its last line"}),
                 "FOO.ZIP", kMore},
        ListCase{"ABlockAppendedAfterTheLastLines", crlfLines({"BAR.ZIP bar", "   bar more"}),
                 crlfLines({"BAR.ZIP bar", "   bar more", "FOO.ZIP The new foo",
                            "              | more of the new foo", "\t\tand its last line"}),
                 "FOO.ZIP", kMore},
        ListCase{"TheOldBlockReplacedWhole",
                 crlfLines({"FOO.ZIP old foo", "   | old more", "\told last", "BAR.ZIP bar",
                            "   bar more"}),
                 crlfLines({"FOO.ZIP The new foo", "              | more of the new foo",
                            "\t\tand its last line", "BAR.ZIP bar", "   bar more"}),
                 "FOO.ZIP", kMore},
        ListCase{"TheOldBlockReplacedByOneLine",
                 "FOO.ZIP old foo\r\n   | old more\nBAR.ZIP bar\r\n",
                 crlfLines({"FOO.ZIP The new foo", "BAR.ZIP bar"})},
        ListCase{"TheOldBlockEndsWhereItsLinesEnd",
                 crlfLines({"FOO.ZIP old foo", "   | old more", " ", "   a note after it",
                            "===== Next =====", "   the header's note"}),
                 crlfLines({"FOO.ZIP The new foo", "              | more of the new foo",
                            "\t\tand its last line", " ", "   a note after it",
                            "===== Next =====", "   the header's note"}),
                 "FOO.ZIP", kMore},
        ListCase{"TheOldBlockAtTheEndWithoutALineEnd", "BAR.ZIP bar\r\nFOO.ZIP old\r\n  more",
                 crlfLines({"BAR.ZIP bar", "FOO.ZIP The new foo"})},
        ListCase{"TheOldBlockBeforeACtrlZ",
                 "FOO.ZIP old\r\n  more\r\n\x1A"
                 "  after the end\r\n",
                 "FOO.ZIP The new foo\r\n\x1A"
                 "  after the end\r\n"}),
    [](const ::testing::TestParamInfo<ListCase>& param) { return std::string(param.param.name); });

// The lines replaced are those the loader reads as naming the entry: checked
// against its own reading of each line over lines made at random from the
// characters that decide (case, blanks, tabs, hyphens, the name's length).
TEST(TargetListLines, ReplacedExactlyWhereTheLoaderReadsTheEntrysName) {
  // The seed is fixed, so a round that fails comes up again on the next run.
  std::mt19937 random(13);
  // Repeated characters come up more often: A fills 4 of the 16 places and the blank 2. CR, LF,
  // NUL and Ctrl-Z are left out, so a generated text remains one line and never ends the list
  // early.
  const std::string alphabet = "AAAAFfOo.Z  \t-1\xE5";
  // The length runs from 0 to `most` inclusive, so empty lines and empty names are tried too.
  const auto randomText = [&](std::size_t most) {
    std::string text(random() % (most + 1), ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    return text;
  };
  // The name in a mix of cases: a line that begins with it lists the file
  // whatever the case, as the file is in the target directory.
  const auto anyCase = [&](std::string name) {
    for (char& c : name) {
      if (random() % 2 == 0) c = LowerChar(c);
    }
    return name;
  };
  int matches = 0;
  for (int round = 0; round < 200; ++round) {
    // The checks below read the name back from the entry instead of keeping the random text, so
    // they follow whatever the entry holds.
    FileEntry entry = fooEntry(UpperCase(randomText(13)));
    std::string list;
    std::string expected;
    bool replaced = false;
    // A line that names the entry takes with it the lines after it that
    // continue its description: led by a blank or a TAB, and not blank.
    bool inReplacedBlock = false;
    // The expected list is built line by line beside the input. If a naming line is followed by "
    // A", " " and "  F", the first becomes the new line, "  A" is dropped, " " is kept and ends
    // the block, and "  F" is then kept as well.
    for (int i = 0; i < 20; ++i) {
      // Some lines begin with the name itself, in either case.
      std::string line =
          random() % 2 == 0 ? anyCase(std::string(entry.name())) + randomText(4) : randomText(16);
      list += line + "\r\n";
      const bool continues = (line.starts_with(" ") || line.starts_with("\t")) &&
                             line.find_first_not_of(" \t") != std::string::npos;
      // Once a line fails to continue the block, later indented lines no longer belong to it; only
      // another naming line opens a new one.
      inReplacedBlock = inReplacedBlock && continues;
      if (inReplacedBlock) continue;
      // This is the loader's own reading: a line that counts as text is still taken if it may list
      // a file in lower case. The name it gives is compared with the upper-cased entry name, in
      // full, so a longer name that merely begins alike does not match.
      const bool names = (!isTextLine(line) || mayListFileInLowerCase(line)) &&
                         fileLineName(line) == UpperCase(entry.name());
      replaced = replaced || names;
      // Set from this line alone, so a naming line right after another starts a block of its own
      // and is replaced too.
      inReplacedBlock = names;
      matches += names ? 1 : 0;
      expected += (names ? targetLine(entry) : line) + "\r\n";
    }
    // The new line goes to the end only if no line named the entry.
    if (!replaced) expected += targetLine(entry) + "\r\n";
    ASSERT_EQ(targetListText(list, entry), expected) << "name \"" << entry.name() << "\"";
  }
  // Without this the test could pass on lists that hardly ever name the entry and would then check
  // little more than appending. 200 rounds of 20 lines give 4,000 tries.
  EXPECT_GT(matches, 50) << "the lines name the entry often enough to tell";
}

class AddEntryToTargetListTest : public testing::TransferFixture {};

TEST_F(AddEntryToTargetListTest, TheOldListBecomesTheBackupByteForByte) {
  // Both oddities are changed in the new list, which makes it plain that the backup is the old
  // file itself and not a rewritten one.
  const std::string before = "FOO.ZIP   old\nBAR.ZIP bar";  // LF alone, no end at the end
  fixture::writeBytes(other() / "FILES.BBS", before);
  // An earlier backup must give way, or the list just replaced could not take its name.
  fixture::writeBytes(other() / "FILES.BAK", "an older backup");
  ASSERT_EQ(AddEntryToTargetList(platform, open("C:\\OTHER\\"), fooEntry()).outcome,
            ReplaceOutcome::Replaced);
  EXPECT_EQ(fixture::readBytes(other() / "FILES.BBS"),
            crlfLines({"FOO.ZIP The new foo", "BAR.ZIP bar"}));
  EXPECT_EQ(fixture::readBytes(other() / "FILES.BAK"), before);
  // The whole directory is compared, so a leftover FILES.PYX would fail here.
  EXPECT_EQ(namesIn(other()), (std::vector<std::string>{"FILES.BAK", "FILES.BBS"}));
}

// With no old list there is nothing to back up, so no FILES.BAK appears, and the outcome is still
// Replaced.
TEST_F(AddEntryToTargetListTest, ADirectoryWithoutAListGetsOneOfOneLine) {
  ASSERT_EQ(AddEntryToTargetList(platform, open("D:\\FAR\\"), fooEntry()).outcome,
            ReplaceOutcome::Replaced);
  EXPECT_EQ(fixture::readBytes(far() / "FILES.BBS"), "FOO.ZIP The new foo\r\n");
  EXPECT_EQ(namesIn(far()), std::vector<std::string>{"FILES.BBS"});
}

TEST_F(AddEntryToTargetListTest, ALowerCaseListKeepsItsSpelling) {
  fixture::writeBytes(other() / "files.bbs", "BAR.ZIP bar\r\n");
  ASSERT_EQ(AddEntryToTargetList(platform, open("C:\\OTHER\\"), fooEntry()).outcome,
            ReplaceOutcome::Replaced);
  // The backup follows the list's lower case as well. On a case-sensitive host a FILES.BBS made
  // beside files.bbs would leave the directory with two lists.
  EXPECT_EQ(namesIn(other()), (std::vector<std::string>{"files.bak", "files.bbs"}));
  EXPECT_EQ(fixture::readBytes(other() / "files.bbs"),
            crlfLines({"BAR.ZIP bar", "FOO.ZIP The new foo"}));
}

TEST_F(AddEntryToTargetListTest, AFullDiskLeavesTheListAsItWas) {
  const std::string before = crlfLines({"BAR.ZIP bar", "BAZ.ZIP baz"});
  fixture::writeBytes(other() / "FILES.BBS", before);
  // Set only after the old list is in place, so it is the writing of the new one that fails.
  platform.failWritesAfter(10);
  const ListReplacement listed = AddEntryToTargetList(platform, open("C:\\OTHER\\"), fooEntry());
  EXPECT_EQ(listed.outcome, ReplaceOutcome::AsItWas);
  ASSERT_TRUE(listed.failure.has_value());
  EXPECT_EQ(listed.failure->reason, std::strerror(ENOSPC));
  EXPECT_EQ(fixture::readBytes(other() / "FILES.BBS"), before);
  // There is no FILES.BAK either: the old list is not touched until the new one has been written
  // completely.
  EXPECT_EQ(namesIn(other()), std::vector<std::string>{"FILES.BBS"}) << "no FILES.PYX left";
}

TEST_F(AddEntryToTargetListTest, AListThatCannotBeWrittenThereIsReported) {
  // The target chosen, then taken away before its list is written.
  std::filesystem::create_directories(driveC.path() / "gone");
  // Opened while the directory still exists, since a transfer chooses its target some time before
  // it writes the list.
  const Directory gone = open("C:\\GONE\\");
  std::filesystem::remove(driveC.path() / "gone");
  const ListReplacement listed = AddEntryToTargetList(platform, gone, fooEntry());
  EXPECT_EQ(listed.outcome, ReplaceOutcome::AsItWas);
  ASSERT_TRUE(listed.failure.has_value());
  // A list that is not there is no failure, as the directory without one shows. The trouble
  // therefore first appears when the new list is created, and the path reported is that of
  // FILES.PYX, not of FILES.BBS.
  EXPECT_EQ(listed.failure->operation, "create");
  EXPECT_NE(listed.failure->path.find("FILES.PYX"), std::string::npos) << listed.failure->path;
}

}  // namespace
}  // namespace pyx
