// The charged swing. The charge lasts from tick 19 (an early release still
// waits) to tick 46 (holding on swings by itself); a charge past tick 22 and
// the second swing leave the heavier boxes. The swing may turn into the
// forward flip of the landing shock state or, on the ground with a forward
// double-tap held, into the somersault. Button 7 with Button 6 up, or the gun
// out of the hand, cancels a wind-up.
#include "player/charged_attack_state.h"

#include <cmath>

#include "actors/actor_manager.h"
#include "actors/object_pool.h"
#include "frame/action_input.h"
#include "frame/sound_effects.h"
#include "kit/kit.h"
#include "player/player_motion.h"
#include "player/player_update.h"
#include "player/player_voice.h"

namespace {

constexpr int kLandSound = 40;
constexpr int kStepSound = 42;
constexpr int kSwingSound = 45;
constexpr int kFlipSound = 47;
constexpr int kMedalSound = 73;
constexpr int kLightSwing = 11;
constexpr int kHeavySwing = 12;
constexpr int kSwingLife = 8;
constexpr double kOneTurn = 6.2831853071;

void Sound(int id) { ControlSoundEffect(id, 0, 1.0, 0); }

bool InHand(const PlayerObject& player) { return player.heldItemInHand == 1; }

// Button 7 with Button 6 up, or the gun gone from the hand, ends a wind-up.
bool CancelWindUp(PlayerObject& player) {
  // Both wind-ups call this as their last step, so a cancel overrides whatever phase they chose on
  // the same tick.
  if (!((player.inButton7 == 1 && player.inButton6 == 0) || !InHand(player))) return false;
  ClearPlayerActionCounters(player);
  player.swayDir = player.facing;
  player.squat = -20;
  player.state = PLAYER_FREE;
  if (player.onGround == 1) player.velX -= 4.5 * player.facing;
  return true;
}

// Shared by both wind-ups. It resets actionVarB so the new swing can answer a strong hit again,
// but leaves actionVarA and actionVarD alone because Swinging reads them to choose the box.
void StartSwing(PlayerObject& player) {
  player.actionTimer = 0;
  player.actionPhase = 1;
  player.actionVarB = 0;
  player.headAngle = 0.2;
  player.velX += 30 * player.facing;
}

void ToSomersault(PlayerObject& player) {
  ClearPlayerActionCounters(player);
  player.state = PLAYER_SOMERSAULT;
  ChangeTapState(TAP_FORGET_DOWN);
}

void Legs(PlayerObject& player, double ft, double fs, double bt, double bs, double rate, double step) {
  ApproachValue(&player.frontThighAngle, rate, ft, step);
  ApproachValue(&player.frontShinAngle, rate, fs, step);
  ApproachValue(&player.backThighAngle, rate, bt, step);
  ApproachValue(&player.backShinAngle, rate, bs, step);
}

void Charging(PlayerObject& player) {
  PlayerObject& p = player;
  const double f = p.facing;
  const bool ground = p.onGround == 1;
  gHeldItemFrame = 0;
  // The release is latched: letting go on tick 12 and pressing again on tick 14 still swings on
  // tick 19. A button let go before tick 11 is caught on tick 11 if it is still up.
  if (p.actionTimer > 10 && p.inButton6 == 0) p.actionVarC = 1;
  // Set before the swing test below, so a release seen on tick 23 already counts as heavy, while
  // one on tick 22 stays light.
  if (p.actionTimer > 22) p.actionVarD = 1;
  // Closes a quarter of the remaining gap each tick: from 0 the squat goes to 10, then 17.5,
  // towards 40.
  p.squat += (40 - p.squat) * 0.25;
  if (ground) p.velY += 1;
  if (p.actionTimer < 15 || p.inButton6 == 1) p.stateStarted = 1;
  if (ground) {
    if (p.actionTimer == 2) Sound(kStepSound);
    p.velX *= 0.75;
  }
  if (p.actionTimer > 18 && (p.actionTimer > 45 || p.actionVarC == 1)) {
    StartSwing(p);
    // StartSwing does not clear the release latch, so it is dropped here.
    p.actionVarC = 0;
  }
  ApproachValue(&p.bodyLean, 0.06, -0.55 * f, 0.0005);
  ApproachValue(&p.headAngle, 0.06, 0.2, 0.0005);
  if (p.actionTimer < 19) {
    ApproachValue(&p.frontUpperArmAngle, 0.08, -2.3, 0.0005);
    ApproachValue(&p.frontForearmAngle, 0.005, -2.2, 0.08);
  } else {
    ApproachValue(&p.frontUpperArmAngle, 0.06, -2.8, 0.0005);
    ApproachValue(&p.frontForearmAngle, 0.06, -0.5, 0.0005);
  }
  if (p.backArmOn == 1) ApproachValue(&p.backUpperArmAngle, 0.07, -2.0, 0.002);
  else ApproachValue(&p.backUpperArmAngle, 0.03, -0.3, 0.05);
  ApproachValue(&p.backForearmAngle, 0.005, -2.6, 0.008);
  if (ground) Legs(p, 0.3, 0.7, -1.0, 1.7, 0.06, 0.001);
  else Legs(p, -0.9, 1.5, -0.2, 1.7, 0.06, 0.001);
  CancelWindUp(p);
}

// Places the box relative to where the body will be after one tick of its current velocity. Both
// the offset and the second vector are turned by -0.2 times the facing, which makes the two
// facings mirror images. With k 0.9, oy -108 and facing 1, the offset comes out near (-80, -94)
// and the vector near (63, -26).
void SpawnSwingBox(const PlayerObject& player, int subKind, double k, double oy) {
  const double f = player.facing;
  const double a = -0.2 * f;
  const double c = std::cos(a);
  const double s = std::sin(a);
  const double ox = -66 * k * f;
  const double rx = 74 * k * f;
  const double ry = -15 * k;
  ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_ATTACK_BOX, player.posX + player.velX + ox * c - oy * s,
                player.posY + player.velY + ox * s + oy * c, subKind, kSwingLife, rx * c - ry * s, rx * s + ry * c,
                player.facing);
}

