// The rename that reports its failure instead of ending the program: it never
// replaces what holds the target name, and a failure changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "support/Failures.h"

namespace pyx::testing {
namespace {

// Far enough in the past that a stamp taken at the time of the rename could not equal it.
constexpr DateTime kOld{1994, 3, 2, 10, 20, 30};

class TryRenameFile : public PlatformTest {
 protected:
  // The file is written first so that the area exists when it is opened. Its host name is lower
  // case while the tests mostly ask for FOO.ZIP, so the lookup has to match without regard to
  // case.
  void SetUp() override {
    fixture::writeBytes(root() / "area/foo.zip", "foo contents");
    fixture::setModified(root() / "area/foo.zip", kOld);
    directory = open("C:\\AREA\\");
  }
  std::vector<std::string> area() { return hostNames(root() / "area"); }

  Directory directory;
};

TEST_F(TryRenameFile, RenamesUnderTheGivenSpellingAndKeepsTheDate) {
  const DosStamp before = platform.findFile(directory, "FOO.ZIP").value().stamp;
  EXPECT_EQ(platform.tryRenameFile(directory, "FOO.ZIP", "BAR.ZIP"), std::nullopt);
  EXPECT_EQ(area(), std::vector<std::string>{"BAR.ZIP"});
  EXPECT_EQ(fixture::readBytes(root() / "area/BAR.ZIP"), "foo contents");
  EXPECT_EQ(platform.findFile(directory, "BAR.ZIP").value().stamp, before);
  EXPECT_FALSE(platform.exists(directory, "FOO.ZIP")) << "the name cache sees the rename";
}

TEST_F(TryRenameFile, ASourceSpeltInAnotherCaseCanChangeItsSpelling) {
  // Apart from case, FOO.ZIP matches only the source itself, and that does not count as a taken
  // name. Once the host spelling is FOO.ZIP, the same target is refused with EEXIST.
  EXPECT_EQ(platform.tryRenameFile(directory, "foo.zip", "FOO.ZIP"), std::nullopt);
  EXPECT_EQ(area(), std::vector<std::string>{"FOO.ZIP"});
  EXPECT_EQ(reasonOf(platform.tryRenameFile(directory, "FOO.ZIP", "FOO.ZIP")),
            std::string(std::strerror(EEXIST)))
      << "a rename onto its own spelling is no rename";
}

// One rename that must be refused: prepare puts the obstacle into the area, from and to are the
// names passed, and reason is the text expected back.
struct Refusal {
  const char* name;
  std::function<void(const fs::path& area)> prepare;
  const char* from;
  const char* to;
  std::string reason;
};

class TryRenameRefusal : public TryRenameFile, public ::testing::WithParamInterface<Refusal> {};

TEST_P(TryRenameRefusal, LeavesBothNamesAsTheyWereAndGivesTheReason) {
  const Refusal& c = GetParam();
  c.prepare(root() / "area");
  // Taken after prepare, so the obstacle itself is part of what must stay the same.
  const std::vector<std::string> before = area();
  const auto failure = platform.tryRenameFile(directory, c.from, c.to);
  EXPECT_EQ(reasonOf(failure), c.reason);
  // value_or supplies an empty failure if the rename reports none, so the test shows a mismatch
  // instead of throwing.
  EXPECT_EQ(failure.value_or(FileFailure{}).operation.rfind("rename ", 0), 0u);
  EXPECT_EQ(area(), before);
  // The case that removes the source has no file left to compare.
  if (fs::exists(root() / "area/foo.zip")) {
    EXPECT_EQ(fixture::readBytes(root() / "area/foo.zip"), "foo contents");
  }
}

void nothing(const fs::path& /*area*/) {}

const std::string kExists = std::strerror(EEXIST);
const std::string kMissing = std::strerror(ENOENT);
const std::string kLeaves(kNameLeavesArea);

// Anything that holds the target name blocks it with EEXIST, even a link to nothing, which a check
// that follows links would take for a free name. A source that is a directory or a hidden file,
// such as SUB or .profile, counts as missing. Names that step to the parent or name a drive give
// kLeaves, even where the path they lead to exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, TryRenameRefusal,
    ::testing::Values(
        Refusal{"AFileInAnotherCase",
                [](const fs::path& area) { fixture::writeBytes(area / "bar.zip", "bar"); },
                "FOO.ZIP", "BAR.ZIP", kExists},
        Refusal{"ADirectory", [](const fs::path& area) { fs::create_directory(area / "BAR.ZIP"); },
                "FOO.ZIP", "BAR.ZIP", kExists},
        Refusal{
            "APipe",
            [](const fs::path& area) { ASSERT_EQ(::mkfifo((area / "BAR.ZIP").c_str(), 0600), 0); },
            "FOO.ZIP", "BAR.ZIP", kExists},
        Refusal{"ADanglingLink",
                [](const fs::path& area) { fs::create_symlink(area / "GONE", area / "BAR.ZIP"); },
                "FOO.ZIP", "BAR.ZIP", kExists},
        Refusal{"AHiddenFileOfTheName",
                [](const fs::path& area) { fixture::writeBytes(area / ".bar", "hidden"); },
                "FOO.ZIP", ".BAR", kExists},
        Refusal{"ASourceThatVanished", [](const fs::path& area) { fs::remove(area / "foo.zip"); },
                "FOO.ZIP", "BAR.ZIP", kMissing},
        Refusal{"ASourceThatIsADirectory",
                [](const fs::path& area) { fs::create_directory(area / "SUB"); }, "SUB", "BAR",
                kMissing},
        Refusal{"AHiddenSource",
                [](const fs::path& area) { fixture::writeBytes(area / ".profile", "x"); },
                ".PROFILE", "PROFILE", kMissing},
        Refusal{"ATargetThatLeavesTheArea",
                [](const fs::path& area) { fs::create_directories(area.parent_path() / "up"); },
                "FOO.ZIP", "..\\UP\\BAR.ZIP", kLeaves},
        Refusal{"ATargetOnADrive", nothing, "FOO.ZIP", "Q:BAR.ZIP", kLeaves},
        Refusal{"ASourceThatLeavesTheArea",
                [](const fs::path& area) { fixture::writeBytes(area.parent_path() / "UP", "x"); },
                "..\\UP", "BAR.ZIP", kLeaves}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The host would stop reading a name at its NUL and rename to "X" or from it.
TEST_F(TryRenameFile, ANulInEitherNameIsRefused) {
  // The length is given because a plain literal would end at the NUL and leave just X.
  const std::string withNul("X\0Y", 3);
  // With X present, a source name cut at its NUL would find a real file to rename.
  fixture::writeBytes(root() / "area/X", "x");
  EXPECT_EQ(reasonOf(platform.tryRenameFile(directory, "FOO.ZIP", withNul)), kLeaves);
  EXPECT_EQ(reasonOf(platform.tryRenameFile(directory, withNul, "NEW")), kLeaves);
  EXPECT_EQ(area(), (std::vector<std::string>{"X", "foo.zip"}));
}

TEST_F(TryRenameFile, AReadOnlyDirectoryGivesTheSystemsReason) {
  if (::geteuid() == 0) GTEST_SKIP() << "root renames in a read-only directory";
  ASSERT_EQ(::chmod((root() / "area").c_str(), 0555), 0);
  // An EXPECT and not an ASSERT, so that a mismatch still lets the chmod below run; without write
  // permission on the directory its contents could not be removed afterwards.
  EXPECT_EQ(reasonOf(platform.tryRenameFile(directory, "FOO.ZIP", "BAR.ZIP")),
            std::string(std::strerror(EACCES)));
  ASSERT_EQ(::chmod((root() / "area").c_str(), 0755), 0);
  EXPECT_EQ(area(), std::vector<std::string>{"foo.zip"});
}

}  // namespace
}  // namespace pyx::testing
