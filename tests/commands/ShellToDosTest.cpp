// Alt-S on the local screen: what a stand-in shell finds it was given (its
// directory, its signals, its descriptors, its terminal), what this process
// makes of the signals the shell's keys send, and the list afterwards: loaded
// again when nothing of it would be lost, kept with a message when something
// would.
#include "commands/ShellToDos.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "commands/LoadArea.h"
#include "fixture/FixtureBuilder.h"
#include "platform/Environment.h"
#include "platform/ShellProcess.h"
#include "platform/TerminalSignals.h"
#include "screen/ListView.h"
#include "support/CommandFixture.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

// Writes on its standard output what it was given (the descriptors it holds,
// the directory it starts in, its signals blocked and ignored), sends this
// process the three signals a terminal's keys send, and leaves a new file in
// its directory. Its own status is read by the shell itself: a command it
// started would read it while the shell, waiting for that command, holds
// every signal blocked for a moment.
constexpr std::string_view kStandInShell = R"sh(#!/bin/sh
find /proc/$$/fd -mindepth 1 -printf 'fd %f %l\n'
echo "cwd $(pwd -P)"
while read -r line; do
  case "$line" in SigBlk:* | SigIgn:*) echo "$line" ;; esac
done < /proc/$$/status
kill -INT $PPID
kill -QUIT $PPID
kill -TSTP $PPID
touch NEW.ZIP
)sh";

