// Actor damage, coin drops and the mini-map marker.
#include "actors/actor_damage.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_manager.h"
#include "core/frame_pacing.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "player/player_voice.h"
#include "world/crowd.h"
#include "world/hud.h"

int gCarriedCoins = 0;
int gActorHitTally = 0;

namespace {

// A hit this hard raises the hype meter; one harder also the crowd.
constexpr double kHypeHit = -2.0;
constexpr double kCrowdHit = -3.0;
constexpr int kCrowdRaise = 45;
constexpr int kCrowdCap = 90;
// Part 17 shields its actor for a while after a big hit.
constexpr int kShieldPart = 17;
constexpr int kShieldTicks = 30;
// A hidden actor's marker shows while the player focuses harder than this.
constexpr int kFocusToSeeHidden = 25;

}  // namespace

void DamageActor(ActorRecord& actor, double delta) {
  if (delta < 0) gActorHitTally += 1;
  actor.hp += int(delta);
  if (actor.hp <= 0) {
    actor.hp = 0;
    // The update reads the flag to see the death; without it a killed enemy would live on at 0 HP.
    actor.hitFlag = 1;
    return;
  }
  if (delta < kHypeHit) {
    gHypeMeter += int(-2 * delta);
    if (delta < kCrowdHit) gCrowdExcitement = std::min(gCrowdExcitement + kCrowdRaise, kCrowdCap);
  }
  if (actor.hp > actor.maxHp) actor.hp = actor.maxHp;
  actor.hitFlag = 1;
  if (actor.partId[0] == kShieldPart && delta < kHypeHit && actor.invulnerableTicks == 0) {
    actor.invulnerableTicks = kShieldTicks;
  }
}

void ResetCarriedCoins() { gCarriedCoins = 0; }

int CoinKindForDrop(int table, int roll) {
  switch (table) {
    case 1:
      if (roll < 6) return ACTOR_COIN_5;
      if (roll <= 8) return ACTOR_COIN_1;
      return 0;
    case 2:
      if (roll <= 1) return ACTOR_COIN_10;
      if (roll <= 7) return ACTOR_COIN_5;
      if (roll <= 10) return ACTOR_COIN_1;
      return 0;
    case 3: return ACTOR_COIN_10;
    case 4: return ACTOR_COIN_50;
    case 5: return ACTOR_COIN_100;
    default: return 0;
  }
}

void DropCoins(ActorRecord& actor) {
  const int roll = actor.dropTable == 1 || actor.dropTable == 2 ? GetRand(23) : 0;
  const int coin = CoinKindForDrop(actor.dropTable, roll);
  if (coin == 0) return;
  const int slot = ProcessActors(ACTORS_SPAWN_ACTOR, coin, actor.posX, actor.posY - actor.imageH / 3, 0, 0, 0,
                                 GetRand(6) - 8, -2);
  if (slot != 0) ControlSoundEffect(kSoundCoinDrop, actor.dxToPlayer, 1.0, 0);
}

bool ActorMapMarkerShown(const ActorRecord& actor) {
  if (actor.active == 0) return false;
  if (actor.mapHidden != 0 && !(gFocusLevel > kFocusToSeeHidden && actor.hp > 0)) return false;
  return true;
}

void ActorMapMarkerPoint(const ActorRecord& actor, int* x, int* y) {
  const double mx = (actor.posX - gPlayerX) * 0.13;
  const double my = (actor.posY - gGroundY) * 0.16;
  *x = int(mx / (my * 0.00058 + 1) + gScreenCenterX + gCamOfsX);
  *y = int(std::fabs(mx * mx / 200 * 0.05) + my + 420 + gCamOfsY);
}

int DrawActorMapMarker(ActorRecord& actor) {
  if (!ActorMapMarkerShown(actor) || gDrawThisFrame == 0) return 0;
  int x = 0;
  int y = 0;
  ActorMapMarkerPoint(actor, &x, &y);
  const int h = actor.markerSize;
  DrawQuadrangle(x, y - h, x - h, y, x, y + h, x + h, y, gColorWhite2, TRUE);
  DrawQuadrangle(x, y - h, x - h, y, x, y + h, x + h, y, gColorCharcoal2, FALSE);
  return 0;
}
