// The biters. The small ones hunt: rise or sink to the player's level, close
// in and bite, and after enough bites back straight off; the one with
// patience gives up when it cannot get its bite and retreats for a while. The
// big biter boss shoots from afar and bites up close; the darting biters
// tumble into the player; the dashing biter boss waits, chases and dashes;
// the ground runners roll along and leap at a player right above them.
#include "actors/biter_patterns.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actors/actor_patterns.h"
#include "actors/round_director.h"
#include "actors/body_collision.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "actors/actor_base.h"
#include "player/player_object.h"
#include "player/player_voice.h"
#include "world/dolls.h"
#include "world/effect_pools.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kGravity = 8;
constexpr int kBackOffState = 10;   // bites gathered in variant up to here start the back-off
constexpr int kRetreatState = -2;
constexpr int kArrivingState = -1;
constexpr int kRetreatLongest = 360;

bool PlayerInvulnerable() { return gPlayer.invulnerable != 0; }

double Recoil(int d, double c, double m) { return std::clamp(d * c, -m, m); }

// The mouth's timer runs down by two a tick.
void CloseMouth(ActorRecord& a) { a.partAnimTimer = std::max(a.partAnimTimer - 2, 0); }

// One extra animation step, wrapping with the animation.
void ExtraFrame(ActorRecord& a) {
  a.frame += 1;
  if (a.frame >= 2 * a.frameCount) a.frame = 0;
}

// What sets the two small biters apart.
struct SmallBiter {
  int reach;           // R: the distance that counts as near
  int level;           // S: off the player's level by more than this it climbs or dives
  int biteDistance;    // dxF below this bites
  double approach;     // closing speed while not in reach
  double approachRate;
  double farSpeed;     // swimming on past a player far behind
  bool countsLow;      // low behind the player counts toward patience
  int backOffEnd;      // ticks of back-off at most
  double backOffSpeed;
  double backOffSide;  // extra vx away from the player during back-off
};

SmallBiter PatientBiter(const ActorRecord& a) {
  const int w = a.randomTrait;
  const bool strong = a.kind == ACTOR_STRONG_BITER;
  return {500 * w + 100, 2 * a.size, int(1.2 * a.size), strong ? 16.0 : 14.0, strong ? 0.015 : 0.005, 18, true, 160,
          w + 15.0, 0};
}

SmallBiter PlainBiter(const ActorRecord& a) {
  const int w = a.randomTrait;
  return {450 * w + 250,
          int(2.2 * a.size + 30),
          30 + int(1.2 * a.size),
          10,
          0.005,
          a.dxFacing > -gWorldWidth ? 13.0 : 10.0,
          false,
          120,
          w + 4.0,
          a.dxToPlayer < 1 ? -6.0 : 6.0};
}

void BitePatient(ActorRecord& a) {
  const int damage = 12 + GetRand(5) + (a.kind == ACTOR_STRONG_BITER ? 8 : 0);
  BiteFromActor(a, 0.5, 65, -damage, 0.5 * a.scale);
  a.velX += Recoil(a.dxToPlayer, -0.025, 10);
  a.velY += Recoil(a.dyToPlayer, -0.025, 10);
  a.phase2 = -(25 + GetRand(20));
  a.patternStep = 0;
  a.partAnimTimer = 31;
  a.variant += GetRand(10);
}

void BitePlain(ActorRecord& a) {
  BiteFromActor(a, 0.5, 64, -10, 0.5 * a.scale);
  a.velX += Recoil(a.dxToPlayer, -0.025, 7);
  a.velY += Recoil(a.dyToPlayer, -0.025, 7);
  a.phase2 = -(40 + GetRand(20));
  a.partAnimTimer = 1;
  a.variant += 3 + GetRand(9);
}

