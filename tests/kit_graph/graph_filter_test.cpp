// Pixel operations: the HSB silhouette used for outlines, the alpha
// conversions around photo saving, and channel selection with GraphBlend
// (masks that keep colour and take alpha).
#include <algorithm>
#include <cmath>

#include "graph_test_util.h"

using namespace graphtest;

namespace {

// Runs the pixel filters and channel blends on tiny pictures and compares what is read back,
// mostly bit for bit. Apart from the last test, which draws a box, pictures are filled from a
// function of x and y, so the wanted value follows from that function, from a fixed colour or from
// a copy taken before the call. The channel mix is checked twice: with a few sums done by hand,
// then against MixReference, which works out the same mix one pixel at a time.
uint32_t Colorful(int x, int y) {
  static const uint32_t k[] = {Pma(255, 200, 30, 90), Pma(128, 10, 250, 60), Pma(0, 0, 0, 0), Pma(40, 255, 255, 255),
                               Pma(1, 255, 0, 0)};
  // Row 0 of a 5 x 2 picture takes entries 0 to 4 in order and row 1 takes 2, 3, 4, 0, 1, so each
  // colour appears twice, in different columns.
  return k[(x + 2 * y) % 5];
}

TEST_F(GraphTest, PmaHsbSilhouetteIsBlackWithTheImagesAlpha) {
  int src = MakeImage(5, 2, Colorful);
  int dst = MakeScreen(5, 2, TRUE);
  // The last four arguments are hue type, hue, saturation and brightness. Brightness at -255 takes
  // every colour channel to 0, which is also valid premultiplied colour under any alpha, so only
  // the alpha byte is left to compare.
  ASSERT_EQ(GraphFilterBlt(src, dst, DX_GRAPH_FILTER_PMA_HSB, 0, 0, -255, -255), 0);
  std::vector<uint32_t> got = Pixels(dst);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(got[size_t(y * 5 + x)], Colorful(x, y) & 0xFF000000u) << x << "," << y;
  EXPECT_EQ(Pixels(src)[0], Colorful(0, 0));  // the source is untouched
}

TEST_F(GraphTest, HsbTurnsHueAndKeepsGreysWhenDesaturated) {
  struct Case {
    uint32_t in;
    // With hueType 0 the hue is added to the pixel's own, with 1 it replaces it, in degrees: red
    // is at 0, so adding 120 gives green and setting 240 gives blue. For sat and bright, 0 means
    // no change and 255 either way is the full range.
    int hueType, hue, sat, bright;
    uint32_t want;
  } cases[] = {
      {0xFFFF0000u, 0, 120, 0, 0, 0xFF00FF00u},   // red turned a third round is green
      {0xFFFF0000u, 1, 240, 0, 0, 0xFF0000FFu},   // set to blue
      {0xFFFF8000u, 0, 0, -255, 0, 0xFFFFFFFFu},  // no saturation: the brightest channel as grey
      {0xFF808080u, 0, 0, 0, 255, 0xFFFFFFFFu},   // full brightness: white
      {0xFF3366CCu, 0, 0, 0, 0, 0xFF3366CCu},     // nothing asked, nothing changed
  };
  for (const Case& c : cases) {
    int img = MakeImage(1, 1, [&](int, int) { return c.in; });
    ASSERT_EQ(GraphFilter(img, DX_GRAPH_FILTER_HSB, c.hueType, c.hue, c.sat, c.bright), 0);
    EXPECT_EQ(PixelAt(img, 0, 0), c.want) << std::hex << c.in;
  }
}

TEST_F(GraphTest, AlphaConversionsRoundTripAndSaveStraight) {
  int img = MakeImage(5, 2, Colorful);
  std::vector<uint32_t> before = Pixels(img);
  std::string plain = TempPath("plain.png"), converted = TempPath("converted.png");
  ASSERT_EQ(SaveGraphToPNG(img, plain.c_str()), 0);
  ASSERT_EQ(GraphFilter(img, DX_GRAPH_FILTER_INTERP_ALPHA), 0);
  // Pixel (1, 0) is the palette's second entry, alpha 128 and green 250. Premultiplied, that green
  // is stored as about 125, and dividing by the alpha gives 125 * 255 / 128, about 249, hence the
  // tolerance of 2.
  EXPECT_EQ(PixelAt(img, 1, 0) >> 24, 128u);
  EXPECT_NEAR(int(PixelAt(img, 1, 0) >> 8 & 255), 250, 2);  // straight colour now
  // Saving a converted image (the game does this for photos) writes the same file as saving it premultiplied.
  SetDrawScreen(img);
  // This call saves from the current draw target, so img has to be selected first and still hold
  // straight colour; premultiplying it again comes only after the save.
  ASSERT_EQ(SaveDrawScreenToPNG(0, 0, 5, 2, converted.c_str(), 0), 0);
  ASSERT_EQ(GraphFilter(img, DX_GRAPH_FILTER_PREMUL_ALPHA), 0);
  SetDrawScreen(DX_SCREEN_BACK);
  // Equality can be exact: rounding the straight colour moves it by at most half a step, and
  // multiplying by alpha / 255 never enlarges that error, so the stored value comes back even at
  // alpha 1.
  EXPECT_EQ(Pixels(img), before);
  int a = LoadGraph(plain.c_str()), b = LoadGraph(converted.c_str());
  EXPECT_EQ(Pixels(a), Pixels(b));
}

TEST_F(GraphTest, PmaSelectMixKeepsColourAndTakesTheMasksAlpha) {
  int img = MakeImage(5, 2, [](int x, int) { return Pma(255, uint32_t(50 * x), 100, 200); });
  // Alpha grows by 80 a column and 1 a row, up to 241, so a mix-up of rows or columns shows. The
  // colour of 9 must not turn up in the result.
  int mask = MakeImage(4, 2, [](int x, int y) { return Pma(uint32_t(x * 80 + y), 9, 9, 9); });  // narrower than img
  // The four selectors name the source of the result's red, green, blue and alpha in that order:
  // SRC reads the first graph, BLEND the second.
  ASSERT_EQ(GraphBlend(img, mask, 255, DX_GRAPH_BLEND_PMA_RGBA_SELECT_MIX, DX_RGBA_SELECT_SRC_R, DX_RGBA_SELECT_SRC_G,
                       DX_RGBA_SELECT_SRC_B, DX_RGBA_SELECT_BLEND_A),
            0);
  std::vector<uint32_t> got = Pixels(img);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x) {
      uint32_t alpha = x < 4 ? uint32_t(x * 80 + y) : 0;  // beyond the mask: transparent
      // The straight colour stays and is premultiplied by its new alpha: at x = 2, y = 0 red 100
      // under alpha 160 is stored as about 63.
      EXPECT_EQ(got[size_t(y * 5 + x)], Pma(alpha, uint32_t(50 * x), 100, 200)) << x << "," << y;
    }
}

