// The jet on the player's back: the forward air dash (with the afterburner
// while Button 7 is held), the backward air dash and the upward burst. Each
// winds up (a hop while the body tips), then thrusts while its double tap is
// held.
#pragma once

#include "player/player_object.h"

// One tick of the dash toward the facing side (state 4).
void UpdatePlayerAirDashForwardState(PlayerObject& player);
// One tick of the dash away from the facing side (state 5).
void UpdatePlayerAirDashBackState(PlayerObject& player);
// One tick of the upward burst (state 6).
void UpdatePlayerBurstState(PlayerObject& player);