// The hunt of 21 and 23 (variant 0..9): the first case that holds steers.
void Hunt(ActorRecord& a, const SmallBiter& b, bool patient, double aim) {
  const int f = a.facing;
  const int dxF = a.dxFacing;
  const int dy = a.dyToPlayer;
  const int w = a.randomTrait;
  const double wobble = a.wanderDir * (0.2 * w + 2.5);
  if (dxF > 0 && dxF < 3 * b.reach && dy > b.level) {
    CloseMouth(a);
    EaseSlowly(a, -f, -20, aim);
  } else if (dxF > 0 && dxF < 3 * b.reach && dy < -b.level) {
    CloseMouth(a);
    EaseSlowly(a, -f, 20, aim);
  } else if (dxF > 0 && dxF < 3 * b.reach) {
    if (dxF < b.biteDistance && !PlayerInvulnerable()) {
      EaseSlowly(a, -5, 0, aim);
      if (a.phase2 >= 0) {
        if (patient) BitePatient(a);
        else BitePlain(a);
      }
    } else {
      // Out of reach, or the player cannot be hurt now: it swims on.
      EaseActorMotion(a, -b.approach * f, 0, aim, b.approachRate, 0.005);
    }
    if (a.partAnimTimer == 0) a.partAnimTimer = 1;
  } else if (dxF <= -b.reach) {
    ApplyWanderFlip(a);
    const double speed = patient ? (dxF <= -gWorldWidth ? 10 : 18) : b.farSpeed;
    EaseSlowly(a, -speed * f, wobble, -0.2 * a.wanderDir);
  } else if (dxF < 0 && a.posY > gGroundY - 100) {
    EaseSlowly(a, -18.0 * f, 0, 0);
    if (b.countsLow) a.patternStep += 1;
  } else if (dxF > -b.reach && dxF < 0) {
    a.wanderDir = dy < 1 ? -1 : 1;
    EaseActorMotion(a, 10.0 * f, 10.0 * a.wanderDir, -0.2 * a.wanderDir, 0.01, 0.005);
  } else {
    ApplyWanderFlip(a);
    EaseSlowly(a, -10.0 * f, wobble, -0.2 * a.wanderDir);
  }
}

// The back-off after enough bites: straight away from the player, fast at
// first, then slower.
void BackOff(ActorRecord& a, const SmallBiter& b, double aim) {
  CloseMouth(a);
  a.cooldown += 1;
  if (a.cooldown > 50) a.noActorCollision = 1;
  double rate = 0.005;
  if (a.cooldown < 20) rate = 0.01;
  else if (a.cooldown < 50) rate = 0.02;
  else if (a.cooldown < 70) rate = 0.01;
  const int f = a.facing;
  EaseActorMotion(a, f * b.backOffSpeed * std::cos(aim) + b.backOffSide, f * b.backOffSpeed * std::sin(aim), aim,
                  rate, 0.005);
  if (a.cooldown > b.backOffEnd || a.dxFacing > 10 * (a.randomTrait + 40) || a.dxFacing < 0 ||
      std::abs(a.dyToPlayer) > 400) {
    a.cooldown = 0;
    a.variant = 0;
  }
}

double FacingAim(const ActorRecord& a) { return SafeAtan2(a.dxFacing, a.dyToPlayer * a.facing); }

// 21: the biter with patience.
void PatientBiterStep(ActorRecord& a) {
  const double aim = FacingAim(a);
  const SmallBiter b = PatientBiter(a);
  a.noActorCollision = 0;
  const int f = a.facing;
  if (a.variant == kArrivingState) {
    CloseMouth(a);
    EaseSlowly(a, -14.0 * f, 0, aim);
    if (a.absDxToPlayer < 1500) a.variant = 0;
  } else if (a.variant == kRetreatState) {
    a.patternStep += 1;
    ApplyWanderFlip(a);
    EaseSlowly(a, a.dxFacing >= 0 ? 18.0 * f : -18.0 * f, a.wanderDir * (0.2 * a.randomTrait + 2.5),
               -0.2 * a.wanderDir);
    a.noActorCollision = 1;
    if (a.patternFlag == 1 || a.patternStep > kRetreatLongest) {
      a.variant = 0;
      a.patternStep = 0;
    }
  } else if (a.variant >= kBackOffState) {
    BackOff(a, b, aim);
  } else {
    Hunt(a, b, true, aim);
  }
  const int before = a.facing;
  ApplyTurnBack(a, 0.5);
  if (a.facing != before && a.variant == kRetreatState) {
    a.variant = 0;
    a.patternStep = 0;
  }
  // Patience: near the player it counts up until it gives up and retreats.
  // The retreat keeps its own count (its length is limited by it), so the
  // patience leaves it alone.
  if (a.variant == kRetreatState) return;
  if (a.absDxToPlayer > 1999 || a.variant < 0) {
    a.patternStep -= 1;
  } else {
    a.patternStep += 1;
    if (a.patternStep > 50 * a.randomTrait + 300) {
      a.variant = kRetreatState;
      a.randomTrait = GetRand(10);
      a.patternStep = 0;
    }
  }
}