// actionVarB is the strong-hit clock: 0 until pushLevel reaches 2, then 1, and one more at the end
// of each tick. It plays the sound once, triggers the serial reset at 2 and picks the front arm's
// pose further down.
void Swinging(PlayerObject& player) {
  PlayerObject& p = player;
  const double f = p.facing;
  const bool ground = p.onGround == 1;
  const int t = p.actionTimer;
  p.stateStarted = 1;
  if (t < 12) p.invulnerable = 1;
  if (p.pushLevel >= 2 && p.actionVarB == 0) {
    p.actionVarB = 1;
    Sound(kMedalSound);
  }
  // One tick after a strong hit the boxes of earlier moves are cut short.
  if (p.actionVarB == 2) gPlayerMoveSerial = 1;
  // The flip opens on tick 12, just when this function stops setting invulnerable. It needs some
  // push from a hit, so a swing that met nothing cannot turn into it.
  if (p.inUp == 1 && p.inForward == 1 && p.pushLevel > 0 && t > 11 && p.inButton7 == 1) {
    // The forward flip of the landing shock state.
    ClearPlayerActionCounters(p);
    // Written after the counters are cleared, so the state and phase set here hold whatever that
    // call resets.
    p.state = PLAYER_LANDING_SHOCK;
    p.actionPhase = 7;
    p.actionTimer = 0;
    p.forwardLatched = 0;
    gHeldItemFrame = 0;
    return;
  }
  p.squat += (130 - p.squat) * 0.25;
  if (ground) p.velY += 1;
  if (t <= 1) p.velX += 4.5 * f;
  else if (t == 2) p.velX += 2.5 * f;
  else if (t <= 12) {
    // Tops up the lunge instead of adding to it without end: a forward speed of 4.5 becomes 5.7
    // and then gets nothing until it falls below 5 again.
    if (p.velX * f < 5) p.velX += 1.2 * f;
  } else if (t <= 14) {
    p.velX *= 0.8;
  }
  if (ground && t == 2) Sound(kLandSound);
  gHeldItemFrame = SwingGunFrame(t);
  if (t == 1) {
    Sound(kSwingSound);
    p.headAngle = 0.2;
    // The second swing skips the random draw and asks for the voice each time; the first asks when
    // the draw is not zero.
    if ((p.actionVarA == 1 || GetRand(1) != 0) && PlayPlayerVoice(p, VOICE_ATTACK, 6, -1) == 1) p.talkFace = 1;
  }
  // Two boxes on successive ticks follow the swing down, the first larger and higher than the
  // second. If the gun has left the hand the swing plays on without them.
  if ((t == 2 || t == 3) && InHand(p)) {
    const int subKind = p.actionVarA == 1 || p.actionVarD == 1 ? kHeavySwing : kLightSwing;
    if (t == 2) SpawnSwingBox(p, subKind, 0.9, -108);
    else SpawnSwingBox(p, subKind, 0.65, -78);
  }
  const int lean = ApproachValue(&p.bodyLean, 0.1, 0.9 * f, 0.001);
  // A first swing ends on tick 21. The second may go on until the lean settles, but ends on tick
  // 26 at the latest.
  const bool over = (t > 20 && (lean == 1 || p.actionVarA == 0)) || t > 25;
  if (over) {
    if (ground && p.inForwardDouble == 1) {
      ToSomersault(p);
    } else {
      p.actionTimer = 0;
      p.actionPhase = -1;
      // The long-charge mark must not outlive its swing. actionVarA stays, since Recovering uses
      // it to refuse a third swing.
      p.actionVarD = 0;
      return;
    }
  }
  ApproachValue(&p.headAngle, 0.15, p.bodyLean, 0.01);
  if (p.backArmOn == 1) ApproachValue(&p.backUpperArmAngle, 0.08, 0.5, 0.01);
  else ApproachValue(&p.backUpperArmAngle, 0.1, -0.3, 0.01);
  ApproachValue(&p.backForearmAngle, 0.2, -1.0, 0.01);
  // With no strong hit the clock stays 0 and this first pose lasts the whole swing. After one, it
  // holds for clock values 1 to 4, the forearm bends to -1.5 for 5 to 8, and the last pose follows
  // from 9.
  if (p.actionVarB <= 4) {
    ApproachValue(&p.frontUpperArmAngle, 0.08, -0.15, 0.01);
    ApproachValue(&p.frontForearmAngle, 0.5, 0.0, 0.01);
  } else if (p.actionVarB <= 8) {
    ApproachValue(&p.frontUpperArmAngle, 0.08, -0.1, 0.01);
    ApproachValue(&p.frontForearmAngle, 0.33, -1.5, 0.01);
  } else {
    ApproachValue(&p.frontUpperArmAngle, 0.08, -0.15, 0.01);
    ApproachValue(&p.frontForearmAngle, 0.1, -0.6, 0.01);
  }
  ApproachValue(&p.frontThighAngle, 0.18, ground ? -0.6 : -0.7, 0.01);
  ApproachValue(&p.frontShinAngle, 0.18, ground ? 0.6 : 1.0, 0.01);
  ApproachValue(&p.backThighAngle, 0.18, -1.6, 0.01);
  ApproachValue(&p.backShinAngle, 0.13, 1.2, 0.01);
  if (p.actionVarB > 0) p.actionVarB += 1;
}

