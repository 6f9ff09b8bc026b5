// Whole sessions of the built pyx in a pseudo-terminal while another process
// writes the area's FILES.BBS: an upload processor's line added while the
// list is loaded, an edit, a removal, a second PYX on the same area, a line
// added to a copy's target list while PYX writes it. Nothing any of them
// wrote is lost.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "support/EndToEndFixture.h"
#include "support/TerminalKeys.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using fixture::crlfLines;
using testing::EndToEnd;
using testing::PtyTerminal;
using testing::terminalBytes;

constexpr std::string_view kWriteQuestion = "This will DELETE killed files";
constexpr std::string_view kChangedQuestion =
    "FILES.BBS was changed by another program: (O)verwrite, (A)bort?";
const std::string kUpload = "NEW.ZIP       A new upload\r\n";
const std::string kBlankLine = " \r\n";

class EndToEndOtherWriters : public EndToEnd {
 protected:
  std::unique_ptr<PtyTerminal> startOnGames() {
    auto pyx = std::make_unique<PtyTerminal>(PtyTerminal::Options{
        PYX_BINARY,
        {"-AC:\\", "-PC:\\FILES\\GAMES"},
        {"TERM=xterm-256color", "LANG=C.UTF-8", "PYX_DRIVE_C=" + bbs.path().string()},
        25,
        80});
    return pyx;
  }
  void start() {
    terminal = startOnGames();
    ASSERT_TRUE(settled("Number of files =   3")) << t().screenText();
  }
  // W answered Y, up to the next question or the list again.
  void writeList() {
    t().type("w");
    ASSERT_TRUE(t().waitForText(kWriteQuestion)) << t().screenText();
    t().type("y");
  }
  bool bottomRowIs(std::string_view text) {
    return settledWith([&] { return t().rowText(25) == text; });
  }
  std::string gamesBytes(const char* name = "FILES.BBS") const {
    return fixture::readBytes(games / name);
  }
  // The sysop's change: a blank line at the head of the list (I), which is
  // written as one blank.
  void insertBlankLine() {
    t().type("i");
    ASSERT_TRUE(settledWith([&] { return t().rowText(1) == ">"; })) << t().screenText();
  }
  void quitWithoutWriting() {
    t().type(terminalBytes("<c-q>"));
    ASSERT_TRUE(t().waitForText(kWriteQuestion)) << t().screenText();
    t().type("n");
    EXPECT_EQ(t().waitExit(), 0);
  }
};

TEST_F(EndToEndOtherWriters, AnUploadAddedWhileTheListIsLoadedIsWrittenWithIt) {
  start();
  insertBlankLine();
  fixture::makeFiles(games, {{"NEW.ZIP", 300}});
  fixture::appendBytes(games / "FILES.BBS", kUpload);
  writeList();
  ASSERT_TRUE(bottomRowIs("Written, with 1 line another program added")) << t().screenText();
  EXPECT_EQ(gamesBytes(), kBlankLine + gamesList + kUpload);
  EXPECT_EQ(gamesBytes("FILES.BAK"), gamesList + kUpload);
  EXPECT_TRUE(t().contains("NEW.ZIP")) << t().screenText();
  EXPECT_TRUE(t().contains("Number of files =   4")) << t().screenText();
  // The list's own row shows the list as written.
  const std::string size = std::to_string(fs::file_size(games / "FILES.BBS"));
  EXPECT_TRUE(settledWith([&] {
    for (int row = 1; row <= 23; ++row) {
      const std::string text = t().rowText(row);
      if (text.starts_with(" FILES.BBS") && text.find(" " + size + " ") != std::string::npos) {
        return true;
      }
    }
    return false;
  })) << t().screenText();
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0) << "nothing left to write";
}

