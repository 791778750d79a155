// Blend modes, global alpha and SetDrawBright against their formulas, through
// every path a draw can take (one-to-one blit, sampled sprite, fill, shape),
// over widths that exercise both the four-pixel SIMD body and its tail; and
// the banded renderer giving the same picture whatever the thread count.
#include <sched.h>

#include <algorithm>
#include <cmath>

#include "graph_test_util.h"

using namespace graphtest;

namespace {

// One draw state to check. The name also becomes part of the gtest test name, so it has to be
// unique and consist of letters, digits and underscores.
struct BlendCase {
  const char* name;
  int mode;
  int param;
  int r, g, b;  // SetDrawBright
};

// Covers parameters at 0, in between and at 255, and brightness that differs per channel so
// swapped channels show. The last three rows expect the modes without PMA in their name to follow
// the same premultiplied formula.
const BlendCase kCases[] = {
    {"noblend", DX_BLENDMODE_NOBLEND, 255, 255, 255, 255},
    {"noblend_ignores_param", DX_BLENDMODE_NOBLEND, 90, 255, 255, 255},
    {"noblend_bright", DX_BLENDMODE_NOBLEND, 255, 128, 255, 30},
    {"pma_alpha_full", DX_BLENDMODE_PMA_ALPHA, 255, 255, 255, 255},
    {"pma_alpha_180", DX_BLENDMODE_PMA_ALPHA, 180, 255, 255, 255},
    {"pma_alpha_zero", DX_BLENDMODE_PMA_ALPHA, 0, 255, 255, 255},
    {"pma_alpha_bright", DX_BLENDMODE_PMA_ALPHA, 200, 200, 100, 50},
    {"pma_add_full", DX_BLENDMODE_PMA_ADD, 255, 255, 255, 255},
    {"pma_add_180", DX_BLENDMODE_PMA_ADD, 180, 255, 255, 255},
    {"pma_add_bright", DX_BLENDMODE_PMA_ADD, 99, 10, 250, 128},
    {"pma_sub_full", DX_BLENDMODE_PMA_SUB, 255, 255, 255, 255},
    {"pma_sub_77", DX_BLENDMODE_PMA_SUB, 77, 255, 255, 255},
    {"alpha_as_pma", DX_BLENDMODE_ALPHA, 128, 255, 255, 255},
    {"add_as_pma", DX_BLENDMODE_ADD, 128, 255, 255, 255},
    {"sub_as_pma", DX_BLENDMODE_SUB, 128, 255, 255, 255},
};

// The formula, in exact arithmetic.
uint32_t Expected(uint32_t d, uint32_t s, const BlendCase& c) {
  // NOBLEND ignores the parameter, so it counts as 1. Otherwise 180 becomes about 0.706 and scales
  // colour and alpha alike.
  double p = c.mode == DX_BLENDMODE_NOBLEND ? 1.0 : c.param / 255.0;
  // Ordered to match the loops below, where i = 0 is the lowest byte. Alpha has no brightness of
  // its own.
  const double bright[4] = {c.b / 255.0, c.g / 255.0, c.r / 255.0, 1.0};  // B, G, R, A
  double sc[4], dc[4];
  for (int i = 0; i < 4; ++i) {
    sc[i] = (s >> (8 * i) & 255) * bright[i] * p;
    dc[i] = d >> (8 * i) & 255;
  }
  double out[4];
  for (int i = 0; i < 4; ++i) {
    // Premultiplied "over": the source is added as it is and only the destination is reduced. A
    // source channel of 128 with alpha 128 over 200 gives 128 + 200 * (1 - 128/255), about 227.6.
    double over = sc[i] + dc[i] * (1 - sc[3] / 255);
    switch (c.mode) {
      case DX_BLENDMODE_NOBLEND: out[i] = sc[i]; break;
      case DX_BLENDMODE_PMA_ALPHA:
      case DX_BLENDMODE_ALPHA: out[i] = over; break;
      case DX_BLENDMODE_PMA_ADD:
      // Only the colours are added and capped at 255; alpha still composes as "over". The default
      // branch does the same for subtraction, with a floor of 0.
      case DX_BLENDMODE_ADD: out[i] = i == 3 ? over : std::min(255.0, dc[i] + sc[i]); break;
      default: out[i] = i == 3 ? over : std::max(0.0, dc[i] - sc[i]); break;
    }
  }
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(std::lround(std::clamp(out[i], 0.0, 255.0))) << (8 * i);
  return v;
}

// Compares channel by channel, so a carry between bytes cannot hide or exaggerate a difference.
// The tolerance allows for rounding in the renderer, since Expected() works in floating point.
bool Near(uint32_t a, uint32_t b, int tol) {
  for (int i = 0; i < 32; i += 8)
    if (std::abs(int(a >> i & 255) - int(b >> i & 255)) > tol) return false;
  return true;
}

uint32_t SourcePixel(int x, int y) {
  static const uint32_t kSrc[] = {
      Pma(255, 250, 10, 128), Pma(0, 0, 0, 0),      Pma(128, 255, 255, 255), Pma(17, 200, 100, 0),
      Pma(255, 0, 0, 0),      Pma(200, 30, 60, 90), Pma(1, 255, 255, 255),   Pma(254, 128, 129, 130),
      Pma(90, 0, 255, 40),
  };
  // 7 and 9 share no factor, so nine neighbouring pixels visit all nine colours: entries 0, 7, 5,
  // 3, 1, 8, 6, 4, 2. Transparent and opaque pixels thus land in the same group of four.
  return kSrc[(x * 7 + y * 5) % 9];
}

uint32_t DestPixel(int x, int y) {
  static const uint32_t kDst[] = {
      Pma(255, 20, 30, 40), Pma(0, 0, 0, 0), Pma(100, 250, 0, 100), Pma(255, 255, 255, 255), Pma(200, 128, 64, 32),
  };
  // The step of 3 through five entries gives a period different from the source's, so the same
  // source colour meets varying destinations.
  return kDst[(x * 3 + y) % 5];
}

// Draws the source at (0, 0) of a target holding DestPixel, in the case's state, through one draw path.
enum class Path { Blit, MirroredSprite };

// Builds the destination, draws the source over it in the state of the case and returns the
// pixels. Expected() can then be fed DestPixel and SourcePixel at the same coordinates for either
// path.
std::vector<uint32_t> DrawOverDest(const BlendCase& c, int w, int h, Path path) {
  int target = MakeScreen(w, h, TRUE);
  int dst = MakeImage(w, h, DestPixel);
  // The source is pre-mirrored for the mirrored path, so both paths should put the same pixels down.
  int src = MakeImage(w, h, [&](int x, int y) { return SourcePixel(path == Path::MirroredSprite ? w - 1 - x : x, y); });
  SetDrawScreen(target);
  // Copies the destination in unchanged, transparent pixels included. This relies on the
  // brightness being full at this point.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawGraph(0, 0, dst, TRUE);
  SetDrawBlendMode(c.mode, c.param);
  SetDrawBright(c.r, c.g, c.b);
  // Nearest sampling keeps the mirrored path from mixing neighbouring pixels, which the per-pixel
  // formula does not model.
  SetDrawMode(DX_DRAWMODE_NEAREST);
  if (path == Path::Blit)
    DrawGraph(0, 0, src, TRUE);
  else
    DrawTurnGraph(0, 0, src, TRUE);
  // Brightness is shared state. Left tinted, it would colour the copy of the destination in the
  // next call.
  SetDrawBright(255, 255, 255);
  SetDrawScreen(DX_SCREEN_BACK);
  return Pixels(target);
}

class BlendFormula : public GraphTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendFormula, ImageDrawsMatchTheFormulaOnEveryWidthAndPath) {
  const BlendCase& c = GetParam();
  for (Path path : {Path::Blit, Path::MirroredSprite}) {
    // Widths 1 to 3 are all tail, 4 and 8 are whole groups of four, and 9 is two groups with one
    // pixel left over.
    for (int w = 1; w <= 9; ++w) {
      std::vector<uint32_t> got = DrawOverDest(c, w, 3, path);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < w; ++x) {
          uint32_t want = Expected(DestPixel(x, y), SourcePixel(x, y), c);
          uint32_t have = got[size_t(y) * size_t(w) + size_t(x)];
          // Stops at the first mismatch, so a broken mode gives one message and not one per pixel.
          ASSERT_TRUE(Near(have, want, 2)) << c.name << " path " << int(path) << " width " << w << " at " << x << ","
                                           << y << std::hex << ": got " << have << " want " << want;
        }
    }
  }
}

