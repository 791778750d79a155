// The play and overlay scenes: stage, results, ending credits, tutorial, pause
// and media control, with the short doll-message screens.
//
// The stage ends in one of four ways, tested in a fixed order each pass: the
// player knocked down, the exit gate, the final boss, the last event. Each
// darkens the screen first and waits for any asynchronous load before the
// results open, so no scene change happens on a half-drawn screen.
#include "frame/scenes.h"

#include "frame/action_input.h"
#include "frame/frame_loop.h"
#include "frame/frame_pacing.h"
#include "frame/image_table.h"
#include "frame/loading.h"
#include "frame/options_page.h"
#include "frame/records.h"
#include "frame/settings.h"
#include "frame/sound_effects.h"
#include "frame/text_images.h"
#include "frame/title_menu.h"
#include "kit/kit.h"
#include "player/player_health.h"
#include "quiz/quiz_state.h"
#include "world/camera_pan_shake.h"
#include "world/crowd.h"
#include "world/hud.h"

int gClearCount = 0;
int gScore = 0;
int gEndingCount = 0;
int gStageEndCount = 0;

namespace {

constexpr int kChargeLoopSound = 4;
constexpr int kChargeLoopFrom = 21;
constexpr int kApplauseSound = 74;
constexpr int kResultsLeaveDarkTicks = 15;
constexpr int kPauseLegendTicks = 60;
constexpr int kAchievementBossDefeat = 2, kAchievementFirstRoundBoss = 1, kAchievementFirstRoundNoPenalty = 0;

// Rows A-F of the pause: the choice behind each icon.
constexpr PauseChoice kPauseRowChoices[6][5] = {
    {PAUSE_RESUME, PAUSE_OPTIONS, PAUSE_MEDIA, PAUSE_QUIT, PAUSE_NONE},
    {PAUSE_RESUME, PAUSE_DROP_REVIEW, PAUSE_OPTIONS, PAUSE_MEDIA, PAUSE_QUIT},
    {PAUSE_RESUME, PAUSE_OPTIONS, PAUSE_MEDIA, PAUSE_NONE, PAUSE_NONE},
    {PAUSE_RESUME, PAUSE_DROP_REVIEW, PAUSE_OPTIONS, PAUSE_MEDIA, PAUSE_NONE},
    {PAUSE_RESUME, PAUSE_QUIT, PAUSE_NONE, PAUSE_NONE, PAUSE_NONE},
    {PAUSE_RESUME, PAUSE_NONE, PAUSE_NONE, PAUSE_NONE, PAUSE_NONE},
};

enum StageEnd { END_NONE, END_KNOCKDOWN, END_EXIT_GATE, END_BOSS, END_LAST_EVENT };

void EnterResults(MainState& state, int continueGame, bool fullReset) {
  state.sceneTicks = 0;
  gSceneNo = SCENE_RESULTS;
  // ResetStageOverlays(), ProcessActors(-1) and gExitCharge = 0 here once the
  // overlays, the actors and the player record exist.
  gContinueGame = continueGame;
  gCameraPan = 0.0;
  UpdateHud(-2);
  if (fullReset) {
    // UpdateScenery(-2, 1), UpdateScenery(-1, 1), UpdateScenery(-3, 1),
    // UpdateSky(-2), GetResultImage(-1), ControlCoinDispenser(-1),
    // gThrowStance = gThrowStanceTimer = 0 and UpdateWeather(-1) here once they exist.
  } else {
    // The exit gate keeps the building damage, the props and the weather:
    // UpdateScenery(-2, 1), UpdateSky(-2), GetResultImage(-1),
    // ControlCoinDispenser(-1), gThrowStance = gThrowStanceTimer = 0 here once they exist.
  }
}

// The screen darkens toward the results; true once it is dark and no load is pending.
bool DarkAndIdle() { return DrawScreenDimmer(10, -1) == 10 && gMediaBusy == 0; }

// The first end test that matches, in the fixed order.
StageEnd RunEndTests(MainState& state) {
  // The knock-down (gPlayerDownCount > 100: UpdateCameraPan(1) raises the
  // camera, the screen clears while it pans and darkens once it is at 2000,
  // then the results open with the continue off and the full reset) is tested
  // first here once the player record exists.
  UpdateCameraPan(0);
  // The exit gate (gExitCharge > 150: dark, then the results with the continue
  // on and the short reset) is tested next here once the player record exists.
  if (gEndingCount > kEndingCountEnd) {
    if (DarkAndIdle()) {
      EnterResults(state, 1, true);
      gAchievements[kAchievementBossDefeat] = 1;
      // The first-round flags (gRoundCount 0: flag 1, and flag 0 when
      // gScorePenaltyPct <= 0) are set here once the round director and the
      // loadout's penalty exist.
      (void)kAchievementFirstRoundBoss;
      (void)kAchievementFirstRoundNoPenalty;
    }
    return END_BOSS;
  }
  if (gStageEndCount > kStageEndCountEnd) {
    if (DarkAndIdle()) EnterResults(state, 1, true);
    return END_LAST_EVENT;
  }
  DrawScreenDimmer(0, -1);
  return END_NONE;
}

// Reads the media legend's directions while start is held: the first found wins.
void ChooseMediaButton(MainState& state) {
  if (gDrawThisFrame == 1) DrawGraph(0, 0, GetImage(19, 42), TRUE);
  if (gDoubleTapLeft) state.pendingMediaButton = 1;
  else if (gDoubleTapRight) state.pendingMediaButton = 5;
  else if (gActLeft) state.pendingMediaButton = 2;
  else if (gActRight) state.pendingMediaButton = 4;
  else if (gActDown) state.pendingMediaButton = 0;
  else if (gActUp) state.pendingMediaButton = 6;
  else if (gActButton6) state.pendingMediaButton = 3;
}

void DropReviewQuestion() {
  // RemoveFromBrushUpList and CancelQuizQuestion take the question off the
  // review list and cancel it here once the quiz's review routines exist.
}

void QuitStageToTitle(MainState& state) {
  gSceneNo = SCENE_TITLE;
  state.sceneTicks = 0;
  // ProcessActors(-1), gExitCharge = 0 and the player's x = 0 here once the
  // actors and the player record exist.
  DrawScreenDimmer(10, 10);
  // UpdateLapCounter(-1) here once the lap counter exists.
  UpdateHud(-1);
  // ResetStageOverlays() here once the overlays exist.
  gCameraPan = 0.0;
  ResetStage();
  // UpdateSky(-2) here once the sky exists.
}

}  // namespace

