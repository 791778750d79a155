// The tutorial: a guided lesson of 49 steps on the practice street. Each step
// shows its text panel, watches the player and the game values for the move
// it teaches, spawns practice actors where it needs them, and rings a bell
// when it is done. Pages that only explain are turned by a kick; a second
// routine shows which action inputs are held.
//
// A step counts the ticks in which the player does what it teaches; the wait
// counter restarts on each counted action, so "waiting" (more than 35 ticks)
// keeps one long press from passing several steps in a row. The kick latch
// fires exactly once per kick, on its sixth tick, so one kick turns one page.
// The kick that turns a page is the low sliding kick (the kick button and
// Down together, Down within the kick's wind-up), as the cards say; the
// straight and rising kicks and the kick button's other moves turn nothing.
#include "world/tutorial.h"

#include <cmath>
#include <cstdlib>

#include "actors/actor_damage.h"
#include "actors/actor_manager.h"
#include "core/action_input.h"
#include "core/actor_kinds.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "core/localized_images.h"
#include "core/sound_effects.h"
#include "core/score_state.h"
#include "kit/kit.h"
#include "player/kick_combo.h"
#include "player/player_object.h"
#include "player/player_update.h"
#include "quiz/quiz_state.h"
#include "quiz/quiz_tick.h"
#include "world/hud.h"
#include "world/hud_counters.h"
#include "world/thrown_props.h"

int gTutorialStep = 0;
int gTutorialStepTicks = 0;
int gTutorialWaitTicks = 0;
int gTutorialCountA = 0, gTutorialCountB = 0, gTutorialCountC = 0;
int gTutorialTextId = -1;
int gTutorialKickLatch = 2;
double gTutorialPanelScale = 1.0;
int gTutorialHintTick = 0, gTutorialHintBob = 0;
double gTutorialHintSquash = 1.0;

