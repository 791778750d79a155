// Pixels hidden under later opaque drawing are left out of a band: the opaque
// blocks found in a picture (whole tiles where every texel is opaque), and piles
// of turned, scaled, mirrored, clipped sprites, fills, blits and shapes drawn
// with the hidden pixels left out and drawn whole, which must give the very same
// picture on every instruction set and with one or several render threads.
#include <cmath>

#include "graph_test_util.h"
#include "kit/graph_internal.h"

using namespace graphtest;

namespace {

// ---- Opaque blocks of a picture ----------------------------------------------------------------
struct CoreCase {
  const char* name;
  int w, h;                 // the picture
  int rx, ry, rw, rh;       // the rectangle asked about
  uint32_t (*px)(int x, int y);
  int wantRects;            // -1: at least one
  int wantX0, wantY0, wantX1, wantY1;  // the first (largest) one, when wantRects != 0 and wantX1 >= 0
};

uint32_t AllOpaque(int x, int y) { return Argb(255, uint32_t(x), uint32_t(y), 9); }
uint32_t AlmostOpaque(int, int) { return Pma(254, 200, 100, 50); }
uint32_t OneHole(int x, int y) { return x == 21 && y == 13 ? Pma(200, 10, 10, 10) : AllOpaque(x, y); }
uint32_t Cross(int x, int y) {  // a wide bar and a tall bar, opaque; the rest half covered
  const bool bar = (y >= 16 && y < 32) || (x >= 24 && x < 40);
  return bar ? AllOpaque(x, y) : Pma(128, 90, 90, 90);
}

const CoreCase kCores[] = {
    {"an opaque picture is one block", 40, 24, 0, 0, 40, 24, AllOpaque, 1, 0, 0, 39, 23},
    {"sides off the tile grid", 45, 30, 0, 0, 45, 30, AllOpaque, 1, 0, 0, 44, 29},
    {"a piece off the tile grid", 64, 64, 3, 5, 30, 20, AllOpaque, 1, 0, 0, 29, 19},
    {"one texel short of opaque", 40, 40, 0, 0, 40, 40, AlmostOpaque, 0, 0, 0, 0, 0},
    {"one tile across is too narrow", 8, 40, 0, 0, 8, 40, AllOpaque, 0, 0, 0, 0, 0},
    {"a hole splits the blocks", 48, 32, 0, 0, 48, 32, OneHole, -1, 0, 0, -1, 0},
    {"a cross is two blocks and more", 64, 48, 0, 0, 64, 48, Cross, -1, 0, 16, 63, 31},
};

TEST_F(GraphTest, OpaqueBlocksHoldOnlyOpaqueTexels) {
  for (const CoreCase& k : kCores) {
    const int img = MakeImage(k.w, k.h, [&](int x, int y) { return k.px(x, y); });
    kit::gfx::View v;
    ASSERT_TRUE(kit::gfx::ImageView(img, v)) << k.name;
    kit::gfx::OpaqueRect r[kit::gfx::kMaxOpaqueRects];
    const int n = kit::gfx::OpaqueCore(*v.store, k.rx, k.ry, k.rw, k.rh, r);
    if (k.wantRects >= 0) EXPECT_EQ(n, k.wantRects) << k.name;
    else EXPECT_GE(n, 1) << k.name;
    if (n > 0 && k.wantX1 >= 0) {
      EXPECT_EQ(r[0].x0, k.wantX0) << k.name;
      EXPECT_EQ(r[0].y0, k.wantY0) << k.name;
      EXPECT_EQ(r[0].x1, k.wantX1) << k.name;
      EXPECT_EQ(r[0].y1, k.wantY1) << k.name;
    }
    std::vector<int> seen(size_t(k.rw) * size_t(k.rh), 0);
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(r[i].x0 >= 0 && r[i].y0 >= 0 && r[i].x1 < k.rw && r[i].y1 < k.rh && r[i].x0 < r[i].x1 &&
                  r[i].y0 < r[i].y1)
          << k.name << " block " << i;
      for (int y = r[i].y0; y <= r[i].y1; ++y)
        for (int x = r[i].x0; x <= r[i].x1; ++x) {
          ASSERT_EQ(k.px(k.rx + x, k.ry + y) >> 24, 255u) << k.name << " block " << i << " at " << x << "," << y;
          ASSERT_EQ(seen[size_t(y * k.rw + x)]++, 0) << k.name << ": blocks overlap at " << x << "," << y;
        }
    }
    // Asked again, the same answer (from memory).
    kit::gfx::OpaqueRect again[kit::gfx::kMaxOpaqueRects];
    ASSERT_EQ(kit::gfx::OpaqueCore(*v.store, k.rx, k.ry, k.rw, k.rh, again), n) << k.name;
    for (int i = 0; i < n; ++i)
      EXPECT_TRUE(again[i].x0 == r[i].x0 && again[i].y0 == r[i].y0 && again[i].x1 == r[i].x1 && again[i].y1 == r[i].y1)
          << k.name;
    DeleteGraph(img);
  }
}