int PauseRowOf(int prevScene, int reviewQuestion, int simpleMode) {
  if (simpleMode > 0) return prevScene != 0 ? 4 : 5;
  if (prevScene != 0) return reviewQuestion ? 1 : 0;
  return reviewQuestion ? 3 : 2;
}

PauseChoice PauseChoiceOf(int row, int index) {
  if (row < 0 || row > 5 || index < 0 || index > 4) return PAUSE_NONE;
  return kPauseRowChoices[row][index];
}

void RunStageScene(MainState& state) {
  PlayCrowdReaction(0);
  UpdatePlayerRegen(gPlayer);
  if (gInputLock == 0) {
    // gThrowReady = UpdateQuiz(gQuiz) here once the quiz tick exists: 1 while
    // the question was answered right, which lets the player throw.
  }
  // While gExitCharge > 21 the charging loop (ControlSoundEffect(4, 0, 1.0, 10))
  // is kept alive here once the player record exists.
  (void)kChargeLoopSound;
  (void)kChargeLoopFrom;
  RunEndTests(state);

  if (gCameraPan == 0.0 && gSceneNo == SCENE_STAGE) {
    const int review = gQuiz.isReviewQuestion ? 1 : 0;
    if (UpdatePopButton(state.pauseButton, review) || gActButton5) {
      gPrevScene = SCENE_STAGE;
      state.sceneTicks = 0;
      gSceneNo = SCENE_PAUSE;
      // The throw stance (gThrowStance, gThrowStanceTimer) is cleared here once the player's throw exists.
    }
  }
  if (gQuiz.isReviewQuestion && UpdatePopButton(state.reviewDropButton, 0)) DropReviewQuestion();
}

void RunResultsScene(MainState& state) {
  UpdateCameraPan(0);
  if (gContinueGame == 1) ControlSoundEffect(kApplauseSound, 0, 1.0, 1);
  if (state.leaveCounter > 0) state.leaveCounter += 1;
  // A second decide while leaving does not restart the darkening.
  if (state.leaveCounter == 0 && gResultFrame > kResultsLeaveFrame && IsDecidePressed()) state.leaveCounter = 1;
  if (state.leaveCounter == 0) {
    // gBgmTrack = 3 (the results music) here once the music bank exists.
    DrawScreenDimmer(0, -1);
    return;
  }
  // gBgmTrack = -1 here once the music bank exists.
  if (DrawScreenDimmer(10, -1) == 10 && state.leaveCounter > kResultsLeaveDarkTicks) {
    // GetResultImage(-2) frees the results pictures here once they exist.
    state.sceneTicks = 0;
    state.leaveCounter = 0;
    gCameraPan = 0.0;
    // UpdateLapCounter(-1) here once the lap counter exists.
    UpdateHud(-1);
    if (gContinueGame == 0) UpdateHud(-3);
    gSceneNo = gEndingCount > 0 ? SCENE_ENDING : SCENE_TITLE;
  }
}

void RunPauseScene(MainState& state) {
  DrawScreenDimmer(0, -1);
  UpdateCameraPan(2);
  // gBgmTrack = -1 here once the music bank exists.
  gThrowReady = 0;
  const int review = gQuiz.isReviewQuestion ? 1 : 0;
  const int row = PauseRowOf(gPrevScene, review, gSysSimpleMode);
  if (gSysSimpleMode <= 0 && gActButton5 && state.sceneTicks >= kPauseLegendTicks) {
    ChooseMediaButton(state);
  } else {
    switch (PauseChoiceOf(row, UpdateIconButtonRow(state.pauseRows[row]))) {
      case PAUSE_RESUME:
        gSceneNo = gPrevScene;
        state.sceneTicks = 0;
        DrawScreenDimmer(10, 10);
        break;
      case PAUSE_DROP_REVIEW: DropReviewQuestion(); break;
      case PAUSE_OPTIONS:
        gOptionsReturnScene = SCENE_PAUSE;
        state.sceneTicks = 0;
        gSceneNo = SCENE_OPTIONS;
        break;
      case PAUSE_MEDIA:
        state.sceneTicks = 0;
        gSceneNo = SCENE_MEDIA_CONTROL;
        break;
      case PAUSE_QUIT:
        if (gPrevScene != 0) QuitStageToTitle(state);
        break;
      case PAUSE_NONE: break;
    }
  }
  if (gInputLock == 0) {
    // UpdateQuiz(gQuiz) runs here, its result discarded, once the quiz tick exists.
  }
}

void RunMediaControlScene(MainState& state) {
  DrawScreenDimmer(0, -1);
  if (!gActButton5) {
    if (IsDecidePressed()) {
      state.sceneTicks = 0;
      gSceneNo = SCENE_PAUSE;
    }
  } else {
    ChooseMediaButton(state);
  }
}