namespace {

constexpr int kTickCap = 10000;
constexpr int kWaitingAfter = 35;     // a counted action or a page needs this many quiet ticks
constexpr int kFirstTicks = 30;       // every step runs this long before it can pass or be left
constexpr int kLongSteps = 300;
constexpr int kPageSound = 119;
constexpr int kStepSound = 101;
constexpr int kLatchRest = 2;
constexpr int kLatchKicked = -5;
constexpr int kLatchFires = 1;
constexpr double kAimBeyond = 0.5;
constexpr int kAnswerChargeFull = 5600;
constexpr int kFarOut = 900;
constexpr int kNearHand = 299;
constexpr int kRecallFull = 10;
constexpr int kCoinsNeeded = 10;
constexpr int kComboWindow = 45;
constexpr int kComboHold = 20;
constexpr int kComboCount = 30;

// The panel and the kick icon beside it.
constexpr int kPanelX = 1520, kPanelY = 680;
constexpr float kPanelAnchorX = 200, kPanelAnchorY = 125;
constexpr int kPanelReach = 100;  // a click strictly nearer the panel centre than this turns page 1
constexpr int kHintDx = 182, kHintDy = 125;
constexpr float kHintAnchorX = 30, kHintAnchorY = 48;
constexpr int kHintFromTick = 10;
constexpr int kHintCycle = 42;
constexpr double kHintSquash[7] = {0.98, 0.96, 0.94, 0.92, 0.94, 0.96, 0.98};  // ticks 33..39

// The pages that only explain and are turned by a kick.
constexpr bool kTextPage[kTutorialSteps] = {
    false, false, true,  true,  false, false, false, false, false, false,  // 0-9
    true,  false, true,  true,  false, true,  true,  false, true,  false,  // 10-19
    false, false, false, false, true,  false, false, false, true,  true,   // 20-29
    true,  true,  false, false, true,  false, false, true,  true,  true,   // 30-39
    true,  true,  true,  true,  true,  false, false, true,  false,         // 40-48
};

// The player is in the low sliding kick, the kick that turns a page.
bool LowKickStrikes() { return gPlayer.subState == KICK_LOW; }

bool Waiting() { return gTutorialWaitTicks > kWaitingAfter; }
bool After(int n) { return gTutorialStepTicks > n; }
bool InState(PlayerState state) { return gPlayer.state == state; }
bool PowerShortcut() { return After(kFirstTicks) && gPowerMode >= 1; }

void Count() { gTutorialCountA += 1; }
void CountAndRestartWait() {
  gTutorialCountA += 1;
  gTutorialWaitTicks = 0;
}

void ClearStepCounters() {
  gTutorialStepTicks = 0;
  gTutorialWaitTicks = 0;
  gTutorialCountA = gTutorialCountB = gTutorialCountC = 0;
}

// Toward 100: ten at a time from far, one at a time from near.
void PullPowerGauge() {
  if (gPowerGauge < 89) gPowerGauge += 10;
  else if (gPowerGauge > 111) gPowerGauge -= 10;
  else if (gPowerGauge > 100) gPowerGauge -= 1;
  else if (gPowerGauge < 100) gPowerGauge += 1;
}

bool ClickOnPanel() {
  return gMouseDown == 1 && std::abs(gMouseX - kPanelX) < kPanelReach && std::abs(gMouseY - kPanelY) < kPanelReach;
}

// The ground flip, then the forward air dash with the kick button held long.
bool ComboStep() {
  if (InState(PLAYER_GROUND_FLIP) && gPlayer.actionPhase == 3) {
    gTutorialCountA = 1;
    gTutorialWaitTicks = 0;
  } else if (gTutorialWaitTicks >= kComboWindow) {
    gTutorialCountA = 0;
  }
  if (gTutorialCountA == 1 && InState(PLAYER_AIR_DASH_FORWARD) && gButton7HeldFrames > kComboHold) gTutorialCountB = 1;
  if (gButton7HeldFrames <= kComboHold) {
    gTutorialCountB = 0;
    gTutorialCountC = 0;
  } else if (gTutorialCountB == 1) {
    gTutorialCountC += 1;
  }
  return gTutorialCountC >= kComboCount;
}

// The test of the current step; true when it passes this tick.
bool StepPasses(int step) {
  if (IsTutorialTextPage(step)) {
    // Extras of some pages, every tick of them.
    if (step == 18) PullPowerGauge();
    if (step == 40) UpdateStageGauge(STAGE_GAUGE_FILL, 0, 0, 1);
    return gTutorialKickLatch == kLatchFires && Waiting();
  }
  switch (step) {
    case 0: return After(kFirstTicks);
    case 1: return After(kFirstTicks) && (gActButton5 || ClickOnPanel());
    case 4: return InState(PLAYER_DASH_KICK);
    case 5:
      if (InState(PLAYER_USE_ITEM) && gPlayer.onGround && gDoubleTapButton6 > 0 && (gActUp || gActDown)) Count();
      return (After(kLongSteps) && gTutorialCountA >= 70) || PowerShortcut();
    case 6:
      if (InState(PLAYER_USE_ITEM) && !gPlayer.onGround && gDoubleTapButton6 > 0 &&
          std::fabs(gPlayer.aimAngle) > kAimBeyond)
        Count();
      if (InState(PLAYER_AIR_DASH_FORWARD) && gTutorialWaitTicks > 40) {
        gTutorialCountB += 1;
        gTutorialWaitTicks = 0;
      }
      if (InState(PLAYER_AIR_DASH_BACK) && gTutorialWaitTicks > 40) {
        gTutorialCountC += 1;
        gTutorialWaitTicks = 0;
      }
      return (After(kLongSteps) && gTutorialCountA >= 70 && gTutorialCountB + gTutorialCountC >= 1) ||
             PowerShortcut();
    case 7:
      if (InState(PLAYER_USE_ITEM) && !gPlayer.onGround && gDoubleTapButton6 > 0 &&
          (gDoubleTapRight > 0 || gDoubleTapLeft > 0))
        Count();
      return (After(kLongSteps) && gTutorialCountA >= 90) || PowerShortcut();
    case 8:
      // The charge stays empty: the answer here is an ordinary one.
      gAnswerCharge = 0;
      if (gThrowReady > 0 && Waiting()) CountAndRestartWait();
      return After(800) || gTutorialCountA >= 1;
    case 9:
      if (gThrowReady > 0 && Waiting() && gAnswerCharge > kAnswerChargeFull) CountAndRestartWait();
      return After(kLongSteps) && gTutorialCountA >= 1;
    case 11:
      if (gQuiz.quizState == QUIZ_ANSWERED && (gNumberEntryState == 0 || gAnswerDigit == -1)) CountAndRestartWait();
      return gTutorialCountA >= 60;
    case 14:
      if (gTutorialWaitTicks > 10) {
        ProcessActors(ACTORS_SPAWN_ACTOR, ACTOR_BITER, 0, 0, 0, 0, 0, 0, -2);
        gTutorialWaitTicks = 0;
      }
      // No second practice actor while one is still about.
      if (gLiveEnemyCount > 0 || gPickupDrawnCount > 0) gTutorialWaitTicks = 0;
      return gPlayer.swellPhase > 0;
    case 17:
      // The afterburner rides on the forward air dash with the kick button held.
      if (InState(PLAYER_AIR_DASH_FORWARD) && gButton7HeldFrames > 20) Count();
      return After(kLongSteps) && gTutorialCountA >= 90;
    case 19:
      PullPowerGauge();
      return InState(PLAYER_POWER_WIND_UP);
    case 20: return InState(PLAYER_CROUCH) && Waiting();
    case 21: return InState(PLAYER_SLIDE) && Waiting();
    case 22: return InState(PLAYER_PRONE_MOVE) && Waiting();
    case 23: return gPlayerGroundFrames >= 30;
    case 25:
      return (InState(PLAYER_CROUCH) || InState(PLAYER_SLIDE) || InState(PLAYER_PRONE_MOVE)) &&
             gPlayer.actionPhase >= 1 && Waiting();
    case 26: return gLowMoveCounter == 20 && Waiting();
    case 27:
    case 35: return std::abs(gHeldItemRelX) > kFarOut && Waiting();
    case 32:
      if (gTutorialWaitTicks > 30) {
        ProcessActors(ACTORS_SPAWN_ACTOR, ACTOR_COIN_10, gPlayerX + 300, gPlayerY - 500, 0, 0, 0, 0, -2);
        gTutorialWaitTicks = 0;
      }
      if (gPickupDrawnCount > 0) gTutorialWaitTicks = 0;
      if (gPlayer.swellPhase > 0) Count();
      return gTutorialCountA >= 1 && gCarriedCoins >= kCoinsNeeded && After(60);
    case 33: return gCarriedCoins < kCoinsNeeded && After(60);
    case 36: return gRecallLevel == kRecallFull && std::abs(gHeldItemRelX) <= kNearHand;
    case 45: return ComboStep();
    case 46:
      if (InState(PLAYER_LYING)) Count();
      return gTutorialCountA > 90;
    case 48: return After(180);
    default: return false;
  }
}

// What a step does as it passes, besides moving on.
void FinishStep(int step) {
  if (step == 7 || step == 10) CancelQuizQuestion(gQuiz);
  if (step == 40) UpdateStageGauge(STAGE_GAUGE_HIDE, 0, 0, 1);
  if (step == 45 && gFirstRunStep == 1) gFirstRunStep = 2;
  if (step != 48) ControlSoundEffect(IsTutorialTextPage(step) || step == 1 ? kPageSound : kStepSound, 0, 1.0, 0);
  gTutorialStep = step >= kTutorialSteps - 1 ? 1 : step + 1;
  ClearStepCounters();
}

double PanelScaleAt(int t) {
  if (t <= 12) return t * 0.1;
  if (t == 13) return 1.1;
  if (t == 14) return 1.0;
  if (t == 15) return 0.95;
  return 1.0;
}

void StepHintAnimation() {
  gTutorialHintTick += 1;
  if (gTutorialHintTick >= kHintCycle) gTutorialHintTick = 0;
  const int t = gTutorialHintTick;
  if (t <= 20) gTutorialHintBob = -t;
  else if (t <= 29) gTutorialHintBob = 2 * t - 60;
  else gTutorialHintBob = 0;
  gTutorialHintSquash = t >= 33 && t <= 39 ? kHintSquash[t - 33] : 1.0;
}

}  // namespace