TEST_P(BlendFormula, FillsAndShapesMatchTheFormula) {
  const BlendCase& c = GetParam();
  // This has to stay equal to the GetColor(60, 140, 220) used by the draws: 0x3C, 0x8C and 0xDC
  // under full alpha.
  const uint32_t color = 0xFF3C8CDCu;  // opaque (60, 140, 220)
  for (int w = 1; w <= 9; ++w) {
    for (bool shape : {false, true}) {
      int target = MakeScreen(w, 2, TRUE);
      int dst = MakeImage(w, 2, DestPixel);
      SetDrawScreen(target);
      SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
      DrawGraph(0, 0, dst, TRUE);
      SetDrawBlendMode(c.mode, c.param);
      SetDrawBright(c.r, c.g, c.b);
      // The quadrangle has the same corners as the box and they lie on pixel borders, so each
      // pixel is fully covered and both must match the same formula.
      if (shape)
        DrawQuadrangle(0, 0, w, 0, w, 2, 0, 2, GetColor(60, 140, 220), TRUE);
      else
        DrawBox(0, 0, w, 2, GetColor(60, 140, 220), TRUE);
      SetDrawBright(255, 255, 255);
      std::vector<uint32_t> got = Pixels(target);
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < w; ++x) {
          uint32_t want = Expected(DestPixel(x, y), color, c);
          ASSERT_TRUE(Near(got[size_t(y) * size_t(w) + size_t(x)], want, 2))
              << c.name << (shape ? " shape" : " fill") << " width " << w << " at " << x << "," << y;
        }
      SetDrawScreen(DX_SCREEN_BACK);
    }
  }
}

