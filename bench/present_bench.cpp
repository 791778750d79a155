// The cost of presenting a finished 1920 x 1080 back screen: ScreenFlip after
// a frame whose every row changed (the drawing itself is not timed), so only
// the copy of the frame to the window is measured; and ScreenFlip after a
// frame drawn exactly as the last one, which is neither drawn nor shown again.
// Runs on SDL's offscreen video driver (no display needed) unless
// SDL_VIDEODRIVER names another one, e.g. x11 under a real desktop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "kit/internal.h"
#include "kit/kit.h"

namespace {

// state.range(0): 0 copies into the window surface (the path without a GPU),
// 1 goes through the SDL renderer. state.range(1): 1 every row of the frame
// changed, 0 the frame is the same as the last one. state.range(2): 0 a window
// of the frame's size, 1 a 1366 x 768 window the frame is scaled into.
// state.range(3): 1 the changed rows are copied into the window surface even
// where the back screen could be drawn straight into it (as into a surface
// whose rows have gaps), 0 not.
void BM_PresentFrame(benchmark::State& state) {
  setenv("GORUMTALVI_PRESENT", state.range(0) == 0 ? "surface" : "renderer", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SetGraphMode(1920, 1080);
  ChangeWindowMode(TRUE);
  if (state.range(2) == 0) SetWindowSize(1920, 1080);
  else SetWindowSize(1366, 768);
  if (DxLib_Init() != 0) {
    state.SkipWithError("the kit could not open a window");
    return;
  }
  SetDrawScreen(DX_SCREEN_BACK);
  kit::AllowBackScreenInSurface(state.range(3) == 0);
  const bool changed = state.range(1) != 0;
  int frame = 0;
  auto draw = [&] {
    ClearDrawScreen();
    int shade = changed ? frame++ % 200 : 0;
    DrawBox(0, 0, 1920, 1080, GetColor(40, 90, shade), TRUE);
    int w, h;
    kit::FlushBackScreen(&w, &h);
  };
  // One frame first, so the window and the renderer are warm.
  draw();
  ScreenFlip();
  for (auto _ : state) {
    state.PauseTiming();
    draw();
    state.ResumeTiming();
    ScreenFlip();
    ProcessMessage();
  }
  kit::AllowBackScreenInSurface(true);
  DxLib_End();
}
BENCHMARK(BM_PresentFrame)
    ->ArgsProduct({{0, 1}, {1, 0}, {0, 1}, {0}})
    ->Args({0, 1, 0, 1})
    ->Args({0, 0, 0, 1})
    ->ArgNames({"renderer", "changed", "scaled", "copied"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
