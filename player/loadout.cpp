// The loadout: the parts and items the player wears and owns, and the numbers
// a stage starts with that follow from them.
#include "player/loadout.h"

int gSelHead = 1, gSelTorso = 3, gSelArm = 7, gSelLeg = 7, gSelHeldItem = 0, gSelHat = 6, gSelGlasses = 3,
    gSelShoes = 15;
int gCustomizeTables[kCustomizeTableCount][kCustomizeTableLen] = {};
int gHealReserveMax = 150;
