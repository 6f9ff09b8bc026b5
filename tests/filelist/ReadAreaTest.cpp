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

// Builds a real directory with addFile() and writeList(), runs load() over it, and compares the
// fixture's list with expected rows. rows() turns an entry into text: P is a listed name with its
// file and size, F a listed name without a file, T a text line, and O an unlisted file. Rows of
// listed lines keep the order of the list, and the orphans follow in byte order of their names.
// listOrphan() stands for the row of FILES.BBS itself, which is an orphan like other unlisted
// files but stays out of the counts. A test may call load() again after changing the directory,
// because the same list object is filled afresh.
class ReadArea : public AreaFixture {};

// ZED.TXT is made before ALPHA.DOC but comes after it, so orphans do not follow the order of
// creation. FILES.BBS sorts between the two.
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
  // A text line stands for no file, so its stamp is zero; the next entry takes the stamp of
  // FOO.ZIP from the disk.
  EXPECT_EQ(list.entries.begin()->stamp, 0u);
  EXPECT_EQ(std::next(list.entries.begin())->stamp, packStamp({1996, 3, 4, 5, 6, 8}));
  // FOO, BAR, ALPHA, ZED; the orphan FILES.BBS is not a file of the area.
  EXPECT_EQ(list.fileCount, 4u);
  EXPECT_EQ(list.totalBytes, 100 + 2048 + 5 + 7);
  // Seven lines, the empty one included, and three orphans. Unlike fileCount, this number includes
  // text lines, offline names and the list's own orphan.
  EXPECT_EQ(list.entryCount(), 10u);
  EXPECT_FALSE(list.modified);
}

// Counts go by entry, not by distinct file: FOO.ZIP listed twice adds two files and 20 bytes.
// FILES.BBS is counted here because a line names it, while as an orphan it would not be.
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

TEST_F(ReadArea, LowerCaseListFileIsAnUncountedOrphan) {
  // Seven characters of name, a blank, the x and CR LF make the 11 bytes expected in the orphan's
  // row.
  fixture::writeBytes(area() / "files.bbs", "FOO.ZIP x\r\n");
  load();
  // The lookup finds files.bbs as the list: as the area spells it, it is the
  // list, which is no counted file.
  EXPECT_THAT(rows(), ElementsAre("F|FOO.ZIP|x", "O|files.bbs|11"));
  EXPECT_EQ(list.listName, "files.bbs");
  EXPECT_EQ(list.fileCount, 0u);
  EXPECT_EQ(list.totalBytes, 0);
}

// The listed name claims Foo.Zip on disk, so the file must not turn up a second time as an orphan.
// The row shows the name as listed.
TEST_F(ReadArea, MixedCaseDirectoryNameIsPresentAndNoOrphan) {
  addFile("Foo.Zip", 4);
  writeList({"FOO.ZIP found without regard to case"});
  load();
  EXPECT_THAT(rows(), ElementsAre("P|FOO.ZIP|4|found without regard to case", listOrphan()));
  EXPECT_EQ(list.fileCount, 1u);
}

// Where a directory holds a name in several spellings, a listed name takes
// the one spelt as it is (upper case), else the first in directory order;
// the others are orphans.
TEST_F(ReadArea, OfSeveralSpellingsTheListedNameTakesOne) {
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> rows;
  };
  // Sizes are given out as 1, 2 in the order of the files, so the size in a row tells which
  // spelling was taken. In the second case neither file is spelt A.ZIP; A.Zip sorts before a.zip,
  // so the entry has size 2 and a.zip is left over.
  const std::vector<Case> cases{
      {{"a.zip", "A.ZIP"}, {"P|A.ZIP|2|listed", "O|a.zip|1"}},
      {{"a.zip", "A.Zip"}, {"P|A.ZIP|2|listed", "O|a.zip|1"}},
      {{"a.zip"}, {"P|A.ZIP|1|listed"}},
  };
  for (const Case& c : cases) {
    // The cases share one area, so files of the case before would otherwise turn up as extra
    // spellings or orphans.
    fs::remove_all(area());
    fs::create_directories(area());
    std::uint64_t size = 1;
    for (const std::string& file : c.files) addFile(file, size++);
    writeList({"a.ZIP listed"});
    load();
    std::vector<std::string> expected = c.rows;
    // The list's orphan goes right after the single listed row: the capital F of FILES.BBS sorts
    // before the small a of a.zip.
    expected.insert(expected.begin() + 1, listOrphan());
    EXPECT_EQ(rows(), expected) << ::testing::PrintToString(c.files);
    // The spelling taken and the one left as an orphan both count, and the list file does not: 2,
    // 2 and 1.
    EXPECT_EQ(list.fileCount, c.files.size());
  }
}

