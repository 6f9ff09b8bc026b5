#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "platform/LinuxPlatform.h"
#include "platform/NamedFile.h"

namespace pyx::testing {

namespace fs = std::filesystem;

// Drive C standing for a host directory.
inline DriveMap drivesFor(const fs::path& root) {
  DriveMap drives;
  drives.map('C', root.string());
  return drives;
}

// The names in a host directory, sorted.
inline std::vector<std::string> hostNames(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A temporary directory that drive C stands for, and the real platform on it.
class PlatformTest : public ::testing::Test {
 protected:
  PlatformTest() : platform(drivesFor(temp.path())) {}

  const fs::path& root() const { return temp.path(); }
  void file(const std::string& relative, std::uint64_t size = 0,
            DateTime modified = DateTime{1995, 6, 15, 12, 30, 0}) {
    const fs::path path = root() / relative;
    fixture::makeFile(path.parent_path(), {path.filename().string(), size, modified});
  }
  void dir(const std::string& relative) { fs::create_directories(root() / relative); }

  // The directory a path names, opened (none when it cannot be).
  Directory open(std::string_view path) {
    return platform.openDirectory(path).valueOr(Directory());
  }
  // A whole path's file as the platform takes it: its directory, opened, and
  // its name there (no directory and no name when the path names none).
  NamedFile at(std::string_view path) { return namedFileOf(platform, path).value_or(NamedFile{}); }

  fixture::TempDir temp;
  LinuxPlatform platform;
};

}  // namespace pyx::testing