class ShellToDosTest : public testing::CommandFixture {
 protected:
  ShellToDosTest() {
    area = fs::weakly_canonical(areaDir.path());
    fixture::makeFiles(area, {{"OLD.ZIP", 10}, {"TWO.ZIP", 20}});
    fixture::writeFilesBbs(area, {"OLD.ZIP       An old file", "TWO.ZIP       A second file"});
    shell = tools.path() / "shell";
    fixture::writeBytes(shell, kStandInShell);
    fs::permissions(shell, fs::perms::owner_all);
    ::setenv("SHELL", shell.c_str(), 1);
    // The shell's terminal: nothing to read, and a file for what it writes.
    console.setTerminalLender([this](const Console::TerminalUse& use) {
      const int output = ::open(seen().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      use(TerminalDescriptors{nullInput, output});
      ::close(output);
    });
  }
  ~ShellToDosTest() override {
    ::close(nullInput);
    ::close(notCloseOnExec);
  }

  void load() {
    setList({});
    ctx.list.areaPath = area.string() + "/";
    loadArea(ctx);
    ShowListAt(console, ctx.list);
  }
  fs::path seen() const { return tools.path() / "seen"; }
  // The shell's lines, but for the descriptor it reads its script from.
  std::vector<std::string> seenLines() const {
    std::vector<std::string> lines;
    const std::string text = fixture::readBytes(seen());
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      std::string line = text.substr(at, end - at);
      if (!(line.starts_with("fd ") && line.ends_with(" " + shell.string()))) {
        lines.push_back(std::move(line));
      }
      at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
  }

  fixture::TempDir areaDir;
  fixture::TempDir tools;
  fs::path area;
  fs::path shell;
  int nullInput = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  // A descriptor a careless library left without close-on-exec.
  int notCloseOnExec = ::open("/dev/null", O_RDONLY);
};

TEST_F(ShellToDosTest, TheShellStartsInTheAreaWithNothingOfThisProcess) {
  // As the program runs: the terminal's signals blocked and read from a
  // signalfd, SIGPIPE ignored.
  TerminalSignals signals;
  load();
  run("<a-s>");
  const std::vector<std::string> expected = {
      "Type EXIT to return...\r",  "fd 0 /dev/null",       "fd 1 " + seen().string(),
      "fd 2 " + seen().string(),   "cwd " + area.string(), "SigBlk:\t0000000000000000",
      "SigIgn:\t0000000000000000",
  };
  EXPECT_EQ(seenLines(), expected);
  // The three signals the shell sent were ignored, and none is left pending
  // to end the program at its next key.
  EXPECT_EQ(signals.take(), TerminalSignals::Event::None);
  sigset_t mask;
  ::sigprocmask(SIG_SETMASK, nullptr, &mask);
  EXPECT_EQ(sigismember(&mask, SIGINT), 1);
  for (const int signal : {SIGQUIT, SIGTSTP}) {
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << signal;
    EXPECT_EQ(sigismember(&mask, signal), 0) << signal;
  }
}

TEST_F(ShellToDosTest, AnUnchangedListIsLoadedAgainWithTheCursorKept) {
  load();
  run("<down>");
  ASSERT_EQ(cursorEntry(), "P|TWO.ZIP|20|A second file @2");
  run("<a-s>");
  EXPECT_EQ(describe(),
            (std::vector<std::string>{"P|OLD.ZIP|10|An old file", "P|TWO.ZIP|20|A second file",
                                      "O|FILES.BBS|56", "O|NEW.ZIP|0"}));
  EXPECT_EQ(cursorEntry(), "P|TWO.ZIP|20|A second file @2");
  EXPECT_EQ(rowText(4), " NEW.ZIP            0 " + DateText(ctx.list.last()->stamp) + "  Orphan");
  EXPECT_EQ(rowText(25), area.string() + "/");
  EXPECT_EQ(consistency(), "");
}

struct KeptCase {
  const char* name;
  const char* keys;  // what the sysop did before the shell
  // The list counts as written, as after a W whose erase of the killed file
  // failed: the killed entry waits on the kill stack for the next W.
  bool written;
  std::vector<std::string> entries;
};

class ShellKeepsTheList : public ShellToDosTest, public ::testing::WithParamInterface<KeptCase> {};

// A changed list, an entry on the push stack, a killed file still to be
// erased: each would be lost by a new load.
TEST_P(ShellKeepsTheList, WhenALoadWouldLoseSomething) {
  load();
  run(GetParam().keys);
  if (GetParam().written) ctx.list.modified = false;
  run("<a-s>");
  EXPECT_EQ(describe(), GetParam().entries);
  EXPECT_TRUE(fs::exists(area / "NEW.ZIP"));
  EXPECT_EQ(rowText(25), std::string(kFilesMayHaveChanged));
  run("<down>");
  EXPECT_EQ(rowText(25), area.string() + "/");
  EXPECT_EQ(consistency(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellKeepsTheList,
    ::testing::Values(
        KeptCase{
            "Modified",
            "i",
            false,
            {"T| ", "P|OLD.ZIP|10|An old file", "P|TWO.ZIP|20|A second file", "O|FILES.BBS|56"}},
        KeptCase{"Pushed", ",", true, {"P|TWO.ZIP|20|A second file", "O|FILES.BBS|56"}},
        KeptCase{
            "KilledNotYetErased", "k", true, {"P|TWO.ZIP|20|A second file", "O|FILES.BBS|56"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ShellToDosTest, AShellThatCannotStartIsToldAndTheListStays) {
  console.resize(Layout{25, 132});  // room for the whole message
  load();
  ::setenv("SHELL", (tools.path() / "nothing-here").c_str(), 1);
  run("<a-s>");
  EXPECT_EQ(rowText(25), "Shell not started: No such file or directory (start " +
                             (tools.path() / "nothing-here").string() + ")");
  EXPECT_EQ(rowText(1), ">OLD.ZIP           10 06/15/95  An old file");

  ::setenv("SHELL", shell.c_str(), 1);
  fs::remove_all(area);
  run("<a-s>");
  EXPECT_EQ(rowText(25), "Shell not started: No such file or directory (start the shell in " +
                             area.string() + ")");
  EXPECT_EQ(fixture::readBytes(seen()), "Type EXIT to return...\r\n");
}

TEST_F(ShellToDosTest, WithoutSHELLTheShellIsBinSh) {
  ::unsetenv("SHELL");
  EXPECT_EQ(sysopShellProgram(processEnvironment), "/bin/sh");
  ::setenv("SHELL", "", 1);
  EXPECT_EQ(sysopShellProgram(processEnvironment), "/bin/sh");
  ::setenv("SHELL", "/bin/bash", 1);
  EXPECT_EQ(sysopShellProgram(processEnvironment), "/bin/bash");
}

}  // namespace
}  // namespace pyx
