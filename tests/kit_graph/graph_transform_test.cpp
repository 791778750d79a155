// Where images land: placement, anchors (measured on the mirrored picture),
// mirroring, scaling, rotation, free quads, and bilinear sampling at the edges.
#include <algorithm>
#include <cmath>
#include <utility>

#include "graph_test_util.h"
#include "kit/graph_internal.h"

using namespace graphtest;

namespace {

// Draws small pictures with known pixels onto a 32 x 24 canvas, reads the canvas back and compares
// it pixel by pixel with positions or colours worked out by hand or by a plain formula. The Canvas
// fixture gives its tests a new target with nearest sampling, and tests that need bilinear
// sampling or another blend mode switch to it themselves. Two tests go beyond placement: one
// listens to the draw recorder, and the last compares two ways of finding a row's span without
// drawing anything.
constexpr double kPi = 3.14159265358979323846;

// A 4 x 2 picture whose every pixel is different and opaque.
uint32_t Tag(int x, int y) { return Argb(255, uint32_t(10 + x * 40), uint32_t(10 + y * 100), 7); }
// Opaque pixels reach an empty canvas unchanged under premultiplied blending, so a read-back value
// names its source pixel: red 130 with green 110 can only be (3, 1).
int TaggedImage() { return MakeImage(4, 2, Tag); }

// The canvas has to be made after the base SetUp, which shuts the image table down and would take
// an earlier screen with it. The base TearDown clears that table again, so the target is not
// deleted here.
class Canvas : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    target_ = MakeScreen(kW, kH, TRUE);
    SetDrawScreen(target_);
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    SetDrawMode(DX_DRAWMODE_NEAREST);
  }
  std::vector<uint32_t> Read() { return Pixels(target_); }
  // Rows lie one after another, kW pixels each, with no bounds check: an x of 32 would read the
  // first pixel of the next row.
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y) * kW + size_t(x)]; }
  static constexpr int kW = 32, kH = 24;
  int target_ = -1;
};

// Source pixel (sx, sy) of the tagged picture must be at target (tx, ty) for every source pixel,
// and nothing may be drawn anywhere else.
struct Placement {
  const char* name;
  std::function<void(int img)> draw;
  // Sets tx to a negative value for a source pixel that the draw leaves out.
  std::function<void(int sx, int sy, int& tx, int& ty)> where;
};

