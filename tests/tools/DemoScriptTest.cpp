// tools/demo in a copy of the tree whose build and pyx are stand-ins: what the
// script starts pyx with, in the locales and consoles a developer runs it in.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fixture/FixtureBuilder.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

struct DemoCase {
  const char* name;
  const char* locale;   // the environment's locale variables
  const char* charmap;  // what `locale charmap` answers
  const char* args;
  bool utf8;  // --utf8 added
  friend void PrintTo(const DemoCase& c, std::ostream* out) { *out << c.name; }
};

// The stand-ins: cmake and locale first on PATH, tools/deps beside the copied
// script, and build/pyx-demo and build/pyx, which writes the arguments it got
// one to a line into `args`.
class DemoScript : public ::testing::TestWithParam<DemoCase> {
 protected:
  DemoScript() {
    const fs::path tree = dir.path() / "tree";
    fs::create_directories(tree / "tools");
    fs::copy_file(PYX_SOURCE_DIR "/tools/demo", tree / "tools" / "demo");
    const std::vector<std::pair<fs::path, std::string>> scripts{
        {tree / "tools" / "deps", "#!/bin/sh\n"},
        {tree / "build" / "pyx-demo", "#!/bin/sh\nmkdir -p \"$1\"\n"},
        {tree / "build" / "pyx",
         "#!/bin/sh\nprintf '%s\\n' \"$@\" >\"" + (dir.path() / "args").string() + "\"\n"},
        {dir.path() / "bin" / "cmake", "#!/bin/sh\n"},
        {dir.path() / "bin" / "locale",
         "#!/bin/sh\ncat \"" + (dir.path() / "charmap").string() + "\"\n"},
    };
    for (const auto& [path, body] : scripts) {
      fs::create_directories(path.parent_path());
      fixture::writeBytes(path, body);
      fs::permissions(path, fs::perms::owner_all);
    }
    fixture::writeBytes(dir.path() / "charmap", std::string(GetParam().charmap) + "\n");
  }

  // The script's exit status, and the arguments pyx got.
  std::pair<int, std::string> run() {
    const DemoCase& c = GetParam();
    const std::string command = "cd '" + dir.path().string() + "' && env -i PATH='" +
                                (dir.path() / "bin").string() + ":/usr/bin:/bin' " + c.locale +
                                " bash tree/tools/demo " + c.args + " >out 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fixture::readBytes(dir.path() / "args")};
  }

  fixture::TempDir dir;
};

TEST_P(DemoScript, AsksForUtf8WhereTheAnsiModeDrawsOnAUtf8Terminal) {
  const DemoCase& c = GetParam();
  const auto [status, args] = run();
  ASSERT_EQ(status, 0) << fixture::readBytes(dir.path() / "out");
  std::string expected = "-AC:\\BBS\n";
  for (std::string_view rest = c.args; !rest.empty();) {
    const auto blank = rest.find(' ');
    expected += std::string(rest.substr(0, blank)) + "\n";
    rest = blank == std::string_view::npos ? "" : rest.substr(blank + 1);
  }
  if (c.utf8) expected += "--utf8\n";
  EXPECT_EQ(args, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, DemoScript,
    ::testing::Values(
        DemoCase{"Utf8Lang", "LANG=C.UTF-8", "ANSI_X3.4-1968", "-C9", true},
        DemoCase{"Utf8CtypeLowerCase", "LC_CTYPE=en_US.utf8", "ANSI_X3.4-1968", "-c5", true},
        DemoCase{"LcAllWinsOverLang", "LANG=C.UTF-8 LC_ALL=C", "ANSI_X3.4-1968", "-C9", false},
        DemoCase{"CharmapWithoutVariables", "", "UTF-8", "-C9", true},
        DemoCase{"Latin1Locale", "LANG=de_DE.ISO-8859-1", "ISO-8859-1", "-C9", false},
        DemoCase{"LocalScreenDrawsItself", "LANG=C.UTF-8", "UTF-8", "", false},
        DemoCase{"LocalScreenLast", "LANG=C.UTF-8", "UTF-8", "-C9 -C0", false},
        DemoCase{"ComPortIsAnotherTerminal", "LANG=C.UTF-8", "UTF-8", "-C1", false},
        DemoCase{"OtherCharacterKeepsThePort", "LANG=C.UTF-8", "UTF-8", "-C2 -C5", false},
        DemoCase{"AskedForAlready", "LANG=C.UTF-8", "UTF-8", "-C9 --utf8", false}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pyx
