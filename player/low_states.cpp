// The four low states, tick by tick. The slide and the prone move each run in
// two sub-phases (moving, then getting up) kept in actionVarA; the item focus
// keeps its step in actionPhase and its counter in gLowMoveCounter, which the
// player update zeroes outside these states.
#include "player/low_states.h"

#include <algorithm>
#include <cmath>

#include "frame/action_input.h"
#include "frame/sound_effects.h"
#include "player/player_motion.h"
#include "player/player_update.h"
#include "world/thrown_props.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kTurn = 2 * kPi;
constexpr int kHeldThrownImage = 9;  // the held item's picture as a loose thing
// These steps are compared after RunFocus has advanced actionPhase. FocusStart sets 1 and RunFocus
// makes it 2 in the same tick, so the item is put down on the following tick.
constexpr int kFocusPutDownStep = 3;
constexpr int kFocusCheckStep = 15;
constexpr int kFocusCounterStep = 16;
constexpr int kFocusEndStep = 70;

bool BothLegs(const PlayerObject& p) { return p.frontLegOn != 0 && p.backLegOn != 0; }
bool InHand(const PlayerObject& p) { return p.heldItemInHand == 1; }
bool Focusing(const PlayerObject& p) { return p.actionPhase > 0 || gLowMoveCounter > 0; }

// Takes off or adds a single turn, so that easing to a lying lean goes the short way: 4.7 becomes
// about -1.58 and is then close to -1.53, instead of unwinding a whole turn.
void WrapLean(PlayerObject& p) {
  if (p.bodyLean < -kPi) p.bodyLean += kTurn;
  else if (p.bodyLean > kPi) p.bodyLean -= kTurn;
}

// Values meant for the new state, such as leapFrames, actionVarC or a timer that starts late, are
// written after this call, because it clears the action counters.
void Enter(PlayerObject& p, int state) {
  ClearPlayerActionCounters(p);
  p.state = state;
}

// Eyes half shut, then shut, while the focus counter runs.
void FocusFace(PlayerObject& p) {
  if (gLowMoveCounter > 2) gPlayerFaceFrame = 5;
  else if (gLowMoveCounter > 0) gPlayerFaceFrame = 4;
  if (gLowMoveCounter > 0) p.blinkTimer = 0;
}

void FocusStart(PlayerObject& p) {
  if (InHand(p) && p.inButton7Double && p.actionPhase == 0 && p.actionTimer > 20) p.actionPhase = 1;
}

// Where each state puts the held item down, and its arm while the counter is 0.
struct FocusShape {
  double restUpper, restFore;  // front arm at counter 0, (0.2, 0.01)
  double dx, dy;               // put-down point from the hand (dx times the facing)
  double vx, vy;               // put-down velocity (vx times the facing)
};

// One tick of the focus. The step counts to 70, while the counter starts at 1 on step 16 and is
// then always 15 behind it, so the arm changes to its last pose on step 36, when the counter
// passes 20. Step and counter are reset together, because either one above 0 keeps Focusing true.
void RunFocus(PlayerObject& p, const FocusShape& s) {
  const int f = p.facing;
  p.actionPhase += 1;
  if (gLowMoveCounter > 20) {
    EaseJoint(p.frontUpperArmAngle, 0.03, 0, 0.001);
    EaseJoint(p.frontForearmAngle, 0.03, -0.4, 0.001);
  } else if (gLowMoveCounter >= 1) {
    EaseJoint(p.frontUpperArmAngle, 0.05, -0.9, 0.001);
    EaseJoint(p.frontForearmAngle, 0.05, -0.5, 0.001);
  } else {
    EaseJoint(p.frontUpperArmAngle, 0.2, s.restUpper, 0.01);
    EaseJoint(p.frontForearmAngle, 0.2, s.restFore, 0.01);
  }
  if (gLowMoveCounter > 0) gLowMoveCounter += 1;
  if (p.actionPhase == kFocusPutDownStep && InHand(p)) {
    // The selection is a global that is used as an index here, so it is clamped to the catalog
    // size first.
    const int item = std::clamp(gSelHeldItem, 0, kPartsPerCategory - 1);
    ControlThrownProps(PROP_HELD_ITEM, f, p.heldItemImage[item][kHeldThrownImage], p.handX + s.dx * f,
                       p.handY + s.dy, s.vx * f, s.vy, 0, kKeepKindMotion, 1.0);
    p.heldItemInHand = 0;
    ChangeTapState(TAP_FORGET_BUTTON7);
  }
  // Button 7 must still be down on step 15, or the focus is dropped before its counter starts. The
  // item was already put down on step 3 and does not come back to the hand here.
  if (p.actionPhase == kFocusCheckStep && !p.inButton7) {
    p.actionPhase = 0;
    gLowMoveCounter = 0;
  }
  if (p.actionPhase == kFocusCounterStep) gLowMoveCounter = 1;
  if (p.actionPhase >= kFocusEndStep) {
    p.actionPhase = 0;
    gLowMoveCounter = 0;
  }
}


