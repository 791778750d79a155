// The renderer's row loops on each instruction set the processor offers (SSE2
// always, AVX2 and AVX-512 where present), against formulas written out plainly:
// blending in exact integers, bilinear sampling of turned, stretched and shifted
// pictures, pictures one texel across on their clamped edges in every mode; and
// AVX2 and AVX-512 drawing a busy picture exactly as SSE2 does. Widths and
// pictures are chosen so that the sixteen-, eight- and four-pixel bodies, their
// tails, the picture's clamped edges and its clear stretches all get drawn.
// Sprites skip the clear margins of their pictures without changing a pixel.
#include <cmath>

#include "graph_test_util.h"
#include "kit/graph_internal.h"

using namespace graphtest;

namespace {

const char* LevelName(int level) {
  return level == KIT_SIMD_AVX512 ? "avx512" : level == KIT_SIMD_AVX2 ? "avx2" : "sse2";
}

class RowLoops : public GraphTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    before_ = KitGetRenderSimd();
    if (KitSetRenderSimd(GetParam()) != 0) GTEST_SKIP() << "the processor has no " << LevelName(GetParam());
    ASSERT_EQ(KitGetRenderSimd(), GetParam());
  }
  void TearDown() override {
    KitSetRenderSimd(before_);
    GraphTest::TearDown();
  }
  int before_ = KIT_SIMD_SSE2;
};

// The row kernels of a level: AVX2 and AVX-512 fetch a turned row's texels in
// one of two ways, whichever runs faster here, so both sets are given.
std::vector<const kit::gfx::RowKernels*> SetsOfLevel(int level) {
  using kit::gfx::TexelFetch;
  if (level == KIT_SIMD_AVX2)
    return {kit::gfx::Avx2Kernels(TexelFetch::Gather), kit::gfx::Avx2Kernels(TexelFetch::Load)};
  if (level == KIT_SIMD_AVX512)
    return {kit::gfx::Avx512Kernels(TexelFetch::Gather), kit::gfx::Avx512Kernels(TexelFetch::Load)};
  return {&kit::gfx::ActiveKernels()};
}

// ---- Blending in exact integers -----------------------------------------------------------
uint32_t Mul255(uint32_t a, uint32_t b) {  // a * b / 255, rounded to nearest
  return uint32_t(std::lround(double(a) * double(b) / 255.0));
}

struct Mode {
  const char* name;
  int mode, param;
  int r, g, b;  // SetDrawBright
};

const Mode kModes[] = {
    {"copy", DX_BLENDMODE_NOBLEND, 255, 255, 255, 255},   {"copy_bright", DX_BLENDMODE_NOBLEND, 255, 90, 200, 255},
    {"over", DX_BLENDMODE_PMA_ALPHA, 255, 255, 255, 255}, {"over_170", DX_BLENDMODE_PMA_ALPHA, 170, 255, 255, 255},
    {"add", DX_BLENDMODE_PMA_ADD, 255, 255, 255, 255},    {"add_99_bright", DX_BLENDMODE_PMA_ADD, 99, 10, 250, 128},
    {"sub", DX_BLENDMODE_PMA_SUB, 255, 255, 255, 255},    {"sub_77", DX_BLENDMODE_PMA_SUB, 77, 200, 255, 30},
};

// s' = s * factor / 255 per channel, then the mode (channels in memory order B, G, R, A).
uint32_t Blended(uint32_t d, uint32_t s, const Mode& m) {
  const uint32_t global = m.mode == DX_BLENDMODE_NOBLEND ? 255 : uint32_t(m.param);
  const uint32_t factor[4] = {Mul255(uint32_t(m.b), global), Mul255(uint32_t(m.g), global),
                              Mul255(uint32_t(m.r), global), global};
  uint32_t sc[4], dc[4], out = 0;
  for (int i = 0; i < 4; ++i) {
    sc[i] = Mul255(s >> (8 * i) & 255, factor[i]);
    dc[i] = d >> (8 * i) & 255;
  }
  for (int i = 0; i < 4; ++i) {
    const uint32_t over = std::min(255u, sc[i] + Mul255(dc[i], 255 - sc[3]));
    uint32_t v = over;
    if (m.mode == DX_BLENDMODE_NOBLEND) v = sc[i];
    else if (i < 3 && m.mode == DX_BLENDMODE_PMA_ADD) v = std::min(255u, dc[i] + sc[i]);
    else if (i < 3 && m.mode == DX_BLENDMODE_PMA_SUB) v = dc[i] > sc[i] ? dc[i] - sc[i] : 0;
    out |= v << (8 * i);
  }
  return out;
}

// Runs of clear, opaque and partly covered pixels, so that whole groups of
// four and eight take the skipping and copying shortcuts and others do not.
uint32_t Source(int x, int y) {
  const int run = (x + 3 * y) / 5 % 4;
  if (run == 0) return 0;
  if (run == 1) return Argb(255, uint32_t(x * 13 % 256), uint32_t(y * 29 % 256), 77);
  return Pma(uint32_t(1 + (x * 37 + y * 11) % 254), uint32_t(x * 7 % 256), 200, uint32_t(y * 17 % 256));
}

