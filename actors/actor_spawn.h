// Actor spawn: brings a free slot of the actor table to life as an enemy, a
// piece, food, the capsule, a bonus item or a coin, with the art, hit points,
// score, parts, drops and talk lines of its kind, placed in the world unless
// the caller fixed the point.
#pragma once

#include "actors/actor_record.h"

// Start values of the enemies built from the body art (kinds 0..34).
struct EnemyKindRow {
  int pattern = 0;
  int hp = 0;
  int score = 0;
  int parts[kActorParts] = {};
  int drop = 0;
  int gauge = 1;          // 1: an HP gauge pop-up is attached
  int marker = 5;         // half size of the mini-map marker
  int layer = 2;          // draw layer
  int pieces = 3;         // pieces thrown at death
  int blast = 10;         // damage of a death blast
  int clearance = -1;     // > 0 bounces at this height; -1 lands at half its size
  int aimed = 0;          // 1: turned along its flight at spawn
  int boss = 0;
  int edge = 0;           // 1: placed on the far side of the world
  int mapHidden = 0;
  int decals = 1;         // 0: no damage decals on its body
  int patternFlag = 0;
  int landFriction = 1;
  int variant = 0;        // see kVariant*
  int gaugeSlot = -1;
  int voiceSet = 0;
  int shape = 0;
  double frameSpeed = 0;
  double landDamage = 1.0;
};

// Variant codes of the kind table.
constexpr int kVariantZero = 0;
constexpr int kVariantBoss = 1;         // -1
constexpr int kVariantSpawnValue = 2;   // the spawn's p1
constexpr int kVariantRandom = 3;       // 0 or 1
constexpr int kVariantWhenPlaced = 4;   // -1 when placed, else 0

constexpr int kEnemyKinds = 35;
extern const EnemyKindRow kEnemyKindTable[kEnemyKinds];

extern int gSlotFishCount;  // slot-machine fish spawned (the patterns and the director count it down)

// Fills the free slot with an actor of kind (300 or more: kind - 300 exactly
// at (x, y) with the given facing). facing -2: +1, or -1 when vx > 0.
// Returns 1, or 0 when the slot is busy (nothing changes then).
int SpawnActor(ActorRecord& actor, int kind, int slot, int p1, int facing, double x, double y, double vx, double vy);
