// Cost of the actor manager's collision pass over full tables: 72 actors and
// 45 objects, once spread along the street and once all crowded on one spot
// (every shape test passes and every contact exchanges velocity).
#include <benchmark/benchmark.h>

#include "actors/actor_manager.h"
#include "actors/actor_record.h"
#include "actors/object_pool.h"
#include "player/player_object.h"

namespace {

// Builds the tables once, outside the timed loop; before each pass Refresh puts back, with the
// clock paused, the velocities and hit records a collision would change, so that successive passes
// start from similar work.
void FillTables(double spacing) {
  ProcessActors(ACTORS_RESET);
  for (int slot = 0; slot < kActorSlots; ++slot) {
    ActorRecord& a = gActorTable[slot];
    ConstructActor(a);
    a.active = 1;
    a.age = 50;
    a.drawLayer = 2;
    a.posX = 1000 + spacing * slot;
    a.posY = 500;
    a.size = 40;
    a.mass = 3;
    // Refresh does not restore hit points, so they start high enough to last over many passes.
    a.hp = a.maxHp = 1000000;
    a.decalsOn = 0;
    a.isPickup = slot >= kPickupSlotFirst ? 1 : 0;
    a.kind = a.isPickup != 0 ? ACTOR_COIN_5 : ACTOR_SHOOTER;
  }
  const int kinds[] = {OBJECT_BULLET, OBJECT_BEAM, OBJECT_ATTACK_BOX, OBJECT_THROWN_ITEM};
  for (int slot = 0; slot < kObjectSlots; ++slot) {
    ObjectRecord& o = gObjectTable[slot];
    ConstructObject(o);
    // The kinds repeat every four slots: slot 5 takes kinds[1], a beam.
    SpawnObject(o, kinds[slot % 4], slot, 0, 0, 1, 1000 + spacing * slot, 500, 5, 0);
    o.hitsLeft = -1;
  }
  gPlayer.posX = 1000;
  gPlayer.posY = 500;
}

void Refresh(double spacing) {
  for (int slot = 0; slot < kActorSlots; ++slot) {
    ActorRecord& a = gActorTable[slot];
    // Even slots move right and odd ones left, so slots 0 and 1 close at 6 per tick.
    a.velX = slot % 2 == 0 ? 3 : -3;
    a.velY = 0;
    // Against the age of 50 this puts the last beam hit 150 ticks back.
    a.lastBeamHitAge = -100;
  }
  for (int slot = 0; slot < kObjectSlots; ++slot) {
    ObjectRecord& o = gObjectTable[slot];
    o.active = 1;
    o.posX = 1000 + spacing * slot;
    o.velX = 5;
    o.velY = 0;
    // No slot is numbered -1, so no entry names an actor.
    for (int& hit : o.beamHitList) hit = -1;
  }
}

void BM_CollisionPass(benchmark::State& state) {
  const double spacing = double(state.range(0));
  FillTables(spacing);
  for (auto _ : state) {
    state.PauseTiming();
    Refresh(spacing);
    state.ResumeTiming();
    ProcessActors(ACTORS_COLLIDE);
    benchmark::ClobberMemory();
  }
}
// At 150 actor slot 71 stands at 1000 + 150 * 71 = 11650; at 0 everything shares x = 1000.
BENCHMARK(BM_CollisionPass)->Arg(0)->Arg(150)->Unit(benchmark::kMicrosecond);

}  // namespace