uint32_t Dest(int x, int y) { return Pma(uint32_t((x * 53 + y * 19) % 256), 250, uint32_t(x * 9 % 256), 30); }

TEST_P(RowLoops, BlitsSpritesAndFillsBlendByTheIntegerFormula) {
  const int h = 3;
  for (const Mode& m : kModes) {
    for (int w : {1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 35}) {
      // Blit: one to one. Sprite: the picture stored mirrored and drawn mirrored, through
      // the bilinear sampler with weights of zero. Fill: one colour, then opaque black,
      // which added or taken away at full alpha only makes the target opaque.
      for (int path = 0; path < 4; ++path) {
        int target = MakeScreen(w, h, TRUE);
        int dst = MakeImage(w, h, Dest);
        int src = MakeImage(w, h, [&](int x, int y) { return Source(path == 1 ? w - 1 - x : x, y); });
        SetDrawScreen(target);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
        DrawGraph(0, 0, dst, TRUE);
        SetDrawBlendMode(m.mode, m.param);
        SetDrawBright(m.r, m.g, m.b);
        SetDrawMode(DX_DRAWMODE_BILINEAR);
        const uint32_t fill = 0xFF3C8CDCu;
        if (path == 0) DrawGraph(0, 0, src, TRUE);
        if (path == 1) DrawTurnGraph(0, 0, src, TRUE);
        if (path == 2) DrawBox(0, 0, w, h, GetColor(60, 140, 220), TRUE);
        if (path == 3) DrawBox(0, 0, w, h, GetColor(0, 0, 0), TRUE);
        SetDrawBright(255, 255, 255);
        SetDrawScreen(DX_SCREEN_BACK);
        const std::vector<uint32_t> got = Pixels(target);
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const uint32_t source = path == 2 ? fill : path == 3 ? 0xFF000000u : Source(x, y);
            const uint32_t want = Blended(Dest(x, y), source, m);
            ASSERT_EQ(got[size_t(y * w + x)], want)
                << LevelName(GetParam()) << " " << m.name << " path " << path << " width " << w << " at " << x << ","
                << y << std::hex << " source " << Source(x, y) << " dest " << Dest(x, y);
          }
        DeleteGraph(target);
        DeleteGraph(dst);
        DeleteGraph(src);
      }
    }
  }
}

// ---- Bilinear sampling ------------------------------------------------------------------------
// Columns first, then rows, 8-bit weights, truncating, edges clamped; u, v from texel centres.
uint32_t ReferenceBilinear(const std::function<uint32_t(int, int)>& tex, int w, int h, double u, double v) {
  const int64_t fu = std::llround(u * 65536), fv = std::llround(v * 65536);
  const int ix = int(fu >> 16), iy = int(fv >> 16), wx = int(fu >> 8) & 255, wy = int(fv >> 8) & 255;
  const int x0 = std::clamp(ix, 0, w - 1), x1 = std::clamp(ix + 1, 0, w - 1);
  const int y0 = std::clamp(iy, 0, h - 1), y1 = std::clamp(iy + 1, 0, h - 1);
  uint32_t out = 0;
  for (int c = 0; c < 32; c += 8) {
    const uint32_t l = ((tex(x0, y0) >> c & 255) * uint32_t(256 - wy) + (tex(x0, y1) >> c & 255) * uint32_t(wy)) >> 8;
    const uint32_t r = ((tex(x1, y0) >> c & 255) * uint32_t(256 - wy) + (tex(x1, y1) >> c & 255) * uint32_t(wy)) >> 8;
    out |= ((l * uint32_t(256 - wx) + r * uint32_t(wx)) >> 8) << c;
  }
  return out;
}

// A ring of colour on a clear ground with a clear slot through it, and colour up to
// two of the picture's edges: clear groups, partly clear groups and clamped edges.
uint32_t Texture(int x, int y) {
  const int dx = x - 18, dy = y - 12;
  const int d2 = dx * dx + dy * dy;
  if (x == 25 || (d2 < 30 && x < 33 && y < 20)) return 0;
  if (d2 > 150 && x > 4 && y > 3) return 0;
  return Pma(uint32_t(60 + (x * 17 + y * 5) % 196), uint32_t(x * 7 % 256), uint32_t(255 - y * 9), uint32_t(x * y % 256));
}
constexpr int kTexW = 37, kTexH = 26;

class SampledCanvas : public RowLoops {
 protected:
  static constexpr int kW = 120, kH = 110;
  int Canvas() {
    int target = MakeScreen(kW, kH, TRUE);
    SetDrawScreen(target);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    return target;
  }
};

// Parallelograms whose maps between the canvas and the picture are exact in
// binary fractions, so the plain formula sees the very coordinates the renderer steps through.
struct Map {
  const char* name;
  double px, py;          // where the picture's top-left corner lands
  double ax, ay, bx, by;  // canvas steps of one texel along the picture's x and y
};