TEST_F(EndToEndOtherWriters, AnEditIsAskedAboutAbortKeepsEverythingOverwriteWritesTheList) {
  start();
  insertBlankLine();
  const std::string edited = crlfLines({" Games of the month", "DOOM1.ZIP     Doom, edited",
                                        "WOLF3D.ZIP    Wolfenstein 3-D", "TETRIS.ZIP    Tetris"});
  fixture::writeBytes(games / "FILES.BBS", edited);
  writeList();
  ASSERT_TRUE(t().waitForText(kChangedQuestion)) << t().screenText();
  t().type("a");
  ASSERT_TRUE(bottomRowIs("Not written: FILES.BBS was changed by another program"))
      << t().screenText();
  EXPECT_EQ(gamesBytes(), edited);
  EXPECT_FALSE(fs::exists(games / "FILES.BAK"));
  EXPECT_FALSE(fs::exists(games / "FILES.PYX"));

  // Quitting still offers the write: the sysop's change is there.
  t().type(terminalBytes("<c-q>"));
  ASSERT_TRUE(t().waitForText(kWriteQuestion)) << t().screenText();
  t().type("y");
  ASSERT_TRUE(t().waitForText(kChangedQuestion)) << t().screenText();
  t().type("a");
  ASSERT_TRUE(bottomRowIs("Not written: FILES.BBS was changed by another program"))
      << "^Q goes no further";

  writeList();
  ASSERT_TRUE(t().waitForText(kChangedQuestion)) << t().screenText();
  t().type("o");
  ASSERT_TRUE(settledOnList("C:\\FILES\\GAMES\\")) << t().screenText();
  EXPECT_EQ(gamesBytes(), kBlankLine + gamesList);
  EXPECT_EQ(gamesBytes("FILES.BAK"), edited);
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);
}

TEST_F(EndToEndOtherWriters, AListRemovedIsAskedAboutAndOverwriteMakesItAgain) {
  start();
  insertBlankLine();
  fs::remove(games / "FILES.BBS");
  writeList();
  ASSERT_TRUE(t().waitForText(kChangedQuestion)) << t().screenText();
  EXPECT_FALSE(fs::exists(games / "FILES.BBS")) << "nothing written before the answer";
  t().type("o");
  ASSERT_TRUE(settledOnList("C:\\FILES\\GAMES\\")) << t().screenText();
  EXPECT_EQ(gamesBytes(), kBlankLine + gamesList);
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);
}

// Two sysops on one area, each adopting a file and writing in turn: the
// second is told at its load that the first has the area open, and each
// write takes in the line the other wrote.
TEST_F(EndToEndOtherWriters, TwoPyxWritingInTurnKeepEachOthersLines) {
  // The orphans come last: FILES.BBS, NEWA.ZIP, NEWB.ZIP.
  fixture::makeFiles(games, {{"NEWA.ZIP", 100}, {"NEWB.ZIP", 200}});
  const auto listed = [this](std::string_view name) {
    for (int row = 1; row <= 23; ++row) {
      const std::string text = t().rowText(row);
      if (text.find(name) != std::string::npos) return text.find("Orphan") == std::string::npos;
    }
    return false;
  };
  terminal = startOnGames();
  ASSERT_TRUE(settled("Number of files =   5")) << t().screenText();
  EXPECT_EQ(t().rowText(25), "C:\\FILES\\GAMES\\") << "the first is told nothing";
  std::unique_ptr<PtyTerminal> first = std::move(terminal);

  terminal = startOnGames();
  ASSERT_TRUE(settled("Another PYX has this area open")) << t().screenText();
  std::unique_ptr<PtyTerminal> second = std::move(terminal);

  terminal = std::move(first);
  t().type(terminalBytes("<end><up>a"));
  ASSERT_TRUE(settledWith([&] { return listed("NEWA.ZIP"); })) << t().screenText();
  writeList();
  ASSERT_TRUE(settledOnList("C:\\FILES\\GAMES\\")) << t().screenText();
  first = std::move(terminal);

  terminal = std::move(second);
  t().type(terminalBytes("<end>a"));
  ASSERT_TRUE(settledWith([&] { return listed("NEWB.ZIP"); })) << t().screenText();
  EXPECT_FALSE(listed("NEWA.ZIP"));
  writeList();
  ASSERT_TRUE(bottomRowIs("Written, with 1 line another program added")) << t().screenText();
  EXPECT_TRUE(listed("NEWA.ZIP")) << t().screenText();
  second = std::move(terminal);

  terminal = std::move(first);
  t().type(terminalBytes("<home>"));
  insertBlankLine();
  writeList();
  ASSERT_TRUE(bottomRowIs("Written, with 1 line another program added")) << t().screenText();
  EXPECT_TRUE(listed("NEWB.ZIP")) << t().screenText();
  // NEWB.ZIP's line as the second wrote it; NEWA.ZIP, no longer the last
  // entry, padded as every line written is.
  const std::string both = kBlankLine + gamesList + "NEWA.ZIP      \r\nNEWB.ZIP \r\n";
  EXPECT_EQ(gamesBytes(), both);
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);

  terminal = std::move(second);
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);
  EXPECT_EQ(gamesBytes(), both);
}

