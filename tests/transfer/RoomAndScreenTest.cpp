// The room test before a transfer, the size line and the centred rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "fixture/FixtureBuilder.h"
#include "support/TestPlatform.h"
#include "support/TransferFixture.h"
#include "transfer/RoomTest.h"
#include "transfer/TransferScreen.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kK = 1024;

// A file fits when its size is below the free space less 2,048 bytes less the size of the target's
// list. With 10,000 free and no list the limit is 7,952, so 7,951 passes and 7,952 is refused. The
// comparison is strict: 2,048 free does not hold even an empty file, 2,049 does.
TEST(HasRoom, MoreThanTheFileBeyondTheReserveAndTheListIsNeeded) {
  struct Case {
    // No value means the free space is unknown, which has to count as no room, just like 0.
    std::optional<std::int64_t> free;
    std::int64_t list;
    std::int64_t size;
    bool room;
  };
  // The pairs sit one byte either side of the limit. The row with 1,000 free and a 5,000-byte list
  // takes the limit below zero, and the row with kMax for both free space and list would overflow
  // if list, size and reserve were simply added up.
  const Case cases[] = {
      // 10,000 free with a 3,000-byte list takes files of at most 4,951 bytes.
      {10000, 3000, 4951, true},
      {10000, 3000, 4952, false},
      {10000, 0, 7951, true},
      {10000, 0, 7952, false},
      {2048, 0, 0, false},
      {2049, 0, 0, true},
      {0, 0, 0, false},
      {std::nullopt, 0, 0, false},  // free space that cannot be told
      {1000, 5000, 0, false},
      // 64-bit figures, without overflow at either end.
      {kMax, 0, kMax - 2049, true},
      {kMax, 0, kMax - 2048, false},
      {kMax, kMax, 1, false},
      {std::int64_t{5} << 40, std::int64_t{1} << 20, std::int64_t{3} << 40, true},
  };
  for (const Case& c : cases) {
    // Unknown free space is printed as -1, so that its trace differs from that of a drive with 0
    // free.
    SCOPED_TRACE(::testing::Message()
                 << "free " << c.free.value_or(-1) << " list " << c.list << " size " << c.size);
    EXPECT_EQ(hasRoom(c.free, c.list, c.size), c.room);
  }
}

class RoomForTest : public testing::TransferFixture {};

TEST_F(RoomForTest, TheTargetListCountsAndAMoveOnTheDriveNeedsNoRoom) {
  fixture::writeBytes(other() / "FILES.BBS", std::string(3000, 'x'));
  // The lower-case spelling matters on a case-sensitive host, where a plain lookup of FILES.BBS
  // would miss this file and count the list as 0 bytes.
  fixture::writeBytes(far() / "files.bbs", std::string(3000, 'x'));
  EXPECT_EQ(ListFileSize(platform, open("C:\\OTHER\\")), 3000);
  EXPECT_EQ(ListFileSize(platform, open("D:\\FAR\\")), 3000) << "found in any case";
  EXPECT_EQ(ListFileSize(platform, open("C:\\AREA\\")), 0);
  EXPECT_EQ(ListFileSize(platform, open("C:\\GONE\\")), 0);
  fs::create_directories(area() / "FILES.BBS");
  EXPECT_EQ(ListFileSize(platform, open("C:\\AREA\\")), 0) << "a directory is no list";

  const Directory source = open("C:\\AREA\\");
  // With the 3,000-byte lists written above, 10,000 - 2,048 - 3,000 leaves 4,952, so 4,951 is the
  // largest file that fits in either target.
  platform.setFreeSpace(10000);
  FileEntry entry;
  entry.size = 4951;
  struct Case {
    const char* target;
    TransferMode mode;
    std::int64_t size;
    bool room;
  };
  // The same two sizes are tried on both drives, so a move to D: is seen to be held to the limit
  // of a copy. The move within C: passes with 1 GiB, far beyond the free space.
  const Case cases[] = {
      {"C:\\OTHER\\", TransferMode::Copy, 4951, true},
      {"C:\\OTHER\\", TransferMode::Copy, 4952, false},
      {"C:\\OTHER\\", TransferMode::Move, 1 << 30, true},  // a rename
      {"D:\\FAR\\", TransferMode::Move, 4951, true},
      {"D:\\FAR\\", TransferMode::Move, 4952, false},
      {"D:\\FAR\\", TransferMode::Copy, 4952, false},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(::testing::Message()
                 << item.target << " " << static_cast<char>(item.mode) << " " << item.size);
    entry.size = item.size;
    EXPECT_EQ(HasRoomFor(platform, source, entry, open(item.target), item.mode), item.room);
  }
  // The entry still has the 4,952 bytes of the last row. With 0 free the size test can only
  // refuse, so a true result must come from the rule for moves on one drive.
  platform.setFreeSpace(0);
  EXPECT_TRUE(HasRoomFor(platform, source, entry, open("C:\\OTHER\\"), TransferMode::Move))
      << "even on a full drive";
}