// Draws a w x h picture into the current target as the map places it.
void DrawByMap(const Map& m, int w, int h, int img) {
  auto corner = [&](double u, double v, float& x, float& y) {
    x = float(m.px + u * m.ax + v * m.bx);
    y = float(m.py + u * m.ay + v * m.by);
  };
  float x[4], y[4];
  corner(0, 0, x[0], y[0]);
  corner(w, 0, x[1], y[1]);
  corner(w, h, x[2], y[2]);
  corner(0, h, x[3], y[3]);
  DrawModiGraphF(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], img, TRUE);
}

// The picture's coordinates (u, v) of target pixel (tx, ty)'s centre under the map.
void MapBack(const Map& m, int tx, int ty, double& u, double& v) {
  const double det = m.ax * m.by - m.bx * m.ay;
  const double X = tx + 0.5 - m.px, Y = ty + 0.5 - m.py;
  u = (X * m.by - Y * m.bx) / det;
  v = (Y * m.ax - X * m.ay) / det;
}

const Map kMaps[] = {
    {"turned an eighth and grown", 40.25, 2.5, 1.0, 1.0, -1.0, 1.0},
    {"turned, mirrored and grown", 60.5, 60.75, -1.0, -1.0, -1.0, 1.0},
    {"skewed and shrunk", 10.5, 20.25, 0.75, 0.25, 0.25, 0.75},
    {"sheared along rows", 3.25, 70.5, 1.0, 0.0, 0.5, 1.0},
    {"stretched twice across", 20.5, 80.25, 2.0, 0.0, 0.0, 1.0},
    {"shrunk to a half", 90.0, 3.0, 0.5, 0.0, 0.0, 0.5},
};

TEST_P(SampledCanvas, TurnedSkewedAndStretchedPicturesSampleByTheFormula) {
  const int img = MakeImage(kTexW, kTexH, Texture);
  for (const Map& m : kMaps) {
    const int target = Canvas();
    DrawByMap(m, kTexW, kTexH, img);
    SetDrawScreen(DX_SCREEN_BACK);
    const std::vector<uint32_t> px = Pixels(target);
    int checked = 0, coloured = 0;
    for (int ty = 0; ty < kH; ++ty)
      for (int tx = 0; tx < kW; ++tx) {
        double u, v;
        MapBack(m, tx, ty, u, v);
        if (!(u > 0 && v > 0 && u < kTexW && v < kTexH)) continue;  // outside, or on the outline itself
        ++checked;
        const uint32_t want = ReferenceBilinear(Texture, kTexW, kTexH, u - 0.5, v - 0.5);
        coloured += want != 0;
        ASSERT_EQ(px[size_t(ty * kW + tx)], want) << LevelName(GetParam()) << " " << m.name << " at " << tx << "," << ty
                                                  << " (u " << u << ", v " << v << ")";
      }
    EXPECT_GT(checked, 200) << m.name;
    EXPECT_GT(coloured, checked / 4) << m.name;
    DeleteGraph(target);
  }
}

TEST_P(SampledCanvas, PicturesMovedByAFractionSampleByTheFormula) {
  const int img = MakeImage(kTexW, kTexH, Texture);
  // Partly off the canvas on the left and the top, and wholly on it; fractions in both directions.
  const double places[][2] = {{3.25, 4.5}, {-5.75, -3.25}, {50.5, 40.0}, {70.0, 70.875}, {kW - 20.5, 9.125}};
  for (const auto& at : places) {
    const int target = Canvas();
    DrawGraphF(float(at[0]), float(at[1]), img, TRUE);
    SetDrawScreen(DX_SCREEN_BACK);
    const std::vector<uint32_t> px = Pixels(target);
    int checked = 0;
    for (int ty = 0; ty < kH; ++ty)
      for (int tx = 0; tx < kW; ++tx) {
        const double u = tx + 0.5 - at[0], v = ty + 0.5 - at[1];
        if (!(u > 0 && v > 0 && u < kTexW && v < kTexH)) continue;
        ++checked;
        ASSERT_EQ(px[size_t(ty * kW + tx)], ReferenceBilinear(Texture, kTexW, kTexH, u - 0.5, v - 0.5))
            << LevelName(GetParam()) << " picture at " << at[0] << "," << at[1] << ": pixel " << tx << "," << ty;
      }
    EXPECT_GT(checked, 150);
    DeleteGraph(target);
  }
}

// ---- Clear margins ------------------------------------------------------------------------------
// Sprites visit only the part of a picture that is not clear (and a little round it):
// every pixel must still get what the formula gives, in every mode that lets a clear
// texel leave the target alone, and Copy must still write the clear texels.
constexpr int kMarginW = 64, kMarginH = 48;
uint32_t Framed(int x, int y) {  // colour in [16, 48) x [8, 40) only, on the lines of the tile grid
  if (x < 16 || x >= 48 || y < 8 || y >= 40) return 0;
  return Pma(uint32_t(90 + (x * 11 + y * 3) % 166), uint32_t(x * 5), uint32_t(y * 7), 120);
}

uint32_t ReferenceNearest(const std::function<uint32_t(int, int)>& tex, int w, int h, double u, double v) {
  const int64_t fu = std::llround(u * 65536), fv = std::llround(v * 65536);
  return tex(std::clamp(int((fu + 32768) >> 16), 0, w - 1), std::clamp(int((fv + 32768) >> 16), 0, h - 1));
}