// Appends a line to a list the moment a scratch list beside it is written
// to, as an upload processor would while PYX writes and installs it (the
// scratch list is held open, locked, until it is installed: its close comes
// too late to tell the moment).
class AppendOnceScratchListIsWritten {
 public:
  AppendOnceScratchListIsWritten(const fs::path& directory, std::string line)
      : fd_(::inotify_init1(IN_CLOEXEC)) {
    EXPECT_GE(fd_, 0);
    EXPECT_GE(::inotify_add_watch(fd_, directory.c_str(), IN_MODIFY), 0);
    thread_ = std::thread([this, list = directory / "FILES.BBS", line = std::move(line)] {
      if (waitForScratchList()) {
        fixture::appendBytes(list, line);
        appended_ = true;
      }
    });
  }
  ~AppendOnceScratchListIsWritten() {
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
  }
  AppendOnceScratchListIsWritten(const AppendOnceScratchListIsWritten&) = delete;
  AppendOnceScratchListIsWritten& operator=(const AppendOnceScratchListIsWritten&) = delete;
  // Whether the line was appended, once the uploader is done.
  bool appended() {
    thread_.join();
    return appended_;
  }

 private:
  bool waitForScratchList() const {
    std::array<char, 4096> buffer{};
    for (;;) {
      pollfd ready{fd_, POLLIN, 0};
      if (::poll(&ready, 1, 10'000) <= 0) return false;
      const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
      for (ssize_t at = 0; got > 0 && at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
        if (event->len > 0 && std::string_view(event->name) == "FILES.PYX") return true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

  int fd_;
  std::thread thread_;
  bool appended_ = false;
};

TEST_F(EndToEndOtherWriters, ALineAddedToTheTargetListWhileCIsWritingItIsKept) {
  const std::string uploadsList = fixture::readBytes(uploads / "FILES.BBS");
  const std::string late = "LATE.ZIP      uploaded during the copy\r\n";
  start();
  {
    AppendOnceScratchListIsWritten uploader(uploads, late);
    t().type(terminalBytes("<down>c"));
    ASSERT_TRUE(settled("GAMES")) << t().screenText();
    t().type("u");
    ASSERT_TRUE(t().pumpUntil([&] { return rowStarts(25, "U"); })) << t().screenText();
    t().type(terminalBytes("<enter>"));
    ASSERT_TRUE(t().waitForText("Proceed with COPY? (Y/N)")) << t().screenText();
    t().type("y");
    ASSERT_TRUE(settledOnList("C:\\FILES\\GAMES\\")) << t().screenText();
    ASSERT_TRUE(uploader.appended());
  }
  // Where the line lands depends on the moment the uploader wakes: before
  // the look, in the old list after it (which the look after the install
  // finds), or in the new list. Kept, once, whichever it was.
  const std::string listed = fixture::readBytes(uploads / "FILES.BBS");
  const std::string copied = "DOOM1.ZIP Doom shareware episode 1\r\n";
  EXPECT_TRUE(listed == uploadsList + late + copied || listed == uploadsList + copied + late)
      << listed;
  EXPECT_FALSE(fs::exists(uploads / "FILES.PYX"));
  t().type(terminalBytes("<c-q>"));
  EXPECT_EQ(t().waitExit(), 0);
}

}  // namespace
}  // namespace pyx
