// The turning special move on Button 7 (state 10): a quick turn in the air or
// on the ground, and its grounded combinations, a spinning back-arm strike and
// a rising spin that ends in a slide.
#pragma once

#include "player/player_object.h"

// Kept between ticks: the grounded turn goes forward instead of turning round.
extern int gSpecialForward;

// One tick of the special move.
void UpdatePlayerSpecialMoveState(PlayerObject& player);
