// The scenery manager: laying tiles, realigning a ring after a long camera
// jump, the sky's drift, the clouds dimming in the rain, the forced backdrop's
// sound and shakes, and the low-health shadow band's rhythm. Runs on pictures
// made in the test.
#include "world/scenery.h"

#include <gtest/gtest.h>

#include "core/frame_pacing.h"
#include "core/image_effects.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "world/camera_pan_shake.h"
#include "world/round_world.h"
#include "world/weather.h"
#include "common/scratch_tree.h"

namespace {

class Scenery : public testing::Test {
 protected:
  void SetUp() override {
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    gCameraX = 0.0;
    gAbort = 0;
    gDrawThisFrame = 0;
    gRainSky = 0;
    gShakeStrength = 0.0;
    gShakeY = 0.0;
    gSeVolume = 100;
    UpdateSky(SKY_RESET);
  }
  void TearDown() override {
    EXPECT_EQ(gAbort, 0) << "every picture the scenery asked for was found";
    gDrawThisFrame = 1;
  }
  static int Image(int w, int h) { return MakeScreen(w, h, TRUE); }
};

TEST_F(Scenery, TilesAreLaidBySpacingAndAFullRingTakesNoMore) {
  LayerRing ring;
  const int image = Image(201, 50);  // half width 100
  EXPECT_EQ(AddLayerTile(ring, 0.8, image), 160);
  EXPECT_EQ(ring.tiles[0].x, 80);
  EXPECT_EQ(ring.firstHalfWidth, 100);
  EXPECT_EQ(AddLayerTile(ring, 1.5, image), 460) << "a spacing above 1 leaves a gap";
  EXPECT_EQ(ring.tiles[1].x, 310);
  for (int i = 2; i < kLayerTiles; ++i) AddLayerTile(ring, 1.0, image);
  const int full = ring.ringWidth;
  EXPECT_EQ(AddLayerTile(ring, 1.0, image), full);
  EXPECT_EQ(ring.tileCount, kLayerTiles);
  DeleteGraph(image);
}

TEST_F(Scenery, RealignAfterALongJumpLaysEveryTileAroundTheView) {
  LayerRing ring;
  ring.scrollFactor = 0.14;
  const int image = Image(480, 100);
  for (int i = 0; i < 23; ++i) AddLayerTile(ring, 0.871, image);
  for (double jump : {250000.0, -200000.0, 12345.5}) {
    gCameraX = jump;
    DrawLayer(ring);  // one draw after the jump scrolls the ring far off
    ResetLayerScroll(ring);
    EXPECT_EQ(ring.scrollOffset, 0.0);
    EXPECT_EQ(ring.lastCameraX, gCameraX);
    // The 60 passes only move tiles by whole ring widths; after a jump of many
    // widths they bring every tile within half a ring width of the view centre.
    const double centre = gCameraX + 960.0;
    for (int i = 0; i < ring.tileCount; ++i) {
      const LayerTile& t = ring.tiles[i];
      const double left = t.x + ring.scrollOffset - t.halfWidth;
      EXPECT_GE(left, centre - ring.ringWidth / 2 - ring.firstHalfWidth) << "jump " << jump << " tile " << i;
      EXPECT_LE(left, centre + ring.ringWidth / 2 - ring.firstHalfWidth) << "jump " << jump << " tile " << i;
    }
  }
  DeleteGraph(image);
}

TEST_F(Scenery, SkyDriftEasesTowardAQuarterPixelAndFollowsTheSkyFactor) {
  LayerRing sky;
  sky.tileCount = 1;
  sky.tiles[0].image = -1;
  sky.drift = 0.0;
  DrawLayer(sky);
  EXPECT_DOUBLE_EQ(sky.drift, -0.005) << "2 % of the gap per tick";
  for (int i = 0; i < 400; ++i) DrawLayer(sky);
  EXPECT_NEAR(sky.drift, -0.25, 0.001);
  const double before = sky.scrollOffset;
  gCameraX += 100.0;
  DrawLayer(sky);
  EXPECT_NEAR(sky.scrollOffset - before, 100.0 * gSkyScrollFactor + sky.drift, 1e-9);
}

TEST_F(Scenery, CloudsDimOverTheRainAndBrightenAfterIt) {
  gCloudAlpha = 255;
  gRainSky = 1;
  for (int i = 0; i < 124; ++i) UpdateScenery(SCENERY_BACKGROUND, 1);
  EXPECT_EQ(gCloudAlpha, 131);
  UpdateScenery(SCENERY_BACKGROUND, 1);
  EXPECT_EQ(gCloudAlpha, 130) << "125 rainy ticks take the clouds down to 130";
  UpdateScenery(SCENERY_BACKGROUND, 1);
  EXPECT_EQ(gCloudAlpha, 130);
  gRainSky = 0;
  UpdateScenery(SCENERY_BACKGROUND, 1);
  EXPECT_EQ(gCloudAlpha, 131);
}

TEST_F(Scenery, ForcedBackdropSoundsOnceAndShakesAtItsFifthAndThirtiethTick) {
  ScratchTree scratch;  // the skies come from the generated data
  scratch.LinkData();
  UpdateSky(SKY_BACKDROP_FIRST + 2);
  EXPECT_EQ(gForcedBackdrop, 3);
  int shakesAt[2] = {0, 0}, shakes = 0, sounds = 0;
  for (int tick = 1; tick <= 80; ++tick) {
    gSoundPlayRequest[31] = 0;
    const double strengthBefore = gShakeStrength;
    UpdateSky(SKY_TICK);
    if (gSoundPlayRequest[31] == 1) ++sounds;
    if (gShakeStrength > strengthBefore && shakes < 2) shakesAt[shakes++] = tick;
    ShakeScreen(0.0, 0);  // the main routine's step: lets the first shake run out
    if (tick == 40) UpdateSky(SKY_BACKDROP_FIRST + 3);  // another backdrop while one shows: no new sound
  }
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(shakesAt[0], 5);
  EXPECT_EQ(shakesAt[1], 30);
  EXPECT_EQ(gBackdropFlashTimer, 72) << "the timer stops at 72";
  EXPECT_DOUBLE_EQ(gSkyScrollFactor, 0.13);
  EXPECT_EQ(gSkyBand, 1);
  UpdateSky(SKY_AUTOMATIC);
  UpdateSky(SKY_TICK);
  EXPECT_EQ(gBackdropFlashTimer, 0);
  EXPECT_DOUBLE_EQ(gSkyScrollFactor, 0.25);
}

TEST_F(Scenery, ShadowBandSwellsByItsStrength) {
  ScratchTree scratch;  // the band's pictures come from the generated data
  scratch.LinkData();
  DrawBottomShadow(0.0);  // the first call only loads
  struct Case {
    double strength;
    int period;
    int peak;
    int soundFirst, soundLater;
  } cases[] = {{1.0, 65, 30, 96, 96}, {1.5, 98, 20, 96, 3}};  // the phase restarts at 1
  for (const Case& c : cases) {
    gShadowBandPhase = 0;
    gShadowBandPulse = 0;
    gShadowBandStrength = 1.0;
    int peak = 0, restartAt[2] = {0, 0}, restarts = 0, sounds[2] = {0, 0}, soundCount = 0;
    for (int tick = 1; tick <= 250; ++tick) {
      gSoundPlayRequest[3] = gSoundPlayRequest[96] = 0;
      const int before = gShadowBandPhase;
      DrawBottomShadow(c.strength);
      if (gShadowBandPhase < before && restarts < 2) restartAt[restarts++] = tick;
      if (tick > 100 && gShadowBandPulse > peak) peak = gShadowBandPulse;
      const int sound = gSoundPlayRequest[3] == 1 ? 3 : gSoundPlayRequest[96] == 1 ? 96 : 0;
      if (sound && soundCount < 2) sounds[soundCount++] = sound;
    }
    EXPECT_EQ(peak, c.peak) << c.strength;
    EXPECT_EQ(restartAt[1] - restartAt[0], c.period) << c.strength;
    EXPECT_EQ(sounds[0], c.soundFirst) << c.strength;
    EXPECT_EQ(sounds[1], c.soundLater) << c.strength;
  }
  // Without a strength the band fades out.
  for (int i = 0; i < 200; ++i) DrawBottomShadow(0.0);
  EXPECT_EQ(gShadowBandPulse, 0);
  EXPECT_EQ(gShadowBandPhase, -30);
}

TEST(SceneryAndSkyCommands, KeepTheirNumbers) {
  const int cases[][2] = {
      {SCENERY_BUILD, 0},         {SCENERY_FOREGROUND, 1},         {SCENERY_BACKGROUND, 2},
      {SCENERY_IMPACT, 4},        {SCENERY_TUTORIAL_BACKDROP, 101}, {SCENERY_PLACE_PROPS, -1},
      {SCENERY_REALIGN_RINGS, -2}, {SCENERY_REPAIR_BUILDINGS, -3},  {SCENERY_REALIGN_TUTORIAL_GROUND, -102},
      {SKY_AUTOMATIC, 0},         {SKY_TICK, -1},                  {SKY_RESET, -2},
  };
  for (const auto& c : cases) EXPECT_EQ(c[0], c[1]);
}

}  // namespace
