// The stage world's logic per tick, without drawing: projecting a stage's
// worth of sprites onto the curved ground, and the scenery's two passes with
// the weather on the street built from the generated data tree (rings
// scrolled and wrapped, the building row wrapped, the sky stepped). The tick
// budget for all of a stage's logic is 0.5 ms. Also the overhead wire on a
// drawn tick: its poles and cable pieces projected and laid as quads.
#include <benchmark/benchmark.h>

#include "bench/bench_kit.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "world/camera_pan_shake.h"
#include "world/overhead_wire.h"
#include "world/round_world.h"
#include "world/scenery.h"
#include "world/weather.h"

namespace {

void BM_Project400Sprites(benchmark::State& state) {
  double sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < 400; ++i) {
      double x = 0, y = 0, angle = 0, depth = 0;
      if (ProjectToRoundWorld(gCameraX + i * 11.0 - 1200.0, 300.0 + i, &x, &y, &angle, &depth)) sum += x + y;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Project400Sprites)->Unit(benchmark::kMicrosecond);

// Starts the kit headless on the generated tree with the street built; false
// (and the benchmark skipped) when either is missing.
bool StartStreet(benchmark::State& state) {
  if (!StartKitOnDataTree(state)) return false;
  GetImage(0, 0);
  UpdateCameraZoom(0, 1.0, 0);
  UpdateScenery(SCENERY_BUILD, 1);
  return true;
}

void BM_SceneryAndWeatherTickUndrawn(benchmark::State& state) {
  if (!StartStreet(state)) return;
  UpdateScenery(SCENERY_REPAIR_BUILDINGS, 1);
  UpdateWeather(WEATHER_RESET);
  gDrawThisFrame = 0;
  gCameraPan = 0;
  gRaining = gRainSky = 1;
  for (auto _ : state) {
    gCameraX += 7.0;  // a running player's camera
    GetPlayerAltitudeFactor(ALTITUDE_EASE);
    UpdateScenery(SCENERY_BACKGROUND, 1);
    UpdateScenery(SCENERY_FOREGROUND, 1);
    AdvanceWeather(1, 0);
    ShakeScreen(0, 0);
  }
  DxLib_End();
}
BENCHMARK(BM_SceneryAndWeatherTickUndrawn)->Unit(benchmark::kMicrosecond);

void BM_OverheadWireDrawn(benchmark::State& state) {
  if (!StartStreet(state)) return;
  gDrawThisFrame = 1;
  gCameraPan = 0;
  gCameraLiftTotal = 490.0;
  for (auto _ : state) {
    gCameraX += 7.0;
    DrawOverheadWire();
  }
  DxLib_End();
}
BENCHMARK(BM_OverheadWireDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
