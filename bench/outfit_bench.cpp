// The outfit screen's costs on the generated catalog: one grid tick without
// drawing (input, buying and preset checks over every cell; within the 0.5 ms
// tick budget), and recomposing the figure's pieces, which happens on every
// step of a preset preview.
#include <benchmark/benchmark.h>

#include "bench/bench_kit.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "frame/outfit_grid.h"
#include "frame/save_game.h"
#include "core/settings.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/outfit_composition.h"
#include "player/part_catalog.h"

namespace {

bool StartWithCatalog(benchmark::State& state) {
  static bool ready = false;
  if (ready) return true;
  if (!StartKitOnDataTree(state)) return false;
  SetDefaultGameData();
  InitColorsFontsAndAssets();
  LoadPartCatalog(gPlayer);
  if (gAbort) {
    state.SkipWithError("the catalog did not load");
    return false;
  }
  ready = true;
  return true;
}

void BM_OutfitGridTickUndrawn(benchmark::State& state) {
  if (!StartWithCatalog(state)) return;
  OutfitGrid grid;
  InitOutfitGrid(grid, 535, 310);
  ResetOutfitGrid(grid);
  gScrollY = 1000.0;
  gDrawThisFrame = 0;
  grid.col = 5, grid.row = 8;
  for (auto _ : state) benchmark::DoNotOptimize(UpdateOutfitGrid(grid));
}
BENCHMARK(BM_OutfitGridTickUndrawn)->Unit(benchmark::kMicrosecond);

void BM_RebuildPlayerPartImages(benchmark::State& state) {
  if (!StartWithCatalog(state)) return;
  for (auto _ : state) RebuildPlayerPartImages(gPlayer);
}
BENCHMARK(BM_RebuildPlayerPartImages)->Unit(benchmark::kMillisecond);

}  // namespace