// Each case is checked both ways: the expected spots must hold their source pixels, and the rest
// of the canvas must stay empty. For the mirrored anchor at 1, the drawn picture's left edge is at
// 10 - 1 = 9, so source column 0 lands at 9 + 3 - 0 = 12. In the quarter turn, pixel (x, y) covers
// the columns from 10 - y - 1 to 10 - y, hence the extra -1: (0, 0) lands at (9, 5) and (3, 1) at
// (8, 8).
TEST_F(Canvas, AnchorsMirrorsRotationsAndScalesPlacePixels) {
  const Placement cases[] = {
      {"DrawGraph", [](int g) { DrawGraph(5, 6, g, TRUE); }, [](int x, int y, int& tx, int& ty) { tx = 5 + x, ty = 6 + y; }},
      {"DrawTurnGraph mirrors inside its rectangle", [](int g) { DrawTurnGraph(5, 6, g, TRUE); },
       [](int x, int y, int& tx, int& ty) { tx = 5 + 3 - x, ty = 6 + y; }},
      {"DrawRotaGraph centres the picture", [](int g) { DrawRotaGraph(10, 10, 1.0, 0.0, g, TRUE); },
       [](int x, int y, int& tx, int& ty) { tx = 8 + x, ty = 9 + y; }},
      {"DrawRotaGraph2 anchor", [](int g) { DrawRotaGraph2(10, 10, 1, 1, 1.0, 0.0, g, TRUE); },
       [](int x, int y, int& tx, int& ty) { tx = 9 + x, ty = 9 + y; }},
      {"anchor at the width of a mirrored picture hangs it from its right edge",
       [](int g) { DrawRotaGraph2(10, 5, 4, 0, 1.0, 0.0, g, TRUE, TRUE, FALSE); },
       [](int x, int y, int& tx, int& ty) { tx = 6 + 3 - x, ty = 5 + y; }},
      {"mirrored anchor is measured on the drawn picture",
       [](int g) { DrawRotaGraph2F(10, 5, 1, 0, 1.0, 0.0, g, TRUE, TRUE, FALSE); },
       [](int x, int y, int& tx, int& ty) { tx = 9 + 3 - x, ty = 5 + y; }},
      {"vertical mirror", [](int g) { DrawRotaGraph2(10, 5, 0, 2, 1.0, 0.0, g, TRUE, FALSE, TRUE); },
       [](int x, int y, int& tx, int& ty) { tx = 10 + x, ty = 3 + 1 - y; }},
      {"quarter turn clockwise about the top-left corner",
       [](int g) { DrawRotaGraph2(10, 5, 0, 0, 1.0, kPi / 2, g, TRUE); },
       [](int x, int y, int& tx, int& ty) { tx = 10 - 1 - y, ty = 5 + x; }},
      {"half turn about the centre", [](int g) { DrawRotaGraph(10, 10, 1.0, kPi, g, TRUE); },
       [](int x, int y, int& tx, int& ty) { tx = 8 + 3 - x, ty = 9 + 1 - y; }},
      {"mirrored and turned a quarter", [](int g) { DrawRotaGraph2(10, 5, 0, 0, 1.0, kPi / 2, g, TRUE, TRUE); },
       [](int x, int y, int& tx, int& ty) { tx = 10 - 1 - y, ty = 5 + 3 - x; }},
      {"DrawRectGraph mirrored part", [](int g) { DrawRectGraph(3, 4, 1, 0, 2, 2, g, TRUE, TRUE); },
       [](int x, int y, int& tx, int& ty) { tx = x == 1 ? 4 : x == 2 ? 3 : -1, ty = 4 + y; }},
  };
  for (const Placement& c : cases) {
    SetDrawScreen(target_);
    // Without the clear, pixels of the previous case would count as stray ones in this one.
    ClearDrawScreen();
    int img = TaggedImage();
    c.draw(img);
    std::vector<uint32_t> px = Read();
    std::vector<bool> expected(px.size(), false);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) {
        int tx, ty;
        c.where(x, y, tx, ty);
        // A source pixel left out gets no expected spot, so if it is drawn after all, the stray
        // check below finds it. Only the DrawRectGraph case needs this, for source columns 0 and
        // 3.
        if (tx < 0) continue;
        expected[size_t(ty) * kW + size_t(tx)] = true;
        EXPECT_EQ(At(px, tx, ty), Tag(x, y)) << c.name << ": source " << x << "," << y;
      }
    for (size_t i = 0; i < px.size(); ++i) {
      if (!expected[i]) {
        EXPECT_EQ(px[i], 0u) << c.name << ": stray pixel at " << i % kW << "," << i / kW;
      }
    }
    DeleteGraph(img);
  }
}

TEST_F(Canvas, ScalesRepeatPixelsInNearestMode) {
  int img = TaggedImage();
  // Anchor (0, 0) at (2, 3) with scales 2 and 3 fills columns 2 to 9 and rows 3 to 8. Target (7,
  // 6), for example, is 5 across and 3 down, so it shows source pixel (5 / 2, 3 / 3) = (2, 1).
  DrawRotaGraph3(2, 3, 0, 0, 2.0, 3.0, 0.0, img, TRUE);
  std::vector<uint32_t> px = Read();
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(px, 2 + x, 3 + y), Tag(x / 2, y / 3)) << x << "," << y;
  // The first column to the right of the picture, 2 + 8, and the first row below it, 3 + 6, must
  // still be empty.
  EXPECT_EQ(At(px, 10, 3), 0u);
  EXPECT_EQ(At(px, 2, 9), 0u);
}

