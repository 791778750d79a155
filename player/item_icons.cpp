// The shop icons of the outfit grid and the sixteen shop items.
#include "player/item_icons.h"

#include "core/image_cache.h"
#include "core/settings.h"
#include "kit/kit.h"
#include "player/part_catalog.h"

namespace {

constexpr int kShopItemFolder = 10;
constexpr int kIconSize = 50;
constexpr int kPriceDear = 2500;   // items 0..12: a stat raise each
constexpr int kPriceCheap = 100;   // items 13..15: the handicaps

}  // namespace

// The caller owns the returned screen handle and must delete it. The blend mode is saved and put
// back, but the earlier draw target is not.
int MakeShopIcon(int picture, int x1, int y1, int x2, int y2, bool owned, int price) {
  int mode = DX_BLENDMODE_PMA_ALPHA, param = 255;
  GetDrawBlendMode(&mode, &param);
  int icon = MakeScreen(kIconSize, kIconSize, TRUE);
  SetDrawScreen(icon);
  ClearDrawScreen();
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  DrawRoundRectAA(1, 1, 49, 49, 4, 4, 32, owned ? gColorCream2 : gColorCharcoal, TRUE, 1.0f);
  // Without a valid picture the tile stays plain. A price of 0 is still printed; only a negative
  // one is left out.
  if (picture > 0) DrawExtendGraph(x1, y1, x2, y2, picture, TRUE);
  if (price >= 0) DrawFormatStringToHandle(2, 2, gColorCream, gFontMeiryo10, "%d", price);
  SetDrawScreen(DX_SCREEN_BACK);
  SetDrawBlendMode(mode, param);
  return icon;
}

void BuildItemIcons() {
  for (int i = 0; i < kShopItemCount; ++i) {
    int picture = -1;
    LoadCachedImage(&picture, kShopItemFolder, i, -1);
    int price = i <= 12 ? kPriceDear : kPriceCheap;
    gPartPrice[SHOP_ITEMS][i] = price;
    PartIcon& icon = gPartIcons[SHOP_ITEMS][i];
    // Handles of 0 or below hold no icon, so a first call on zeroed entries deletes nothing.
    if (icon.onSale > 0) DeleteGraph(icon.onSale);
    if (icon.owned > 0) DeleteGraph(icon.owned);
    // The picture starts at 10 instead of 8, leaving more room for the price in the corner.
    icon.onSale = MakeShopIcon(picture, 10, 10, 45, 45, false, price);
    icon.owned = MakeShopIcon(picture, 8, 8, 42, 42, true, -1);
    // Both icons hold their own drawn copy by now, so the source can go.
    if (picture > 0) DeleteGraph(picture);
  }
  SetDrawScreen(DX_SCREEN_BACK);
}
