// Loading an area on real directories: the FILES.BBS lines in file order, the
// unlisted files after them, the skip list, and what the list holds afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AreaFixture.h"
#include "platform/DosDate.h"
#include "support/Quoted.h"

namespace pyx::filelisttest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The expected rows begin with the kind of entry: T for a text line, P for a listed name found on
// disk, F for one not found, O for an orphan. A P or O row carries the size, and the listed kinds
// end with their text.
class ReadArea : public AreaFixture {};

TEST_F(ReadArea, BuildsListLinesThenOrphansWithCounts) {
  addFile("FOO.ZIP", 100, {1996, 3, 4, 5, 6, 8});
  addFile("BAR.ZIP", 2048);
  addFile("ZED.TXT", 7);
  addFile("ALPHA.DOC", 5);
  writeList({"=== Header ===", "FOO.ZIP  The foo tool", "readme.txt lower-case line",
             "Bar.zip A bar", "GONE.ZIP Not here", "", " | continued"});
  load();
  EXPECT_THAT(rows(), ElementsAre("T|=== Header ===", "P|FOO.ZIP|100|The foo tool",
                                  "T|readme.txt lower-case line", "P|BAR.ZIP|2048|A bar",
                                  "F|GONE.ZIP|Not here", "T|", "T| | continued", "O|ALPHA.DOC|5",
                                  listOrphan(), "O|ZED.TXT|7"));
  // A text line has no file behind it, so its stamp stays zero; the next entry takes the stamp of
  // the file on disk.
  EXPECT_EQ(list.entries.begin()->stamp, 0u);
  EXPECT_EQ(std::next(list.entries.begin())->stamp, packStamp({1996, 3, 4, 5, 6, 8}));
  // FOO, BAR, ALPHA, ZED; the orphan FILES.BBS is not a file of the area.
  EXPECT_EQ(list.fileCount, 4u);
  EXPECT_EQ(list.totalBytes, 100 + 2048 + 5 + 7);
  // Seven lines of the list, the empty one included, and three orphans.
  EXPECT_EQ(list.entryCount(), 10u);
  EXPECT_FALSE(list.modified);
}

// Counting goes by entries and not by distinct files, so FOO.ZIP listed twice adds 2 files and 20
// bytes. A FILES.BBS that is named in the list is a present entry like any other and is counted,
// unlike the orphan FILES.BBS. The backup has no such exception: as an orphan it still counts,
// which makes four.
TEST_F(ReadArea, CountsEveryPresentLineAndTheBackupOrphan) {
  addFile("FOO.ZIP", 10);
  addFile("FILES.BAK", 3);
  writeList({"FOO.ZIP one", "FOO.ZIP twice", "FILES.BBS the list itself"});
  load();
  const auto bbsSize = static_cast<std::int64_t>(listBytes().size());
  EXPECT_THAT(rows(), ElementsAre("P|FOO.ZIP|10|one", "P|FOO.ZIP|10|twice",
                                  "P|FILES.BBS|" + std::to_string(bbsSize) + "|the list itself",
                                  "O|FILES.BAK|3"));
  EXPECT_EQ(list.fileCount, 4u);
  EXPECT_EQ(list.totalBytes, 10 + 10 + bbsSize + 3);
}

TEST_F(ReadArea, LowerCaseListFileIsACountedOrphan) {
  fixture::writeBytes(area() / "files.bbs", "FOO.ZIP x\r\n");
  load();
  // The lookup finds files.bbs as the list; the directory match is exact, so
  // it is an orphan, and only "FILES.BBS" exactly is left out of the counts.
  EXPECT_THAT(rows(), ElementsAre("F|FOO.ZIP|x", "O|files.bbs|11"));
  EXPECT_EQ(list.fileCount, 1u);
  EXPECT_EQ(list.totalBytes, 11);
}

TEST_F(ReadArea, MixedCaseDirectoryNameIsPresentAndAnOrphan) {
  addFile("Foo.Zip", 4);
  writeList({"FOO.ZIP found without regard to case"});
  load();
  EXPECT_THAT(rows(),
              ElementsAre("P|FOO.ZIP|4|found without regard to case", listOrphan(), "O|Foo.Zip|4"));
  EXPECT_EQ(list.fileCount, 2u);
}

