// The knocked-out player (states 30-36: falls and lies until the stage ends)
// and the short recovery after a hit broke an action (states 37-39).
#pragma once

#include "player/player_object.h"

// One tick of states 30-36: phase 0 falling, 1 landing, 2 lying.
void UpdatePlayerKnockedOutState(PlayerObject& player);
// One tick of states 37-39: the head eases back, then the player resumes
// standing, or the crouch or slide that the hit interrupted.
void UpdatePlayerRecoverState(PlayerObject& player);
