// The play and overlay scenes: stage, results, ending credits, tutorial, pause
// and media control, with the short doll-message screens.
//
// The stage ends in one of four ways, tested in a fixed order each pass: the
// player knocked down, the exit gate, the final boss, the last event. Each
// darkens the screen first and waits for any asynchronous load before the
// results open, so no scene change happens on a half-drawn screen.
#include "frame/scenes.h"

#include "actors/actor_damage.h"
#include "actors/actor_manager.h"
#include "actors/round_director.h"
#include "core/action_input.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "frame/loading.h"
#include "core/localized_images.h"
#include "frame/options_page.h"
#include "frame/outfit_grid.h"
#include "frame/overlays.h"
#include "world/media_overlay.h"
#include "frame/records.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "core/text_images.h"
#include "frame/title_menu.h"
#include "kit/kit.h"
#include "player/player_health.h"
#include "player/loadout.h"
#include "player/outfit_composition.h"
#include "player/outfit_presets.h"
#include "player/player_drawing.h"
#include "player/player_motion.h"
#include "player/player_object.h"
#include "player/player_voice.h"
#include "player/player_update.h"
#include "quiz/quiz_picker.h"
#include "quiz/quiz_state.h"
#include "quiz/quiz_tick.h"
#include "world/dolls.h"
#include "world/camera_pan_shake.h"
#include "world/crowd.h"
#include "world/hud.h"
#include "world/scenery.h"
#include "world/stage_music.h"
#include "world/weather.h"
#include "world/stage_popups.h"
#include "world/hud_counters.h"
#include "world/tutorial.h"


namespace {

constexpr int kChargeLoopSound = 4;
constexpr int kChargeLoopFrom = 21;
constexpr int kApplauseSound = 74;
constexpr int kResultsMusic = 3;
constexpr int kOutfitOpenSound = 36;
constexpr double kTitleHiddenScroll = 650.0;  // the title still shows behind a panel sliding in
constexpr double kPanelInScroll = 1000.0;     // the panel has slid all the way in
constexpr int kBackLabelGap = 34;             // from the leaving arrow's centre to its back label
constexpr int kEndingMinTicks = 30;     // the credits cannot be left before this
constexpr int kEndingDarkTicks = 60;    // the screen stays dark this long first
constexpr int kEndingChimeTick = 130;
constexpr int kEndingChimeSound = 104;
constexpr int kEndingLeaveTicks = 150;
constexpr int kKnockDownEnd = 100;   // ticks down before the stage ends
constexpr int kKnockDownPan = 2000;  // the camera's height before the screen darkens
constexpr int kExitGateEnd = 150;    // the gate's charge that leaves the stage
constexpr int kResultsLeaveDarkTicks = 15;
constexpr int kPauseLegendTicks = 60;
constexpr int kTutorialReturnAfter = 30;  // the return button answers only after this
constexpr int kTutorialGuideFrom = 50;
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
  ResetStageOverlays();
  ProcessActors(ACTORS_RESET);
  ClearExitCharge();
  gContinueGame = continueGame;
  RestCameraOnStreet();
  UpdateHud(HUD_REANCHOR_SWAY);
  UpdateScenery(SCENERY_REALIGN_RINGS, 1);
  if (fullReset) {
    UpdateScenery(SCENERY_PLACE_PROPS, 1);
    UpdateScenery(SCENERY_REPAIR_BUILDINGS, 1);
  }
  // The exit gate keeps the building damage, the props and the weather.
  UpdateSky(SKY_RESET);
  GetResultImage(RESULT_IMAGES_LOAD);
  ControlCoinDispenser(COIN_DISPENSER_EMPTY);
  ClearThrowStance();
  if (fullReset) UpdateWeather(WEATHER_RESET);
}

// The screen darkens toward the results; true once it is dark and no load is pending.
bool DarkAndIdle() { return DrawScreenDimmer(10, -1) == 10 && gMediaBusy == 0; }

