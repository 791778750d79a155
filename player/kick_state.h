// The close attack on a Button-7 double tap (action state 12): the unarmed
// two-strike combo (phases 0-3) and the sword strike (phases 9-13).
#pragma once

#include "player/player_object.h"

// Sword-strike values kept from tick to tick (one set for the one player):
// the aim taken from the lean, the dash direction, and 1.0 when the strike
// started on the ground or has landed since.
extern double gKickAim;
extern double gKickAngle;
extern double gKickFromGround;

// Whether a combo strike counts as armed: the held item is a triple gun or a
// laser, or a special gun is worn. An unarmed strike drops the item first.
bool KickStrikeArmed(const PlayerObject& player);

// One tick of state 12.
void UpdatePlayerKickState(PlayerObject& player);
