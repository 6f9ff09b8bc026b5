#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/LoadArea.h"
#include "filelist/ReadArea.h"
#include "filelist/WriteListFile.h"
#include "fixture/FixtureBuilder.h"
#include "model/Context.h"
#include "model/FileList.h"
#include "platform/LinuxPlatform.h"
#include "screen/LocalConsole.h"
#include "support/ScriptedKeyboard.h"

namespace pyx::filelisttest {

namespace fs = std::filesystem;

// An entry as a short text, so that a failing comparison shows the list:
// "T|text", "P|NAME|size|description", "O|NAME|size", "F|NAME|description"
// (F for offline).
inline std::string describe(const FileEntry& entry) {
  switch (entry.status) {
    case EntryStatus::Text:
      return "T|" + entry.description;
    case EntryStatus::Present:
      return "P|" + entry.name + "|" + std::to_string(entry.size) + "|" + entry.description;
    case EntryStatus::Orphan:
      return "O|" + entry.name + "|" + std::to_string(entry.size);
    case EntryStatus::Offline:
      return "F|" + entry.name + "|" + entry.description;
  }
  return "?";
}

inline std::vector<std::string> describe(const FileList& list) {
  std::vector<std::string> rows;
  for (const FileEntry& entry : list.entries) rows.push_back(describe(entry));
  return rows;
}

// One area directory under a fresh temporary directory, a real platform on
// host paths, and a local console fed by a key script.
template <typename PlatformType = LinuxPlatform>
class AreaFixtureOf : public ::testing::Test {
 protected:
  AreaFixtureOf() { fs::create_directories(area()); }

  fs::path area() const { return temp.path() / "area"; }
  std::string areaText() const { return area().string() + "/"; }

  void addFile(const std::string& name, std::uint64_t size = 0,
               DateTime modified = DateTime{1995, 6, 15, 12, 30, 0}) {
    fixture::makeFile(area(), fixture::FileSpec{name, size, modified});
  }
  void writeList(const std::vector<std::string>& lines) { fixture::writeFilesBbs(area(), lines); }
  void writeListBytes(std::string_view bytes) { fixture::writeBytes(area() / "FILES.BBS", bytes); }
  std::string listBytes(const std::string& name = "FILES.BBS") const {
    return fixture::readBytes(area() / name);
  }
  // The row of the orphan that the list file itself is, at its present size.
  std::string listOrphan(const std::string& name = "FILES.BBS") const {
    return "O|" + name + "|" + std::to_string(fs::file_size(area() / name));
  }
  bool has(const std::string& name) const { return fs::exists(area() / name); }

  // Loads the area into a fresh list, as choosing it in the menu does.
  void load() {
    ctx.list.clear();
    ctx.list.emptyStacks();
    ctx.list.areaPath = areaText();
    loadArea(ctx);
  }
  std::vector<std::string> rows() const { return describe(ctx.list); }
  std::string row25() const { return console.screen().rowText(25); }

  fixture::TempDir temp;
  PlatformType platform{DriveMap{}};
  testing::ScriptedKeyboard keyboard;
  LocalConsole console{keyboard};
  Context ctx{platform, console};
};

using AreaFixture = AreaFixtureOf<>;

}  // namespace pyx::filelisttest
