#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commands/LoadArea.h"
#include "fixture/FixtureBuilder.h"
#include "screen/ListView.h"
#include "support/CommandFixture.h"

namespace pyx::testing {

namespace fs = std::filesystem;

// The directories that the drives of a transfer test stand for, made before
// the platform that maps them: C and D on the system's temporary file system,
// E on another file system where the machine has one (/dev/shm).
struct TransferDrives {
  fixture::TempDir driveC;
  fixture::TempDir driveD;
  std::unique_ptr<fixture::TempDir> driveE = fixture::tempDirOnAnotherFileSystem();

  DriveMap drives() const {
    DriveMap map;
    map.map('C', driveC.path().string());
    map.map('D', driveD.path().string());
    if (driveE) map.map('E', driveE->path().string());
    return map;
  }
};

// The list commands on real areas: the loaded area C:\AREA\, and in the area
// menu after it C:\OTHER\ (the same drive), D:\FAR\ (another drive letter on
// the same file system) and, where the machine has a second file system,
// E:\AWAY\ on it. Typing "o", "f" or "aw" in the menu chooses one of them.
class TransferFixture : protected TransferDrives, public CommandFixture {
 protected:
  TransferFixture() : CommandFixture(drives()) {
    for (const fs::path& dir : {area(), other(), far()}) fs::create_directories(dir);
    ctx.areas.areas = {{"C:\\AREA\\"}, {"C:\\OTHER\\"}, {"D:\\FAR\\"}};
    if (driveE) {
      fs::create_directories(away());
      ctx.areas.areas.push_back({"E:\\AWAY\\"});
    }
    ctx.settings.columns = static_cast<int>(ctx.areas.count());
  }

  fs::path area() const { return driveC.path() / "area"; }
  fs::path other() const { return driveC.path() / "other"; }
  fs::path far() const { return driveD.path() / "far"; }
  // Only where the machine has a second file system (driveE is set).
  fs::path away() const { return driveE->path() / "away"; }

  // Loads C:\AREA\ as the program does after the menu: the cursor on the
  // first entry, the list drawn.
  void load() {
    ctx.list.clear();
    ctx.list.areaPath = "C:\\AREA\\";
    loadArea(ctx);
    ShowListAt(console, ctx.list);
  }

  // The names in a host directory, sorted, dot files (a copy's temporary
  // file) included.
  static std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace pyx::testing
