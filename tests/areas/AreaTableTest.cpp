#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "areas/BuildAreaTable.h"
#include "areas/UsableDirectory.h"
#include "fixture/FixtureBuilder.h"
#include "platform/LinuxPlatform.h"
#include "platform/ProcessExit.h"
#include "support/CountedReads.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using fixture::TempDir;

// What one build gave: the table's paths, or the exit status; and the output.
struct Outcome {
  std::vector<std::string> paths;
  std::optional<int> exitStatus;
  std::string output;
  std::size_t selectedIndex = 0;
};

// A BBS under a temporary directory that is drive C:, with AREA.DAT at its root.
class AreaTableTest : public ::testing::Test {
 protected:
  AreaTableTest() : platform_(drives()) {}

  DriveMap drives() const {
    DriveMap map;
    map.map('C', root_.path().string());
    return map;
  }

  fs::path root() const { return root_.path(); }
  std::string areaDat() const { return (root() / "AREA.DAT").string(); }

  void writeAreaDat(const std::vector<std::string>& paths, std::uint16_t recordSize = 980) {
    fixture::writeAreaDat(areaDat(), paths, recordSize);
  }

  void makeArea(const std::string& relative) {
    fixture::makeFile(root() / relative, {"FILE.ZIP", 100});
  }

  Outcome build(const std::string& path, const AreaTableOptions& options = {}) {
    Outcome outcome;
    try {
      AreaTable table = buildAreaTable(platform_, path, options);
      for (const auto& area : table.areas) outcome.paths.push_back(area.path);
      outcome.selectedIndex = table.selectedIndex;
    } catch (const StartUpError& error) {
      outcome.exitStatus = 1;
      outcome.output = error.message + "\n";
    }
    return outcome;
  }
  Outcome build() { return build(areaDat()); }

  // Every entry under the root, so a test can see that nothing was created.
  std::vector<std::string> tree() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root())) {
      names.push_back(fs::relative(entry.path(), root()).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir root_;
  LinuxPlatform platform_;
};

// A batch run over the areas: nothing created, and the records whose
// directory is missing kept in their place for the run to report.
TEST_F(AreaTableTest, ABatchRunsTableCreatesNothingAndKeepsTheMissingDirectories) {
  makeArea("FILES");
  fs::create_directories(root() / "EMPTY");
  writeAreaDat({"C:\\FILES\\", "C:\\GONE\\", "", "C:\\EMPTY\\"});
  const auto before = tree();
  const AreaTableOptions batch{.makeEmptyLists = false, .keepUnusable = true};
  const Outcome outcome = build(areaDat(), batch);
  EXPECT_EQ(outcome.paths, (std::vector<std::string>{"C:\\FILES\\", "C:\\GONE\\", "C:\\EMPTY\\"}));
  EXPECT_EQ(tree(), before) << "no empty FILES.BBS in EMPTY";

  // "No areas found!" still counts only directories that are there.
  writeAreaDat({"C:\\GONE\\", "C:\\ALSO\\"});
  EXPECT_EQ(build(areaDat(), batch).output, "No areas found!\n");
}

TEST_F(AreaTableTest, KeepsUsableAreasInRecordOrderWithDuplicatesAndSelectsTheFirst) {
  makeArea("ONE");
  makeArea("TWO");
  makeArea("host/three");
  const std::string hostThree = (root() / "host/three").string() + "/";
  writeAreaDat({"C:\\TWO\\", "C:\\MISSING\\", "C:\\ONE\\", hostThree, "C:\\TWO\\"});
  const Outcome outcome = build();
  EXPECT_EQ(outcome.exitStatus, std::nullopt);
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(outcome.paths,
            (std::vector<std::string>{"C:\\TWO\\", "C:\\ONE\\", hostThree, "C:\\TWO\\"}));
  EXPECT_EQ(outcome.selectedIndex, 1u);
}

TEST_F(AreaTableTest, MissingAreaDatIsReportedWithItsPath) {
  const Outcome missing = build();
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_EQ(missing.output, areaDat() + " not found!\n");

  // A directory of that name is no ordinary file either.
  fs::create_directories(root() / "AREA.DAT");
  const Outcome directory = build();
  EXPECT_EQ(directory.exitStatus, 1);
  EXPECT_EQ(directory.output, areaDat() + " not found!\n");

  const Outcome empty = build("");
  EXPECT_EQ(empty.exitStatus, 1);
  EXPECT_EQ(empty.output, " not found!\n");
}

struct NoAreaCase {
  const char* name;
  std::string bytes;  // the whole AREA.DAT
  friend void PrintTo(const NoAreaCase& c, std::ostream* out) { *out << c.name; }
};

std::string withRecordSize(std::string bytes, std::uint16_t recordSize) {
  bytes[4] = static_cast<char>(recordSize & 0xFF);
  bytes[5] = static_cast<char>(recordSize >> 8);
  return bytes;
}

class AreaTableNoAreaTest : public AreaTableTest,
                            public ::testing::WithParamInterface<NoAreaCase> {};

TEST_P(AreaTableNoAreaTest, EndsWithNoAreasFoundAndTouchesNothing) {
  makeArea("FILES");
  fixture::writeBytes(areaDat(), GetParam().bytes);
  const auto before = tree();
  const Outcome outcome = build();
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.output, "No areas found!\n");
  EXPECT_EQ(tree(), before);
}

