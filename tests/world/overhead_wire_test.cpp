// The overhead wire on the generated street: the crows perched along it have
// their toes on the drawn cable wherever the camera stands, after the camera
// has walked along the street, after it has gone once round the whole world
// (the crows wrap) in either direction, and under the zoom; the wire shares
// the crows' rule for its shape; a street too narrow for poles draws none.
// Frames of crows on the wire and taking off are kept in the build folder
// ("world_pictures") to be looked at.
#include "world/overhead_wire.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "effect_test_support.h"
#include "frame/loading.h"
#include "frame/overlays.h"
#include "world/media_overlay.h"
#include "core/settings.h"
#include "world/building_row.h"
#include "world/fireworks_crows.h"
#include "world/scenery.h"
#include "world/scenery_images.h"
#include "world/weather.h"
#include "world_picture_test.h"

namespace {

class OverheadWire : public WorldPictureTest {
 protected:
  void SetUp() override {
    WorldPictureTest::SetUp();
    if (HasFatalFailure()) return;
    gMediaOverlayLevel = 0;
    gBuildingDamageCount = 0;
    gStrongShakeFlag = 0;
    scratch_.LinkData();
    LoadWorld();
    ASSERT_EQ(gAbort, 0);
    ControlCrows(CROWS_CLEAR);
  }
  void TearDown() override {
    ControlCrows(CROWS_CLEAR);
    KitSetDrawRecorder(nullptr, nullptr);
    WorldPictureTest::TearDown();
  }

  // The view as the stage leaves it with a player low over the ground.
  static void StageView(double cameraX, double zoom) {
    gCameraX = cameraX;
    gZoom = zoom;
    gZoomOffsetX = 960.0 - 960.0 * zoom;
    gCameraLiftTotal = 490.0;
  }
  // Crow update passes with nothing drawn.
  static void CrowTicks(int n) {
    gDrawThisFrame = 0;
    for (int i = 0; i < n; ++i) ControlCrows(CROWS_PASS);
  }
  // Perched crows across the view and beyond its right edge (where a run to
  // the right brings them), at poles, at mid-span and between; they sit far
  // longer than the test runs.
  static void PerchCrowsAcrossTheView() {
    const double centre = gCameraX + 960.0;
    for (int k = 0; k < 24; ++k) ControlCrows(CROWS_PERCH, centre - 1000.0 + 150.0 * k + 13.0 * (k % 5));
    for (CrowRecord& c : gCrowPool) c.timer = c.active ? 100000 : 0;
  }