TEST_F(ReadArea, PatternTakesTheFirstMatch) {
  addFile("B1.ZIP", 11, {1990, 1, 1, 0, 0, 0});
  addFile("A2.ZIP", 22, {1991, 2, 2, 0, 0, 0});
  addFile("C.TXT", 33);
  writeList({"*.ZIP a leading wildcard makes a text line", "?2.ZIP", "A*.ZIP all zips",
             "C.?XT one char", "Q*.* nothing"});
  load();
  // The list holds the pattern and not the name it matched, so A2.ZIP and C.TXT are still orphans
  // although two lines show their sizes. The first two lines are text because neither '*' nor '?'
  // can begin a name.
  EXPECT_THAT(rows(), ElementsAre("T|*.ZIP a leading wildcard makes a text line", "T|?2.ZIP",
                                  "P|A*.ZIP|22|all zips", "P|C.?XT|33|one char", "F|Q*.*|nothing",
                                  "O|A2.ZIP|22", "O|B1.ZIP|11", "O|C.TXT|33", listOrphan()));
  EXPECT_EQ(std::next(list.entries.begin(), 2)->stamp, packStamp({1991, 2, 2, 0, 0, 0}));
}

// A listed name holding a slash, backslash or colon is never followed out of the area, even where
// such a file exists. It remains an entry that is not found, after the usual cut: C:OUTSIDE.ZIP is
// 13 characters and loses its P. A plain directory name is not found either, so nothing is
// counted.
TEST_F(ReadArea, NamesThatArePathsNameNoFile) {
  fs::create_directories(area() / "SUB");
  addFile("SUB/IN.ZIP", 5);
  fixture::makeFile(temp.path(), {"OUTSIDE.ZIP", 9});
  writeList({"SUB/IN.ZIP slash", "SUB\\IN.ZIP backslash", "C:OUTSIDE.ZIP colon", "..\\OUTSIDE.ZIP",
             "SUB\\*.ZIP pattern in a sub-directory", "SUB directory"});
  load();
  // "..\..." begins with a full stop, so it is a text line.
  EXPECT_THAT(rows(),
              ElementsAre("F|SUB/IN.ZIP|slash", "F|SUB\\IN.ZIP|backslash", "F|C:OUTSIDE.ZI|colon",
                          "T|..\\OUTSIDE.ZIP", "F|SUB\\*.ZIP|pattern in a sub-directory",
                          "F|SUB|directory", listOrphan()));
  EXPECT_EQ(list.fileCount, 0u);
}

TEST_F(ReadArea, OnlyOrdinaryFilesBecomeOrphans) {
  addFile("REAL.ZIP", 3);
  addFile(".hidden", 3);
  fs::create_directories(area() / "SUBDIR");
  fixture::makeFile(temp.path(), {"target.bin", 6});
  fs::create_symlink(temp.path() / "target.bin", area() / "LINK.BIN");
  fs::create_symlink(temp.path() / "missing", area() / "BROKEN.LNK");
  fs::create_directory_symlink(area() / "SUBDIR", area() / "DIRLINK");
  ASSERT_EQ(mkfifo((area() / "PIPE").c_str(), 0600), 0);
  load();
  // A link counts as the file it leads to, with the target's 6 bytes. Hidden names, directories,
  // links to directories, broken links and pipes are left out. There is no list orphan, since no
  // list was written.
  EXPECT_THAT(rows(), ElementsAre("O|LINK.BIN|6", "O|REAL.ZIP|3"));
}

TEST_F(ReadArea, ListedSymlinkAndFifoNames) {
  fixture::makeFile(temp.path(), {"target.bin", 6});
  fs::create_symlink(temp.path() / "target.bin", area() / "LINK.BIN");
  ASSERT_EQ(mkfifo((area() / "PIPE").c_str(), 0600), 0);
  writeList({"LINK.BIN a link", "PIPE a pipe", "SUBDIR a directory"});
  fs::create_directories(area() / "SUBDIR");
  load();
  // Listed names follow the same rule as orphans: the link is present with its target's size,
  // while the pipe and the directory are not found and yet keep their lines.
  EXPECT_THAT(rows(), ElementsAre("P|LINK.BIN|6|a link", "F|PIPE|a pipe", "F|SUBDIR|a directory",
                                  listOrphan()));
}

TEST_F(ReadArea, ListFileThatIsNotAFileIsNoList) {
  addFile("A.ZIP");
  ASSERT_EQ(mkfifo((area() / "FILES.BBS").c_str(), 0600), 0);
  load();  // would wait for ever if the pipe were opened
  EXPECT_THAT(rows(), ElementsAre("O|A.ZIP|0"));
}