// 23: the plain biter, sent away with the other small fish.
void PlainBiterStep(ActorRecord& a) {
  if (gEnemiesLeave > 0) {
    LeaveWhenTold(a);
    return;
  }
  const double aim = FacingAim(a);
  const SmallBiter b = PlainBiter(a);
  a.noActorCollision = 0;
  if (a.variant >= kBackOffState) BackOff(a, b, aim);
  else Hunt(a, b, false, aim);
  ApplyTurnBack(a, 0.5);
}

// 30: the big biter boss.
void BigBiterBoss(ActorRecord& a) {
  const double aim = FacingAim(a);
  const int f = a.facing;
  const int dxF = a.dxFacing;
  const int dy = a.dyToPlayer;
  a.noActorCollision = 0;
  if (a.variant == kArrivingState) {
    EaseSlowly(a, -10.0 * f, 0, aim);
    a.cooldown += 1;
    if (a.cooldown > 1000 || a.absDxToPlayer < 1800) {
      a.variant = 0;
      a.cooldown = 0;
    }
  } else {
    const bool near = dxF >= 1 && dxF <= 1599;
    if (near && dy > a.size) {
      EaseSlowly(a, 10.0 * f, -20, aim);
      a.phase2 = -20;
    } else if (near && dy < -a.size) {
      EaseSlowly(a, 10.0 * f, 20, aim);
      a.phase2 = -20;
    } else if (!near) {
      if (dxF >= -999 && dxF <= -1) {
        EaseSlowly(a, -60.0 * f, 0, 0);
      } else if (dxF >= -99998 && dxF <= -1000) {
        EaseSlowly(a, -60.0 * f, 0, 0);
        a.noActorCollision = 1;
      } else {
        ApplyWanderFlip(a);
        EaseSlowly(a, -12.0 * f, 5.0 * a.wanderDir, -0.2 * a.wanderDir);
      }
      a.phase2 = -20;
    } else if (dxF >= int(1.25 * a.size) || PlayerInvulnerable()) {
      // Level but not in reach (or the player cannot be bitten): it shoots.
      if (a.phase2 >= 0 && std::fabs(a.angle) < 0.4 &&
          SpawnFromPattern(Placed(ACTOR_SMALL_FISH_SHOT), a.posX - 60 * f + 6 * a.velX, a.posY + 90 + 6 * a.velY,
                           -30.0 * f, 0) >= 0) {
        a.velX += 10.0 * f;
        ControlExplosionEffects(EXPLOSION_FLASH_LARGE, 0, a.posX - 60 * f + 6 * a.velX, a.posY + 90 + 6 * a.velY, 1.0,
                                f * kPi / 2 + kPi / 2);
        a.phase2 = -(35 + GetRand(20));
        a.auxTimer = 1;
      }
      EaseActorMotion(a, -24.0 * f, 0, aim, 0.03, 0.005);
    } else {
      EaseSlowly(a, 0, 0, aim);
      if (a.phase2 >= 0) {
        BiteFromActor(a, 1.25, 65, -30, 0.5 * a.scale);
        a.velX += Recoil(a.dxToPlayer, -0.06, 10);
        a.velY += Recoil(a.dyToPlayer, -0.06, 10);
        a.phase2 = -(30 + GetRand(15));
        a.partAnimTimer = 300;
      }
    }
  }
  ApplyTurnBack(a, 0.333);
  // The mouth: open wide near the player, half open further off, and held
  // open for a few ticks after a shot.
  if (a.auxTimer < 1) {
    if (dxF >= 1 && dxF <= 399) {
      if (a.partAnimTimer == 0) a.partAnimTimer = 250;
    } else if (dxF >= 400 && dxF <= 1599) {
      if (a.partAnimTimer == 0) a.partAnimTimer = 200;
    } else if (a.partAnimTimer > 0) {
      a.partAnimTimer = 100;
    }
  } else {
    a.partAnimTimer = 250;
    a.auxTimer += 1;
    if (a.auxTimer > 10) {
      a.auxTimer = 0;
      a.partAnimTimer = 200;
    }
  }
  if (a.patternWork3 == 0 && a.absDxToPlayer <= 1199 && a.hp < 0.8 * a.maxHp && gPlayerDownCount <= 0) {
    if (ShowDollMessage(DOLL_MESSAGE_SHOW, 90, 164, 0) != 0) PlayPlayerVoice(gPlayer, 1300, 0, 87);
    a.patternWork3 = 1;
  }
}

