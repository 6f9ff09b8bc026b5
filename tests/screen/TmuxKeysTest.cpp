// Keys as tmux really sends them: the screen check tool runs in a detached
// tmux session (a server of its own), tmux types the named keys, and the pane
// shows the codes the console read.

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "support/PtyTerminal.h"

namespace pyx {
namespace {

using namespace std::chrono_literals;

// Returns what the command wrote to standard output. The exit status is dropped, and a pipe that
// cannot be opened gives the same empty string as a command that prints nothing, so callers judge
// by the text alone.
std::string run(const std::string& command) {
  std::string out;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    ::pclose(pipe);
  }
  return out;
}

class TmuxKeysTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (run("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    // The process id keeps test processes running at the same time on separate tmux servers.
    socket_ = "pyx-test-" + std::to_string(::getpid());
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp; the name is still empty then and there is no
    // server to stop.
    if (!socket_.empty()) run(tmux("kill-server") + " 2>/dev/null");
  }
  std::string tmux(const std::string& arguments) const {
    // The empty configuration file keeps the user's own key bindings and options out of the test.
    return "tmux -f /dev/null -L " + socket_ + " " + arguments;
  }
  std::string pane() const { return run(tmux("capture-pane -p")); }
  bool waitFor(const std::string& text) const {
    // 200 tries 20 ms apart give at least 4 seconds before giving up.
    for (int i = 0; i < 200; ++i) {
      if (pane().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  std::string socket_;
};

TEST_P(TmuxKeysTest, CursorEditingAndAltKeys) {
  const std::string tool = testing::devToolPath("pyx-screen-check");
  ASSERT_TRUE(std::filesystem::exists(tool));
  // The quote opened before env closes after the sleep, so tmux gets one shell command. The sleep
  // keeps the pane readable for a while after the tool has ended.
  run(tmux("new-session -d -x 80 -y 25 'env TERM=") + GetParam() + " LANG=C.UTF-8 " + tool +
      "; sleep 10'");
  ASSERT_TRUE(waitFor("keys:")) << pane();
  run(tmux("send-keys Up Home End PPage NPage IC DC Left Right Down M-v M-s Enter BSpace C-a"));
  EXPECT_TRUE(waitFor("keys: 0 72 0 71 0 79 0 73 0 81 0 82 0 83 0 75 0 77 0 80 0 47 0 31 13 8 1"))
      << pane();
  // Escape goes alone, once the earlier codes are shown, because ESC directly followed by a
  // character reads as an Alt key.
  run(tmux("send-keys Escape"));
  EXPECT_TRUE(waitFor("13 8 1 27")) << pane();
  run(tmux("send-keys q"));
}

// tmux speaks as the terminal type inside it says.
INSTANTIATE_TEST_SUITE_P(TerminalTypes, TmuxKeysTest,
                         ::testing::Values("screen", "tmux-256color", "xterm-256color"),
                         [](const auto& param) {
                           // gtest allows letters, digits and underscores in these names, so
                           // tmux-256color becomes tmux_256color.
                           std::string name = param.param;
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace pyx
