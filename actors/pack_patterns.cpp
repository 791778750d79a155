// The pack of the special event and the gunner boss. The two leaders dance
// round the player in changing modes, bite, throw pairs of pieces, toss the
// player one bonus when they are nearly beaten and then leave, which ends the
// event. The hoppers walk on the ground and somersault at the player, biting
// once per jump; the fallers drop and break on the ground. The gunner boss
// keeps its distance, lobs shots from above and, while it runs from a player
// behind it, lets out small fish.
#include "actors/pack_patterns.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actors/actor_manager.h"
#include "actors/actor_patterns.h"
#include "actors/actor_update.h"
#include "actors/round_director.h"
#include "actors/body_collision.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "actors/actor_base.h"
#include "player/player_object.h"
#include "world/dolls.h"
#include "world/effect_pools.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kGravity = 8;
constexpr double kKeepVelX = 9999;  // the ease leaves velX alone

constexpr double kLowHp = 0.2;      // below this share of its hit points a leader gives up
constexpr int kLeaderBite = 16;
constexpr int kHopperBite = 5;
constexpr int kPackHopperHpCap = 35;
constexpr int kFishDrawnLimit = 12;

bool PlayerInvulnerable() { return gPlayer.invulnerable != 0; }
bool Between(int v, int low, int high) { return v >= low && v <= high; }
int Sign(bool positive) { return positive ? 1 : -1; }

void NewDance(ActorRecord& a) {
  a.randomTrait = GetRand(9);
  a.phase = 0;
}

// 40 and 51: the leaders; speed is their approach speed.
void PackLeader(ActorRecord& a, double speed) {
  const int dx = a.dxToPlayer;
  const int dy = a.dyToPlayer;
  const int d = Sign(dx >= 1);
  const int e = Sign(dy >= 1);
  if (a.phase > 240) NewDance(a);
  const bool beaten = a.hp < kLowHp * a.maxHp;
  if (beaten || (a.age > 2000 && gPlayer.hp > 25)) {
    EaseActorMotion(a, 35.0 * d, -5.0 * e, 0, 0.005, 0.015);
    if (RemoveWhenGone(a)) {
      gSpecialOnStage = 0;
      return;
    }
  } else {
    const int w = a.randomTrait;
    if (w <= 1) {
      EaseActorMotion(a, -speed * d, -5.0 * e, 0, 0.023, 0.015);
      if (a.phase > 180) NewDance(a);
    } else if (w == 3) {
      EaseActorMotion(a, 15.0 * d, 5.0 * e, 0, 0.023, 0.015);
      if (a.phase > 40) NewDance(a);
    } else if (w == 4) {
      EaseActorMotion(a, -speed * d, 5.0 * e, 0, 0.023, 0.015);
      if (a.phase > 80) NewDance(a);
    } else {
      EaseActorMotion(a, -13.0 * d, -5.0 * e, 0, 0.015, 0.015);
    }
  }
  const int side = dx >= 0 ? 1 : 0;  // picks the arm that reaches toward the player
  if (a.phase2 >= 0 && std::abs(dx) <= 299 && std::abs(dy) <= 299 && !PlayerInvulnerable()) {
    a.auxTimer = 4 + side;
    a.phase2 = -(25 + GetRand(30));
    BiteFromActor(a, 0.66, 64, -kLeaderBite, 2.0);
    a.velX += std::clamp(0.03 * dx, -8.0, 8.0);
    a.velY += std::clamp(0.03 * dy, -8.0, 8.0);
  } else if (a.invulnerableTicks == 0 && beaten) {
    // The gift, once: the leader's invulnerableTicks marks it as given.
    const double aim = SafeAtan2(dx, dy);
    if (SpawnFromPattern(ACTOR_BONUS, a.posX, a.posY, -15 * std::cos(aim) + 0.75 * a.velX, -15 * std::sin(aim)) >= 0) {
      a.invulnerableTicks += 1;
      a.auxTimer = 2 + side;
      ControlSoundEffect(kSoundSwingFirst + GetRand(1), dx, 1.0, 0);
      a.phase2 = -(40 + GetRand(30));
    }
  } else if (a.randomTrait >= 2 && a.phase2 >= 0 && std::abs(dx) <= 1049 && std::abs(dy) <= 1049) {
    const double aim = SafeAtan2(dx, dy);
    bool threw = false;
    for (const double spread : {-0.1, 0.1}) {
      const double at = aim + spread;
      if (SpawnFromPattern(Placed(ACTOR_THROWN_PIECE), a.posX, a.posY, -40 * std::cos(at) + 0.75 * a.velX,
                           -40 * std::sin(at) - GetRand(5)) < 0) {
        break;  // no room for the first piece: none for the second either
      }
      threw = true;
    }
    if (threw) {
      a.auxTimer = 2 + side;
      ControlSoundEffect(kSoundSwingFirst + GetRand(1), dx, 1.0, 0);
      NewDance(a);
    }
    a.phase2 = -(40 + GetRand(30));
  }
  if (a.absDxToPlayer < 1000 && gPackLeaderHintShown == 0) {
    if (ShowDollMessage(DOLL_MESSAGE_SHOW, 90, 175, 1) != 0) gPackLeaderHintShown = 1;
  }
}