bool LeapAllowed(const PlayerObject& p) {
  return InHand(p) && p.inButton6 && !p.inButton6Double && !p.inButton7 && !p.inLeft && !p.inRight && BothLegs(p);
}

// The mode and frame count tell the use-item state which leap it is in: the crouch starts mode 1
// with no frames, the slide mode 2 with 12.
void StartLeap(PlayerObject& p, int mode, int frames) {
  p.leapMode = mode;
  Enter(p, PLAYER_USE_ITEM);
  p.leapFrames = frames;
}

// Lying on the back, the lean is f times a quarter turn less a little:
// flat between 1.5 and 1.56.
bool LyingFlat(const PlayerObject& p) {
  // The lie-down state eases the lean to -1.53 times the facing, inside this window, so the test
  // turns true once the fall onto the back is nearly complete.
  if (p.facing == 1) return p.bodyLean > -1.56 && p.bodyLean < -1.5;
  return p.bodyLean > 1.5 && p.bodyLean < 1.56;
}

// Only one side is bounded. The slide leans forward (about 1.1 at facing 1) and has to wait until
// it has straightened to 0.2. The prone move leans back (about -0.57) and passes at once, so its
// get-up needs a timer as well.
bool LeanUp(const PlayerObject& p) { return p.facing == 1 ? p.bodyLean <= 0.2 : p.bodyLean >= -0.2; }

}  // namespace

// ---- Crouch ----

