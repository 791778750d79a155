// The ordinary swimmers. The shooters hold a distance ahead of the player and
// fire on a fixed period while it lies in their window; the darter chases and
// now and then flees; the drifter hovers and sinks; the dropper patrols above
// and lets drifters fall; the big wanderer and the stroller amble round the
// player and finally leave.
#include "actors/shooter_patterns.h"

#include <cmath>
#include <cstdlib>

#include "actors/actor_manager.h"
#include "actors/actor_patterns.h"
#include "actors/actor_update.h"
#include "actors/round_director.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "actors/actor_base.h"
#include "world/effect_pools.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kGravity = 8;

// Shot periods (ticks of phase2) and the distance ahead in which they fire.
constexpr int kGunnerPeriod = 75;
constexpr int kGunnerReach = 1799;
constexpr int kShooterPeriod = 150;
constexpr int kDoubleShooterPeriod = 190;
constexpr int kShooterReach = 1599;

// The muzzle flash points back along the shot.
double MuzzleDirection(int f) { return f * kPi / 2 + kPi / 2; }

bool Between(int v, int low, int high) { return v >= low && v <= high; }

// 20: the gunner keeps 250..600 ahead of the player and fires a small fish.
void Gunner(ActorRecord& a) {
  a.noActorCollision = 0;
  ApplyWanderFlip(a);
  const int f = a.facing;
  const int dxF = a.dxFacing;
  const int ww = gWorldWidth;
  double vx = -4.0 * f;
  double vy = 3.5 * a.wanderDir;
  if (Between(dxF, 1, 249)) {
    vx = 18.0 * f;  // too close: backs off
    vy = 1.5 * a.wanderDir;
  } else if (Between(dxF, 250, 599)) {
    vx = -f;
  } else if (Between(dxF, 2001, ww - 1)) {
    vx = -12.0 * f;
    vy = 1.5 * a.wanderDir;
  } else if (Between(dxF, -999, -1)) {
    vx = -18.0 * f;
    vy = 1.5 * a.wanderDir;
  } else if (Between(dxF, -ww + 1, -1000)) {
    vx = -30.0 * f;
    vy = 1.5 * a.wanderDir;
    a.noActorCollision = 1;
  }
  EaseActorMotion(a, vx, vy, WobbleAngle(a), 0.005, 0.005);
  if (a.phase2 > kGunnerPeriod && Between(dxF, 1, kGunnerReach)) {
    a.phase2 = 0;
    if (GetRand(2) > 0) {
      const double x = a.posX - 0.9 * a.size * f;
      if (SpawnFromPattern(Placed(ACTOR_SMALL_FISH_SHOT), x, a.posY, -26.0 * f, 0) >= 0) {
        a.velX += 2.0 * f;
        ControlExplosionEffects(EXPLOSION_FLASH_LARGE, 0, x, a.posY, 1.0, MuzzleDirection(f));
        a.partAnimTimer = 1;
      }
    }
  }
}

// 22 and 24 share their steering but for the distance they back off at and
// the speed they close in with.
void ShooterSteering(ActorRecord& a, int backOffPer20, double closeSpeed) {
  const int f = a.facing;
  const int dxF = a.dxFacing;
  if (dxF > -gWorldWidth && dxF < 0) {
    EaseActorMotion(a, -13.0 * f, 3.5 * a.wanderDir, WobbleAngle(a), 0.01, 0.005);
  } else if (dxF > 0 && dxF < (a.randomTrait + backOffPer20) * 20) {
    EaseActorMotion(a, 4.0 * f, 2.5 * a.wanderDir, WobbleAngle(a), 0.01, 0.005);
  } else {
    EaseActorMotion(a, -closeSpeed * f, 1.5 * a.wanderDir, WobbleAngle(a), 0.005, 0.005);
  }
}

// 22: one shot every 150 ticks.
void Shooter(ActorRecord& a) {
  ApplyWanderFlip(a);
  if (gEnemiesLeave > 0) {
    if (LeaveWhenTold(a)) return;
  } else {
    ShooterSteering(a, 60, 15);
  }
  const int f = a.facing;
  if (a.phase2 > kShooterPeriod && Between(a.dxFacing, 1, kShooterReach)) {
    a.phase2 = 0;
    if (SpawnFromPattern(Placed(ACTOR_SHOT), a.posX - 0.5 * a.size * f, a.posY, -25.0 * f, 0) >= 0) {
      a.velX += 2.0 * f;
      ControlExplosionEffects(EXPLOSION_FLASH_MEDIUM, 0, a.posX - 0.8 * a.size * f, a.posY, 1.0, MuzzleDirection(f));
      a.talkTrigger = 1;
      a.partAnimTimer = 1;
    }
  }
  if (gEnemiesLeave == 0) ApplyTurnBack(a, 0.5);
}

