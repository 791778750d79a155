// The save a recorded game is played on with the bot's --wear-body-items: a
// new game whose player owns and wears the shop's body items 0-9 (more life
// and a larger healing reserve), as a player who bought them would, and, with
// --held-item, owns and holds one held item. The bot writes it before it plays;
// the replay tests write the very same one before they replay its script.
#pragma once

#include "frame/save_game.h"
#include "player/loadout.h"
#include "player/part_catalog.h"

constexpr int kWornBodyItems = 10;

// Writes that save to path (heldItem -1: the default held item); the game's
// records are left at their defaults afterwards. False when it cannot be written.
inline bool SaveBodyItemsGame(const char* path, int heldItem) {
  SetDefaultGameData();
  for (int item = 0; item < kWornBodyItems; ++item) gCustomizeTables[SHOP_ITEMS][item] = 2;
  if (heldItem >= 0) {
    gCustomizeTables[SHOP_HELD_ITEM][heldItem] = 2;
    gSelHeldItem = heldItem;
  }
  const bool ok = SaveGameDataTo(path);
  SetDefaultGameData();
  return ok;
}
