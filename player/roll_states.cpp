// Both rolls add or take a whole turn off the body lean on their first tick
// and then ease the lean back to a small target, so the drawn figure spins
// once. The somersault's direction is kept in actionVarC (10 = backward) and
// its second roll in actionVarB; the ground flip keeps its phase in
// actionPhase (1 rolling, 2 back on the feet, 3 turning about) and the asked
// turn in actionVarA (1 low, 2 high).
#include "player/roll_states.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_manager.h"
#include "actors/object_pool.h"
#include "core/screen_state.h"
#include "core/sound_effects.h"
#include "player/player_health.h"
#include "player/player_motion.h"
#include "player/player_update.h"
#include "world/camera_pan_shake.h"
#include "world/effect_pools.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kTurn = 2 * kPi;
constexpr double kFlipLean = 4.3982297149;  // the lean the backward roll rolls to
constexpr int kBackwardRoll = 10;
constexpr int kRollStrikeSubKind = 9;
constexpr int kRollStrikeVariant = 7;
constexpr int kLandingDust = 3;

void Sound(int id) { ControlSoundEffect(id, 0, 1.0, 0); }

// The counters are cleared in here, so callers give the new state its phase, timer and variables
// after this call; set earlier, they would be lost.
void Enter(PlayerObject& p, int state) {
  ClearPlayerActionCounters(p);
  p.state = state;
}

bool BackHeld(const PlayerObject& p) { return p.facing == 1 ? p.inLeft != 0 : p.inRight != 0; }

// Does not clear the action counters itself; both callers do that just before.
void StartLeapAim(PlayerObject& p) {
  p.leapMode = 1;
  p.state = PLAYER_USE_ITEM;
  p.leapFrames = 0;
}

// Sets joint targets for one tick from the timer. Arms switch pose at tick 22 in both directions;
// the legs switch at 22 going forward but at 8 going backward.
void SomersaultPose(PlayerObject& p, bool fwd) {
  const int f = p.facing;
  const int t = p.actionTimer;
  if (p.actionVarB == 0) EaseJoint(p.bodyLean, fwd ? 0.06 : 0.05, 0.5 * f, 0.08);
  else EaseJoint(p.bodyLean, 0.01, 0.5 * f, 0.06);
  EaseJoint(p.headAngle, 0.05, 0.1, 0.03);
  double fth, fsh, bth, bsh;
  if (fwd) {
    if (t < 22) fth = -2.0, fsh = 1.9, bth = -2.5, bsh = 1.1;
    else fth = -2.05, fsh = 1.7, bth = -1.5, bsh = 1.9;
  } else {
    if (t < 8) fth = -1.25, fsh = 1.5, bth = -1.0, bsh = 1.5;
    else fth = -1.85, fsh = 1.9, bth = -1.5, bsh = 1.9;
  }
  EaseJoint(p.frontThighAngle, 0.15, fth, 0.05);
  EaseJoint(p.frontShinAngle, 0.15, fsh, 0.05);
  EaseJoint(p.backThighAngle, 0.15, bth, 0.05);
  EaseJoint(p.backShinAngle, 0.15, bsh, 0.05);
  const bool early = t < 22;
  EaseJoint(p.frontUpperArmAngle, 0.15, early ? (fwd ? -2.6 : -2.0) : -0.6, 0.03);
  EaseJoint(p.frontForearmAngle, 0.15, -1.0, 0.1);
  EaseJoint(p.backUpperArmAngle, 0.15, early ? (fwd ? -2.3 : -1.7) : -0.3, 0.03);
  EaseJoint(p.backForearmAngle, 0.15, -1.0, 0.1);
}

}  // namespace

