// The composed pieces checked by their pixels: bare parts, shoes on the shin,
// clothing by attach point and slot, the cut to the body's outline after a
// wide item has grown the piece, the lost pieces and the name plate.
#include "player/outfit_composition.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/scratch_fixtures.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "player/part_catalog.h"

namespace {

constexpr unsigned kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu;

class OutfitCompositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartKitOnce());
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    gAbort = 0;
    p = std::make_unique<PlayerObject>();
    gSelTorso = gSelArm = gSelLeg = gSelShoes = 0;
    for (int& s : gCustomizeTables[SHOP_CLOTHES]) s = 0;
    gPartCountClothes = 0;
    // Bare parts: red rectangles with their anchors at the top middle.
    p->torsoImage[0] = Filled(40, 60, kRed), p->torsoAnchorX[0] = 20, p->torsoAnchorY[0] = 30;
    p->upperArmImage[0] = Filled(10, 40, kRed), p->upperArmAnchorX[0] = 5, p->upperArmAnchorY[0] = 2;
    p->forearmImage[0] = Filled(10, 40, kRed), p->forearmAnchorX[0] = 5, p->forearmAnchorY[0] = 2;
    p->thighImage[0] = Filled(12, 50, kRed), p->thighAnchorX[0] = 6, p->thighAnchorY[0] = 2;
    p->shinImage[0] = Filled(12, 50, kRed), p->shinAnchorX[0] = 6, p->shinAnchorY[0] = 2;
    // Shoes reach 4 px below the shin and 8 px forward of it.
    p->shoesImage[0] = Filled(20, 10, kBlue), p->shoesAnchorX[0] = 6, p->shoesAnchorY[0] = -42;
  }
  void TearDown() override { gAbort = 0; }

  static int Filled(int w, int h, unsigned argb) {
    int image = MakeScreen(w, h, TRUE);
    SetDrawScreen(image);
    DrawBox(0, 0, w, h, GetColor(argb >> 16 & 255, argb >> 8 & 255, argb & 255), TRUE);
    SetDrawScreen(DX_SCREEN_BACK);
    return image;
  }
  static void Size(int image, int* w, int* h) { ASSERT_EQ(GetGraphSize(image, w, h), 0); }

  // Clothing item k: a picture, its anchor, attach point and slot, worn.
  void Wear(int k, int image, double ax, double ay, int attach, int slot) {
    p->clothesImage[k] = image, p->clothesAnchorX[k] = ax, p->clothesAnchorY[k] = ay;
    p->clothesAttach[k] = attach, p->clothesSlot[k] = slot;
    gCustomizeTables[SHOP_CLOTHES][k] = 2;
    if (gPartCountClothes <= k) gPartCountClothes = k + 1;
  }
  // The pixel of a piece at a point given relative to its anchor.
  unsigned At(int piece, int dx, int dy) const {
    const ComposedPart& cp = p->composedParts[piece];
    return GetPixelARGB(cp.image, cp.anchorX + dx, cp.anchorY + dy);
  }

  std::unique_ptr<PlayerObject> p;
};

TEST_F(OutfitCompositionTest, WithoutClothesThePiecesAreBareAndTheShinWearsTheShoes) {
  RebuildPlayerPartImages(*p);
  int w = 0, h = 0;
  Size(p->composedParts[PIECE_TORSO].image, &w, &h);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 60);
  EXPECT_EQ(p->composedParts[PIECE_TORSO].anchorX, 20);
  EXPECT_EQ(p->composedParts[PIECE_TORSO].width, 40);
  for (int piece : {PIECE_TORSO, PIECE_FRONT_UPPER_ARM, PIECE_BACK_UPPER_ARM, PIECE_FRONT_THIGH, PIECE_BACK_THIGH}) {
    const ComposedPart& cp = p->composedParts[piece];
    EXPECT_EQ(At(piece, 0, 5), kRed) << piece;
    int ww = 0, wh = 0;
    Size(cp.workImage, &ww, &wh);  // a blank work image of the composite's size
    Size(cp.image, &w, &h);
    EXPECT_EQ(ww, w);
    EXPECT_EQ(wh, h);
    EXPECT_EQ(GetPixelARGB(cp.workImage, 1, 1) >> 24, 0u);
  }
  // The shin grew to hold the shoe: 8 px forward, 4 px down.
  Size(p->composedParts[PIECE_SHIN].image, &w, &h);
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 54);
  EXPECT_EQ(At(PIECE_SHIN, 0, 10), kRed);
  EXPECT_EQ(At(PIECE_SHIN, 10, 45), kBlue);
  EXPECT_EQ(At(PIECE_FOREARM, 0, 45) >> 24, 0u);  // the forearm carries no shoe
  // The forearm and shin records keep the regrowth widths in their work field.
  EXPECT_EQ(p->composedParts[PIECE_FOREARM].workImage, 0);
}

