// D: the date texts, the three answers, the refusal of what is no real moment
// and the file's own last-write time.
#include "commands/ChangeFileDate.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/StampText.h"
#include "filelist/ReadArea.h"
#include "fixture/FixtureBuilder.h"
#include "screen/BottomLine.h"
#include "screen/Layout.h"
#include "screen/ListView.h"
#include "support/CommandFixture.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

// One pair of texts and the moment expected once the stamp is unpacked again, so `moment` holds
// the even second that is stored, not the one typed.
struct StampCase {
  const char* name;
  const char* date;
  const char* time;
  std::optional<DateTime> moment;  // nothing: refused
};

class StampFromTextTest : public ::testing::TestWithParam<StampCase> {};

// The ASSERT stops the test when only one side has a value, so below it a stamp that exists
// guarantees that `c.moment` can be dereferenced.
TEST_P(StampFromTextTest, PacksARealMomentOnly) {
  const StampCase& c = GetParam();
  const auto stamp = StampFromText(c.date, c.time);
  ASSERT_EQ(stamp.has_value(), c.moment.has_value()) << c.date << " " << c.time;
  if (stamp) {
    EXPECT_EQ(unpackStamp(*stamp), *c.moment);
  }
}

// Two-digit years turn at 80: 80 gives 1980, while 00 to 79 give 2000 to 2079. Seconds are kept in
// units of two, so 14:05:09 comes back as 14:05:08. The names become part of the test names, so
// each has to be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Texts, StampFromTextTest,
    ::testing::Values(
        StampCase{"OddSecondsStoredEven", "07/07/93", "14:05:09", DateTime{1993, 7, 7, 14, 5, 8}},
        StampCase{"EightyIsTheFirstYear", "01/01/80", "00:00:00", DateTime{1980, 1, 1, 0, 0, 0}},
        StampCase{"ZeroSevenIs2007", "12/31/07", "23:59:58", DateTime{2007, 12, 31, 23, 59, 58}},
        StampCase{"SeventyNineIs2079", "12/31/79", "23:59:59", DateTime{2079, 12, 31, 23, 59, 58}},
        StampCase{"LeapDayOf2000", "02/29/00", "12:00:00", DateTime{2000, 2, 29, 12, 0, 0}},
        StampCase{"SeparatorsAreNotRead", "07-07-93", "14.05.08", DateTime{1993, 7, 7, 14, 5, 8}},
        StampCase{"February30", "02/30/93", "12:00:00", std::nullopt},
        StampCase{"February29OfACommonYear", "02/29/01", "12:00:00", std::nullopt},
        StampCase{"AllZero", "00/00/00", "00:00:00", std::nullopt},
        StampCase{"Month13", "13/01/93", "12:00:00", std::nullopt},
        StampCase{"Hour24", "07/07/93", "24:00:00", std::nullopt},
        StampCase{"Minute60", "07/07/93", "12:60:00", std::nullopt},
        StampCase{"Second60", "07/07/93", "12:00:60", std::nullopt},
        StampCase{"LetterInTheMonth", "0A/07/93", "12:00:00", std::nullopt},
        StampCase{"LetterInTheDay", "07/X7/93", "12:00:00", std::nullopt},
        StampCase{"LetterInTheYear", "07/07/9Z", "12:00:00", std::nullopt},
        StampCase{"LetterInTheHour", "07/07/93", "1h:00:00", std::nullopt},
        StampCase{"LetterInTheMinute", "07/07/93", "12:m0:00", std::nullopt},
        StampCase{"LetterInTheSecond", "07/07/93", "12:00:0s", std::nullopt},
        StampCase{"ABlankForALeadingZero", " 7/07/93", "12:00:00", std::nullopt},
        StampCase{"MinusSign", "-1/07/93", "12:00:00", std::nullopt},
        StampCase{"ShortTime", "07/07/93", "14:05", std::nullopt},
        StampCase{"NoTime", "07/07/93", "", std::nullopt}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The odd second is lost in packStamp, before TimeText sees it: 59 is stored as 58.
TEST(TimeTextTest, TwoDigitsEachAndTheSecondsEven) {
  EXPECT_EQ(TimeText(packStamp(DateTime{1993, 7, 7, 14, 5, 9})), "14:05:08");
  EXPECT_EQ(TimeText(packStamp(DateTime{1993, 7, 7, 0, 0, 0})), "00:00:00");
  EXPECT_EQ(TimeText(packStamp(DateTime{1993, 7, 7, 23, 59, 59})), "23:59:58");
}

// The odd second is needed: a file that was never written still reads 9, while one written from a
// stamp reads 8. That is how the tests tell an untouched file from one given its own date again.
constexpr DateTime kFileTime{1993, 7, 7, 14, 5, 9};
const std::string kPrompt = "Change date to current, special or abort? (C/S/A) ";

// An area with A.ZIP, last written 7 July 1993 at 14:05:09, loaded from disk.
class ChangeFileDateTest : public testing::CommandFixture {
 protected:
  // The disk has to be filled before load() reads it. The header makes A.ZIP the second entry, and
  // GONE.ZIP is listed without a file, which makes it offline.
  ChangeFileDateTest() {
    fixture::makeFiles(area.path(), {{"A.ZIP", 12, kFileTime}});
    fixture::writeFilesBbs(area.path(), {" header", "A.ZIP  the a file", "GONE.ZIP  offline"});
    load();
  }
  // Loads the area from disk, the cursor on A.ZIP.
  void load() {
    ctx.list.clear();
    ctx.list.areaPath = area.dirText();
    readArea(platform, ctx.skipList, ctx.list, {});
    ShowListAt(console, ctx.list, CursorPlace{1, 2});
  }
  // Runs D alone, so that row 25 still shows what it left there.
  void changeDate(std::string_view keys) {
    // The keys are queued first because ChangeFileDate reads them before it returns.
    keyboard.type(keys);
    ChangeFileDate(ctx);
  }
  // The file's last-write moment to the second, in local time.
  DateTime fileTime(const char* name = "A.ZIP") const {
    // A failed stat does not end the test here: `st` stays zeroed and the epoch is returned, so
    // the caller's comparison fails as well.
    struct stat st {};
    EXPECT_EQ(::stat((area.path() / name).c_str(), &st), 0);
    std::tm tm{};
    localtime_r(&st.st_mtim.tv_sec, &tm);
    // tm counts years from 1900 and months from 0, hence the two corrections.
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  }
  // Reads whichever entry the cursor is on, so it speaks for A.ZIP only while the cursor has not
  // moved. Its seconds are even, unlike those of fileTime().
  DateTime entryTime() const { return unpackStamp(ctx.list.cursor->stamp); }
  // The date the list shows for A.ZIP, on row 2.
  std::string shownDate() const { return rowText(2).substr(22, 8); }

  fixture::TempDir area;
};

TEST_F(ChangeFileDateTest, OnlyAPresentEntryHasItsDateChanged) {
  // NEW.ZIP has no line in FILES.BBS, so the second load brings it in as an orphan.
  fixture::makeFiles(area.path(), {{"NEW.ZIP", 1}});
  load();
  for (const char* moves : {"7", "722", "1"}) {  // the text line, GONE.ZIP, the orphan
    SCOPED_TRACE(moves);
    run(moves);
    // run() leaves snapshots of its own; without clearing them the check below could not tell
    // whether D read a key.
    keyboard.snapshots.clear();
    changeDate("");
    EXPECT_TRUE(keyboard.snapshots.empty()) << "no key is read";
    EXPECT_EQ(rowText(25), area.dirText()) << "no prompt";
  }
}

TEST_F(ChangeFileDateTest, OtherKeysAreIgnoredUntilAbortWhichIsEchoed) {
  const std::string before = console.screen().toString();
  changeDate("xq1 <enter><esc><a-c><0,46>a");
  EXPECT_EQ(rowText(25), kPrompt + "A");
  EXPECT_EQ(console.screen().bells(), 0U);
  // Still the odd second 9, so the file was not even rewritten with its own stamp.
  EXPECT_EQ(fileTime(), kFileTime);
  EXPECT_EQ(entryTime(), (DateTime{1993, 7, 7, 14, 5, 8}));
  EXPECT_FALSE(ctx.list.modified);
}

TEST_F(ChangeFileDateTest, CurrentTakesThePlatformsClock) {
  struct ClockCase {
    DateTime clock;
    DateTime stored;
    const char* shown;
  };
  // The clock's second 7 is stored as 6. A stamp's year ends at 2107, so a clock in 2110 gives the
  // last moment it can hold instead of wrapping round.
  const ClockCase cases[] = {
      {{2001, 2, 3, 4, 5, 7}, {2001, 2, 3, 4, 5, 6}, "02/03/01"},
      {{2110, 1, 1, 0, 0, 0}, {2107, 12, 31, 23, 59, 58}, "12/31/07"},  // the last stamp
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.shown);
    platform.setClock(c.clock);
    run("Dc");  // lower case acts as C
    EXPECT_EQ(entryTime(), c.stored);
    EXPECT_EQ(fileTime(), c.stored);
    EXPECT_EQ(shownDate(), c.shown);
    EXPECT_FALSE(ctx.list.modified) << "FILES.BBS holds no dates";
    EXPECT_EQ(consistency(), "");
  }
  // The file still has its 12 bytes after both rounds.
  EXPECT_EQ(fixture::readBytes(area.path() / "A.ZIP").size(), 12U);
}