// 33 and 42: the darting biters.
void DartingBiter(ActorRecord& a, int pattern) {
  const double h = GetActorHeading(a);
  WrapAngleNear(a, h);
  const int dx = a.dxToPlayer;
  const int dy = a.dyToPlayer;
  const int d = dx > 0 ? 1 : -1;
  const int reach = int(2 * a.size);
  const int w = a.randomTrait;
  ApplyWanderFlip(a);
  const bool launched = pattern == PATTERN_LAUNCHED_BITER && a.variant == 1;
  // A contact ends it once it has gathered enough; what this tick's contact
  // gathers counts from the next contact on.
  const bool spent = a.auxTimer > 0.2 * w + 1;
  if (launched && a.age < 18 && a.touchedPlayer == 0) {
    const double aim = SafeAtan2(dx, dy);
    EaseActorMotion(a, -48 * std::cos(aim), -48 * std::sin(aim), h, 0.16, 0.05);
  } else if (dy > reach && a.age > 2) {
    EaseSlowly(a, -4.0 * d, -12, h);
  } else if (dy < -reach && a.age > 2) {
    EaseSlowly(a, -4.0 * d, 12, h);
  } else {
    if (a.touchedPlayer != 0) {
      const bool headFirst = (std::fabs(a.angle) < kPi / 2) == (dx > 0);
      if (headFirst && a.phase2 >= 0) {
        BiteFromActor(a, 0.5, 91, -5, 0.5 * a.scale);
        a.phase2 = -(12 + GetRand(12));
        a.auxTimer += 1;
      }
      if (!headFirst) a.auxTimer += 10;
      if (launched && a.age < 30) a.auxTimer += 10;
    }
    EaseSlowly(a, -35.0 * d, 0, h);
    ExtraFrame(a);
  }
  if ((pattern == PATTERN_DARTING_BITER && a.age > w + 45) || a.age > 35 * w + 150 || (a.touchedPlayer != 0 && spent)) {
    RetireActor(a, true);
  }
}

