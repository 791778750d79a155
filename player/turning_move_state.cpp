// The turning special move (state 10), run as eight phases chosen by the
// entry: the air turn (1) and its recovery (2); the grounded wind-up (3) and
// turn (4); the grounded special (5) and its spinning back-arm strike (6); the
// rising wind-up (7) and the rising spin (8). The power-gun form of phases 7
// and 8 (entered from the ground flip with a special gun) fires the gun in
// place of the arm strikes.
//
// Each tick the phases are tried in order on the current phase, so a phase
// that moves on to a higher one lets that one run in the same tick. Within a
// phase come its motion and effects, the ways out marked as immediate, the
// pose eases, and last the way out that waits for the pose: a phase that
// leaves the state by a pose test still finishes its eases first.
#include "player/turning_move_state.h"

#include <cmath>

#include "actors/actor_manager.h"
#include "actors/object_pool.h"
#include "frame/action_input.h"
#include "frame/sound_effects.h"
#include "player/player_motion.h"
#include "player/player_update.h"
#include "player/player_voice.h"

int gSpecialForward = 0;

namespace {

constexpr double kFullTurn = 6.2831853071;
constexpr int kStrikeBox = 0;
constexpr int kSpinBox = 7;
constexpr int kSwordSpinBox = 10;
constexpr int kGunShotBox = 11;
constexpr int kGunShotVariant = 8;

int PartIndex(int selection) { return selection < 0 ? 0 : selection >= kPartsPerCategory ? kPartsPerCategory - 1 : selection; }

bool InHand(const PlayerObject& p) { return p.heldItemInHand == 1; }
int ItemKind(const PlayerObject& p) { return HeldItemKindOf(p); }
// A light item stays in the hand through the moves that throw heavier ones.
bool LightItem(const PlayerObject& p) { return ItemKind(p) == HELD_TRIPLE_GUN || gPowerMode > 0; }
int ThrowImage(const PlayerObject& p) { return p.heldItemImage[PartIndex(gSelHeldItem)][9]; }
bool AnyArm(const PlayerObject& p) { return p.frontArmOn != 0 || p.backArmOn != 0; }
bool BothLegs(const PlayerObject& p) { return p.frontLegOn != 0 && p.backLegOn != 0; }
// Phases 7 and 8 entered from the ground flip with a special gun.
bool PowerGunForm(const PlayerObject& p) { return p.actionVarA == 1; }

void Voice(PlayerObject& p) {
  if (PlayPlayerVoice(p, VOICE_ATTACK, 2, -1)) p.talkFace = 1;
}

void EnterState(PlayerObject& p, int state) {
  ClearPlayerActionCounters(p);
  p.state = state;
}

void ThrowHeldItem(PlayerObject& p, double x, double y, double vx, double vy) {
  if (SpawnObjectAt(OBJECT_THROWN_ITEM, x, y, ThrowImage(p), 0, vx, vy, p.facing) >= 0) p.heldItemInHand = 0;
}

struct Pose {
  double lean, leanRate, leanStep;
  double head, headRate, headStep;
  double fua, fuaRate, fuaStep;
  double ffa, ffaRate, ffaStep;
  double bua, buaRate, buaStep;
  double bfa, bfaRate, bfaStep;
  double fth, fthRate, fthStep;
  double fsh, fshRate, fshStep;
  double bth, bthRate, bthStep;
  double bsh, bshRate, bshStep;
};

struct PoseResult {
  int lean;
  int fua;
  int ffa;
  int bua;
};

// Eases the whole figure toward pose (the lean target is multiplied by the facing).
PoseResult EasePose(PlayerObject& p, const Pose& q) {
  PoseResult r{};
  r.lean = EaseJoint(p.bodyLean, q.leanRate, q.lean * p.facing, q.leanStep);
  EaseJoint(p.headAngle, q.headRate, q.head, q.headStep);
  r.fua = EaseJoint(p.frontUpperArmAngle, q.fuaRate, q.fua, q.fuaStep);
  r.ffa = EaseJoint(p.frontForearmAngle, q.ffaRate, q.ffa, q.ffaStep);
  r.bua = EaseJoint(p.backUpperArmAngle, q.buaRate, q.bua, q.buaStep);
  EaseJoint(p.backForearmAngle, q.bfaRate, q.bfa, q.bfaStep);
  EaseJoint(p.frontThighAngle, q.fthRate, q.fth, q.fthStep);
  EaseJoint(p.frontShinAngle, q.fshRate, q.fsh, q.fshStep);
  EaseJoint(p.backThighAngle, q.bthRate, q.bth, q.bthStep);
  EaseJoint(p.backShinAngle, q.bshRate, q.bsh, q.bshStep);
  return r;
}

constexpr Pose kAirTurn = {0.5, 0.2, 0.01,   -0.2, 0.1, 0.01,  -0.2, 0.15, 0.02, -3.1, 0.25, 0.02,
                           -0.2, 0.15, 0.03, -1.4, 0.15, 0.02, -1.6, 0.3, 0.02,  1.1, 0.3, 0.02,
                           -2.1, 0.3, 0.02,  1.3, 0.3, 0.02};
constexpr Pose kAirRecover[3] = {
    {-0.1, 0.15, 0.02, 0, 0.2, 0.01, 0.5, 0.2, 0.03, -1.4, 0.2, 0.03, 0.5, 0.2, 0.03, -1.4, 0.2, 0.03,
     0.5, 0.1, 0.01, 1.0, 0.1, 0.01, 0.2, 0.1, 0.01, 1.0, 0.1, 0.01},
    {1.0995574, 0.15, 0.02, -0.4, 0.13, 0.01, 0.5, 0.2, 0.03, -1.4, 0.2, 0.03, 0.5, 0.2, 0.03, -1.4, 0.2, 0.03,
     -1.375, 0.12, 0.01, 2.24, 0.12, 0.01, -1.485, 0.12, 0.01, 1.9, 0.12, 0.01},
    {-1.0995574, 0.15, 0.02, 0.4, 0.13, 0.01, 0.5, 0.2, 0.03, -1.4, 0.2, 0.03, 0.5, 0.2, 0.03, -1.4, 0.2, 0.03,
     -0.3, 0.12, 0.01, 2.04, 0.12, 0.01, -0.42, 0.12, 0.01, 1.7, 0.12, 0.01},
};
constexpr Pose kGroundWindUp = {-0.4, 0.2, 0.01,  0.2, 0.1, 0.02,   -0.5, 0.25, 0.01, -3.1, 0.06, 0.01,
                                -1.6, 0.1, 0.01,  -1.0, 0.1, 0.01,  -0.2, 0.04, 0.025, 1.4, 0.04, 0.025,
                                0.5, 0.1, 0.025,  1.7, 0.04, 0.025};
constexpr Pose kGroundTurn = {0.15, 0.1, 0.02, 0, 0.1, 0.02,    0, 0.2, 0.01,     -0.7, 0.1, 0.01,
                              0.2, 0.2, 0.01,  -0.5, 0.1, 0.01, -0.2, 0.1, 0.02,  0.1, 0.1, 0.02,
                              -0.5, 0.1, 0.02, 0.1, 0.1, 0.02};
constexpr Pose kGroundSpecial = {-0.4, 0.1, 0.02, 0.2, 0.1, 0.02,   -0.5, 0.1, 0.01,  -3.1, 0.1, 0.01,
                                 -2.2, 0.2, 0.05, -3.1, 0.06, 0.01, -0.2, 0.04, 0.025, 1.4, 0.04, 0.025,
                                 0.5, 0.1, 0.03,  1.2, 0.04, 0.03};
constexpr Pose kBackArmStrike = {0.8, 0.15, 0.02, 0, 0.15, 0.02,  0.5, 0.2, 0.01,  -1.0, 0.15, 0.01,
                                 -0.3, 0.15, 0.06, 0, 0.17, 0.01, -0.6, 0.18, 0.01, 1.1, 0.08, 0.01,
                                 -1.6, 0.18, 0.01, 1.2, 0.15, 0.005};
constexpr Pose kRisingEarly = {-0.7, 0.1, 0.02, 0.2, 0.1, 0.02, -0.2, 0.2, 0.05, 0, 0.2, 0.05,
                               -0.2, 0.2, 0.05, 0, 0.2, 0.05,   0, 0.1, 0.03,    1.9, 0.1, 0.03,
                               0.7, 0.1, 0.03,  1.5, 0.1, 0.03};
constexpr Pose kRisingLate = {-0.7, 0.1, 0.02, 0.2, 0.1, 0.02, -3.1, 0.1, 0.03, -0.1, 0.1, 0.03,
                              -2.9, 0.2, 0.05, 0.1, 0.1, 0.03, 0, 0.1, 0.03,    1.9, 0.1, 0.03,
                              0.7, 0.1, 0.03,  1.5, 0.1, 0.03};
constexpr Pose kRisingGun = {-0.7, 0.1, 0.02, 0.2, 0.1, 0.02, -3.0, 0.1, 0.03, -1.6, 0.03, 0.01,
                             -2.3, 0.05, 0.01, -1.6, 0.04, 0.01, -0.5, 0.1, 0.03, 1.7, 0.1, 0.03,
                             0.7, 0.1, 0.03,  1.5, 0.1, 0.03};
constexpr Pose kSpin = {1.3194689, 0.15, 0.02, 0, 0.15, 0.02,  -1.4, 0.2, 0.01, 0.1, 0.15, 0.01,
                        -1.1, 0.2, 0.1,      -0.5, 0.17, 0.01, -1.4, 0.1, 0.01, 1.5, 0.1, 0.01,
                        -0.7, 0.1, 0.01,     0.7, 0.1, 0.01};
constexpr Pose kSpinGun = {1.3194689, 0.15, 0.02, 0, 0.15, 0.02,  -1.4, 0.2, 0.01, 0.1, 0.15, 0.01,
                           -1.1, 0.2, 0.1,      -0.5, 0.17, 0.01, -1.4, 0.1, 0.01, 0.9, 0.1, 0.01,
                           -0.6, 0.05, 0.01,    1.1, 0.05, 0.01};

// What a phase did to the tick.
enum Step { GO_ON, LEFT_STATE };

// ---- Phase 1: the air turn ----
Step AirTurn(PlayerObject& p) {
  const int f = p.facing;
  p.squat *= 0.66;
  p.drawOffsetY = std::fmin(p.drawOffsetY + 8, 90);
  if (!p.onGround && p.inDown && p.inButton7Double && BothLegs(p)) {
    EnterState(p, PLAYER_DIVE_KICK);
    p.actionPhase = 2;
    return LEFT_STATE;
  }
  const PoseResult r = EasePose(p, kAirTurn);
  if (r.lean && r.ffa && p.actionTimer > 5) {
    p.facing = -f;
    p.bodyLean *= -1;
    p.actionTimer = 0;
    p.actionPhase = 2;
  }
  return GO_ON;
}

// ---- Phase 2: the recovery after the air turn; a double tap picks an air dash ----
Step AirRecover(PlayerObject& p) {
  p.squat *= 0.66;
  p.drawOffsetY = std::fmin(p.drawOffsetY + 8, 90);
  if (p.actionTimer >= 4) {
    if (p.inForwardDouble) p.actionVarA = 1;
    if (p.inBackDouble) p.actionVarA = 2;  // tested last, so back wins
  }
  const int variant = p.actionVarA >= 0 && p.actionVarA <= 2 ? p.actionVarA : 0;
  const PoseResult r = EasePose(p, kAirRecover[variant]);
  if (!(r.lean && p.actionTimer > 5)) return GO_ON;
  p.actionPhase = 0;
  p.actionTimer = 0;
  p.velX += 12 * p.facing;
  ChangeTapState(TAP_FORGET_BUTTON7);
  p.state = PLAYER_FREE;
  if (variant == 1 || variant == 2) {
    EnterState(p, variant == 1 ? PLAYER_AIR_DASH_FORWARD : PLAYER_AIR_DASH_BACK);
    ChangeTapState(TAP_FORGET_UP);
    ChangeTapState(TAP_FORGET_DOWN);
    p.actionTimer = 5;
    p.actionPhase = 1;
  }
  return LEFT_STATE;
}

// ---- Phase 3: the grounded wind-up; Down toward the facing makes the turn go forward ----
Step GroundWindUp(PlayerObject& p) {
  const int f = p.facing;
  const int t = p.actionTimer;
  if (t <= 1) {
    gSpecialForward = 0;
    const bool towardFacing = f == 1 ? p.inRight != 0 : p.inLeft != 0;
    if (p.backArmOn && p.inDown && towardFacing) gSpecialForward = 1;
  }
  if (p.onGround && t == 2) ControlSoundEffect(kSoundStepHard, 0, 1.0, 0);
  if (t < 5) p.velX += 0.5 * f;
  p.drawOffsetY += (50 - p.drawOffsetY) * 0.2;
  const PoseResult r = EasePose(p, kGroundWindUp);
  if (r.lean && r.fua && t > 5) {
    p.headAngle = 0.2;
    p.actionTimer = 0;
    if (!gSpecialForward) {
      p.facing = -f;
      p.bodyLean *= -1;
      p.velX += 16 * p.facing;
      p.actionPhase = 4;
    } else {
      p.bodyLean = -0.6 * f;
      p.velX += 23 * f;
      p.actionPhase = 6;
    }
  }
  return GO_ON;
}

// The kick cancel of the grounded turn: a Button-7 double tap early in the
// turn goes straight into the kick.
void KickCancel(PlayerObject& p) {
  const int f = p.facing;
  ControlSoundEffect(kSoundKickHit, 0, 1.0, 0);
  EnterState(p, PLAYER_KICK);
  if (InHand(p) && ItemKind(p) == HELD_SWORD) {
    p.actionPhase = 9;
    return;
  }
  p.actionPhase = 1;
  p.drawOffsetY = 50;
  p.bodyLean *= -1;
  p.velX = 0;
  p.squat = -35;
  p.backThighAngle = -1.1;
  p.backShinAngle = 2.1;
  p.swayDir = -f;
  if (InHand(p) && !LightItem(p)) ThrowHeldItem(p, p.handX - 20 * f, p.handY + 70, 10 * f, 0.5 * p.velY + 6);
}

// ---- Phase 4: the grounded turn ----
Step GroundTurn(PlayerObject& p) {
  const int f = p.facing;
  const int t = p.actionTimer;
  if (t < 2) p.velX *= 0.75;
  else if (t <= 4) p.velX *= 0.9;
  if (p.onGround && t == 8) ControlSoundEffect(kSoundStepLight, 0, 1.0, 0);
  p.drawOffsetY = std::fmax(p.drawOffsetY - 8, 0);
  if (t == 1) p.headAngle = 0.2;
  if (t <= 4 && p.onGround && p.inButton7Double && AnyArm(p)) {
    KickCancel(p);
    return LEFT_STATE;
  }
  const PoseResult r = EasePose(p, kGroundTurn);
  if (!(r.lean && r.fua && t > 5)) return GO_ON;
  p.aimAngle = 0;
  if (InHand(p) && ItemKind(p) == HELD_LASER && p.onGround && BothLegs(p) && p.inButton6 == 1) {
    // The laser turns with the body and fires on.
    ChangeTapState(TAP_FORGET_BUTTON7);
    EnterState(p, PLAYER_USE_ITEM);
    p.swayDir = -f;
    if (gAmmoLeft < 30) {
      p.actionPhase = -2;
      p.actionTimer = 0;
    } else {
      p.actionPhase = 1;
      p.actionTimer = 3;
    }
  } else {
    p.actionPhase = 0;
    p.actionTimer = 0;
    ChangeTapState(TAP_FORGET_BUTTON7);
    p.state = PLAYER_FREE;
    p.squat = -35;
    p.swayDir = -f;
  }
  return LEFT_STATE;
}

// ---- Phase 5: the grounded special; a Button-7 double tap turns it into the rising spin ----
Step GroundSpecial(PlayerObject& p) {
  const int f = p.facing;
  const int t = p.actionTimer;
  p.jumpBlocked = 1;
  p.squat += (-40 - p.squat) * 0.25;
  if (p.onGround && t == 2) ControlSoundEffect(kSoundStepHard, 0, 1.0, 0);
  if (t < 5) p.velX += 5.5 * f;
  if (p.inButton7Double) {
    p.actionPhase = 7;
    p.actionTimer = 0;
  }
  p.drawOffsetY += (50 - p.drawOffsetY) * 0.2;
  const PoseResult r = EasePose(p, kGroundSpecial);
  if (p.actionPhase != 5 || !(r.lean && r.bua && t > 12)) return GO_ON;
  if (p.inForward) {
    p.velX += 30 * f;
  } else {
    p.facing = -f;
    p.bodyLean *= -1;
    p.velX += 25 * p.facing;
  }
  p.headAngle = 0.2;
  p.actionTimer = 0;
  p.actionPhase = 6;
  return GO_ON;
}

// ---- Phase 6: the spinning back-arm strike ----
Step BackArmStrike(PlayerObject& p) {
  const int f = p.facing;
  const int t = p.actionTimer;
  p.jumpBlocked = 1;
  p.squat += (-40 - p.squat) * 0.25;
  if (t <= 1) p.velX -= 8.5 * f;
  else if (t == 2) p.velX -= 3.5 * f;
  else if (t <= 9) p.velX *= 0.85;
  if (p.onGround && t == 2) ControlSoundEffect(kSoundStepHard, 0, 1.0, 0);
  if (p.onGround && t == 8) ControlSoundEffect(kSoundStepLight, 0, 1.0, 0);
  p.drawOffsetY += (50 - p.drawOffsetY) * 0.2;
  p.drawOffsetX += (80 * f - p.drawOffsetX) * 0.33;
  if (t == 1) {
    p.headAngle = 0.2;
    p.backUpperArmAngle -= kFullTurn;  // the arm swings round once before it settles
    Voice(p);
  }
  if (t == 3 && p.backArmOn) {
    ControlSoundEffect(kSoundKickHit, 0, 1.0, 0);
    SpawnObjectAt(OBJECT_ATTACK_BOX, p.posX + 155 * f, p.posY - 120, kStrikeBox, 0, 15 * f + 0.75 * p.velX, 32, -2);
  }
  if (t > 20 && p.inForwardDouble) {
    EnterState(p, PLAYER_SOMERSAULT);
    return LEFT_STATE;
  }
  if (t == 8 && p.inUp && p.inForward && p.pushLevel > 0 && p.inButton7) {
    EnterState(p, PLAYER_LANDING_SHOCK);
    p.actionPhase = 7;
    p.actionTimer = 0;
    p.forwardLatched = 0;
    return LEFT_STATE;
  }
  const PoseResult r = EasePose(p, kBackArmStrike);
  if (!(r.lean && r.bua && t > 20)) return GO_ON;
  p.actionPhase = 0;
  p.actionTimer = 0;
  ChangeTapState(TAP_FORGET_BUTTON7);
  p.state = PLAYER_FREE;
  p.squat = -40;
  p.swayDir = f;
  return LEFT_STATE;
}

// ---- Phase 7: the rising wind-up; a heavy item is thrown away first ----
Step RisingWindUp(PlayerObject& p) {
  const int f = p.facing;
  const int t = p.actionTimer;
  const bool gun = PowerGunForm(p);
  if (!gun) p.jumpBlocked = 1;
  if (t == 0 && InHand(p) && !LightItem(p) && ItemKind(p) != HELD_SWORD) {
    ThrowHeldItem(p, p.handX + 20 * f, p.handY + 80, 10 * f + 0.4 * p.velX, 2);
  }
  p.squat += (200 - p.squat) * 0.5;
  if (t < 5) p.velX += 2.5 * f;
  else if (t <= 6) p.velX += 1.5 * f;
  if (!gun) p.velY += 5;
  if (t == 1 && p.frontArmOn && !gun) {
    SpawnObjectAt(OBJECT_ATTACK_BOX, p.posX + 110 * f, p.posY + 140, kSpinBox, 0, 4 * f + 0.75 * p.velX, -26, -2);
  }
  const Pose& pose = gun ? kRisingGun : t < 3 ? kRisingEarly : kRisingLate;
  const PoseResult r = EasePose(p, pose);
  if (r.lean && t > 5) {
    if (!gun) {
      p.facing = -f;
      p.bodyLean *= -1;
      p.velX += 23 * p.facing;
    }
    p.headAngle = 0.2;
    p.actionTimer = 0;
    p.actionPhase = 8;
  }
  return GO_ON;
}

// A shot of the special gun at scale k, from behind the shoulder, turned a
// little upward.
void GunShot(PlayerObject& p, double k) {
  const int f = p.facing;
  const double a = -0.2 * f;
  const double c = std::cos(a);
  const double s = std::sin(a);
  const double ox = -70 * f * k, oy = -120 * k;
  const double vx = 74 * f * k, vy = -15 * k;
  SpawnObjectAt(OBJECT_ATTACK_BOX, p.posX + p.velX + (ox * c - oy * s), p.posY + p.velY + (ox * s + oy * c),
                kGunShotBox, kGunShotVariant, vx * c - vy * s, vx * s + vy * c, f);
}

void SpinStrikes(PlayerObject& p) {
  const int f = p.facing;
  const int t = p.actionTimer;
  const bool gun = PowerGunForm(p);
  const bool hand = InHand(p);
  const bool sword = hand && ItemKind(p) == HELD_SWORD;
  const bool light = hand && LightItem(p);
  if (t == 0 && !gun && (p.backArmOn || light || sword)) {
    SpawnObjectAt(OBJECT_ATTACK_BOX, p.posX - 50 * f, p.posY - 90, kSpinBox, 0, 28 * f + 0.75 * p.velX, 0, -2);
  }
  if (t == 1) {
    p.headAngle = 0.2;
    if (!gun) p.backUpperArmAngle -= kFullTurn;
    if (AnyArm(p)) Voice(p);
  }
  if (gun && gPowerMode > 0 && hand) gHeldItemFrame = SwingGunFrame(t);
  if (gun && p.pushLevel >= 2 && p.actionVarB == 0) {
    p.actionVarB = 1;
    ControlSoundEffect(kSoundMedalThird, 0, 1.0, 0);
  }
  if (t != 3) return;
  const double vx = 10 * f + 0.75 * p.velX;
  if (gun && hand) {
    GunShot(p, 0.95);
  } else if (sword) {
    ControlSoundEffect(kSoundKickHit, 0, 1.0, 0);
    SpawnObjectAt(OBJECT_ATTACK_BOX, p.posX + 220 * f, p.posY - 116, kSwordSpinBox, 6, vx, 46, -2);
  } else if (light) {
    ControlSoundEffect(kSoundKickHit, 0, 1.0, 0);
    SpawnObjectAt(OBJECT_ATTACK_BOX, p.posX + 190 * f, p.posY - 116, kSpinBox, 0, vx, 46, -2);
  }
  if (gun && hand) {
    GunShot(p, 0.65);
  } else if (p.backArmOn) {
    ControlSoundEffect(kSoundKickHit, 0, 1.0, 0);
    SpawnObjectAt(OBJECT_ATTACK_BOX, p.posX + 140 * f, p.posY - 116, kSpinBox, 0, vx, 46, -2);
  }
}

// ---- Phase 8: the rising spin, ending in a slide ----
Step RisingSpin(PlayerObject& p) {
  const int f = p.facing;
  const int t = p.actionTimer;
  const bool gun = PowerGunForm(p);
  p.jumpBlocked = 1;
  p.squat += (390 - p.squat) * 0.75;
  SpinStrikes(p);
  if (t < 5) {
    p.invulnerable = 1;
    if (gun) p.velX += 8 * f;
    else p.velY += 5;
  }
  if (!gun || (t > 8 && p.onGround)) p.velX *= 0.9;
  if (p.onGround && t == 2) ControlSoundEffect(kSoundStepHard, 0, 1.0, 0);
  const PoseResult r = EasePose(p, gun ? kSpinGun : kSpin);
  if ((gun && t > 6 && p.onGround) || (t > 20 && p.inForwardDouble)) {
    EnterState(p, PLAYER_SOMERSAULT);
    return LEFT_STATE;
  }
  if (!(r.lean && r.bua && t > 10)) return GO_ON;
  EnterState(p, PLAYER_SLIDE);
  ChangeTapState(TAP_FORGET_BUTTON7);
  ChangeTapState(TAP_HOLD_DOWN);  // the slide starts as if Down were double-tapped and held
  p.actionVarA = 1;
  p.actionTimer = 10;
  p.velY += 19;
  return LEFT_STATE;
}

using PhaseRoutine = Step (*)(PlayerObject&);
constexpr PhaseRoutine kPhases[] = {AirTurn,       AirRecover,   GroundWindUp, GroundTurn,
                                    GroundSpecial, BackArmStrike, RisingWindUp, RisingSpin};

}  // namespace

void UpdatePlayerSpecialMoveState(PlayerObject& player) {
  PlayerObject& p = player;
  p.stateStarted = 1;  // keeps the update's double-tap triggers off
  if (p.actionPhase == 0) {
    gPlayerMoveSerial = 1;
    if (!p.onGround) {
      p.actionPhase = 1;
      p.velX -= 5.5 * p.facing;
    } else {
      p.actionPhase = 3;
    }
  }
  for (int phase = 1; phase <= 8; ++phase) {
    if (p.actionPhase != phase) continue;
    if (kPhases[phase - 1](p) == LEFT_STATE) return;
    if (p.state != PLAYER_SPECIAL_MOVE) return;
  }
}
