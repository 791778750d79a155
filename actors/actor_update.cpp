// Actor update and death: the per-tick life of an enemy or pickup, its talk,
// its score, crowd reaction and drops when it dies, the follow-up actors of
// the bosses, and the book of defeats per actor kind.
#include "actors/actor_update.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actors/actor_damage.h"
#include "actors/actor_patterns.h"
#include "actors/actor_manager.h"
#include "actors/actor_spawn.h"
#include "core/score_state.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "player/player_voice.h"
#include "world/burst_pool.h"
#include "world/crowd.h"
#include "world/effect_pools.h"
#include "world/round_world.h"
#include "world/scenery.h"
#include "world/talk_balloons.h"

// Indexed by kind; Die adds one for each death, after checking that the kind fits the array.
int gActorBook[kActorBookLen] = {0};
// Each actor with a valid gaugeSlot copies its hp here on every active update. Nothing here clears
// a slot afterwards, so the last value written remains.
int gBossHpSlots[kBossHpSlots] = {0};
// Written by whichever boss was updated last; it keeps its value when no boss is active.
int gBossDistance = 0;
int gWandererState = 0;
// Set by LeaveFollowUp: 1 or 2 tells which pack leader fell, and 3 means its hopper has died too.
int gSpecialChainStep = 0;
int gSpecialOnStage = 0;