TEST_F(ChangeFileDateTest, SpecialOffersTheEntrysOwnMomentAndEnterWritesItBack) {
  changeDate("s<enter>");
  ASSERT_FALSE(keyboard.snapshots.empty());
  // The last snapshot is the screen as Enter was about to be read, with the offered text still
  // being edited.
  const ScreenModel& editing = keyboard.snapshots.back();
  EXPECT_EQ(editing.rowText(25).substr(0, 18), "07/07/93 14:05:08 ");
  EXPECT_EQ(editing.cursorColumn(), 1);
  EXPECT_EQ(rowText(25).substr(39), "07/07/93 14:05:08") << "echoed at column 40";
  // Enter on the unchanged text still writes the file: its second goes from 9 to the entry's 8.
  EXPECT_EQ(fileTime(), (DateTime{1993, 7, 7, 14, 5, 8})) << "two-second units";
  EXPECT_EQ(entryTime(), (DateTime{1993, 7, 7, 14, 5, 8}));
}

TEST_F(ChangeFileDateTest, ATypedMomentIsSetAndAFreshLoadReadsItBack) {
  run("Ds12/31/07 23:59:58<enter>");
  EXPECT_EQ(fileTime(), (DateTime{2007, 12, 31, 23, 59, 58}));
  EXPECT_EQ(shownDate(), "12/31/07");
  EXPECT_FALSE(ctx.list.modified);

  // A second list is filled from the disk, so the date cannot come from the entry in memory. Its
  // head is the header line, and A.ZIP follows it.
  FileList reloaded;
  reloaded.areaPath = area.dirText();
  readArea(platform, ctx.skipList, reloaded, {});
  EXPECT_EQ(unpackStamp(std::next(reloaded.head())->stamp), (DateTime{2007, 12, 31, 23, 59, 58}));
}

