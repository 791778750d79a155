// The building row: widths as buildings are laid, the ground cells of impacts
// (folding, narrow worlds), where damage marks land and that they stay inside
// a building's outline, the repair, the wrap around the view and the crowds
// that show only while a stage is seen. Runs on pictures made in the test.
#include "world/building_row.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "world/camera_pan_shake.h"
#include "world/round_world.h"

namespace {

class BuildingRow : public testing::Test {
 protected:
  void SetUp() override {
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    // Damage stamps: a 20 x 20 opaque red square in every frame; the heavy ones blue.
    stamp_ = Filled(20, 20, 255, 0, 0);
    heavy_ = Filled(20, 20, 0, 0, 255);
    for (int r = 0; r < 6; ++r) {
      gImageTable[57 * 100 + r] = stamp_;
      gImageTable[59 * 100 + r] = heavy_;
    }
    ClearRow();
    gGroundY = 720;
    gGroundY2 = 1440.0;
    gCameraX = 0.0;
    gSceneNo = SCENE_TITLE;
    gCameraPan = 0.0;
    gAbort = 0;
    gDrawThisFrame = 1;
  }
  void TearDown() override {
    for (int r = 0; r < 6; ++r) gImageTable[57 * 100 + r] = gImageTable[59 * 100 + r] = 0;
    SetDrawScreen(DX_SCREEN_BACK);
    ClearRow();
    gWorldWidth = 720;
  }
  static void ClearRow() {
    gBuildingCount = 0;
    gRowWidth = 0;
    gBuildingDamageCount = 0;
    for (int& c : gGroundHitCells) c = 0;
  }
  static int Filled(int w, int h, int r, int g, int b) {
    int image = MakeScreen(w, h, TRUE);
    SetDrawScreen(image);
    DrawBox(0, 0, w, h, GetColor(r, g, b), TRUE);
    SetDrawScreen(DX_SCREEN_BACK);
    return image;
  }
  // A building picture: opaque white in its left half, transparent in its right half.
  static int HalfBuilding(int w, int h) {
    int image = MakeScreen(w, h, TRUE);
    SetDrawScreen(image);
    DrawBox(0, 0, w / 2, h, GetColor(255, 255, 255), TRUE);
    SetDrawScreen(DX_SCREEN_BACK);
    return image;
  }
  // Lays buildings and repairs them, as the loading does.
  static void Lay(std::initializer_list<int> images) {
    for (int image : images) UpdateBuildingRow(BUILDING_ROW_APPEND, image);
    gWorldWidth = gRowWidth;
    UpdateBuildingRow(BUILDING_ROW_REPAIR);
  }
  int stamp_ = -1, heavy_ = -1;
};

TEST_F(BuildingRow, NeighboursOverlapByAFifthAndTheFiftiethBuildingIsIgnored) {
  const int narrow = Filled(100, 200, 10, 10, 10);
  const int wide = Filled(301, 200, 10, 10, 10);
  EXPECT_EQ(UpdateBuildingRow(BUILDING_ROW_APPEND, narrow), 80);   // x 40, width 80
  EXPECT_EQ(gBuildingRow[0].x, 40);
  EXPECT_EQ(UpdateBuildingRow(BUILDING_ROW_APPEND, wide), 320);    // half width 150: x 200, width 320
  EXPECT_EQ(gBuildingRow[1].x, 200);
  EXPECT_EQ(gBuildingRow[1].halfWidth, 150);
  for (int i = 2; i < kBuildingSlots; ++i) UpdateBuildingRow(BUILDING_ROW_APPEND, narrow);
  const int full = gRowWidth;
  EXPECT_EQ(gBuildingCount, kBuildingSlots);
  EXPECT_EQ(UpdateBuildingRow(BUILDING_ROW_APPEND, wide), full);
  EXPECT_EQ(gBuildingCount, kBuildingSlots);
}

TEST_F(BuildingRow, GroundCellsFoldNegativeXAndStayInsideTheTable) {
  const int width = 17056;
  EXPECT_EQ(GroundCellOf(-1, width), GroundCellOf(width - 1, width));
  EXPECT_EQ(GroundCellOf(0, width), 0);
  EXPECT_EQ(GroundCellOf(width, width), 0);
  EXPECT_EQ(GroundCellOf(-width - 0.5, width), 0) << "x is truncated toward zero before folding";
  EXPECT_EQ(GroundCellOf(5 * width + 114, width), 1);
  // Narrow worlds: cells are never 0 px wide and the index stays below 200.
  struct Case {
    int width;
    double x;
  } narrow[] = {{1, 0}, {0, 5}, {-7, 3}, {5, 4}, {148, 147}, {447, 446}, {1000, 999}, {width, 1e300},
                {width, -1e300}, {width, std::numeric_limits<double>::quiet_NaN()},
                {width, std::numeric_limits<double>::infinity()}};
  for (const Case& c : narrow) {
    const int cell = GroundCellOf(c.x, c.width);
    EXPECT_GE(cell, 0) << c.width << " " << c.x;
    EXPECT_LT(cell, kGroundHitCells) << c.width << " " << c.x;
  }
  EXPECT_EQ(GroundCellOf(446, 447), 148) << "447 px: cells of 3 px, the last one in use";
  EXPECT_EQ(GroundCellOf(999, 1000), 166) << "1000 px: cells of 6 px run past 148";
}

TEST_F(BuildingRow, ImpactsCountGroundCellsAndMarkOnlyBelowTheRoof) {
  const int building = Filled(400, 500, 255, 255, 255);
  Lay({building});  // x 160, spans 0..320 (open), row 320 wide
  RecordImpact(1, -1.0, 720.0);
  EXPECT_EQ(gGroundHitCells[GroundCellOf(319, 320)], 1) << "x -1 counts with x W - 1";
  EXPECT_EQ(gBuildingDamageCount, 1);

  // High up: no cell, no mark, but the point is kept.
  RecordImpact(1, 100.0, 200.0);
  EXPECT_EQ(gBuildingDamageCount, 1);
  EXPECT_DOUBLE_EQ(gLastImpactX, 100.0);
  EXPECT_DOUBLE_EQ(gLastImpactY, 200.0);
  int cells = 0;
  for (int c : gGroundHitCells) cells += c;
  EXPECT_EQ(cells, 1);

  // Above the cell line (y < 710) but below 200: a mark, no cell.
  RecordImpact(1, 100.0, 600.0);
  EXPECT_EQ(gBuildingDamageCount, 2);
  // A rise of the height less 100 or more leaves no mark: 720 - 320 = 400 = 500 - 100.
  RecordImpact(2, 100.0, 320.0);
  EXPECT_EQ(gBuildingDamageCount, 2);
  RecordImpact(2, 100.0, 321.0);
  EXPECT_EQ(gBuildingDamageCount, 3);
}

TEST_F(BuildingRow, MarksStayInsideTheOutlineAndRepairWipesThem) {
  const int building = HalfBuilding(200, 400);  // opaque 0..99, clear 100..199
  Lay({building});                              // x 80: the picture spans world -20..180
  // Ground-level impact at the outline's edge (picture x 100): the mark is
  // drawn centred there, at picture y 400 - 0 - 80 = 320.
  RecordImpact(1, 80.0, 720.0);
  const BuildingRecord& b = gBuildingRow[0];
  EXPECT_EQ(GetPixelARGB(b.canvas, 95, 320), 0xFFFF0000u) << "the mark on the building";
  EXPECT_EQ(GetPixelARGB(b.canvas, 105, 320) >> 24, 0u) << "nothing beside it, outside the outline";
  unsigned pixels[200 * 400];
  ASSERT_EQ(KitGetGraphPixels(b.canvas, pixels, 200 * 400), 200 * 400);
  EXPECT_EQ(pixels[320 * 200 + 105], 0u) << "no colour left where the outline is clear (it would glow when drawn)";
  EXPECT_EQ(GetPixelARGB(b.canvas, 50, 50), 0xFFFFFFFFu);

  RecordImpact(2, 60.0, 720.0);  // the heavy mark's own pictures
  EXPECT_EQ(GetPixelARGB(b.canvas, 75, 320), 0xFF0000FFu);

  gBuildingDamageCount = 0;
  UpdateBuildingRow(BUILDING_ROW_REPAIR);
  EXPECT_EQ(GetPixelARGB(b.canvas, 95, 320), 0xFFFFFFFFu);
  EXPECT_EQ(GetPixelARGB(b.canvas, 105, 320) >> 24, 0u);
  for (int c : gGroundHitCells) EXPECT_EQ(c, 0);
}

TEST_F(BuildingRow, ARowLaidAgainShowsItsNewPicturesAndARepairWipesOnlyWhatWasMarked) {
  Lay({Filled(200, 400, 255, 255, 255), Filled(200, 400, 255, 255, 255)});
  RecordImpact(1, 250.0, 600.0);  // a mark on the second building
  ClearRow();
  Lay({Filled(200, 400, 0, 0, 255), Filled(200, 400, 0, 255, 0)});  // the same slots, new pictures
  EXPECT_EQ(GetPixelARGB(gBuildingRow[0].canvas, 100, 200), 0xFF0000FFu);
  EXPECT_EQ(GetPixelARGB(gBuildingRow[1].canvas, 110, 200), 0xFF00FF00u) << "the old mark went with the old picture";
  const int y = static_cast<int>(400 - 120 * 1.4 - 80);
  RecordImpact(1, 100.0, 600.0);  // inside only the first building, at its picture x 120
  EXPECT_EQ(GetPixelARGB(gBuildingRow[0].canvas, 120, y), 0xFFFF0000u);
  UpdateBuildingRow(BUILDING_ROW_REPAIR);
  EXPECT_EQ(GetPixelARGB(gBuildingRow[0].canvas, 120, y), 0xFF0000FFu) << "the mark is wiped";
  EXPECT_EQ(GetPixelARGB(gBuildingRow[1].canvas, 110, y), 0xFF00FF00u);
}

TEST_F(BuildingRow, ImpactAwayFromEveryBuildingMarksTheFirst) {
  const int a = Filled(200, 400, 255, 255, 255);
  const int b = Filled(200, 400, 255, 255, 255);
  Lay({a, b});  // x 80 and 240, spans -20..180 and 140..340
  RecordImpact(1, 5000.0, 600.0);
  EXPECT_EQ(gBuildingDamageCount, 1);
  // Picture x 5000 - (-20) lies far outside: the first building gets a mark nowhere on it.
  EXPECT_EQ(GetPixelARGB(gBuildingRow[0].canvas, 100, 200), 0xFFFFFFFFu);
  RecordImpact(1, 250.0, 600.0);  // inside only the second building
  const int y = static_cast<int>(400 - 120 * 1.4 - 80);
  EXPECT_EQ(GetPixelARGB(gBuildingRow[1].canvas, 250 - 140, y), 0xFFFF0000u);
  EXPECT_EQ(GetPixelARGB(gBuildingRow[0].canvas, 170, y), 0xFFFFFFFFu);
}

TEST_F(BuildingRow, WrapKeepsEveryBuildingWithinHalfARowOfTheViewCentre) {
  const int image = Filled(200, 300, 1, 2, 3);
  for (int i = 0; i < 10; ++i) UpdateBuildingRow(BUILDING_ROW_APPEND, image);
  gWorldWidth = gRowWidth;  // 10 x 160 = 1600
  for (double camera : {0.0, 700.0, 1500.0, -900.0, -2300.0}) {
    // The camera moves by less than half a row between ticks, as it does in play.
    const double from = gCameraX;
    for (int step = 1; step <= 8; ++step) {
      gCameraX = from + (camera - from) * step / 8;
      UpdateBuildingRow(BUILDING_ROW_WRAP);
    }
    const double centre = gScreenCenterX + gCameraX;
    for (int i = 0; i < gBuildingCount; ++i) {
      const BuildingRecord& b = gBuildingRow[i];
      EXPECT_LE(centre - gRowWidth / 2, b.x - b.halfWidth + 0.0) << "camera " << camera << " building " << i;
      EXPECT_LE(b.x - b.halfWidth, centre + gRowWidth / 2) << "camera " << camera << " building " << i;
    }
  }
  EXPECT_EQ(gCoinOutX, gBuildingRow[0].x + 42);
}

TEST_F(BuildingRow, CrowdsShowOnlyWhileAStageIsSeen) {
  // A building whose top half is clear, with a crowd strip standing up behind it.
  const int building = MakeScreen(200, 400, TRUE);
  SetDrawScreen(building);
  DrawBox(0, 200, 200, 400, GetColor(255, 255, 255), TRUE);
  SetDrawScreen(DX_SCREEN_BACK);
  const int crowd = Filled(40, 40, 0, 255, 0);
  UpdateBuildingRow(BUILDING_ROW_APPEND, Filled(400, 10, 9, 9, 9));  // building 0 stands apart
  UpdateBuildingRow(BUILDING_ROW_APPEND, building);
  BuildingRecord& b = gBuildingRow[1];
  b.crowdFrames[0] = b.crowdFrames[1] = b.crowdFrames[2] = b.crowdFrames[3] = crowd;
  b.crowdX = 20;
  b.crowdY = 300;
  gWorldWidth = gRowWidth;
  UpdateBuildingRow(BUILDING_ROW_REPAIR);

  struct Case {
    int scene;
    double pan;
    bool crowd;
  } cases[] = {{SCENE_STAGE, 0, true}, {SCENE_PAUSE, 1999, true}, {SCENE_PAUSE, 2000, false}, {SCENE_TITLE, 0, false}};
  for (const Case& c : cases) {
    gSceneNo = c.scene;
    gCameraPan = c.pan;
    // Put the building's base point (world x b.x, ground - 10) on (100, 300) of a small target.
    gCameraX = b.x - 960.0;
    double x = 0, y = 0, angle = 0, depth = 0;
    ASSERT_EQ(ProjectToRoundWorld(b.x, gGroundY - 10, &x, &y, &angle, &depth), 1);
    const int target = MakeScreen(200, 400, TRUE);
    SetDrawScreen(target);
    gZoomOffsetX = 100.0 - x;
    gCameraLiftTotal = 300.0 - y;
    UpdateBuildingRow(BUILDING_ROW_DRAW);
    // The crowd's anchor (20, 300) lies 260-300 px below its picture: it shows above the building's wall.
    const int cy = static_cast<int>(300 - 280 * depth);
    EXPECT_EQ((GetPixelARGB(target, 100, cy) & 0x00FFFFFFu) == 0x00FF00u, c.crowd)
        << "scene " << c.scene << " pan " << c.pan;
    SetDrawScreen(DX_SCREEN_BACK);
    DeleteGraph(target);
  }
  gZoomOffsetX = 0.0;
  gCameraLiftTotal = 0.0;
}

}  // namespace
