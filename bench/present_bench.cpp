// The cost of presenting a finished 1920 x 1080 back screen: ScreenFlip with
// nothing drawn, so only the upload of the frame to the window's streaming
// texture and the scaled copy to the window are measured.
// Runs on SDL's offscreen video driver (no display needed) unless
// SDL_VIDEODRIVER names another one, e.g. x11 under a real desktop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "kit/kit.h"

namespace {

// state.range(0): 0 copies into the window surface (the path without a GPU),
// 1 goes through the SDL renderer.
void BM_PresentFrame(benchmark::State& state) {
  setenv("GORUMTALVI_PRESENT", state.range(0) == 0 ? "surface" : "renderer", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SetGraphMode(1920, 1080);
  ChangeWindowMode(TRUE);
  SetWindowSize(1920, 1080);
  if (DxLib_Init() != 0) {
    state.SkipWithError("the kit could not open a window");
    return;
  }
  SetDrawScreen(DX_SCREEN_BACK);
  // One drawn frame first, so the texture and the renderer are warm.
  DrawBox(0, 0, 1920, 1080, GetColor(40, 90, 200), TRUE);
  ScreenFlip();
  for (auto _ : state) {
    ScreenFlip();
    ProcessMessage();
  }
  DxLib_End();
}
BENCHMARK(BM_PresentFrame)->Arg(0)->Arg(1)->ArgName("renderer")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