// A line that begins with a character no file line begins with lists a file
// when its first word is the name of one, in any case but never as a pattern,
// and not the list's own files; otherwise it is text.
TEST_F(ReadArea, LinesInLowerCaseListTheFilesTheyName) {
  addFile("readme.txt", 5);
  addFile("Tetris.Zip", 6);
  addFile("caf\xC3\xA9.zip", 7);  // café.zip, as the host spells it
  addFile(".hidden", 8);
  // A blank ends the first word but a TAB does not, so the second line names no file although
  // tetris.zip exists. The byte 82 is é in CP437 and has to be matched with the two UTF-8 bytes of
  // the name on disk.
  writeList({"readme.txt  Read me first", "tetris.zip\tno blank, so the whole line is the word",
             "tetris.zip the game", "caf\x82.zip  in CP437", "files.bbs  the list itself",
             "r*.txt  no pattern", "readme first, a comment", ".hidden  a dot file",
             "\treadme.txt  a TAB first", "-readme.txt  a hyphen first"});
  load();
  // Names are shown in upper case for ASCII letters alone: é stays 82. The file .hidden is neither
  // listed by its line nor added as an orphan.
  EXPECT_THAT(rows(), ElementsAre("P|README.TXT|5|Read me first",
                                  "T|tetris.zip\tno blank, so the whole line is the word",
                                  "P|TETRIS.ZIP|6|the game", "P|CAF\x82.ZIP|7|in CP437",
                                  "T|files.bbs  the list itself", "T|r*.txt  no pattern",
                                  "T|readme first, a comment", "T|.hidden  a dot file",
                                  "T|\treadme.txt  a TAB first", "T|-readme.txt  a hyphen first",
                                  listOrphan()));
  // The entry's name is in upper case, but line() gives back the original text, so writing the
  // list does not change the sysop's spelling.
  EXPECT_EQ(list.entries.front().line(), "readme.txt  Read me first");
}

TEST_F(ReadArea, WhatFollowsACtrlZIsKept) {
  // The first Ctrl-Z ends the lines, even in the middle of one: B.ZIP two becomes an entry without
  // a line end, and C.ZIP becomes none.
  writeListBytes(
      "A.ZIP one\r\nB.ZIP two\x1A"
      "C.ZIP after the end\r\n\x1A\x1A");
  load();
  EXPECT_THAT(rows(), ElementsAre("F|A.ZIP|one", "F|B.ZIP|two", listOrphan()));
  // The tail begins with the Ctrl-Z itself and runs to the last byte, later Ctrl-Zs included, so
  // it can be put back unchanged behind the lines.
  EXPECT_EQ(list.tail,
            "\x1A"
            "C.ZIP after the end\r\n\x1A\x1A");
}

TEST_F(ReadArea, PatternTakesTheFirstMatch) {
  addFile("B1.ZIP", 11, {1990, 1, 1, 0, 0, 0});
  addFile("A2.ZIP", 22, {1991, 2, 2, 0, 0, 0});
  addFile("C.TXT", 33);
  writeList({"*.ZIP a leading wildcard makes a text line", "?2.ZIP", "A*.ZIP all zips",
             "C.?XT one char", "Q*.* nothing"});
  load();
  // A pattern takes size and stamp from its match but does not claim the file: A2.ZIP and C.TXT
  // are still orphans. The entry keeps the pattern as its name.
  EXPECT_THAT(rows(), ElementsAre("T|*.ZIP a leading wildcard makes a text line", "T|?2.ZIP",
                                  "P|A*.ZIP|22|all zips", "P|C.?XT|33|one char", "F|Q*.*|nothing",
                                  "O|A2.ZIP|22", "O|B1.ZIP|11", "O|C.TXT|33", listOrphan()));
  // Entry 2 is the A*.ZIP line, which must carry the date of A2.ZIP and not that of B1.ZIP.
  EXPECT_EQ(std::next(list.entries.begin(), 2)->stamp, packStamp({1991, 2, 2, 0, 0, 0}));
}

