// The frame loop: the world pass and input mode of every scene, the order of
// the input-lock release against the poll, the menu slide, the counters of
// the frame tail, and every way the loop ends (the hook's stop, gAbort, a
// closed window, a failed keyboard read, the quit countdown, a hung
// asynchronous load). Runs headless in a scratch folder that links the
// generated data tree (the world behind the menus reads its sky from it).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/action_input.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "frame/headless_hooks.h"
#include "frame/loading.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "world/camera_pan_shake.h"
#include "world/round_world.h"
#include "common/scratch_tree.h"

namespace {

// Tests of single frame passes and of the whole loop, all driven through global state. The scene
// tables are checked first by calling the lookup functions directly, with no library running. The
// pass tests then set a few globals, call RunFramePass and read the counters and positions it
// leaves; a result of 0 means go on and 1 means the loop should end. The ending tests run
// RunFrameLoop itself and use a hook to cause each ending at a chosen point. Since the globals
// survive from test to test, the fixture resets them before and after each one.
struct SceneCase {
  int scene;
  int prevScene;
  WorldPass pass;
  int inputMode;
};

class SceneTableTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneTableTest, WorldPassAndInputModeFollowTheScene) {
  const SceneCase& c = GetParam();
  // Only the pause rows depend on the previous scene: 0 gives the menu pass, 10 the stage pass.
  // The pan is zeroed too, because a fully panned camera would turn the second into a menu pass.
  gPrevScene = c.prevScene;
  gCameraPan = 0.0;
  EXPECT_EQ(WorldPassOfScene(c.scene), c.pass) << "scene " << c.scene;
  EXPECT_EQ(InputModeOfScene(c.scene), c.inputMode) << "scene " << c.scene;
  gPrevScene = 0;
}

TEST(PauseWorldTest, StageRunsUnderThePauseUntilTheCameraHasPannedUp) {
  gPrevScene = SCENE_STAGE;
  gCameraPan = 1999.9;
  EXPECT_EQ(WorldPassOfScene(SCENE_PAUSE), WORLD_PASS_STAGE);
  // The switch comes when the top is reached, not while the camera is on its way: 1999.9 still
  // runs the stage.
  gCameraPan = kCameraPanTop;
  EXPECT_EQ(WorldPassOfScene(SCENE_PAUSE), WORLD_PASS_MENU);
  gPrevScene = 0;
  gCameraPan = 0.0;
  EXPECT_EQ(WorldPassOfScene(SCENE_PAUSE), WORLD_PASS_MENU) << "opened from the title: the backdrop at once";
}

// Pause is listed twice, once for each scene it can be opened from. The last row passes a bare 42
// and expects the same answer as the title: the menu pass and input mode 0.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneTableTest,
    ::testing::Values(SceneCase{SCENE_TITLE, 0, WORLD_PASS_MENU, 0}, SceneCase{SCENE_PROGRESS_RESET, 0, WORLD_PASS_MENU, 0},
                      SceneCase{SCENE_OPTIONS, 0, WORLD_PASS_MENU, 0}, SceneCase{SCENE_KEY_CONFIG, 0, WORLD_PASS_MENU, 0},
                      SceneCase{SCENE_OUTFIT, 0, WORLD_PASS_MENU, 0}, SceneCase{SCENE_RECORDS, 0, WORLD_PASS_MENU, 0},
                      SceneCase{SCENE_STAGE, 0, WORLD_PASS_STAGE, 1}, SceneCase{SCENE_RESULTS, 0, WORLD_PASS_MENU, 0},
                      SceneCase{SCENE_TOWN_RESET, 0, WORLD_PASS_MENU, 0}, SceneCase{SCENE_ENDING, 0, WORLD_PASS_NONE, 0},
                      SceneCase{SCENE_TUTORIAL, 0, WORLD_PASS_TUTORIAL, 1},
                      SceneCase{SCENE_PAUSE, 0, WORLD_PASS_MENU, 2}, SceneCase{SCENE_PAUSE, 10, WORLD_PASS_STAGE, 2},
                      SceneCase{SCENE_MEDIA_CONTROL, 0, WORLD_PASS_NONE, 0}, SceneCase{SCENE_QUIT, 0, WORLD_PASS_NONE, 0},
                      SceneCase{42, 0, WORLD_PASS_MENU, 0}));

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.LinkData();
    KitSetHeadless(TRUE);
    // A fatal failure here skips the test body, but GoogleTest still calls TearDown.
    ASSERT_EQ(DxLib_Init(), 0);
    KitResetInjectedInput();
    Reset();
  }
  void TearDown() override {
    // The ending tests install a hook; left in place, it would act on the passes of later tests.
    gPassHook = nullptr;
    // For the endings that close the library from the hook, this is a second call.
    DxLib_End();
    Reset();
  }
  // Covers only the globals listed here. A test that changes another one, such as gZoomOffsetY,
  // has to put it back itself.
  static void Reset() {
    gAbort = 0;
    gSceneNo = SCENE_TITLE;
    gPrevScene = 0;
    gInputLock = 0;
    gScrollY = 0.0;
    gMediaBusy = 0;
    gAsyncWaitTicks = 0;
    gIdleTicks = 0;
    gMetricsTicks = 0;
    gFrameCounter = 0;
    gDrawThisFrame = 0;
    gCameraPan = 0.0;
    gShakeStrength = 0.0;
    gShakeY = 0.0;
    gMainState = MainState{};
    std::memset(gKeyState, 0, sizeof gKeyState);
  }
  ScratchTree scratch_;
};

