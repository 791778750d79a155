// The landing shock (state 100). Phases 0 and 1 are entries with a jolt that
// go on at once into the backward flip (4, 5) or the forward flip (7, 8).
// While gathering, the held direction decides the variant: the backward flip
// turns the player around unless Forward is held, the forward flip keeps the
// facing unless Back is held. The turned-around backward flip and the
// facing-keeping forward flip each leave an attack box high above the body.
#include "player/landing_shock_state.h"

#include <algorithm>

#include "actors/actor_manager.h"
#include "core/sound_effects.h"
#include "player/kick_combo.h"
#include "player/player_motion.h"
#include "player/player_update.h"
#include "world/camera_pan_shake.h"

namespace {

// A full turn in radians. Adding it to the lean leaves the drawn angle the same but lengthens the
// way to the flip's end lean.
constexpr double kTurn = 6.2831853071;
constexpr int kFlipSound = 46;

void Sound(int id) { ControlSoundEffect(id, 0, 1.0, 0); }

void Footsteps(const PlayerObject& p) {
  if (!p.onGround) return;
  if (p.actionTimer == 2) Sound(40);
  if (p.actionTimer == 8) Sound(42);
}

// Shared by both gathers. The squat climbs by 40 a tick and stops at 100 (0, 40, 80, 100). The
// push forward and up lasts only while the timer is below 5, however long the joints then take to
// arrive.
void Gather(PlayerObject& p) {
  const int f = p.facing;
  Footsteps(p);
  p.drawOffsetY += (30 - p.drawOffsetY) * 0.15;
  p.squat = std::min(p.squat + 40, 100.0);
  if (p.actionTimer < 5) {
    p.velX += 2.5 * f;
    p.velY -= 3.5;
  }
}

// Callers work out the dash flag before the counters are cleared here, so it may depend on them.
// Both flips go on easing joints after this call, so the pose still moves during the last tick.
void EndFlip(PlayerObject& p, bool dash) {
  ClearPlayerActionCounters(p);
  p.state = dash ? PLAYER_AIR_DASH_FORWARD : PLAYER_FREE;
}

void GatherBackward(PlayerObject& p) {
  // The latch is held at 0 for the first ticks. After that one tick of Forward sets it, and
  // letting go before the flip starts does not undo it.
  if (p.actionTimer < 2) p.forwardLatched = 0;
  else if (p.inForward) p.forwardLatched = 1;
  Gather(p);
  const int a = EaseJoint(p.bodyLean, 0.03, -1.5 * p.facing, 0.06);
  const int b = EaseJoint(p.frontThighAngle, 0.03, 0.8, 0.06);
  // Both the lean and the front thigh must have arrived, while the forward gather goes on as soon
  // as either has.
  if (a && b) {
    if (p.forwardLatched == 0) {
      // The facing turns first, so the lean below is already mirrored: facing 1 becomes -1 and the
      // lean jumps from about -1.5 to 1.7. The flip then runs down to -0.65. With Forward latched,
      // -1.5 becomes 4.78 and runs down to 0.65, a longer spin in the same direction.
      p.facing = -p.facing;
      p.bodyLean = -1.7 * p.facing;
      p.actionVarA = 0;
    } else {
      p.bodyLean += kTurn * p.facing;
      p.actionVarA = 1;
    }
    p.actionPhase = 5;
    p.actionTimer = 0;
    p.headAngle = 0.2;
    p.backShinAngle = 2.5;
    p.backThighAngle = -1.7;
    Sound(kFlipSound);
    if (p.forwardLatched == 0) {
      SpawnPlayerAttackBox(p.posX + p.velX, p.posY - 220 + p.velY, 6, 0, 60.0 * p.facing + p.velX, p.velY + 30);
      p.backShinAngle = 0;
    }
  }
  EaseJoint(p.headAngle, 0.1, 0.2, 0.01);
  EaseJoint(p.frontShinAngle, 0.25, 1.0, 0.01);
  EaseJoint(p.backThighAngle, 0.15, -1.2, 0.001);
  EaseJoint(p.backShinAngle, 0.15, 1.6, 0.001);
  EaseJoint(p.frontUpperArmAngle, 0.1, -2.2, 0.02);
  EaseJoint(p.frontForearmAngle, 0.1, -1.4, 0.02);
  EaseJoint(p.backUpperArmAngle, 0.1, -2.2, 0.02);
  EaseJoint(p.backForearmAngle, 0.1, -1.4, 0.02);
}

void FlipBackward(PlayerObject& p) {
  const int f = p.facing;
  if (p.actionTimer < 5) {
    // Both signs push the same way on screen, towards the old back: a figure that faced 1 gets 6.5
    // * -1 after turning around, or -6.5 * 1 when it kept its facing.
    p.velX += (p.actionVarA == 0 ? 6.5 : -6.5) * f;
    p.velY -= 3.5;
  }
  if (p.actionTimer == 5) ShakeScreen(0.5, 0);
  p.drawOffsetY += (0 - p.drawOffsetY) * 0.15;
  p.squat = std::min(p.squat + 40, 140.0);
  if (ApproachValueWithin(&p.bodyLean, 0.13, 0.05, 0.65 * f, 0.001)) {
    EndFlip(p, p.forwardLatched == 0 && p.inForwardDouble && p.inButton7);
  }
  EaseJoint(p.headAngle, 0.13, -0.1, 0.001);
  EaseJoint(p.frontThighAngle, 0.015, -0.6, 0.05);
  EaseJoint(p.backThighAngle, 0.015, -1.2, 0.05);
  EaseJoint(p.frontShinAngle, 0.015, 1.8, 0.05);
  EaseJoint(p.backShinAngle, 0.015, 0.8, 0.05);
  EaseJoint(p.frontUpperArmAngle, 0.1, 0.2, 0.001);
  EaseJoint(p.frontForearmAngle, 0.1, -0.7, 0.01);
  EaseJoint(p.backUpperArmAngle, 0.1, -0.3, 0.001);
  EaseJoint(p.backForearmAngle, 0.1, -0.4, 0.01);
}

void GatherForward(PlayerObject& p) {
  if (p.actionTimer < 2) p.forwardLatched = 1;
  else if (p.inBack) p.forwardLatched = 0;
  Gather(p);
  const int a = EaseJoint(p.bodyLean, 0.03, 1.5 * p.facing, 0.06);
  const int b = EaseJoint(p.frontThighAngle, 0.03, -1.7, 0.1);
  // One arrived joint is enough, so the lean may still be short of 1.5 here. From 1.5, keeping the
  // facing at 1 gives -4.78 and a spin up to 0.65; turning around also gives -4.78, but the spin
  // ends at -0.65.
  if (a || b) {
    if (p.forwardLatched == 0) {
      p.facing = -p.facing;
      p.bodyLean += kTurn * p.facing;
      p.actionVarA = 0;
    } else {
      p.bodyLean -= kTurn * p.facing;
      p.actionVarA = 1;
    }
    p.actionPhase = 8;
    p.actionTimer = 0;
    p.backThighAngle = -1.7;
    p.headAngle = 0.2;
    p.frontShinAngle = 2.5;
    p.backShinAngle = 2.2;
    Sound(kFlipSound);
  }
  EaseJoint(p.headAngle, 0.1, 0.2, 0.01);
  EaseJoint(p.frontShinAngle, 0.25, 0.2, 0.01);
  EaseJoint(p.backThighAngle, 0.15, 0.5, 0.001);
  EaseJoint(p.backShinAngle, 0.15, 1.6, 0.001);
  EaseJoint(p.frontUpperArmAngle, 0.1, -1.6, 0.02);
  EaseJoint(p.frontForearmAngle, 0.1, -2.2, 0.02);
  EaseJoint(p.backUpperArmAngle, 0.1, -1.6, 0.02);
  EaseJoint(p.backForearmAngle, 0.1, -2.2, 0.02);
}

void FlipForward(PlayerObject& p) {
  const int f = p.facing;
  if (p.actionTimer < 5) {
    p.velX += (p.actionVarA == 0 ? -6.5 : 6.5) * f;
    p.velY -= 3.5;
  }
  // The forward flip leaves its attack box on tick 5, not at the takeoff as the backward one does.
  // The back shin snaps straight for the attack or folds to 2.8 without it, and the easing below
  // takes over from there.
  if (p.actionTimer == 5) {
    ShakeScreen(0.5, 0);
    if (p.forwardLatched == 1) {
      SpawnPlayerAttackBox(p.posX - 20.0 * f + p.velX, p.posY - 240 + p.velY, 6, 0, 35.0 * f + p.velX, p.velY + 35);
      p.backShinAngle = 0;
    } else {
      p.backShinAngle = 2.8;
    }
  }
  p.drawOffsetY += (0 - p.drawOffsetY) * 0.15;
  p.squat = std::min(p.squat + 40, 140.0);
  EaseJoint(p.headAngle, 0.13, -0.1, 0.001);
  EaseJoint(p.frontThighAngle, 0.01, -0.6, 0.05);
  EaseJoint(p.backThighAngle, 0.01, -1.2, 0.05);
  EaseJoint(p.frontShinAngle, 0.01, 1.5, 0.05);
  EaseJoint(p.backShinAngle, 0.01, 0.9, 0.05);
  if (ApproachValueWithin(&p.bodyLean, 0.16, 0.05, 0.65 * f, 0.001)) {
    EndFlip(p, p.forwardLatched == 1 && p.inForwardDouble && p.inButton7);
  }
  EaseJoint(p.frontUpperArmAngle, 0.1, 0.2, 0.001);
  EaseJoint(p.frontForearmAngle, 0.1, -0.7, 0.01);
  EaseJoint(p.backUpperArmAngle, 0.1, -0.3, 0.001);
  EaseJoint(p.backForearmAngle, 0.1, -0.4, 0.01);
}

}  // namespace

void UpdatePlayerLandingShockState(PlayerObject& p) {
  p.stateStarted = 1;
  // An entry phase is replaced before the switch, so its gather already runs in the same tick and
  // the jolt is applied once.
  if (p.actionPhase == 0) {
    p.actionPhase = 4;
    p.drawOffsetY = 40;
    // This jolt goes against Gather's push, and three pushes of 2.5 make up for it. The jolt of
    // phase 1 goes the same way as the push and adds to it.
    p.velX -= 7.5 * p.facing;
    ShakeScreen(0.4, 0);
  } else if (p.actionPhase == 1) {
    p.actionPhase = 7;
    p.drawOffsetY = 40;
    p.velX += 7.5 * p.facing;
    ShakeScreen(0.4, 0);
  }
  switch (p.actionPhase) {
    case 4: GatherBackward(p); break;
    case 5: FlipBackward(p); break;
    case 7: GatherForward(p); break;
    case 8: FlipForward(p); break;
    default:
      // A phase no entry writes: back to standing.
      EndFlip(p, false);
      break;
  }
}