// The first end test that matches, in the fixed order.
StageEnd RunEndTests(MainState& state) {
  // Knocked down: the camera rises to the sky first, then the screen darkens.
  if (gPlayerDownCount > kKnockDownEnd) {
    UpdateCameraPan(CAMERA_PAN_RAISE_SLOW);
    if (gCameraPan < kKnockDownPan) {
      DrawScreenDimmer(0, -1);
    } else if (DarkAndIdle()) {
      EnterResults(state, 0, true);
    }
    return END_KNOCKDOWN;
  }
  UpdateCameraPan(CAMERA_PAN_LOWER);
  // Down held at the exit gate.
  if (gExitCharge > kExitGateEnd) {
    if (DarkAndIdle()) EnterResults(state, 1, false);
    return END_EXIT_GATE;
  }
  if (gEndingCount > kEndingCountEnd) {
    if (DarkAndIdle()) {
      EnterResults(state, 1, true);
      gAchievements[kAchievementBossDefeat] = 1;
      // The final boss beaten without a continue.
      if (gRoundCount == 0) {
        gAchievements[kAchievementFirstRoundBoss] = 1;
        if (gScorePenaltyPct <= 0) gAchievements[kAchievementFirstRoundNoPenalty] = 1;
      }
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
  if (gDrawThisFrame == 1) DrawGraph(0, 0, GetSingleImage(IMAGE_MEDIA_LEGEND), TRUE);
  if (gDoubleTapLeft) state.pendingMediaButton = 1;
  else if (gDoubleTapRight) state.pendingMediaButton = 5;
  else if (gActLeft) state.pendingMediaButton = 2;
  else if (gActRight) state.pendingMediaButton = 4;
  else if (gActDown) state.pendingMediaButton = 0;
  else if (gActUp) state.pendingMediaButton = 6;
  else if (gActButton6) state.pendingMediaButton = 3;
}

void DropReviewQuestion() {
  RemoveFromBrushUpList(gQuiz);
  CancelQuizQuestion(gQuiz);
}

// Leaving the tutorial for the title: the practice street is cleared and the
// next start is a new game.
void LeaveTutorial(MainState& state) {
  UpdateMenuInputRepeat(MENU_LOCK_SHORT);
  ResetStageOverlays();
  ProcessActors(ACTORS_RESET);
  ClearExitCharge();
  RestCameraOnStreet();
  state.sceneTicks = 0;
  gSceneNo = SCENE_TITLE;
  ClearThrowStance();
  UpdateScenery(SCENERY_REALIGN_TUTORIAL_GROUND, 1);
  UpdateSky(SKY_RESET);
  UpdateHud(HUD_CLEAR_STAGE_CLOCK);
  gScore = 0;
  ResetCarriedCoins();
  ResetDollsKnockedOver();
  UpdateAnswerStatistics(gQuiz, 0, 0, 1);
  gInputLock = 1;
  StartRound(state.director);
  UpdateHud(HUD_RESET_STAGE);
  UpdateLapCounter(LAP_COUNTER_RESET);
  PlayCrowdReaction(CROWD_RESET);
  ResetPlayerGauges();
  ResetCheerCount();
  ResetSchedulePosition();
  ResetStage();
  GetTutorialTextImage(TUTORIAL_PANELS_FREE);
}

void QuitStageToTitle(MainState& state) {
  gSceneNo = SCENE_TITLE;
  state.sceneTicks = 0;
  ProcessActors(ACTORS_RESET);
  ClearExitCharge();
  gPlayer.posX = 0;
  DrawScreenDimmer(10, 10);
  UpdateLapCounter(LAP_COUNTER_RESET);
  UpdateHud(HUD_RESET_STAGE);
  ResetStageOverlays();
  RestCameraOnStreet();
  ResetStage();
  UpdateSky(SKY_RESET);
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
  PlayCrowdReaction(CROWD_TICK);
  UpdatePlayerRegen(gPlayer);
  // A right answer lets the player throw.
  if (gInputLock == 0) gThrowReady = UpdateQuiz(gQuiz);
  if (gExitCharge > kChargeLoopFrom) ControlSoundEffect(kChargeLoopSound, 0, 1.0, 10);
  RunEndTests(state);

  if (gCameraPan == 0.0 && gSceneNo == SCENE_STAGE) {
    const int review = gQuiz.isReviewQuestion ? 1 : 0;
    if (UpdatePopButton(state.pauseButton, review) || gActButton5) {
      gPrevScene = SCENE_STAGE;
      state.sceneTicks = 0;
      gSceneNo = SCENE_PAUSE;
      ClearThrowStance();
    }
  }
  if (gQuiz.isReviewQuestion && UpdatePopButton(state.reviewDropButton, 0)) DropReviewQuestion();
}

void RunTutorialScene(MainState& state) {
  UpdatePlayerRegen(gPlayer);
  if (gInputLock == 0) gThrowReady = UpdateQuiz(gQuiz);
  if (gExitCharge > kChargeLoopFrom) ControlSoundEffect(kChargeLoopSound, 0, 1.0, 10);
  UpdateCameraPan(CAMERA_PAN_LOWER);
  DrawTutorialInputDisplay();
  const int mayLeave = UpdateTutorial(TUTORIAL_TICK);
  const int returnClicked = UpdatePopButton(state.tutorialReturnButton, 0);
  if ((mayLeave == 1 && gActButton5) || (state.sceneTicks > kTutorialReturnAfter && returnClicked))
    state.tutorialQuitRequest = 1;
  if (state.sceneTicks >= kTutorialGuideFrom && gFirstRunStep == 1) UpdateArrowButtonEx(state.guideArrows[3]);

  if (gExitCharge > kExitGateEnd || gPlayerDownCount != 0 || state.tutorialQuitRequest == 1) {
    if (DrawScreenDimmer(10, -1) == 10) LeaveTutorial(state);
    return;
  }
  DrawScreenDimmer(0, -1);
  if (gQuiz.isReviewQuestion && UpdatePopButton(state.reviewDropButton, 0)) DropReviewQuestion();
}

void RunResultsScene(MainState& state) {
  UpdateCameraPan(CAMERA_PAN_LOWER);
  if (gContinueGame == 1) ControlSoundEffect(kApplauseSound, 0, 1.0, 1);
  if (state.leaveCounter > 0) state.leaveCounter += 1;
  // A second decide while leaving does not restart the darkening.
  if (state.leaveCounter == 0 && gResultFrame > kResultsLeaveFrame && IsDecidePressed()) state.leaveCounter = 1;
  if (state.leaveCounter == 0) {
    gBgmTrack = kResultsMusic;
    DrawScreenDimmer(0, -1);
    return;
  }
  gBgmTrack = -1;
  if (DrawScreenDimmer(10, -1) == 10 && state.leaveCounter > kResultsLeaveDarkTicks) {
    GetResultImage(RESULT_IMAGES_FREE);
    state.sceneTicks = 0;
    state.leaveCounter = 0;
    RestCameraOnStreet();
    UpdateLapCounter(LAP_COUNTER_RESET);
    UpdateHud(HUD_RESET_STAGE);
    if (gContinueGame == 0) UpdateHud(HUD_CLEAR_STAGE_CLOCK);
    gSceneNo = gEndingCount > 0 ? SCENE_ENDING : SCENE_TITLE;
  }
}

void RunOutfitScene(MainState& state) {
  DrawScreenDimmer(0, -1);
  if (state.sceneTicks == 1) ControlSoundEffect(kOutfitOpenSound, 0, 1.0, 0);
  // The title shows behind the panel while it slides in.
  if (gScrollY < kTitleHiddenScroll) {
    UpdateIconGridMenu(state.titleMenu, ICON_GRID_DRAW_ONLY);
    DrawLoadingScreen(0, 0);
    if (UpdateMediaOverlayLevel(MEDIA_OVERLAY_IS_FULL) == 0 && gDrawThisFrame == 1)
      DrawBox(0, 0, gScreenW, gScreenOffsetY, gColorBlack, TRUE);
  }
  DrawPlayerPreview(gPlayer, 1.0, 3);
  gBgmTrack = -1;
  const int r = UpdateOutfitGrid(state.outfitGrid);
  if (r == 11 || r == 12 || r == 13 || r == 17 || r == 18 || r == kOutfitGridLookChanged) RebuildPlayerPartImages(gPlayer);
  if (r == 19) ComputeLoadoutStats();
  const bool leaveClicked = gScrollY >= kPanelInScroll && UpdateArrowButton(state.pageArrows[2], 1) == 1;
  if (gScrollY >= kPanelInScroll) DrawBackLabel(state.pageArrows[2].posX + kBackLabelGap, state.pageArrows[2].posY);
  if (leaveClicked || r == kOutfitGridLeaveUp) {
    state.sceneTicks = 0;
    gSceneNo = SCENE_TITLE;
    UpdateMenuInputRepeat(MENU_LOCK_SCENE_CHANGE);
    // A preset being tried on is taken off again.
    if (state.outfitGrid.row == state.outfitGrid.rows) {
      ControlOutfitPresets(PRESET_RESTORE, 0);
      RebuildPlayerPartImages(gPlayer);
    }
  }
  ShowDollMessage(DOLL_MESSAGE_SHOW, 0, 0, 0);
}

void RunEndingScene(MainState& state) {
  if (state.sceneTicks <= 1) UpdateEndingCredits(ENDING_CREDITS_PREPARE);
  UpdateCameraPan(CAMERA_PAN_LOWER);
  const int r = UpdateEndingCredits(ENDING_CREDITS_TICK);
  if (r >= 1 && state.sceneTicks > kEndingMinTicks && state.leaveCounter == 0 && (IsDecidePressed() || r == 2)) {
    state.leaveCounter = 1;
    ShowDollMessage(DOLL_MESSAGE_SHOW, 60, 104, 0);
  }
  if (state.leaveCounter > 0) {
    state.leaveCounter += 1;
    if (state.leaveCounter == kEndingChimeTick) ControlSoundEffect(kEndingChimeSound, 0, 1.0, 0);
    if (DrawScreenDimmer(10, -1) == 10 && state.leaveCounter > kEndingLeaveTicks) {
      gSceneNo = SCENE_TITLE;
      state.sceneTicks = 0;
      state.leaveCounter = 0;
      UpdateHud(HUD_REANCHOR_SWAY);
      gClearCount += 1;
      gContinueGame = 0;
    }
  } else {
    // The credits come out of the dark, after the screen has settled dark for a moment.
    DrawScreenDimmer(state.sceneTicks < kEndingDarkTicks ? 10 : 0, -1);
  }
  ShowDollMessage(DOLL_MESSAGE_SHOW, 0, 0, 0);
}

void RunPauseScene(MainState& state) {
  DrawScreenDimmer(0, -1);
  UpdateCameraPan(CAMERA_PAN_RAISE_FAST);
  gBgmTrack = -1;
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
  // The quiz goes on during the pause, but grants no throw.
  if (gInputLock == 0) UpdateQuiz(gQuiz);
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
