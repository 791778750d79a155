// The background props, the coin bank, the mini dolls and the doll message on
// the generated data, drawn by the stage's own world pass: the street from
// several camera positions, the bank risen beside a player carrying coins,
// and the doll's message in the four languages. The frames are kept as PNG
// files in the build folder ("world_pictures") to be looked at; the test
// checks that what it asked for changed the picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/actor_damage.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "common/scratch_tree.h"
#include "core/settings.h"
#include "frame/startup.h"
#include "core/text_tables.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "world/building_row.h"
#include "world/camera_pan_shake.h"
#include "world/dolls.h"
#include "world/props.h"
#include "world/round_world.h"
#include "world/scenery.h"
#include "world/talk_balloons.h"
#include "world/weather.h"
#include "world_picture_test.h"

namespace {

class DollPropPictures : public WorldPictureTest {
 protected:
  void TearDown() override {
    ShowDollMessage(DOLL_MESSAGE_RESET, 0, 0, 0);
    for (PropRecord& p : gPropTable) p.active = 0;
    ReleasePropCatalogue();
    ReleaseDollArt();
    if (gLanguage != 0) {
      gLanguage = 0;
      CreateLanguageFonts();
    }
    gCarriedCoins = 0;
    WorldPictureTest::TearDown();
    // The kit took the fonts with it.
    gFontMedium = gFontLarge = gFontSmall = -1;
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
  static int Changed(int a, int b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y += 4)
      for (int x = x0; x < x1; x += 4) n += GetPixelARGB(a, x, y) != GetPixelARGB(b, x, y);
    return n;
  }
  static void BuildStreet() {
    LoadWorld();
    GetBigDollFrame(-1, 0, 0);
    UpdateMiniDolls(MINI_DOLLS_SCATTER);
    gCameraPan = 0.0;
  }
  static void MoveCamera(double x) {
    gCameraX = x;
    UpdateScenery(SCENERY_REALIGN_RINGS, 1);
  }
};

// The street is built once per run, so everything is looked at in one test.
TEST_F(DollPropPictures, PropsCoinBankDollsAndTheDollMessage) {
  ScratchTree scratch;
  scratch.LinkData();
  BuildStreet();
  ASSERT_EQ(gAbort, 0);
  // The wheel and the radio mast stand near the start, the sun in the sky;
  // the vehicles and the balloons come and go.
  for (double camera : {-600.0, -3300.0, 1500.0}) {
    MoveCamera(camera);
    for (int i = 0; i < 40; ++i) Pass(false);
    Pass(true);
    DeleteGraph(Save("props_camera_" + std::to_string(int(camera))));
  }
  // Without the props the same street looks different.
  MoveCamera(-600.0);
  for (int i = 0; i < 5; ++i) Pass(false);
  Pass(true);
  const int with = Save("props_camera_-600_again");
  for (PropRecord& p : gPropTable) p.active = 0;
  Pass(true);
  const int without = Save("props_none");
  EXPECT_GT(Changed(with, without, 0, 0, 1920, 1080), 500);
  DeleteGraph(with);
  DeleteGraph(without);
  EXPECT_EQ(gAbort, 0);

  // The coin bank, sunk and then risen beside a player who carries coins.
  UpdateScenery(SCENERY_PLACE_PROPS, 1);
  const PropRecord& bank = gPropTable[10];
  ASSERT_EQ(bank.active, 1);
  MoveCamera(bank.posX - 960 + 250);
  ShowDollMessage(DOLL_MESSAGE_RESET, 0, 0, 0);
  gCarriedCoins = 0;
  for (int i = 0; i < 25; ++i) Pass(false);
  Pass(true);
  const int sunk = Save("coin_bank_sunk");
  gCarriedCoins = 12;
  ShowDollMessage(DOLL_MESSAGE_RESET, 0, 0, 0);
  for (int i = 0; i < 25; ++i) Pass(false);
  Pass(true);
  const int risen = Save("coin_bank_risen");
  EXPECT_EQ(bank.kindWork[3], 20);
  EXPECT_GT(Changed(sunk, risen, 560, 500, 860, 800), 50) << "the bank rose out of the ground";
  DeleteGraph(sunk);
  DeleteGraph(risen);

  // The mini dolls in a row, and the doll's message in every language.
  MoveCamera(1500.0);
  for (int i = 0; i < kMiniDolls; ++i) {
    gMiniDolls[i].dollX = gCameraX + 200 + 110 * i;
    gMiniDolls[i].dollVel = 0;
    gMiniDolls[i].dollState = 1;
  }
  Pass(true);
  DeleteGraph(Save("mini_dolls"));

  for (int language = 0; language < 4; ++language) {
    SCOPED_TRACE(language);
    gLanguage = language;
    CreateLanguageFonts();
    BuildAllTalkBalloons();
    ShowDollMessage(DOLL_MESSAGE_RESET, 0, 0, 0);
    Pass(true);
    const int before = Save("doll_message_none");
    ASSERT_EQ(ShowDollMessage(DOLL_MESSAGE_SHOW, 150, 152, 0), 1);
    for (int i = 0; i < 60; ++i) Pass(false);
    Pass(true);
    const int after = Save("doll_message_" + std::to_string(language));
    EXPECT_EQ(dollMsgState, 2);
    EXPECT_GT(Changed(before, after, 960, 500, 1920, 1080), 200) << "the doll and its balloon";
    DeleteGraph(before);
    DeleteGraph(after);
  }
  EXPECT_EQ(gAbort, 0);
}

}  // namespace
