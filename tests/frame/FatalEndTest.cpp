// The one fatal end: a write that leaves an area between two states (its list
// under none of its names a reader looks for) ends the program in main, with
// one line on standard error naming what is where, the operation, the host
// path and the reason, and status 2. Everything else a disk refuses is told
// and the program goes on (the commands' tests).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fixture/ArchiveBuilder.h"
#include "fixture/FixtureBuilder.h"
#include "frame/Program.h"
#include "support/TestPlatform.h"
#include "text/Strings.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

// A file system without second names on which nothing can be renamed to the
// list's name: the old list moves to the backup's name, and neither the new
// one nor the old one can take its place again.
class ListNameStuck final : public testing::TestPlatform {
 public:
  std::optional<FileFailure> linkFile(const Directory& directory, std::string_view /*from*/,
                                      std::string_view to) override {
    return FileFailure{"link", directory.hostPathOf(to), std::strerror(EPERM)};
  }
  std::optional<FileFailure> renameFile(const Directory& directory, std::string_view from,
                                        std::string_view to) override {
    if (UpperCase(to) == "FILES.BBS") {
      return FileFailure{"rename " + std::string(from) + " to", directory.hostPathOf(to),
                         std::strerror(EIO)};
    }
    return TestPlatform::renameFile(directory, from, to);
  }
};

// Standard output and error as the program writes them, while it runs.
class CapturedStreams {
 public:
  CapturedStreams()
      : out_(std::cout.rdbuf(outText.rdbuf())), err_(std::cerr.rdbuf(errText.rdbuf())) {}
  ~CapturedStreams() {
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
  }
  CapturedStreams(const CapturedStreams&) = delete;
  CapturedStreams& operator=(const CapturedStreams&) = delete;
  std::ostringstream outText;
  std::ostringstream errText;

 private:
  std::streambuf* out_;
  std::streambuf* err_;
};

TEST(FatalEnd, AnAreaLeftWithoutItsListEndsTheRunWithOneLineAndStatusTwo) {
  fixture::TempDir root;
  const fs::path area = root.path() / "area";
  fixture::writeBytes(area / "FILES.BBS", "OLD.ZIP Old\r\n");
  fixture::writeBytes(area / "OLD.ZIP", "old");
  fixture::writeBytes(area / "NEW.ZIP",
                      fixture::archiveBytes(fixture::ArchiveKind::Zip, {{"FILE_ID.DIZ", "New"}}));
  fixture::writeAreaDat(root.path() / "AREA.DAT", {area.string() + "/"});
  std::vector<std::string> arguments = {"pyx", "-A" + (root.path() / "AREA.DAT").string(),
                                        "-P" + area.string() + "/", "--adopt-diz"};
  std::vector<char*> argv;
  argv.reserve(arguments.size());
  for (std::string& argument : arguments) argv.push_back(argument.data());

  ListNameStuck platform;
  int status = 0;
  std::string errors;
  {
    CapturedStreams streams;
    // The setup is the BBS's own directory, where nothing else is looked for.
    const ProgramSetup setup{{root.path().string() + "/"},
                             [](const std::string&) { return std::optional<std::string>(); },
                             std::nullopt};
    status = runProgram(static_cast<int>(argv.size()), argv.data(), platform, setup);
    errors = streams.errText.str();
  }
  EXPECT_EQ(status, 2);
  EXPECT_EQ(errors,
            "pyx: FILES.BBS is missing, the old list is FILES.BAK, the new one FILES.PYX: " +
                std::string(std::strerror(EIO)) + " (rename FILES.BAK to " +
                (area / "FILES.BBS").string() + ")\n");
  EXPECT_FALSE(fs::exists(area / "FILES.BBS"));
  EXPECT_EQ(fixture::readBytes(area / "FILES.BAK"), "OLD.ZIP Old\r\n");
  EXPECT_EQ(fixture::readBytes(area / "FILES.PYX"), "OLD.ZIP Old\r\nNEW.ZIP       New\r\n");
}

}  // namespace
}  // namespace pyx
