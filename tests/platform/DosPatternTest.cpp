/*
 * Checks wildcard matching of file names by DOS rules, and the ASCII-only upper-casing of names.
 * The table pairs patterns with names that should or should not match, mostly at the points where
 * DOS differs from a plain glob.
 */
#include "platform/DosPattern.h"

#include <gtest/gtest.h>

#include <vector>

namespace pyx {
namespace {

TEST(DosPattern, MatchesAsDosAndOs2Do) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // A "?" stands for one character, or for none just before a dot or at the end of the name, so
  // FOO?.ZIP matches FOO.ZIP. A trailing dot or ".*" also accepts a name without extension. In
  // FOOBAR.ZIPR.ZIP the first "R.ZIP" is not the end, so the star has to be tried again further
  // on. "*A*A*A*A" needs four As and BANANA has three.
  const std::vector<Case> cases = {
      {"*.*", "FOO.ZIP", true},
      {"*.*", "README", true},
      {"*.*", "A.B.C", true},
      {"*", "FOO.ZIP", true},
      {"*.ZIP", "foo.zip", true},
      {"*.zip", "FOO.ZIP", true},
      {"*.ZIP", "FOO.ZIPX", false},
      {"*.ZIP", "FOO.ARJ", false},
      {"*.ZIP", "ZIP", false},
      {"*.ZIP", "A.B.ZIP", true},
      {"FOO.*", "FOO.ZIP", true},
      {"FOO.*", "FOO.", true},
      {"FOO.*", "FOOBAR.ZIP", false},
      {"F*", "F", true},
      {"F*R.ZIP", "FOOBAR.ZIP", true},
      {"F*R.ZIP", "FOOBAR.ZIPR.ZIP", true},
      {"*A*A*", "BANANA", true},
      {"*A*A*A*A", "BANANA", false},
      {"?", "A", true},
      {"FOO.*", "FOO", true},
      {"FOO.???", "FOO", true},
      {"FOO.?", "FOO.ZIP", false},
      {"FOO.Z??", "FOO.Z", true},
      {"FOO.Z??", "FOO", false},
      {"FOO?", "FOO.ZIP", false},
      {"FOO?ZIP", "FOO.ZIP", true},
      {"FOO??.ZIP", "FOO1.ZIP", true},
      {"?", "AB", false},
      {"FOO?.ZIP", "FOO1.ZIP", true},
      {"FOO?.ZIP", "FOO.ZIP", true},
      {"FOO?.ZIP", "FOO12.ZIP", false},
      {"????????.???", "FILES.BBS", true},
      {"FILE?.BBS", "files.bbs", true},
      {"*.", "README", true},
      {"*.", "FOO.ZIP", false},
      {"READ*.", "README", true},
      {"FOO.ZIP", "FOO.ZIP", true},
      {"foo.zip", "FOO.ZIP", true},
      {"FOO.ZIP", "FOO.ZI", false},
      {"\x81*",
       "\x81"
       "BER",
       true},
      {"\x81*",
       "\x9a"
       "BER",
       false},  // only a to z change case
      {"?BER",
       "\x81"
       "BER",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pattern << " / " << c.name);
    EXPECT_EQ(matchesDosPattern(c.pattern, c.name), c.matches);
  }
}

TEST(DosPattern, AsciiUpperChangesOnlyAToZ) {
  EXPECT_EQ(asciiUpper("files.bbs"), "FILES.BBS");
  // The braces come shortly after z in ASCII and catch a range that is too wide; the high bytes
  // catch a locale-dependent conversion.
  EXPECT_EQ(asciiUpper("a{z}\x81\xe1"), "A{Z}\x81\xe1");
}

}  // namespace
}  // namespace pyx