// 24: two shots fanned up and down every 190 ticks.
void DoubleShooter(ActorRecord& a) {
  ApplyWanderFlip(a);
  if (gEnemiesLeave > 0) {
    if (LeaveWhenTold(a)) return;
  } else {
    ShooterSteering(a, 50, 13);
  }
  const int f = a.facing;
  if (a.phase2 > kDoubleShooterPeriod && Between(a.dxFacing, 1, kShooterReach)) {
    a.phase2 = 0;
    const double muzzleX = a.posX - 0.75 * a.size * f;
    bool fired = false;
    if (SpawnFromPattern(Placed(ACTOR_SHOT), a.posX, a.posY, -24.0 * f, -6) >= 0) {
      ControlExplosionEffects(EXPLOSION_FLASH_MEDIUM, 0, muzzleX, a.posY - 0.3 * a.size, 1.0,
                              MuzzleDirection(f) + 0.3 * f);
      fired = true;
    }
    if (SpawnFromPattern(Placed(ACTOR_SHOT), a.posX, a.posY, -24.0 * f, 6) >= 0) {
      ControlExplosionEffects(EXPLOSION_FLASH_MEDIUM, 0, muzzleX, a.posY + 0.3 * a.size, 1.0,
                              MuzzleDirection(f) - 0.3 * f);
      fired = true;
    }
    if (fired) {
      a.partAnimTimer = 1;
      a.velX += 2.0 * f;
      a.talkTrigger = 1;
    }
  }
  if (gEnemiesLeave == 0) ApplyTurnBack(a, 0.5);
}

// 27: the darter swims at the player along its own heading, and for a spell
// after phase2 600 now and then away from it.
void Darter(ActorRecord& a) {
  if (a.phase2 == 600) {
    if (GetRand(3) != 0) a.phase2 = 0;
  } else if (a.phase2 > 1000) {
    a.phase2 = 0;
  }
  const int dx = a.dxToPlayer;
  const int d = a.phase2 < 600 ? (dx > 0 ? 1 : -1) : (dx <= 0 ? 1 : -1);
  a.facing = 1;
  const double h = GetActorHeading(a);
  WrapAngleNear(a, h);
  ApplyWanderFlip(a);
  double s = 4.5;
  double r = 0.015;
  if (a.kind == ACTOR_SLOW_DARTER) {
    s = 3.0;
    r = 0.01;
  } else if (a.kind == ACTOR_QUICK_DARTER) {
    s = 6.0;
    r = 0.02;
  }
  const double fast = 2.6 * s;
  const double level = 90 - 5 * a.randomTrait;
  if (gEnemiesLeave > 0) {
    EaseActorMotion(a, dx <= 0 ? -fast : fast, 0, h, r, r);
    if (RemoveWhenGone(a)) return;
  } else if (std::abs(dx) > a.randomTrait * 150 + 500) {
    EaseActorMotion(a, -fast * d, 3.5 * a.wanderDir, h, r, r);
  } else if (a.dyToPlayer > level && a.age > 2) {
    EaseActorMotion(a, -s * d, -2.4 * s, h, r, r);
  } else if (a.dyToPlayer < -level && a.age > 2) {
    EaseActorMotion(a, -s * d, 2.4 * s, h, r, r);
  } else {
    EaseActorMotion(a, -fast * d, 0, h, r, r);
  }
  if (a.touchedPlayer != 0) RetireActor(a, true);
}

// 29: the drifter hovers over the player, sinks onto it and rises again.
void Drifter(ActorRecord& a) {
  const int f = a.facing;
  const int dx = a.dxToPlayer;
  const int dy = a.dyToPlayer;
  const int w = a.randomTrait;
  double vx = -8.0 * f;
  double vy = -15;
  double r = 0.01;
  if (dx > 0 && dy < -50) {
    vy = kGravity;
  } else if (dx <= 0 && dy < -50) {
    vx = 8.0 * f;
    vy = kGravity;
  } else if (dx > 50 * w + 2000) {
    vx = -16.0 * f;
    vy = kGravity;
  } else if (dx < -50 * w - 2000) {
    vx = 16.0 * f;
    vy = kGravity;
  } else if (dx > 50 * w + 250) {
    vx = -12.0 * f;
    vy = kGravity;
  } else if (dx < -50 * w - 250) {
    vx = 12.0 * f;
    vy = kGravity;
  } else if (dx >= -100 && dx <= 100) {
    vx = 0;
    vy = -20;
    r = 0.02;
  } else if (dx < -100) {
    vx = 8.0 * f;
  }
  EaseActorMotion(a, vx, vy, 0, r, 0.005);
  if (a.touchedPlayer != 0) RetireActor(a, true);
  if (a.phase >= 200) a.phase = 0;
}