TEST_F(GraphTest, SelectMixSwapsChannelsAndBlendsByRatio) {
  int img = MakeImage(1, 1, [](int, int) { return Argb(255, 10, 20, 30); });
  int other = MakeImage(1, 1, [](int, int) { return Argb(255, 110, 120, 130); });
  // Red comes from img's blue (30), green from the other picture's green (120) and blue from img's
  // red (10). All are read from the pixel as it was before the call, or the swap would lose a
  // value.
  ASSERT_EQ(GraphBlend(img, other, 255, DX_GRAPH_BLEND_RGBA_SELECT_MIX, DX_RGBA_SELECT_SRC_B, DX_RGBA_SELECT_BLEND_G,
                       DX_RGBA_SELECT_SRC_R, DX_RGBA_SELECT_SRC_A),
            0);
  EXPECT_EQ(PixelAt(img, 0, 0), Argb(255, 30, 120, 10));
  // Starts from the result above, not the first colours. Red goes from 30 towards 110 by 80 * 128
  // / 255, about 40, giving 70; blue goes from 10 towards 130 by about 60, also 70; green is
  // already 120.
  ASSERT_EQ(GraphBlend(img, other, 128, DX_GRAPH_BLEND_RGBA_SELECT_MIX, DX_RGBA_SELECT_BLEND_R, DX_RGBA_SELECT_BLEND_G,
                       DX_RGBA_SELECT_BLEND_B, DX_RGBA_SELECT_BLEND_A),
            0);
  EXPECT_EQ(PixelAt(img, 0, 0), Argb(255, 70, 120, 70));
  // Bad calls return -1: an unknown blend type, a selector of 8, a handle of -1 for either
  // picture, an unknown filter.
  EXPECT_EQ(GraphBlend(img, other, 255, 9999, 0, 1, 2, 3), -1);
  EXPECT_EQ(GraphBlend(img, other, 255, DX_GRAPH_BLEND_RGBA_SELECT_MIX, 0, 1, 2, 8), -1);
  EXPECT_EQ(GraphBlend(img, -1, 255, DX_GRAPH_BLEND_RGBA_SELECT_MIX, 0, 1, 2, 3), -1);
  EXPECT_EQ(GraphFilter(-1, DX_GRAPH_FILTER_HSB, 0, 0, 0, 0), -1);
  EXPECT_EQ(GraphFilter(img, 12345), -1);
}