// 2090 is offered as 90, which StampFromText would read as 1990. Text left as offered therefore
// has to keep the entry's own stamp.
TEST_F(ChangeFileDateTest, AYearTwoDigitsCannotNameAgainSurvivesEnter) {
  fixture::setModified(area.path() / "A.ZIP", DateTime{2090, 5, 6, 7, 8, 10});
  load();
  run("Ds<enter>");
  EXPECT_EQ(fileTime(), (DateTime{2090, 5, 6, 7, 8, 10})) << "not 1990";
}

// Keys that stop early leave the rest of the offer standing: 02/30 makes "02/30/93 14:05:08".
struct TypedCase {
  const char* name;
  const char* keys;  // typed over the offered "07/07/93 14:05:08" in OverWrite mode
};

class ChangeFileDateRefused : public ChangeFileDateTest,
                              public ::testing::WithParamInterface<TypedCase> {};

TEST_P(ChangeFileDateRefused, ATextThatIsNoRealMomentChangesNothing) {
  changeDate(std::string("s") + GetParam().keys + "<enter>");
  EXPECT_TRUE(rowText(25).starts_with("Not a real date and time: ")) << rowText(25);
  EXPECT_TRUE(console.messageLeft());
  EXPECT_EQ(fileTime(), kFileTime);
  EXPECT_EQ(entryTime(), (DateTime{1993, 7, 7, 14, 5, 8}));
  EXPECT_EQ(shownDate(), "07/07/93");
}

