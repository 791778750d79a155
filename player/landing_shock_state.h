// The spring-off flip after a hard landing and several attacks (action state
// 100): a crouch with the arms thrown up, then a full turn in the air that
// either turns the player around or keeps the facing.
#pragma once

#include "player/player_object.h"

// One tick of state 100.
void UpdatePlayerLandingShockState(PlayerObject& player);