// Runs each BlendFormula test once per row of kCases, with the row's name as suffix, so a single
// mode can be picked with a gtest filter.
INSTANTIATE_TEST_SUITE_P(Modes, BlendFormula, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BlendCase>& i) { return std::string(i.param.name); });

// A busy picture: every kind of command, every blend, rotated and mirrored sprites, clipping.
std::vector<uint32_t> BusyPicture(int threads) {
  // The renderer is shut down before the thread count changes, so each picture starts from a fresh
  // one. The earlier picture survives because its pixels were returned as a copy.
  kit::ShutdownGraph();
  EXPECT_EQ(KitSetRenderThreads(threads), 0);
  const int W = 480, H = 360;
  int target = MakeScreen(W, H, TRUE);
  int sprite = MakeImage(64, 48, [](int x, int y) {
    int dx = x - 32, dy = y - 24;
    // Alpha falls with the squared distance from the centre: 255 in the middle, and 255 - 1600/4
    // clamped to 0 in the corner, so the sprite has a soft round rim.
    uint32_t a = uint32_t(std::max(0, 255 - (dx * dx + dy * dy) / 4));
    return Pma(a, uint32_t(x * 4), uint32_t(y * 5), 200);
  });
  SetDrawScreen(target);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawBox(0, 0, W, H, GetColor(20, 40, 80), TRUE);
  const int modes[] = {DX_BLENDMODE_PMA_ALPHA, DX_BLENDMODE_PMA_ADD, DX_BLENDMODE_PMA_SUB, DX_BLENDMODE_NOBLEND};
  for (int i = 0; i < 120; ++i) {
    // The parameter stays within 60 to 255, as the remainder is at most 195. No command becomes
    // invisible.
    SetDrawBlendMode(modes[i % 4], 60 + (i * 37) % 196);
    SetDrawMode(i % 3 ? DX_DRAWMODE_BILINEAR : DX_DRAWMODE_NEAREST);
    SetDrawBright(255 - i % 50, 255, 200 + i % 56);
    float x = float((i * 53) % W), y = float((i * 31) % H);
    DrawRotaGraph3F(x, y, 20.5f, 10.0f, 0.5 + (i % 7) * 0.3, 0.7 + (i % 5) * 0.2, i * 0.37, sprite, TRUE, i % 2,
                    i % 3 == 0);
    if (i % 10 == 0) DrawCircleAA(x, y, 30.0f + i % 20, 48, GetColor(255, i * 2 % 256, 40), i % 20 == 0, 3.0f);
    if (i % 15 == 0) DrawRoundRectAA(x, y, x + 90, y + 40, 12, 12, 32, GetColor(i, 255 - i, 90), FALSE, 2.0f);
    if (i % 12 == 0) DrawLine(0, i * 3, W, H - i * 3, GetColor(250, 250, 0), 1 + i % 4);
  }
  // Only the last two shapes are clipped. Both reach beyond this area, so clipping and band
  // borders are exercised together.
  SetDrawArea(100, 100, 300, 250);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 128);
  DrawModiGraphF(90, 80, 330, 120, 310, 270, 60, 230, sprite, TRUE);
  DrawTriangle(80, 260, 200, 90, 320, 240, GetColor(0, 255, 128), FALSE);
  std::vector<uint32_t> px = Pixels(target);
  SetDrawScreen(DX_SCREEN_BACK);
  return px;
}

