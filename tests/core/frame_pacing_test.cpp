// Frame pacing on the headless virtual clock: each tick's work is a wait of
// its length, then WaitNextFrame ends the tick. Also the keyboard snapshot,
// the escape log and the lost-device callback.
#include <gtest/gtest.h>

#include <vector>

#include "core/action_input.h"
#include "core/frame_pacing.h"
#include "frame/startup.h"
#include "kit/internal.h"
#include "kit/kit.h"
#include "common/scratch_tree.h"

namespace {

class FramePacingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KitSetHeadless(TRUE);
    ASSERT_EQ(DxLib_Init(), 0);
    gFrameSkipSetting = 0;
    gFrameLag = 0;
    gLagHeldTicks = 0;
    gDrawDivider = 0;
    gDrawThisFrame = 1;
    gFramePacerFirstCall = 1;
    ASSERT_EQ(WaitNextFrame(), 0);  // starts the clock; the ticks below are timed from here
  }
  void TearDown() override { DxLib_End(); }

  // One tick that works for workMs; returns whether the next tick is drawn.
  int Tick(int workMs) {
    if (workMs > 0) WaitTimer(workMs);
    EXPECT_EQ(WaitNextFrame(), 0);
    return gDrawThisFrame;
  }
};

TEST_F(FramePacingTest, FastMachineDrawsEveryTickAtSixteenMilliseconds) {
  int start = GetNowCount();
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Tick(3), 1) << "tick " << i;
  EXPECT_EQ(GetNowCount() - start, 100 * 16);
  EXPECT_EQ(gFrameLag, 0);
}

TEST_F(FramePacingTest, FrameRateOptionDrawsEveryNthTick) {
  for (int setting : {1, 4}) {
    gFrameSkipSetting = setting;
    gDrawDivider = 0;
    std::vector<int> drawn;
    for (int i = 0; i < 3 * (setting + 1); ++i) drawn.push_back(Tick(0));
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      int expected = (i + 1) % (setting + 1) == 0 ? 1 : 0;
      EXPECT_EQ(drawn[i], expected) << "setting " << setting << " tick " << i;
    }
  }
}

TEST_F(FramePacingTest, NegativeSettingActsAsZero) {
  gFrameSkipSetting = -3;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Tick(0), 1);
  EXPECT_EQ(gFrameSkipSetting, 0);
}

TEST_F(FramePacingTest, SlowTickDropsOneDrawAndSmallLagIsForgiven) {
  EXPECT_EQ(Tick(40), 0);  // 40 - 17 = 23 ms behind: the next tick is not drawn
  EXPECT_EQ(gFrameLag, 23);
  EXPECT_EQ(gDrawDivider, -1);
  int before = GetNowCount();
  EXPECT_EQ(Tick(0), 1);  // catches up a whole tick without waiting
  EXPECT_EQ(GetNowCount(), before);
  EXPECT_EQ(gFrameLag, 7);
  // 7 ms stays for 30 waited ticks and is forgiven on the 31st.
  for (int i = 1; i <= 30; ++i) {
    Tick(0);
    EXPECT_EQ(gFrameLag, 7) << "tick " << i;
    EXPECT_EQ(gLagHeldTicks, i);
  }
  Tick(0);
  EXPECT_EQ(gFrameLag, 0);
  EXPECT_EQ(gLagHeldTicks, 0);
}

uint32_t BackScreenPixel(int x, int y) {
  int w = 0, h = 0;
  const uint32_t* px = kit::FlushBackScreen(&w, &h);
  return px && x < w && y < h ? px[size_t(y) * size_t(w) + size_t(x)] : 0;
}

// A tick that is not drawn is neither cleared before it nor presented after it.
TEST_F(FramePacingTest, DroppedTickNeitherClearsNorPresents) {
  DrawBox(0, 0, 8, 8, GetColor(255, 0, 0), TRUE);
  long long flips = KitScreenFlipCount();
  EXPECT_EQ(Tick(40), 0);  // this tick was drawn and is presented; the next is dropped
  EXPECT_EQ(KitScreenFlipCount(), flips + 1);
  EXPECT_EQ(BackScreenPixel(2, 2), 0xFFFF0000u) << "the dropped tick's screen is not cleared";
  flips = KitScreenFlipCount();
  EXPECT_EQ(Tick(0), 1);  // ends the dropped tick
  EXPECT_EQ(KitScreenFlipCount(), flips) << "the dropped tick is not presented";
  EXPECT_EQ(BackScreenPixel(2, 2), 0xFF000000u) << "the next drawn tick starts cleared";
  EXPECT_EQ(Tick(0), 1);
  EXPECT_EQ(KitScreenFlipCount(), flips + 1);
}

TEST_F(FramePacingTest, LongStallIsDiscardedAfterOneDroppedTick) {
  EXPECT_EQ(Tick(5000), 0);
  EXPECT_EQ(gFrameLag, 4983);
  EXPECT_EQ(Tick(0), 1);
  EXPECT_EQ(gFrameLag, 0);
  int start = GetNowCount();
  EXPECT_EQ(Tick(0), 1);
  EXPECT_EQ(GetNowCount() - start, 16);
}

TEST_F(FramePacingTest, ExactlySixteenMillisecondsNeitherWaitsNorLags) {
  WaitTimer(16);
  int before = GetNowCount();
  EXPECT_EQ(WaitNextFrame(), 0);
  EXPECT_EQ(GetNowCount(), before);
  EXPECT_EQ(gFrameLag, 0);
  EXPECT_EQ(Tick(17), 1);  // 17 ms adds nothing either
  EXPECT_EQ(gFrameLag, 0);
  EXPECT_EQ(Tick(18), 1);
  EXPECT_EQ(gFrameLag, 1);
}

TEST_F(FramePacingTest, KeyboardSnapshotSeesInjectedKeys) {
  KitInjectKey(KEY_INPUT_SPACE, 1);
  EXPECT_EQ(PollKeyboard(), 1);
  EXPECT_NE(gKeyState[KEY_INPUT_SPACE], 0);
  EXPECT_EQ(gKeyState[KEY_INPUT_A], 0);
  KitInjectKey(KEY_INPUT_SPACE, 0);
  EXPECT_EQ(PollKeyboard(), 1);
  EXPECT_EQ(gKeyState[KEY_INPUT_SPACE], 0);
  KitResetInjectedInput();
}

TEST(EscapeDebugLog, WritesTheStartAndDecideFlags) {
  ScratchTree tree;
  gActButton5 = 1;
  gActButton6 = 0;
  WriteEscapeDebugLog();
  EXPECT_EQ(ScratchTree::ReadFile("system/DEBUG_ESC.txt"), "gPM操5:1\ngPM操6:0\n");
  gActButton5 = 0;
}

TEST(EscapeDebugLog, MissingFolderWritesNothing) {
  ScratchTree tree;
  std::filesystem::remove("system");
  WriteEscapeDebugLog();
  EXPECT_FALSE(std::filesystem::exists("system/DEBUG_ESC.txt"));
}

TEST(GraphicsDevice, LostDeviceStopsTheGame) {
  gAbort = 0;
  OnGraphicsDeviceEvent(nullptr);
  EXPECT_EQ(gAbort, 1);
  gAbort = 0;
}

}  // namespace
