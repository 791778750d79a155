// The renderer on a busy stage frame at 1920 x 1080: a sky copy, three
// full-screen alpha layers, a row of eight buildings (520 x 900 pictures with
// windows and a roof, turned up to a third of a radian either way and scaled
// about 1, as the town stands on the round ground), 300 rotated and scaled
// 128-pixel sprites and 100 additive 200-pixel sprites at alpha 180, drawn and
// flushed as at ScreenFlip. Run with 1, 2 and 4 render threads; the frame
// budget is 16 ms. The row loops are the widest the processor has (AVX-512,
// AVX2, SSE2); GORUMTALVI_SIMD=avx2 or sse2 measures the narrower ones.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "kit/graph_internal.h"
#include "kit/internal.h"
#include "kit/kit.h"

namespace {

constexpr int kW = 1920, kH = 1080;

int MakePicture(int w, int h, uint32_t (*px)(int x, int y, int w, int h)) {
  kit::ImageData img;
  img.w = w;
  img.h = h;
  img.px.resize(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.px[size_t(y) * size_t(w) + size_t(x)] = px(x, y, w, h);
  return kit::CreateGraphFromImage(std::move(img));
}

uint32_t Pma(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return a << 24 | (r * a / 255) << 16 | (g * a / 255) << 8 | (b * a / 255);
}

uint32_t Sky(int, int y, int, int h) {
  uint32_t t = uint32_t(y * 255 / h);
  return 0xFF000000u | (60 + t / 3) << 16 | (90 + t / 4) << 8 | (220 - t / 2);
}

// Hills: transparent above a wavy line, opaque below, with a soft edge; a different wave per layer.
uint32_t Layer(int x, int y, int w, int h) {
  double ridge = h * 0.45 + std::sin(x * 0.004 + w * 0.001) * 80 + std::sin(x * 0.013) * 25;
  double d = y - ridge;
  if (d < -4) return 0;
  uint32_t a = d > 4 ? 255 : uint32_t((d + 4) * 255 / 8);
  return Pma(a, 40 + uint32_t(x % 50), 120, 60);
}

uint32_t Fog(int x, int y, int, int h) {
  uint32_t a = uint32_t(60 + 40 * std::sin(x * 0.01) * std::sin(y * 0.02));
  return Pma(y > h / 3 ? a : a / 2, 230, 230, 240);
}

uint32_t Ball(int x, int y, int w, int) {
  double r = w / 2.0, d = std::hypot(x + 0.5 - r, y + 0.5 - r);
  if (d >= r) return 0;
  uint32_t a = d > r - 2 ? uint32_t((r - d) * 127) : 255;
  return Pma(a, uint32_t(x * 2), uint32_t(y * 2), 160);
}

uint32_t Glow(int x, int y, int w, int) {
  double r = w / 2.0, d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
  uint32_t a = d >= 1 ? 0 : uint32_t(255 * (1 - d) * (1 - d));
  return Pma(a, 255, 170, 80);
}

// A building: a facade with rows of windows under a gable roof, clear beside the
// roof and along a margin at both sides, its edges soft, as the town's pictures are.
uint32_t Building(int x, int y, int w, int h) {
  const double margin = 8, roofH = h * 0.2, cx = w / 2.0;
  const double roofEdge = roofH * std::fabs(x + 0.5 - cx) / (cx - margin);  // the roof line's height at x
  const double inside = std::min({x + 0.5 - margin, w - margin - x - 0.5, y + 0.5 - roofEdge, h - 0.5 - y});
  if (inside <= -1) return 0;
  const uint32_t a = inside >= 1 ? 255 : uint32_t((inside + 1) * 127.5);
  if (y < roofH) return Pma(a, 150, 60, 50);
  const bool window = (x % 64) > 18 && (x % 64) < 46 && (y % 96) > 30 && (y % 96) < 78 && y < h - 120;
  return window ? Pma(a, 120 + uint32_t(y % 40), 170, 210) : Pma(a, 200 + uint32_t(x % 23), 180, 140 + uint32_t(y % 31));
}

struct Scene {
  int sky, layer[3], ball, glow, building;
};

Scene& TheScene() {
  static Scene s = [] {
    kit::SetBackScreenSize(kW, kH);
    // Every frame is drawn whole, also where it repeats the last one: the drawing is what is measured.
    KitSetRedrawOnlyChanges(FALSE);
    Scene sc;
    sc.sky = MakePicture(kW, kH, Sky);
    sc.layer[0] = MakePicture(kW, kH, Layer);
    sc.layer[1] = MakePicture(kW, kH, [](int x, int y, int w, int h) { return Layer(x + 700, y - 120, w + 300, h); });
    sc.layer[2] = MakePicture(kW, kH, Fog);
    sc.ball = MakePicture(128, 128, Ball);
    sc.glow = MakePicture(200, 200, Glow);
    sc.building = MakePicture(520, 900, Building);
    return sc;
  }();
  return s;
}

// Eight buildings standing on a curved ground across the screen, each turned
// with the ground under it (a third of a radian at the screen's edges) and
// drifting a little every frame, as the town moves with the camera.
void DrawTown(const Scene& s, int frame) {
  for (int i = 0; i < 8; ++i) {
    const double x = -120 + i * 300 + (frame * 2) % 300 + 0.3;
    const double angle = (x - kW / 2.0) / (kW / 2.0) * 0.33;
    const double scale = 0.9 + (i % 3) * 0.1;
    DrawRotaGraph2F(float(x), float(kH - 40 - std::fabs(angle) * 300) + 0.6f, 260.0f, 820.0f, scale, angle,
                    s.building, TRUE);
  }
}

void DrawBusyFrame(const Scene& s, int frame) {
  SetDrawScreen(DX_SCREEN_BACK);
  SetDrawMode(DX_DRAWMODE_BILINEAR);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawGraph(0, 0, s.sky, FALSE);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  DrawGraph(0, 0, s.layer[0], TRUE);
  DrawGraph(0, 0, s.layer[1], TRUE);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 200);
  DrawGraph(0, 0, s.layer[2], TRUE);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  DrawTown(s, frame);
  for (int i = 0; i < 300; ++i) {
    float x = float((i * 211 + frame * 3) % (kW + 100) - 50), y = float((i * 137) % (kH + 100) - 50);
    double scale = 0.5 + (i % 11) * 0.1, angle = i * 0.21 + frame * 0.01;
    DrawRotaGraphF(x + 0.3f, y + 0.6f, scale, angle, s.ball, TRUE, i % 2, FALSE);
  }
  SetDrawBlendMode(DX_BLENDMODE_PMA_ADD, 180);
  for (int i = 0; i < 100; ++i) {
    float x = float((i * 397 + frame * 5) % kW), y = float((i * 263) % kH);
    DrawRotaGraphF(x + 0.25f, y + 0.5f, 1.0, 0.0, s.glow, TRUE);
  }
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  int w, h;
  benchmark::DoNotOptimize(kit::FlushBackScreen(&w, &h));
}

void BM_BusyStageFrame(benchmark::State& state) {
  Scene& s = TheScene();
  KitSetRenderThreads(int(state.range(0)));
  int frame = 0;
  for (auto _ : state) DrawBusyFrame(s, frame++);
  state.counters["threads"] = double(state.range(0));
}
BENCHMARK(BM_BusyStageFrame)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The parts on their own, on one and two threads, to see where a frame goes.
void BM_Part(benchmark::State& state) {
  Scene& s = TheScene();
  KitSetRenderThreads(int(state.range(1)));
  int part = int(state.range(0));
  int frame = 0;
  for (auto _ : state) {
    SetDrawScreen(DX_SCREEN_BACK);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    if (part == 0) {
      SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
      DrawGraph(0, 0, s.sky, FALSE);
    } else if (part == 1) {
      SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
      for (int l = 0; l < 3; ++l) DrawGraph(0, 0, s.layer[l], TRUE);
    } else if (part == 2) {
      SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
      for (int i = 0; i < 300; ++i)
        DrawRotaGraphF(float((i * 211) % kW), float((i * 137) % kH), 0.5 + (i % 11) * 0.1, i * 0.21 + frame * 0.01,
                       s.ball, TRUE, i % 2);
    } else if (part == 4) {
      SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
      DrawTown(s, frame);
    } else {
      SetDrawBlendMode(DX_BLENDMODE_PMA_ADD, 180);
      for (int i = 0; i < 100; ++i) DrawRotaGraphF(float((i * 397) % kW) + 0.25f, float((i * 263) % kH) + 0.5f, 1.0, 0.0, s.glow, TRUE);
    }
    ++frame;
    int w, h;
    benchmark::DoNotOptimize(kit::FlushBackScreen(&w, &h));
  }
  static const char* const kNames[] = {"sky copy", "three alpha layers", "300 rotated sprites", "100 additive sprites",
                                       "eight turned buildings"};
  state.SetLabel(kNames[part]);
}
BENCHMARK(BM_Part)->ArgsProduct({{0, 1, 2, 3, 4}, {1, 2}})->Unit(benchmark::kMillisecond)->UseRealTime();

// A side x side picture's pixels, row by row, for the row kernels on their own.
std::vector<uint32_t> SquarePixels(int side, uint32_t (*px)(int x, int y, int w, int h)) {
  std::vector<uint32_t> out(size_t(side) * size_t(side));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) out[size_t(y) * size_t(side) + size_t(x)] = px(x, y, side, side);
  return out;
}

