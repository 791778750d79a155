// The body-part catalog: every part's pictures from the image cache and its
// numbers from the dotted name in the category's list.
#include "player/part_catalog.h"

#include <algorithm>
#include <cstdio>

#include "frame/image_cache.h"
#include "frame/image_table.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/item_icons.h"
#include "player/loadout.h"
#include "player/outfit_composition.h"

// Fills the player's part arrays, the prices and the shop icons from the name lists and the image
// cache, then prepares the figure for its first frame. LoadPartCatalog reads all the name lists
// first, because the counts bound every later loop, then queues the pictures for decoding and
// loads them in the same order. Each part's name is parsed into a row of numbers whose meaning
// depends on the category. Once the parts are in, the saved selections are fitted to the counts
// and the worn outfit is composed from them. An abort ends the load early, before the outfit and
// the first pose are set.
int gPartCountHead = 0, gPartCountTorso = 0, gPartCountArm = 0, gPartCountLeg = 0, gPartCountFace = 0,
    gPartCountHeldItem = 0, gPartCountHat = 0, gPartCountGlasses = 0, gPartCountShoes = 0, gPartCountClothes = 0;
int gPartPrice[kShopRowCount][kPartsPerCategory] = {};
PartIcon gPartIcons[kShopRowCount][kPartsPerCategory] = {};
int gHeldItemImage[kPartsPerCategory] = {};