TEST_F(ReadArea, ListFileThatIsADirectoryIsNoList) {
  addFile("A.ZIP");
  fs::create_directories(area() / "FILES.BBS");
  load();
  EXPECT_THAT(rows(), ElementsAre("O|A.ZIP|0"));
}

TEST_F(ReadArea, UnreadableListIsNoList) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  addFile("A.ZIP");
  writeList({"A.ZIP listed"});
  // Taking away the permissions stops the list from being opened but not the directory from being
  // searched, so FILES.BBS itself still turns up as an orphan.
  fs::permissions(area() / "FILES.BBS", fs::perms::none);
  load();
  EXPECT_THAT(rows(), ElementsAre("O|A.ZIP|0", listOrphan()));
}

TEST_F(ReadArea, LongDirectoryNamesAreCutToTwelve) {
  addFile("LONGFILENAME1.TXT", 1);
  addFile("LONGFILENAME2.TXT", 2);
  load();
  // Both names are cut to the same 12 characters. Without a list no check for names already taken
  // is made, so both appear and only their sizes tell them apart.
  EXPECT_THAT(rows(), ElementsAre("O|LONGFILENAME|1", "O|LONGFILENAME|2"));

  // With a list, the second finds the first and is not added again.
  writeList({"X.ZIP"});
  load();
  EXPECT_THAT(rows(), ElementsAre("F|X.ZIP|", listOrphan(), "O|LONGFILENAME|1"));
}

TEST_F(ReadArea, ListedLongNameMatchesTheCutDirectoryName) {
  addFile("LONGFILENAME.ZIP", 1);
  writeList({"LONGFILENAME.ZIP desc"});
  load();
  // The listed name is cut to LONGFILENAME, which is looked up as such and not
  // found; the directory name, cut the same way, then matches it.
  EXPECT_THAT(rows(), ElementsAre("F|LONGFILENAME|desc", listOrphan()));
}

TEST_F(ReadArea, MissingOrEmptyAreaGivesNoEntry) {
  load();
  // An area without files and one whose directory does not exist give the same empty result, and
  // neither is an error.
  EXPECT_THAT(rows(), IsEmpty());
  load(areaText() + "nowhere/");
  EXPECT_THAT(rows(), IsEmpty());
  EXPECT_EQ(list.fileCount, 0u);
}

TEST_F(ReadArea, EmptiesTheStacksAndClearsModified) {
  addFile("A.ZIP");
  FileEntry stale;
  stale.name = "OLD";
  Entries scratch;
  scratch.push_back(stale);
  // Two entries are put in, so that begin() is valid for the second push even if the first takes
  // its entry away.
  scratch.push_back(stale);
  list.killStack.push(scratch, scratch.begin());
  list.pushStack.push(scratch, scratch.begin());
  list.modified = true;
  list.areaPath = areaText();
  // Called directly, so that nothing but readArea stands between filling the stacks and finding
  // them empty.
  readArea(platform, skipList, list);
  EXPECT_TRUE(list.killStack.empty());
  EXPECT_TRUE(list.pushStack.empty());
  EXPECT_FALSE(list.modified);
}

TEST_F(ReadArea, CutsLongLinesAndReadsTheNextNormally) {
  writeList({"A.ZIP " + std::string(294, 'd'), std::string(300, '='), "B.ZIP next",
             "C.ZIP " + std::string(100000, 'e'), "D.ZIP after"});
  load();
  // Five lines and the orphan FILES.BBS. The rest of an overlong line is dropped up to its line
  // end; if it were read on as further lines, the 100,000-character one would add entries here.
  // The assertion also guards the row indexes below.
  ASSERT_EQ(list.entryCount(), 6u);
  // The limit of 144 applies after the name and its blank, so 294 characters become 144. For a
  // text line it covers the whole line.
  EXPECT_EQ(rows()[0], "F|A.ZIP|" + std::string(144, 'd'));
  EXPECT_EQ(rows()[1], "T|" + std::string(144, '='));
  EXPECT_EQ(rows()[2], "F|B.ZIP|next");
  EXPECT_EQ(rows()[3], "F|C.ZIP|" + std::string(144, 'e'));
  EXPECT_EQ(rows()[4], "F|D.ZIP|after");
}

