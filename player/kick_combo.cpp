// The kick of Button 7 as a sub-state beside states 0 and 11. The wind-up
// (phase 2) reads the input to choose what the kick becomes: Down on the
// ground slides low, Up early in the wind-up rises (or, with a side held,
// springs off into the landing shock), a Button-7 double tap with a side
// double tap dashes, Down in the air dives. The kick resolves only once the
// back leg is fully drawn up, so a long press never cuts the pose short.
#include "player/kick_combo.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_manager.h"
#include "actors/object_pool.h"
#include "frame/action_input.h"
#include "frame/sound_effects.h"
#include "player/player_motion.h"
#include "player/player_update.h"
#include "player/player_voice.h"
#include "world/camera_pan_shake.h"

namespace {

constexpr int kKickSound = 45;
constexpr double kDrawnBackThigh = -1.7;
constexpr double kShiftBack = 150.0;

void AttackVoice(PlayerObject& p) {
  if (PlayPlayerVoice(p, VOICE_ATTACK, 6, -1) == 1) p.talkFace = 1;
}

void KickSound() { ControlSoundEffect(kKickSound, 0, 1.0, 0); }

// Ends the sub-state and hands over to a main state.
void HandOver(PlayerObject& p, int state) {
  p.subState = KICK_IDLE;
  ClearPlayerActionCounters(p);
  p.state = state;
}

void EndKick(PlayerObject& p) {
  p.subState = KICK_IDLE;
  p.subStateFrames = 0;
}

void EnterPhase(PlayerObject& p, int phase) {
  p.subState = phase;
  p.subStateFrames = 0;
}

// The figure stays where it is drawn while its body jumps 150 px back; the
// draw offset then decays in the update.
void ShiftBackInto(PlayerObject& p, int state) {
  const int f = p.facing;
  p.drawOffsetX += kShiftBack * f;
  p.posX -= kShiftBack * f;
  p.velY = -5.5;
  p.velX = -5.5 * f;
  p.subState = KICK_IDLE;
  p.subStateFrames = 0;
  ClearPlayerActionCounters(p);
  p.state = state;
}

void EnterSomersault(PlayerObject& p) {
  ClearPlayerActionCounters(p);
  p.state = PLAYER_SOMERSAULT;
  p.swingBlend = 1.0;
}

// ---- Phase 1 and the wind-up ----

void StartPhase(PlayerObject& p) {
  const int f = p.facing;
  p.velY += 3;
  p.stateStarted = 1;
  p.specialBlocked = 1;
  p.subState = KICK_WIND_UP;
  p.kickFollowUp = FOLLOW_STRAIGHT;
  p.airDownLatch = 0;
  if (std::fabs(p.backThighAngle) < 0.7) {
    // A shove with the knee while the leg is still low.
    const double a = 0.8 * p.bodyLean;
    const double ox = 50.0 * f, oy = 100.0;
    const double x = p.posX + p.velX + ox * std::cos(a) - oy * std::sin(a);
    const double y = p.posY + p.velY + ox * std::sin(a) + oy * std::cos(a);
    SpawnPlayerAttackBox(x, y, 4, 0, p.velX + 6.0 * f, p.velY - 16);
  }
}

void SelectFollowUp(PlayerObject& p, int frame) {
  const bool ground = p.onGround != 0;
  const bool leg = p.frontLegOn != 0;
  if (!ground && p.inDown && leg) p.airDownLatch = 1;
  if (p.inButton7Double) {
    if (ground && (p.inRightDouble || p.inLeftDouble)) {
      p.kickFollowUp = FOLLOW_DASH_KICK;
      p.subStateFrames += 15;
      return;
    }
    if (!ground && (p.inDown || p.airDownLatch) && leg) {
      p.kickFollowUp = FOLLOW_DIVE_KICK;
      return;
    }
  }
  if (p.inDown && ground && leg) {
    p.kickFollowUp = FOLLOW_LOW;
    return;
  }
  if (p.inUp && ground && leg && frame < 6) {
    const int c = p.kickFollowUp;
    if (p.inBack) {
      if (c != FOLLOW_SHOCK_FORWARD) p.kickFollowUp = FOLLOW_SHOCK_BACK;
    } else if (p.inForward) {
      if (c != FOLLOW_SHOCK_BACK) p.kickFollowUp = FOLLOW_SHOCK_FORWARD;
    } else if (c != FOLLOW_SHOCK_BACK && c != FOLLOW_SHOCK_FORWARD) {
      p.kickFollowUp = FOLLOW_RISING;
    }
  }
}

void Resolve(PlayerObject& p) {
  const int f = p.facing;
  const int c = p.kickFollowUp;
  if (c != FOLLOW_LOW && c != FOLLOW_SHOCK_BACK && c != FOLLOW_SHOCK_FORWARD) {
    ChangeTapState(TAP_FORGET_LEFT);
    ChangeTapState(TAP_FORGET_RIGHT);
  }
  switch (c) {
    case FOLLOW_STRAIGHT:
      AttackVoice(p);
      p.subState = KICK_STRAIGHT;
      SpawnPlayerAttackBox(p.posX, p.posY + 60, 0, 0, 68.0 * f + 0.75 * p.velX, -2);
      KickSound();
      break;
    case FOLLOW_LOW:
      AttackVoice(p);
      p.subState = KICK_LOW;
      SpawnPlayerAttackBox(p.posX + 60.0 * f, p.posY + 105, 3, 0, 47.0 * f + 0.75 * p.velX, 28);
      KickSound();
      break;
    case FOLLOW_RISING:
      AttackVoice(p);
      p.subState = KICK_RISING;
      SpawnPlayerAttackBox(p.posX + 160.0 * f, p.posY + 140, 0, 0, 20.0 * f + 0.75 * p.velX, -35);
      KickSound();
      break;
    case FOLLOW_SHOCK_BACK:
      HandOver(p, PLAYER_LANDING_SHOCK);
      break;
    case FOLLOW_SHOCK_FORWARD:
      HandOver(p, PLAYER_LANDING_SHOCK);
      p.actionPhase = 1;
      break;
    case FOLLOW_DASH_KICK:
      HandOver(p, PLAYER_DASH_KICK);
      p.dashDownDouble = 0;
      break;
    case FOLLOW_DIVE_KICK:
      HandOver(p, PLAYER_DIVE_KICK);
      p.actionPhase = 2;
      break;
    default:
      // A value no selection writes: the kick just ends.
      p.subState = KICK_IDLE;
      break;
  }
  ChangeTapState(TAP_FORGET_BUTTON7);
  p.subStateFrames = 0;
}

void WindUpPhase(PlayerObject& p, int frame) {
  const int f = p.facing;
  p.stateStarted = 1;
  if (frame >= 10) p.specialBlocked = 1;
  SelectFollowUp(p, frame);
  p.velX -= (frame <= 2 ? 2.25 : 0.15) * f;
  EaseJoint(p.bodyLean, 0.05, -0.55 * f, 0.02);
  EaseJoint(p.headAngle, 0.1, 0.2, 0.01);
  if (p.onGround) {
    EaseJoint(p.frontThighAngle, 0.05, 0.3, 0.01);
    EaseJoint(p.frontShinAngle, 0.05, 0.7, 0.01);
  } else {
    EaseJoint(p.frontThighAngle, 0.25, -0.9, 0.02);
    EaseJoint(p.frontShinAngle, 0.25, 1.5, 0.02);
  }
  EaseJoint(p.backShinAngle, 0.2, 2.5, 0.01);
  if (!EaseJoint(p.backThighAngle, 0.2, kDrawnBackThigh, 0.02)) return;
  // The frame counter may have jumped by 15 this tick (the dash kick).
  const bool leanOk = f == 1 ? p.bodyLean < 0.2 : p.bodyLean > -0.2;
  if (p.subStateFrames >= 14 && leanOk) Resolve(p);
}

// ---- The kicks ----

void StraightPhase(PlayerObject& p, int frame) {
  const int f = p.facing;
  p.stateStarted = 1;
  p.specialBlocked = 1;
  if (frame == 8 && p.pushLevel > 0) {
    // The kick connected: spring back into the flip or drop prone.
    if (p.inUp && p.inBack && p.inButton7) {
      ShiftBackInto(p, PLAYER_LANDING_SHOCK);
      p.actionPhase = 4;
      p.actionTimer = 5;
      p.forwardLatched = 0;
    } else if (p.inDownDouble && p.onGround) {
      ShiftBackInto(p, PLAYER_PRONE_MOVE);
    }
  }
  ChangeTapState(TAP_FORGET_BUTTON7);
  const int now = p.subStateFrames;
  if (now <= 2) p.velX += 8.0 * f;
  else if (now == 3) p.velX += 3.0 * f;
  EaseJoint(p.bodyLean, 0.15, -0.6 * f, 0.003);
  EaseJoint(p.headAngle, 0.1, 0.35, 0.003);
  EaseJoint(p.frontThighAngle, 0.1, 0.85, 0.01);
  EaseJoint(p.frontShinAngle, 0.1, 0, 0.01);
  EaseJoint(p.backShinAngle, 0.3, 0, 0.02);
  const int reached = EaseJoint(p.backThighAngle, 0.3, -1.2, 0.02);
  if (p.subState == KICK_STRAIGHT && reached && frame > 12) {
    EnterPhase(p, KICK_STRAIGHT_RECOVER);
    p.velX += 2.0 * f;
  }
}

void StraightRecoverPhase(PlayerObject& p, int frame) {
  const int f = p.facing;
  EaseJoint(p.bodyLean, 0.08, -0.2 * f, 0.01);
  EaseJoint(p.headAngle, 0.08, 0.2, 0.01);
  EaseJoint(p.frontThighAngle, 0.08, 0.25, 0.01);
  EaseJoint(p.frontShinAngle, 0.08, 0.2, 0.01);
  EaseJoint(p.backShinAngle, 0.08, 0.1, 0.01);
  const int reached = EaseJoint(p.backThighAngle, 0.08, -0.1, 0.01);
  if (reached || frame > 25) {
    p.squat = -25;
    p.swayDir = f;
    p.swingBlend = 0;
    EndKick(p);
  }
}

void LowPhase(PlayerObject& p, int frame) {
  const int f = p.facing;
  ChangeTapState(TAP_FORGET_BUTTON7);
  p.specialBlocked = 1;
  if (frame < 5) {
    p.velX += 9.5 * f;
    p.velY += 2.5;
  }
  if (frame == 6) ShakeScreen(0.5, 0);
  p.squat = std::min(p.squat + 40, 100.0);
  EaseJoint(p.bodyLean, 0.13, 0.3 * f, 0.001);
  EaseJoint(p.headAngle, 0.13, -0.1, 0.001);
  const int a = EaseJoint(p.backThighAngle, 0.1, -1.2, 0.02);
  const int b = EaseJoint(p.frontThighAngle, 0.1, -0.6, 0.02);
  const int c = EaseJoint(p.backShinAngle, 0.2, 0.8, 0.02);
  const int d = EaseJoint(p.frontShinAngle, 0.1, 1.3, 0.02);
  if (a && b && c && d && p.squat >= 100) EnterPhase(p, KICK_LOW_GET_UP);
  if (p.inForwardDouble) {
    if (frame < 6) {
      EnterSomersault(p);
      gPlayerMoveSerial = 1;
      ShakeScreen(0.25, 0);
    } else if (frame >= 12) {
      EnterSomersault(p);
    }
  }
}

// Returns false when it hands over at once (the frame count stays).
bool LowGetUpPhase(PlayerObject& p, int frame) {
  const int f = p.facing;
  EaseJoint(p.bodyLean, 0.13, 0.3 * f, 0.001);
  EaseJoint(p.headAngle, 0.13, -0.05, 0.001);
  p.squat = std::max(p.squat - 40, 0.0);
  const int a = EaseJoint(p.frontShinAngle, 0.02, 0.72, 0.05);
  const int b = EaseJoint(p.backThighAngle, 0.02, -0.6, 0.05);
  const int c = EaseJoint(p.frontThighAngle, 0.02, -0.3, 0.05);
  const int d = EaseJoint(p.backShinAngle, 0.02, 0.54, 0.05);
  if (a && b && c && d && p.squat <= 0) {
    p.squat = 20;
    p.swayDir = f;
    p.swingBlend = 0;
    EndKick(p);
  }
  if (p.inForwardDouble && frame <= 20) {
    EnterSomersault(p);
    p.posX += 100.0 * f;
    p.drawOffsetX -= 100.0 * f;
  }
  if (p.inUp && p.inButton7 && frame >= 15 && frame <= 18) {
    // The sub-state is left at 6 here; its next run ends it.
    if (p.inForward) {
      ClearPlayerActionCounters(p);
      p.state = PLAYER_LANDING_SHOCK;
      p.actionPhase = 7;
      p.actionTimer = 8;
      p.forwardLatched = 1;
      p.velX += 5.0 * f;
      p.velY -= 7;
      return false;
    }
    if (p.inBack) {
      ClearPlayerActionCounters(p);
      p.state = PLAYER_LANDING_SHOCK;
      p.actionPhase = 4;
      p.actionTimer = 8;
      p.forwardLatched = 0;
      p.velX -= 5.0 * f;
      p.velY -= 7;
      return false;
    }
  }
  return true;
}

void RisingPhase(PlayerObject& p, int frame) {
  const int f = p.facing;
  ChangeTapState(TAP_FORGET_BUTTON7);
  p.specialBlocked = 1;
  p.squat = std::min(p.squat + 40, 100.0);
  if (frame <= 3) p.velY += 3;
  EaseJoint(p.bodyLean, 0.2, -1.1 * f, 0.003);
  EaseJoint(p.headAngle, 0.1, 0.35, 0.003);
  EaseJoint(p.frontThighAngle, 0.1, 0.6, 0.01);
  EaseJoint(p.frontShinAngle, 0.1, 0.9, 0.01);
  EaseJoint(p.backShinAngle, 0.3, 0, 0.02);
  if (EaseJoint(p.backThighAngle, 0.4, -1.2, 0.03) && frame > 12) EnterPhase(p, KICK_RISING_LAND);
}

// Returns false when it hands over at once.
bool RisingLandPhase(PlayerObject& p, int frame) {
  const int f = p.facing;
  if (frame <= 3) p.velX += 2.5 * f;
  if (p.inDownDouble && frame <= 10) {
    p.squat = -10;
    p.subState = KICK_IDLE;
    HandOver(p, PLAYER_GROUND_FLIP);
    return false;
  }
  p.squat = std::max(p.squat - 40, 0.0);
  EaseJoint(p.bodyLean, 0.07, -0.2 * f, 0.003);
  EaseJoint(p.headAngle, 0.1, 0.2, 0.003);
  EaseJoint(p.frontThighAngle, 0.08, 0, 0.01);
  EaseJoint(p.frontShinAngle, 0.05, 0, 0.01);
  EaseJoint(p.backShinAngle, 0.08, 0, 0.01);
  const int reached = EaseJoint(p.backThighAngle, 0.08, -0.1, 0.01);
  if ((reached || frame > 25) && p.squat <= 0) {
    p.squat = -10;
    p.swayDir = -f;
    p.swingBlend = 0;
    EndKick(p);
  }
  if (frame > 5 && p.inButton7) {
    // Another kick, resolved as soon as its pose is reached.
    p.subState = KICK_WIND_UP;
    p.subStateFrames = 15;
    p.kickFollowUp = FOLLOW_STRAIGHT;
  }
  return true;
}

// Runs the current phase; false when it handed over at once.
bool RunPhase(PlayerObject& p) {
  const int frame = p.subStateFrames;
  switch (p.subState) {
    case KICK_START:
      StartPhase(p);
      WindUpPhase(p, frame);
      return true;
    case KICK_WIND_UP: WindUpPhase(p, frame); return true;
    case KICK_STRAIGHT: StraightPhase(p, frame); return true;
    case KICK_STRAIGHT_RECOVER: StraightRecoverPhase(p, frame); return true;
    case KICK_LOW: LowPhase(p, frame); return true;
    case KICK_LOW_GET_UP: return LowGetUpPhase(p, frame);
    case KICK_RISING: RisingPhase(p, frame); return true;
    case KICK_RISING_LAND: return RisingLandPhase(p, frame);
    default:
      // A phase no step writes: end the kick.
      EndKick(p);
      return true;
  }
}

}  // namespace

