// The body-part catalog read from the generated tree and from edited copies of
// its lists: numbers, prices, frames by kind, counts, icons, a missing list and
// saved selections that lie outside the catalog.
#include "player/part_catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/image_cache.h"
#include "frame/save_game.h"
#include "common/scratch_fixtures.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/item_icons.h"
#include "player/loadout.h"

namespace {

namespace fs = std::filesystem;

class PartCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartKitOnce());
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    // Everything of the generated tree, with the cache folder real so single
    // catalog folders can be swapped for edited copies.
    ScratchTree::LinkEntries(GORUMTALVI_DATA, "system", "plom_img");
    ScratchTree::LinkEntries(GORUMTALVI_DATA, "system/plom_img", "all");
    ScratchTree::LinkEntries(GORUMTALVI_DATA, "system/plom_img/all");
    gAbort = 0;
    gImageRetryBudget = 0;
    gMissingImageLogged = 0;
    SetDefaultGameData();
    player = std::make_unique<PlayerObject>();
  }
  void TearDown() override { gAbort = 0; }

  static std::string Cache(int folder) { return "system/plom_img/all/" + std::to_string(folder); }

  // Replaces cache folder `folder` by a real one linking the generated
  // pictures, with the given list in place of the generated one.
  static void EditList(int folder, const std::string& list) {
    const std::string rel = Cache(folder);
    fs::remove(rel);
    fs::create_directories(rel);
    for (const auto& e : fs::directory_iterator(std::string(GORUMTALVI_DATA) + "/" + rel)) {
      if (e.path().filename() != "FNB.txt") fs::create_symlink(e.path(), rel + "/" + e.path().filename().string());
    }
    std::ofstream(rel + "/FNB.txt", std::ios::binary) << list;
  }

  static int GeneratedLines(int folder) {
    std::ifstream f(std::string(GORUMTALVI_DATA) + "/" + Cache(folder) + "/FNB.txt");
    int n = 0;
    for (std::string line; std::getline(f, line);) n += !line.empty();
    return n;
  }

  ScratchTree tree;
  std::unique_ptr<PlayerObject> player;
};

TEST_F(PartCatalogTest, GeneratedCatalogLoadsWholeWithFramesIconsAndPieces) {
  LoadPartCatalog(*player);
  ASSERT_EQ(gAbort, 0);
  const int counts[kPartCategoryCount] = {gPartCountHead,     gPartCountTorso, gPartCountArm,     gPartCountLeg,
                                          gPartCountFace,     gPartCountHeldItem, gPartCountHat, gPartCountGlasses,
                                          gPartCountShoes,    gPartCountClothes};
  for (int c = 0; c < kPartCategoryCount; ++c) EXPECT_EQ(counts[c], GeneratedLines(c)) << "category " << c;

  // Held items: frames by kind, the thrown frame, the ready-made icons.
  bool sawTriple = false, sawLaser = false;
  for (int k = 0; k < gPartCountHeldItem; ++k) {
    const int* f = player->heldItemImage[k];
    int kind = player->itemParam[0][k];
    for (int i = 0; i <= 3; ++i) EXPECT_GT(f[i], 0) << "item " << k << " frame " << i;
    EXPECT_GT(f[9], 0);
    EXPECT_EQ(gHeldItemImage[k], f[9]);
    EXPECT_EQ(f[10], 0);  // the icon frames are not part of the figure's frames
    if (kind == HELD_TRIPLE_GUN) {
      sawTriple = true;
      for (int i = 4; i <= 6; ++i) EXPECT_GT(f[i], 0);
      EXPECT_EQ(f[7], 0);
      EXPECT_EQ(f[8], 0);
    } else if (kind == HELD_LASER) {
      sawLaser = true;
      for (int i = 4; i <= 8; ++i) EXPECT_GT(f[i], 0);
    } else {
      for (int i = 4; i <= 8; ++i) EXPECT_EQ(f[i], 0) << "kind " << kind;
    }
    EXPECT_GT(gPartIcons[SHOP_HELD_ITEM][k].onSale, 0);
    EXPECT_GT(gPartIcons[SHOP_HELD_ITEM][k].owned, 0);
  }
  EXPECT_TRUE(sawTriple);
  EXPECT_TRUE(sawLaser);

  // Every shop row has its icons and a positive price; the rows end where the catalog ends.
  const int rowCounts[kShopRowCount] = {gPartCountHead, gPartCountTorso,   gPartCountArm,   gPartCountLeg,
                                        gPartCountHeldItem, gPartCountHat, gPartCountGlasses, gPartCountShoes,
                                        gPartCountClothes, kShopItemCount};
  for (int row = 0; row < kShopRowCount; ++row) {
    for (int k = 0; k < rowCounts[row]; ++k) {
      ASSERT_GT(gPartIcons[row][k].onSale, 0) << "row " << row << " part " << k;
      int w = 0, h = 0;
      GetGraphSize(gPartIcons[row][k].owned, &w, &h);
      EXPECT_EQ(w, 50);
      EXPECT_EQ(h, 50);
      EXPECT_GT(gPartPrice[row][k], 0);
    }
    if (rowCounts[row] < kPartsPerCategory) { EXPECT_EQ(gPartIcons[row][rowCounts[row]].onSale, -1) << row; }
  }
  EXPECT_EQ(gPartPrice[SHOP_ITEMS][0], 2500);
  EXPECT_EQ(gPartPrice[SHOP_ITEMS][12], 2500);
  EXPECT_EQ(gPartPrice[SHOP_ITEMS][13], 100);
  EXPECT_EQ(gPartPrice[SHOP_ITEMS][15], 100);

  // Regrowth pictures come with arm and leg part 0; their widths sit in the forearm and shin records.
  EXPECT_GT(player->regrowArmImage, 0);
  EXPECT_EQ(player->composedParts[PIECE_FOREARM].workImage, GetImageWidth(player->regrowArmImage));
  EXPECT_EQ(player->composedParts[PIECE_SHIN].workImage, GetImageWidth(player->regrowLegImage));
  // The pieces of the worn outfit are composed, and the figure stands in its first pose.
  for (int piece = 0; piece < kComposedPieceCount; ++piece) {
    EXPECT_GT(player->composedParts[piece].image, 0) << piece;
    EXPECT_GE(player->composedParts[piece].width, 2) << piece;
  }
  EXPECT_GT(player->lostForearmImage, 0);
  EXPECT_GT(player->lostShinImage, 0);
  EXPECT_EQ(player->posX, 200);
  EXPECT_EQ(player->posY, gGroundY + 400);
  EXPECT_EQ(player->velY, 40);
  EXPECT_DOUBLE_EQ(player->frontShinAngle, 0.35);
  EXPECT_GT(player->headWork[gSelHead], 0);
}

