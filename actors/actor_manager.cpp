// The actor manager's commands and its collision pass, which decides every
// contact of the stage world: attacks against enemies, pieces against each
// other, enemies against each other, enemies against the player, and the
// player collecting pickups.
#include "actors/actor_manager.h"

#include <algorithm>

#include "actors/actor_damage.h"
#include "actors/actor_drawing.h"
#include "actors/actor_record.h"
#include "actors/actor_spawn.h"
#include "actors/actor_update.h"
#include "actors/object_pool.h"
#include "actors/body_collision.h"
#include "kit/kit.h"
#include "player/player_drawing.h"
#include "player/player_health.h"
#include "player/player_motion.h"
#include "player/player_object.h"
#include "player/player_update.h"
#include "world/dolls.h"
#include "world/effect_pools.h"
#include "world/jet_beam_hits.h"
#include "world/thrown_props.h"

int gFishDrawnCount = 0;
int gPickupDrawnCount = 0;
int gLiveEnemyCount = 0;
int gObjectDrawnCount = 0;
int gOldestPickupAge = 0;
int gFewEnemiesOnScreen = 1;
int gObjectSpawnTally[kObjectSpawnTallyKinds] = {};
int gAttackBoxSpawnTally[kAttackBoxTallySubKinds] = {};

namespace {

// Objects other than those that hurt from birth join the pass at this age.
constexpr int kObjectReadyAge = 9;
// Enemies this young neither push nor hurt each other.
constexpr int kActorReadyAge = 10;
// An actor hit by a beam this recently cannot be hit by another.
constexpr int kBeamRehitAge = 5;
// Impact strengths above which bodies take damage.
constexpr double kObjectHurtsActor = 15.0;
constexpr double kActorsHurtEachOther = 11.0;
constexpr double kActorHurtsPlayer = 15.0;
constexpr double kObjectSoundImpact = 4.5;
// Ages from which objects break on, sound on and touch the player.
constexpr int kObjectBreakAge = 4;
constexpr int kObjectPairSoundAge = 8;
constexpr int kObjectTouchesPlayerAge = 5;
constexpr int kFewEnemies = 23;

// The tables are built on the first call and never again.
bool gTablesBuilt = false;
// The layer table starts cleared once, on the first call.
int gLayerClearPending = 1;

void BuildTablesOnce() {
  if (!gTablesBuilt) {
    gTablesBuilt = true;
    for (ObjectRecord& object : gObjectTable) ConstructObject(object);
    for (ActorRecord& actor : gActorTable) ConstructActor(actor);
  }
  if (gLayerClearPending != 0) {
    for (int& layer : gActorLayer) layer = 0;
    gLayerClearPending = 0;
  }
}

bool IsPickupKind(int kind) { return kind >= kPickupKindFirst && kind <= kPickupKindLast; }

bool ObjectLive(const ObjectRecord& object) { return object.active > 0; }
bool ObjectReady(const ObjectRecord& object) {
  return ObjectLive(object) && (object.age >= kObjectReadyAge || object.hitsFromBirth != 0);
}
bool ActorInPlay(const ActorRecord& actor) { return actor.active > 0 && actor.drawLayer >= 0; }

bool Touch(const ActorBase& a, double angleA, const ActorBase& b, double angleB) {
  return ShapesCollide(a.size, a.shapeKind, b.size, b.shapeKind, a.posX, a.posY, angleA, b.posX, b.posY, angleB) != 0;
}
bool Touch(const ActorBase& a, const ActorBase& b) { return Touch(a, a.angle, b, b.angle); }
bool TouchPlayer(const ActorBase& a) { return Touch(a, a.angle, gPlayer, gPlayer.bodyLean); }

double AwayStep(double from, double to) { return to > from ? 2.0 : -2.0; }

// Pushes body away from the point (x, y) by 2 over its mass on each axis.
void PushAway(ActorBase& body, double x, double y) {
  body.velX += AwayStep(x, body.posX) / body.mass;
  body.velY += AwayStep(y, body.posY) / body.mass;
}

// Whether a touching object goes on to act: an object that exchanges velocity
// acts when the exchange was not nothing; any object acts while armed.
// Returns the impact strength in *strength (0 without an exchange).
bool ContactGate(ObjectRecord& object, ActorBase& other, bool otherNoPush, double* strength) {
  *strength = 0.0;
  if (object.noPush == 0 && !otherNoPush) {
    *strength = ResolveBodyCollision(object, other, object.size + other.size);
    return *strength != 0.0 || object.armed > 0;
  }
  return object.armed > 0;
}

void RecoilPlayer(double amount, int cap) {
  ApplyPlayerPush(gPlayer, amount, cap);
}

void ObjectAgainstObject(ObjectRecord& a, ObjectRecord& b) {
  if (a.playerAttack != 0 && b.playerAttack != 0) return;
  if (!Touch(a, b)) return;
  double s = 0.0;
  if (!ContactGate(a, b, b.noPush != 0, &s)) return;
  if (a.kind == OBJECT_BEAM || b.kind == OBJECT_BEAM) return;
  if (a.kind == OBJECT_BULLET) {
    BreakObject(a);
    return;
  }
  if (b.kind == OBJECT_BULLET) {
    BreakObject(b);
    PlayActorSound(b);
  }
  if (a.kind == OBJECT_ATTACK_BOX) {
    RecoilPlayer(gPlayer.facing * b.mass, a.recoilCap);
    BreakObject(a);
    PlayActorSound(a);
  } else if (b.kind == OBJECT_ATTACK_BOX) {
    RecoilPlayer(gPlayer.facing * a.mass, b.recoilCap);
    BreakObject(b);
    PlayActorSound(b);
  } else if (a.armed == 1) {
    PushAway(b, a.posX, a.posY);
    if (s > kObjectSoundImpact && a.age >= kObjectPairSoundAge) PlayActorSound(a);
  }
}

bool InBeamHitList(const ObjectRecord& beam, int slot) {
  for (int hit : beam.beamHitList) {
    if (hit == slot) return true;
  }
  return false;
}

// The common strike of a bullet or an attack box: damage, a mark where it
// struck, the break and its sound.
void Strike(ObjectRecord& object, ActorRecord& actor) {
  DamageActor(actor, -object.contactDamage);
  MarkActorDamage(actor, object.posX - actor.posX, object.posY - actor.posY, DECAL_STAMP);
  BreakObject(object);
  PlayActorSound(object);
}

void ObjectAgainstActor(ObjectRecord& object, ActorRecord& actor, int slot) {
  if (object.kind == OBJECT_BEAM &&
      (InBeamHitList(object, slot) || actor.age - actor.lastBeamHitAge <= kBeamRehitAge)) {
    return;
  }
  if (!Touch(object, actor)) return;
  double s = 0.0;
  if (object.noPush == 0) {
    s = ResolveBodyCollision(object, actor, object.size + actor.size);
    if (s > kObjectHurtsActor) DamageActor(actor, -(s / 10));
    if (s == 0.0 && object.armed <= 0) return;
  } else if (object.armed <= 0) {
    return;
  }
  switch (object.kind) {
    case OBJECT_BULLET: Strike(object, actor); break;
    case OBJECT_BEAM:
      DamageActor(actor, -object.contactDamage);
      if (GetRand(1) == 0) {
        MarkActorDamage(actor, object.posX - actor.posX, object.posY - actor.posY, DECAL_STAMP);
      }
      BreakObject(object);
      PlayHitSoundThrottled(object.dxToPlayer);
      object.beamHitList[object.beamHitCount] = slot;
      object.beamHitCount = (object.beamHitCount + 1) % kBeamHitMemory;
      actor.lastBeamHitAge = actor.age;
      break;
    case OBJECT_ATTACK_BOX:
      RecoilPlayer(object.direction * actor.mass, object.recoilCap);
      Strike(object, actor);
      break;
    default:
      if (object.armed == 1) {
        PushAway(actor, object.posX, object.posY);
        DamageActor(actor, -object.contactDamage);
        MarkActorDamage(actor, 0.75 * (object.posX - actor.posX), 0.75 * (object.posY - actor.posY), DECAL_STAMP);
      }
      if (object.armed <= 0 && object.age >= kObjectBreakAge && actor.hp > 0) BreakObject(object);
      if (s > kObjectSoundImpact && object.age >= kObjectBreakAge) PlayActorSound(object);
      break;
  }
}

void ObjectAgainstPlayer(ObjectRecord& object) {
  if (object.age < kObjectTouchesPlayerAge || object.kind == OBJECT_ATTACK_BOX || object.kind == OBJECT_ITEM_PUSHER) {
    return;
  }
  if (!TouchPlayer(object)) return;
  double s = 0.0;
  if (!ContactGate(object, gPlayer, false, &s)) return;
  if (object.armed == 1) {
    PushAway(gPlayer, object.posX, object.posY);
    ChangePlayerHP(gPlayer, -object.contactDamage);
    InterruptPlayerAction(gPlayer);
    HitPlayerAt(gPlayer, object.posX - gPlayer.posX, object.posY - gPlayer.posY);
  }
}

void ActorAgainstActor(ActorRecord& a, ActorRecord& b) {
  if (a.bodyContactOff != 0 || a.noActorCollision != 0 || b.bodyContactOff != 0 || b.noActorCollision != 0) return;
  if (!ActorInPlay(b) || a.age < kActorReadyAge || b.age < kActorReadyAge) return;
  if (!Touch(a, b)) return;
  const double s = ResolveBodyCollision(a, b, a.size + b.size);
  if (s <= kActorsHurtEachOther) return;
  DamageActor(a, -(a.isBoss != 0 ? s / 10 : s / 3));
  DamageActor(b, -(b.isBoss != 0 ? s / 10 : s / 3));
  PlayActorSound(a);
  PlayActorSound(b);
}

// 0 when the actor and the player are separating on contact (the actor is
// done for this pass), 1 when the pickup test may follow.
bool ActorAgainstPlayer(ActorRecord& actor) {
  if (gPlayer.bodyContactOff != 0 || !TouchPlayer(actor)) return true;
  if (gPlayer.invulnerable == 0) actor.touchedPlayer = 1;
  const double s = ResolveBodyCollision(actor, gPlayer, actor.size + gPlayer.size);
  if (s > kActorHurtsPlayer && actor.kind < kPickupKindFirst) {
    DamageActor(actor, -(s / 5));
    ChangePlayerHP(gPlayer, -(s / 5));
    PlayActorSound(actor);
  }
  return s > 0.0;
}

// Which grab reached the pickup: 1 the back arm reaching, 2 the slide, 3 the
// head alone, 0 none.
int PickupGrab(const ActorRecord& pickup) {
  const PlayerObject& p = gPlayer;
  const double hx = gPlayerHeadX;
  const double hy = gPlayerHeadY;
  const int reach = int(1.7 * p.size);
  const bool headOnly = p.state == PLAYER_DASH_KICK && p.actionPhase <= 1;
  if (!headOnly) {
    const bool reaching = ((p.state == PLAYER_CROUCH || p.leapMode == 1) && p.actionTimer > 3) ||
                          (p.state == PLAYER_DASH_KICK && p.actionPhase > 1) || p.state == PLAYER_DIVE_KICK ||
                          p.state == PLAYER_PRONE_MOVE;
    if (reaching && p.backArmOn == 1 &&
        BoxesOverlap(reach, pickup.size, hx + 10 * p.facing, hy + 200, pickup.posX, pickup.posY) != 0) {
      return 1;
    }
    if (p.state == PLAYER_SLIDE && p.actionPhase < 2 &&
        BoxesOverlap(reach, pickup.size, hx + 50 * p.facing, hy + 80, pickup.posX, pickup.posY) != 0) {
      return 2;
    }
  }
  return BoxesOverlap(p.size, pickup.size, hx, hy, pickup.posX, pickup.posY) != 0 ? 3 : 0;
}

void CollectPickup(ActorRecord& pickup) {
  const int grab = PickupGrab(pickup);
  if (grab == 0) return;
  PlayerObject& p = gPlayer;
  if (pickup.collected == 0) {
    if (pickup.isCoin == 0) {
      if (p.swellPhase == 2) p.swellPhase = 3;
      else if (p.swellPhase == 0 || p.swellPhase == 1) p.swellPhase = 1;
    } else {
      if (p.swellPhase == 1) p.swellPhase = 3;
      else if (p.swellPhase == 0 || p.swellPhase == 2) p.swellPhase = 2;
    }
    if (grab == 1 && p.armWavePhase == 0) p.armWavePhase = 1;
    if (grab == 2 && p.eatTimer == 0) p.eatTimer = 1;
    AddHealReserve(gPlayer, pickup.foodValue);
    AddPowerGauge(gPlayer, pickup.powerGain);
    if (pickup.hpRestore != 0) {
      ChangePlayerHP(gPlayer, pickup.hpRestore);
      if (p.powerUpFrame == 0) p.powerUpFrame = 1;
    }
    if (pickup.coinValue > 0) gCarriedCoins += pickup.coinValue;
  }
  pickup.collected = 1;
}

void CollisionPass() {
  for (int i = 0; i < kObjectSlots; ++i) {
    ObjectRecord& object = gObjectTable[i];
    if (!ObjectReady(object)) continue;
    for (int j = i + 1; j < kObjectSlots && ObjectLive(object); ++j) {
      if (ObjectReady(gObjectTable[j])) ObjectAgainstObject(object, gObjectTable[j]);
    }
    // An object that ended or broke into its tail leaves the pass: a bullet,
    // a charged throw or a doll piece strikes one actor only. Attack boxes and
    // beams stay live through their hits and may strike several.
    for (int k = 0; k < kActorSlots && ObjectLive(object); ++k) {
      if (ActorInPlay(gActorTable[k])) ObjectAgainstActor(object, gActorTable[k], k);
    }
    if (ObjectLive(object)) ObjectAgainstPlayer(object);
  }

  for (int i = 0; i < kActorSlots; ++i) {
    ActorRecord& actor = gActorTable[i];
    if (!ActorInPlay(actor)) continue;
    for (int j = i + 1; j < kActorSlots; ++j) ActorAgainstActor(actor, gActorTable[j]);
    if (!ActorAgainstPlayer(actor)) continue;
    if (actor.isPickup != 0 && actor.hp <= 0 && gPlayer.hp > 0) CollectPickup(actor);
  }
}

void ResetAll() {
  for (ActorRecord& actor : gActorTable) actor.active = 0;
  for (ObjectRecord& object : gObjectTable) object.active = 0;
  ResetPlayerForStage(gPlayer);
  ControlFlameEffects(FLAMES_CLEAR);
  ControlThrownProps(PROP_CLEAR);
  UpdateMiniDolls(MINI_DOLLS_SCATTER);
}

void UpdateAll() {
  UpdatePlayer(gPlayer);
  for (ActorRecord& actor : gActorTable) UpdateActor(actor);
  for (ObjectRecord& object : gObjectTable) UpdateObject(object);
}

void DrawAll() {
  gFishDrawnCount = 0;
  gPickupDrawnCount = 0;
  gLiveEnemyCount = 0;
  gObjectDrawnCount = 0;
  gOldestPickupAge = 0;
  for (int layer = kActorLayerFirst; layer <= kActorLayerLast; ++layer) {
    for (int slot = 0; slot < kActorSlots; ++slot) {
      if (gActorLayer[slot] != layer) continue;
      const int drawn = DrawActor(gActorTable[slot]);
      if (drawn == 2) gPickupDrawnCount += 1;
      else if (drawn == 1) gFishDrawnCount += 1;
    }
  }
  for (ObjectRecord& object : gObjectTable) DrawObject(object);
  DrawPlayer(gPlayer);
  gFewEnemiesOnScreen = gFishDrawnCount <= kFewEnemies ? 1 : 0;
}

int SpawnObjectInFreeSlot(int kind, double x, double y, int p1, int p2, double vx, double vy, int facing) {
  if (kind < OBJECT_HIT) kind = OBJECT_DOLL_PIECE;
  for (int slot = 0; slot < kObjectSlots; ++slot) {
    if (SpawnObject(gObjectTable[slot], kind, slot, p1, p2, facing, x, y, vx, vy) == 0) continue;
    gObjectSpawnTally[std::min(kind - OBJECT_HIT, kObjectSpawnTallyKinds - 1)] += 1;
    if (kind == OBJECT_ATTACK_BOX && p1 >= 0 && p1 < kAttackBoxTallySubKinds) gAttackBoxSpawnTally[p1] += 1;
    return slot;
  }
  return -1;
}

int SpawnActorInFreeSlot(int command, int kind, double x, double y, int p1, double vx, double vy, int facing) {
  // The spawn takes only a free slot, so the first free slot of the range is
  // the one that offering the slots in order would fill.
  const int slot = FindFreeActorSlot(kind, command);
  if (slot < 0) return -1;
  ActorRecord& actor = gActorTable[slot];
  if (SpawnActor(actor, kind, slot, p1, facing, x, y, vx, vy) == 0) return -1;
  gActorLayer[slot] = actor.drawLayer;
  return slot;
}

void HitPlayer(int hpChange, double x, double y) {
  ChangePlayerHP(gPlayer, hpChange);
  gPlayer.velX -= 1.0;
  InterruptPlayerAction(gPlayer);
  HitPlayerAt(gPlayer, x - gPlayer.posX, y - gPlayer.posY);
}

}  // namespace