TEST_F(ReadArea, NamesThatArePathsNameNoFile) {
  fs::create_directories(area() / "SUB");
  // The files behind these paths really exist, so a lookup that followed a path would give a P row
  // and fail the test. As no orphan is expected from SUB, the scan must not go down into it
  // either.
  addFile("SUB/IN.ZIP", 5);
  fixture::makeFile(temp.path(), {"OUTSIDE.ZIP", 9});
  writeList({"SUB/IN.ZIP slash", "SUB\\IN.ZIP backslash", "C:OUTSIDE.ZIP colon", "..\\OUTSIDE.ZIP",
             "SUB\\*.ZIP pattern in a sub-directory", "SUB directory"});
  load();
  // "..\..." begins with a full stop, so it is a text line.
  EXPECT_THAT(rows(),
              ElementsAre("F|SUB/IN.ZIP|slash", "F|SUB\\IN.ZIP|backslash", "F|C:OUTSIDE.ZIP|colon",
                          "T|..\\OUTSIDE.ZIP", "F|SUB\\*.ZIP|pattern in a sub-directory",
                          "F|SUB|directory", listOrphan()));
  EXPECT_EQ(list.fileCount, 0u);
}

// A link to a file counts as that file where it may be read through (to a
// file of the area, a mapped drive or another area); a link to a file
// anywhere else is listed with its own size, and nothing of that file is read.
TEST_F(ReadArea, OnlyOrdinaryFilesBecomeOrphans) {
  // No list is written, so what load() finds comes from the directory alone. Of the names made
  // here, the dot file, the two directories, the link to a directory, the broken link and the pipe
  // must give no row.
  addFile("REAL.ZIP", 3);
  addFile(".hidden", 3);
  fs::create_directories(area() / "SUBDIR");
  fixture::makeFile(area() / "SUBDIR", {"inner.bin", 7});
  fixture::makeFile(temp.path(), {"target.bin", 6});
  const fs::path outside = temp.path() / "target.bin";
  // This link leads out of the area, so its expected size is that of the link itself, which is the
  // length of the path it holds, and not the 6 bytes of target.bin.
  fs::create_symlink(outside, area() / "OUT.BIN");
  // A relative target is resolved from the link's own directory. It stays inside the area, so the
  // row shows the 7 bytes of inner.bin.
  fs::create_symlink("SUBDIR/inner.bin", area() / "IN.BIN");
  fs::create_symlink(temp.path() / "missing", area() / "BROKEN.LNK");
  fs::create_directory_symlink(area() / "SUBDIR", area() / "DIRLINK");
  ASSERT_EQ(mkfifo((area() / "PIPE").c_str(), 0600), 0);
  load();
  EXPECT_THAT(rows(),
              ElementsAre("O|IN.BIN|7", "O|OUT.BIN|" + std::to_string(outside.string().size()),
                          "O|REAL.ZIP|3"));
}

// A listed name needs an ordinary file behind it, directly or through a link that may be followed.
// The pipe and the directory exist, yet their lines are offline entries.
TEST_F(ReadArea, ListedSymlinkAndFifoNames) {
  fs::create_directories(area() / "SUBDIR");
  fixture::makeFile(area() / "SUBDIR", {"target.bin", 6});
  fs::create_symlink(area() / "SUBDIR/target.bin", area() / "LINK.BIN");
  ASSERT_EQ(mkfifo((area() / "PIPE").c_str(), 0600), 0);
  writeList({"LINK.BIN a link", "PIPE a pipe", "SUBDIR a directory"});
  load();
  EXPECT_THAT(rows(), ElementsAre("P|LINK.BIN|6|a link", "F|PIPE|a pipe", "F|SUBDIR|a directory",
                                  listOrphan()));
}