// The jump of a hopper: a somersault toward the player from the ground.
// dxFar is the distance within which it jumps (either side).
bool StartJump(ActorRecord& a, int dxFar) {
  const int dx = a.dxToPlayer;
  int state = 0;
  if (dx >= 0 && dx < dxFar) state = 1;
  else if (dx <= 0 && dx > -dxFar) state = 2;
  if (state == 0) return false;
  a.randomTrait = GetRand(10);
  a.variant = state;
  a.angle += state == 1 ? 4 * kPi : -4 * kPi;
  a.cooldown = 0;
  a.velX += state == 1 ? -20 : 20;
  a.velY -= 27 + GetRand(6);
  if (a.dyToPlayer > 400) a.velY -= 8;
  if (a.dyToPlayer > 550) a.velY -= 5;
  return true;
}

bool Jumping(const ActorRecord& a) { return a.variant == 1 || a.variant == 2; }
bool Landed(const ActorRecord& a) { return a.variant == 3 || a.variant == 4; }

// The bite on contact while jumping; the jump ends on that same contact.
void BiteWhileJumping(ActorRecord& a) {
  if (a.touchedPlayer != 0 && Jumping(a)) BiteFromActor(a, 0.5, 64, -kHopperBite, 0.5 * a.scale);
}

// States 1..4: the somersault in the air and the spell after it hit.
void Somersault(ActorRecord& a) {
  a.cooldown += 1;
  EaseActorMotion(a, 0, kGravity, 0, 0.05, 0.005);
  if (Jumping(a)) {
    a.angle *= 0.95;
    if (a.touchedPlayer != 0) {
      a.variant += 2;
      a.cooldown = 0;
      a.velX += a.dxToPlayer < 1 ? -10 : 10;
    }
  } else {
    a.angle *= 0.85;
  }
  if (a.cooldown >= 30) a.variant = 0;
}

void WalkBob(ActorRecord& a) {
  const int b = std::abs(8 - a.frame);
  a.drawOffsetX = -b;
  a.drawOffsetY = 0.6 * b;
  a.drawAngleOffset = -0.005 * b;
}

// One step of a walk; a new trait once the walk is long enough.
void Walk(ActorRecord& a, double speed, int length) {
  EaseActorMotion(a, speed, kGravity, 0, 0.05, 0.005);
  a.patternStep += 1;
  if (a.patternStep > length) {
    a.randomTrait = GetRand(10);
    a.patternStep = 0;
  }
}

