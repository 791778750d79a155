// The shop icons: the 50 x 50 tiles of the outfit grid, on sale (dark, with
// the price) and owned (light), and the sixteen shop items with their prices.
#pragma once

// Number of shop items (shop row 9).
constexpr int kShopItemCount = 16;

// A new 50 x 50 icon: a rounded tile in the on-sale or owned colour with the
// picture stretched into (x1, y1)-(x2, y2), and the price in the corner when
// price >= 0. Draws into the icon and leaves the target on the back screen.
int MakeShopIcon(int picture, int x1, int y1, int x2, int y2, bool owned, int price);

// Sets the shop items' prices (row 9 of gPartPrice) and makes their two icons
// (row 9 of gPartIcons), deleting the icons of an earlier call.
void BuildItemIcons();