// The turned-sprite row kernel alone, on rows of n pixels of an opaque ball
// turned by 0.5 radians, fetching ahead as sprites do: across the middle (where
// = 0) or from just past the picture's left edge (where = 1), where samples are
// clamped. Its cost per call and per pixel; 73 and 79 end mid-step.
void BM_TurnedRow(benchmark::State& state) {
  using namespace kit::gfx;
  constexpr int kSide = 128;
  static const std::vector<uint32_t> ball = SquarePixels(kSide, Ball);
  const int n = int(state.range(0));
  std::vector<uint32_t> dst(size_t(n), 0xFF336699u);
  const SourceRows src{ball.data(), size_t(kSide), kSide - 1, kSide - 1, 3 * kSide};
  const Paint paint;
  const int64_t du = std::llround(std::cos(0.5) * 65536), dv = std::llround(std::sin(0.5) * 65536);
  const bool edge = state.range(1) == 1;
  const int64_t fu = edge ? -26000 : (64 << 16) - du * (n / 2), fv = edge ? (20 << 16) : (64 << 16) - dv * (n / 2);
  const RowKernels& k = ActiveKernels();
  for (auto _ : state) {
    k.drawTurned(src, fu, fv, du, dv, n, dst.data(), paint);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
  state.SetLabel(k.name);
}
BENCHMARK(BM_TurnedRow)->ArgsProduct({{8, 24, 72, 73, 79, 120}, {0, 1}})->ArgNames({"n", "where"});

// The same kernel on a building's rows, as the stage draws its town: rows of n
// pixels across a 520 x 900 building turned by angle/100 radians, from its left
// edge (clamped there) over the facade; 0.05 keeps a step of sixteen pixels on
// two lines of the picture, 0.33 (the screen's edge) spreads it over six.
void BM_TurnedBuildingRow(benchmark::State& state) {
  using namespace kit::gfx;
  constexpr int kW = 520, kH = 900;
  static const std::vector<uint32_t> building = [] {
    std::vector<uint32_t> out(size_t(kW) * size_t(kH));
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) out[size_t(y) * size_t(kW) + size_t(x)] = Building(x, y, kW, kH);
    return out;
  }();
  const int n = int(state.range(0));
  const double angle = double(state.range(1)) / 100.0;
  std::vector<uint32_t> dst(size_t(n), 0xFF336699u);
  const int64_t du = std::llround(std::cos(angle) * 65536), dv = std::llround(std::sin(angle) * 65536);
  // Fetching ahead the lines three target rows down, as the renderer does.
  const int64_t ahead = std::llround(3 * std::cos(angle)) * kW - std::llround(3 * std::sin(angle));
  const SourceRows src{building.data(), size_t(kW), kW - 1, kH - 1, ahead};
  const Paint paint;
  const RowKernels& k = ActiveKernels();
  int row = 0;
  for (auto _ : state) {
    // Successive rows of the sprite, as a band draws them: a row down steps (-sin, cos) in the picture.
    const int64_t fu = -40000 - int64_t(row) * dv, fv = (int64_t(200) << 16) + int64_t(row) * du;
    k.drawTurned(src, fu, fv, du, dv, n, dst.data(), paint);
    row = (row + 1) % 256;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
  state.SetLabel(k.name);
}
BENCHMARK(BM_TurnedBuildingRow)->ArgsProduct({{160, 320, 480}, {5, 33}})->ArgNames({"n", "angle"});

// The shifted-sprite row kernel alone, on rows of a 200-pixel glow moved by a
// quarter pixel and added at alpha 180 as the busy frame's glows are: a whole
// row (where = 1: from the texel before the first to past the last, clamped at
// both ends, as a sprite's row runs) or 192 pixels inside the picture (where = 0).
void BM_ShiftedRow(benchmark::State& state) {
  using namespace kit::gfx;
  constexpr int kSide = 200;
  static const std::vector<uint32_t> glow = SquarePixels(kSide, Glow);
  const bool whole = state.range(0) == 1;
  const int n = whole ? kSide + 1 : 192;
  std::vector<uint32_t> dst(size_t(n), 0xFF336699u);
  const SourceRows src{glow.data(), size_t(kSide), kSide - 1, kSide - 1, 0};
  Paint paint;
  paint.blend = Blend::Add;
  paint.identity = false;
  for (uint8_t& f : paint.factor) f = 180;
  const int64_t fu = whole ? -49152 : 4 << 16, fv = (100 << 16) + 32768;
  const RowKernels& k = ActiveKernels();
  for (auto _ : state) {
    k.drawShifted(src, fu, fv, n, dst.data(), paint);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
  state.SetLabel(k.name);
}
BENCHMARK(BM_ShiftedRow)->Arg(0)->Arg(1)->ArgName("where");

}  // namespace
