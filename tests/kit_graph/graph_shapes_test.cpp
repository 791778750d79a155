// Primitives: which pixels boxes, lines, circles and round rectangles cover,
// outlines blended once where strokes meet, and anti-aliased edges.
#include <cmath>

#include "graph_test_util.h"

using namespace graphtest;

namespace {

// Draws primitives into a small transparent picture and compares the pixels read back with
// geometry worked out beside each test. SetUp makes a new picture the draw target for each test
// and sets alpha blending at full strength. Tests of hard-edged shapes go through Covered, which
// reduces pixels to touched or untouched, while those of blending and smooth edges read the alpha
// values themselves. A test that measures several drawings in turn has to clear the target between
// them.
class Shapes : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    target_ = MakeScreen(kW, kH, TRUE);
    SetDrawScreen(target_);
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  }
  // The pixels that were touched at all.
  std::vector<bool> Covered() {
    std::vector<uint32_t> px = Pixels(target_);
    std::vector<bool> out(px.size());
    // Any nonzero value counts, so this works only over a target cleared to zero and with colours
    // that leave something behind.
    for (size_t i = 0; i < px.size(); ++i) out[i] = px[i] != 0;
    return out;
  }
  static constexpr int kW = 40, kH = 30;
  int target_ = -1;
};

TEST_F(Shapes, IntegerShapesCoverTheirPixels) {
  struct Case {
    const char* name;
    std::function<void()> draw;
    std::function<int(int x, int y)> inside;  // 1 covered, 0 not, -1 either (on a curved edge)
  } cases[] = {
      {"box, x2 y2 exclusive", [] { DrawBox(3, 4, 9, 7, GetColor(255, 255, 255), TRUE); },
       [](int x, int y) { return x >= 3 && x < 9 && y >= 4 && y < 7; }},
      {"box with swapped corners", [] { DrawBox(9, 7, 3, 4, GetColor(255, 255, 255), TRUE); },
       [](int x, int y) { return x >= 3 && x < 9 && y >= 4 && y < 7; }},
      {"box outline", [] { DrawBox(3, 4, 9, 9, GetColor(255, 255, 255), FALSE); },
       [](int x, int y) { return x >= 3 && x < 9 && y >= 4 && y < 9 && (x == 3 || x == 8 || y == 4 || y == 8); }},
      {"horizontal line leaves its end point out", [] { DrawLine(2, 5, 12, 5, GetColor(255, 255, 255)); },
       [](int x, int y) { return y == 5 && x >= 2 && x < 12; }},
      {"vertical line", [] { DrawLine(7, 1, 7, 6, GetColor(255, 255, 255)); },
       [](int x, int y) { return x == 7 && y >= 1 && y < 6; }},
      {"three-pixel line", [] { DrawLine(2, 10, 12, 10, GetColor(255, 255, 255), 3); },
       [](int x, int y) { return y >= 9 && y <= 11 && x >= 2 && x < 12; }},
      {"pixel", [] { DrawPixel(30, 20, GetColor(255, 255, 255)); }, [](int x, int y) { return x == 30 && y == 20; }},
      {"filled circle", [] { DrawCircle(20, 15, 6, GetColor(255, 255, 255), TRUE); },
       [](int x, int y) {
         // Pixel (26, 15) is 6 away and must be covered, (27, 15) is 7 away and must not be; (24,
         // 20), at about 6.40, falls in the tolerance band and may go either way.
         double d = std::hypot(x - 20, y - 15);  // radius 6.5 about the pixel centre
         return std::fabs(d - 6.5) < 0.15 ? -1 : d < 6.5;
       }},
      {"filled oval", [] { DrawOval(20, 15, 10, 4, GetColor(255, 255, 255), TRUE); },
       [](int x, int y) {
         // The half-axes are the given 10 and 4 plus half a pixel, so the outermost pixel (30, 15)
         // gives v of about 0.91 and is required.
         double dx = (x - 20) / 10.5, dy = (y - 15) / 4.5, v = dx * dx + dy * dy;
         return std::fabs(v - 1) < 0.05 ? -1 : v < 1;
       }},
      {"filled triangle", [] { DrawTriangle(0, 0, 20, 0, 0, 20, GetColor(255, 255, 255), TRUE); },
       [](int x, int y) { return x + y < 20; }},
  };
  for (const Case& c : cases) {
    // All cases share one target, so without this the previous shape's pixels would count as wrong
    // here.
    ClearDrawScreen();
    c.draw();
    std::vector<bool> got = Covered();
    int wrong = 0;
    // Both stray and missing pixels count; those marked -1 are passed over.
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (int want = c.inside(x, y); want >= 0 && got[size_t(y * kW + x)] != (want == 1)) ++wrong;
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

TEST_F(Shapes, CircleOutlinesAreClosedRings) {
  DrawCircle(20, 15, 10, GetColor(255, 255, 255), FALSE);
  std::vector<bool> got = Covered();
  // Every point of the ideal circle has a ring pixel on it or next to it, and nothing is far off it.
  for (int a = 0; a < 360; a += 3) {
    // Steps of 3 degrees move about 0.55 pixels along the ring, so no whole-pixel gap is stepped
    // over. The points and their neighbours stay inside the 40 x 30 target, which is why the index
    // needs no bounds check.
    int x = int(std::floor(20.5 + 10.5 * std::cos(a * 3.14159265 / 180)));
    int y = int(std::floor(15.5 + 10.5 * std::sin(a * 3.14159265 / 180)));
    bool hit = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) hit = hit || got[size_t((y + dy) * kW + x + dx)];
    EXPECT_TRUE(hit) << "gap at " << a << " degrees";
  }
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (got[size_t(y * kW + x)]) {
        EXPECT_NEAR(std::hypot(x - 20, y - 15), 10.5, 1.0) << x << "," << y;
      }
  EXPECT_FALSE(got[size_t(15 * kW + 20)]);
  EXPECT_FALSE(got[0]);
}

TEST_F(Shapes, TranslucentOutlinesBlendEachPixelOnce) {
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 100);
  DrawBox(2, 2, 12, 12, GetColor(255, 255, 255), FALSE);
  DrawTriangle(15, 2, 35, 5, 20, 25, GetColor(255, 255, 255), FALSE);
  DrawRoundRectAA(4.0f, 16.0f, 14.0f, 27.0f, 3.0f, 3.0f, 16, GetColor(255, 255, 255), FALSE, 2.0f);
  // A second blend at alpha 100 would raise a pixel to about 161. The three shapes lie apart, so a
  // higher alpha can only come from strokes of one shape overlapping; smooth edges may be lower,
  // hence the upper bound.
  const uint32_t once = Pma(100, 255, 255, 255);
  for (uint32_t p : Pixels(target_)) EXPECT_LE(p >> 24, once >> 24) << std::hex << p;
}

