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

// The window or the display going away under the running game.
struct LostWindowCase {
  const char* name;
  bool endDisplay;  // false: the window is destroyed, true: the X server ends
  const char* message;
};

class WindowLost : public ::testing::TestWithParam<LostWindowCase> {};

// Destroying the game's window from outside (as a window manager's kill or
// xdotool does, unlike the close button, which the game answers itself), or
// losing the display, must end the game within a second, with a message and a
// failure code, and without a hang.
TEST_P(WindowLost, EndsTheGameAtOnce) {
  const LostWindowCase c = GetParam();
  if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps.sh installs them)";
  const VirtualDisplayLock lock;
  ASSERT_TRUE(lock.held());
  // The server answers before the game is started (a busy machine may be slow
  // to let it); one that reported itself ready and then never answers a client
  // (seen while other tests started servers of their own) is replaced.
  std::unique_ptr<VirtualDisplay> server;
  bool answers = false;
  std::string tried;
  for (int servers = 0; servers < 3 && !answers; ++servers) {
    server = std::make_unique<VirtualDisplay>(servers);
    // A machine where the server cannot run at all is no fault of the game's.
    if (server->name().empty()) GTEST_SKIP() << "Xvfb is installed but no virtual display started on this machine";
    tried += " " + server->name();
    for (int tries = 0; tries < 100 && !answers; ++tries) {
      answers = std::system(("DISPLAY=" + server->name() + " xdotool getdisplaygeometry >/dev/null 2>&1").c_str()) == 0;
      if (!answers) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  ASSERT_TRUE(answers) << "no virtual display answered (tried" << tried << ")";
  VirtualDisplay& display = *server;
  ScratchTree tree;
  tree.LinkData();
  SetDefaultGameData();
  gWindowMode = 0;  // a framed window
  gFullScreenOption = 0;
  ASSERT_TRUE(SaveGameDataTo(kMainSavePath));
  SetDefaultGameData();
  const std::string errPath = tree.path() + "/game.err";

  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, STDERR_FILENO);
    execl(Game().c_str(), "gorumtalvi", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Start-up may be slow under the sanitizers on a busy machine; the bound that
  // matters is the one after the window is destroyed.
  std::string window;
  const auto started = std::chrono::steady_clock::now();
  int status = 0;
  pid_t ended = 0;
  while (window.empty() && std::chrono::steady_clock::now() - started < std::chrono::seconds(120)) {
    if ((ended = waitpid(game, &status, WNOHANG)) != 0) {
      FAIL() << "the game ended before its window showed: " << ScratchTree::ReadFile(errPath);
    }
    window = FirstLineOf("DISPLAY=" + display.name() + " xdotool search --onlyvisible --name '^Gorumtalvi$' 2>/dev/null");
    if (window.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (window.empty()) {
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    FAIL() << "the game window never showed: " << ScratchTree::ReadFile(errPath);
  }
  if (c.endDisplay) display.End();
  else ASSERT_EQ(std::system(("DISPLAY=" + display.name() + " xdotool windowclose " + window).c_str()), 0);
  const auto closed = std::chrono::steady_clock::now();

  while ((ended = waitpid(game, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() - closed < std::chrono::seconds(1)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (ended == 0) {
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    FAIL() << "the game still ran a second later: " << ScratchTree::ReadFile(errPath);
  }
  const std::string err = ScratchTree::ReadFile(errPath);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << err;
  EXPECT_NE(WEXITSTATUS(status), 0) << err;
  EXPECT_NE(err.find(c.message), std::string::npos) << err;
  EXPECT_EQ(err.find("X Error of failed request"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WindowLost,
    ::testing::Values(LostWindowCase{"window_destroyed", false, "the game window was destroyed from outside"},
                      LostWindowCase{"display_ended", true, "the connection to the display was lost"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Modes, NoDisplay,
                         ::testing::Values(DisplayMode{"framed", 0, 0}, DisplayMode{"borderless", 1, 0},
                                           DisplayMode{"full_screen", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
