// The HUD: gauges, counters, markers and panels of the stage, and the sway
// offset that every screen-space overlay of the stage follows.
#pragma once

extern int gCamOfsX;  // HUD sway: added to every HUD, caption, tally and pop-up position
extern int gCamOfsY;
