// The four large bosses: the dashing boss that dives, lunges, bites and holds
// on; the jumping boss that spits fish; the giant floater that releases fish
// in pairs; and the final boss that makes its speech and throws big dolls.
// Each of the first three remarks once on the fight when it has lost enough.
#include "actors/large_bosses.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_manager.h"
#include "actors/actor_patterns.h"
#include "actors/body_collision.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "actors/actor_base.h"
#include "player/player_object.h"
#include "player/player_voice.h"
#include "world/camera_pan_shake.h"
#include "world/dolls.h"
#include "world/effect_pools.h"
#include "world/talk_balloons.h"

namespace {

// Steers one boss per call: UpdateLargeBoss picks the routine by pattern, and the routine sets
// target speeds, changes state and attacks. The state lives in the ActorRecord, whose general
// fields mean different things to different bosses; variant holds the state, with -1 for the
// entrance, and cooldown mostly times it. An attack sets phase2 back, which delays the next one
// until it has risen again. dxToPlayer and dyToPlayer are boss minus player, so a negative dx puts
// the boss to the left and a negative dy puts it above.
constexpr int kStateTicks = 45;  // a dive, a dash or a rise lasts this long
constexpr int kBackOffTicks = 160;
constexpr int kJumpSound = 16;

double Clamp(double v, double lo, double hi) { return std::clamp(v, lo, hi); }

// The boss's one remark, when the player is not down; the flag is set whether or not the doll spoke.
void RemarkOnce(ActorRecord& a, bool when, int message) {
  // While the player is down the flag stays clear, so the remark is postponed rather than lost and
  // can come when the condition holds again.
  if (a.patternWork3 != 0 || !when || gPlayerDownCount > 0) return;
  a.patternWork3 = 1;
  if (ShowDollMessage(DOLL_MESSAGE_SHOW, 90, message, 0) != 0 && message == 166) PlayPlayerVoice(gPlayer, 1301, 0, 88);
}

// ---- 28: the dashing boss ----

enum DasherState : int { DASH_ARRIVING = -1, DASH_HOME = 0, DASH_DIVE = 1, DASH_LUNGE = 2, DASH_RISE = 3,
                         DASH_BACK_OFF = 10 };

// cooldown is both the age of a dive, lunge or rise and the slowness meter of the home state, so
// it must be cleared on the way home. Left at 45, it would bring the next lunge after 16 slow
// ticks instead of 61.
void EndDasherState(ActorRecord& a) {
  a.variant = DASH_HOME;
  a.cooldown = 0;
}

// Decides when the home state gives way. High above a player who is close sideways, it dives.
// Otherwise cooldown rises on ticks when it is not closing in at 5.5 or more and falls on the
// others; above 60 it rises if it is near the ground and well below the player, and lunges if not.
void ChooseDasherState(ActorRecord& a, bool left) {
  if (a.absDxToPlayer < 700 && a.dyToPlayer < -300 && a.posY < 0.5 * gGroundY && a.cooldown < 20) {
    a.variant = DASH_DIVE;
    a.cooldown = 0;
    return;
  }
  const bool slow = left ? a.velX < 5.5 : a.velX > -5.5;
  if (slow) a.cooldown += 1;
  else a.cooldown = std::max(a.cooldown - 1, 0);
  if (a.cooldown > 60) {
    a.variant = a.posY > gGroundY - a.size && a.dyToPlayer > 100 ? DASH_RISE : DASH_LUNGE;
    a.cooldown = 0;
  }
}

// The home state: it closes in, and on reaching the player holds on and bites.
void DasherHome(ActorRecord& a, bool left, double home) {
  const double dx = a.dxToPlayer, dy = a.dyToPlayer;
  const bool onPlayer = std::fabs(dy) < a.size && a.absDxToPlayer < a.size && gPlayer.invulnerable == 0;
  if (!onPlayer) {
    double vy = 0;
    // Level with the player and within 700 it merely bobs. Elsewhere the constant term sets the
    // drift: 4 downwards when more than 200 above the player, 2 upwards in the remaining cases.
    if (std::fabs(dy) < a.size && a.absDxToPlayer < 700) vy = 1.5 * a.wanderDir;
    else vy = dy < -200 ? 6.5 * a.wanderDir + 4 : 8.5 * a.wanderDir - 2;
    DampActorMotion(a, home, vy, 1, 0.3, 0.004);
    a.spin += (Clamp(0.2 * a.velX, -2, 2) - a.spin) * 0.1;
    return;
  }
  const double grip = left ? -4 : 4;
  a.spin += (grip - a.spin) * 0.2;
  DampActorMotion(a, 0, 1.5 * a.wanderDir, 2, 0, 0.01);
  a.cooldown = 0;
  // One bite per recharge, with phase2 set back to -15 two times in three and to -30 otherwise.
  if (a.phase2 >= 0) {
    BiteFromActor(a, 0.66, 64, -8, 0.5 * a.scale);
    a.patternWork2 += 1;
    if (a.patternWork2 > 4) {
      a.talkTrigger = 1;
      // Restarts the count at 0 to 3, so the next talk comes 2 to 5 bites later rather than at a
      // fixed rhythm.
      a.patternWork2 = 3 - GetRand(3);
    }
    // Each bite kicks the boss away from the player, and the weak pull after this block draws it
    // back every tick. At dx 100 the kick is 3 and the pull 0.2 a tick.
    a.velX += Clamp(0.03 * dx, -8, 8);
    a.velY += Clamp(0.03 * dy, -8, 8);
    a.phase2 = GetRand(2) != 0 ? -15 : -30;
    // A bite adds 20 to 50 and DashingBoss takes one off per tick, so only quick biting gets past
    // 119. Two bites give at most 100, so it takes at least three before the boss backs off.
    a.patternStep += 20 + GetRand(30);
    if (a.patternStep > 119) {
      a.variant = DASH_BACK_OFF;
      a.cooldown = 0;
      a.patternStep = 0;
    }
  }
  a.velX += Clamp(-0.002 * dx, -5, 5);
  a.velY += Clamp(-0.002 * dy, -5, 5);
}

void DashingBoss(ActorRecord& a) {
  a.facing = 1;
  ApplyWanderFlip(a);
  const bool left = a.dxToPlayer < 1;
  const double home = left ? 20 : -20;
  const double u = Clamp(0.2 * a.velX, -2, 2);
  // Chosen before the switch, so a new dive, lunge or rise already moves the boss on this tick.
  if (a.variant == DASH_HOME) ChooseDasherState(a, left);
  switch (a.variant) {
    case DASH_DIVE:
      DampActorMotion(a, left ? 5 : -5, 20, 1, 0.3, 0.06);
      a.spin += (u - a.spin) * 0.1;
      if (++a.cooldown >= kStateTicks || a.posY > gGroundY - a.size) EndDasherState(a);
      break;
    case DASH_LUNGE:
      DampActorMotion(a, left ? 34 : -34, 1.5 * a.wanderDir, 1, 0.3, 0.06);
      a.spin += (u - a.spin) * 0.1;
      if (++a.cooldown >= kStateTicks) EndDasherState(a);
      break;
    case DASH_RISE:
      DampActorMotion(a, left ? 15 : -15, -25, 1, 0.3, 0.02);
      a.spin += (u - a.spin) * 0.1;
      if (++a.cooldown >= kStateTicks) EndDasherState(a);
      break;
    case DASH_BACK_OFF: {
      // The angle points from the player to the boss, so a positive speed along it leads away.
      const double aim = SafeAtan2(a.dxToPlayer, a.dyToPlayer);
      const double speed = a.randomTrait + 15;
      DampActorMotion(a, speed * std::cos(aim), speed * std::sin(aim), 1, 0.3, 0.02);
      a.spin += (u - a.spin) * 0.1;
      // Held at 0 so that the first contact after returning home can bite at once.
      a.phase2 = 0;
      if (++a.cooldown >= kBackOffTicks || a.absDxToPlayer > 1.6 * a.size ||
          std::fabs(double(a.dyToPlayer)) > 1.6 * a.size) {
        EndDasherState(a);
      }
      break;
    }
    case DASH_ARRIVING: {
      const bool low = a.posY > gGroundY - 700 || a.dyToPlayer > 0;
      DampActorMotion(a, left ? 5 : -5, 4 * a.wanderDir - (low ? 2.5 : 0), 1, 0.3, 0.005);
      a.spin += (u - a.spin) * 0.1;
      a.cooldown += 1;
      a.phase2 = 0;
      if (a.absDxToPlayer < 2700) {
        a.velX += left ? 20 : -20;
        EndDasherState(a);
      }
      break;
    }
    default: DasherHome(a, left, home); break;
  }
  if (a.patternStep > 0) a.patternStep -= 1;
  RemarkOnce(a, a.absDxToPlayer < 800 && a.dyToPlayer < -500 && a.hp < 0.8 * a.maxHp, 165);
}

// ---- 31: the jumping boss ----

void Jump(ActorRecord& a, int push, int lift, double shake, int pan) {
  a.velX -= push * a.facing;
  a.velY -= GetRand(push - 5) + lift;
  ShakeScreen(shake, 0);
  ControlSoundEffect(kJumpSound, pan, 1.0, 0);
  a.auxTimer = -(60 + GetRand(60));
}

void Spit(ActorRecord& a) {
  const double aim = SafeAtan2(a.dxToPlayer, a.dyToPlayer);
  const double c = std::cos(aim), s = std::sin(aim);
  // Everything after this spawn, from recoil to flash and shake, happens only if the fish found a
  // slot. It starts 230 from the boss towards the player.
  if (ProcessActors(ACTORS_SPAWN_ACTOR, Placed(ACTOR_DARTING_BITER), a.posX - 230 * c, a.posY - 230 * s, 0, 0,
                    -35 * c, -35 * s, -2) < 0) {
    return;
  }
  a.patternWork2 += 1;
  if (a.patternWork2 > 2) {
    a.talkTrigger = 1;
    a.patternWork2 = 2 - GetRand(2);
  }
  a.velX += 2 * a.facing;
  ControlExplosionEffects(EXPLOSION_FLASH_LARGE, 0, a.posX - 300 * c, a.posY - 300 * s, 1.25, aim + M_PI);
  a.partAnimTimer = 1;
  ShakeScreen(0.9, 0);
}

void JumpingBoss(ActorRecord& a) {
  const int f = a.facing;
  const int dxF = a.dxFacing;
  a.noActorCollision = dxF >= -99998 && dxF <= -1001 ? 1 : 0;
  // Levels the body near the ground; four ticks cut the tilt to about half.
  if (a.posY > gGroundY - 250) a.angle *= 0.85;
  if (a.variant == -1) {
    EaseActorMotion(a, -10 * f, 1, 0, 0.005, 0.005);
    a.cooldown += 1;
    if (a.cooldown > 1000 || a.absDxToPlayer < 1600) a.variant = 0;
  } else {
    // The test for not rising matters: just after a jump the boss is still near the ground, and
    // another jump would add to the first.
    const bool standing = a.posY > gGroundY - 330 && a.velY >= 0;
    const bool ahead = dxF >= 1 && dxF <= 2699;
    if (a.auxTimer >= 0 && ahead && standing && std::fabs(a.velX) <= 7) {
      Jump(a, 15, 5, 0.7, a.dxToPlayer);
      a.variant = 0;
    } else if (a.auxTimer > 599 && ahead && standing) {
      Jump(a, 10, 25, 1.0, a.dxToPlayer);
      a.variant = 0;
    } else if (dxF < 1 || dxF > 1899) {
      a.variant = 1;
      if (dxF >= 0 || dxF <= -99999) {
        ApplyWanderFlip(a);
        EaseActorMotion(a, -10 * f, 8, 0, 0.005, 0.005);
        // Keeps the spit and the short hop from charging while the player is out of their range.
        a.phase2 = -20;
      } else {
        // The player is behind: a low jump back over, then a hard turn.
        if (a.auxTimer >= 0 && standing && std::fabs(a.velX) <= 5) {
          a.velX -= 15 * f;
          a.velY -= 5 + GetRand(10);
          ShakeScreen(0.7, 0);
          ControlSoundEffect(kJumpSound, a.dxToPlayer, 1.0, 0);
          a.auxTimer = -(60 + GetRand(60));
        }
        EaseActorMotion(a, -50 * f, 8, 0, 0.005, 0.005);
      }
    } else {
      a.variant = 0;
      if (a.phase2 > 60) {
        a.phase2 = GetRand(20);
        // Two outcomes in five try a short hop, three spit. If the hop's conditions fail, the turn
        // is used up with no action.
        if (GetRand(4) <= 1) {
          if (a.posY > gGroundY - 250 && a.velY >= 0 && std::fabs(a.velX) <= 5) {
            a.velX -= 15 * f;
            a.velY -= 4 + GetRand(5);
            ShakeScreen(0.7, 0);
            ControlSoundEffect(kJumpSound, 0, 1.0, 0);
          }
        } else {
          Spit(a);
        }
      }
      EaseActorMotion(a, -10 * f, 8, 0, 0.05, 0.005);
    }
  }
  ApplyTurnBack(a, 0.333);
  RemarkOnce(a, dxF >= -1399 && dxF < -100 && a.hp < 0.8 * a.maxHp, 167);
  a.auxTimer += 1;
}

// ---- 32 and 35: the floaters ----

double FloatTilt(const ActorRecord& a) { return Clamp(0.01 * a.velX, -0.3, 0.3); }

// Above the ground by half its height, with a bob now and then.
void KeepOffTheFloor(ActorRecord& a) {
  // The spring is 1 percent of the depth: 50 below the limit adds 0.5 of upward speed a tick. The
  // bob has its own wait of 50 to 150 in phase.
  const double floor = gGroundY - 0.5 * a.imageH;
  if (a.posY <= floor) return;
  a.velY += (floor - a.posY) * 0.01;
  if (a.phase >= 0) {
    a.phase = -(50 + GetRand(100));
    a.velY -= GetRand(6);
  }
}

// The start and speed of both fish. launched is handed to the spawn as its first parameter, and
// mouth goes into auxTimer if a fish came out.
struct Release {
  double x1, y1, vx1, vy1, x2, y2, vx2, vy2;
  int launched;
  int mouth;
};

void ReleaseFishPair(ActorRecord& a, bool onTop) {
  // Set before the spawns, so a release that finds no slot waits like any other. Half the time the
  // wait is 50 to 250, otherwise 50 to 130.
  a.phase2 = -(50 + (GetRand(1) != 0 ? GetRand(200) : GetRand(80)));
  const double x = a.posX, y = a.posY;
  const double high = gGroundY - 0.6 * a.imageH;
  // By default one fish leaves to each side. A player on top gets both shot upwards; a player more
  // than 300 to one side gets both sent that way, provided the boss is high enough.
  Release r{x, y + 280, -24, 3, x, y + 280, 24, 3, 0, 4};
  if (onTop) r = {x - 200, y + 250, -60, -120, x + 200, y + 250, 60, -120, 1, 5};
  else if (a.dxToPlayer < -300 && a.posY < high) r = {x, y + 270, 22, 1, x, y + 290, 20, 8, 0, 2};
  else if (a.dxToPlayer > 300 && a.posY < high) r = {x, y + 270, -22, 1, x, y + 290, -20, 8, 0, 3};
  const int fish = Placed(ACTOR_LAUNCHED_BITER);
  const int first = ProcessActors(ACTORS_SPAWN_ACTOR, fish, r.x1, r.y1, r.launched, 0, r.vx1, r.vy1, -2);
  const int second = ProcessActors(ACTORS_SPAWN_ACTOR, fish, r.x2, r.y2, r.launched, 0, r.vx2, r.vy2, -2);
  if (first < 0 && second < 0) return;
  a.partAnimTimer = 1;
  a.auxTimer = r.mouth;
  a.velY -= 6 + GetRand(2);
  ControlSoundEffect(kSoundFart, a.dxToPlayer, 1.0, 0);
  ControlSmokeEffects(SMOKE_PLAIN, x, y + 280, 8.0);
  a.patternWork2 += 1;
  if (a.patternWork2 > 3) {
    a.talkTrigger = 1;
    a.patternWork2 = 2 - GetRand(1);
  }
  ShakeScreen(1.0, 0);
}

void GiantFloater(ActorRecord& a) {
  const double t = FloatTilt(a);
  const double dx = a.dxToPlayer, dy = a.dyToPlayer;
  const bool onTop = a.absDxToPlayer < 0.35 * a.imageW && dy > 0.2 * a.imageH && dy < 0.75 * a.imageH;
  KeepOffTheFloor(a);
  if (a.variant == -1) {
    EaseActorMotion(a, dx < 1 ? 18 : -18, -10, t, 0.005, 0.005);
    // Losing more than 2 hit points ends the entrance early, so shooting from afar does not leave
    // the boss drifting in.
    if (a.hp + 2 < a.maxHp || a.cooldown > 600 || a.absDxToPlayer < 2000) {
      a.variant = 0;
      a.cooldown = 0;
    }
    a.phase2 = -50;
    a.cooldown += 1;
  } else {
    double vx = 0, vy = 8;
    // It moves sideways towards the player when it is more than 50 above or off to one side. It
    // sinks at 8 except when the player is nearly overhead and more than half its height up; then
    // it rises at 12.
    if ((dx > 0 && dy < -50) || dx > 2200 || dx > 0.35 * a.imageW) vx = -4;
    else if ((dx <= 0 && dy < -50) || dx < -2200 || dx < -0.35 * a.imageW) vx = 4;
    else if (dy > 0.5 * a.imageH) vy = -12;
    EaseActorMotion(a, vx, vy, t, 0.005, 0.005);
  }
  // A player on top cuts a long wait down to 50 to 100. This must precede the release, which sets
  // a new wait.
  if (onTop && a.phase2 < -100) a.phase2 = -(50 + GetRand(50));
  if (a.phase2 > 0) ReleaseFishPair(a, onTop);
  RemarkOnce(a, a.absDxToPlayer < 1600 && a.hp < 0.6 * a.maxHp, 166);
}

// The entrance speech: three balloons that follow the boss as it moves.
void FinalBossSpeech(ActorRecord& a) {
  const int c = a.cooldown;
  const double dx = a.dxToPlayer;
  // Four opening pushes, two of 6 and two of 4, add up to 20 towards a player more than 200 away.
  if (c < 2) a.velX += dx < -100 ? 6 : dx > 100 ? -6 : 0;
  if (c == 2 || c == 3) a.velX += dx < -200 ? 4 : dx > 200 ? -4 : 0;
  a.noActorCollision = 1;
  const double vx = dx > 200 ? -4 : dx < -200 ? 4 : 0;
  const double vy = a.posY > gGroundY - 300 ? -3 : a.posY < gGroundY - 400 ? 3 : 0;
  EaseActorMotion(a, vx, vy, FloatTilt(a), 0.005, 0.005);
  struct Line {
    int tick, balloon;
  };
  static constexpr Line kSpeech[] = {{100, 126}, {250, 127}, {450, 122}};
  for (const Line& line : kSpeech) {
    if (c == line.tick) {
      // The balloon receives the addresses of hp and position, not copies, so the record must stay
      // where it is while the balloon uses them.
      ControlTalkBalloons(TALK_BALLOONS_START, &a.hp, &a.posX, &a.posY, line.balloon, int(0.68 * a.size), -1, 21 + GetRand(1));
    }
  }
  if (c > 460) a.variant = 0;
  a.phase2 = -50;
  a.cooldown += 1;
}

void ThrowBigDoll(ActorRecord& a) {
  a.phase2 = -(15 + GetRand(40));
  const double aim = SafeAtan2(a.dxToPlayer, a.dyToPlayer);
  const double s = 25 + GetRand(15);
  // The doll flies at 25 to 40 towards the player and inherits three quarters of the boss's
  // sideways speed, so throws made in a chase reach further.
  const double vx = -s * std::cos(aim) + 0.75 * a.velX;
  const double vy = -s * std::sin(aim) - GetRand(5);
  if (ProcessActors(ACTORS_SPAWN_ACTOR, Placed(ACTOR_BIG_DOLL), a.posX, a.posY, 0, 0, vx, vy, -2) < 0) return;
  a.partAnimTimer = 1;
  a.auxTimer = a.dxToPlayer >= 0 ? 3 : 2;
  a.velY -= 1 + GetRand(2);
  ControlSoundEffect(kSoundSwingFirst + GetRand(1), a.dxToPlayer, 1.0, 0);
}

void FinalBoss(ActorRecord& a) {
  // Cleared each tick before the speech can set it, so collisions come back by themselves when the
  // speech ends.
  a.noActorCollision = 0;
  KeepOffTheFloor(a);
  if (a.variant == -1) {
    FinalBossSpeech(a);
    return;
  }
  const double dx = a.dxToPlayer;
  double vx = 0;
  if (dx > 600) vx = -35;
  else if (dx > 100) vx = -4;
  else if (dx < -600) vx = 35;
  else if (dx < -100) vx = 4;
  // It rises only when the player is within 1199 sideways and more than 200 above; otherwise it
  // sinks and KeepOffTheFloor carries it.
  const double vy = a.absDxToPlayer > 1199 || a.dyToPlayer < 201 ? 8 : -5;
  EaseActorMotion(a, vx, vy, FloatTilt(a), 0.01, 0.005);
  if (a.absDxToPlayer < 1200 && a.phase2 > 0) ThrowBigDoll(a);
}

}  // namespace

// A false result leaves the record untouched, so the caller can go on to other patterns.
bool UpdateLargeBoss(ActorRecord& a, int pattern) {
  switch (pattern) {
    case PATTERN_DASHING_BOSS: DashingBoss(a); return true;
    case PATTERN_JUMPING_BOSS: JumpingBoss(a); return true;
    case PATTERN_GIANT_FLOATER: GiantFloater(a); return true;
    case PATTERN_FINAL_BOSS: FinalBoss(a); return true;
    default: return false;
  }
}
