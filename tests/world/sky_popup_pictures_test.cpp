// The sky pools, thrown props and stage pop-ups on the generated data, drawn
// by the stage's own world pass: crows on the wire, a rocket bursting,
// cartridges and the held item on the street, coins popping from the
// dispenser, HP gauges over bodies and the power-ready pop-up. The frames
// are kept as PNG files in the build folder ("world_pictures") to be looked
// at; the test checks that each pass changed the picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "common/scratch_tree.h"
#include "core/settings.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "world/building_row.h"
#include "world/camera_pan_shake.h"
#include "world/fireworks_crows.h"
#include "world/round_world.h"
#include "world/scenery.h"
#include "world/stage_popups.h"
#include "world/thrown_props.h"
#include "world/weather.h"
#include "world_picture_test.h"

namespace {

class SkyPopupPictures : public WorldPictureTest {
 protected:
  void TearDown() override {
    ControlThrownProps(PROP_CLEAR);
    ControlCrows(CROWS_CLEAR);
    ControlHpGaugePopups(HP_GAUGES_CLEAR);
    ControlCoinDispenser(COIN_DISPENSER_EMPTY);
    WorldPictureTest::TearDown();
  }
  static void Pass(bool drawn) {
    gSceneNo = SCENE_STAGE;
    gDrawThisFrame = drawn ? 1 : 0;
    gPlayerX = int(gCameraX + 960);
    gPlayerY = gGroundY - 100;
    gPlayer.posX = gPlayerX;
    gPlayer.posY = gPlayerY;
    UpdateCameraZoom(gPlayerY, 1.0, 0.05);
    RunFramePass();
  }
  static int Save(const std::string& name) {
    SetDrawScreen(DX_SCREEN_BACK);
    const std::string path = kPictureDir + "/" + name + ".png";
    EXPECT_EQ(SaveDrawScreenToPNG(0, 0, gScreenW, gScreenH, path.c_str()), 0);
    return LoadGraph(path.c_str());
  }
  static int Changed(int a, int b) {
    int n = 0;
    for (int y = 100; y < 1000; y += 8)
      for (int x = 100; x < 1800; x += 8) n += GetPixelARGB(a, x, y) != GetPixelARGB(b, x, y);
    return n;
  }
};

TEST_F(SkyPopupPictures, CrowsFireworksPropsCoinsAndGauges) {
  ScratchTree scratch;
  scratch.LinkData();
  LoadWorld();
  ASSERT_EQ(gAbort, 0);
  gCameraPan = 0.0;
  gCameraX = 1500.0;
  UpdateScenery(SCENERY_REALIGN_RINGS, 1);
  ControlCrows(CROWS_CLEAR);
  ControlThrownProps(PROP_CLEAR);
  ControlHpGaugePopups(HP_GAUGES_CLEAR);
  for (int i = 0; i < 30; ++i) Pass(false);
  Pass(true);
  const int before = Save("sky_popups_none");

  const double centre = gCameraX + 960;
  for (int i = 0; i < 8; ++i) ControlCrows(CROWS_PERCH, centre - 500 + 45 * i);
  ControlCrows(CROWS_FLY_IN, centre + 300);
  ControlFireworks(FIREWORKS_LAUNCH, 0, centre + 350, 150);
  gSelHeldItem = 0;
  gPlayer.heldItemImage[0][9] = GetImage(38, 5);
  for (int i = 0; i < 5; ++i) ControlThrownProps(PROP_CARTRIDGE, 1, GetImage(38, 0), centre - 100 + 20 * i, 600);
  ControlThrownProps(PROP_HELD_ITEM, -1, -1, centre - 250, 600);
  gCoinOutX = int(centre + 150);
  for (int k = 1; k <= 3; ++k) ControlCoinDispenser(k);
  static int hp = 100;
  static double bodyX = 0, bodyY = 0;
  bodyX = centre + 500;
  bodyY = gGroundY - 80;
  ControlHpGaugePopups(HP_GAUGES_REGISTER, &hp, &bodyX, &bodyY, -60, 100, -1, 0);
  ControlHpGaugePopups(HP_GAUGES_REGISTER, &gPlayer.hp, &gPlayer.posX, &gPlayer.posY, -80, gPlayer.maxHp, -1, 0);
  UpdatePowerReadyPopup(POWER_POPUP_ARM, 0, 0);
  UpdatePowerReadyPopup(POWER_POPUP_FIRE, centre, gGroundY - 200);
  hp = 60;
  for (int i = 0; i < 67; ++i) Pass(false);
  Pass(true);
  const int after = Save("sky_popups_all");
  EXPECT_GT(Changed(before, after), 100);
  EXPECT_GT(gCrowCount, 0);
  EXPECT_EQ(gThrownPropPool[0].active, 1) << "the held item still lies on the street";
  DeleteGraph(before);
  DeleteGraph(after);
}

}  // namespace