// In Hour24 the cursor goes to the end of the 17 characters and eight steps back, onto the hour,
// giving "07/07/93 24:05:08". TheTimeCutShort removes ":08" and leaves a time without seconds.
INSTANTIATE_TEST_SUITE_P(
    Texts, ChangeFileDateRefused,
    ::testing::Values(TypedCase{"February30", "02/30"}, TypedCase{"AllZero", "00/00/00 00:00:00"},
                      TypedCase{"Month13", "13/01/93"},
                      TypedCase{"Hour24",
                                "<c-r><left><left><left><left><left><left><left><left>24"},
                      TypedCase{"Letters", "AB"},
                      TypedCase{"ALetterInTheSeconds", "07/07/93 12:00:6x"},
                      TypedCase{"TheTimeCutShort", "<c-r><bs><bs><bs>"},
                      TypedCase{"TheMonthDeleted", "<c-w><del><del><del>"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ChangeFileDateTest, AFileWhoseDateCannotBeSetKeepsTheEntrysDate) {
  struct Failure {
    const char* name;
    void (*prepare)(const fs::path& file);
  };
  const Failure failures[] = {
      {"removed", [](const fs::path& file) { fs::remove(file); }},
      {"a directory now",
       [](const fs::path& file) {
         fs::remove(file);
         fs::create_directory(file);
       }},
  };
  // The clock differs from the entry's date, so an entry changed despite the failure would show.
  platform.setClock(DateTime{2001, 2, 3, 4, 5, 6});
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.name);
    failure.prepare(area.path() / "A.ZIP");
    // The error_code form does not throw when the file is gone; it returns the same minimum value
    // both times, so the later comparison holds. For the directory it compares real times.
    std::error_code error;
    const auto before = fs::last_write_time(area.path() / "A.ZIP", error);
    changeDate("c");
    // Both cases expect the ENOENT text, so a directory in the file's place is reported like a
    // missing file.
    EXPECT_EQ(rowText(25), bottomLineMessage("Date not set",
                                             {"set the date of", (area.path() / "A.ZIP").string(),
                                              std::strerror(ENOENT)},
                                             kStandardLayout));
    EXPECT_EQ(entryTime(), (DateTime{1993, 7, 7, 14, 5, 8}));
    EXPECT_EQ(shownDate(), "07/07/93");
    EXPECT_EQ(fs::last_write_time(area.path() / "A.ZIP", error), before);
    // Clears the directory as well, and does nothing if the path is already gone.
    fs::remove_all(area.path() / "A.ZIP");
  }
}

// Setting a file's times takes ownership, not write permission, so the mode need not be loosened.
// Contents and permissions are compared to show that only the date changed.
TEST_F(ChangeFileDateTest, AReadOnlyFileIsReDatedAndKeepsItsContents) {
  const fs::path file = area.path() / "A.ZIP";
  const std::string contents = fixture::readBytes(file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
  run("Ds01/02/03 04:05:06<enter>");
  EXPECT_EQ(fileTime(), (DateTime{2003, 1, 2, 4, 5, 6}));
  EXPECT_EQ(fixture::readBytes(file), contents);
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::group_read);
}

}  // namespace
}  // namespace pyx
