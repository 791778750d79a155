// The dive kick (state 7). Phase 1 falls while Down stays double-tapped;
// Button 7 with both legs tucks the legs (phase 2), and the tuck stretches
// into the kick (phase 3), which leaves two attack boxes below the feet.
// Up with Back or Forward at the end of a kick that struck (or on the ground)
// springs into the landing shock. The kick combo enters at the tuck, so it
// needs neither the Down double tap nor Button 7.
#include "player/dive_kick_state.h"

#include "actors/actor_manager.h"
#include "actors/object_pool.h"
#include "frame/action_input.h"
#include "frame/sound_effects.h"
#include "player/player_motion.h"
#include "player/player_update.h"
#include "player/player_voice.h"

namespace {

constexpr int kPhaseFall = 1;
constexpr int kPhaseTuck = 2;
constexpr int kPhaseKick = 3;
constexpr int kKickBoxSubKind = 5;
constexpr double kSpringBack = 150.0;

void Abort(PlayerObject& p) {
  ChangeTapState(TAP_FORGET_DOWN);
  ChangeTapState(TAP_FORGET_BUTTON7);
  ClearPlayerActionCounters(p);
  p.state = PLAYER_FREE;
}

// Head, front arm and back arm (the back arm finishes a wave first).
void UpperLimbs(PlayerObject& p) {
  EaseJoint(p.headAngle, 0.1, 0.13, 0.01);
  EaseJoint(p.frontUpperArmAngle, 0.07, 0.5, 0.03);
  EaseJoint(p.frontForearmAngle, 0.1, -1.4, 0.03);
  if (!EaseBackArmWave(p, -0.6, -2.2)) {
    EaseJoint(p.backUpperArmAngle, 0.07, 0.5, 0.03);
    EaseJoint(p.backForearmAngle, 0.1, -1.4, 0.03);
  }
}

void FallAndTuck(PlayerObject& p) {
  const int f = p.facing;
  p.squat = p.squat + 50 > 150 ? 150 : p.squat + 50;
  EaseJoint(p.bodyLean, 0.1, -0.2 * f, 0.01);
  UpperLimbs(p);
  if (p.inButton7 && p.frontLegOn && p.backLegOn) p.actionPhase = kPhaseTuck;
  if (p.actionPhase == kPhaseFall) {
    EaseJoint(p.frontThighAngle, 0.1, -0.85, 0.001);
    EaseJoint(p.frontShinAngle, 0.1, 1.6, 0.001);
    EaseJoint(p.backThighAngle, 0.1, -1.05, 0.001);
    EaseJoint(p.backShinAngle, 0.1, 1.45, 0.001);
  }
  if (p.actionPhase == kPhaseTuck) {
    p.specialBlocked = 1;
    const int reached = EaseJoint(p.frontThighAngle, 0.3, -1.35, 0.01) + EaseJoint(p.frontShinAngle, 0.3, 2.4, 0.01) +
                        EaseJoint(p.backThighAngle, 0.3, -1.55, 0.01) + EaseJoint(p.backShinAngle, 0.3, 2.25, 0.01);
    if (reached >= 2) {
      p.actionPhase = kPhaseKick;
      p.actionTimer = 0;
    }
  }
  if (p.actionPhase < kPhaseKick) {
    const int t = p.actionTimer;
    p.velY += t <= 1 ? 6 : t <= 3 ? 3.5 : 0.8;
  }
}

// The body springs into the landing shock: Up with Back jumps 150 px back
// (the drawing stays put and catches up), Up with Forward goes on forward.
void SpringOff(PlayerObject& p, bool back) {
  const int f = p.facing;
  if (back) {
    p.drawOffsetX += kSpringBack * f;
    p.posX -= kSpringBack * f;
    p.velX = -5.5 * f;
  }
  p.velY -= 10.5;
  ClearPlayerActionCounters(p);
  p.state = PLAYER_LANDING_SHOCK;
  p.actionPhase = back ? 4 : 7;
  p.actionTimer = back ? 5 : 0;
  p.forwardLatched = 0;
}

void Kick(PlayerObject& p) {
  const int f = p.facing;
  p.squat = p.squat + 50 > 150 ? 150 : p.squat + 50;
  p.specialBlocked = 1;
  if (p.actionTimer == 1) {
    ControlSoundEffect(kSoundKickHit, 0, 1.0, 0);
    if (PlayPlayerVoice(p, VOICE_ATTACK, 0, -1)) p.talkFace = 1;
    const double vx = 0.75 * p.velX;
    const double vy = p.velY + 20;
    SpawnObjectAt(OBJECT_ATTACK_BOX, p.posX + 80 * f, p.posY + 80, kKickBoxSubKind, 0, vx, vy, -2);
    SpawnObjectAt(OBJECT_ATTACK_BOX, p.posX + 10 * f, p.posY + 80, kKickBoxSubKind, 0, vx, vy, -2);
  }
  EaseJoint(p.bodyLean, 0.1, -0.1 * f, 0.01);
  UpperLimbs(p);
  EaseJoint(p.frontThighAngle, 0.2, 0, 0.01);
  EaseJoint(p.frontShinAngle, 0.2, 0, 0.01);
  const int thigh = EaseJoint(p.backThighAngle, 0.2, 0, 0.01);
  const int shin = EaseJoint(p.backShinAngle, 0.2, 0, 0.01);
  const bool struckOrGrounded = p.pushLevel > 0 || p.onGround;
  if (thigh && shin && p.actionTimer > 22) {
    ChangeTapState(TAP_FORGET_DOWN);
    ChangeTapState(TAP_FORGET_BUTTON7);
    ClearPlayerActionCounters(p);
    p.state = PLAYER_FREE;
  } else if (p.inUp && p.inBack && struckOrGrounded) {
    SpringOff(p, true);
  } else if (p.inUp && p.inForward && struckOrGrounded) {
    SpringOff(p, false);
  }
}

}  // namespace

void UpdatePlayerDiveKickState(PlayerObject& player) {
  PlayerObject& p = player;
  if (p.actionPhase == 0) {
    gPlayerMoveSerial = 1;
    p.actionPhase = kPhaseFall;
  }
  // The fall lasts only while Down stays double-tapped; any landing before the kick ends it.
  if ((p.actionTimer > 1 && p.inDownDouble == 0 && p.actionPhase <= kPhaseFall) ||
      (p.onGround && p.actionPhase <= kPhaseTuck)) {
    Abort(p);
    return;
  }
  if (p.actionPhase < kPhaseKick) {
    FallAndTuck(p);
    return;
  }
  Kick(p);
}