// DrawRotaGraph3F cases at quarter turns, whose maps are exact in binary fractions.
struct Rota {
  const char* name;
  double x, y, cx, cy, sx, sy;
  int quarter;  // turns of a quarter, clockwise on the screen
  bool revX, revY;
};

const Rota kRotas[] = {
    {"moved by a fraction", 20.25, 30.5, 0, 0, 1, 1, 0, false, false},
    {"stretched and mirrored", 2.5, 10.75, 0, 0, 2, 0.5, 0, true, false},
    {"shrunk", 80.5, 60.25, 3, 1, 0.5, 0.25, 0, false, true},
    {"turned a quarter and grown", 60.25, 20.5, 32, 24, 2, 1, 1, false, false},
    {"turned half round, mirrored", 70.5, 75.75, 32, 24, 1, 0.5, 2, true, true},
    {"turned three quarters", 40.75, 60.5, 10, 30, 0.5, 1, 3, true, false},
};

TEST_P(SampledCanvas, SpritesSkipClearMarginsWithoutChangingAPixel) {
  const int img = MakeImage(kMarginW, kMarginH, Framed);
  const Mode modes[] = {kModes[3], kModes[5], kModes[7], kModes[0]};  // over, add, sub, copy
  const double kPi = 3.14159265358979323846;
  for (const Mode& mode : modes) {
    for (bool bilinear : {true, false}) {
      for (const Rota& r : kRotas) {
        const int target = Canvas();
        const int dest = MakeImage(kW, kH, Dest);
        DrawGraph(0, 0, dest, TRUE);
        SetDrawBlendMode(mode.mode, mode.param);
        SetDrawBright(mode.r, mode.g, mode.b);
        SetDrawMode(bilinear ? DX_DRAWMODE_BILINEAR : DX_DRAWMODE_NEAREST);
        DrawRotaGraph3F(float(r.x), float(r.y), float(r.cx), float(r.cy), r.sx, r.sy, r.quarter * kPi / 2, img, TRUE,
                        r.revX, r.revY);
        SetDrawBright(255, 255, 255);
        SetDrawScreen(DX_SCREEN_BACK);
        const std::vector<uint32_t> px = Pixels(target);
        const int co[4] = {1, 0, -1, 0}, si[4] = {0, 1, 0, -1};
        const double c = co[r.quarter], sn = si[r.quarter];
        int coloured = 0;
        for (int ty = 0; ty < kH; ++ty)
          for (int tx = 0; tx < kW; ++tx) {
            // Back through the turn, the scale and the mirror to the picture.
            const double X = tx + 0.5 - r.x, Y = ty + 0.5 - r.y;
            const double q = (c * X + sn * Y) / r.sx, w = (-sn * X + c * Y) / r.sy;
            const double u = r.revX ? kMarginW - (q + r.cx) : q + r.cx;
            const double v = r.revY ? kMarginH - (w + r.cy) : w + r.cy;
            uint32_t want = Dest(tx, ty);
            if (u > 0 && v > 0 && u < kMarginW && v < kMarginH) {
              const uint32_t sample = bilinear ? ReferenceBilinear(Framed, kMarginW, kMarginH, u - 0.5, v - 0.5)
                                               : ReferenceNearest(Framed, kMarginW, kMarginH, u - 0.5, v - 0.5);
              coloured += sample != 0;
              want = Blended(Dest(tx, ty), sample, mode);
            } else if (u >= 0 && v >= 0 && u <= kMarginW && v <= kMarginH) {
              continue;  // on the outline itself
            }
            ASSERT_EQ(px[size_t(ty * kW + tx)], want)
                << LevelName(GetParam()) << " " << mode.name << (bilinear ? " bilinear " : " nearest ") << r.name
                << " at " << tx << "," << ty << " (u " << u << ", v " << v << ")";
          }
        EXPECT_GT(coloured, 100) << r.name;
        DeleteGraph(target);
        DeleteGraph(dest);
      }
    }
  }
}