TEST_F(Shapes, AntialiasedEdgesArePartial) {
  DrawCircleAA(20.0f, 15.0f, 8.0f, 64, GetColor(255, 255, 255), TRUE);
  std::vector<uint32_t> px = Pixels(target_);
  EXPECT_EQ(px[size_t(15 * kW + 20)], 0xFFFFFFFFu);
  int partial = 0;
  double area = 0;
  for (uint32_t p : px) {
    partial += (p >> 24) > 0 && (p >> 24) < 255;
    area += (p >> 24) / 255.0;
  }
  EXPECT_GT(partial, 20);
  // Summed coverage approximates the disc's area, about 201 pixels; this 64 is the radius squared,
  // not the 64 passed to DrawCircleAA.
  EXPECT_NEAR(area, 3.14159265 * 64, 3.0);
  // A half-pixel offset line of width 1 covers two rows at half strength.
  ClearDrawScreen();
  DrawLineAA(5.0f, 20.0f, 15.0f, 20.0f, GetColor(255, 255, 255), 1.0f);
  std::vector<uint32_t> line = Pixels(target_);
  // The stroke spans y 19.5 to 20.5, half of row 19 and half of row 20, and half of 255 is about
  // 128.
  EXPECT_NEAR(int(line[size_t(19 * kW + 10)] >> 24), 128, 2);
  EXPECT_NEAR(int(line[size_t(20 * kW + 10)] >> 24), 128, 2);
  EXPECT_EQ(line[size_t(21 * kW + 10)], 0u);
}

TEST_F(Shapes, RoundRectCornersAreCut) {
  DrawRoundRect(5, 5, 25, 20, 6, 6, GetColor(255, 255, 255), TRUE);
  std::vector<bool> got = Covered();
  // The far edges are exclusive, so the opposite corner pixel is (24, 19) and column 25 stays
  // empty even at mid-height.
  EXPECT_FALSE(got[size_t(5 * kW + 5)]);
  EXPECT_FALSE(got[size_t(19 * kW + 24)]);
  EXPECT_TRUE(got[size_t(5 * kW + 15)]);
  EXPECT_TRUE(got[size_t(12 * kW + 5)]);
  EXPECT_TRUE(got[size_t(12 * kW + 24)]);
  EXPECT_FALSE(got[size_t(12 * kW + 25)]);
}

}  // namespace
