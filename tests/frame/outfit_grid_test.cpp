// The outfit grid: buying with the banked money, wearing and switching,
// keyboard and mouse confirmation, paging, the click zone, and presets tried
// on by moving along their row. A last test draws the grid over the real
// catalog and writes the picture.
#include "frame/outfit_grid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/action_input.h"
#include "core/sound_effects.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "frame/overlays.h"
#include "frame/save_game.h"
#include "player/loadout.h"
#include "player/outfit_composition.h"
#include "player/outfit_presets.h"
#include "player/part_catalog.h"
#include "common/scratch_fixtures.h"

namespace {

constexpr int kX = 100, kY = 100;

class OutfitGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartKitOnce());
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    gAbort = 0;
    std::memset(gCustomizeTables, 0, sizeof gCustomizeTables);
    if (icon_ <= 0) icon_ = MakeScreen(50, 50, TRUE);
    // 20 heads (two pages), 3 of every other row, the 16 shop items.
    gPartCountHead = 20;
    gPartCountTorso = gPartCountArm = gPartCountLeg = gPartCountHeldItem = 3;
    gPartCountHat = gPartCountGlasses = gPartCountShoes = 3;
    gPartCountClothes = 3;
    const int counts[kShopRowCount] = {20, 3, 3, 3, 3, 3, 3, 3, 3, 16};
    for (int row = 0; row < kShopRowCount; ++row) {
      for (int k = 0; k < kPartsPerCategory; ++k) {
        bool exists = k < counts[row];
        gPartIcons[row][k].onSale = exists ? icon_ : -1;
        gPartIcons[row][k].owned = exists ? icon_ : -1;
        gPartPrice[row][k] = 100 + k;
      }
    }
    gSelHead = gSelTorso = gSelArm = gSelLeg = gSelHat = gSelGlasses = gSelShoes = gSelHeldItem = 0;
    gMoney = 0;
    gScrollY = 1000.0;
    gDrawThisFrame = 0;
    ClearInput();
    gMenuLock = 0;
    gMenuHoldTicks = 0;
    gCursorSoundCooldown = 0;
    InitOutfitGrid(grid, kX, kY);
    ResetOutfitGrid(grid);
  }
  void TearDown() override { ClearInput(); }

  static void ClearInput() {
    gActUp = gActDown = gActLeft = gActRight = gActButton6 = 0;
    gMouseDown = 0;
    gMouseX = gMouseY = -1000;
  }
  // One tick with the flags set; the lock is free again for the next one.
  int Tick() {
    int r = UpdateOutfitGrid(grid);
    ClearInput();
    gMenuLock = 0;
    return r;
  }
  void Cursor(int col, int row) { grid.col = col, grid.row = row; }
  void Click(int col, int row) {
    gMouseDown = 1;
    gMouseX = kX + 50 * col + 25;
    gMouseY = kY + 50 * row + 25;
  }

  OutfitGrid grid;
  static int icon_;
};
int OutfitGridTest::icon_ = -1;

TEST_F(OutfitGridTest, ExactMoneyBuysAndOneMoreDoesNot) {
  Cursor(2, 0);  // head 2 costs 102
  gMoney = 101;
  gActButton6 = 1;
  EXPECT_EQ(Tick(), 0);
  EXPECT_EQ(gCustomizeTables[SHOP_HEAD][2], 0);
  EXPECT_EQ(gMoney, 101);
  gMoney = 102;
  gActButton6 = 1;
  EXPECT_EQ(Tick(), 0);
  EXPECT_EQ(gCustomizeTables[SHOP_HEAD][2], 1);
  EXPECT_EQ(gMoney, 0);
  EXPECT_EQ(gSelHead, 0);  // bought, not yet worn
  // A second decide wears it.
  gActButton6 = 1;
  EXPECT_EQ(Tick(), kOutfitGridWornBase + SHOP_HEAD);
  EXPECT_EQ(gSelHead, 2);
  EXPECT_EQ(gMoney, 0);
}

TEST_F(OutfitGridTest, TheMouseBuysOnASecondPressOfTheSameCell) {
  gMoney = 1000;
  Click(1, 5);
  Tick();
  EXPECT_EQ(grid.col, 1);
  EXPECT_EQ(grid.row, 5);
  EXPECT_EQ(gCustomizeTables[SHOP_HAT][1], 0) << "the first press only selects";
  Click(1, 5);
  Tick();
  EXPECT_EQ(gCustomizeTables[SHOP_HAT][1], 1);
  EXPECT_EQ(gMoney, 1000 - 101);
  // A press while the lock runs counts for nothing.
  gMenuLock = -5;
  Click(2, 5);
  UpdateOutfitGrid(grid);
  EXPECT_EQ(grid.col, 1);
}

TEST_F(OutfitGridTest, ClicksOutsideTheZoneAreIgnored) {
  gMoney = 1000;
  for (auto [x, y] : {std::pair{kX - 60, kY + 10}, {kX + 760, kY + 10}, {kX + 10, kY - 1}, {kX + 10, kY + 570}}) {
    gMouseDown = 1, gMouseX = x, gMouseY = y;
    Tick();
    EXPECT_EQ(grid.col, 0);
    EXPECT_EQ(grid.row, 0);
  }
  EXPECT_EQ(gMoney, 1000);
  EXPECT_EQ(gCustomizeTables[SHOP_HEAD][0], 0);
}