// A picture drawn from, then drawn into or changed by a filter, is searched for its
// colour anew: what it holds now is drawn, not what it held when it was first drawn.
TEST_P(SampledCanvas, SpritesSeeWhatTheirPictureHoldsNow) {
  const int canvas = MakeScreen(40, 40, TRUE);
  const int picture = MakeScreen(32, 32, TRUE);
  // Turned half round about its top-left corner, which lands at (36, 36): texel (u, v)
  // lands at about (36 - u, 36 - v).
  auto drawPictureOnCanvas = [&] {
    SetDrawScreen(canvas);
    ClearDrawScreen();
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawRotaGraph2F(36.0f, 36.0f, 0.0f, 0.0f, 1.0, 3.14159265358979323846, picture, TRUE);
    SetDrawScreen(DX_SCREEN_BACK);
    return Pixels(canvas);
  };
  auto at = [](const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y * 40 + x)]; };
  const uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu;
  // Colour in the top-left corner only.
  SetDrawScreen(picture);
  DrawBox(0, 0, 6, 6, GetColor(255, 0, 0), TRUE);
  std::vector<uint32_t> px = drawPictureOnCanvas();
  EXPECT_EQ(at(px, 33, 33), red);
  EXPECT_EQ(at(px, 8, 8), 0u);
  // Now the bottom-right corner as well.
  SetDrawScreen(picture);
  DrawBox(24, 24, 32, 32, GetColor(0, 0, 255), TRUE);
  px = drawPictureOnCanvas();
  EXPECT_EQ(at(px, 33, 33), red);
  EXPECT_EQ(at(px, 8, 8), blue);
  EXPECT_EQ(at(px, 20, 20), 0u);
  // A filter fills the whole picture with opaque blue.
  const int fill = MakeImage(32, 32, [&](int, int) { return blue; });
  ASSERT_EQ(GraphBlend(picture, fill, 255, DX_GRAPH_BLEND_RGBA_SELECT_MIX, DX_RGBA_SELECT_BLEND_R,
                       DX_RGBA_SELECT_BLEND_G, DX_RGBA_SELECT_BLEND_B, DX_RGBA_SELECT_BLEND_A),
            0);
  px = drawPictureOnCanvas();
  EXPECT_EQ(at(px, 20, 20), blue);
  EXPECT_EQ(at(px, 33, 33), blue);
}

// Pictures one texel wide or high, or tiny, drawn large: nearly every pixel
// reaches past an edge and takes the clamped formula, in every mode.
uint32_t Tiny(int x, int y) {
  return Pma(uint32_t(70 + (x * 53 + y * 31) % 186), uint32_t(40 + x * 60 % 216), uint32_t(230 - y * 50 % 200),
             uint32_t((x + y) * 90 % 256));
}

// Draws picture tex (w x h) by each map over a busy target in every mode and checks
// every pixel against the formula: the clamped bilinear sample, blended. Each map
// must put more than minChecked pixels inside the picture's outline.
void ExpectEveryModeDrawsByTheFormula(const char* level, uint32_t (*tex)(int, int), int w, int h, const Map* maps,
                                      size_t mapCount, int side, int minChecked) {
  const int img = MakeImage(w, h, tex);
  for (const Map* m = maps; m != maps + mapCount; ++m) {
    for (const Mode& mode : kModes) {
      const int target = MakeScreen(side, side, TRUE);
      const int dest = MakeImage(side, side, Dest);
      SetDrawScreen(target);
      SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
      SetDrawMode(DX_DRAWMODE_BILINEAR);
      DrawGraph(0, 0, dest, TRUE);
      SetDrawBlendMode(mode.mode, mode.param);
      SetDrawBright(mode.r, mode.g, mode.b);
      DrawByMap(*m, w, h, img);
      SetDrawBright(255, 255, 255);
      SetDrawScreen(DX_SCREEN_BACK);
      const std::vector<uint32_t> px = Pixels(target);
      int checked = 0;
      for (int ty = 0; ty < side; ++ty)
        for (int tx = 0; tx < side; ++tx) {
          double u, v;
          MapBack(*m, tx, ty, u, v);
          uint32_t want = Dest(tx, ty);
          if (u > 0 && v > 0 && u < w && v < h) {
            ++checked;
            want = Blended(want, ReferenceBilinear(tex, w, h, u - 0.5, v - 0.5), mode);
          } else if (u >= 0 && v >= 0 && u <= w && v <= h) {
            continue;  // on the outline itself
          }
          ASSERT_EQ(px[size_t(ty * side + tx)], want)
              << level << " " << w << "x" << h << " " << m->name << " " << mode.name << " at " << tx << "," << ty
              << " (u " << u << ", v " << v << ")";
        }
      EXPECT_GT(checked, minChecked) << w << "x" << h << " " << m->name;
      DeleteGraph(target);
      DeleteGraph(dest);
    }
  }
  DeleteGraph(img);
}

TEST_P(SampledCanvas, PicturesOneTexelAcrossTakeTheClampedFormulaInEveryMode) {
  const int sizes[][2] = {{1, 1}, {1, 7}, {7, 1}, {3, 2}, {13, 1}};
  // Steps whose maps are exact in binary fractions (determinants 16 and 32).
  const Map maps[] = {
      {"turned an eighth and grown", 30.25, 2.5, 4.0, 4.0, -4.0, 4.0},
      {"stretched eight times across", 2.5, 20.25, 8.0, 0.0, 0.0, 4.0},
      {"sheared", 3.75, 3.5, 4.0, 0.0, 4.0, 4.0},
      {"turned and mirrored", 60.5, 20.75, -4.0, -4.0, -4.0, 4.0},
  };
  for (const auto& size : sizes)
    ExpectEveryModeDrawsByTheFormula(LevelName(GetParam()), Tiny, size[0], size[1], maps, std::size(maps), 64,
                                     4 * size[0] * size[1]);
}