TEST_F(Canvas, ExtendWithSwappedCornersMirrors) {
  int img = TaggedImage();
  DrawExtendGraph(12, 2, 4, 6, img, TRUE);  // 8 x 4 with x running backwards
  std::vector<uint32_t> px = Read();
  // The box still covers columns 4 to 11, but column 4 shows source column 3 and column 11 shows
  // source column 0.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(px, 4 + x, 2 + y), Tag(3 - x / 2, y / 2)) << x << "," << y;
}

TEST_F(Canvas, AxisAlignedModiGraphEqualsExtendGraph) {
  int img = TaggedImage();
  // Corners go round from the top left: top right, bottom right, bottom left. Here they form an
  // upright 16 x 10 rectangle, the same one the extended draw gets from two corners.
  DrawModiGraph(3, 2, 19, 2, 19, 12, 3, 12, img, TRUE);
  std::vector<uint32_t> modi = Read();
  // If the first picture stayed on the canvas, an extended draw that did nothing would still
  // compare equal.
  ClearDrawScreen();
  DrawExtendGraph(3, 2, 19, 12, img, TRUE);
  EXPECT_EQ(modi, Read());
}

TEST_F(Canvas, ModiGraphTrianglesShareTheirDiagonalWithoutSeamOrOverlap) {
  // A half-transparent white image: a pixel drawn twice would be brighter, a gap darker.
  int img = MakeImage(8, 8, [](int, int) { return Pma(128, 255, 255, 255); });
  // Fractional corners and slanted sides make the edges and the diagonal cross pixels at many
  // different offsets. The result may hold only the empty value or the full source colour, so
  // partly covered edge pixels are not allowed either.
  DrawModiGraphF(2.3f, 1.7f, 27.1f, 4.2f, 25.6f, 21.9f, 1.2f, 18.4f, img, TRUE);
  std::vector<uint32_t> px = Read();
  for (uint32_t p : px) EXPECT_TRUE(p == 0 || p == Pma(128, 255, 255, 255)) << std::hex << p;
}

TEST_F(Canvas, BilinearStretchBlendsNeighboursAndClampsAtTheEdges) {
  int img = MakeImage(2, 1, [](int x, int) { return x == 0 ? 0xFF000000u : 0xFFFFFFFFu; });
  SetDrawMode(DX_DRAWMODE_BILINEAR);
  DrawExtendGraph(0, 0, 4, 1, img, TRUE);
  std::vector<uint32_t> px = Read();
  // Target centres fall at -0.25, 0.25, 0.75 and 1.25 in texel-centre units. The outer two clamp
  // to a single texel; the inner two have weights 64 and 192 of 256, and 255 * 64 / 256 and 255 *
  // 192 / 256 truncate to 63 and 191.
  const uint32_t want[4] = {0, 63, 191, 255};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(At(px, x, 0), Argb(255, want[x], want[x], want[x])) << x;
  // A one-pixel image stretched over the screen stays one colour to its edges.
  ClearDrawScreen();
  int dot = MakeImage(1, 1, [](int, int) { return Pma(130, 0, 0, 0); });
  DrawExtendGraph(0, 0, kW, kH, dot, TRUE);
  // The two weights add up to 256, so blending a texel with itself gives it back exactly, even
  // with truncation.
  for (uint32_t p : Read()) EXPECT_EQ(p, Pma(130, 0, 0, 0));
}

