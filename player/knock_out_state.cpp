// Falling down and getting over a hit. The knocked-out figure only poses:
// the fall, the landing and the sliding come from the update's common motion.
// On its second tick the fall picks its side from the lean, so a player hit
// while leaning forward falls forward. A body lying flat is out of reach of
// the actors' body contact.
//
// The recovery drops the taps that were pending when the hit came (so a
// double tap made before the hit does not fire afterwards) and lets a fresh
// double tap cut it short.
#include "player/knock_out_state.h"

#include <cmath>

#include "actors/object_pool.h"
#include "core/action_input.h"
#include "player/player_motion.h"
#include "player/player_update.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kLyingY = 580.0;  // the body must have sunk below this to lie

void Falling(PlayerObject& p) {
  const int f = p.facing;
  p.squat = p.bodyLean * 244;
  if (p.actionTimer == 0 || p.actionTimer == 1) p.actionVarA = 1;
  if (p.actionTimer == 1) {
    const bool towardFacing = f == 1 ? p.bodyLean > 0 : p.bodyLean < 0;
    if (towardFacing) p.actionVarA = -1;
  }
  // The side is chosen on this tick, so the target is taken after it.
  const double fallTarget = f * -1.55 * p.actionVarA;
  const double r = p.onGround ? 0.015 : 0.005;
  EaseJoint(p.frontUpperArmAngle, r, 0.1, 0.0015);
  EaseJoint(p.frontForearmAngle, r, -0.4, 0.0015);
  EaseJoint(p.backUpperArmAngle, r, -0.2, 0.0015);
  EaseJoint(p.backForearmAngle, r, -0.7, 0.0015);
  EaseJoint(p.frontThighAngle, r, -0.1, 0.0015);
  EaseJoint(p.frontShinAngle, 1.8 * r, 1.2, 0.0003);
  EaseJoint(p.backThighAngle, r, -0.7, 0.0015);
  EaseJoint(p.backShinAngle, 0.75 * r, 0.7, 0.0015);
  EaseJoint(p.bodyLean, r, fallTarget, 0.0015);
  EaseJoint(p.headAngle, r, -0.3, 0.0015);
  if (!p.onGround) return;
  const bool down = p.actionVarA == 1 ? (f == 1 ? p.bodyLean < -0.77 : p.bodyLean > 0.77)
                                      : (f == 1 ? p.bodyLean < 2.32 : p.bodyLean > -2.32);
  if (down) p.actionPhase = 1;
}

void Landing(PlayerObject& p, double fallTarget) {
  const bool backward = p.actionVarA == 1;
  p.squat = std::fabs(p.bodyLean) * 440;
  EaseJoint(p.frontUpperArmAngle, 0.12, backward ? 0.1 : -0.2, 0.0015);
  EaseJoint(p.frontForearmAngle, 0.12, -0.1, 0.0015);
  EaseJoint(p.backUpperArmAngle, 0.12, -0.3, 0.0015);
  EaseJoint(p.backForearmAngle, 0.12, -0.2, 0.0015);
  const int a = EaseJoint(p.frontThighAngle, 0.12, -0.4, 0.0015);
  const int b = EaseJoint(p.frontShinAngle, 0.12, 0.35, 0.0015);
  if (a && b && p.posY > kLyingY) p.actionPhase = 2;
  EaseJoint(p.backThighAngle, 0.12, -0.75, 0.0015);
  EaseJoint(p.backShinAngle, 0.12, 0.25, 0.0015);
  EaseJoint(p.bodyLean, 0.12, fallTarget, 0.0015);
  EaseJoint(p.headAngle, 0.12, 0.1, 0.0015);
}

void Lying(PlayerObject& p, double fallTarget) {
  const bool backward = p.actionVarA == 1;
  p.squat = std::fabs(p.bodyLean) * 440;
  const double r = 0.025, m = 0.0015;
  EaseJoint(p.frontUpperArmAngle, r, backward ? 0 : -0.5, m);
  EaseJoint(p.frontForearmAngle, r, backward ? 0 : -0.25, m);
  EaseJoint(p.backUpperArmAngle, r, 0.1, m);
  EaseJoint(p.backForearmAngle, r, 0, m);
  EaseJoint(p.frontThighAngle, r, backward ? -0.1 : -0.3, m);
  EaseJoint(p.frontShinAngle, r, 0.3, m);
  EaseJoint(p.backThighAngle, r, backward ? -0.1 : -0.15, m);
  EaseJoint(p.backShinAngle, r, backward ? 0.5 : 0.3, m);
  EaseJoint(p.bodyLean, r, fallTarget, m);
  EaseJoint(p.headAngle, r, 0.1, m);
}

void LeaveRecovery(PlayerObject& p) {
  if (p.resumeState < 0) {
    p.state = PLAYER_FREE;
    p.interruptFrames = 0;
    p.subState = 0;
    p.subStateFrames = 0;
    ClearPlayerActionCounters(p);
  } else {
    // The crouch or slide goes on where it stopped.
    p.state = p.resumeState;
  }
}

}  // namespace

void UpdatePlayerKnockedOutState(PlayerObject& p) {
  const auto target = [&p] { return p.facing * -1.55 * p.actionVarA; };
  if (p.actionPhase == 0) Falling(p);
  if (p.actionPhase == 1) Landing(p, target());
  if (p.actionPhase == 2) Lying(p, target());
  // A body lying flat is out of the actors' reach; lying on its front on the
  // ground it is within reach again.
  const double lean = p.bodyLean;
  const bool flatBack = lean > 1.4 && lean < 1.7;
  const bool flatFront = lean > -1.7 && lean < -1.4 && !(p.onGround && p.actionPhase == 2);
  p.bodyContactOff = flatBack || flatFront ? 1 : 0;
}

void UpdatePlayerRecoverState(PlayerObject& p) {
  gPlayerMoveSerial = 1;
  if (p.interruptFrames == 1) {
    ChangeTapState(TAP_FORGET_UP);
    if (p.resumeState < 0) ChangeTapState(TAP_FORGET_DOWN);
    if (p.resumeState != -2) {
      ChangeTapState(TAP_FORGET_LEFT);
      ChangeTapState(TAP_FORGET_RIGHT);
    }
    if (p.resumeState < 0) ChangeTapState(TAP_FORGET_BUTTON7);
  }
  if (p.bodyLean > kPi) p.bodyLean -= 2 * kPi;
  else if (p.bodyLean < -kPi) p.bodyLean += 2 * kPi;
  bool leave = false;
  if (p.state == PLAYER_RECOVER_SPIN) {
    leave = EaseJoint(p.headAngle, 0.075, 0.075, 0.01) != 0;
    if (!leave) {
      EaseJoint(p.frontUpperArmAngle, 0.1, 0.2, 0.0015);
      EaseJoint(p.frontForearmAngle, 0.1, -0.4, 0.0015);
    }
  } else if (p.state == PLAYER_RECOVER_TUMBLE) {
    leave = EaseJoint(p.headAngle, 0.075, -0.26, 0.01) != 0;
    if (!leave) {
      EaseJoint(p.frontUpperArmAngle, 0.1, 0.1, 0.0015);
      EaseJoint(p.frontForearmAngle, 0.1, -0.6, 0.0015);
    }
  }
  const bool tap = p.inButton7Double || p.inUpDouble || p.inLeftDouble || p.inRightDouble;
  if ((p.interruptFrames >= 5 && tap) || (p.interruptFrames >= 10 && p.inDownDouble)) leave = true;
  if (leave) LeaveRecovery(p);
}
