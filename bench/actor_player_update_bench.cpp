// Cost of one tick of the player: running with a double tap held and every
// answer button down, and falling through the air with the zoom wobbling, so
// the triggers, the stride and the air pose all run.
#include <benchmark/benchmark.h>

#include "core/action_input.h"
#include "frame/startup.h"
#include "player/player_object.h"
#include "player/player_update.h"

namespace {

void BM_PlayerTick(benchmark::State& state) {
  const bool inAir = state.range(0) != 0;
  gWorldWidth = 17056;
  gActRight = 1;
  gDoubleTapRight = 1;
  gActButton1 = gActButton2 = 1;
  for (auto _ : state) {
    if (gPlayer.posX > 1e6 || gPlayer.posX < -1e6) gPlayer.posX = 0;
    gPlayer.age = 100;
    if (inAir) {
      gPlayer.posY = 100;
      gPlayer.onGround = 0;
      gCameraWobble = 0.3;
    }
    UpdatePlayer(gPlayer);
    benchmark::DoNotOptimize(gPlayer.posX);
  }
}
BENCHMARK(BM_PlayerTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