TEST_F(FrameLoopTest, InputLockWaitsForTheButtonsSeenBeforeThisPoll) {
  gInputLock = 1;
  gActButton2 = 1;  // held at the last poll
  // This pass finds button 2 still set and keeps the lock, then polls and finds nothing held. The
  // next pass sees the cleared flag and releases the lock.
  EXPECT_EQ(RunFramePass(), 0);
  EXPECT_EQ(gInputLock, 1) << "the release test reads the flags before this pass polls";
  EXPECT_EQ(RunFramePass(), 0);
  EXPECT_EQ(gInputLock, 0);
}

TEST_F(FrameLoopTest, MenuPanelsSlideInAndOut) {
  gSceneNo = SCENE_OPTIONS;
  RunFramePass();
  // Sliding in starts slower than sliding out: the first pass in covers 125 of the 1000, the first
  // pass out covers 505. Both ends must be hit exactly, without overshoot, however many passes
  // follow.
  EXPECT_DOUBLE_EQ(gScrollY, 125.0);
  for (int i = 0; i < 60; ++i) RunFramePass();
  EXPECT_DOUBLE_EQ(gScrollY, 1000.0);
  gSceneNo = SCENE_TITLE;
  RunFramePass();
  EXPECT_DOUBLE_EQ(gScrollY, 495.0);
  for (int i = 0; i < 10; ++i) RunFramePass();
  EXPECT_DOUBLE_EQ(gScrollY, 0.0);
}

TEST_F(FrameLoopTest, TailCountsSceneTicksAndFramesButNotInMediaControl) {
  gMainState.sceneTicks = -60;
  for (int i = 0; i < 3; ++i) RunFramePass();
  EXPECT_EQ(gMainState.sceneTicks, -57);
  EXPECT_EQ(gFrameCounter, 3);
  gSceneNo = SCENE_MEDIA_CONTROL;
  RunFramePass();
  // Scene ticks go on in the media control scene, from -57 to -56; only the frame counter stands
  // still there.
  EXPECT_EQ(gMainState.sceneTicks, -56);
  EXPECT_EQ(gFrameCounter, 3);
}

TEST_F(FrameLoopTest, IdleBackdropCountsOnlyInTheMenuScenesAndWraps) {
  RunFramePass();
  EXPECT_EQ(gIdleTicks, 1);
  gSceneNo = SCENE_ENDING;
  RunFramePass();
  gSceneNo = SCENE_STAGE;
  RunFramePass();
  EXPECT_EQ(gIdleTicks, 1);
  gSceneNo = SCENE_RESULTS;
  // Starting at the limit saves running that many passes: one more menu pass must wrap the count
  // to 0.
  gIdleTicks = kIdleRebuildTicks;
  RunFramePass();
  EXPECT_EQ(gIdleTicks, 0);
}

TEST_F(FrameLoopTest, IdleBackdropWaitsWhileTheCameraPansAndTheStreetDrifts) {
  gSceneNo = SCENE_OPTIONS;
  gCameraPan = 500.0;
  gCameraX = 100.0;
  RunFramePass();
  EXPECT_EQ(gIdleTicks, 0) << "not counted while the camera pans";
  // One pass moves the street by 0.25, even though the idle count is held.
  EXPECT_DOUBLE_EQ(gCameraX, 99.75) << "the backdrop drifts in any case";
}

TEST_F(FrameLoopTest, LiftSumsPanZoomOffsetAndShakeAndTheShakeAdvancesOncePerPass) {
  gSceneNo = SCENE_ENDING;  // no world pass: nothing else moves the zoom offset
  gCameraPan = 300.0;
  gZoomOffsetY = 490.0;
  ShakeScreen(1.0, 0);  // step 0 shown now: 12.5 px
  // Checked before the pass, as the sum below relies on this starting value.
  ASSERT_DOUBLE_EQ(gShakeY, 12.5);
  RunFramePass();
  // The parts before gScreenOffsetY make 802.5. Had the shake stepped first, to 22.5, they would
  // make 812.5.
  EXPECT_DOUBLE_EQ(gCameraLiftTotal, 300.0 + 490.0 + 12.5 + gScreenOffsetY) << "summed before the shake steps";
  EXPECT_DOUBLE_EQ(gShakeY, 22.5) << "the pass advanced the shake one step";
  // Reset does not clear this one, so the test does.
  gZoomOffsetY = 0.0;
}