int SpawnPlayerAttackBox(double x, double y, int subKind, int variant, double vx, double vy) {
  return ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_ATTACK_BOX, x, y, subKind, variant, vx, vy, -2);
}

void UpdatePlayerKickCombo(PlayerObject& p) {
  if (p.subState <= 0) {
    p.kickFollowUp = FOLLOW_STRAIGHT;
    return;
  }
  p.jumpBlocked = 1;
  bool count = true;
  if (p.state != PLAYER_FREE && p.state != PLAYER_USE_ITEM) {
    // Any other main state ends the kick.
    EndKick(p);
  } else {
    count = RunPhase(p);
  }
  // A landed kick, Button 7 with Back and Down: combo into the special move.
  const bool late = p.subState == KICK_RISING_LAND || (p.subState == KICK_RISING && p.subStateFrames > 5);
  if (late && p.pushLevel > 0 && p.inButton7 && p.inBack && p.inDown && p.backArmOn) {
    EndKick(p);
    p.kickFollowUp = FOLLOW_STRAIGHT;
    ClearPlayerActionCounters(p);
    p.state = PLAYER_SPECIAL_MOVE;
    p.actionPhase = 5;
    p.actionTimer = 6;
    p.velX *= 0.5;
  }
  if (count) p.subStateFrames += 1;
}
