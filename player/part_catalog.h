// The body-part catalog: the heads, torsos, arms, legs, faces, held items,
// hats, glasses, shoes and clothes the figure is dressed from. Each category
// is one cache folder with a name list whose dotted numbers carry the part's
// anchors, joints, parameters and price; the pictures come from the cache.
#pragma once

#include "player/player_object.h"

// Shop rows (price and icon tables, item tables): the categories without the
// face, then the shop items.
enum ShopRow : int {
  SHOP_HEAD = 0,
  SHOP_TORSO = 1,
  SHOP_ARM = 2,
  SHOP_LEG = 3,
  SHOP_HELD_ITEM = 4,
  SHOP_HAT = 5,
  SHOP_GLASSES = 6,
  SHOP_SHOES = 7,
  SHOP_CLOTHES = 8,
  SHOP_ITEMS = 9,
  kShopRowCount = 10,
};

// The two shop icons of one part (50 x 50); -1 while there is none.
struct PartIcon {
  int onSale = -1;
  int owned = -1;
  int spare1 = 0;
  int spare2 = 0;
};

// Parts read per category (list lines, at most 200).
extern int gPartCountHead, gPartCountTorso, gPartCountArm, gPartCountLeg, gPartCountFace, gPartCountHeldItem,
    gPartCountHat, gPartCountGlasses, gPartCountShoes, gPartCountClothes;
extern int gPartPrice[kShopRowCount][kPartsPerCategory];
extern PartIcon gPartIcons[kShopRowCount][kPartsPerCategory];
// Frame 9 of each held item: its picture when thrown or dropped.
extern int gHeldItemImage[kPartsPerCategory];

// The count global of a category (CATEGORY_HEAD .. CATEGORY_CLOTHES).
int& PartCount(int category);

// Reads the ten lists, loads every part's pictures and numbers, makes the
// shop icons, builds the shop items' icons, fits the saved selections into
// the catalog, composes the worn outfit and stands the figure in its first
// pose. Leaves gAbort set when a list or picture was missing.
void LoadPartCatalog(PlayerObject& player);

// Moves every saved selection that lies outside its category into it (the
// save only knows 0..199). Returns how many selections were moved.
int FitSelectionsIntoCatalog();