// The room test asks the file system alone: it runs on a platform, with no
// console and no program state. A move is a rename, needing no room, between
// directories of one drive letter, or of one file system when named by host
// paths.
TEST(RoomWithoutConsole, AMoveThatStaysOnTheDriveNeedsNoRoom) {
  const testing::TransferDrives drives;
  // The directories must exist before they are opened, as the open helper below takes the result
  // without checking it.
  for (const char* dir : {"AREA", "OTHER"}) fs::create_directories(drives.driveC.path() / dir);
  fs::create_directories(drives.driveD.path() / "FAR");
  testing::TestPlatform platform(drives.drives());
  // With nothing free, whatever is allowed below is allowed because it is a rename and not because
  // it fits.
  platform.setFreeSpace(0);
  const auto open = [&](const std::string& path) { return *platform.openDirectory(path); };
  // These two are opened by host path and so carry no drive letter; the file system they lie on
  // decides instead.
  const Directory hostC = open(drives.driveC.path().string() + "/");
  const Directory hostD = open(drives.driveD.path().string() + "/");
  EXPECT_TRUE(moveStaysOnDrive(platform, open("C:\\AREA\\"), open("C:\\OTHER\\")));
  // C: and D: lie on one file system here, as the check by host path shows, yet two different
  // letters count as two drives.
  EXPECT_FALSE(moveStaysOnDrive(platform, open("C:\\AREA\\"), open("D:\\FAR\\")));
  EXPECT_TRUE(moveStaysOnDrive(platform, hostC, hostD)) << "one file system";
  // Drive E is there only on a machine that offers a second file system, so this check is left out
  // elsewhere.
  if (drives.driveE) {
    EXPECT_FALSE(moveStaysOnDrive(platform, hostC, open(drives.driveE->path().string() + "/")));
  }
  FileEntry entry;
  // One byte is enough to tell the two modes apart on a full drive.
  entry.size = 1;
  EXPECT_TRUE(HasRoomFor(platform, hostC, entry, hostD, TransferMode::Move));
  EXPECT_FALSE(HasRoomFor(platform, hostC, entry, hostD, TransferMode::Copy));
  EXPECT_FALSE(
      HasRoomFor(platform, open("C:\\AREA\\"), entry, open("D:\\FAR\\"), TransferMode::Move));
}