// A picture whose every row is one colour (a sky's gradient) is sampled from its
// rows' colours alone: every row's colour differs from the next one's in every
// channel, some rows are clear or partly covered, and the pictures are drawn
// turned, mirrored, shrunk and stretched, over their clamped edges, in every mode.
uint32_t Bands(int, int y) {
  if (y % 9 == 4) return 0;
  if (y % 2) return Argb(255, uint32_t(y * 37 % 256), uint32_t(255 - y * 11 % 256), uint32_t(y * 71 % 256));
  return Pma(uint32_t(90 + y * 23 % 166), uint32_t(y * 53 % 256), uint32_t(y * 5 % 256), uint32_t(200 - y * 3 % 200));
}

TEST_P(SampledCanvas, PicturesOfRowsOfOneColourSampleByTheFormulaInEveryMode) {
  const Map maps[] = {
      {"turned an eighth", 40.25, 2.5, 1.0, 1.0, -1.0, 1.0},
      {"turned back, mirrored and grown", 100.5, 60.75, -2.0, -2.0, -2.0, 2.0},
      {"shrunk to a half", 10.0, 6.0, 0.5, 0.0, 0.0, 0.5},
      {"sheared along rows", 3.25, 40.5, 1.0, 0.0, 0.5, 1.0},
      {"stretched four times down", 20.5, 2.25, 1.0, 0.0, 0.0, 4.0},
  };
  ExpectEveryModeDrawsByTheFormula(LevelName(GetParam()), Bands, 41, 23, maps, std::size(maps), 120, 41 * 23 / 5);
}

// Only a picture whose every row is one colour, at least 16 texels wide, keeps
// its rows' colours; rows read with a stride past their width count no further.
TEST(PixelSurvey, OnlyPicturesOfRowsOfOneColourKeepTheirRowsColours) {
  struct Case {
    const char* name;
    int w, h, oddX, oddY;  // one texel at (oddX, oddY) differs from its row, when oddX >= 0
    bool banded;
  };
  const Case cases[] = {
      {"rows of one colour", 20, 5, -1, 0, true},
      {"sixteen across", 16, 3, -1, 0, true},
      {"too narrow to bother", 15, 3, -1, 0, false},
      {"one texel off in the last row", 20, 5, 19, 4, false},
      {"one texel off in the first row", 40, 9, 7, 0, false},
  };
  for (const Case& c : cases) {
    const size_t stride = size_t(c.w) + 3;  // the three texels past each row differ from it
    std::vector<uint32_t> px(stride * size_t(c.h), 0x12345678u);
    for (int y = 0; y < c.h; ++y) std::fill_n(px.begin() + std::ptrdiff_t(stride) * y, c.w, Bands(0, y) | 1u);
    if (c.oddX >= 0) px[size_t(c.oddY) * stride + size_t(c.oddX)] ^= 0x100u;
    kit::gfx::PixelSurvey survey;
    kit::gfx::SurveyPixels(px.data(), c.w, c.h, stride, survey);
    ASSERT_EQ(survey.rowColours.size(), c.banded ? size_t(c.h) : 0u) << c.name;
    for (int y = 0; y < int(survey.rowColours.size()); ++y) EXPECT_EQ(survey.rowColours[size_t(y)], Bands(0, y) | 1u) << c.name;
  }
}

// The row loop for such pictures on its own gives what the whole picture's
// sampler gives, over rows starting inside, before and past the picture, with
// steps whose weights meet every value, and coordinates past 32 bits.
TEST_P(RowLoops, RowsOfOneColourSampleAsTheWholePicture) {
  using namespace kit::gfx;
  constexpr int kW = 40, kH = 61, kN = 263;
  std::vector<uint32_t> colours(kH), tex(size_t(kW) * kH);
  for (int y = 0; y < kH; ++y) {
    colours[size_t(y)] = y % 2 ? 0xFF00FF00u : 0x00FF00FFu;  // every channel 0 beside 255, row after row
    if (y % 7 == 3) colours[size_t(y)] = Bands(0, y);
    std::fill_n(tex.begin() + y * kW, kW, colours[size_t(y)]);
  }
  const SourceRows src{tex.data(), size_t(kW), kW - 1, kH - 1, 0};
  struct Row {
    const char* name;
    int64_t fv, dv;
  };
  const Row rows[] = {
      {"inside, growing down", 2 << 16, 37 * 256 + 3},
      {"inside, climbing", (55 << 16) + 99, -(45 * 256 + 7)},
      {"from before the top", -(5 << 16) - 32768, 29 * 256 + 1},
      {"out past the bottom", int64_t(kH - 20) << 16, 21 * 256 + 5},
      {"down a row a pixel", -32768, 65536 + 37 * 256 + 17},
      {"far off, past 32 bits", -(int64_t(1) << 33), (int64_t(1) << 25) + 41 * 256 + 1},
  };
  const std::vector<const RowKernels*> sets = SetsOfLevel(GetParam());
  for (const RowKernels* set : sets)
    for (const Row& r : rows)
      for (int n : {kN, 1, 15, 17}) {
        std::vector<uint32_t> got(size_t(n), 0xDEADBEEFu);
        set->sampleBands(colours.data(), kH - 1, r.fv, r.dv, n, got.data());
        for (int i = 0; i < n; ++i)
          ASSERT_EQ(got[size_t(i)], SampleClamped(src, 12345 + i * 70001, r.fv + i * r.dv))
              << set->name << " " << r.name << " n " << n << " pixel " << i;
      }
}

