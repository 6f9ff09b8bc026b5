#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "batch/ArchiveLibrary.h"

namespace pyx::testing {

// libarchive, opened as --adopt-diz opens it; a test that cannot open it
// fails here, and a fixture holding it asserts in SetUp that it is there.
inline std::unique_ptr<const ArchiveLibrary> openedArchives() {
  std::string error;
  auto library = ArchiveLibrary::open(error);
  EXPECT_NE(library, nullptr) << error;
  return library;
}

}  // namespace pyx::testing