// The raw bytes of a list file and the rows they must give. The FILES.BBS orphan is left out of
// the rows, because the test adds it with its actual size; empty rows stand for a list that gives
// no entry.
struct BytesCase {
  const char* title;
  std::string bytes;
  std::vector<std::string> rows;
  friend void PrintTo(const BytesCase& c, std::ostream* out) { *out << c.title; }
};

// AreaFixture already brings the test base class, so only the parameter interface is added;
// deriving from TestWithParam would bring that base in twice.
class ReadListBytes : public AreaFixture, public ::testing::WithParamInterface<BytesCase> {};

TEST_P(ReadListBytes, ReadsWhatTheFileHolds) {
  addFile("A.ZIP", 1);
  writeListBytes(GetParam().bytes);
  load();
  std::vector<std::string> expected = GetParam().rows;
  // A list that gives no entry leaves every file an orphan.
  if (expected.empty()) expected.push_back("O|A.ZIP|1");
  expected.push_back(listOrphan());
  EXPECT_EQ(rows(), expected);
}

// The length is spelled out because a string made from the bare literal would end at the first
// NUL, after "A.ZIP x". It has to be kept in step with the literal.
const std::string kNulLine("A.ZIP x\0y\r\nB\0C.ZIP z\r\n\0text\r\n", 28);

// Either LF or CR LF ends a line, a CR in the middle stays in the text, and Ctrl-Z ends the file
// wherever it stands. NUL is an ordinary byte. In the binary case the first line has 16 bytes and
// no blank, so its name is the first 12: 0x7F, ELF, three low bytes and five NULs. The second
// begins with 0xFF, which cannot begin a name, so it is text.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ReadListBytes,
    ::testing::Values(
        BytesCase{"LfOnly", "A.ZIP one\nB.ZIP two\n", {"P|A.ZIP|1|one", "F|B.ZIP|two"}},
        BytesCase{"NoLineEnd", "A.ZIP one", {"P|A.ZIP|1|one"}},
        BytesCase{"CtrlZEndsTheFile",
                  "A.ZIP one\r\n\x1A"
                  "B.ZIP hidden behind the end\r\n",
                  {"P|A.ZIP|1|one"}},
        BytesCase{"CrInsideALine", "A.ZIP one\rtwo\r\n", {"P|A.ZIP|1|one\rtwo"}},
        BytesCase{"HighBitText",
                  "\xC9\xCD\xCD\xBB box\r\nA.ZIP \xAB\xAC half\r\n",
                  {"F|\xC9\xCD\xCD\xBB|box", "P|A.ZIP|1|\xAB\xAC half"}},
        BytesCase{"NulBytes",
                  kNulLine,
                  {"P|A.ZIP|1|x" + std::string(1, '\0') + "y",
                   "F|B" + std::string(1, '\0') + "C.ZIP|z", "T|" + std::string(1, '\0') + "text"}},
        BytesCase{"OnlyCtrlZ", "\x1A", {}}, BytesCase{"Empty", "", {}},
        BytesCase{"Binary",
                  std::string("\x7F"
                              "ELF\x02\x01\x01\x00\x00\x00\x00\x00\x03\x00\x3E\x00\n\xFF\xFE",
                              19),
                  {"F|\x7F"
                   "ELF\x02\x01\x01" +
                       std::string(5, '\0') + "|",
                   "T|\xFF\xFE", "O|A.ZIP|1"}}),
    [](const ::testing::TestParamInfo<BytesCase>& param) {
      return std::string(param.param.title);
    });

TEST_F(ReadArea, HighBitNameFindsItsUtf8Spelling) {
  addFile("\xC3\x84RGER.ZIP", 5);  // "ÄRGER.ZIP" on the host, 8E in CP437
  writeList({"\x8ERGER.ZIP listed"});
  load();
  // The file is not an orphan as well, because its name on disk is turned into the same CP437
  // bytes before it is compared with the listed one.
  EXPECT_THAT(rows(), ElementsAre("P|\x8ERGER.ZIP|5|listed", listOrphan()));
}