void UpdatePlayerCrouchState(PlayerObject& p) {
  const int f = p.facing;
  if (p.actionTimer <= 1) gLowMoveCounter = 0;
  if (p.actionTimer < 3) p.velY += 1.5;
  p.velX *= 0.95;

  p.squat += 2;
  // The fixed 2 a tick matters: easing alone would only creep towards 240, while standing up below
  // requires 240 to be reached. From 0 the first tick gives 2 + 238 * 0.25 = 61.5.
  p.squat = std::min(p.squat + (240 - p.squat) * 0.25, 240.0);

  FocusFace(p);
  EaseJoint(p.headAngle, 0.05, gLowMoveCounter > 0 ? -0.05 : -0.15, 0.001);
  EaseJoint(p.bodyLean, 0.12, 0.15 * f, 0.005);

  int legs = 0;
  legs += EaseJoint(p.frontThighAngle, 0.12, -1.45, 0.03);
  legs += EaseJoint(p.backThighAngle, 0.12, -0.9, 0.03);
  legs += EaseJoint(p.frontShinAngle, 0.12, 1.7, 0.04);
  legs += EaseJoint(p.backShinAngle, 0.12, 1.9, 0.04);

  // A running crouchCooldown counts as a wish to stand. Leaving the lying state sets it to 15, so
  // the figure can pass through the crouch and rise even with Down held.
  const bool wantsUp = !p.inDown || p.inUp || p.inLeft || p.inRight || p.crouchCooldown > 0;
  // One leg joint in place is enough, but the squat must be complete, so a short tap of Down still
  // plays the whole way down.
  if (legs >= 1 && p.squat >= 240 && wantsUp) {
    Enter(p, PLAYER_FREE);
    p.squat = 30;
    p.swayDir = -f;
    ChangeTapState(TAP_FORGET_BUTTON7);
    p.button7Lock = 15;
  }

  FocusStart(p);
  // FocusStart may just have set the step to 1, in which case the focus takes the front arm in
  // this same tick. Otherwise recall comes before the coin bank, and the bank before the resting
  // pose.
  if (!Focusing(p)) {
    if (gRecallLevel > 0) {
      EaseJoint(p.frontUpperArmAngle, 0.05, -0.8, 0.001);
      EaseJoint(p.frontForearmAngle, 0.05, -0.2, 0.001);
    } else if (gCoinBankCooldown > 11) {
      // The hand drops the coins into the bank.
      EaseJoint(p.frontUpperArmAngle, 0.12, 0.5, 0.001);
      EaseJoint(p.frontForearmAngle, 0.12, 0, 0.001);
      if (gCoinBankCooldown == 12) ControlSoundEffect(kSoundFrontFlip, 0, 1.0, 0);
    } else if (gCoinBankCooldown > 0) {
      EaseJoint(p.frontUpperArmAngle, 0.25, -0.5, 0.001);
      EaseJoint(p.frontForearmAngle, 0.09, -1.2, 0.001);
    } else {
      p.actionPhase = 0;
      EaseJoint(p.frontUpperArmAngle, 0.06, 0, 0.001);
      EaseJoint(p.frontForearmAngle, 0.06, -0.4, 0.001);
    }
  } else {
    RunFocus(p, {-0.8, -0.2, -20, 55, 0, 0});
  }

  if (p.armWavePhase == 1 || p.armWavePhase == 2) {
    EaseBackArmWave(p, -0.9, -1.7);
  } else if (gRecallLevel > 0) {
    EaseJoint(p.backUpperArmAngle, 0.05, -1.4, 0.001);
    EaseJoint(p.backForearmAngle, 0.05, -0.2, 0.001);
  } else if (gFocusLevel > 5) {
    EaseJoint(p.backUpperArmAngle, 0.06, -1.6, 0.001);
    EaseJoint(p.backForearmAngle, 0.06, -1.6, 0.001);
  } else {
    EaseJoint(p.backUpperArmAngle, 0.05, 0.2, 0.01);
    EaseJoint(p.backForearmAngle, 0.05, -0.5, 0.01);
  }

  // Reports an idle crouch: more than 20 ticks in, with the front arm present and no focus, arm
  // wave or recall using the figure. This function only sets the flag.
  if (p.actionTimer > 20 && gLowMoveCounter <= 0 && p.armWavePhase == 0 && gFocusLevel <= 0 && gRecallLevel <= 0 &&
      p.frontArmOn) {
    gCrouchAtBank = 1;
  }

  // Tested last, so a leap replaces a change to standing made earlier in the same tick. The lean
  // limit of 0.3 leaves room around the crouch's own 0.15.
  if (LeapAllowed(p) && std::fabs(p.bodyLean) < 0.3) StartLeap(p, 1, 0);
}

// ---- Slide ----

namespace {

void SlideGetUp(PlayerObject& p) {
  const int f = p.facing;
  p.squat = std::max(p.squat - 30, 0.0);
  if (p.actionTimer < 6) p.velX += 2.5 * f;
  // The state changes without Enter, so only the sub-phase and the timer are reset here. The squat
  // of -50 replaces the 0 it was eased to, and the joints are still eased once more below.
  if (LeanUp(p)) {
    p.actionVarA = 0;
    p.actionTimer = 0;
    p.squat = -50;
    p.swayDir = -f;
    p.state = PLAYER_FREE;
    p.inDownDouble = 0;
  }
  constexpr StandingLegs kLegs{{0.05, 0.1, 0.001}, {0.04, 0.2, 0.001}, {0.05, -0.7, 0.001}, {0.04, 0.5, 0.001}};
  EaseBackToStanding(p, kLegs, true);
}

}  // namespace

