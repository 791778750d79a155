// Cost of one tick of the actor table outside the collision pass: the update
// of 29 live enemies (talk, animation, crowd, landing, hit handling) and 41
// pickups (falling, landing, crowding), then the draw pass's logic on an
// undrawn tick (projection, part animations, eye frames, counts).
#include <benchmark/benchmark.h>

#include "actors/actor_manager.h"
#include "actors/actor_record.h"
#include "core/frame_pacing.h"
#include "frame/startup.h"
#include "player/player_object.h"
#include "world/round_world.h"

namespace {

// Part sets of a few enemy kinds, so every kind of part animation runs.
constexpr int kPartSets[][kActorParts] = {{1, 2, 0, 0}, {3, 4, 0, 0}, {14, 12, 13, 15}, {17, 0, 0, 0},
                                          {19, 11, 0, 0}, {22, 23, 0, 0}, {0, 0, 24, 25}, {19, 0, 18, 0}};

void Fill() {
  for (int slot = 0; slot < kActorSlots; ++slot) {
    ActorRecord& a = gActorTable[slot];
    ConstructActor(a);
    gActorLayer[slot] = 2;
    a.active = slot <= kEnemySlotLastOrdinary || slot >= kPickupSlotFirst ? 1 : 0;
    a.posX = 400 + 40 * slot;
    a.size = 40;
    a.imageW = a.imageH = 80;
    a.mass = 3;
    a.frameCount = 4;
    for (int& line : a.talkLine) line = -1;
    if (slot < kPickupSlotFirst) {
      a.kind = slot % 30;
      a.aiPattern = PATTERN_SHOOTER;
      a.isPickup = 0;
      a.hp = a.maxHp = 100;
      a.scoreValue = 10;
      a.posY = 300;
      a.frameSpeed = slot % 3 == 0 ? -0.1 : 0.0;
      a.velX = 2;
      for (int i = 0; i < kActorParts; ++i) a.partId[i] = kPartSets[slot % 8][i];
    } else {
      a.kind = ACTOR_COIN_1 + slot % 6;
      a.aiPattern = PATTERN_NONE;
      a.dying = 1;
      a.hp = a.maxHp = 0;
      a.expireAge = 100000;
      a.posY = gGroundY - 10;
    }
  }
}

void BM_ActorTick(benchmark::State& state) {
  // No data tree here: the art lookups answer 0 without trying to load.
  gAbort = 1;
  ProcessActors(ACTORS_RESET);
  Fill();
  gDrawThisFrame = 0;
  gCameraX = 0;
  gPlayerX = 1500;
  gPlayerY = 600;
  int ticks = 0;
  for (auto _ : state) {
    ProcessActors(ACTORS_UPDATE);
    ProcessActors(ACTORS_DRAW);
    if (++ticks % 200 == 0) Fill();  // keep the bodies in their places
  }
  benchmark::DoNotOptimize(gFishDrawnCount);
}
BENCHMARK(BM_ActorTick);

}  // namespace