// 47: the hopper.
void Hopper(ActorRecord& a) {
  const int w = a.randomTrait;
  const int dx = a.dxToPlayer;
  const int dy = a.dyToPlayer;
  const int far = a.absDxToPlayer;
  const bool chase = dy > 25 * w + 640 && far < 160 * w + 1500;
  const bool run = gSpecialOnStage == 0 || a.hp < kLowHp * a.maxHp;
  const int toward = dx < 0 ? 1 : -1;
  a.noActorCollision = 0;
  BiteWhileJumping(a);
  if (run) {
    a.variant = 0;
    a.cooldown = 0;
    a.noActorCollision = 1;
    const int s = int(0.5 * w + 9);
    EaseActorMotion(a, dx < 0 ? -s : s, kGravity, 0, 0.05, 0.005);
    if (RemoveWhenGone(a)) return;
  } else if (Jumping(a) || Landed(a)) {
    Somersault(a);
  } else if (a.groundHit != 0) {
    if (chase) {
      Walk(a, -toward * int(0.3 * w + 9), 180);  // the player is high above: it walks away
    } else if (far > 50 * w + 2000) {
      a.noActorCollision = 1;
      double s = int(0.5 * w + 9);
      if (w == 1) s *= 0.2;
      if (w == 8) s = -s;
      Walk(a, toward * s, 180);
    } else if (far > 15 * w + 300) {
      double s = int(0.3 * w + 9);
      if (w == 1) s *= 0.3;
      if (w == 8) {
        s *= -0.7;
        a.noActorCollision = 1;
      }
      Walk(a, toward * s, 120);
    } else {
      const bool wide = dx > 10 * w + 150 || dx < -10 * w - 150;
      EaseActorMotion(a, wide ? 0 : 4.0 * toward, kGravity, 0, 0.05, 0.005);
    }
  } else {
    EaseActorMotion(a, kKeepVelX, kGravity, 0, 0.05, 0.005);
  }
  if (!chase && !run && a.groundHit != 0 && a.variant <= 0) StartJump(a, 15 * w + 300);
  if (a.phase >= 200) a.phase = 0;
  if (a.groundHit != 0) a.angle *= 0.9;
  if (Jumping(a) || (Landed(a) && a.cooldown <= 10)) {
    a.noActorCollision = 1;
    a.auxTimer = std::min(a.auxTimer + 1, 14);
  } else {
    a.auxTimer = std::max(a.auxTimer - 1, 0);
  }
  WalkBob(a);
}

// 48: the pack hopper runs from the player, jumps at it from close by and
// ends the pack event once it ran off.
void PackHopper(ActorRecord& a) {
  a.noActorCollision = 1;
  a.hp = std::min(a.hp, kPackHopperHpCap);
  BiteWhileJumping(a);
  if (Jumping(a) || Landed(a)) {
    Somersault(a);
  } else if (a.groundHit != 0) {
    a.variant = 0;
    a.cooldown = 0;
    const double s = a.absDxToPlayer < 1001 ? 11 : 15;
    EaseActorMotion(a, a.dxToPlayer < 0 ? -s : s, kGravity, 0, 0.05, 0.005);
    if (RemoveWhenGone(a)) {
      gSpecialOnStage = 0;
      return;
    }
  } else {
    EaseActorMotion(a, kKeepVelX, kGravity, 0, 0.05, 0.005);
  }
  if (a.groundHit != 0 && a.variant <= 0) StartJump(a, 200);
  if (a.phase >= 200) a.phase = 0;
  a.angle *= a.groundHit != 0 ? 0.9 : 0.98;
  WalkBob(a);
}

// 49 and 50: the fallers drop and break on the ground; they never bite.
void Faller(ActorRecord& a, int hpCap) {
  a.noActorCollision = 1;
  a.hp = std::min(a.hp, hpCap);
  if (a.groundHit == 0) EaseActorMotion(a, kKeepVelX, kGravity, 0, 0.05, 0.005);
  else a.dying = 1;
  const int b = std::abs(8 - a.frame);
  a.drawOffsetX = -b;
  a.drawOffsetY = 0.6 * b;
  a.angle += 0.05 - 0.01 * a.randomTrait;
}