void UpdatePlayerSlideState(PlayerObject& p) {
  const int f = p.facing;
  p.leapLanding = 1;
  // Sub-phase 0 marks the first tick. The one-time push of 35 is damped in the same tick, so a
  // figure at rest starts at 31.5. Clearing eatTimer keeps a meal from before the slide from
  // deepening it.
  if (p.actionVarA == 0) {
    p.eatTimer = 0;
    p.actionPhase = 0;
    p.actionVarA = 1;
    p.actionTimer = 1;
    p.velX += 35 * f;
    p.velY += 19;
  }
  // Tested before the sub-phases, so a double Forward can also break into the getting-up part once
  // its timer is past 10.
  if (p.actionTimer > 10 && p.inForwardDouble) {
    Enter(p, PLAYER_SOMERSAULT);
    ChangeTapState(TAP_FORGET_DOWN);
    return;
  }
  if (p.actionVarA == 2) {
    SlideGetUp(p);
    return;
  }
  if (p.actionTimer > 15 && !p.inDownDouble) {
    p.actionVarA = 2;
    p.actionTimer = 0;
    ChangeTapState(TAP_FORGET_DOWN);
    return;
  }

  // Sliding; a meal just eaten sinks the body deeper.
  double e = 0;
  // An eatTimer that starts at 1 holds the deeper pose for 30 ticks. The squat then aims for 460 +
  // 96 = 556 instead of 460, and the lean for about 1.7 instead of 1.1.
  if (p.eatTimer > 0) {
    e = 0.6;
    p.eatTimer += 1;
    if (p.eatTimer > 30) p.eatTimer = 0;
  }
  p.squat += (460 + 160 * e - p.squat) * 0.25;
  // Tick 10 gives a second push and skips the damping; on the other ticks the speed loses a tenth.
  if (p.actionTimer == 10) p.velX += 7.5 * f;
  else p.velX *= 0.9;
  EaseJoint(p.bodyLean, 0.16, (1.0995574287249998 + e) * f, 0.01);

  FocusFace(p);
  if (gFocusLevel <= 5 && gLowMoveCounter <= 0) EaseJoint(p.headAngle, 0.08, -0.2 - 0.5 * e, 0.01);
  else EaseJoint(p.headAngle, 0.03, -0.05 - 0.5 * e, 0.001);
  FocusStart(p);
  if (!Focusing(p)) {
    if (gRecallLevel > 0) {
      EaseJoint(p.frontUpperArmAngle, 0.05, -1.8, 0.001);
      EaseJoint(p.frontForearmAngle, 0.05, -0.2, 0.001);
    } else if (!InHand(p)) {
      EaseJoint(p.frontUpperArmAngle, 0.12, -1.4, 0.001);
      EaseJoint(p.frontForearmAngle, 0.12, 0.1, 0.001);
    } else {
      EaseJoint(p.frontUpperArmAngle, 0.07, 0.2, 0.03);
      EaseJoint(p.frontForearmAngle, 0.1, -1.7, 0.03);
    }
  } else {
    // The slide tosses the item forward and up, the prone move backward and up, while the crouch
    // sets it down below the hand with no speed.
    RunFocus(p, {-1.3, -1.3, 10, 0, 10, -30});
  }

  EaseJoint(p.backUpperArmAngle, 0.07, -1.0, 0.03);
  EaseJoint(p.backForearmAngle, 0.1, -0.3, 0.03);
  EaseJoint(p.frontThighAngle, 0.16, -1.5 - e, 0.001);
  EaseJoint(p.frontShinAngle, 0.16, 1.98 - 0.5 * e, 0.03);
  EaseJoint(p.backThighAngle, 0.16, -0.35 - e, 0.001);
  EaseJoint(p.backShinAngle, 0.16, 0.78 - 0.5 * e, 0.02);
  if (LeapAllowed(p)) StartLeap(p, 2, 12);
}

// ---- Prone move ----

