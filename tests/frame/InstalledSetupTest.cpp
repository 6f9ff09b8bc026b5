// pyx installed in a directory of its own that holds no setup, as /usr/bin
// does, with the user's setup in a temporary HOME: the drives file, AREA.DAT
// found there, the variables winning over the file, and what start-up says
// when the setup is wrong.
#include <gtest/gtest.h>

#include "support/ProgramRun.h"
#include "support/StartUpOutput.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using testing::kBannerLines;
using testing::ProgramRun;

// A BBS with one area, C:\FILES\, and a copy of pyx in bin/.
class InstalledSetupTest : public ::testing::Test {
 protected:
  InstalledSetupTest() {
    fixture::makeFile(bbs() / "FILES", {"ONE.ZIP", 10});
    fixture::writeFilesBbs(bbs() / "FILES", {"ONE.ZIP       The one file"});
    fs::create_directories(root_.path() / "bin");
    fs::copy_file(PYX_BINARY, root_.path() / "bin" / "pyx");
    fs::create_directories(root_.path() / "scratch");
  }
  fs::path bbs() const { return root_.path() / "bbs"; }
  fs::path home() const { return root_.path() / "home"; }
  fs::path userSetup() const { return home() / ".config" / "pyx"; }

  // A setup file as the sysop makes one, and its directory: the owner's alone
  // to write.
  static void setUp(const fs::path& file, std::string_view text) {
    fixture::writeBytes(file, text);
    for (fs::path made = file; made.filename() != "home"; made = made.parent_path()) {
      fixture::onlyOwnerWrites(made);
    }
  }
  void setUpUser(std::string_view drives) {
    setUp(userSetup() / "drives", drives);
    setUp(userSetup() / "AREA.DAT", fixture::areaDatBytes({"C:\\FILES\\"}));
  }

  // The installed pyx, with HOME the temporary one and no XDG_CONFIG_HOME
  // (an empty one counts as none).
  ProgramRun pyx(const std::vector<std::string>& parameters,
                 std::map<std::string, std::string> environment = {}) {
    environment.emplace("HOME", home().string());
    environment.emplace("XDG_CONFIG_HOME", "");
    return testing::runExecutable((root_.path() / "bin" / "pyx").string(), parameters, environment,
                                  root_.path() / "scratch");
  }

  fixture::TempDir root_;
};

const std::string kReportRow = "C:\\FILES\\        1        1        0        0        0";

TEST_F(InstalledSetupTest, TheUsersSetupGivesAreaDatAndTheDrives) {
  setUpUser("# the demo\nC: " + bbs().string() + "\n");
  const ProgramRun run = pyx({"--report"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(kReportRow), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "");

  // $XDG_CONFIG_HOME names the user's setup directory when it is set.
  const fs::path xdg = root_.path() / "home" / "xdg";
  setUp(xdg / "pyx" / "drives", "C: /nonexistent-pyx\n");
  const ProgramRun elsewhere = pyx({"--report"}, {{"XDG_CONFIG_HOME", xdg.string()}});
  EXPECT_EQ(elsewhere.status, 1) << "AREA.DAT is only in ~/.config/pyx";
  EXPECT_EQ(elsewhere.err.substr(0, elsewhere.err.find('\n')),
            fs::canonical(root_.path() / "bin").string() + "/AREA.DAT not found!");
}

TEST_F(InstalledSetupTest, AVariableWinsOverItsLine) {
  setUpUser("C: /nonexistent-pyx\nD: " + bbs().string() + "\n");
  const ProgramRun run = pyx({"--report"}, {{"PYX_DRIVE_C", bbs().string()}});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(kReportRow), std::string::npos) << run.out;
}

TEST_F(InstalledSetupTest, ALineThatCannotBeReadEndsStartUpNamingTheFileAndLine) {
  setUpUser("C: " + bbs().string() + "\nD /srv/d\n");
  const std::string error = (userSetup() / "drives").string() +
                            ", line 2: cannot read \"D /srv/d\": a line maps a drive or a port, "
                            "as \"C: /srv/bbs\" or \"COM1: /dev/ttyUSB0\"\n";
  const ProgramRun screen = pyx({"-C9"});
  EXPECT_EQ(screen.status, 1);
  EXPECT_EQ(screen.out, kBannerLines + error);
  const ProgramRun report = pyx({"--report"});
  EXPECT_EQ(report.status, 1);
  EXPECT_EQ(report.out, "");
  EXPECT_EQ(report.err, error);
}

TEST_F(InstalledSetupTest, AnUnmappedDriveIsNamedOnASecondLine) {
  setUpUser("D: " + bbs().string() + "\n");
  const std::string unmapped =
      "drive C: is not mapped: set PYX_DRIVE_C or add it to ~/.config/pyx/drives\n";
  const ProgramRun report = pyx({"--report"});
  EXPECT_EQ(report.status, 1);
  EXPECT_EQ(report.err, "No areas found!\n" + unmapped);
  const ProgramRun screen = pyx({"-Pc:\\files"});
  EXPECT_EQ(screen.status, 1);
  EXPECT_EQ(screen.out, kBannerLines + "Directory C:\\FILES\\ not found!\n" + unmapped);
  const ProgramRun mapped = pyx({"-Pd:\\nope"});
  EXPECT_EQ(mapped.out, kBannerLines + "Directory D:\\NOPE\\ not found!\n")
      << "a mapped drive needs no second line";
}

TEST_F(InstalledSetupTest, ADrivesFileOthersMayWriteIsIgnoredWithAWarning) {
  setUpUser("C: " + bbs().string() + "\n");
  fs::permissions(userSetup() / "drives", fs::perms::others_write, fs::perm_options::add);
  const ProgramRun run = pyx({"--report"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "pyx: ignoring " + (userSetup() / "drives").string() +
                ": others may write to it\n"
                "No areas found!\n"
                "drive C: is not mapped: set PYX_DRIVE_C or add it to ~/.config/pyx/drives\n");
}

}  // namespace
}  // namespace pyx