// Figures are cut down to whole units, not rounded: 117K and 1,023 bytes more still reads 117K,
// and 1,023 bytes read 0K. Unknown free space reads 0K as well.
TEST(SizeLine, FiguresInKilobytesAndTheDriveUpperCased) {
  struct Case {
    const char* name;
    std::int64_t size;
    std::optional<std::int64_t> free;
    char drive;
    const char* line;
  };
  // The line gives way in steps until it fits 80 columns. With three blanks the first LONGNAME.ZIP
  // row would take 81, so it gets one blank and takes 79. The next would take 83 with its free
  // space as 943718400K; 921600M brings it to exactly 80. The shortened linux name also ends at
  // 80.
  const Case cases[] = {
      {"FOO.ZIP", 117 * kK + 1023, 20480 * kK, 'd',
       "FOO.ZIP is 117K bytes in size!   There are 20480K bytes free on drive D."},
      {"A.TXT", 1023, 1023, 'C',
       "A.TXT is 0K bytes in size!   There are 0K bytes free on drive C."},
      {"A.TXT", 0, std::nullopt, 'E',
       "A.TXT is 0K bytes in size!   There are 0K bytes free on drive E."},
      // A long name beside a large disk: one blank after the "!", then the
      // free space in M, so that the drive stays on the row.
      {"LONGNAME.ZIP", 1500 * kK, 81515472 * kK, 'c',
       "LONGNAME.ZIP is 1500K bytes in size! There are 81515472K bytes free on drive C."},
      {"LONGNAME.ZIP", 3000000 * kK, std::int64_t{900} << 30, 'c',
       "LONGNAME.ZIP is 3000000K bytes in size! There are 921600M bytes free on drive C."},
      {"LONGNAME.ZIP", std::int64_t{5} << 40, std::int64_t{900} << 40, 'c',
       "LONGNAME.ZIP is 5242880M bytes in size! There are 921600G bytes free on drive C."},
      // A name too long for any form gives way, in its middle, before the
      // figures do.
      {"linux-6.1.12-with-a-name-far-too-long-for-the-size-line.tar.xz", 1500 * kK, 20480 * kK, 'c',
       "linux...tar.xz is 1500K bytes in size!   There are 20480K bytes free on drive C."},
  };
  for (const Case& c : cases) {
    FileEntry entry;
    entry.setName(c.name);
    entry.size = c.size;
    const std::string line = sizeLineText(entry, c.free, c.drive);
    EXPECT_EQ(line, c.line);
    // A longer line would not fit the 80-column row it is shown on.
    EXPECT_LE(line.size(), 80u) << line;
  }
}

class TransferScreenTest : public testing::TransferFixture {};

TEST_F(TransferScreenTest, TheSizeLineFillsItsRowInBlackOnCyan) {
  platform.setFreeSpace(20480 * kK);
  FileEntry entry;
  entry.setName("FOO.ZIP");
  entry.size = 117 * kK;
  // A colour other than the expected one is set first, so the white found at the end must have
  // been set by ShowSizeLine.
  console.TextColor(7);
  ShowSizeLine(console, platform, entry, open("d:\\far\\"), 21);
  EXPECT_EQ(rowText(21),
            "FOO.ZIP is 117K bytes in size!   There are 20480K bytes free on drive D.");
  // The text is 72 characters long, so column 80 shows that the cyan runs on past it to the end of
  // the row.
  for (const int column : {1, 40, 80}) {
    EXPECT_EQ(console.screen().cell(21, column).attribute, 0x30) << "column " << column;
  }
  // The cursor is left right behind the text, so this character lands in column 73.
  console.PutChar('x');
  EXPECT_EQ(console.screen().cell(21, 73).attribute, 0x0F) << "white on black afterwards";
}

TEST_F(TransferScreenTest, CentredRowsStartAtFortyLessHalfTheirLength) {
  struct Case {
    int row;
    std::size_t length;
    int column;  // where the text starts
    std::size_t shown;
  };
  // The start is 40 less half the length, the half rounded down: 25 characters give 40 - 12 = 28,
  // and 6 and 7 both give 37. From 80 characters on the sum falls below 1, so the text starts in
  // column 1 and is cut at the right.
  const Case cases[] = {
      {22, 25, 28, 25}, {22, 6, 37, 6},  {22, 7, 37, 7},  {22, 8, 36, 8},  {22, 79, 1, 79},
      {22, 80, 1, 80},  {22, 95, 1, 80}, {25, 79, 1, 79}, {25, 80, 1, 79},  // nothing in column 80
                                                                            // of the last row
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "row " << item.row << ", " << item.length << " characters");
    // The row is filled with another character first, so that anything left uncleared beside the
    // text shows up.
    console.GotoXY(item.row, 1);
    console.PutText(std::string(79, '#'));
    const std::string text(item.length, 'x');
    CentreLine(console, item.row, text);
    const std::string row = console.screen().rowText(item.row);
    EXPECT_EQ(row.find('#'), std::string::npos) << "the row is cleared first";
    // Columns count from 1 and string positions from 0, hence the 1 taken off.
    EXPECT_EQ(row.find('x'), static_cast<std::size_t>(item.column - 1));
    EXPECT_EQ(static_cast<std::size_t>(std::count(row.begin(), row.end(), 'x')), item.shown);
  }
}

}  // namespace
}  // namespace pyx
