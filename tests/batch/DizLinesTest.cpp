// A DIZ's text as lines of FILES.BBS: the name and the first line, then
// continuation lines to column 15, each read back by PYX exactly as written.
#include "batch/DizLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filelist/ReadArea.h"
#include "fixture/FixtureBuilder.h"
#include "model/FileList.h"
#include "model/SkipList.h"
#include "platform/LinuxPlatform.h"

namespace pyx {
namespace {

const std::string kIndent(14, ' ');

struct DizCase {
  const char* name;
  std::string file;
  std::string diz;
  std::vector<std::string> lines;
};

void PrintTo(const DizCase& c, std::ostream* os) { *os << c.name; }

class DizLinesTest : public ::testing::TestWithParam<DizCase> {};

TEST_P(DizLinesTest, GivesTheLines) {
  EXPECT_EQ(dizListLines(GetParam().file, GetParam().diz), GetParam().lines);
}

const std::string k200(200, 'w');

INSTANTIATE_TEST_SUITE_P(
    Cases, DizLinesTest,
    ::testing::Values(
        DizCase{"ThreeLines",
                "DIZTOOL.ZIP",
                "DizTool 2.1\r\n  fast\r\nfree\r\n",
                {"DIZTOOL.ZIP   DizTool 2.1", kIndent + "  fast", kIndent + "free"}},
        DizCase{"LineFeedsAloneAndNoLastLineEnd",
                "A.ZIP",
                "one\ntwo",
                {"A.ZIP         one", kIndent + "two"}},
        DizCase{"TwelveCharacterName", "ABCDEFGH.ZIP", "x", {"ABCDEFGH.ZIP  x"}},
        DizCase{"ShortNameStillAtColumn15", "A.Z", "x", {"A.Z           x"}},
        // Control bytes go, a tab is a blank, CP437 bytes stay; ANSI colour
        // loses its ESC.
        DizCase{"ControlBytes",
                "A.ZIP",
                "\x1b[1mBold\x07\tand\x01 \xC9\xCD\xBB  \r\n",
                {"A.ZIP         [1mBold and \xC9\xCD\xBB"}},
        DizCase{"EmptyLinesAroundAreDropped",
                "A.ZIP",
                "\r\n  \r\n  Title\r\n\r\nBody\r\n\r\n\r\n",
                {"A.ZIP         Title", kIndent, kIndent + "Body"}},
        DizCase{"CtrlZEndsTheText", "A.ZIP", "one\r\n\x1Atwo\r\n", {"A.ZIP         one"}},
        DizCase{"EmptyDizGivesTheNameAlone", "A.ZIP", "", {"A.ZIP"}},
        DizCase{"BlankDizGivesTheNameAlone", "A.ZIP", " \r\n\t\r\n\x1b\r\n", {"A.ZIP"}},
        DizCase{"TenLinesAtMost",
                "A.ZIP",
                "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n",
                {"A.ZIP         1", kIndent + "2", kIndent + "3", kIndent + "4", kIndent + "5",
                 kIndent + "6", kIndent + "7", kIndent + "8", kIndent + "9", kIndent + "10"}},
        // The reader takes 144 characters after the name's blank, the 8
        // padding blanks of a five-character name included.
        DizCase{"LongFirstLineIsCut", "A.ZIP", k200, {"A.ZIP         " + k200.substr(0, 136)}},
        DizCase{"LongContinuationIsCut",
                "A.ZIP",
                "x\n" + k200,
                {"A.ZIP         x", kIndent + k200.substr(0, 130)}}),
    [](const ::testing::TestParamInfo<DizCase>& c) { return c.param.name; });

// What the load makes of the written lines: the file with the first line as
// its description, each further line a text line, nothing lost.
TEST(DizLines, ReadBackAsWritten) {
  fixture::TempDir area;
  fixture::makeFiles(area.path(), {{"ABCDEFGH.ZIP", 10}, {"A.ZIP", 10}});
  const std::vector<std::string> first =
      dizListLines("ABCDEFGH.ZIP", std::string(300, 'a') + "\n " + std::string(300, 'b'));
  const std::vector<std::string> second = dizListLines("A.ZIP", std::string(300, 'c'));
  std::vector<std::string> lines = first;
  lines.insert(lines.end(), second.begin(), second.end());
  lines.emplace_back(" trailer");  // so that no line above is the list's last
  fixture::writeFilesBbs(area.path(), lines);

  LinuxPlatform platform{DriveMap{}};
  FileList list;
  list.areaPath = area.dirText();
  readArea(platform, SkipList(), list);
  ASSERT_EQ(list.entryCount(), 5U) << "four lines and the list as an orphan";
  auto it = list.entries.begin();
  EXPECT_EQ(it->status, EntryStatus::Present);
  EXPECT_EQ(it->description(), first[0].substr(14));
  ++it;
  EXPECT_EQ(it->status, EntryStatus::Text);
  EXPECT_EQ(it->description(), first[1]);
  EXPECT_EQ(first[1].size(), 144U);
  ++it;
  EXPECT_EQ(it->name(), "A.ZIP");
  EXPECT_EQ(it->description(), second[0].substr(14));
}

}  // namespace
}  // namespace pyx
