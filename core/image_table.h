// The image table: the game's shared store of ready-to-draw pictures (HUD
// gauges, effect frames, coins, menu labels, buttons, weather, fireworks and
// many single pictures), each addressed as (group, index).
#pragma once

constexpr int kImageGroups = 100;
constexpr int kImagesPerGroup = 100;

extern int gImageTable[kImageGroups * kImagesPerGroup];  // entry group*100+index; 0 until loaded
extern int gOverlayScreen;         // screen-sized black veil of opacity 100/255
extern int gTitleLogoImage;
extern int gHeartDigitImages[10];  // the loading screen's progress icons

// group 1..99, index 0..99: the image handle (0 for entries never loaded, -1
// for a picture that failed to load); -1 outside the table.
// group <= 0: loads the whole table (the loading sequence does this once, as
// GetImage(0, 0)) and returns 0.
int GetImage(int group, int index);
// Frees every loaded picture of the table and empties it, as before the first
// load; a second load does this first rather than leak what the first made.
void ReleaseImageTable();
