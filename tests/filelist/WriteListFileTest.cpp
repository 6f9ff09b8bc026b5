// Writing a list as the area's FILES.BBS on real directories: the lines
// written, the backup, the scratch file, the killed entries' files, and what
// is left when a step fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AreaFixture.h"
#include "support/Failures.h"
#include "support/TestPlatform.h"

namespace pyx::filelisttest {
namespace {

using ::testing::ElementsAre;

// The real platform with a log of the calls that changed a directory, and a
// switch that makes hard links unavailable, as on file systems without them.
class WatchedPlatform : public testing::TestPlatform {
 public:
  using TestPlatform::TestPlatform;
  // Logged after the call and whatever its result, so an "erase" in the log means an attempt, not
  // a success.
  std::optional<FileFailure> eraseFile(const Directory& directory, std::string_view name) override {
    auto failure = TestPlatform::eraseFile(directory, name);
    log.push_back("erase " + std::string(name));
    return failure;
  }
  // Goes into the log under the same word as eraseFile, so the expected logs don't depend on which
  // of the two calls did the erasing.
  std::optional<FileFailure> eraseFileIfSame(const Directory& directory, std::string_view name,
                                             const FileIdentity& expected) override {
    auto failure = TestPlatform::eraseFileIfSame(directory, name, expected);
    log.push_back("erase " + std::string(name));
    return failure;
  }
  std::optional<FileFailure> renameFile(const Directory& directory, std::string_view from,
                                        std::string_view to) override {
    auto failure = TestPlatform::renameFile(directory, from, to);
    log.push_back("rename " + std::string(from) + " " + std::string(to));
    return failure;
  }
  std::optional<FileFailure> linkFile(const Directory& directory, std::string_view from,
                                      std::string_view to) override {
    // Returns ahead of the log line: a refused link leaves no trace in the log, and the expected
    // steps without hard links list none.
    if (!links) return FileFailure{"link", std::string(to), std::strerror(EPERM)};
    log.push_back("link " + std::string(from) + " " + std::string(to));
    return TestPlatform::linkFile(directory, from, to);
  }
  std::optional<FileFailure> syncDirectory(const Directory& directory) override {
    log.push_back("sync");
    return TestPlatform::syncDirectory(directory);
  }
  bool links = true;
  // Holds bare names without their directory, in call order. Nothing here empties it, so a test
  // that checks one write out of several clears it first.
  std::vector<std::string> log;
};

class WriteListFile : public AreaFixtureOf<WatchedPlatform> {
 protected:
  // As K takes an entry out of the list: with the file it stands for.
  void kill(const std::string& name) {
    // With several lines of the same name this is the first of them: killing KEPT.ZIP below leaves
    // its second line in the list.
    const EntryRef killed = entry(name);
    // Looked up while the entry is still in the list, before the push moves it to the stack.
    const auto file = killedFileOf(platform, list.directory, *killed);
    list.killStack.push(list.entries, killed);
    // Takes no entry, just the file, which goes with the entry at the head of the stack; it
    // therefore has to follow its own push directly. An entry without a file, such as an offline
    // one, is pushed with nothing kept for it.
    if (file) list.killStack.keepHeadFile(*file);
  }
  static std::string crlf(const std::vector<std::string>& lines) {
    return fixture::crlfLines(lines);
  }
};

// The names a directory holds, in byte order.
std::vector<std::string> namesIn(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(directory))
    names.push_back(item.path().filename());
  // A directory iterator gives names in no fixed order, and the callers compare the result with
  // ElementsAre, which is strict about order.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(WriteListFile, WritesTheChangedLinesAndKeepsTheOldList) {
  addFile("ABCDE", 1);
  addFile("FOO.ZIP", 2);
  addFile("ORPHAN.TXT", 3);
  const std::vector<std::string> old = {
      "=== Header", "abcde  five letters", "FOO.ZIP   foo", "GONE.ZIP gone", "", "ABCDE again"};
  writeList(old);
  load();
  // Set by hand so that the check after the write can show that writing does not clear it.
  list.modified = true;
  entry("FOO.ZIP")->setDescription("foo, changed");
  write();
  // Only the changed entry takes the written form; the others stay as read.
  EXPECT_EQ(listBytes(), crlf({"=== Header", "abcde  five letters", "FOO.ZIP       foo, changed",
                               "GONE.ZIP gone", "", "ABCDE again"}));
  // The backup holds the old bytes exactly, including the line of FOO.ZIP as it stood before the
  // change.
  EXPECT_EQ(listBytes("FILES.BAK"), crlf(old));
  EXPECT_FALSE(has("FILES.PYX"));
  EXPECT_TRUE(list.modified) << "left to the command";
  // The list in memory keeps its orphans.
  EXPECT_EQ(rows().back(), "O|ORPHAN.TXT|3");
  // The order protects the list: the old file gets its second name first, then the finished
  // scratch file is renamed over FILES.BBS, so that name leads to a whole list at each moment. The
  // directory is synced last, once both names are in place. No erase comes first, because there
  // was no backup yet.
  EXPECT_THAT(platform.log,
              ElementsAre("link FILES.BBS FILES.BAK", "rename FILES.PYX FILES.BBS", "sync"));
}

// One list and the bytes it must become. The lines go into FILES.BBS, the files are created in the
// area with one byte each, and a listed name without a file is an offline entry.
struct EndCase {
  const char* title;
  std::vector<std::string> lines;
  std::vector<std::string> files;
  // One string with its line ends spelled out, since the end of the file is what these cases are
  // about.
  std::string written;
  // GoogleTest finds this by argument lookup and prints the title when a case fails; without it
  // the report would show the raw bytes of the struct.
  friend void PrintTo(const EndCase& c, std::ostream* out) { *out << c.title; }
};

class WriteListEnds : public WriteListFile, public ::testing::WithParamInterface<EndCase> {};

TEST_P(WriteListEnds, WritesTheLastEntry) {
  // Keeps the list file itself from being the orphan at the end of the list.
  fixture::writeSkipList(temp.path(), {"FILES."});
  // Has to be in place before load(), which gathers the orphans.
  skipList.load(platform, temp.dirText());
  for (const auto& name : GetParam().files) addFile(name, 1);
  writeList(GetParam().lines);
  load();
  // As new entries, without the lines they were read from, they take the
  // written form.
  forgetLines();
  write();
  EXPECT_EQ(listBytes(), GetParam().written);
  // Writing again what was read gives the same file.
  load();
  // This time the entries still have the lines just read, so the write goes by those and not by
  // the written form; both ways must agree on the bytes.
  write();
  EXPECT_EQ(listBytes(), GetParam().written);
}

// In the written form a name is filled up to 14 columns: ABCDE has 5 letters and gets 9 blanks,
// ABCDEFGH.ZIP has 12 and gets 2. A longer name, such as the 13 letters of ABCDEFGHI.ZIP, gets a
// single blank. So does the last entry of the list, whatever its length, and it keeps that blank
// even without a description. Last means last in memory: an orphan behind the entry is not
// written, yet it makes the entry take the full width.
INSTANTIATE_TEST_SUITE_P(
    Ends, WriteListEnds,
    ::testing::Values(EndCase{"PresentLast",
                              {"ABCDE one", "ABCDE two"},
                              {"ABCDE"},
                              "ABCDE         one\r\nABCDE two\r\n"},
                      EndCase{"OfflineLast",
                              {"ABCDE one", "X.ZIP     two"},
                              {},
                              "ABCDE         one\r\nX.ZIP two\r\n"},
                      EndCase{"TextLast",
                              {"ABCDE one", "   trailing text  "},
                              {},
                              "ABCDE         one\r\n   trailing text  \r\n"},
                      EndCase{"EmptyTextLast", {"ABCDE one", ""}, {}, "ABCDE         one\r\n\r\n"},
                      // FILES.BBS and ZZZ.ZIP are orphans after the last line.
                      EndCase{"OrphansLast", {"ABCDE one"}, {"ZZZ.ZIP"}, "ABCDE         one\r\n"},
                      EndCase{"AllOrphans", {"-"}, {"A.ZIP", "B.ZIP"}, "-\r\n"},
                      EndCase{"ShortAndLongNames",
                              {"A 1", "ABCDEFGH.ZIP 12", "B"},
                              {},
                              "A          1\r\nABCDEFGH.ZIP  12\r\nB \r\n"},
                      EndCase{"LongNamesGetOneBlank",
                              {"LINUX-6.1.12.TAR.XZ    src", "ABCDEFGHI.ZIP  13", "B x"},
                              {},
                              "LINUX-6.1.12.TAR.XZ src\r\nABCDEFGHI.ZIP 13\r\nB x\r\n"}),
    [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.title); });

