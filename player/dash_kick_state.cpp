// The dash kick (state 13), entered from the kick combo. Phase 1 dashes along
// the facing until the body leans far forward (at least 11 ticks), then the
// flight (2) starts with the kick's two boxes ahead of the figure; the slide
// (3) and the recovery (4) follow. Back held during the dash turns the move
// into a feint without the kick, which ends in the recovery, the somersault
// or, with Back still held, a turn-about into the ground flip. A Down double
// tap at any moment, or Down held at the end, drops into the low moves.
#include "player/dash_kick_state.h"

#include "actors/actor_manager.h"
#include "actors/object_pool.h"
#include "frame/action_input.h"
#include "frame/sound_effects.h"
#include "frame/startup.h"
#include "player/player_motion.h"
#include "player/player_update.h"
#include "player/player_voice.h"
#include "world/camera_pan_shake.h"
#include "world/effect_pools.h"

namespace {

constexpr int kPhaseDash = 1;
constexpr int kPhaseFlight = 2;
constexpr int kPhaseSlide = 3;
constexpr int kPhaseRecovery = 4;
// actionVarB, the variant.
constexpr int kForwardKick = 0;
constexpr int kTurnAbout = 2;  // Back still held at t 15 of the flight
constexpr int kFeint = 3;      // Back held during the dash
constexpr int kKickBoxSubKind = 2;
constexpr double kLowLean = 0.5654866776299999;  // nine fiftieths of a full turn

void Enter(PlayerObject& p, int phase, int t = 0) {
  p.actionPhase = phase;
  p.actionTimer = t;
}

void EnterState(PlayerObject& p, int state) {
  ClearPlayerActionCounters(p);
  p.state = state;
}

bool DownHeld(const PlayerObject& p) { return p.inDown != 0; }

// The low landing: lying down, sliding on 10 px a tick faster.
void ToLying(PlayerObject& p) {
  EnterState(p, PLAYER_LYING);
  p.actionTimer = 15;
  p.velX += 10 * p.facing;
}

void ToProne(PlayerObject& p) {
  EnterState(p, PLAYER_PRONE_MOVE);
  p.actionPhase = 1;
  p.actionTimer = 3;
}

void ToSomersault(PlayerObject& p) {
  EnterState(p, PLAYER_SOMERSAULT);
  ChangeTapState(TAP_FORGET_DOWN);
}

void Dash(PlayerObject& p) {
  const int f = p.facing;
  const int t = p.actionTimer;
  if (p.onGround && t == 2) ControlSoundEffect(kSoundStepHard, 0, 1.0, 0);
  p.squat = 510;
  if (p.actionVarB == kForwardKick && p.inBack) p.actionVarB = kFeint;
  const bool kick = p.actionVarB == kForwardKick;
  if (t < 2) {
    p.velX += 4.5 * f;
    p.velY += kick ? -1.0 : 3.5;
  } else if (t < 5) {
    p.velX += 2.5 * f;
    p.velY += kick ? -0.5 : 3.5;
  }
  if (p.actionVarB > 0 || (t > 2 && DownHeld(p))) p.velY += 1.5;
  if (EaseJoint(p.bodyLean, 0.1, -1.7 * f, 0.06) && t > 10) {
    p.actionVarA = 0;
    Enter(p, kPhaseFlight);
    p.headAngle = 0.2;
    p.frontShinAngle = 2.5;
    p.backShinAngle = 2.5;
    p.backThighAngle = -1.7;
    p.onGround = 0;
    if (kick) {
      SpawnObjectAt(OBJECT_ATTACK_BOX, p.posX, p.posY - 25, kKickBoxSubKind, 0, 52 * f + 0.75 * p.velX,
                    0.5 * p.velY - 5, -2);
      SpawnObjectAt(OBJECT_ATTACK_BOX, p.posX, p.posY + 25, kKickBoxSubKind, 0, 54 * f + 0.75 * p.velX,
                    0.5 * p.velY + 3, -2);
      ControlSoundEffect(kSoundKickHit, 0, 1.0, 0);
      if (PlayPlayerVoice(p, VOICE_ATTACK, 0, -1)) p.talkFace = 1;
    }
  }
  EaseJoint(p.headAngle, 0.1, 0.2, 0.01);
  if (p.armWavePhase == 0) {
    EaseJoint(p.backUpperArmAngle, 0.15, 0.6, 0.01);
    EaseJoint(p.backForearmAngle, 0.15, -2.2, 0.01);
  }
  EaseJoint(p.frontUpperArmAngle, 0.15, 0.7, 0.01);
  EaseJoint(p.frontForearmAngle, 0.15, -2.3, 0.01);
  EaseJoint(p.backThighAngle, 0.1, -1.7, 0.1);
  EaseJoint(p.backShinAngle, 0.1, 2.5, 0.1);
  EaseJoint(p.frontThighAngle, 0.1, -1.5, 0.1);
  EaseJoint(p.frontShinAngle, 0.1, 2.5, 0.1);
}

// The turn-about of the feint: the figure faces the other way in the ground
// flip's landing phase.
void TurnAbout(PlayerObject& p) {
  EnterState(p, PLAYER_GROUND_FLIP);
  p.actionPhase = 2;
  p.actionTimer = 4;
  p.drawOffsetY = 0;
  p.facing = -p.facing;
  p.headAngle = 0.1;
  p.backShinAngle = 0;
  p.frontShinAngle = 0;
  p.bodyLean = kLowLean * p.facing;
  p.frontForearmAngle = 0;
  p.frontUpperArmAngle = -0.8;
  p.backThighAngle = -0.2;
  p.frontThighAngle = -0.3;
}

enum Outcome { STAYS, HANDED_OVER, TURNED_ABOUT };

Outcome Flight(PlayerObject& p) {
  const int f = p.facing;
  const int t = p.actionTimer;
  const int variant = p.actionVarB;
  if (p.dashDownDouble) {
    p.drawOffsetY += (85 - p.drawOffsetY) * 0.25;
    p.squat += (540 - p.squat) * 0.25;
  } else {
    p.squat = 510;
  }
  if (t < 2) {
    p.velX += 4.5 * f;
    p.velY += 5.5;
  } else if (t < 5) {
    p.velX += 2 * f;
    p.velY += 3;
  } else {
    p.velX += f;
    if (variant >= 1 && p.inForward) p.velX += f;
    p.velY += 3;
  }
  if (variant == kFeint && t == 15 && p.inBack) p.actionVarB = kTurnAbout;
  const double target = p.dashDownDouble ? -1.53 : p.actionVarB >= 1 ? -kLowLean : -1.15;
  const bool ends = t > 20 || EaseJoint(p.bodyLean, 0.1, target * f, 0.01);
  if (ends) {
    Enter(p, kPhaseSlide);
    if (p.actionVarB >= 1) {
      if (p.dashDownDouble) {
        ToLying(p);
      } else if (DownHeld(p)) {
        ToProne(p);
      } else if (p.actionVarB == kFeint) {
        Enter(p, kPhaseRecovery, 15);
        ChangeTapState(f == 1 ? TAP_HOLD_RIGHT : TAP_HOLD_LEFT);  // the forward key counts as double-tapped and held
        if (p.inForwardDouble) ToSomersault(p);
      } else {
        TurnAbout(p);
        return TURNED_ABOUT;
      }
      return HANDED_OVER;
    }
  }
  EaseJoint(p.headAngle, 0.1, 0, 0.01);
  if (p.armWavePhase == 0) {
    EaseJoint(p.backUpperArmAngle, 0.15, 0.2, 0.01);
    EaseJoint(p.backForearmAngle, 0.15, -0.2, 0.01);
  }
  if (p.actionVarB == kForwardKick) {
    EaseJoint(p.frontUpperArmAngle, 0.15, 0.1, 0.01);
    EaseJoint(p.frontForearmAngle, 0.15, -0.4, 0.01);
    EaseJoint(p.backThighAngle, 0.25, -0.8, 0.01);
    EaseJoint(p.backShinAngle, 0.25, 0, 0.01);
    EaseJoint(p.frontThighAngle, 0.2, -0.45, 0.01);
    EaseJoint(p.frontShinAngle, 0.2, 0, 0.01);
  } else {
    EaseJoint(p.frontUpperArmAngle, 0.15, 0.9, 0.01);
    EaseJoint(p.frontForearmAngle, 0.15, -0.8, 0.01);
    EaseJoint(p.backThighAngle, 0.15, p.dashDownDouble ? -0.29 : -1.25, 0.005);
    EaseJoint(p.backShinAngle, 0.1, 0.65, 0.005);
    EaseJoint(p.frontThighAngle, 0.15, p.dashDownDouble ? -0.64 : -1.6, 0.005);
    EaseJoint(p.frontShinAngle, 0.1, 1.2, 0.005);
  }
  return STAYS;
}

Outcome Slide(PlayerObject& p) {
  const int f = p.facing;
  const int t = p.actionTimer;
  if (t < 5) p.velX += 0.5 * f;
  if (t > 15) {
    if (!p.onGround) {
      p.state = PLAYER_FREE;
      p.actionPhase = 0;
      p.actionTimer = 0;
      return HANDED_OVER;
    }
    if (p.inForwardDouble) {
      ToSomersault(p);
      return HANDED_OVER;
    }
    if (p.dashDownDouble) {
      ToLying(p);
      return HANDED_OVER;
    }
    if (DownHeld(p)) {
      ToProne(p);
      return HANDED_OVER;
    }
    Enter(p, kPhaseRecovery);
  }
  if (p.dashDownDouble) {
    p.drawOffsetY += (85 - p.drawOffsetY) * 0.25;
    p.squat += (540 - p.squat) * 0.25;
    EaseJoint(p.bodyLean, 0.18, -1.53 * f, 0.001);
    EaseJoint(p.headAngle, 0.1, 0.2, 0.001);
    EaseJoint(p.frontThighAngle, 0.12, p.frontLegOn ? -0.64 : 0.3, 0.001);
    EaseJoint(p.frontShinAngle, 0.12, 1.2, 0.03);
    EaseJoint(p.backThighAngle, 0.12, p.backLegOn ? -0.29 : 0.3, 0.001);
    EaseJoint(p.backShinAngle, 0.12, 0.65, 0.02);
  } else {
    p.squat += (520 - p.squat) * 0.25;
    EaseJoint(p.bodyLean, 0.12, -kLowLean * f, 0.01);
    EaseJoint(p.headAngle, 0.08, 0.2, 0.01);
    EaseJoint(p.frontThighAngle, 0.12, -1.6, 0.001);
    EaseJoint(p.frontShinAngle, 0.1, 1.2, 0.03);
    EaseJoint(p.backThighAngle, 0.1, -1.25, 0.001);
    EaseJoint(p.backShinAngle, 0.1, 0.65, 0.02);
  }
  EaseJoint(p.frontUpperArmAngle, 0.07, 0.4, 0.03);
  EaseJoint(p.frontForearmAngle, 0.1, -1.7, 0.03);
  if (p.armWavePhase == 0) {
    EaseJoint(p.backUpperArmAngle, 0.07, 0.5, 0.03);
    EaseJoint(p.backForearmAngle, 0.1, -1.1, 0.03);
  }
  return STAYS;
}

void Recovery(PlayerObject& p) {
  const int f = p.facing;
  const int t = p.actionTimer;
  p.squat = p.squat - 30 < 0 ? 0 : p.squat - 30;
  if (t <= 5) p.velX -= 1.5 * f;
  const bool upright = f == 1 ? p.bodyLean <= 0.2 : p.bodyLean >= -0.2;
  if (t > 25 && upright) {
    p.actionPhase = 0;
    p.actionTimer = 0;
    p.swayDir = f;
    p.squat = -40;
    p.state = PLAYER_FREE;
  }
  constexpr StandingLegs kLegs{{0.05, -0.2, 0.01}, {0.05, 0.7, 0.01}, {0.05, -0.3, 0.001}, {0.05, 1.0, 0.001}};
  EaseBackToStanding(p, kLegs, p.armWavePhase == 0);
}

// Once per visit, on the first grounded tick from the flight on: dust, a
// shake and the footfall.
void LandingDust(PlayerObject& p) {
  if (p.actionPhase < kPhaseFlight || !p.onGround || p.actionVarA != 0) return;
  p.actionVarA = 1;
  ControlSmokeEffects(SMOKE_LANDING_DUST, p.posX + 100 * p.facing, gGroundY, 4.5);
  ShakeScreen(0.5, 0);
  ControlSoundEffect(kSoundStepHard, 0, 1.0, 0);
}


}  // namespace

void UpdatePlayerDashKickState(PlayerObject& player) {
  PlayerObject& p = player;
  const int f = p.facing;
  p.stateStarted = 1;
  if (p.inDownDouble && p.dashDownDouble == 0) p.dashDownDouble = 1;
  // The key away from the facing must not leave a double tap behind.
  if (f == 1 ? p.inLeft : p.inRight) {
    ChangeTapState(TAP_FORGET_RIGHT);
    ChangeTapState(TAP_FORGET_LEFT);
  }
  if (p.actionPhase == 0) {
    p.actionVarC = 0;
    Enter(p, kPhaseDash);
    p.drawOffsetY = 40;
    p.velX += 7.5 * f;
    ShakeScreen(0.4, 0);
  }
  Outcome outcome = STAYS;
  switch (p.actionPhase) {
    case kPhaseDash: Dash(p); break;
    case kPhaseFlight: outcome = Flight(p); break;
    case kPhaseSlide: outcome = Slide(p); break;
    case kPhaseRecovery: Recovery(p); break;
    default: break;
  }
  if (outcome == TURNED_ABOUT) return;
  LandingDust(p);
  EaseBackArmWave(p, -0.6, -2.2);
}
