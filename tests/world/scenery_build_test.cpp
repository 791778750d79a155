// Building the scenery from a data tree whose street pictures are damaged: a
// missing building stops the game through the image cache and names itself,
// and a street of one-pixel buildings still gives a world at least one pixel
// wide that wraps, draws and counts impacts without dividing by zero.
#include <gtest/gtest.h>

#include <string>

#include "core/frame_pacing.h"
#include "core/image_cache.h"
#include "common/scratch_tree.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "world/building_row.h"
#include "world/round_world.h"
#include "world/scenery.h"

namespace {

const std::string kAll = "system/plom_img/all";

class SceneryBuild : public testing::Test {
 protected:
  void SetUp() override {
    KitSetHeadless(TRUE);
    ASSERT_EQ(DxLib_Init(), 0);
    gAbort = 0;
    gImageRetryBudget = 0;
    // The street row is built once per run; each test builds its own.
    gBuildingCount = 0;
    gRowWidth = 0;
    // The generated tree, with a folder of street buildings of our own.
    std::filesystem::create_directories("system");
    ScratchTree::LinkEntries(GORUMTALVI_DATA, "system", "plom_img");
    ScratchTree::LinkEntries(GORUMTALVI_DATA, "system/plom_img", "all");
    ScratchTree::LinkEntries(GORUMTALVI_DATA, kAll, "200");
  }
  void TearDown() override {
    gAbort = 0;
    DxLib_End();
  }
  // Writes the 25 building pictures at w x h, leaving out `skip`.
  static void WriteBuildings(int w, int h, int skip = -1) {
    const int image = MakeScreen(w, h, TRUE);
    SetDrawScreen(image);
    DrawBox(0, 0, w, h, GetColor(90, 90, 90), TRUE);
    SetDrawScreen(DX_SCREEN_BACK);
    for (int g = 0; g < 25; ++g) {
      if (g == skip) continue;
      ASSERT_EQ(SaveGraphToPNG(image, (kAll + "/200/" + std::to_string(g) + ".png").c_str()), 0);
    }
    DeleteGraph(image);
  }
  ScratchTree scratch_;
};

TEST_F(SceneryBuild, MissingBuildingStopsTheGameAndIsNamed) {
  WriteBuildings(40, 40, 5);
  UpdateScenery(SCENERY_BUILD, 1);
  EXPECT_EQ(gAbort, 1);
  EXPECT_EQ(ScratchTree::ReadFile("system/noone.txt"), "200 5 \n");
}

TEST_F(SceneryBuild, StreetOfOnePixelBuildingsStillMakesAWorld) {
  WriteBuildings(1, 1);
  UpdateScenery(SCENERY_BUILD, 1);
  ASSERT_EQ(gAbort, 0);
  EXPECT_EQ(gBuildingCount, kBuiltRowLength);
  EXPECT_EQ(gRowWidth, 0);
  EXPECT_EQ(gWorldWidth, 1) << "the world is at least one pixel wide";
  EXPECT_DOUBLE_EQ(gWorldHalfWidth, 0.5);
  UpdateScenery(SCENERY_REPAIR_BUILDINGS, 1);
  gDrawThisFrame = 1;
  for (double camera : {0.0, 5000.0, -123456.0}) {
    gCameraX = camera;
    UpdateScenery(SCENERY_REALIGN_RINGS, 1);
    UpdateScenery(SCENERY_BACKGROUND, 1);
    UpdateScenery(SCENERY_FOREGROUND, 1);
  }
  for (double x : {-1.0, 0.0, 7.5, 1e12}) {
    UpdateScenery(SCENERY_IMPACT, 1, x, 720.0);
    UpdateScenery(SCENERY_IMPACT, 2, x, 500.0);
  }
  int counted = 0;
  for (int c : gGroundHitCells) counted += c;
  EXPECT_EQ(counted, 4);
  EXPECT_EQ(gGroundHitCells[0], 4) << "a one-pixel world has one cell";
}

}  // namespace