TEST_F(ReadArea, ListFileThatIsNotAFileIsNoList) {
  addFile("A.ZIP");
  ASSERT_EQ(mkfifo((area() / "FILES.BBS").c_str(), 0600), 0);
  load();  // would wait for ever if the pipe were opened
  EXPECT_THAT(rows(), ElementsAre("O|A.ZIP|0"));
}

// The directory is not taken as the list and, not being a file, gives no orphan either.
TEST_F(ReadArea, ListFileThatIsADirectoryIsNoList) {
  addFile("A.ZIP");
  fs::create_directories(area() / "FILES.BBS");
  load();
  EXPECT_THAT(rows(), ElementsAre("O|A.ZIP|0"));
}

TEST_F(ReadArea, UnreadableListIsNoList) {
  // Permission bits do not stop root from reading, so the list would load and the expected rows
  // would be wrong.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  addFile("A.ZIP");
  writeList({"A.ZIP listed"});
  fs::permissions(area() / "FILES.BBS", fs::perms::none);
  load();
  // The file's size can be had without the right to read it, so the list still shows up as an
  // orphan while its line is lost.
  EXPECT_THAT(rows(), ElementsAre("O|A.ZIP|0", listOrphan()));
}

TEST_F(ReadArea, LongDirectoryNamesAreWhole) {
  // The two names share their first twelve characters, so cutting them to the DOS length would
  // make them equal.
  addFile("LONGFILENAME1.TXT", 1);
  addFile("LONGFILENAME2.TXT", 2);
  load();
  EXPECT_THAT(rows(), ElementsAre("O|LONGFILENAME1.TXT|1", "O|LONGFILENAME2.TXT|2"));

  writeList({"X.ZIP"});
  load();
  EXPECT_THAT(rows(), ElementsAre("F|X.ZIP|", listOrphan(), "O|LONGFILENAME1.TXT|1",
                                  "O|LONGFILENAME2.TXT|2"));
}

TEST_F(ReadArea, ListedLongNameFindsItsFile) {
  addFile("linux-6.1.12.tar.xz", 1);
  writeList({"LINUX-6.1.12.TAR.XZ  The kernel source"});
  load();
  EXPECT_THAT(rows(), ElementsAre("P|LINUX-6.1.12.TAR.XZ|1|The kernel source", listOrphan()));
}

TEST_F(ReadArea, MissingOrEmptyAreaGivesNoEntry) {
  load();
  EXPECT_THAT(rows(), IsEmpty());
  // A directory that does not exist is treated like an empty one: load() returns with no entries
  // and no error.
  load(areaText() + "nowhere/");
  EXPECT_THAT(rows(), IsEmpty());
  EXPECT_EQ(list.fileCount, 0u);
}

TEST_F(ReadArea, EmptiesTheStacksAndClearsModified) {
  addFile("A.ZIP");
  FileEntry stale;
  stale.setName("OLD");
  Entries scratch;
  // Two entries, so that scratch.begin() is valid for both pushes.
  scratch.push_back(stale);
  scratch.push_back(stale);
  list.killStack.push(scratch, scratch.begin());
  list.pushStack.push(scratch, scratch.begin());
  list.modified = true;
  list.areaPath = areaText();
  // Called directly on the prepared list, so that the emptied stacks and the cleared flag are the
  // work of readArea() itself.
  readArea(platform, skipList, list);
  EXPECT_TRUE(list.killStack.empty());
  EXPECT_TRUE(list.pushStack.empty());
  EXPECT_FALSE(list.modified);
}