TEST_F(PartCatalogTest, PricesAnchorsAndBareNamesFollowTheListNumbers) {
  // Heads: anchor x, anchor y, a second point, price.
  EditList(0,
           "h.10.20.0.0.-5.png\n"
           "h.11.21.0.0.99999999.png\n"
           "bare.png\n"
           "h.-3.7.1.1.450.png\n"
           "tiny.1.1.0.0.0.png\n");
  // Part 4 is a one-pixel picture: its sizes count as 2.
  fs::remove(Cache(0) + "/4.png");
  int dot = MakeScreen(1, 1, TRUE);
  ASSERT_EQ(SaveGraphToPNG(dot, (Cache(0) + "/4.png").c_str()), 0);
  DeleteGraph(dot);
  // Torsos: points are stored relative to the anchor.
  EditList(1, "t.75.90.83.34.81.50.69.48.81.148.69.146.0.png\n");
  LoadPartCatalog(*player);
  ASSERT_EQ(gAbort, 0);
  ASSERT_EQ(gPartCountHead, 5);
  EXPECT_EQ(player->headWidth[4], 2);
  int w = 0, h = 0;
  GetGraphSize(player->headWork[4], &w, &h);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  struct Row {
    int k;
    double ax, ay;
    int price;
  } rows[] = {{0, 10, 20, 300}, {1, 11, 21, 99999}, {2, 0, 0, 300}, {3, -3, 7, 450}};
  for (const Row& r : rows) {
    EXPECT_EQ(player->headAnchorX[r.k], r.ax) << r.k;
    EXPECT_EQ(player->headAnchorY[r.k], r.ay) << r.k;
    EXPECT_EQ(gPartPrice[SHOP_HEAD][r.k], r.price) << r.k;
    EXPECT_GE(player->headWidth[r.k], 2);
  }
  EXPECT_EQ(player->torsoNeckX[0], 8);
  EXPECT_EQ(player->torsoNeckY[0], -56);
  EXPECT_EQ(player->torsoBackHipY[0], 56);
  EXPECT_EQ(gPartPrice[SHOP_TORSO][0], 100);
}

TEST_F(PartCatalogTest, AListReadsTwoHundredLinesAtMost) {
  // 201 glasses on a list whose pictures exist for the first parts only: the
  // 201st line is never read, so its missing picture is never asked for.
  std::string list;
  for (int i = 0; i < 201; ++i) list += "g.24.96." + std::to_string(i + 1) + ".png\n";
  EditList(7, list);
  for (int i = GeneratedLines(7); i < 200; ++i) {
    fs::create_symlink(fs::read_symlink(Cache(7) + "/0.png"), Cache(7) + "/" + std::to_string(i) + ".png");
  }
  LoadPartCatalog(*player);
  EXPECT_EQ(gAbort, 0);
  EXPECT_EQ(gPartCountGlasses, 200);
  EXPECT_EQ(gPartPrice[SHOP_GLASSES][199], 200);
  EXPECT_GT(player->glassesImage[199], 0);
  EXPECT_FALSE(fs::exists("system/noone.txt"));
}