// The small fish the gunner boss lets out while it runs.
int ReleasedFishKind() {
  const int r = GetRand(10);
  if (r < 4) return Placed(ACTOR_DARTER);
  if (r <= 6) return Placed(ACTOR_SLOW_DARTER);
  return Placed(ACTOR_QUICK_DARTER);
}

// 44: the gunner boss.
void GunnerBoss(ActorRecord& a) {
  a.noActorCollision = 0;
  const double tilt = std::clamp(0.013 * a.velX, -0.18, 0.18);
  a.variant = 0;
  const int f = a.facing;
  const int dxF = a.dxFacing;
  const int ww = gWorldWidth;
  double vx = -4.0 * f;
  if (Between(dxF, 1, 399)) {
    vx = 18.0 * f;
  } else if (Between(dxF, 400, 799)) {
    vx = -f;
  } else if (Between(dxF, 2001, ww - 1)) {
    vx = -12.0 * f;
  } else if (Between(dxF, -999, -1)) {
    vx = -18.0 * f;
    a.variant = 1;
  } else if (Between(dxF, -ww + 1, -1000)) {
    vx = -30.0 * f;
    a.variant = 1;
    a.noActorCollision = 1;
  }
  EaseActorMotion(a, vx, kGravity, tilt, 0.005, 0.005);
  // phase only runs while the boss runs from a player behind it, so one run
  // lets out at most three fish.
  if (!(a.variant == 1 && a.age > 120)) a.phase = 0;
  if ((a.phase == 40 || a.phase == 80 || a.phase == 120) && gFishDrawnCount < kFishDrawnLimit) {
    SpawnFromPattern(ReleasedFishKind(), a.posX + 0.25 * a.imageW * f, a.posY - 0.15 * a.imageH, 10.0 * f, -10);
  }
  ApplyTurnBack(a, 0.5);
  if (a.phase2 > 75 && Between(dxF, 1, 1999)) {
    const int dx = a.dxToPlayer;
    const int dy = a.dyToPlayer;
    // Always aimed from above, so the shot arcs down onto the player.
    const double aim = SafeAtan2(dx, std::max(dy + 150, 310));
    a.phase2 = 0;
    if (GetRand(2) >= 1) a.partAnimTimer = 1;
    if (a.age > 420 && GetRand(1) == 0) a.talkTrigger = 1;
    const int roll = GetRand(7);
    const double s = std::abs(dx) > std::abs(dy) ? 53 + roll : 40 + roll;
    const double x = a.posX - 200 * std::cos(aim);
    const double y = a.posY - 200 * std::sin(aim);
    if (SpawnFromPattern(Placed(ACTOR_LOBBED_SHOT), x, y, -s * std::cos(aim), -s * std::sin(aim)) >= 0) {
      a.velX += 2.0 * f;
      ControlExplosionEffects(EXPLOSION_FLASH_LARGE, 0, x, y, 1.0, aim + kPi);
      a.partAnimTimer = 1;
    }
  }
}

}  // namespace

void UpdatePackPattern(ActorRecord& a, int pattern) {
  switch (pattern) {
    case PATTERN_PACK_LEADER: PackLeader(a, 15); break;
    case PATTERN_SECOND_PACK_LEADER: PackLeader(a, 17); break;
    case PATTERN_GUNNER_BOSS: GunnerBoss(a); break;
    case PATTERN_HOPPER: Hopper(a); break;
    case PATTERN_PACK_HOPPER: PackHopper(a); break;
    case PATTERN_FALLER: Faller(a, 18); break;
    case PATTERN_LIGHT_FALLER: Faller(a, 15); break;
    default: break;
  }
}
