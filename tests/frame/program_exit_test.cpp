// How the programs end when they cannot run: started outside the data tree,
// without a display in each window mode, stopped by a damaged install, or
// with their window destroyed from outside. Each is a fresh process; the
// status and the message on stderr are what a user or a script sees.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "frame/options_page.h"
#include "frame/save_game.h"
#include "frame/startup.h"
#include "common/scratch_tree.h"
#include "common/virtual_display.h"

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


bool OnPath(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// The first line a shell command prints, without its line end.
std::string FirstLineOf(const std::string& command) {
  std::string line;
  if (FILE* out = popen(command.c_str(), "r")) {
    char buf[256];
    if (std::fgets(buf, sizeof buf, out)) line = buf;
    pclose(out);
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

// The game started as a program on a virtual display of its own, in a scratch
// tree whose save asks for a framed window. The server keeps its screen in a
// file, so the test sees what the game shows without a connection of its own
// (which the end of the server would break).
class GameOnVirtualDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps.sh installs them)";
    lock_ = std::make_unique<VirtualDisplayLock>();
    ASSERT_TRUE(lock_->held());
    server_ = std::make_unique<VirtualDisplay>(0, 24, 400, frames_.path());
    // A machine where the server cannot run at all is no fault of the game's.
    if (server_->name().empty()) GTEST_SKIP() << "Xvfb is installed but no virtual display started on this machine";
    // A server that reported itself ready takes clients.
    ASSERT_EQ(std::system(("DISPLAY=" + server_->name() + " xdotool getdisplaygeometry >/dev/null 2>&1").c_str()), 0)
        << "the virtual display " << server_->name() << " does not answer";
    tree_.LinkData();
    SetDefaultGameData();
    gWindowMode = 0;  // a framed window
    gFullScreenOption = 0;
    ASSERT_TRUE(SaveGameDataTo(kMainSavePath));
    SetDefaultGameData();
  }

  void TearDown() override {
    if (game_ <= 0) return;
    kill(game_, SIGKILL);
    waitpid(game_, nullptr, 0);
  }

  void StartGame() {
    const std::string errPath = ErrPath();
    game_ = fork();
    ASSERT_GE(game_, 0);
    if (game_ == 0) {
      setenv("DISPLAY", server_->name().c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      unsetenv("WAYLAND_DISPLAY");
      unsetenv("SDL_VIDEODRIVER");
      const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err >= 0) dup2(err, STDERR_FILENO);
      execl(Game().c_str(), "gorumtalvi", static_cast<char*>(nullptr));
      _exit(127);
    }
    started_ = std::chrono::steady_clock::now();
  }

  // Start-up may be slow under the sanitizers on a busy machine: the game is
  // given two minutes from its start to show what is waited for. False when
  // it does not, or when it ended first.
  bool WaitUntil(const std::function<bool()>& shown) {
    while (std::chrono::steady_clock::now() - started_ < std::chrono::seconds(120)) {
      if (Ended()) return false;
      if (shown()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // The game window's id once it shows; empty when it never did.
  std::string WaitForWindow() {
    std::string window;
    WaitUntil([&] {
      window = FirstLineOf("DISPLAY=" + server_->name() + " xdotool search --onlyvisible --name '^Gorumtalvi$' 2>/dev/null");
      return !window.empty();
    });
    return window;
  }

  // The loading screen is a logo on black; the title fills the window.
  bool WaitForTitle() {
    return WaitUntil([&] { return server_->LitShare() > 0.4; });
  }

  // Waits up to bound for the game to end (its status in status_); a game
  // still running then is killed at the end of the test.
  bool EndsWithin(std::chrono::milliseconds bound) {
    const auto from = std::chrono::steady_clock::now();
    while (!Ended() && std::chrono::steady_clock::now() - from < bound) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return game_ <= 0;
  }

  std::string Err() const { return ScratchTree::ReadFile(ErrPath()); }

  std::unique_ptr<VirtualDisplayLock> lock_;
  TempDir frames_;
  std::unique_ptr<VirtualDisplay> server_;
  ScratchTree tree_;
  pid_t game_ = -1;
  int status_ = 0;

 private:
  std::string ErrPath() const { return tree_.path() + "/game.err"; }

  // Whether the game has ended (then status_ holds how).
  bool Ended() {
    if (game_ <= 0) return true;
    if (waitpid(game_, &status_, WNOHANG) != game_) return false;
    game_ = -1;
    return true;
  }

  std::chrono::steady_clock::time_point started_;
};

// The window or the display going away under the running game.
struct LostWindowCase {
  const char* name;
  bool endDisplay;  // false: the window is destroyed, true: the X server ends
  const char* message;
};

class WindowLost : public GameOnVirtualDisplay, public ::testing::WithParamInterface<LostWindowCase> {};

// Destroying the game's window from outside (as a window manager's kill or
// xdotool does, unlike the close button, which the game answers itself), or
// losing the display, must end the game within a second, with a message and a
// failure code, and without a hang.
TEST_P(WindowLost, EndsTheGameAtOnce) {
  const LostWindowCase c = GetParam();
  StartGame();
  const std::string window = WaitForWindow();
  ASSERT_FALSE(window.empty()) << "the game window never showed: " << Err();
  if (c.endDisplay) server_->End();
  else ASSERT_EQ(std::system(("DISPLAY=" + server_->name() + " xdotool windowclose " + window).c_str()), 0);
  ASSERT_TRUE(EndsWithin(std::chrono::seconds(1))) << "the game still ran a second later: " << Err();
  const std::string err = Err();
  ASSERT_TRUE(WIFEXITED(status_)) << "ended by signal " << WTERMSIG(status_) << ": " << err;
  EXPECT_NE(WEXITSTATUS(status_), 0) << err;
  EXPECT_NE(err.find(c.message), std::string::npos) << err;
  EXPECT_EQ(err.find("X Error of failed request"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WindowLost,
    ::testing::Values(LostWindowCase{"window_destroyed", false, "the game window was destroyed from outside"},
                      LostWindowCase{"display_ended", true, "the connection to the display was lost"}),
    [](const auto& info) { return std::string(info.param.name); });

// A desktop's logout ends the game (SIGTERM), then the X server, which may go
// away at any moment of the game's closing: its second for the sounds to end,
// the platform going down, the process's exit. Whenever it goes, the game ends
// with its message for a lost display and code 1, or as a closed game ends
// (code 0): never by a signal, never hanging, and never calling the window
// destroyed. Each case ends the server that many milliseconds after SIGTERM.
class DisplayEndsWhileClosing : public GameOnVirtualDisplay, public ::testing::WithParamInterface<int> {};

TEST_P(DisplayEndsWhileClosing, EndsWithItsMessageOrCleanly) {
  StartGame();
  ASSERT_FALSE(WaitForWindow().empty()) << "the game window never showed: " << Err();
  // A close during loading is answered once loading is over: the closing this
  // test is about starts from the title.
  ASSERT_TRUE(WaitForTitle()) << "the title never showed: " << Err();
  ASSERT_EQ(kill(game_, SIGTERM), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(GetParam()));
  server_->End();
  // The closing takes a little over a second; the bound only tells a hang.
  ASSERT_TRUE(EndsWithin(std::chrono::seconds(30))) << "the game still ran 30 s after its display ended: " << Err();
  const std::string err = Err();
  ASSERT_FALSE(WIFSIGNALED(status_)) << "ended by signal " << WTERMSIG(status_) << ": " << err;
  const int code = WEXITSTATUS(status_);
  EXPECT_TRUE(code == 0 || code == 1) << "exit code " << code << ": " << err;
  if (code == 1) {
    EXPECT_NE(err.find("the connection to the display was lost"), std::string::npos) << err;
  }
  for (const char* wrong : {"destroyed from outside", "X Error of failed request", "terminate called"}) {
    EXPECT_EQ(err.find(wrong), std::string::npos) << err;
  }
}

INSTANTIATE_TEST_SUITE_P(Delays, DisplayEndsWhileClosing, ::testing::Values(0, 500, 1000, 1500),
                         [](const auto& info) { return "after_" + std::to_string(info.param) + "ms"; });

INSTANTIATE_TEST_SUITE_P(Modes, NoDisplay,
                         ::testing::Values(DisplayMode{"framed", 0, 0}, DisplayMode{"borderless", 1, 0},
                                           DisplayMode{"full_screen", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
