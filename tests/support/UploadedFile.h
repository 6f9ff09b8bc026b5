#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fixture/FixtureBuilder.h"
#include "platform/LinuxPlatform.h"

namespace pyx::testing {

// Bytes written to a file of a temporary directory and opened for reading as
// the platform opens an upload, for the readers of archives and texts.
class UploadedFile {
 public:
  std::unique_ptr<InputFile> written(const std::string& bytes, const char* name = "UPLOAD.ARC") {
    const std::filesystem::path file = dir_.path() / name;
    fixture::writeBytes(file, bytes);
    auto input = platform_.openNamedFile(file.string());
    EXPECT_NE(input, nullptr);
    return input;
  }

 private:
  fixture::TempDir dir_;
  LinuxPlatform platform_{DriveMap{}};
};

}  // namespace pyx::testing
