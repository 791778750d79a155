// The ready-made outfits: availability, trying on and taking back.
#include "player/outfit_presets.h"

#include <algorithm>

#include "player/loadout.h"
#include "player/part_catalog.h"

namespace {

// Checks, tries on and takes back fixed outfits by writing the gSel selections and the clothes row
// of gCustomizeTables, where a state above 0 means owned and 2 means worn. A check stores its
// answers in gPresetAvailable, and the query commands only read them back. Putting an outfit on
// overwrites the current look, so a keep has to come first if a restore is to bring that look
// back.
constexpr int kPresetClothes = 20;     // the last entry is never read
constexpr int kBackupClothes = 502;

struct Preset {
  int head, torso, arm, leg, heldItem, hat, glasses, shoes;
  // Entries after the written ones are 0, which is also a valid clothing number, so a short list
  // needs its -1 or the loop would go on and wear item 0.
  int clothes[kPresetClothes];
};

// Clothing lists end at the first -1; preset 0 is a new game's outfit.
constexpr Preset kPresets[kOutfitPresetCount] = {
    {1, 3, 7, 7, -1, 6, 3, 15, {7, 9, 35, 65, 74, 82, 101, 105, 109, 111, -1}},
    {4, 4, 0, 1, -1, 6, 8, 4, {7, 24, 36, 39, 45, 52, 70, 85, 91, 101, 109, -1}},
    {5, 3, 0, 4, -1, 25, 7, 19, {7, 14, 66, 86, 95, 108, 112, 122, -1}},
    {8, 3, 3, 1, -1, 16, 8, 1, {3, 5, 8, 19, 35, 44, 50, 57, 81, 92, 105, 121, -1}},
    {4, 2, 0, 1, -1, 1, 4, 3, {2, 5, 19, 22, 27, 34, 42, 75, 79, 80, 101, 105, 106, -1}},
    {4, 2, 2, 2, -1, 5, 9, 15, {68, 76, 84, 91, 96, 100, 101, 102, 109, 113, -1}},
    {7, 5, 5, 1, -1, 19, 4, 9, {7, 9, 37, 41, 66, 71, 82, 105, 119, 123, -1}},
    {0, 1, 1, 1, -1, 27, 2, 24, {106, 114, 115, 116, -1}},
    {1, 0, 0, 0, -1, 0, 0, 0, {-1}},
    {2, 1, 1, 3, -1, 9, 4, 3, {7, 27, 66, 72, 73, 94, 99, 124, 117, 124, -1}},
    {0, 0, 0, 0, -1, 0, 0, 0, {-1}},
};

struct Look {
  int head = 0, torso = 0, arm = 0, leg = 0, hat = 0, glasses = 0, shoes = 0;
  int clothes[kBackupClothes] = {};
};

// Holds the result of the last check and is all 0 before the first one, so a part gained later
// counts only after another check.
int gPresetAvailable[10] = {};
// All zeros until the first keep; a restore before that would select part 0 in the seven
// categories.
Look gKeptLook;

// The clothing entries of a preset that are worn (the first 19, -1 ends them).
template <typename F>
void ForEachPresetClothing(const Preset& p, F f) {
  for (int i = 0; i < kPresetClothes - 1 && p.clothes[i] >= 0; ++i) f(p.clothes[i]);
}

// The range test comes first, so a number outside the table counts as not owned instead of being
// read.
int Owned(int row, int k) { return k >= 0 && k < kCustomizeTableLen && gCustomizeTables[row][k] > 0; }

int ClothesToCopy() { return std::clamp(gPartCountClothes, 0, kBackupClothes); }

}  // namespace

int ControlOutfitPresets(int command, int n) {
  switch (command) {
    case PRESET_CHECK:
      for (int i = 0; i < 10; ++i) {
        const Preset& p = kPresets[i];
        bool all = Owned(SHOP_HEAD, p.head) && Owned(SHOP_TORSO, p.torso) && Owned(SHOP_ARM, p.arm) &&
                   Owned(SHOP_LEG, p.leg) && Owned(SHOP_HAT, p.hat) && Owned(SHOP_GLASSES, p.glasses) &&
                   Owned(SHOP_SHOES, p.shoes);
        ForEachPresetClothing(p, [&](int k) { all = all && Owned(SHOP_CLOTHES, k); });
        gPresetAvailable[i] = all ? 1 : 0;
      }
      return 0;
    case PRESET_KEEP: {
      Look& l = gKeptLook;
      l.head = gSelHead, l.torso = gSelTorso, l.arm = gSelArm, l.leg = gSelLeg;
      l.hat = gSelHat, l.glasses = gSelGlasses, l.shoes = gSelShoes;
      for (int k = 0; k < ClothesToCopy(); ++k) {
        if (gCustomizeTables[SHOP_CLOTHES][k] >= 0) l.clothes[k] = gCustomizeTables[SHOP_CLOTHES][k];
      }
      return 0;
    }
    case PRESET_PUT_ON: {
      // Preset 10 is accepted here although the check covers only 0 to 9.
      if (n < 0 || n >= kOutfitPresetCount) return 0;
      const Preset& p = kPresets[n];
      gSelHead = p.head, gSelTorso = p.torso, gSelArm = p.arm, gSelLeg = p.leg;
      gSelHat = p.hat, gSelGlasses = p.glasses, gSelShoes = p.shoes;
      // Worn clothes drop from 2 to 1 before the preset's own are set to 2, so nothing of the
      // previous outfit stays on. States of 0 and below are left alone.
      for (int& state : gCustomizeTables[SHOP_CLOTHES])
        if (state > 0) state = 1;
      ForEachPresetClothing(p, [](int k) {
        if (k < kCustomizeTableLen) gCustomizeTables[SHOP_CLOTHES][k] = 2;
      });
      return 0;
    }
    case PRESET_RESTORE: {
      const Look& l = gKeptLook;
      gSelHead = l.head, gSelTorso = l.torso, gSelArm = l.arm, gSelLeg = l.leg;
      gSelHat = l.hat, gSelGlasses = l.glasses, gSelShoes = l.shoes;
      for (int k = 0; k < ClothesToCopy(); ++k) {
        if (l.clothes[k] >= 0) gCustomizeTables[SHOP_CLOTHES][k] = l.clothes[k];
      }
      return 0;
    }
    default:
      if (command >= 0 && command < 10) return gPresetAvailable[command];
      return 0;
  }
}
