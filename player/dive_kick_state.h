// The dive kick (state 7): the player drops; with Button 7 held and both legs
// on, the legs tuck and then stretch into a downward kick.
#pragma once

#include "player/player_object.h"

// One tick of the dive kick.
void UpdatePlayerDiveKickState(PlayerObject& player);