// 34: the dashing biter boss waits, chases and dashes.
void DashingBiterBoss(ActorRecord& a) {
  if (a.variant == kArrivingState) {
    a.cooldown += 1;
    EaseSlowly(a, 0, kGravity, 0);
    if (a.cooldown > 0) {
      a.cooldown = -(180 + GetRand(180));
      a.variant = 0;
    }
    return;
  }
  if (a.variant == 1) {
    WrapAngleNear(a, 0);
    // The dash heads toward smaller x whichever way the boss faces.
    EaseActorMotion(a, -45, 0, 0, 0.01, 0.005);
    a.cooldown += 1;
    if (a.cooldown > 0 || a.touchedPlayer != 0) {
      a.cooldown = -(180 + GetRand(180));
      a.variant = 0;
    }
    return;
  }
  if (a.absDxToPlayer < 2000) {
    a.cooldown += 1;
    if (a.cooldown > 0) {
      a.cooldown = -(10 + GetRand(300));
      a.variant = 1;
    }
  }
  const int dx = a.dxToPlayer;
  const int dy = a.dyToPlayer;
  const double aim = SafeAtan2(dx, dy);
  WrapAngleNear(a, aim);
  if (std::abs(dy) < 2 * a.size && (std::fabs(a.angle) < kPi / 2) != (dx < 1)) {
    if (a.touchedPlayer != 0 && a.phase2 >= 0) {
      BiteFromActor(a, 0.85, 64, -8, 0.5 * a.scale);
      a.velX += Recoil(dx, 0.05, 20);
      a.velY += Recoil(dy, 0.05, 20);
      a.phase2 = -(5 + GetRand(15));
      a.auxTimer += 1;
      a.patternWork2 += 1;
      if (a.patternWork2 > 4) {
        a.talkTrigger = 1;
        a.patternWork2 = 3 - GetRand(3);
      }
    }
    ExtraFrame(a);
    EaseActorMotion(a, -28 * std::cos(aim), -28 * std::sin(aim), aim, 0.02, 0.005);
  } else {
    EaseActorMotion(a, -18 * std::cos(aim), -18 * std::sin(aim), aim, 0.02, 0.003);
  }
}

// 52: the ground runners roll along and leap at a player right above them.
void GroundRunner(ActorRecord& a) {
  a.noActorCollision = 1;
  const int f = a.facing;
  const bool small = a.kind != ACTOR_LATE_RUNNER;
  double spin = (small ? 0.35 : 0.31) * a.velX;
  const double limit = small ? 7 : 6;
  if (f > 0 && spin > -10) spin = -limit;
  else if (f < 0 && spin < 10) spin = limit;
  DampActorMotion(a, -15.0 * f, kGravity, 0, spin, a.patternStep == 1 ? 0.2 : 0.1);
  if (a.patternStep == 0 && a.absDxToPlayer < 30 && a.dyToPlayer < 350) {
    a.patternStep = 1;
    a.phase = 0;
    a.velY -= 35;
  }
  if (a.touchedPlayer != 0 && a.phase2 >= 0) {
    BiteFromActor(a, 0.5, 64, -(5 + GetRand(2)), 0.5 * a.scale);
    a.phase2 = -30;
  }
  if (a.groundHit != 0) {
    if (a.age % 5 == 0 && a.absDxToPlayer < 2000 && GetRand(2) == 0) a.velY -= GetRand(5);
    if (a.phase >= 50) {
      a.phase = 0;
      a.patternStep = 0;  // the next leap is allowed
    }
  }
  if (a.age > 100 && RemoveWhenGone(a)) return;
  // Each turn costs 3 of its trait, so a calm runner turns fewer times.
  if (a.patternWork2 < a.randomTrait) {
    const int before = a.facing;
    ApplyTurnBack(a, 0.5);
    if (a.facing != before) a.patternWork2 += 3;
  } else if (a.absDxToPlayer < 1000) {
    a.patternFlag = 0;
  }
}

}  // namespace

void UpdateBiterPattern(ActorRecord& a, int pattern) {
  switch (pattern) {
    case PATTERN_PATIENT_BITER: PatientBiterStep(a); break;
    case PATTERN_BITER: PlainBiterStep(a); break;
    case PATTERN_BIG_BITER_BOSS: BigBiterBoss(a); break;
    case PATTERN_LAUNCHED_BITER: case PATTERN_DARTING_BITER: DartingBiter(a, pattern); break;
    case PATTERN_DASHING_BITER_BOSS: DashingBiterBoss(a); break;
    case PATTERN_GROUND_RUNNER: GroundRunner(a); break;
    default: break;
  }
}
