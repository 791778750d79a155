// The behaviour step of an enemy: one routine serves every behaviour pattern,
// chosen by the actor's aiPattern. It holds the rules the patterns share
// (wander, turn-back, leave, retire, bite, shot) and the short patterns of
// the projectiles and thrown things.
#pragma once

#include "actors/actor_record.h"

// One tick of the behaviour of a live enemy, after the update moved it.
void UpdateActorPattern(ActorRecord& actor, int pattern);

// Shared rules of the patterns.

// Wander flip: every 200 ticks of phase the vertical wobble changes sign.
void ApplyWanderFlip(ActorRecord& actor);
// Turn-back: far from the player the actor turns round once.
void ApplyTurnBack(ActorRecord& actor, double reverse);
// Removes the actor silently once it is far away while leaving; true when removed.
bool RemoveWhenGone(ActorRecord& actor);
// Retire: the death with a blast, and now and then a flame on the ground
// when the body is low (byBody) or touched the ground (otherwise).
void RetireActor(ActorRecord& actor, bool byBody);
// Bite: a burst and a sound between the actor and the player and the hit
// (hpChange negative); the recoil is left to the caller.
void BiteFromActor(ActorRecord& actor, double k, int sound, int hpChange, double burstScale);

// Helpers the pattern families share.

// The tilt of a swimmer that wobbles with its wander direction.
double WobbleAngle(const ActorRecord& actor);
// True when the body hangs at or below half its size over the ground line.
bool LowOnGround(const ActorRecord& actor);
// Leave: the small fish swim off forward while the event sends them away and
// vanish once far enough; true when removed.
bool LeaveWhenTold(ActorRecord& actor);
// The slow ease most patterns use when they name no rate of their own.
void EaseSlowly(ActorRecord& actor, double vx, double vy, double angle);
// Moves the angle by whole turns into target - pi .. target + pi.
void WrapAngleNear(ActorRecord& actor, double target);
// Requests a new actor of kind (a spawn kind, 300 and above placed exactly);
// the slot, or -1 when none was free.
int SpawnFromPattern(int kind, double x, double y, double vx, double vy, int p1 = 0);
