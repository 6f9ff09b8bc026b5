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

constexpr DateTime kOld{1994, 3, 2, 10, 20, 30};

class TryRenameFile : public PlatformTest {
 protected:
  void SetUp() override {
    fixture::writeBytes(root() / "area/foo.zip", "foo contents");
    fixture::setModified(root() / "area/foo.zip", kOld);
  }
  std::vector<std::string> area() { return hostNames(root() / "area"); }
};

TEST_F(TryRenameFile, RenamesUnderTheGivenSpellingAndKeepsTheDate) {
  const DosStamp before = platform.findFirst("C:\\AREA\\FOO.ZIP").value().stamp;
  EXPECT_EQ(platform.tryRenameFile("C:\\AREA\\FOO.ZIP", "C:\\AREA\\BAR.ZIP"), std::nullopt);
  EXPECT_EQ(area(), std::vector<std::string>{"BAR.ZIP"});
  EXPECT_EQ(fixture::readBytes(root() / "area/BAR.ZIP"), "foo contents");
  EXPECT_EQ(platform.findFirst("C:\\AREA\\BAR.ZIP").value().stamp, before);
  EXPECT_FALSE(platform.exists("C:\\AREA\\FOO.ZIP")) << "the name cache sees the rename";
}

TEST_F(TryRenameFile, ASourceSpeltInAnotherCaseCanChangeItsSpelling) {
  EXPECT_EQ(platform.tryRenameFile("C:\\AREA\\foo.zip", "C:\\AREA\\FOO.ZIP"), std::nullopt);
  EXPECT_EQ(area(), std::vector<std::string>{"FOO.ZIP"});
  EXPECT_EQ(reasonOf(platform.tryRenameFile("C:\\AREA\\FOO.ZIP", "C:\\AREA\\FOO.ZIP")),
            std::string(std::strerror(EEXIST)))
      << "a rename onto its own spelling is no rename";
}

struct Refusal {
  const char* name;
  std::function<void(const fs::path& area)> prepare;
  const char* from;
  const char* to;
  int error;
};

class TryRenameRefusal : public TryRenameFile, public ::testing::WithParamInterface<Refusal> {};

TEST_P(TryRenameRefusal, LeavesBothNamesAsTheyWereAndGivesTheReason) {
  const Refusal& c = GetParam();
  c.prepare(root() / "area");
  const std::vector<std::string> before = area();
  const auto failure = platform.tryRenameFile(c.from, c.to);
  EXPECT_EQ(reasonOf(failure), std::string(std::strerror(c.error)));
  EXPECT_EQ(failure.value_or(FileFailure{}).operation.rfind("rename ", 0), 0u);
  EXPECT_EQ(area(), before);
  if (fs::exists(root() / "area/foo.zip")) {
    EXPECT_EQ(fixture::readBytes(root() / "area/foo.zip"), "foo contents");
  }
}

void nothing(const fs::path& /*area*/) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, TryRenameRefusal,
    ::testing::Values(
        Refusal{"AFileInAnotherCase",
                [](const fs::path& area) { fixture::writeBytes(area / "bar.zip", "bar"); },
                "C:\\AREA\\FOO.ZIP", "C:\\AREA\\BAR.ZIP", EEXIST},
        Refusal{"ADirectory", [](const fs::path& area) { fs::create_directory(area / "BAR.ZIP"); },
                "C:\\AREA\\FOO.ZIP", "C:\\AREA\\BAR.ZIP", EEXIST},
        Refusal{
            "APipe",
            [](const fs::path& area) { ASSERT_EQ(::mkfifo((area / "BAR.ZIP").c_str(), 0600), 0); },
            "C:\\AREA\\FOO.ZIP", "C:\\AREA\\BAR.ZIP", EEXIST},
        Refusal{"ADanglingLink",
                [](const fs::path& area) { fs::create_symlink(area / "GONE", area / "BAR.ZIP"); },
                "C:\\AREA\\FOO.ZIP", "C:\\AREA\\BAR.ZIP", EEXIST},
        Refusal{"AHiddenFileOfTheName",
                [](const fs::path& area) { fixture::writeBytes(area / ".bar", "hidden"); },
                "C:\\AREA\\FOO.ZIP", "C:\\AREA\\.BAR", EEXIST},
        Refusal{"ASourceThatVanished", [](const fs::path& area) { fs::remove(area / "foo.zip"); },
                "C:\\AREA\\FOO.ZIP", "C:\\AREA\\BAR.ZIP", ENOENT},
        Refusal{"ASourceThatIsADirectory",
                [](const fs::path& area) { fs::create_directory(area / "SUB"); }, "C:\\AREA\\SUB",
                "C:\\AREA\\BAR", ENOENT},
        Refusal{"AHiddenSource",
                [](const fs::path& area) { fixture::writeBytes(area / ".profile", "x"); },
                "C:\\AREA\\.PROFILE", "C:\\AREA\\PROFILE", ENOENT},
        Refusal{"NoTargetDirectory", nothing, "C:\\AREA\\FOO.ZIP", "C:\\NOWHERE\\BAR.ZIP", ENOENT},
        Refusal{"AnUnmappedDrive", nothing, "C:\\AREA\\FOO.ZIP", "Q:\\BAR.ZIP", ENOENT}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The host would stop reading a name at its NUL and rename to "X" or from it.
TEST_F(TryRenameFile, ANulInEitherNameIsRefused) {
  const std::string withNul("C:\\AREA\\X\0Y", 11);
  fixture::writeBytes(root() / "area/X", "x");
  EXPECT_EQ(reasonOf(platform.tryRenameFile("C:\\AREA\\FOO.ZIP", withNul)), std::strerror(EINVAL));
  EXPECT_EQ(reasonOf(platform.tryRenameFile(withNul, "C:\\AREA\\NEW")), std::strerror(EINVAL));
  EXPECT_EQ(area(), (std::vector<std::string>{"X", "foo.zip"}));
}

TEST_F(TryRenameFile, AReadOnlyDirectoryGivesTheSystemsReason) {
  if (::geteuid() == 0) GTEST_SKIP() << "root renames in a read-only directory";
  ASSERT_EQ(::chmod((root() / "area").c_str(), 0555), 0);
  EXPECT_EQ(reasonOf(platform.tryRenameFile("C:\\AREA\\FOO.ZIP", "C:\\AREA\\BAR.ZIP")),
            std::string(std::strerror(EACCES)));
  ASSERT_EQ(::chmod((root() / "area").c_str(), 0755), 0);
  EXPECT_EQ(area(), std::vector<std::string>{"foo.zip"});
}

}  // namespace
}  // namespace pyx::testing