TEST_F(OutfitCompositionTest, AttachPointsChooseTheirPieces) {
  struct Case {
    int attach, slot;
    bool onPiece[kComposedPieceCount];  // torso, forearm, front upper, back upper, shin, front thigh, back thigh
  } cases[] = {
      {0, 5, {false, true, false, false, false, false, false}},
      {1, 5, {false, false, true, true, false, false, false}},
      {1, 8, {false, false, true, false, false, false, false}},  // over the front arm only
      {2, 5, {true, false, false, false, false, false, false}},
      {3, 5, {false, false, false, false, true, false, false}},
      {4, 5, {false, false, false, false, false, true, true}},
      {5, 5, {}},   // no such attach point
      {-1, 5, {}},
      {2, 12, {}},  // no such slot
      {2, -1, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    Wear(0, Filled(6, 6, kGreen), 3, 0, c.attach, c.slot);
    RebuildPlayerPartImages(*p);
    for (int piece = 0; piece < kComposedPieceCount; ++piece) {
      EXPECT_EQ(At(piece, 0, 3) == kGreen, c.onPiece[piece])
          << "attach " << c.attach << " slot " << c.slot << " piece " << piece;
    }
  }
}

TEST_F(OutfitCompositionTest, LowSlotsAreCutToTheBodyEvenAfterAWideItemGrewThePiece) {
  // Item 0 (slot 4, not cut) reaches 20 px left of and 15 px above the thigh,
  // so the thigh's composite grows and its anchor moves right and down.
  Wear(0, Filled(30, 20, kWhite), 26, 17, 4, 4);
  // Item 1 (slot 3, cut) and item 2 (slot 7, not cut): wide sleeves over the whole thigh.
  Wear(1, Filled(40, 30, kGreen), 20, 0, 4, 3);
  Wear(2, Filled(40, 10, kBlue), 20, -30, 4, 7);
  RebuildPlayerPartImages(*p);
  const ComposedPart& thigh = p->composedParts[PIECE_FRONT_THIGH];
  EXPECT_EQ(thigh.anchorX, 26);
  EXPECT_EQ(thigh.anchorY, 17);
  // Slot 3 paints first and is cut to the thigh (x -6..5 of the anchor).
  EXPECT_EQ(At(PIECE_FRONT_THIGH, 0, 10), kGreen);
  EXPECT_EQ(At(PIECE_FRONT_THIGH, 5, 10), kGreen);
  EXPECT_EQ(At(PIECE_FRONT_THIGH, -6, 25), kGreen);
  EXPECT_EQ(At(PIECE_FRONT_THIGH, 8, 10) >> 24, 0u);
  EXPECT_EQ(At(PIECE_FRONT_THIGH, -9, 10) >> 24, 0u);
  // The wide item itself (slot 4) keeps its shape above and left of the thigh.
  EXPECT_EQ(At(PIECE_FRONT_THIGH, -20, -10), kWhite);
  // Slot 7 lies over everything and keeps its outline past the thigh.
  EXPECT_EQ(At(PIECE_FRONT_THIGH, 15, 35), kBlue);
  EXPECT_EQ(At(PIECE_FRONT_THIGH, 0, 35), kBlue);
  // The work image is remade at the final composite's size.
  int w = 0, h = 0, ww = 0, wh = 0;
  Size(thigh.image, &w, &h);
  Size(thigh.workImage, &ww, &wh);
  EXPECT_EQ(w, thigh.width);
  EXPECT_EQ(ww, w);
  EXPECT_EQ(wh, h);
}

TEST_F(OutfitCompositionTest, TorsoItemsAreCutOnlyInSlotsZeroAndOne) {
  for (int slot : {0, 1, 2, 3}) {
    SetUp();
    Wear(0, Filled(60, 10, kGreen), 30, 0, 2, slot);  // 10 px wider than the torso on each side
    RebuildPlayerPartImages(*p);
    EXPECT_EQ(At(PIECE_TORSO, 0, 5), kGreen) << slot;
    unsigned outside = At(PIECE_TORSO, -25, 5);
    if (slot <= 1) EXPECT_EQ(outside >> 24, 0u) << slot;
    else EXPECT_EQ(outside, kGreen) << slot;
  }
}

TEST_F(OutfitCompositionTest, OnlyWornItemsArePaintedAndAbortChangesNothing) {
  Wear(0, Filled(6, 6, kGreen), 3, 0, 2, 5);
  gCustomizeTables[SHOP_CLOTHES][0] = 1;  // owned, not worn
  RebuildPlayerPartImages(*p);
  EXPECT_EQ(At(PIECE_TORSO, 0, 3), kRed);
  int before = p->composedParts[PIECE_TORSO].image;
  gAbort = 1;
  RebuildPlayerPartImages(*p);
  EXPECT_EQ(p->composedParts[PIECE_TORSO].image, before);
}

TEST_F(OutfitCompositionTest, LostPiecesAreTheCompositesWithACutMark) {
  RebuildPlayerPartImages(*p);
  int w = 0, h = 0;
  Size(p->lostForearmImage, &w, &h);
  EXPECT_EQ(w, 10);
  EXPECT_EQ(h, 40);
  Size(p->lostShinImage, &w, &h);
  EXPECT_EQ(w, p->composedParts[PIECE_SHIN].width);
  int old = p->lostForearmImage;
  RebuildPlayerPartImages(*p);
  EXPECT_EQ(GetGraphSize(old, &w, &h), -1);  // the old lost piece was deleted
}

TEST_F(OutfitCompositionTest, NamePlateIsRemadeAndTheOldOneDeleted) {
  EnsureLanguageFonts();
  BuildPlayerNamePlate(*p);
  int first = p->nameImage;
  ASSERT_GT(first, 0);
  EXPECT_EQ(p->nameImageWidth, GetImageWidth(first));
  EXPECT_LE(p->nameImageWidth, 200);
  BuildPlayerNamePlate(*p);
  int w = 0, h = 0;
  EXPECT_EQ(GetGraphSize(first, &w, &h), -1);
  EXPECT_GT(p->nameImage, 0);
}

}  // namespace