// A picture drawn into is searched again: what it holds now counts.
TEST_F(GraphTest, OpaqueBlocksFollowWhatThePictureHoldsNow) {
  const int canvas = MakeScreen(32, 32, TRUE);
  SetDrawScreen(canvas);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawBox(0, 0, 32, 32, GetColor(10, 20, 30), TRUE);
  SetDrawScreen(DX_SCREEN_BACK);
  kit::gfx::View v;
  ASSERT_TRUE(kit::gfx::ImageView(canvas, v));
  kit::gfx::OpaqueRect r[kit::gfx::kMaxOpaqueRects];
  ASSERT_EQ(kit::gfx::OpaqueCore(*v.store, 0, 0, 32, 32, r), 1);
  SetDrawScreen(canvas);
  ClearDrawScreen();  // clear: a screen with alpha
  SetDrawScreen(DX_SCREEN_BACK);
  ASSERT_EQ(PixelAt(canvas, 5, 5), 0u);
  EXPECT_EQ(kit::gfx::OpaqueCore(*v.store, 0, 0, 32, 32, r), 0);
  DeleteGraph(canvas);
}

// The part of a picture that is not clear, in whole tiles: asked again it is
// remembered, each rectangle for itself, and a picture drawn into is searched
// again, until it has been drawn into twice: then it counts as having no clear margin.
TEST_F(GraphTest, ContentFollowsWhatThePictureHoldsNow) {
  const int canvas = MakeScreen(64, 48, TRUE);
  auto drawBox = [&](int x0, int y0, int x1, int y1, bool clearFirst) {
    SetDrawScreen(canvas);
    if (clearFirst) ClearDrawScreen();
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    if (x1 > x0) DrawBox(x0, y0, x1, y1, GetColor(200, 40, 90), TRUE);
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    SetDrawScreen(DX_SCREEN_BACK);
  };
  kit::gfx::View v;
  ASSERT_TRUE(kit::gfx::ImageView(canvas, v));
  struct Ask {
    int x, y, w, h;
    bool any;
    int x0, y0, x1, y1;
  };
  auto check = [&](const char* when, std::initializer_list<Ask> asks) {
    for (int round = 0; round < 2; ++round)  // the second time from memory
      for (const Ask& a : asks) {
        int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
        const bool any = kit::gfx::ContentBounds(*v.store, a.x, a.y, a.w, a.h, x0, y0, x1, y1);
        EXPECT_EQ(any, a.any) << when << " at " << a.x << "," << a.y << " round " << round;
        if (any && a.any) {
          EXPECT_TRUE(x0 == a.x0 && y0 == a.y0 && x1 == a.x1 && y1 == a.y1)
              << when << " at " << a.x << "," << a.y << " round " << round << ": " << x0 << "," << y0 << " - " << x1
              << "," << y1;
        }
      }
  };
  drawBox(20, 10, 28, 17, true);
  check("one box", {{0, 0, 64, 48, true, 16, 8, 32, 24}, {24, 0, 40, 48, true, 0, 8, 8, 24}, {40, 0, 24, 48, false, 0, 0, 0, 0}});
  drawBox(50, 40, 53, 44, false);
  check("a second box", {{0, 0, 64, 48, true, 16, 8, 56, 48}, {40, 0, 24, 48, true, 8, 40, 16, 48}});
  drawBox(0, 0, 0, 0, true);
  check("cleared, drawn into once more", {{0, 0, 64, 48, true, 0, 0, 64, 48}, {24, 0, 40, 48, true, 0, 0, 40, 48}});
  DeleteGraph(canvas);
}

