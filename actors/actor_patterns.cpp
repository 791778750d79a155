// The pattern entry, the shared rules and the projectile patterns; the
// families of swimmers, biters, the pack, the large bosses and the
// slot-machine fish have files of their own.
#include "actors/actor_patterns.h"

#include <cmath>

#include "actors/actor_manager.h"
#include "actors/biter_patterns.h"
#include "actors/pack_patterns.h"
#include "actors/round_director.h"
#include "actors/large_bosses.h"
#include "actors/shooter_patterns.h"
#include "actors/slot_fish.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "actors/actor_base.h"
#include "world/burst_pool.h"
#include "world/effect_pools.h"

namespace {

constexpr double kWanderPeriod = 200;
constexpr int kTurnBackDistance = 2700;
constexpr int kTurnResetDistance = 1000;
constexpr double kLeaveSpeed = 13;
constexpr double kLeaveReach = 0.9;
constexpr double kGravity = 8;

void TurnTowardHeading(ActorRecord& a, double rate) { a.angle += (GetActorHeading(a) - a.angle) * rate; }

// 25: the small fish shot homes in vertically and ends on the ground, on
// contact or when old.
void SmallFishShot(ActorRecord& a) {
  double vx = -7.0 * a.facing;
  double vy = 0;
  if (a.dyToPlayer > 70 && a.age > 2) {
    vx = -a.facing;
    vy = -20;
  } else if (a.dyToPlayer < -70 && a.age >= 3) {
    vx = -a.facing;
    vy = 20;
  }
  EaseActorMotion(a, vx, vy, 0, 0.005, 0.005);
  if (a.touchedPlayer != 0 || LowOnGround(a) || a.age > 100) RetireActor(a, true);
  TurnTowardHeading(a, 0.05);
  if (a.phase >= kWanderPeriod) a.phase = 0;
}

// 26: the shot keeps its launch speed, slows, then falls.
void Shot(ActorRecord& a) {
  const double trait = a.randomTrait;
  if (a.age < trait * 0.6 + 40) {
    EaseActorMotion(a, a.startVelX, a.startVelY, 0, 0.005, 0.005);
  } else if (a.age < trait * 0.8 + 50) {
    EaseActorMotion(a, a.startVelX * 0.5, a.startVelY * 0.5, 0, 0.005, 0.005);
  } else {
    DampActorMotion(a, 0, kGravity, 1, 0.5, 0.03);
  }
  if (a.age > trait + 60 || a.touchedPlayer != 0 || LowOnGround(a)) RetireActor(a, true);
  TurnTowardHeading(a, 0.025);
}

// 37: the big doll thrown by the final boss.
void ThrownDoll(ActorRecord& a) {
  DampActorMotion(a, 0, kGravity, 0, 0.05, 0.03);
  if (a.age > a.randomTrait * 30 + 150 || (a.touchedPlayer != 0 && a.age > 10) || a.groundHit != 0) {
    RetireActor(a, false);
  }
  a.noActorCollision = a.age > 90 ? 1 : 0;
}

// 41: the thrown piece hurts the player once, then breaks on the next contact.
void ThrownPiece(ActorRecord& a) {
  DampActorMotion(a, 0, kGravity, 0, 0.05, 0.03);
  if (a.phase2 < 0) return;
  if (a.touchedPlayer != 0 && a.auxTimer == 0) {
    a.auxTimer = 1;
    a.phase2 = -(12 + GetRand(12));
    BiteFromActor(a, 0.5, 91, -5, 0.5 * a.scale);
  } else if (a.age > a.randomTrait * 2 + 50 || (a.touchedPlayer != 0 && a.age > 10) || a.groundHit != 0) {
    RetireActor(a, false);
  }
}

// 45: the lobbed shot ends on the ground, on contact, at rest or when old.
void LobbedShot(ActorRecord& a) {
  DampActorMotion(a, 0, kGravity, 0, 0, 0.03);
  if (a.age > a.randomTrait * 30 + 150 || (a.touchedPlayer != 0 && a.age > 10) || a.groundHit != 0 ||
      (std::fabs(a.velX) < 1 && std::fabs(a.velY) < 1)) {
    RetireActor(a, false);
  }
}

}  // namespace

double WobbleAngle(const ActorRecord& a) { return -(0.2 * a.wanderDir * a.facing); }

bool LowOnGround(const ActorRecord& a) { return a.posY >= gGroundY - a.size * 0.5; }

bool LeaveWhenTold(ActorRecord& a) {
  EaseActorMotion(a, -kLeaveSpeed * a.facing, 0, WobbleAngle(a), 0.01, 0.005);
  return RemoveWhenGone(a);
}