// Brakes by halving the speed each tick and eases to a neutral pose. Up to tick 20 it can still
// chain into the second swing; on tick 21 it hands over to the somersault or the free state.
void Recovering(PlayerObject& player) {
  PlayerObject& p = player;
  const bool ground = p.onGround == 1;
  gHeldItemFrame = 0;
  p.velX *= 0.5;
  p.squat += (40 - p.squat) * 0.25;
  if (ground) p.velY += 1;
  ApproachValue(&p.bodyLean, 0.025, 0.0, 0.015);
  if (p.actionTimer > 20) {
    if (ground && p.inForwardDouble == 1) {
      ToSomersault(p);
    } else {
      ClearPlayerActionCounters(p);
      p.state = PLAYER_FREE;
      p.squat = -40;
      p.swayDir = p.facing;
    }
    return;
  }
  ApproachValue(&p.headAngle, 0.07, 0.0, 0.0151);
  ApproachValue(&p.frontUpperArmAngle, 0.025, 0.15, 0.015);
  ApproachValue(&p.frontForearmAngle, 0.025, -0.1, 0.015);
  ApproachValue(&p.backUpperArmAngle, 0.025, 0.05, 0.015);
  ApproachValue(&p.backForearmAngle, 0.025, -0.1, 0.015);
  Legs(p, 0.1, 0.1, -0.1, 0.1, 0.025, 0.015);
  // This tests whether the button is down, not a fresh press, so holding it through the first
  // swing is enough to chain.
  if (p.inButton6 == 1 && p.actionVarA == 0 && InHand(p)) {
    // One second swing: the arm goes round once more.
    p.actionTimer = 0;
    p.actionPhase = 2;
    p.actionVarA = 1;
    // Taking off a full turn leaves the arm looking the same but gives the easing a long way to
    // go: from 0.15 it becomes about -6.13 and then climbs to -2.3 in SecondWindUp.
    p.frontUpperArmAngle -= kOneTurn;
  }
}