// ---- Piles drawn with and without the hidden pixels ------------------------------------------
const char* LevelName(int level) {
  return level == KIT_SIMD_AVX512 ? "avx512" : level == KIT_SIMD_AVX2 ? "avx2" : "sse2";
}

// Opaque in a tile-aligned block and in a stretch off the tile grid, a ring of half
// cover round the block, clear beyond: a pixel whose filter reaches one texel past
// the block mixes in what lies beneath, so a block taken one texel too wide shows.
constexpr int kCoredW = 56, kCoredH = 44;
uint32_t Cored(int x, int y) {
  const bool block = x >= 8 && x < 40 && y >= 8 && y < 32;
  const bool stretch = x >= 13 && x < 51 && y >= 33 && y < 41;
  if (block || stretch) return Argb(255, uint32_t(40 + x * 4), uint32_t(250 - y * 5), uint32_t((x * y) % 256));
  if (x >= 6 && x < 42 && y >= 6 && y < 34) return Pma(uint32_t(90 + (x + y) % 60), 240, 240, 20);
  return 0;
}

// Opaque to its edges: the clamped edges of the filter lie inside the block.
constexpr int kSolidW = 37, kSolidH = 26;
uint32_t Solid(int x, int y) { return Argb(255, uint32_t(x * 6), 30, uint32_t(y * 9)); }

uint32_t Ground(int x, int y) { return Argb(255, uint32_t((x * 5) % 256), uint32_t((y * 3) % 256), 255); }

struct Pile {
  const char* name;
  bool nearest;
  bool clip;       // a clip rectangle off the tile grid, cutting sprites
  bool between;    // fills, blits, shapes, half-faded and additive sprites between the sprites
  int bright;      // SetDrawBright for the sprites (alpha stays whole)
};

const Pile kPiles[] = {
    {"turned and scaled sprites piled up", false, false, false, 255},
    {"the same through the nearest texel", true, false, false, 255},
    {"clipped off the tile grid", false, true, false, 255},
    {"with fills, blits, shapes (plain and anti-aliased) and faded sprites between", false, false, true, 255},
    {"darkened, clipped, with everything between", false, true, true, 140},
    {"nearest, with everything between", true, false, true, 200},
};

constexpr int kW = 320, kH = 240;  // more pixels than one band holds

