#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "filelist/ReadArea.h"
#include "filelist/ReplaceList.h"
#include "filelist/WriteListFile.h"
#include "fixture/FixtureBuilder.h"
#include "model/FileList.h"
#include "model/SkipList.h"
#include "platform/LinuxPlatform.h"
#include "support/EntryText.h"

namespace pyx::filelisttest {

namespace fs = std::filesystem;

// One area directory under a fresh temporary directory, a real platform on
// host paths, a list and a skip list: what loading and writing need, and no
// console.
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
  // Every name the area directory holds, in byte order.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& item : fs::directory_iterator(area())) found.push_back(item.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  }
  // The area directory, opened as a load opens it.
  Directory directory() { return platform.openDirectory(areaText()).valueOr(Directory()); }

  // Reads the area into a fresh list, as choosing it in the menu does.
  void load(const std::string& areaPath) {
    list.clear();
    list.emptyStacks();
    list.areaPath = areaPath;
    readArea(platform, skipList, list);
  }
  void load() { load(areaText()); }
  // Writes the list as the area's FILES.BBS, as a write that must go through
  // (or find the list there already).
  void write() {
    const ListWriteResult result = writeListFile(platform, skipList, list);
    EXPECT_TRUE(result.outcome == ListWrite::Written || result.outcome == ListWrite::AlreadyThere)
        << (result.failure ? failureMessage("Not written", *result.failure) : "refused");
  }
  // The same, for a write that may fail.
  ListWriteResult tryWrite() { return writeListFile(platform, skipList, list); }
  // FILES.BBS changed behind the list's back, as PYX itself saw it: the next
  // write writes over it as over its own.
  void seeListAsItIs() { list.seen = readListBefore(platform, list.directory).seen; }

  // Makes every entry a new one, with the fields it has but without the line
  // it was read from, so that W writes each in the written form.
  void forgetLines() {
    for (FileEntry& entry : list.entries) {
      FileEntry fresh;
      fresh.status = entry.status;
      fresh.size = entry.size;
      fresh.stamp = entry.stamp;
      fresh.tagged = entry.tagged;
      fresh.setName(entry.name());
      fresh.setDescription(entry.description());
      entry = std::move(fresh);
    }
  }

  std::vector<std::string> rows() const { return testing::describeEntries(list.entries); }
  // The first entry of that name (a failure when there is none).
  EntryRef entry(const std::string& name) {
    for (auto it = list.entries.begin(); it != list.entries.end(); ++it) {
      if (it->name() == name) return it;
    }
    ADD_FAILURE() << "no entry " << name;
    return list.entries.end();
  }

  fixture::TempDir temp;
  PlatformType platform{DriveMap{}};
  SkipList skipList;
  FileList list;
};

using AreaFixture = AreaFixtureOf<>;

}  // namespace pyx::filelisttest
