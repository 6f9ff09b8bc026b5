#pragma once

// Whole sessions of the built pyx in a pseudo-terminal with a real terminal
// emulator on the other side: a small BBS on drive C, the program started on
// it, and helpers to wait for what the screen shows. Keys are typed in key
// notation: t().type(terminalBytes("<down><c-x>w")).
#include <termios.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "support/PtyTerminal.h"
#include "support/TerminalKeys.h"

namespace pyx::testing {

namespace fs = std::filesystem;

inline const std::vector<std::string> kGamesList = {
    " Games of the month",
    "DOOM1.ZIP     Doom shareware episode 1",
    "WOLF3D.ZIP    Wolfenstein 3-D",
    "TETRIS.ZIP    Tetris clone",
};

// A BBS on drive C: AREA.DAT in C:\ with UPLOADS and GAMES; the games list
// names three present files.
class EndToEnd : public ::testing::Test {
 protected:
  EndToEnd() {
    games = bbs.path() / "files" / "games";
    uploads = bbs.path() / "files" / "uploads";
    fixture::makeFiles(games, {{"DOOM1.ZIP", 4096}, {"WOLF3D.ZIP", 2048}, {"TETRIS.ZIP", 1024}});
    fixture::writeFilesBbs(games, kGamesList);
    fixture::makeFiles(uploads, {{"NEW.ZIP", 100}});
    fixture::writeFilesBbs(uploads, {"NEW.ZIP       A new upload"});
    fixture::writeAreaDat(bbs.path() / "AREA.DAT",
                          {"C:\\FILES\\UPLOADS\\", "C:\\FILES\\GAMES\\", "C:\\FILES\\GONE\\"});
    gamesList = fixture::readBytes(games / "FILES.BBS");
  }

  void start(std::vector<std::string> args = {"-AC:\\"}, int rows = 25, int columns = 80,
             const std::string& term = "xterm-256color") {
    std::vector<std::string> env = {"TERM=" + term, "LANG=C.UTF-8",
                                    "PYX_DRIVE_C=" + bbs.path().string()};
    env.insert(env.end(), moreEnvironment.begin(), moreEnvironment.end());
    terminal = std::make_unique<PtyTerminal>(
        PtyTerminal::Options{PYX_BINARY, std::move(args), std::move(env), rows, columns});
  }

  PtyTerminal& t() { return *terminal; }

  // Waits until the screen shows the text and PYX waits for a key with the
  // cursor parked at the end of the bar. The cursor passes (24, 80) whenever
  // the bar is drawn, so the screen must also stay so for a moment.
  bool settled(std::string_view text) {
    return settledWith([&] { return t().contains(text); });
  }
  // The list screen of the area again, its path on the bottom row. A copy's
  // progress rows name the same directory and park the cursor the same way
  // while the file is copied, so the path anywhere on the screen is no sign.
  bool settledOnList(std::string_view areaPath) {
    return settledWith([&] { return rowStarts(25, areaPath); });
  }

  template <typename Shown>
  bool settledWith(Shown shown) {
    const auto ready = [&] { return shown() && t().cursorRow() == 24 && t().cursorColumn() == 80; };
    for (int attempt = 0; attempt < 50; ++attempt) {
      if (!t().pumpUntil(ready)) return false;
      t().pumpFor(std::chrono::milliseconds(40));
      if (ready()) return true;
    }
    return false;
  }

  bool rowStarts(int row, std::string_view text) { return t().rowText(row).starts_with(text); }

  // Chooses GAMES in the first menu by typing its name.
  void openGames() {
    ASSERT_TRUE(settled("GAMES")) << t().screenText();
    t().type("ga");
    ASSERT_TRUE(t().pumpUntil([&] { return rowStarts(25, "GA"); })) << t().screenText();
    t().type(terminalBytes("<enter>"));
    ASSERT_TRUE(settled("Number of files =   3")) << t().screenText();
  }

  void expectTerminalRestored() {
    EXPECT_FALSE(t().alternateScreen());
    const termios now = t().settings();
    EXPECT_EQ(now.c_lflag, t().initialSettings().c_lflag);
    EXPECT_EQ(now.c_iflag, t().initialSettings().c_iflag);
  }

  // Variables the program gets besides the terminal's and the drive's.
  std::vector<std::string> moreEnvironment;
  fixture::TempDir bbs;
  fs::path games;
  fs::path uploads;
  std::string gamesList;
  std::unique_ptr<PtyTerminal> terminal;
};

}  // namespace pyx::testing
