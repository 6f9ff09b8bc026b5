#include <fcntl.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include "support/StartUpOutput.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"

extern char** environ;

namespace pyx {
namespace {

namespace fs = std::filesystem;
using fixture::TempDir;

using testing::kBannerLines;

struct ProgramRun {
  int status = -1;  // the exit status, or -1 when the program did not exit
  std::string out;
  std::string err;
};

// Runs a program as a shell would: its own process, standard input from
// /dev/null, standard output and error into files, and the environment of this
// process without any PYX_ variable, plus `environment`.
ProgramRun runExecutable(const std::string& program, const std::vector<std::string>& parameters,
                         const std::map<std::string, std::string>& environment,
                         const fs::path& scratch) {
  std::vector<std::string> argvText{program};
  argvText.insert(argvText.end(), parameters.begin(), parameters.end());
  std::vector<std::string> envText;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!std::string_view(*entry).starts_with("PYX_")) envText.emplace_back(*entry);
  }
  for (const auto& [name, value] : environment) envText.push_back((name + "=").append(value));
  auto pointers = [](std::vector<std::string>& texts) {
    std::vector<char*> list;
    list.reserve(texts.size() + 1);
    for (auto& text : texts) list.push_back(text.data());
    list.push_back(nullptr);
    return list;
  };
  auto argv = pointers(argvText);
  auto envp = pointers(envText);
  const fs::path outFile = scratch / "stdout";
  const fs::path errFile = scratch / "stderr";

  const pid_t child = fork();
  if (child == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  ProgramRun run;
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  }
  run.out = fixture::readBytes(outFile);
  run.err = fixture::readBytes(errFile);
  return run;
}

// A BBS on drive C: with one area, FILES, and AREA.DAT at its root.
class ExecutableTest : public ::testing::Test {
 protected:
  ExecutableTest() {
    fixture::makeFile(bbs() / "FILES", {"ONE.ZIP", 10});
    fixture::writeAreaDat(bbs() / "AREA.DAT", {"C:\\FILES\\"});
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

TEST_F(ExecutableTest, StartUpFailuresEndWithStatusOneAndAPlainLine) {
  struct Case {
    std::vector<std::string> parameters;
    bool driveMapped;
    std::string line;
  };
  const std::vector<Case> cases{
      {{"-Ac:\\nothing"}, true, "AREA.DAT not found in C:\\NOTHING\\ !"},
      {{"-Ac:\\"}, false, "AREA.DAT not found in C:\\ !"},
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
  const std::string programDir = fs::canonical(bin).string() + "/";
  const ProgramRun run = runExecutable((bin / "pyx").string(), {}, {}, scratch());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, kBannerLines + programDir + "AREA.DAT not found!\n");
}

TEST_F(ExecutableTest, ComPortThatCannotBeOpenedIsReportedOnStandardError) {
  const ProgramRun run = pyx({"-C1", "-Ac:\\"}, {{"PYX_COM1", "/nonexistent-pyx/ttyS0"}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, kBannerLines);
  EXPECT_EQ(run.err, "Cannot open Com1 (/nonexistent-pyx/ttyS0): No such file or directory\n");
}

TEST_F(ExecutableTest, MessagesAfterTheComOptionGoToTheDevice) {
  const fs::path device = scratch() / "com2";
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
  const ProgramRun help = pyx({"-Ac:\\nothing", "--help"}, {});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: pyx"), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find("not found"), std::string::npos) << help.out;
}

}  // namespace
}  // namespace pyx
