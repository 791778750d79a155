// The slot-machine fish: a fish carrying three reels. Hard hits start the
// reels and stop them one by one as its hit points fall; when all three stand
// the symbols are compared, and a match pays coins out of its mouth before it
// falls and breaks up. While the reels turn it plays its tune and dips the
// stage music.
#include "actors/slot_fish.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_manager.h"
#include "actors/actor_spawn.h"
#include "core/records_state.h"
#include "core/score_state.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "actors/actor_base.h"
#include "world/effect_pools.h"
#include "world/stage_music.h"

namespace {

enum SlotState : int {
  SLOT_IDLE = 0,
  SLOT_LAST_TURNING = 3,
  SLOT_STOPPED = 4,
  SLOT_NO_MATCH = 10,
  SLOT_THREE_OF_A_KIND = 10,  // + the symbols' value, 11..15
  SLOT_PAIR = 20,
};

constexpr int kEventSpacing = 30;     // ticks between two slot events at least
constexpr int kStartSound = 43;
constexpr int kStopSound = 44;
constexpr int kTuneSound = 97;
constexpr double kTuneReach = 1800;
constexpr double kMusicDipReach = 1600;
constexpr double kMusicDip = 0.7;
constexpr int kStayTicks = 1200;      // a fish whose reels never start leaves after this
constexpr double kLeaveReach = 0.9;
constexpr int kLuckyAchievement = 21;
constexpr int kPayoutEvery = 18;
constexpr int kLyingTicks = 60;       // a fish on the ground breaks up after this since the last event
constexpr int kLastTicks = 360;       // and any fish after this
constexpr int kSmokeKind = 5;
constexpr double kSmokeScale = 4.0;

// What each symbol is worth when the reels are compared.
constexpr int kSymbolValue[10] = {1, 5, 2, 4, 5, 4, 3, 5, 3, 5};

int SymbolValue(int symbol) { return symbol >= 0 && symbol < 10 ? kSymbolValue[symbol] : 0; }

// The mouth, a fifth of the body's height below its middle along its tilt.
void MouthPoint(const ActorRecord& a, double* x, double* y) {
  *x = a.posX - 0.2 * a.imageH * std::sin(a.angle);
  *y = a.posY + 0.2 * a.imageH * std::cos(a.angle);
}

// A coin out of the mouth at the speed given; on success smoke and the recoil.
bool SpitCoin(ActorRecord& a, int coinKind, double speed, double recoil) {
  double mx = 0, my = 0;
  MouthPoint(a, &mx, &my);
  const double s = std::sin(a.angle), c = std::cos(a.angle);
  if (ProcessActors(ACTORS_SPAWN_ACTOR, coinKind, mx, my, 0, 0, -speed * s, speed * c, -2) < 0) return false;
  ControlSmokeEffects(kSmokeKind, mx, my, kSmokeScale);
  a.velX += recoil * s;
  a.velY -= recoil * c;
  return true;
}

void SpinAway(ActorRecord& a, double amount) { a.spin += a.angle < 0 ? -amount : amount; }

// Hits start the reels and stop them at two thirds, one third and no hit points left.
void RunSlotEvents(ActorRecord& a) {
  if (!(a.hp < a.maxHp && a.invulnerableTicks > kEventSpacing)) return;
  const int state = a.auxTimer;
  bool advance = false;
  if (state == SLOT_IDLE) {
    ControlSoundEffect(kStartSound, a.dxToPlayer, 1.0, 0);
    a.auxTimer = 1;
    a.invulnerableTicks = 1;
    return;
  }
  if (state == 1) advance = a.hp <= 0.66 * a.maxHp;
  else if (state == 2) advance = a.hp <= 0.33 * a.maxHp;
  else if (state == SLOT_LAST_TURNING) advance = a.hp <= 0;
  if (!advance) return;
  ControlSoundEffect(kStopSound, a.dxToPlayer, 1.0, 0);
  a.auxTimer += 1;
  a.invulnerableTicks = 1;
}

void Swim(ActorRecord& a) {
  if (a.age <= kStayTicks || a.hp < 1) {
    const double w = a.randomTrait;
    const double dx = a.dxToPlayer;
    double vx = 0;
    if (dx > 20 * w + 600) vx = -8;
    else if (dx <= -(20 * w + 600)) vx = 8;
    else vx = dx < 1 ? -4 : 4;
    EaseActorMotion(a, vx, 4 * a.wanderDir, 0, 0.005, 0.005);
  } else {
    EaseActorMotion(a, a.dxToPlayer < 1 ? -35 : 35, a.dyToPlayer < 1 ? 5 : -5, 0, 0.005, 0.015);
    if (a.absDxToPlayer > kLeaveReach * gWorldHalfWidth) {
      // Gone without a payout: a silent removal, as every leaving fish.
      a.active = -2;
      a.hp = 0;
      gSlotFishCount -= 1;
    }
  }
  if (a.phase >= 200) {
    a.phase = GetRand(150);
    a.wanderDir = -a.wanderDir;
  }
}

void EvaluateReels(ActorRecord& a) {
  const int v0 = SymbolValue(a.subPartState[0]);
  const int v1 = SymbolValue(a.subPartState[1]);
  const int v2 = SymbolValue(a.subPartState[2]);
  a.auxTimer = SLOT_NO_MATCH;
  if (v0 == v1 && v1 == v2) {
    a.auxTimer = SLOT_THREE_OF_A_KIND + v0;
    if (v0 == 1 || v0 == 2) gAchievements[kLuckyAchievement] = 1;
  } else if (v0 == v1 || v1 == v2 || v0 == v2) {
    a.auxTimer = SLOT_PAIR;
  }
  if (a.auxTimer == SLOT_PAIR) {
    a.velY -= 10;
    SpinAway(a, 1.6 + GetRand(1));
    ControlSoundEffect(kSoundCash, a.dxToPlayer, 1.0, 0);
  } else if (a.auxTimer == SLOT_NO_MATCH) {
    ControlSoundEffect(kSoundFart, a.dxToPlayer, 1.0, 0);
    SpitCoin(a, ACTOR_COIN_1 + GetRand(2), 3, 3);
  } else {
    a.velY -= 20;
    SpinAway(a, 2 + GetRand(2));
    ControlSoundEffect(kSoundReelJackpot, a.dxToPlayer, 1.0, 0);
  }
}

// The coin a payout step gives by the slot state, and the ticks to the next.
void PayoutCoin(int state, int* coin, int* step) {
  switch (state) {
    case 11: *coin = ACTOR_COIN_500; *step = 18; return;
    case 12: *coin = ACTOR_COIN_50 + GetRand(2); *step = 18; return;
    case 13: *coin = std::max<int>(ACTOR_COIN_10, ACTOR_COIN_5 + GetRand(4)); *step = 36; return;
    case 14: *coin = std::max<int>(ACTOR_COIN_10, ACTOR_COIN_5 + GetRand(4)); *step = 54; return;
    case 15: *coin = std::max<int>(ACTOR_COIN_10, ACTOR_COIN_1 + GetRand(5)); *step = 54; return;
    default: *coin = std::max<int>(ACTOR_COIN_5, ACTOR_COIN_1 + GetRand(4)); *step = 162; return;
  }
}

void Pay(ActorRecord& a) {
  if (a.auxTimer <= SLOT_NO_MATCH) return;
  if (a.invulnerableTicks <= kEventSpacing || a.invulnerableTicks % kPayoutEvery != 0) return;
  int coin = 0, step = 0;
  PayoutCoin(a.auxTimer, &coin, &step);
  // The count moves on whether or not a pickup slot was free.
  a.invulnerableTicks += step;
  if (SpitCoin(a, coin, 27, 5)) {
    ControlSoundEffect(kSoundBubble, a.dxToPlayer, 1.0, 0);
    ControlSoundEffect(kSoundCoinDrop, a.dxToPlayer, 1.0, 0);
  }
}

}  // namespace

void UpdateSlotFish(ActorRecord& a) {
  RunSlotEvents(a);
  if (a.auxTimer >= 1 && a.auxTimer <= SLOT_LAST_TURNING) {
    if (a.absDxToPlayer < kTuneReach) ControlSoundEffect(kTuneSound, a.dxToPlayer, 1.0, 1);
    if (a.absDxToPlayer < kMusicDipReach) gBgmMasterFade = kMusicDip;
  }
  if (a.invulnerableTicks > 0) a.invulnerableTicks += 1;
  if (a.auxTimer < SLOT_STOPPED) {
    Swim(a);
    return;
  }
  a.frame = 0;
  if (a.auxTimer == SLOT_STOPPED) EvaluateReels(a);
  DampActorMotion(a, 0, 8, 1, 0.5, 0.03);
  const bool lying = a.auxTimer <= SLOT_NO_MATCH && a.groundHit != 0 && a.invulnerableTicks > kLyingTicks;
  if (lying || a.invulnerableTicks > kLastTicks) {
    gSlotFishCount -= 1;
    a.dying = 1;
    if (a.scoreValue > 0) gScore = std::max(0, gScore + a.scoreValue);
  }
  Pay(a);
}