// The channel mix of one pixel pair as the game defines it, straight from the formula.
uint32_t MixReference(uint32_t mine, uint32_t theirs, int ratio, bool pma, const int sel[4]) {
  auto un = [](uint32_t px) {
    const uint32_t a = px >> 24;
    if (a == 255 || a == 0) return a == 0 ? 0u : px;
    // The clamp matters for a channel stored above its alpha: 101 under alpha 100 would come out
    // as 258 and spill into the next channel.
    auto c = [a](uint32_t v) { return std::min(255u, (v * 255 + a / 2) / a); };
    return a << 24 | c(px >> 16 & 255) << 16 | c(px >> 8 & 255) << 8 | c(px & 255);
  };
  auto pre = [](uint32_t px) {
    const uint32_t a = px >> 24;
    if (a == 255 || a == 0) return a == 0 ? 0u : px;
    auto c = [a](uint32_t v) { return uint32_t(std::lround(v * a / 255.0)); };
    return a << 24 | c(px >> 16 & 255) << 16 | c(px >> 8 & 255) << 8 | c(px & 255);
  };
  // The premultiplied mix is done on straight colour and converted back at the end; otherwise a
  // new alpha would leave colours scaled by the old one. The plain type mixes the bytes as they
  // stand.
  const uint32_t s = pma ? un(mine) : mine, o = pma ? un(theirs) : theirs;
  static const int shift[4] = {16, 8, 0, 24};
  uint32_t out = 0;
  for (int c = 0; c < 4; ++c) {
    const uint32_t from = sel[c] >= DX_RGBA_SELECT_BLEND_R ? o : s;
    // The low two bits of a selector give the channel, in the order of the shift table, and the
    // comparison above gives the picture.
    const int chosen = int(from >> shift[sel[c] & 3] & 255), own = int(s >> shift[c] & 255);
    // Integer division drops the fraction towards zero, so 127 is added with the sign of the
    // difference to round to nearest. From 200 towards 100 at ratio 128: (-12800 - 127) / 255 is
    // -50, giving 150. At ratio 255 the result is exactly the chosen value.
    out |= uint32_t(own + ((chosen - own) * ratio + (chosen >= own ? 127 : -127)) / 255) << shift[c];
  }
  return pma ? pre(out) : out;
}