  struct Toe {
    double x, y, nx, ny;  // the toes' screen point and the crow's down direction
    double distanceToPole;  // world px from the nearest pole
  };
  // Draws the perched crows once (recorded, into a throwaway screen) and
  // returns where each one's toes are on the screen.
  std::vector<Toe> PerchedToes() {
    const int scrap = MakeScreen(gScreenW, gScreenH, TRUE);
    SetDrawScreen(scrap);
    DrawRecording rec;
    gDrawThisFrame = 1;
    ControlCrows(CROWS_PASS);
    SetDrawScreen(DX_SCREEN_BACK);
    DeleteGraph(scrap);
    std::vector<Toe> toes;
    const std::vector<KitDrawEvent> draws = rec.Images();
    size_t next = 0;
    const double period = WirePeriod();
    for (const CrowRecord& c : gCrowPool) {
      if (!c.active || c.crowState != CROW_PERCHED) continue;
      // Each perched crow in view draws its perched picture once, in pool order.
      double sx = 0, sy = 0, angle = 0, depth = 0;
      if (!ProjectToRoundWorld(c.posX, c.posY, &sx, &sy, &angle, &depth)) continue;
      EXPECT_LT(next, draws.size());
      if (next >= draws.size()) break;
      const KitDrawEvent& e = draws[next++];
      EXPECT_EQ(e.graph, GetImage(86, 5 * c.look));
      // The perched crow's toes: the foot of its legs in the picture (x 16, y 27.5).
      const double u = (16.0 - e.cx) * e.scaleX, v = (27.5 - e.cy) * e.scaleY;
      const double co = std::cos(e.angle), si = std::sin(e.angle);
      const double m = std::fmod(std::fmod(c.posX + kWirePoleShift, period) + period, period);
      toes.push_back({e.x + co * u - si * v, e.y + si * u + co * v, -si, co, std::min(m, period - m)});
    }
    return toes;
  }
  // Draws only the wire into a clear screen and reads it back.
  int WireOnly() {
    const int target = MakeScreen(gScreenW, gScreenH, TRUE);
    SetDrawScreen(target);
    ClearDrawScreen();
    gDrawThisFrame = 1;
    DrawOverheadWire();
    SetDrawScreen(DX_SCREEN_BACK);
    return target;
  }
  static unsigned AlphaAt(int image, double x, double y) {
    return GetPixelARGB(image, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))) >> 24;
  }
  // Every perched crow in view stands on the cable: just under its toes the
  // cable is drawn, and (away from the poles) nothing of the wire runs
  // through its body a few pixels higher. Returns how many were looked at.
  int ExpectToesOnTheCable(const char* where) {
    const std::vector<Toe> toes = PerchedToes();
    const int wire = WireOnly();
    int looked = 0;
    for (const Toe& t : toes) {
      if (t.x < 10 || t.x > gScreenW - 10 || t.y < 10 || t.y > gScreenH - 10) continue;
      ++looked;
      EXPECT_GT(AlphaAt(wire, t.x + t.nx, t.y + t.ny), 128u)
          << where << ": no cable under the toes at (" << t.x << ", " << t.y << ")";
      if (t.distanceToPole > 20) {
        EXPECT_LT(AlphaAt(wire, t.x - 5 * t.nx, t.y - 5 * t.ny), 64u)
            << where << ": the cable runs through the crow at (" << t.x << ", " << t.y << ")";
      }
    }
    DeleteGraph(wire);
    return looked;
  }

  ScratchTree scratch_;
};

TEST_F(OverheadWire, PerchedCrowsStandOnTheCableWhereverTheCameraGoes) {
  const double world = gWorldWidth;
  ASSERT_GT(world, 22 * 64.0);
  EXPECT_DOUBLE_EQ(WirePeriod(), world / 22);
  ASSERT_GT(GetWireImage(SCENERY_IMAGE, 0), 0);
  ASSERT_GT(GetWireImage(SCENERY_IMAGE, 1), 0);

  struct Place {
    double cameraX, zoom;
    const char* name;
  } places[] = {{0.0, 0.98, "origin"}, {-3100.0, 0.98, "left of the origin"}, {world - 700.0, 0.98, "the street's seam"},
                {7.5 * world + 333.0, 0.98, "many widths along"}, {1200.0, 0.8, "zoomed out"}};
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    ControlCrows(CROWS_CLEAR);
    StageView(p.cameraX, p.zoom);
    PerchCrowsAcrossTheView();
    CrowTicks(5);  // each crow settles on the sag where it sits
    EXPECT_GE(ExpectToesOnTheCable("perched"), 8);

    // The player runs along the street: the crows drift along the wire and
    // follow its sag; a few still ticks let the last of them catch up.
    for (int t = 0; t < 60; ++t) {
      gCameraX += 23.0;
      CrowTicks(1);
    }
    CrowTicks(5);
    EXPECT_GE(ExpectToesOnTheCable("after a run"), 6);
  }

  // Once round the world and back again: the crows wrap and still stand on the cable.
  for (int direction : {1, -1}) {
    SCOPED_TRACE(direction > 0 ? "going right" : "going left");
    ControlCrows(CROWS_CLEAR);
    StageView(2000.0, 0.98);
    PerchCrowsAcrossTheView();
    std::vector<double> before;
    for (const CrowRecord& c : gCrowPool)
      if (c.active) before.push_back(c.posX);
    // Once round the world in eighths: the crows drift by 5.4 % of it and
    // wrap by 1.054 widths when they fall too far behind.
    for (int step = 0; step < 8; ++step) {
      gCameraX += direction * world / 8;
      CrowTicks(1);
    }
    CrowTicks(5);
    size_t i = 0;
    for (const CrowRecord& c : gCrowPool) {
      if (!c.active) continue;
      ASSERT_LT(i, before.size());
      EXPECT_NEAR(c.posX, before[i++] + direction * world, 1e-6) << "the crow wrapped once";
    }
    EXPECT_GE(ExpectToesOnTheCable("after going round"), 8);
  }

  // The wire's shape is the crows' own rule, and a street too narrow for poles has no wire.
  const double period = WirePeriod();
  // The rule the crows perch by: lowest around the poles, 20 px higher at mid-span.
  EXPECT_NEAR(WireSagAt(period - kWirePoleShift, period), 50.0, 1e-9);
  EXPECT_NEAR(WireSagAt(period / 2 - kWirePoleShift, period), 30.0, 1e-9);
  EXPECT_NEAR(WireSagAt(-kWirePoleShift - period / 2, period), 30.0, 1e-9) << "left of the origin";
  CrowRecord crow;
  crow.wirePeriod = period;
  for (double x : {-5000.0, -101.0, 0.0, 333.3, 4 * period + 17}) {
    crow.posX = x;
    EXPECT_DOUBLE_EQ(GetWireSagHeight(crow), WireSagAt(x, period)) << x;
  }

  StageView(0.0, 1.0);
  {
    const int wire = WireOnly();
    int lit = 0;
    for (int y = 0; y < gScreenH; y += 2) lit += AlphaAt(wire, 960, y) > 128;
    EXPECT_GT(lit, 0) << "the cable crosses the middle of the view";
    DeleteGraph(wire);
  }
  gWorldWidth = 22 * 40;
  gWorldHalfWidth = gWorldWidth * 0.5;
  const int wire = WireOnly();
  unsigned any = 0;
  for (int y = 0; y < gScreenH; y += 3)
    for (int x = 0; x < gScreenW; x += 3) any |= AlphaAt(wire, x, y);
  EXPECT_EQ(any, 0u) << "poles 40 px apart are not drawn";
  DeleteGraph(wire);
}