std::vector<uint32_t> DrawPile(const Pile& p, bool hide, int threads) {
  kit::gfx::gHideCovered = hide;
  KitSetRenderThreads(threads);
  const int cored = MakeImage(kCoredW, kCoredH, Cored);
  const int solid = MakeImage(kSolidW, kSolidH, Solid);
  const int ground = MakeImage(kW, kH, Ground);
  const int target = MakeScreen(kW, kH, TRUE);
  SetDrawScreen(target);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawGraph(0, 0, ground, TRUE);
  SetDrawMode(p.nearest ? DX_DRAWMODE_NEAREST : DX_DRAWMODE_BILINEAR);
  if (p.clip) SetDrawArea(13, 7, 297, 221);
  for (int i = 0; i < 40; ++i) {
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    SetDrawBright(p.bright, 255, p.bright);
    const double angle = i % 5 == 0 ? 0.0 : i * 0.37;  // a fifth neither turned nor shrunk
    const double sx = i % 5 == 0 ? 1.0 : 0.45 + (i % 7) * 0.33, sy = i % 5 == 0 ? 1.0 : 0.6 + (i % 3) * 0.55;
    const float x = float((i * 83) % (kW + 60) - 30) + 0.125f * float(i % 8);
    const float y = float((i * 47) % (kH + 40) - 20) + 0.3f;
    if (i % 3 == 2)
      DrawRotaGraph3F(x, y, kSolidW / 2.0f, kSolidH / 2.0f, sx * 1.7, sy * 1.3, angle, solid, TRUE, i % 2, i % 4 == 1);
    else
      DrawRotaGraph3F(x, y, kCoredW / 2.0f, kCoredH / 2.0f, sx * 1.5, sy * 1.4, angle, cored, TRUE, i % 2,
                      i % 4 == 3);
    SetDrawBright(255, 255, 255);
    if (!p.between) continue;
    switch (i % 8) {
      case 0: DrawBox(x - 20, y - 10, x + 35, y + 25, GetColor(200, 20, 90), TRUE); break;  // opaque, Over
      case 1:
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
        DrawBox(x, y, x + 17, y + 40, GetColor(0, 255, 0), TRUE);
        DrawTriangle(int(x) - 12, int(y) + 30, int(x) + 25, int(y) + 9, int(x) + 3, int(y) + 52, GetColor(9, 90, 250), TRUE);
        break;
      case 2:  // blits with opaque blocks, one inside the picture, one to its edges
        DrawGraph(int(x), int(y), cored, TRUE);
        DrawGraph(int(x) + 30, int(y) - 9, solid, TRUE);
        break;
      case 3:
        DrawCircleAA(x, y, 18.0f, 24, GetColor(255, 255, 255), TRUE);
        // Without anti-aliasing: an opaque oval hides what lies under it, a ring
        // only its band round the hole.
        DrawOval(int(x) + 22, int(y) - 6, 26, 15, GetColor(250, 200, 10), TRUE);
        DrawCircle(int(x) - 25, int(y) + 20, 21, GetColor(30, 160, 60), FALSE, 7);
        break;
      case 4:
        SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 200);  // faded: hides nothing
        DrawRotaGraphF(x + 10, y + 5, 1.3, 0.2, cored, TRUE);
        DrawCircle(int(x) - 8, int(y) + 14, 16, GetColor(240, 240, 255), TRUE);
        break;
      case 5:
        SetDrawBlendMode(DX_BLENDMODE_PMA_ADD, 255);
        DrawRotaGraphF(x - 5, y + 12, 0.9, 1.1, solid, TRUE);
        DrawQuadrangle(int(x), int(y) - 20, int(x) + 30, int(y) - 4, int(x) + 12, int(y) + 18, int(x) - 16, int(y) + 2,
                       GetColor(60, 20, 90), TRUE);
        break;
      case 6:  // every other one black: only makes what lies under it opaque
        SetDrawBlendMode(i % 16 == 6 ? DX_BLENDMODE_PMA_ADD : DX_BLENDMODE_PMA_SUB, 255);
        DrawBox(x - 30, y, x + 30, y + 8, i % 16 == 6 ? GetColor(0, 0, 0) : GetColor(80, 80, 80), TRUE);
        break;
      default: DrawGraphF(x + 0.5f, y + 0.25f, cored, TRUE); break;  // moved by a fraction
    }
  }
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  SetDrawMode(DX_DRAWMODE_BILINEAR);
  std::vector<uint32_t> px = Pixels(target);
  SetDrawScreen(DX_SCREEN_BACK);
  DeleteGraph(target);
  DeleteGraph(ground);
  DeleteGraph(solid);
  DeleteGraph(cored);
  kit::gfx::gHideCovered = true;
  return px;
}