// 38: the dropper patrols above the player; every second flip of its wobble
// it lets a drifter fall, while the screen is not crowded.
void Dropper(ActorRecord& a) {
  const int dx = a.dxToPlayer;
  const int wide = 20 * a.randomTrait + 600;
  double vx = dx > 0 ? 4 : -4;  // near the player it drifts outward
  if (dx > wide) vx = -8;
  else if (dx <= -wide) vx = 8;
  double vy = 4.0 * a.wanderDir + 2.5;
  if (dx < -50) vy -= 3;
  EaseActorMotion(a, vx, vy, 0, 0.005, 0.005);
  if (a.touchedPlayer != 0) RetireActor(a, true);
  if (a.phase < 200) return;
  a.phase = GetRand(150);
  const int old = a.wanderDir;
  a.wanderDir = -a.wanderDir;
  if (old != 1 || gFewEnemiesOnScreen != 1 || std::abs(dx) > 2699) return;
  const double y = a.posY + 0.2 * a.imageH;
  if (SpawnFromPattern(Placed(ACTOR_DRIFTER), a.posX, y, 0, 27) < 0) return;
  a.velY -= 10;
  ControlSmokeEffects(SMOKE_PLAIN, a.posX, y, 4.0);
  ControlSoundEffect(kSoundBubble, dx, 1.0, 0);
}

// The stroll of 43 and 46 once their time is up: off and away, up or down
// away from the player; true when gone.
bool StrollAway(ActorRecord& a) {
  EaseActorMotion(a, a.dxToPlayer > 0 ? 35 : -35, a.dyToPlayer > 0 ? -5 : 5, 0, 0.005, 0.015);
  return RemoveWhenGone(a);
}

// Every 300 of phase the stroll picks a new trait and wobble; true on that tick.
bool NewStroll(ActorRecord& a) {
  if (a.phase < 300) return false;
  a.phase = 15 * a.randomTrait;
  a.randomTrait = GetRand(10);
  a.wanderDir = -a.wanderDir;
  return true;
}

// 43: the big wanderer ambles round the player and leaves after a while.
void BigWanderer(ActorRecord& a) {
  a.noActorCollision = 0;
  const int w = a.randomTrait;
  if (a.age > 200 * w + 1200 && a.hp > 0) {
    if (StrollAway(a)) {
      gWandererState = 1;
      return;
    }
  } else {
    const double pace = 0.25 * w + 3;
    double vx = a.variant == 0 ? pace : -pace;
    if (a.absDxToPlayer > 1199) vx += a.dxToPlayer < 1 ? 6 : -6;
    EaseActorMotion(a, vx, 1.8 * a.wanderDir, 0, 0.005, 0.005);
  }
  if (NewStroll(a) && GetRand(1) == 0) a.variant = GetRand(1);
  if (a.absDxToPlayer > 2500) a.noActorCollision = 1;
}

// 46: the stroller; it hums now and then, and once hurt it walks off.
void Stroller(ActorRecord& a) {
  a.noActorCollision = 0;
  const int w = a.randomTrait;
  if (a.age > 100 * w + 1000) {
    if (StrollAway(a)) return;
  } else if (a.variant == 2) {
    EaseActorMotion(a, a.dxToPlayer > 0 ? 5 : -5, 1.8 * a.wanderDir, 0, 0.005, 0.005);
    if (RemoveWhenGone(a)) return;
  } else {
    const double pace = 0.25 * w + 3;
    EaseActorMotion(a, a.variant == 0 ? pace : -pace, 1.8 * a.wanderDir, 0, 0.005, 0.005);
  }
  if (NewStroll(a) && a.variant < 2) {
    if (a.hp < 0.9 * a.maxHp) a.variant = 2;
    else if (GetRand(1) == 0) a.variant = GetRand(1);
  }
  const int pan = int(0.75 * a.dxToPlayer);
  const bool fresh = a.hp > 0.95 * a.maxHp;
  switch (a.age) {
    case 50: ControlSoundEffect(kSoundVendorCallFirst, pan, 1.0, 0); break;
    case 150: ControlSoundEffect(kSoundVendorCallSecond, pan, 1.0, 0); break;
    case 550: case 1050: if (fresh) ControlSoundEffect(kSoundVendorCallFirst, pan, 1.0, 0); break;
    case 650: case 1150: if (fresh) ControlSoundEffect(kSoundVendorCallSecond, pan, 1.0, 0); break;
    default: break;
  }
  if (a.absDxToPlayer > 2500) a.noActorCollision = 1;
}

}  // namespace

void UpdateShooterPattern(ActorRecord& a, int pattern) {
  switch (pattern) {
    case PATTERN_GUNNER: Gunner(a); break;
    case PATTERN_SHOOTER: Shooter(a); break;
    case PATTERN_DOUBLE_SHOOTER: DoubleShooter(a); break;
    case PATTERN_DARTER: Darter(a); break;
    case PATTERN_DRIFTER: Drifter(a); break;
    case PATTERN_DROPPER: Dropper(a); break;
    case PATTERN_BIG_WANDERER: BigWanderer(a); break;
    case PATTERN_STROLLER: Stroller(a); break;
    default: break;
  }
}