namespace {

void ProneGetUp(PlayerObject& p) {
  const int f = p.facing;
  if (p.actionTimer < 10) p.stateStarted = 1;
  p.squat = std::max(p.squat - 40, 0.0);
  if (p.actionTimer <= 5) p.velX -= 1.5 * f;
  // The lean test already holds when getting up starts, so it is the timer that keeps the figure
  // down for these 25 ticks.
  if (p.actionTimer > 25 && LeanUp(p)) {
    p.actionVarA = 0;
    p.actionTimer = 0;
    p.inDownDouble = 0;
    p.state = PLAYER_FREE;
    p.squat = -40;
    ChangeTapState(TAP_FORGET_DOWN);
    p.swayDir = f;
  }
  constexpr StandingLegs kLegs{{0.05, -0.2, 0.01}, {0.05, 0.7, 0.01}, {0.1, -0.3, 0.001}, {0.1, 1.0, 0.001}};
  EaseBackToStanding(p, kLegs, p.armWavePhase == 0);
}

void ProneMoving(PlayerObject& p) {
  const int f = p.facing;
  p.stateStarted = 1;
  p.squat += (550 - p.squat) * 0.25;
  // The pushes go backward, at the start and again on tick 10, and damping begins only after that.
  // A move entered from lying down starts with the timer at 11, so it gets neither push and just
  // slows from the speed it was given.
  if (p.actionTimer <= 2) p.velX -= 5.5 * f;
  else if (p.actionTimer == 10) p.velX -= 8.0 * f;
  else if (p.actionTimer > 10) p.velX *= 0.9;
  EaseJoint(p.bodyLean, 0.18, -0.5654866776299999 * f, 0.001);

  FocusFace(p);
  if (gFocusLevel <= 5 && gLowMoveCounter <= 0) EaseJoint(p.headAngle, 0.1, 0.2, 0.001);
  else EaseJoint(p.headAngle, 0.03, 0.3, 0.001);
  FocusStart(p);
  if (!Focusing(p)) {
    if (gRecallLevel > 0) {
      EaseJoint(p.frontUpperArmAngle, 0.05, -1.1, 0.001);
      EaseJoint(p.frontForearmAngle, 0.05, -0.1, 0.001);
    } else if (InHand(p)) {
      EaseJoint(p.frontUpperArmAngle, 0.18, 0.4, 0.001);
      EaseJoint(p.frontForearmAngle, 0.18, -1.7, 0.001);
    } else {
      EaseJoint(p.frontUpperArmAngle, 0.11, 0.2, 0.001);
      EaseJoint(p.frontForearmAngle, 0.11, -0.1, 0.001);
    }
  } else {
    RunFocus(p, {-0.8, -0.2, -20, 0, -30, -30});
  }

  if (p.armWavePhase == 0) {
    EaseJoint(p.backUpperArmAngle, 0.07, 0.5, 0.03);
    EaseJoint(p.backForearmAngle, 0.1, -0.1, 0.03);
  }
  EaseJoint(p.frontThighAngle, 0.2, -1.6, 0.001);
  EaseJoint(p.frontShinAngle, 0.2, 1.2, 0.03);
  EaseJoint(p.backThighAngle, 0.2, -1.25, 0.001);
  EaseJoint(p.backShinAngle, 0.2, 0.65, 0.02);
}

}  // namespace

void UpdatePlayerProneMoveState(PlayerObject& p) {
  const int f = p.facing;
  if (p.actionVarA == 0) {
    p.actionVarA = 1;
    p.actionPhase = 0;
    // Applied once, since actionVarA is already 1 on the next tick. An entry that sets actionVarA
    // itself skips this push and the wrap of the lean.
    if (p.actionTimer < 3) p.velX -= 10 * f;
    WrapLean(p);
  }
  if (p.actionTimer > 10 && p.inForwardDouble) {
    Enter(p, PLAYER_SOMERSAULT);
    ChangeTapState(TAP_FORGET_DOWN);
    return;
  }
  if (p.actionVarA == 2) {
    ProneGetUp(p);
  } else if (p.actionTimer > 20 && !p.inDown) {
    p.actionVarA = 2;
    p.actionTimer = 0;
    return;
  } else {
    ProneMoving(p);
  }
  EaseBackArmWave(p, -0.6, -2.2);
  // Runs after the get-up as well, so a double Back wins over a change to standing made in the
  // same tick.
  if (p.inBackDouble) {
    // A backward roll; the figure stays drawn where it lies.
    Enter(p, PLAYER_SOMERSAULT);
    p.actionVarC = 10;
    // The two shifts cancel out on screen: at facing 1, posX 500 becomes 600 while the draw offset
    // goes from 0 to -100, so the figure is still drawn at 500.
    p.posX += 100 * f;
    p.drawOffsetX -= 100 * f;
  }
}

// ---- Lying down ----