void EaseSlowly(ActorRecord& a, double vx, double vy, double angle) { EaseActorMotion(a, vx, vy, angle, 0.005, 0.005); }

void WrapAngleNear(ActorRecord& a, double target) {
  constexpr double kPi = 3.14159265358979323846;
  // Whole turns only: remainder keeps even a long-spun angle bounded.
  if (std::fabs(a.angle - target) > kPi) a.angle = target + std::remainder(a.angle - target, 2 * kPi);
}

int SpawnFromPattern(int kind, double x, double y, double vx, double vy, int p1) {
  return ProcessActors(ACTORS_SPAWN_ACTOR, kind, x, y, p1, 0, vx, vy, -2);
}

void ApplyWanderFlip(ActorRecord& a) {
  if (a.phase < kWanderPeriod) return;
  a.phase = 0;
  a.wanderDir = -a.wanderDir;
}

void ApplyTurnBack(ActorRecord& a, double reverse) {
  if (a.absDxToPlayer > kTurnBackDistance && a.patternFlag == 0) {
    a.facing = -a.facing;
    a.patternFlag = 1;
    a.velX *= -reverse;
  }
  if (a.absDxToPlayer < kTurnResetDistance) a.patternFlag = 0;
}

bool RemoveWhenGone(ActorRecord& a) {
  if (a.absDxToPlayer <= kLeaveReach * gWorldHalfWidth) return false;
  a.active = -2;
  a.hp = 0;
  return true;
}

void RetireActor(ActorRecord& a, bool byBody) {
  a.dying = 1;
  a.blastOnDeath = 1;
  if (GetRand(1) != 1) return;
  if (byBody ? LowOnGround(a) : a.groundHit != 0) ControlFlameEffects(FLAME_WIDE + GetRand(1), a.posX, gGroundY);
}

void BiteFromActor(ActorRecord& a, double k, int sound, int hpChange, double burstScale) {
  const int dx = a.dxToPlayer;
  const int dy = a.dyToPlayer;
  // A factor of one half takes the integer halves of the distances.
  const double bx = k == 0.5 ? double(dx / 2) : k * dx;
  const double by = k == 0.5 ? double(dy / 2) : k * dy;
  ControlBurstEffects(BURST_START, 1, a.posX - bx, a.posY - by, burstScale);
  ControlSoundEffect(sound, 0, 1.0, 0);
  HitPlayerFrom(hpChange, a.posX - dx / 2, a.posY - dy / 2);
}

void UpdateActorPattern(ActorRecord& a, int pattern) {
  switch (pattern) {
    case PATTERN_SMALL_FISH_SHOT: SmallFishShot(a); break;
    case PATTERN_SHOT: Shot(a); break;
    case PATTERN_THROWN_DOLL: ThrownDoll(a); break;
    case PATTERN_THROWN_PIECE: ThrownPiece(a); break;
    case PATTERN_LOBBED_SHOT: LobbedShot(a); break;
    case PATTERN_SLOT_FISH: UpdateSlotFish(a); break;
    case PATTERN_DASHING_BOSS:
    case PATTERN_JUMPING_BOSS:
    case PATTERN_GIANT_FLOATER:
    case PATTERN_FINAL_BOSS: UpdateLargeBoss(a, pattern); break;
    case PATTERN_GUNNER:
    case PATTERN_SHOOTER:
    case PATTERN_DOUBLE_SHOOTER:
    case PATTERN_DARTER:
    case PATTERN_DRIFTER:
    case PATTERN_DROPPER:
    case PATTERN_BIG_WANDERER:
    case PATTERN_STROLLER: UpdateShooterPattern(a, pattern); break;
    case PATTERN_PATIENT_BITER:
    case PATTERN_BITER:
    case PATTERN_BIG_BITER_BOSS:
    case PATTERN_LAUNCHED_BITER:
    case PATTERN_DASHING_BITER_BOSS:
    case PATTERN_DARTING_BITER:
    case PATTERN_GROUND_RUNNER: UpdateBiterPattern(a, pattern); break;
    case PATTERN_PACK_LEADER:
    case PATTERN_GUNNER_BOSS:
    case PATTERN_HOPPER:
    case PATTERN_PACK_HOPPER:
    case PATTERN_FALLER:
    case PATTERN_LIGHT_FALLER:
    case PATTERN_SECOND_PACK_LEADER: UpdatePackPattern(a, pattern); break;
    default: break;  // other pattern numbers (36 among them) only step the counters
  }
  a.phase += 1;
  a.phase2 += 1;
}
