// libarchive opened when an archive is to be read, and what is said when it
// cannot be: a library missing, or one that lacks the reader's functions.
#include "batch/ArchiveLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pyx {
namespace {

TEST(ArchiveLibraryTest, TheBuiltAgainstLibraryOpensWithEveryFunction) {
  std::string error;
  const auto library = ArchiveLibrary::open(error);
  ASSERT_NE(library, nullptr) << error;
  const ArchiveFunctions& f = library->functions();
  EXPECT_NE(f.readNew, nullptr);
  EXPECT_NE(f.entryPathname, nullptr);
  for (const ArchiveFunctions::Support format : f.formats) EXPECT_NE(format, nullptr);
  for (const ArchiveFunctions::Support filter : f.filters) EXPECT_NE(filter, nullptr);
}

TEST(ArchiveLibraryTest, ALibraryThatCannotServeIsRefusedWithItsReason) {
  struct Case {
    const char* fileName;
    std::string said;  // in the error
  };
  const std::vector<Case> cases{
      {"libpyx-no-such-library.so.0", "libpyx-no-such-library.so.0"},
      // zlib is there wherever libarchive is, and has none of its functions.
      {"libz.so.1", "libz.so.1: has no archive_read_new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    std::string error;
    EXPECT_EQ(ArchiveLibrary::open(c.fileName, error), nullptr);
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace pyx