namespace {

// Talk.
// Patterns above this one belong to things that steer themselves.
constexpr int kLastBehaviourPattern = 90;
constexpr int kTalkRange = 1700;
constexpr int kTalkRangePerTrait = 20;
constexpr int kTalkCloseRange = 1600;
constexpr int kTalkAboveLimit = -500;
constexpr int kTalkRepeatAge = 100;
// Talk counts from here up to 1, so 151 updates pass before another line can be tried.
constexpr int kTalkPause = -150;
constexpr int kTalkWhileAlive = -1;
constexpr int kTalkDeathCry = 100;
constexpr int kTalkGreeting = 180;
constexpr int kVoiceCommon = 17;
constexpr int kVoiceHurt = 15;

// Crowd excitement by distance, and the boss's extra.
constexpr int kExcitedNear = 1500;
constexpr int kExcitedMid = 2000;
constexpr int kExcitedFar = 2700;
constexpr int kBossExcitement = 25;

// Collected pickups fly to the head and shrink away there.
constexpr double kHomingGrowth = 1.6;
constexpr double kAtHead = 15.0;
constexpr double kShrinkStep = 0.05;
constexpr double kShrinkEnd = 0.1;

// Pickups.
constexpr int kCrowdedPickups = 18;
constexpr int kAgeMarkDone = 10000;
constexpr int kSinkBurstTick = 6;
constexpr int kFewPickups = 8;
constexpr int kHitAgeing = 50;
constexpr int kHitAgeingFromAge = 10;

// The ceiling: above this line rising bodies are slowed and drawn back down.
constexpr double kCeilingY = -430.0;

constexpr int kShieldPart = 17;

// Living actors, dying, and collected.
// Food and the capsule cycle their pictures.
bool IsFoodAnimated(int kind) { return kind >= ACTOR_FOOD_FIRST && kind <= ACTOR_CAPSULE; }

int CommonVoice(const ActorRecord& actor) {
  // This turn is taken before voiceSet is checked, so the common rotation is also advanced when a
  // boss voice is returned.
  const int common = kVoiceCommon + AdvanceRoundRobin(12);
  if (actor.voiceSet == 1) return 106 + AdvanceRoundRobin(3);
  if (actor.voiceSet == 2) return 108 + AdvanceRoundRobin(4);
  return common;
}

int HurtVoice(const ActorRecord& actor) {
  const int hurt = kVoiceHurt + AdvanceRoundRobin(2);
  if (actor.voiceSet == 1) return 110;
  if (actor.voiceSet == 2) return 111;
  return hurt;
}

// The balloon gets pointers to the actor's hp and position rather than copies. Setting
// talkCooldown here gives every spoken line the same pause, while a line that is dropped silently
// costs none.
void ShowBalloon(ActorRecord& actor, int line, int duration, int voice) {
  ControlTalkBalloons(TALK_BALLOONS_START, &actor.hp, &actor.posX, &actor.posY, line, int(0.68 * actor.size), duration, voice);
  actor.talkCooldown = kTalkPause;
}

// A dxFacing of 0 or below means the player is level with or behind the actor, which counts as not
// seen.
bool FacingPlayerInRange(const ActorRecord& actor) { return actor.dxFacing >= 1 && actor.dxFacing <= kTalkRange - 1; }

// The first talk rule that applies runs; the others wait for a later tick.
void Talk(ActorRecord& actor) {
  if (actor.talkCooldown < 1) {
    actor.talkCooldown += 1;
    return;
  }
  int* line = actor.talkLine;
  const bool alive = actor.dying == 0;
  // Each trait point takes 20 off the range, so trait 10 greets from within 1500 instead of 1700.
  if (line[0] != -1 && alive && actor.absDxToPlayer < kTalkRange - kTalkRangePerTrait * actor.randomTrait &&
      actor.dyToPlayer > kTalkAboveLimit) {
    // Silent one time in four. The line is spent either way, which is what lets the repeating
    // line[1] begin.
    if (GetRand(3) != 0) ShowBalloon(actor, line[0], kTalkWhileAlive, CommonVoice(actor));
    line[0] = -1;
    return;
  }
  if (line[1] != -1 && alive && line[0] == -1 && actor.absDxToPlayer < kTalkRange &&
      actor.age % kTalkRepeatAge == 0) {
    // line[1] is never spent; it gets an even chance whenever age is a multiple of 100 and the
    // player is in range.
    if (GetRand(1) == 0) ShowBalloon(actor, line[1], kTalkWhileAlive, CommonVoice(actor));
    return;
  }
  if (line[3] != -1 && actor.hp <= 0) {
    // Spent even when the player is out of sight, so only line[4], which has no such condition,
    // can still follow.
    if (FacingPlayerInRange(actor)) ShowBalloon(actor, line[3], kTalkDeathCry, HurtVoice(actor));
    line[3] = -1;
    return;
  }
  if (line[4] != -1 && actor.hp <= 0) {
    ShowBalloon(actor, line[4], kTalkDeathCry, HurtVoice(actor));
    line[4] = -1;
    return;
  }
  // Tested before the half-health line: at 15 of 100 hit points both apply, and the more urgent
  // one speaks first.
  if (line[5] != -1 && alive && actor.hp < 0.2 * actor.maxHp) {
    ShowBalloon(actor, line[5], kTalkWhileAlive, HurtVoice(actor));
    line[5] = -1;
    return;
  }
  if (line[2] != -1 && alive && actor.hp < 0.5 * actor.maxHp) {
    if (GetRand(3) != 0 && FacingPlayerInRange(actor)) ShowBalloon(actor, line[2], kTalkWhileAlive, HurtVoice(actor));
    line[2] = -1;
    return;
  }
  if (line[6] != -1 && alive && actor.absDxToPlayer < kTalkCloseRange && actor.dyToPlayer > kTalkAboveLimit) {
    ShowBalloon(actor, line[6], kTalkGreeting, CommonVoice(actor));
    line[6] = -1;
    return;
  }
  if (line[7] != -1 && alive && actor.talkTrigger != 0) {
    if (GetRand(1) == 0) ShowBalloon(actor, line[7], kTalkWhileAlive, CommonVoice(actor));
    // Cleared whether or not the balloon appeared, so a pattern must set it again for another try;
    // line[7] itself stays available.
    actor.talkTrigger = 0;
  }
}

void Animate(ActorRecord& actor) {
  // Each image lasts two counter steps: with 3 images the counter runs 0 to 5 and frame / 2 shows
  // 0, 0, 1, 1, 2, 2.
  const int span = 2 * actor.frameCount;
  if (span <= 0) {
    actor.frame = 0;
    return;
  }
  if (actor.frameSpeed == 0) {
    actor.frame += 1;
    if (actor.frame >= span || actor.frame < 0) actor.frame = 0;
    return;
  }
  // Moving the way it faces makes velX * facing negative, so a positive frameSpeed plays forward:
  // velX -10, facing 1 and speed 0.1 add 1.0. Moving backward plays the images in reverse.
  actor.frameF -= actor.velX * actor.frameSpeed * actor.facing;
  if (actor.frameF < 0) actor.frameF += span;
  else if (actor.frameF >= span) actor.frameF -= span;
  // The wrap above corrects by one span at most. A larger jump, or a value that is not a number,
  // fails this test and restarts the animation, keeping the image index in range.
  if (!(actor.frameF >= 0 && actor.frameF < span)) actor.frameF = 0;
  actor.frame = std::min(int(actor.frameF), span - 1);
}

// Heavier and nearer actors excite the crowd more: mass 4 gives 8, 6 or 4 by distance band and
// nothing from 2700 on. A boss inside that limit adds its extra on top.
void ExciteCrowd(const ActorRecord& actor) {
  const int m = int(actor.mass);
  if (actor.absDxToPlayer < kExcitedNear) UpdateExcitementLoop(m * 2);
  else if (actor.absDxToPlayer < kExcitedMid) UpdateExcitementLoop(int(1.5 * m));
  else if (actor.absDxToPlayer < kExcitedFar) UpdateExcitementLoop(m);
  if (actor.isBoss != 0 && actor.absDxToPlayer < kExcitedFar) {
    UpdateExcitementLoop(kBossExcitement);
    UpdateExcitementLoop(EXCITEMENT_LIFT_CAP);
  }
}

void UpdateLiving(ActorRecord& actor) {
  Animate(actor);
  // Runs before the ground handling so that velocity changes made by the pattern are what the
  // landing code sees.
  if (actor.aiPattern <= kLastBehaviourPattern) UpdateActorPattern(actor, actor.aiPattern);
  if (actor.scoreValue >= 1) ExciteCrowd(actor);
  if (actor.groundClearance > 0) {
    actor.groundHit = BounceActorOnGround(actor, actor.groundClearance, 0);
    // Negative y points up, so a velY below -1 after contact means the body was thrown back up
    // hard enough to hurt itself. The amount passed keeps that negative sign.
    if (actor.groundHit != 0 && actor.velY < -1.0) DamageActor(actor, actor.landDamageFactor * actor.velY);
  } else if (LandActorWithSound(actor, -1, actor.landSound, actor.landFriction, 0) != 0 && actor.velY < -1.5) {
    // Landing passes twice the rebound speed: velY -6 with factor 1.0 gives -12, where the bounce
    // above would give -6.
    DamageActor(actor, 2.0 * actor.velY * actor.landDamageFactor);
  }
}

// Never overshoots: a step larger than the gap lands exactly on target. The step must not be
// negative.
double StepToward(double value, double target, double step) {
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}

void UpdateCollected(ActorRecord& actor) {
  // Growth compounds from 1.0: the first step is 1.6 and the tenth about 110, so even a distant
  // pickup soon catches a moving player. StepToward stops the huge later steps from flying past.
  actor.homingSpeed *= kHomingGrowth;
  actor.posX = StepToward(actor.posX, gPlayerHeadX, actor.homingSpeed);
  actor.posY = StepToward(actor.posY, gPlayerHeadY, actor.homingSpeed);
  if (std::fabs(actor.posX - gPlayerHeadX) > kAtHead || std::fabs(actor.posY - gPlayerHeadY) > kAtHead) return;
  if (actor.decalsOn != 0) {
    ControlSmokeEffects(SMOKE_WRECK_TRAIL, gPlayerHeadX, gPlayerHeadY, 1.25);
    // Doubles as the marker that the arrival smoke has been shown, so it appears once.
    actor.decalsOn = 0;
  }
  // Going from 1.0 to about 0.1 takes some 18 updates, during which the pickup keeps following the
  // head.
  if (actor.scaleFactor > kShrinkEnd) {
    actor.scaleFactor -= kShrinkStep;
  } else {
    actor.hp = 0;
    actor.active = -2;
  }
}

// Fixes the argument order for all drops: p1 comes before the velocities here. Callers treat a
// negative result as no room.
int Spawn(int kind, double x, double y, int p1, double vx, double vy, int facing) {
  return ProcessActors(ACTORS_SPAWN_ACTOR, kind, x, y, p1, 0, vx, vy, facing);
}

// The front part alone decides the food; an enemy with a part not listed drops none. Part 14 gives
// two items from the same raised point.
void DropFood(const ActorRecord& actor) {
  int food = 0;
  switch (actor.partId[0]) {
    case 1: food = FoodKind(0); break;
    case 3: food = FoodKind(1); break;
    case 5: food = FoodKind(2); break;
    case 9: food = FoodKind(3); break;
    case 19: food = FoodKind(4); break;
    case 14:
      Spawn(FoodKind(2), actor.posX - 126, actor.posY - 261, 0, 0, 0, -2);
      Spawn(FoodKind(2), actor.posX - 126, actor.posY - 261, 0, 0, 0, -2);
      return;
    default: return;
  }
  Spawn(food, actor.posX, actor.posY, 0, 0, 0, -2);
}

int WandererCoin() {
  // Seven equal outcomes, 0 to 6: one gives 500, two give 100, three give 50 and one gives 10.
  const int r = GetRand(6);
  if (r == 0) return ACTOR_COIN_500;
  if (r <= 2) return ACTOR_COIN_100;
  if (r <= 5) return ACTOR_COIN_50;
  return ACTOR_COIN_10;
}

// Throws five coins in a fan scaled by image height; negative vy sends them upward, the middle one
// fastest.
void ThrowWandererCoins(const ActorRecord& actor) {
  const double x = actor.posX;
  const double y = actor.posY;
  const double h = actor.imageH;
  Spawn(WandererCoin(), x - h / 4, y - h / 3, 0, -3, -6, -2);
  ControlSoundEffect(kSoundCoinDrop, actor.dxToPlayer, 1.0, 0);
  Spawn(WandererCoin(), x, y - h / 1.5, 0, 0, -8, -2);
  Spawn(WandererCoin(), x + h / 4, y - h / 3, 0, 3, -6, -2);
  Spawn(WandererCoin(), x - h / 5, y - h / 6, 0, -2, -3, -2);
  Spawn(WandererCoin(), x + h / 5, y - h / 6, 0, 2, -3, -2);
}

void ThrowPiece(const ActorRecord& actor, int n) {
  const int w = actor.imageW / 4;
  // Signed so that piece 0 starts on the side the actor faces and piece 1 on the opposite side,
  // whichever way it is mirrored.
  const int d = w * actor.facing;
  const int r = GetRand(1);
  const int r2 = GetRand(1);
  // Pieces keep half the body's velocity; the random 0 or 1 nudges them apart.
  const double vx = 0.5 * actor.velX;
  const double vy = 0.5 * actor.velY;
  switch (n) {
    case 0: Spawn(ACTOR_PIECE, actor.posX - d, actor.posY - w, actor.pieceImage[0], vx - r, vy - r2, actor.facing); break;
    case 1: Spawn(ACTOR_PIECE, actor.posX + d, actor.posY - w, actor.pieceImage[1], vx + r, vy - r2, actor.facing); break;
    default: Spawn(ACTOR_PIECE, actor.posX, actor.posY + w, actor.pieceImage[2], vx, vy + r2, actor.facing); break;
  }
}

void ThrowPieces(const ActorRecord& actor) {
  bool chosen[3] = {false, false, false};
  const bool roomForMore = gPickupDrawnCount <= kFewPickups;
  if (actor.pieceCount >= 3) {
    chosen[0] = chosen[1] = chosen[2] = true;
  } else if (actor.pieceCount >= 1) {
    // At least one piece flies even on a crowded stage; only the extra ones below depend on room.
    chosen[GetRand(2)] = true;
    const int chances = roomForMore ? (actor.pieceCount == 2 ? 2 : 1) : 0;
    for (int i = 0; i < chances; ++i) {
      // Succeeds two times in three and may pick a piece already chosen, so a count of 2 yields
      // from one to three pieces.
      if (GetRand(2) < 2) chosen[GetRand(2)] = true;
    }
  }
  for (int n = 0; n < 3; ++n) {
    if (chosen[n]) ThrowPiece(actor, n);
  }
}

// The actors some enemies leave behind. A follow-up that finds no room must
// not leave the event that waits for it waiting forever: the final boss takes
// the slot its forerunner frees, the others end the special event's chain.
void LeaveFollowUp(ActorRecord& actor) {
  if (actor.kind == ACTOR_GIANT_FLOATER) {
    if (ProcessActors(ACTORS_SPAWN_ACTOR_ANY, Placed(ACTOR_FINAL_BOSS), actor.posX, actor.posY, 0, 0, 0, 0, -2) < 0) {
      // Die has just set active to -2 and SpawnActor refuses anything but 0, so the slot is freed
      // by hand.
      actor.active = 0;
      const int slot = actor.slotIndex;
      SpawnActor(actor, Placed(ACTOR_FINAL_BOSS), slot, 0, -2, actor.posX, actor.posY, 0, 0);
      // SpawnActor writes only the record's drawLayer, so the table's layer entry has to be
      // updated here.
      gActorLayer[slot] = actor.drawLayer;
    }
    return;
  }
  ActorKind next = ACTOR_FALLER;
  switch (actor.kind) {
    case ACTOR_DROPPER: next = ACTOR_FALLER; break;
    case ACTOR_SLOT_FISH: next = ACTOR_LIGHT_FALLER; break;
    case ACTOR_PACK_LEADER: next = ACTOR_PACK_HOPPER; gSpecialChainStep = 1; break;
    case ACTOR_SECOND_PACK_LEADER: next = ACTOR_PACK_HOPPER; gSpecialChainStep = 2; break;
    case ACTOR_PACK_HOPPER: gSpecialChainStep = 3; gSpecialOnStage = 0; return;
    default: return;
  }
  // With facing -2 the spawn derives the facing from vx, so the follow-up looks the way it is
  // thrown.
  const double vx = actor.dxToPlayer < 0 ? 1.0 : -1.0;
  if (Spawn(Placed(next), actor.posX, actor.posY, 0, vx, -14, -2) < 0) gSpecialOnStage = 0;
}

// Runs once per enemy, on the update after HandleHit marked it as dying. Rewards and effects come
// first, then the slot is retired, and the follow-up is last because it may reuse this very
// record.
void Die(ActorRecord& actor) {
  switch (actor.kind) {
    case ACTOR_DASHING_BOSS: case ACTOR_BIG_BITER_BOSS: case ACTOR_JUMPING_BOSS: case ACTOR_GIANT_FLOATER:
    case ACTOR_DASHING_BITER_BOSS:
      ControlSoundEffect(kSoundBossDefeated, actor.dxToPlayer, 1.0, 0);
      break;
    case ACTOR_BIG_WANDERER: gWandererState = 1; break;
    case ACTOR_FINAL_BOSS: gEndingCount = 1; break;
    default: break;
  }
  // Facing is taken from the angle here because ThrowPiece uses it to choose the sides.
  if (actor.edgeSpawn != 0) actor.facing = std::fabs(actor.angle) < 1.5707963267 ? 1 : -1;
  if (actor.decalsOn != 0) UpdateScenery(SCENERY_IMPACT, 1, actor.posX, actor.posY);
  if (actor.blastOnDeath != 0) {
    // A blast replaces the usual rewards: this branch drops no food and no coins.
    ProcessActors(ACTORS_SPAWN_OBJECT, 200, actor.posX, actor.posY, actor.blastSize, actor.size, 0, 0, -2);
    if (actor.decalsOn != 0) {
      ControlBurstEffects(BURST_START, 1, actor.posX, actor.posY, actor.scale);
      ControlSmokeEffects(SMOKE_SPARK_DUST, actor.posX, actor.posY, 0.5 * actor.scale);
      // Turns a count of 3 into 2, so a decal-bearing body that blows up no longer surely throws
      // every piece.
      actor.pieceCount -= 1;
    }
  } else {
    ControlBurstEffects(BURST_START, 1, actor.posX + actor.velX, actor.posY + actor.velY, actor.scale);
    ControlSoundEffect(actor.sizeClass >= 3 ? kSoundBodyBlastBig : kSoundBodyBlastSmall, actor.dxToPlayer, 1.0, 0);
    ControlSmokeEffects(SMOKE_SPARK_DUST, actor.posX + actor.velX, actor.posY + actor.velY, std::max(actor.scale, 2.8));
    DropFood(actor);
    DropCoins(actor);
    if (actor.kind == ACTOR_BIG_WANDERER) ThrowWandererCoins(actor);
    if (actor.kind == ACTOR_STROLLER &&
        Spawn(ACTOR_BONUS, actor.posX, actor.posY - actor.imageH / 3.0, 4, 0, -10, -2) >= 0) {
      ControlSmokeEffects(SMOKE_PLAIN, actor.posX, actor.posY + 0.2 * actor.imageH, 4.0);
      ControlSoundEffect(kSoundBubble, actor.dxToPlayer, 1.0, 0);
    }
  }
  ThrowPieces(actor);
  // Not yet free: UpdateActor raises it to -1 and then 0 on the next two calls, and SpawnActor
  // rejects the slot until then.
  actor.active = -2;
  actor.hp = 0;
  if (actor.kind >= 0 && actor.kind < kActorBookLen) gActorBook[actor.kind] += 1;
  // Must stay last, since after it the record may already hold the living final boss; the defeat
  // above had to be counted under the old kind.
  LeaveFollowUp(actor);
}

// Pickups with decals splash, others except the capsule only raise an impact. Larger size classes
// always use the first two splat sounds, smaller ones only one time in four.
void SinkNoise(ActorRecord& actor) {
  if (actor.decalsOn != 0) {
    ControlBurstEffects(BURST_START, 2, actor.posX, gGroundY, actor.scale);
    const int sound = (GetRand(3) == 1 || actor.sizeClass >= 2) ? kSoundSplatFirst + GetRand(1) : kSoundSplatThird;
    ControlSoundEffect(sound, actor.dxToPlayer, 1.0, 0);
    ControlSmokeEffects(SMOKE_SPARK_DUST, actor.posX, gGroundY, 1.5);
    UpdateScenery(SCENERY_IMPACT, actor.scale < 1.8 ? 1 : 2, actor.posX, gGroundY + GetRand(20));
  } else if (actor.kind != ACTOR_CAPSULE) {
    ControlExplosionEffects(EXPLOSION_GROUND_IMPACT, 0, actor.posX, gGroundY,
                            actor.size < 45 ? 1.0 : actor.size < 60 ? 1.2 : 1.4, 0);
  }
}

void UpdatePickup(ActorRecord& actor) {
  if (IsFoodAnimated(actor.kind)) {
    actor.frame += 1;
    if (actor.frame >= 2 * actor.frameCount) actor.frame = 0;
  }
  // Too many pickups on screen: the oldest drawn one starts to sink, one per tick.
  if (gPickupDrawnCount > kCrowdedPickups && actor.age >= gOldestPickupAge) {
    // Lifts the mark above ordinary ages so that the other pickups fail the test for the rest of
    // this pass.
    gOldestPickupAge = kAgeMarkDone;
    actor.age = actor.expireAge + 1;
  }
  if ((actor.expireAge > 0 && actor.age > actor.expireAge) || actor.sinkCounter >= 1) actor.bodyContactOff = 1;
  // The counter passes each value once, because FallLandSink raises it after this check, so the
  // noise plays a single time.
  if (actor.sinkCounter == kSinkBurstTick) SinkNoise(actor);
  // Bursts come only while airborne; each one sets the next 20 to 70 later.
  if (actor.landTicks == 0 && actor.decalsOn != 0 && actor.age == actor.auxTimer) {
    ControlBurstEffects(BURST_START, 0, actor.posX + actor.velX, actor.posY + 0.5 * actor.velY, actor.scale);
    actor.auxTimer += 20 + GetRand(50);
  }
}

void FallLandSink(ActorRecord& actor) {
  DampActorMotion(actor, 0, 8.0, 1, 0.5, 0.03);
  // Read before the landing test because a sinking pickup must skip it, or the ground would stop
  // it from passing through.
  const bool sinking = actor.sinkCounter >= 1;
  if (!sinking && LandActorWithSound(actor, -1, actor.landSound, actor.landFriction, 0) != 0 && actor.landTicks == 0) {
    actor.landTicks = 1;
  }
  if (actor.landTicks >= 1) {
    // The landing tick already ends at 2, so sinking can begin on the next update.
    actor.landTicks += 1;
    // Once landed, capsules and loose pieces sink at once, while food, bonuses and coins wait
    // until their age passes expireAge. A dead enemy has expireAge 0 and so never starts.
    if (actor.landTicks >= 3 && actor.expireAge > 0 && !sinking &&
        (actor.kind == ACTOR_CAPSULE || actor.age > actor.expireAge ||
         (actor.decalsOn != 0 && !IsFoodAnimated(actor.kind)))) {
      actor.sinkCounter = 1;
    }
  }
  if (actor.sinkCounter >= 1) {
    // One downward push; the increment right after keeps it from repeating.
    if (actor.sinkCounter == 1) actor.velY += 5.0;
    actor.sinkCounter += 1;
    // Retired only when a full image height below the ground, so it does not vanish while still
    // visible above it.
    if (actor.posY > gGroundY + actor.imageH) actor.active = -2;
  }
}

void HandleHit(ActorRecord& actor) {
  // Low hp alone does not kill: death is decided only on an update where a hit was flagged.
  if (actor.hitFlag == 0) return;
  if (actor.dying == 0) {
    // A shot dies from any hit, whatever its hp, and earns neither score nor applause.
    if (actor.aiPattern == PATTERN_SHOT) {
      actor.dying = 1;
    } else if (actor.partId[0] != kShieldPart && actor.hp <= 0) {
      // Set once, so score and applause are given a single time; Die follows on the next update.
      actor.dying = 1;
      if (actor.isBoss != 0) PlayCrowdReaction(CROWD_CLAP_BIG);
      else if (actor.scoreValue >= 20) PlayCrowdReaction(CROWD_CLAP_MEDIUM);
      else if (actor.scoreValue > 0) PlayCrowdReaction(CROWD_CLAP_SMALL);
      if (actor.scoreValue > 0) {
        gScore = std::max(gScore + actor.scoreValue, 0);
        gHypeMeter += 150;
      }
    }
  }
  if (actor.age > kHitAgeingFromAge && actor.expireAge > 0) {
    // Hits wear a pickup out: with expireAge 400, a hit at age 360 makes it 410 and it expires.
    // Enemies are excluded by their expireAge of 0.
    actor.age += kHitAgeing;
    if (actor.age > actor.expireAge) actor.sizeClass = 2;
  }
  actor.hitFlag = 0;
}

void EndOfUpdate(ActorRecord& actor) {
  HandleHit(actor);
  actor.age += 1;
  // Above the ceiling a rising body slows and is drawn back down toward the ground.
  if (actor.posY < kCeilingY) {
    // At posY -530 with velY -10, the speed becomes -5.5 and then gains 100 / 100, giving -4.5.
    if (actor.velY < 0) actor.velY *= 0.55;
    actor.velY += (kCeilingY - actor.posY) / 100;
  }
  // The world wraps around the view: an actor more than half a world from the screen centre moves
  // to the other side, so it takes the shorter way round.
  const double d = actor.posX - (gScreenCenterX + gCameraX);
  if (d < -gWorldHalfWidth) actor.posX += gWorldWidth;
  else if (d > gWorldHalfWidth) actor.posX -= gWorldWidth;
  // Cleared at the end so that a contact noted since the last update can still be read during this
  // one.
  actor.touchedPlayer = 0;
  // Zero means idle; once something sets it above zero it keeps counting by itself.
  if (actor.partAnimTimer > 0) actor.partAnimTimer += 1;
}

}  // namespace

