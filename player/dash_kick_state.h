// The dash kick (state 13): a run-up along the facing, a flying double kick,
// a landing slide and a recovery. Back held during the run-up cancels the
// kick; Down at the end hands over to the low moves.
#pragma once

#include "player/player_object.h"

// One tick of the dash kick.
void UpdatePlayerDashKickState(PlayerObject& player);