TEST_F(ReadArea, LongLinesAreReadWhole) {
  writeList({"A.ZIP " + std::string(294, 'd'), std::string(300, '='), "B.ZIP next",
             "C.ZIP " + std::string(100000, 'e'), "D.ZIP after"});
  load();
  // Five lines and the orphan FILES.BBS. A long line split into pieces would raise this number.
  ASSERT_EQ(list.entryCount(), 6u);
  const auto at = [&](std::ptrdiff_t i) { return std::next(list.entries.begin(), i); };
  EXPECT_TRUE(at(0)->description() == std::string(294, 'd'));
  // For a text line, description() holds the whole line.
  EXPECT_TRUE(at(1)->description() == std::string(300, '='));
  EXPECT_EQ(rows()[2], "F|B.ZIP|next");
  EXPECT_TRUE(at(3)->description() == std::string(100000, 'e'));
  EXPECT_EQ(rows()[4], "F|D.ZIP|after");
}

struct BytesCase {
  const char* title;
  std::string bytes;
  std::vector<std::string> rows;
  // GoogleTest prints a parameter through PrintTo where there is one, so a failure shows the title
  // and not raw bytes.
  friend void PrintTo(const BytesCase& c, std::ostream* out) { *out << c.title; }
};

// AreaFixture is a test class already, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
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

// The length is passed because the text holds NUL bytes, and a plain C string would end at the
// first of them.
const std::string kNulLine("A.ZIP x\0y\r\nB\0C.ZIP z\r\n\0text\r\n", 28);

// Literals are split after some hex escapes because a following B or E would be read as another
// hex digit. Of the unusual first bytes, C9 and 7F begin a name, while NUL and FF make the line
// text. The Binary case names A.ZIP as an orphan itself, since the test adds that row only where
// no rows are expected.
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
                  // The name is the whole first word, however strange.
                  {"F|" +
                       std::string("\x7F"
                                   "ELF\x02\x01\x01\x00\x00\x00\x00\x00\x03\x00\x3E\x00",
                                   16) +
                       "|",
                   "T|\xFF\xFE", "O|A.ZIP|1"}}),
    [](const ::testing::TestParamInfo<BytesCase>& param) {
      // The title becomes part of the test's name, so it must be unique and hold no blanks or
      // punctuation.
      return std::string(param.param.title);
    });

TEST_F(ReadArea, HighBitNameFindsItsUtf8Spelling) {
  addFile("\xC3\x84RGER.ZIP", 5);  // "ÄRGER.ZIP" on the host, 8E in CP437
  writeList({"\x8ERGER.ZIP listed"});
  load();
  EXPECT_THAT(rows(), ElementsAre("P|\x8ERGER.ZIP|5|listed", listOrphan()));
}

TEST_F(ReadArea, SkipListAppliesToLinesAndToFilesOnlyWithAList) {
  // Loading from a directory that does not exist must do no harm; the load below then brings in
  // the real prefixes.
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
  // Both lines match a prefix, the first after upper-casing, so nothing is left of the list. The
  // orphans then go unfiltered, TMPFILE.ZIP and FILES.BBS among them.
  load();
  EXPECT_THAT(rows(), ElementsAre(listOrphan(), "O|KEEP.ZIP|2", "O|TMPFILE.ZIP|1"));

  writeList({"-----", "KEEP.ZIP kept", "tmp lower case is upper-cased before the test",
             "FILES.BAK dropped"});
  addFile("FILES.BAK", 1);
  addFile("OTHER.ZIP", 3);
  load();
  // One kept line is enough to put the skip list in force for orphans too: FILES.BBS and FILES.BAK
  // fall to the prefix FILES. and TMPFILE.ZIP to TMP.
  EXPECT_THAT(rows(), ElementsAre("P|KEEP.ZIP|2|kept", "O|OTHER.ZIP|3"));
}

TEST_F(ReadArea, PlaceholderPrefixDropsItsLines) {
  // This test writes no skip list of its own. The second name equals the first eleven letters of
  // the dropped one, so a partial match with the prefix must not drop a line, and case makes no
  // difference.
  writeList({"acbdefghijklmn.zip dropped", "ACBDEFGHIJK kept"});
  load();
  EXPECT_THAT(rows(), ElementsAre("F|ACBDEFGHIJK|kept", listOrphan()));
}

}  // namespace
}  // namespace pyx::filelisttest
