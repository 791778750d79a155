// The demo scene: one picture with every kind of drawing, drawn headless and
// written to graph_demo.png in the build folder for a person to look at.
// The test also checks a few landmarks of it, so a broken renderer fails here
// too and not only in the eye.
#include <cmath>

#include "graph_test_util.h"

using namespace graphtest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// An arrow pointing right: a yellow shaft, a red head, a soft transparent margin.
int ArrowImage() {
  return MakeImage(64, 32, [](int x, int y) {
    int dy = std::abs(y - 16);
    if (x >= 40 && x < 62 && dy <= (62 - x) * 16 / 22) return Argb(255, 230, 40, 30);
    if (x >= 4 && x < 40 && dy <= 5) return Argb(255, 250, 210, 40);
    return 0u;
  });
}

int SkyImage(int w, int h) {
  return MakeImage(w, h, [h](int, int y) {
    uint32_t t = uint32_t(y * 255 / (h - 1));
    return Argb(255, 40 + t / 3, 80 + t / 3, 200 - t / 4);
  });
}

int GlowImage() {
  return MakeImage(64, 64, [](int x, int y) {
    double d = std::hypot(x - 31.5, y - 31.5) / 32;
    uint32_t a = d >= 1 ? 0 : uint32_t(std::lround(255 * (1 - d) * (1 - d)));
    return Pma(a, 255, 160, 60);
  });
}

TEST_F(GraphTest, DemoSceneDrawsEveryKindOfDrawing) {
  const int W = 640, H = 400;
  kit::SetBackScreenSize(W, H);
  SetDrawScreen(DX_SCREEN_BACK);
  ClearDrawScreen();
  int sky = SkyImage(32, 32), arrow = ArrowImage(), glow = GlowImage();

  SetDrawMode(DX_DRAWMODE_BILINEAR);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawExtendGraph(0, 0, W, H, sky, FALSE);

  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  // Row 1: plain, mirrored, upside down, scaled, turned.
  DrawGraph(20, 20, arrow, TRUE);
  DrawRotaGraph2(180, 36, 64, 16, 1.0, 0.0, arrow, TRUE, TRUE);  // mirrored, hung from its right edge
  DrawRotaGraph(260, 36, 1.0, 0.0, arrow, TRUE, FALSE, TRUE);
  DrawRotaGraph3(300, 20, 0, 0, 2.0, 1.0, 0.0, arrow, TRUE);
  for (int i = 0; i < 8; ++i) DrawRotaGraph(480 + (i % 4) * 40, 40 + (i / 4) * 40, 0.5, i * kPi / 4, arrow, TRUE);

  // Row 2: a wheel of arrows about a common anchor, a skewed quad, translucency.
  for (int i = 0; i < 12; ++i) DrawRotaGraph2F(110.0f, 180.0f, 0.0f, 16.0f, 0.9, i * kPi / 6, arrow, TRUE);
  DrawModiGraph(230, 120, 360, 140, 340, 230, 250, 210, arrow, TRUE);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 120);
  DrawExtendGraph(380, 120, 620, 240, arrow, TRUE);

  // Row 3: additive glows over a dark panel, a subtracted box, brightness tinting.
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 200);
  DrawRoundRectAA(20.0f, 260.0f, 300.0f, 380.0f, 16.0f, 16.0f, 32, GetColor(10, 10, 30), TRUE);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ADD, 180);
  for (int i = 0; i < 5; ++i) DrawRotaGraph(60 + i * 50, 320, 0.6 + i * 0.2, 0.0, glow, TRUE);
  SetDrawBlendMode(DX_BLENDMODE_PMA_SUB, 255);
  DrawBox(320, 260, 380, 380, GetColor(0, 120, 120), TRUE);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  SetDrawBright(80, 255, 120);
  DrawRotaGraph(440, 300, 1.0, -0.3, arrow, TRUE);
  SetDrawBright(255, 255, 255);

  // Primitives.
  DrawLine(400, 340, 620, 390, GetColor(255, 255, 255), 1);
  DrawLine(400, 360, 620, 330, GetColor(0, 0, 0), 4);
  DrawLineAA(400.0f, 380.0f, 620.0f, 350.0f, GetColor(255, 255, 0), 2.0f);
  DrawCircle(560, 300, 30, GetColor(255, 255, 255), FALSE, 2);
  DrawCircleAA(560.0f, 300.0f, 18.0f, 48, GetColor(30, 200, 90), TRUE);
  DrawOval(500, 250, 40, 12, GetColor(200, 60, 200), FALSE);
  DrawTriangle(390, 250, 430, 250, 410, 280, GetColor(255, 140, 0), TRUE);
  DrawTriangleAA(600.0f, 250.0f, 630.0f, 280.0f, 590.0f, 290.0f, GetColor(255, 255, 255), FALSE, 1.5f);
  DrawRoundRect(20, 100, 70, 130, 8, 8, GetColor(255, 255, 255), FALSE);
  DrawRoundRectAA(330.0f, 300.0f, 370.0f, 340.0f, 10.0f, 10.0f, 32, GetColor(255, 255, 255), FALSE, 2.0f);
  for (int i = 0; i < 20; ++i) DrawPixel(20 + i * 3, 390, GetColor(255, 0, 0));

  int w = 0, h = 0;
  const uint32_t* px = kit::FlushBackScreen(&w, &h);
  ASSERT_EQ(w, W);
  ASSERT_EQ(h, H);
  std::string path = std::string(GORUMTALVI_BUILD) + "/graph_demo.png";
  ASSERT_EQ(SaveDrawScreenToPNG(0, 0, W, H, path.c_str()), 0);
  std::printf("demo scene written to %s\n", path.c_str());

  auto at = [&](int x, int y) { return px[size_t(y) * size_t(W) + size_t(x)]; };
  auto isHead = [](uint32_t p) { return (p >> 16 & 255) > 200 && (p >> 8 & 255) < 80; };
  EXPECT_TRUE(isHead(at(20 + 45, 36)));       // the plain arrow's head is on its right
  EXPECT_TRUE(isHead(at(116 + 64 - 45, 36))); // the mirrored one's on its left
  EXPECT_FALSE(isHead(at(116 + 45, 36)));
  for (int i = 0; i < W * H; ++i) ASSERT_EQ(px[i] >> 24, 255u) << "the back screen stays opaque";
}

}  // namespace