TEST_F(GraphTest, AnyThreadCountDrawsTheSamePicture) {
  std::vector<uint32_t> one = BusyPicture(1);
  // The counts go up and then down again, so both growing and shrinking the number of threads is
  // covered.
  for (int threads : {2, 4, 3}) {
    std::vector<uint32_t> many = BusyPicture(threads);
    ASSERT_EQ(one.size(), many.size());
    size_t diff = 0;
    for (size_t i = 0; i < one.size(); ++i) diff += one[i] != many[i];
    // Exact equality, without the tolerance of the formula tests: where the bands are cut must not
    // influence any pixel.
    EXPECT_EQ(diff, 0u) << threads << " threads";
  }
  // The picture is not trivially empty.
  size_t distinct = 0;
  // Counts changes between neighbouring pixels. Of 172800 pixels more than 17280 must differ from
  // the one before, so two blank pictures cannot pass as equal.
  for (size_t i = 1; i < one.size(); ++i) distinct += one[i] != one[i - 1];
  EXPECT_GT(distinct, one.size() / 10);
}

// The renderer starts one band thread a core the program may run on, up to four:
// a program held to fewer cores than the machine has (a container, a pinned
// launch) does not start threads that could only wait for a core.
TEST_F(GraphTest, RenderThreadsStartOneACoreTheProgramMayUse) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  // A destructor does the restoring because a failed ASSERT returns from the test early. It refers
  // to the mask declared before it, which therefore outlives it.
  struct Restore {  // the test thread gets all its cores back, and the renderer a fresh start
    const cpu_set_t& set;
    ~Restore() {
      sched_setaffinity(0, sizeof set, &set);
      kit::ShutdownGraph();
    }
  } restore{all};
  for (int cores : {1, 2, 3, 6}) {
    // Core counts above what this process may use are skipped, so on a small machine fewer cases
    // run.
    if (CPU_COUNT(&all) < cores) continue;
    cpu_set_t some;
    CPU_ZERO(&some);
    // Picks the first allowed cores, which need not be numbered from 0 or lie next to each other.
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu)
      if (CPU_ISSET(cpu, &all)) {
        CPU_SET(cpu, &some);
        ++taken;
      }
    // The mask has to be narrowed before the restart below, because the new renderer takes its
    // thread count from it.
    ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    kit::ShutdownGraph();
    // With 6 cores allowed the answer is still 4; 1, 2 and 3 are returned as they are.
    EXPECT_EQ(KitGetRenderThreads(), std::min(cores, 4)) << cores << " cores";
  }
}