TEST_F(ReadArea, SkipListAppliesToLinesAndToFilesOnlyWithAList) {
  // Loading from a directory that does not exist must do no harm and must leave the second load to
  // take effect.
  skipList.load(platform, "/nonexistent/");
  fixture::writeSkipList(temp.path(), {"FILES.", "-", "TMP"});
  skipList.load(platform, temp.dirText());
  addFile("TMPFILE.ZIP", 1);
  addFile("KEEP.ZIP", 2);

  // Without a list the skip list is not consulted.
  load();
  EXPECT_THAT(rows(), ElementsAre("O|KEEP.ZIP|2", "O|TMPFILE.ZIP|1"));

  // A list that gives no entry (every line skipped) counts as no list.
  writeList({"files.bbs line", "- dashes"});
  load();
  // Both lines are dropped by the prefixes "FILES." and "-". With no entry left, the orphans are
  // not tested against the skip list either, so FILES.BBS and TMPFILE.ZIP appear in spite of it.
  EXPECT_THAT(rows(), ElementsAre(listOrphan(), "O|KEEP.ZIP|2", "O|TMPFILE.ZIP|1"));

  writeList({"-----", "KEEP.ZIP kept", "tmp lower case is upper-cased before the test",
             "FILES.BAK dropped"});
  addFile("FILES.BAK", 1);
  addFile("OTHER.ZIP", 3);
  load();
  // One kept line is enough to make the skip list apply to the orphans too: FILES.BBS, FILES.BAK
  // and TMPFILE.ZIP all disappear, and OTHER.ZIP matches no prefix.
  EXPECT_THAT(rows(), ElementsAre("P|KEEP.ZIP|2|kept", "O|OTHER.ZIP|3"));
}

// No skip list is loaded here, and still the first line is dropped, in lower case too. The second
// has the same first eleven letters and is kept, so a match needs more than those eleven.
TEST_F(ReadArea, PlaceholderPrefixDropsItsLines) {
  writeList({"acbdefghijklmn.zip dropped", "ACBDEFGHIJK kept"});
  load();
  EXPECT_THAT(rows(), ElementsAre("F|ACBDEFGHIJK|kept", listOrphan()));
}

// Asked in any order, the listed names answer as a set would, whatever their
// bytes. Of each pair of near names below the first is listed and the second
// not: a name and the same with a NUL more, bytes from 128 up against low
// ones, a name of 12 bytes against one of 13 that begins with it.
TEST(ListedNamesTest, AnswersLikeASetInAnyOrder) {
  using namespace std::string_literals;
  // The s suffix keeps the NULs inside and at the end of these names, which plain literals would
  // lose.
  const std::vector<std::pair<std::string, std::string>> nearNames{
      {"AB"s, "AB\0"s},
      {"AB\0\0"s, "AB\0"s},
      {"AB\x80"s, "AB\x01"s},
      {"\xFF"s, "\x7F"s},
      {"ABCDEFGH"s, "ABCDEFGH\0"s},
      {"ABCDEFGHIJKL"s, "ABCDEFGHIJKLM"s},
      {"ABCDEFGHIJKLMN"s, "ABCDEFGHIJKL\0"s},
      {""s, "A"s},
  };
  // A fixed seed gives the same names on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::vector<std::string> pool;
  pool.reserve(200);
  // 113 is prime, so the first 113 values of i give 113 different names and the other 87 repeat
  // some of them. Repeated queries are therefore part of the test.
  for (int i = 0; i < 200; ++i) pool.push_back("N" + std::to_string(i * 7 % 113) + ".ZIP");
  ListedNames names;
  std::set<std::string> expected;
  std::vector<std::string> queries = pool;
  for (const auto& [listed, near] : nearNames) {
    names.addListed(listed);
    expected.insert(listed);
    queries.push_back(listed);
    queries.push_back(near);
  }
  // Sixty draws list at most 60 of the 113 names, with repeats possible, so at least 53 must be
  // answered with no.
  for (int i = 0; i < 60; ++i) {
    const std::string& name = pool[random() % pool.size()];
    names.addListed(name);
    expected.insert(name);
  }
  // Listed names go in before sealing, and orphans and questions come after it, so an orphan must
  // be found without sealing again.
  names.seal();
  names.addOrphan("ORPHAN");
  expected.insert("ORPHAN");
  queries.push_back("ORPHAN");
  // The first round asks in ascending order and the two after it in shuffled order; the answers
  // must not depend on the query before.
  std::sort(queries.begin(), queries.end());
  for (int round = 0; round < 3; ++round) {
    for (const auto& query : queries) {
      EXPECT_EQ(names.contains(query), expected.contains(query))
          << testing::quoted(query) << " round " << round;
    }
    std::shuffle(queries.begin(), queries.end(), random);
  }
}

}  // namespace
}  // namespace pyx::filelisttest