// The bilinear formula written out plainly: columns first, then rows, 8-bit weights,
// truncating, edges clamped; u, v measured from texel centres.
uint32_t ReferenceBilinear(const std::function<uint32_t(int, int)>& tex, int w, int h, double u, double v) {
  // 16.16 fixed point: the upper part is the texel index and the next 8 bits are the weight. The
  // shift rounds down for negatives too, so -0.25 becomes index -1 with weight 192, and the clamp
  // then turns both neighbours into texel 0.
  int64_t fu = std::llround(u * 65536), fv = std::llround(v * 65536);
  int ix = int(fu >> 16), iy = int(fv >> 16), wx = int(fu >> 8) & 255, wy = int(fv >> 8) & 255;
  int x0 = std::clamp(ix, 0, w - 1), x1 = std::clamp(ix + 1, 0, w - 1);
  int y0 = std::clamp(iy, 0, h - 1), y1 = std::clamp(iy + 1, 0, h - 1);
  uint32_t out = 0;
  for (int c = 0; c < 32; c += 8) {
    // Each step drops its fraction, so blending across before down could differ in the last bit.
    // The order is part of the result being tested.
    uint32_t l = ((tex(x0, y0) >> c & 255) * uint32_t(256 - wy) + (tex(x0, y1) >> c & 255) * uint32_t(wy)) >> 8;
    uint32_t r = ((tex(x1, y0) >> c & 255) * uint32_t(256 - wy) + (tex(x1, y1) >> c & 255) * uint32_t(wy)) >> 8;
    out |= ((l * uint32_t(256 - wx) + r * uint32_t(wx)) >> 8) << c;
  }
  return out;
}

TEST_F(Canvas, BilinearPathsMatchThePlainFormula) {
  auto tex = [](int x, int y) { return Pma(uint32_t(40 + x * 23 + y * 7), uint32_t(x * 31), uint32_t(255 - y * 60), uint32_t(x * y * 9)); };
  const int w = 11, h = 3;
  int img = MakeImage(w, h, tex);
  SetDrawMode(DX_DRAWMODE_BILINEAR);
  // With blending off, the comparison is about sampling alone and not about how the result mixes
  // with the canvas.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  struct Case {
    const char* name;
    std::function<void()> draw;
    double x0, y0, sx, sy;  // the picture's top-left on the canvas and its scale
  } cases[] = {
      {"shifted by a fraction (four at a time)", [&] { DrawGraphF(1.25f, 0.5f, img, TRUE); }, 1.25, 0.5, 1, 1},
      {"scaled (one at a time)", [&] { DrawExtendGraphF(2.0f, 1.0f, 2.0f + 2 * w, 1.0f + 4 * h, img, TRUE); }, 2, 1, 2, 4},
  };
  for (const Case& c : cases) {
    ClearDrawScreen();
    c.draw();
    std::vector<uint32_t> px = Read();
    int checked = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // Maps the target pixel's centre back into the picture. In the scaled case, x = 2 gives u
        // = (2.5 - 2) / 2 = 0.25, which is -0.25 once measured from texel centres.
        double u = (x + 0.5 - c.x0) / c.sx, v = (y + 0.5 - c.y0) / c.sy;
        // Pixels whose centre lies outside the picture are not compared.
        if (u < 0 || v < 0 || u >= w || v >= h) continue;
        ++checked;
        ASSERT_EQ(At(px, x, y), ReferenceBilinear(tex, w, h, u - 0.5, v - 0.5)) << c.name << " at " << x << "," << y;
      }
    // Guards against a loop that skipped too much: the shifted case must compare at least 33
    // pixels, one for each source pixel.
    EXPECT_GT(checked, w * h - 1) << c.name;
  }
}

