// The round world: where points land on the curved ground, the cull at the
// edge of reach, how the sprite calls scale, turn and layer their images, and
// the camera zoom and altitude factor easing.
#include "world/round_world.h"

#include <gtest/gtest.h>

#include <cmath>

#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "world/camera_pan_shake.h"

namespace {

class RoundWorld : public testing::Test {
 protected:
  void SetUp() override {
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    Reset();
  }
  void TearDown() override {
    SetDrawScreen(DX_SCREEN_BACK);
    Reset();
  }
  static void Reset() {
    gGroundY = 720;
    gGroundY2 = 1440.0;
    gCameraX = 0.0;
    gZoom = 1.0;
    gZoomBase = 1.0;
    gZoomBaseFixed = 0;
    gZoomOffsetX = 0.0;
    gZoomOffsetY = 0.0;
    gCameraLiftTotal = 0.0;
    gCameraPan = 0.0;
    gAltitudeFactor = 0.0;
    gAltitudeFactorInv = 0.0;
    gDrawThisFrame = 1;
    gProjVisible = 0;
    gPlayerY = 720;
  }

  // A w x h image of one opaque colour.
  static int Filled(int w, int h, int r, int g, int b) {
    int image = MakeScreen(w, h, TRUE);
    SetDrawScreen(image);
    DrawBox(0, 0, w, h, GetColor(r, g, b), TRUE);
    SetDrawScreen(DX_SCREEN_BACK);
    return image;
  }
  // A transparent 200 x 200 target; the view offsets put the projected view
  // centre on the ground line (screen 960, 508.6) at its point (100, 100).
  static int Target() {
    int target = MakeScreen(200, 200, TRUE);
    SetDrawScreen(target);
    gZoomOffsetX = -860.0;
    gCameraLiftTotal = 100.0 - 508.6;
    return target;
  }
  static unsigned Rgb(int image, int x, int y) { return GetPixelARGB(image, x, y) & 0x00FFFFFFu; }
};

struct ProjectionCase {
  double dx, worldY;
  double screenX, screenY, angle, depth;
};

TEST_F(RoundWorld, PointsLandOnTheCurvedGround) {
  const ProjectionCase cases[] = {
      {0.0, 720.0, 960.0, 508.6, 0.0, 0.8889},       // the view centre on the ground line
      {0.0, 0.0, 960.0, -531.4, 0.0, 1.3333},        // high above it: farther out, larger
      {0.0, 1080.0, 960.0, 908.6, 0.0, 0.6667},      // below the ground line
      {2200.0, 720.0, 2520.54, 1373.76, 1.0124, 0.8889},   // the edge of reach, still drawn
      {-2200.0, 720.0, -600.54, 1373.76, -1.0124, 0.8889}, // mirrored on the left
  };
  gCameraX = 5000.0;  // the camera's place must not matter
  for (const ProjectionCase& c : cases) {
    double x = 0, y = 0, angle = 0, depth = 0;
    gProjVisible = 0;
    ASSERT_EQ(ProjectToRoundWorld(gCameraX + 960.0 + c.dx, c.worldY, &x, &y, &angle, &depth), 1) << c.dx;
    EXPECT_EQ(gProjVisible, 1);
    EXPECT_NEAR(x, c.screenX, 0.01) << "dx " << c.dx << " y " << c.worldY;
    EXPECT_NEAR(y, c.screenY, 0.01) << "dx " << c.dx << " y " << c.worldY;
    EXPECT_NEAR(angle, c.angle, 0.0001);
    EXPECT_NEAR(depth, c.depth, 0.0001);
  }
}

TEST_F(RoundWorld, ZoomScalesTheProjectionBeforeTheDrop) {
  gZoom = 0.5;
  double x = 0, y = 0, angle = 0, depth = 0;
  ASSERT_EQ(ProjectToRoundWorld(960.0, 720.0, &x, &y, &angle, &depth), 1);
  EXPECT_NEAR(x, 480.0, 1e-6);
  EXPECT_NEAR(y, (508.6 - 260.0) * 0.5 + 260.0, 1e-6);
  EXPECT_NEAR(depth, 0.8889, 0.0001) << "the depth scale does not follow the zoom";
}

TEST_F(RoundWorld, PointsBeyondReachAreCulledAndLeaveTheOutputsAlone) {
  for (double dx : {2200.0001, -2200.0001, 1e9}) {
    double x = 1, y = 2, angle = 3, depth = 4;
    gProjVisible = 1;
    EXPECT_EQ(ProjectToRoundWorld(960.0 + dx, 720.0, &x, &y, &angle, &depth), 0) << dx;
    EXPECT_EQ(gProjVisible, 0);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(angle, 3);
    EXPECT_EQ(depth, 4);
  }
}

TEST_F(RoundWorld, SecondImageOrderDecidesWhichImageCovers) {
  const int red = Filled(10, 10, 255, 0, 0);
  const int blue = Filled(10, 10, 0, 0, 255);
  struct Case {
    double mode;
    int order;
    unsigned centre;  // colour at the anchor
  } cases[] = {
      {1, 0, 0x0000FF},   // first, then the second over it
      {1, 1, 0xFF0000},   // second, then the first over it
      {1, 2, 0x0000FF},   // the second alone
      {0, 1, 0xFF0000},   // mode 0: no second image
      {-1, 2, 0xFF0000},  // mode -1: no second image, the first is drawn
  };
  for (const Case& c : cases) {
    const int target = Target();
    DrawSpriteOnRoundWorld(red, 960.0f, 720.0f, 5.0f, 5.0f, FALSE, 1.0, 0.0, c.mode, blue, -1, -1, c.order);
    EXPECT_EQ(Rgb(target, 100, 101), c.centre) << "mode " << c.mode << " order " << c.order;
    DeleteGraph(target);
  }
  // Order 2 leaves the first image out: a larger first image shows nowhere.
  const int wide = Filled(40, 10, 255, 0, 0);
  int target = Target();
  DrawSpriteOnRoundWorld(wide, 960.0f, 720.0f, 20.0f, 5.0f, FALSE, 1.0, 0.0, 1, blue, 5, 5, 2);
  EXPECT_EQ(GetPixelARGB(target, 85, 101) >> 24, 0u);
  DeleteGraph(target);
  DeleteGraph(wide);
  DeleteGraph(red);
  DeleteGraph(blue);
}

TEST_F(RoundWorld, ModesScaleAndTurnAsTheirCallersNeed) {
  // A 4 x 40 post anchored at its foot, 1000 px right of the view centre
  // where the ground is turned by 0.46 rad.
  const int post = Filled(4, 40, 0, 255, 0);
  struct Case {
    double mode;
    bool upright;
  } cases[] = {{-1, true}, {0, false}, {1, false}};
  for (const Case& c : cases) {
    const int target = MakeScreen(200, 200, TRUE);
    SetDrawScreen(target);
    double x = 0, y = 0, angle = 0, depth = 0;
    ASSERT_EQ(ProjectToRoundWorld(1960.0, 720.0, &x, &y, &angle, &depth), 1);
    gZoomOffsetX = 100.0 - x;
    gCameraLiftTotal = 150.0 - y;
    DrawSpriteOnRoundWorld(post, 1960.0f, 720.0f, 2.0f, 40.0f, FALSE, 1.0, 0.0, c.mode);
    // 30 px straight above the foot: covered only by an upright post.
    EXPECT_EQ(Rgb(target, 100, 120) == 0x00FF00u, c.upright) << "mode " << c.mode;
    DeleteGraph(target);
  }
  // Mode 1 scales by zoom and depth; mode 0 keeps its size under any zoom.
  const int square = Filled(20, 20, 255, 255, 255);
  gZoom = 2.0;
  for (double mode : {1.0, 0.0}) {
    const int target = MakeScreen(200, 200, TRUE);
    SetDrawScreen(target);
    double x = 0, y = 0, angle = 0, depth = 0;
    ASSERT_EQ(ProjectToRoundWorld(960.0, 720.0, &x, &y, &angle, &depth), 1);
    gZoomOffsetX = 100.0 - x;
    gCameraLiftTotal = 100.0 - y;
    DrawSpriteOnRoundWorld(square, 960.0f, 720.0f, 10.0f, 10.0f, FALSE, 1.0, 0.0, mode);
    // Scaled by 2 x 0.8889 the square reaches 17 px from its centre; unscaled 10.
    EXPECT_EQ(Rgb(target, 100 + 15, 100) != 0, mode > 0) << "mode " << mode;
    EXPECT_EQ(Rgb(target, 100 + 8, 100), 0xFFFFFFu) << "mode " << mode;
    DeleteGraph(target);
  }
  DeleteGraph(square);
  DeleteGraph(post);
}

TEST_F(RoundWorld, NothingIsDrawnOnUndrawnTicksOrAfterACulledProjection) {
  const int red = Filled(10, 10, 255, 0, 0);
  int target = Target();
  gDrawThisFrame = 0;
  DrawSpriteOnRoundWorld(red, 960.0f, 720.0f, 5.0f, 5.0f, FALSE, 1.0, 0.0, 1);
  EXPECT_EQ(GetPixelARGB(target, 100, 101) >> 24, 0u);
  gDrawThisFrame = 1;
  DrawSpriteOnRoundWorld(red, 960.0f + 2300.0f, 720.0f, 5.0f, 5.0f, FALSE, 1.0, 0.0, 1);
  EXPECT_EQ(gProjVisible, 0);
  // DrawSpriteZoomed trusts the caller's last projection: culled means nothing.
  DrawSpriteZoomed(red, FALSE, 960.0f, 508.6f, 5.0f, 5.0f, 1.0, 0.0, 1);
  EXPECT_EQ(GetPixelARGB(target, 100, 101) >> 24, 0u);
  gProjVisible = 1;  // a caller that draws without projecting says so first
  DrawSpriteZoomed(red, FALSE, 960.0f, 508.6f, 5.0f, 5.0f, 1.0, 0.0, 1);
  EXPECT_EQ(Rgb(target, 100, 101), 0xFF0000u);
  DeleteGraph(target);
  DeleteGraph(red);
}

TEST_F(RoundWorld, ZoomEasesToItsTargetAndSnapsOntoIt) {
  gZoom = 1.0;
  UpdateCameraZoom(0, gZoom, 0);  // the loading call fixes the base at 1.0
  EXPECT_EQ(gZoomBaseFixed, 1);
  EXPECT_EQ(gZoomBase, 1.0);
  UpdateCameraZoom(720, 0.97, 0.05);
  EXPECT_DOUBLE_EQ(gZoomBase, 1.0) << "only the first call fixes the base";
  EXPECT_NEAR(gZoom, 1.0 - 0.03 * 0.05, 1e-12);
  int calls = 1;
  while (gZoom != 0.97 && calls < 1000) {
    const double gapBefore = gZoom - 0.97;
    UpdateCameraZoom(720, 0.97, 0.05);
    ++calls;
    if (gZoom != 0.97) EXPECT_NEAR(gZoom - 0.97, gapBefore * 0.95, 1e-12);
    else EXPECT_LT(gapBefore * 0.95, 0.0005) << "snapped only inside the window";
  }
  EXPECT_EQ(gZoom, 0.97);
  EXPECT_EQ(calls, 80);
  UpdateCameraZoom(720, 0.97, 0.05);
  EXPECT_EQ(gZoom, 0.97) << "it stays on the target";
}

TEST_F(RoundWorld, ViewOffsetsSettleWhereTheGroundSitsBelowTheViewCentre) {
  UpdateCameraZoom(0, 1.0, 0);
  for (int i = 0; i < 200; ++i) UpdateCameraZoom(720, 1.0, 0.05);
  EXPECT_NEAR(gZoomOffsetX, 0.0, 1e-9);
  EXPECT_NEAR(gZoomOffsetY, 490.0, 1e-6);
  // At zoom 0.97 the horizontal offset recentres the narrower view.
  for (int i = 0; i < 200; ++i) UpdateCameraZoom(720, 0.97, 0.05);
  EXPECT_NEAR(gZoomOffsetX, 960.0 * 0.03, 1e-6);
  EXPECT_NEAR(gZoomOffsetY, (0.97 * 450 - 450) * 0.333 + 490.0, 1e-6);
}

TEST_F(RoundWorld, AltitudeFactorStartsAtZeroAndCountsThePanningPlayerAsHighUp) {
  EXPECT_EQ(GetPlayerAltitudeFactor(ALTITUDE_FACTOR_INVERSE), 0.0) << "before the first update, not 1";
  EXPECT_EQ(GetPlayerAltitudeFactor(7), 0.0);  // no such command
  EXPECT_EQ(GetPlayerAltitudeFactor(ALTITUDE_EASE), 0.0);
  EXPECT_NEAR(GetPlayerAltitudeFactor(ALTITUDE_FACTOR), 0.1, 1e-12) << "the player on the ground: target 1";
  EXPECT_NEAR(GetPlayerAltitudeFactor(ALTITUDE_FACTOR_INVERSE), 0.9, 1e-12);
  for (int i = 0; i < 400; ++i) GetPlayerAltitudeFactor(ALTITUDE_EASE);
  EXPECT_NEAR(GetPlayerAltitudeFactor(ALTITUDE_FACTOR), 1.0, 1e-9);
  struct Case {
    int playerY;
    double target;
  } cases[] = {{1000, 1.0}, {475, 1.0}, {100, 250.0 / 625.0}, {-150, 0.0}, {-500, 0.0}};
  for (const Case& c : cases) {
    gPlayerY = c.playerY;
    for (int i = 0; i < 400; ++i) GetPlayerAltitudeFactor(ALTITUDE_EASE);
    EXPECT_NEAR(GetPlayerAltitudeFactor(ALTITUDE_FACTOR), c.target, 1e-9) << "player at " << c.playerY;
    EXPECT_NEAR(GetPlayerAltitudeFactor(ALTITUDE_FACTOR_INVERSE), 1.0 - c.target, 1e-9);
  }
  gPlayerY = 720;
  gCameraPan = kCameraPanTop;
  for (int i = 0; i < 400; ++i) GetPlayerAltitudeFactor(ALTITUDE_EASE);
  EXPECT_NEAR(GetPlayerAltitudeFactor(ALTITUDE_FACTOR), 150.0 / 625.0, 1e-9);
}

}  // namespace
