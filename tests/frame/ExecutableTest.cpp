/*
 * Runs the built pyx to its end as a separate process, without a terminal emulator, and compares
 * its exit status and what it printed with the exact text expected. The fixture lays out a small
 * BBS in a temporary directory, and its helper passes each run the parameters and variables the
 * test chooses. The cases cover start-ups that fail, the place a message goes to once a COM port
 * is named, and the options that only print something.
 */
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
using fixture::TempDir;

using testing::kBannerLines;
using testing::ProgramRun;
using testing::runExecutable;

// A BBS on drive C: with one area, FILES, and AREA.DAT at its root.
class ExecutableTest : public ::testing::Test {
 protected:
  ExecutableTest() {
    fixture::makeFile(bbs() / "FILES", {"ONE.ZIP", 10});
    fixture::writeAreaDat(bbs() / "AREA.DAT", {"C:\\FILES\\"});
    // This area file can be read but names a directory that does not exist, which leads to "No
    // areas found!" and not to a missing AREA.DAT.
    fixture::writeAreaDat(bbs() / "NOAREA.DAT", {"C:\\MISSING\\"});
    fs::create_directories(scratch());
  }
  fs::path bbs() const { return root_.path() / "bbs"; }
  fs::path scratch() const { return root_.path() / "scratch"; }
  std::map<std::string, std::string> driveC() const { return {{"PYX_DRIVE_C", bbs().string()}}; }

  ProgramRun pyx(const std::vector<std::string>& parameters,
                 const std::map<std::string, std::string>& environment) {
    return runExecutable(PYX_BINARY, parameters, environment, scratch());
  }

  TempDir root_;
};

TEST_F(ExecutableTest, StartUpFailuresEndWithStatusOneAndPlainLines) {
  struct Case {
    std::vector<std::string> parameters;
    bool driveMapped;
    // May hold two lines joined by a line feed, as for the unmapped drive; the check adds the
    // final one.
    std::string line;
  };
  // The second case names a place where AREA.DAT does exist, so only the missing drive mapping
  // makes it fail. In the last one -P names a good directory, yet the area file without areas
  // still ends the run.
  const std::vector<Case> cases{
      {{"-Ac:\\nothing"}, true, "AREA.DAT not found in C:\\NOTHING\\ !"},
      {{"-Ac:\\"},
       false,
       "AREA.DAT not found in C:\\ !\n"
       "drive C: is not mapped: set PYX_DRIVE_C or add it to ~/.config/pyx/drives"},
      {{"-ac:\\noarea.dat"}, true, "No areas found!"},
      {{"-Ac:\\", "-Pc:\\nope"}, true, "Directory C:\\NOPE\\ not found!"},
      {{"-Pc:\\files", "-Ac:\\noarea.dat"}, true, "No areas found!"},
  };
  for (const auto& c : cases) {
    const ProgramRun run =
        pyx(c.parameters, c.driveMapped ? driveC() : std::map<std::string, std::string>{});
    EXPECT_EQ(run.status, 1) << c.line;
    EXPECT_EQ(run.out, kBannerLines + c.line + "\n");
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(ExecutableTest, AreaDatIsLookedForBesideTheProgram) {
  const fs::path bin = root_.path() / "bin";
  fs::create_directories(bin);
  fs::copy_file(PYX_BINARY, bin / "pyx");
  // The program reports its directory with symbolic links resolved, so the expected path is made
  // canonical too.
  const std::string programDir = fs::canonical(bin).string() + "/";
  const ProgramRun run = runExecutable((bin / "pyx").string(), {}, {}, scratch());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, kBannerLines + programDir + "AREA.DAT not found!\nAREA.DAT is looked for in " +
                         programDir + ", " + scratch().string() +
                         "/config/pyx/ and /etc/pyx/; -A names it anywhere\n");
}

TEST_F(ExecutableTest, ComPortThatCannotBeOpenedIsReportedOnStandardError) {
  const ProgramRun run = pyx({"-C1", "-Ac:\\"}, {{"PYX_COM1", "/nonexistent-pyx/ttyS0"}});
  EXPECT_EQ(run.status, 1);
  // AREA.DAT is never mentioned although drive C: is unmapped here: the port's failure ends the
  // run first.
  EXPECT_EQ(run.out, kBannerLines);
  EXPECT_EQ(run.err, "Cannot open Com1 (/nonexistent-pyx/ttyS0): No such file or directory\n");
}

TEST_F(ExecutableTest, MessagesAfterTheComOptionGoToTheDevice) {
  const fs::path device = scratch() / "com2";
  // An ordinary empty file stands in for the port, so the bytes sent to it can be read back
  // afterwards.
  fixture::writeBytes(device, "");
  auto environment = driveC();
  environment["PYX_COM2"] = device.string();
  const ProgramRun run = pyx({"-c2", "-Pc:\\nope"}, environment);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, kBannerLines);
  EXPECT_EQ(run.err, "");
  // A remote terminal needs CR LF; the standard output keeps LF alone.
  EXPECT_EQ(fixture::readBytes(device), "Directory C:\\NOPE\\ not found!\r\n");
}

TEST_F(ExecutableTest, HelpAndVersionEndWithStatusZero) {
  const ProgramRun version = pyx({"--version"}, {});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, kBannerLines.substr(0, 65));
  for (const char* asked : {"--help", "-h", "-?"}) {
    // The -A parameter alone would end with status 1, as in the start-up failures; a request for
    // help wins over it even when it comes later.
    const ProgramRun help = pyx({"-Ac:\\nothing", asked}, {});
    EXPECT_EQ(help.status, 0) << asked;
    EXPECT_NE(help.out.find("Usage: pyx"), std::string::npos) << asked << help.out;
    EXPECT_EQ(help.out.find("not found"), std::string::npos) << asked << help.out;
  }
}

}  // namespace
}  // namespace pyx