void UpdatePlayerSomersaultState(PlayerObject& p) {
  const bool fwd = p.actionVarC != kBackwardRoll;
  int f = p.facing;
  int t = p.actionTimer;
  if (t < 20) p.stateStarted = 1;

  if (fwd) {
    // Needs phase 1, so a turn-around already asked for (phase 2) rules out the second roll.
    // actionVarB must still be 0, which limits the chain to two rolls.
    if (p.actionVarB == 0 && p.inDownDouble && t == 21 && p.actionPhase == 1) {
      // A second roll starts on the next tick.
      ClearPlayerActionCounters(p);
      p.actionVarB = 1;
      return;
    }
    // The second roll ends here at tick 24, before the normal ending after tick 28, and enters the
    // lying state with its timer already at 15.
    if (p.actionVarB > 0 && t == 24 && p.actionPhase > 0) {
      Enter(p, PLAYER_LYING);
      p.actionTimer = 15;
      p.actionVarA = 1;
      p.velX += 28 * f;
      p.velY += 10;
      return;
    }
  }
  if (p.legMissing) {
    p.state = PLAYER_FREE;
    InterruptPlayerAction(p);
  }
  if (p.actionPhase == 0) {
    p.actionPhase = 1;
    if (fwd) {
      // A whole turn leaves the drawn pose unchanged but gives the easing a long way to go. Facing
      // 1 with lean 0.2: forward it becomes -6.08 and rises to 0.5; backward it becomes 6.48 and
      // falls to 0.5.
      p.bodyLean -= kTurn * f;
      p.velX -= 5 * f;
    } else {
      p.bodyLean += kTurn * f;
      p.velX += 5 * f;
    }
    // Negative velY is upward (Up and the high turn subtract from it), so this presses the figure
    // down.
    p.velY += 18;
    if (p.actionVarB == 0 && p.onGround) Sound(40);
  }
  if (p.onGround) {
    if ((t == 15 && p.actionVarB == 0) || (t == 14 && p.actionVarB == 1)) Sound(40);
    if (t == 20) Sound(42);
  }
  if (t == 22 && !(p.inDown && !p.inLeft && !p.inRight)) Sound(47);
  // Testing for exactly tick 3 gives at most one box per roll, and none if the figure is on the
  // ground at that tick.
  if (fwd && t == 3 && !p.onGround) {
    ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_ATTACK_BOX, p.posX + p.velX + 200 * f, p.posY + p.velY,
                  kRollStrikeSubKind, kRollStrikeVariant, 0, 50, f);
  }
  if (t >= 14) p.velX *= 0.85;
  if (!fwd && t > 16 && p.actionVarB == 0 && p.inDownDouble && p.actionPhase == 1) {
    Enter(p, PLAYER_PRONE_MOVE);
    p.velX -= 5 * f;
    return;
  }
  if (t > 28) {
    // Phase 1 is required, so a roll with a turn-around pending does not end in the crouch.
    if (p.actionVarB == 0 && p.inDown && p.actionPhase == 1) {
      ClearPlayerActionCounters(p);
      if (p.inButton6 == 1) {
        StartLeapAim(p);
      } else {
        p.state = PLAYER_CROUCH;
        p.actionTimer = 8;
      }
      return;
    }
    p.state = PLAYER_FREE;
    p.actionPhase = 2;
    p.actionTimer = 0;
    p.velY -= 4.5;
  }
  // Read again because the ending above may have reset the timer to 0; the old value of 29 or more
  // would pass the landing shock test below.
  t = p.actionTimer;
  if (fwd && p.actionVarB == 0) {
    if (p.actionPhase == 2 && t == 24) {
      // The asked turn-around: the ground flip lands facing the other way.
      Enter(p, PLAYER_GROUND_FLIP);
      // Starting in phase 2 skips the flip's rolling part and its added whole turn, so the figure
      // goes straight to getting back on its feet.
      p.actionPhase = 2;
      p.facing = -f;
      p.velX += 5 * f;
      p.backThighAngle = 0;
    } else if (BackHeld(p) && p.inButton7 && t < 20) {
      // Phase 2 only remembers the request. Back with button 7 counts before tick 20, and the turn
      // itself waits until tick 24.
      p.actionPhase = 2;
    } else if (p.inForward && p.inUp && p.onGround && p.inButton7 && t >= 25) {
      Enter(p, PLAYER_LANDING_SHOCK);
      p.actionPhase = 7;
    }
  }
  // The branches above may have turned the figure or reset the timer, and the push and pose below
  // must follow the new values.
  f = p.facing;
  t = p.actionTimer;

  // Cleared on each tick that gets this far, so a double tap has to be reported afresh to count at
  // the tick that tests for it.
  p.inDownDouble = 0;
  p.squat += ((fwd ? 400 : 380) - p.squat) * 0.25;
  if (p.actionVarA == 0) p.velY += 1.2;
  // The push fades with the square of the ticks left to 25: forward it is 5.6 at tick 0, 2.0 at
  // tick 10 and 0 at tick 25.
  const double rush = (25 - t) * (25 - t);
  if (fwd) {
    // The limit is tested before adding, so one push can carry the speed somewhat past 21.
    if (std::fabs(p.velX) < 21) p.velX += rush * 0.009 * f;
  } else {
    p.velX -= rush * 0.01 * f;  // the backward roll has no speed limit
  }
  SomersaultPose(p, fwd);
}