class HiddenPixels : public GraphTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    simd_ = KitGetRenderSimd();
    threads_ = KitGetRenderThreads();
    if (KitSetRenderSimd(GetParam()) != 0) GTEST_SKIP() << "the processor has no " << LevelName(GetParam());
  }
  void TearDown() override {
    kit::gfx::gHideCovered = true;
    kit::gfx::gSkipClear = true;
    KitSetRenderSimd(simd_);
    KitSetRenderThreads(threads_);
    GraphTest::TearDown();
  }
  int simd_ = KIT_SIMD_SSE2, threads_ = 1;
};

TEST_P(HiddenPixels, PilesLookTheSameWithHiddenPixelsLeftOut) {
  for (const Pile& p : kPiles) {
    const std::vector<uint32_t> whole = DrawPile(p, false, 1);
    for (int threads : {1, 3}) {
      const std::vector<uint32_t> hidden = DrawPile(p, true, threads);
      ASSERT_EQ(whole.size(), hidden.size());
      const PixelDiff diff = ComparePixels(whole, hidden);
      EXPECT_EQ(diff.count, 0u) << LevelName(GetParam()) << " " << p.name << ", " << threads << " threads: first at "
                                << diff.first % kW << "," << diff.first / kW;
    }
    // The pile is busy: most pixels differ from their neighbour and from the ground.
    size_t distinct = 0, covered = 0;
    for (size_t i = 1; i < whole.size(); ++i) distinct += whole[i] != whole[i - 1];
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) covered += whole[size_t(y * kW + x)] != Ground(x, y);
    EXPECT_GT(distinct, whole.size() / 4) << p.name;
    EXPECT_GT(covered, whole.size() / 2) << p.name;
  }
}

// ---- Clear stretches left out -----------------------------------------------------------------
// A picture clear but for a frame inside a clear margin, a few bars across its
// middle, a dot and specks in the margin, blitted and turned in every blending
// that reads the target: the clear stretches of its rows are left out, which
// must give the very picture drawn with every texel looked at.
constexpr int kFramedW = 300, kFramedH = 200;
uint32_t Framed(int x, int y) {
  const bool inside = x >= 40 && y >= 30 && x < kFramedW - 40 && y < kFramedH - 30;
  const bool frame = inside && (x < 52 || y < 40 || x >= kFramedW - 52 || y >= kFramedH - 40);
  const bool bar = inside && (y / 20) % 3 == 1 && (x / 50) % 2 == 0;
  const bool speck = (x == 17 || x == kFramedW - 18) && y % 9 == 4;  // amid the margin's clear tiles
  if (frame || bar || speck) return Pma(uint32_t(120 + (x * 7 + y * 3) % 136), uint32_t(x % 256), uint32_t(y % 256), 90);
  return x == 150 && y == 101 ? Pma(255, 255, 255, 255) : 0u;
}

std::vector<uint32_t> DrawFramed(bool skipClear, int threads) {
  kit::gfx::gSkipClear = skipClear;
  KitSetRenderThreads(threads);
  const int framed = MakeImage(kFramedW, kFramedH, Framed);
  const int ground = MakeImage(kW, kH, Ground);
  const int target = MakeScreen(kW, kH, TRUE);
  SetDrawScreen(target);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawGraph(0, 0, ground, TRUE);
  const int modes[] = {DX_BLENDMODE_PMA_ALPHA, DX_BLENDMODE_PMA_ADD, DX_BLENDMODE_PMA_SUB};
  const int drawMode = GetDrawMode();
  SetDrawMode(DX_DRAWMODE_BILINEAR);
  for (int i = 0; i < 12; ++i) {
    SetDrawBlendMode(modes[i % 3], i % 4 == 3 ? 170 : 255);
    const float x = float((i * 71) % 200) - 40.0f, y = float((i * 37) % 120) - 30.0f;
    if (i % 2 == 0)
      DrawGraph(int(x), int(y), framed, TRUE);
    else
      DrawRotaGraphF(x + 150.3f, y + 100.6f, 0.8 + (i % 5) * 0.15, i * 0.29, framed, TRUE, i % 3 == 1);
  }
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  SetDrawMode(drawMode);
  std::vector<uint32_t> px = Pixels(target);
  SetDrawScreen(DX_SCREEN_BACK);
  DeleteGraph(target);
  DeleteGraph(ground);
  DeleteGraph(framed);
  kit::gfx::gSkipClear = true;
  return px;
}