bool IsTutorialTextPage(int step) { return step >= 0 && step < kTutorialSteps && kTextPage[step]; }

int UpdateTutorial(int command) {
  if (command == -1) {
    gTutorialStep = 0;
    ClearStepCounters();
    gTutorialTextId = -1;
    gTutorialKickLatch = kLatchRest;
    return 0;
  }

  gTutorialPanelScale = PanelScaleAt(gTutorialStepTicks);

  if (LowKickStrikes() && gTutorialKickLatch == kLatchRest) gTutorialKickLatch = kLatchKicked;
  else if (gTutorialKickLatch < kLatchRest) gTutorialKickLatch += 1;

  const int step = gTutorialStep;
  gTutorialTextId = step >= 1 && step < kTutorialSteps ? step : -1;
  if (step >= 0 && step < kTutorialSteps) {
    if (StepPasses(step)) FinishStep(step);
  } else {
    // A step out of the lesson's range starts it again.
    gTutorialStep = 0;
    ClearStepCounters();
  }

  const float panelX = float(gCamOfsX + kPanelX), panelY = float(gCamOfsY + kPanelY);
  if (gDrawThisFrame == 1 && gTutorialTextId >= 0) {
    DrawRotaGraph2F(panelX, panelY, kPanelAnchorX, kPanelAnchorY, gTutorialPanelScale, 0.0,
                    GetTutorialTextImage(gTutorialTextId), TRUE);
  }
  const bool page = IsTutorialTextPage(gTutorialStep);
  if (page && gTutorialStepTicks > kHintFromTick && gDrawThisFrame == 1) {
    DrawRotaGraph3F(panelX + kHintDx, panelY + kHintDy + 0.3f * float(gTutorialHintBob), kHintAnchorX, kHintAnchorY,
                    1.0 / gTutorialHintSquash, gTutorialHintSquash, 0.0, GetSingleImage(IMAGE_TUTORIAL_KICK_HINT),
                    TRUE);
  }

  if (gTutorialStepTicks < kTickCap) gTutorialStepTicks += 1;
  if (gTutorialWaitTicks < kTickCap) gTutorialWaitTicks += 1;
  if (page) StepHintAnimation();

  return gTutorialStep >= 2 && gTutorialStepTicks > kFirstTicks ? 1 : 0;
}

