// R: the shape test, the refusals, the question and the rename on disk.
#include "commands/RenameFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "screen/BottomLine.h"
#include "screen/Layout.h"
#include "support/CommandFixture.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::string>;

// The name serves as the suffix of the generated test and cannot hold the dots or slashes of the
// text, so the text is printed separately on failure.
struct ShapeCase {
  const char* name;
  const char* text;
  bool valid;
};

class FileNameShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(FileNameShape, IsValidFileName) {
  EXPECT_EQ(IsValidFileName(GetParam().text), GetParam().valid) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileNameShape,
    ::testing::Values(ShapeCase{"EightDotThree", "README.TXT", true},
                      ShapeCase{"SeveralDots", "FILE.TAR.Z", true},
                      ShapeCase{"TwelveWithoutADot", "ABCDEFGHIJKL", true},
                      ShapeCase{"EndsInADot", "README.", true},
                      ShapeCase{"FourAfterTheDot", "README.DOCS", false},
                      ShapeCase{"NineBeforeTheDot", "NINECHARS.Z", false},
                      ShapeCase{"NineBeforeTheFirstOfTwoDots", "NINECHARS.A.B", false},
                      ShapeCase{"FourAfterTheLastOfTwoDots", "A.B.DOCS", false},
                      ShapeCase{"BeginsWithADot", ".PROFILE", false},
                      ShapeCase{"Backslash", "SUB\\X.ZIP", false},
                      ShapeCase{"Slash", "SUB/X.ZIP", false}, ShapeCase{"Colon", "C:X.ZIP", false},
                      ShapeCase{"Empty", "", false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// An area on disk with A.ZIP, b.zip (listed as B.ZIP), a listed line whose
// file is gone, the orphan d.zip and C.ZIP, made after the list was loaded.
class RenameFileTest : public testing::CommandFixture {
 protected:
  // The order of the steps builds the situation: the first files are on disk when the list is set,
  // and C.ZIP comes afterwards, so the list in memory does not know it. The 2 moves from the
  // header line to A.ZIP, on which the tests start.
  RenameFileTest() {
    fixture::makeFiles(dir(), {{"A.ZIP", 12}, {"b.zip", 34}, {"d.zip", 7}});
    setList({"T| header", "*P|A.ZIP|12|the a file|1993-07-07", "P|B.ZIP|34|the b file",
             "F|GONE.ZIP|no file", "O|d.zip|7"},
            area.dirText());
    run("2");                                   // the cursor on A.ZIP
    fixture::makeFiles(dir(), {{"C.ZIP", 5}});  // behind PYX's back
  }
  const fs::path& dir() const { return area.path(); }
  // A directory iterator returns entries in no fixed order, so the names are sorted before they
  // are compared. The sort goes by byte values, which puts capitals before small letters: C.ZIP
  // comes before b.zip.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Whether any screen while keys were awaited showed the text on row 25.
  bool row25Showed(std::string_view text) const {
    return std::any_of(keyboard.snapshots.begin(), keyboard.snapshots.end(),
                       [&](const ScreenModel& screen) {
                         return screen.rowText(25).find(text) != std::string::npos;
                       });
  }

  fixture::TempDir area;
  // The list as describe() gives it, without the date that the constructor set for A.ZIP. A test
  // that cares about the date has to check the stamp itself.
  const Rows listBefore = {"T| header", "*P|A.ZIP|12|the a file", "P|B.ZIP|34|the b file",
                           "F|GONE.ZIP|no file", "O|d.zip|7"};
  const std::vector<std::string> filesBefore = {"A.ZIP", "C.ZIP", "b.zip", "d.zip"};
};

TEST_F(RenameFileTest, AsksOnRow25WithTheFieldAfterThePrompt) {
  run("R");
  ASSERT_FALSE(keyboard.snapshots.empty());
  const ScreenModel& asking = keyboard.snapshots.back();
  EXPECT_EQ(asking.rowText(25).substr(0, 36), "Enter file name to rename A.ZIP to: ");
  EXPECT_EQ(asking.cursorRow(), 25);
  // The prompt is 36 characters long with a five-letter name, so the field begins in column 37.
  EXPECT_EQ(asking.cursorColumn(), 5 + 32) << "column length of the name + 32";
}

TEST_F(RenameFileTest, AConfirmedRenameActsOnDiskAtOnceAndKeepsTheRest) {
  // Copied before the rename, because the entry under the cursor is the one being changed.
  const DosStamp stamp = ctx.list.cursor->stamp;
  run("Rnew.zip<enter>y");
  EXPECT_TRUE(row25Showed("Rename A.ZIP to NEW.ZIP (Y/N)? ")) << "the name is upper-cased";
  EXPECT_EQ(files(), (std::vector<std::string>{"C.ZIP", "NEW.ZIP", "b.zip", "d.zip"}));
  // The file was made with 12 bytes, so the size shows that the content moved along and no new
  // file was created.
  EXPECT_EQ(fixture::readBytes(dir() / "NEW.ZIP").size(), 12U);
  EXPECT_EQ(describe()[1], "*P|NEW.ZIP|12|the a file") << "description, size and tag stay";
  EXPECT_EQ(ctx.list.cursor->stamp, stamp);
  EXPECT_TRUE(ctx.list.modified);
  // A.ZIP stands on row 2, below the header line. Its mark is \xAF because the entry under the
  // cursor is also tagged; an untagged one shows > there.
  EXPECT_EQ(rowText(2).substr(0, 30), "\xafNEW.ZIP           12 07/07/93");
  EXPECT_EQ(consistency(), "");
}

TEST_F(RenameFileTest, AnsweredNoChangesNothing) {
  // The x is no answer: the question goes on waiting, and the n after it is what declines.
  run("RNEW.ZIP<enter>xn");
  EXPECT_TRUE(row25Showed("Rename A.ZIP to NEW.ZIP (Y/N)? "));
  EXPECT_EQ(describe(), listBefore);
  EXPECT_EQ(files(), filesBefore);
  EXPECT_FALSE(ctx.list.modified);
}

TEST_F(RenameFileTest, TextLinesAndOfflineEntriesHaveNoFileToRename) {
  // The 7 goes to the first entry and each 2 one entry down, so 7222 passes A.ZIP and B.ZIP and
  // ends on GONE.ZIP.
  for (const char* moves : {"7", "7222"}) {  // the text line, GONE.ZIP
    SCOPED_TRACE(moves);
    run(moves);
    // The moves recorded screens of their own; without this the count of two below would include
    // them.
    keyboard.snapshots.clear();
    run("R");
    ASSERT_EQ(keyboard.snapshots.size(), 2U) << "R reads no key: the next is the loop's";
    EXPECT_FALSE(row25Showed("Enter file name"));
    EXPECT_EQ(describe(), listBefore);
    EXPECT_EQ(files(), filesBefore);
  }
}

// An orphan is renamed with its file and stays an orphan: renaming is how a
// file whose name no line can carry gets one. A new name that only changes
// the case of the old is the file's own, not a name taken.
TEST_F(RenameFileTest, AnOrphanIsRenamedAndStaysAnOrphan) {
  struct Case {
    const char* typed;
    const char* question;
    const char* renamed;
  };
  for (const Case& c : {Case{"new.zip", "Rename d.zip to NEW.ZIP (Y/N)? ", "NEW.ZIP"},
                        Case{"d.zip", "Rename d.zip to D.ZIP (Y/N)? ", "D.ZIP"}}) {
    SCOPED_TRACE(c.typed);
    // Each round starts over: the round before has removed the renamed file, so d.zip is made
    // again and the list is set back to its first state.
    fixture::makeFiles(dir(), {{"d.zip", 7}});
    setList(listBefore, area.dirText());
    // Goes to the last entry, which is the orphan.
    run("1");
    run(std::string("R") + c.typed + "<enter>y");
    EXPECT_TRUE(row25Showed(c.question));
    EXPECT_EQ(describe().back(), std::string("O|") + c.renamed + "|7");
    // NEW.ZIP and D.ZIP both sort after C.ZIP and before b.zip, so a single expected order fits
    // either round.
    EXPECT_EQ(files(), (std::vector<std::string>{"A.ZIP", "C.ZIP", c.renamed, "b.zip"}));
    EXPECT_TRUE(ctx.list.modified);
    // Otherwise the file would remain in the directory and spoil the next round's comparison of
    // names.
    fs::remove(dir() / c.renamed);
  }
}

struct RefusedName {
  const char* name;
  const char* typed;  // key notation
};

class RenameRefused : public RenameFileTest, public ::testing::WithParamInterface<RefusedName> {};

// The shape test, the lookup and the line the name must stand in refuse without
// a word and without the question; the Y typed after it is no command.
TEST_P(RenameRefused, SilentlyAndWithoutTheQuestion) {
  // The y is there to catch a wrong question: if one were asked, the y would confirm it and the
  // file would be renamed, which the checks below would show.
  run(std::string("R") + GetParam().typed + "<enter>y");
  EXPECT_FALSE(row25Showed("(Y/N)?"));
  EXPECT_EQ(describe(), listBefore);
  EXPECT_EQ(files(), filesBefore);
  EXPECT_FALSE(ctx.list.modified);
  EXPECT_FALSE(console.messageLeft());
  EXPECT_EQ(rowText(25), area.dirText()) << "the loop has repainted row 25";
}

INSTANTIATE_TEST_SUITE_P(
    Names, RenameRefused,
    ::testing::Values(
        RefusedName{"Empty", ""}, RefusedName{"FourAfterTheDot", "README.DOCS"},
        RefusedName{"NineBeforeTheDot", "NINECHARS.Z"}, RefusedName{"Hidden", ".PROFILE"},
        RefusedName{"Backslash", "SUB\\X.ZIP"}, RefusedName{"Slash", "..<c-q>/X.ZIP"},
        RefusedName{"Colon", "C:X.ZIP"}, RefusedName{"DotDot", ".."},
        RefusedName{"TheOwnName", "A.ZIP"}, RefusedName{"TheOwnNameInLowerCase", "a.zip"},
        RefusedName{"AListedFileSpeltInLowerCase", "B.ZIP"},
        RefusedName{"AFileMadeSinceTheLoad", "c.zip"}, RefusedName{"Star", "*.ZIP"},
        RefusedName{"Question", "A?.ZIP"}, RefusedName{"TwelveBlanks", "            "},
        RefusedName{"AnInnerBlank", "A B.ZIP"}, RefusedName{"ALeadingHyphen", "-A.ZIP"},
        RefusedName{"AHighBitLetterThatBeginsATextLine", "<c-q><130>.ZIP"},  // e acute
        RefusedName{"ATab", "A<c-q><tab>B"}, RefusedName{"ALineFeed", "A<c-q><10>B"},
        RefusedName{"ACtrlZ", "A<c-q><26>B"},
        // The next write of the list would replace or erase the file.
        RefusedName{"TheListFile", "files.bbs"}, RefusedName{"TheBackup", "FILES.BAK"},
        RefusedName{"TheScratchFile", "FILES.PYX"}, RefusedName{"ANul", "A<c-q><0,72>"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The two expected names differ for letters beyond ASCII: entryName holds the single byte kept in
// the list, hostName the UTF-8 bytes on disk. For key 142 these are \x8E and \xC3\x84.
struct AcceptedName {
  const char* name;
  const char* typed;
  const char* entryName;
  const char* hostName;
};

class RenameAccepted : public RenameFileTest, public ::testing::WithParamInterface<AcceptedName> {};

TEST_P(RenameAccepted, RenamesTheFile) {
  run(std::string("R") + GetParam().typed + "<enter>y");
  EXPECT_EQ(ctx.list.cursor->name(), GetParam().entryName);
  // The new name takes the place of A.ZIP. Its position depends on its first bytes, as a name
  // beginning with \xC3 sorts even after d.zip, so the expected names are sorted too.
  std::vector<std::string> expected = {GetParam().hostName, "C.ZIP", "b.zip", "d.zip"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files(), expected);
  EXPECT_TRUE(ctx.list.modified);
}

// The field holds twelve characters, so the thirteenth typed is dropped and the rest is a valid
// name. Key 130 is accepted inside a name, although RenameRefused shows it refused as the first
// character; key 142 may come first.
INSTANTIATE_TEST_SUITE_P(
    Names, RenameAccepted,
    ::testing::Values(
        AcceptedName{"SeveralDots", "file.tar.z", "FILE.TAR.Z", "FILE.TAR.Z"},
        AcceptedName{"TwelveWithoutADot", "ABCDEFGHIJKL", "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
        AcceptedName{"ThirteenTypedKeepsTwelve", "ABCDEFGHIJKLM", "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
        // A name only an Offline line of the list holds: no file has it.
        AcceptedName{"TheNameOfAnOfflineLine", "GONE.ZIP", "GONE.ZIP", "GONE.ZIP"},
        AcceptedName{"AHighBitLetter", "<c-q><142>PFEL.ZIP", "\x8ePFEL.ZIP", "\xc3\x84PFEL.ZIP"},
        AcceptedName{"AHighBitLetterInside", "CAF<c-q><130>.ZIP", "CAF\x82.ZIP",
                     "CAF\xc3\xa9.ZIP"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The file system's refusal is no reason to end the program and lose the
// session's changes: the file and the entry stay and row 25 says why.
TEST_F(RenameFileTest, ARenameTheFileSystemRefusesIsReportedAndChangesNothing) {
  struct Failure {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and are given the directory as an
    // argument.
    void (*prepare)(const fs::path& dir);
    const char* reason;
  };
  const Failure failures[] = {
      {"a directory of the new name",
       [](const fs::path& d) { fs::create_directory(d / "NEW.ZIP"); }, std::strerror(EEXIST)},
      {"a file that vanished", [](const fs::path& d) { fs::remove(d / "A.ZIP"); },
       std::strerror(ENOENT)},
  };
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.name);
    // Puts A.ZIP in place for each round, since the second case begins by removing it.
    fixture::makeFiles(dir(), {{"A.ZIP", 12}});
    failure.prepare(dir());
    // Taken after prepare(), so it already reflects the added directory or the missing file, and
    // only what the command does can make a difference.
    const std::vector<std::string> before = files();
    run("RNEW.ZIP<enter>y");
    EXPECT_EQ(rowText(25),
              bottomLineMessage("Not renamed",
                                {"rename A.ZIP to", (dir() / "NEW.ZIP").string(), failure.reason},
                                kStandardLayout));
    EXPECT_EQ(describe(), listBefore);
    EXPECT_EQ(files(), before);
    EXPECT_FALSE(ctx.list.modified);
    run("!");
    EXPECT_EQ(rowText(25), area.dirText()) << "the message goes with the next key";
    // remove_all because NEW.ZIP may be a directory here; if nothing of that name exists, it does
    // nothing.
    fs::remove_all(dir() / "NEW.ZIP");
  }
}

TEST_F(RenameFileTest, AReadOnlyDirectoryIsReported) {
  // Permission bits do not hold root back, so the rename would succeed and the expected message
  // would not appear.
  if (::geteuid() == 0) GTEST_SKIP() << "root renames in a read-only directory";
  // Mode 0555 still lets the directory be listed and searched, but no entry in it can be added,
  // removed or renamed.
  ASSERT_EQ(::chmod(dir().c_str(), 0555), 0);
  run("RNEW.ZIP<enter>y");
  // Write permission is given back before the checks, since the files cannot be deleted from the
  // directory without it.
  ASSERT_EQ(::chmod(dir().c_str(), 0755), 0);
  EXPECT_EQ(rowText(25), bottomLineMessage("Not renamed",
                                           {"rename A.ZIP to", (dir() / "NEW.ZIP").string(),
                                            std::strerror(EACCES)},
                                           kStandardLayout));
  EXPECT_EQ(files(), filesBefore);
  EXPECT_EQ(describe(), listBefore);
}

}  // namespace
}  // namespace pyx