// Orphans are not written, so a list of nothing else becomes a file of no bytes. The first half
// starts without a FILES.BBS and the second with one whose single entry is killed, which is why
// just the second leaves a backup.
TEST_F(WriteListFile, ListOfOnlyOrphansWritesAnEmptyList) {
  addFile("A.ZIP");
  load();
  write();
  EXPECT_EQ(listBytes(), "");
  EXPECT_FALSE(has("FILES.BAK"));
  // Two steps are enough here: with no old list there is nothing to link, and with no old backup
  // nothing to erase.
  EXPECT_THAT(platform.log, ElementsAre("rename FILES.PYX FILES.BBS", "sync"));

  addFile("B.ZIP");
  writeList({"A.ZIP listed"});
  load();
  // Leaves B.ZIP, which no line names, along with any other orphans, so again no entry is left to
  // write.
  kill("A.ZIP");
  write();
  EXPECT_EQ(listBytes(), "");
  EXPECT_EQ(listBytes("FILES.BAK"), "A.ZIP listed\r\n");
  EXPECT_FALSE(has("A.ZIP"));
}

TEST_F(WriteListFile, KilledEntriesLoseTheirFilesOnlyWhenNothingElseNamesThem) {
  // FILES.BAK is there from the start as a file of one byte, so that it shows in the list and can
  // be killed like the others.
  for (const char* name : {"GONE.ZIP", "KEPT.ZIP", "ORPH.ZIP", "CASE.ZIP", "A1.ZIP", "FILES.BAK"}) {
    addFile(name, 1);
  }
  fs::create_directories(area() / "SUB");
  addFile("SUB/X.ZIP", 1);
  // Lies beside the area directory, not in it; the entry C:OUTSIDE.ZIP must not reach it.
  fixture::makeFile(temp.path(), {"OUTSIDE.ZIP", 1});
  writeList({"GONE.ZIP killed", "KEPT.ZIP killed once", "KEPT.ZIP still listed", "OFF.ZIP offline",
             "A*.ZIP a pattern", "SUB\\X.ZIP a path", "C:OUTSIDE.ZIP", "CASE.ZIP      listed",
             "case.zip  listed again in lower case"});
  // Gives the file a spelling that neither line has byte for byte, so both lines can stand for it
  // just by ignoring case.
  fs::rename(area() / "CASE.ZIP", area() / "Case.Zip");
  load();
  kill("GONE.ZIP");
  kill("KEPT.ZIP");
  kill("OFF.ZIP");
  kill("A*.ZIP");
  kill("SUB\\X.ZIP");
  kill("C:OUTSIDE.ZIP");
  kill("ORPH.ZIP");
  kill("FILES.BBS");
  kill("FILES.BAK");
  kill("CASE.ZIP");  // the line in lower case still names Case.Zip
  // Read after the kills and before the write; the backup has to match this text even though
  // FILES.BAK itself is among the killed entries.
  const std::string oldList = listBytes();
  write();
  // Emptied as a whole, including the entries whose files were spared: offline names, patterns,
  // paths and names still listed do not stay behind.
  EXPECT_TRUE(list.killStack.empty());
  EXPECT_FALSE(has("GONE.ZIP"));
  EXPECT_FALSE(has("ORPH.ZIP"));
  EXPECT_TRUE(has("KEPT.ZIP"));
  EXPECT_TRUE(has("A1.ZIP"));
  EXPECT_TRUE(has("SUB/X.ZIP"));
  EXPECT_TRUE(fs::exists(temp.path() / "OUTSIDE.ZIP"));
  EXPECT_TRUE(has("Case.Zip"));
  // FILES.BAK was killed as a file of one byte, but by now the name belongs to the backup, and
  // erasing it would lose the old list.
  EXPECT_EQ(listBytes("FILES.BAK"), oldList);
  // FILES.BBS was killed too and still exists, with the new list in it. The two lines left are as
  // they were read, so the second keeps its own spacing.
  EXPECT_EQ(listBytes(), crlf({"KEPT.ZIP still listed", "case.zip  listed again in lower case"}));
}

