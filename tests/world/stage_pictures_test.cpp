// The stage's world pass on the generated data: the street is built at its
// full width, and frames drawn at several camera positions (near the origin,
// far along the street, left of it, after a long jump) and in the rain show
// the sky without gaps and the ground under the street; then the title's
// backdrop as the camera comes down from the sky. The frames are kept
// as PNG files in the build folder ("world_pictures") to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "frame/loading.h"
#include "core/settings.h"
#include "frame/startup.h"
#include "common/scratch_tree.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "world/building_row.h"
#include "world/camera_pan_shake.h"
#include "world/round_world.h"
#include "world/scenery.h"
#include "world/weather.h"
#include "world_picture_test.h"

namespace {

class StagePictures : public WorldPictureTest {
 protected:
  // Stage passes: `settle` undrawn ones, then one drawn. A player stands
  // still on the street where the camera rests; its update sets the zoom
  // (of a player low over the ground), which is hurried on here.
  static void Pass() {
    UpdateCameraZoom(gGroundY - 100, 0.98, 0.05);
    gPlayer.posX = gCameraX + 960.0 - 300.0;
    gPlayer.posY = gGroundY - 100;
    gPlayer.velX = gPlayer.velY = 0;
    gPlayer.facing = 1;
    RunFramePass();
  }
  static void Passes(int settle) {
    gSceneNo = SCENE_STAGE;
    gDrawThisFrame = 0;
    for (int i = 0; i < settle; ++i) Pass();
    gDrawThisFrame = 1;
    Pass();
  }
  // Writes the frame and reads it back as an image to look into.
  void Save(const std::string& name) {
    SetDrawScreen(DX_SCREEN_BACK);
    const std::string path = kPictureDir + "/" + name + ".png";
    EXPECT_EQ(SaveDrawScreenToPNG(0, 0, gScreenW, gScreenH, path.c_str()), 0);
    if (frame_ > 0) DeleteGraph(frame_);
    frame_ = LoadGraph(path.c_str());
    ASSERT_GT(frame_, 0) << path;
  }
  // Counts pure black pixels of a row of the last saved frame (the frame is
  // cleared to black: a gap between sky tiles would show it).
  int BlackInRow(int y) const {
    int black = 0;
    for (int x = 0; x < gScreenW; x += 4)
      if ((GetPixelARGB(frame_, x, y) & 0x00FFFFFFu) == 0) ++black;
    return black;
  }
  int frame_ = -1;
  // The screen y of the ground line under the view centre.
  static double GroundLineY() {
    double x = 0, y = 0, angle = 0, depth = 0;
    ProjectToRoundWorld(gCameraX + 960.0, gGroundY, &x, &y, &angle, &depth);
    return y + gCameraLiftTotal;
  }
};

TEST_F(StagePictures, StreetWrapsWithoutGapsAtEveryCameraPositionInTheRainAndBehindTheTitle) {
  ScratchTree scratch;
  scratch.LinkData();
  LoadWorld();
  ASSERT_EQ(gAbort, 0);
  EXPECT_EQ(gBuildingCount, kBuiltRowLength);
  EXPECT_EQ(gWorldWidth, gRowWidth);
  EXPECT_GT(gWorldWidth, 447 * 10) << "wide enough for every ground cell";
  EXPECT_DOUBLE_EQ(gWorldHalfWidth, gWorldWidth * 0.5);

  gCameraPan = 0.0;
  struct Place {
    double cameraX;
    bool realign;  // a jump the game follows with UpdateScenery(-2)
    const char* name;
  } places[] = {
      {0.0, false, "stage_origin"},
      {2400.0, false, "stage_along"},
      {-3100.0, false, "stage_left"},
      {-3100.0 + gWorldWidth, true, "stage_after_jump"},  // the camera crossing the street's seam
  };
  int settle = 80;  // the view offsets and the altitude factor settle first
  for (const Place& p : places) {
    gCameraX = p.cameraX;
    if (p.realign) UpdateScenery(SCENERY_REALIGN_RINGS, 1);
    Passes(settle);
    settle = 12;
    Save(p.name);
    // The sky band at the top of the screen is closed at every x.
    for (int y : {40, 160, 280}) EXPECT_EQ(BlackInRow(y), 0) << p.name << " row " << y;
    // The ground line's point under the view centre sits where the zoomed view puts it.
    EXPECT_NEAR(GroundLineY(), 990.6, 1.0) << p.name;
    // Every building stays within half a row of the view centre.
    const double centre = gScreenCenterX + gCameraX;
    for (int i = 0; i < gBuildingCount; ++i) {
      const BuildingRecord& b = gBuildingRow[i];
      EXPECT_LE(std::abs(b.x - b.halfWidth - centre), gRowWidth / 2 + 1.0) << p.name << " building " << i;
    }
  }

  // Rain: the dark sky fades in, the clouds dim and the rain overlay falls.
  gCameraX = 500.0;
  UpdateScenery(SCENERY_REALIGN_RINGS, 1);
  // The weather clock is put in the middle of a storm with no strike due.
  gWeatherSeconds = 1000;
  gDryEnd = 0;
  gNextStrike = 1 << 20;
  gCycleEnd = 1 << 20;
  Passes(130);
  EXPECT_EQ(gRaining, 1);
  EXPECT_EQ(gCloudAlpha, 130);
  EXPECT_EQ(gRainAlpha, 255);
  Save("stage_rain");
  for (int y : {40, 160}) EXPECT_EQ(BlackInRow(y), 0) << "rain row " << y;

  // A strike of lightning in view, its flash at the third tick.
  gStrikeTimer = 0;
  UpdateLightning(LIGHTNING_STRIKE);
  gStrikeX = static_cast<int>(gCameraX + 1200);
  Passes(0);
  Passes(0);
  Save("stage_lightning");

  // The title: the camera comes down from the sky onto the drifting street.
  gSceneNo = SCENE_TITLE;
  gCameraPan = kCameraPanTop;
  gDrawThisFrame = 1;
  RunFramePass();
  Save("title_panned_up");
  EXPECT_EQ(gRaining, 0) << "no rain behind the menus";
  gDrawThisFrame = 0;
  for (int i = 0; i < 70; ++i) RunFramePass();
  EXPECT_EQ(gCameraPan, 0.0);
  gDrawThisFrame = 1;
  RunFramePass();
  Save("title_backdrop");
  for (int y : {40, 160}) EXPECT_EQ(BlackInRow(y), 0) << "title row " << y;
}

}  // namespace
