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
extern int gStartGauge;       // power gauge a stage starts with
extern int gScorePenaltyPct;  // percentage the result tally takes off the score (at most 100)

// Maximum HP, heal-reserve cap, start gauge and score penalty from the worn
// shop items, the hidden mode and the quiz settings. The running gauge and
// the shown HP of a stage in progress are left alone; a stage start takes
// the start gauge. May unlock achievement 15.
void ComputeLoadoutStats();
// Keeps the held-item selection on a worn item (item 0, marked worn, when none
// is). Returns the selected item.
int ValidateHeldItem();
// Selects the next worn held item after the selected one (wrapping; item 0 when
// none is worn) and applies its gun numbers.
void SelectNextHeldItem();
// Unlocks achievement 20 once more than 100 parts are owned.
void CheckOwnedItemCount();
