// Which X display lets the window in. A named display that never answers is
// given up after its retries; a display of another name is asked anew, and
// one that is still starting when the game first asks it (a desktop session
// started again, a test's next virtual display) gets the window once it
// takes clients, and is not turned away as the dead one was.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "common/driver_allocations.h"
#include "common/virtual_display.h"
#include "kit/kit.h"

namespace {

// A display number no server of the machine has, from first on.
std::string FreeDisplay(int first) {
  for (int n = first; n < first + 100; ++n) {
    if (std::system(("test -e /tmp/.X11-unix/X" + std::to_string(n) + " -o -e /tmp/.X" + std::to_string(n) + "-lock")
                        .c_str()) != 0)
      return ":" + std::to_string(n);
  }
  return "";
}

class DisplayAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs Xvfb";
    lock_ = std::make_unique<VirtualDisplayLock>();
    ASSERT_TRUE(lock_->held());
    const char* old = std::getenv("DISPLAY");
    hadDisplay_ = old != nullptr;
    oldDisplay_ = old ? old : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    KitSetHeadless(FALSE);
    ChangeWindowMode(TRUE);
    SetWindowStyleMode(0);
    SetGraphMode(320, 180);
  }
  void TearDown() override {
    DxLib_End();
    KitSetHeadless(TRUE);
    unsetenv("SDL_VIDEODRIVER");
    if (hadDisplay_) setenv("DISPLAY", oldDisplay_.c_str(), 1);
    else unsetenv("DISPLAY");
    lock_.reset();
  }
  std::unique_ptr<VirtualDisplayLock> lock_;
  std::string oldDisplay_;
  bool hadDisplay_ = false;
  DriverAllocationsIgnored ignored_;
};

TEST_F(DisplayAnswers, ADisplayThatNeverAnsweredDoesNotTurnAwayTheNext) {
  const std::string dead = FreeDisplay(2500);
  ASSERT_FALSE(dead.empty());
  setenv("DISPLAY", dead.c_str(), 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(DxLib_Init(), -1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("turned the game away"), std::string::npos) << err;

  // The next display comes up a moment after the game first asks it.
  const std::string next = FreeDisplay(2600);
  ASSERT_FALSE(next.empty());
  setenv("DISPLAY", next.c_str(), 1);
  std::unique_ptr<VirtualDisplay> server;
  std::chrono::steady_clock::time_point ready;
  std::thread starter([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server = VirtualDisplay::At(std::atoi(next.c_str() + 1));
    ready = std::chrono::steady_clock::now();
  });
  const auto asked = std::chrono::steady_clock::now();
  testing::internal::CaptureStderr();
  const int started = DxLib_Init();
  const std::string err2 = testing::internal::GetCapturedStderr();
  starter.join();
  if (server->name().empty()) GTEST_SKIP() << "Xvfb is installed but no virtual display started here";
  // The game asks a display for three seconds; a server slower than that to
  // start (a very busy machine) leaves nothing to judge.
  if (started != 0 && ready - asked > std::chrono::milliseconds(2500))
    GTEST_SKIP() << "the server took longer to start than the game asks a display";
  ASSERT_EQ(started, 0) << err2;
  EXPECT_EQ(ProcessMessage(), 0);
  DxLib_End();  // before the server ends
}

}  // namespace