namespace {

constexpr int kMaxNumbers = 13;  // the torso's, the longest row of numbers
constexpr int kFaceFrames = 10;
// The leg category uses this group number for its regrow picture too.
constexpr int kArmRegrowGroup = 5;
constexpr int kHeldIconOnSale = 10;
constexpr int kHeldIconOwned = 11;
constexpr int kHeldThrownFrame = 9;

// Where a category's icons are drawn on the tile, and its default price.
struct CategoryLook {
  int shopRow;
  int price;
  int x1, y1, x2, y2;
};
// Indexed by category, so the rows must stay in category order. The face row has shop row -1
// because faces have no price or icon; passing that category to StorePrice or MakePartIcons would
// index before the arrays. Limbs and held items have empty rectangles since their icons are not
// drawn here.
constexpr CategoryLook kLook[kPartCategoryCount] = {
    {SHOP_HEAD, 300, 5, 5, 45, 45},       {SHOP_TORSO, 100, 10, 0, 40, 50},  {SHOP_ARM, 100, 0, 0, 0, 0},
    {SHOP_LEG, 100, 0, 0, 0, 0},          {-1, 0, 0, 0, 0, 0},               {SHOP_HELD_ITEM, 150, 0, 0, 0, 0},
    {SHOP_HAT, 100, 5, 8, 45, 42},        {SHOP_GLASSES, 100, 5, 15, 45, 35}, {SHOP_SHOES, 100, 5, 15, 45, 35},
    {SHOP_CLOTHES, 80, 10, 10, 40, 40},
};

int Width(int image) {
  int w = 0, h = 0;
  GetImageSizeMin2(image, &w, &h);
  return w;
}

void StorePrice(int category, int k, int parsed) {
  const CategoryLook& look = kLook[category];
  // A price of 0 or less in the name falls back to the category's default: a head with 0 costs
  // 300, one with 450 costs 450.
  gPartPrice[look.shopRow][k] = parsed > 0 ? parsed : look.price;
}

// The two drawn icons of a part shown whole on its tile.
void MakePartIcons(int category, int k, int picture) {
  const CategoryLook& look = kLook[category];
  PartIcon& icon = gPartIcons[look.shopRow][k];
  if (icon.onSale > 0) DeleteGraph(icon.onSale);
  if (icon.owned > 0) DeleteGraph(icon.owned);
  // The price is read from gPartPrice, so StorePrice has to run for the part before its icons are
  // made.
  icon.onSale = MakeShopIcon(picture, look.x1, look.y1, look.x2, look.y2, false, gPartPrice[look.shopRow][k]);
  icon.owned = MakeShopIcon(picture, look.x1, look.y1, look.x2, look.y2, true, -1);
}

// Limbs and held items come with their icons ready-made in the cache.
void LoadPartIcons(int shopRow, int k, int folder, int group, int index, int groupOwned, int indexOwned) {
  PartIcon& icon = gPartIcons[shopRow][k];
  LoadCachedImage(&icon.onSale, folder, group, index);
  LoadCachedImage(&icon.owned, folder, groupOwned, indexOwned);
}

// The last pose frame of a held item of this kind: the three-shot gun has
// seven pose frames, the beam nine, every other kind four.
int LastHeldPose(int kind) { return kind == HELD_TRIPLE_GUN ? 6 : kind == HELD_LASER ? 8 : 3; }

// Names the pictures LoadPart loads, in the same order, for decoding ahead.
void ReadAheadPart(const PlayerObject& p, int category, int k) {
  // Only a held item needs its numbers here, because its kind decides how many pose frames exist.
  // A picture added to LoadPart should be added here at the same place, or it is no longer decoded
  // ahead.
  int n[kMaxNumbers] = {};
  ParseDottedNumbers(n, p.partFileNames[category][k], kMaxNumbers);
  switch (category) {
    case CATEGORY_HEAD:
    case CATEGORY_TORSO:
    case CATEGORY_HAT:
    case CATEGORY_GLASSES:
    case CATEGORY_SHOES:
    case CATEGORY_CLOTHES: ReadAheadCachedImage(category, k, -1); break;
    case CATEGORY_ARM:
    case CATEGORY_LEG:
      // Limb pictures are grouped by purpose and indexed by part, the reverse of the other
      // categories: the forearm of arm 4 is group 1, index 4, while face 4 has its frames in group
      // 4. Groups 2 and 3 are the on-sale and owned icons.
      ReadAheadCachedImage(category, 0, k);
      ReadAheadCachedImage(category, 1, k);
      ReadAheadCachedImage(category, 2, k);
      ReadAheadCachedImage(category, 3, k);
      // One regrow picture serves the whole category, so it is requested with part 0 only.
      if (k == 0) ReadAheadCachedImage(category, kArmRegrowGroup, -1);
      break;
    case CATEGORY_FACE:
      for (int f = 0; f < kFaceFrames; ++f) ReadAheadCachedImage(category, k, f);
      break;
    case CATEGORY_HELD_ITEM: {
      const int kind = n[4];
      for (int f = 0; f <= LastHeldPose(kind); ++f) ReadAheadCachedImage(category, k, f);
      ReadAheadCachedImage(category, k, kHeldThrownFrame);
      ReadAheadCachedImage(category, k, kHeldIconOnSale);
      ReadAheadCachedImage(category, k, kHeldIconOwned);
      break;
    }
    default: break;
  }
}

void LoadPart(PlayerObject& p, int category, int k) {
  int n[kMaxNumbers] = {};
  ParseDottedNumbers(n, p.partFileNames[category][k], kMaxNumbers);
  switch (category) {
    case CATEGORY_HEAD: {
      LoadCachedImage(&p.headImage[k], category, k, -1);
      p.headAnchorX[k] = n[0], p.headAnchorY[k] = n[1];
      int w = 0, h = 0;
      GetImageSizeMin2(p.headImage[k], &w, &h);
      p.headWidth[k] = w;
      // The work screen has the head picture's size, so it is replaced whenever the picture is
      // loaded again.
      if (p.headWork[k] > 0) DeleteGraph(p.headWork[k]);
      p.headWork[k] = MakeScreen(w, h, TRUE);
      StorePrice(category, k, n[4]);
      MakePartIcons(category, k, p.headImage[k]);
      break;
    }
    case CATEGORY_TORSO:
      LoadCachedImage(&p.torsoImage[k], category, k, -1);
      p.torsoAnchorX[k] = n[0], p.torsoAnchorY[k] = n[1];
      // Joints are written in the name as picture coordinates and stored relative to the anchor.
      // With the anchor at 20,30 and the neck at 24,5, the stored offset is 4,-25, so the neck
      // lies 25 pixels above the anchor. The shoulders and hips follow the same rule.
      p.torsoNeckX[k] = n[2] - n[0], p.torsoNeckY[k] = n[3] - n[1];
      p.torsoFrontShoulderX[k] = n[4] - n[0], p.torsoFrontShoulderY[k] = n[5] - n[1];
      p.torsoBackShoulderX[k] = n[6] - n[0], p.torsoBackShoulderY[k] = n[7] - n[1];
      p.torsoFrontHipX[k] = n[8] - n[0], p.torsoFrontHipY[k] = n[9] - n[1];
      p.torsoBackHipX[k] = n[10] - n[0], p.torsoBackHipY[k] = n[11] - n[1];
      StorePrice(category, k, n[12]);
      MakePartIcons(category, k, p.torsoImage[k]);
      break;
    case CATEGORY_ARM:
      LoadCachedImage(&p.upperArmImage[k], category, 0, k);
      LoadCachedImage(&p.forearmImage[k], category, 1, k);
      p.upperArmAnchorX[k] = n[0], p.upperArmAnchorY[k] = n[1];
      p.elbowOffsetX[k] = n[2] - n[0], p.elbowOffsetY[k] = n[3] - n[1];
      // The forearm shares the elbow's x with the upper arm picture but has its own y. The numbers
      // 12.10.14.40.6 give an elbow offset of 2,30 from the upper arm's anchor and a forearm
      // anchor of 14,6. The knee and shin work the same way.
      p.forearmAnchorX[k] = n[2], p.forearmAnchorY[k] = n[4];
      StorePrice(category, k, n[5]);
      LoadPartIcons(SHOP_ARM, k, category, 2, k, 3, k);
      if (k == 0) {
        LoadCachedImage(&p.regrowArmImage, category, kArmRegrowGroup, -1);
        p.composedParts[PIECE_FOREARM].workImage = Width(p.regrowArmImage);
      }
      break;
    case CATEGORY_LEG:
      LoadCachedImage(&p.thighImage[k], category, 0, k);
      LoadCachedImage(&p.shinImage[k], category, 1, k);
      p.thighAnchorX[k] = n[0], p.thighAnchorY[k] = n[1];
      p.kneeOffsetX[k] = n[2] - n[0], p.kneeOffsetY[k] = n[3] - n[1];
      p.shinAnchorX[k] = n[2], p.shinAnchorY[k] = n[4];
      StorePrice(category, k, n[5]);
      LoadPartIcons(SHOP_LEG, k, category, 2, k, 3, k);
      if (k == 0) {
        LoadCachedImage(&p.regrowLegImage, category, kArmRegrowGroup, -1);
        p.composedParts[PIECE_SHIN].workImage = Width(p.regrowLegImage);
      }
      break;
    case CATEGORY_FACE:
      for (int f = 0; f < kFaceFrames; ++f) LoadCachedImage(&p.faceImage[k][f], category, k, f);
      p.faceAnchorX[k] = n[0], p.faceAnchorY[k] = n[1];
      // The width of frame 0 stands for all ten frames.
      p.faceWidth[k] = Width(p.faceImage[k][0]);
      break;
    case CATEGORY_HELD_ITEM: {
      // The kind selects the pose range: 0 to 6 for the three-shot gun, 0 to 8 for the beam, 0 to
      // 3 otherwise. Frame 9 lies beyond each range and is loaded separately.
      int kind = n[4];
      // Frame 9 is the thrown picture.
      for (int f = 0; f <= LastHeldPose(kind); ++f) LoadCachedImage(&p.heldItemImage[k][f], category, k, f);
      LoadCachedImage(&p.heldItemImage[k][kHeldThrownFrame], category, k, kHeldThrownFrame);
      p.heldItemAnchorX[k] = n[0], p.heldItemAnchorY[k] = n[1];
      p.itemParam[0][k] = kind;
      p.heldItemWidth[k] = Width(p.heldItemImage[k][0]);
      StorePrice(category, k, n[5]);
      LoadPartIcons(SHOP_HELD_ITEM, k, category, k, kHeldIconOnSale, k, kHeldIconOwned);
      break;
    }
    case CATEGORY_HAT:
      LoadCachedImage(&p.hatImage[k], category, k, -1);
      p.hatAnchorX[k] = n[0], p.hatAnchorY[k] = n[1];
      p.hatWidth[k] = Width(p.hatImage[k]);
      StorePrice(category, k, n[2]);
      MakePartIcons(category, k, p.hatImage[k]);
      break;
    case CATEGORY_GLASSES:
      LoadCachedImage(&p.glassesImage[k], category, k, -1);
      p.glassesAnchorX[k] = n[0], p.glassesAnchorY[k] = n[1];
      p.glassesWidth[k] = Width(p.glassesImage[k]);
      StorePrice(category, k, n[2]);
      MakePartIcons(category, k, p.glassesImage[k]);
      break;
    case CATEGORY_SHOES:
      LoadCachedImage(&p.shoesImage[k], category, k, -1);
      p.shoesAnchorX[k] = n[0], p.shoesAnchorY[k] = n[1];
      p.itemParam[1][k] = n[2];
      StorePrice(category, k, n[3]);
      MakePartIcons(category, k, p.shoesImage[k]);
      break;
    case CATEGORY_CLOTHES:
      LoadCachedImage(&p.clothesImage[k], category, k, -1);
      p.clothesAnchorX[k] = n[0], p.clothesAnchorY[k] = n[1];
      // The attach point picks the body pieces the item is painted on and the slot its place in
      // the painting order, both read by RebuildPlayerPartImages.
      p.clothesAttach[k] = n[2];
      p.clothesSlot[k] = n[3];
      StorePrice(category, k, n[4]);
      MakePartIcons(category, k, p.clothesImage[k]);
      break;
    default:
      break;
  }
}

}  // namespace