INSTANTIATE_TEST_SUITE_P(
    BadAreaDat, AreaTableNoAreaTest,
    ::testing::Values(
        NoAreaCase{"Empty", ""},
        NoAreaCase{"TooShortForTheRecordSize", std::string("\0\0\0\0\xD4", 5)},
        NoAreaCase{"RecordSizeZero", withRecordSize(fixture::areaDatBytes({"C:\\FILES\\"}), 0)},
        NoAreaCase{"RecordSizeLargerThanTheFile",
                   withRecordSize(fixture::areaDatBytes({"C:\\FILES\\"}), 981)},
        NoAreaCase{"ShorterThanOneRecord", fixture::areaDatBytes({"C:\\FILES\\"}).substr(0, 979)},
        NoAreaCase{"PathFieldAllNul", fixture::areaDatBytes({"", ""})},
        NoAreaCase{"RecordEndsBeforeThePathField", fixture::areaDatBytes({"C:\\FILES\\"}, 398)},
        NoAreaCase{"DirectoryMissing", fixture::areaDatBytes({"C:\\NOWHERE\\", "C:\\FILES\\X\\"})},
        NoAreaCase{"UnmappedDrive", fixture::areaDatBytes({"Q:\\FILES\\", "Q:\\"})}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(AreaTableTest, NulBytesInsideThePathFieldAreDropped) {
  makeArea("FILES");
  writeAreaDat({std::string("C:\\\0\0\0FILES\\", 12)});
  EXPECT_EQ(build().paths, std::vector<std::string>{"C:\\FILES\\"});
}

// Paths longer than 40 characters are kept whole and tested as they stand: a
// cut path would name the parent, or a directory AREA.DAT never pointed at.
TEST_F(AreaTableTest, LongPathsAreKeptWholeAndTestedAsTheyStand) {
  const std::string parent = "AREAS\\" + std::string(30, 'P');
  const std::string sub = "C:\\" + parent + "\\SUB\\";
  ASSERT_EQ(sub.size(), 44u);
  const fs::path parentDir = root() / "AREAS" / std::string(30, 'P');

  // SUB does not exist: no area, and nothing is created in the parent.
  fs::create_directories(parentDir);
  makeArea("OTHER");
  writeAreaDat({sub, "C:\\OTHER\\"});
  EXPECT_EQ(build().paths, std::vector<std::string>{"C:\\OTHER\\"});
  EXPECT_FALSE(fs::exists(parentDir / "FILES.BBS"));

  // SUB holds files and the parent none: the area is SUB itself.
  fixture::makeFile(parentDir / "SUB", {"FILE.ZIP", 100});
  EXPECT_EQ(build().paths, (std::vector<std::string>{sub, "C:\\OTHER\\"}));
  EXPECT_FALSE(fs::exists(parentDir / "FILES.BBS"));

  // Longer still, up to the 80 characters of the field.
  for (const std::size_t length : {46u, 80u}) {
    const std::string name(length - 4, 'D');  // "C:\" and the last backslash
    makeArea(name);
    writeAreaDat({"C:\\" + name + "\\"});
    EXPECT_EQ(build().paths, std::vector<std::string>{"C:\\" + name + "\\"}) << length;
  }
}

TEST_F(AreaTableTest, PathWithoutItsSeparatorCreatesNothingBesideTheDirectory) {
  // An empty directory named without its last backslash: a FILES.BBS for it
  // would land in the parent directory, beside it.
  fs::create_directories(root() / "EMPTY");
  writeAreaDat({"C:\\EMPTY"});
  const auto before = tree();
  const Outcome outcome = build();
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.output, "No areas found!\n");
  EXPECT_EQ(tree(), before);
}

// An area whose only entry is a FILES.BBS link that leads nowhere holds no
// file, so start-up would make it an empty list: the empty list is made new,
// never through the link, whose target outside the BBS stays unmade. Without
// a list the area cannot be loaded, and is left out. A TAB path is tested by
// the same function.
TEST_F(AreaTableTest, AnEmptyListIsNeverMadeThroughALink) {
  const TempDir outside;
  makeArea("GOOD");
  fs::create_directories(root() / "LINKED");
  fs::create_symlink(outside.path() / "MADE-BY-A-LINK", root() / "LINKED" / "FILES.BBS");
  writeAreaDat({"C:\\LINKED\\", "C:\\GOOD\\"});
  EXPECT_EQ(build().paths, std::vector<std::string>{"C:\\GOOD\\"});
  EXPECT_FALSE(isUsableAreaDirectory(platform_, "C:\\LINKED\\"));
  EXPECT_TRUE(fs::is_empty(outside.path())) << "the link's target was made";
  EXPECT_TRUE(fs::is_symlink(root() / "LINKED" / "FILES.BBS"));
}

// On DOS ".." at a drive's root stays there: an AREA.DAT path cannot climb
// out of its drive's directory, to list a directory beside it as an area or
// to give it an empty FILES.BBS.
TEST_F(AreaTableTest, APathClimbingAboveItsDriveStaysOnTheDrive) {
  const TempDir beside;  // a directory beside the drive's
  fixture::makeFile(beside.path(), {"BESIDE.ZIP", 5});
  const TempDir emptyBeside;
  makeArea("ETC");
  const std::string up = "C:\\..\\" + beside.path().filename().string() + "\\";
  const std::string upEmpty = "C:\\..\\" + emptyBeside.path().filename().string() + "\\";
  writeAreaDat({up, upEmpty, "C:\\..\\..\\ETC\\"});
  EXPECT_EQ(build().paths, std::vector<std::string>{"C:\\..\\..\\ETC\\"});
  EXPECT_TRUE(fs::is_empty(emptyBeside.path())) << "no list made beside the drive";
  // The area kept is the drive's own ETC.
  const auto opened = platform_.openDirectory("C:\\..\\..\\ETC\\");
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->hostPath(), (root() / "ETC").string());
  EXPECT_TRUE(platform_.exists(*opened, "FILE.ZIP"));
}