// Opaque black added or taken away at full alpha only makes pixels opaque, so over
// a frame that began with an opaque clear it changes nothing and is left out; a
// copy of partly covered pixels in between makes it count again. Either way every
// pixel is what the formula gives: the colour kept, the alpha raised to 255.
TEST_P(HiddenPixels, OpaqueBlackChangesOnlyWhatIsLessThanOpaque) {
  constexpr int kSide = 90;
  const int ground = MakeImage(kSide, kSide, Ground);
  const int faded = MakeImage(40, 30, [](int x, int y) { return Pma(uint32_t(20 + x * 5 + y), 200, uint32_t(x * 6), 90); });
  for (bool copyBetween : {false, true})
    for (bool hide : {true, false})
      for (int mode : {DX_BLENDMODE_PMA_SUB, DX_BLENDMODE_PMA_ADD}) {
        kit::gfx::gHideCovered = hide;
        const int target = MakeScreen(kSide, kSide, TRUE);
        auto drawFrame = [&](bool black) {
          SetDrawScreen(target);
          SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
          DrawBox(0, 0, kSide, kSide, GetColor(10, 20, 30), TRUE);  // the frame's opaque clear
          SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
          DrawRotaGraphF(45.5f, 44.25f, 0.8, 0.3, ground, TRUE);
          if (copyBetween) {
            SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
            DrawGraph(7, 11, faded, TRUE);
          }
          if (black) {
            SetDrawBlendMode(mode, 255);
            DrawBox(0, 0, kSide, kSide, GetColor(0, 0, 0), TRUE);
          }
          SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
          std::vector<uint32_t> px = Pixels(target);
          SetDrawScreen(DX_SCREEN_BACK);
          return px;
        };
        const std::vector<uint32_t> before = drawFrame(false), after = drawFrame(true);
        int raised = 0;
        for (size_t i = 0; i < before.size(); ++i) {
          ASSERT_EQ(after[i], before[i] | 0xFF000000u) << "pixel " << i << (copyBetween ? " with a copy between" : "")
                                                       << (hide ? " hiding" : "");
          raised += after[i] != before[i];
        }
        EXPECT_EQ(raised > 0, copyBetween);
        DeleteGraph(target);
      }
  DeleteGraph(faded);
  DeleteGraph(ground);
}

TEST_P(HiddenPixels, ClearStretchesLeftOutChangeNoPixel) {
  const std::vector<uint32_t> whole = DrawFramed(false, 1);
  for (int threads : {1, 3}) {
    const std::vector<uint32_t> skipped = DrawFramed(true, threads);
    ASSERT_EQ(whole.size(), skipped.size());
    const PixelDiff diff = ComparePixels(whole, skipped);
    EXPECT_EQ(diff.count, 0u) << LevelName(GetParam()) << ", " << threads << " threads: first at " << diff.first % kW
                              << "," << diff.first / kW;
  }
  size_t changed = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) changed += whole[size_t(y * kW + x)] != Ground(x, y);
  EXPECT_GT(changed, whole.size() / 4);
}

INSTANTIATE_TEST_SUITE_P(Simd, HiddenPixels, ::testing::Values(KIT_SIMD_SSE2, KIT_SIMD_AVX2, KIT_SIMD_AVX512),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(LevelName(i.param)); });

}  // namespace
