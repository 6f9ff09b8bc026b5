// tools/deps against a stand-in apt: the package tools are scripts first on
// PATH that log their calls, so what the script asks of apt, and how it waits
// for a lock another installation holds, is seen without installing anything.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "fixture/FixtureBuilder.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

struct DepsCase {
  const char* name;
  const char* missing;     // the package dpkg does not have installed, or ""
  int lockedUpdates;       // how many updates find the lists' lock held (-1: always)
  const char* otherError;  // an update's failure that is not the lock, or ""
  int status;
  int updates;
  int sleeps;
  bool installs;
  friend void PrintTo(const DepsCase& c, std::ostream* out) { *out << c.name; }
};

// The stand-ins keep their state in the test's directory, one level above
// them: the calls in log, the package dpkg lacks in missing, and for apt-get
// how many updates find the lock held (locked, -1 for every one) or the words
// of another failure (other-error).
constexpr const char* kDpkgQuery = R"sh(#!/bin/sh
here=$(dirname "$0")/..
if [ "$3" = "$(cat "$here/missing")" ]; then echo 'deinstall ok config-files'
else echo 'install ok installed'; fi
)sh";
constexpr const char* kSudo = "#!/bin/sh\nexec \"$@\"\n";
constexpr const char* kSleep = "#!/bin/sh\necho \"sleep $1\" >>\"$(dirname \"$0\")/../log\"\n";
constexpr const char* kAptGet = R"sh(#!/bin/sh
here=$(dirname "$0")/..
echo "apt-get LC_ALL=$LC_ALL $*" >>"$here/log"
case "$*" in *update*) ;; *) exit 0;; esac
if [ -s "$here/other-error" ]; then cat "$here/other-error" >&2; exit 100; fi
n=$(grep -c ' update' "$here/log")
locked=$(cat "$here/locked")
if [ "$locked" -lt 0 ] || [ "$n" -le "$locked" ]; then
  echo 'E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)' >&2
  exit 100
fi
)sh";

class DepsScript : public ::testing::TestWithParam<DepsCase> {
 protected:
  DepsScript() {
    fs::create_directories(bin());
    for (const auto& [name, body] : {std::pair{"dpkg-query", kDpkgQuery}, std::pair{"sudo", kSudo},
                                     std::pair{"sleep", kSleep}, std::pair{"apt-get", kAptGet}}) {
      fixture::writeBytes(bin() / name, body);
      fs::permissions(bin() / name, fs::perms::owner_all);
    }
    const DepsCase& c = GetParam();
    fixture::writeBytes(dir.path() / "log", "");
    fixture::writeBytes(dir.path() / "missing", c.missing);
    fixture::writeBytes(dir.path() / "locked", std::to_string(c.lockedUpdates));
    fixture::writeBytes(dir.path() / "other-error", c.otherError);
  }
  fs::path bin() const { return dir.path() / "bin"; }
  std::string fileText(const char* name) const { return fixture::readBytes(dir.path() / name); }

  // Runs tools/deps with the stand-ins first on PATH, in a locale that is not
  // English; its exit status.
  int run() {
    const std::string command = "cd '" + dir.path().string() + "' && PATH='" + bin().string() +
                                ":/usr/bin:/bin' LC_ALL=de_DE.UTF-8 bash '" PYX_SOURCE_DIR
                                "/tools/deps' >out 2>err";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fixture::TempDir dir;
};

TEST_P(DepsScript, WaitsForTheListsLockAndInstallsWhatIsMissing) {
  const DepsCase& c = GetParam();
  EXPECT_EQ(run(), c.status) << fileText("err");
  const std::string calls = fileText("log");
  std::size_t updates = 0;
  std::size_t sleeps = 0;
  for (std::size_t at = 0; (at = calls.find(" update", at)) != std::string::npos; ++at) ++updates;
  for (std::size_t at = 0; (at = calls.find("sleep 5\n", at)) != std::string::npos; ++at) ++sleeps;
  EXPECT_EQ(updates, static_cast<std::size_t>(c.updates)) << calls;
  EXPECT_EQ(sleeps, static_cast<std::size_t>(c.sleeps)) << calls;
  if (c.updates > 0) {
    // apt's words are read, so it must speak English whatever the locale.
    EXPECT_NE(calls.find("apt-get LC_ALL=C -o DPkg::Lock::Timeout=600 update"), std::string::npos)
        << calls;
  }
  const bool installed = calls.find("-o DPkg::Lock::Timeout=600 install -y -qq " +
                                    std::string(c.missing)) != std::string::npos;
  EXPECT_EQ(installed, c.installs) << calls;
  const std::string out = fileText("out");
  const bool waited =
      out.find("Waiting for another package installation to finish...") != std::string::npos;
  EXPECT_EQ(waited, c.sleeps > 0) << out;
  if (*c.otherError) {
    EXPECT_NE(fileText("err").find(c.otherError), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Apt, DepsScript,
    ::testing::Values(DepsCase{"NothingMissing", "", 0, "", 0, 0, 0, false},
                      DepsCase{"ListsFree", "tmux", 0, "", 0, 1, 0, true},
                      DepsCase{"LockHeldTwice", "tmux", 2, "", 0, 3, 2, true},
                      // Ten minutes of five-second waits, then the lock's own words.
                      DepsCase{"LockNeverFreed", "tmux", -1, "", 1, 121, 120, false},
                      DepsCase{"AnotherFailureIsNotWaitedFor", "tmux", 0,
                               "E: The repository x does not have a Release file.", 1, 1, 0,
                               false}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pyx