int FindFreeActorSlot(int kind, int command) {
  const bool whole = command == ACTORS_SPAWN_ACTOR_ANY;
  int first = kEnemySlotFirst;
  int last = whole ? kEnemySlotLast : kEnemySlotLastOrdinary;
  if (IsPickupKind(kind)) {
    first = kPickupSlotFirst;
    last = whole ? kPickupSlotLast : kPickupSlotLastOrdinary;
  }
  for (int slot = first; slot <= last; ++slot) {
    if (gActorTable[slot].active == 0) return slot;
  }
  return -1;
}

int CountLiveActors() {
  int n = 0;
  for (const ActorRecord& actor : gActorTable) n += actor.active > 0 ? 1 : 0;
  return n;
}

int CountLiveObjects() {
  int n = 0;
  for (const ObjectRecord& object : gObjectTable) n += object.active > 0 ? 1 : 0;
  return n;
}

int ProcessActors(int command, int kind, double x, double y, int p1, int p2, double vx, double vy, int facing) {
  BuildTablesOnce();
  switch (command) {
    case ACTORS_RESET: ResetAll(); return 0;
    case ACTORS_UPDATE: UpdateAll(); return 0;
    case ACTORS_DRAW: DrawAll(); return 0;
    case ACTORS_SPAWN_OBJECT: return SpawnObjectInFreeSlot(kind, x, y, p1, p2, vx, vy, facing);
    case ACTORS_SPAWN_ACTOR:
    case ACTORS_SPAWN_ACTOR_ANY: return SpawnActorInFreeSlot(command, kind, x, y, p1, vx, vy, facing);
    case ACTORS_HIT_PLAYER: HitPlayer(kind, x, y); return -1;
    case ACTORS_COLLIDE: CollisionPass(); return 0;
    case ACTORS_MAP_MARKERS:
      for (ActorRecord& actor : gActorTable) DrawActorMapMarker(actor);
      return 0;
    default: return 0;
  }
}
