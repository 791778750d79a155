// The loadout: the parts and items the player wears and owns, and the numbers
// a stage starts with that follow from them.
#pragma once

constexpr int kCustomizeTableCount = 20;
constexpr int kCustomizeTableLen = 1010;
constexpr int kPartsPerCategory = 200;
// Worn part of each category, an index into its catalog (saved).
extern int gSelHead, gSelTorso, gSelArm, gSelLeg, gSelHeldItem, gSelHat, gSelGlasses, gSelShoes;
// Item tables: 0 head, 1 torso, 2 arm, 3 leg, 4 held item, 5 hat, 6 glasses,
// 7 shoes, 8 clothes, 9 shop items; 10-19 only saved. Entry states: 0 not
// owned, 1 owned, 2 worn (saved).
extern int gCustomizeTables[kCustomizeTableCount][kCustomizeTableLen];
extern int gHealReserveMax;  // cap of the heal reserve (saved)