// ---- Ground flip ----

namespace {

void FlipRolling(PlayerObject& p) {
  const int f0 = p.facing;
  const int t = p.actionTimer;
  if (t > 20) {
    if (p.actionVarA == 1 || p.actionVarA == 2) {
      // The turn-around: land facing the other way.
      const int g = -f0;
      p.facing = g;
      // With g = -f0 this equals kFlipLean * f0, the lean the roll was easing to, so the drawn
      // body does not jump when the facing flips.
      p.bodyLean = -kFlipLean * g;
      if (p.actionVarA == 1) {
        p.velX = g;
        p.velY += 1.5;
      } else {
        p.frontThighAngle = p.backThighAngle = 0.1;
        p.frontShinAngle = p.backShinAngle = 0.3;
        p.velX = 5 * g;
        p.velY -= 4.5;
      }
      Sound(46);
      p.actionTimer = 0;
      p.actionPhase = 3;
      ControlSmokeEffects(kLandingDust, p.posX + 150 * g, gGroundY, 3.8);
    } else if (!(p.inBackDouble && t <= 40)) {
      p.velX -= 9 * f0;
      p.velY += 4.5;
      Sound(46);
      p.actionPhase = 2;
      p.actionTimer = 0;
      ControlSmokeEffects(kLandingDust, p.posX + 100 * f0, gGroundY, 3.0);
    }
  }
  // The rolling pose runs on the tick of a change too.
  const int f = p.facing;
  // The request is kept once made, even if the keys are let go. Adding Up at any later rolling
  // tick raises a low turn to a high one, and nothing here lowers it again.
  if (BackHeld(p) && p.inButton7) {
    if (p.actionVarA == 0) p.actionVarA = 1;
    if (p.inUp) p.actionVarA = 2;
  }
  p.squat += (430 - p.squat) * 0.25;
  // Brakes only backward speed, and only after tick 10, so the opening push of 21 carries the
  // first part of the roll.
  if (p.actionTimer > 10 && p.velX * f < -0.75) p.velX *= 0.8;
  p.inDownDouble = 0;
  EaseJoint(p.bodyLean, 0.1, kFlipLean * f, 0.0001);
  EaseJoint(p.headAngle, 0.1, -0.1, 0.001);
  EaseJoint(p.frontUpperArmAngle, 0.1, -3.0, 0.001);
  EaseJoint(p.frontForearmAngle, 0.1, -1.2, 0.001);
  EaseJoint(p.backUpperArmAngle, 0.1, -2.9, 0.001);
  EaseJoint(p.backForearmAngle, 0.1, -1.2, 0.001);
  EaseJoint(p.frontThighAngle, 0.05, 0.2, 0.001);
  EaseJoint(p.frontShinAngle, 0.06, 1.8, 0.001);
  EaseJoint(p.backThighAngle, 0.05, -1.5, 0.001);
  EaseJoint(p.backShinAngle, 0.04, 0.9, 0.001);
}

// The limit is tested before adding, so a shin at 2.4 raised by 0.4 ends at 2.8.
void RaiseShins(PlayerObject& p, double by) {
  if (p.frontShinAngle < 2.5) p.frontShinAngle += by;
  if (p.backShinAngle < 2.5) p.backShinAngle += by;
}

void FlipLanding(PlayerObject& p) {
  const int f = p.facing;
  const int t = p.actionTimer;
  if (p.onGround) {
    if (t == 1) ShakeScreen(0.4, 0);
    if (t == 10) Sound(41);
    if (t == 17) Sound(42);
  }
  bool steered = true;
  // Tested in order of priority: Up wins over Forward. The keys are read each tick, so letting go
  // during the landing switches to the unsteered push and leg pose.
  if (p.inUp) {
    if (t <= 6) p.velX -= 1.5 * f, p.velY -= 8;
  } else if (p.inForwardDouble) {
    if (t <= 6) p.velX += 2 * f;
  } else if (p.inForward) {
    if (t <= 6) p.velX -= 0.5 * f;
  } else {
    steered = false;
  }
  if (steered) {
    if (t <= 6) {
      RaiseShins(p, 0.4);
    } else {
      EaseJoint(p.frontShinAngle, 0.06, 0.1, 0.001);
      EaseJoint(p.backShinAngle, 0.06, 0.5, 0.001);
    }
  } else {
    if (t <= 6) {
      p.velX -= 7.5 * f;
      RaiseShins(p, 0.3);
    } else if (t <= 12) {
      p.velX -= 1.5 * f;
    }
    if (t >= 7) {
      EaseJoint(p.frontShinAngle, 0.12, 0, 0.001);
      EaseJoint(p.backShinAngle, 0.08, 0.5, 0.001);
    }
  }
  if (t < 8) p.squat += (260 - p.squat) * 0.15;
  else p.squat += (30 - p.squat) * 0.1;
  const bool forward = p.velX * f > 0;
  // The lean eases down towards 0.25, so these limits must stay above that value or the state
  // might not end. Moving forward frees the figure earlier, at 0.8. The pose below still runs on
  // this last tick.
  if (std::fabs(p.bodyLean) <= 0.4 || (forward && std::fabs(p.bodyLean) <= 0.8)) {
    p.actionPhase = 0;
    p.actionTimer = 0;
    p.inBackDouble = 0;
    p.state = PLAYER_FREE;
    p.squat = -50;
    p.swayDir = -f;
    p.swingBlend = 0;
  }
  EaseJoint(p.bodyLean, 0.07, 0.25 * f, 0.011);
  EaseJoint(p.headAngle, 0.07, -0.1, 0.011);
  EaseJoint(p.frontUpperArmAngle, 0.05, -0.15, 0.001);
  EaseJoint(p.frontForearmAngle, 0.075, -0.1, 0.001);
  EaseJoint(p.backUpperArmAngle, 0.05, -0.25, 0.001);
  EaseJoint(p.backForearmAngle, 0.075, -0.1, 0.001);
  EaseJoint(p.frontThighAngle, 0.02, 0, 0.007);
  EaseJoint(p.backThighAngle, 0.04, -0.9, 0.001);
}

// true when the turn has handed over (the tick ends).
bool FlipTurn(PlayerObject& p) {
  const int f = p.facing;
  const int t = p.actionTimer;
  if (gPowerMode > 0 && p.heldItemInHand == 1 && p.inButton6 && t < 15) {
    // The special gun fires out of the turn.
    Enter(p, PLAYER_SPECIAL_MOVE);
    p.velX = 30 * f;
    p.actionPhase = 7;
    p.actionVarA = 1;
    return true;
  }
  if (p.onGround) {
    if (t == 1) ShakeScreen(0.4, 0);
    if (t == 10) Sound(40);
    if (t == 17) Sound(42);
  }
  if (t <= 6) p.velX += 7.5 * f;
  // The high turn's lean heads for 1.5 and is caught while passing upright. The window is 1.2
  // wide, so a faster easing that stepped over it would leave the figure stuck in the turn.
  if (std::fabs(p.bodyLean) <= 0.6 && p.actionVarA == 2) {
    const bool dash = p.inForwardDouble && p.inButton7;
    Enter(p, dash ? PLAYER_AIR_DASH_FORWARD : PLAYER_FREE);
    return true;
  }
  // Reached only by the low turn's lean, whose target of 0.15 lies just inside this limit.
  if (std::fabs(p.bodyLean) <= 0.2) {
    ClearPlayerActionCounters(p);
    if (p.inButton6 == 1) StartLeapAim(p);
    else p.state = PLAYER_CROUCH;
    return true;
  }
  if (p.actionVarA == 2) {
    // The high turn.
    p.drawOffsetY += (30 - p.drawOffsetY) * 0.15;
    // The cap also works downward: coming out of the roll with a squat near 430, the first tick
    // drops it straight to 100.
    p.squat = std::min(p.squat + 40, 100.0);
    if (t < 5) p.velY -= 3.5;
    EaseJoint(p.bodyLean, 0.03, 1.5 * f, 0.06);
    EaseJoint(p.headAngle, 0.1, 0.2, 0.01);
    EaseJoint(p.frontUpperArmAngle, 0.1, -1.6, 0.02);
    EaseJoint(p.frontForearmAngle, 0.1, -2.2, 0.02);
    EaseJoint(p.backUpperArmAngle, 0.1, -1.6, 0.02);
    EaseJoint(p.backForearmAngle, 0.1, -2.2, 0.02);
    EaseJoint(p.frontThighAngle, 0.03, -1.2, 0.1);
    EaseJoint(p.frontShinAngle, 0.25, 1.2, 0.01);
    EaseJoint(p.backThighAngle, 0.15, -0.5, 0.001);
    EaseJoint(p.backShinAngle, 0.15, 1.6, 0.001);
  } else {
    // The low turn.
    p.squat += (240 - p.squat) * 0.25;
    EaseJoint(p.bodyLean, 0.06, 0.15 * f, 0.05);
    EaseJoint(p.headAngle, 0.06, -0.1, 0.024);
    EaseJoint(p.frontUpperArmAngle, 0.05, -0.15, 0.001);
    EaseJoint(p.frontForearmAngle, 0.075, -0.1, 0.001);
    EaseJoint(p.backUpperArmAngle, 0.05, -0.25, 0.001);
    EaseJoint(p.backForearmAngle, 0.075, -0.1, 0.001);
    EaseJoint(p.frontThighAngle, 0.05, -1.2, 0.02);
    EaseJoint(p.frontShinAngle, 0.05, 1.7, 0.02);
    EaseJoint(p.backThighAngle, 0.05, -0.7, 0.02);
    EaseJoint(p.backShinAngle, 0.05, 1.6, 0.02);
  }
  return false;
}

}  // namespace