TEST_F(GraphTest, BrightTintsWhiteGlyphImages) {
  // The font code draws white premultiplied coverage images tinted by SetDrawBright.
  int glyph = MakeImage(4, 1, [](int x, int) { return Pma(uint32_t(x * 85), 255, 255, 255); });
  int target = MakeScreen(4, 1, TRUE);
  SetDrawScreen(target);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  SetDrawBright(255, 0, 0);
  DrawExtendGraphF(0, 0, 4, 1, glyph, TRUE);
  std::vector<uint32_t> px = Pixels(target);
  // The coverage is 0, 85, 170 and 255. Red keeps the full premultiplied value, so it equals
  // alpha, while green and blue drop to 0. The comparison is exact.
  for (int x = 0; x < 4; ++x) EXPECT_EQ(px[size_t(x)], Argb(uint32_t(x * 85), uint32_t(x * 85), 0, 0)) << x;
}

TEST_F(GraphTest, ClearDrawScreenMakesBackOpaqueAndImagesTransparent) {
  kit::SetBackScreenSize(8, 4);
  SetDrawScreen(DX_SCREEN_BACK);
  // Painted white first, so the check proves that the clear replaced earlier content.
  DrawBox(0, 0, 8, 4, GetColor(255, 255, 255), TRUE);
  ClearDrawScreen();
  int w = 0, h = 0;
  // Carries out the pending drawing and reports the size through the two pointers, which is
  // checked before the pixels are used.
  const uint32_t* back = kit::FlushBackScreen(&w, &h);
  ASSERT_EQ(w, 8);
  ASSERT_EQ(h, 4);
  EXPECT_EQ(back[0], 0xFF000000u);
  int img = MakeScreen(2, 2, TRUE);
  SetDrawScreen(img);
  DrawBox(0, 0, 2, 2, GetColor(255, 255, 255), TRUE);
  ClearDrawScreen();
  // An image target clears to alpha 0, where the back screen above became opaque black.
  EXPECT_EQ(PixelAt(img, 1, 1), 0u);
}

TEST_F(GraphTest, DrawAreaClipsEveryKindOfDraw) {
  int target = MakeScreen(10, 10, TRUE);
  int img = MakeImage(10, 10, [](int, int) { return 0xFFFFFFFFu; });
  SetDrawScreen(target);
  // The right and bottom limits are exclusive: columns 2 to 5 and rows 3 to 7 stay drawable, 20
  // pixels in all.
  SetDrawArea(2, 3, 6, 8);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  DrawGraph(0, 0, img, TRUE);
  DrawRotaGraph(5, 5, 1.3, 0.4, img, TRUE);
  // Radius 9 around (5, 5) reaches well past the draw area, so this circle would leave marks
  // outside it if shapes were not clipped.
  DrawCircle(5, 5, 9, GetColor(255, 255, 255), TRUE);
  DrawBox(0, 0, 10, 10, GetColor(255, 255, 255), TRUE);
  std::vector<uint32_t> px = Pixels(target);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
      // The final box alone turns the inside white, so the zeros outside carry the proof: a leak
      // from any of the four draws would leave a nonzero pixel there.
      EXPECT_EQ(px[size_t(y * 10 + x)], inside ? 0xFFFFFFFFu : 0u) << x << "," << y;
    }
}

}  // namespace