TEST_F(AreaTableTest, DirectoryWithoutOrdinaryFilesGainsAnEmptyFilesBbs) {
  fs::create_directories(root() / "SUBS" / "INNER");
  fs::create_directories(root() / "EMPTY");
  fixture::writeBytes(root() / "DOTS" / ".hidden", "x");
  writeAreaDat({"C:\\SUBS\\", "C:\\EMPTY\\", "C:\\DOTS\\"});
  const Outcome outcome = build();
  EXPECT_EQ(outcome.paths, (std::vector<std::string>{"C:\\SUBS\\", "C:\\EMPTY\\", "C:\\DOTS\\"}));
  for (const char* area : {"SUBS", "EMPTY", "DOTS"}) {
    const fs::path list = root() / area / "FILES.BBS";
    ASSERT_TRUE(fs::is_regular_file(list)) << area;
    EXPECT_EQ(fs::file_size(list), 0u) << area;
  }
}

TEST_F(AreaTableTest, DirectoryWhereFilesBbsCannotBeCreatedIsSkipped) {
  makeArea("GOOD");
  // A directory named FILES.BBS is no ordinary file, and no file can be made there.
  fs::create_directories(root() / "BLOCKED" / "FILES.BBS");
  std::vector<std::string> paths{"C:\\BLOCKED\\", "C:\\GOOD\\"};
  if (geteuid() != 0) {
    fs::create_directories(root() / "LOCKED");
    fs::permissions(root() / "LOCKED", fs::perms::owner_read | fs::perms::owner_exec);
    paths.push_back("C:\\LOCKED\\");
  }
  writeAreaDat(paths);
  const Outcome outcome = build();
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(outcome.paths, std::vector<std::string>{"C:\\GOOD\\"});
  EXPECT_TRUE(fs::is_directory(root() / "BLOCKED" / "FILES.BBS"));
}