void UpdatePlayerLieDownState(PlayerObject& p) {
  const int f = p.facing;
  if (p.actionVarA == 0) {
    WrapLean(p);
    p.actionVarA = 1;
    p.actionPhase = 0;
  }
  // Tested before the push-off, so after tick 30 a released Down leads to the crouch. From tick 13
  // to 30 the push-off is the only way out of this state.
  if (p.actionTimer > 30 && (!p.inDown || !p.onGround)) {
    Enter(p, PLAYER_CROUCH);
    ChangeTapState(TAP_FORGET_LEFT);
    ChangeTapState(TAP_FORGET_RIGHT);
    ChangeTapState(TAP_FORGET_DOWN);
    p.frontUpperArmAngle = p.backUpperArmAngle = 0.5;
    p.frontForearmAngle = p.backForearmAngle = 0;
    p.crouchCooldown = 15;
    return;
  }
  if (p.actionTimer > 12 && (p.inButton7 == 1 || !p.inDownDouble) && LyingFlat(p)) {
    // Pushing off along the ground on the back; its first-tick push is skipped.
    Enter(p, PLAYER_PRONE_MOVE);
    p.actionVarA = 1;
    // Tick 11 lies past the pushes of the prone move, leaving the 18 below as the only one, and
    // past its limit of 10 for a double Forward, so a somersault can follow at once.
    p.actionTimer = 11;
    p.velX -= 18 * f;
    // A double Back is left standing so that the prone move can turn it into the backward roll on
    // its next tick.
    if (!p.inBackDouble) {
      ChangeTapState(TAP_FORGET_LEFT);
      ChangeTapState(TAP_FORGET_RIGHT);
    }
    return;
  }

  const int t = p.actionTimer;
  if (t < 2) {
    gPlayerFaceFrame = 4;
    EaseJoint(p.headAngle, 0.08, 0.2, 0.001);
  } else if (t < 60) {
    gPlayerFaceFrame = 5;
    if (t < 12) EaseJoint(p.headAngle, 0.08, 0.2, 0.001);
    else EaseJoint(p.headAngle, 0.03, -0.05, 0.001);
  } else {
    // Frame 6 shows for ticks 60 to 63, frame 7 for 64 to 67 and frame 8 from then on. The snore
    // plays once, on tick 60.
    gPlayerFaceFrame = t < 64 ? 6 : t < 68 ? 7 : 8;
    EaseJoint(p.headAngle, 0.03, -0.25, 0.001);
  }
  p.blinkTimer = 0;
  if (t == 60) ControlSoundEffect(kSoundSnore, 0, 1.0, 0);

  p.stateStarted = 1;
  p.drawOffsetY += (85 - p.drawOffsetY) * 0.25;
  p.squat += (540 - p.squat) * 0.25;
  // Shifts the position directly instead of adding speed, so nothing is left to damp after the
  // first ticks.
  if (t < 4) p.posX += 16 * f;
  if (t > 12) p.velX *= 0.9;

  EaseJoint(p.frontUpperArmAngle, 0.11, -0.1, 0.001);
  EaseJoint(p.frontForearmAngle, 0.11, 0, 0.001);
  if (p.armWavePhase == 0) {
    EaseJoint(p.backUpperArmAngle, 0.07, -0.1, 0.03);
    EaseJoint(p.backForearmAngle, 0.1, 0, 0.03);
  }

  // A missing leg has its thigh eased to 0.2 in both halves of the motion, while its shin follows
  // the same targets as a present one.
  const bool front = p.frontLegOn != 0, back = p.backLegOn != 0;
  // The first twelve ticks fall slowly with the legs drawn up; afterwards the lean closes in at
  // more than twice the rate and the legs stretch out, the back thigh going from -1.5 to 0.
  if (t < 12) {
    EaseJoint(p.bodyLean, 0.08, -1.53 * f, 0.001);
    if (front) EaseJoint(p.frontThighAngle, 0.2, -1.2, 0.001);
    else EaseJoint(p.frontThighAngle, 0.12, 0.2, 0.001);
    EaseJoint(p.frontShinAngle, 0.12, 1.7, 0.03);
    if (back) EaseJoint(p.backThighAngle, 0.2, -1.5, 0.001);
    else EaseJoint(p.backThighAngle, 0.12, 0.2, 0.001);
    EaseJoint(p.backShinAngle, 0.12, 0.5, 0.02);
  } else {
    EaseJoint(p.bodyLean, 0.18, -1.53 * f, 0.001);
    EaseJoint(p.frontThighAngle, 0.12, front ? -0.64 : 0.2, 0.001);
    EaseJoint(p.backThighAngle, 0.12, back ? 0 : 0.2, 0.001);
    EaseJoint(p.frontShinAngle, 0.12, 1.2, 0.03);
    EaseJoint(p.backShinAngle, 0.12, 0.25, 0.02);
  }
  EaseBackArmWave(p, -0.6, -2.2);
}
