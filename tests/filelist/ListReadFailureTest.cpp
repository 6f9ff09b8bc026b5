// A FILES.BBS whose read fails half way is read as none, not as a part that
// looks whole: writing such a part would drop the lines after it. Nor is the
// none written over it, which would drop them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "filelist/ReadArea.h"
#include "filelist/WriteListFile.h"
#include "fixture/FixtureBuilder.h"
#include "platform/LinuxPlatform.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

// Reads go through until `budget` bytes have been read, then fail.
class FailingReads final : public LinuxPlatform {
 public:
  explicit FailingReads(std::size_t budget) : LinuxPlatform(DriveMap{}), budget_(budget) {}

  std::unique_ptr<InputFile> openFile(const Directory& directory, std::string_view name) override {
    auto inner = LinuxPlatform::openFile(directory, name);
    if (!inner) return nullptr;
    return std::make_unique<Failing>(std::move(inner), budget_);
  }

 private:
  class Failing final : public InputFile {
   public:
    Failing(std::unique_ptr<InputFile> inner, std::size_t left)
        : inner_(std::move(inner)), left_(left) {}
    std::optional<std::size_t> read(std::span<char> buffer) override {
      if (left_ == 0) return std::nullopt;
      const auto got = inner_->read(buffer.first(std::min(buffer.size(), left_)));
      if (got) left_ -= *got;
      return got;
    }

   private:
    std::unique_ptr<InputFile> inner_;
    std::size_t left_;
  };

  std::size_t budget_;
};

TEST(ListReadFailure, AListThatFailsHalfWayIsReadAsNone) {
  fixture::TempDir area;
  fixture::makeFiles(area.path(), {{"A.ZIP", 10}, {"B.ZIP", 20}});
  std::vector<std::string> lines = {" header"};
  for (int i = 0; i < 5000; ++i) lines.push_back("A.ZIP         line " + std::to_string(i));
  fixture::writeFilesBbs(area.path(), lines);

  for (const std::size_t budget : {std::size_t{0}, std::size_t{10}, std::size_t{70000}}) {
    SCOPED_TRACE(budget);
    FailingReads platform(budget);
    FileList list;
    list.areaPath = area.dirText();
    bool announced = false;
    readArea(platform, SkipList(), list, [&] { announced = true; });
    EXPECT_TRUE(announced) << "the list could be opened";
    // Every file of the directory is an orphan, as without a list.
    std::vector<std::string> orphans;
    for (const FileEntry& entry : list.entries) {
      EXPECT_EQ(entry.status, EntryStatus::Orphan) << entry.name() << " " << entry.description();
      orphans.emplace_back(entry.name());
    }
    EXPECT_EQ(orphans, (std::vector<std::string>{"A.ZIP", "B.ZIP", "FILES.BBS"}));
    EXPECT_EQ(list.fileCount, 2u);
    EXPECT_EQ(list.totalBytes, 30);

    const std::string before = fixture::readBytes(area.path() / "FILES.BBS");
    list.entries.front().status = EntryStatus::Present;  // the sysop adopts A.ZIP
    EXPECT_EQ(writeListFile(platform, SkipList(), list).outcome, ListWrite::Refused);
    EXPECT_EQ(fixture::readBytes(area.path() / "FILES.BBS"), before);
    EXPECT_FALSE(fs::exists(area.path() / "FILES.BAK"));
    EXPECT_FALSE(fs::exists(area.path() / "FILES.PYX"));
  }
  // Once it reads, it is a list like any other, and W finds it in place.
  LinuxPlatform platform(DriveMap{});
  FileList list;
  list.areaPath = area.dirText();
  readArea(platform, SkipList(), list);
  EXPECT_FALSE(list.listUnreadable);
  EXPECT_EQ(writeListFile(platform, SkipList(), list).outcome, ListWrite::AlreadyThere);
}

}  // namespace
}  // namespace pyx