TEST_F(WriteListFile, KilledListFileInLowerCaseIsNotErased) {
  fixture::writeBytes(area() / "files.bbs", "A.ZIP x\r\n");
  load();
  kill("files.bbs");
  // The killed entry is the orphan that stands for the list file, not a line in it. The text to
  // write is therefore the text already there, and the only thing left to do would be erasing the
  // list itself.
  EXPECT_EQ(tryWrite().outcome, ListWrite::AlreadyThere);
  EXPECT_EQ(listBytes("files.bbs"), "A.ZIP x\r\n");
  EXPECT_FALSE(has("files.bak"));
}

// A write that would give FILES.BBS the bytes it holds leaves it and its
// backup, the list before the last real change, as they are; the killed files
// go all the same.
TEST_F(WriteListFile, AWriteOfWhatIsThereChangesOnlyTheKilledFiles) {
  addFile("ORPHAN.ZIP", 3);
  addFile("A.ZIP", 1);
  fixture::writeBytes(area() / "FILES.BAK", "the list before\r\n");
  // The spacing of A.ZIP is not that of the written form, and LAST.ZIP has no blank behind it: the
  // bytes come out equal because unchanged entries go by the lines they were read from.
  writeList({" Header", "A.ZIP    one", "LAST.ZIP"});
  const std::string before = listBytes();
  load();
  kill("ORPHAN.ZIP");
  // Drops what came before, so the log checked below is that of this one write.
  platform.log.clear();
  EXPECT_EQ(tryWrite().outcome, ListWrite::AlreadyThere);
  EXPECT_EQ(listBytes(), before);
  EXPECT_EQ(listBytes("FILES.BAK"), "the list before\r\n");
  EXPECT_FALSE(has("ORPHAN.ZIP"));
  EXPECT_FALSE(has("FILES.PYX"));
  EXPECT_TRUE(list.killStack.empty());
  // No link, rename or sync: the backup and the list are not touched, and the killed orphan is
  // still erased.
  EXPECT_THAT(platform.log, ElementsAre("erase ORPHAN.ZIP"));

  // One byte more or less is a change.
  for (const std::string& other : {before + "\r\n", before.substr(0, before.size() - 1)}) {
    // Changes the file alone; the list in memory still stands for the earlier text. One round has
    // an empty line too many, the other lacks the final line feed and ends in a bare carriage
    // return.
    fixture::writeBytes(area() / "FILES.BBS", other);
    seeListAsItIs();
    EXPECT_EQ(tryWrite().outcome, ListWrite::Written);
    EXPECT_EQ(listBytes(), before);
    // The backup is what the file held just before this write, not the text the list was loaded
    // from.
    EXPECT_EQ(listBytes("FILES.BAK"), other);
  }
}