void DrawTutorialInputDisplay() {
  if (gDrawThisFrame != 1) return;
  struct Icon {
    int image, doubleImage;
    const int* doubleTap;
    int x, y, ax, ay;
    const int* held;
  };
  const Icon icons[] = {
      {0, 10, &gDoubleTapUp, 300, 630, 30, 60, &gActUp},
      {1, 11, &gDoubleTapDown, 300, 730, 30, 0, &gActDown},
      {2, 12, &gDoubleTapLeft, 250, 680, 60, 30, &gActLeft},
      {3, 13, &gDoubleTapRight, 350, 680, 0, 30, &gActRight},
      {4, 4, nullptr, 450, 585, 30, 30, &gActButton1},
      {5, 5, nullptr, 450, 650, 30, 30, &gActButton2},
      {6, 6, nullptr, 450, 715, 30, 30, &gActButton3},
      {7, 7, nullptr, 450, 780, 30, 30, &gActButton4},
      {8, 14, &gDoubleTapButton6, 550, 620, 30, 30, &gActButton6},
      {9, 15, &gDoubleTapButton7, 550, 750, 30, 30, &gActButton7},
  };
  for (const Icon& icon : icons) {
    const int index = icon.doubleTap && *icon.doubleTap ? icon.doubleImage : icon.image;
    const double scale = 0.5 + 0.5 * (*icon.held ? 1 : 0);
    DrawRotaGraph2(gCamOfsX + icon.x, gCamOfsY + icon.y, icon.ax, icon.ay, scale, 0.0, GetImage(71, index), TRUE);
  }
}
