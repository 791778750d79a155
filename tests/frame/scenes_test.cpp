// The play and overlay scenes, run pass by pass as the frame loop runs them:
// the title's countdown into the stage, the stage's end tests into the
// results, leaving the results, and the pause menu's rows and choices.
#include "frame/scenes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/action_input.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "frame/loading.h"
#include "frame/options_page.h"
#include "frame/records.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "core/text_images.h"
#include "frame/title_menu.h"
#include "actors/round_director.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "player/player_object.h"
#include "quiz/quiz_state.h"
#include "common/scratch_fixtures.h"
#include "title_scene_fixture.h"
#include "world/camera_pan_shake.h"
#include "world/hud.h"

namespace {

// The fixture stands in for the frame loop. A test sets the global counters and input flags, runs
// Pass one or more times, then reads gSceneNo, the leave counters and the camera. Those globals
// outlive a test, so BeforeMenus and TearDown put many of them back, while sceneTicks and the menu
// rows live in the inherited state.
class Scenes : public TitleSceneTest {
 protected:
  void SetUp() override {
    TitleSceneTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so this check keeps the
    // rows below from being set up on a half-built fixture.
    if (HasFatalFailure()) return;
    for (IconButtonRow& row : state.pauseRows) InitIconButtonRow(row, 1, 2, 3, 4, 5);
    InitPopButton(state.reviewDropButton, 85, -1, 1);
  }
  void BeforeMenus() override {
    gMenuHoldTicks = 0;
    gPrevScene = 0;
    gContinueGame = 0;
    gEndingCount = gStageEndCount = 0;
    gExitCharge = gPlayerDownCount = 0;
    gMediaBusy = 0;
    gResultFrame = 0;
    gCameraPan = 0.0;
    gSysSimpleMode = 0;
    gQuiz.isReviewQuestion = 0;
    for (int& a : gAchievements) a = 0;
    gRoundCount = 0;
    gScorePenaltyPct = 0;
  }
  // The scene and the running counts go back to their resting values before the base class tears
  // down its own part.
  void TearDown() override {
    gSceneNo = SCENE_TITLE;
    gEndingCount = gStageEndCount = 0;
    gExitCharge = gPlayerDownCount = 0;
    gMediaBusy = 0;
    gCameraPan = 0.0;
    TitleSceneTest::TearDown();
  }
  // One pass of the current scene's logic and the frame tail's counters.
  void Pass() {
    // The scene is chosen once per pass, so a change made inside a call takes effect on the next
    // pass, while the counters below still run in this one. A scene that sets sceneTicks to 0 as
    // it hands over therefore leaves it at 1. Scenes without a case, such as SCENE_OPTIONS, run
    // the counters alone.
    switch (gSceneNo) {
      case SCENE_TITLE: RunTitleScene(state, titleMenu, quitMenu, guideArrows); break;
      case SCENE_STAGE: RunStageScene(state); break;
      case SCENE_RESULTS: RunResultsScene(state); break;
      case SCENE_ENDING: RunEndingScene(state); break;
      case SCENE_PAUSE: RunPauseScene(state); break;
      case SCENE_MEDIA_CONTROL: RunMediaControlScene(state); break;
      default: break;
    }
    ControlSoundEffect(0, 0, 0.0, 0);
    UpdateMenuInputRepeat(MENU_LOCK_TICK);
    state.sceneTicks += 1;
    // Zero means not started: both end counts advance only once something has set them above zero.
    if (gEndingCount > 0) gEndingCount += 1;
    if (gStageEndCount > 0) gStageEndCount += 1;
  }
  // Returns 0 if the scene is already current, and the limit if it was not reached. Arriving on
  // the very last allowed pass also returns the limit, so callers test for less than the limit.
  int PassesUntilScene(int scene, int limit) {
    int n = 0;
    while (gSceneNo != scene && n < limit) {
      Pass();
      ++n;
    }
    return n;
  }
  // Leaves the end counts, the exit charge and the dimmer alone; a test that depends on them sets
  // them after this call.
  void EnterStage() {
    gSceneNo = SCENE_STAGE;
    gCameraPan = 0.0;
    state.sceneTicks = 0;
  }
};

TEST_F(Scenes, TitleStartCountsDownIntoTheStageOnceAndLocksTheMenu) {
  state.sceneTicks = 30;
  titleMenu.cursor = 0;
  gActButton6 = 1;
  Pass();
  ClearInput();
  EXPECT_EQ(state.startCountdown, 2);
  // A second start during the countdown does not restart it, and the start
  // input cannot open the pause meanwhile.
  gActButton6 = 1;
  gActButton5 = 1;
  Pass();
  // The pass that took the start left the countdown at 2. A restart would give 2 again, so 3 shows
  // that the second press was ignored.
  EXPECT_EQ(state.startCountdown, 3);
  EXPECT_EQ(gSceneNo, SCENE_TITLE);
  ClearInput();
  gScore = 1234;
  gContinueGame = 1;
  const int passes = PassesUntilScene(SCENE_STAGE, 60);
  EXPECT_LT(passes, 60);
  EXPECT_EQ(state.startCountdown, 0);
  EXPECT_DOUBLE_EQ(gCameraPan, 2000.0);
  EXPECT_EQ(gInputLock, 1);
  // The score of 1234 set during the countdown is gone on entering the stage, while gContinueGame
  // survives.
  EXPECT_EQ(gScore, 0);
  EXPECT_EQ(gContinueGame, 1) << "a continued game stays continued";
}

TEST_F(Scenes, StartInputOnTheTitleOpensThePauseOverTheBackdrop) {
  state.sceneTicks = 30;
  gActButton5 = 1;
  Pass();
  EXPECT_EQ(gSceneNo, SCENE_PAUSE);
  EXPECT_EQ(gPrevScene, SCENE_TITLE);
  EXPECT_DOUBLE_EQ(gCameraPan, 2000.0);
  EXPECT_EQ(WorldPassOfScene(SCENE_PAUSE), WORLD_PASS_MENU);
}

TEST_F(Scenes, StageEndsIntoTheResultsWithTheContinueFlag) {
  // The final boss's defeat (ending count past 350) unlocks achievement 2;
  // in the first round (no continue taken) also 1, and without a loadout
  // penalty moreover 0. The last event's end (stage end count) unlocks none.
  struct Case {
    int endingCount, stageEndCount, roundCount, penaltyPct;
    int achievement0, achievement1, achievement2;
  };
  // The limits are passed at 351 and 151. With a penalty of 10 in round 0, achievement 0 is lost
  // but 1 and 2 remain; in round 1 just 2 remains. The last case has both counts past their limits
  // and still expects all three, so the stage end must not hide the boss's defeat.
  for (Case k : {Case{351, 0, 0, 0, 1, 1, 1}, {351, 0, 0, 10, 0, 1, 1}, {351, 0, 1, 0, 0, 0, 1},
                 {351, 0, 3, 25, 0, 0, 1}, {0, 151, 0, 0, 0, 0, 0}, {351, 151, 0, 0, 1, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << "ending " << k.endingCount << " stage end " << k.stageEndCount << " round "
                                    << k.roundCount << " penalty " << k.penaltyPct);
    EnterStage();
    // The case before left through a darkened screen. The dimmer goes back to zero because the
    // first pass below must still find the stage running.
    DrawScreenDimmer(0, 0);
    gAchievements[0] = gAchievements[1] = gAchievements[2] = 0;
    gContinueGame = 0;
    gRoundCount = k.roundCount;
    gScorePenaltyPct = k.penaltyPct;
    gEndingCount = k.endingCount;
    gStageEndCount = k.stageEndCount;
    Pass();
    EXPECT_EQ(gSceneNo, SCENE_STAGE) << "the screen darkens first";
    EXPECT_LT(PassesUntilScene(SCENE_RESULTS, 40), 40);
    EXPECT_EQ(gContinueGame, 1);
    EXPECT_EQ(gAchievements[0], k.achievement0);
    EXPECT_EQ(gAchievements[1], k.achievement1);
    EXPECT_EQ(gAchievements[2], k.achievement2);
    EXPECT_EQ(state.sceneTicks, 1);
    EXPECT_DOUBLE_EQ(gCameraPan, 0.0);
  }
}

TEST_F(Scenes, KnockDownRaisesTheCameraThenEndsWithoutContinue) {
  EnterStage();
  DrawScreenDimmer(0, 0);
  gContinueGame = 1;
  gPlayerDownCount = 101;
  int passes = 0;
  double highest = 0.0;
  while (gSceneNo == SCENE_STAGE && passes < 400) {
    Pass();
    ++passes;
    // The pass that enters the results also puts the camera back to 0, so height and dimmer are
    // sampled only while the stage is still current.
    if (gSceneNo == SCENE_STAGE) {
      highest = std::max(highest, gCameraPan);
      if (gCameraPan < 2000.0) { EXPECT_EQ(DrawScreenDimmer(0, -1), 0) << "the screen stays clear while the camera rises"; }
    }
  }
  ASSERT_EQ(gSceneNo, SCENE_RESULTS);
  EXPECT_DOUBLE_EQ(highest, 2000.0) << "the camera reached the sky before the results";
  EXPECT_EQ(gContinueGame, 0) << "a knock-down offers a new start";
  EXPECT_DOUBLE_EQ(gCameraPan, 0.0);
  EXPECT_EQ(gPlayerDownCount, 0) << "the actors' reset stood the player up";
}

TEST_F(Scenes, DownAtTheExitGateEndsWithContinueAndTheChargeCleared) {
  // The limit is strict: at 150 the stage runs through all 40 passes, at 151 it ends.
  for (int charge : {150, 151}) {
    SCOPED_TRACE(charge);
    EnterStage();
    DrawScreenDimmer(0, 0);
    gContinueGame = 0;
    gExitCharge = charge;
    const int passes = PassesUntilScene(SCENE_RESULTS, 40);
    if (charge == 150) {
      EXPECT_EQ(passes, 40) << "a full gate is not yet left";
      continue;
    }
    EXPECT_LT(passes, 40);
    EXPECT_GT(passes, 1) << "the screen darkens first";
    EXPECT_EQ(gContinueGame, 1);
    EXPECT_EQ(gExitCharge, 0);
  }
}

TEST_F(Scenes, CountsBelowTheirLimitsKeepTheStageAndABusyLoadHoldsItDark) {
  EnterStage();
  gEndingCount = 300;  // ends after 51 more passes
  gStageEndCount = 100;
  // Pass takes the counts from 300 and 100 to 345 and 145, both still short of 351 and 151.
  for (int i = 0; i < 45; ++i) Pass();
  EXPECT_EQ(gSceneNo, SCENE_STAGE);
  gMediaBusy = 1;
  // Both counts run past their limits early in these passes, so the busy load is what holds the
  // stage. With the screen already dark, one pass is enough once the load ends.
  for (int i = 0; i < 100; ++i) Pass();
  EXPECT_EQ(gSceneNo, SCENE_STAGE) << "waits for the load with the screen dark";
  EXPECT_EQ(DrawScreenDimmer(10, -1), 10);
  gMediaBusy = 0;
  Pass();
  EXPECT_EQ(gSceneNo, SCENE_RESULTS);
}

TEST_F(Scenes, ResultsWaitForTheTallyThenDarkenAtLeast16PassesBeforeLeaving) {
  gSceneNo = SCENE_RESULTS;
  gContinueGame = 1;
  gResultFrame = 120;
  gActButton6 = 1;
  for (int i = 0; i < 5; ++i) {
    // Clearing the lock before each pass lets the held button count every time, which leaves the
    // tally as the thing that refuses it.
    gMenuLock = 0;
    Pass();
  }
  EXPECT_EQ(state.leaveCounter, 0) << "the tally has not run 120 passes yet";
  gResultFrame = 121;
  gMenuLock = 0;
  Pass();
  EXPECT_EQ(state.leaveCounter, 1);
  ClearInput();
  const int passes = PassesUntilScene(SCENE_TITLE, 100);
  // The pass that set leaveCounter to 1 is already spent, so 15 more make the 16.
  EXPECT_GE(passes, 15);
  EXPECT_LT(passes, 100);
  EXPECT_EQ(gContinueGame, 1);
  EXPECT_EQ(state.leaveCounter, 0);
  EXPECT_EQ(gResultRank, -1);

  // After the final boss the results lead to the ending.
  gSceneNo = SCENE_RESULTS;
  gEndingCount = 400;
  gResultFrame = 121;
  gActButton6 = 1;
  gMenuLock = 0;
  Pass();
  ClearInput();
  EXPECT_LT(PassesUntilScene(SCENE_ENDING, 100), 100);
}

TEST_F(Scenes, EndingCreditsCanBeSkippedOnlyAfterAnEarlierClearThenDarkenToTheTitle) {
  // Holds the button through the given number of passes from tick 0 and leaves it held, so the
  // caller can add one more pass by hand.
  auto run = [&](int clears, int passes) {
    gSceneNo = SCENE_ENDING;
    state.sceneTicks = 0;
    state.leaveCounter = 0;
    gClearCount = clears;
    gContinueGame = 1;
    gActButton6 = 1;
    for (int i = 0; i < passes; ++i) {
      gMenuLock = 0;
      Pass();
    }
  };
  run(0, 200);
  EXPECT_EQ(state.leaveCounter, 0) << "the first ending is watched to its end";
  // These 121 passes start with sceneTicks at 0 to 120 and are refused; the extra pass below
  // starts at 121 and is accepted.
  run(1, 121);
  EXPECT_EQ(state.leaveCounter, 0) << "too early to leave";
  gMenuLock = 0;
  Pass();
  EXPECT_GT(state.leaveCounter, 0);
  ClearInput();
  const int passes = PassesUntilScene(SCENE_TITLE, 400);
  EXPECT_GE(passes, 148) << "the credits darken for 150 passes";
  EXPECT_LT(passes, 400);
  EXPECT_EQ(gClearCount, 2);
  EXPECT_EQ(gContinueGame, 0) << "after the ending the title offers a new game";
  EXPECT_EQ(state.leaveCounter, 0);
  // Neither BeforeMenus nor TearDown in this class resets this count, so the test does it itself.
  gClearCount = 0;
}

TEST_F(Scenes, PauseRowsAndTheirChoices) {
  EXPECT_EQ(PauseRowOf(SCENE_STAGE, 0, 0), 0);
  EXPECT_EQ(PauseRowOf(SCENE_STAGE, 1, 0), 1);
  EXPECT_EQ(PauseRowOf(SCENE_TITLE, 0, 0), 2);
  EXPECT_EQ(PauseRowOf(SCENE_TITLE, 1, 0), 3);
  EXPECT_EQ(PauseRowOf(SCENE_STAGE, 1, 1), 4);
  EXPECT_EQ(PauseRowOf(SCENE_TITLE, 1, 1), 5);
  // Only rows A, B and E quit to the title.
  for (int row = 0; row < 6; ++row) {
    bool quits = false;
    for (int i = 0; i < 5; ++i) quits = quits || PauseChoiceOf(row, i) == PAUSE_QUIT;
    EXPECT_EQ(quits, row == 0 || row == 1 || row == 4) << row;
    EXPECT_EQ(PauseChoiceOf(row, 0), PAUSE_RESUME);
  }
  EXPECT_EQ(PauseChoiceOf(0, 3), PAUSE_QUIT);
  EXPECT_EQ(PauseChoiceOf(1, 1), PAUSE_DROP_REVIEW);
  EXPECT_EQ(PauseChoiceOf(2, 2), PAUSE_MEDIA);
  // An icon index of -1 or a row past the last gives PAUSE_NONE.
  EXPECT_EQ(PauseChoiceOf(0, -1), PAUSE_NONE);
  EXPECT_EQ(PauseChoiceOf(9, 0), PAUSE_NONE);
}

TEST_F(Scenes, StagePausesResumesAndQuitsToTheTitle) {
  EnterStage();
  gContinueGame = 1;
  gActButton5 = 1;
  Pass();
  EXPECT_EQ(gSceneNo, SCENE_PAUSE);
  EXPECT_EQ(gPrevScene, SCENE_STAGE);
  ClearInput();
  // Resume: the first icon.
  state.pauseRows[0].cursor = 0;
  gMenuLock = 0;
  gActButton6 = 1;
  Pass();
  ClearInput();
  EXPECT_EQ(gSceneNo, SCENE_STAGE);
  EXPECT_EQ(state.sceneTicks, 1);
  // Pause again (once the camera is down) and quit: the game is abandoned.
  gCameraPan = 0.0;
  gActButton5 = 1;
  Pass();
  ClearInput();
  ASSERT_EQ(gSceneNo, SCENE_PAUSE);
  // Icon 3 of row 0 is the one PauseChoiceOf maps to PAUSE_QUIT.
  state.pauseRows[0].cursor = 3;
  gMenuLock = 0;
  gActButton6 = 1;
  Pass();
  ClearInput();
  EXPECT_EQ(gSceneNo, SCENE_TITLE);
  EXPECT_EQ(gContinueGame, 0);
  EXPECT_DOUBLE_EQ(gCameraPan, 0.0);
}

TEST_F(Scenes, PauseOpensOptionsAndMediaControlAndHeldStartShowsTheLegendAfter60Passes) {
  gSceneNo = SCENE_PAUSE;
  gPrevScene = SCENE_TITLE;
  // Row 2 is what PauseRowOf gives for a pause opened from the title with both flags 0.
  state.pauseRows[2].cursor = 1;
  gActButton6 = 1;
  Pass();
  ClearInput();
  EXPECT_EQ(gSceneNo, SCENE_OPTIONS);
  EXPECT_EQ(gOptionsReturnScene, SCENE_PAUSE);

  // The scene is set back by hand because Pass has no case for the options scene.
  gSceneNo = SCENE_PAUSE;
  state.sceneTicks = 0;
  gActButton5 = 1;
  gActLeft = 1;
  for (int i = 0; i < 60; ++i) {
    // Reset before each pass, so a button reported in any one of them is caught there. The loop
    // covers ticks 0 to 59; the pass after it starts at 60 and reports button 2 for the held left.
    state.pendingMediaButton = -1;
    Pass();
    ASSERT_EQ(state.pendingMediaButton, -1) << i;
  }
  Pass();
  EXPECT_EQ(state.pendingMediaButton, 2);
  // The media-control scene reads the directions at once; a double tap comes first.
  gSceneNo = SCENE_MEDIA_CONTROL;
  state.sceneTicks = 0;
  // Left is still set from the step above, where it gave 2, so getting 5 shows that the double tap
  // wins.
  gDoubleTapRight = 1;
  Pass();
  EXPECT_EQ(state.pendingMediaButton, 5);
  ClearInput();
  gMenuLock = 0;
  gActButton6 = 1;
  Pass();
  EXPECT_EQ(gSceneNo, SCENE_PAUSE);
}

}  // namespace