TEST_F(OverheadWire, PicturesOfCrowsOnTheWireAndTakingOff) {
  gSceneNo = SCENE_STAGE;
  gCameraPan = 0.0;
  gCameraX = 300.0;
  UpdateScenery(SCENERY_REALIGN_RINGS, 1);
  auto pass = [] {
    UpdateCameraZoom(gGroundY - 100, 0.98, 0.05);
    gPlayer.posX = gCameraX + 960.0 - 300.0;
    gPlayer.posY = gGroundY - 100;
    gPlayer.velX = gPlayer.velY = 0;
    gPlayer.facing = 1;
    RunFramePass();
  };
  auto passes = [&](int undrawn) {
    gDrawThisFrame = 0;
    for (int i = 0; i < undrawn; ++i) pass();
    gDrawThisFrame = 1;
    pass();
  };
  // The whole frame, and the middle of the wire at full size.
  auto save = [](const char* name) {
    SetDrawScreen(DX_SCREEN_BACK);
    const std::string path = kPictureDir + "/" + name;
    EXPECT_EQ(SaveDrawScreenToPNG(0, 0, gScreenW, gScreenH, (path + ".png").c_str()), 0);
    EXPECT_EQ(SaveDrawScreenToPNG(560, 600, 1360, 1000, (path + "_close.png").c_str()), 0);
  };
  passes(60);
  ControlCrows(CROWS_CLEAR);
  gFlockTimer = 100000;
  SRand(11);
  gBuildingDamageCount = 1000;  // all four looks
  const double centre = gCameraX + 960.0;
  for (int k = 0; k < 16; ++k) ControlCrows(CROWS_PERCH, centre - 820.0 + 105.0 * k + 9.0 * (k % 3));
  for (CrowRecord& c : gCrowPool) c.timer = c.active ? 100000 : 0;
  passes(40);
  save("crows_on_wire");
  EXPECT_GE(gCrowCount, 16);

  // A strong shake: the crows leave within ten ticks, one after another.
  ShakeScreen(0.6, 0);
  passes(7);
  save("crows_taking_off");
  int leaving = 0;
  for (const CrowRecord& c : gCrowPool) leaving += c.active && c.crowState == CROW_FLYING_OFF;
  EXPECT_GT(leaving, 0);
  EXPECT_LT(leaving, 16);
  passes(30);
  save("crows_flying_off");
  gBuildingDamageCount = 0;
}

}  // namespace