// Returns a reference so that the loader can set a count through it. An unknown category gets a
// dummy that is reset to 0 on each call, so a value written to it earlier never comes back as a
// count.
int& PartCount(int category) {
  static int none = 0;
  switch (category) {
    case CATEGORY_HEAD: return gPartCountHead;
    case CATEGORY_TORSO: return gPartCountTorso;
    case CATEGORY_ARM: return gPartCountArm;
    case CATEGORY_LEG: return gPartCountLeg;
    case CATEGORY_FACE: return gPartCountFace;
    case CATEGORY_HELD_ITEM: return gPartCountHeldItem;
    case CATEGORY_HAT: return gPartCountHat;
    case CATEGORY_GLASSES: return gPartCountGlasses;
    case CATEGORY_SHOES: return gPartCountShoes;
    case CATEGORY_CLOTHES: return gPartCountClothes;
    default: none = 0; return none;
  }
}

// Moves each selection to the nearest existing part and returns how many changed. With 8 hats, a
// saved 12 becomes 7 and a negative choice becomes 0. The counts must be set first, or all
// selections would collapse to 0.
int FitSelectionsIntoCatalog() {
  struct Selection {
    int* value;
    int category;
  };
  const Selection selections[] = {
      {&gSelHead, CATEGORY_HEAD},       {&gSelTorso, CATEGORY_TORSO}, {&gSelArm, CATEGORY_ARM},
      {&gSelLeg, CATEGORY_LEG},         {&gSelHeldItem, CATEGORY_HELD_ITEM}, {&gSelHat, CATEGORY_HAT},
      {&gSelGlasses, CATEGORY_GLASSES}, {&gSelShoes, CATEGORY_SHOES},
  };
  int moved = 0;
  for (const Selection& s : selections) {
    // An empty category gives 0 rather than -1, which keeps the clamp's upper bound from falling
    // below its lower one.
    int last = std::max(PartCount(s.category) - 1, 0);
    int fitted = std::clamp(*s.value, 0, last);
    if (fitted != *s.value) {
      *s.value = fitted;
      ++moved;
    }
  }
  if (moved > 0) {
    std::fprintf(stderr, "Gorumtalvi: %d saved outfit choice(s) lay outside the part catalog and were moved into it.\n",
                 moved);
  }
  return moved;
}