void UpdateActor(ActorRecord& actor) {
  if (actor.active == 0) return;
  if (actor.active < 0) {
    // Counts a retired slot back to 0, at which point it can be filled again.
    actor.active += 1;
    return;
  }
  actor.posX += actor.velX;
  actor.posY += actor.velY;
  actor.angle += 0.02 * actor.spin;
  // Must follow the move and precede Talk, the patterns and the crowd, which all read the
  // distances to the player.
  UpdateActorRelativeToPlayer(actor);
  actor.drawOffsetX = 0;
  actor.drawOffsetY = 0;
  actor.drawAngleOffset = 0;
  if (actor.isBoss != 0) gBossDistance = actor.absDxToPlayer;
  if (actor.gaugeSlot >= 0 && actor.gaugeSlot < kBossHpSlots) gBossHpSlots[actor.gaugeSlot] = actor.hp;

  // Comes before the branches so that an enemy marked as dying can still give its last cry before
  // Die retires it.
  Talk(actor);
  if (actor.dying == 0) {
    UpdateLiving(actor);
  } else if (actor.collected != 0) {
    UpdateCollected(actor);
  } else if (actor.aiPattern < PATTERN_NONE) {
    Die(actor);
    // The test skips this when LeaveFollowUp has put a living boss into the same slot, whose
    // active is 1.
    if (actor.active == -2) FallLandSink(actor);
  } else {
    UpdatePickup(actor);
    FallLandSink(actor);
  }
  EndOfUpdate(actor);
}