TEST_F(GraphTest, AClearPictureChangesNothingButCopyStillWritesIt) {
  const int clear = MakeImage(20, 20, [](int, int) { return 0u; });
  const int canvas = MakeScreen(30, 30, TRUE);
  const int dest = MakeImage(30, 30, Dest);
  SetDrawScreen(canvas);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawGraph(0, 0, dest, TRUE);
  for (int mode : {DX_BLENDMODE_PMA_ALPHA, DX_BLENDMODE_PMA_ADD, DX_BLENDMODE_PMA_SUB}) {
    SetDrawBlendMode(mode, 255);
    DrawRotaGraphF(15.3f, 15.6f, 1.2, 0.7, clear, TRUE);
  }
  std::vector<uint32_t> px = Pixels(canvas);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(px[size_t(y * 30 + x)], Dest(x, y)) << x << "," << y;
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawRotaGraphF(15.3f, 15.6f, 1.0, 0.7, clear, TRUE);
  px = Pixels(canvas);
  EXPECT_EQ(px[size_t(15 * 30 + 15)], 0u);
  SetDrawScreen(DX_SCREEN_BACK);
}

// The turned row loop on its own, over neighbouring texels as far apart as they
// get (every channel 0 beside 255 and the other way round, across and down), with
// steps whose weights run through all 256 values along a row: the largest
// differences meet every weight, where the loop's sums are closest to overflowing.
// Rows start inside the picture, half a texel before it, past its far corner
// and so far off that their coordinates outgrow 32 bits.
TEST_P(RowLoops, TurnedRowsWeighTheWidestTexelStepsByTheFormula) {
  using namespace kit::gfx;
  constexpr int kW = 330, kH = 61, kN = 263;  // 263: 32 steps of eight and a ragged seven
  std::vector<uint32_t> tex(size_t(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) tex[size_t(y) * kW + size_t(x)] = (x + y) % 2 ? 0xFF00FF00u : 0x00FF00FFu;
  const SourceRows src{tex.data(), size_t(kW), kW - 1, kH - 1, 0};
  struct Row {
    const char* name;
    int64_t fu, fv, du, dv;
  };
  // (du >> 8) & 255 and (dv >> 8) & 255 odd: a row of 256 steps meets every weight.
  const Row rows[] = {
      {"inside, growing down", 3 << 16, 2 << 16, 65536 + 37 * 256 + 17, 37 * 256 + 3},
      {"inside, climbing", (1 << 16) + 200, (55 << 16) + 99, 65536 - 59 * 256 - 5, -(45 * 256 + 7)},
      {"from before the corner", -32768, -32768, 65536 + 11 * 256 + 1, 29 * 256 + 1},
      {"out past the far corner", int64_t(kW - 40) << 16, int64_t(kH - 20) << 16, 53 * 256 + 9, 21 * 256 + 5},
      // Coordinates past 32 bits: a picture shrunk to a speck, far to the left.
      {"far off, past 32 bits", -(int64_t(1) << 33), int64_t(7) << 16, (int64_t(1) << 25) + 37 * 256 + 17,
       41 * 256 + 1},
  };
  struct Blending {
    const char* name;
    Blend blend;
  };
  const Blending blendings[] = {{"copy", Blend::Copy}, {"over", Blend::Over}};
  const std::vector<const RowKernels*> sets = SetsOfLevel(GetParam());
  // Short rows end inside a step: the pixels past the row's end keep what they were.
  constexpr int kPast = 16;
  for (const RowKernels* set : sets)
  for (const Row& r : rows)
    for (const Blending& b : blendings)
      for (int n : {kN, 1, 5, 13}) {
        const RowKernels& k = *set;
        Paint paint;
        paint.blend = b.blend;
        std::vector<uint32_t> got(size_t(n) + kPast);
        for (int i = 0; i < n + kPast; ++i) got[size_t(i)] = Dest(i, 1);
        k.drawTurned(src, r.fu, r.fv, r.du, r.dv, n, got.data(), paint);
        const Mode& mode = b.blend == Blend::Copy ? kModes[0] : kModes[2];
        for (int i = 0; i < n + kPast; ++i) {
          const uint32_t sample = SampleClamped(src, r.fu + i * r.du, r.fv + i * r.dv);
          ASSERT_EQ(got[size_t(i)], i < n ? Blended(Dest(i, 1), sample, mode) : Dest(i, 1))
              << k.name << " " << r.name << " " << b.name << " n " << n << " pixel " << i << std::hex << " sample "
              << sample;
        }
      }
}

INSTANTIATE_TEST_SUITE_P(Simd, RowLoops, ::testing::Values(KIT_SIMD_SSE2, KIT_SIMD_AVX2, KIT_SIMD_AVX512),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(LevelName(i.param)); });
INSTANTIATE_TEST_SUITE_P(Simd, SampledCanvas, ::testing::Values(KIT_SIMD_SSE2, KIT_SIMD_AVX2, KIT_SIMD_AVX512),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(LevelName(i.param)); });