TEST_F(WriteListFile, KilledLinkLosesOnlyTheLink) {
  fixture::makeFile(temp.path(), {"target.bin", 5});
  fs::create_symlink(temp.path() / "target.bin", area() / "LINK.BIN");
  writeList({"LINK.BIN a link"});
  load();
  list.entries.push_back({});  // the kill needs another entry to leave the list
  kill("LINK.BIN");
  write();
  // symlink_status looks at the link itself. A plain exists() would follow it and answer for the
  // target, which is still there.
  EXPECT_FALSE(fs::exists(fs::symlink_status(area() / "LINK.BIN")));
  EXPECT_EQ(fs::file_size(temp.path() / "target.bin"), 5u);
}

// W compares its text with FILES.BBS before it writes: a list that differs
// only at its end, past the megabyte of text the comparison keeps, is written
// whole all the same, and so is one that differs at once.
TEST_F(WriteListFile, AChangeAnywhereInALongListIsWrittenWithTheRest) {
  std::vector<std::string> lines;
  // The 30,000 lines come to about 1.5 million bytes with their line ends, so a change in the last
  // of them lies well past the first megabyte.
  for (int i = 0; i < 30'000; ++i) {
    lines.push_back("F" + std::to_string(i) + ".ZIP   the description of file number " +
                    std::to_string(i));
  }
  for (const bool atTheEnd : {false, true}) {
    SCOPED_TRACE(atTheEnd ? "at the end" : "at the start");
    writeList(lines);
    load();
    entry(atTheEnd ? "F29999.ZIP" : "F0.ZIP")->setDescription("changed");
    EXPECT_EQ(tryWrite().outcome, ListWrite::Written);
    std::vector<std::string> expected = lines;
    if (atTheEnd) {
      // The name has 10 letters and gets 4 blanks, the full 14 columns, although its line is the
      // last one in the file.
      expected.back() = "F29999.ZIP    changed";  // orphans follow it in the list
    } else {
      expected.front() = "F0.ZIP        changed";
    }
    const std::string written = listBytes();
    const std::string wanted = crlf(expected);
    // Finds the first difference by hand, because EXPECT_EQ would print both texts of more than a
    // megabyte. The form with four iterators stops at the end of the shorter text, so a list cut
    // short is handled too.
    const auto differ = std::mismatch(written.begin(), written.end(), wanted.begin(), wanted.end());
    EXPECT_TRUE(written == wanted) << written.size() << " bytes, not " << wanted.size()
                                   << "; first different at " << (differ.first - written.begin());
    EXPECT_TRUE(listBytes("FILES.BAK") == crlf(lines));
  }
}