void SecondWindUp(PlayerObject& player) {
  PlayerObject& p = player;
  const double f = p.facing;
  const bool ground = p.onGround == 1;
  gHeldItemFrame = 0;
  if (p.frontUpperArmAngle < -3.0) p.stateStarted = 1;
  p.squat += (80 - p.squat) * 0.25;
  if (ground) p.velY += 1;
  if (p.actionTimer == 2) Sound(kFlipSound);
  if (ground) p.velX *= 0.75;
  const int lean = ApproachValue(&p.bodyLean, 0.1, -0.7 * f, 0.015);
  const int arm = ApproachValue(&p.frontUpperArmAngle, 0.18, -2.3, 0.01);
  // Both joints must settle and the timer must pass 8. StartSwing then zeroes the timer, so the
  // cancel test at the end is skipped on the tick the swing begins.
  if (lean == 1 && arm == 1 && p.actionTimer > 8) StartSwing(p);
  ApproachValue(&p.headAngle, 0.1, 0.2, 0.02);
  ApproachValue(&p.frontForearmAngle, 0.1, -0.4, 0.01);
  if (p.backArmOn == 1) ApproachValue(&p.backUpperArmAngle, 0.1, -1.6, 0.05);
  else ApproachValue(&p.backUpperArmAngle, 0.1, -0.3, 0.01);
  ApproachValue(&p.backForearmAngle, 0.07, -1.8, 0.01);
  ApproachValue(&p.frontThighAngle, 0.03, -0.8, 0.02);
  ApproachValue(&p.frontShinAngle, 0.03, 1.8, 0.02);
  ApproachValue(&p.backThighAngle, 0.08, 0.45, 0.02);
  ApproachValue(&p.backShinAngle, 0.08, 1.5, 0.02);
  if (p.actionTimer >= 9) CancelWindUp(p);
}

}  // namespace

// The phases run 0, 1, -1, and then either leave the state or go through 2, 1 and -1 once more.
// Each handler writes the next phase itself, and a value not listed here does nothing.
void UpdatePlayerChargedAttackState(PlayerObject& player) {
  switch (player.actionPhase) {
    case 0: Charging(player); break;
    case 1: Swinging(player); break;
    case -1: Recovering(player); break;
    case 2: SecondWindUp(player); break;
    default: break;
  }
}