// ---- AVX2 against SSE2 --------------------------------------------------------------------------
// Turned and scaled sprites at angles no binary fraction can write, in every mode and
// both filters, half of them over the target's edges.
std::vector<uint32_t> TurnedSprites(int level, const kit::gfx::RowKernels* set = nullptr) {
  kit::ShutdownGraph();
  EXPECT_EQ(KitSetRenderSimd(level), 0);
  if (set) kit::gfx::UseRowKernels(*set);
  const int W = 300, H = 200;
  const int target = MakeScreen(W, H, TRUE);
  const int sprite = MakeImage(53, 40, [](int x, int y) {
    const int dx = x - 26, dy = y - 20;
    const int a = std::max(0, 255 - (dx * dx + dy * dy) / 2);
    return Pma(uint32_t(a), uint32_t(x * 4), uint32_t(y * 6), 200);
  });
  SetDrawScreen(target);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawBox(0, 0, W, H, GetColor(20, 60, 90), TRUE);
  const int modes[] = {DX_BLENDMODE_PMA_ALPHA, DX_BLENDMODE_PMA_ADD, DX_BLENDMODE_PMA_SUB, DX_BLENDMODE_NOBLEND};
  for (int i = 0; i < 80; ++i) {
    SetDrawBlendMode(modes[i % 4], 90 + (i * 41) % 166);
    SetDrawMode(i % 5 ? DX_DRAWMODE_BILINEAR : DX_DRAWMODE_NEAREST);
    SetDrawBright(255 - i % 40, 255, 210 + i % 46);
    DrawRotaGraph3F(float((i * 67) % (W + 40) - 20) + 0.3f, float((i * 29) % (H + 40) - 20) + 0.7f, 26.5f, 20.0f,
                    0.4 + (i % 9) * 0.25, 0.6 + (i % 4) * 0.35, i * 0.41, sprite, TRUE, i % 2, i % 3 == 0);
  }
  std::vector<uint32_t> px = Pixels(target);
  SetDrawScreen(DX_SCREEN_BACK);
  return px;
}

// Both ways of fetching a turned row's texels on each wider level, whichever
// this processor runs faster, draw the turned sprites exactly as SSE2.
TEST_F(GraphTest, WiderLevelsDrawTurnedSpritesExactlyAsSse2) {
  using kit::gfx::RowKernels;
  using kit::gfx::TexelFetch;
  const int before = KitGetRenderSimd();
  const std::vector<uint32_t> sse2 = TurnedSprites(KIT_SIMD_SSE2);
  size_t distinct = 0;  // the sprites show enough that a wrong texel tells
  for (size_t i = 1; i < sse2.size(); ++i) distinct += sse2[i] != sse2[i - 1];
  EXPECT_GT(distinct, sse2.size() / 4);
  struct Level {
    int simd;
    const RowKernels* (*set)(TexelFetch);
  };
  const Level levels[] = {{KIT_SIMD_AVX2, [](TexelFetch f) { return kit::gfx::Avx2Kernels(f); }},
                          {KIT_SIMD_AVX512, [](TexelFetch f) { return kit::gfx::Avx512Kernels(f); }}};
  int tried = 0;
  for (const Level& level : levels) {
    if (KitSetRenderSimd(level.simd) != 0) continue;  // the processor lacks it
    ++tried;
    for (TexelFetch fetch : {TexelFetch::Gather, TexelFetch::Load}) {
      const RowKernels& set = *level.set(fetch);
      const std::vector<uint32_t> wide = TurnedSprites(level.simd, &set);
      ASSERT_EQ(sse2.size(), wide.size());
      const PixelDiff diff = ComparePixels(sse2, wide);
      EXPECT_EQ(diff.count, 0u) << set.name << ": first at " << diff.first % 300 << "," << diff.first / 300;
    }
  }
  KitSetRenderSimd(before);
  if (tried == 0) GTEST_SKIP() << "the processor has neither avx2 nor avx512";
}

// The sprite rows' rounding of coordinates is std::llround's, halves and all.
TEST(SpriteCoordinates, RoundLikeTheLibrary) {
  const double cases[] = {0.0,      -0.0,     0.49999999999999994, 0.5,     -0.5,     1.5,       -1.5,
                          2.5,      -2.5,     123456.5,            -7.25,   -7.75,    65535.999, 4503599627370495.5,
                          4.5e15,   -4.5e15,  9.0e18,              -9.0e18, 1.0e-300, 0.5000000000000001};
  for (double x : cases) EXPECT_EQ(kit::gfx::RoundHalfAway(x), std::llround(x)) << x;
}

TEST_F(GraphTest, AnUnknownInstructionSetIsRefusedAndChangesNothing) {
  const int before = KitGetRenderSimd();
  EXPECT_EQ(KitSetRenderSimd(7), -1);
  EXPECT_EQ(KitSetRenderSimd(-1), -1);
  EXPECT_EQ(KitGetRenderSimd(), before);
}

}  // namespace