TEST_F(WriteListFile, PushedEntriesStayOnTheirStack) {
  addFile("A.ZIP");
  writeList({"A.ZIP a", "B.ZIP b", "C.ZIP c"});
  load();
  // Moves the entry off the list, so the write leaves its line out; the stack then holds the only
  // copy in memory and the write must not drop it as it drops the killed ones.
  list.pushStack.push(list.entries, entry("B.ZIP"));
  write();
  EXPECT_EQ(listBytes(), crlf({"A.ZIP a", "C.ZIP c"}));
  // An assertion that stops the test, since the next line needs an entry at the head.
  ASSERT_EQ(list.pushStack.size(), 1u);
  EXPECT_EQ(list.pushStack.head().name(), "B.ZIP");
}

TEST_F(WriteListFile, WithoutAListCreatesOneAndNoBackup) {
  addFile("A.ZIP");
  load();
  list.entries.front().status = EntryStatus::Present;  // as adopting does
  write();
  // An orphan would not have been written; as a present entry it is. It is also the last one, so
  // its name is followed by one blank and an empty description.
  EXPECT_EQ(listBytes(), "A.ZIP \r\n");
  EXPECT_FALSE(has("FILES.BAK"));
}

TEST_F(WriteListFile, ReplacesTheBackupBeforeTheLast) {
  writeList({"A.ZIP first"});
  load();
  entry("A.ZIP")->setDescription("first, changed");
  write();
  // Puts a new list in place behind the program's back, so that the second backup can be told from
  // the first, which held "A.ZIP first".
  writeList({"A.ZIP second"});
  load();
  entry("A.ZIP")->setDescription("second, changed");
  platform.log.clear();
  write();
  EXPECT_EQ(listBytes("FILES.BAK"), "A.ZIP second\r\n");
  // The old backup has to go first because a hard link cannot be made under a name that exists.
  EXPECT_THAT(platform.log, ElementsAre("erase FILES.BAK", "link FILES.BBS FILES.BAK",
                                        "rename FILES.PYX FILES.BBS", "sync"));
}

TEST_F(WriteListFile, WithoutHardLinksTakesThreeSteps) {
  platform.links = false;
  fixture::writeBytes(area() / "FILES.BAK", "older\r\n");
  writeList({"A.ZIP old"});
  load();
  entry("A.ZIP")->setDescription("new");
  write();
  EXPECT_EQ(listBytes(), "A.ZIP         new\r\n");
  EXPECT_EQ(listBytes("FILES.BAK"), "A.ZIP old\r\n");
  // Without a second name for the old list it has to be renamed away, so for a moment there is no
  // FILES.BBS until the scratch file takes its place.
  EXPECT_THAT(platform.log, ElementsAre("erase FILES.BAK", "rename FILES.BBS FILES.BAK",
                                        "rename FILES.PYX FILES.BBS", "sync"));
}

TEST_F(WriteListFile, LowerCaseListKeepsItsSpelling) {
  fixture::writeBytes(area() / "files.bbs", "A.ZIP old\r\n");
  fixture::writeBytes(area() / "files.bak", "older\r\n");
  load();
  entry("A.ZIP")->setDescription("new");
  write();
  // Two names and no more: the new list and the backup take over the lower-case names instead of
  // appearing next to them in capitals.
  EXPECT_THAT(namesIn(area()), ElementsAre("files.bak", "files.bbs"));
  EXPECT_EQ(listBytes("files.bbs"), "A.ZIP         new\r\n");
  EXPECT_EQ(listBytes("files.bak"), "A.ZIP old\r\n");
}