TEST_F(OutfitGridTest, OwnedItemsAreWornOrSwitched) {
  int* clothes = gCustomizeTables[SHOP_CLOTHES];
  clothes[1] = 1;
  Cursor(1, SHOP_CLOTHES);
  gActButton6 = 1;
  EXPECT_EQ(Tick(), kOutfitGridWornBase + SHOP_CLOTHES);
  EXPECT_EQ(clothes[1], 2);
  gActButton6 = 1;
  Tick();
  EXPECT_EQ(clothes[1], 1);

  int* held = gCustomizeTables[SHOP_HELD_ITEM];
  held[0] = 2, held[2] = 1;
  Cursor(2, SHOP_HELD_ITEM);
  gActButton6 = 1;
  EXPECT_EQ(Tick(), kOutfitGridWornBase + SHOP_HELD_ITEM);
  EXPECT_EQ(held[2], 2);
  EXPECT_EQ(gSelHeldItem, 2);
  gActButton6 = 1;
  Tick();
  EXPECT_EQ(held[2], 1);
  EXPECT_EQ(gSelHeldItem, 0) << "taking the held item off falls back to a worn one";

  gCustomizeTables[SHOP_ITEMS][15] = 1;  // shop items page to their second page
  Cursor(13, SHOP_ITEMS);
  gActRight = 1;
  Tick();
  EXPECT_EQ(grid.pageOfRow[SHOP_ITEMS], 1);
  Cursor(1, SHOP_ITEMS);
  gActButton6 = 1;
  EXPECT_EQ(Tick(), kOutfitGridWornBase + SHOP_ITEMS);
  EXPECT_EQ(gCustomizeTables[SHOP_ITEMS][15], 2);
}

TEST_F(OutfitGridTest, PagingTurnsAtTheRowEnds) {
  Cursor(13, 0);
  gActRight = 1;
  Tick();
  EXPECT_EQ(grid.pageOfRow[0], 1);
  EXPECT_EQ(grid.col, 0);
  Cursor(13, 0);
  gActRight = 1;
  Tick();
  EXPECT_EQ(grid.pageOfRow[0], 1) << "20 heads make two pages";
  EXPECT_EQ(grid.col, 13);
  Cursor(0, 0);
  gActLeft = 1;
  Tick();
  EXPECT_EQ(grid.pageOfRow[0], 0);
  EXPECT_EQ(grid.col, 13);
  Cursor(0, 0);
  gActLeft = 1;
  Tick();
  EXPECT_EQ(grid.col, 0);
  // A press beside a row pages it back.
  grid.pageOfRow[0] = 1;
  gMouseDown = 1, gMouseX = kX - 25, gMouseY = kY + 25;
  Tick();
  EXPECT_EQ(grid.pageOfRow[0], 0);
  EXPECT_EQ(grid.col, 13);
  ResetOutfitGrid(grid);
  EXPECT_EQ(grid.pageOfRow[0], 0);
  EXPECT_EQ(grid.col, 0);
}

TEST_F(OutfitGridTest, UpOnTheTopRowLeaves) {
  Cursor(3, 1);
  gActUp = 1;
  EXPECT_EQ(Tick(), 0);
  EXPECT_EQ(grid.row, 0);
  gActUp = 1;
  EXPECT_EQ(Tick(), kOutfitGridLeaveUp);
  EXPECT_EQ(grid.row, 0);
  Cursor(0, 10);
  gActDown = 1;
  Tick();
  EXPECT_EQ(grid.row, 10);
}

TEST_F(OutfitGridTest, PresetsAreTriedOnAlongTheirRowAndKeptOnConfirmation) {
  // Own preset 8 (head 1, part 0 elsewhere, no clothes); wear head 2 and one piece of clothing.
  for (int t : {SHOP_HEAD, SHOP_TORSO, SHOP_ARM, SHOP_LEG, SHOP_HAT, SHOP_GLASSES, SHOP_SHOES}) gCustomizeTables[t][0] = 1;
  gCustomizeTables[SHOP_HEAD][1] = 1;
  gCustomizeTables[SHOP_CLOTHES][2] = 2;
  gSelHead = 2;
  ResetOutfitGrid(grid);
  ASSERT_EQ(ControlOutfitPresets(PRESET_IS_AVAILABLE + 8), 1);

  Cursor(8, 9);
  gActDown = 1;
  EXPECT_EQ(Tick(), kOutfitGridLookChanged);
  EXPECT_EQ(grid.previewPreset, 8);
  EXPECT_EQ(gSelHead, 1);
  EXPECT_EQ(gCustomizeTables[SHOP_CLOTHES][2], 1);
  gActLeft = 1;  // preset 7 is not owned: the kept look comes back
  EXPECT_EQ(Tick(), kOutfitGridLookChanged);
  EXPECT_EQ(gSelHead, 2);
  EXPECT_EQ(gCustomizeTables[SHOP_CLOTHES][2], 2);
  gActRight = 1;
  Tick();
  EXPECT_EQ(gSelHead, 1);
  gActUp = 1;  // leaving without confirming restores the look
  EXPECT_EQ(Tick(), kOutfitGridLookChanged);
  EXPECT_EQ(grid.previewPreset, -1);
  EXPECT_EQ(gSelHead, 2);
  EXPECT_EQ(gCustomizeTables[SHOP_CLOTHES][2], 2);

  // Confirming the previewed preset keeps it.
  gActDown = 1;
  Tick();
  EXPECT_EQ(gSelHead, 1);
  gActButton6 = 1;
  Tick();
  EXPECT_DOUBLE_EQ(grid.presetScale, 0.55);
  gActUp = 1;
  Tick();
  EXPECT_EQ(gSelHead, 1);
  EXPECT_EQ(gCustomizeTables[SHOP_CLOTHES][2], 1);
}

