/*
 * Checks which strings count as a plain file name, with no directory or drive part, and which
 * contain a wildcard.
 */
#include "platform/FileNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace pyx {
namespace {

TEST(FileNames, OnlyBareNamesNameAFileInTheArea) {
  struct Case {
    const char* name;
    bool bare;
  };
  // Separators of both kinds and the drive colon rule a name out. Dots do so only when the whole
  // name is "." or "..", so "A..B" and "..." are ordinary names.
  const std::vector<Case> cases = {
      {"FOO.ZIP", true},
      {"A..B", true},
      {"...", true},
      {"\x81"
       "BER",
       true},
      {"", false},
      {".", false},
      {"..", false},
      {"..\\FOO.ZIP", false},
      {"../FOO.ZIP", false},
      {"SUB\\FOO", false},
      {"C:FOO", false},
      {"/etc/passwd", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isBareFileName(c.name), c.bare);
  }
}

TEST(FileNames, Wildcards) {
  EXPECT_TRUE(hasWildcards("*.ZIP"));
  EXPECT_TRUE(hasWildcards("FOO?.ZIP"));
  EXPECT_FALSE(hasWildcards("FOO.ZIP"));
  EXPECT_FALSE(hasWildcards(""));
}

}  // namespace
}  // namespace pyx