TEST_F(AreaTableTest, UnreadableAreaDatYieldsNoArea) {
  makeArea("FILES");
  writeAreaDat({"C:\\FILES\\"});
  if (geteuid() != 0) {
    fs::permissions(areaDat(), fs::perms::none);
    const Outcome outcome = build();
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.output, "No areas found!\n");
    fs::permissions(areaDat(), fs::perms::owner_read | fs::perms::owner_write);
  }
  // A disk that fails the read, which root's permissions cannot show.
  class FailingReads final : public LinuxPlatform {
   public:
    using LinuxPlatform::LinuxPlatform;
    std::unique_ptr<InputFile> openNamedFile(std::string_view /*path*/) override {
      struct Failing final : InputFile {
        std::optional<std::size_t> read(std::span<char> /*buffer*/) override { return {}; }
      };
      return std::make_unique<Failing>();
    }
  };
  FailingReads failing(drives());
  try {
    buildAreaTable(failing, areaDat());
    ADD_FAILURE() << "an unreadable AREA.DAT gave areas";
  } catch (const StartUpError& error) {
    EXPECT_EQ(error.message, "No areas found!");
  }
}

// AREA.DAT is read a record at a time: a file of any size costs one record
// in memory, whatever the record size.
TEST_F(AreaTableTest, AreaDatIsReadRecordByRecord) {
  makeArea("A");
  makeArea("B");
  for (const std::uint16_t recordSize : {std::uint16_t{980}, std::uint16_t{60000}}) {
    SCOPED_TRACE(recordSize);
    std::string bytes = fixture::areaDatBytes({"C:\\A\\", "C:\\B\\"}, recordSize);
    // Records enough for a few megabytes, with no path: nothing to keep.
    bytes += std::string(std::size_t{4} << 20, '\0');
    fixture::writeBytes(areaDat(), bytes);
    testing::CountedReads counted(drives());
    const AreaTable table = buildAreaTable(counted, areaDat());
    ASSERT_EQ(table.areas.size(), 2u);
    EXPECT_EQ(counted.bytesRead, bytes.size()) << "every record looked at";
    EXPECT_LE(counted.mostAskedFor, recordSize);
  }
}

TEST_F(AreaTableTest, RecordSizesOtherThanTheUsualOne) {
  makeArea("A");
  makeArea("B");
  // Records of 500 bytes: the last one ends before a 980-byte buffer would.
  writeAreaDat({"C:\\A\\", "C:\\B\\"}, 500);
  EXPECT_EQ(build().paths, (std::vector<std::string>{"C:\\A\\", "C:\\B\\"}));

  // A trailing part shorter than a record is no record.
  std::string bytes = fixture::areaDatBytes({"C:\\A\\"}, 500) +
                      fixture::areaDatBytes({"C:\\B\\"}, 500).substr(0, 499);
  fixture::writeBytes(areaDat(), bytes);
  EXPECT_EQ(build().paths, std::vector<std::string>{"C:\\A\\"});
}

TEST_F(AreaTableTest, ShortRecordsTakeTheirPathFieldOnlyFromThemselves) {
  makeArea("A");
  makeArea("B");
  // Records of 420 bytes hold 22 bytes of the path field; the bytes of the next
  // record must not run on into it.
  std::string bytes = fixture::areaDatBytes({"C:\\A\\", "C:\\B\\"}, 420);
  bytes[420] = 'Z';
  bytes[421] = 'Z';
  fixture::writeBytes(areaDat(), bytes);
  EXPECT_EQ(build().paths, (std::vector<std::string>{"C:\\A\\", "C:\\B\\"}));
  EXPECT_EQ(recordPath(bytes, 0, 420), "C:\\A\\");
  EXPECT_EQ(recordPath(std::string(420, 'x'), 0, 420), std::string(22, 'x'));
  EXPECT_EQ(recordPath(std::string(2000, 'x'), 980, 980), std::string(80, 'x'));
}

TEST_F(AreaTableTest, GarbageBytesEndCleanly) {
  // Random records with separators taken out: every path is a bare name relative
  // to the current directory, which is an empty one here.
  const TempDir cwd;
  const fs::path previous = fs::current_path();
  fs::current_path(cwd.path());
  std::mt19937 random(1994);
  for (int round = 0; round < 20; ++round) {
    std::string bytes(random() % 5000, '\0');
    for (auto& byte : bytes) {
      byte = static_cast<char>(random() % 256);
      if (byte == '\\' || byte == '/' || byte == ':' || byte == '.') byte = 'x';
    }
    fixture::writeBytes(areaDat(), bytes);
    const Outcome outcome = build();
    EXPECT_EQ(outcome.exitStatus, 1) << "round " << round;
    EXPECT_EQ(outcome.output, "No areas found!\n") << "round " << round;
  }
  EXPECT_TRUE(fs::is_empty(cwd.path()));
  fs::current_path(previous);
}

}  // namespace
}  // namespace pyx