TEST_F(OutfitGridTest, WornMarksShowOnlyOnceThePanelHasSlidIn) {
  // Worn: head 0 (the selection) and shop item 1 (state 2); the cursor away from both.
  gCustomizeTables[SHOP_HEAD][0] = 1;
  gCustomizeTables[SHOP_ITEMS][1] = 2;
  Cursor(6, 5);
  const KitColor red = gColorRed;
  gColorRed = GetColor(255, 0, 0);
  const int canvas = MakeScreen(900, 700, FALSE);
  const unsigned kRed = 0xFF0000;
  // The slide-in offset is 1000 - scroll, cut to a whole pixel; the marks need it below 1.
  struct Case {
    double scrollY;
    bool marks;
  } cases[] = {{1000.0, true}, {999.5, true}, {999.0, false}, {900.0, false}, {700.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scrollY);
    SetDrawScreen(canvas);
    ClearDrawScreen();
    gScrollY = c.scrollY;
    gDrawThisFrame = 1;
    Tick();
    const int d = int(1000 - c.scrollY);
    const int rows[2] = {SHOP_HEAD, SHOP_ITEMS};
    const int cols[2] = {0, 1};
    for (int k = 0; k < 2; ++k) {
      const int x = kX + 50 * cols[k] + 4, y = kY + 50 * rows[k] + 4;
      EXPECT_EQ((GetPixelARGB(canvas, x, y) & 0xFFFFFF) == kRed, c.marks) << "row " << rows[k] << " at rest";
      // Never at the sliding icon's place either.
      if (d >= 1) { EXPECT_NE(GetPixelARGB(canvas, x, y + d) & 0xFFFFFF, kRed) << "row " << rows[k] << " sliding"; }
    }
  }
  SetDrawScreen(DX_SCREEN_BACK);
  DeleteGraph(canvas);
  gColorRed = red;
  gDrawThisFrame = 0;
}

// ---- The picture ---------------------------------------------------------------------------

class OutfitGridPicture : public LinkedDataTest {};

TEST_F(OutfitGridPicture, DrawsTheRealCatalog) {
  if (HasFatalFailure()) return;
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  gAbort = 0;
  gImageRetryBudget = 0;
  SetDefaultGameData();
  InitColorsFontsAndAssets();  // the loading sequence's colours, fonts and image table
  LoadPartCatalog(gPlayer);
  BuildPlayerNamePlate(gPlayer);
  ASSERT_EQ(gAbort, 0);
  gMoney = 5000;
  gCustomizeTables[SHOP_HEAD][4] = 1;
  gCustomizeTables[SHOP_ITEMS][2] = 2;
  gCustomizeTables[SHOP_HELD_ITEM][1] = 1;
  OutfitGrid grid;
  InitOutfitGrid(grid, 960 - 425 + 200, 540 - 230);
  ResetOutfitGrid(grid);
  gScrollY = 1000.0;
  gDrawThisFrame = 1;
  gActButton6 = 0;
  gMouseDown = 0;
  grid.col = 3, grid.row = 2;
  // The grid draws onto a screen-sized canvas, with the composed figure's pieces beside it.
  int canvas = MakeScreen(1920, 1080, TRUE);
  SetDrawScreen(canvas);
  ClearDrawScreen();
  DrawBox(0, 0, 1920, 1080, GetColor(60, 70, 90), TRUE);
  UpdateOutfitGrid(grid);
  SetDrawScreen(canvas);
  int x = 40;
  for (const ComposedPart& piece : gPlayer.composedParts) {
    DrawGraph(x, 300, piece.image, TRUE);
    x += piece.width + 10;
  }
  DrawGraph(40, 700, gPlayer.nameImage, TRUE);
  SetDrawScreen(DX_SCREEN_BACK);
  const std::string out = std::string(GORUMTALVI_BUILD) + "/outfit_grid.png";
  ASSERT_EQ(SaveGraphToPNG(canvas, out.c_str()), 0);
  // The grid's first cell shows an icon: not the backdrop colour.
  EXPECT_NE(GetPixelARGB(canvas, grid.posX + 25, grid.posY + 25), GetPixelARGB(canvas, 5, 5));
  DeleteGraph(canvas);
}

}  // namespace