TEST_F(WriteListFile, MixedCaseListIsReplacedNotJoined) {
  fixture::writeBytes(area() / "Files.Bbs", "A.ZIP old\r\n");
  load();
  entry("A.ZIP")->setDescription("new");
  write();
  // The list keeps its mixed spelling, while the backup, which has no earlier file to follow, gets
  // the name in capitals.
  EXPECT_THAT(namesIn(area()), ElementsAre("FILES.BAK", "Files.Bbs"));
  EXPECT_EQ(listBytes("Files.Bbs"), "A.ZIP         new\r\n");
  EXPECT_EQ(listBytes("FILES.BAK"), "A.ZIP old\r\n");
}

TEST_F(WriteListFile, ScratchFileThatCannotBeCreatedChangesNothing) {
  addFile("GONE.ZIP");
  writeList({"GONE.ZIP x", "B.ZIP"});
  fs::create_directories(area() / "FILES.PYX");  // no file can be made under that name
  load();
  kill("GONE.ZIP");
  const ListWriteResult result = tryWrite();
  EXPECT_EQ(result.outcome, ListWrite::NotWritten);
  EXPECT_EQ(result.failure,
            (FileFailure{"create", (area() / "FILES.PYX").string(), std::strerror(EEXIST)}))
      << "the host path";
  EXPECT_EQ(listBytes(), "GONE.ZIP x\r\nB.ZIP\r\n");
  EXPECT_FALSE(has("FILES.BAK"));
  EXPECT_TRUE(has("GONE.ZIP"));
  // The kill stays on the stack with its file, because the list on disk still names GONE.ZIP.
  EXPECT_EQ(list.killStack.size(), 1u);
}