TEST_F(GraphTest, SelectMixMatchesItsFormulaOnEveryKindOfPixel) {
  // Alphas of 0, 255 and between on either side, colours that differ per pixel.
  auto mineAt = [](int x, int y) {
    static const uint32_t alpha[] = {255, 0, 128, 255, 7, 255};
    const uint32_t a = alpha[(x + y) % 6];
    return Pma(a, uint32_t(37 * x + y) & 255, uint32_t(91 * y + x) & 255, uint32_t(13 * x * y) & 255);
  };
  auto theirsAt = [](int x, int y) {
    static const uint32_t alpha[] = {255, 255, 0, 200, 255, 1, 0};
    // A cycle of 7 here against 6 above, with a different step in x, keeps the two alpha patterns
    // from running together, so many pairings occur.
    const uint32_t a = alpha[(2 * x + y) % 7];
    return Pma(a, uint32_t(5 * x) & 255, uint32_t(200 - y) & 255, uint32_t(x + 3 * y) & 255);
  };
  const int keepColour[4] = {DX_RGBA_SELECT_SRC_R, DX_RGBA_SELECT_SRC_G, DX_RGBA_SELECT_SRC_B, DX_RGBA_SELECT_BLEND_A};
  const int swapped[4] = {DX_RGBA_SELECT_BLEND_B, DX_RGBA_SELECT_SRC_G, DX_RGBA_SELECT_SRC_R, DX_RGBA_SELECT_BLEND_A};
  struct Case {
    const char* name;
    const int* sel;
    int ratio;
    bool pma;
    int maskW, maskH;  // the blend picture's size (smaller: transparent beyond it); 0: graph blends with itself
    bool sameAlpha = false;  // graph has the blend picture's alphas, some colours above them
    // Left, top, right, bottom, with right and bottom exclusive: {3, 2, 18, 7} covers columns 3 to
    // 17 and rows 2 to 6. A right edge of 0 means no area.
    int area[4] = {0, 0, 0, 0};  // GraphBlendArea's rectangle when not empty, else GraphBlend
  } cases[] = {
      {"an area only", keepColour, 255, true, 23, 9, false, {3, 2, 18, 7}},
      {"an area only, same alphas", keepColour, 255, true, 23, 9, true, {5, 1, 22, 9}},
      {"an area reaching past the picture", swapped, 255, true, 23, 9, false, {-4, -3, 40, 30}},
      {"colour kept, alphas already the same, premultiplied", keepColour, 255, true, 23, 9, true},
      {"colour kept, alphas already the same, straight", keepColour, 255, false, 23, 9, true},
      {"colour kept, full ratio, premultiplied", keepColour, 255, true, 23, 9},
      {"colour kept, full ratio, straight", keepColour, 255, false, 23, 9},
      {"colour kept, half ratio, premultiplied", keepColour, 128, true, 23, 9},
      {"channels swapped, full ratio", swapped, 255, true, 23, 9},
      {"blend picture narrower and shorter", keepColour, 255, true, 15, 5},
      {"graph blended with itself", keepColour, 255, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int w = 23, h = 9;
    // With the same alphas, every fourth pixel has a colour channel above its alpha.
    const int img = c.sameAlpha ? MakeImage(w, h,
                                            [&](int x, int y) {
                                              const uint32_t a = theirsAt(x, y) >> 24;
                                              const uint32_t over = (x + y) % 4 == 0 ? 1 : 0;
                                              // Under alpha 200, red is normally 150, but where
                                              // over is 1 it is 200 + 150, clamped to 255 and so
                                              // above the alpha. This reaches the clamp in
                                              // MixReference even though the alphas do not change.
                                              return a << 24 | std::min(255u, a * over + 3 * (a / 4)) << 16 |
                                                     (a / 2) << 8 | std::min(a, uint32_t(x));
                                            })
                                : MakeImage(w, h, mineAt);
    const bool self = c.maskW == 0;
    const int mask = self ? img : MakeImage(c.maskW, c.maskH, theirsAt);
    // Both copies must be taken before the blend, which writes into img; when the graph is blended
    // with itself, mask is that same picture.
    const std::vector<uint32_t> before = Pixels(img);
    const std::vector<uint32_t> theirs = Pixels(mask);
    const int type = c.pma ? DX_GRAPH_BLEND_PMA_RGBA_SELECT_MIX : DX_GRAPH_BLEND_RGBA_SELECT_MIX;
    const bool whole = c.area[2] == 0;
    if (whole) {
      ASSERT_EQ(GraphBlend(img, mask, c.ratio, type, c.sel[0], c.sel[1], c.sel[2], c.sel[3]), 0);
    } else {
      ASSERT_EQ(GraphBlendArea(img, mask, c.area[0], c.area[1], c.area[2], c.area[3], c.ratio, type, c.sel[0], c.sel[1],
                               c.sel[2], c.sel[3]),
                0);
    }
    const std::vector<uint32_t> got = Pixels(img);
    const int mw = self ? w : c.maskW, mh = self ? h : c.maskH;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The blend picture is indexed by its own width, and beyond its edges counts as 0, so a
        // selector that takes its alpha clears the pixel at full ratio.
        const uint32_t other = x < mw && y < mh ? theirs[size_t(y * mw + x)] : 0;
        // Pixels outside the area must stay exactly as they were. An area reaching past the
        // picture, such as {-4, -3, 40, 30}, simply takes in every pixel.
        const bool inside = whole || (x >= c.area[0] && x < c.area[2] && y >= c.area[1] && y < c.area[3]);
        const uint32_t mine = before[size_t(y * w + x)];
        EXPECT_EQ(got[size_t(y * w + x)], inside ? MixReference(mine, other, c.ratio, c.pma, c.sel) : mine)
            << x << "," << y;
      }
  }
}

TEST_F(GraphTest, FiltersSeeDrawingStillPending) {
  int target = MakeScreen(2, 1, TRUE);
  SetDrawScreen(target);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawBox(0, 0, 2, 1, GetColor(255, 0, 0), TRUE);
  // Hue type 1 sets the hue to 120, turning the red box green. Had the filter run before the box
  // reached the picture, the pixel would read red.
  ASSERT_EQ(GraphFilter(target, DX_GRAPH_FILTER_HSB, 1, 120, 0, 0), 0);
  EXPECT_EQ(PixelAt(target, 1, 0), 0xFF00FF00u);
}

}  // namespace