// Covers handles that are negative, zero, not in use or already deleted, which must return -1, and
// draws with no area, a NaN scale or a place far off the canvas. For the latter only the canvas is
// checked, not the return value.
TEST_F(Canvas, BadHandlesAndDegenerateDrawsDoNothing) {
  int img = TaggedImage();
  EXPECT_EQ(DrawGraph(0, 0, -1, TRUE), -1);
  EXPECT_EQ(DrawGraph(0, 0, 0, TRUE), -1);
  EXPECT_EQ(DrawRotaGraph(5, 5, 1.0, 0.0, 12345, TRUE), -1);
  DrawRotaGraph(5, 5, 0.0, 0.0, img, TRUE);
  DrawExtendGraph(5, 5, 5, 9, img, TRUE);
  DrawRotaGraph(5, 5, std::nan(""), 0.0, img, TRUE);
  DrawModiGraph(1, 1, 1, 1, 1, 1, 1, 1, img, TRUE);
  DrawGraph(-100000, 5, img, TRUE);
  DeleteGraph(img);
  // The handle was valid a moment ago, so this checks that deletion really retires it.
  EXPECT_EQ(DrawGraph(0, 0, img, TRUE), -1);
  for (uint32_t p : Read()) EXPECT_EQ(p, 0u);
}

TEST_F(Canvas, DrawingATargetOntoItselfUsesItsPictureAsItWas) {
  DrawBox(0, 0, 4, 4, GetColor(255, 0, 0), TRUE);
  // The red box fills columns 0 to 3, so its copy fills 4 to 7. Column 9 takes its colour from
  // column 5, which was empty before the draw but red after it; reading while writing would carry
  // the red on.
  DrawGraph(4, 0, target_, TRUE);  // the whole canvas, shifted right by 4
  std::vector<uint32_t> px = Read();
  EXPECT_EQ(At(px, 5, 1), 0xFFFF0000u);
  EXPECT_EQ(At(px, 9, 1), 0u);  // the copy did not see its own result
}

}  // namespace

namespace {

// The recorder hands back the pointer it was registered with, which must be a vector of
// KitDrawEvent. Each event is copied, so the reference is needed only during the call.
void KeepEvent(const KitDrawEvent& e, void* out) { static_cast<std::vector<KitDrawEvent>*>(out)->push_back(e); }

TEST_F(Canvas, TheDrawRecorderReportsBlendChangesAndRotatedDrawsInOrderAndLeavesThePictureAlone) {
  const int img = TaggedImage();
  std::vector<KitDrawEvent> events;
  // The reference picture is drawn before the recorder is installed, so this draw adds no event.
  DrawRotaGraph2F(10, 8, 2, 1, 1.0, 0.0, img, TRUE);
  const std::vector<uint32_t> unrecorded = Read();
  ClearDrawScreen();
  KitSetDrawRecorder(&KeepEvent, &events);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ADD, 180);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  DrawRotaGraph2F(10, 8, 2, 1, 1.0, 0.0, img, TRUE);
  EXPECT_EQ(Read(), unrecorded) << "recording changes nothing drawn";
  DrawRotaGraph3F(5.5f, 6.0f, 1, 0, 2.0, 3.0, 0.25, img, TRUE, TRUE);
  DrawRotaGraph(3, 3, 1.0, 0.0, -7, TRUE);  // a bad handle is not a draw
  // Taken out before the blend mode is set again, so that change is not recorded and the count
  // below stays at four. It also keeps the recorder from holding a pointer to the local vector
  // after the test ends.
  KitSetDrawRecorder(nullptr, nullptr);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  // Two blend changes and two valid draws. An ASSERT, because the checks below index up to
  // events[3].
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, KIT_DRAW_EVENT_BLEND);
  EXPECT_EQ(events[0].blendMode, DX_BLENDMODE_PMA_ADD);
  EXPECT_EQ(events[0].blendParam, 180);
  EXPECT_EQ(events[1].blendMode, DX_BLENDMODE_PMA_ALPHA);
  EXPECT_EQ(events[2].kind, KIT_DRAW_EVENT_IMAGE);
  EXPECT_EQ(events[2].graph, img);
  EXPECT_EQ(events[2].x, 10);
  EXPECT_EQ(events[2].cx, 2);
  // An image event also carries the blend mode in force when it was drawn, here the one set just
  // before.
  EXPECT_EQ(events[2].blendMode, DX_BLENDMODE_PMA_ALPHA);
  // These values are exact in binary, so plain equality works.
  EXPECT_EQ(events[3].scaleX, 2.0);
  EXPECT_EQ(events[3].scaleY, 3.0);
  EXPECT_EQ(events[3].angle, 0.25);
  EXPECT_EQ(events[3].reverseX, 1);
}

}  // namespace

