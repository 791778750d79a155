// The effect pools with every record busy: one tick's update passes of the
// bursts, smoke, explosions, sparkles and flames, undrawn (the logic, inside
// the stage tick's 0.5 ms budget) and drawn on the generated art, presented.
#include <benchmark/benchmark.h>

#include "bench/bench_kit.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "world/burst_pool.h"
#include "world/effect_pools.h"
#include "world/round_world.h"

namespace {

bool StartKit(benchmark::State& state) {
  if (!StartKitOnDataTree(state)) return false;
  GetImage(0, 0);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  return true;
}

// Tops every pool up to full, spread over the view, as a heavy fight would.
void FillPools() {
  const double centre = gCameraX + 960;
  for (int i = 0; i < kBurstSlots; ++i)
    if (gBurstPool[i].active == 0) SpawnBurstEffect(gBurstPool[i], 0, i % 3, centre - 800 + 100 * i, gGroundY - 50, 1.0 + 0.2 * i);
  for (int i = 0; i < kSmokeSlots; ++i) ControlSmokeEffects(1 + i % 5, centre - 900 + 60 * i, gGroundY - 20 * (i % 7), 1.5);
  for (int i = 0; i < kExplosionSlots; ++i) ControlExplosionEffects(1 + i % 3, 0, centre - 400 + 100 * i, gGroundY - 100, 1.0, 0);
  for (int i = 0; i < kSparkleSlots; ++i) ControlSparkleEffects(1, centre - 300 + 40 * i, gGroundY - 300, 1.5);
  for (int i = 0; i < kFlameSlots; ++i) ControlFlameEffects(FLAME_WIDE + i % 2, centre - 700 + 100 * i, gGroundY + 10);
}

void RunPools() {
  ControlBurstEffects(BURST_PASS);
  ControlSmokeEffects(0);
  ControlExplosionEffects(0);
  ControlSparkleEffects(0);
  ControlFlameEffects(FLAMES_PASS);
}

void BM_FullEffectPoolsTick(benchmark::State& state) {
  if (!StartKit(state)) return;
  gDrawThisFrame = state.range(0);
  gPlayerX = int(gCameraX + 960);
  for (auto _ : state) {
    FillPools();
    RunPools();
    // The drawing is composited when the frame is presented: drawn ticks count that too.
    if (gDrawThisFrame == 1) ScreenFlip();
  }
  DxLib_End();
}
BENCHMARK(BM_FullEffectPoolsTick)->Arg(0)->ArgName("drawn")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullEffectPoolsTick)->Arg(1)->ArgName("drawn")->Unit(benchmark::kMicrosecond);

}  // namespace
