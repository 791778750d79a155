// The actor table and the record's own routines: construction, the fields every
// actor starts with, and heading.
#include "actors/actor_record.h"

#include <cmath>

#include "kit/kit.h"

// Each slot pairs with the same index in gActorLayer, so code that refills a slot has to update
// both.
ActorRecord gActorTable[kActorSlots];
int gActorLayer[kActorSlots] = {};

// Touches neither hp, maxHp, kind, active, position nor velocity, so callers set those themselves.
// Values a kind wants different from these must be written after this call, or they are lost.
void ResetActorFields(ActorRecord& actor) {
  actor.markerSize = 5;
  actor.landSound = -1;
  actor.groundHit = 0;
  actor.partWork = 0;
  actor.talkTrigger = 0;
  actor.dropTable = 0;
  actor.voiceSet = 0;
  actor.sinkCounter = 0;
  actor.landFriction = 1;
  // GetRand includes its upper bound, so the timer starts anywhere from 0 to 24 and actors spawned
  // together do not act in step.
  actor.phase = GetRand(24);
  actor.phase2 = 0.0;
  actor.invulnerableTicks = 0;
  actor.patternStep = 0;
  actor.patternWork2 = 0;
  actor.patternWork3 = 0;
  actor.dying = 0;
  actor.wanderDir = 1;
  actor.scoreValue = 0;
  actor.expireAge = 0;
  actor.variant = 0;
  actor.cooldown = 0;
  actor.pieceCount = 3;
  actor.mapHidden = 0;
  actor.edgeSpawn = 0;
  actor.scaleFactor = 1.0;
  actor.tilt = 0.0;
  actor.partSwing = 0.0;
  actor.partSwing2 = 0.0;
  actor.partSwing3 = 0.0;
  actor.homingSpeed = 1.0;
  actor.drawOffsetX = 0.0;
  actor.drawOffsetY = 0.0;
  actor.drawAngleOffset = 0.0;
  actor.landDamageFactor = 1.0;
  for (int& part : actor.partId) part = 0;
  actor.isBoss = 0;
  actor.noActorCollision = 0;
  actor.collected = 0;
  actor.foodValue = 0;
  actor.groundClearance = -1;
  actor.coinValue = 0;
  actor.isCoin = 0;
  actor.hpRestore = 0;
  actor.gaugeSlot = -1;
  actor.powerGain = 3;
  actor.lastBeamHitAge = 0;
  actor.mass = 2.0;
  actor.shapeKind = 0;
  actor.hitFlag = 0;
  actor.soundId = 41;
}

void ConstructActor(ActorRecord& actor) {
  InitActorBase(actor);
  // Runs after InitActorBase because it also writes inherited fields such as mass, hitFlag and
  // soundId.
  ResetActorFields(actor);
  // An idle pickup of kind 1, at full health, until a spawn makes it something.
  actor.kind = actor.aiPattern = actor.isPickup = 1;
  actor.hp = actor.maxHp = 10;
  // An active value of 0 marks the slot as free, which SpawnActor demands before it fills one.
  actor.active = actor.randomTrait = 0;
  actor.talkCooldown = actor.showHpGauge = 1;
  actor.blastSize = -1;
  for (int i = 0; i < kActorSubParts; ++i) {
    actor.subPartState[i] = -1;
    actor.subPartTimer[i] = 0;
  }
}

double GetActorHeading(const ActorRecord& actor) {
  // With facing +1 the negated zeros would make atan2 return -pi, turning a resting actor upside
  // down.
  if (actor.velX == 0.0 && actor.velY == 0.0) return 0.0;
  // The art faces left, so both components are negated for facing +1: velocity (-3, -3) gives
  // atan2(3, 3), about 0.785.
  return std::atan2(-actor.facing * actor.velY, -actor.facing * actor.velX);
}
