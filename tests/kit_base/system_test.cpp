// Kit start and end, the headless clock, the random generators and the
// asynchronous-load queries.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace {

// Drives the kit's process-wide state through its public calls: start and end, the headless clock,
// the random generators and the load queries. The fixture starts a headless 320 by 240 kit for
// each of its tests and ends it afterwards. The StartAndEnd tests call DxLib_Init themselves,
// because the window mode and video driver must be chosen before it. The Random and DateTime tests
// start nothing. Mode, flags and environment variables outlive a single test, so tests that change
// them set them again at their end.
class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    KitSetHeadless(TRUE);
    SetGraphMode(320, 240, 32, 60);
    // A fatal failure here skips the test body, but TearDown still runs, so DxLib_End is also
    // called after a failed start.
    ASSERT_EQ(DxLib_Init(), 0);
  }
  void TearDown() override { DxLib_End(); }
};

TEST_F(Headless, VirtualClockMovesOnlyWithWaitTimer) {
  int t0 = GetNowCount();
  EXPECT_EQ(t0, 0) << "the clock starts at DxLib_Init";
  EXPECT_EQ(GetNowCount(), t0) << "no real time passes headless";
  WaitTimer(16);
  EXPECT_EQ(GetNowCount(), t0 + 16);
  // A zero or negative wait must leave the clock where it is; taking -50 literally would wind it
  // back to -34.
  WaitTimer(0);
  WaitTimer(-50);
  EXPECT_EQ(GetNowCount(), t0 + 16);
  for (int i = 0; i < 1000; ++i) WaitTimer(16);
  EXPECT_EQ(GetNowCount(), t0 + 16 + 16000);
  // The finer clock counts microseconds of the same virtual time: 16 + 16000 = 16016 ms gives
  // 16016000.
  EXPECT_EQ(GetNowHiPerformanceCount(), (long long)(t0 + 16016) * 1000);
  KitSleep(1000);
  EXPECT_EQ(GetNowCount(), t0 + 16016) << "KitSleep is outside the game clock";
}

