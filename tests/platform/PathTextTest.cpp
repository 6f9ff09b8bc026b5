/*
 * Checks the two steps that give a path its meaning: splitPathText cuts the text into a root, a
 * drive letter and components, and DriveMap says which host directory a letter stands for. The
 * splitting cases are a table of texts and expected parts; the map is filled by hand in one test
 * and from PYX_DRIVE_ variables in the other.
 */
#include "platform/PathText.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/DriveMap.h"

namespace pyx {
namespace {

using host::PathText;
using host::splitPathText;

TEST(PathText, SplitsEveryKindOfPath) {
  using Root = PathText::Root;
  struct Case {
    const char* text;
    Root root;
    char drive;
    std::vector<std::string> components;
    bool endsWithSeparator;
  };
  // Drive letters come out as capitals while components keep their case. Repeated separators leave
  // no empty component, a leading backslash does not make a path absolute, and "1:" is an ordinary
  // component because 1 is no letter.
  const std::vector<Case> cases = {
      {"C:\\FILES\\FOO.ZIP", Root::Drive, 'C', {"FILES", "FOO.ZIP"}, false},
      {"c:\\files\\", Root::Drive, 'C', {"files"}, true},
      {"C:", Root::Drive, 'C', {}, false},
      {"C:\\", Root::Drive, 'C', {}, true},
      {"Z:FOO", Root::Drive, 'Z', {"FOO"}, false},
      {"/srv/bbs/", Root::Host, 0, {"srv", "bbs"}, true},
      {"/", Root::Host, 0, {}, true},
      {"/srv\\mixed/seps\\", Root::Host, 0, {"srv", "mixed", "seps"}, true},
      {"FILES\\\\FOO.ZIP", Root::Relative, 0, {"FILES", "FOO.ZIP"}, false},
      {"FOO.ZIP", Root::Relative, 0, {"FOO.ZIP"}, false},
      {"\\FILES", Root::Relative, 0, {"FILES"}, false},
      {"", Root::Relative, 0, {}, false},
      {"1:\\X", Root::Relative, 0, {"1:", "X"}, false},
      {"AREA ONE\\\x81"
       "BER.ZIP",
       Root::Relative,
       0,
       {"AREA ONE",
        "\x81"
        "BER.ZIP"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const PathText path = splitPathText(c.text);
    EXPECT_EQ(path.root, c.root);
    EXPECT_EQ(path.drive, c.drive);
    EXPECT_EQ(path.components, c.components);
    EXPECT_EQ(path.endsWithSeparator, c.endsWithSeparator);
  }
}

TEST(DriveMap, MapsLettersInEitherCase) {
  DriveMap drives;
  drives.map('c', "/srv/bbs");
  drives.map('Z', "/tmp");
  // Not a letter, so the call has no effect, as the lookup of '1' below shows.
  drives.map('1', "/nowhere");
  EXPECT_EQ(drives.directoryOf('C'), "/srv/bbs");
  EXPECT_EQ(drives.directoryOf('c'), "/srv/bbs");
  EXPECT_EQ(drives.directoryOf('z'), "/tmp");
  EXPECT_EQ(drives.directoryOf('D'), std::nullopt);
  EXPECT_EQ(drives.directoryOf('1'), std::nullopt);
  drives.map('C', "");
  EXPECT_EQ(drives.directoryOf('C'), std::nullopt);
}

TEST(DriveMap, ReadsTheDriveVariables) {
  // Clears all 26 first, so that drives set in the environment of the test run cannot reach the
  // checks.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    ::unsetenv((std::string("PYX_DRIVE_") + letter).c_str());
  }
  ::setenv("PYX_DRIVE_A", "/a/dir", 1);
  ::setenv("PYX_DRIVE_Z", "/z/dir", 1);
  ::setenv("PYX_DRIVE_E", "", 1);
  const DriveMap drives = DriveMap::fromEnvironment();
  EXPECT_EQ(drives.directoryOf('A'), "/a/dir");
  EXPECT_EQ(drives.directoryOf('Z'), "/z/dir");
  EXPECT_EQ(drives.directoryOf('E'), std::nullopt);
  EXPECT_EQ(drives.directoryOf('C'), std::nullopt);
  // The environment outlives the test, so it is cleaned up for those that follow.
  for (const char* name : {"PYX_DRIVE_A", "PYX_DRIVE_Z", "PYX_DRIVE_E"}) ::unsetenv(name);
}

}  // namespace
}  // namespace pyx
