// A file's block: its line and the lines that continue its description, on
// the forms real lists write them in.
#include "model/FileBlocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filelist/FilesBbsLine.h"
#include "support/Quoted.h"

namespace pyx {
namespace {

TEST(FileBlocks, TheFormOfALineThatContinuesADescription) {
  struct Case {
    std::string line;
    bool continues;
  };
  for (const Case& c : std::vector<Case>{{"                    | more", true},
                                         {"                                  more", true},
                                         {"\t\t  more", true},
                                         {"   + more", true},
                                         {" x", true},
                                         {"\tx", true},
                                         {"", false},
                                         {" ", false},
                                         {"\t", false},
                                         {" \t  \t", false},
                                         {"more", false},
                                         {"| more", false},
                                         {"+ more", false},
                                         {"-----", false}}) {
    EXPECT_EQ(continuesDescription(c.line), c.continues) << testing::quoted(c.line);
  }
}

// Lines of FILES.BBS as the loader reads them, each file line a listed file.
Entries entriesOf(const std::vector<std::string>& lines) {
  Entries entries;
  for (const std::string& line : lines) {
    const bool fileLine = !isTextLine(line);
    FileEntry entry = entryFromLine(line, fileLine);
    if (fileLine) entry.status = EntryStatus::Present;
    entries.push_back(std::move(entry));
  }
  return entries;
}

struct BlocksCase {
  const char* name;
  std::vector<std::string> lines;
  // For each line, the line its block begins at.
  std::vector<std::size_t> starts;
};

class BlocksOfRealForms : public ::testing::TestWithParam<BlocksCase> {};

// The list cut into blocks from its head with blockEnd, and every entry's
// block found from it with blockStart, against the starts the case gives.
TEST_P(BlocksOfRealForms, EveryLineBelongsToTheBlockItContinues) {
  const BlocksCase& c = GetParam();
  ASSERT_EQ(c.lines.size(), c.starts.size());
  Entries entries = entriesOf(c.lines);
  std::vector<std::size_t> fromHead;
  for (auto first = entries.begin(); first != entries.end();) {
    const auto end = blockEnd(first, entries.end());
    const auto index = static_cast<std::size_t>(std::distance(entries.begin(), first));
    for (auto it = first; it != end; ++it) fromHead.push_back(index);
    first = end;
  }
  EXPECT_EQ(fromHead, c.starts);
  std::vector<std::size_t> fromEach;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    fromEach.push_back(
        static_cast<std::size_t>(std::distance(entries.begin(), blockStart(it, entries.begin()))));
  }
  EXPECT_EQ(fromEach, c.starts);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, BlocksOfRealForms,
    ::testing::Values(
        BlocksCase{"BlanksToAColumn",
                   {"1LINER.ZIP     55475  03-27-92  One liners door: lets callers",
                    "                                  add a line of their own and",
                    "                                  shows the last few.",
                    "4CAST.ZIP     237011  12-05-93  No description in the archive",
                    "                                  consult its documentation."},
                   {0, 0, 0, 3, 3}},
        BlocksCase{"BarsAfterBlanks",
                   {"WOLF.ZIP   [0]  A game of corridors, shareware version",
                    "                            | with sound effects; needs",
                    "                            | a 286 and VGA.", "ADR.ZIP    [0]  Address book",
                    "                            |             <ASP>"},
                   {0, 0, 0, 3, 3}},
        BlocksCase{"PlusesAfterBlanks",
                   {"QED.ZIP   A text editor", "          + macros", "          + windows",
                    "ARJ.EXE   An archiver"},
                   {0, 0, 0, 3}},
        BlocksCase{"TabsAndABlankLineBetweenFiles",
                   {"ZONE.ZIP  [00] A sound track", "\t\t  for the game; needs", "\t\t  the game.",
                    " ", "XW.ZIP [00] A patch", "\t\t  for the sound card.", " "},
                   {0, 0, 0, 3, 4, 4, 6}},
        BlocksCase{"AnEmptyLineEndsABlock",
                   {"A.ZIP  first", "", "       after the empty line", "B.ZIP  second"},
                   {0, 1, 2, 3}},
        BlocksCase{"AHeaderRightAfterABlock",
                   {"A.ZIP  first", "       more of it",
                    "===== Games =====", "       a note under the header",
                    "       and its second line", "B.ZIP  second"},
                   {0, 0, 2, 3, 4, 5}},
        BlocksCase{"IndentedLinesAtTheHeadOfTheList",
                   {"   Files of the area", "   uploaded this week", "A.ZIP  first"},
                   {0, 1, 2}},
        BlocksCase{"AHyphenLineIsNoContinuation",
                   {"A.ZIP  first", "-- more", "   indented after it"},
                   {0, 1, 2}},
        BlocksCase{"AFileWithoutFurtherLinesAtTheEnd", {"A.ZIP  first", "B.ZIP  second"}, {0, 1}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Every file entry has its block, whatever its status: an offline file's
// lines are its description, and an orphan's too (an abandoned file keeps its
// lines with it, unwritten).
TEST(FileBlocks, EveryStatusOfAFileHasItsBlock) {
  for (const EntryStatus status : {EntryStatus::Offline, EntryStatus::Orphan}) {
    Entries entries = entriesOf({"A.ZIP  first", "   more", "   and more", "B.ZIP  second"});
    entries.front().status = status;
    EXPECT_EQ(blockEnd(entries.begin(), entries.end()), std::prev(entries.end()));
    EXPECT_EQ(blockStart(std::next(entries.begin(), 2), entries.begin()), entries.begin());
  }
  // A text line turned into an offline entry takes the lines below it as its
  // description, and back into text it gives them up.
  Entries entries = entriesOf({"---- A.ZIP  gone", "   more"});
  EXPECT_EQ(blockEnd(entries.begin(), entries.end()), std::next(entries.begin()));
  entries.front().status = EntryStatus::Offline;
  EXPECT_EQ(blockEnd(entries.begin(), entries.end()), entries.end());
}

}  // namespace
}  // namespace pyx