TEST_F(Headless, FrameCallsWorkWithoutAWindow) {
  EXPECT_EQ(DxLib_IsInit(), TRUE);
  EXPECT_EQ(KitIsHeadless(), TRUE);
  EXPECT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(ScreenFlip(), 0);
  EXPECT_EQ(GetWindowActiveFlag(), TRUE);
  int w = 0, h = 0;
  GetScreenSize(&w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  GetClientSize(&w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  KitSetHeadlessDesktopSize(1366, 768);
  EXPECT_EQ(GetDesktopSize(&w, &h), 0);
  EXPECT_EQ(w, 1366);
  EXPECT_EQ(h, 768);
  KitSetHeadlessDesktopSize(1920, 1080);
}

TEST_F(Headless, AsyncQueriesRejectBadHandles) {
  EXPECT_EQ(CheckHandleASyncLoad(0), -1);
  EXPECT_EQ(CheckHandleASyncLoad(-1), -1);
  // The kind is a real one, but nothing here has loaded an entry numbered 0xFFFFF; the last case
  // forces a kind by a cast instead.
  EXPECT_EQ(CheckHandleASyncLoad(KitMakeHandle(KIT_HANDLE_GRAPH, 0xFFFFF)), -1);
  EXPECT_EQ(CheckHandleASyncLoad(KitMakeHandle(KIT_HANDLE_SOUND, 0xFFFFF)), -1);
  EXPECT_EQ(CheckHandleASyncLoad(KitMakeHandle(KitHandleKind(9), 1)), -1);
  EXPECT_EQ(GetASyncLoadNum(), 0);
  EXPECT_EQ(GetUseASyncLoadFlag(), FALSE);
  SetUseASyncLoadFlag(TRUE);
  EXPECT_EQ(GetUseASyncLoadFlag(), TRUE);
  SetUseASyncLoadFlag(FALSE);
}

TEST(StartAndEnd, EndTwiceAndCallsAfterEnd) {
  KitSetHeadless(TRUE);
  ASSERT_EQ(DxLib_Init(), 0);
  EXPECT_EQ(DxLib_Init(), 0) << "a second start is harmless";
  EXPECT_EQ(DxLib_End(), 0);
  EXPECT_EQ(DxLib_End(), 0);
  EXPECT_EQ(DxLib_IsInit(), FALSE);
  EXPECT_EQ(ProcessMessage(), -1) << "the frame loop must stop once the kit has ended";
  EXPECT_EQ(ScreenFlip(), -1);
}

TEST(StartAndEnd, NoDisplayInWindowedModeFailsWithAMessage) {
  // A desktop driver with no desktop to talk to.
  std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  // Copied into strings, because the pointer from getenv may not survive the setenv and unsetenv
  // calls below. An unset variable becomes empty text.
  std::string wayland = getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "";
  std::string driver = getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  // Naming x11 keeps SDL from falling back to a driver that needs no display.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  KitSetHeadless(FALSE);
  ChangeWindowMode(TRUE);
  SetWindowStyleMode(0);
  testing::internal::CaptureStderr();
  int r = DxLib_Init();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(r, -1);
  EXPECT_NE(err.find("no display"), std::string::npos) << err;
  EXPECT_EQ(DxLib_IsInit(), FALSE);
  // The checks above are EXPECT, not ASSERT, so that even an unexpected start gets here, is ended,
  // and the environment is restored.
  if (r == 0) DxLib_End();
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
  // This variable was overwritten rather than removed, so an empty saved value needs an explicit
  // unset.
  if (driver.empty()) unsetenv("SDL_VIDEODRIVER");
  else setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
  KitSetHeadless(TRUE);
}

TEST(StartAndEnd, WindowedRunOnTheDummyDriverClosesOnQuit) {
  // SDL's "dummy" video driver opens windows that show nowhere, so this runs without a display.
  std::string driver = getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  KitSetHeadless(FALSE);
  ChangeWindowMode(TRUE);
  SetWindowStyleMode(0);
  SetGraphMode(320, 180, 32, 60);
  SetWindowSize(640, 360);
  SetMainWindowText("Gorumtalvi test");
  SetMainWindowClassName("Wexholme1001");
  // The start must succeed before the raise below: SDL installs its SIGTERM handler then, and
  // without it the signal would end the test process.
  ASSERT_EQ(DxLib_Init(), 0);
  EXPECT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(ScreenFlip(), 0);
  int w = 0, h = 0;
  // The client area follows SetWindowSize, not the 320 by 180 drawing size.
  GetClientSize(&w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 360);
  // SDL turns a termination request into a quit event, as a closed window gives.
  std::raise(SIGTERM);
  EXPECT_EQ(ProcessMessage(), -1);
  EXPECT_EQ(ProcessMessage(), -1) << "closed stays closed";
  DxLib_End();
  KitSetHeadless(TRUE);
  if (driver.empty()) unsetenv("SDL_VIDEODRIVER");
  else setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
}

TEST(Random, GetRandStaysInRangeAndCoversIt) {
  struct Case {
    int max;
    int draws;
  } cases[] = {{0, 10}, {-5, 10}, {1, 2000}, {2, 3000}, {6, 5000}, {99, 20000}};
  // A fixed seed makes the coverage check repeatable. The draws far outnumber the values: 20000
  // over the 100 values of 0..99 is about 200 each.
  SRand(12345);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < c.draws; ++i) {
      int r = GetRand(c.max);
      ASSERT_GE(r, 0) << c.max;
      ASSERT_LE(r, c.max < 0 ? 0 : c.max) << c.max;
      seen.insert(r);
    }
    // The upper bound is included, so a max of 6 gives 7 distinct values; 0 and -5 both give just
    // 0.
    EXPECT_EQ(int(seen.size()), c.max <= 0 ? 1 : c.max + 1) << "every value of 0.." << c.max << " must come up";
  }
  // At the largest int, a range computed as max + 1 in int would overflow, which could show as a
  // negative result.
  int big = GetRand(0x7FFFFFFF);
  EXPECT_GE(big, 0);
}

TEST(Random, SeededSequencesRepeat) {
  std::vector<int> a, b;
  SRand(7);
  for (int i = 0; i < 50; ++i) a.push_back(GetRand(1000));
  SRand(7);
  for (int i = 0; i < 50; ++i) b.push_back(GetRand(1000));
  EXPECT_EQ(a, b);
  SRand(8);
  b.clear();
  for (int i = 0; i < 50; ++i) b.push_back(GetRand(1000));
  EXPECT_NE(a, b);
}

TEST(Random, CRandIsTheFixedFifteenBitSequence) {
  // Exact values are pinned, so a change to the generator's arithmetic fails here even if its
  // results stay within 0..32767.
  KitCSRand(1);
  // The classic sequence from seed 1.
  const int expected[] = {16838, 5758, 10113, 17515, 31051};
  for (int want : expected) EXPECT_EQ(KitCRand(), want);
  KitCSRand(1);
  EXPECT_EQ(KitCRand(), 16838);
  for (int i = 0; i < 10000; ++i) {
    int r = KitCRand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
  }
}

TEST(DateTime, LocalTimeIsPlausible) {
  // Zeroed first, so a call that reports success without filling it fails on the year.
  KitDateTime t{};
  ASSERT_EQ(GetDateTime(&t), 0);
  EXPECT_GE(t.year, 2020);
  EXPECT_GE(t.month, 1);
  EXPECT_LE(t.month, 12);
  EXPECT_GE(t.day, 1);
  EXPECT_LE(t.day, 31);
  EXPECT_EQ(GetDateTime(nullptr), -1);
}

}  // namespace