TEST_F(WriteListFile, ReadOnlyAreaChangesNothing) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  writeList({"A.ZIP x", "B.ZIP"});
  load();
  entry("A.ZIP")->setDescription("changed");
  // Reading and searching stay allowed, so the list can still be compared; what fails is making or
  // renaming names in the directory.
  fs::permissions(area(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(tryWrite().outcome, ListWrite::NotWritten);
  EXPECT_EQ(listBytes(), "A.ZIP x\r\nB.ZIP\r\n");
}

TEST_F(WriteListFile, ScratchLinkIsReplacedNotWrittenThrough) {
  fixture::writeBytes(temp.path() / "precious.txt", "keep me");
  fs::create_symlink(temp.path() / "precious.txt", area() / "FILES.PYX");
  // A link to nothing: opening it for writing would create nowhere.txt outside the area, so its
  // absence afterwards shows that the link itself was replaced.
  fs::create_symlink(temp.path() / "nowhere.txt", area() / "FILES.BAK");
  writeList({"A.ZIP x", "B.ZIP"});
  load();
  entry("A.ZIP")->setDescription("y");
  write();
  EXPECT_EQ(fixture::readBytes(temp.path() / "precious.txt"), "keep me");
  EXPECT_FALSE(fs::exists(temp.path() / "nowhere.txt"));
  EXPECT_EQ(listBytes(), "A.ZIP         y\r\nB.ZIP\r\n");
}

TEST_F(WriteListFile, ScratchPipeIsReplacedNotOpened) {
  ASSERT_EQ(mkfifo((area() / "FILES.PYX").c_str(), 0600), 0);
  writeList({"A.ZIP x", "B.ZIP"});
  load();
  entry("A.ZIP")->setDescription("y");
  write();  // would wait for a reader for ever if the pipe were opened
  EXPECT_EQ(listBytes(), "A.ZIP         y\r\nB.ZIP\r\n");
  EXPECT_FALSE(has("FILES.PYX"));
}

// A FILES.BBS that is a link is read through only to a file under the areas
// or the drives, and never written: the write is refused, and both the link
// and what it leads to stay as they were.
TEST_F(WriteListFile, AListThatIsALinkIsNeverWritten) {
  fs::create_directories(area() / "LISTS");
  fixture::writeBytes(area() / "LISTS/shared.bbs", "A.ZIP shared\r\n");
  fixture::writeBytes(temp.path() / "outside.bbs", "A.ZIP outside\r\n");
  struct Case {
    const char* what;
    fs::path target;
    const char* firstRow;  // as the load shows the list
  };
  const std::vector<Case> cases = {
      {"a link within the area", area() / "LISTS/shared.bbs", "F|A.ZIP|shared"},
      {"a link to a file outside the areas", temp.path() / "outside.bbs", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the link of the round before and not its target; in the first round there is nothing
    // to remove, which is no error.
    fs::remove(area() / "FILES.BBS");
    fs::create_symlink(c.target, area() / "FILES.BBS");
    const std::string before = fixture::readBytes(c.target);
    load();
    if (c.firstRow != nullptr) {
      // Stops the test here, since the first row and the first entry are used next.
      ASSERT_FALSE(list.empty());
      EXPECT_EQ(rows().front(), c.firstRow);
      list.entries.front().setDescription("changed");
    } else {
      EXPECT_TRUE(list.listUnreadable) << "nothing of the file outside is read";
    }
    // Set in both cases, so that the refusal is that of a list with changes to write.
    list.modified = true;
    const ListWriteResult result = tryWrite();
    // Refused is a different outcome from NotWritten: it comes with a reason, kListIsLink, and
    // before the scratch file or a backup is made.
    EXPECT_EQ(result.outcome, ListWrite::Refused);
    EXPECT_EQ(result.refusal, kListIsLink);
    EXPECT_TRUE(fs::is_symlink(area() / "FILES.BBS"));
    EXPECT_EQ(fixture::readBytes(c.target), before);
    EXPECT_FALSE(has("FILES.PYX"));
    EXPECT_FALSE(has("FILES.BAK"));
  }
}

TEST_F(WriteListFile, FullDiskLeavesTheOldListInPlace) {
  addFile("GONE.ZIP");
  fixture::writeBytes(area() / "FILES.BAK", "older\r\n");
  std::vector<std::string> lines;
  lines.reserve(5001);
  // The 5000 lines come to nearly 124,000 bytes, more than the largest budget below, so each round
  // runs out before the list is complete.
  for (int i = 0; i < 5000; ++i) lines.push_back("F" + std::to_string(i) + ".ZIP a description");
  lines.push_back("GONE.ZIP killed");
  writeList(lines);
  const std::string oldList = listBytes();
  load();
  kill("GONE.ZIP");
  // Room for nothing, for a few lines, and for more than half of the list. Each round starts from
  // the state the one before left, which works because a failed write changes nothing.
  for (const std::int64_t budget : {0, 100, 70000}) {
    platform.failWritesAfter(budget);
    EXPECT_EQ(tryWrite().outcome, ListWrite::NotWritten) << budget;
    EXPECT_EQ(listBytes(), oldList);
    EXPECT_EQ(listBytes("FILES.BAK"), "older\r\n");
    EXPECT_TRUE(has("GONE.ZIP"));
    EXPECT_FALSE(has("FILES.PYX")) << "the list cut short is not left to show as an orphan";
    EXPECT_EQ(list.killStack.size(), 1u) << "nothing was erased, so U can still bring it back";
  }
  // Nothing was left beside the area either, such as a scratch file put elsewhere.
  EXPECT_THAT(namesIn(temp.path()), ElementsAre("area"));
}

TEST_F(WriteListFile, BackupThatIsADirectoryIsAFailure) {
  writeList({"A.ZIP x"});
  fs::create_directories(area() / "FILES.BAK");
  load();
  entry("A.ZIP")->setDescription("y");
  // The directory cannot be replaced by the backup, and without a backup the write must stop
  // before it renames anything over FILES.BBS.
  EXPECT_EQ(tryWrite().outcome, ListWrite::NotWritten);
  EXPECT_EQ(listBytes(), "A.ZIP x\r\n");
}

TEST(NameInList, ComparesNamesExactly) {
  FileList list;
  FileEntry a;
  a.setName("FOO.ZIP");
  list.append(a);
  FileEntry probe;
  probe.setName("FOO.ZIP");
  EXPECT_TRUE(NameInList(list, probe));
  probe.setName("foo.zip");
  EXPECT_FALSE(NameInList(list, probe));
  probe.setName("FOO.ZI");
  EXPECT_FALSE(NameInList(list, probe));
}

}  // namespace
}  // namespace pyx::filelisttest
