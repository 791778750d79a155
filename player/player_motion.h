// Small routines the player update and the action states share: the easing
// step of every pose, the external push on the player, the joints of the
// figure, the numbers that follow from the held item, the power gauge, and
// the player's reset at the start of every stage.
#pragma once

#include "player/player_object.h"

extern double gPushVelX;  // the external push, added to the velocity each tick
extern double gPushVelY;

// Moves *value toward target by |target - value| * rate + minStep (minStep
// alone for rate <= 0), never past it. 1 when it sits on the target.
int ApproachValue(double* value, double rate, double target, double minStep);
// ApproachValue on a joint or lean of the figure: true once it rests on its target.
inline bool EaseJoint(double& value, double rate, double target, double minStep) {
  return ApproachValue(&value, rate, target, minStep) != 0;
}
// One joint's ease: the rate, target and least step of EaseJoint.
struct JointEase {
  double rate, target, minStep;
};
// The legs' part of an ease back to standing, which differs between the
// poses the figure rises from.
struct StandingLegs {
  JointEase frontThigh, frontShin, backThigh, backShin;
};
// One tick of the ease back to standing: the body and head upright, the arms
// to their rest (the back arm only when easeBackArm, so its wave can keep
// it), the legs as given.
void EaseBackToStanding(PlayerObject& player, const StandingLegs& legs, bool easeBackArm);
// The back arm's wave: armWavePhase 1 raises it, 2 lowers it to (lowUpper,
// lowFore), then the wave is over (0). False when no wave runs, leaving the
// arm to the caller's pose.
bool EaseBackArmWave(PlayerObject& player, double lowUpper, double lowFore);
// The same step; 1 on the target or strictly within tolerance of it.
int ApproachValueWithin(double* value, double rate, double tolerance, double target, double minStep);
// limit 0: the per-tick step of the push (decay, applied, pushLevel). limit > 0:
// a sideways push of force (at most limit); limit < 0: an upward push (not
// above -limit). A push weaker than the one still acting is ignored.
void ApplyPlayerPush(PlayerObject& player, double force, int limit);
// Places neck, shoulders, elbows, hips, knees, pelvis and the gun point of the
// figure from the body, its pose angles and the worn parts' anchors.
void ComputePlayerJoints(PlayerObject& player);
// The same from a given body point and lean (the drawing's screen values), in
// place of posX, posY and bodyLean, which stay untouched.
void ComputePlayerJointsAt(PlayerObject& player, double x, double y, double lean);
// Magazine, ammunition and power mode of the worn held item.
void ApplyGunKind(PlayerObject& player);
// The held gun's frame on tick t of a swing: it opens to the widest frame
// (3) and closes again, back to 0 from tick 15 on.
int SwingGunFrame(int t);
// Adds to the power gauge (capped at 300) and its game total; at 100 or more
// the ready pop-up fires.
void AddPowerGauge(PlayerObject& player, double amount);
// The gauges a stage starts with: the power gauge at the loadout's start value,
// its total and the HENTAI bonuses of the game at 0, the heal reserve full.
void ResetPlayerGauges();
// Puts the player back for a new stage: position below the ground, whole body,
// full health, cleared counters, fresh work images and the held item's numbers.
void ResetPlayerForStage(PlayerObject& player);
