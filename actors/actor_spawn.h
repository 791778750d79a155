// Actor spawn: brings a free slot of the actor table to life as an enemy, a
// piece, food, the capsule, a bonus item or a coin, with the art, hit points,
// score, parts, drops and talk lines of its kind, placed in the world unless
// the caller fixed the point.
#pragma once

#include "actors/actor_record.h"

extern int gSlotFishCount;  // slot-machine fish spawned (the patterns and the director count it down)

// Fills the free slot with an actor of kind (300 or more: kind - 300 exactly
// at (x, y) with the given facing). facing -2: +1, or -1 when vx > 0.
// Returns 1, or 0 when the slot is busy (nothing changes then).
int SpawnActor(ActorRecord& actor, int kind, int slot, int p1, int facing, double x, double y, double vx, double vy);
