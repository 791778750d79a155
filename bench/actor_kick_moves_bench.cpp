// Cost of one tick of the player while Button 7 moves run: the kick
// sub-state with the button held (kick after kick, each leaving its boxes),
// the two-strike combo on a held double tap, and the knocked-out fall.
#include <benchmark/benchmark.h>

#include "actors/actor_manager.h"
#include "core/action_input.h"
#include "frame/startup.h"
#include "player/player_object.h"
#include "player/player_update.h"

namespace {

void Prepare() {
  gWorldWidth = 17056;
  gPlayerDownCount = 0;
  gPlayer.drawScale = gPlayer.baseScale = 1.0;
  gPlayer.heldItemInHand = 0;
}

// mode 0: Button 7 held (the kick sub-state); 1: its double tap held (the
// kick state); 2: knocked out.
void BM_PlayerKickTick(benchmark::State& state) {
  const int mode = int(state.range(0));
  Prepare();
  ProcessActors(ACTORS_RESET);
  gActButton7 = 1;
  gDoubleTapButton7 = mode == 1 ? 1 : 0;
  int ticks = 0;
  for (auto _ : state) {
    gPlayer.age = 100;
    if (mode == 2) gPlayerDownCount = 2;  // held before the burst ticks
    if (++ticks % 40 == 0) ProcessActors(ACTORS_RESET);  // the boxes' slots come free
    UpdatePlayer(gPlayer);
    // The combo chains into the special move; it is ended here so the
    // double tap starts the combo again.
    if (gPlayer.state == PLAYER_SPECIAL_MOVE) gPlayer.state = PLAYER_FREE;
    if (gPlayer.posX > 1e6 || gPlayer.posX < -1e6) gPlayer.posX = 0;
    benchmark::DoNotOptimize(gPlayer.posX);
  }
  gActButton7 = gDoubleTapButton7 = 0;
  gPlayerDownCount = 0;
}
BENCHMARK(BM_PlayerKickTick)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
