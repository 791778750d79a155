// The flash shot (action state 15): the throw a right quiz answer earns. Both
// arms throw three doll pieces in turn and swing the back arm overhead for a
// fourth; with an arm lost the body throws three (two with no arm). A special
// gun in the hand throws its bombs instead.
#pragma once

#include "player/player_object.h"

// One tick of state 15.
void UpdatePlayerFlashShotState(PlayerObject& player);
