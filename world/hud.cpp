// The HUD: gauges, counters, markers and panels of the stage, and the sway
// offset that every screen-space overlay of the stage follows.
#include "world/hud.h"

int gCamOfsX = 0;
int gCamOfsY = 0;
