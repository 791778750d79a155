// How the programs end when they cannot run: started outside the data tree,
// without a display in each window mode, or stopped by a damaged install.
// Each is a fresh process; the status and the message on stderr are what a
// user or a script sees.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frame/options_page.h"
#include "frame/save_game.h"
#include "frame/startup.h"
#include "scratch_tree.h"

namespace {

struct Ended {
  int status = -1;
  std::string err;
};

// Runs a command line with no display at all (and a time limit, so a program
// that waits for a window it never shows fails rather than hangs).
Ended RunWithoutDisplay(const std::string& commandLine) {
  TempDir logs;
  // The video libraries SDL loads and unloads while it looks for a display keep
  // a few allocations the leak checker can no longer name; they are not ours.
  std::string cmd =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
      "timeout 60 " +
                    commandLine + " >/dev/null 2>" + (logs / "err");
  int status = std::system(cmd.c_str());
  Ended e;
  e.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  e.err = ScratchTree::ReadFile(logs / "err");
  return e;
}

std::string Game() { return std::string(GORUMTALVI_BUILD) + "/gorumtalvi"; }
std::string Runner() { return std::string(GORUMTALVI_BUILD) + "/gorumtalvi-headless"; }

TEST(ProgramExit, OutsideTheDataTreeSaysWhereItIsAndFails) {
  TempDir empty;
  for (const std::string& program : {Game(), Runner() + " --ticks 5 --dir " + empty.path()}) {
    SCOPED_TRACE(program);
    Ended e = RunWithoutDisplay("sh -c 'cd " + empty.path() + " && exec " + program + "'");
    EXPECT_EQ(e.status, 1) << e.err;
    EXPECT_NE(e.err.find("holds no game data"), std::string::npos) << e.err;
    EXPECT_NE(e.err.find(std::filesystem::canonical(empty.path()).string()), std::string::npos) << e.err;
    EXPECT_NE(e.err.find("cd build/release/gamedata && ../gorumtalvi"), std::string::npos) << e.err;
    EXPECT_EQ(e.err.find("cannot open the game window"), std::string::npos) << "no window is tried: " << e.err;
  }
}

struct DisplayMode {
  const char* name;
  int windowMode;  // 1 borderless full window, 0 framed
  int fullScreen;  // exclusive full screen
};

class NoDisplay : public ::testing::TestWithParam<DisplayMode> {};

TEST_P(NoDisplay, GameFailsWithAClearMessageInEveryWindowMode) {
  const DisplayMode m = GetParam();
  ScratchTree tree;
  tree.LinkData();
  SetDefaultGameData();
  gWindowMode = m.windowMode;
  gFullScreenOption = m.fullScreen;
  ASSERT_TRUE(SaveGameDataTo(kMainSavePath));
  SetDefaultGameData();
  gFullScreenOption = 0;
  Ended e = RunWithoutDisplay("sh -c 'cd " + tree.path() + " && exec " + Game() + "'");
  EXPECT_EQ(e.status, 1) << e.err;
  EXPECT_NE(e.err.find("cannot open the game window"), std::string::npos) << e.err;
}

INSTANTIATE_TEST_SUITE_P(Modes, NoDisplay,
                         ::testing::Values(DisplayMode{"framed", 0, 0}, DisplayMode{"borderless", 1, 0},
                                           DisplayMode{"full_screen", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