// A sprite's rows take their spans from the outline's edges with the slopes
// divided out once; every row must get the very columns of the per-row quotient,
// also where a crossing falls exactly on a column's boundary.
TEST(SpriteOutline, RowsGetTheSpansOfThePerRowQuotient) {
  struct Outline {
    const char* name;
    std::vector<float> poly;
  };
  std::vector<Outline> outlines = {
      {"a diamond on whole pixels: every crossing on a boundary", {10, 0, 20, 10, 10, 20, 0, 10}},
      {"a square on half pixels", {2.5f, 3.5f, 12.5f, 3.5f, 12.5f, 9.5f, 2.5f, 9.5f}},
      // Row 42 crosses the slanted edge at 7.5 exactly, which 42.5 * (30 / 170) misses by a bit.
      {"a slope whose product misses a boundary", {0, 0, 30, 170, 0, 170}},
      {"a level edge and a point", {5, 5, 5, 5, 25, 5, 15, 15}},
      {"a sliver", {100.25f, 7, 100.75f, 7, 300, 7.5f, 0, 7.5f}},
      {"far off the screen", {1e5f, -2e4f, 1e5f + 40, -2e4f + 3, 1e5f + 20, -2e4f + 90}},
  };
  // Turned and scaled squares as the rotated draws make them, at many angles and scales.
  for (int k = 0; k < 400; ++k) {
    // Angles run from 0 to about 5.47 radians and scales from 0.25 to 2.53.
    const double angle = k * 0.0137, scale = 0.25 + (k % 13) * 0.19;
    // Wraps k * 7.3 at 80, which keeps the centre's x from 40 to just under 120 with changing
    // fractions.
    const double cx = 40 + (k * 7.3) - std::floor(k * 7.3 / 80) * 80, cy = 30 + (k % 5) * 0.5;
    const double half = 64 * scale, co = std::cos(angle), si = std::sin(angle);
    std::vector<float> poly;
    // The corners must go round the square in order, since neighbouring points form the edges;
    // swapping two would make the outline cross itself.
    for (const auto& [sx, sy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
      poly.push_back(float(cx + co * sx * half - si * sy * half));
      poly.push_back(float(cy + si * sx * half + co * sy * half));
    }
    outlines.push_back({"a turned square", poly});
  }
  for (const Outline& o : outlines) {
    // The outline is a flat list of x, y pairs, so the point count is half its size and the y
    // values sit at odd indexes.
    const int n = int(o.poly.size() / 2);
    const kit::gfx::OutlineRows rows(o.poly.data(), n);
    float top = o.poly[1], bottom = o.poly[1];
    for (int i = 1; i < n; ++i) {
      top = std::min(top, o.poly[2 * i + 1]);
      bottom = std::max(bottom, o.poly[2 * i + 1]);
    }
    // Goes two rows past each end, so rows that miss the outline are compared too; there both ways
    // must report no span.
    for (int y = int(std::floor(top)) - 2; y <= int(std::ceil(bottom)) + 2; ++y) {
      int xs = 0, xe = 0, ws = 0, we = 0;
      const bool want = kit::gfx::OutlineSpan(o.poly.data(), n, y, ws, we);
      ASSERT_EQ(rows.Span(y, xs, xe), want) << o.name << ", row " << y;
      // The columns are compared only when there is a span.
      if (want) {
        ASSERT_TRUE(xs == ws && xe == we) << o.name << ", row " << y << ": " << xs << ".." << xe << " against " << ws
                                          << ".." << we;
      }
    }
  }
}