TEST_F(PartCatalogTest, MissingListStopsAfterTheListsAndLoadsNoPicture) {
  fs::remove(Cache(3));
  fs::create_directories(Cache(3));
  testing::internal::CaptureStderr();
  LoadPartCatalog(*player);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(gAbort, 1);
  EXPECT_EQ(gPartCountLeg, 0);
  EXPECT_GT(gPartCountHead, 0);  // the lists before the missing one were read
  EXPECT_EQ(player->headImage[0], 0);
  EXPECT_EQ(player->composedParts[PIECE_TORSO].image, 0);
  EXPECT_NE(err.find("system/plom_img/all/3/FNB.txt"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists("system/noone.txt")) << "the file keeps to missing pictures' folder and group";
}

TEST_F(PartCatalogTest, MissingPictureEndsTheCatalogAfterItsCategory) {
  EditList(6, "c.92.182.100.png\nc.92.182.100.png\n");
  fs::remove(Cache(6) + "/1.png");
  LoadPartCatalog(*player);
  EXPECT_EQ(gAbort, 1);
  EXPECT_GT(player->hatImage[0], 0);
  EXPECT_EQ(player->glassesImage[0], 0);  // the next category is not loaded
  EXPECT_EQ(player->composedParts[PIECE_TORSO].image, 0);
  EXPECT_EQ(ScratchTree::ReadFile("system/noone.txt"), "6 1 \n");
}

TEST_F(PartCatalogTest, SavedSelectionsOutsideTheCatalogAreFittedWithOneLine) {
  // The save accepts 0..199 in every selection; the catalog is smaller.
  gSelHat = 150;
  gSelShoes = 199;
  gSelTorso = 2;
  gMoney = 1234;
  testing::internal::CaptureStderr();
  LoadPartCatalog(*player);
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(gAbort, 0);
  EXPECT_EQ(gSelHat, gPartCountHat - 1);
  EXPECT_EQ(gSelShoes, gPartCountShoes - 1);
  EXPECT_EQ(gSelTorso, 2);
  EXPECT_EQ(gSelHead, 1);
  EXPECT_EQ(gMoney, 1234);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("outside the part catalog"), std::string::npos) << err;

  // Selections already inside leave stderr quiet.
  testing::internal::CaptureStderr();
  EXPECT_EQ(FitSelectionsIntoCatalog(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(PartCatalogTest, ShopItemIconsPlaceThePictureByOwnership) {
  // Every shop item's picture a plain green square, so the icons show where it lands.
  const std::string rel = Cache(10);
  fs::remove(rel);
  fs::create_directories(rel);
  const int square = MakeScreen(20, 20, TRUE);
  SetDrawScreen(square);
  DrawBox(0, 0, 20, 20, GetColor(0, 255, 0), TRUE);
  SetDrawScreen(DX_SCREEN_BACK);
  for (int i = 0; i < kShopItemCount; ++i) {
    ASSERT_EQ(SaveGraphToPNG(square, (rel + "/" + std::to_string(i) + ".png").c_str()), 0);
  }
  DeleteGraph(square);
  BuildItemIcons();
  ASSERT_EQ(gAbort, 0);
  auto green = [](int image, int x, int y) {
    const unsigned c = GetPixelARGB(image, x, y);
    return ((c >> 8) & 0xFF) > 200 && ((c >> 16) & 0xFF) < 60 && (c & 0xFF) < 60;
  };
  // The picture covers (10, 10)-(45, 45) on sale and (8, 8)-(42, 42) once owned.
  struct Probe {
    int x, y;
    bool onSale, owned;
  } probes[] = {
      {9, 30, false, true},   {11, 30, true, true},   {30, 9, false, true},  {30, 11, true, true},
      {7, 30, false, false},  {30, 7, false, false},  {40, 40, true, true},  {43, 30, true, false},
      {30, 43, true, false},  {44, 44, true, false},  {46, 30, false, false}, {30, 46, false, false},
  };
  for (int i = 0; i < kShopItemCount; ++i) {
    const PartIcon& icon = gPartIcons[SHOP_ITEMS][i];
    for (const Probe& p : probes) {
      EXPECT_EQ(green(icon.onSale, p.x, p.y), p.onSale) << "item " << i << " on sale at " << p.x << "," << p.y;
      EXPECT_EQ(green(icon.owned, p.x, p.y), p.owned) << "item " << i << " owned at " << p.x << "," << p.y;
    }
  }
}

}  // namespace