void LoadPartCatalog(PlayerObject& player) {
  for (auto& row : gPartIcons) {
    // With -1 in place, MakePartIcons finds no earlier icon to delete, and entries past a
    // category's count stay marked as having none.
    for (PartIcon& icon : row) icon.onSale = icon.owned = -1;
  }
  // Half the width of the first damage stamp; it has to be known before the outfit is composed,
  // because the lost forearm and shin are cut with it.
  player.decalSize = GetImageWidth(GetImage(kImageGroupDamageStamps, 0)) / 2;

  for (int category = 0; category < kPartCategoryCount; ++category) {
    int count = ReadFileNameList(player.partFileNames[category], category);
    // The clamp turns a negative count into an empty category and keeps the loops inside the
    // fixed-size part arrays.
    PartCount(category) = std::clamp(count, 0, kPartsPerCategory);
  }
  if (gAbort) return;

  // Every part's pictures are decoded ahead in the order they are loaded below.
  for (int category = 0; category < kPartCategoryCount; ++category) {
    for (int k = 0; k < PartCount(category); ++k) ReadAheadPart(player, category, k);
  }
  int mode = DX_BLENDMODE_PMA_ALPHA, param = 255;
  // The caller's blend mode is saved because the icons are drawn at full premultiplied alpha; both
  // ways out of the load put it back.
  GetDrawBlendMode(&mode, &param);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  for (int category = 0; category < kPartCategoryCount; ++category) {
    for (int k = 0; k < PartCount(category); ++k) LoadPart(player, category, k);
    // Tested after each category, so an abort still lets the current category's loop run to its
    // end.
    if (gAbort) {
      SetDrawScreen(DX_SCREEN_BACK);
      SetDrawBlendMode(mode, param);
      return;
    }
  }
  // Copies the handles of the thrown pictures, not the pictures, so both arrays refer to the same
  // images and a handle must not be deleted through both.
  for (int k = 0; k < gPartCountHeldItem; ++k) gHeldItemImage[k] = player.heldItemImage[k][kHeldThrownFrame];

  BuildItemIcons();
  SetDrawBlendMode(mode, param);
  if (gAbort) return;
  SetDrawScreen(DX_SCREEN_BACK);

  // Has to come before the rebuild, which limits a selection to the array size but not to the
  // count; a choice past the last part would find no picture and leave its piece uncomposed.
  FitSelectionsIntoCatalog();
  RebuildPlayerPartImages(player);

  // The first pose: far below the ground, rising, one arm and leg forward.
  player.posX = 200;
  // Y grows downwards, so adding 400 starts the figure below the ground: with the ground at 500 it
  // begins at 900. gPlayerY is the whole-number copy and is set along with it.
  player.posY = gGroundY + 400;
  gPlayerY = int(player.posY);
  player.velY = 40;
  player.bodyLean = 0;
  player.headAngle = 0;
  player.frontUpperArmAngle = 0.3;
  player.frontForearmAngle = -0.2;
  player.frontThighAngle = 0.05;
  player.frontShinAngle = 0.35;
  player.backThighAngle = -0.4;
  player.backShinAngle = 0.15;
}
