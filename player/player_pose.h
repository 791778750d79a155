// The player's face and the pose of the jointed figure whenever no action
// state poses it: the face frame with blinking, talking and hurt looks, the
// focus and recall that Button 7 builds up in the low states, and the lean,
// head, stride and air poses of free movement, item use and the flash shot.
#pragma once

#include "player/player_object.h"

extern int gFocusSoundTimer;  // 0..60, the hum cycle of focus and recall
extern double gStrideBlend;   // 0..1, weight of the running stride (kept across stages)

// The face frame, then the focus and recall levels (early in the tick).
void UpdatePlayerFace(PlayerObject& player);
// Lean and head, then the ground or air pose of states 0, 11 and 15 (after
// the state handler and the kick).
void UpdatePlayerPose(PlayerObject& player);