void UpdatePlayerGroundFlipState(PlayerObject& p) {
  const int f = p.facing;
  if (p.actionPhase < 2) p.stateStarted = 1;
  if (p.legMissing) {
    p.state = PLAYER_FREE;
    InterruptPlayerAction(p);
  }
  if (p.actionPhase < 3 && p.inForward) {
    p.actionVarB = p.inForwardDouble ? 10 : std::min(p.actionVarB + 1, 10);
  }
  if (p.actionPhase == 0) {
    gPlayerMoveSerial = 1;
    p.actionPhase = 1;
    // Cleared so that a value left from before is not taken as a request to turn.
    p.actionVarA = 0;
    // Facing 1 from lean 0: the lean jumps to 6.28, the roll eases it to 4.40 and the landing on
    // to 0.25, which together make nearly one backward turn.
    p.bodyLean += kTurn * f;
    p.velX -= 21 * f;
    p.velY += 18;
  }
  if (p.actionPhase == 1) {
    const int t = p.actionTimer;
    // Runs before FlipRolling, so Down wins over a turn or landing due on the same tick. Ticks 22
    // to 29 matter only when a double tap back has stretched the roll.
    if (t > 8 && t < 30 && p.inDown) {
      // Down early in the roll lies down.
      p.squat = 350;
      p.velY += 13;
      p.velX -= 18 * f;
      Enter(p, PLAYER_LYING);
      // Takes off the added turn so the lying state does not unwind it: a lean of 5.0 becomes
      // -1.28, which is drawn the same. One turn is enough for leans within three times kPi.
      if (p.bodyLean < -kPi) p.bodyLean += kTurn;
      else if (p.bodyLean > kPi) p.bodyLean -= kTurn;
      return;
    }
    FlipRolling(p);
  } else if (p.actionPhase == 2) {
    FlipLanding(p);
  } else if (p.actionPhase == 3) {
    FlipTurn(p);
  }
}
