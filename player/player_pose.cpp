// The face and the free poses of the player's figure. Every pose is a set of
// easings toward target angles, so a pose change always blends in over a few
// ticks; the stride is a spring on the knee bend `squat` that swings between
// -70 and 70 with the body's speed, and each swing end is a footstep.
#include "player/player_pose.h"

#include <algorithm>
#include <cmath>

#include "frame/action_input.h"
#include "frame/sound_effects.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/player_motion.h"
#include "player/player_update.h"
#include "world/camera_pan_shake.h"
#include "world/effect_pools.h"

// Works the player's figure once per tick through two entry points. The face step runs early and
// picks one face frame, then raises or drains the focus and recall levels, which may shut the eyes
// on top of it. The pose step runs after the state handler and chooses between ground and air from
// `onGround`, as the previous ground contact left it. `squat` and `leapMode` then pick the ground
// pose and carry it from tick to tick. The stride and air poses ease the legs at `subState` 0 and
// leave the arms alone outside the free state.
int gFocusSoundTimer = 0;
double gStrideBlend = 0;

namespace {

constexpr double kDefaultMinStep = 0.001;
constexpr int kFocusMax = 35;
constexpr int kRecallMax = 10;
constexpr int kHumCycle = 60;
constexpr int kHumSoundAt = 15;
constexpr int kHumSound = 105;
constexpr int kButton7HoldForFocus = 10;
// A footstep lands where the stride spring reaches this bend.
constexpr double kStrideEnd = 70.0;

bool InLowState(const PlayerObject& player) {
  return player.state == PLAYER_CROUCH || player.state == PLAYER_SLIDE || player.state == PLAYER_PRONE_MOVE;
}

// ---- Face frame ----

int SwellFace(double scale) {
  // Tested from the largest scale down, so a swelling body passes through frames 0, 1, 9 and 8:
  // 1.017 gives 0, 1.051 gives 1, 1.085 gives 9 and 1.119 gives 8. At normal size -1 hands the
  // choice to the next source.
  if (scale > 1.11) return 8;
  if (scale > 1.07) return 9;
  if (scale > 1.05) return 1;
  if (scale > 1.01) return 0;
  return -1;
}

// The mouth while talking (positive talkFace) or grimacing (negative), -1 when quiet.
int TalkFace(int t) {
  static constexpr int kTalking[7] = {1, 2, 1, 0, 1, 0, 1};                // 1-3, 4-6, ... 19-21
  static constexpr int kGrimace[10] = {4, 9, 8, 7, 6, 7, 9, 1, 2, 1};      // -1..-3, ... -28..-30
  // Three ticks share an entry: t = 8 gives index 7 / 3 = 2, frame 1; t = -30 gives index 29 / 3 =
  // 9, the last entry.
  if (t >= 1 && t <= 21) return kTalking[(t - 1) / 3];
  if (t <= -1 && t >= -30) return kGrimace[(-t - 1) / 3];
  return -1;
}

// The look covers the first eight interrupted frames; from 9 on it returns -1, although UpdateTail
// keeps counting up to 15.
int InterruptFace(int frames) {
  if (frames >= 1 && frames <= 2) return 4;
  if (frames >= 3 && frames <= 6) return 6;
  if (frames >= 7 && frames <= 8) return 4;
  return -1;
}

// Swelling wins over talking, and talking over an interruption. While one of them supplies the
// face the function returns before the blink code, so `blinkTimer` stands still.
void UpdateFaceFrame(PlayerObject& player) {
  int face = SwellFace(player.bodyScale);
  if (face < 0) face = TalkFace(player.talkFace);
  if (face < 0) face = InterruptFace(player.interruptFrames);
  if (face >= 0) {
    gPlayerFaceFrame = face;
    return;
  }
  if (gPlayerDownCount > 0) {
    // The eyes close for good: the first knocked-down tick keeps the face.
    if (player.blinkTimer > 0) {
      player.blinkTimer = 0;
      return;
    }
    // The timer now runs below zero: -1 and -2 show frame 4, -3 and -4 frame 5, and from -5 on
    // frame 6. Once the player is up again, the negative value makes the blink code below draw a
    // new wait at once.
    player.blinkTimer -= 1;
    const int t = player.blinkTimer;
    gPlayerFaceFrame = t >= -2 ? 4 : t >= -4 ? 5 : 6;
    return;
  }
  player.blinkTimer -= 1;
  const int t = player.blinkTimer;
  // The blink is the last eight ticks of the countdown: 8 and 7 half closed, 6 to 3 closed, 2 and
  // 1 half closed. At 0 the eyes open and a new wait is drawn.
  if (t <= 0) {
    player.blinkTimer = 60 + GetRand(250);
    gPlayerFaceFrame = 0;
  } else if (t == 8 || t == 7 || t == 2 || t == 1) {
    gPlayerFaceFrame = 4;
  } else if (t >= 3 && t <= 6) {
    gPlayerFaceFrame = 5;
  } else {
    gPlayerFaceFrame = 0;
  }
}

// Half-closed (4) and closed (5) eyes while concentrating; they replace only an open face.
void ConcentrationFace(PlayerObject& player, bool closed, bool halfClosed) {
  if (gPlayerFaceFrame != 0) return;
  if (closed) {
    gPlayerFaceFrame = 5;
    // A zero timer makes the next UpdateFaceFrame restart the wait and show frame 0, so the
    // open-face test above passes again and no blink cuts into the concentration.
    player.blinkTimer = 0;
  } else if (halfClosed) {
    gPlayerFaceFrame = 4;
    player.blinkTimer = 0;
  }
}

// Level 1 is reached here by a rise from 0, so a build-up starts one cycle, and a cycle still
// running is not restarted. Staying at the top level does not start another.
void StartHumOnFirstLevel(int level) {
  if (level == 1 && gFocusSoundTimer == 0) gFocusSoundTimer = 1;
}

void UpdateFocusAndRecall(PlayerObject& player) {
  if (gFocusSoundTimer > 0) {
    gFocusSoundTimer += 1;
    if (gFocusSoundTimer > kHumCycle) gFocusSoundTimer = 0;
    // The level is read before this tick changes it. Letting go after level 12 drains it to 10,
    // then 8, so tick 15 of the cycle finds 8 and stays silent.
    if (gFocusSoundTimer == kHumSoundAt && (gFocusLevel > 9 || gRecallLevel > 9)) {
      ControlSoundEffect(kHumSound, 0, 1.0, 0);
    }
  }

  const bool held = gButton7HeldFrames > kButton7HoldForFocus;
  // Focus needs the low state, no exit charge left and a plain hold; a hold after a double tap
  // goes to recall below. The two therefore cannot rise in the same tick.
  if (InLowState(player) && gExitCharge <= 0 && held && player.inButton7Double == 0 && gLowMoveCounter == 0) {
    if (gFocusLevel < kFocusMax) gFocusLevel += 1;
    ConcentrationFace(player, gFocusLevel >= 9, gFocusLevel >= 7);
    StartHumOnFirstLevel(gFocusLevel);
  } else {
    gFocusLevel = std::clamp(gFocusLevel, 0, kFocusMax);
    if (gFocusLevel > 0) gFocusLevel = std::max(gFocusLevel - 2, 0);
    // Draining uses higher limits than rising, so the eyes reopen early. From 35 the level falls
    // by 2 a tick: closed from 33 to 25, half closed at 23, open at 21.
    ConcentrationFace(player, gFocusLevel >= 25, gFocusLevel >= 23);
  }

  // Recall needs the front arm and an empty hand. A level above 0 also keeps ActionTriggers from
  // its Button 7 hold rule, so after a full recall that rule waits for the five draining ticks 8,
  // 6, 4, 2, 0.
  if (held && InLowState(player) && player.frontArmOn != 0 && player.heldItemInHand == 0 &&
      player.inButton7Double == 1 && gLowMoveCounter == 0) {
    if (gRecallLevel < kRecallMax) gRecallLevel += 1;
    ConcentrationFace(player, gRecallLevel == kRecallMax, gRecallLevel >= 6);
    StartHumOnFirstLevel(gRecallLevel);
  } else {
    // player_update.cpp also exposes this level as `gItemRecallCharge`, so the clamp brings it
    // back into range before draining.
    gRecallLevel = std::clamp(gRecallLevel, 0, kRecallMax);
    if (gRecallLevel > 0) gRecallLevel = std::max(gRecallLevel - 2, 0);
    ConcentrationFace(player, gRecallLevel == kRecallMax, gRecallLevel >= 6);
  }
}

// ---- Lean and head ----

void UpdateLeanAndHead(PlayerObject& player) {
  const double f = player.facing;
  double lean = 0;
  double rate = 0;
  bool headStraight = false;
  if (player.onGround != 0) {
    if (player.legMissing != 0) {
      // The one-legged body leans far over to hop.
      lean = f * (player.inLeft ? 1.15 : player.inRight ? 1.35 : 1.25);
      rate = player.state == PLAYER_USE_ITEM ? 0.04 : 0.07;
    } else if (player.inLeft) {
      lean = player.inLeftDouble ? -0.17 : -0.05;
      rate = 0.05;
    } else if (player.inRight) {
      lean = player.inRightDouble ? 0.17 : 0.05;
      rate = 0.05;
    } else {
      rate = 0.05;
    }
  } else {
    // In the air the body turns at a fifth of the usual ground rate, so a jump largely keeps the
    // lean it began with.
    rate = 0.01;
    if (player.inButton6Double) {
      lean = player.bodyLean;  // aiming in the air holds the lean
      headStraight = true;
    } else if (player.inLeft) {
      lean = player.inDown ? -0.75 : -0.6;
    } else if (player.inRight) {
      lean = player.inDown ? 0.75 : 0.6;
    }
  }
  // This replaces whatever rate was chosen: a far-leaning body using an item rights itself more
  // slowly on the ground, but faster than the 0.01 of the air.
  if (player.state == PLAYER_USE_ITEM && std::fabs(player.bodyLean) > 0.75) rate = 0.03;
  EaseJoint(player.bodyLean, rate, lean, kDefaultMinStep);
  // The head tilts against the lean target, not the current lean, by a quarter of it and relative
  // to the facing. A target of 0.6 gives -0.15 when facing right and 0.15 when facing left.
  const double head = headStraight ? 0.0 : std::clamp(f * lean * -0.25, -0.4, 0.4);
  EaseJoint(player.headAngle, rate, head, kDefaultMinStep);
}

// ---- Ground poses ----

bool MovingBackward(const PlayerObject& player, double threshold) {
  return (player.facing == 1 && player.velX < -threshold) || (player.facing == -1 && player.velX > threshold);
}

void OneLeggedPose(PlayerObject& player) {
  // Closes a quarter of the gap each tick: a landing at -110 goes to -55, then -13.75. GroundPose
  // tests the missing leg first, so this replaces the landing recovery.
  player.squat += (110 - player.squat) * 0.25;
  player.leapMode = 0;
  if (player.subState == 0) {
    EaseJoint(player.frontThighAngle, 0.05, -1.0, kDefaultMinStep);
    EaseJoint(player.backThighAngle, 0.05, -1.0, kDefaultMinStep);
    EaseJoint(player.frontShinAngle, 0.05, 1.45, kDefaultMinStep);
    EaseJoint(player.backShinAngle, 0.05, 1.45, kDefaultMinStep);
  }
  if (player.state == PLAYER_FREE) {
    if (player.subState > 0) player.velY -= 3;
    EaseJoint(player.frontUpperArmAngle, 0.1, -1.0, kDefaultMinStep);
    EaseJoint(player.frontForearmAngle, 0.1, -0.5, kDefaultMinStep);
    EaseJoint(player.backUpperArmAngle, 0.2, -1.5, kDefaultMinStep);
    EaseJoint(player.backForearmAngle, 0.2, -0.5, kDefaultMinStep);
  }
  player.armWavePhase = 0;
}

void LandedPose(PlayerObject& player) {
  // Land sets -110, so the recovery takes 16 ticks to reach -70; the bend then jumps to 0, the
  // middle of the stride's swing.
  player.squat += 2.5;
  if (player.squat >= -70) player.squat = 0;
  player.leapMode = 0;
  if (player.subState == 0) {
    EaseJoint(player.frontThighAngle, 0.1, -0.3, kDefaultMinStep);
    EaseJoint(player.backThighAngle, 0.1, -0.6, kDefaultMinStep);
    EaseJoint(player.frontShinAngle, 0.1, 0.7, kDefaultMinStep);
    EaseJoint(player.backShinAngle, 0.1, 0.6, kDefaultMinStep);
  }
  if (player.state == PLAYER_FREE) {
    EaseJoint(player.frontUpperArmAngle, 0.1, 0.1, kDefaultMinStep);
    EaseJoint(player.backUpperArmAngle, 0.1, 0.1, kDefaultMinStep);
    EaseJoint(player.frontForearmAngle, 0.1, -0.3, kDefaultMinStep);
    EaseJoint(player.backForearmAngle, 0.1, -0.3, kDefaultMinStep);
  }
  player.armWavePhase = 0;
}

// The aim holds while only Down and the item's button are pressed in the use-item state.
bool AimHolds(const PlayerObject& player) {
  return player.inButton7 == 0 && player.inRight == 0 && player.inLeft == 0 && player.inUp == 0 &&
         player.heldItemInHand != 0 && player.inDown != 0 && player.state == PLAYER_USE_ITEM;
}

void CrouchedAimPose(PlayerObject& player) {
  const double f = player.facing;
  // Once the bend is nearly complete, the joints follow at a third of the rate and settle softly.
  const double k = player.squat >= 236 ? 0.33 : 1.0;
  const double b = MovingBackward(player, 0.2) ? 0.1 : 0.0;
  // ApplyInputForces reads this flag on the next tick, skips the directional pushes and clears it,
  // so it has to be set again on every tick of the pose.
  player.leapLanding = 1;
  player.subState = 0;
  player.subStateFrames = 0;
  EaseJoint(player.bodyLean, k * 0.12, (b * 1.33 + 0.15) * f, kDefaultMinStep);
  EaseJoint(player.headAngle, 0.05, -0.15 - b, kDefaultMinStep);
  EaseJoint(player.frontThighAngle, k * 0.15, -1.45 - b * 0.5, k * 0.02);
  EaseJoint(player.backThighAngle, k * 0.12, -0.9 - b * 1.25, k * 0.025);
  EaseJoint(player.frontShinAngle, k * 0.17, 1.7 + b * 0.2, k * 0.02);
  EaseJoint(player.backShinAngle, k * 0.17, 1.9 + b * 0.5, k * 0.02);
  const double s = player.squat + 2;
  // The extra 2 lets the bend arrive instead of creeping forever: 236 becomes 238.5, then 240.375,
  // cut to 240. Moving backward raises the cap to 260, and the bend settles near 246.
  player.squat = std::min(s + (240 - s) * 0.25, 240 + b * 200);
  if (player.leapFrames <= 3) player.velY += 1.5;
  player.velX *= 0.7;

  // Rule B in ActionTriggers runs earlier in the tick and takes this lunge from `leapFrames` 9
  // when the item is in use with Button 6 held. This branch serves aims that do not meet its
  // conditions.
  if (player.inDownDouble && player.leapFrames > 9) {
    // The lunge.
    player.leapMode = 2;
    ClearPlayerActionCounters(player);
    player.leapFrames = 1;
    player.velX += f * 30;
    player.velY += 19;
  } else if (player.inButton7 && player.inDown && player.squat <= 236) {
    // A kick out of the crouch.
    player.subState = 1;
    player.subStateFrames = 0;
    player.leapMode = 0;
    player.leapFrames = 1;
  } else if (AimHolds(player)) {
    // Counting goes on during the hold, so once it has passed 10, releasing the aim leaves the
    // pose at once.
    player.leapFrames += 1;
  } else if (player.leapFrames > 10) {
    ChangeTapState(TAP_FORGET_BUTTON7);
    if (player.inDown) {
      player.leapMode = 0;
      player.state = PLAYER_CROUCH;
      ClearPlayerActionCounters(player);
      // Set after the clear, which would zero it. Starting at 6 skips the window below 5 in which
      // Button7Held turns a crouch into a kick combo.
      player.actionTimer = 6;
      // The mirror was copied at the start of the tick, so it still reports a double tap that
      // ChangeTapState has just been told to forget.
      if (player.inButton7Double) player.actionPhase = 1;
    } else {
      // Stand up.
      player.squat = 30;
      player.swayDir = -player.facing;
      player.leapMode = 0;
    }
    player.leapFrames = 1;
  } else {
    player.leapFrames += 1;
  }
}

void LungePose(PlayerObject& player) {
  const double f = player.facing;
  const double b = MovingBackward(player, 0.2) ? 0.05 : 0.0;
  player.leapLanding = 1;
  player.subState = 0;
  player.subStateFrames = 0;
  // The target is 460, or 465 moving backward, approached by a quarter of the gap: 240 goes to
  // 295, then 336.25.
  player.squat += (b * 100 + 460 - player.squat) * 0.25;
  if (player.leapFrames == 10) player.velX += f * 7.5;
  // Counts above 11 are reached only while the aim holds, so the stronger brake applies to a held
  // lunge.
  if (player.leapFrames <= 12) player.velX *= 0.9;
  else player.velX *= 0.7;
  EaseJoint(player.bodyLean, 0.16, (b * 0.6 + 1.0995574287249998) * f, 0.01);
  EaseJoint(player.headAngle, 0.08, -0.2 - b * 0.8, 0.01);
  EaseJoint(player.frontThighAngle, 0.16, -1.5 - b * 0.8, kDefaultMinStep);
  EaseJoint(player.backThighAngle, 0.16, -0.35 - b * 0.8, kDefaultMinStep);
  EaseJoint(player.frontShinAngle, 0.16, 1.98 - b * 0.4, 0.03);
  EaseJoint(player.backShinAngle, 0.16, 0.78 - b * 0.4, 0.02);

  // Rule B enters with `leapFrames` 0 and the crouched aim with 1, so the lunge runs at least ten
  // or eleven ticks before it may end.
  if (AimHolds(player) || player.leapFrames < 11) {
    player.leapFrames += 1;
  } else if (player.inDown) {
    // Into the slide, low.
    player.leapMode = 0;
    player.state = PLAYER_SLIDE;
    ClearPlayerActionCounters(player);
    // Both exits enter the slide; `actionVarA` tells its handler which one was taken, and must be
    // written after the counters are cleared.
    player.actionVarA = 1;
    player.actionTimer = 11;
    if (player.inButton7Double) player.actionPhase = 1;
    player.leapFrames = 1;
  } else {
    ChangeTapState(TAP_FORGET_BUTTON7);
    player.leapMode = 0;
    player.state = PLAYER_SLIDE;
    ClearPlayerActionCounters(player);
    player.actionVarA = 2;
    player.actionTimer = 0;
    ChangeTapState(TAP_FORGET_DOWN);
    player.leapFrames = 1;
  }
}

// Dust and a little shake where a running foot lands, by the speed before the step.
void FootstepDust(PlayerObject& player, double speed, double velX) {
  const double f = player.facing;
  const bool backward = (velX < 0 && player.facing == 1) || (velX > 0 && player.facing == -1);
  // The offset follows the direction of travel, 180 to that side, whichever way the body faces.
  const double d = backward ? -f * 180 : f * 180;
  if (speed > 11) {
    ControlSmokeEffects(SMOKE_LANDING_DUST, player.posX + d, gGroundY, 3.5);
    ShakeScreen(0.25, 0);
  } else if (speed > 6) {
    ControlSmokeEffects(SMOKE_LANDING_DUST, player.posX + d, gGroundY, 2.5);
    ShakeScreen(0.15, 0);
  } else if (speed > 3) {
    ControlSmokeEffects(SMOKE_MOVE_PUFF, player.posX + d, gGroundY, 2.5);
    ShakeScreen(0.15, 0);
  }
}

void StridePose(PlayerObject& player) {
  const double f = player.facing;
  // The bend moves with the distance covered: at speed 8 it changes by 3.12 a tick, so one swing
  // of 140 takes about 45 ticks. A negative `velX` runs the same swing the other way.
  player.squat += player.swayDir * player.velX * 0.39;
  double sway, s, a;
  if (player.inForwardDouble) {
    sway = std::fabs(player.squat) * 0.1 * f;
    s = player.squat / 210 * 1.3;
    a = 0.2;
  } else {
    sway = std::fabs(player.squat) * 0.2 * f;
    s = player.squat / 210;
    a = 0;
  }
  player.drawOffsetX += (sway - player.drawOffsetX) * 0.1;

  bool footLanded = false;
  // Kept because the step below cuts `velX`, and the dust should match the speed the foot came
  // down with.
  const double velBeforeStep = player.velX;
  if (player.subState < 5) {
    // A bend this large is left over from a crouch, a lunge or a one-legged stand; without the
    // reset it would count as a footstep.
    if (player.squat >= 100) {
      player.swayDir = 1;
      player.squat = -20;
    }
    if (player.squat >= kStrideEnd || player.squat <= -kStrideEnd) {
      footLanded = true;
      player.swayDir = -player.swayDir;
      player.squat = player.squat > 0 ? kStrideEnd : -kStrideEnd;
      // Each step costs 19 percent of the speed, at most 2: speed 8 loses 1.52, speed 12 loses 2.
      const double kick = std::clamp(player.velX * 0.19, -2.0, 2.0);
      const double speed = std::fabs(player.velX);
      if (speed > 11) ControlSoundEffect(kSoundStepHard, 0, 1.0, 0);
      else if (speed > 3) ControlSoundEffect(kSoundStepMedium, 0, 1.0, 0);
      else if (speed > 0.5) ControlSoundEffect(kSoundStepLight, 0, 1.0, 0);
      player.velX -= kick;
    }
  }

  if (player.subState == 0) {
    player.swingBlend = std::min(player.swingBlend + 0.05, 1.0);
    // The running weight takes 20 ticks to fill above speed 2.5; below it the weight fades by 6.5
    // percent a tick and the body is slowed to a stop.
    if (std::fabs(player.velX) > 2.5) {
      gStrideBlend = std::min(gStrideBlend + 0.05, 1.0);
    } else {
      player.velX *= 0.95;
      gStrideBlend *= 0.935;
    }
    const double leanF = player.bodyLean * f;
    // The thighs take `s` with opposite signs, and both subtract the lean so the legs stay under a
    // tilted body. Standing upright at bend 70, `s` is 0.333, so p is about -0.5 and q about 0.17,
    // giving targets near -0.45 and 0.28.
    const double p = std::clamp(-s - 0.166 - a * 0.2 - leanF, -1.0, 0.2);
    const double q = std::clamp(s - 0.166 - a * 0.2 - leanF, -1.0, 0.2);
    // The foot lift peaks at 0.385 in mid-swing and is 0 at both ends, where the foot touches
    // down. Only the leg swinging forward gets it, chosen by comparing `swayDir` with the facing.
    const double e = (kStrideEnd - std::fabs(player.squat)) * 0.0055;
    const double eFront = player.swayDir == player.facing ? e : 0.0;
    const double eBack = player.swayDir == player.facing ? 0.0 : e;
    const double r = player.swingBlend * 0.2;
    const double g = gStrideBlend;
    EaseJoint(player.frontThighAngle, r, p * 1.1 - eFront * 1.25 * g + 0.1, kDefaultMinStep);
    EaseJoint(player.backThighAngle, r, q * 1.1 - eBack * 1.25 * g + 0.1, kDefaultMinStep);
    EaseJoint(player.frontShinAngle, r, std::max(g * 0.05 - s, 0.0) + a * 1.2 + eFront * 3 * g, kDefaultMinStep);
    EaseJoint(player.backShinAngle, r, std::max(g * 0.05 + s, 0.0) + a * 1.2 + eBack * 3 * g, kDefaultMinStep);
  }

  if (player.state == PLAYER_FREE) {
    if (player.subState == 7) {
      EaseJoint(player.frontUpperArmAngle, 0.1, 0.5, kDefaultMinStep);
      EaseJoint(player.frontForearmAngle, 0.1, -0.9, kDefaultMinStep);
      EaseJoint(player.backUpperArmAngle, 0.1, 0.6, kDefaultMinStep);
      EaseJoint(player.backForearmAngle, 0.1, 0.1, kDefaultMinStep);
    } else if (player.subState >= 5) {
      EaseJoint(player.frontUpperArmAngle, 0.2, s * 0.25, kDefaultMinStep);
      EaseJoint(player.frontForearmAngle, 0.2, -0.5, kDefaultMinStep);
    } else {
      EaseJoint(player.frontUpperArmAngle, 0.2, s * 0.5 + a, kDefaultMinStep);
      EaseJoint(player.frontForearmAngle, 0.2, (s - 0.333) * 0.5 - a * 3, kDefaultMinStep);
    }
    // A true result means the wave has posed the back arm, so the ordinary swing must leave it
    // alone.
    if (!EaseBackArmWave(player, -0.6, -2.2)) {
      EaseJoint(player.backUpperArmAngle, player.swingBlend * 0.2, a - s * 0.5, kDefaultMinStep);
      EaseJoint(player.backForearmAngle, player.swingBlend * 0.2, (-s - 0.333) * 0.5 - a * 3, kDefaultMinStep);
      player.armWavePhase = 0;
    }
  }

  // A standing body never quite stops swaying.
  if (player.age % 500 == 0) player.velX += GetRand(30) * 0.015;
  else if (player.age % 500 == 250) player.velX -= GetRand(30) * 0.015;

  if (footLanded) FootstepDust(player, std::fabs(velBeforeStep), velBeforeStep);
}

void GroundPose(PlayerObject& player) {
  // The order matters: a missing leg rules out the two-legged poses, and a landing is finished
  // before a crouched aim or lunge, which it cancels by clearing `leapMode`.
  if (player.legMissing != 0) OneLeggedPose(player);
  else if (player.squat < -70) LandedPose(player);
  else if (player.leapMode == 1) CrouchedAimPose(player);
  else if (player.leapMode == 2) LungePose(player);
  else StridePose(player);
}

// ---- Air pose ----

void AirPose(PlayerObject& player) {
  // A bend of 240 is gone in eight ticks, and a negative one at once, so an unfinished landing is
  // not carried into the air.
  player.squat = std::max(player.squat - 30, 0.0);
  const double f = player.facing;
  const double forwardVel = player.velX * f;
  double t = 0, w = 0, r = 0.05;
  if (forwardVel < -3.7) {
    t = -0.5;
    w = 0.15;
  } else if (forwardVel > 3.7) {
    t = -0.4;
    w = 0.066;
  } else if (player.velY > 0.75) {
    t = -0.4;
    w = 0.15;
    // Falling slows the limbs to a tenth of the rate, so they drift into the pose; using an item
    // or the flash shot restores 0.05 below.
    r = 0.005;
  }
  if (player.state == PLAYER_USE_ITEM || player.state == PLAYER_FLASH_SHOT) {
    t *= 1.2;
    r = 0.05;
  } else if (player.state == PLAYER_FREE) {
    if (player.velY > 0.75) {
      t *= 1.15;
      w *= 2;
    } else if (player.velY < -1.5) {
      w *= 0.5;
      t *= 0.25;
    }
  }
  if (player.subState == 0) {
    // Free fall without much sideways speed gives t = -0.4 * 1.15 = -0.46, so the thighs aim for
    // -0.81 and about -0.94 while the front shin folds to about 1.14.
    EaseJoint(player.frontThighAngle, r, t - 0.35, kDefaultMinStep);
    EaseJoint(player.backThighAngle, r, t * 1.4 - 0.3, kDefaultMinStep);
    double c = 0;
    if (player.inButton6Double) c = player.inForwardDouble ? -0.3 : player.inBackDouble ? 0.6 : 0.0;
    EaseJoint(player.frontShinAngle, r * 0.75, 0.4 - t * 1.6 + c, kDefaultMinStep);
    EaseJoint(player.backShinAngle, r * 0.75, 0.4 - t * 1.2 + c, kDefaultMinStep);
  }
  if (player.state == PLAYER_FREE) {
    EaseJoint(player.frontUpperArmAngle, r, w * 0.6, kDefaultMinStep);
    EaseJoint(player.backUpperArmAngle, r, w * 0.25, kDefaultMinStep);
    EaseJoint(player.frontForearmAngle, r, w * -1.6, kDefaultMinStep);
    EaseJoint(player.backForearmAngle, r, w * -1.9, kDefaultMinStep);
  }
}

}  // namespace

void UpdatePlayerFace(PlayerObject& player) {
  // Must come first: the concentration face replaces this tick's frame, and only when that frame
  // is 0.
  UpdateFaceFrame(player);
  UpdateFocusAndRecall(player);
}

void UpdatePlayerPose(PlayerObject& player) {
  const int state = player.state;
  // The crouched aim and the lunge ease the lean and head themselves, so running this too would
  // pull the same joints toward two targets. The flash shot gets the limb poses below but no lean.
  if ((state == PLAYER_FREE || state == PLAYER_USE_ITEM) && player.subState == 0 && player.leapMode == 0) {
    UpdateLeanAndHead(player);
  }
  if (state != PLAYER_FREE && state != PLAYER_USE_ITEM && state != PLAYER_FLASH_SHOT) return;
  if (player.onGround != 0) GroundPose(player);
  else AirPose(player);
}