TEST_F(FrameLoopTest, ScreenMetricsAreReadEvery121stPass) {
  for (int i = 0; i < 120; ++i) RunFramePass();
  EXPECT_EQ(gMetricsTicks, 120);
  RunFramePass();
  EXPECT_EQ(gMetricsTicks, 0);
}

TEST_F(FrameLoopTest, HungAsynchronousLoadEndsTheLoopAfter600Passes) {
  gMediaBusy = 1;
  // The pass that ends the loop is not counted, so the limit is the number of passes that still
  // returned 0. The bound of 1000 keeps the test finite if the watchdog never fires.
  int passes = 0;
  while (passes < 1000 && RunFramePass() == 0) ++passes;
  EXPECT_EQ(passes, kAsyncWaitLimit);
  gMediaBusy = 0;
  gAsyncWaitTicks = 0;
  gMediaBusy = 1;
  // Stays below the limit, so the watchdog is part way through its count when the load finishes.
  for (int i = 0; i < 300; ++i) RunFramePass();
  gMediaBusy = 0;
  RunFramePass();
  EXPECT_EQ(gAsyncWaitTicks, 0) << "a finished load restarts the watchdog";
}

TEST_F(FrameLoopTest, QuitCountdownEndsTheLoopPast60) {
  gSceneNo = SCENE_QUIT;
  gMainState.quitCountdown = 60;
  EXPECT_EQ(RunFramePass(), 0);
  // The count must exceed 60, so 60 itself still goes on. It is left at 61 for the title check
  // below, which shows that the scene matters as well as the count.
  gMainState.quitCountdown = 61;
  EXPECT_EQ(RunFramePass(), 1);
  gSceneNo = SCENE_TITLE;
  EXPECT_EQ(RunFramePass(), 0) << "only the quit scene counts down";
}

// The loop's ends through the hook point: each case acts at one point of one pass.
enum class Ending { HookStops, AbortSet, WindowClosed, KeyboardLost };

struct EndingCase {
  Ending ending;
  int passesBegun;  // BEGIN calls seen when the loop returned
  int passesEnded;  // END calls seen
};

// The hook is a plain function pointer without room for context, so its counts and the chosen
// ending are globals, set anew by each test run.
int gBegun = 0, gEnded = 0;
Ending gEnding = Ending::HookStops;

int EndingHook(PassHookPoint point) {
  if (point == PASS_HOOK_BEGIN) {
    ++gBegun;
    // Stopping at the fourth BEGIN means that pass never reaches its END: 4 begun, 3 ended.
    if (gEnding == Ending::HookStops && gBegun == 4) return 1;
    // Closing the library at BEGIN makes the keyboard read of the same pass fail, so pass 3 has no
    // END: 3 begun, 2 ended.
    if (gEnding == Ending::KeyboardLost && gBegun == 3) DxLib_End();
    return 0;
  }
  ++gEnded;
  if (gEnding == Ending::AbortSet && gEnded == 2) gAbort = 1;
  // The same call at END is met as a closed window instead: pass 2 is complete and no third one
  // begins.
  if (gEnding == Ending::WindowClosed && gEnded == 2) DxLib_End();
  return 0;
}

class LoopEndingTest : public FrameLoopTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(LoopEndingTest, LoopEndsRightAfterItsCause) {
  const EndingCase& c = GetParam();
  ScratchTree scratch;  // a failed keyboard read writes its file here
  scratch.LinkData();
  gBegun = gEnded = 0;
  gEnding = c.ending;
  gPassHook = EndingHook;
  // The loop returns 0 whatever ended it, so the causes are told apart by the hook counts and the
  // file.
  EXPECT_EQ(RunFrameLoop(), 0);
  EXPECT_EQ(gBegun, c.passesBegun);
  EXPECT_EQ(gEnded, c.passesEnded);
  // Checked both ways: the file must appear after a lost keyboard and must be absent after the
  // other endings.
  EXPECT_EQ(std::filesystem::exists("system/DEBUG_ESC.txt"), c.ending == Ending::KeyboardLost);
}

INSTANTIATE_TEST_SUITE_P(Endings, LoopEndingTest,
                         ::testing::Values(EndingCase{Ending::HookStops, 4, 3}, EndingCase{Ending::AbortSet, 2, 2},
                                           EndingCase{Ending::WindowClosed, 2, 2},
                                           EndingCase{Ending::KeyboardLost, 3, 2}));

}  // namespace
