// The power special (action states 20-29): paid with 100 of the power gauge
// from the throw window. The figure winds up, bends back, is driven backward
// by a fart with a trail of smoke, flings a fan of heavy doll pieces (or the
// held special gun's bombs) forward and ends with one or two hand throws.
// The player takes no damage during the move.
#pragma once

#include "player/player_object.h"

// One tick of states 20-29; the state number is the phase.
void UpdatePlayerPowerSpecialState(PlayerObject& player);
